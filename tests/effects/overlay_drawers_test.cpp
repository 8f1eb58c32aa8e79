// The overlay drawers on the coordinate sheets: the selector chooses one
// drawer; the single fading cell by step; the alternative drawer's rows (the
// darts, the guard glow writing its value back, the ageing ring keeping its
// points, the families its entries are written in); the effect rows of the
// monster pictures and the curse mark; the row engine's order, drawing
// position and frame end; and review captures of the stand-in pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/sheets.h"
#include "effects/action_overlays.h"
#include "effects/effect_rows.h"
#include "stage/effects_state.h"
#include "effects/overlay_cases.h"
#include "effects/overlay_rows.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/figures_fixture.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "render/scene_fixture.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "support/test_output.h"

namespace figtest {
namespace {

// Puts back the triggers and positions that these tests arm in gEffectState, so that one case's
// effect cannot draw in the next. A trigger newly armed by a test needs a place in the list of its
// width, since each list holds pointers of one type.
void ClearOverlayInputs() {
  gEffectState.overlaySelector = 0;
  for (uint8_t* t : {&gEffectState.monsterFxStepA, &gEffectState.monsterFxStepB, &gEffectState.monsterFxStepC, &gEffectState.monsterFxStepD, &gEffectState.monsterFxStepE,
                     &gEffectState.cursedShakePhase, &gEffectState.splashFxStep, &gEffectState.hungerFxStep, &gEffectState.glassFxStep, &gEffectState.holeFxStep, &gEffectState.rideFxStep,
                     &gEffectState.lullabyFxStep, &gEffectState.pageFxStep, &gEffectState.synthesisFxStep, &gEffectState.signboardFxStep, &gEffectState.stairsFxStep,
                     &gEffectState.faceChartFxStep, &gEffectState.resolveFxStep, &gEffectState.boulderFxStep, &gEffectState.agingFxStep, &gEffectState.rollerFxStep})
    *t = 0;
  for (int32_t* t : {&gEffectState.ironBallFxStep, &gEffectState.shrinkFxShown, &gEffectState.barrierFxStep, &gEffectState.barrierFxX, &gEffectState.guardFxStep,
                     &gEffectState.whisperFxStep, &gEffectState.fxCellSheet, &gEffectState.fxCellStep, &gEffectState.fxCellX, &gEffectState.fxCellY, &gEffectState.fxPointX, &gEffectState.fxPointY,
                     &gEffectState.fxTargetX, &gEffectState.fxTargetY, &gEffectState.fxMonsterSlot, &gEffectState.rideFxKind, &gEffectState.pageFxX, &gEffectState.pageFxY})
    *t = 0;
  // The ring points are kept from one draw to the next, so they are cleared along with the
  // triggers.
  std::memset(gEffectState.agingRingX, 0, sizeof gEffectState.agingRingX);
  std::memset(gEffectState.agingRingY, 0, sizeof gEffectState.agingRingY);
  // The resting value is 11, not 0: the synthesis row reads slot 11 under it, and slot 1 when a
  // case sets it to 1.
  gRenderState.starEffect = 11;
}

class OverlayDrawers : public FigureTest {
 protected:
  // The base is set up first and torn down last, so the inputs are cleared while the fixture is in
  // place. They are globals that outlive a test, hence the second clearing in TearDown.
  void SetUp() override {
    FigureTest::SetUp();
    ClearOverlayInputs();
  }
  void TearDown() override {
    ClearOverlayInputs();
    FigureTest::TearDown();
  }
  // Monsters placed by PutMonster have to survive this call: a table test places its monster once
  // and then has Clean run before each case.
  static void Clean() {
    Fresh();
    ClearOverlayInputs();
  }
  // Puts a fresh record on a map tile. Tile (x, y) shows at (160 + 40 * (x - 20), 150 + 40 * (y -
  // 20)) in these tests, so (22, 20) lands on (240, 150). The coordinates are narrowed to int8_t
  // and must fit -128 to 127, and the slot must lie inside the monster table.
  static void PutMonster(int slot, int x, int y) {
    gFloorState.monsters[slot] = MonsterRecord{};
    gFloorState.monsters[slot].kind = 24;
    gFloorState.monsters[slot].x = static_cast<int8_t>(x);
    gFloorState.monsters[slot].y = static_cast<int8_t>(y);
    // The count is raised but not lowered, so filling a low slot does not cut off monsters in
    // higher ones.
    if (gFloorState.monsterCount < slot) gFloorState.monsterCount = slot;
  }
  static void Save(const std::string& name) { EXPECT_TRUE(scenetest::SavePng(gResourceState.canvas, ShotPath(name))); }
};

// ---- The selector ------------------------------------------------------------------

TEST_F(OverlayDrawers, TheSelectorChoosesOneDrawerAndZeroDrawsNothing) {
  // Triggers of all three drawers at once: the monster picture C and the
  // curse mark are effect rows, the signboard only the alternative drawer's,
  // the fading cell only selector 3's.
  auto arm = [] {
    gEffectState.fxTargetX = 21;
    gEffectState.fxTargetY = 20;
    gEffectState.monsterFxStepC = 1;
    gEffectState.cursedShakePhase = 2;
    gEffectState.signboardFxStep = 1;
  };
  struct Case {
    int selector;
    Pieces want;
  };
  // Selector 1 shows the curse mark of phase 2 at (160, 152) and picture C on target tile (21,
  // 20), at (200, 150). Selector 4 draws nothing although the triggers are set. These lists are
  // compared without Sorted, so they must stand in the order DrawnPieces returns.
  const std::vector<Case> cases = {
      {0, {}},
      {1, {P40(3, 840, 120, 160, 152), P40(3, 840, 320, 200, 150)}},
      {2, {P40(9, 120, 0, 160, 180)}},
      {4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    Clean();
    arm();
    gEffectState.overlaySelector = c.selector;
    DrawActiveOverlay();
    EXPECT_EQ(DrawnPieces(), c.want);
    if (c.selector == 2) Save("overlay_selector2_only_its_rows.png");
  }
  // The other drawers' triggers stay armed while the cell's own inputs are added, so the single
  // expected piece also shows that selector 3 leaves them alone. Step 7 is used because it draws
  // at full alpha.
  Clean();
  arm();
  gEffectState.fxCellSheet = 34;
  gEffectState.fxCellStep = 7;
  gEffectState.fxPointX = 400;
  gEffectState.fxPointY = 600;
  gEffectState.fxCellX = 60;
  gEffectState.fxCellY = 70;
  gEffectState.overlaySelector = 3;
  DrawActiveOverlay();
  EXPECT_EQ(DrawnPieces(), (Pieces{P40(34, 400, 600, 60, 70)}));
  Save("overlay_selector3_one_cell.png");
}

TEST_F(OverlayDrawers, TheFadingCellTakesItsAlphaFromItsStep) {
  struct Case {
    int sheet, step, alpha;  // alpha -1: nothing drawn
  };
  // Steps 0 and 7 draw while -1 and 8 do not, which pins both ends of the range. Step 0 is a drawn
  // step here, at alpha 10, not an idle one. Sheet 41 draws nothing even at step 7, so a good step
  // is not enough without a good sheet.
  const std::vector<Case> cases = {{3, 1, 20},  {3, 7, 255}, {3, 0, 10},  {3, 5, 100},
                                   {3, 8, -1},  {3, 10, -1}, {3, -1, -1}, {41, 7, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sheet) + " step " + std::to_string(c.step));
    Clean();
    gEffectState.fxCellSheet = c.sheet;
    gEffectState.fxCellStep = c.step;
    gEffectState.fxPointX = 80;
    gEffectState.fxPointY = 40;
    gEffectState.fxCellX = 120;
    gEffectState.fxCellY = 130;
    DrawActionEffectFade();
    if (c.alpha < 0) {
      EXPECT_EQ(CountLit(), 0);
    } else {
      EXPECT_TRUE(ShowsAt(P40(3, 80, 40, 120, 130), c.alpha));
      // 1600 is 40 * 40, so the cell is lit and nothing besides it. Even at alpha 10 each of its
      // pixels must differ from black for this to hold.
      EXPECT_EQ(CountLit(), 1600);
    }
    EXPECT_EQ(BlendMode(), DX_BLENDMODE_NOBLEND);
    if (c.step == 1 || c.step == 7) Save("overlay_fade_step" + std::to_string(c.step) + ".png");
  }
}

// ---- The alternative drawer ----------------------------------------------------------

TEST_F(OverlayDrawers, TheDartsFlyIntoTheHeroTile) {
  struct Case {
    int v;
    Pieces want;
  };
  // Value 12 catches two darts in the air and value 30 five, each with its own source cell on row
  // 400 of slot 34. By 38 the flight is over and the trigger draws nothing.
  const std::vector<Case> cases = {
      {12, {P40(34, 360, 400, 280, 160), P40(34, 400, 400, 160, 240)}},
      {30,
       {P40(34, 320, 400, 160, 100), P40(34, 440, 400, 160, 160), P40(34, 480, 400, 300, 20),
        P40(34, 560, 400, 20, 20), P40(34, 600, 400, 20, 300)}},
      {38, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    Clean();
    gEffectState.barrierFxStep = c.v;
    DrawActionEffectsAlt();
    EXPECT_EQ(DrawnPieces(), Sorted(c.want));
    if (c.v == 30) Save("overlay_darts_v30.png");
  }
}

TEST_F(OverlayDrawers, TheGuardGlowWobblesAlongTheFacingAndFoldsItsSecondCell) {
  struct Case {
    int value, facing;
    Piece want;
    int left;  // the value left in the trigger
  };
  // n = 5: t = 25 degrees, 10 sin t = 4.23, 10 cos t = 9.06.
  const std::vector<Case> cases = {
      {1005, 2, P40(11, 1040, 2600, 164, 155), 5}, {5, 2, P40(11, 1000, 2600, 164, 155), 5},
      {5, 6, P40(11, 1000, 2600, 165, 154), 5},    {5, 8, P40(11, 1000, 2600, 164, 145), 5},
      {5, 1, P40(11, 1000, 2600, 146, 159), 5},    {5, 9, P40(11, 1000, 2600, 174, 141), 5},
      {1005, 0, P40(11, 1040, 2600, 0, 0), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " facing " + std::to_string(c.facing));
    Clean();
    // ClearOverlayInputs does not touch the facing, so each case has to set it.
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    gEffectState.guardFxStep = c.value;
    DrawActionEffectsAlt();
    EXPECT_EQ(DrawnPieces(), (Pieces{c.want}));
    // The drawer writes its trigger back: 1005 becomes 5 after one draw, while a plain 5 stays 5.
    EXPECT_EQ(gEffectState.guardFxStep, c.left);
    if (c.value == 1005 && c.facing == 2) Save("overlay_guard_glow_1005.png");
  }
}

// The values must run upwards from 1 without gaps, because the ring points stored by one draw are
// where the next one carries on.
TEST_F(OverlayDrawers, TheAgeingRingFliesOutThenRestsOnTheHero) {
  PutMonster(1, 22, 20);  // screen point (240, 150)
  gEffectState.fxMonsterSlot = 1;
  for (int v = 1; v <= 31; ++v) {
    SCOPED_TRACE(v);
    // Fresh is used here and not Clean, which would zero the ring points between values and also
    // drop the monster slot.
    Fresh();
    gEffectState.agingFxStep = static_cast<uint8_t>(v);
    DrawActionEffectsAlt();
    const Pieces drawn = DrawnPieces();
    // At the first value the points still lie together on the monster's tile, so the whole ring
    // shows as one piece.
    if (v == 1) {
      EXPECT_EQ(drawn, (Pieces{P40(kSpriteBSlot + 167, 1080, 0, 240, 150)}));
    }
    // One value later the points have begun to part: point 0 has moved from (240, 150) by (+1, +1)
    // and point 2 by (-1, -1).
    if (v == 2) {
      EXPECT_EQ(gEffectState.agingRingX[0], 241);
      EXPECT_EQ(gEffectState.agingRingY[0], 151);
      EXPECT_EQ(gEffectState.agingRingX[2], 239);
      EXPECT_EQ(gEffectState.agingRingY[2], 149);
    }
    // By value 10 the source cell has changed from 1080 to 1120. The assert comes first because
    // front() on an empty vector is undefined.
    if (v == 10) {
      ASSERT_FALSE(drawn.empty());
      EXPECT_EQ(drawn.front().sx, 1120);
    }
    // From 29 on the points share (160, 145) and show as one piece again; 30 and 31 check that the
    // ring stays there.
    if (v >= 29) {
      EXPECT_EQ(drawn, (Pieces{P40(kSpriteBSlot + 167, 1120, 0, 160, 145)}));
      for (int i = 0; i < kAgingRingPoints; ++i) {
        EXPECT_EQ(gEffectState.agingRingX[i], 160);
        EXPECT_EQ(gEffectState.agingRingY[i], 145);
      }
    }
    if (v == 30) Save("overlay_ageing_ring_v30.png");
  }
  // An attacker slot outside the table draws no ring.
  Fresh();
  // Value 1 is used because it is the one that shows the ring on the monster's own tile, which
  // slot 300 cannot supply.
  gEffectState.fxMonsterSlot = 300;
  gEffectState.agingFxStep = 1;
  DrawActionEffectsAlt();
  EXPECT_EQ(CountLit(), 0);
}

TEST_F(OverlayDrawers, TheAlternativeRowsDrawTheirCellsForTheirValues) {
  PutMonster(2, 21, 19);  // screen point (200, 110)
  // An iron ball value packs direction and step as direction * 100 + step: 305 is direction 3 at
  // step 5, 725 is direction 7 at step 25. The hole and the shrinking picture sit 10 pixels below
  // their tile's point: tile (19, 21) is at (120, 190) and the hole at (120, 200). The page cases
  // at step 11 take the kind from pageFxY, where 1 has a picture and 3 has none.
  const std::vector<PiecesCase> cases = {
      {"iron ball, direction 3, step 5", [] { gEffectState.ironBallFxStep = 305; },
       {P40(34, 680, 1320, 200, 210), P40(34, 1000, 1320, 190, 260)}},
      {"iron ball down the middle", [] { gEffectState.ironBallFxStep = 725; },
       {P40(34, 680, 1320, 120, 130), P40(34, 1000, 1320, 160, 50)}},
      {"iron ball, no direction 5", [] { gEffectState.ironBallFxStep = 505; }, {}},
      {"hole on the target", [] { gEffectState.holeFxStep = 2, gEffectState.fxTargetX = 19, gEffectState.fxTargetY = 21; }, {P40(14, 640, 40, 120, 200)}},
      {"shrinking monster", [] { gEffectState.shrinkFxShown = 1, gFloorState.currentMonster = 2; }, {P40(9, 400, 0, 200, 120)}},
      {"shrinking, no such slot", [] { gEffectState.shrinkFxShown = 1, gFloorState.currentMonster = 300; }, {}},
      {"page, kind 187's picture", [] { gEffectState.pageFxStep = 5, gEffectState.pageFxX = 2; }, {P40(kSpriteBSlot + 187, 960, 0, 140, 130)}},
      {"page of kind 1", [] { gEffectState.pageFxStep = 11, gEffectState.pageFxX = 2, gEffectState.pageFxY = 1; }, {P40(3, 1200, 80, 140, 130)}},
      {"page of no kind", [] { gEffectState.pageFxStep = 11, gEffectState.pageFxX = 2, gEffectState.pageFxY = 3; }, {}},
      {"synthesis, normal sheet", [] { gEffectState.synthesisFxStep = 12; }, {P40(11, 40, 2440, 170, 150)}},
      {"synthesis, star sheet", [] { gEffectState.synthesisFxStep = 20, gRenderState.starEffect = 1; }, {P40(1, 80, 2440, 170, 150)}},
      {"synthesis at 25", [] { gEffectState.synthesisFxStep = 25; }, {}},
      {"signboard at 2", [] { gEffectState.signboardFxStep = 2; }, {P(3, 1160, 1200, 40, 30, 160, 150), P40(9, 120, 0, 160, 180)}},
      {"stairs, odd", [] { gEffectState.stairsFxStep = 3; }, {P(17, 320, 1080, 140, 120, 200, 32)}},
      {"black painting", [] { gEffectState.boulderFxStep = 7; }, {P40(14, 640, 640, 160, 110)}},
      {"iron ball falling", [] { gEffectState.rollerFxStep = 5; }, {P40(9, 440, 160, 160, 40)}},
  };
  ExpectPieces(cases, Clean, DrawActionEffectsAlt);
}

TEST_F(OverlayDrawers, FadingRowsHoldTheirAlphas) {
  // Rising glows multiply the value by a fixed amount: glass at 4 gives 4 * 25 = 100, and at 20
  // the product 500 is held to 255. In the ride cases at 35 the monster's 30 rows start at 135 and
  // end at 165, covering the first 15 rows of the glow at 150. The part left to check is therefore
  // source row 320 + 15 = 335, 25 rows high, drawn at 165.
  const std::vector<AlphaCase> cases = {
      {"stairs at 17", [] { gEffectState.stairsFxStep = 17; }, P(17, 320, 1080, 150, 120, 200, 32), 150},
      {"stairs at 20", [] { gEffectState.stairsFxStep = 20; }, P(17, 320, 1080, 150, 120, 200, 30), 30},
      {"blots past 40", [] { gEffectState.splashFxStep = 45; }, P(8, 480, 1040, 80, 80, 32, 150), 50},
      {"blots at 38", [] { gEffectState.splashFxStep = 38; }, P(8, 480, 1040, 80, 80, 30, 150), 150},
      {"lullaby glow", [] { gEffectState.lullabyFxStep = 7; }, P40(11, 1040, 640, 160, 110), 70},
      {"glass glow", [] { gEffectState.glassFxStep = 4; }, P40(11, 1080, 640, 140, 100), 100},
      {"glass glow held to 255", [] { gEffectState.glassFxStep = 20; }, P40(11, 1080, 640, 140, 100), 255},
      {"whisper fading in", [] { gEffectState.whisperFxStep = 2; }, P40(11, 1000, 600, 155, 150), 60},
      {"ride glow", [] { gEffectState.rideFxStep = 10; }, P40(11, 1200, 320, 160, 150), 50},
      {"ride, the monster sinking over the glow", [] { gEffectState.rideFxStep = 35, gEffectState.rideFxKind = kSheetMonsterKind; },
       P(kSpriteASlot + kSheetMonsterKind, 40, 0, 40, 30, 160, 135), 255},
      {"ride glow under it", [] { gEffectState.rideFxStep = 35, gEffectState.rideFxKind = kSheetMonsterKind; },
       P(11, 1200, 335, 40, 25, 160, 165), 150},
  };
  // Each case looks at its own piece and ignores others on the canvas, which is why the two ride
  // cases at 35 can check one drawing layer by layer.
  ExpectAlphas(cases, Clean, DrawActionEffectsAlt);
}

// ---- The effect rows of this drawer's callers --------------------------------------------

TEST_F(OverlayDrawers, TheMonsterPicturesAndTheCurseMarkDrawOnTheirCells) {
  // The target cell (19, 24): screen point (120, 310).
  const std::vector<PiecesCase> cases = {
      {"A at 3", [] { gEffectState.monsterFxStepA = 3; }, {P(3, 1260, 800, 50, 40, 120, 300)}},
      {"B at 3", [] { gEffectState.monsterFxStepB = 3; }, {P(3, 680, 480, 40, 30, 120, 310)}},
      {"B at 7", [] { gEffectState.monsterFxStepB = 7; }, {P(3, 720, 480, 40, 30, 120, 310)}},
      {"C at 5", [] { gEffectState.monsterFxStepC = 5; }, {P(3, 880, 320, 40, 30, 120, 310)}},
      {"D at 9", [] { gEffectState.monsterFxStepD = 9; }, {P(3, 800, 320, 40, 30, 120, 310)}},
      {"D past its table", [] { gEffectState.monsterFxStepD = 10; }, {}},
      {"E at 2", [] { gEffectState.monsterFxStepE = 2; }, {P(8, 40, 480, 40, 270, 120, 70)}},
      {"curse mark, phase 1", [] { gEffectState.cursedShakePhase = 1; }, {P40(3, 840, 120, 160, 150)}},
      {"curse mark, phase 3", [] { gEffectState.cursedShakePhase = 3; }, {}},
  };
  // Clean zeroes the target, so the tile is set after it; the arms then need to set just their
  // trigger.
  const auto clean = [] {
    Clean();
    gEffectState.fxTargetX = 19;
    gEffectState.fxTargetY = 24;
  };
  ExpectPieces(cases, clean, DrawActionEffects);
}

// ---- The row engine ----------------------------------------------------------------------

uint8_t gTestMoverStep = 0;
// This trigger is wider than the others, so the table covers rows on both uint8_t and int32_t
// triggers.
int32_t gTestMarkStep = 0;
uint8_t gTestEndStep = 0;
uint8_t gTestLateStep = 0;

// Draws nothing itself but changes the drawing position in the frame, which rows after it read
// through AtP.
fx::Flow MoveP(int, fx::Frame& frame) {
  frame.p = {60, 70};
  return fx::Flow::kGoOn;
}
// Tells from the result alone whether the frame stops: 1 is active and ends it, 2 is active and
// lets the later rows run.
fx::Flow EndWhenOdd(int v, fx::Frame&) { return (v & 1) != 0 ? fx::Flow::kEndFrame : fx::Flow::kGoOn; }

// Value 5 matches both entries, other active values just the second. The order matters to the last
// check of the row test, where the opaque entry has to land on top.
constexpr fx::Draw kMark[] = {fx::Cell(fx::Slot(3), 80, 360).At(fx::AtP, 0, 0).Alpha(100).On(5),
                              fx::Cell(fx::Slot(3), 80, 360).At(fx::AtP, 0, 0)};
// Stands at a fixed point in the last row, so its piece shows whether the engine got past the row
// that may end the frame.
constexpr fx::Draw kLate[] = {fx::Cell(fx::Slot(3), 0, 0).At(300, 300)};
// The rows refer to the trigger variables themselves, which need static storage for the table to
// be constexpr; their values are read when the rows run.
constexpr fx::Row kTestRows[] = {
    {1, gTestMoverStep, {}, MoveP},
    {5, gTestMarkStep, kMark},
    {6, gTestEndStep, {}, EndWhenOdd},
    {7, gTestLateStep, kLate},
};
// Row numbers may have gaps, as 1, 5, 6, 7 pass. With a lower bound of 2 the same table fails,
// because its first row is numbered 1.
static_assert(RowsInOrder(kTestRows, 1, 59));
static_assert(!RowsInOrder(kTestRows, 2, 59));

TEST_F(OverlayDrawers, RowsDrawInOrderFromTheDrawingPositionUntilOneEndsTheFrame) {
  struct Case {
    const char* name;
    int mover, mark, end, late;
    Pieces want;
  };
  const std::vector<Case> cases = {
      {"the mark at the effect point", 0, 1, 0, 1, {P40(3, 80, 360, 10, 20), P40(3, 0, 0, 300, 300)}},
      {"an earlier row moved P", 1, 1, 0, 0, {P40(3, 80, 360, 60, 70)}},
      {"a row ends the frame", 0, 1, 1, 1, {P40(3, 80, 360, 10, 20)}},
      {"the row goes on on even values", 0, 1, 2, 1, {P40(3, 80, 360, 10, 20), P40(3, 0, 0, 300, 300)}},
      {"inactive rows", 1, 0, 1, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh is enough here, since these rows read just the four test triggers and each case sets
    // all of them.
    Fresh();
    gTestMoverStep = static_cast<uint8_t>(c.mover);
    gTestMarkStep = c.mark;
    gTestEndStep = static_cast<uint8_t>(c.end);
    gTestLateStep = static_cast<uint8_t>(c.late);
    // The frame is built anew for each case because MoveP overwrites its position.
    fx::Frame frame{{10, 20}};
    const fx::Flow flow = fx::RunRows(kTestRows, frame);
    EXPECT_EQ(DrawnPieces(), Sorted(c.want));
    // The caller learns of the early end through the returned flow, and an end value of 2 must not
    // report one.
    EXPECT_EQ(flow == fx::Flow::kEndFrame, c.end == 1);
  }
  // The translucent entry of value 5 comes before the opaque one of every
  // value: both draw.
  Fresh();
  gTestMarkStep = 5;
  // The last case left the mover and the end row at 1; a mover still active would shift the mark
  // to (60, 70).
  gTestMoverStep = gTestEndStep = gTestLateStep = 0;
  fx::Frame frame{{10, 20}};
  fx::RunRows(kTestRows, frame);
  // If the engine stopped at the first matching entry, the piece would show at 100.
  EXPECT_TRUE(ShowsAt(P40(3, 80, 360, 10, 20), 255));
}

TEST_F(OverlayDrawers, EntryFamiliesGiveTheSourceAndAlphaOfEachValue) {
  constexpr uint8_t kFade[] = {200, 100};
  // Moves 40 to the right every 2 values through 3 cells, counted from the entry's first value: at
  // 5, (5 - 3) / 2 = 1 gives 140; at 9, 6 / 2 = 3 wraps round to 100.
  const fx::Draw strip = fx::Cell(fx::Slot(3), 100, 0).Strip(40, 2, 3).On(3, 20);
  // Odd values shift the source by -50, from 100 to 50, and even values leave it in place.
  const fx::Draw shaken = fx::Cell(fx::Slot(3), 100, 0).Shake(0, 0, -50);
  // The fade table takes over from value 10 for its two entries, and at 12 the alpha returns to
  // the base of 30.
  const fx::Draw fading = fx::Cell(fx::Slot(3), 0, 0).Alpha(30).Fade(10, kFade);
  // Without a base alpha the result is -1 before the fade; the last argument keeps the final 100
  // from 12 on.
  const fx::Draw holding = fx::Cell(fx::Slot(3), 0, 0).Fade(10, kFade, true);
  // The alpha is 30 times the value, held to 255: 5 gives 150, while 9 would give 270.
  const fx::Draw rising = fx::Cell(fx::Slot(3), 0, 0).AlphaRamp(30);
  struct Case {
    int v, stripLeft, shakenLeft, fadingAlpha, holdingAlpha, risingAlpha;
  };
  const std::vector<Case> cases = {
      {3, 100, 50, 30, -1, 90},   {4, 100, 100, 30, -1, 120}, {5, 140, 50, 30, -1, 150},
      {9, 100, 50, 30, -1, 255},  {10, 100, 100, 200, 200, 255}, {11, 140, 50, 100, 100, 255},
      {12, 140, 100, 30, 100, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(strip.LeftFor(c.v), c.stripLeft);
    EXPECT_EQ(shaken.LeftFor(c.v), c.shakenLeft);
    EXPECT_EQ(fading.AlphaFor(c.v), c.fadingAlpha);
    EXPECT_EQ(holding.AlphaFor(c.v), c.holdingAlpha);
    EXPECT_EQ(rising.AlphaFor(c.v), c.risingAlpha);
  }
  // Both ends of the range count as covered: 3 to 20 draw, 2 and 21 do not.
  EXPECT_FALSE(strip.Covers(2));
  EXPECT_TRUE(strip.Covers(20));
  EXPECT_FALSE(strip.Covers(21));
}

// ---- The stand-in pictures -----------------------------------------------------------

// Review captures of the stand-in pictures: the alternative drawer's darts
// and the blots, and a monster picture on its cell.
TEST_F(OverlayDrawers, StandInCaptures) {
  InstallStandIns();
  gResourceState.images[17] = scenetest::ToGraph(standin::BuildMainSheet());
  Clean();
  gEffectState.barrierFxStep = 30;
  gEffectState.splashFxStep = 20;
  DrawActionEffectsAlt();
  EXPECT_GT(CountLit(), 3000);
  Save("overlay_standin_darts_and_blots.png");
  // Without this the darts and blots would remain on the canvas and count towards the second
  // bound.
  Clean();
  gEffectState.fxTargetX = 21;
  gEffectState.fxTargetY = 20;
  gEffectState.monsterFxStepE = 2;
  gEffectState.monsterFxStepC = 2;
  gEffectState.cursedShakePhase = 1;
  DrawActionEffects();
  EXPECT_GT(CountLit(), 1000);
  Save("overlay_standin_monster_pictures.png");
}

}  // namespace
}  // namespace figtest
