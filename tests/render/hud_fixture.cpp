#include "audio/audio_state.h"
#include "audio/music.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "menus/menus_state.h"
#include "monsters/monsters_state.h"
#include "netchat/netchat_state.h"
#include "render/hud_fixture.h"
#include "render/render_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"

#include <cstring>


namespace hudtest {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

int MakeImage(int w, int h, uint32_t (*colour)(int x, int y)) {
  const int si = MakeSoftImageXRGB(w, h);
  auto* px = reinterpret_cast<uint32_t*>(GetImageAddressSoftImage(si));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = kOpaque | colour(x, y);
  const int handle = CreateGraphFromSoftImage(si);
  DeleteSoftImage(si);
  return handle;
}

struct Resources {
  bool made = false;
  int systemSheet = 0, textScreen = 0, textCopy = 0, windowBack = 0, tint = 0;
  int bannerSheet = 0, mainSheet = 0, markerSoft = 0, markerImage = 0;
  int darkMask = 0, corridorMask = 0, scratch = 0;
  int fontP16 = 0, fontP16Edge = 0, fontP18Edge = 0, fontUi12 = 0;
};

Resources& Res() {
  static Resources r;
  if (r.made) return r;
  r.made = true;
  r.systemSheet = scenetest::MakeSolidImage(800, 700, kSystemBlack);
  r.textScreen = MakeScreen(340, 200, 0);
  r.textCopy = MakeGraph(340, 200);
  r.windowBack = MakeScreen(340, 340, 0);
  r.tint = MakeScreen(340, 340, 0);
  r.bannerSheet = MakeImage(1640, 1320, [](int x, int y) { return BannerColour(x / 20, y / 40); });
  r.mainSheet = scenetest::MakeCellIdSheet(400, 560, 7);
  r.markerSoft = MakeSoftImageARGB(340, 300);
  r.markerImage = MakeScreen(340, 300, 0);
  r.scratch = MakeScreen(340, 340, 0);
  r.darkMask = MakeMask(340, 340);
  // The corridor's fixed light: a disc of radius 60 round the hero's cell.
  r.corridorMask = MakeMask(340, 340);
  std::vector<uint8_t> disc(340 * 340, 0);
  for (int y = 0; y < 340; ++y)
    for (int x = 0; x < 340; ++x)
      if ((x - 180) * (x - 180) + (y - 180) * (y - 180) < 60 * 60) disc[static_cast<size_t>(y) * 340 + x] = 255;
  SetDataToMask(340, 340, disc.data(), r.corridorMask);
  r.fontP16 = CreateFontToHandle("test", 16, 10, DX_FONTTYPE_NORMAL);
  r.fontP16Edge = CreateFontToHandle("test", 16, 10, DX_FONTTYPE_EDGE, 1);
  r.fontP18Edge = CreateFontToHandle("test", 18, 10, DX_FONTTYPE_EDGE, 1);
  r.fontUi12 = CreateFontToHandle("test", 12, 1, DX_FONTTYPE_NORMAL);
  return r;
}

int Colour(uint32_t rgb) { return GetColor(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }

}  // namespace

uint32_t BannerColour(int bx, int by) {
  return static_cast<uint32_t>(10 + 3 * bx) << 16 | static_cast<uint32_t>(10 + 7 * by) << 8 | 77u;
}

void Fill(int handle, uint32_t rgb) {
  KitImage* img = KitGetImage(handle);
  std::fill(img->px.begin(), img->px.end(), kOpaque | rgb);
}

bool AllOf(int handle, uint32_t rgb) {
  const KitImage* img = KitGetImage(handle);
  for (uint32_t px : img->px)
    if ((px & 0xFFFFFFu) != rgb) return false;
  return true;
}

Ink FindInk(int handle, uint32_t rgb, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int x = x0; x < x1; ++x) {
    for (int y = y0; y < y1; ++y) {
      if (scenetest::Px(handle, x, y) != rgb) continue;
      if (ink.left < 0) ink.left = x;
      ink.right = x;
      break;
    }
  }
  return ink;
}

bool ShowsText(int handle, int x, int y, int height, const char* text, uint32_t rgb, int font, int edgeRgb) {
  const Resources& r = Res();
  const int target = GetDrawScreen();
  SetDrawScreen(r.scratch);
  Fill(r.scratch, 0);
  DrawStringToHandle(x, y, text, Colour(rgb), font, Colour(static_cast<uint32_t>(edgeRgb)));
  SetDrawScreen(target);
  bool inked = false;
  for (int row = y; row < y + height; ++row) {
    for (int col = 0; col < 340; ++col) {
      const uint32_t want = scenetest::Px(r.scratch, col, row);
      if (want != 0) inked = true;
      if (scenetest::Px(handle, col, row) != want) return false;
    }
  }
  return inked;
}

void HudTest::SetUp() {
  // The headless window, for the tests that present frames.
  ASSERT_EQ(KitInit(), 0);
  scenetest::SceneTest::SetUp();
  saved_.clear();
  auto save = [this](void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    saved_.emplace_back(p, std::vector<unsigned char>(b, b + n));
  };
#define HUD_SAVE(v) save(&(v), sizeof(v))
  HUD_SAVE(gImages);
  HUD_SAVE(gDarkMask);
  HUD_SAVE(gMaskImage);
  HUD_SAVE(gFontP16);
  HUD_SAVE(gFontP16Edge);
  HUD_SAVE(gFontP18Edge);
  HUD_SAVE(gFontUi12);
  HUD_SAVE(gColorWhite);
  HUD_SAVE(gColorRed);
  HUD_SAVE(gColorGreen);
  HUD_SAVE(gColorBlue);
  HUD_SAVE(gColorMagenta);
  HUD_SAVE(gColorYellow);
  HUD_SAVE(gColorNearBlack);
  HUD_SAVE(gColorLightBlue);
  HUD_SAVE(gMessageColors);
  HUD_SAVE(gHudHidden);
  HUD_SAVE(gScreenTintOn);
  HUD_SAVE(gShowAllMonstersOnce);
  HUD_SAVE(gNeighbourDigits);
  HUD_SAVE(gArea);
  HUD_SAVE(gFloor);
  HUD_SAVE(gSceneMode);
  HUD_SAVE(gHeroLevel);
  HUD_SAVE(gHeroHp);
  HUD_SAVE(gHeroMaxHp);
  HUD_SAVE(gGold);
  HUD_SAVE(gHeroFullness);
  HUD_SAVE(gHeroUndead);
  HUD_SAVE(gHeroNoRegen);
  HUD_SAVE(gFleshStuck1);
  HUD_SAVE(gFleshStuck2);
  HUD_SAVE(gFleshStuck3);
  HUD_SAVE(gMessageScroll);
  HUD_SAVE(gMessageColorKind);
  HUD_SAVE(gMessageLog);
  HUD_SAVE(gCurrentTrack);
  HUD_SAVE(gNowPlayingTitle);
  HUD_SAVE(gSoundVolume);
  HUD_SAVE(gMusicVolume);
  HUD_SAVE(gFrameWaitMs);
  HUD_SAVE(gLastFlipTime);
  HUD_SAVE(gFloorLit);
  HUD_SAVE(gHeroRoom);
  HUD_SAVE(gMiniMapBlocked1);
  HUD_SAVE(gMiniMapBlocked2);
  HUD_SAVE(gFloorMapRevealed);
  HUD_SAVE(gAllItemsShown);
  HUD_SAVE(gMonstersRevealed);
  HUD_SAVE(gTrapsSniffed);
  HUD_SAVE(gMiniMapSwitch);
  HUD_SAVE(gStairsKnown);
  HUD_SAVE(gFeature2Known);
  HUD_SAVE(gHeroSeesTraps);
  HUD_SAVE(gHeroSeeInvisible);
  HUD_SAVE(gScentTarget);
  HUD_SAVE(gResonanceKind);
  HUD_SAVE(gMagnetLevel);
  HUD_SAVE(gAbilityActive);
  HUD_SAVE(gMapAlpha);
  HUD_SAVE(gMapColor);
  HUD_SAVE(gMapTrailColor);
#undef HUD_SAVE
  Resources& r = Res();
  CreateMaskScreen();
  gImages[8] = r.systemSheet;
  gImages[10] = r.textScreen;
  gImages[40] = r.textCopy;
  gImages[12] = r.windowBack;
  Fill(r.windowBack, kWindowBack);
  gImages[19] = r.tint;
  Fill(r.tint, kTint);
  gImages[34] = r.bannerSheet;
  gImages[17] = r.mainSheet;
  gImages[26] = r.markerSoft;
  gImages[4] = r.markerImage;
  FillSoftImage(r.markerSoft, 0, 0, 0, 0);
  ReCreateGraphFromSoftImage(r.markerSoft, r.markerImage);
  gDarkMask = r.darkMask;
  gMaskImage = r.corridorMask;
  gFontP16 = r.fontP16;
  gFontP16Edge = r.fontP16Edge;
  gFontP18Edge = r.fontP18Edge;
  gFontUi12 = r.fontUi12;

  gColorWhite = Colour(kWhite);
  gColorRed = Colour(kRed);
  gColorGreen = Colour(kGreen);
  gColorBlue = Colour(kBlue);
  gColorMagenta = Colour(kMagenta);
  gColorYellow = Colour(kYellow);
  gColorNearBlack = Colour(kNearBlack);
  gColorLightBlue = Colour(kLightBlue);
  for (int kind = 0; kind <= 6; ++kind) gMessageColors[kind] = GetColor(200, 20 * kind, 40 + 30 * kind);

  gHudHidden = 0;
  gScreenTintOn = 0;
  gShowAllMonstersOnce = 0;
  std::memset(gNeighbourDigits, 0, sizeof gNeighbourDigits);
  gArea = 1;
  gFloor = 1;
  gSceneMode = 0;
  gHeroLevel = 1;
  gHeroHp = 15;
  gHeroMaxHp = 15;
  gGold = 0;
  gHeroFullness = 100;
  gHeroUndead = 0;
  gHeroNoRegen = 0;
  gFleshStuck1 = gFleshStuck2 = gFleshStuck3 = 0;
  gMessageScroll = 0;
  gMessageColorKind = 1;
  gCurrentTrack = 0;
  std::memset(gNowPlayingTitle, 0, sizeof gNowPlayingTitle);
  gSoundVolume = 0;
  gMusicVolume = 0;

  gFloorLit = 0;
  gHeroRoom = 0;
  gMiniMapBlocked1 = gMiniMapBlocked2 = 0;
  gFloorMapRevealed = gAllItemsShown = gMonstersRevealed = 0;
  gTrapsSniffed = 0;
  gMiniMapSwitch = 0;
  gStairsKnown = gFeature2Known = 0;
  gHeroSeesTraps = 0;
  gHeroSeeInvisible = 0;
  gScentTarget = 0;
  gResonanceKind = 0;
  gMagnetLevel = 0;
  std::memset(gAbilityActive, 0, sizeof gAbilityActive);
  gMapAlpha = 50;
  gMapColor = GetColor(0, 200, 255);
  gMapTrailColor = GetColor(255, 255, 0);

  SetUseMaskScreenFlag(0);
  SetDrawScreen(gCanvas);
}

void HudTest::TearDown() {
  // Leave the drawers of other tests as they find them: no mask screen, and
  // the pictures, fonts, colours and state as before.
  SetUseMaskScreenFlag(0);
  DeleteMaskScreen();
  for (auto& [p, bytes] : saved_) std::memcpy(p, bytes.data(), bytes.size());
  saved_.clear();
  scenetest::SceneTest::TearDown();
}

}  // namespace hudtest
