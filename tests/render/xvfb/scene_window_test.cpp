// The terrain round the hero in the real window, drawn from the stand-in data
// set as start-up loads it (the pictures read from their files, the image
// blob unscrambled, all loading stages run): a built dungeon floor and the
// hub. The read-backs are written as "scene_dungeon.png" and "scene_hub.png"
// in the working folder for review.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/standin_data.h"
#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "render/render_state.h"
#include "render/scene.h"
#include "shell/frame.h"
#include "shell/loading.h"
#include "shell/program.h"
#include "shell/shell_state.h"

// X11 last: its macros (None, Bool, Status) would break the headers above.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

std::string gDataRoot;

class SceneWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/garneo_scene_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    gDataRoot = tmpl;
    std::string error;
    ASSERT_TRUE(standin::WriteStandInData(gDataRoot + "/data", &error)) << error;
  }
  static void TearDownTestSuite() {
    if (!gDataRoot.empty()) std::system(("rm -rf '" + gDataRoot + "'").c_str());
  }

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    ASSERT_NE(getcwd(oldDir_, sizeof oldDir_), nullptr);
    setenv("GARNEO_BACKEND", "sdl", 1);
    ASSERT_FALSE(KitIsHeadless());
    ASSERT_EQ(chdir(gDataRoot.c_str()), 0);
    // Start-up as the program runs it, then every loading stage.
    SetGraphMode(340, 340, 32, 60);
    SetWindowSize(340, 340);
    ASSERT_EQ(KitInit(), 0);
    gCanvas = MakeScreen(340, 340, 0);
    gImages[17] = LoadGraph("./data/img3.PNG", 0);
    for (int slot : {24, 25, 36, 37}) gImages[slot] = MakeScreen(340, 340, 0);
    SetDrawScreen(gCanvas);
    CreateMaskScreen();
    std::ifstream blob("data/extra.data", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(blob)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 0u);
    gExtraData = static_cast<unsigned char*>(std::aligned_alloc(16, bytes.size()));
    std::memcpy(gExtraData, bytes.data(), bytes.size());
    gExtraDataLength = static_cast<int32_t>(bytes.size());
    UnscrambleExtraData(gExtraDataLength);
    for (int stage = 0; stage < kLoadStages; ++stage) {
      gLoadStage = stage;
      LoadResourcesStep();
    }
    SetDrawScreen(gCanvas);
    gHeroLevel = 3;
    gHeroHp = 28;
    gHeroMaxHp = 30;
    gGold = 150;
  }
  void TearDown() override {
    if (oldDir_[0] == '\0') return;
    DeleteMaskScreen();
    KitEnd();
    ASSERT_EQ(chdir(oldDir_), 0);
  }

  // The window's pixels as the X server holds them (0xRRGGBB).
  static std::vector<uint32_t> ReadBack(int* w, int* h) {
    auto* window = static_cast<SDL_Window*>(GetMainWindowHandle());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    EXPECT_TRUE(SDL_GetWindowWMInfo(window, &info));
    Display* dpy = info.info.x11.display;
    XSync(dpy, False);
    XWindowAttributes attr;
    XGetWindowAttributes(dpy, info.info.x11.window, &attr);
    *w = attr.width;
    *h = attr.height;
    XImage* img = XGetImage(dpy, info.info.x11.window, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
    std::vector<uint32_t> px;
    if (!img) {
      ADD_FAILURE() << "XGetImage failed";
      return px;
    }
    for (int y = 0; y < attr.height; ++y)
      for (int x = 0; x < attr.width; ++x) px.push_back(static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFFu);
    XDestroyImage(img);
    return px;
  }

  static uint32_t Pixel(int handle, int x, int y) {
    const KitImage* img = KitGetImage(handle);
    return img->px[static_cast<size_t>(y) * img->w + x] & 0xFFFFFFu;
  }

  // Presents the scene, checks that the window shows the canvas, and writes
  // the read-back beside the tests.
  void PresentAndSave(const char* name) {
    SetDrawScreen(gCanvas);
    PresentFrame();
    int w = 0, h = 0;
    const std::vector<uint32_t> px = ReadBack(&w, &h);
    ASSERT_EQ(w, 340);
    ASSERT_EQ(h, 340);
    int differ = 0;
    for (int y = 0; y < 340; ++y)
      for (int x = 0; x < 340; ++x) differ += px[static_cast<size_t>(y) * 340 + x] != Pixel(gCanvas, x, y);
    EXPECT_EQ(differ, 0) << name;
    std::vector<uint32_t> argb(px.size());
    for (size_t i = 0; i < px.size(); ++i) argb[i] = 0xFF000000u | px[i];
    EXPECT_TRUE(KitWritePng((std::string(oldDir_) + "/" + name).c_str(), argb.data(), 340, 340));
  }

  char oldDir_[1024] = {};
};

TEST_F(SceneWindow, DungeonFloorRoundTheHero) {
  KitSeedRand(11);
  for (int tries = 0; tries < 1000; ++tries) {
    ClearFloorState();
    BuildRandomFloor();
    if (AcceptRandomFloorLayout() == 1) break;
  }
  DigCorridorsBetweenRooms();
  ApplyRiverOverlay(2);
  for (int i = 0; i < kGridCells; ++i) gTileVariantGrid[i] = static_cast<uint8_t>(GetRand(9));
  // The hero on the room cell nearest the middle of the floor, facing down.
  int best = -1;
  for (int y = 0; y < kGridH; ++y)
    for (int x = 0; x < kGridW; ++x) {
      const int t = gTileMap[GridIndex(x, y)];
      const int d = (x - 31) * (x - 31) + (y - 22) * (y - 22);
      if (t >= 1 && t <= 12 && (best < 0 || d < best)) best = d, gHeroX = static_cast<uint8_t>(x), gHeroY = static_cast<uint8_t>(y);
    }
  gHeroRoom = gTileMap[GridIndex(gHeroX, gHeroY)];
  gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 1;
  gHeroFacing = 2;
  gArea = 2;
  gFloor = 6;
  gFloorLit = 1;
  gInHub = 0;
  gTileset = 5;
  ComposeTilesetImages();
  PresentAndSave("scene_dungeon.png");

  // A wall cell of the view shows its loaded base picture somewhere, and the
  // terrain under the figures was left in the snapshot.
  bool wallSeen = false;
  for (int dy = -4; dy <= 4 && !wallSeen; ++dy) {
    for (int dx = -4; dx <= 4 && !wallSeen; ++dx) {
      const int x = gHeroX + dx, y = gHeroY + dy;
      if (gTileMap[GridIndex(x, y)] != kTileWall) continue;
      const int v = gTileVariantGrid[GridIndex(x, y)];
      const int base = gMapTileImages[5 * kTilesPerSet + (v <= 5 ? 6 : v <= 7 ? 7 : 8)];
      wallSeen = Pixel(gImages[36], 40 * (dx + 4) + 20, 40 * (dy + 4) + 1) == Pixel(base, 20, 1);
    }
  }
  EXPECT_TRUE(wallSeen);
}

TEST_F(SceneWindow, HubRoundTheHero) {
  WriteBlankMap();
  for (int y = 8; y <= 10; ++y)
    for (int x = 11; x <= 17; ++x) gTileMap[GridIndex(x, y)] = 1;
  gInHub = 1;
  gArea = 0;
  gFloorLit = 1;
  gTileset = 1;
  gHubMapShift = 0;
  gHeroX = 14;
  gHeroY = 9;
  gHeroRoom = 1;
  gHeroFacing = 2;
  gStorageLevel = 4;
  ComposeTilesetImages();
  PresentAndSave("scene_hub.png");
  // The hotel picture lies over the tiles: screen (0, 0) is its source
  // (40 x - 200, 40 y - 200).
  EXPECT_EQ(Pixel(gCanvas, 5, 60), Pixel(gImages[18], 40 * 14 - 200 + 5, 40 * 9 - 200 + 60));
}

}  // namespace
