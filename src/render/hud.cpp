#include "render/hud.h"

#include <cstdio>
#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "render/window_look.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"

namespace {

// Image slots drawn here.
constexpr int kSlotSystemSheet = 8;   // black 340 by 340 area at (400, 350)
constexpr int kSlotMessageText = 10;  // 340 by 200 screen the lines are drawn on
constexpr int kSlotBannerSheet = 34;  // banners, floor digits, plate and sign
constexpr int kSlotMessageCopy = 40;  // 340 by 200 copy of the text screen

// The status line's numbers are drawn through "%d" with this many bytes.
constexpr int kNumberBytes = 16;

void DrawNumber(int x, int y, int color, int value) {
  DrawFormatStringToHandle(x, y, color, gResourceState.fontP18Edge, "%d", value);
}

// x of the money, right-aligned by its digits.
int MoneyX(int gold) {
  if (gold < 10) return 305;
  if (gold < 100) return 294;
  if (gold < 1000) return 283;
  if (gold < 10000) return 271;
  if (gold < 100000) return 259;
  return 247;
}

int HpColor() {
  // HP at or below half the maximum shows red. HP 0 or less is tested first:
  // the ratio cannot be taken then.
  if (gHeroState.heroHp <= 0 || gHeroState.heroMaxHp / gHeroState.heroHp >= 2) return gResourceState.colorRed;
  return gResourceState.colorWhite;
}

// One banner piece of the banner sheet.
struct BannerPiece {
  int sx;
  int sy;
  int dy;
};

// The banners of the current situation (none, one, or two for dungeon 7).
int ChooseBanners(BannerPiece out[2]) {
  auto one = [&](int sx, int sy) {
    out[0] = {sx, sy, 100};
    return 1;
  };
  if (gFloorState.floorEventState != 0) {
    switch (gFloorState.floorEventState) {
      case 1: return one(640, 840);
      case 2: return one(640, 1000);
      case 3: return one(640, 680);
      case 7: return one(640, 1080);
      case 8: return one(640, 1120);
      case 9: return one(640, 920);
      default: return 0;
    }
  }
  switch (gHeroState.area) {
    case 0:
      if (gHubState.sceneMode == 0) return one(640, 760);
      if (gHubState.sceneMode == 1) return one(640, 720);
      if (gHubState.sceneMode == 3) return one(640, 1200);
      return 0;
    case 1:
      if (gHeroState.floor >= 1 && gHeroState.floor <= 2) return one(640, 440);
      if (gHeroState.floor >= 3 && gHeroState.floor <= 5) return one(640, 480);
      if (gHeroState.floor >= 6 && gHeroState.floor <= 8) return one(640, 600);
      if (gHeroState.floor >= 9 && gHeroState.floor <= 11) return one(640, 640);
      if (gHeroState.floor == 12) return one(640, 400);
      return 0;
    case 2: return gHeroState.floor == 30 ? one(640, 880) : one(640, 560);
    case 3: return gHeroState.floor == 99 ? one(640, 1160) : one(640, 520);
    case 4: return one(640, 800);
    case 5: return gHeroState.floor == 50 ? one(980, 840) : one(640, 1040);
    case 6: return one(980, 920);
    case 7:
      out[0] = {640, 520, 60};
      out[1] = {980, 960, 100};
      return 2;
    case 99: return one(640, 960);
    default: return 0;
  }
}

void DrawTitleCardBanner() {
  BannerPiece pieces[2];
  const int n = ChooseBanners(pieces);
  for (int i = 0; i < n; ++i) {
    DrawRectGraph(0, pieces[i].dy, pieces[i].sx, pieces[i].sy, 340, 40, gResourceState.images[kSlotBannerSheet], 1, 0);
  }
}

void DrawTitleCardFloorNumber() {
  if (gHeroState.area < 1 || gHeroState.area > 7 || gFloorState.floorEventState != 0) return;
  const int sheet = gResourceState.images[kSlotBannerSheet];
  // The plate holds three digits: a deeper floor (only the endless dungeon
  // could go on that far) shows 999 rather than reading past the digits.
  int floor = gHeroState.floor;
  if (floor < 0) floor = 0;
  if (floor > 999) floor = 999;
  DrawRectGraph(floor >= 100 ? 70 : 90, 160, 880, 80, 80, 40, sheet, 1, 0);
  DrawRectGraph(220, 160, 880, 120, 40, 40, sheet, 1, 0);
  const int digits[3] = {floor / 100, floor / 10 % 10, floor % 10};
  const bool blank[3] = {digits[0] == 0, digits[1] == 0 && floor < 100, false};
  for (int i = 0; i < 3; ++i) {
    const int sx = blank[i] ? 1600 : 640 + 20 * digits[i];
    DrawRectGraph(150 + 20 * i, 160, sx, 80, 20, 40, sheet, 1, 0);
  }
}

}  // namespace

void DrawStatusLine() {
  if (gRenderState.hudHidden == 1) return;
  // A starving hero's labels get yellow edges.
  const int edge = gHeroState.heroFullness <= 0 ? gResourceState.colorYellow : gResourceState.colorNearBlack;
  const bool hub = gFloorState.inHub == 1;
  DrawStringToHandle(!hub && gHeroState.floor >= 100 ? 44 : 34, 6, "F", gResourceState.colorLightBlue, gResourceState.fontP16Edge, edge);
  DrawStringToHandle(65, 6, "Lv", gResourceState.colorLightBlue, gResourceState.fontP16Edge, edge);
  DrawStringToHandle(130, 6, "HP", gResourceState.colorLightBlue, gResourceState.fontP16Edge, edge);
  DrawStringToHandle(195, 6, "/", gResourceState.colorLightBlue, gResourceState.fontP16Edge, edge);
  DrawStringToHandle(320, 6, "G", gResourceState.colorLightBlue, gResourceState.fontP16Edge, edge);

  // The hub counts as floor 1.
  if (hub) {
    DrawNumber(19, 5, gResourceState.colorWhite, 1);
  } else {
    DrawNumber(gHeroState.floor < 10 ? 19 : 9, 5, gResourceState.colorWhite, gHeroState.floor);
  }
  DrawNumber(89, 5, gResourceState.colorWhite, gHeroState.heroLevel);
  const int hpColor = HpColor();
  const int hpX = gHeroState.heroHp < 10 ? 181 : gHeroState.heroHp < 100 ? 171 : 161;
  DrawNumber(hpX, 5, hpColor, gHeroState.heroHp);
  DrawNumber(207, 5, hpColor, gHeroState.heroMaxHp);
  DrawNumber(MoneyX(gItemState.gold), 5, gResourceState.colorWhite, gItemState.gold);
}

void DrawHpBar() {
  if (gRenderState.hudHidden == 1) return;
  const int m = gHeroState.heroMaxHp;
  const int h = gHeroState.heroHp;
  const int left = m <= 200 ? 130 : m < 300 ? 330 - m : 30;
  DrawBox(left - 1, 24, left + m + 2, 32, gResourceState.colorWhite, 1);
  DrawBox(left, 25, left + m + 1, 31, gResourceState.colorRed, 1);
  if (h <= 0) return;
  int color = gResourceState.colorGreen;
  if (gHeroState.heroUndead >= 1) color = gResourceState.colorBlue;
  if (gHeroState.heroNoRegen >= 1 || gHeroState.fleshStuck1 >= 1 || gHeroState.fleshStuck2 >= 1 || gHeroState.fleshStuck3 >= 1) color = gResourceState.colorMagenta;
  DrawBox(left, 25, left + h + 2, 31, gResourceState.colorWhite, 1);
  DrawBox(left, 25, left + h + 1, 31, color, 1);
}

void DrawMessageWindow() {
  if (gMenuState.statusPanelsOpen == 1) {
    gFrameState.messageVisible = 0;
    gFrameState.messageAge = 0;
    return;
  }
  // The frame: the translucent background and a white outline with rounded
  // corners.
  DrawWindow(10, 250, 320, 64, 12, 252, 327, 312, gResourceState.colorWhite);

  // The text goes onto its own black screen, whose copy is then cut to the
  // window's height at the scroll position.
  const int target = GetDrawScreen();
  SetDrawScreen(gResourceState.images[kSlotMessageText]);
  DrawBox(0, 0, 340, 200, GetColor(0, 0, 0), 1);
  const int kind = gFrameState.messageColorKind >= 1 && gFrameState.messageColorKind <= 6 ? gFrameState.messageColorKind : 0;
  for (int line = 0; line < 5; ++line) {
    // Lines may have been filled without a terminator (peer text among
    // them): draw at most 39 bytes, never half a character.
    char text[kMessageLineBytes];
    std::memcpy(text, gFrameState.messageLines[line], kMessageLineBytes);
    text[kMessageLineBytes - 1] = '\0';
    SjisTruncate(text, kMessageLineBytes - 1);
    DrawStringToHandle(20, 16 + 16 * line, text, gRunState.messageColors[kind], gResourceState.fontP16);
  }
  GetDrawScreenGraph(0, 0, 340, 200, gResourceState.images[kSlotMessageCopy]);
  SetDrawScreen(target);
  const int scroll = gFrameState.messageScroll > kMessageScrollSteps ? kMessageScrollSteps : gFrameState.messageScroll;
  DrawRectGraph(0, 252, 0, 9 + 8 * scroll, 340, 60, gResourceState.images[kSlotMessageCopy], 1, 0);
}

void DrawBottomLine() {
  char text[kNowPlayingTitleBytes + kNumberBytes];
  if (gSoundState.bgmOffNoticeTimer >= 1) {
    std::snprintf(text, sizeof text, "%s", "　　　BGM オフ");
  } else if (gSoundState.bgmOnNoticeTimer >= 1) {
    std::snprintf(text, sizeof text, "%s", "　　　BGM オン（DISCを入れると開始します）");
  } else if (gSoundState.soundVolumeNoticeTimer >= 1) {
    std::snprintf(text, sizeof text, "　　　効果音音量:%d", gRunState.soundVolume);
  } else if (gSoundState.musicVolumeNoticeTimer >= 1) {
    std::snprintf(text, sizeof text, "　　　BGM音量:%d", gRunState.musicVolume);
  } else if (gSoundState.currentTrack != 0 && gSoundState.currentTrack != 987) {
    char title[kNowPlayingTitleBytes];
    std::memcpy(title, gSoundState.nowPlayingTitle, sizeof title);
    title[sizeof title - 1] = '\0';
    SjisTruncate(title, sizeof title - 1);
    std::snprintf(text, sizeof text, "♪%s", title);
  } else {
    return;
  }
  DrawStringToHandle(2, 320, text, gResourceState.colorWhite, gResourceState.fontUi12);
}

void DrawFloorTitleCardFaded() {
  static constexpr int kFadeAlpha[6] = {255, 200, 160, 80, 40, 20};
  if (gRenderState.titleCardFrame < 6) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, kFadeAlpha[gRenderState.titleCardFrame]);
    DrawRectGraph(0, 0, 400, 350, 340, 340, gResourceState.images[kSlotSystemSheet], 0, 0);
  }
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawTitleCardBanner();
  DrawTitleCardFloorNumber();
}

void StartTitleCardFade() {
  gRenderState.titleCardVisible = 1;
  gRenderState.titleCardFrame = 0;
}

void ShowFloorTitleCard() {
  DrawTitleCardBanner();
  DrawTitleCardFloorNumber();
  FlipCanvas();
  PaceFrame();
  SetDrawScreen(gResourceState.canvas);
}
