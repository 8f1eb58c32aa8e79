#include "audio/audio_state.h"
#include "data/image.h"
#include "discs/discs_state.h"
#include "effects/action_overlays.h"
#include "effects/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/kit_internal.h"
#include "menus/menus_state.h"
#include "monsters/monsters_state.h"
#include "netchat/netchat_state.h"
#include "render/render_state.h"
#include "render/scene.h"
#include "render/scene_fixture.h"
#include "resources/resources.h"

#include <cstring>


namespace scenetest {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

constexpr uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r & 255) << 16 | static_cast<uint32_t>(g & 255) << 8 | static_cast<uint32_t>(b & 255);
}

// A graph from 0xRRGGBB pixels (0 = the transparent colour).
int MakeImage(int w, int h, const std::vector<uint32_t>& rgb) {
  const int si = MakeSoftImageXRGB(w, h);
  auto* px = reinterpret_cast<uint32_t*>(GetImageAddressSoftImage(si));
  for (size_t i = 0; i < rgb.size(); ++i) px[i] = kOpaque | rgb[i];
  const int handle = CreateGraphFromSoftImage(si);
  DeleteSoftImage(si);
  return handle;
}

void FillBlock(std::vector<uint32_t>& px, int w, int x0, int y0, int bw, int bh, uint32_t c) {
  for (int y = y0; y < y0 + bh; ++y)
    for (int x = x0; x < x0 + bw; ++x) px[static_cast<size_t>(y) * w + x] = c;
}

bool IsSolid(int image) { return image <= 8 || (image >= 38 && image <= 40) || image == 30 || image == 41; }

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

uint32_t CellColour(int image) { return Rgb(40 + 5 * image, 250 - 4 * image, 100 + (image * 37) % 120); }
uint32_t WaterPieceColour(int piece) { return Rgb(200, 30 + 20 * piece, 220); }
Point MarkerPoint(int image) { return {1 + (image % 7) * 5, 1 + (image / 7) * 5}; }

uint32_t SheetColour(int tag, int bx, int by) { return Rgb(1 + bx * 6, 1 + by * 5, 100 + tag * 20); }

int MakeCellIdSheet(int w, int h, int tag) {
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = SheetColour(tag, x / 40, y / 40);
  return MakeImage(w, h, px);
}

int MakeSolidImage(int w, int h, uint32_t rgb) {
  return MakeImage(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, rgb));
}

uint32_t Px(int handle, int x, int y) {
  const KitImage* img = KitGetImage(handle);
  return img->px[static_cast<size_t>(y) * img->w + x] & 0xFFFFFFu;
}

uint32_t CanvasPx(int x, int y) { return Px(gCanvas, x, y); }

uint32_t Grey(uint32_t rgb) {
  const uint32_t r = rgb >> 16 & 255, g = rgb >> 8 & 255, b = rgb & 255;
  const uint32_t v = (77 * r + 151 * g + 28 * b) / 256;
  return v << 16 | v << 8 | v;
}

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
  KitPixels px = img->px;
  for (uint32_t& p : px) p |= kOpaque;
  return KitWritePng(path.c_str(), px.data(), img->w, img->h);
}

void ResetSceneWorld() {
  Screens& s = TestScreens();
  // No picture of another test's fixture stays in a slot: the figures, marks
  // and status text drawn from them stay out of these pictures.
  std::memset(gImages, 0, sizeof gImages);
  gCanvas = s.canvas;
  gImages[24] = s.work[0];
  gImages[25] = s.work[1];
  gImages[36] = s.work[2];
  gImages[37] = s.work[3];
  for (int h : {s.canvas, s.work[0], s.work[1], s.work[2], s.work[3]}) ClearImage(h);
  gScreenSoftImage = s.softImage;
  for (int i = 0; i < kCellScreens; ++i) gCellScreens[i] = s.cellScreens[i];
  std::memset(gMapTileImages, 0, sizeof gMapTileImages);
  std::memset(gWaterImages, 0, sizeof gWaterImages);
  for (int i = 0; i < kTilesPerSet; ++i) gMapTileImages[kTestTileset * kTilesPerSet + i] = s.tiles[i];
  // Tile set t uses the water pieces of set t - 1.
  for (int p = 0; p < kWaterPiecesPerSet; ++p) gWaterImages[(kTestTileset - 1) * kWaterPiecesPerSet + p] = s.water[p];
  for (int slot : {8, 14, 18}) gImages[slot] = 0;
  gColorWhite = GetColor(255, 255, 255);
  gColorNearBlack = GetColor(1, 1, 1);

  ClearFloorState();
  std::memset(gTileVariantGrid, 0, sizeof gTileVariantGrid);
  gTileset = kTestTileset;
  gInHub = 0;
  gFloorEventState = 0;
  // A lit floor and the mini-map switched off: the darkness and the map stay
  // out of the pictures these tests read.
  gFloorLit = 1;
  gMiniMapSwitch = 1;
  gHudHidden = 1;
  gScreenTintOn = 0;
  gHeroX = 20;
  gHeroY = 20;
  gHeroFacing = 2;
  gStepScroll = 0;
  gHeroStayed = 0;
  gShakeLevel = 0;
  gHeroShrunk = 0;
  gHeroBlind = 0;
  gHeroBlindSensing = 0;
  gHeroTimeStop = 0;
  gTimeStopTurns = 0;
  gTimeStopper = 0;
  gLeftHalfDarkTurns = 0;
  gMirrorCaptor = 0;
  gZoomLevel = 0;
  gRaining = 0;
  gNetMode = 0;

  gHubMapShift = 0;
  gClearFlags = 0;
  gClearStage = 0;
  gStoryStage = 0;
  gEndlessUnlocked = 0;
  gStorageLevel = 0;
  gTerminalSceneStep = 0;
  gChaseSceneStage = 0;
  gStorageFeedStep = 0;

  gStepSlidePx = 0;
  gShakeOffset = 0;
  gFramePhase = 0;
  gTileAnimTick = 0;
  gObjectAnimPhase = 0;
  gHeroAnimTick = 0;
  gTimeStopOnsetStep = 0;
  gDrawStopperOnly = 0;
  gDropCellCol = 0;
  gDropCellRow = 0;
  gLeftHalfCollapseStep = 0;
  gMapHeld = 0;
  gSceneBlackout = 0;
  gDeathBannerOn = 0;
  gDeathBannerX = 0;
  gAttackEffectsOn = 0;
  gStrikeMarkerMode = 0;
  gHeroFormStep = 0;
  gEnemyPoseStep = 0;
  gMonsterFxFrame = 0;
  gHitFxFrame = 0;
  gHitFxSmall = 0;
  gTitleCardVisible = 0;
  gTitleCardFrame = 0;
  gHeroItemFxKind = 0;
  gHeroItemFxPhase = 0;
  gTrapAnimStep = 0;
  gHitFxFront = 0;
  gPlayerBallState = 0;
  gPlayerBallPhase = 0;
  gHeroRecoilOn = 0;
  gHeroRecoilStep = 0;
  gMaxHpRaisedPose = 0;
  gHubSeatScene = 0;

  gOverlaySelector = 0;
  gLetterbox = 0;
  gFadeStep = 0;
  gHitSparkleFrame = 0;
  gHeroSwingOn = 0;
  gAttackAnimStep = 0;
  gShotFlashFrame = 0;
  gShotFromPress = 0;
  gThrownItemOn = 0;
  gThrowFlashFrame = 0;
  gShotInFlight = 0;
  gSpecialHitOn = 0;
  gSpecialHitFrame = 0;
  gPlaneShotFxMode = 0;
  gPlaneFxPhase = 0;

  gNowPlayingTimer = 0;
  gSoundVolumeNoticeTimer = 0;
  gMusicVolumeNoticeTimer = 0;
  gBgmOffNoticeTimer = 0;
  gBgmOnNoticeTimer = 0;
  gMessageVisible = 0;
  gMessageAge = 0;
  std::memset(gMessageLines, 0, sizeof gMessageLines);
  gWaitKeyMark = 0;
  gWaitKeyBlink = 0;

  gInventoryWindowOpen = gSellBuyPromptOpen = gKanaKeyboardOpen = gStatusPanelsOpen = 0;
  gCommandMenuOpen = gStairsPromptOpen = gChoicePrompt = gTerminalMenu = gAmountEntryOpen = 0;
  gShopListOpen = gSystemMenuOpen = gWishMenuOpen = gRecordsMenuOpen = gRecordsScreen = 0;
  gStoryPartChooserOpen = gConditionListOpen = gInfoPanelMode = gOptionsMenuOpen = 0;
  gSpeedMenuOpen = gMessageColorMenuOpen = gScreenSizeMenuOpen = gMapColorMenuOpen = 0;
  gKeyConfigOpen = gPadConfigOpen = gPeerListOpen = 0;
  gAbilityEraseMenuOpen = 0;

  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  SetDrawScreen(gCanvas);
  ComposeTilesetImages();
}

void SceneTest::SetUp() { ResetSceneWorld(); }

void SceneTest::TearDown() {
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawScreen(kBackScreen);
}

void SceneTest::Paint(int x0, int y0, const std::vector<std::string>& rows) {
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const char ch = rows[r][c];
      uint8_t t = kTileWall;
      if (ch == '.') t = 1;
      else if (ch == '-') t = kTileCorridor;
      else if (ch == '~') t = kTileWater;
      else if (ch >= '1' && ch <= '9') t = static_cast<uint8_t>(ch - '0');
      gTileMap[GridIndex(x0 + static_cast<int>(c), y0 + static_cast<int>(r))] = t;
    }
  }
}

Point SceneTest::CellOnScreen(int x, int y) { return {40 * (x - gHeroX + 4), 40 * (y - gHeroY + 4)}; }

int ToGraph(const standin::Image& img) {
  const int si = MakeSoftImageXRGB(img.w, img.h);
  auto* px = reinterpret_cast<uint32_t*>(GetImageAddressSoftImage(si));
  for (size_t i = 0; i < img.px.size(); ++i) px[i] = 0xFF000000u | img.px[i];
  const int handle = CreateGraphFromSoftImage(si);
  DeleteSoftImage(si);
  return handle;
}

}  // namespace scenetest
