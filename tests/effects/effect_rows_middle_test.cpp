// Effect rows 60..106 on the coordinate sheets: the rows that end the frame
// (the ice, the plane's end over the hero), the ice's scripted jitter, the
// counter's digits, the shopkeeper's goods, the cut eyes, the landing
// container by what the hero knows, the reel, the plane's passes, the
// strikes, the synthesis, the rows of plain cells, and a picture in every
// stand-in cell these rows read.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/sheets.h"
#include "effects/action_overlays.h"
#include "effects/effect_rows.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "effects/overlay_cases.h"
#include "effects/small_overlays.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/figures_fixture.h"
#include "render/hero_sprite.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "render/scene_fixture.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace figtest {
namespace {

// The icon of an item kind at a point.
Piece Icon(int kind, int dx, int dy) {
  // Zero-initialising the cell keeps the returned piece defined when the kind has no icon:
  // EXPECT_TRUE records the failure and prints the kind, but it does not leave the function, so
  // the return below still reads slot, x and y.
  ItemIconCell cell{};
  EXPECT_TRUE(FindItemIcon(kind, &cell)) << kind;
  return P40(cell.slot, cell.x, cell.y, dx, dy);
}
// Whether canvas pixel (x, y) shows pixel (sx, sy) of a sheet at alpha a over black.
bool PixelShows(int slot, int sx, int sy, int x, int y, int alpha) {
  // The 0 is the black backdrop, so the check suits a pixel that nothing else was drawn under.
  // Over another picture the expected colour has to be blended in two steps, as the ice test does.
  return scenetest::CanvasPx(x, y) == scenetest::Blend(Colour(slot, sx, sy), 0, alpha);
}
// Equal channels of 230 each. The reel tests compare for exactly this value, so the line has to be
// drawn opaque and without smoothing at the pixels they sample.
constexpr uint32_t kLineGrey = 0xE6E6E6;
// Whether a pixel of the line's grey lies in the box [x0, x1] x [y0, y1].
bool GreyBetween(int x0, int x1, int y0, int y1) {
  // Both ends are included, so a box may be one pixel wide or high: GreyBetween(160, 164, 270,
  // 270) looks at five pixels of row 270. Callers use such a small box where a slanted line's
  // rounding could move it by a pixel.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (scenetest::CanvasPx(x, y) == kLineGrey) return true;
  return false;
}

// The triggers of rows 60..106 and of the later row the frame-ending rows
// leave undrawn (107), and their parameters.
void ClearMiddleRowInputs() {
  gEffectState.overlaySelector = 0;
  // The triggers are cleared through pointers in two lists because their fields differ in width.
  // The pointers in one braced list must share one type, so a field put in the wrong list does not
  // compile. A row given a new trigger or parameter needs its field added here, or a case that
  // sets it leaks into the next one.
  for (uint8_t* t : {&gEffectState.iceFxStep, &gEffectState.iceShatterFxStep, &gEffectState.bulletHitFxA, &gEffectState.bulletRiseFxA, &gEffectState.bulletHitFxB, &gEffectState.bulletHitFxC,
                     &gEffectState.barrageFxStep, &gEffectState.barrageFxSide, &gEffectState.barrageFxStay, &gEffectState.synthesisFxStep, &gEffectState.diveFxStep,
                     &gEffectState.roomStrikeFxStep, &gEffectState.diveFxDir, &gEffectState.diveFxAhead, &gEffectState.monsterDropFxStep, &gEffectState.replayFxStep,
                     &gEffectState.storageSendFxStep, &gEffectState.sendItemFxStep, &gEffectState.shopkeeperFxMode, &gEffectState.summonBookFxStepA,
                     &gEffectState.summonBookFxStepB, &gEffectState.summonBookFxStepC, &gEffectState.summonBookFxStepD, &gEffectState.summonBookFxStepE,
                     &gEffectState.summonBookFxStepF, &gEffectState.spiritPhotoFxStep, &gEffectState.hungerFxStep, &gEffectState.monsterFxStepA, &gEffectState.fetchFxStep,
                     &gEffectState.fetchFxShown, &gEffectState.flashEffectStep, &gEffectState.stairsFxStep, &gEffectState.rejuvenateFxStep, &gEffectState.digHoleFxStep,
                     &gEffectState.cursedShakePhase, &gEffectState.cutEyesFxStep, &gEffectState.fishCastStep, &gEffectState.fishReelStep, &gEffectState.netDropFxStep,
                     &gEffectState.companionStrikeStep, &gEffectState.electricFieldFxStep, &gEffectState.planeShotFxMode, &gEffectState.planeFxPhase,
                     &gEffectState.wetGroundFxStep, &gEffectState.monsterFxStepB, &gEffectState.shotFxKind, &gItemState.flightLanding})
    *t = 0;
  // The 32-bit inputs: positions, cells, item kinds and those triggers that are stored as int32_t.
  // Zero coordinates count as set values in some cases below, such as the staying meteor, which is
  // expected at y 0 because its case sets no y.
  for (int32_t* t : {&gEffectState.iceFallFxY, &gEffectState.iceFxItemKind, &gEffectState.shotFxX, &gEffectState.shotFxY, &gEffectState.shotFxCol, &gEffectState.shotFxRow, &gEffectState.bulletRiseFxB,
                     &gEffectState.bulletRiseFxC, &gEffectState.synthBaseKind, &gEffectState.synthMaterialKind, &gEffectState.diveFxX, &gEffectState.diveFxY, &gEffectState.diveFxSheetTop,
                     &gEffectState.replayFloorShown, &gEffectState.sentItemKind, &gEffectState.sendItemFxX, &gEffectState.sendItemFxY, &gEffectState.shopFxItemKind, &gEffectState.bookFxX,
                     &gEffectState.bookFxY, &gEffectState.abilityActionFxStep, &gEffectState.sunFxStep, &gEffectState.timeStopFxStep, &gEffectState.worldTurnFxStep, &gEffectState.fisherX,
                     &gEffectState.fisherY, &gEffectState.catchX, &gEffectState.catchY, &gEffectState.catchKind, &gEffectState.catchRecord, &gEffectState.fishMode, &gEffectState.fishLineStep,
                     &gEffectState.dropFxCol, &gEffectState.dropFxRow, &gEffectState.planeFxX, &gEffectState.planeFxY, &gEffectState.landingFxStep, &gEffectState.landingItemKind,
                     &gEffectState.fxMonsterSlot, &gEffectState.fxPointX, &gEffectState.fxPointY, &gEffectState.fxTargetX, &gEffectState.fxTargetY, &gEffectState.effectFrameX,
                     &gHeroState.heroActionSprite, &gItemState.equippedAbilityKind, &gItemState.selItemKind, &gHeroState.area})
    *t = 0;
  // The star value is reset to 11, not 0, because the strike cases expect it to agree with the
  // sheet slot drawn from: 1 goes with slot 1 and 11 with slot 11.
  gRenderState.starEffect = 11;
  // Both clocks change pictures: an odd framePhase shifts the lesson's mark down by 2 pixels, and
  // tileAnimTick picks the propeller's turn. Starting at 0 gives the cases that don't name them a
  // fixed frame.
  gRenderState.framePhase = 0;
  gRenderState.tileAnimTick = 0;
  // Makes each kind unknown again. The sizeof covers the whole table only while kindKnown is an
  // array; with a pointer member it would clear just the first few bytes.
  std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
}

// Fixture for rows that read their inputs from global state. The inputs are cleared before and
// after each test, so neither an earlier test's values nor this one's can reach another through
// the globals. The helpers are static so that lambdas without a capture can call them and Clean
// can be handed over as a plain function.
class MiddleRows : public FigureTest {
 protected:
  // The base goes first, so the rows' inputs begin at the cleared values whatever its own set-up
  // writes to them.
  void SetUp() override {
    FigureTest::SetUp();
    ClearMiddleRowInputs();
  }
  // Ends a draw script that is still running before the state is cleared and the base takes its
  // part down, which undoes SetUp in reverse order.
  void TearDown() override {
    KitEndRandScript();
    ClearMiddleRowInputs();
    FigureTest::TearDown();
  }
  // Starts a new case inside one test: Fresh() from the base fixture, then the row inputs.
  // Monsters are not part of it. The ice tests place theirs once before their loop and count on
  // the record surviving each Clean.
  static void Clean() {
    Fresh();
    ClearMiddleRowInputs();
  }
  // Replaces the whole record, so flags such as invisible or kindParam from an earlier case are
  // gone. The position is a map cell in an int8_t; the screen point used throughout is (40x - 640,
  // 40y - 650), so cell (21, 19) lands at (200, 110) and the hero's cell (20, 20) at (160, 150).
  static void PutMonster(int slot, int kind, int x, int y) {
    gFloorState.monsters[slot] = MonsterRecord{};
    gFloorState.monsters[slot].kind = static_cast<uint8_t>(kind);
    gFloorState.monsters[slot].x = static_cast<int8_t>(x);
    gFloorState.monsters[slot].y = static_cast<int8_t>(y);
    // The count is compared with the slot itself, not slot + 1, so it stands for the highest slot
    // in use. It is raised when needed and never lowered here.
    if (gFloorState.monsterCount < slot) gFloorState.monsterCount = slot;
  }
  // A picture that can't be written fails the test, but the test runs on.
  static void Save(const std::string& name) { EXPECT_TRUE(scenetest::SavePng(gResourceState.canvas, ShotPath(name))); }
};

// ---- Rows that end the frame -----------------------------------------------------------

TEST_F(MiddleRows, IceRowsAndThePlanesEndLeaveTheLaterRowsUndrawn) {
  // The monster at (21, 19): screen point (200, 110). Row 107's picture on the
  // target cell (18, 22), (80, 230), stands for every later row.
  const Piece later = P40(3, 640, 480, 80, 230);
  struct Case {
    const char* name;
    std::function<void()> arm;
    // The random numbers in the order the row asks for them, each as the value given and the
    // highest value of its range.
    std::vector<KitDraw> draws;
    Pieces want;  // besides translucent cells
    bool ends;
  };
  // The first draw picks the picture's frame, the other two pairs its place: each axis moves by 40
  // * coin + offset from the block's corner (160, 70). In the first case frame 3 is sheet x 480,
  // the x offset is 40 + 5, giving 205, and the y offset 39, giving 109. The largest shift is 79,
  // so a 40-pixel picture stays within the 120-pixel block. Kind 417 takes its five numbers
  // although it shows nothing.
  const std::vector<Case> cases = {
      {"the frozen shot, before the ice closes", [] { gEffectState.iceFxStep = 5, gHeroState.heroActionSprite = 401; },
       {{3, 7}, {1, 1}, {5, 39}, {0, 1}, {39, 39}},
       {P40(34, 480, 720, 205, 109)}, true},
      {"the frozen item", [] { gEffectState.iceFxStep = 5, gItemState.flightLanding = 1, gEffectState.iceFxItemKind = 600; },
       {{0, 7}, {0, 1}, {0, 39}, {1, 1}, {12, 39}},
       {Icon(600, 160, 122)}, true},
      {"kind 413 frozen", [] { gEffectState.iceFxStep = 1, gHeroState.heroActionSprite = 413; },
       {{7, 7}, {1, 1}, {39, 39}, {1, 1}, {39, 39}},
       {P40(34, 960, 1960, 239, 149)}, true},
      {"kind 400 with ability DISC 201", [] { gEffectState.iceFxStep = 2, gHeroState.heroActionSprite = 400, gItemState.equippedAbilityKind = 201; },
       {{2, 7}, {0, 1}, {0, 39}, {0, 1}, {0, 39}},
       {P40(34, 120, 320, 160, 70)}, true},
      {"kind 417 has no frozen picture", [] { gEffectState.iceFxStep = 3, gHeroState.heroActionSprite = 417; },
       {{0, 7}, {0, 1}, {0, 39}, {0, 1}, {0, 39}}, {}, true},
      {"no such monster", [] { gEffectState.iceFxStep = 3, gEffectState.fxMonsterSlot = 300; }, {}, {}, true},
      {"the ice shattering", [] { gEffectState.iceShatterFxStep = 5; }, {}, {P40(3, 720, 400, 200, 20)}, true},
      {"the ice shattering, past its table", [] { gEffectState.iceShatterFxStep = 21; }, {}, {}, true},
      {"the falling ice", [] { gEffectState.iceFallFxY = 200; }, {}, {P40(3, 720, 400, 160, 200)}, true},
      {"the falling ice above the screen", [] { gEffectState.iceFallFxY = -20; }, {}, {P(3, 720, 420, 40, 20, 160, 0)}, true},
      {"the plane's end from phase 5", [] { gEffectState.planeShotFxMode = 10, gEffectState.planeFxPhase = 5, gEffectState.planeFxX = 200; }, {}, {}, true},
      {"the plane's end before phase 5", [] { gEffectState.planeShotFxMode = 10, gEffectState.planeFxPhase = 4, gEffectState.planeFxX = 200, gEffectState.planeFxY = 30; },
       {}, {P40(kSpriteASlot + 48, 120, 0, 160, 30)}, false},
  };
  // Placed once for the whole table. The case with monster slot 300 changes the slot asked for,
  // not this record.
  PutMonster(1, kSheetMonsterKind, 21, 19);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    // The shared inputs are set before the case's own arm() so that a case can override them, as
    // the one with slot 300 does.
    gEffectState.fxMonsterSlot = 1;
    gEffectState.fxTargetX = 18;
    gEffectState.fxTargetY = 22;
    // Arms row 107 beside the row under test. Its picture is what tells a row that ends the frame
    // from one that lets the drawing go on.
    gEffectState.monsterFxStepB = 1;
    c.arm();
    // The script must be in place before the frame is drawn, or the jitter and the frame number
    // would not be the ones the expected pieces are worked out from.
    KitScriptRand(c.draws);
    DrawActionEffects();
    KitEndRandScript();
    Pieces want = c.want;
    // Among these cases only the plane's end at phase 4 lets row 107 draw. There the plane also
    // moves 40 pixels left before it is drawn, from x 200 to 160.
    if (!c.ends) want.push_back(later);
    EXPECT_EQ(DrawnPieces(), Sorted(want));
  }
  // The frozen shot's picture takes the frame the row drew; the shattering
  // sets the upward frame.
  Clean();
  gEffectState.fxMonsterSlot = 1;
  gEffectState.iceFxStep = 5;
  KitScriptRand({{3, 7}, {1, 1}, {5, 39}, {0, 1}, {39, 39}});
  DrawActionEffects();
  // The frame offset is 40 * (draw + 1), so a draw of 3 gives 160. The sheet x 480 of the frozen
  // shot is 320 plus this offset.
  EXPECT_EQ(gEffectState.effectFrameX, 160);
  // The ice step goes back to 0 so that the shattering row alone sets the frame. The canvas is not
  // wiped in between, which does no harm because only the stored offset is read.
  gEffectState.iceFxStep = 0;
  gEffectState.iceShatterFxStep = 5;
  DrawActionEffects();
  EXPECT_EQ(gEffectState.effectFrameX, 80);
}

TEST_F(MiddleRows, TheIceClosesOverTheFrozenThingAndTheBlockFades) {
  PutMonster(1, kSheetMonsterKind, 21, 19);  // (200, 110)
  struct Case {
    const char* name;
    std::function<void()> arm;
    std::vector<KitDraw> draws;
    int iceX, iceY, iceAlpha;  // the piece of ice over the frozen thing (alpha -1: none)
    int blockAlpha;            // at the block's top-left pixel (160, 70)
  };
  // Alpha 0 at 10 and 40 at 12 is a rise of 20 for each value. The first two cases script a shift
  // of 40 + 3 and 40 + 4, which puts the piece at (160 + 43, 70 + 44) = (203, 114). No shot kind
  // is armed, so no frozen picture lies under the piece.
  const std::vector<Case> cases = {
      {"v 10: the ice at alpha 0", [] { gEffectState.iceFxStep = 10; }, {{0, 7}, {1, 1}, {3, 39}, {1, 1}, {4, 39}}, 203, 114, 0, 150},
      {"v 12", [] { gEffectState.iceFxStep = 12; }, {{0, 7}, {1, 1}, {3, 39}, {1, 1}, {4, 39}}, 203, 114, 40, 150},
      {"v 30: opaque", [] { gEffectState.iceFxStep = 30; }, {{0, 7}, {0, 1}, {0, 39}, {0, 1}, {0, 39}}, 160, 70, 255, -1},
      {"shattering at 18", [] { gEffectState.iceShatterFxStep = 18; }, {}, -1, -1, -1, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    gEffectState.fxMonsterSlot = 1;
    c.arm();
    KitScriptRand(c.draws);
    DrawActionEffects();
    KitEndRandScript();
    // Alpha 0 is checked as well: there the expected colour is the block's own pixel, so a piece
    // drawn too early would show. The value -1 marks a case without a piece.
    if (c.iceAlpha >= 0) {
      // The piece's top-left pixel over the block (drawn at alpha 150 from (160, 70)).
      const uint32_t block = c.iceAlpha == 255 ? 0 : scenetest::Blend(Colour(3, 760 + c.iceX - 160, 400 + c.iceY - 70), 0, 150);
      EXPECT_EQ(scenetest::CanvasPx(c.iceX, c.iceY), scenetest::Blend(Colour(3, 720, 400), block, c.iceAlpha));
    }
    // Skipped for v 30, where the opaque piece sits at (160, 70) and hides the very pixel this
    // would read.
    if (c.blockAlpha >= 0) {
      EXPECT_TRUE(PixelShows(3, 760, 400, 160, 70, c.blockAlpha));
    }
    // The translucent drawing has to put the blend mode back, or whatever is drawn next would
    // inherit its alpha.
    EXPECT_EQ(BlendMode(), DX_BLENDMODE_NOBLEND);
  }
}

// ---- The counter, the shopkeeper, the eyes, the landing ------------------------------------

TEST_F(MiddleRows, TheReplayCounterShowsTheFloorInThreeDigits) {
  // The font handle and the colour are shared globals. They are kept here and put back at the end
  // so that other tests still find the ones they were given.
  const int32_t savedFont = gResourceState.fontG7Thin, savedGreen = gResourceState.colorGreen;
  // The counter and the reference text below use this same handle, so their glyphs can be compared
  // pixel by pixel whatever the font looks like.
  gResourceState.fontG7Thin = CreateFontToHandle("test", 7, 1, DX_FONTTYPE_NORMAL);
  gResourceState.colorGreen = GetColor(0, 255, 0);
  const int reference = MakeScreen(340, 340, 0);
  struct Case {
    int floor;
    const char* shown;
  };
  // One digit and two digits, to cover the padding with two zeros and with one.
  for (const Case& c : {Case{7, "007"}, Case{12, "012"}}) {
    SCOPED_TRACE(c.shown);
    Clean();
    gEffectState.replayFloorShown = c.floor;
    gEffectState.replayFxStep = 1;
    DrawActionEffects();
    // The same plate and the expected text drawn by hand.
    SetDrawScreen(reference);
    // The reference screen is reused for the second floor. Without this black box "007" would
    // still be under "012" and the comparison would fail.
    DrawBox(0, 0, 340, 340, 0, 1);
    DrawRectGraph(160, 112, 880, 400, 40, 40, gResourceState.images[3], 1, 0);
    DrawFormatStringToHandle(176, 117, gResourceState.colorGreen, gResourceState.fontG7Thin, "%s", c.shown);
    // Drawing has to return to the canvas, since the next pass draws its frame there and not on
    // the reference screen.
    SetDrawScreen(gResourceState.canvas);
    // Two counts, because equality alone proves little: if neither screen had any text they would
    // match. The ink count asks for pure green on the canvas, so the digits must really be there.
    int differ = 0, ink = 0;
    for (int y = 100; y < 160; ++y) {
      for (int x = 150; x < 240; ++x) {
        differ += scenetest::CanvasPx(x, y) != scenetest::Px(reference, x, y);
        ink += scenetest::CanvasPx(x, y) == 0x00FF00;
      }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(ink, 0);
  }
  gResourceState.fontG7Thin = savedFont;
  gResourceState.colorGreen = savedGreen;
}

TEST_F(MiddleRows, TheShopkeeperTakesTheGoodsAndTheCutEyesShowFromFour) {
  // The clean step below gives the goods kind 600 to each case, and so only the mode decides
  // whether the icon appears: at mode 3 it does, at modes 1 and 7 it does not.
  const std::vector<PiecesCase> cases = {
      {"keeper, mode 1", [] { gEffectState.shopkeeperFxMode = 1; }, {P40(3, 600, 240, 200, 150)}},
      {"keeper holding the goods", [] { gEffectState.shopkeeperFxMode = 3; }, {P40(3, 680, 240, 180, 150), Icon(600, 160, 130)}},
      {"keeper, mode 7", [] { gEffectState.shopkeeperFxMode = 7; }, {}},
      {"eyes at 1", [] { gEffectState.cutEyesFxStep = 1; }, {}},
      {"eyes at 3", [] { gEffectState.cutEyesFxStep = 3; }, {}},
      {"eyes at 4", [] { gEffectState.cutEyesFxStep = 4; }, {P40(3, 1040, 120, 160, 150)}},
      {"eyes at 10", [] { gEffectState.cutEyesFxStep = 10; }, {}},
  };
  // Wraps Clean because Clean sets the goods' kind to 0; the kind has to be set again after it and
  // before the case is armed.
  const auto clean = [] {
    Clean();
    gEffectState.shopFxItemKind = 600;
  };
  ExpectPieces(cases, clean, DrawActionEffects);
  // Mode 4: the goods go up translucent at (160, 120), the kind stored first
  // (the keeper's picture at (190, 150) covers the icon's corner).
  Clean();
  gEffectState.shopFxItemKind = 600;
  gEffectState.shopkeeperFxMode = 4;
  DrawActionEffects();
  const Piece icon = Icon(600, 160, 120);
  // Compares the icon's upper-left 30 by 30 pixels. The keeper at (190, 150) overlaps the icon
  // from x 190 and y 150 on, so a comparison of the whole 40 by 40 cell would meet the keeper's
  // pixels.
  EXPECT_TRUE(ShowsAt(P(icon.slot, icon.sx, icon.sy, 30, 30, 160, 120), 100));
  EXPECT_EQ(gItemState.selItemKind, 600);
  Save("rows_shopkeeper_mode4.png");
  // The shadow at alpha 100 under the keeper.
  EXPECT_TRUE(PixelShows(3, 1560, 40, 190, 190, 100));
  // The eyes fade from 6.
  Clean();
  gEffectState.cutEyesFxStep = 6;
  DrawActionEffects();
  EXPECT_TRUE(ShowsAt(P40(3, 1040, 120, 160, 150), 200));
}

TEST_F(MiddleRows, TheLandingContainerShowsItsOwnPictureOnlyWhenKnown) {
  struct Case {
    const char* name;
    int kind, area, known, v;
    Piece want;
  };
  // The target cell (19, 21): (120, 190), the picture 10 pixels lower.
  const std::vector<Case> cases = {
      {"805 unknown in dungeon 3", 805, 3, 0, 1, P40(9, 360, 280, 120, 200)},
      {"805 unknown in dungeon 1", 805, 1, 0, 1, P40(9, 120, 280, 120, 200)},
      {"805 unknown in the hub", 805, 0, 0, 3, P40(9, 120, 320, 120, 200)},
      {"805 known in dungeon 3", 805, 3, 1, 6, P40(9, 120, 360, 120, 200)},
      {"801 is always known", 801, 4, 0, 2, P40(9, 520, 280, 120, 200)},
      {"811 known, with no picture of its own", 811, 5, 1, 1, P40(9, 360, 280, 120, 200)},
      {"810 known, one picture for every frame", 810, 2, 1, 5, P40(9, 520, 160, 120, 200)},
      {"810 unknown", 810, 2, 0, 5, P40(9, 360, 360, 120, 200)},
      {"the pieces at 7", 850, 2, 1, 7, P40(9, 280, 240, 120, 200)},
      {"810 known at 7", 810, 2, 1, 7, P40(9, 520, 160, 120, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    gEffectState.fxTargetX = 19;
    gEffectState.fxTargetY = 21;
    gHeroState.area = c.area;
    // The hub flag is kept in step with the area, so that area 0 and the flag never contradict
    // each other within a case.
    gFloorState.inHub = c.area == 0 ? 1 : 0;
    // Set after Clean, which has just made the whole table unknown. The 801 case leaves its flag
    // at 0 and still expects that kind's own column, 520.
    gItemState.kindKnown[c.kind] = static_cast<uint8_t>(c.known);
    gEffectState.landingItemKind = c.kind;
    gEffectState.landingFxStep = c.v;
    DrawActionEffects();
    EXPECT_EQ(DrawnPieces(), (Pieces{c.want}));
  }
  Clean();
  gEffectState.landingItemKind = 805;
  gEffectState.landingFxStep = 8;
  DrawActionEffects();
  EXPECT_EQ(CountLit(), 0);
  // ClearMiddleRowInputs does not cover inHub, so the test that changes it puts it back itself.
  gFloorState.inHub = 0;
}

// ---- The reel ---------------------------------------------------------------------------

TEST_F(MiddleRows, TheReelDrawsTheLineToItsEndTheCatchAndTheHook) {
  // The fisher on the hero's cell: F = (160, 150), the rod tip (182, 110).
  PutMonster(1, kSheetMonsterKind, 30, 30);
  // The common state of the reel, called again after each Clean because Clean zeroes these fields.
  // fishMode 1 takes the catch from a monster record; the item case below switches to 3 and uses
  // catchKind. The catch cell (20, 22) is (160, 230) on the screen.
  auto arm = [] {
    gEffectState.fisherX = 20;
    gEffectState.fisherY = 20;
    gEffectState.catchX = 20;
    gEffectState.catchY = 22;
    gEffectState.catchRecord = 1;
    gEffectState.fishMode = 1;
  };
  // v 5: line step 5 ends the line at F + (22, 280), straight down from the
  // tip; the float bobs 2 pixels up on odd values at the catch cell (160, 230).
  Clean();
  arm();
  gEffectState.fishReelStep = 5;
  DrawActionEffects();
  EXPECT_EQ(gEffectState.fishLineStep, 5);
  EXPECT_EQ(DrawnPieces(), (Pieces{P40(34, 640, 160, 160, 228)}));
  // The line's end at (182, 430) lies below the 340-pixel canvas, so the grey has to run down to
  // the last row, 339.
  for (int y : {110, 160, 220, 300, 339}) EXPECT_EQ(scenetest::CanvasPx(182, y), kLineGrey) << y;
  EXPECT_NE(scenetest::CanvasPx(182, 109), kLineGrey);
  // v 16: line step 3 swings the end back to F + (-18, 280).
  Clean();
  arm();
  gEffectState.fishReelStep = 16;
  DrawActionEffects();
  EXPECT_EQ(gEffectState.fishLineStep, 3);
  // From (182, 110) to (142, 430) the line moves 40 pixels left over 320 rows, one in eight. At
  // row 270 it is 20 pixels left of the tip, at 162, the middle of this box.
  EXPECT_TRUE(GreyBetween(160, 164, 270, 270));
  // The tip's own column must hold no grey from row 200 down, which tells the swung line from the
  // straight one at v 5.
  EXPECT_FALSE(GreyBetween(182, 182, 200, 339));

  // v 75: the line runs to L = F + (-20, -45) and the catch hangs from it.
  struct Case {
    const char* name;
    std::function<void()> arm;
    Pieces want;
  };
  // L is (140, 105), and the 40-pixel picture starts 20 pixels left of it and 20 above, at (120,
  // 85), so the line ends in its middle. For kind 97 the sheet comes from kindParam. With a record
  // number outside the table the picture is left out, but the line is still expected.
  const std::vector<Case> cases = {
      {"a monster", [] {}, {P40(kSpriteASlot + kSheetMonsterKind, 960, 0, 120, 85)}},
      {"a disguised monster, drawn as what it hides", [] {
         gFloorState.monsters[1].kind = 97;
         gFloorState.monsters[1].kindParam = kSheetMonsterKind;
       }, {P40(kSpriteASlot + kSheetMonsterKind, 960, 0, 120, 85)}},
      {"a record outside the table", [] { gEffectState.catchRecord = 300; }, {}},
      {"an item", [] { gEffectState.fishMode = 3, gEffectState.catchKind = 600; }, {Icon(600, 120, 85)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    // Placed again for each case, because the disguised one overwrites the kind in this record.
    PutMonster(1, kSheetMonsterKind, 30, 30);
    arm();
    c.arm();
    gEffectState.fishReelStep = 75;
    DrawActionEffects();
    EXPECT_EQ(DrawnPieces(), Sorted(c.want));
    EXPECT_EQ(scenetest::CanvasPx(182, 110), kLineGrey);
    // Column 170 is right of the catch, which ends at x 159, so the line is in the open there. It
    // rises 5 pixels over 42, which puts it near y 108.6 at this column.
    EXPECT_TRUE(GreyBetween(170, 170, 106, 111));
  }
  EXPECT_EQ(gEffectState.catchKind, 600);
  Clean();
  PutMonster(1, 97, 30, 30);
  gFloorState.monsters[1].kindParam = 41;
  arm();
  gEffectState.fishReelStep = 75;
  DrawActionEffects();
  // The row itself stores the hidden kind: Clean had set catchKind to 0 and nothing in this block
  // sets it to 41 but kindParam.
  EXPECT_EQ(gEffectState.catchKind, 41);
  // An unseen monster is reeled in translucent.
  Clean();
  PutMonster(1, kSheetMonsterKind, 30, 30);
  gFloorState.monsters[1].invisible = 1;
  arm();
  gEffectState.fishReelStep = 75;
  DrawActionEffects();
  // Compares the upper 20 rows only, y 85 to 104. The line runs between y 105 and 110 and would
  // mix with the translucent lower half.
  EXPECT_TRUE(ShowsAt(P(kSpriteASlot + kSheetMonsterKind, 960, 0, 40, 20, 120, 85), 150));

  // v 101: the empty hook at F + (0, 50), the line to the middle of its top.
  Clean();
  arm();
  gEffectState.fishReelStep = 101;
  DrawActionEffects();
  EXPECT_EQ(DrawnPieces(), (Pieces{P40(34, 680, 160, 160, 200)}));
  EXPECT_EQ(scenetest::CanvasPx(182, 110), kLineGrey);
  // The hook's cell starts at (160, 200), so the line ends at (180, 200). Halfway down from (182,
  // 110), at row 155, it is at x 181.
  EXPECT_TRUE(GreyBetween(179, 183, 155, 155));
  Save("rows_reel_hook.png");
}

// ---- The plane -----------------------------------------------------------------------

TEST_F(MiddleRows, ThePlaneStartsEachPassFromARandomEdgeAndFlies40PixelsAFrame) {
  struct Case {
    int r;
    std::vector<KitDraw> more;  // the position draws
    int mode, x, y;             // after the frame's move
    int left;                   // the plane's picture
    int propellerX, propellerY;
  };
  // The modes are laid out like a number pad: 4 left, 6 right, 2 down, 8 up, and the odd ones
  // diagonal. The position is the one after the first move of 40. For r 0 the plane starts at x
  // 340 and is at 300. For r 4 the draw 0 means a start at x 100, so it is at 60 after moving left
  // and down; for r 7 the start is x -100 and the plane is still outside at -60.
  const std::vector<Case> cases = {
      {0, {{100, 279}}, 4, 300, 100, 120, -20, 20},   {1, {{50, 279}}, 6, 40, 50, 360, 20, 20},
      {2, {{200, 299}}, 2, 200, 40, 40, 0, 20},       {3, {{10, 299}}, 8, 10, 300, 320, 0, -60},
      {4, {{0, 199}}, 1, 60, 40, 480, -20, 20},       {5, {{299, 299}}, 3, 239, 40, 720, 20, 20},
      {6, {{199, 199}}, 7, 259, 300, 600, -20, -60},  {7, {{0, 299}}, 9, -60, 300, 840, 20, -60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    Clean();
    gEffectState.planeShotFxMode = 1;
    // A tick of 6 gives the propeller cell at sheet x 1080, the third of the four that start at
    // 1000.
    gRenderState.tileAnimTick = 6;  // the propeller's third turn
    // The edge is drawn before the position along it. The order matters, because the range of the
    // second number depends on the edge: 0..279, 0..299 or 0..199.
    std::vector<KitDraw> draws = {{c.r, 7}};
    draws.insert(draws.end(), c.more.begin(), c.more.end());
    KitScriptRand(draws);
    DrawActionEffects();
    KitEndRandScript();
    // The row replaces the starting mode 1 with the direction it chose, so the field serves as
    // trigger and as heading. For r 4 the heading is 1 as well, and there the position tells
    // whether the pass began.
    EXPECT_EQ(gEffectState.planeShotFxMode, c.mode);
    EXPECT_EQ(gEffectState.planeFxX, c.x);
    EXPECT_EQ(gEffectState.planeFxY, c.y);
    // The propeller drawn below a plane flying down covers its lower half.
    const int planeRows = c.propellerX == 0 && c.propellerY == 20 ? 20 : 40;
    Pieces want = {P(kSpriteASlot + 48, c.left, 0, 40, planeRows, c.x, c.y),
                   P40(3, 1080, 160, c.x + c.propellerX, c.y + c.propellerY)};
    // Only what lies on the screen shows.
    Pieces shown;
    // Works on a copy of each piece. Cutting the left side moves the source by the same amount, so
    // the visible part keeps its own pixels. For r 7 the plane at x -60 has a width of 40 - 60 and
    // the propeller at -40 a width of 0, so both are dropped and the frame is expected to be
    // empty.
    for (Piece p : want) {
      if (p.dx < 0) {
        p.sx -= p.dx;
        p.w += p.dx;
        p.dx = 0;
      }
      if (p.dy + p.h > 340) p.h = 340 - p.dy;
      if (p.w > 0 && p.h > 0) shown.push_back(p);
    }
    EXPECT_EQ(DrawnPieces(), Sorted(shown));
  }
  // Later in a pass the plane flies on without drawing numbers.
  Clean();
  gEffectState.planeShotFxMode = 9;
  gEffectState.planeFxPhase = 3;
  gEffectState.planeFxX = 100;
  gEffectState.planeFxY = 200;
  KitScriptRand({});
  DrawActionEffects();
  // Mode 9 is up and to the right: x grows by 40 and y falls by 40 in the same frame.
  EXPECT_EQ(gEffectState.planeFxX, 140);
  EXPECT_EQ(gEffectState.planeFxY, 160);
  Save("rows_plane_pass.png");
  // Mode 20: the shadow's piece for the phase, no plane; 11 nothing; no move.
  struct Still {
    int mode, phase;
    Pieces want;
  };
  // Phase 6 shows the second shadow picture, 80 by 40 pixels at sheet (1080, 200), on the stored
  // point without a shift. Phases 0 and 9 lie outside the shadow's span and show nothing.
  for (const Still& s : {Still{20, 6, {P(3, 1080, 200, 80, 40, 100, 120)}}, Still{20, 9, {}}, Still{11, 0, {}},
                         Still{20, 0, {}}}) {
    SCOPED_TRACE(std::to_string(s.mode) + " at " + std::to_string(s.phase));
    Clean();
    gEffectState.planeShotFxMode = static_cast<uint8_t>(s.mode);
    gEffectState.planeFxPhase = static_cast<uint8_t>(s.phase);
    gEffectState.planeFxX = 100;
    gEffectState.planeFxY = 120;
    KitScriptRand({});
    DrawActionEffects();
    EXPECT_EQ(DrawnPieces(), s.want);
    EXPECT_EQ(gEffectState.planeFxX, 100);
  }
}

// ---- The strikes and the synthesis -------------------------------------------------------

TEST_F(MiddleRows, StrikesStandBehindOrAheadOfTheirPointAndKeepTheirSheetTop) {
  struct Case {
    const char* name;
    bool dive;
    int v, dir, ahead;
    int star;  // gRenderState.starEffect after the frame
    Piece want;
    int alpha;
  };
  // From behind, the picture stands 30 pixels against the direction; ahead, 10 pixels along it.
  // Facing right from behind gives 200 - 30 = 170, and facing up-left ahead gives (190, 90). Each
  // direction has three cells on the sheet: direction 7 starts at x 720, and at step 3 its second
  // cell, 760, is drawn.
  const std::vector<Case> cases = {
      {"dive from behind, facing right", true, 2, 6, 0, 1, P40(1, 120, 920, 170, 100), 255},
      {"dive ahead, facing up-left: the plain sheet", true, 3, 7, 1, 11, P40(11, 760, 920, 190, 90), 255},
      {"dive at 1", true, 1, 2, 0, 1, P40(1, 240, 920, 200, 70), 100},
      {"dive at 8", true, 8, 1, 0, 1, P40(1, 920, 920, 230, 70), 50},
      {"strike from the water at 8", false, 8, 4, 1, 1, P40(1, 440, 600, 190, 100), 100},
      {"strike from the water at 9, ahead keeps the star", false, 9, 9, 1, 1, P40(1, 560, 600, 210, 90), 50},
      {"strike at 5", false, 5, 3, 0, 1, P40(1, 680, 600, 170, 70), 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    // Starts at 1, not at the cleared 11, so that a row which switches to the plain sheet can be
    // told from one which leaves the star alone.
    gRenderState.starEffect = 1;
    gEffectState.diveFxX = 200;
    gEffectState.diveFxY = 100;
    gEffectState.diveFxDir = static_cast<uint8_t>(c.dir);
    gEffectState.diveFxAhead = static_cast<uint8_t>(c.ahead);
    (c.dive ? gEffectState.diveFxStep : gEffectState.roomStrikeFxStep) = static_cast<uint8_t>(c.v);
    DrawActionEffects();
    EXPECT_TRUE(ShowsAt(c.want, c.alpha));
    // 1600 is one 40 by 40 cell, so the strike has to lie wholly on the canvas with nothing drawn
    // beside it.
    EXPECT_EQ(CountLit(), 1600);
    EXPECT_EQ(gRenderState.starEffect, c.star);
    // The top of the strike's band on the sheet is left in a global, 920 for the dive and 600 for
    // the strike from the water.
    EXPECT_EQ(gEffectState.diveFxSheetTop, c.dive ? 920 : 600);
  }
  // Nothing from 10, or for a direction that is none.
  for (auto arm : {std::function<void()>([] { gEffectState.diveFxStep = 10, gEffectState.diveFxDir = 6; }),
                   std::function<void()>([] { gEffectState.roomStrikeFxStep = 2, gEffectState.diveFxDir = 5; })}) {
    Clean();
    arm();
    DrawActionEffects();
    EXPECT_EQ(CountLit(), 0);
  }
}

TEST_F(MiddleRows, TheSynthesisBringsTheIconsTogetherUnderTheGlow) {
  struct Case {
    const char* name;
    int v, base, material;
    Pieces want;
  };
  // At v 5 the icons start 20 pixels apart, so the material hides the right half of the base. At v
  // 14 both stand at y 172 and the glow covers y 150 to 189 from x 170 on: the material keeps its
  // lower 22 rows from y 190, while the base's left 20 columns stay clear of both. Kind 0 leaves
  // an icon out.
  const std::vector<Case> cases = {
      {"v 5: side by side, the material over the base", 5, 150, 600, {P(9, 40, 0, 20, 40, 150, 170), Icon(600, 170, 170)}},
      {"v 14: lifted, the glow over the material", 14, 150, 600,
       {P(9, 40, 0, 20, 40, 150, 172), P(9, 0, 58, 40, 22, 170, 190), P40(11, 80, 320, 170, 150)}},
      {"v 27: closing in", 27, 150, 0, {Icon(150, 154, 170)}},
      {"v 33: together", 33, 0, 600, {Icon(600, 160, 170)}},
      {"v 49: the material gone", 49, 150, 600, {Icon(150, 160, 170)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    gEffectState.synthBaseKind = c.base;
    gEffectState.synthMaterialKind = c.material;
    gEffectState.synthesisFxStep = static_cast<uint8_t>(c.v);
    DrawActionEffects();
    // At this step the translucent glow overlaps the icon's upper right part, so the glow is
    // tested by one pixel in place of the piece list. That pixel is the glow's last one, (170 +
    // 39, 150 + 39); the base ends at x 193, so it blends over black.
    if (c.v == 27) {
      // The glow at alpha 100 over the base's corner.
      EXPECT_TRUE(PixelShows(11, 119, 359, 209, 189, 100));
      continue;
    }
    EXPECT_EQ(DrawnPieces(), Sorted(c.want));
  }
  // The material fades out over 39..48, alone here; the kind is stored.
  for (auto [v, alpha] : {std::pair{39, 200}, std::pair{44, 100}, std::pair{48, 30}}) {
    SCOPED_TRACE(v);
    Clean();
    gEffectState.synthMaterialKind = 600;
    gEffectState.synthesisFxStep = static_cast<uint8_t>(v);
    DrawActionEffects();
    EXPECT_TRUE(ShowsAt(Icon(600, 160, 170), alpha));
    EXPECT_EQ(gItemState.selItemKind, 600);
  }
}

// ---- Rows of plain cells -----------------------------------------------------------------

TEST_F(MiddleRows, RowsDrawTheirCellsForTheirValues) {
  // A bystander at (120, 190): no case arms fxMonsterSlot for it, so its record must not add a
  // picture to the expected lists.
  PutMonster(2, kSheetMonsterKind, 19, 21);  // (120, 190)
  // The shot cell (22, 21): (240, 190); the sent item's cell (18, 19): (80, 110).
  const std::vector<PiecesCase> cases = {
      {"bullet hit A, kind 1", [] { gEffectState.bulletHitFxA = 1, gEffectState.shotFxKind = 1, gEffectState.shotFxX = 50, gEffectState.shotFxY = 60; },
       {P40(34, 560, 560, 50, 60)}},
      {"bullet hit C, kind 2", [] { gEffectState.bulletHitFxC = 9, gEffectState.shotFxKind = 2, gEffectState.shotFxX = 50, gEffectState.shotFxY = 60; },
       {P40(34, 480, 0, 50, 60)}},
      {"bullet hit B, no kind 3", [] { gEffectState.bulletHitFxB = 1, gEffectState.shotFxKind = 3; }, {}},
      {"bullet rising B", [] { gEffectState.bulletRiseFxB = 2, gEffectState.shotFxCol = 22, gEffectState.shotFxRow = 21; }, {P40(34, 400, 600, 240, 120)}},
      {"meteor, side 1, staying", [] { gEffectState.barrageFxStep = 6, gEffectState.barrageFxSide = 1, gEffectState.barrageFxStay = 1, gEffectState.shotFxX = 30; },
       {P(3, 640, 560, 80, 80, 30, 0)}},
      {"meteor, side 2", [] { gEffectState.barrageFxStep = 1, gEffectState.barrageFxSide = 2; }, {}},
      {"the ice shooter dropping", [] { gEffectState.monsterDropFxStep = 6, gEffectState.fxPointX = 100, gEffectState.fxPointY = 200; },
       {P40(kSpriteASlot + 15, 80, 0, 100, 160)}},
      {"the ice shooter landed", [] { gEffectState.monsterDropFxStep = 12, gEffectState.fxPointX = 100, gEffectState.fxPointY = 200; },
       {P40(kSpriteASlot + 15, 80, 0, 100, 200)}},
      {"the courier rising", [] { gEffectState.storageSendFxStep = 3, gEffectState.sentItemKind = 150, gEffectState.sendItemFxX = 18, gEffectState.sendItemFxY = 19; },
       {P40(kSpriteASlot + 74, 0, 0, 80, 50)}},
      {"the hand over the item", [] { gEffectState.sendItemFxStep = 1, gEffectState.sentItemKind = 150, gEffectState.sendItemFxX = 18, gEffectState.sendItemFxY = 19; },
       {P40(3, 920, 400, 80, 90)}},
      {"the hand past 12", [] { gEffectState.sendItemFxStep = 13, gEffectState.sentItemKind = 150; }, {}},
      {"book A turning", [] { gEffectState.summonBookFxStepA = 3; }, {P40(3, 920, 280, 160, 150)}},
      {"book E at its point", [] { gEffectState.summonBookFxStepE = 1, gEffectState.bookFxX = 40, gEffectState.bookFxY = 50; }, {P40(3, 960, 280, 50, 50)}},
      {"book F turning", [] { gEffectState.summonBookFxStepF = 9, gEffectState.bookFxX = 40, gEffectState.bookFxY = 50; }, {P40(3, 1080, 280, 40, 60)}},
      {"the photograph at 3", [] { gEffectState.spiritPhotoFxStep = 3; }, {P(3, 640, 960, 200, 120, 95, 125)}},
      {"the photograph at 8", [] { gEffectState.spiritPhotoFxStep = 8; }, {P(3, 840, 720, 200, 120, 95, 125)}},
      {"the fetching figures meet", [] { gEffectState.fetchFxStep = 14; }, {P40(kSpriteASlot + 26, 40, 0, 160, 150)}},
      {"the fetch mark", [] { gEffectState.fetchFxShown = 1; }, {P40(3, 600, 360, 190, 120)}},
      {"the sun's second beam", [] { gEffectState.sunFxStep = 2; }, {P(17, 480, 360, 120, 180, 170, 0)}},
      {"the sun past its beams", [] { gEffectState.sunFxStep = 4; }, {}},
      {"the time stop, odd", [] { gEffectState.timeStopFxStep = 3; }, {P(17, 0, 710, 255, 112, 60, 52)}},
      {"the flash, even", [] { gEffectState.flashEffectStep = 4; }, {P(17, 150, 850, 130, 150, 190, 50)}},
      {"the stairs, odd", [] { gEffectState.stairsFxStep = 1; }, {P(17, 150, 1000, 130, 150, 200, 32)}},
      {"growing young at 10", [] { gEffectState.rejuvenateFxStep = 10; }, {P40(14, 80, 0, 160, 150)}},
      {"the hole at 3", [] { gEffectState.digHoleFxStep = 3; }, {P40(34, 880, 1240, 160, 140)}},
      {"the hole at 12", [] { gEffectState.digHoleFxStep = 12; }, {P40(34, 760, 1240, 160, 140)}},
      {"the hole at 30", [] { gEffectState.digHoleFxStep = 30; }, {P40(34, 1360, 1240, 160, 140)}},
      {"the warning", [] { gEffectState.worldTurnFxStep = 1; }, {P40(3, 200, 360, 160, 160)}},
      {"the rod at 3", [] { gEffectState.fishCastStep = 3, gEffectState.fisherX = 19, gEffectState.fisherY = 21; }, {P(17, 840, 880, 40, 80, 115, 150)}},
      {"the rod cast, the splash", [] { gEffectState.fishCastStep = 5, gEffectState.fisherX = 19, gEffectState.fisherY = 21; },
       {P(17, 920, 920, 40, 40, 122, 190), P40(34, 680, 160, 122, 150)}},
      {"the peer's item falling", [] { gEffectState.netDropFxStep = 2, gEffectState.catchKind = 600, gEffectState.dropFxCol = 18, gEffectState.dropFxRow = 25; },
       {Icon(600, 80, 160)}},
      {"the peer's item landed", [] { gEffectState.netDropFxStep = 11, gEffectState.catchKind = 600, gEffectState.dropFxCol = 18, gEffectState.dropFxRow = 22; },
       {P(9, 0, 40, 40, 40, 80, 240)}},
      {"the companion's strike, even", [] { gEffectState.companionStrikeStep = 2; }, {P40(3, 840, 80, 165, 130)}},
      {"the field, odd", [] { gEffectState.electricFieldFxStep = 3; }, {P40(3, 800, 120, 160, 150)}},
      {"the field, even", [] { gEffectState.electricFieldFxStep = 8; }, {P40(3, 800, 160, 160, 150)}},
      {"the field past 9", [] { gEffectState.electricFieldFxStep = 10; }, {}},
      {"the wet ground before 10", [] { gEffectState.wetGroundFxStep = 9; }, {}},
  };
  // Clean fits here directly because no input is shared by the whole table.
  ExpectPieces(cases, Clean, DrawActionEffects);
}

TEST_F(MiddleRows, FadesAndShakesOfThePlainRows) {
  // These pictures are translucent or move with the clock, so each is checked with its alpha. The
  // shake adds 2 pixels of height: the lesson's mark is at y 155 on an even phase and 157 on an
  // odd one.
  const std::vector<AlphaCase> cases = {
      {"the meteor fading", [] { gEffectState.barrageFxStep = 5, gEffectState.shotFxX = 30, gEffectState.shotFxY = 40; }, P(3, 720, 560, 80, 80, 30, 40), 100},
      {"the time stop fading", [] { gEffectState.timeStopFxStep = 18; }, P(17, 0, 710, 255, 112, 60, 50), 100},
      {"the stairs at 20", [] { gEffectState.stairsFxStep = 20; }, P(17, 150, 1000, 130, 150, 200, 30), 30},
      {"the photograph at 10", [] { gEffectState.spiritPhotoFxStep = 10; }, P(3, 840, 720, 200, 120, 95, 125), 150},
      {"the lesson's banner at 27, odd phase", [] { gEffectState.abilityActionFxStep = 27, gRenderState.framePhase = 3; },
       P(17, 360, 550, 100, 100, 50, 23), 150},
      {"the lesson's mark, even phase", [] { gEffectState.abilityActionFxStep = 40, gRenderState.framePhase = 4; }, P40(3, 960, 400, 160, 155), 255},
      {"the lesson's mark, odd phase", [] { gEffectState.abilityActionFxStep = 40, gRenderState.framePhase = 1; }, P40(3, 960, 400, 160, 157), 255},
  };
  ExpectAlphas(cases, Clean, DrawActionEffects);
  // The wet ground at 19: eight drops at alpha 230 on their points.
  Clean();
  gEffectState.wetGroundFxStep = 19;
  DrawActionEffects();
  // The top-left pixel of each drop is enough to check its place and alpha. The first one is at y
  // 75 here and at y 100 for the value 14 below: five values of 5 pixels each.
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {160, 75}, {160, 235}, {80, 160}, {245, 160}, {80, 80}, {250, 70}, {85, 235}, {240, 240}}) {
    EXPECT_TRUE(PixelShows(11, 1080, 160, x, y, 230)) << x << ", " << y;
  }
  // At 14 they are opaque and 5 pixels a value out.
  Clean();
  gEffectState.wetGroundFxStep = 14;
  DrawActionEffects();
  // At 14 the drops count as whole opaque pieces, so all eight can be counted; at 19 they are
  // translucent and had to be sampled by pixel.
  EXPECT_EQ(DrawnPieces().size(), 8u);
  EXPECT_TRUE(ShowsAt(P40(11, 1080, 160, 160, 100), 255));
}

// ---- The stand-in pictures -----------------------------------------------------------

// The source rectangles of rows 60..106: the entries of the data rows for
// every value their callers produce, and the cells the row functions draw.
std::vector<SheetRect> MiddleRowRects() {
  // The highest value each trigger's callers produce, for entries that cover
  // every value from their first on.
  static const std::map<int, int> kLast = {{64, 8}, {66, 8}, {68, 8}, {74, 1}, {78, 20}, {79, 20}, {80, 20},
                                           {81, 20}, {82, 20}, {83, 20}, {85, 31}, {89, 1}, {95, 30}, {97, 1},
                                           {99, 10}, {73, 20}};
  std::vector<SheetRect> rects;
  // The lookup uses at(), which throws for a row missing from the map. A new entry without a last
  // value therefore needs its row added to kLast, or this test stops there. The map is static, so
  // the lambda can read it without a capture.
  AddEntryRects(EffectRowsMiddle(), [](int row) { return kLast.at(row); }, &rects);
  // Adds n cells side by side, step pixels apart: strip(34, 360, 400, 40, 8) covers x 360 to 640,
  // the eight frames the first draw of row 60 can choose.
  auto strip = [&rects](int slot, int x0, int y, int step, int n, int w = 40, int h = 40) {
    for (int i = 0; i < n; ++i) rects.push_back({slot, x0 + step * i, y, w, h});
  };
  // Row 60: the ice, the piece, the shots by kind over the frames it draws.
  rects.push_back({3, 760, 400, 120, 120});
  rects.push_back({3, 720, 400, 40, 40});
  for (int top : {400, 720, 0, 560, 520, 800, 640, 840, 1200, 1120, 1240, 680, 440, 880}) strip(34, 360, top, 40, 8);
  // The shot of kind 400 with ability 201 has its eight frames from x 40 instead of 360; kind 413,
  // next, has one cell for any frame.
  strip(34, 40, 320, 40, 8);
  rects.push_back({34, 960, 1960, 40, 40});
  for (auto [x, y] : std::vector<std::pair<int, int>>{{680, 280}, {720, 520}}) rects.push_back({3, x, y, 40, 40});
  // Rows 62, 63, 65, 67 and 69.
  for (int top : {560, 600, 0})
    for (int left : {320, 560, 480}) rects.push_back({34, left, top, 40, 40});
  rects.push_back({3, 720, 560, 80, 80});
  rects.push_back({3, 640, 560, 80, 80});
  // Rows 71 and 72: three cells for each of the eight directions.
  for (int top : {920, 600}) {
    // Eight directions of three cells make 24, from x 0 to 920. Both sheets are listed because the
    // star value decides which one a strike is drawn from.
    strip(1, 0, top, 40, 24);
    strip(11, 0, top, 40, 24);
  }
  // Row 100: the float and the hook; row 103; row 104's propeller and shadow;
  // row 106's pictures by column and frame.
  rects.push_back({34, 640, 160, 40, 40});
  rects.push_back({34, 680, 160, 40, 40});
  rects.push_back({3, 800, 120, 40, 40});
  rects.push_back({3, 800, 160, 40, 40});
  strip(3, 1000, 160, 40, 4);
  // The plane's shadow is a grid of two by two pictures, 80 by 40 each: k 1 is at (1080, 200) and
  // k 2 at (1000, 240).
  for (int k = 0; k < 4; ++k) rects.push_back({3, 1000 + 80 * (k % 2), 200 + 40 * (k / 2), 80, 40});
  // One column for each look a container can have, known or by area, with the three frames at 280,
  // 320 and 360. The two cells after the loop don't follow that grid: the single picture of a
  // known 810, and the pieces.
  for (int left : {760, 520, 600, 640, 560, 120, 200, 160, 80, 0, 40, 240, 440, 480, 280, 320, 400, 680, 720, 360})
    for (int top : {280, 320, 360}) rects.push_back({9, left, top, 40, 40});
  rects.push_back({9, 520, 160, 40, 40});
  rects.push_back({9, 280, 240, 40, 40});
  return rects;
}

// Uses no fixture, since it reads the built images directly and draws nothing on the canvas. A
// sheet that gets a new row needs its slot in this map as well as its cells in MiddleRowRects.
TEST(MiddleRowStandIns, EveryCellTheseRowsReadHoldsAPicture) {
  const std::map<int, standin::Image> sheets = {
      {1, standin::BuildFigureSheet(true)},  {3, standin::BuildCharacterSheet()}, {9, standin::BuildItemIconSheet()},
      {11, standin::BuildFigureSheet(false)}, {14, standin::BuildMapObjectSheet()}, {17, standin::BuildMainSheet()},
      {34, standin::BuildBannerSheet()},
  };
  ExpectRectsHoldPictures(sheets, MiddleRowRects());
}

// Review captures of the stand-in pictures: the time-stop banner, the reel
// with its catch, the plane, the synthesis.
TEST_F(MiddleRows, StandInCaptures) {
  InstallStandIns();
  gResourceState.images[17] = scenetest::ToGraph(standin::BuildMainSheet());
  // Sheet 48 is the plane's and 41 the kind of the monster on the reel; both are drawn from their
  // own slots, not from the shared sheets.
  InstallStandInMonster(48);
  InstallStandInMonster(41);
  Clean();
  gEffectState.timeStopFxStep = 5;
  gEffectState.wetGroundFxStep = 15;
  DrawActionEffects();
  // A loose lower bound: the banner's 255 by 112 cell alone has 28560 pixels. It shows that
  // something substantial was drawn and leaves the look to the saved picture.
  EXPECT_GT(CountLit(), 10000);
  Save("rows_standin_time_stop.png");
  Clean();
  PutMonster(1, 41, 30, 30);
  gEffectState.fisherX = 19;
  gEffectState.fisherY = 20;
  gEffectState.catchRecord = 1;
  gEffectState.fishMode = 1;
  // The reel, the plane and the synthesis are armed together. That works because none of their
  // rows ends the frame: the plane flies in mode 6, not in mode 10, whose later phases stop the
  // drawing.
  gEffectState.fishReelStep = 79;
  gEffectState.fishCastStep = 9;
  gEffectState.planeShotFxMode = 6;
  // A phase in the middle of a pass, so the plane flies on from the point given here and no random
  // edge is chosen. The capture stays the same from run to run.
  gEffectState.planeFxPhase = 2;
  gEffectState.planeFxX = 60;
  gEffectState.planeFxY = 40;
  gEffectState.synthesisFxStep = 14;
  gEffectState.synthBaseKind = 150;
  gEffectState.synthMaterialKind = 600;
  DrawActionEffects();
  EXPECT_GT(CountLit(), 3000);
  Save("rows_standin_reel_plane_synthesis.png");
}

}  // namespace
}  // namespace figtest
