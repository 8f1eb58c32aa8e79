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
#include "effects/effects_state.h"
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
#include "render/scene_fixture.h"
#include "resources/resources.h"
#include "support/test_output.h"

namespace figtest {
namespace {

void ClearOverlayInputs() {
  gOverlaySelector = 0;
  for (uint8_t* t : {&gMonsterFxStepA, &gMonsterFxStepB, &gMonsterFxStepC, &gMonsterFxStepD, &gMonsterFxStepE,
                     &gCursedShakePhase, &gSplashFxStep, &gHungerFxStep, &gGlassFxStep, &gHoleFxStep, &gRideFxStep,
                     &gLullabyFxStep, &gPageFxStep, &gSynthesisFxStep, &gSignboardFxStep, &gStairsFxStep,
                     &gFaceChartFxStep, &gResolveFxStep, &gBoulderFxStep, &gAgingFxStep, &gRollerFxStep})
    *t = 0;
  for (int32_t* t : {&gIronBallFxStep, &gShrinkFxShown, &gBarrierFxStep, &gBarrierFxX, &gGuardFxStep,
                     &gWhisperFxStep, &gFxCellSheet, &gFxCellStep, &gFxCellX, &gFxCellY, &gFxPointX, &gFxPointY,
                     &gFxTargetX, &gFxTargetY, &gFxMonsterSlot, &gRideFxKind, &gPageFxX, &gPageFxY})
    *t = 0;
  std::memset(gAgingRingX, 0, sizeof gAgingRingX);
  std::memset(gAgingRingY, 0, sizeof gAgingRingY);
  gStarEffect = 11;
}

class OverlayDrawers : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    ClearOverlayInputs();
  }
  void TearDown() override {
    ClearOverlayInputs();
    FigureTest::TearDown();
  }
  static void Clean() {
    Fresh();
    ClearOverlayInputs();
  }
  static void PutMonster(int slot, int x, int y) {
    gMonsters[slot] = MonsterRecord{};
    gMonsters[slot].kind = 24;
    gMonsters[slot].x = static_cast<int8_t>(x);
    gMonsters[slot].y = static_cast<int8_t>(y);
    if (gMonsterCount < slot) gMonsterCount = slot;
  }
  static void Save(const std::string& name) { EXPECT_TRUE(scenetest::SavePng(gCanvas, ShotPath(name))); }
};

// ---- The selector ------------------------------------------------------------------

TEST_F(OverlayDrawers, TheSelectorChoosesOneDrawerAndZeroDrawsNothing) {
  // Triggers of all three drawers at once: the monster picture C and the
  // curse mark are effect rows, the signboard only the alternative drawer's,
  // the fading cell only selector 3's.
  auto arm = [] {
    gFxTargetX = 21;
    gFxTargetY = 20;
    gMonsterFxStepC = 1;
    gCursedShakePhase = 2;
    gSignboardFxStep = 1;
  };
  struct Case {
    int selector;
    Pieces want;
  };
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
    gOverlaySelector = c.selector;
    DrawActiveOverlay();
    EXPECT_EQ(DrawnPieces(), c.want);
    if (c.selector == 2) Save("overlay_selector2_only_its_rows.png");
  }
  Clean();
  arm();
  gFxCellSheet = 34;
  gFxCellStep = 7;
  gFxPointX = 400;
  gFxPointY = 600;
  gFxCellX = 60;
  gFxCellY = 70;
  gOverlaySelector = 3;
  DrawActiveOverlay();
  EXPECT_EQ(DrawnPieces(), (Pieces{P40(34, 400, 600, 60, 70)}));
  Save("overlay_selector3_one_cell.png");
}

TEST_F(OverlayDrawers, TheFadingCellTakesItsAlphaFromItsStep) {
  struct Case {
    int sheet, step, alpha;  // alpha -1: nothing drawn
  };
  const std::vector<Case> cases = {{3, 1, 20},  {3, 7, 255}, {3, 0, 10},  {3, 5, 100},
                                   {3, 8, -1},  {3, 10, -1}, {3, -1, -1}, {41, 7, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sheet) + " step " + std::to_string(c.step));
    Clean();
    gFxCellSheet = c.sheet;
    gFxCellStep = c.step;
    gFxPointX = 80;
    gFxPointY = 40;
    gFxCellX = 120;
    gFxCellY = 130;
    DrawActionEffectFade();
    if (c.alpha < 0) {
      EXPECT_EQ(CountLit(), 0);
    } else {
      EXPECT_TRUE(ShowsAt(P40(3, 80, 40, 120, 130), c.alpha));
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
    gBarrierFxStep = c.v;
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
    gHeroFacing = static_cast<uint8_t>(c.facing);
    gGuardFxStep = c.value;
    DrawActionEffectsAlt();
    EXPECT_EQ(DrawnPieces(), (Pieces{c.want}));
    EXPECT_EQ(gGuardFxStep, c.left);
    if (c.value == 1005 && c.facing == 2) Save("overlay_guard_glow_1005.png");
  }
}

TEST_F(OverlayDrawers, TheAgeingRingFliesOutThenRestsOnTheHero) {
  PutMonster(1, 22, 20);  // screen point (240, 150)
  gFxMonsterSlot = 1;
  for (int v = 1; v <= 31; ++v) {
    SCOPED_TRACE(v);
    Fresh();
    gAgingFxStep = static_cast<uint8_t>(v);
    DrawActionEffectsAlt();
    const Pieces drawn = DrawnPieces();
    if (v == 1) {
      EXPECT_EQ(drawn, (Pieces{P40(kSpriteBSlot + 167, 1080, 0, 240, 150)}));
    }
    if (v == 2) {
      EXPECT_EQ(gAgingRingX[0], 241);
      EXPECT_EQ(gAgingRingY[0], 151);
      EXPECT_EQ(gAgingRingX[2], 239);
      EXPECT_EQ(gAgingRingY[2], 149);
    }
    if (v == 10) {
      ASSERT_FALSE(drawn.empty());
      EXPECT_EQ(drawn.front().sx, 1120);
    }
    if (v >= 29) {
      EXPECT_EQ(drawn, (Pieces{P40(kSpriteBSlot + 167, 1120, 0, 160, 145)}));
      for (int i = 0; i < kAgingRingPoints; ++i) {
        EXPECT_EQ(gAgingRingX[i], 160);
        EXPECT_EQ(gAgingRingY[i], 145);
      }
    }
    if (v == 30) Save("overlay_ageing_ring_v30.png");
  }
  // An attacker slot outside the table draws no ring.
  Fresh();
  gFxMonsterSlot = 300;
  gAgingFxStep = 1;
  DrawActionEffectsAlt();
  EXPECT_EQ(CountLit(), 0);
}

TEST_F(OverlayDrawers, TheAlternativeRowsDrawTheirCellsForTheirValues) {
  PutMonster(2, 21, 19);  // screen point (200, 110)
  const std::vector<PiecesCase> cases = {
      {"iron ball, direction 3, step 5", [] { gIronBallFxStep = 305; },
       {P40(34, 680, 1320, 200, 210), P40(34, 1000, 1320, 190, 260)}},
      {"iron ball down the middle", [] { gIronBallFxStep = 725; },
       {P40(34, 680, 1320, 120, 130), P40(34, 1000, 1320, 160, 50)}},
      {"iron ball, no direction 5", [] { gIronBallFxStep = 505; }, {}},
      {"hole on the target", [] { gHoleFxStep = 2, gFxTargetX = 19, gFxTargetY = 21; }, {P40(14, 640, 40, 120, 200)}},
      {"shrinking monster", [] { gShrinkFxShown = 1, gCurrentMonster = 2; }, {P40(9, 400, 0, 200, 120)}},
      {"shrinking, no such slot", [] { gShrinkFxShown = 1, gCurrentMonster = 300; }, {}},
      {"page, kind 187's picture", [] { gPageFxStep = 5, gPageFxX = 2; }, {P40(kSpriteBSlot + 187, 960, 0, 140, 130)}},
      {"page of kind 1", [] { gPageFxStep = 11, gPageFxX = 2, gPageFxY = 1; }, {P40(3, 1200, 80, 140, 130)}},
      {"page of no kind", [] { gPageFxStep = 11, gPageFxX = 2, gPageFxY = 3; }, {}},
      {"synthesis, normal sheet", [] { gSynthesisFxStep = 12; }, {P40(11, 40, 2440, 170, 150)}},
      {"synthesis, star sheet", [] { gSynthesisFxStep = 20, gStarEffect = 1; }, {P40(1, 80, 2440, 170, 150)}},
      {"synthesis at 25", [] { gSynthesisFxStep = 25; }, {}},
      {"signboard at 2", [] { gSignboardFxStep = 2; }, {P(3, 1160, 1200, 40, 30, 160, 150), P40(9, 120, 0, 160, 180)}},
      {"stairs, odd", [] { gStairsFxStep = 3; }, {P(17, 320, 1080, 140, 120, 200, 32)}},
      {"black painting", [] { gBoulderFxStep = 7; }, {P40(14, 640, 640, 160, 110)}},
      {"iron ball falling", [] { gRollerFxStep = 5; }, {P40(9, 440, 160, 160, 40)}},
  };
  ExpectPieces(cases, Clean, DrawActionEffectsAlt);
}

TEST_F(OverlayDrawers, FadingRowsHoldTheirAlphas) {
  const std::vector<AlphaCase> cases = {
      {"stairs at 17", [] { gStairsFxStep = 17; }, P(17, 320, 1080, 150, 120, 200, 32), 150},
      {"stairs at 20", [] { gStairsFxStep = 20; }, P(17, 320, 1080, 150, 120, 200, 30), 30},
      {"blots past 40", [] { gSplashFxStep = 45; }, P(8, 480, 1040, 80, 80, 32, 150), 50},
      {"blots at 38", [] { gSplashFxStep = 38; }, P(8, 480, 1040, 80, 80, 30, 150), 150},
      {"lullaby glow", [] { gLullabyFxStep = 7; }, P40(11, 1040, 640, 160, 110), 70},
      {"glass glow", [] { gGlassFxStep = 4; }, P40(11, 1080, 640, 140, 100), 100},
      {"glass glow held to 255", [] { gGlassFxStep = 20; }, P40(11, 1080, 640, 140, 100), 255},
      {"whisper fading in", [] { gWhisperFxStep = 2; }, P40(11, 1000, 600, 155, 150), 60},
      {"ride glow", [] { gRideFxStep = 10; }, P40(11, 1200, 320, 160, 150), 50},
      {"ride, the monster sinking over the glow", [] { gRideFxStep = 35, gRideFxKind = kSheetMonsterKind; },
       P(kSpriteASlot + kSheetMonsterKind, 40, 0, 40, 30, 160, 135), 255},
      {"ride glow under it", [] { gRideFxStep = 35, gRideFxKind = kSheetMonsterKind; },
       P(11, 1200, 335, 40, 25, 160, 165), 150},
  };
  ExpectAlphas(cases, Clean, DrawActionEffectsAlt);
}

// ---- The effect rows of this drawer's callers --------------------------------------------

TEST_F(OverlayDrawers, TheMonsterPicturesAndTheCurseMarkDrawOnTheirCells) {
  // The target cell (19, 24): screen point (120, 310).
  const std::vector<PiecesCase> cases = {
      {"A at 3", [] { gMonsterFxStepA = 3; }, {P(3, 1260, 800, 50, 40, 120, 300)}},
      {"B at 3", [] { gMonsterFxStepB = 3; }, {P(3, 680, 480, 40, 30, 120, 310)}},
      {"B at 7", [] { gMonsterFxStepB = 7; }, {P(3, 720, 480, 40, 30, 120, 310)}},
      {"C at 5", [] { gMonsterFxStepC = 5; }, {P(3, 880, 320, 40, 30, 120, 310)}},
      {"D at 9", [] { gMonsterFxStepD = 9; }, {P(3, 800, 320, 40, 30, 120, 310)}},
      {"D past its table", [] { gMonsterFxStepD = 10; }, {}},
      {"E at 2", [] { gMonsterFxStepE = 2; }, {P(8, 40, 480, 40, 270, 120, 70)}},
      {"curse mark, phase 1", [] { gCursedShakePhase = 1; }, {P40(3, 840, 120, 160, 150)}},
      {"curse mark, phase 3", [] { gCursedShakePhase = 3; }, {}},
  };
  const auto clean = [] {
    Clean();
    gFxTargetX = 19;
    gFxTargetY = 24;
  };
  ExpectPieces(cases, clean, DrawActionEffects);
}

// ---- The row engine ----------------------------------------------------------------------

uint8_t gTestMoverStep = 0;
int32_t gTestMarkStep = 0;
uint8_t gTestEndStep = 0;
uint8_t gTestLateStep = 0;

fx::Flow MoveP(int, fx::Frame& frame) {
  frame.p = {60, 70};
  return fx::Flow::kGoOn;
}
fx::Flow EndWhenOdd(int v, fx::Frame&) { return (v & 1) != 0 ? fx::Flow::kEndFrame : fx::Flow::kGoOn; }

constexpr fx::Draw kMark[] = {fx::Cell(fx::Slot(3), 80, 360).At(fx::AtP, 0, 0).Alpha(100).On(5),
                              fx::Cell(fx::Slot(3), 80, 360).At(fx::AtP, 0, 0)};
constexpr fx::Draw kLate[] = {fx::Cell(fx::Slot(3), 0, 0).At(300, 300)};
constexpr fx::Row kTestRows[] = {
    {1, gTestMoverStep, {}, MoveP},
    {5, gTestMarkStep, kMark},
    {6, gTestEndStep, {}, EndWhenOdd},
    {7, gTestLateStep, kLate},
};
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
    Fresh();
    gTestMoverStep = static_cast<uint8_t>(c.mover);
    gTestMarkStep = c.mark;
    gTestEndStep = static_cast<uint8_t>(c.end);
    gTestLateStep = static_cast<uint8_t>(c.late);
    fx::Frame frame{{10, 20}};
    const fx::Flow flow = fx::RunRows(kTestRows, frame);
    EXPECT_EQ(DrawnPieces(), Sorted(c.want));
    EXPECT_EQ(flow == fx::Flow::kEndFrame, c.end == 1);
  }
  // The translucent entry of value 5 comes before the opaque one of every
  // value: both draw.
  Fresh();
  gTestMarkStep = 5;
  gTestMoverStep = gTestEndStep = gTestLateStep = 0;
  fx::Frame frame{{10, 20}};
  fx::RunRows(kTestRows, frame);
  EXPECT_TRUE(ShowsAt(P40(3, 80, 360, 10, 20), 255));
}

TEST_F(OverlayDrawers, EntryFamiliesGiveTheSourceAndAlphaOfEachValue) {
  constexpr uint8_t kFade[] = {200, 100};
  const fx::Draw strip = fx::Cell(fx::Slot(3), 100, 0).Strip(40, 2, 3).On(3, 20);
  const fx::Draw shaken = fx::Cell(fx::Slot(3), 100, 0).Shake(0, 0, -50);
  const fx::Draw fading = fx::Cell(fx::Slot(3), 0, 0).Alpha(30).Fade(10, kFade);
  const fx::Draw holding = fx::Cell(fx::Slot(3), 0, 0).Fade(10, kFade, true);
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
  EXPECT_FALSE(strip.Covers(2));
  EXPECT_TRUE(strip.Covers(20));
  EXPECT_FALSE(strip.Covers(21));
}

// ---- The stand-in pictures -----------------------------------------------------------

// Review captures of the stand-in pictures: the alternative drawer's darts
// and the blots, and a monster picture on its cell.
TEST_F(OverlayDrawers, StandInCaptures) {
  InstallStandIns();
  gImages[17] = scenetest::ToGraph(standin::BuildMainSheet());
  Clean();
  gBarrierFxStep = 30;
  gSplashFxStep = 20;
  DrawActionEffectsAlt();
  EXPECT_GT(CountLit(), 3000);
  Save("overlay_standin_darts_and_blots.png");
  Clean();
  gFxTargetX = 21;
  gFxTargetY = 20;
  gMonsterFxStepE = 2;
  gMonsterFxStepC = 2;
  gCursedShakePhase = 1;
  DrawActionEffects();
  EXPECT_GT(CountLit(), 1000);
  Save("overlay_standin_monster_pictures.png");
}

}  // namespace
}  // namespace figtest
