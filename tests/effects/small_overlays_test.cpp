// The small overlays on the coordinate sheets: the letterbox table and its
// loops, the fade and darkening steps, the zoom, the greyscale, the sparkle
// stepping itself, the swings, the launch and throw flashes, the thrown
// item, the projectile by kind and by its flight, the removed-monster flash,
// and a picture in every stand-in cell they read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/music.h"
#include "audio/audio_state.h"
#include "data/sheets.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "effects/overlay_cases.h"
#include "effects/small_overlays.h"
#include "stage/letterbox.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/figures_fixture.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "render/scene_fixture.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace figtest {
namespace {

// Stands for "nothing drawn" in the case tables. Its slot of 0 is what the launch flash test looks
// for, and the alpha tables pair it with -1.
constexpr Piece kNone{};

// The sounds traced since the last clear. The trace hook is a lambda that captures nothing, so the
// list has to be reachable without a fixture pointer. It outlives a single test, which is why
// SetUp empties it.
std::vector<int>& Sounds() {
  static std::vector<int> s;
  return s;
}

// Zeroes the inputs in two lists, one per field width, because the loop writes through typed
// pointers. An overlay input missing from its list would carry over from one case into the next.
// The hero's facing, the tile map and the monsters are not in the lists, so tests that depend on
// them set them themselves.
void ClearSmallOverlayInputs() {
  for (uint8_t* t : {&gEffectState.letterbox, &gEffectState.hitSparkleFrame, &gEffectState.heroSwingOn, &gEffectState.attackAnimStep, &gEffectState.shotFlashFrame, &gEffectState.shotFromPress,
                     &gEffectState.flightHalfStep, &gEffectState.throwFlashFrame, &gEffectState.shotInFlight, &gEffectState.specialHitOn, &gEffectState.specialHitFrame,
                     &gEffectState.shotDirection, &gEffectState.shotDigCounter, &gFrameState.fadeStep, &gDiscState.zoomLevel})
    *t = 0;
  for (int32_t* t : {&gEffectState.thrownItemOn, &gEffectState.effectFrameX, &gEffectState.shotSubStep, &gEffectState.lobStep, &gEffectState.lobStartX, &gEffectState.lobStartY, &gEffectState.lobLandX,
                     &gEffectState.lobLandY, &gHeroState.heroActionSprite, &gItemState.equippedAttackKind, &gItemState.equippedAbilityKind, &gItemState.selItemKind,
                     &gItemState.selItemKind2, &gHeroState.targetMonster, &gHeroState.hitFxX, &gHeroState.hitFxY, &gHeroState.flightX, &gHeroState.flightY})
    *t = 0;
}

// Shared ground for the overlay tests: inputs at zero, an empty sound list and a hook that records
// sound ids, set up after the base fixture and taken down before it.
class SmallOverlays : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    ClearSmallOverlayInputs();
    Sounds().clear();
    gSoundState.soundEffectTrace = [](int id) { Sounds().push_back(id); };
  }
  // The hook is dropped first, so nothing that runs during the base tear-down is recorded.
  void TearDown() override {
    gSoundState.soundEffectTrace = nullptr;
    ClearSmallOverlayInputs();
    FigureTest::TearDown();
  }
  // Run between the cases of one test, since SetUp runs once per test. It leaves the canvas unlit,
  // so CountLit() afterwards counts the pixels of the overlay under test. The recorded sounds are
  // kept.
  static void Clean() {
    Fresh();
    ClearSmallOverlayInputs();
  }
  static void Save(const std::string& name) { EXPECT_TRUE(scenetest::SavePng(gResourceState.canvas, ShotPath(name))); }
};

// ---- Letterbox bars ----------------------------------------------------------------------

TEST_F(SmallOverlays, LetterboxBarsCoverTheTopAndBottomByLevel) {
  // Almost black but not 0, so a bar pixel can be told from the empty canvas and is counted as
  // lit.
  constexpr uint32_t kBar = 0x010101;
  // The height of the upper bar in rows, and the first row of the lower bar, which runs to row
  // 339.
  struct Case {
    int level, top, bottom;
  };
  // The steps are uneven, so they are listed rather than computed. Level 6 covers rows 0..29 and
  // 250..339, while levels 9 and 10 differ by one row above and two below.
  const std::vector<Case> cases = {{1, 5, 330},  {2, 10, 310}, {3, 15, 295}, {4, 20, 280}, {5, 25, 265},
                                   {6, 30, 250}, {7, 35, 240}, {8, 37, 235}, {9, 39, 232}, {10, 40, 230}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Clean();
    gEffectState.letterbox = static_cast<uint8_t>(c.level);
    DrawLetterboxBars();
    // The left edge, the middle and the right edge; the rows tested lie on both sides of each
    // bar's border.
    for (int x : {0, 170, 339}) {
      EXPECT_EQ(scenetest::CanvasPx(x, c.top - 1), kBar);
      EXPECT_EQ(scenetest::CanvasPx(x, c.top), 0u);
      EXPECT_EQ(scenetest::CanvasPx(x, c.bottom - 1), 0u);
      EXPECT_EQ(scenetest::CanvasPx(x, c.bottom), kBar);
    }
    // The total rules out gaps and stray pixels between the sampled columns. Level 1 gives 340 *
    // (5 + 340 - 330) = 5100.
    EXPECT_EQ(CountLit(), 340 * (c.top + 340 - c.bottom));
  }
  // The values just outside 1..10 must draw nothing.
  for (int level : {0, 11}) {
    Clean();
    gEffectState.letterbox = static_cast<uint8_t>(level);
    DrawLetterboxBars();
    EXPECT_EQ(CountLit(), 0) << level;
  }
}

TEST_F(SmallOverlays, TheBarsRiseOverNineFramesAndFallOverTen) {
  // The hero's animation tick counts the scenes drawn (it steps once a frame).
  constexpr uint32_t kBar = 0x010101;
  // Set to 0 so that the tick afterwards equals the number of scenes drawn by the call.
  gRenderState.heroAnimTick = 0;
  ShowLetterboxBars();
  EXPECT_EQ(gRenderState.heroAnimTick, 9);
  // The level is left at 10 although the frame on the canvas was drawn at 9, so the next scene
  // shows the full bars.
  EXPECT_EQ(gEffectState.letterbox, 10);
  // The last frame presented had the bars at level 9.
  EXPECT_EQ(scenetest::CanvasPx(339, 38), kBar);
  // Rows 39 and 231 are the first ones clear of the bars at level 9. At level 10 (40 and 230 in
  // the table above) both would still be covered, so these checks tell the two levels apart.
  EXPECT_NE(scenetest::CanvasPx(339, 39), kBar);
  EXPECT_EQ(scenetest::CanvasPx(339, 232), kBar);
  EXPECT_NE(scenetest::CanvasPx(339, 231), kBar);
  gRenderState.heroAnimTick = 0;
  // Set beforehand so that the check for 0 below proves the call clears it.
  gFrameState.messageVisible = 1;
  HideLetterboxBars();
  EXPECT_EQ(gRenderState.heroAnimTick, 10);
  EXPECT_EQ(gEffectState.letterbox, 0);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  // Any level from 1 to 10 would cover rows 0 and 339, so the last of the ten frames was already
  // drawn without bars.
  EXPECT_NE(scenetest::CanvasPx(339, 0), kBar);
  EXPECT_NE(scenetest::CanvasPx(339, 339), kBar);
}

// ---- Fades, darkening, zoom, greyscale ---------------------------------------------------

TEST_F(SmallOverlays, FadeAndDarkenStepsTakeTheirAlphasAndOthersDrawNothing) {
  // The arguments are slot, source corner, size and screen corner. The two sources overlap and
  // differ by 100 rows, so taking the wrong one shows up in the coordinate colours.
  const Piece black = P(8, 400, 350, 340, 340, 0, 0);
  const Piece dim = P(8, 400, 250, 340, 340, 0, 0);
  // The fade takes its step as an argument, the darkening reads it from gFrameState.fadeStep. Both
  // grow fainter as the step rises; the darkening also changes its source after step 1. An alpha
  // of -1 means that nothing may be drawn, as for the steps past either end.
  const std::vector<AlphaCase> cases = {
      {"fade 0", [] { DrawFadeOverlay(0); }, black, 255},  {"fade 1", [] { DrawFadeOverlay(1); }, black, 200},
      {"fade 2", [] { DrawFadeOverlay(2); }, black, 160},  {"fade 3", [] { DrawFadeOverlay(3); }, black, 80},
      {"fade 4", [] { DrawFadeOverlay(4); }, black, 40},   {"fade 5", [] { DrawFadeOverlay(5); }, black, 20},
      {"fade 6", [] { DrawFadeOverlay(6); }, kNone, -1},   {"fade -1", [] { DrawFadeOverlay(-1); }, kNone, -1},
      {"darken 1", [] { gFrameState.fadeStep = 1, DrawDarkenSteps(); }, black, 255},
      {"darken 2", [] { gFrameState.fadeStep = 2, DrawDarkenSteps(); }, dim, 200},
      {"darken 4", [] { gFrameState.fadeStep = 4, DrawDarkenSteps(); }, dim, 110},
      {"darken 6", [] { gFrameState.fadeStep = 6, DrawDarkenSteps(); }, dim, 50},
      {"darken 7", [] { gFrameState.fadeStep = 7, DrawDarkenSteps(); }, kNone, -1},
  };
  // The cases' own functions already draw, so the shared drawing function is empty.
  ExpectAlphas(cases, Clean, [] {});
}

TEST_F(SmallOverlays, TheZoomGrowsFromTheCentreToTheWholeScreen) {
  gDiscState.zoomLevel = 10;
  DrawZoomEffect();
  EXPECT_EQ(DrawnPieces(), (Pieces{P(18, 1160, 1440, 340, 340, 0, 0)}));
  Save("small_zoom_10.png");
  // Level 1: the picture shrunk into a 34-pixel square at the centre.
  Clean();
  gDiscState.zoomLevel = 1;
  DrawZoomEffect();
  // Each level adds a tenth of the 340-pixel side. Centred, the square starts at (340 - 34) / 2 =
  // 153 and ends at 186.
  EXPECT_EQ(CountLit(), 34 * 34);
  // Its top-left pixel comes from the first 10 by 10 block of the picture.
  const int first = static_cast<int>(scenetest::CanvasPx(153, 153)) - 1;
  // A sheet pixel's colour is y * 1500 + x + 1, so the remainder gives x and the quotient y.
  // Source (1160, 1440) has the value 2161161. Shrinking 340 to 34 lets one screen pixel stand for
  // ten source pixels each way, hence the ranges of ten.
  EXPECT_GE(first % 1500, 1160);
  EXPECT_LT(first % 1500, 1170);
  EXPECT_GE(first / 1500, 1440);
  EXPECT_LT(first / 1500, 1450);
  // The square's last pixel is lit, and its neighbours just outside on the left and right are not.
  EXPECT_NE(scenetest::CanvasPx(186, 186), 0u);
  EXPECT_EQ(scenetest::CanvasPx(152, 153), 0u);
  EXPECT_EQ(scenetest::CanvasPx(187, 186), 0u);
  // Level 0, and a level below 0 (the level is a signed byte), draw nothing.
  for (uint8_t level : {uint8_t{0}, uint8_t{255}}) {
    Clean();
    // 255 reads as -1 in a signed byte; taken as unsigned it would be a huge zoom.
    gDiscState.zoomLevel = level;
    DrawZoomEffect();
    EXPECT_EQ(CountLit(), 0) << int{level};
  }
}

TEST(Greyscale, WeighsRedGreenAndBlue) {
  struct Case {
    uint8_t b, g, r;
    uint8_t grey;
  };
  // The bytes run blue, green, red. The pure colours give 76 + 150 + 27 = 253 while white gives
  // 255, as happens when fractions are dropped. Weights of 77, 151 and 28 over 256 fit the table:
  // 30 * 77 + 20 * 151 + 10 * 28 = 5610, and 5610 / 256 = 21.9 becomes 21.
  const std::vector<Case> cases = {
      {255, 255, 255, 255}, {0, 0, 255, 76}, {0, 255, 0, 150}, {255, 0, 0, 27}, {0, 0, 0, 0}, {10, 20, 30, 21}};
  // The function gets no size, so the buffer must hold the full 340 by 340 picture at four bytes a
  // pixel.
  std::vector<unsigned char> px(340 * 340 * 4, 0);
  for (size_t i = 0; i < cases.size(); ++i) {
    unsigned char* p = &px[4 * (1000 * i + 7)];  // pixels scattered over the picture
    p[0] = cases[i].b, p[1] = cases[i].g, p[2] = cases[i].r, p[3] = 255;
  }
  px[4 * (340 * 340 - 1) + 2] = 255;  // the last pixel is converted too
  ConvertToGreyscale(px.data());
  for (size_t i = 0; i < cases.size(); ++i) {
    const unsigned char* p = &px[4 * (1000 * i + 7)];
    EXPECT_EQ(p[0], cases[i].grey) << i;
    EXPECT_EQ(p[1], cases[i].grey) << i;
    EXPECT_EQ(p[2], cases[i].grey) << i;
    // The fourth byte was set to 255 above, so the conversion itself must have cleared it.
    EXPECT_EQ(p[3], 0) << i;
  }
  EXPECT_EQ(px[4 * (340 * 340 - 1)], 76);
}

// ---- The blow ----------------------------------------------------------------------------

TEST_F(SmallOverlays, TheSparkleStepsItselfThroughFiveFramesWithOneSound) {
  gFloorState.monsters[1] = MonsterRecord{};
  gFloorState.monsters[1].kind = 24;
  gFloorState.monsters[1].x = 21;
  gFloorState.monsters[1].y = 19;  // (200, 110)
  gHeroState.targetMonster = 1;
  gEffectState.hitSparkleFrame = 1;
  // Fresh() is used here instead of Clean(), which would zero hitSparkleFrame; the counter has to
  // carry over from one pass to the next. The target is set again after each Fresh().
  for (int f = 1; f <= 5; ++f) {
    SCOPED_TRACE(f);
    Fresh();
    gHeroState.targetMonster = 1;
    DrawHitSparkle();
    // The frame picks one of five neighbouring 40-pixel cells: frame 3 reads x = 1320 + 80 = 1400.
    EXPECT_EQ(DrawnPieces(), (Pieces{P40(3, 1320 + 40 * (f - 1), 200, 200, 110)}));
    EXPECT_EQ(gEffectState.hitSparkleFrame, f == 5 ? 0 : f + 1);
  }
  // One entry after five draws: the sound belongs to the blow, not to the frame.
  EXPECT_EQ(Sounds(), (std::vector<int>{123}));
  // Through the scene: gone after five presented frames.
  Sounds().clear();
  gEffectState.hitSparkleFrame = 1;
  for (int frame = 1; frame <= 5; ++frame) DrawScene();
  EXPECT_EQ(gEffectState.hitSparkleFrame, 0);
  // A sixth scene with the counter at 0 must not start the sparkle or its sound again.
  DrawScene();
  // Counts just this id, so other sounds the scene may play do not matter.
  EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), 123), 1);
  // A target outside the table: no picture, the frames still run.
  Fresh();
  // The counter must move on even without a picture, or the sparkle would stay switched on for
  // good.
  gHeroState.targetMonster = 300;
  gEffectState.hitSparkleFrame = 2;
  DrawHitSparkle();
  EXPECT_EQ(CountLit(), 0);
  EXPECT_EQ(gEffectState.hitSparkleFrame, 3);
}

TEST_F(SmallOverlays, SwingsAreLargeForNineKindsAndPlainForTheRest) {
  struct Case {
    const char* name;
    int kind, facing, frame;
    Pieces want;
  };
  // The plain swing reads source (1000, 80); the large one reads column 960 at a row that depends
  // on the kind. Facings follow a number pad, so 5 is no direction and draws nothing. Frame 2 of
  // the large swing is unstretched and can be compared as an ordinary 40-pixel piece.
  const std::vector<Case> cases = {
      {"kind 135, plain, odd frame", 135, 4, 3, {P40(11, 1000, 80, 120, 120)}},
      {"kind 135, plain, even frame", 135, 4, 4, {P40(11, 1000, 80, 122, 120)}},
      {"no attack DISC", 0, 3, 1, {P40(11, 1000, 80, 200, 160)}},
      {"kind 110, facing 9", 110, 9, 7, {P40(11, 1000, 80, 180, 120)}},
      {"no facing", 0, 5, 1, {}},
      {"kind 122 at frame 2", 122, 2, 2, {P40(11, 960, 1120, 200, 80)}},
      {"kind 204 at frame 2, facing 6", 204, 6, 2, {P40(11, 960, 640, 120, 80)}},
      {"frame 0", 122, 2, 0, {}},
      {"frame 11", 135, 2, 11, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    gItemState.equippedAttackKind = c.kind;
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    gEffectState.attackAnimStep = static_cast<uint8_t>(c.frame);
    DrawHeroSwing();
    EXPECT_EQ(DrawnPieces(), c.want);
  }
  // The stretched frames of the large picture: the square by frame from the
  // origin (60, 20) for facings 1, 6 and 9, (140, 20) for the others.
  struct Stretch {
    int kind, top, facing, frame, from, to;
  };
  // From and to are the left and right edges on the screen. Kind 315 at frame 1 spans 60..220, a
  // square of 160 pixels.
  for (const Stretch& s : {Stretch{315, 2120, 9, 1, 60, 220}, Stretch{301, 600, 2, 9, 175, 285},
                           Stretch{123, 1280, 1, 10, 90, 190}, Stretch{308, 640, 8, 4, 145, 295}}) {
    SCOPED_TRACE(s.kind);
    Clean();
    gItemState.equippedAttackKind = s.kind;
    gHeroState.heroFacing = static_cast<uint8_t>(s.facing);
    gEffectState.attackAnimStep = static_cast<uint8_t>(s.frame);
    DrawHeroSwing();
    const int side = s.to - s.from;
    // The square grows or shrinks equally in x and y from its origin, so the top follows from the
    // left edge: 60 - 20 = 40 is taken off for one origin, 140 - 20 = 120 for the other. Kind 308
    // starts at x = 145, so its top is 145 - 120 = 25.
    const int y0 = s.from - (s.facing == 1 || s.facing == 6 || s.facing == 9 ? 40 : 120);
    // A stretched picture is no longer a plain copy of its cell, so it is pinned by its area, its
    // corner colour and the dark pixel to its left.
    EXPECT_EQ(CountLit(), side * side);
    EXPECT_EQ(scenetest::CanvasPx(s.from, y0), Colour(11, 960, s.top));
    EXPECT_EQ(scenetest::CanvasPx(s.from - 1, y0), 0u);
    if (s.kind == 315) Save("small_swing_315_frame1.png");
  }
}

// ---- Shots and throws --------------------------------------------------------------------

TEST_F(SmallOverlays, TheLaunchFlashShowsOnlyForAPressedShot) {
  struct Case {
    int press, frame, facing;
    Piece piece;
  };
  // The picture moves one cell on with the frame (760, 800, 840) and is gone by frame 7, although
  // the counter runs on to 9.
  const std::vector<Case> cases = {
      {1, 1, 2, P40(3, 760, 280, 160, 170)}, {1, 4, 9, P40(3, 800, 280, 190, 120)},
      {1, 6, 1, P40(3, 840, 280, 130, 170)}, {1, 7, 1, kNone},
      {0, 1, 2, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.press) + " frame " + std::to_string(c.frame));
    Clean();
    gEffectState.shotFromPress = static_cast<uint8_t>(c.press);
    gEffectState.shotFlashFrame = static_cast<uint8_t>(c.frame);
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    DrawPressShotFlash();
    if (c.piece.slot == 0) {
      EXPECT_EQ(CountLit(), 0);
    } else {
      EXPECT_TRUE(ShowsAt(c.piece, 150));
      EXPECT_EQ(CountLit(), 1600);
    }
  }
  // A shot fired normally runs the counter through 1..9 under the scene and
  // never draws the flash; a pressed one ends with its flag cleared.
  for (int press : {0, 1}) {
    SCOPED_TRACE(press);
    Clean();
    gEffectState.shotFromPress = static_cast<uint8_t>(press);
    gEffectState.shotFlashFrame = 1;
    std::vector<int> frames;
    // The limit of 20 ends the loop if the counter never returns to 0; the comparison of the
    // recorded frames then fails instead of the test hanging.
    while (gEffectState.shotFlashFrame != 0 && frames.size() < 20) {
      frames.push_back(gEffectState.shotFlashFrame);
      // Blackens what the previous DrawScene() left, so CountLit() sees nothing but the flash.
      DrawBox(0, 0, 340, 340, 0, 1);
      DrawPressShotFlash();
      if (press == 0) {
        EXPECT_EQ(CountLit(), 0);
      }
      // The flash is drawn directly above, before the scene moves the counter on.
      DrawScene();
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(gEffectState.shotFromPress, 0);
  }
}

TEST_F(SmallOverlays, TheThrowFlashStandsByFacingAndFadesOut) {
  // Opaque at first, then 200, 150 and 50 at frames 6, 7 and 9, and nothing from frame 10. Here
  // the cases set inputs only and DrawDirectionalFlash does the drawing.
  const std::vector<AlphaCase> cases = {
      {"facing 8, frame 1", [] { gHeroState.heroFacing = 8, gEffectState.throwFlashFrame = 1; }, P(17, 0, 1000, 80, 80, 190, 80), 255},
      {"facing 2, frame 6", [] { gHeroState.heroFacing = 2, gEffectState.throwFlashFrame = 6; }, P(17, 0, 1000, 80, 80, 90, 140), 200},
      {"facing 7, frame 7", [] { gHeroState.heroFacing = 7, gEffectState.throwFlashFrame = 7; }, P(17, 0, 1000, 80, 80, 140, 80), 150},
      {"facing 3, frame 9", [] { gHeroState.heroFacing = 3, gEffectState.throwFlashFrame = 9; }, P(17, 0, 1000, 80, 80, 170, 80), 50},
      {"frame 10", [] { gHeroState.heroFacing = 3, gEffectState.throwFlashFrame = 10; }, kNone, -1},
      {"no facing", [] { gHeroState.heroFacing = 5, gEffectState.throwFlashFrame = 1; }, kNone, -1},
  };
  ExpectAlphas(cases, Clean, DrawDirectionalFlash);
}

TEST_F(SmallOverlays, TheThrownItemFliesOnItsCellHalfACellBehindWhenAsked) {
  ItemIconCell icon{};
  // The icon's cell is looked up so the expectation follows the item table. Without it the later
  // checks mean nothing, so a failure stops the test.
  ASSERT_TRUE(FindItemIcon(600, &icon));
  struct Case {
    int facing, half;
    int x, y;
  };
  // The flight cell (22, 19): (240, 110).
  for (const Case& c : {Case{6, 0, 240, 110}, Case{6, 1, 220, 110}, Case{1, 1, 260, 90}, Case{8, 1, 240, 130}}) {
    SCOPED_TRACE(std::to_string(c.facing) + " half " + std::to_string(c.half));
    Clean();
    gItemState.selItemKind2 = 600;
    gHeroState.flightX = 22;
    gHeroState.flightY = 19;
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    // Half a cell is 20 pixels, taken against the facing on each axis. Facing 6 goes right, so x
    // drops from 240 to 220; facing 1 goes down and left, so the item stands 20 to the right and
    // 20 higher, at (260, 90).
    gEffectState.flightHalfStep = static_cast<uint8_t>(c.half);
    DrawThrownItem();
    EXPECT_EQ(DrawnPieces(), (Pieces{P40(icon.slot, icon.x, icon.y, c.x, c.y)}));
    // Clean() zeroed selItemKind, so the 600 was copied there from selItemKind2 by the draw.
    EXPECT_EQ(gItemState.selItemKind, 600);
  }
}

TEST_F(SmallOverlays, TheProjectileTakesItsPictureByKind) {
  struct Case {
    const char* name;
    int kind;
    std::function<void()> arm;
    Pieces want;
    int alpha = 255;
  };
  // The flight cell (21, 20): (200, 150); the direction frame 40.
  const std::vector<Case> cases = {
      {"400", 400, [] {}, {P40(34, 360, 400, 200, 150)}},
      {"407 with ability DISC 201", 407, [] { gItemState.equippedAbilityKind = 201; }, {P40(34, 40, 320, 200, 150)}},
      {"401", 401, [] {}, {P40(34, 360, 720, 200, 150)}},
      {"402", 402, [] {}, {P40(34, 360, 0, 200, 150)}},
      {"490", 490, [] {}, {P40(34, 360, 0, 200, 150)}},
      {"403", 403, [] {}, {P40(34, 360, 560, 200, 150)}},
      {"404", 404, [] {}, {P40(34, 360, 520, 200, 150)}},
      {"405", 405, [] {}, {P40(34, 360, 800, 200, 150)}},
      {"406", 406, [] {}, {P40(34, 360, 640, 200, 150)}},
      {"408", 408, [] {}, {P40(34, 360, 840, 200, 150)}},
      {"409", 409, [] {}, {P40(3, 680, 280, 200, 150)}},
      {"410", 410, [] {}, {P40(34, 360, 1200, 200, 150)}},
      {"410 while it digs", 410, [] { gEffectState.shotDigCounter = 2; }, {}},
      {"411", 411, [] {}, {P40(34, 360, 1120, 200, 150)}},
      {"412", 412, [] {}, {P40(3, 720, 520, 200, 150)}},
      {"413", 413, [] {}, {P40(34, 1080, 1280, 200, 150)}},
      {"415", 415, [] {}, {P40(34, 360, 1240, 200, 150)}},
      {"416 over the floor", 416, [] {}, {P40(34, 360, 1240, 200, 150)}},
      {"416 over a wall", 416, [] { gFloorState.tileMap[GridIndex(21, 20)] = kTileWall; }, {P40(14, 480, 200, 200, 150)}},
      {"417", 417, [] {}, {P40(34, 760, 240, 200, 150)}},
      {"698", 698, [] {}, {P40(34, 360, 440, 200, 150)}},
      {"699", 699, [] {}, {P40(34, 360, 880, 200, 150)}},
      {"a kind outside the table", 300, [] {}, {}},
      {"no kind", 0, [] {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    // Floor is put back for each case because the wall case changes this tile; arm() runs later
    // and can override it.
    gFloorState.tileMap[GridIndex(21, 20)] = 1;
    gHeroState.heroActionSprite = c.kind;
    // The frame offset is added to a base column that depends on the kind: 320 + 40 = 360 for
    // most, 1040 + 40 = 1080 for 413. For 417 it counts three times, 640 + 3 * 40 = 760.
    gEffectState.effectFrameX = 40;
    gHeroState.flightX = 21;
    gHeroState.flightY = 20;
    c.arm();
    DrawProjectileFlight();
    EXPECT_EQ(DrawnPieces(), c.want);
  }
  gFloorState.tileMap[GridIndex(21, 20)] = 1;
  // 487..489 are translucent.
  Clean();
  gHeroState.heroActionSprite = 488;
  gEffectState.effectFrameX = 40;
  gHeroState.flightX = 21;
  gHeroState.flightY = 20;
  DrawProjectileFlight();
  EXPECT_TRUE(ShowsAt(P40(34, 360, 680, 200, 150), 150));
  // The blend mode must be back to normal, or whatever is drawn next would be translucent too.
  EXPECT_EQ(BlendMode(), DX_BLENDMODE_NOBLEND);
}

TEST_F(SmallOverlays, TheProjectileFollowsItsSubStepsHalfStepsAndLob) {
  struct Case {
    const char* name;
    std::function<void()> arm;
    Piece want;
    int frameX;  // gEffectState.effectFrameX after the frame
  };
  // Kind 401; the flight cell (21, 20): (200, 150).
  const std::vector<Case> cases = {
      {"at the cell", [] {}, P40(34, 480, 720, 200, 150), 160},
      {"three sub-steps right", [] { gEffectState.shotSubStep = 3, gEffectState.shotDirection = 6; }, P40(34, 480, 720, 215, 150), 160},
      {"two sub-steps up-left", [] { gEffectState.shotSubStep = 2, gEffectState.shotDirection = 7; }, P40(34, 480, 720, 190, 140), 160},
      {"half a cell back from going up", [] { gEffectState.flightHalfStep = 1, gEffectState.shotDirection = 8; }, P40(34, 480, 720, 200, 170), 160},
      {"rising from the lob's start", [] { gEffectState.lobStep = 3, gEffectState.lobStartX = 19, gEffectState.lobStartY = 22; }, P40(34, 400, 720, 120, 120), 80},
      {"falling onto the landing cell", [] { gEffectState.lobStep = 22, gEffectState.lobLandX = 21, gEffectState.lobLandY = 23; }, P40(34, 320, 720, 200, 200), 0},
  };
  // A sub-step is 5 pixels along the direction, so three to the right give 200 + 15. The lob
  // replaces the flight cell by its own: start (19, 22) lies at (120, 230) and step 3 draws it 110
  // higher; landing cell (21, 23) lies at (200, 270) and step 22 draws it 70 higher.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    gHeroState.heroActionSprite = 401;
    gEffectState.effectFrameX = 160;
    gHeroState.flightX = 21;
    gHeroState.flightY = 20;
    c.arm();
    DrawProjectileFlight();
    EXPECT_EQ(DrawnPieces(), (Pieces{c.want}));
    // The lob chooses the frame itself and stores it, 80 while rising and 0 while falling; the
    // other cases keep the 160 set above.
    EXPECT_EQ(gEffectState.effectFrameX, c.frameX);
  }
}

TEST_F(SmallOverlays, TheRemovedMonsterFlashShakesAndFadesForKind123Only) {
  struct Case {
    int sprite, frame;
    Piece piece;
    int alpha;
  };
  // The monster's screen column 4 and row 3: (160, 110), 5 pixels right on even frames.
  const std::vector<Case> cases = {
      {123, 0, P40(11, 960, 240, 165, 110), 255}, {123, 3, P40(11, 960, 240, 160, 110), 255},
      {123, 7, P40(11, 960, 240, 160, 110), 180}, {123, 8, P40(11, 960, 240, 165, 110), 100},
      {123, 9, P40(11, 960, 240, 160, 110), 50},  {122, 3, kNone, -1},
      {123, 10, kNone, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sprite) + " frame " + std::to_string(c.frame));
    Clean();
    gHeroState.heroActionSprite = c.sprite;
    gEffectState.specialHitFrame = static_cast<uint8_t>(c.frame);
    // These are screen columns and rows, not map cells: 4 * 40 = 160 and 3 * 40 - 10 = 110.
    gHeroState.hitFxX = 4;
    gHeroState.hitFxY = 3;
    DrawSpecialShotEffect();
    if (c.alpha < 0) {
      EXPECT_EQ(CountLit(), 0);
    } else {
      EXPECT_TRUE(ShowsAt(c.piece, c.alpha));
      EXPECT_EQ(CountLit(), 1600);
    }
  }
}

// ---- The stand-in pictures ---------------------------------------------------------------

TEST(SmallOverlayStandIns, EveryCellTheseOverlaysReadHoldsAPicture) {
  // Keyed by the image slot the overlays draw from, so a rectangle in the list below can be looked
  // up by its first number.
  const std::map<int, standin::Image> sheets = {
      {3, standin::BuildCharacterSheet()}, {8, standin::BuildSystemSheet()},    {11, standin::BuildFigureSheet(false)},
      {14, standin::BuildMapObjectSheet()}, {17, standin::BuildMainSheet()},     {18, standin::BuildFixedMapSheet()},
      {34, standin::BuildBannerSheet()},
  };
  std::vector<SheetRect> rects = {{8, 400, 350, 340, 340}, {8, 400, 250, 340, 340}, {18, 1160, 1440, 340, 340},
                             {11, 1000, 80, 40, 40},   {11, 960, 240, 40, 40},   {17, 0, 1000, 80, 80},
                             {14, 480, 200, 40, 40},   {3, 680, 280, 40, 40},    {3, 720, 520, 40, 40}};
  for (int k = 0; k < 5; ++k) rects.push_back({3, 1320 + 40 * k, 200, 40, 40});
  for (int k = 0; k < 3; ++k) rects.push_back({3, 760 + 40 * k, 280, 40, 40});
  // Just the rows of the large swing vary with the attack kind; 640 serves both 204 and 308.
  for (int top : {1120, 1280, 640, 600, 2120}) rects.push_back({11, 960, top, 40, 40});
  // The projectile for every direction frame e (0..280).
  for (int e = 0; e <= 280; e += 40) {
    // These rows share the base column 320; the three kinds of source with other columns follow
    // separately.
    for (int top : {400, 720, 0, 560, 520, 800, 640, 840, 1200, 1120, 1240, 680, 440, 880})
      rects.push_back({34, e + 320, top, 40, 40});
    rects.push_back({34, e, 320, 40, 40});
    rects.push_back({34, e + 1040, 1280, 40, 40});
    // This strip advances three cells per direction, so the last frame reads x = 3 * 280 + 640 =
    // 1480.
    rects.push_back({34, 3 * e + 640, 240, 40, 40});
  }
  ExpectRectsHoldPictures(sheets, rects);
}

// A review capture of the stand-in pictures: the large swing of DISC 122, a
// thrown item with its flash, a projectile, the letterbox bars half up.
TEST_F(SmallOverlays, StandInCapture) {
  InstallStandIns();
  gResourceState.images[17] = scenetest::ToGraph(standin::BuildMainSheet());
  Clean();
  gItemState.equippedAttackKind = 122;
  gHeroState.heroFacing = 6;
  gEffectState.attackAnimStep = 4;
  DrawHeroSwing();
  gEffectState.throwFlashFrame = 2;
  DrawDirectionalFlash();
  gItemState.selItemKind2 = 600;
  gHeroState.flightX = 18;
  gHeroState.flightY = 21;
  DrawThrownItem();
  gHeroState.heroActionSprite = 405;
  gEffectState.effectFrameX = 120;
  // The thrown item and the projectile read the same flight cell, so it is moved between the two
  // draws to keep the pictures apart.
  gHeroState.flightX = 22;
  gHeroState.flightY = 22;
  DrawProjectileFlight();
  // The bars come last so that they lie over the other pictures.
  gEffectState.letterbox = 6;
  DrawLetterboxBars();
  EXPECT_GT(CountLit(), 20000);
  Save("small_standin_swing_throw_shot.png");
}

}  // namespace
}  // namespace figtest
