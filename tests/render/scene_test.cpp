// The scene compositor: its layers in their order (read back as pixels of
// test pictures), the time-stop passes, the onset circle, the left-half
// collapse, the mirror, the rain, and the counters it steps after drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "discs/discs_state.h"
#include "effects/action_overlays.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "render/scene_fixture.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"

namespace scenetest {
namespace {

// Checks DrawScene from the outside: a test writes flags into the global state structs, draws
// frames, then reads pixels back from the canvas or counters back from the same structs.
// SceneLayers paints a room of known colours, so an expected pixel can be worked out from its
// position alone, and CollapseTest swaps that room for one flat colour to follow sliding columns.
// CounterTest and the tests after it look at what a frame leaves behind in the counters. Since the
// state is global and DrawScene steps it, flags have to be set after SetUp and before the frame
// that should show them.
constexpr uint32_t kBlack = 0;

// Adds known terrain and two cell-ID sheets to the reset world. The room spans cells 14 to 26 both
// ways, more than the 340 by 340 view shows at rest, so no wall reaches the screen.
class SceneLayers : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The sheets are static, so they are made once and shared by the tests of a run. Only the
    // handles are stored again at each SetUp, after the base SetUp has run.
    static const int systemSheet = MakeCellIdSheet(800, 1200, 4);
    static const int fixedMap = MakeCellIdSheet(1600, 1800, 5);
    gResourceState.images[8] = systemSheet;
    gResourceState.images[18] = fixedMap;
    // A room round the hero; the hero's cell in picture 2, the rest in picture 0.
    Paint(14, 14, std::vector<std::string>(13, std::string(13, '.')));
    // The hero stands on (20, 20), which is drawn at 160..199 on both axes. Its differing colour
    // gives the otherwise uniform room a landmark, which the mirror test needs to see a flip.
    gFloorState.tileVariantGrid[GridIndex(20, 20)] = 9;
  }
  // The terrain's colour at a screen point of the room at rest.
  static uint32_t Room(int x, int y) {
    // The upper bounds are exclusive: x 199 still belongs to the hero's cell and x 200 to the next
    // one.
    return (x >= 160 && x < 200 && y >= 160 && y < 200) ? CellColour(2) : CellColour(0);
  }
  // The pixel of the system sheet's black area (at (400, 350)) for screen point (x, y).
  static uint32_t Veil(int x, int y) { return SheetColour(4, (400 + x) / 40, (350 + y) / 40); }
};

// The points take in both extreme corners of the view, the inside of the hero's cell, and (200,
// 199), the first column to the right of that cell.
TEST_F(SceneLayers, PlainFrameIsTheTerrainAndEndsOnTheCanvas) {
  DrawScene();
  // The draw target is global, so a frame that ended on a work screen would send later drawing
  // there.
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
  for (Point p : {Point{0, 0}, Point{165, 170}, Point{339, 339}, Point{200, 199}}) {
    EXPECT_EQ(CanvasPx(p.x, p.y), Room(p.x, p.y)) << p.x << "," << p.y;
  }
}

TEST_F(SceneLayers, BlindnessVeilsTheWorldAtAlpha100) {
  gHeroState.heroBlind = 1;
  DrawScene();
  for (Point p : {Point{5, 5}, Point{170, 170}, Point{330, 300}}) {
    EXPECT_EQ(CanvasPx(p.x, p.y), Blend(Veil(p.x, p.y), Room(p.x, p.y), 100)) << p.x << "," << p.y;
  }
  // Each of the two blindness fields must bring the veil by itself, so the first is cleared before
  // the second is set.
  gHeroState.heroBlind = 0;
  gHeroState.heroBlindSensing = 2;
  DrawScene();
  EXPECT_EQ(CanvasPx(5, 5), Blend(Veil(5, 5), Room(5, 5), 100));
}

// The status line, the HP bar and the mini-map are drawn over the veil: a
// blind hero still reads them. Their pixels are the ones the HUD and the map
// change; each is the same blind or not, while the world round them darkens.
TEST_F(SceneLayers, BlindnessLeavesTheHudAndTheMiniMapUnveiled) {
  gHeroState.heroHp = 37;
  gHeroState.heroMaxHp = 80;
  gHeroState.heroLevel = 4;
  gResourceState.colorRed = GetColor(200, 0, 0);
  gResourceState.colorGreen = GetColor(0, 200, 0);
  gRunState.mapColor = GetColor(90, 90, 250);
  gRunState.mapAlpha = 128;  // an opaque map: its pixels do not mix with the world
  for (int x = 14; x <= 26; ++x) gFloorState.automap[GridIndex(x, 20)] = 1;
  // Copies the whole view after one frame, row by row, so index i means the same screen point in
  // each of the three copies.
  auto frame = [] {
    DrawScene();
    std::vector<uint32_t> px;
    for (int y = 0; y < 340; ++y)
      for (int x = 0; x < 340; ++x) px.push_back(CanvasPx(x, y));
    return px;
  };
  // This frame has to come first, while the HUD and the map are still hidden; it is the reference
  // that tells their pixels from the world's.
  const std::vector<uint32_t> world = frame();  // HUD and map hidden
  gRenderState.hudHidden = 0;
  gRenderState.miniMapSwitch = 0;
  const std::vector<uint32_t> seeing = frame();
  gHeroState.heroBlind = 1;
  const std::vector<uint32_t> blind = frame();
  int hudPixels = 0, veiled = 0, changed = 0;
  for (size_t i = 0; i < world.size(); ++i) {
    // A HUD pixel that happens to have the world's colour cannot be told apart and counts as
    // world. It does no harm, because the limits below leave room for it.
    if (seeing[i] != world[i]) {
      ++hudPixels;
      changed += blind[i] != seeing[i] ? 1 : 0;
    } else {
      veiled += blind[i] != seeing[i] ? 1 : 0;
    }
  }
  // At 6 pixels a cell, the 13 mapped cells cover at most 78 by 6 = 468 pixels; the bar and the
  // status line add to that.
  EXPECT_GT(hudPixels, 400) << "the bar and the map's row are on the frame";
  EXPECT_EQ(changed, 0) << "no pixel of the HUD or the map is veiled";
  // The view has 340 * 340 = 115600 pixels, so the limit of 90000 leaves 25600 for the HUD, the
  // map and points the veil does not change.
  EXPECT_GT(veiled, 300 * 300) << "the world is";
}

// A scene behind its letterbox bars shows the world it stages: the mini-map
// that play lays over the room stays off between the bars, and comes back
// with play.
TEST_F(SceneLayers, LetterboxedSceneShowsNoMiniMapBetweenItsBars) {
  gRenderState.miniMapSwitch = 0;
  gRunState.mapColor = GetColor(90, 90, 250);
  gRunState.mapAlpha = 128;  // opaque
  for (int x = 14; x <= 26; ++x) gFloorState.automap[GridIndex(x, 20)] = 1;  // map row 20: y 120..125
  // The middle of map cell (16, 20), at 6 pixels a cell: screen point (99, 123). It lies in the
  // room outside the hero's cell, so the terrain there is picture 0.
  const Point mapped{6 * 16 + 3, 6 * 20 + 3};
  DrawScene();
  EXPECT_NE(CanvasPx(mapped.x, mapped.y), Room(mapped.x, mapped.y)) << "play shows the map";
  // Both a barely begun letterbox and a far advanced one must hide the map, so the hiding may not
  // wait for the bars to reach full height. Row 2 is already inside the top bar at level 1.
  for (int level : {1, 10}) {
    gEffectState.letterbox = static_cast<uint8_t>(level);
    DrawScene();
    EXPECT_EQ(CanvasPx(mapped.x, mapped.y), Room(mapped.x, mapped.y)) << "level " << level;
    EXPECT_EQ(CanvasPx(mapped.x, 2), 0x010101u) << "the top bar";
  }
  gEffectState.letterbox = 0;
  DrawScene();
  EXPECT_NE(CanvasPx(mapped.x, mapped.y), Room(mapped.x, mapped.y));
}

TEST_F(SceneLayers, BlackoutIsNearBlackAndDarkensTheSnapshot) {
  gRenderState.sceneBlackout = 1;
  DrawScene();
  EXPECT_EQ(CanvasPx(170, 170), 0x010101u);
  // Screen 36 holds the frame's snapshot. The same near black there shows that the blackout is
  // part of what gets copied, not something laid over the canvas alone.
  EXPECT_EQ(Px(gResourceState.images[36], 170, 170), 0x010101u);
}

TEST_F(SceneLayers, ZoomCursorIsDrawnOverTheGreyWorldInColour) {
  gDiscState.zoomLevel = 3;
  // Column 2 and row 3 put the cursor's cell at x 80..119 and y 120..159.
  gDiscState.dropCellCol = 2;
  gDiscState.dropCellRow = 3;
  gHeroState.heroTimeStop = 1;
  DrawScene();
  EXPECT_EQ(CanvasPx(85, 125), SheetColour(5, 1120 / 40, 1520 / 40));
  // (125, 85) is in column 3, row 2, the cell the cursor would cover if column and row were
  // swapped. It must show plain grey terrain.
  EXPECT_EQ(CanvasPx(125, 85), Grey(Room(125, 85)));
}

TEST_F(SceneLayers, HeroTimeStopGreysTheWorldDrawnIntoScreen24) {
  gHeroState.heroTimeStop = 1;
  gHeroState.heroBlind = 1;
  DrawScene();
  // The world is drawn into another screen during a time stop, so the target has to be switched
  // back before the frame ends.
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
  // The world (terrain and the veil) went to screen 24, its grey copy to 25
  // and onto the canvas.
  const uint32_t world = Blend(Veil(30, 40), Room(30, 40), 100);
  EXPECT_EQ(Px(gResourceState.images[24], 30, 40), world);
  EXPECT_EQ(Px(gResourceState.images[25], 30, 40), Grey(world));
  EXPECT_EQ(CanvasPx(30, 40), Grey(world));
  // A second point, inside the hero's cell, shows that the grey pass takes in the hero's cell as
  // well as the plain room.
  EXPECT_EQ(CanvasPx(170, 175), Grey(Blend(Veil(170, 175), CellColour(2), 100)));
}

TEST_F(SceneLayers, MonsterTimeStopGreysTheWorldAndLeavesTheStopperFlagClear) {
  gHeroState.timeStopTurns = 3;
  gHeroState.timeStopper = 1;
  DrawScene();
  EXPECT_EQ(CanvasPx(30, 40), Grey(Room(30, 40)));
  // The flag is global and would still be set when the next frame starts, so it has to be 0 once
  // DrawScene returns.
  EXPECT_EQ(gRenderState.drawStopperOnly, 0);
  // Both stops at once: one grey pass, the same picture.
  gHeroState.heroTimeStop = 1;
  DrawScene();
  EXPECT_EQ(CanvasPx(30, 40), Grey(Room(30, 40)));
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
}

TEST_F(SceneLayers, GreyPassFollowsItsFormula) {
  // White stays white; pure red, green and blue give 76, 150 and 27.
  std::vector<unsigned char> px(340 * 340 * 4, 0);
  const unsigned char colours[4][3] = {{255, 255, 255}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}};  // B, G, R
  // 76 + 150 + 27 is only 253, yet white gives 255. The weighted sum therefore loses its fraction
  // once, at the end; dropping it channel by channel would turn white into 253.
  const unsigned char want[4] = {255, 76, 150, 27};
  // The fourth byte starts at 7 so that the check for 0 below proves the pass writes it. The comma
  // keeps both steps inside the loop body.
  for (int i = 0; i < 4; ++i) std::memcpy(&px[4 * i], colours[i], 3), px[4 * i + 3] = 7;
  // The call takes no size, so the buffer must hold the full 340 * 340 pixels of 4 bytes each.
  ConvertToGreyscale(px.data());
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(px[4 * i], want[i]) << i;
    EXPECT_EQ(px[4 * i + 1], want[i]) << i;
    EXPECT_EQ(px[4 * i + 2], want[i]) << i;
    EXPECT_EQ(px[4 * i + 3], 0) << i;
  }
  // The last pixel of the 340 by 340 picture is converted too.
  unsigned char* last = &px[(340 * 340 - 1) * 4];
  last[0] = 0, last[1] = 0, last[2] = 255;
  // The pass runs over the entire buffer again, including the pixels it already greyed, so only
  // the last pixel is compared afterwards.
  ConvertToGreyscale(px.data());
  EXPECT_EQ(last[0], 76);
}

TEST_F(SceneLayers, OnsetCircleTurnsColoursOverInsideRadiusFourTimesTheStep) {
  gRenderState.timeStopOnsetStep = 10;  // radius 40 round (180, 170)
  DrawScene();
  // Works from the green channel alone and writes the result to the three channels. Green 0x60
  // gives 256 - 96 = 160, or 0xA0. Green 0 gives 256, which the mask brings back to 0, so black
  // stays black and does not become white.
  auto turned = [](uint32_t c) {
    const uint32_t v = (256 - (c >> 8 & 255)) & 255;
    return v << 16 | v << 8 | v;
  };
  // The edge is exclusive: a point 39 pixels from the centre (1521 < 1600 squared) is turned over,
  // one at exactly 40 is not. The pairs below check this in the four directions.
  EXPECT_EQ(CanvasPx(180, 209), turned(Room(180, 209)));
  EXPECT_EQ(CanvasPx(180, 210), Room(180, 210));
  EXPECT_EQ(CanvasPx(219, 170), turned(Room(219, 170)));
  EXPECT_EQ(CanvasPx(220, 170), Room(220, 170));
  EXPECT_EQ(CanvasPx(141, 170), turned(Room(141, 170)));
  EXPECT_EQ(CanvasPx(140, 170), Room(140, 170));
  EXPECT_EQ(CanvasPx(180, 131), turned(Room(180, 131)));
  EXPECT_EQ(CanvasPx(180, 130), Room(180, 130));
  // With the hero's time stop the circle is drawn into the world (screen 24
  // drawn onto itself) and greyed with it.
  ResetSceneWorld();
  // The reset leaves the floor all wall, so the fixture's own SetUp has to run again to repaint
  // the room and hook up the sheets.
  SetUp();
  gRenderState.timeStopOnsetStep = 10;
  gHeroState.heroTimeStop = 1;
  DrawScene();
  // This point is 30 pixels from the centre and the next one 45, on either side of the radius of
  // 40. The turning over must come before the greying; the other order would give a different
  // colour.
  EXPECT_EQ(CanvasPx(180, 200), Grey(turned(Room(180, 200))));
  EXPECT_EQ(CanvasPx(180, 215), Grey(Room(180, 215)));
}

// The left-half collapse over a uniform picture (the blackout box in a visible
// colour): which columns of a row hold the picture after one frame.
class CollapseTest : public SceneLayers {
 protected:
  // Differs from black and from the near black of the normal box, so a slid column, a cleared one
  // and a wrongly mixed one can be told apart.
  static constexpr uint32_t kC = 0x5A7896;
  // Rows to compare whole (clear of the HP bar under the status line).
  static constexpr int kRows[] = {0, 1, 2, 60, 61, 137, 138, 213, 250, 338, 339};
  void SetUp() override {
    SceneLayers::SetUp();
    // The blackout box is filled with this colour, so replacing it turns the whole frame into one
    // flat picture. The value is stored directly as 0xRRGGBB.
    gResourceState.colorNearBlack = static_cast<int32_t>(kC);
    gRenderState.sceneBlackout = 1;
    // The left half only goes dark while these turns last; the collapse step then says how far the
    // slide has come.
    gHeroState.leftHalfDarkTurns = 5;
  }
  // The row as a string of '#' (picture) and '.' (black) for x in [0, n).
  static std::string Row(int y, int n) {
    std::string s;
    // A pixel of some third colour becomes '?', which no expected string contains, so blending or
    // stray drawing fails the comparison.
    for (int x = 0; x < n; ++x) s += CanvasPx(x, y) == kC ? '#' : CanvasPx(x, y) == kBlack ? '.' : '?';
    return s;
  }
  // Spells out an expected row from its runs. The counts have to add up to the width passed to
  // Row, or the strings differ in length.
  static std::string Runs(std::initializer_list<std::pair<char, int>> runs) {
    std::string s;
    for (auto [c, n] : runs) s += std::string(static_cast<size_t>(n), c);
    return s;
  }
};

TEST_F(CollapseTest, FirstStepMovesOnlyTheFirstSixteenColumns) {
  // Step 1 moves the first group by one slide factor: in row 0, column 15 goes to 15 - 4.656 =
  // 10.344, which is pixel 10.
  gRenderState.leftHalfCollapseStep = 1;
  DrawScene();
  // Row 0 slides 4.656 a step: columns 4..15 land on 0..10; 11..15 are left black.
  EXPECT_EQ(Row(0, 40), Runs({{'#', 11}, {'.', 5}, {'#', 24}}));
  // The bottom rows slide 1.8: columns 1..15 land on 0..13.
  EXPECT_EQ(Row(339, 40), Runs({{'#', 14}, {'.', 2}, {'#', 24}}));
  // Columns from 16 on belong to later groups and must not move yet, whatever the row's factor.
  for (int y : kRows) EXPECT_EQ(Row(y, 340).substr(16), std::string(324, '#')) << y;
}

TEST_F(CollapseTest, LaterGroupsSlideOverTheBlackOfTheGoneOnes) {
  // The first group uses up steps 1 to 8. In row 0, column 16 goes to 11.344 and column 31 to
  // 26.344, so the picture holds 11..26, and 27..31 are left black.
  gRenderState.leftHalfCollapseStep = 9;  // columns 16..31 at k 1, 0..15 gone
  DrawScene();
  EXPECT_EQ(Row(0, 40), Runs({{'.', 11}, {'#', 16}, {'.', 5}, {'#', 8}}));
  EXPECT_EQ(Row(339, 40), Runs({{'.', 14}, {'#', 16}, {'.', 2}, {'#', 8}}));
}

TEST_F(CollapseTest, LastGroupSlidesAndEverythingLeftOfItIsBlack) {
  // In row 0, column 120 goes to 115.344 and column 179 to 174.344, so 60 columns fill 115..174.
  // Column 180 starts the right half, which never slides.
  gRenderState.leftHalfCollapseStep = 172;  // columns 120..179 at k 1, 0..119 gone
  DrawScene();
  EXPECT_EQ(Row(0, 200), Runs({{'.', 115}, {'#', 60}, {'.', 5}, {'#', 20}}));
  EXPECT_EQ(Row(339, 200), Runs({{'.', 118}, {'#', 60}, {'.', 2}, {'#', 20}}));
}

TEST_F(CollapseTest, AfterTheCollapseExactlyTheLeftHalfIsBlack) {
  // Step 0 with dark turns remaining means the slide is over, not that it has yet to start: the
  // left 180 columns are plain black.
  gRenderState.leftHalfCollapseStep = 0;
  DrawScene();
  for (int y : kRows) EXPECT_EQ(Row(y, 340), Runs({{'.', 180}, {'#', 160}})) << y;
  // Once the turns run out the left half comes back in the next frame; nothing of the black may be
  // left.
  gHeroState.leftHalfDarkTurns = 0;
  DrawScene();
  EXPECT_EQ(Row(170, 340), std::string(340, '#'));
}

// The table has one factor per screen row, in pixels a step. Its fall flattens on the way down:
// from row 0 to 40 it averages (4.656 - 3.490) / 40 = 0.029 a row, from row 107 to 167 only 0.41 /
// 60 = 0.007.
TEST(LeftHalfSlideFactors, FallFromTopToBottomThroughTheirPoints) {
  EXPECT_FLOAT_EQ(kLeftHalfSlideFactors[0], 4.656f);
  EXPECT_FLOAT_EQ(kLeftHalfSlideFactors[40], 3.490f);
  EXPECT_FLOAT_EQ(kLeftHalfSlideFactors[69], 2.820f);
  EXPECT_FLOAT_EQ(kLeftHalfSlideFactors[106], 2.210f);
  EXPECT_FLOAT_EQ(kLeftHalfSlideFactors[107], 2.210f);
  for (int i = 167; i < kLeftHalfSlideRows; ++i) EXPECT_FLOAT_EQ(kLeftHalfSlideFactors[i], 1.8f) << i;
  // Equal neighbours are allowed, as at rows 106 and 107 and along the flat stretch from 167 on.
  for (int i = 1; i < kLeftHalfSlideRows; ++i) EXPECT_LE(kLeftHalfSlideFactors[i], kLeftHalfSlideFactors[i - 1]) << i;
  // Steeper at the top than at the bottom.
  EXPECT_GT(kLeftHalfSlideFactors[0] - kLeftHalfSlideFactors[10], kLeftHalfSlideFactors[150] - kLeftHalfSlideFactors[160]);
}

TEST_F(SceneLayers, MirrorFlipsTheWorldButNotTheBannerDrawnAfterIt) {
  gMonsterState.mirrorCaptor = 1;
  gRenderState.deathBannerOn = 1;
  gRenderState.deathBannerX = 40;
  DrawScene();
  // The hero's cell (160..199) lands on 140..179.
  EXPECT_EQ(CanvasPx(145, 170), CellColour(2));
  // The mirror sends x to 339 - x, so this point shows source column 144, left of the hero's cell.
  // Without the flip it would be inside that cell.
  EXPECT_EQ(CanvasPx(195, 170), CellColour(0));
  // The banner, source (40, 0) of the system sheet, reads left to right.
  EXPECT_EQ(CanvasPx(41, 295), SheetColour(4, 1, 0));
  EXPECT_EQ(CanvasPx(268, 295), SheetColour(4, (40 + 228) / 40, 0));
}

TEST_F(SceneLayers, MirrorFlipsTheDarkLeftHalfToTheRight) {
  gMonsterState.mirrorCaptor = 1;
  gHeroState.leftHalfDarkTurns = 3;
  DrawScene();
  // Source column 180, the first one that is not dark, lands on 339 - 180 = 159. The dark columns
  // 0..179 land on 160..339, so the collapse must be drawn before the flip.
  EXPECT_EQ(CanvasPx(159, 100), Room(339 - 159, 100));
  EXPECT_EQ(CanvasPx(160, 100), kBlack);
  EXPECT_EQ(CanvasPx(339, 339), kBlack);
}

TEST_F(SceneLayers, DeathBannerSlidesInAtItsX) {
  gRenderState.deathBannerOn = 1;
  // Only 35 of the banner's columns fit at this x; the rest runs off the right edge. The last
  // visible one is source column 40 + 34 = 74, in block 1.
  gRenderState.deathBannerX = 305;
  DrawScene();
  EXPECT_EQ(CanvasPx(305, 290), SheetColour(4, 1, 0));
  EXPECT_EQ(CanvasPx(304, 290), Room(304, 290));
  EXPECT_EQ(CanvasPx(339, 329), SheetColour(4, (40 + 34) / 40, 0));
}

// The mark is found by counting white pixels in its box, since neither picture of the room is
// white. It shows for blink values 0 to 2 and is off for 3 to 5.
TEST_F(SceneLayers, MoreMarkBlinksWithTheWaitKey) {
  auto marked = [] {
    int white = 0;
    for (int y = 293; y < 313; ++y)
      for (int x = 160; x < 182; ++x) white += CanvasPx(x, y) == 0xFFFFFFu;
    return white;
  };
  gFrameState.waitKeyMark = 1;
  for (int blink = 0; blink <= 5; ++blink) {
    // Set afresh before each frame, so the result depends on this value and not on what an earlier
    // frame left.
    gFrameState.waitKeyBlink = static_cast<uint8_t>(blink);
    DrawScene();
    if (blink <= 2) {
      EXPECT_GT(marked(), 10) << blink;
    } else {
      EXPECT_EQ(marked(), 0) << blink;
    }
  }
  gFrameState.waitKeyMark = 0;
  gFrameState.waitKeyBlink = 0;
  DrawScene();
  EXPECT_EQ(marked(), 0);
}

TEST_F(SceneLayers, RainDrawsFiveStreaksFromFifteenDraws) {
  gDiscState.raining = 1;
  std::vector<KitDraw> script;
  // Each streak takes three draws in this order: x, top y, and what is added to a length of 100.
  // For i = 4 they are 170, 24 and 20, a streak of 120 pixels from y 24 to 143.
  for (int i = 0; i < 5; ++i) script.insert(script.end(), {10 + 40 * i, 20 + i, 5 * i});
  KitScriptRand(script);
  DrawScene();
  for (int i = 0; i < 5; ++i) {
    const int x = 10 + 40 * i, y = 20 + i, len = 100 + 5 * i;
    EXPECT_EQ(CanvasPx(x, y), 0x505050u) << i;
    EXPECT_EQ(CanvasPx(x, y + len - 1), 0x505050u) << i;
    EXPECT_NE(CanvasPx(x, y + len), 0x505050u) << i;
    EXPECT_NE(CanvasPx(x, y - 1), 0x505050u) << i;
  }
  // The script is global to the kit, so it is ended here to keep it out of later tests. The checks
  // above use EXPECT, which lets the test go on to this line after a failure.
  KitEndRandScript();
}

// ---- The counters stepped after drawing ------------------------------------

struct CounterCase {
  // Also becomes part of the test's name, so it must stay unique after its other characters are
  // turned into underscores.
  const char* name;
  // Called in the test body, after the fixture has reset the world; setting the state while the
  // table is built would be undone.
  std::function<void()> start;
  std::function<int()> value;
  int framesToLast;   // frames after which the counter holds its last value
  int last;           // that value; one more frame ends it at 0
  std::function<bool()> endsWith;  // what else the end clears (true when fine)
};

class CounterTest : public SceneTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterTest, RunsItsFramesAndEnds) {
  const CounterCase& c = GetParam();
  c.start();
  // For the attack figure, 10 frames take the counter from 1 to 11, and the frame after that must
  // bring it to 0. Checking both sides catches a counter that ends one frame early or late.
  for (int i = 0; i < c.framesToLast; ++i) DrawScene();
  EXPECT_EQ(c.value(), c.last) << c.name;
  DrawScene();
  EXPECT_EQ(c.value(), 0) << c.name;
  // An empty function, written {} in the table, means the case has nothing else to check; calling
  // it would throw.
  if (c.endsWith) {
    EXPECT_TRUE(c.endsWith()) << c.name;
  }
}

// Counters started at 1 reach their last value in one frame fewer than that value, those started
// at 0 in just as many. The clocks with an empty start run by themselves in periods of 6 or 12
// frames. The trap step has no limit of its own: 250 + 5 = 255, and the next step wraps to 0.
INSTANTIATE_TEST_SUITE_P(
    Epilogue, CounterTest,
    ::testing::Values(
        CounterCase{"attack figure", [] { gEffectState.attackAnimStep = 1; }, [] { return int{gEffectState.attackAnimStep}; }, 10, 11, {}},
        CounterCase{"monster effect", [] { gRenderState.monsterFxFrame = 1; }, [] { return gRenderState.monsterFxFrame; }, 13, 14, {}},
        CounterCase{"hit effect", [] { gRenderState.hitFxFrame = 1, gRenderState.hitFxSmall = 1; }, [] { return gRenderState.hitFxFrame; }, 13, 14,
                    [] { return gRenderState.hitFxSmall == 0; }},
        CounterCase{"shot flash", [] { gRenderState.heroFormStep = 1; }, [] { return int{gRenderState.heroFormStep}; }, 8, 9, {}},
        CounterCase{"acting monster", [] { gRenderState.enemyPoseStep = 1; }, [] { return gRenderState.enemyPoseStep; }, 8, 9, {}},
        CounterCase{"launch flash", [] { gEffectState.shotFlashFrame = 1, gEffectState.shotFromPress = 1; },
                    [] { return int{gEffectState.shotFlashFrame}; }, 8, 9, [] { return gEffectState.shotFromPress == 0; }},
        CounterCase{"title card", [] { gRenderState.titleCardVisible = 1, gRenderState.titleCardFrame = 0; },
                    [] { return int{gRenderState.titleCardFrame}; }, 19, 19, [] { return gRenderState.titleCardVisible == 0; }},
        CounterCase{"throw flash", [] { gEffectState.throwFlashFrame = 1; }, [] { return int{gEffectState.throwFlashFrame}; }, 8, 9, {}},
        CounterCase{"removed-monster flash", [] { gEffectState.specialHitOn = 1, gEffectState.specialHitFrame = 0; },
                    [] { return int{gEffectState.specialHitFrame}; }, 9, 9, [] { return gEffectState.specialHitOn == 0; }},
        CounterCase{"ball phase", [] { gRenderState.playerBallState = 1; }, [] { return int{gRenderState.playerBallPhase}; }, 25, 25, {}},
        CounterCase{"recoil", [] { gRenderState.heroRecoilOn = 1, gRenderState.maxHpRaisedPose = 1; }, [] { return int{gRenderState.heroRecoilStep}; },
                    9, 9, [] { return gRenderState.heroRecoilOn == 0 && gRenderState.maxHpRaisedPose == 0; }},
        CounterCase{"plane phase", [] { gEffectState.planeShotFxMode = 10; }, [] { return int{gEffectState.planeFxPhase}; }, 9, 9, {}},
        CounterCase{"item effect phase", [] { gRenderState.heroItemFxKind = 3; }, [] { return int{gRenderState.heroItemFxPhase}; }, 5, 5, {}},
        CounterCase{"now playing", [] { gSoundState.nowPlayingTimer = 1; }, [] { return int{gSoundState.nowPlayingTimer}; }, 98, 99, {}},
        CounterCase{"sound volume notice", [] { gSoundState.soundVolumeNoticeTimer = 1; },
                    [] { return int{gSoundState.soundVolumeNoticeTimer}; }, 28, 29, {}},
        CounterCase{"music volume notice", [] { gSoundState.musicVolumeNoticeTimer = 1; },
                    [] { return int{gSoundState.musicVolumeNoticeTimer}; }, 28, 29, {}},
        CounterCase{"music off notice", [] { gSoundState.bgmOffNoticeTimer = 1; }, [] { return int{gSoundState.bgmOffNoticeTimer}; }, 28,
                    29, {}},
        CounterCase{"music on notice", [] { gSoundState.bgmOnNoticeTimer = 1; }, [] { return int{gSoundState.bgmOnNoticeTimer}; }, 28, 29,
                    {}},
        CounterCase{"message window", [] {
                      gFrameState.messageVisible = 1;
                      std::strcpy(gFrameState.messageLines[0], "abc");
                      // Text in two separate lines shows that the end clears the whole table, not
                      // just its first line.
                      std::strcpy(gFrameState.messageLines[5], "def");
                    },
                    [] { return int{gFrameState.messageAge}; }, 40, 40,
                    [] {
                      static const char zero[sizeof gFrameState.messageLines] = {};
                      // Compares each byte of the table, so text left behind a terminator would be
                      // noticed too.
                      return gFrameState.messageVisible == 0 && std::memcmp(gFrameState.messageLines, zero, sizeof zero) == 0;
                    }},
        CounterCase{"frame phase", [] {}, [] { return int{gRenderState.framePhase}; }, 5, 5, {}},
        CounterCase{"tile tick", [] {}, [] { return int{gRenderState.tileAnimTick}; }, 11, 11, {}},
        CounterCase{"object phase", [] {}, [] { return gRenderState.objectAnimPhase; }, 5, 5, {}},
        CounterCase{"hero tick", [] {}, [] { return gRenderState.heroAnimTick; }, 11, 11, {}},
        CounterCase{"trap step wraps as a byte", [] { gEffectState.hitFxFront = 1, gFloorState.trapAnimStep = 250; },
                    [] { return gFloorState.trapAnimStep; }, 5, 255, {}}),
    [](const ::testing::TestParamInfo<CounterCase>& info) {
      std::string n;
      // GoogleTest accepts only letters, digits and underscores here, so "removed-monster flash"
      // becomes removed_monster_flash. The cast is needed because isalnum is undefined for
      // negative char values.
      for (const char* s = info.param.name; *s; ++s) n += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
      return n;
    });

TEST_F(SceneTest, MessageWaitingForAKeyNeverAgesOut) {
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 7;
  gFrameState.waitKeyMark = 1;
  for (int i = 0; i < 100; ++i) DrawScene();
  EXPECT_EQ(gFrameState.messageVisible, 1);
  EXPECT_EQ(gFrameState.messageAge, 7);
  gFrameState.waitKeyMark = 0;
  // The age goes on from 7, not from 0: 7 + 33 = 40 is the last age at which the window stays, and
  // the frame after it closes it.
  for (int i = 0; i < 33; ++i) DrawScene();
  EXPECT_EQ(gFrameState.messageVisible, 1);
  DrawScene();
  EXPECT_EQ(gFrameState.messageVisible, 0);
}

TEST_F(SceneTest, NowPlayingSilencesTheMusicNoticesAndVolumeNoticesGoOn) {
  gSoundState.nowPlayingTimer = 5;
  gSoundState.bgmOffNoticeTimer = 3;
  gSoundState.bgmOnNoticeTimer = 4;
  gSoundState.soundVolumeNoticeTimer = 2;
  DrawScene();
  EXPECT_EQ(gSoundState.bgmOffNoticeTimer, 0);
  EXPECT_EQ(gSoundState.bgmOnNoticeTimer, 0);
  EXPECT_EQ(gSoundState.soundVolumeNoticeTimer, 3);
  gSoundState.bgmOnNoticeTimer = 4;  // set again while the notice runs: cleared again
  DrawScene();
  EXPECT_EQ(gSoundState.bgmOnNoticeTimer, 0);
  // Two frames have taken it from 5 to 7: clearing the music notices does not hold up the timer
  // itself.
  EXPECT_EQ(gSoundState.nowPlayingTimer, 7);
}

TEST_F(SceneTest, CallWithEveryFlagClearStepsOnlyTheClocksAndTheMessageAge) {
  // Monster slots count from 1, so a count of 2 means slots 1 and 2.
  gFloorState.monsterCount = 2;
  gFloorState.monsters[1].kind = 5;
  gFloorState.monsters[2].kind = 0;  // an empty slot is not stepped
  DrawScene();
  EXPECT_EQ(gRenderState.framePhase, 1);
  EXPECT_EQ(gRenderState.tileAnimTick, 1);
  EXPECT_EQ(gRenderState.objectAnimPhase, 1);
  EXPECT_EQ(gRenderState.heroAnimTick, 1);
  EXPECT_EQ(gFloorState.monsters[1].walkPhase, 1);
  EXPECT_EQ(gFloorState.monsters[2].walkPhase, 0);
  EXPECT_EQ(gFrameState.messageAge, 1);
  const int others[] = {gEffectState.attackAnimStep, gRenderState.monsterFxFrame, gRenderState.hitFxFrame, gRenderState.heroFormStep, gRenderState.enemyPoseStep,
                        gEffectState.shotFlashFrame, gRenderState.titleCardFrame, gRenderState.heroItemFxPhase, gFloorState.trapAnimStep, gEffectState.specialHitFrame,
                        gEffectState.throwFlashFrame, gRenderState.playerBallPhase, gRenderState.heroRecoilStep, gEffectState.planeFxPhase, gSoundState.nowPlayingTimer,
                        gSoundState.bgmOffNoticeTimer, gSoundState.bgmOnNoticeTimer, gSoundState.soundVolumeNoticeTimer, gSoundState.musicVolumeNoticeTimer};
  // A counter at 0 is idle and must stay there; if a frame stepped it, its effect would start by
  // itself.
  for (int v : others) EXPECT_EQ(v, 0);
}

TEST_F(SceneTest, TimeStopsFreezeTheWorldsClocks) {
  gFloorState.monsterCount = 3;
  for (int m = 1; m <= 3; ++m) gFloorState.monsters[m].kind = 7;
  gHeroState.heroTimeStop = 1;
  for (int i = 0; i < 4; ++i) DrawScene();
  EXPECT_EQ(gRenderState.tileAnimTick, 0);
  EXPECT_EQ(gRenderState.objectAnimPhase, 0);
  EXPECT_EQ(gFloorState.monsters[2].walkPhase, 0);
  // The hero's own stop leaves the hero moving, and the frame phase runs on through it.
  EXPECT_EQ(gRenderState.heroAnimTick, 4);
  EXPECT_EQ(gRenderState.framePhase, 4);

  gHeroState.heroTimeStop = 0;
  gHeroState.timeStopTurns = 2;
  // The value is the slot of the monster that stopped time, here the middle one of three, so a
  // neighbour on each side shows the freeze.
  gHeroState.timeStopper = 2;
  for (int i = 0; i < 3; ++i) DrawScene();
  EXPECT_EQ(gRenderState.tileAnimTick, 0);
  EXPECT_EQ(gRenderState.heroAnimTick, 4);  // a monster's stop freezes the hero too
  EXPECT_EQ(gFloorState.monsters[1].walkPhase, 0);
  EXPECT_EQ(gFloorState.monsters[2].walkPhase, 3);  // but not the stopper
  EXPECT_EQ(gFloorState.monsters[3].walkPhase, 0);
}

TEST_F(SceneTest, MonsterPhasesWrapAndAnOversizedCountStaysInTheTable) {
  // Far more than the table holds, so the stepping loop has to stop at kMaxMonsters. The last slot
  // must still be reached, which its wrap from 11 to 0 proves.
  gFloorState.monsterCount = 100000;
  gFloorState.monsters[kMaxMonsters - 1].kind = 1;
  gFloorState.monsters[kMaxMonsters - 1].walkPhase = 11;
  gFloorState.monsters[4].kind = 1;
  // A plain remainder would not do here: (40 + 1) % 12 is 5, while the phase has to restart at 0.
  gFloorState.monsters[4].walkPhase = 40;  // out of range: back to 0
  DrawScene();
  EXPECT_EQ(gFloorState.monsters[kMaxMonsters - 1].walkPhase, 0);
  EXPECT_EQ(gFloorState.monsters[4].walkPhase, 0);
}

}  // namespace
}  // namespace scenetest
