// The terrain layer: which tile picture lands on which cell (floors by
// variant, wall edges and corners by the neighbour table, animated fronts,
// water shapes and banks), the walk slide and the shake, the hub picture and
// its objects, the fixed floor's picture and the snapshot for the darkness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "kit/kit.h"
#include "stage/render_state.h"
#include "render/scene_fixture.h"
#include "render/terrain.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace scenetest {
namespace {

class TerrainTest : public SceneTest {
 protected:
  // The overlays (of the given candidates) whose marker shows on the cell at
  // screen point p.
  static std::vector<int> OverlaysAt(Point p) {
    std::vector<int> out;
    for (int image : {19, 20, 21, 22, 13, 14, 12, 9, 10, 11, 31, 32, 33, 34, 15, 16, 17, 18, 25, 26, 27, 28, 29}) {
      const Point m = MarkerPoint(image);
      if (CanvasPx(p.x + m.x + 1, p.y + m.y + 1) == CellColour(image)) out.push_back(image);
    }
    return out;
  }
};

// One wall cell at the hero's lower right, its eight neighbours open or wall
// by the picture; the overlays drawn over its base, and the one drawn last.
struct WallCase {
  const char* name;
  std::vector<std::string> rows;  // 3 by 3, the wall in the middle
  std::vector<int> overlays;      // in the drawing order
};

class WallPickTest : public TerrainTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallPickTest, NeighbourTablePicksTheOverlays) {
  const WallCase& c = GetParam();
  Paint(21, 21, c.rows);
  ASSERT_EQ(gFloorState.tileMap[GridIndex(22, 22)], kTileWall);
  DrawFloorTiles();
  const Point p = CellOnScreen(22, 22);
  // The base shows wherever no overlay covers it.
  EXPECT_EQ(CanvasPx(p.x + 38, p.y + 20), CellColour(6));
  std::vector<int> got = OverlaysAt(p);
  std::vector<int> want = c.overlays;
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want) << c.name;
  const uint32_t last = c.overlays.empty() ? CellColour(6) : CellColour(c.overlays.back());
  EXPECT_EQ(CanvasPx(p.x + 38, p.y + 38), last) << c.name << ": drawn last";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WallPickTest,
    ::testing::Values(WallCase{"closed", {"###", "###", "###"}, {}},
                      WallCase{"all four sides open", {"...", ".#.", "..."}, {26, 29}},
                      WallCase{"sides open, corners wall", {"#.#", ".#.", "#.#"}, {26, 29}},
                      WallCase{"up-left corner", {".##", "###", "###"}, {19}},
                      WallCase{"up-right corner", {"##.", "###", "###"}, {20}},
                      WallCase{"down-left corner", {"###", "###", ".##"}, {21}},
                      WallCase{"down-right corner", {"###", "###", "##."}, {22}},
                      WallCase{"four corners", {".#.", "###", ".#."}, {19, 20, 21, 22}},
                      WallCase{"left", {"###", ".##", "###"}, {13}},
                      WallCase{"right", {"###", "##.", "###"}, {14}},
                      WallCase{"up", {"#.#", "###", "###"}, {12}},
                      WallCase{"down: front", {"###", "###", "#.#"}, {9}},
                      WallCase{"left and right", {"###", ".#.", "###"}, {13, 14}},
                      WallCase{"up and down", {"#.#", "###", "#.#"}, {12, 9}},
                      WallCase{"left and up", {"#.#", ".##", "###"}, {15}},
                      WallCase{"right and up", {"#.#", "##.", "###"}, {16}},
                      WallCase{"down and left", {"###", ".##", "#.#"}, {17}},
                      WallCase{"down and right", {"###", "##.", "#.#"}, {18}},
                      WallCase{"left, up, right", {"#.#", ".#.", "###"}, {25}},
                      WallCase{"left, down, right", {"###", ".#.", "#.#"}, {26}},
                      WallCase{"down, left, up", {"#.#", ".##", "#.#"}, {27}},
                      WallCase{"down, right, up", {"#.#", "##.", "#.#"}, {28}},
                      WallCase{"water and corridor count as open", {"~##", "-##", "###"}, {13}},
                      WallCase{"corner with its sides open", {"..#", ".##", "###"}, {15}}),
    [](const ::testing::TestParamInfo<WallCase>& info) {
      std::string n;
      for (const char* s = info.param.name; *s; ++s) n += std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_';
      return n;
    });

TEST_F(TerrainTest, WallFrontByVariantAndTheAnimatedFrontByTick) {
  Paint(21, 21, {"###", "###", "#.#"});
  const Point p = CellOnScreen(22, 22);
  auto frontAt = [&]() {
    for (int image : {9, 10, 11, 31, 32, 33, 34}) {
      const Point m = MarkerPoint(image);
      if (CanvasPx(p.x + m.x + 1, p.y + m.y + 1) == CellColour(image)) return image;
    }
    return -1;
  };
  const int byVariant[10] = {9, 9, 9, 9, 10, 10, 11, 11, -2, -2};
  for (int v = 0; v <= 7; ++v) {
    ResetSceneWorld();
    Paint(21, 21, {"###", "###", "#.#"});
    gFloorState.tileVariantGrid[GridIndex(22, 22)] = static_cast<uint8_t>(v);
    DrawFloorTiles();
    EXPECT_EQ(frontAt(), byVariant[v]) << "variant " << v;
  }
  // Variants 8 and 9: two frames a picture at ticks 0..7, one a frame at 8..11.
  const int byTick[12] = {31, 31, 32, 32, 33, 33, 34, 34, 31, 32, 33, 34};
  for (int v : {8, 9}) {
    for (int tick = 0; tick < 12; ++tick) {
      ResetSceneWorld();
      Paint(21, 21, {"###", "###", "#.#"});
      gFloorState.tileVariantGrid[GridIndex(22, 22)] = static_cast<uint8_t>(v);
      gRenderState.tileAnimTick = static_cast<uint8_t>(tick);
      DrawFloorTiles();
      EXPECT_EQ(frontAt(), byTick[tick]) << "variant " << v << " tick " << tick;
    }
  }
}

TEST_F(TerrainTest, FloorCorridorAndWallBaseByVariantBands) {
  struct Case {
    char cell;
    int variant;
    int image;
  };
  const Case cases[] = {{'.', 0, 0}, {'.', 4, 0}, {'.', 5, 1}, {'.', 7, 1}, {'.', 8, 2}, {'.', 9, 2},
                        {'-', 0, 3}, {'-', 4, 3}, {'-', 5, 4}, {'-', 7, 4}, {'-', 8, 5}, {'-', 9, 5},
                        {'#', 0, 6}, {'#', 5, 6}, {'#', 6, 7}, {'#', 7, 7}, {'#', 8, 8}, {'#', 9, 8},
                        {'7', 9, 2}, {'c', 0, 0}};
  for (const Case& c : cases) {
    ResetSceneWorld();
    const char cell = c.cell == 'c' ? '.' : c.cell;
    Paint(22, 22, {std::string(1, cell)});
    if (c.cell == 'c') gFloorState.tileMap[GridIndex(22, 22)] = 12;  // room 12 is still room floor
    gFloorState.tileVariantGrid[GridIndex(22, 22)] = static_cast<uint8_t>(c.variant);
    DrawFloorTiles();
    const Point p = CellOnScreen(22, 22);
    EXPECT_EQ(CanvasPx(p.x + 20, p.y + 30), CellColour(c.image)) << c.cell << " variant " << c.variant;
  }
}

TEST_F(TerrainTest, CellsPastTheGridEdgeAreWall) {
  // The hero near the top-left corner: the view reaches rows and columns -3..-1.
  gHeroState.heroX = 2;
  gHeroState.heroY = 2;
  Paint(0, 0, {"#..", "...", "..."});
  // What a row wrapped round to the previous one would read for cell (-1, 1).
  Paint(63, 0, {"."});
  gFloorState.tileVariantGrid[GridIndex(63, 0)] = 9;
  DrawFloorTiles();
  // Cell (-1, -1) and (-3, 2): plain wall base with no overlay from inside.
  for (Point c : {Point{-1, -1}, Point{-3, 2}, Point{-1, 1}}) {
    const Point p = CellOnScreen(c.x, c.y);
    EXPECT_EQ(CanvasPx(p.x + 20, p.y + 30), CellColour(6)) << c.x << "," << c.y;
  }
  // Cell (-1, 1) has open floor to its right: its right edge.
  const Point p = CellOnScreen(-1, 1);
  EXPECT_EQ(CanvasPx(p.x + MarkerPoint(14).x + 1, p.y + MarkerPoint(14).y + 1), CellColour(14));
  // The corner wall (0, 0): right and down open, up and left outside the grid.
  const Point q = CellOnScreen(0, 0);
  EXPECT_EQ(CanvasPx(q.x + 38, q.y + 38), CellColour(18));
}

// Water: the composed shape by which neighbours are water, sampled at the
// middle of each side and the centre of the cell.
struct WaterCase {
  int shape;  // 8 up + 4 down + 2 left + 1 right
  uint32_t top, bottom, left, right;
};

TEST_F(TerrainTest, WaterShapesComposeTheirPiecesAndBanks) {
  const uint32_t water = CellColour(38);
  const uint32_t h = CellColour(35);
  const uint32_t v = CellColour(36);
  auto piece = [](int p) { return WaterPieceColour(p); };
  const WaterCase cases[] = {
      {0, piece(0), piece(0), piece(0), piece(0)}, {1, piece(4), piece(4), piece(4), piece(4)},
      {2, piece(2), piece(2), piece(2), piece(2)}, {3, h, h, water, water},
      {4, piece(1), piece(1), piece(1), piece(1)}, {5, h, water, v, water},
      {6, h, water, water, v},                    {7, h, water, water, water},
      {8, piece(3), piece(3), piece(3), piece(3)}, {9, water, h, v, water},
      {10, water, h, water, v},                   {11, water, h, water, water},
      {12, water, water, v, v},                   {13, water, water, v, water},
      {14, water, water, water, v},               {15, water, water, water, water},
  };
  for (const WaterCase& c : cases) {
    ResetSceneWorld();
    Paint(22, 22, {"~"});
    if (c.shape & 8) Paint(22, 21, {"~"});
    if (c.shape & 4) Paint(22, 23, {"~"});
    if (c.shape & 2) Paint(21, 22, {"~"});
    if (c.shape & 1) Paint(23, 22, {"~"});
    DrawFloorTiles();
    const Point p = CellOnScreen(22, 22);
    EXPECT_EQ(CanvasPx(p.x + 20, p.y + 1), c.top) << "shape " << c.shape;
    EXPECT_EQ(CanvasPx(p.x + 20, p.y + 38), c.bottom) << "shape " << c.shape;
    EXPECT_EQ(CanvasPx(p.x + 1, p.y + 20), c.left) << "shape " << c.shape;
    EXPECT_EQ(CanvasPx(p.x + 38, p.y + 20), c.right) << "shape " << c.shape;
    EXPECT_EQ(CanvasPx(p.x + 20, p.y + 20), water) << "shape " << c.shape;
  }
}

TEST_F(TerrainTest, WaterFrameIsTheTickOverFour) {
  // A channel one cell high: the middle cell shows image 35 whole over open
  // water of the frame; an inner cell of a lake shows open water itself.
  Paint(16, 22, {"~~~"});
  Paint(21, 21, {"~~~", "~~~", "~~~"});
  for (int tick = 0; tick < 12; ++tick) {
    gRenderState.tileAnimTick = static_cast<uint8_t>(tick);
    DrawFloorTiles();
    const uint32_t water = CellColour(38 + tick / 4);
    const Point channel = CellOnScreen(17, 22);
    EXPECT_EQ(CanvasPx(channel.x + 20, channel.y + 20), water) << tick;
    EXPECT_EQ(CanvasPx(channel.x + 20, channel.y + 2), CellColour(35)) << tick;
    const Point lake = CellOnScreen(22, 22);
    EXPECT_EQ(CanvasPx(lake.x + 20, lake.y + 2), water) << tick;
  }
}

TEST_F(TerrainTest, ComposeKeepsTheDrawTargetAndReplacesTheOldSet) {
  const int other = MakeScreen(40, 40, 0);
  SetDrawScreen(other);
  ComposeTilesetImages();
  EXPECT_EQ(GetDrawScreen(), other);
  // A set without water pieces (set 0) leaves no piece of the previous set.
  gFloorState.tileset = 0;
  SetDrawScreen(gResourceState.canvas);
  ComposeTilesetImages();
  EXPECT_EQ(Px(gResourceState.cellScreens[0], 2, 2), 0u);
  DeleteGraph(other);
}

// The walk slide by facing: every tile lies `slide` pixels against the step.
TEST_F(TerrainTest, WalkSlideAndShakeMoveEveryTile) {
  struct Case {
    int facing, dx, dy;
  };
  const Case cases[] = {{1, -30, 30}, {2, 0, 30}, {3, 30, 30}, {4, -30, 0},
                        {6, 30, 0},   {7, -30, -30}, {8, 0, -30}, {9, 30, -30}};
  for (const Case& c : cases) {
    for (int stayed = 0; stayed <= 1; ++stayed) {
      ResetSceneWorld();
      Paint(15, 15, std::vector<std::string>(11, std::string(11, '.')));
      gFloorState.tileVariantGrid[GridIndex(20, 20)] = 9;  // the hero's cell in picture 2
      gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
      gHeroState.stepScroll = 3;
      gHeroState.heroStayed = static_cast<uint8_t>(stayed);
      gRenderState.shakeLevel = 3;
      DrawFloorTiles();
      const int dx = stayed ? 0 : c.dx, dy = (stayed ? 0 : c.dy) + 10;
      EXPECT_EQ(gRenderState.stepSlidePx, stayed ? 0 : 30);
      EXPECT_EQ(gRenderState.shakeOffset, 10);
      EXPECT_EQ(CanvasPx(160 + dx, 160 + dy), CellColour(2)) << "facing " << c.facing << " stayed " << stayed;
      EXPECT_EQ(CanvasPx(199 + dx, 199 + dy), CellColour(2));
      EXPECT_EQ(CanvasPx(159 + dx, 160 + dy), CellColour(0));
      EXPECT_EQ(CanvasPx(200 + dx, 199 + dy), CellColour(0));
    }
  }
}

TEST_F(TerrainTest, ShakeOffsetsAndSlideSteps) {
  const int shake[] = {0, 2, 5, 10, 0};
  for (int level = 0; level <= 4; ++level) {
    gRenderState.shakeLevel = level;
    DrawFloorTiles();
    EXPECT_EQ(gRenderState.shakeOffset, shake[level]) << level;
  }
  const int slide[] = {0, 10, 20, 30, 40, 0};
  for (int step = 0; step <= 5; ++step) {
    gHeroState.stepScroll = step;
    DrawFloorTiles();
    EXPECT_EQ(gRenderState.stepSlidePx, slide[step]) << step;
  }
}

class HubTest : public TerrainTest {
 protected:
  void SetUp() override {
    TerrainTest::SetUp();
    static const int fixedMap = MakeCellIdSheet(1600, 1800, 1);
    static const int mapObjects = MakeCellIdSheet(680, 680, 2);
    gResourceState.images[18] = fixedMap;
    gResourceState.images[14] = mapObjects;
    gFloorState.inHub = 1;
    gHubState.storageLevel = 4;  // no storage pictures unless a test asks
  }
  // The fixed-map sheet's pixel at (sx, sy).
  static uint32_t Sheet(int tag, int sx, int sy) { return SheetColour(tag, sx / 40, sy / 40); }
};

TEST_F(HubTest, PictureFollowsTheHeroAndTheBarShift) {
  gHeroState.heroX = 15;
  gHeroState.heroY = 12;
  DrawFloorTiles();
  // Screen (0, 0) shows source (40 x - 200, 40 y - 200) = (400, 280).
  EXPECT_EQ(CanvasPx(0, 0), Sheet(1, 400, 280));
  EXPECT_EQ(CanvasPx(339, 339), Sheet(1, 739, 619));
  // In the bar the source moves 590 left and 590 down: the sheet starts at
  // screen x 190, the tiles show left of it.
  gRenderState.hubMapShift = 590;
  DrawFloorTiles();
  EXPECT_EQ(CanvasPx(200, 5), Sheet(1, 400 - 590 + 200, 280 + 590 + 5));
  EXPECT_EQ(CanvasPx(5, 5), CellColour(6));
}

TEST_F(HubTest, PictureSourcePastTheSheetEdgeIsClipped) {
  // Near the top-left the source starts at (-160, -160): the picture lands
  // from screen (160, 160) on, the tiles show left of and above it.
  gHeroState.heroX = 1;
  gHeroState.heroY = 1;
  DrawFloorTiles();
  EXPECT_EQ(CanvasPx(160, 160), Sheet(1, 0, 0));
  EXPECT_EQ(CanvasPx(100, 100), CellColour(6));
}

TEST_F(HubTest, PictureAndObjectsSlideWithTheTilesButDoNotShake) {
  gHeroState.heroX = 17;
  gHeroState.heroY = 6;
  gHeroState.heroFacing = 6;
  gHeroState.stepScroll = 3;
  gRenderState.shakeLevel = 3;
  gHubState.clearFlags = 0;  // the object at (17, 5) from (1400, 680)
  DrawFloorTiles();
  // The picture: source x smaller by 30, so screen x 30 shows source x 400 + 0.
  EXPECT_EQ(CanvasPx(30, 0), Sheet(1, 40 * 17 - 200, 40 * 6 - 200));
  // The object of cell (17, 5) at (160 + 30, 120), not shaken.
  EXPECT_EQ(CanvasPx(190, 120), Sheet(1, 1400, 680));
  EXPECT_EQ(CanvasPx(229, 159), Sheet(1, 1400, 680));
  gHeroState.heroStayed = 1;
  DrawFloorTiles();
  EXPECT_EQ(CanvasPx(160, 120), Sheet(1, 1400, 680));
  EXPECT_EQ(CanvasPx(0, 0), Sheet(1, 40 * 17 - 200, 40 * 6 - 200));
}

TEST_F(HubTest, ObjectsByTheirStates) {
  struct Case {
    const char* what;
    void (*set)();
    int cx, cy;
    int slot, sx, sy;
  };
  const Case cases[] = {
      {"no clear yet", [] { gHubState.clearFlags = 0; }, 17, 5, 18, 1400, 680},
      {"terminal step 1", [] { gHubState.clearFlags = 1; gRenderState.terminalSceneStep = 1; }, 17, 5, 18, 1440, 680},
      {"terminal step 11", [] { gHubState.clearFlags = 1; gRenderState.terminalSceneStep = 11; }, 17, 5, 18, 1440, 1080},
      {"terminal step 12", [] { gHubState.clearFlags = 1; gRenderState.terminalSceneStep = 12; }, 17, 5, 18, 1400, 720},
      {"terminal step 15", [] { gHubState.clearFlags = 1; gRenderState.terminalSceneStep = 15; }, 17, 5, 18, 1400, 840},
      {"cleared", [] { gHubState.clearFlags = 1; }, 17, 9, 18, 1440, 1120},
      {"clear stage", [] { gHubState.clearStage = 1; }, 15, 6, 18, 1400, 1040},
      {"chase stage 4", [] { gHubState.clearStage = 1; gRenderState.chaseSceneStage = 4; }, 15, 6, 18, 1360, 1040},
      {"chase stage 3", [] { gHubState.clearStage = 1; gRenderState.chaseSceneStage = 3; }, 15, 5, 18, 0, 240},
      {"chase stage 1", [] { gHubState.clearStage = 1; gRenderState.chaseSceneStage = 1; }, 15, 5, 18, 0, 320},
      {"story stage 2", [] { gHubState.clearStage = 1; gHubState.storyStage = 2; }, 14, 6, 18, 160, 1160},
      {"story stage 2, second", [] { gHubState.clearStage = 1; gHubState.storyStage = 2; }, 13, 7, 18, 1400, 1160},
      {"endless, phase 4", [] { gHubState.endlessUnlocked = 1; gRenderState.framePhase = 4; }, 16, 5, 18, 0, 40},
      {"feeding hole closed", [] { gRenderState.storageFeedStep = 13; }, 15, 21, 14, 0, 400},
      {"feeding hole 2", [] { gRenderState.storageFeedStep = 2; }, 15, 21, 14, 40, 400},
      {"feeding hole 9", [] { gRenderState.storageFeedStep = 9; }, 15, 21, 14, 80, 400},
      {"feeding hole 5", [] { gRenderState.storageFeedStep = 5; }, 15, 21, 14, 120, 400},
      {"storage level 3", [] { gHubState.storageLevel = 3; }, 8, 19, 18, 80, 360},
      {"storage level 2", [] { gHubState.storageLevel = 2; }, 9, 19, 18, 80, 360},
      {"storage level 0", [] { gHubState.storageLevel = 0; }, 11, 25, 18, 960, 1040},
      {"storage level 1", [] { gHubState.storageLevel = 1; }, 11, 26, 18, 960, 1040},
  };
  for (const Case& c : cases) {
    SetUp();
    gHeroState.heroX = static_cast<uint8_t>(c.cx);  // the object's cell at (160, 160)
    gHeroState.heroY = static_cast<uint8_t>(c.cy);
    c.set();
    DrawFloorTiles();
    EXPECT_EQ(CanvasPx(170, 170), Sheet(c.slot == 14 ? 2 : 1, c.sx + 10, c.sy + 10)) << c.what;
  }
}

// The salon covers the whole view wherever the hero stands, sliding or
// shaken, and no hub object shows through it; when it ends the hub is back.
TEST_F(HubTest, TheSalonPictureStandsInTheHubsPlace) {
  static const int mainSheet = MakeCellIdSheet(1280, 1640, 4);
  gResourceState.images[17] = mainSheet;
  gHeroState.heroX = 17;
  gHeroState.heroY = 6;
  gHeroState.heroFacing = 6;
  gHeroState.stepScroll = 3;
  gRenderState.shakeLevel = 3;
  gHubState.clearFlags = 0;  // the hub object at (17, 5) would show at (160, 120)
  gRenderState.salonPicture = 1;
  DrawFloorTiles();
  for (Point p : {Point{0, 0}, Point{170, 130}, Point{339, 339}, Point{5, 330}}) {
    EXPECT_EQ(CanvasPx(p.x, p.y), Sheet(4, kSalonPictureX + p.x, kSalonPictureY + p.y)) << p.x << "," << p.y;
  }
  gRenderState.salonPicture = 0;
  gHeroState.stepScroll = 0;
  DrawFloorTiles();
  EXPECT_EQ(CanvasPx(170, 130), Sheet(1, 1410, 690));
}

TEST_F(TerrainTest, FixedFloorPictureSlidesAgainstTheStep) {
  static const int fixedMap = MakeCellIdSheet(1600, 1800, 3);
  gResourceState.images[18] = fixedMap;
  gFloorState.floorEventState = 9;
  gHeroState.heroX = 20;
  gHeroState.heroY = 15;
  struct Case {
    int facing, sx, sy;
  };
  const Case cases[] = {{6, -30, 0}, {4, 30, 0}, {2, 0, -30}, {8, 0, 30},
                        {3, -30, -30}, {1, 30, -30}, {9, -30, 30}, {7, 30, 30}};
  for (const Case& c : cases) {
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    gHeroState.stepScroll = 3;
    gHeroState.heroStayed = 0;
    DrawFloorTiles();
    EXPECT_EQ(CanvasPx(50, 50), SheetColour(3, (40 * 22 + c.sx + 50) / 40, (40 * 16 + c.sy + 50) / 40)) << c.facing;
    EXPECT_EQ(gRenderState.stepSlidePx, 30);
  }
  gHeroState.heroStayed = 1;
  DrawFloorTiles();
  EXPECT_EQ(CanvasPx(50, 50), SheetColour(3, (40 * 22 + 50) / 40, (40 * 16 + 50) / 40));
}

TEST_F(TerrainTest, SnapshotCopiesTheFrameTargetAndKeepsIt) {
  Paint(15, 15, {"....", ".~~.", "...."});
  DrawFloorTiles();
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
  for (int y = 0; y < 340; y += 17)
    for (int x = 0; x < 340; x += 13) ASSERT_EQ(Px(gResourceState.images[36], x, y), CanvasPx(x, y)) << x << "," << y;
  // While time is stopped the frame's target is work screen 24.
  SetDrawScreen(gResourceState.images[24]);
  gRenderState.shakeLevel = 2;
  DrawFloorTiles();
  EXPECT_EQ(GetDrawScreen(), gResourceState.images[24]);
  for (int y = 0; y < 340; y += 17)
    for (int x = 0; x < 340; x += 13) ASSERT_EQ(Px(gResourceState.images[36], x, y), Px(gResourceState.images[24], x, y)) << x << "," << y;
}

}  // namespace
}  // namespace scenetest
