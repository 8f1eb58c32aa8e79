/*
 * Builds a small, predictable drawing world for scene tests, in which the colour of a pixel tells
 * which tile, water piece or sheet cell it came from. The screens and tile pictures are made once
 * and shared by all tests; before each SceneTest, ResetSceneWorld puts their handles back into the
 * global resource slots and resets the play, screen and notice state. A test then paints map cells
 * around the hero, draws, and compares canvas pixels with colours worked out by the same functions
 * that made the pictures.
 */
#include "audio/audio_state.h"
#include "data/image.h"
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
#include "run/hub_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/kit_internal.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "run/netchat_state.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "render/scene_fixture.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "support/world_reset.h"

#include <cstring>

namespace scenetest {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

// Each channel wraps at 256 instead of spilling into its neighbour, so 259 becomes 3.
constexpr uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r & 255) << 16 | static_cast<uint32_t>(g & 255) << 8 | static_cast<uint32_t>(b & 255);
}

// A graph from 0xRRGGBB pixels (0 = the transparent colour).
int MakeImage(int w, int h, const std::vector<uint32_t>& rgb) {
  // The copy loop runs over the pixels given, so the vector must hold no more than w * h of them.
  const int si = MakeSoftImageXRGB(w, h);
  auto* px = reinterpret_cast<uint32_t*>(GetImageAddressSoftImage(si));
  for (size_t i = 0; i < rgb.size(); ++i) px[i] = kOpaque | rgb[i];
  const int handle = CreateGraphFromSoftImage(si);
  // The graph keeps its own copy of the pixels, so the soft image can go at once.
  DeleteSoftImage(si);
  return handle;
}

// Nothing is clipped: w is the row length of the buffer, and the block must lie wholly inside it.
void FillBlock(std::vector<uint32_t>& px, int w, int x0, int y0, int bw, int bh, uint32_t c) {
  for (int y = y0; y < y0 + bh; ++y)
    for (int x = x0; x < x0 + bw; ++x) px[static_cast<size_t>(y) * w + x] = c;
}

// The tiles that fill their whole cell: 0 to 8, 30 and 38 to 41. The others stay mostly
// transparent, so what was drawn beneath them can still be read.
bool IsSolid(int image) { return image <= 8 || (image >= 38 && image <= 40) || image == 30 || image == 41; }

// Tile 35 gets bands at top and bottom and 36 at left and right. Any other tile that is not solid
// gets a 4 by 4 mark at its own MarkerPoint and a second one in the bottom right corner.
int MakeTileImage(int image) {
  std::vector<uint32_t> px(40 * 40, IsSolid(image) ? CellColour(image) : 0u);
  if (image == 35) {
    FillBlock(px, 40, 0, 0, 40, 4, CellColour(35));
    FillBlock(px, 40, 0, 36, 40, 4, CellColour(35));
  } else if (image == 36) {
    FillBlock(px, 40, 0, 0, 4, 40, CellColour(36));
    FillBlock(px, 40, 36, 0, 4, 40, CellColour(36));
  } else if (!IsSolid(image)) {
    const Point m = MarkerPoint(image);
    FillBlock(px, 40, m.x, m.y, 4, 4, CellColour(image));
    FillBlock(px, 40, 36, 36, 4, 4, CellColour(image));
  }
  return MakeImage(40, 40, px);
}

// A frame 4 pixels wide around a transparent 32 by 32 middle, so the tile below stays readable
// there.
int MakeWaterPieceImage(int piece) {
  std::vector<uint32_t> px(40 * 40, WaterPieceColour(piece));
  FillBlock(px, 40, 4, 4, 32, 32, 0u);
  return MakeImage(40, 40, px);
}

struct Screens {
  bool made = false;
  int canvas = 0;
  int work[4] = {};  // slots 24, 25, 36, 37
  int softImage = 0;
  int cellScreens[kCellScreens] = {};
  int tiles[kTilesPerSet] = {};
  int water[kWaterPiecesPerSet] = {};
};

// Made on the first call and reused for the rest of the run, so a test must not delete these
// handles; ResetSceneWorld clears the canvas and work screens between tests.
Screens& TestScreens() {
  static Screens s;
  if (!s.made) {
    s.made = true;
    s.canvas = MakeScreen(340, 340, 0);
    for (int& w : s.work) w = MakeScreen(340, 340, 0);
    s.softImage = MakeSoftImageXRGB(340, 340);
    for (int& c : s.cellScreens) c = MakeScreen(40, 40, 0);
    for (int i = 0; i < kTilesPerSet; ++i) s.tiles[i] = MakeTileImage(i);
    for (int p = 0; p < kWaterPiecesPerSet; ++p) s.water[p] = MakeWaterPieceImage(p);
  }
  return s;
}

void ClearImage(int handle) {
  KitImage* img = KitGetImage(handle);
  std::fill(img->px.begin(), img->px.end(), kOpaque);
}

}  // namespace

// Blue stays between 100 and 219, so no tile colour is ever 0, the transparent colour. Tile 35
// gives red 215, green 110 and blue 195.
uint32_t CellColour(int image) { return Rgb(40 + 5 * image, 250 - 4 * image, 100 + (image * 37) % 120); }
uint32_t WaterPieceColour(int piece) { return Rgb(200, 30 + 20 * piece, 220); }
// Seven marks to a row, 5 pixels apart, so the 4 pixel marks of two tiles never overlap: tile 9
// has its mark at (11, 6). The rightmost mark ends at x 34, clear of the corner mark at 36.
Point MarkerPoint(int image) { return {1 + (image % 7) * 5, 1 + (image / 7) * 5}; }

// Red is always odd, so no cell comes out as the transparent colour 0.
uint32_t SheetColour(int tag, int bx, int by) { return Rgb(1 + bx * 6, 1 + by * 5, 100 + tag * 20); }

// Each 40 by 40 cell has one colour, which shows the cell a drawn pixel was cut from: pixel (85,
// 45) lies in column 2, row 1 and has red 13 and green 6.
int MakeCellIdSheet(int w, int h, int tag) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = SheetColour(tag, x / 40, y / 40);
  return MakeImage(w, h, px);
}

int MakeSolidImage(int w, int h, uint32_t rgb) {
  return MakeImage(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, rgb));
}

// Drops the fourth byte, so results compare directly with the colour functions here. The handle
// and the position must be valid, as neither is checked.
uint32_t Px(int handle, int x, int y) {
  const KitImage* img = KitGetImage(handle);
  return img->px[static_cast<size_t>(y) * img->w + x] & 0xFFFFFFu;
}

uint32_t CanvasPx(int x, int y) { return Px(gResourceState.canvas, x, y); }

// The weights add up to 256, so white stays 255; pure red gives 19635 / 256 = 76.
uint32_t Grey(uint32_t rgb) {
  const uint32_t r = rgb >> 16 & 255, g = rgb >> 8 & 255, b = rgb & 255;
  const uint32_t v = (77 * r + 151 * g + 28 * b) / 256;
  return v << 16 | v << 8 | v;
}

// Blends each channel with a from 0 to 255, rounding to nearest: 200 over 100 at a = 128 gives
// 38427 / 255 = 150. At 0 the result is exactly dst, at 255 exactly src.
uint32_t Blend(uint32_t src, uint32_t dst, int a) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t s = src >> shift & 255, d = dst >> shift & 255;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

bool SavePng(int handle, const std::string& path) {
  // Written opaque: the figure tests' coordinate sheets keep a tag in the
  // fourth byte of the pixels they leave on the canvas.
  const KitImage* img = KitGetImage(handle);
  if (img == nullptr) return false;
  // Works on a copy, so saving leaves the canvas pixels and their fourth bytes as they were.
  KitPixels px = img->px;
  for (uint32_t& p : px) p |= kOpaque;
  return KitWritePng(path.c_str(), px.data(), img->w, img->h);
}

void ResetSceneWorld() {
  Screens& s = TestScreens();
  // No picture of another test's fixture stays in a slot: the figures, marks
  // and status text drawn from them stay out of these pictures.
  std::memset(gResourceState.images, 0, sizeof gResourceState.images);
  gResourceState.canvas = s.canvas;
  gResourceState.images[24] = s.work[0];
  gResourceState.images[25] = s.work[1];
  gResourceState.images[36] = s.work[2];
  gResourceState.images[37] = s.work[3];
  // The screens are shared, so the pixels of the test before would otherwise still be on them.
  for (int h : {s.canvas, s.work[0], s.work[1], s.work[2], s.work[3]}) ClearImage(h);
  gResourceState.screenSoftImage = s.softImage;
  for (int i = 0; i < kCellScreens; ++i) gResourceState.cellScreens[i] = s.cellScreens[i];
  std::memset(gResourceState.mapTileImages, 0, sizeof gResourceState.mapTileImages);
  std::memset(gResourceState.waterImages, 0, sizeof gResourceState.waterImages);
  for (int i = 0; i < kTilesPerSet; ++i) gResourceState.mapTileImages[kTestTileset * kTilesPerSet + i] = s.tiles[i];
  // Tile set t uses the water pieces of set t - 1.
  for (int p = 0; p < kWaterPiecesPerSet; ++p) gResourceState.waterImages[(kTestTileset - 1) * kWaterPiecesPerSet + p] = s.water[p];
  for (int slot : {8, 14, 18}) gResourceState.images[slot] = 0;
  gResourceState.colorWhite = GetColor(255, 255, 255);
  gResourceState.colorNearBlack = GetColor(1, 1, 1);

  // The records of play and of the screen at their start: an empty floor,
  // no pose, mark, effect, scene step or window left by the test before.
  ResetPlayRecords();
  // These resets come before the settings below, as they would wipe the mini-map and HUD switches.
  ResetRecord(gRenderState);
  ResetRecord(gMenuState);
  gFloorState.tileset = kTestTileset;
  // A lit floor and the mini-map switched off: the darkness and the map stay
  // out of the pictures these tests read.
  gFloorState.floorLit = 1;
  gRenderState.miniMapSwitch = 1;
  gRenderState.hudHidden = 1;
  // A fixed hero cell fixes the view: columns and rows 16 to 24 fall on the canvas, the last of
  // them only half visible.
  gHeroState.heroX = 20;
  gHeroState.heroY = 20;
  gHeroState.heroFacing = 2;
  gChatState.netMode = 0;

  // No notice, fade or message of the frame and the sound on the screen.
  gSoundState.nowPlayingTimer = 0;
  gSoundState.soundVolumeNoticeTimer = 0;
  gSoundState.musicVolumeNoticeTimer = 0;
  gSoundState.bgmOffNoticeTimer = 0;
  gSoundState.bgmOnNoticeTimer = 0;
  gFrameState.fadeStep = 0;
  gFrameState.messageVisible = 0;
  gFrameState.messageAge = 0;
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  gFrameState.waitKeyMark = 0;
  gFrameState.waitKeyBlink = 0;

  // Blend mode, draw mode and target are shared drawing state that a test may have changed. The
  // tileset is composed last, with the tile pictures and the chosen set in place.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  SetDrawScreen(gResourceState.canvas);
  ComposeTilesetImages();
}

void SceneTest::SetUp() { ResetSceneWorld(); }

void SceneTest::TearDown() {
  // Later drawing outside this fixture must not land on the test canvas. The world records keep
  // their values until the next reset.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawScreen(kBackScreen);
}

// The first character of the first row lands on (x0, y0). A digit from 1 to 9 is stored as that
// tile value, so '1' equals '.', and any other unlisted character, a space or '0' included,
// becomes wall. Cells past the end of a short row keep their tile.
void SceneTest::Paint(int x0, int y0, const std::vector<std::string>& rows) {
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const char ch = rows[r][c];
      uint8_t t = kTileWall;
      if (ch == '.') t = 1;
      else if (ch == '-') t = kTileCorridor;
      else if (ch == '~') t = kTileWater;
      else if (ch >= '1' && ch <= '9') t = static_cast<uint8_t>(ch - '0');
      gFloorState.tileMap[GridIndex(x0 + static_cast<int>(c), y0 + static_cast<int>(r))] = t;
    }
  }
}

// Top left pixel of a cell, with the hero's own cell at (160, 160): with the hero at (20, 20),
// cell (21, 20) gives (200, 160). Cells out of view give positions off the canvas.
Point SceneTest::CellOnScreen(int x, int y) { return {40 * (x - gHeroState.heroX + 4), 40 * (y - gHeroState.heroY + 4)}; }

// Every call makes a new graph, which the caller has to keep or delete.
int ToGraph(const standin::Image& img) {
  const int si = MakeSoftImageXRGB(img.w, img.h);
  auto* px = reinterpret_cast<uint32_t*>(GetImageAddressSoftImage(si));
  for (size_t i = 0; i < img.px.size(); ++i) px[i] = 0xFF000000u | img.px[i];
  const int handle = CreateGraphFromSoftImage(si);
  DeleteSoftImage(si);
  return handle;
}

}  // namespace scenetest
