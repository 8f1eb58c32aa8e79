#include "render/scene.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "audio/audio_state.h"
#include "discs/discs_state.h"
#include "effects/action_overlays.h"
#include "effects/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floors_state.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/world_turn.h"
#include "kit/kit.h"
#include "menus/collections.h"  // up: draws the open windows over the map
#include "menus/command_menus.h"  // up: draws the open windows over the map
#include "menus/item_windows.h"  // up: draws the open windows over the map
#include "menus/menus_state.h"  // up: draws the open windows over the map
#include "menus/options_screens.h"  // up: draws the open windows over the map
#include "menus/prompts.h"  // up: draws the open windows over the map
#include "menus/status_screen.h"  // up: draws the open windows over the map
#include "monsters/monster_shots.h"
#include "monsters/monster_strikes.h"
#include "monsters/monsters_state.h"
#include "netchat/chat_client.h"  // up: pumps the chat line each frame
#include "netchat/netchat_state.h"  // up: draws the chat's windows
#include "render/darkness_minimap.h"
#include "render/effect_layer.h"
#include "render/enemy_sprites.h"
#include "render/hero_figures.h"
#include "render/hero_sprite.h"
#include "render/hud.h"
#include "render/map_objects.h"
#include "render/render_state.h"
#include "render/terrain.h"
#include "resources/resources.h"

namespace {

// The slide factors fall through these (index, value) points, straight in
// between: steeply near the top of the screen, gently further down.
struct SlidePoint {
  int index;
  float value;
};
constexpr SlidePoint kSlidePoints[] = {{0, 4.656f},   {40, 3.490f},  {69, 2.820f},
                                       {106, 2.210f}, {107, 2.210f}, {167, 1.800f}};

constexpr std::array<float, kLeftHalfSlideRows> MakeSlideFactors() {
  std::array<float, kLeftHalfSlideRows> out{};
  for (int i = 0; i < kLeftHalfSlideRows; ++i) {
    if (i >= 167) {
      out[i] = 1.800f;
      continue;
    }
    int k = 0;
    while (kSlidePoints[k + 1].index < i) ++k;
    const SlidePoint a = kSlidePoints[k];
    const SlidePoint b = kSlidePoints[k + 1];
    out[i] = a.value + (b.value - a.value) * static_cast<float>(i - a.index) / static_cast<float>(b.index - a.index);
  }
  return out;
}

constexpr int kScreen = 340;
constexpr int kRowBytes = 4 * kScreen;

bool TimeStopped() { return gHeroTimeStop == 1 || gTimeStopTurns >= 1; }

// Reads the current target into gScreenSoftImage; its pixel bytes.
unsigned char* ReadTargetPixels() {
  GetDrawScreenSoftImage(0, 0, kScreen, kScreen, gScreenSoftImage);
  return GetImageAddressSoftImage(gScreenSoftImage);
}

// The colours inside the circle of radius 4 s round the centre of the hero's
// cell turn over: each colour byte becomes (256 - green) mod 256.
void DrawTimeStopOnset(int s) {
  unsigned char* px = ReadTargetPixels();
  if (px == nullptr) return;
  const int64_t r2 = 16 * static_cast<int64_t>(s) * s;
  for (int x = 0; x < kScreen; ++x) {
    for (int y = 0; y < kScreen; ++y) {
      const int64_t dx = x - 180;
      const int64_t dy = y - 170;
      if (dx * dx + dy * dy >= r2) continue;
      unsigned char* p = px + y * kRowBytes + 4 * x;
      const unsigned char v = static_cast<unsigned char>(256 - p[1]);
      p[0] = p[1] = p[2] = v;
    }
  }
  ReCreateGraphFromSoftImage(gScreenSoftImage, gImages[24]);
  DrawGraph(0, 0, gImages[24], 1);
  DrawHeroFigure();
}

// The world drawn so far, turned grey, onto the canvas, which becomes the target.
void DrawGreyWorld() {
  unsigned char* px = ReadTargetPixels();
  ConvertToGreyscale(px);
  ReCreateGraphFromSoftImage(gScreenSoftImage, gImages[25]);
  SetDrawScreen(gCanvas);
  DrawGraph(0, 0, gImages[25], 1);
}

// One frame of the left-half collapse at step c: the moving column group
// slides left row by row, the groups left of it are already black.
void DrawLeftHalfCollapse(int c) {
  int first = 0;
  int last = 15;
  int k = c;
  if (c >= 172) {
    first = 120, last = 179, k = c - 171;
  } else if (c >= 103) {
    first = 80, last = 119, k = c - 102;
  } else if (c >= 56) {
    first = 48, last = 79, k = c - 55;
  } else if (c >= 28) {
    first = 32, last = 47, k = c - 27;
  } else if (c >= 9) {
    first = 16, last = 31, k = c - 8;
  }
  unsigned char* px = ReadTargetPixels();
  if (px == nullptr) return;
  for (int x = 0; x <= last; ++x) {
    for (int y = 0; y < kScreen; ++y) {
      unsigned char* p = px + y * kRowBytes + 4 * x;
      if (x >= first) {
        const int to = static_cast<int>(static_cast<float>(x) - kLeftHalfSlideFactors[y / 2] * static_cast<float>(k));
        if (to >= 0) std::memcpy(px + y * kRowBytes + 4 * to, p, 4);
      }
      std::memset(p, 0, 4);
    }
  }
  ReCreateGraphFromSoftImage(gScreenSoftImage, gImages[37]);
  SetDrawScreen(gCanvas);
  // Drawn without the transparent colour: the cleared columns must show black.
  DrawGraph(0, 0, gImages[37], 0);
}

// The windows of the menus and prompts, later rows over earlier ones.
void DrawWindows() {
  if (gInventoryWindowOpen == 1) DrawInventoryList();
  if (gSellBuyPromptOpen == 1) DrawSellBuyPrompt();
  if (gKanaKeyboardOpen == 1) DrawTextEntryKeyboard();
  if (gStatusPanelsOpen == 1) {
    DrawStatusSummary();
    DrawEquipmentPanel();
  }
  if (gCommandMenuOpen == 1) DrawCommandMenu();
  if (gStairsPromptOpen == 1) DrawStairsPrompt();
  if (gChoicePrompt == 1) DrawTwoChoicePrompt();
  else if (gChoicePrompt == 2) DrawRockPaperScissors();
  if (gTerminalMenu == 1) DrawBankMenu();
  else if (gTerminalMenu == 2) DrawExecutivesMenu();
  else if (gTerminalMenu >= 3) DrawExecutivesRoster();
  if (gAmountEntryOpen >= 1) DrawAmountEntry();
  if (gShopListOpen == 1) DrawOrderList();
  if (gSystemMenuOpen == 1) DrawSystemMenu();
  if (gWishMenuOpen == 1) DrawWishMenu();
  if (gWaitKeyMark == 1 && gWaitKeyBlink <= 2) DrawFormatString(162, 293, gColorWhite, "▼");
  if (gRecordsMenuOpen == 1) DrawRecordsMenu();
  if (gRecordsScreen == 1) DrawEncyclopediaPage();
  else if (gRecordsScreen == 3) DrawCauseOfDeathList();
  else if (gRecordsScreen == 5) DrawComicsList();
  else if (gRecordsScreen == 6) DrawMessageHistory();
  else if (gRecordsScreen == 4) DrawSecretFactorList();
  if (gStoryPartChooserOpen >= 1) DrawStoryPartMenu();
  if (gAbilityEraseMenuOpen == 1) DrawAbilityEraseMenu();
  if (gConditionListOpen == 1) DrawConditionList();
  if (gInfoPanelMode == 1) DrawItemDescription();
  else if (gInfoPanelMode == 2) DrawCompanionMenu();
  if (gTitleCardVisible == 1) DrawFloorTitleCardFaded();
  if (gFadeStep >= 1) DrawDarkenSteps();
  if (gOptionsMenuOpen == 1) DrawOptionsMenu();
  if (gSpeedMenuOpen == 1) DrawGameSpeedMenu();
  if (gMessageColorMenuOpen == 1) DrawMessageColourMenu();
  if (gScreenSizeMenuOpen == 1) DrawScreenSizeMenu();
  if (gMapColorMenuOpen == 1) DrawMapColourMenu();
  if (gKeyConfigOpen == 1) DrawKeyConfigMenu();
  if (gPadConfigOpen == 1) DrawGamepadConfigMenu();
  if (gPeerListOpen == 1) DrawPeerList();
}

// After the drawing: the picture's counters, once per presented frame.
void StepSceneCounters() {
  if (gAttackAnimStep > 0 && ++gAttackAnimStep == 12) gAttackAnimStep = 0;
  if (gMonsterFxFrame > 0 && ++gMonsterFxFrame >= 15) gMonsterFxFrame = 0;
  if (gHitFxFrame > 0 && ++gHitFxFrame >= 15) {
    gHitFxFrame = 0;
    gHitFxSmall = 0;
  }
  if (gHeroFormStep > 0 && ++gHeroFormStep == 10) gHeroFormStep = 0;
  if (gEnemyPoseStep > 0 && ++gEnemyPoseStep == 10) gEnemyPoseStep = 0;
  if (gShotFlashFrame > 0 && ++gShotFlashFrame == 10) {
    gShotFlashFrame = 0;
    gShotFromPress = 0;
  }
  if (gTitleCardVisible == 1 && ++gTitleCardFrame >= 20) {
    gTitleCardFrame = 0;
    gTitleCardVisible = 0;
  }
  if (++gFramePhase == 6) gFramePhase = 0;
  if (gHeroTimeStop == 0 && gTimeStopTurns == 0) {
    if (++gTileAnimTick == 12) gTileAnimTick = 0;
    if (++gObjectAnimPhase == 6) gObjectAnimPhase = 0;
  }
  if (gHeroItemFxKind >= 1 && ++gHeroItemFxPhase == 6) gHeroItemFxPhase = 0;
  // The trap animation step counts as a byte (it wraps); the trap routines reset it.
  if (gHitFxFront == 1) gTrapAnimStep = (gTrapAnimStep + 1) & 0xFF;
  if (gSpecialHitOn == 1 && ++gSpecialHitFrame == 10) {
    gSpecialHitFrame = 0;
    gSpecialHitOn = 0;
  }
  if (gThrowFlashFrame >= 1 && ++gThrowFlashFrame >= 10) gThrowFlashFrame = 0;
  if (gPlayerBallState >= 1 && ++gPlayerBallPhase == 26) gPlayerBallPhase = 0;
  if (gHeroRecoilOn == 1 && ++gHeroRecoilStep == 10) {
    gHeroRecoilStep = 0;
    gHeroRecoilOn = 0;
    if (gMaxHpRaisedPose == 1) gMaxHpRaisedPose = 0;
  }
  if (gPlaneShotFxMode >= 1 && ++gPlaneFxPhase >= 10) gPlaneFxPhase = 0;

  // The now-playing notice silences the music on/off notices while it runs.
  const bool nowPlaying = gNowPlayingTimer >= 1;
  if (nowPlaying) {
    gBgmOffNoticeTimer = 0;
    gBgmOnNoticeTimer = 0;
    if (++gNowPlayingTimer == 100) gNowPlayingTimer = 0;
  } else {
    if (gBgmOffNoticeTimer >= 1 && ++gBgmOffNoticeTimer >= 30) gBgmOffNoticeTimer = 0;
    if (gBgmOnNoticeTimer >= 1 && ++gBgmOnNoticeTimer >= 30) gBgmOnNoticeTimer = 0;
  }
  if (gSoundVolumeNoticeTimer >= 1 && ++gSoundVolumeNoticeTimer == 30) gSoundVolumeNoticeTimer = 0;
  if (gMusicVolumeNoticeTimer >= 1 && ++gMusicVolumeNoticeTimer == 30) gMusicVolumeNoticeTimer = 0;

  if (gTimeStopTurns == 0 && ++gHeroAnimTick == 12) gHeroAnimTick = 0;
  if (gHeroTimeStop == 0) {
    const int last = gMonsterCount < kMaxMonsters ? gMonsterCount : kMaxMonsters - 1;
    for (int m = 1; m <= last; ++m) {
      MonsterRecord& mon = gMonsters[m];
      if (mon.kind == 0) continue;
      if (gTimeStopTurns != 0 && m != gTimeStopper) continue;
      if (++mon.walkPhase >= 12) mon.walkPhase = 0;
    }
  }
  if (gWaitKeyMark == 0 && ++gMessageAge > 40) {
    gMessageAge = 0;
    gMessageVisible = 0;
    std::memset(gMessageLines, 0, sizeof(gMessageLines));
  }
}

}  // namespace

const std::array<float, kLeftHalfSlideRows> kLeftHalfSlideFactors = MakeSlideFactors();

void DrawScene() {
  // 1. While time is stopped the world goes to work screen 24 for the grey pass.
  const bool worldOnScreen24 = TimeStopped();
  if (worldOnScreen24) {
    SetDrawScreen(gImages[24]);
    // Cleared like the canvas is each frame, so no key-coloured pixel of a
    // tile lets an older frame show through.
    DrawBox(0, 0, kScreen, kScreen, 0, 1);
  }

  // 2. Terrain.
  if (gSceneBlackout == 0) {
    DrawFloorTiles();
  } else {
    DrawBox(0, 0, kScreen, kScreen, gColorNearBlack, 1);
    // The darkness mask reads the terrain snapshot: it must be dark too.
    const int target = GetDrawScreen();
    SetDrawScreen(gImages[36]);
    DrawGraph(0, 0, target, 0);
    SetDrawScreen(target);
  }
  // 3-10. The zoom, the objects and figures, the effects over them.
  if (gZoomLevel > 0) DrawZoomEffect();
  DrawTileObjects();
  if (gAttackEffectsOn == 1) DrawAttackEffects();
  DrawDarknessMask();
  DrawScreenOverlays();
  if (gAttackAnimStep >= 1) DrawEquippedDiscFigure();
  if (gShotFlashFrame >= 1) DrawPressShotFlash();
  DrawActiveOverlay();
  // 11. Rain: five grey streaks a frame.
  if (gRaining >= 1) {
    for (int i = 0; i < 5; ++i) {
      const int x = GetRand(339);
      const int y = GetRand(279);
      const int length = GetRand(99) + 100;
      DrawLine(x, y, x, y + length, static_cast<int>(0xFF505050u), 1);
    }
  }
  // 12. The small effects.
  if (gThrowFlashFrame >= 1) DrawDirectionalFlash();
  if (gThrownItemOn == 1) DrawThrownItem();
  if (gStrikeMarkerMode >= 1) DrawStrikeTargetMarker();
  if (gHitSparkleFrame >= 1) DrawHitSparkle();
  if (gHeroSwingOn == 1) DrawHeroSwing();
  if (gShotInFlight == 1) DrawProjectileFlight();
  if (gSpecialHitOn == 1) DrawSpecialShotEffect();
  if (gDragFxFrame >= 1) DrawDragWound();
  if (gWallOpenStep >= 1) DrawWallOpening();
  if (gWordFxFrame >= 1) DrawWordLaunch();
  if (gStickerShown >= 1) DrawStuckWord();
  if (gCurseFlash == 1) DrawCurseFlash();
  if (gHeroFormStep >= 1) DrawHeroFormOverlay();
  if (gEnemyPoseStep >= 1) DrawActingEnemyPose();
  // 13. Blindness: the black area of the system sheet at alpha 100.
  if (gHeroBlind == 1 || gHeroBlindSensing >= 1) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    DrawRectGraph(0, 0, 400, 350, kScreen, kScreen, gImages[8], 0, 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  }
  // 14. While a scene's letterbox bars are up the scene shows what it
  // stages: the play screen's mini-map would lie over it between the bars.
  if (gLetterbox == 0) DrawMiniMap();
  DrawStatusLine();
  DrawHpBar();
  // 15. The time-stop onset circle.
  if (gTimeStopOnsetStep >= 1) DrawTimeStopOnset(gTimeStopOnsetStep);
  // 16. The hero's time stop: a grey world, the hero in colour.
  bool greyDone = false;
  if (gHeroTimeStop == 1) {
    DrawGreyWorld();
    greyDone = true;
    if (gMapHeld == 0 && gRecordsScreen != 6) DrawHeroFigure();
    if (gAttackAnimStep >= 1) DrawEquippedDiscFigure();
  }
  // 17. A monster's time stop: a grey world, the stopper in colour. When the
  // hero's stop already greyed the world onto the canvas, greying the canvas
  // again would take the colour from the hero.
  if (gTimeStopTurns >= 1) {
    if (!greyDone) DrawGreyWorld();
    if (gHeroBlind == 0 && gHeroBlindSensing == 0) {
      gDrawStopperOnly = 1;
      DrawEnemyAtTile(0, 0);
      gDrawStopperOnly = 0;
    }
  }
  // 18. The zoom cursor on the energy drop's cell.
  if (gZoomLevel > 0) {
    DrawRectGraph(40 * gDropCellCol, 40 * gDropCellRow, 1120, 1520, 40, 40, gImages[18], 1, 0);
  }
  // 19. The left half of the view: collapsing, then dark.
  if (static_cast<int8_t>(gLeftHalfDarkTurns) > 0) {
    if (gLeftHalfCollapseStep > 0) {
      DrawLeftHalfCollapse(gLeftHalfCollapseStep);
    } else {
      DrawBox(0, 0, 180, kScreen, 0, 1);
    }
  }
  // 20. The mirror flips everything drawn so far.
  if (gMirrorCaptor > 0) {
    SetDrawScreen(gImages[37]);
    DrawTurnGraph(0, 0, gCanvas, 0);
    SetDrawScreen(gCanvas);
    DrawGraph(0, 0, gImages[37], 0);
  }
  // 21-24.
  if (gLetterbox >= 1) DrawLetterboxBars();
  if (gDeathBannerOn == 1) {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawRectGraph(gDeathBannerX, 290, 40, 0, 230, 40, gImages[8], 1, 0);
  }
  if (gMessageVisible == 1) DrawMessageWindow();
  if (gNowPlayingTimer >= 10 || gSoundVolumeNoticeTimer >= 1 || gMusicVolumeNoticeTimer >= 1 ||
      gBgmOnNoticeTimer >= 1 || gBgmOffNoticeTimer >= 1 || gHubSeatScene >= 1) {
    DrawBottomLine();
  }
  // 25. The windows.
  DrawWindows();
  // 26. The epilogue.
  StepSceneCounters();
  // 27. One chat line a frame while connected.
  if (gNetMode == 2) PumpNetworkLine();
}
