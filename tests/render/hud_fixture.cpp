/*
 * Prepares the global state, images, fonts and masks that the HUD drawers read, and compares the
 * pixels they leave. Images and fonts are built once on first use and shared between tests, so
 * set-up points the global slots at them and refills those whose content matters. HudTest::SetUp
 * copies the bytes of the globals it is about to change into saved_, and TearDown writes them back
 * before the base class tears down. The pixel helpers work on image handles, and ShowsText draws
 * its own reference text on a shared scratch screen.
 */
#include "audio/audio_state.h"
#include "audio/music.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "run/netchat_state.h"
#include "render/hud_fixture.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"

#include <cstring>

namespace hudtest {

namespace {

// Sets the top byte of a pixel to full alpha; colours in these helpers are plain 0xRRGGBB.
constexpr uint32_t kOpaque = 0xFF000000u;

// Writes the pixels straight into a soft image, turns that into a drawable graph and frees the
// soft image, so the caller owns only the returned handle. The index y * w + x relies on rows of
// exactly w pixels with no padding.
int MakeImage(int w, int h, uint32_t (*colour)(int x, int y)) {
  const int si = MakeSoftImageXRGB(w, h);
  auto* px = reinterpret_cast<uint32_t*>(GetImageAddressSoftImage(si));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[static_cast<size_t>(y) * w + x] = kOpaque | colour(x, y);
  const int handle = CreateGraphFromSoftImage(si);
  DeleteSoftImage(si);
  return handle;
}

// Handles shared by the HUD tests. They outlive a single test, so a test must not delete them or
// count on what an earlier one left in them.
struct Resources {
  bool made = false;
  int systemSheet = 0, textScreen = 0, textCopy = 0, windowBack = 0, tint = 0;
  int bannerSheet = 0, mainSheet = 0, markerSoft = 0, markerImage = 0;
  int darkMask = 0, corridorMask = 0, scratch = 0;
  int fontP16 = 0, fontP16Edge = 0, fontP18Edge = 0, fontUi12 = 0;
};

// Builds the resources on the first call and returns the same ones afterwards. The kit must be
// running by then, which is why SetUp calls KitInit first.
Resources& Res() {
  static Resources r;
  if (r.made) return r;
  r.made = true;
  r.systemSheet = scenetest::MakeSolidImage(800, 700, kSystemBlack);
  r.textScreen = MakeScreen(340, 200, 0);
  r.textCopy = MakeGraph(340, 200);
  r.windowBack = MakeScreen(340, 340, 0);
  r.tint = MakeScreen(340, 340, 0);
  // The sheet has 82 by 33 blocks, so the largest channels are 10 + 3 * 81 = 253 and 10 + 7 * 32 =
  // 234. Both fit in a byte, which keeps each block's colour unique.
  r.bannerSheet = MakeImage(1640, 1320, [](int x, int y) { return BannerColour(x / 20, y / 40); });
  r.mainSheet = scenetest::MakeCellIdSheet(400, 560, 7);
  r.markerSoft = MakeSoftImageARGB(340, 300);
  r.markerImage = MakeScreen(340, 300, 0);
  r.scratch = MakeScreen(340, 340, 0);
  r.darkMask = MakeMask(340, 340);
  // The corridor's fixed light: a disc of radius 60 round the hero's cell.
  r.corridorMask = MakeMask(340, 340);
  // Starts at 0 and gets 255 inside the disc. The comparison is strict, so on row 180 the disc
  // covers columns 121 to 239.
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

// Turns 0xRRGGBB into the library's own colour value. The shifts bind before the masks, so
// 0x5FA0C8 gives 95, 160, 200.
int Colour(uint32_t rgb) { return GetColor(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }

}  // namespace

// Red counts block columns and green block rows, while blue stays at 77 so that no block can pass
// for an empty black canvas. Block (32, 19) gives red 106 and green 143.
uint32_t BannerColour(int bx, int by) {
  return static_cast<uint32_t>(10 + 3 * bx) << 16 | static_cast<uint32_t>(10 + 7 * by) << 8 | 77u;
}

// Writes the pixel store directly, so the current draw screen, blend mode and mask have no effect.
// The handle must name an existing image.
void Fill(int handle, uint32_t rgb) {
  KitImage* img = KitGetImage(handle);
  std::fill(img->px.begin(), img->px.end(), kOpaque | rgb);
}

// Ignores the alpha byte of the pixels, so rgb must have a zero top byte to match at all.
bool AllOf(int handle, uint32_t rgb) {
  const KitImage* img = KitGetImage(handle);
  for (uint32_t px : img->px)
    if ((px & 0xFFFFFFu) != rgb) return false;
  return true;
}

// Walks the columns from left to right and leaves a column at its first hit. Gaps between left and
// right are not reported, and only the exact colour counts, so blended pixels are passed over.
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

// The reference is drawn on black, so the band in the tested image must also be black wherever the
// text leaves no ink. The draw screen is switched for the reference and put back before comparing.
bool ShowsText(int handle, int x, int y, int height, const char* text, uint32_t rgb, int font, int edgeRgb) {
  const Resources& r = Res();
  const int target = GetDrawScreen();
  SetDrawScreen(r.scratch);
  Fill(r.scratch, 0);
  DrawStringToHandle(x, y, text, Colour(rgb), font, Colour(static_cast<uint32_t>(edgeRgb)));
  SetDrawScreen(target);
  // Without this flag an empty reference would match an empty band, and text that draws nothing
  // would count as shown.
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
  // Keeps a raw byte copy with its address. TearDown restores it with memcpy, so this suits plain
  // data only, not objects that own memory.
  auto save = [this](void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    saved_.emplace_back(p, std::vector<unsigned char>(b, b + n));
  };
  // What the HUD tests change of the records start-up fills (pictures, fonts,
  // colours, settings, sound and frame); the records of play and of the
  // screen are reset by every set-up.
#define HUD_SAVE(v) save(&(v), sizeof(v))
  HUD_SAVE(gResourceState.images);
  HUD_SAVE(gResourceState.darkMask);
  HUD_SAVE(gResourceState.maskImage);
  HUD_SAVE(gResourceState.fontP16);
  HUD_SAVE(gResourceState.fontP16Edge);
  HUD_SAVE(gResourceState.fontP18Edge);
  HUD_SAVE(gResourceState.fontUi12);
  HUD_SAVE(gResourceState.colorWhite);
  HUD_SAVE(gResourceState.colorRed);
  HUD_SAVE(gResourceState.colorGreen);
  HUD_SAVE(gResourceState.colorBlue);
  HUD_SAVE(gResourceState.colorMagenta);
  HUD_SAVE(gResourceState.colorYellow);
  HUD_SAVE(gResourceState.colorNearBlack);
  HUD_SAVE(gResourceState.colorLightBlue);
  HUD_SAVE(gRunState.messageColors);
  HUD_SAVE(gFrameState.messageScroll);
  HUD_SAVE(gFrameState.messageColorKind);
  HUD_SAVE(gFrameState.messageLog);
  HUD_SAVE(gSoundState.currentTrack);
  HUD_SAVE(gSoundState.nowPlayingTitle);
  HUD_SAVE(gRunState.soundVolume);
  HUD_SAVE(gRunState.musicVolume);
  HUD_SAVE(gFrameState.frameWaitMs);
  HUD_SAVE(gFrameState.lastFlipTime);
  HUD_SAVE(gRunState.mapAlpha);
  HUD_SAVE(gRunState.mapColor);
  HUD_SAVE(gRunState.mapTrailColor);
#undef HUD_SAVE
  Resources& r = Res();
  CreateMaskScreen();
  gResourceState.images[8] = r.systemSheet;
  gResourceState.images[10] = r.textScreen;
  gResourceState.images[40] = r.textCopy;
  gResourceState.images[12] = r.windowBack;
  // The screens are shared between tests, so their colour is laid down again in each set-up.
  Fill(r.windowBack, kWindowBack);
  gResourceState.images[19] = r.tint;
  Fill(r.tint, kTint);
  gResourceState.images[34] = r.bannerSheet;
  gResourceState.images[17] = r.mainSheet;
  gResourceState.images[26] = r.markerSoft;
  gResourceState.images[4] = r.markerImage;
  // Clears the marker picture in memory first and then copies it to the drawable image, so both
  // start out empty.
  FillSoftImage(r.markerSoft, 0, 0, 0, 0);
  ReCreateGraphFromSoftImage(r.markerSoft, r.markerImage);
  gResourceState.darkMask = r.darkMask;
  gResourceState.maskImage = r.corridorMask;
  gResourceState.fontP16 = r.fontP16;
  gResourceState.fontP16Edge = r.fontP16Edge;
  gResourceState.fontP18Edge = r.fontP18Edge;
  gResourceState.fontUi12 = r.fontUi12;

  gResourceState.colorWhite = Colour(kWhite);
  gResourceState.colorRed = Colour(kRed);
  gResourceState.colorGreen = Colour(kGreen);
  gResourceState.colorBlue = Colour(kBlue);
  gResourceState.colorMagenta = Colour(kMagenta);
  gResourceState.colorYellow = Colour(kYellow);
  gResourceState.colorNearBlack = Colour(kNearBlack);
  gResourceState.colorLightBlue = Colour(kLightBlue);
  // Gives each message kind its own colour, so a pixel tells which kind was used; kind 3 is (200,
  // 60, 130).
  for (int kind = 0; kind <= 6; ++kind) gRunState.messageColors[kind] = GetColor(200, 20 * kind, 40 + 30 * kind);

  // From here on the play state gets a neutral start: HUD visible, area 1, floor 1, full HP, not
  // starving and no special conditions. Tests change only what they examine.
  gRenderState.hudHidden = 0;
  gRenderState.screenTintOn = 0;
  gRenderState.showAllMonstersOnce = 0;
  std::memset(gRenderState.neighbourDigits, 0, sizeof gRenderState.neighbourDigits);
  gHeroState.area = 1;
  gHeroState.floor = 1;
  gHubState.sceneMode = 0;
  gHeroState.heroLevel = 1;
  gHeroState.heroHp = 15;
  gHeroState.heroMaxHp = 15;
  gItemState.gold = 0;
  gHeroState.heroFullness = 100;
  gHeroState.heroUndead = 0;
  gHeroState.heroNoRegen = 0;
  gHeroState.fleshStuck1 = gHeroState.fleshStuck2 = gHeroState.fleshStuck3 = 0;
  gFrameState.messageScroll = 0;
  gFrameState.messageColorKind = 1;
  gSoundState.currentTrack = 0;
  std::memset(gSoundState.nowPlayingTitle, 0, sizeof gSoundState.nowPlayingTitle);
  gRunState.soundVolume = 0;
  gRunState.musicVolume = 0;

  gFloorState.floorLit = 0;
  gHeroState.heroRoom = 0;
  gRenderState.miniMapBlocked1 = gRenderState.miniMapBlocked2 = 0;
  gRenderState.floorMapRevealed = gRenderState.allItemsShown = gRenderState.monstersRevealed = 0;
  gRenderState.trapsSniffed = 0;
  gRenderState.miniMapSwitch = 0;
  gFloorState.stairsKnown = gFloorState.feature2Known = 0;
  gHeroState.heroSeesTraps = 0;
  gHeroState.heroSeeInvisible = 0;
  gMonsterState.scentTarget = 0;
  gDiscState.resonanceKind = 0;
  gHeroState.magnetLevel = 0;
  std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
  gRunState.mapAlpha = 50;
  gRunState.mapColor = GetColor(0, 200, 255);
  gRunState.mapTrailColor = GetColor(255, 255, 0);

  // The mask screen exists but stays off, and drawing goes to the canvas, so a test can call a
  // drawer at once.
  SetUseMaskScreenFlag(0);
  SetDrawScreen(gResourceState.canvas);
}

void HudTest::TearDown() {
  // Leave the drawers of other tests as they find them: no mask screen, and
  // the pictures, fonts, colours and state as before.
  SetUseMaskScreenFlag(0);
  DeleteMaskScreen();
  // Runs before the base tear-down, so that the base class finds the values it had set itself.
  for (auto& [p, bytes] : saved_) std::memcpy(p, bytes.data(), bytes.size());
  saved_.clear();
  scenetest::SceneTest::TearDown();
}

}  // namespace hudtest
