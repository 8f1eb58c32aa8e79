#include "render/scene.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "audio/audio_state.h"
#include "discs/discs_state.h"
#include "effects/action_overlays.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floors_state.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "stage/menu_seams.h"
#include "stage/menus_state.h"
#include "monsters/monster_shots.h"
#include "monsters/monster_strikes.h"
#include "monsters/monsters_state.h"
#include "run/chat_seams.h"
#include "run/netchat_state.h"
#include "render/darkness_minimap.h"
#include "render/effect_layer.h"
#include "render/enemy_sprites.h"
#include "render/hero_figures.h"
#include "render/hero_sprite.h"
#include "render/hud.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "render/terrain.h"
#include "resources/resource_state.h"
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

bool TimeStopped() { return gHeroState.heroTimeStop == 1 || gHeroState.timeStopTurns >= 1; }

// Reads the current target into gResourceState.screenSoftImage; its pixel bytes.
unsigned char* ReadTargetPixels() {
  GetDrawScreenSoftImage(0, 0, kScreen, kScreen, gResourceState.screenSoftImage);
  return GetImageAddressSoftImage(gResourceState.screenSoftImage);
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
  ReCreateGraphFromSoftImage(gResourceState.screenSoftImage, gResourceState.images[24]);
  DrawGraph(0, 0, gResourceState.images[24], 1);
  DrawHeroFigure();
}

// The world drawn so far, turned grey, onto the canvas, which becomes the target.
void DrawGreyWorld() {
  unsigned char* px = ReadTargetPixels();
  ConvertToGreyscale(px);
  ReCreateGraphFromSoftImage(gResourceState.screenSoftImage, gResourceState.images[25]);
  SetDrawScreen(gResourceState.canvas);
  DrawGraph(0, 0, gResourceState.images[25], 1);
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
  ReCreateGraphFromSoftImage(gResourceState.screenSoftImage, gResourceState.images[37]);
  SetDrawScreen(gResourceState.canvas);
  // Drawn without the transparent colour: the cleared columns must show black.
  DrawGraph(0, 0, gResourceState.images[37], 0);
}

// The windows of the menus and prompts, later rows over earlier ones: the
// floor's title card and the darkening lie between play's windows and the
// settings screens.
void DrawWindows() {
  gMenuSeams.drawPlayWindows();
  if (gRenderState.titleCardVisible == 1) DrawFloorTitleCardFaded();
  if (gFrameState.fadeStep >= 1) DrawDarkenSteps();
  gMenuSeams.drawSettingsWindows();
}

// After the drawing: the picture's counters, once per presented frame.
void StepSceneCounters() {
  if (gEffectState.attackAnimStep > 0 && ++gEffectState.attackAnimStep == 12) gEffectState.attackAnimStep = 0;
  if (gRenderState.monsterFxFrame > 0 && ++gRenderState.monsterFxFrame >= 15) gRenderState.monsterFxFrame = 0;
  if (gRenderState.hitFxFrame > 0 && ++gRenderState.hitFxFrame >= 15) {
    gRenderState.hitFxFrame = 0;
    gRenderState.hitFxSmall = 0;
  }
  if (gRenderState.heroFormStep > 0 && ++gRenderState.heroFormStep == 10) gRenderState.heroFormStep = 0;
  if (gRenderState.enemyPoseStep > 0 && ++gRenderState.enemyPoseStep == 10) gRenderState.enemyPoseStep = 0;
  if (gEffectState.shotFlashFrame > 0 && ++gEffectState.shotFlashFrame == 10) {
    gEffectState.shotFlashFrame = 0;
    gEffectState.shotFromPress = 0;
  }
  if (gRenderState.titleCardVisible == 1 && ++gRenderState.titleCardFrame >= 20) {
    gRenderState.titleCardFrame = 0;
    gRenderState.titleCardVisible = 0;
  }
  if (++gRenderState.framePhase == 6) gRenderState.framePhase = 0;
  if (gHeroState.heroTimeStop == 0 && gHeroState.timeStopTurns == 0) {
    if (++gRenderState.tileAnimTick == 12) gRenderState.tileAnimTick = 0;
    if (++gRenderState.objectAnimPhase == 6) gRenderState.objectAnimPhase = 0;
  }
  if (gRenderState.heroItemFxKind >= 1 && ++gRenderState.heroItemFxPhase == 6) gRenderState.heroItemFxPhase = 0;
  // The trap animation step counts as a byte (it wraps); the trap routines reset it.
  if (gEffectState.hitFxFront == 1) gFloorState.trapAnimStep = (gFloorState.trapAnimStep + 1) & 0xFF;
  if (gEffectState.specialHitOn == 1 && ++gEffectState.specialHitFrame == 10) {
    gEffectState.specialHitFrame = 0;
    gEffectState.specialHitOn = 0;
  }
  if (gEffectState.throwFlashFrame >= 1 && ++gEffectState.throwFlashFrame >= 10) gEffectState.throwFlashFrame = 0;
  if (gRenderState.playerBallState >= 1 && ++gRenderState.playerBallPhase == 26) gRenderState.playerBallPhase = 0;
  if (gRenderState.heroRecoilOn == 1 && ++gRenderState.heroRecoilStep == 10) {
    gRenderState.heroRecoilStep = 0;
    gRenderState.heroRecoilOn = 0;
    if (gRenderState.maxHpRaisedPose == 1) gRenderState.maxHpRaisedPose = 0;
  }
  if (gEffectState.planeShotFxMode >= 1 && ++gEffectState.planeFxPhase >= 10) gEffectState.planeFxPhase = 0;

  // The now-playing notice silences the music on/off notices while it runs.
  const bool nowPlaying = gSoundState.nowPlayingTimer >= 1;
  if (nowPlaying) {
    gSoundState.bgmOffNoticeTimer = 0;
    gSoundState.bgmOnNoticeTimer = 0;
    if (++gSoundState.nowPlayingTimer == 100) gSoundState.nowPlayingTimer = 0;
  } else {
    if (gSoundState.bgmOffNoticeTimer >= 1 && ++gSoundState.bgmOffNoticeTimer >= 30) gSoundState.bgmOffNoticeTimer = 0;
    if (gSoundState.bgmOnNoticeTimer >= 1 && ++gSoundState.bgmOnNoticeTimer >= 30) gSoundState.bgmOnNoticeTimer = 0;
  }
  if (gSoundState.soundVolumeNoticeTimer >= 1 && ++gSoundState.soundVolumeNoticeTimer == 30) gSoundState.soundVolumeNoticeTimer = 0;
  if (gSoundState.musicVolumeNoticeTimer >= 1 && ++gSoundState.musicVolumeNoticeTimer == 30) gSoundState.musicVolumeNoticeTimer = 0;

  if (gHeroState.timeStopTurns == 0 && ++gRenderState.heroAnimTick == 12) gRenderState.heroAnimTick = 0;
  if (gHeroState.heroTimeStop == 0) {
    const int last = gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1;
    for (int m = 1; m <= last; ++m) {
      MonsterRecord& mon = gFloorState.monsters[m];
      if (mon.kind == 0) continue;
      if (gHeroState.timeStopTurns != 0 && m != gHeroState.timeStopper) continue;
      if (++mon.walkPhase >= 12) mon.walkPhase = 0;
    }
  }
  if (gFrameState.waitKeyMark == 0 && ++gFrameState.messageAge > 40) {
    gFrameState.messageAge = 0;
    gFrameState.messageVisible = 0;
    std::memset(gFrameState.messageLines, 0, sizeof(gFrameState.messageLines));
  }
}

}  // namespace

const std::array<float, kLeftHalfSlideRows> kLeftHalfSlideFactors = MakeSlideFactors();

void DrawScene() {
  // 1. While time is stopped the world goes to work screen 24 for the grey pass.
  const bool worldOnScreen24 = TimeStopped();
  if (worldOnScreen24) {
    SetDrawScreen(gResourceState.images[24]);
    // Cleared like the canvas is each frame, so no key-coloured pixel of a
    // tile lets an older frame show through.
    DrawBox(0, 0, kScreen, kScreen, 0, 1);
  }

  // 2. Terrain.
  if (gRenderState.sceneBlackout == 0) {
    DrawFloorTiles();
  } else {
    DrawBox(0, 0, kScreen, kScreen, gResourceState.colorNearBlack, 1);
    // The darkness mask reads the terrain snapshot: it must be dark too.
    const int target = GetDrawScreen();
    SetDrawScreen(gResourceState.images[36]);
    DrawGraph(0, 0, target, 0);
    SetDrawScreen(target);
  }
  // 3-10. The zoom, the objects and figures, the effects over them.
  if (gDiscState.zoomLevel > 0) DrawZoomEffect();
  DrawTileObjects();
  if (gRenderState.attackEffectsOn == 1) DrawAttackEffects();
  DrawDarknessMask();
  DrawScreenOverlays();
  if (gEffectState.attackAnimStep >= 1) DrawEquippedDiscFigure();
  if (gEffectState.shotFlashFrame >= 1) DrawPressShotFlash();
  DrawActiveOverlay();
  // 11. Rain: five grey streaks a frame.
  if (gDiscState.raining >= 1) {
    for (int i = 0; i < 5; ++i) {
      const int x = GetRand(339);
      const int y = GetRand(279);
      const int length = GetRand(99) + 100;
      DrawLine(x, y, x, y + length, static_cast<int>(0xFF505050u), 1);
    }
  }
  // 12. The small effects.
  if (gEffectState.throwFlashFrame >= 1) DrawDirectionalFlash();
  if (gEffectState.thrownItemOn == 1) DrawThrownItem();
  if (gRenderState.strikeMarkerMode >= 1) DrawStrikeTargetMarker();
  if (gEffectState.hitSparkleFrame >= 1) DrawHitSparkle();
  if (gEffectState.heroSwingOn == 1) DrawHeroSwing();
  if (gEffectState.shotInFlight == 1) DrawProjectileFlight();
  if (gEffectState.specialHitOn == 1) DrawSpecialShotEffect();
  if (gEffectState.dragFxFrame >= 1) DrawDragWound();
  if (gHeroState.wallOpenStep >= 1) DrawWallOpening();
  if (gMonsterState.wordFxFrame >= 1) DrawWordLaunch();
  if (gMonsterState.stickerShown >= 1) DrawStuckWord();
  if (gMonsterState.curseFlash == 1) DrawCurseFlash();
  if (gRenderState.heroFormStep >= 1) DrawHeroFormOverlay();
  if (gRenderState.enemyPoseStep >= 1) DrawActingEnemyPose();
  // 13. Blindness: the black area of the system sheet at alpha 100.
  if (gHeroState.heroBlind == 1 || gHeroState.heroBlindSensing >= 1) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    DrawRectGraph(0, 0, 400, 350, kScreen, kScreen, gResourceState.images[8], 0, 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  }
  // 14. While a scene's letterbox bars are up the scene shows what it
  // stages: the play screen's mini-map would lie over it between the bars.
  if (gEffectState.letterbox == 0) DrawMiniMap();
  DrawStatusLine();
  DrawHpBar();
  // 15. The time-stop onset circle.
  if (gRenderState.timeStopOnsetStep >= 1) DrawTimeStopOnset(gRenderState.timeStopOnsetStep);
  // 16. The hero's time stop: a grey world, the hero in colour.
  bool greyDone = false;
  if (gHeroState.heroTimeStop == 1) {
    DrawGreyWorld();
    greyDone = true;
    if (gRenderState.mapHeld == 0 && gMenuState.recordsScreen != 6) DrawHeroFigure();
    if (gEffectState.attackAnimStep >= 1) DrawEquippedDiscFigure();
  }
  // 17. A monster's time stop: a grey world, the stopper in colour. When the
  // hero's stop already greyed the world onto the canvas, greying the canvas
  // again would take the colour from the hero.
  if (gHeroState.timeStopTurns >= 1) {
    if (!greyDone) DrawGreyWorld();
    if (gHeroState.heroBlind == 0 && gHeroState.heroBlindSensing == 0) {
      gRenderState.drawStopperOnly = 1;
      DrawEnemyAtTile(0, 0);
      gRenderState.drawStopperOnly = 0;
    }
  }
  // 18. The zoom cursor on the energy drop's cell.
  if (gDiscState.zoomLevel > 0) {
    DrawRectGraph(40 * gDiscState.dropCellCol, 40 * gDiscState.dropCellRow, 1120, 1520, 40, 40, gResourceState.images[18], 1, 0);
  }
  // 19. The left half of the view: collapsing, then dark.
  if (static_cast<int8_t>(gHeroState.leftHalfDarkTurns) > 0) {
    if (gRenderState.leftHalfCollapseStep > 0) {
      DrawLeftHalfCollapse(gRenderState.leftHalfCollapseStep);
    } else {
      DrawBox(0, 0, 180, kScreen, 0, 1);
    }
  }
  // 20. The mirror flips everything drawn so far.
  if (gMonsterState.mirrorCaptor > 0) {
    SetDrawScreen(gResourceState.images[37]);
    DrawTurnGraph(0, 0, gResourceState.canvas, 0);
    SetDrawScreen(gResourceState.canvas);
    DrawGraph(0, 0, gResourceState.images[37], 0);
  }
  // 21-24.
  if (gEffectState.letterbox >= 1) DrawLetterboxBars();
  if (gRenderState.deathBannerOn == 1) {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawRectGraph(gRenderState.deathBannerX, 290, 40, 0, 230, 40, gResourceState.images[8], 1, 0);
  }
  if (gFrameState.messageVisible == 1) DrawMessageWindow();
  if (gSoundState.nowPlayingTimer >= 10 || gSoundState.soundVolumeNoticeTimer >= 1 || gSoundState.musicVolumeNoticeTimer >= 1 ||
      gSoundState.bgmOnNoticeTimer >= 1 || gSoundState.bgmOffNoticeTimer >= 1 || gRenderState.hubSeatScene >= 1) {
    DrawBottomLine();
  }
  // 25. The windows.
  DrawWindows();
  // 26. The epilogue.
  StepSceneCounters();
  // 27. One chat line a frame while connected.
  if (gChatState.netMode == 2) gChatSeams.pumpNetworkLine();
}
