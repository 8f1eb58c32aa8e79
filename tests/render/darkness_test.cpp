// The darkness of unlit floors: the room's lit area with its border and
// rounded corners, the corridor's fixed circle, the walk slide, the tint, and
// the dimmed terrain hiding what lies outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "render/darkness_minimap.h"
#include "render/hud_fixture.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace hudtest {
namespace {

using scenetest::Blend;
using scenetest::CanvasPx;

// The scene so far (monsters, items: whatever the darkness must hide) and the
// terrain snapshot the terrain layer left.
constexpr uint32_t kScene = 0x1EDC28;
constexpr uint32_t kTerrain = 0xC86432;

class DarknessTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Fill(gResourceState.canvas, kScene);
    Fill(gResourceState.images[36], kTerrain);
    // A 4 by 3 room round the hero at (20, 20): cells 19..22 by 19..21.
    Paint(19, 19, {"1111", "1111", "1111"});
    gHeroState.heroRoom = 1;
  }
  static uint32_t Dark() { return Blend(kSystemBlack, kTerrain, 150); }
  static bool Lit(int x, int y) { return CanvasPx(x, y) == kScene; }
  static bool IsDark(int x, int y) { return CanvasPx(x, y) == Dark(); }
};

TEST_F(DarknessTest, RoomAndItsBorderStayBrightAndEverythingElseIsCoveredOpaque) {
  DrawDarknessMask();
  // The room (screen 120..279 by 120..239) and the wall ring round it.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{180, 180}, {120, 120}, {279, 239}, {165, 80}, {165, 119},
                                                      {80, 170}, {319, 170}, {160, 240}}) {
    EXPECT_TRUE(Lit(x, y)) << x << "," << y;
  }
  // Beyond the ring the scene is covered by the dimmed terrain, exactly: a
  // translucent cover would let the scene show through.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{165, 79}, {79, 170}, {320, 170}, {170, 285}, {0, 0}, {339, 339}}) {
    EXPECT_TRUE(IsDark(x, y)) << x << "," << y << " shows " << std::hex << CanvasPx(x, y);
  }
  EXPECT_EQ(KitState().blendMode, 0);
  EXPECT_FALSE(KitState().useMask);
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
}

TEST_F(DarknessTest, ACellLinkedOnlyFromAboveIsLitTenPixelsHigher) {
  DrawDarknessMask();
  // The ring cell under the room at (20, 22): screen rows 240..279.
  EXPECT_TRUE(Lit(170, 230));
  EXPECT_TRUE(Lit(170, 269));
  EXPECT_TRUE(IsDark(170, 270));
  EXPECT_TRUE(IsDark(170, 279));
}

TEST_F(DarknessTest, CellsDiagonalToTheRoomsCornersGetRoundedQuarters) {
  DrawDarknessMask();
  struct Probe {
    int x, y;
    bool lit;
  };
  // Top-left (18, 18) at (80, 80): lit towards the bottom-right; the top row
  // has 4 lit pixels, the bottom row 40, row 20 has 34.
  // Top-right (23, 18) at (280, 80): mirrored, lit towards the bottom-left.
  // Bottom-left (18, 22) at (80, 240), placed at 230: lit towards the top-right.
  // Bottom-right (23, 22) at (280, 240), placed at 230: lit towards the top-left.
  const Probe probes[] = {
      {116, 80, true},  {115, 80, false}, {80, 119, true},  {86, 100, true},  {85, 100, false},
      {283, 80, true},  {284, 80, false}, {313, 100, true}, {314, 100, false}, {319, 119, true},
      {116, 269, true}, {115, 269, false}, {80, 230, true}, {116, 270, false},
      {283, 269, true}, {284, 269, false}, {319, 230, true}, {283, 270, false},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(Lit(p.x, p.y), p.lit) << p.x << "," << p.y;
    if (!p.lit) {
      EXPECT_TRUE(IsDark(p.x, p.y)) << p.x << "," << p.y;
    }
  }
}

TEST_F(DarknessTest, EachFrameBuildsItsOwnDarknessAndKeepsNoneOfTheLast) {
  DrawDarknessMask();
  ASSERT_TRUE(Lit(180, 180));
  // The hero's room is now one with no cell in view: all is dark, the room
  // lit a frame ago included.
  Fill(gResourceState.canvas, kScene);
  Fill(gResourceState.images[36], kTerrain);
  gHeroState.heroRoom = 5;
  DrawDarknessMask();
  EXPECT_TRUE(IsDark(180, 180));
  EXPECT_TRUE(IsDark(120, 120));
}

TEST_F(DarknessTest, TheWalkSlideMovesTheLitAreaWithTheTerrain) {
  const struct {
    int facing;
    Point darkPx, litPx;
  } cases[] = {
      {6, {109, 170}, {110, 170}},  // the left edge of the ring, 30 to the right
      {4, {49, 170}, {50, 170}},    // ... 30 to the left
      {8, {165, 49}, {165, 50}},    // the top edge, 30 higher
      {2, {165, 109}, {165, 110}},  // ... 30 lower
  };
  for (const auto& c : cases) {
    Fill(gResourceState.canvas, kScene);
    Fill(gResourceState.images[36], kTerrain);
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    gRenderState.stepSlidePx = 30;
    DrawDarknessMask();
    EXPECT_TRUE(IsDark(c.darkPx.x, c.darkPx.y)) << "facing " << c.facing;
    EXPECT_TRUE(Lit(c.litPx.x, c.litPx.y)) << "facing " << c.facing;
  }
}

TEST_F(DarknessTest, CorridorWaterAndWallUseTheFixedCircleWhateverRoomIsNear) {
  for (int room : {kTileCorridor, kTileWater, kTileWall}) {
    Fill(gResourceState.canvas, kScene);
    Fill(gResourceState.images[36], kTerrain);
    gHeroState.heroRoom = static_cast<uint8_t>(room);
    DrawDarknessMask();
    EXPECT_TRUE(Lit(180, 180)) << room;
    EXPECT_TRUE(Lit(180, 122)) << room;
    // The room cells round the hero lie outside the circle and stay dark.
    EXPECT_TRUE(IsDark(125, 125)) << room;
    EXPECT_TRUE(IsDark(180, 300)) << room;
    EXPECT_FALSE(KitState().useMask);
    EXPECT_EQ(KitState().blendMode, 0);
  }
}

TEST_F(DarknessTest, LitFloorsTheHubAndABlindHeroGetNoDarkness) {
  const struct {
    int lit, hub, blind, sensing;
  } cases[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 2}};
  for (const auto& c : cases) {
    Fill(gResourceState.canvas, kScene);
    gFloorState.floorLit = c.lit;
    gFloorState.inHub = static_cast<uint8_t>(c.hub);
    gHeroState.heroBlind = static_cast<uint8_t>(c.blind);
    gHeroState.heroBlindSensing = static_cast<uint8_t>(c.sensing);
    DrawDarknessMask();
    EXPECT_TRUE(AllOf(gResourceState.canvas, kScene)) << c.lit << c.hub << c.blind << c.sensing;
  }
}

TEST_F(DarknessTest, TheTintPulsesOrFlashesWithTheObjectPhase) {
  const int pulse[] = {10, 30, 60, 90, 120, 60};
  const int flash[] = {120, 0, 120, 0, 120, 0};
  gFloorState.floorLit = 1;
  for (int mode = 1; mode <= 2; ++mode) {
    for (int phase = 0; phase < 6; ++phase) {
      Fill(gResourceState.canvas, kScene);
      gRenderState.screenTintOn = static_cast<uint8_t>(mode);
      gRenderState.objectAnimPhase = phase;
      DrawDarknessMask();
      const int alpha = mode == 1 ? pulse[phase] : flash[phase];
      EXPECT_EQ(CanvasPx(30, 300), Blend(kTint, kScene, alpha)) << "mode " << mode << " phase " << phase;
      EXPECT_EQ(KitState().blendMode, 0);
    }
  }
  // A blind hero still sees the tint.
  Fill(gResourceState.canvas, kScene);
  gFloorState.floorLit = 0;
  gHeroState.heroBlind = 1;
  gRenderState.screenTintOn = 1;
  gRenderState.objectAnimPhase = 4;
  DrawDarknessMask();
  EXPECT_TRUE(AllOf(gResourceState.canvas, Blend(kTint, kScene, 120)));
}

TEST_F(DarknessTest, RoomsAtTheGridsEdgesStayInsideTheBuffers) {
  // Rooms touching the grid's corners, the hero in them and the picture
  // sliding outwards: nothing is written outside the buffers.
  const struct {
    int hx, hy, facing;
  } cases[] = {{1, 1, 7}, {62, 48, 3}, {1, 48, 1}, {62, 1, 9}};
  for (const auto& c : cases) {
    ClearFloorState();
    for (int y = 0; y < kGridH; ++y)
      for (int x = 0; x < kGridW; ++x)
        if ((x < 6 || x > 57) && (y < 6 || y > 43)) gFloorState.tileMap[GridIndex(x, y)] = 2;
    gHeroState.heroX = static_cast<uint8_t>(c.hx);
    gHeroState.heroY = static_cast<uint8_t>(c.hy);
    gHeroState.heroRoom = 2;
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    gRenderState.stepSlidePx = 40;
    Fill(gResourceState.canvas, kScene);
    DrawDarknessMask();
    EXPECT_FALSE(IsDark(180, 180)) << c.hx << "," << c.hy;
  }
}

}  // namespace
}  // namespace hudtest
