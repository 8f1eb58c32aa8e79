// The scene effect layer: a monster's shot in flight (twice per cell, the
// picture by kind), the feeding mark and fed item, the hero hop and seat,
// and the swing, thrust and reach weapons of monsters by facing and step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/effect_layer.h"
#include "render/figures_fixture.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace figtest {
namespace {

// Checks what the scene's effect layer paints by filling the shared floor, hero and render records
// by hand, calling DrawStrikeTargetMarker or DrawAttackEffects, and reading the canvas back as a
// list of pieces. A piece names an image slot, a source rectangle and the place it was drawn.
// Table cases call Fresh before setting their fields, so the step of one case does not run on into
// the next. Put supplies a monster and Wield a weapon's place and facing; several tests also check
// that the blend mode is back at 0. The last test draws the whole scene with and without a shot
// and compares the two.
class EffectLayerTest : public FigureTest {
 protected:
  // Overwrites the whole record, so nothing of an earlier monster in that slot survives, and
  // enters the slot in monsterGrid so that grid and record agree. The grid entry of a place the
  // slot held before is not cleared. Tests use slots from 1 up, because currentMonster 0 stands
  // for no shooter.
  static MonsterRecord& Put(int slot, int kind, int x, int y, int facing) {
    MonsterRecord& m = gFloorState.monsters[slot];
    m = MonsterRecord{};
    m.kind = static_cast<int16_t>(kind);
    m.hp = 10;
    m.level = 1;
    m.x = static_cast<int8_t>(x);
    m.y = static_cast<int8_t>(y);
    m.facing = static_cast<uint8_t>(facing);
    m.prevFacing = static_cast<uint8_t>(facing);
    m.homeX = x;
    m.homeY = y;
    gFloorState.monsterGrid[GridIndex(x, y)] = slot;
    // The count is raised to the highest slot in use and not increased by one, so putting only
    // slot 3 gives a count of 3.
    if (gFloorState.monsterCount < slot) gFloorState.monsterCount = slot;
    return m;
  }
};

// ---- The shot in flight ------------------------------------------------------------

TEST_F(EffectLayerTest, ShotInFlightByKindPlaceAndFrame) {
  // The inputs of one shot and the pieces it must leave. An empty want means the canvas must stay
  // bare, as for a kind without a shot picture.
  struct Case {
    const char* name;
    int kind, facing, flightX, flightY, mode, centre, framePx, variant;
    Pieces want;
  };
  // The expected places put cell (20, 20) at (160, 160), so cell (22, 20) starts at x 160 + 2 * 40
  // = 240, and the shot sits 10 px above the cell at (240, 150). With centre 0 it moves 20 px
  // along the facing: facing 6 gives x 260, facing 7 takes 20 off both axes. framePx is added to
  // the source x, 320 + 280 = 600 for kind 136. Kind 76 finds its row by variant, 280 + 2 * 40 =
  // 360 for variant 2.
  const std::vector<Case> cases = {
      {"at the cell", 113, 6, 22, 20, 2, 1, 0, 0, {P(34, 320, 40, 40, 40, 240, 150)}},
      {"half a cell on", 113, 6, 22, 20, 2, 0, 0, 0, {P(34, 320, 40, 40, 40, 260, 150)}},
      {"first frame, facing 3", 155, 3, 22, 20, 1, 0, 40, 0, {P(34, 360, 80, 40, 40, 260, 170)}},
      {"facing 7", 136, 7, 18, 19, 2, 0, 280, 0, {P(34, 600, 120, 40, 40, 60, 90)}},
      {"facing 8", 107, 8, 20, 18, 2, 0, 0, 0, {P(34, 320, 160, 40, 40, 160, 50)}},
      {"facing 1", 141, 1, 21, 21, 2, 0, 0, 0, {P(34, 320, 200, 40, 40, 180, 210)}},
      {"mode 3 stays on the cell", 113, 6, 22, 20, 3, 0, 0, 0, {P(34, 320, 40, 40, 40, 240, 150)}},
      {"word 0", 76, 4, 18, 20, 2, 1, 0, 0, {P(34, 320, 280, 40, 40, 80, 150)}},
      {"word 2", 76, 4, 18, 20, 2, 1, 80, 2, {P(34, 400, 360, 40, 40, 80, 150)}},
      {"no word 3", 76, 4, 18, 20, 2, 1, 0, 3, {}},
      {"169", 169, 2, 20, 22, 2, 1, 0, 0, {P(34, 320, 480, 40, 40, 160, 230)}},
      {"158", 158, 2, 20, 22, 2, 1, 0, 0, {P(34, 320, 760, 40, 40, 160, 230)}},
      {"184", 184, 2, 20, 22, 2, 1, 0, 0, {P(34, 320, 1280, 40, 40, 160, 230)}},
      {"171's own column", 171, 2, 20, 22, 2, 1, 40, 0, {P(34, 720, 1280, 40, 40, 160, 230)}},
      {"120's fixed picture", 120, 2, 20, 22, 2, 1, 80, 0, {P(34, 640, 40, 40, 40, 160, 230)}},
      {"no shot picture", 5, 2, 20, 22, 2, 1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    Fresh();
    // The shooter stands well away from the shot, so a marker drawn at the monster's own cell and
    // not at flightX and flightY would fail.
    Put(1, c.kind, 25, 25, c.facing);
    gFloorState.currentMonster = 1;
    gHeroState.flightX = c.flightX;
    gHeroState.flightY = c.flightY;
    gRenderState.strikeMarkerMode = static_cast<uint8_t>(c.mode);
    gRenderState.shotAtCellCentre = static_cast<uint8_t>(c.centre);
    gRenderState.shotFramePx = c.framePx;
    gRenderState.shotVariant = c.variant;
    DrawStrikeTargetMarker();
    EXPECT_EQ(DrawnPieces(), c.want) << c.name;
  }
  // The marker mode is on here, so only currentMonster being 0 can keep the canvas bare.
  Fresh();
  gFloorState.currentMonster = 0;
  gRenderState.strikeMarkerMode = 1;
  DrawStrikeTargetMarker();
  EXPECT_EQ(CountLit(), 0) << "no shooter";
}

TEST_F(EffectLayerTest, ShotOfKind21IsFaded) {
  Put(1, 21, 25, 25, 6);
  gFloorState.currentMonster = 1;
  gHeroState.flightX = 21;
  gHeroState.flightY = 20;
  gRenderState.strikeMarkerMode = 2;
  gRenderState.shotAtCellCentre = 1;
  gRenderState.shotFramePx = 120;
  // A foreign alpha of 30 is left set on purpose: the shot must still appear at its own 150, and
  // the mode must end at 0.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 30);
  DrawStrikeTargetMarker();
  EXPECT_TRUE(ShowsAt(P(34, 440, 680, 40, 40, 200, 150), 150));
  // One 40 by 40 picture is 1600 pixels, so a second piece anywhere else would raise the count.
  EXPECT_EQ(CountLit(), 1600);
  EXPECT_EQ(BlendMode(), 0);
}

// The flight routine presents two frames per cell: one on the cell, one half
// a cell further on.
TEST_F(EffectLayerTest, ShotIsDrawnTwicePerCell) {
  Put(1, 113, 24, 20, 4);
  gFloorState.currentMonster = 1;
  std::vector<int> xs;
  for (int cell = 23; cell >= 21; --cell) {
    for (int centre = 1; centre >= 0; --centre) {
      gHeroState.flightX = cell;
      gHeroState.flightY = 20;
      // Mode 1 is used for the very first frame of the flight and mode 2 for the rest; both must
      // place the shot alike.
      gRenderState.strikeMarkerMode = cell == 23 && centre == 1 ? 1 : 2;
      gRenderState.shotAtCellCentre = static_cast<uint8_t>(centre);
      // The filled black box wipes the last frame, so the list read back holds this frame's shot
      // alone.
      DrawBox(0, 0, 340, 340, 0, 1);
      DrawStrikeTargetMarker();
      const Pieces p = DrawnPieces();
      // -1 marks a frame that shows no piece or more than one, which can match none of the
      // expected places.
      xs.push_back(p.size() == 1 ? p[0].dx : -1);
    }
  }
  // Cell 23 starts at 160 + 3 * 40 = 280. Facing 4 takes 20 off for the second frame, giving 260,
  // and the next cell goes on at 240, so the shot moves in even steps of 20 px.
  EXPECT_EQ(xs, (std::vector<int>{280, 260, 240, 220, 200, 180}));
}

// ---- Feeding, hop and seat ------------------------------------------------------------

TEST_F(EffectLayerTest, FeedingMarkAndTheFedItem) {
  // Cell (22, 19) starts at (240, 120). The mark is expected 50 px above that, at y 70, and the
  // fed item 10 px above it, at y 110.
  Put(3, 10, 22, 19, 2);
  gHeroState.targetMonster = 3;
  gRenderState.fedItemKind = 1;
  gRenderState.feedFxOn = 1;
  DrawAttackEffects();
  EXPECT_EQ(DrawnPieces(), (Pieces{P(11, 1120, 1360, 40, 40, 240, 70)}));

  // The monster is not put again: the expected places rest on the record from the first part still
  // being in slot 3.
  Fresh();
  gHeroState.targetMonster = 3;
  gRenderState.fedItemKind = 1;
  gRenderState.feedFxOn = 1;
  gItemState.flightLanding = 1;
  DrawAttackEffects();
  ItemIconCell icon{};
  ASSERT_TRUE(FindItemIcon(1, &icon));
  EXPECT_EQ(DrawnPieces(), Sorted({P(11, 1120, 1360, 40, 40, 240, 70), P(icon.slot, icon.x, icon.y, 40, 40, 240, 110)}));

  // flightLanding alone must draw nothing; the fed item depends on feedFxOn, which this part
  // leaves unset after Fresh.
  Fresh();
  gHeroState.targetMonster = 3;
  gItemState.flightLanding = 1;
  DrawAttackEffects();
  EXPECT_EQ(CountLit(), 0) << "no feeding";
}

TEST_F(EffectLayerTest, HeroHopAndSeatHeights) {
  // Indexed by step, with -1 filling the unused entry 0. Steps 1 to 6 take their height from
  // heroLiftPx, hence the 77s, and steps 7 to 15 use fixed heights.
  const int hop[16] = {-1, 77, 77, 77, 77, 77, 77, 110, 112, 110, 100, 105, 110, 120, 130, 160};
  for (int step = 0; step <= 16; ++step) {
    Fresh();
    gRenderState.heroLiftPx = 77;
    gRenderState.heroHopStep = step;
    DrawAttackEffects();
    // The loop runs one step past each end, so 0 and 16 prove that the hop draws nothing outside 1
    // to 15.
    const Pieces want = step >= 1 && step <= 15 ? Pieces{P(3, 40, 0, 40, 40, 160, hop[step])} : Pieces{};
    EXPECT_EQ(DrawnPieces(), want) << "hop step " << step;
  }
  // The seat works the other way round from the hop: fixed heights for steps 1 to 6, then
  // heroLiftPx, here 66, for steps 7 to 12.
  const int seat[13] = {-1, 120, 100, 90, 85, 100, 100, 66, 66, 66, 66, 66, 66};
  for (int step = 0; step <= 13; ++step) {
    Fresh();
    gRenderState.heroLiftPx = 66;
    gRenderState.heroSeatStep = step;
    DrawAttackEffects();
    const Pieces want = step >= 1 && step <= 12 ? Pieces{P(3, 240, 0, 40, 40, 160, seat[step])} : Pieces{};
    EXPECT_EQ(DrawnPieces(), want) << "seat step " << step;
  }
}

// ---- The monsters' weapons ------------------------------------------------------------------

void Wield(int facing) {
  // Swing, thrust and reach share this one place and facing. None of them is switched on here;
  // each test does that by setting the step field of its weapon.
  gRenderState.monsterSwingX = 200;
  gRenderState.monsterSwingY = 160;
  gRenderState.monsterSwingFacing = facing;
}

TEST_F(EffectLayerTest, SwingFigureFromStepOneAndItsReachFromStepThree) {
  struct Case {
    int facing, step;
    Pieces want;
  };
  // The figure stands 10 px above the given y and 20 px along the facing: from (200, 160), facing
  // 2 gives (200, 170) and facing 9 gives (220, 130). A facing has three pictures side by side,
  // changing at steps 3 and 4. The reach starts at step 3 and changes at 4 and 5; it is a 13 px
  // strip when straight and a full 40 by 40 cell on a diagonal. By step 12 only the figure is
  // left.
  const std::vector<Case> cases = {
      {2, 2, {P(11, 0, 400, 40, 40, 200, 170)}},
      {2, 3, {P(11, 40, 400, 40, 40, 200, 170), P(11, 1000, 400, 13, 40, 205, 210)}},
      {2, 4, {P(11, 80, 400, 40, 40, 200, 170), P(11, 1013, 400, 13, 40, 202, 210)}},
      {2, 5, {P(11, 80, 400, 40, 40, 200, 170), P(11, 1026, 400, 13, 40, 205, 210)}},
      {8, 3, {P(11, 280, 400, 40, 40, 200, 130), P(11, 1080, 400, 13, 40, 218, 90)}},
      {4, 5, {P(11, 200, 400, 40, 40, 180, 150), P(11, 1040, 426, 40, 13, 140, 164)}},
      {6, 4, {P(11, 440, 400, 40, 40, 220, 150), P(11, 1120, 413, 40, 13, 260, 164)}},
      {9, 6, {P(11, 920, 400, 40, 40, 220, 130), P(11, 1240, 360, 40, 40, 259, 90)}},
      {7, 12, {P(11, 680, 400, 40, 40, 180, 130)}},
  };
  for (const Case& c : cases) {
    Fresh();
    Wield(c.facing);
    gRenderState.monsterSwingFrame = c.step;
    DrawAttackEffects();
    EXPECT_EQ(DrawnPieces(), Sorted(c.want)) << "facing " << c.facing << " step " << c.step;
    EXPECT_EQ(BlendMode(), 0);
  }
  // Faded at steps 1, 7, 8 (alpha 100) and 9 (alpha 50), the reach with it.
  for (int step : {1, 7, 8, 9}) {
    Fresh();
    Wield(6);
    gRenderState.monsterSwingFrame = step;
    DrawAttackEffects();
    const int alpha = step == 9 ? 50 : 100;
    // Step 1 shows the first picture, at source x 360, and steps 7 to 9 the third, at 360 + 2 * 40
    // = 440.
    const int k = step == 1 ? 0 : 2;
    EXPECT_TRUE(ShowsAt(P(11, 360 + 40 * k, 400, 40, 40, 220, 150), alpha)) << "step " << step;
    if (step >= 7) {
      EXPECT_TRUE(ShowsAt(P(11, 1120, 426, 40, 13, 260, 164), alpha)) << "step " << step;
    }
    // The reach adds 40 * 13 = 520 pixels. It begins at x 260, just where the figure ends, so the
    // two do not overlap and the sums are exact.
    EXPECT_EQ(CountLit(), step == 1 ? 1600 : 1600 + 520) << "step " << step;
    EXPECT_EQ(BlendMode(), 0);
  }
}

TEST_F(EffectLayerTest, ThrustComesOutAndGoesBack) {
  struct Case {
    int facing;
    std::vector<Pieces> bySteps;  // steps 1 to 10
  };
  // Pictures run 1, 2, 3, 3, 2, 1 over steps 4 to 9, for facing 6 at source y 480, 493, 506, 506,
  // 493, 480. The place moves 10 px outwards at step 6 and returns at step 9. Diagonals go 5 px
  // further for step 7 alone, as in x 156, 146, 141, 146 for facing 1.
  const std::vector<Case> cases = {
      {6,
       {{}, {}, {},
        {P(34, 1120, 480, 40, 13, 243, 166)}, {P(34, 1120, 493, 40, 13, 243, 166)},
        {P(34, 1120, 506, 40, 13, 253, 166)}, {P(34, 1120, 506, 40, 13, 253, 166)},
        {P(34, 1120, 493, 40, 13, 253, 166)}, {P(34, 1120, 480, 40, 13, 243, 166)}, {}}},
      {1,
       {{}, {}, {},
        {P(34, 1160, 480, 40, 40, 156, 192)}, {P(34, 1200, 480, 40, 40, 156, 192)},
        {P(34, 1240, 480, 40, 40, 146, 202)}, {P(34, 1240, 480, 40, 40, 141, 207)},
        {P(34, 1200, 480, 40, 40, 146, 202)}, {P(34, 1160, 480, 40, 40, 156, 192)}, {}}},
      {2, {{}, {}, {}, {P(34, 1000, 480, 13, 40, 205, 193)}, {P(34, 1013, 480, 13, 40, 205, 193)},
           {P(34, 1026, 480, 13, 40, 205, 203)}, {P(34, 1026, 480, 13, 40, 205, 203)},
           {P(34, 1013, 480, 13, 40, 205, 203)}, {P(34, 1000, 480, 13, 40, 205, 193)}, {}}},
      {7, {{}, {}, {}, {P(34, 1040, 440, 40, 40, 156, 106)}, {P(34, 1080, 440, 40, 40, 156, 106)},
           {P(34, 1120, 440, 40, 40, 146, 96)}, {P(34, 1120, 440, 40, 40, 141, 91)},
           {P(34, 1080, 440, 40, 40, 146, 96)}, {P(34, 1040, 440, 40, 40, 156, 106)}, {}}},
  };
  for (const Case& c : cases) {
    for (int step = 1; step <= 10; ++step) {
      Fresh();
      Wield(c.facing);
      gRenderState.monsterThrustFrame = step;
      DrawAttackEffects();
      EXPECT_EQ(DrawnPieces(), c.bySteps[static_cast<size_t>(step - 1)]) << "facing " << c.facing << " step " << step;
    }
  }
}

TEST_F(EffectLayerTest, ReachComesOutAndStaysOut) {
  struct Case {
    int facing;
    std::vector<Pieces> bySteps;  // steps 3 to 10
  };
  // Unlike the thrust, the third picture stays from step 6 to step 9, and only the place draws
  // back by 10 px at step 9. Diagonals again go 5 px further at step 7. Facings 2 and 4 also shift
  // sideways by a pixel with each new picture, x 198, 199, 200 for facing 2.
  const std::vector<Case> cases = {
      {2, {{}, {P(34, 1000, 600, 13, 40, 198, 200)}, {P(34, 1013, 600, 13, 40, 199, 200)},
           {P(34, 1026, 600, 13, 40, 200, 210)}, {P(34, 1026, 600, 13, 40, 200, 210)},
           {P(34, 1026, 600, 13, 40, 200, 210)}, {P(34, 1026, 600, 13, 40, 200, 200)}, {}}},
      {4, {{}, {P(34, 1040, 600, 40, 13, 150, 166)}, {P(34, 1040, 613, 40, 13, 150, 167)},
           {P(34, 1040, 626, 40, 13, 140, 168)}, {P(34, 1040, 626, 40, 13, 140, 168)},
           {P(34, 1040, 626, 40, 13, 140, 168)}, {P(34, 1040, 626, 40, 13, 150, 168)}, {}}},
      {8, {{}, {P(34, 1080, 600, 13, 40, 210, 102)}, {P(34, 1093, 600, 13, 40, 210, 102)},
           {P(34, 1106, 600, 13, 40, 210, 92)}, {P(34, 1106, 600, 13, 40, 210, 92)},
           {P(34, 1106, 600, 13, 40, 210, 92)}, {P(34, 1106, 600, 13, 40, 210, 102)}, {}}},
      {9, {{}, {P(34, 1040, 640, 40, 40, 244, 106)}, {P(34, 1080, 640, 40, 40, 244, 106)},
           {P(34, 1120, 640, 40, 40, 254, 96)}, {P(34, 1120, 640, 40, 40, 259, 91)},
           {P(34, 1120, 640, 40, 40, 254, 96)}, {P(34, 1120, 640, 40, 40, 244, 106)}, {}}},
      {3, {{}, {P(34, 1160, 640, 40, 40, 244, 192)}, {P(34, 1200, 640, 40, 40, 244, 192)},
           {P(34, 1240, 640, 40, 40, 254, 202)}, {P(34, 1240, 640, 40, 40, 259, 207)},
           {P(34, 1240, 640, 40, 40, 254, 202)}, {P(34, 1240, 640, 40, 40, 244, 192)}, {}}},
  };
  for (const Case& c : cases) {
    for (int step = 3; step <= 10; ++step) {
      Fresh();
      Wield(c.facing);
      gRenderState.monsterReachFrame = static_cast<uint8_t>(step);
      // Set before each call so that the check below proves the mode is put back to 0 even at
      // steps 3 and 10, where nothing is drawn.
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 40);
      DrawAttackEffects();
      EXPECT_EQ(DrawnPieces(), c.bySteps[static_cast<size_t>(step - 3)]) << "facing " << c.facing << " step " << step;
      EXPECT_EQ(BlendMode(), 0);
    }
  }
}

TEST_F(EffectLayerTest, BlindHeroSeesNoWeaponsButTheScriptedFigures) {
  Put(3, 10, 22, 19, 2);
  gHeroState.targetMonster = 3;
  gRenderState.feedFxOn = 1;
  gRenderState.heroHopStep = 8;
  Wield(6);
  // At step 5 each of the three weapons shows in the tests above, so blindness is what hides them
  // here.
  gRenderState.monsterSwingFrame = 5;
  gRenderState.monsterThrustFrame = 5;
  gRenderState.monsterReachFrame = 5;
  gHeroState.heroBlind = 1;
  DrawAttackEffects();
  EXPECT_EQ(DrawnPieces(), Sorted({P(11, 1120, 1360, 40, 40, 240, 70), P(3, 40, 0, 40, 40, 160, 112)}));
}

// A frame of play with the stand-in pictures: monster 113 shooting at the
// hero from two cells to his right, its shot half a cell past the next cell.
TEST_F(EffectLayerTest, CaptureMonsterShotInFlight) {
  InstallStandIns();
  InstallStandInMonster(113);
  Put(1, 113, 23, 20, 4);
  gFloorState.currentMonster = 1;
  gHeroState.flightX = 22;
  gHeroState.flightY = 20;
  gRenderState.strikeMarkerMode = 2;
  gRenderState.shotAtCellCentre = 0;
  gRenderState.shotFramePx = 40;
  // The monster record and the animation counters are kept from before the first DrawScene and put
  // back before the second, so that an advance of either cannot pass for a difference made by the
  // shot.
  const MonsterRecord saved = gFloorState.monsters[1];
  const uint8_t phase = gRenderState.framePhase, tile = gRenderState.tileAnimTick;
  const int32_t object = gRenderState.objectAnimPhase, heroTick = gRenderState.heroAnimTick;
  DrawScene();
  ASSERT_TRUE(scenetest::SavePng(gResourceState.canvas, ShotPath("monster_shot_113.png")));
  // The second DrawScene paints over the same canvas, so the first frame has to be copied out now,
  // row by row.
  std::vector<uint32_t> with(340 * 340);
  for (int y = 0; y < 340; ++y)
    for (int x = 0; x < 340; ++x) with[static_cast<size_t>(y) * 340 + x] = scenetest::CanvasPx(x, y);

  // Without the shot the frame differs only where the shot is drawn.
  gFloorState.monsters[1] = saved;
  gRenderState.framePhase = phase, gRenderState.tileAnimTick = tile, gRenderState.objectAnimPhase = object, gRenderState.heroAnimTick = heroTick;
  gRenderState.strikeMarkerMode = 0;
  DrawScene();
  int changed = 0, outside = 0;
  for (int y = 0; y < 340; ++y) {
    for (int x = 0; x < 340; ++x) {
      if (with[static_cast<size_t>(y) * 340 + x] == scenetest::CanvasPx(x, y)) continue;
      ++changed;
      // Cell 22 starts at x 240 and the half step to the left makes 220, so the shot covers x 220
      // to 259 and y 150 to 189.
      outside += !(x >= 220 && x < 260 && y >= 150 && y < 190);
    }
  }
  EXPECT_GT(changed, 50);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace figtest
