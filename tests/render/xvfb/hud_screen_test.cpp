// A whole frame of play in the real window: a dark room with its lit border,
// the mini-map with its markers, the status line and a message, read back
// from the X server. The read-back is also written as
// "hud_dark_room.png" in the build tree's test_output/xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "run/netchat_state.h"
#include "render/darkness_minimap.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "support/xvfb_window.h"

namespace {

constexpr uint32_t kRoomFloor = 0xB4A078;
constexpr uint32_t kCorridor = 0x787878;
constexpr uint32_t kWall = 0x503C28;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kMessage = 0xFFE6A0;

int SolidScreen(int w, int h, uint32_t rgb) {
  const int s = MakeScreen(w, h, 0);
  KitImage* img = KitGetImage(s);
  std::fill(img->px.begin(), img->px.end(), 0xFF000000u | rgb);
  return s;
}

uint32_t Blend(uint32_t src, uint32_t dst, int a) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t s = src >> shift & 255, d = dst >> shift & 255;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

class HudScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    setenv("GARNEO_BACKEND", "sdl", 1);
    ASSERT_FALSE(KitIsHeadless());
    SetGraphMode(340, 340, 32, 60);
    SetWindowSize(340, 340);
    ASSERT_EQ(KitInit(), 0);
    CreateMaskScreen();
  }
  void TearDown() override {
    DeleteMaskScreen();
    KitEnd();
  }
};

TEST_F(HudScreen, DarkRoomMiniMapAndMessageShowInTheWindow) {
  // Screens, sheets and fonts as start-up makes them (plain colours for the
  // pictures, the real fonts for the text).
  gResourceState.canvas = MakeScreen(340, 340, 0);
  for (int slot : {24, 25, 36, 37}) gResourceState.images[slot] = MakeScreen(340, 340, 0);
  gResourceState.images[8] = SolidScreen(800, 700, 0x010101);
  gResourceState.images[10] = MakeScreen(340, 200, 0);
  gResourceState.images[40] = MakeGraph(340, 200);
  gResourceState.images[12] = SolidScreen(340, 340, 0x0000C8);
  gResourceState.images[19] = SolidScreen(340, 340, 0);
  gResourceState.images[4] = MakeScreen(340, 300, 0);
  gResourceState.images[26] = MakeSoftImageARGB(340, 300);
  gResourceState.screenSoftImage = MakeSoftImageXRGB(340, 340);
  for (int32_t& c : gResourceState.cellScreens) c = MakeScreen(40, 40, 0);
  gResourceState.darkMask = MakeMask(340, 340);
  gResourceState.maskImage = MakeMask(340, 340);
  std::memset(gResourceState.mapTileImages, 0, sizeof gResourceState.mapTileImages);
  gFloorState.tileset = 1;
  for (int i = 0; i < 3; ++i) {
    gResourceState.mapTileImages[kTilesPerSet + i] = SolidScreen(40, 40, kRoomFloor);
    gResourceState.mapTileImages[kTilesPerSet + 3 + i] = SolidScreen(40, 40, kCorridor);
    gResourceState.mapTileImages[kTilesPerSet + 6 + i] = SolidScreen(40, 40, kWall);
  }
  ComposeTilesetImages();
  gResourceState.fontP16 = CreateFontToHandle("ＭＳ Ｐゴシック", 16, 10, DX_FONTTYPE_NORMAL);
  gResourceState.fontP16Edge = CreateFontToHandle("ＭＳ Ｐゴシック", 16, 10, DX_FONTTYPE_EDGE, 1);
  gResourceState.fontP18Edge = CreateFontToHandle("ＭＳ Ｐゴシック", 18, 10, DX_FONTTYPE_EDGE, 1);
  gResourceState.fontUi12 = CreateFontToHandle("MS UI Gothic", 12, 1, DX_FONTTYPE_NORMAL);
  ASSERT_GT(gResourceState.fontP16, 0);
  gResourceState.colorWhite = GetColor(255, 255, 255);
  gResourceState.colorRed = GetColor(255, 0, 0);
  gResourceState.colorGreen = GetColor(0, 255, 0);
  gResourceState.colorBlue = GetColor(0, 0, 255);
  gResourceState.colorMagenta = GetColor(255, 0, 255);
  gResourceState.colorNearBlack = GetColor(1, 1, 1);
  gResourceState.colorYellow = GetColor(255, 255, 0);
  gResourceState.colorLightBlue = GetColor(95, 160, 200);
  gRunState.messageColors[1] = static_cast<int32_t>(kMessage);
  gRunState.mapColor = GetColor(0, 160, 255);
  gRunState.mapTrailColor = GetColor(255, 255, 0);
  gRunState.mapAlpha = 60;

  // A dark floor: a 6 by 5 room round the hero, a corridor leaving it to the
  // right, the stairs known and an item seen in the room.
  ClearFloorState();
  for (int y = 18; y <= 22; ++y)
    for (int x = 17; x <= 22; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
  for (int x = 23; x <= 30; ++x) gFloorState.tileMap[GridIndex(x, 20)] = kTileCorridor;
  for (int y = 18; y <= 22; ++y)
    for (int x = 17; x <= 22; ++x) gFloorState.automap[GridIndex(x, y)] = 1;
  for (int x = 23; x <= 26; ++x) gFloorState.automap[GridIndex(x, 20)] = 3;
  gHeroState.area = 1;
  gHeroState.floor = 7;
  gFloorState.inHub = 0;
  gFloorState.floorLit = 0;
  gFloorState.floorEventState = 0;
  gHeroState.heroX = 20;
  gHeroState.heroY = 20;
  gHeroState.heroFacing = 2;
  gHeroState.heroRoom = 1;
  gFloorState.heroCellMark[GridIndex(20, 20)] = 1;
  gFloorState.stairsGrid[GridIndex(18, 21)] = 1;
  gFloorState.stairsKnown = 1;
  gFloorState.floorItems[1].kind = 600;
  gFloorState.floorItems[1].seen = 1;
  gFloorState.floorItemGrid[GridIndex(21, 19)] = 1;
  gHeroState.heroLevel = 5;
  gHeroState.heroHp = 23;
  gHeroState.heroMaxHp = 40;
  gItemState.gold = 1250;
  gHeroState.heroFullness = 100;
  gChatState.netMode = 0;
  BuildMiniMap();

  SetDrawScreen(gResourceState.canvas);
  PostMessageReplace(1, "暗い部屋だ。足元しか見えない。", "階段の場所は分かっている。");
  gFrameState.messageVisible = 1;
  PresentFrame();

  int w = 0, h = 0;
  const std::vector<uint32_t> px = xvfb::ReadWindow(&w, &h);
  ASSERT_EQ(w, 340);
  ASSERT_EQ(h, 340);
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * 340 + x]; };

  // The room and its border are lit; beyond them lies the dimmed terrain.
  EXPECT_EQ(at(100, 140), kRoomFloor);
  EXPECT_EQ(at(20, 130), kWall);  // the wall ring left of the room
  EXPECT_EQ(at(2, 300), Blend(0x010101, kWall, 150));
  EXPECT_EQ(at(330, 190), Blend(0x010101, kCorridor, 150));  // the corridor beyond the border
  // The mini-map's hero marker, drawn over the darkness.
  EXPECT_EQ(at(6 * 20 + 2, 6 * 20 + 2), kWhite);
  // The message: text in its colour inside the window.
  int messagePixels = 0;
  for (int y = 252; y < 312; ++y)
    for (int x = 14; x < 326; ++x) messagePixels += at(x, y) == kMessage;
  EXPECT_GT(messagePixels, 100);

  EXPECT_TRUE(xvfb::WriteWindowPng(TestOutputPath("xvfb", "hud_dark_room.png"), px, 340, 340));
}

}  // namespace
