// The monster drawers on cell-ID sheets: which cell of which sheet lands
// where, with which blend, for the walk and attack tables, the lunges and
// slides, the layers under and over the monster, and the red and dissolving
// pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "monsters/monsters_state.h"
#include "render/enemy_fixture.h"
#include "render/enemy_sprites.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

// The view cell (4, 4) is the hero's; a standing figure there is drawn at
// (160, 150).
constexpr Pt kP0{160, 150};

Pt Offset(Pt p, int dx, int dy) { return {p.x + dx, p.y + dy}; }

struct Step {
  int dx;
  int dy;
};
// Facings are laid out like a number pad with y growing downwards: 1 is down-left, 6 is right, 9
// is up-right. 0 and 5 have no step. The index is not checked, so a facing must lie in 0 to 9.
Step DirOf(int facing) {
  static const Step kDirs[10] = {{0, 0}, {-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {0, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
  return kDirs[facing];
}

// Puts one monster in slot 1 on the hero's cell and draws it at view cell (4, 4), so every
// expected position is (160, 150) plus a slide, a lunge or a layer's own offset. Tests set the
// globals and the record first, then draw, then read the canvas. Settings made on globals stay
// until they are changed, which is why many loops reset them at the top of each case.
class EnemySpriteTest : public EnemyDrawTest {
 protected:
  // Slot 1 on the hero's cell (20, 20), drawn on view cell (4, 4).
  // With `sheets`, the kind's walk and attack sheets are made first.
  MonsterRecord& Monster(int kind, int facing, bool sheets = true) {
    // Passing false merely skips making the sheets, so that layers such as the shadow or the
    // attack figure can be seen alone. It does not unload sheets that the same test made earlier.
    if (sheets) {
      WalkSheet(kind);
      AttackSheet(kind);
    }
    return PutMonster(1, kind, 20, 20, facing);
  }
  void Draw(int facing) { DrawEnemySprite(1, 4, 4, facing); }
  void Draw() { DrawEnemySprite(1, 4, 4, gFloorState.monsters[1].facing); }
};

// ---- Walk and attack cells ------------------------------------------------------

struct WalkCase {
  int kind;
  int facing;
  bool fastState;
  bool half;
  // The character at index p is the cell expected at walk phase p. In "AAAABBCCCCBB" phase 5 is B
  // and phase 6 is C.
  const char* cells;  // letters for walk phases 0..11
};

TEST_F(EnemySpriteTest, WalkCellsFollowTheTableOfTheKindsGroupBySpeedAndSize) {
  const WalkCase cases[] = {
      {5, 2, false, false, "AAAABBCCCCBB"},  {5, 9, true, false, "AABCCBAABCCB"},
      {17, 4, false, false, "AABBCCAABBCC"}, {118, 3, true, false, "ABCABCABCABC"},
      {88, 8, false, false, "AAAABBBBCCCC"}, {170, 6, true, false, "AABBCCAABBCC"},
      {5, 1, false, true, "AAAABBBBCCCC"},   {5, 7, true, true, "AABBBBAACCCC"},
      {48, 2, false, true, "AABBBBAACCCC"},  {60, 2, true, true, "ABBABBACCACC"},
      {115, 6, false, true, "AAAABBCCBBCC"}, {115, 6, true, true, "AABBBBAACCCC"},
  };
  for (const WalkCase& c : cases) {
    for (int phase = 0; phase < 12; ++phase) {
      ClearCanvas();
      MonsterRecord& m = Monster(c.kind, c.facing);
      m.fastState = c.fastState ? 1 : 0;
      m.halfHp = c.half ? 1 : 0;
      m.walkPhase = static_cast<uint8_t>(phase);
      Draw();
      const int letter = c.cells[phase] - 'A';
      // A half-size picture covers only pixels 10 to 29 of the cell, so the probe at 30 would miss
      // it and 20 is used. Both probes lie in the right half, which the character sheet's marks
      // leave uncoloured.
      const Pt probe = c.half ? Offset(kP0, 20, 20) : Offset(kP0, 30, 20);
      EXPECT_EQ(CellAt(probe.x, probe.y), WalkCellId(c.kind, c.facing, letter))
          << "kind " << c.kind << " facing " << c.facing << " fast " << c.fastState << " half " << c.half
          << " phase " << phase;
    }
  }
}

TEST_F(EnemySpriteTest, KindTenWalksFastWhileTheHeroIsHastedUnlessRootedOrOrdered) {
  // Phase 2 is A for a slow walker and B for a fast one (default row).
  struct Case {
    // Haste alone turns the slow row's A into the fast row's B at phase 2; being rooted or under
    // an order brings A back.
    int haste, rooted, order, letter;
  } const cases[] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {1, 1, 0, 0}, {1, 0, 1, 0}};
  for (const Case& c : cases) {
    ClearCanvas();
    gHeroState.heroHaste = static_cast<uint8_t>(c.haste);
    MonsterRecord& m = Monster(10, 2);
    m.rooted = static_cast<uint8_t>(c.rooted);
    m.order = static_cast<uint8_t>(c.order);
    m.walkPhase = 2;
    Draw();
    EXPECT_EQ(CellAt(190, 170), WalkCellId(10, 2, c.letter)) << c.haste << c.rooted << c.order;
  }
}

TEST_F(EnemySpriteTest, AWalkPhaseOutsideTheTwelveDrawsNoCell) {
  MonsterRecord& m = Monster(5, 2);
  WalkSheet(5);
  // The walk tables cover phases 0 to 11, so 12 is the first value past the end.
  m.walkPhase = 12;
  Draw();
  EXPECT_EQ(CountNonBlack(), 0);
}

struct AttackCase {
  int kind;
  // Index f - 1 holds the letter for frame f: for kind 22, "AAABBBCCCBBBCC" gives B at frame 4 and
  // C at frame 7.
  const char* cells;  // letters for frames 1..14
};

TEST_F(EnemySpriteTest, AttackCellsFollowTheKindsScheduleByAttackFrame) {
  const AttackCase cases[] = {
      {5, "AAABCCCCCCCCCC"},   {3, "AAABCCCCAAAAAA"},   {22, "AAABBBCCCBBBCC"}, {30, "ABCCCCCCCCCCCC"},
      {29, "AAAAABCCCBBBBB"},  {34, "ABABACCCCCCCCC"},  {44, "AABBCCBBCCAAAA"}, {48, "ABCABCABCABCCC"},
      {51, "AAAABBCCAAAAAA"},  {56, "CBCBCBCBCBCBCB"},  {135, "AAABCBCBCAAAAA"}, {136, "AABCCCCAAAAAAA"},
      {168, "AAABBBBBBAAAAA"}, {184, "AABCCAAAAAAAAA"},
  };
  for (const AttackCase& c : cases) {
    for (int f = 1; f <= 14; ++f) {
      ClearCanvas();
      MonsterRecord& m = Monster(c.kind, 6);
      m.attackAnim = 1;
      gRenderState.monsterFxFrame = f;
      Draw();
      const CellId want = AttackCellId(c.kind, 6, c.cells[f - 1] - 'A');
      int n = 0;
      FindColour(CellColour(want.sheet, want.cx, want.cy), &n);
      // The lunge moves the picture, so its colour is counted instead of probing a fixed point.
      // 1600 is 40 by 40, which means the whole cell landed on the canvas and nothing covers it.
      EXPECT_EQ(n, 1600) << "kind " << c.kind << " frame " << f;
    }
  }
}

TEST_F(EnemySpriteTest, AttackFrameZeroShowsCellAOfEveryScheduleButTheParityOne) {
  for (int kind : {5, 22, 44, 56}) {
    ClearCanvas();
    MonsterRecord& m = Monster(kind, 2);
    m.attackAnim = 1;
    gRenderState.monsterFxFrame = 0;
    Draw();
    // Kind 56 alternates by parity, C on odd frames and B on even ones, so frame 0 falls on B. The
    // other schedules start from A.
    EXPECT_EQ(CellAt(190, 170), AttackCellId(kind, 2, kind == 56 ? 1 : 0)) << kind;
  }
}

TEST_F(EnemySpriteTest, KindsThatFadeWhileAttackingUseTheirAlphaRamp) {
  // Indexed by frame - 1: frames 1 and 2 are opaque, frame 5 has alpha 200, and frames 9 and 10
  // are both at 20. The cell stays A throughout, so only the alpha changes.
  const int alphas[] = {255, 255, 240, 220, 200, 160, 120, 60, 20, 20};
  for (int kind : {164, 165, 192}) {
    for (int f = 1; f <= 10; ++f) {
      ClearCanvas();
      MonsterRecord& m = Monster(kind, 8);
      m.attackAnim = 1;
      gRenderState.monsterFxFrame = f;
      Draw();
      const CellId a = AttackCellId(kind, 8, 0);
      // Lunges move the picture; find it by colour.
      int n = 0;
      FindColour(OverBlack(CellColour(a.sheet, a.cx, a.cy), alphas[f - 1]), &n);
      EXPECT_EQ(n, 1600) << "kind " << kind << " frame " << f;
    }
  }
}

// ---- The point: lunges and slides -------------------------------------------------

struct LungeCase {
  int kind;
  int f;
  int facing;
  int figure;
  // Pixels along each axis, not the length of the diagonal: 20 at facing 9 moves the picture by
  // (20, -20). The distance may depend on the facing, as with kind 140 at frame 7, which goes 20
  // straight but 25 diagonally.
  int length;
};

TEST_F(EnemySpriteTest, AttackLungeByKindFrameAndFacing) {
  const LungeCase cases[] = {
      {5, 3, 6, 0, 0},    {5, 4, 6, 0, 10},   {5, 6, 9, 0, 20},   {5, 8, 2, 0, 20},   {5, 9, 4, 0, 10},
      {5, 10, 4, 0, 0},   {5, 6, 9, 1, 0},    {140, 7, 6, 0, 20}, {140, 7, 3, 0, 25}, {140, 6, 3, 0, 20},
      {168, 6, 6, 0, 20}, {168, 6, 7, 0, 15}, {168, 7, 7, 0, 20}, {164, 8, 2, 0, 30}, {165, 14, 2, 0, 30},
      {17, 2, 2, 0, 0},   {17, 3, 2, 0, 10},  {17, 14, 2, 1, 20}, {71, 15, 8, 0, 10}, {29, 6, 1, 0, 10},
      {34, 12, 4, 0, 20}, {44, 2, 6, 0, 10},  {44, 10, 6, 0, 20}, {44, 11, 6, 0, 10}, {44, 12, 6, 0, 0},
  };
  for (const LungeCase& c : cases) {
    ClearCanvas();
    MonsterRecord& m = Monster(c.kind, c.facing);
    m.attackAnim = 1;
    gRenderState.monsterFxFrame = c.f;
    // With the figure flag set, kind 5 stays in place at frame 6, while kind 17 still lunges 20 at
    // frame 14.
    gMonsterState.drawFigure = c.figure;
    Draw();
    const Step d = DirOf(c.facing);
    const Pt expect = Offset(kP0, c.length * d.dx, c.length * d.dy);
    // The monster's cell is the only thing of its sheet on the canvas (kinds
    // 164 and 165 fade to alpha 60 and 20 by frames 8 and 14).
    Pt found{-1000, -1000};
    // The letter shown depends on the kind's schedule and the alpha on its fade, so each
    // combination is tried until one is found. FindColour returns x = -1000 for a missing colour,
    // and that value keeps the search going.
    for (int letter = 0; letter < 3 && found.x == -1000; ++letter) {
      const CellId id = AttackCellId(c.kind, c.facing, letter);
      for (int alpha : {255, 60, 20})
        if (found.x == -1000) found = FindColour(OverBlack(CellColour(id.sheet, id.cx, id.cy), alpha));
    }
    EXPECT_EQ(found, expect) << "kind " << c.kind << " frame " << c.f << " facing " << c.facing << " figure "
                             << c.figure;
  }
}

TEST_F(EnemySpriteTest, SlidesStepsAndHopsPlaceThePictureByTheLastRuleThatApplies) {
  // The hero stepped down-right (facing 3) with 2 steps of slide left: the
  // world slide W is (20, 20).
  struct Case {
    const char* what;
    void (*set)(MonsterRecord&);
    // Standing is (160, 150) plus W, so (180, 170). A monster stepping in from the left is drawn
    // 20 further left, at (160, 170). If the hero stayed, W drops out and the same step gives
    // (140, 150). A lunge at frame 6 replaces the slide with its own 20 pixels and gives (180,
    // 150).
    Pt at;
  } const cases[] = {
      {"standing", [](MonsterRecord&) {}, {180, 170}},
      {"stepping in from the left", [](MonsterRecord& m) { m.moved = 1; }, {160, 170}},
      {"hero stayed", [](MonsterRecord& m) { gHeroState.heroStayed = 1; m.moved = 1; }, {140, 150}},
      {"lunging keeps no slide", [](MonsterRecord& m) { m.attackAnim = 1; gRenderState.monsterFxFrame = 6; }, {180, 150}},
      {"asleep while lunging keeps the slide",
       [](MonsterRecord& m) { m.attackAnim = 1; gRenderState.monsterFxFrame = 6; m.sleep = 1; }, {180, 170}},
      {"special request", [](MonsterRecord& m) { m.specialRequest = 1; m.moved = 1; }, {180, 170}},
      {"kind 21 at frame 4", [](MonsterRecord& m) { m.kind = 21; m.specialRequest = 1; gRenderState.monsterFxFrame = 4;
                                                    gHeroState.heroStayed = 1; }, {177, 167}},
      {"hop", [](MonsterRecord& m) { m.attacking = 1; gRenderState.monsterAnimFrame = 1; gRenderState.monsterHopFlag = 1;
                                     gHeroState.heroStayed = 1; }, {180, 168}},
      {"hero's time stop", [](MonsterRecord& m) { m.moved = 1; gHeroState.heroTimeStop = 1; }, {180, 170}},
      {"second step of a fast mover",
       [](MonsterRecord& m) { m.fastState = 4; m.homeX = 19; m.homeY = 20; m.prevFacing = 4; }, {160, 170}},
  };
  for (const Case& c : cases) {
    ClearCanvas();
    // The setters below change these globals as well as the record, so all of them are put back
    // before each case; otherwise a hop or a time stop would carry into the next one.
    gHeroState.heroFacing = 3;
    // Each remaining step of slide is worth 10 pixels on each axis of the facing, which makes 2
    // steps equal to 20.
    gHeroState.stepScroll = 2;
    gHeroState.heroStayed = 0;
    gRenderState.monsterFxFrame = 0;
    gRenderState.monsterAnimFrame = 0;
    gRenderState.monsterHopFlag = 0;
    gHeroState.heroTimeStop = 0;
    MonsterRecord& m = Monster(5, 6);
    m.walkPhase = 0;
    c.set(m);
    // Made after the setter has run, because one case changes the kind to 21 and would otherwise
    // be drawn without sheets.
    WalkSheet(m.kind);
    AttackSheet(m.kind);
    Draw(6);
    // Whatever cell it shows, the picture's corner is the first coloured pixel.
    const KitImage* img = KitGetImage(gResourceState.canvas);
    // Starts beyond the 340-pixel canvas so that any coloured pixel lowers it. The smallest x and
    // y are taken separately, which gives the true corner because the picture is a solid block.
    Pt corner{1000, 1000};
    for (int y = 0; y < img->h; ++y)
      for (int x = 0; x < img->w; ++x)
        if ((img->px[y * img->w + x] & 0xFFFFFF) != 0) {
          corner.x = std::min(corner.x, x);
          corner.y = std::min(corner.y, y);
        }
    EXPECT_EQ(corner, c.at) << c.what;
  }
}

TEST_F(EnemySpriteTest, ATileDrawUsesTheMonstersOwnCellOrItsFirstStepCellDuringAFastSecondStep) {
  WalkSheet(5);
  MonsterRecord& m = PutMonster(3, 5, 22, 19, 6);  // view cell (6, 3)
  gHeroState.stepScroll = 0;
  // The row comes first and the column second, the reverse of PutMonster. Map cell (22, 19) is 2
  // right of and 1 above the hero, so the picture lands at (160 + 80, 150 - 40) = (240, 110).
  DrawEnemyAtTile(19, 22);
  EXPECT_EQ(FindColour(CellColour(WalkSheetId(5), 9, 0)), (Pt{240, 110}));

  // While the slide runs at 2 or 3, a fast mover drawn from its first-step
  // cell (21, 19) with its previous facing; the picture keeps its own facing.
  ClearCanvas();
  m.fastState = 3;
  m.homeX = 21;
  m.homeY = 19;
  m.prevFacing = 4;
  gHeroState.stepScroll = 2;
  // Removes the world slide, so the whole shift of 20 pixels comes from the monster's own first
  // step.
  gHeroState.heroStayed = 1;
  m.moved = 1;
  DrawEnemyAtTile(19, 22);
  // P0 of (5, 3) = (200, 110); stepping back against facing 4: +20 in x.
  EXPECT_EQ(FindColour(CellColour(WalkSheetId(5), 9, 0)), (Pt{220, 110}));

  // An empty grid cell draws nothing; nor does a record whose own cell is empty.
  ClearCanvas();
  DrawEnemyAtTile(10, 10);
  gFloorState.monsterGrid[GridIndex(22, 19)] = 0;
  // The grid now leads from (30, 30) to slot 3, but the record still says (22, 19), where the grid
  // is empty. The drawer has to follow the record's own cell and find nothing there.
  gFloorState.monsterGrid[GridIndex(30, 30)] = 3;
  DrawEnemyAtTile(30, 30);
  EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(EnemySpriteTest, TheStopperIsDrawnWhateverCellIsAskedWhileTimeIsStopped) {
  WalkSheet(5);
  PutMonster(7, 5, 23, 20, 2);  // view cell (7, 4)
  gHeroState.timeStopTurns = 3;
  gHeroState.timeStopper = 7;
  // The stopper comes from its slot and not from the grid, so asking for cell (0, 0) still draws
  // it at view cell (7, 4), whose point is (280, 150).
  gRenderState.drawStopperOnly = 1;
  DrawEnemyAtTile(0, 0);
  EXPECT_EQ(CellAt(290, 170), WalkCellId(5, 2, 0));
  // Out-of-range cells are safe too.
  ClearCanvas();
  // The time stop itself is still running; clearing this flag alone returns the call to the grid
  // lookup, where cells outside the map draw nothing.
  gRenderState.drawStopperOnly = 0;
  DrawEnemyAtTile(-5, 900);
  EXPECT_EQ(CountNonBlack(), 0);
}

// ---- Layers under the monster -------------------------------------------------------

TEST_F(EnemySpriteTest, FirstPassDrawsTheShadowOfTheKindAtAlpha100UnderTheMonster) {
  // Sheets are left unloaded, so only the under-layer shows. The character
  // sheet colours only the left half of each cell.
  struct Case {
    int kind;
    CellId top;  // cell at the drawn corner
  } const cases[] = {
      {5, {kSheetCharacter, 39, 0}}, {13, {kSheetCharacter, 36, 0}}, {7, {kSheetCharacter, 32, 2}},
      {37, {kSheetCharacter, 35, 0}}, {118, {kSheetCharacter, 39, 0}},
  };
  gRenderState.enemyFirstPass = 1;
  for (const Case& c : cases) {
    ClearCanvas();
    Monster(c.kind, 2, false);
    Draw();
    EXPECT_EQ(Pixel(162, 152), OverBlack(CellColour(c.top.sheet, c.top.cx, c.top.cy), 100)) << c.kind;
    // 40 by 45 shadows reach 5 rows below the cell; kind 37's is 40 by 40.
    EXPECT_EQ((Pixel(162, 192) & 0xFFFFFF) != 0, c.kind != 37) << c.kind;
  }
  // The second pass draws no under-layer.
  ClearCanvas();
  gRenderState.enemyFirstPass = 0;
  Monster(5, 2, false);
  Draw();
  EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(EnemySpriteTest, ShadowLeftOutWhereTheRulesSaySo) {
  struct Case {
    const char* what;
    void (*set)(MonsterRecord&);
  } const cases[] = {
      {"invisible, unseen", [](MonsterRecord& m) { m.invisible = 1; }},
      {"kind without a shadow", [](MonsterRecord& m) { m.kind = 90; }},
      {"ability 133 and asleep", [](MonsterRecord& m) { gItemState.abilityActive[133] = 1; m.sleep = 1; }},
      {"ability 133 and stunned", [](MonsterRecord& m) { gItemState.abilityActive[133] = 1; m.stunTurns = 2; }},
      {"pulled into the mirror", [](MonsterRecord& m) { m.pose = 1; gRenderState.mirrorPullStep = 22; }},
      {"blinking", [](MonsterRecord& m) { m.blinkState = 1; }},
      {"kind 118 late in its act", [](MonsterRecord& m) { m.kind = 118; m.attacking = 1; gRenderState.monsterAnimFrame = 9; }},
  };
  gRenderState.enemyFirstPass = 1;
  for (const Case& c : cases) {
    ClearCanvas();
    // Three of the setters write to globals, and a left-over mirror step or ability could hide the
    // shadow for the wrong reason in a later case.
    gItemState.abilityActive[133] = 0;
    gRenderState.mirrorPullStep = 0;
    gRenderState.monsterAnimFrame = 0;
    MonsterRecord& m = Monster(5, 2, false);
    c.set(m);
    Draw();
    EXPECT_EQ(CountNonBlack(), 0) << c.what;
  }
  // Seeing invisible brings the shadow back; so does kind 118's late reveal.
  ClearCanvas();
  gHeroState.heroSeeInvisible = 1;
  Monster(5, 2, false).invisible = 1;
  Draw();
  // This probe lies 42 rows down, in the second cell row of the shadow, hence (39, 1) where the
  // top of the same shadow is (39, 0).
  EXPECT_EQ(Pixel(162, 192), OverBlack(CellColour(kSheetCharacter, 39, 1), 100));
  ClearCanvas();
  gHeroState.heroSeeInvisible = 0;
  MonsterRecord& ghost = Monster(118, 2, false);
  ghost.invisible = 1;
  ghost.attacking = 1;
  // One frame earlier than the hiding case above: at frame 8 kind 118 still draws its under-layer,
  // even though the monster is invisible and the hero cannot see it.
  gRenderState.monsterAnimFrame = 8;
  Draw();
  // Frame 8: (1400, 80) at alpha 150.
  EXPECT_EQ(Pixel(162, 152), OverBlack(CellColour(kSheetCharacter, 35, 2), 150));
}

TEST_F(EnemySpriteTest, RippleOnWaterIsDrawnByFramePhaseAlsoWithoutAShadow) {
  gRenderState.enemyFirstPass = 1;
  gFloorState.tileMap[GridIndex(20, 20)] = kTileWater;
  for (int phase = 0; phase < 6; ++phase) {
    ClearCanvas();
    gRenderState.framePhase = static_cast<uint8_t>(phase);
    MonsterRecord& m = Monster(90, 2, false);  // a kind with no shadow
    m.flags = 0x2000;
    Draw();
    // Two frame phases share a ripple cell, so phases 0 to 5 give columns 36, 36, 37, 37, 38, 38.
    // As kind 90 has no shadow, the ripple is blended straight over black.
    EXPECT_EQ(Pixel(162, 152), OverBlack(CellColour(kSheetCharacter, 36 + phase / 2, 2), 100)) << phase;
  }
  // Kind 64 on water gets its own water cell over its shadow; off water,
  // only the shadow.
  ClearCanvas();
  Monster(64, 2, false);
  Draw();
  // Two layers at alpha 100 meet at this pixel, the shadow first and the water cell over it. The
  // nested blend fixes that order.
  EXPECT_EQ(Pixel(162, 192), Over(CellColour(kSheetCharacter, 38, 1),
                                  OverBlack(CellColour(kSheetCharacter, 39, 1), 100), 100));
  gFloorState.tileMap[GridIndex(20, 20)] = 1;
  ClearCanvas();
  Monster(64, 2, false);
  Draw();
  EXPECT_EQ(Pixel(162, 192), OverBlack(CellColour(kSheetCharacter, 39, 1), 100)) << "its plain shadow";
}

TEST_F(EnemySpriteTest, HalfSizeShadowIsScaledIntoTheMiddleTwentyPixels) {
  gRenderState.enemyFirstPass = 1;
  MonsterRecord& m = Monster(118, 2, false);
  m.halfHp = 1;
  Draw();
  EXPECT_EQ(Pixel(172, 162), OverBlack(CellColour(kSheetCharacter, 39, 0), 100));
  const KitImage* img = KitGetImage(gResourceState.canvas);
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x)
      if ((img->px[y * img->w + x] & 0xFFFFFF) != 0) {
        // An assertion rather than an expectation: the first stray pixel ends the test instead of
        // reporting hundreds of them.
        ASSERT_TRUE(x >= 170 && x < 190 && y >= 160 && y < 180) << x << "," << y;
      }
  // Scaling may change the filter, so the drawer has to leave it at nearest for whatever is drawn
  // after it.
  EXPECT_EQ(KitState().drawMode, DX_DRAWMODE_NEAREST);
}

// ---- Hiding, fades, blinks ---------------------------------------------------------------

TEST_F(EnemySpriteTest, InvisibleMonstersShowOnlyToWhoeverCanSeeThemAndThenFaded) {
  struct Case {
    const char* what;
    int kind;
    // Takes no record because these conditions belong to the hero, the disc or the items. It runs
    // after the four resets, so exactly one of them can be active in a case.
    void (*set)();
    bool shown;
  } const cases[] = {
      {"unseen", 5, [] {}, false},
      {"hero sees invisible", 5, [] { gHeroState.heroSeeInvisible = 1; }, true},
      {"resonance 166", 5, [] { gDiscState.resonanceKind = 166; }, true},
      {"magnet shows kind 85", 85, [] { gHeroState.magnetLevel = 1; }, true},
      {"magnet hides others", 5, [] { gHeroState.magnetLevel = 1; }, false},
      {"ability 320 shows kind 85", 85, [] { gItemState.abilityActive[320] = 1; }, true},
  };
  for (const Case& c : cases) {
    ClearCanvas();
    gHeroState.heroSeeInvisible = 0;
    gDiscState.resonanceKind = 0;
    gHeroState.magnetLevel = 0;
    gItemState.abilityActive[320] = 0;
    c.set();
    MonsterRecord& m = Monster(c.kind, 2);
    m.invisible = 1;
    Draw();
    if (!c.shown) {
      EXPECT_EQ(CountNonBlack(), 0) << c.what;
      continue;
    }
    const CellId a = WalkCellId(c.kind, 2, 0);
    // Being able to see the monster does not make it solid: it is blended at alpha 100. The magnet
    // and ability 320 reveal kind 85, and the magnet case with kind 5 shows that it does not help
    // for every kind.
    EXPECT_EQ(Pixel(190, 170), OverBlack(CellColour(a.sheet, a.cx, a.cy), 100)) << c.what;
  }
}

TEST_F(EnemySpriteTest, StoryFigureFadeTurnsIntoAlpha) {
  struct Case {
    // From 1 to 20 the alpha is ten times the fade, so 7 gives 70 and 20 gives 200. Zero and below
    // also give 200, and anything above 20 gives 0.
    int fade, alpha;
  } const cases[] = {{-3, 200}, {0, 200}, {1, 10}, {7, 70}, {20, 200}, {21, 0}, {100, 0}};
  for (const Case& c : cases) {
    ClearCanvas();
    gRenderState.sceneFigureFade = static_cast<int8_t>(c.fade);
    MonsterRecord& m = Monster(5, 2);
    // The value 2 selects the fade by sceneFigureFade; with the value 1 the monster would be
    // hidden or shown at alpha 100.
    m.invisible = 2;
    WalkSheet(5);
    Draw();
    const CellId a = WalkCellId(5, 2, 0);
    EXPECT_EQ(Pixel(190, 170), OverBlack(CellColour(a.sheet, a.cx, a.cy), c.alpha)) << c.fade;
  }
}

TEST_F(EnemySpriteTest, AFullyFadedFigureStillGetsItsMarks) {
  gRenderState.sceneFigureFade = 25;
  MonsterRecord& m = Monster(5, 2);
  m.invisible = 2;
  m.confusedTurns = 2;
  WalkSheet(5);
  Draw();
  // The walk cell is drawn at alpha 0; the blend is off again for the marks.
  EXPECT_EQ(CellAt(165, 170), (CellId{kSheetCharacter, 6, 8}));
  // The right half of the cell has no mark over it, so black here proves that the figure itself is
  // fully faded.
  EXPECT_EQ(Pixel(190, 170), 0xFF000000u);
}

TEST_F(EnemySpriteTest, BlinkingMonstersAreHiddenOrShownOnTheirHomeCellWithoutMarks) {
  MonsterRecord& m = Monster(5, 2);
  AttackSheet(5);
  WalkSheet(5);
  // Level 7 would normally write a number, so the checks for a missing mark have something to
  // catch.
  m.level = 7;
  m.blinkState = 1;
  Draw();
  EXPECT_EQ(CountNonBlack(), 0);

  m.blinkState = 2;
  m.homeX = 21;  // view cell (5, 4): (200, 150)
  m.homeY = 20;
  gHeroState.heroStayed = 1;
  // Indexed by the remaining slide steps: 1, 2 and 3 show columns 24, 26 and 27 of the attack
  // sheet, and 0 draws nothing.
  const int expectCell[4] = {-1, 24, 26, 27};
  for (int scroll = 0; scroll <= 3; ++scroll) {
    ClearCanvas();
    gHeroState.stepScroll = scroll;
    Draw();
    if (expectCell[scroll] < 0) {
      EXPECT_EQ(CountNonBlack(), 0) << "scroll 0 draws nothing";
      continue;
    }
    int n = 0;
    EXPECT_EQ(FindColour(CellColour(AttackSheetId(5), expectCell[scroll], 0), &n), (Pt{200, 150})) << scroll;
    // If all coloured pixels together equal the picture's own count, no mark or number was added
    // beside or over it.
    EXPECT_EQ(CountNonBlack(), n) << "no marks";
  }
}

TEST_F(EnemySpriteTest, AbilityHidesSleepingAndStunnedMonsters) {
  gItemState.abilityActive[133] = 1;
  MonsterRecord& m = Monster(5, 2);
  WalkSheet(5);
  m.stunTurns = 1;
  Draw();
  EXPECT_EQ(CountNonBlack(), 0);
  // The ability stays on while the stun ends, so it is the stun and not the ability alone that hid
  // the monster.
  m.stunTurns = 0;
  Draw();
  EXPECT_EQ(CellAt(190, 170), WalkCellId(5, 2, 0));
}

// ---- Poses -----------------------------------------------------------------------------------

TEST_F(EnemySpriteTest, PosesPickTheirCells) {
  struct Case {
    const char* what;
    void (*set)(MonsterRecord&);
    bool attackSheet;
    // Facing 4 has R = 1. The walk sheet's hurt cells start at column 24, which gives 25, and
    // stunned or asleep monsters use walking cell B at 3 * 1 + 1 = 4.
    int cx;  // cell column on that sheet, facing 4 (R = 1)
  } const cases[] = {
      {"acting, frame 3", [](MonsterRecord& m) { m.attacking = 1; gRenderState.monsterAnimFrame = 3; }, true, 26},
      {"hurt", [](MonsterRecord& m) { m.pose = 2; }, false, 25},
      {"stunned", [](MonsterRecord& m) { m.stunTurns = 3; }, false, 4},
      {"asleep", [](MonsterRecord& m) { m.sleep = 40; }, false, 4},
      {"kind 136 showing an ability", [](MonsterRecord& m) { m.kind = 136; m.attackAnim = 1; gRenderState.enemyPoseStep = 2; },
       true, 25},
  };
  for (const Case& c : cases) {
    ClearCanvas();
    gRenderState.monsterAnimFrame = 0;
    gRenderState.enemyPoseStep = 0;
    MonsterRecord& m = Monster(5, 4);
    c.set(m);
    // Read back after the setter, since the last case turns the monster into kind 136 and both
    // sheets and the expected id must follow it.
    const int kind = m.kind;
    WalkSheet(kind);
    AttackSheet(kind);
    Draw();
    const int sheet = c.attackSheet ? AttackSheetId(kind) : WalkSheetId(kind);
    EXPECT_EQ(CellAt(190, 170), (CellId{sheet, c.cx, 0})) << c.what;
  }
  // An acting monster at animation frame 0 is not drawn at all.
  ClearCanvas();
  MonsterRecord& m = Monster(5, 4);
  m.attacking = 1;
  // Gives the monster a number to write, so the black canvas shows that the marks are skipped
  // together with the picture.
  m.level = 4;
  gRenderState.monsterAnimFrame = 0;
  Draw();
  EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(EnemySpriteTest, SleepBubbleByPhaseAndKindOfSleep) {
  struct Case {
    // Sleep values 1 and 99 use columns 9 to 11, the others tested use 12 to 14, and two phases
    // share a cell. Sleep 50 at phase 4 gives 12 + 4 / 2 = 14.
    int sleep, phase, bubbleCx;
  } const cases[] = {{99, 0, 9}, {1, 3, 10}, {99, 5, 11}, {2, 0, 12}, {50, 4, 14}};
  for (const Case& c : cases) {
    ClearCanvas();
    gRenderState.objectAnimPhase = c.phase;
    MonsterRecord& m = Monster(5, 2);
    m.sleep = static_cast<uint8_t>(c.sleep);
    WalkSheet(5);
    Draw();
    EXPECT_EQ(CellAt(165, 170), (CellId{kSheetCharacter, c.bubbleCx, 8})) << c.sleep << "/" << c.phase;
    EXPECT_EQ(CellAt(190, 170), WalkCellId(5, 2, 1)) << "cell B under the bubble";
  }
  // A sleeper keeps the world slide while the hero walks.
  ClearCanvas();
  gHeroState.heroFacing = 6;
  gHeroState.stepScroll = 3;
  MonsterRecord& m = Monster(5, 2);
  m.sleep = 99;
  Draw();
  // Three slide steps to the right move the picture by 30 pixels, so the usual probe at x = 190
  // becomes 220.
  EXPECT_EQ(CellAt(220, 170), WalkCellId(5, 2, 1));
}

TEST_F(EnemySpriteTest, HalfSizeDrawsPoseNinetyNineAsAWalkerAndBerserkPlain) {
  MonsterRecord& m = Monster(5, 2);
  m.halfHp = 1;
  m.pose = 99;
  m.berserkTurns = 3;
  m.walkPhase = 5;  // half-size default row: B
  WalkSheet(5);
  Draw();
  EXPECT_EQ(CellAt(180, 170), WalkCellId(5, 2, 1));
  // Half size wins over pose 99: had the dissolving path been taken, the draw would have advanced
  // this step to 1.
  EXPECT_EQ(gRenderState.dissolveStep, 0);
}

// ---- The attack figure -------------------------------------------------------------------------

TEST_F(EnemySpriteTest, AttackFigureStandsBesideTheMonsterByFacingAndFrame) {
  struct Case {
    int kind, facing, f;
    // The distance changes with the frame: for kind 5 it is 12 at frame 1, 18 at frame 3, 20 at
    // frame 6 and 17 at frame 9, along the facing. Kinds 87 and 182 have offsets of their own that
    // are not multiples of the direction.
    Pt at;        // relative to the cell's point (160, 150)
    int letter;   // cell of the facing block
    int alpha;
  } const cases[] = {
      {5, 9, 6, {20, -20}, 2, 255}, {5, 4, 1, {-12, 0}, 0, 100},   {5, 2, 3, {0, 18}, 1, 255},
      {5, 8, 9, {0, -17}, 2, 70},   {5, 1, 10, {-20, 20}, 2, 30},  {5, 6, 8, {18, 0}, 2, 100},
      {87, 3, 2, {19, 28}, 0, 255}, {87, 9, 4, {35, -25}, 2, 255}, {182, 9, 2, {36, -41}, 0, 255},
      {182, 4, 5, {-40, 0}, 2, 255},
  };
  for (const Case& c : cases) {
    ClearCanvas();
    // figureSprite is the row on the figure sheet, so the expected cell is in row 3.
    gCatalogueState.monsterKinds[c.kind].figureSprite = 3;
    // No sheets for the monster itself: only the figure shows.
    MonsterRecord& m = Monster(c.kind, c.facing, false);
    m.attackAnim = 1;
    gRenderState.monsterFxFrame = c.f;
    gMonsterState.drawFigure = 1;
    Draw();
    // Each facing owns a block of three columns: facing 4 has block 1, so letter C is column 3 * 1
    // + 2 = 5.
    const int cx = 3 * gRunState.facingToSpriteRow[c.facing] + c.letter;
    EXPECT_EQ(FindColour(OverBlack(CellColour(kSheetFigures, cx, 3), c.alpha)), Offset(kP0, c.at.x, c.at.y))
        << "kind " << c.kind << " facing " << c.facing << " frame " << c.f;
  }
  // Nothing from frame 11; nothing without the figure flag.
  ClearCanvas();
  gRenderState.monsterFxFrame = 11;
  Draw();
  EXPECT_EQ(FindColour(CellColour(kSheetFigures, 3 * 1 + 2, 3)).x, -1000);
}

TEST_F(EnemySpriteTest, FigureRowsOfTheSpecialKindsAndOfFigureTwenty) {
  gMonsterState.drawFigure = 1;
  gRenderState.monsterFxFrame = 4;  // cell C; default figure point for facing 6: (X + 20, Y)
  const Pt at = Offset(kP0, 20, 0);
  {
    Monster(167, 6).attackAnim = 1;
    Draw();
    // Kind 167 takes its figure from the stand sheet. Facing 6 has block 3, so cell C is column 3
    // * 3 + 2 = 11, the same column as on the other sheets used here.
    EXPECT_EQ(CellAt(at.x + 1, at.y + 1), (CellId{kSheetStand, 11, 0}));
  }
  {
    ClearCanvas();
    // Kind 174 borrows its figure from the attack sheet of kind 16, so that sheet has to exist
    // before the draw.
    AttackSheet(16);
    Monster(174, 6).attackAnim = 1;
    Draw();
    EXPECT_EQ(CellAt(at.x + 1, at.y + 1), (CellId{AttackSheetId(16), 11, 0}));
    // The half-size twin takes kind 174's figure from the figure sheet.
    ClearCanvas();
    gCatalogueState.monsterKinds[174].figureSprite = 5;
    gFloorState.monsters[1].halfHp = 1;
    Draw();
    EXPECT_EQ(CellAt(at.x + 1, at.y + 1), (CellId{kSheetFigures, 11, 5})) << "full size, full position";
  }
  // Figure 20 strikes on row 800 at frames 3 to 6 only.
  gCatalogueState.monsterKinds[5].figureSprite = 20;
  // Indexed by the frame itself, with entry 0 unused. Frames 3, 4 and 5 step through the three
  // cells and frame 6 repeats the last one at alpha 100.
  const int expectCx[8] = {-1, -1, -1, 9, 10, 11, 11, -1};
  for (int f = 1; f <= 7; ++f) {
    ClearCanvas();
    gRenderState.monsterFxFrame = f;
    Monster(5, 6, false).attackAnim = 1;
    Draw();
    // Adds up the three cells of the row at both alphas the strike uses, so zero means that no
    // part of it was drawn at frames 1, 2 and 7.
    int row800 = 0;
    for (int cx = 9; cx <= 11; ++cx)
      for (int alpha : {255, 100}) {
        int n = 0;
        FindColour(OverBlack(CellColour(kSheetFigures, cx, 20), alpha), &n);
        row800 += n;
      }
    if (expectCx[f] < 0) {
      EXPECT_EQ(row800, 0) << f;
      continue;
    }
    const uint32_t colour = OverBlack(CellColour(kSheetFigures, expectCx[f], 20), f == 6 ? 100 : 255);
    // d is 2 at frame 3, else 0.
    EXPECT_EQ(FindColour(colour), Offset(at, f == 3 ? -2 : 0, 0)) << f;
  }
}

// ---- Red and dissolving pictures ---------------------------------------------------------------

TEST_F(EnemySpriteTest, BerserkMonstersAreDrawnWithTheirRedChannelOnly) {
  MonsterRecord& m = Monster(5, 6);
  m.berserkTurns = 2;
  m.walkPhase = 4;  // cell B
  WalkSheet(5);
  Draw();
  const CellId b = WalkCellId(5, 6, 1);
  // Keeps the opaque alpha byte and the red byte and clears green and blue, which is what the
  // drawn pixels should look like.
  const uint32_t red = CellColour(b.sheet, b.cx, b.cy) & 0xFFFF0000u;
  int n = 0;
  EXPECT_EQ(FindColour(red, &n), kP0);
  EXPECT_EQ(n, 1600);
  EXPECT_EQ(CountNonBlack(), 1600) << "no border, nothing else";
}

TEST_F(EnemySpriteTest, RedPictureLeavesPixelsWithoutRedTransparentAndShowsNoGhost) {
  // A cell whose middle is pure green (no red): that part is transparent.
  const int sheet = WalkSheet(5);
  KitImage* img = KitGetImage(sheet);
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x) img->px[y * 1280 + x] = 0xFF00FF00u;
  // First a berserk monster with a full cell, then the invisible one with the
  // hole, drawn at alpha 100 over a grey floor.
  MonsterRecord& other = PutMonster(2, 6, 21, 20, 2);
  other.berserkTurns = 1;
  WalkSheet(6);
  // This draw leaves another monster's red picture behind in the work image. If it were not
  // cleared before the next use, the old picture would show through the hole.
  DrawEnemySprite(2, 4, 4, 2);
  KitImage* canvas = KitGetImage(gResourceState.canvas);
  // Paints over the first monster as well, so anything other than grey in the hole can only come
  // from the second draw.
  std::fill(canvas->px.begin(), canvas->px.end(), 0xFF404040u);
  MonsterRecord& m = Monster(5, 2);
  m.berserkTurns = 1;
  m.invisible = 1;
  gHeroState.heroSeeInvisible = 1;
  Draw();
  EXPECT_EQ(Pixel(180, 170), 0xFF404040u) << "the hole shows the floor, not the previous picture";
  const uint32_t cellA = CellColour(WalkSheetId(5), 0, 0);
  const int r = (cellA >> 16) & 0xFF;
  // Alpha 100 takes 100 parts of the picture and 155 of the floor, and adding 127 rounds to the
  // nearest value. Green and blue get nothing from the picture: (64 * 155 + 127) / 255 = 39.
  const uint32_t expect = 0xFF000000u | static_cast<uint32_t>((r * 100 + 0x40 * 155 + 127) / 255) << 16 |
                          static_cast<uint32_t>((0x40 * 155 + 127) / 255) << 8 | (0x40 * 155 + 127) / 255;
  EXPECT_EQ(Pixel(162, 152), expect) << "red at alpha 100";
  EXPECT_EQ(KitState().blendMode, DX_BLENDMODE_NOBLEND);
  // The red picture is built on a separate target, so the drawer has to switch back or all later
  // drawing would miss the canvas.
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
}

TEST_F(EnemySpriteTest, RedPictureReturnsToTheWorldTargetOfAStoppedTime) {
  const int world = MakeScreen(340, 340, 0);
  // The target is changed before the draw, so the drawer must remember the current target and
  // return to it; returning to the canvas by name would put the monster on the wrong image.
  SetDrawScreen(world);
  MonsterRecord& m = Monster(5, 2);
  m.berserkTurns = 1;
  WalkSheet(5);
  Draw();
  EXPECT_EQ(GetDrawScreen(), world);
  EXPECT_EQ(CountNonBlack(), 0) << "nothing on the canvas";
  const KitImage* w = KitGetImage(world);
  // Row 170 and column 190 of an image 340 pixels wide, the same point that the other tests read
  // from the canvas.
  EXPECT_EQ(w->px[170 * 340 + 190], CellColour(WalkSheetId(5), 0, 0) & 0xFFFF0000u);
  DeleteGraph(world);
}

TEST_F(EnemySpriteTest, DissolveEmptiesRowsFromTheTopAndThinsOrMirrorsTheRest) {
  // A hurt cell whose every pixel names its column and row.
  const int sheet = WalkSheet(5);
  KitImage* img = KitGetImage(sheet);
  const int sx = 960 + 40 * 1;  // facing 4: R = 1
  // Red holds the column and green the row, five apart, so the largest value is 10 + 5 * 39 = 205
  // and fits in a byte. The constant blue keeps every source pixel from being taken for black.
  auto source = [](int u, int v) { return 0xFF000000u | (10 + 5 * u) << 16 | (10 + 5 * v) << 8 | 200u; };
  for (int v = 0; v < 40; ++v)
    for (int u = 0; u < 40; ++u) img->px[v * 1280 + sx + u] = source(u, v);

  // Rows of the 48-pixel work picture: row y shows cell row y - 4 at screen
  // row 146 + y; column i shows cell column i - 4 at screen x 156 + i.
  auto screenRow = [&](int y) {
    std::string s;
    for (int i = 0; i < 48; ++i) {
      const uint32_t p = Pixel(156 + i, 146 + y);
      if ((p & 0xFFFFFF) == 0) {
        s += '.';
      } else {
        const int u = static_cast<int>(((p >> 16) & 0xFF) - 10) / 5;
        // Column i holds cell column i - 4 when drawn in place and 43 - i when mirrored: at i = 4
        // that is 0 or 39. Any other column becomes a question mark and fails the comparison. Only
        // the column is decoded here, not the row.
        s += (u == i - 4) ? 'o' : (u == 43 - i) ? 'm' : '?';
      }
    }
    return s;
  };
  // All patterns are 48 characters long: 4 + 40 + 4 for whole and mirrored rows, 12 + 24 + 12 for
  // the middle and 20 + 8 + 20 for the narrow one.
  const std::string whole = "...." + std::string(40, 'o') + "....";
  const std::string middle = std::string(12, '.') + std::string(24, 'o') + std::string(12, '.');
  const std::string narrow = std::string(20, '.') + std::string(8, 'o') + std::string(20, '.');
  const std::string mirrored = "...." + std::string(40, 'm') + "....";
  struct Case {
    // At step 0, rows 4 to 7 are whole, mirrored, middle and narrow. At step 5 row 5 is already
    // empty, and rows 8 to 11 are mirrored, middle, narrow and mirrored. Row 44 is empty even at
    // step 0 because the cell ends at row 43.
    int step, row;
    std::string want;
  } const cases[] = {
      {0, 4, whole},      {0, 7, narrow},    {0, 6, middle},   {0, 5, mirrored},
      {0, 40, whole},     {0, 44, std::string(48, '.')},        {5, 5, std::string(48, '.')},
      {5, 8, mirrored},   {5, 9, middle},    {5, 10, narrow},  {5, 11, mirrored},
      {2, 6, whole},      {2, 5, narrow},    {2, 8, middle},   {2, 7, mirrored},
      {40, 40, std::string(48, '.')},        {40, 41, mirrored}, {40, 42, middle}, {40, 43, narrow},
  };
  for (const Case& c : cases) {
    ClearCanvas();
    gRenderState.dissolveStep = c.step;
    // Asks for the sheets again, but they are made on first use only, so the pixels patched in
    // above are kept.
    MonsterRecord& m = Monster(5, 4);
    m.pose = 99;
    Draw();
    EXPECT_EQ(screenRow(c.row), c.want) << "step " << c.step << " row " << c.row;
    // Drawing itself moves the animation on by one step, so a second draw of the same monster
    // would dissolve it faster.
    EXPECT_EQ(gRenderState.dissolveStep, c.step + 1);
  }
  // At 47 and 48 nothing is left; the step stops at 48.
  for (int step : {47, 48}) {
    ClearCanvas();
    gRenderState.dissolveStep = step;
    Draw();
    EXPECT_EQ(CountNonBlack(), 0) << step;
    EXPECT_EQ(gRenderState.dissolveStep, 48);
  }
}

TEST_F(EnemySpriteTest, DissolveUsesTheMonstersOwnKindEvenForAMimic) {
  WalkSheet(17);
  WalkSheet(97);
  MonsterRecord& m = Monster(97, 2);
  // Kind 17 is a loaded kind that this mimic could borrow, so showing the sheet of kind 97 is a
  // real choice and not a fallback.
  m.kindParam = 17;
  m.pose = 99;
  gRenderState.dissolveStep = 0;
  Draw();
  // Step 0 leaves the first row of the cell whole, so its corner pixel can be read. Facing 2 has
  // block 0, which makes the hurt cell column 24.
  EXPECT_EQ(CellAt(160, 150), (CellId{WalkSheetId(97), 24, 0}));
}

// ---- The mimic -------------------------------------------------------------------------------------

TEST_F(EnemySpriteTest, MimicBorrowsSheetsOfAValidLoadedKindOnlyWhileAlive) {
  WalkSheet(97);
  WalkSheet(17);
  struct Case {
    // Each row after the first breaks the borrowing: no life left, or a kindParam that is zero,
    // negative, too large or without a loaded sheet. The mimic then falls back to its own sheet.
    int kindParam, hp;
    int showsKind;
  } const cases[] = {{17, 5, 17}, {17, 0, 97}, {0, 5, 97}, {300, 5, 97}, {249, 5, 97}, {-4, 5, 97}};
  for (const Case& c : cases) {
    ClearCanvas();
    MonsterRecord& m = Monster(97, 2);
    m.kindParam = c.kindParam;
    m.hp = c.hp;
    m.walkPhase = 4;  // default row: B (kind 17's own row would say C)
    Draw();
    EXPECT_EQ(CellAt(190, 170), WalkCellId(c.showsKind, 2, 1)) << c.kindParam << "/" << c.hp;
  }
}

// ---- The acting effect ------------------------------------------------------------------------------

TEST_F(EnemySpriteTest, ActingEffectInFrontOfTheMonsterByKindAndStep) {
  struct Case {
    int kind, facing, step;
    CellId cell;  // cell at the effect's corner
    // The effect lies 10 pixels ahead of the cell's point (200, 110) along the facing, so facing 9
    // gives (210, 100). Kind 21 uses a 64-pixel cell, centred by moving it another 12 up and left:
    // facing 7 gives (200 - 10 - 12, 110 - 10 - 12) = (178, 88).
    Pt at;
    int alpha;
  } const cases[] = {
      {5, 6, 1, {kSheetCharacter, 0, 8}, {210, 110}, 255},   {5, 2, 3, {kSheetCharacter, 2, 8}, {200, 120}, 255},
      {121, 4, 2, {kSheetCharacter, 10, 6}, {190, 110}, 255}, {15, 9, 3, {kSheetCharacter, 9, 7}, {210, 100}, 255},
      {21, 7, 2, {kSheetEffects, 9, 12}, {178, 88}, 180},     {21, 3, 5, {kSheetEffects, 12, 12}, {198, 108}, 180},
  };
  for (const Case& c : cases) {
    ClearCanvas();
    PutMonster(4, c.kind, 21, 19, c.facing);  // view cell (5, 3): (200, 110)
    // DrawActingEnemyPose takes no argument and finds its monster through this slot number.
    gFloorState.currentMonster = 4;
    gRenderState.enemyPoseStep = c.step;
    DrawActingEnemyPose();
    EXPECT_EQ(FindColour(OverBlack(CellColour(c.cell.sheet, c.cell.cx, c.cell.cy), c.alpha)), c.at)
        << "kind " << c.kind << " step " << c.step;
    EXPECT_EQ(KitState().blendMode, DX_BLENDMODE_NOBLEND);
  }
  // Kind 5 has nothing left at step 4 and kind 21 nothing at step 6, each one past the last step
  // shown above. Kind 136 shows no effect even at step 1.
  for (auto [kind, step] : {std::pair{136, 1}, std::pair{5, 4}, std::pair{21, 6}}) {
    ClearCanvas();
    PutMonster(4, kind, 21, 19, 2);
    gRenderState.enemyPoseStep = step;
    DrawActingEnemyPose();
    EXPECT_EQ(CountNonBlack(), 0) << kind << "/" << step;
  }
}

// ---- Draw state ---------------------------------------------------------------------------------------

TEST_F(EnemySpriteTest, DrawersLeaveNoBlendNearestFilterAndTheirTarget) {
  // Combines the paths that touch the draw state in one call: the fading attack, half-size
  // scaling, the invisible blend, the attack figure and the layer under the monster. The state has
  // to be back to its defaults whichever of them ran last.
  MonsterRecord& m = Monster(164, 2);
  m.attackAnim = 1;
  m.halfHp = 1;
  m.invisible = 1;
  gHeroState.heroSeeInvisible = 1;
  gRenderState.monsterFxFrame = 5;
  gMonsterState.drawFigure = 1;
  gRenderState.enemyFirstPass = 1;
  Draw();
  EXPECT_EQ(KitState().blendMode, DX_BLENDMODE_NOBLEND);
  EXPECT_EQ(KitState().drawMode, DX_DRAWMODE_NEAREST);
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
}

}  // namespace
