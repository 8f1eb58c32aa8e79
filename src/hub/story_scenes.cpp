// The four long scenes of the story: the opening of a new game, the chase
// through the hub, the parcel delivery and the hired killer's visit.
#include "hub/story_scenes.h"

#include <cstring>

#include "audio/music.h"
#include "effects/effect_rows_first.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "stage/letterbox.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hub/hub_questions.h"
#include "run/hub_state.h"
#include "hub/room_spots.h"
#include "hub/scene_steps.h"
#include "hub/speech.h"
#include "hub/story_lines.h"
#include "kit/kit.h"
#include "monsters/ability_steps.h"
#include "monsters/monsters_state.h"
#include "monsters/scene_monsters.h"
#include "render/hud.h"
#include "stage/render_state.h"
#include "run/run_services.h"

namespace sl = storylines;

namespace {

struct Cell {
  int x;
  int y;
};

// Walks actor `slot` along `path`, one slide per cell facing the way it
// goes (or `facing` when given), `extra` frames more per cell; `heroFacings`
// (when given) turns the hero before each cell.
template <size_t N>
void Walk(int slot, const Cell (&path)[N], int extra = 0, int facing = 0, const uint8_t* heroFacings = nullptr) {
  for (size_t i = 0; i < N; ++i) {
    if (!IsLiveSlot(slot)) return;
    const MonsterRecord& m = gFloorState.monsters[slot];
    int dir = facing;
    if (dir == 0) dir = ability::DirectionToward(m.x, m.y, path[i].x, path[i].y);
    if (dir == 0) dir = m.facing;
    if (heroFacings != nullptr) gHeroState.heroFacing = heroFacings[i];
    SlideActor(slot, path[i].x, path[i].y, dir, extra);
  }
}

// Puts actor `slot` on cell (x, y) facing `facing` at once (leaving its old
// cell when it holds it).
void Place(int slot, int x, int y, int facing) {
  if (!IsLiveSlot(slot) || !InGrid(x, y)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  if (MonsterSlotAt(m.x, m.y) == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.facing = static_cast<uint8_t>(facing);
  gFloorState.monsterGrid[GridIndex(x, y)] = slot;
}

// The attack pose of `slot` held for `frames`, then cleared.
void StrikePose(int slot, int frames) {
  if (!IsLiveSlot(slot)) return;
  gRenderState.monsterAnimFrame = 1;
  gFloorState.monsters[slot].attackAnim = 1;
  gMonsterState.drawFigure = 1;
  PresentFrames(frames);
  gRenderState.monsterAnimFrame = 0;
  gFloorState.monsters[slot].attackAnim = 0;
  gMonsterState.drawFigure = 0;
}

// A speech: its first step opened, the rest added, each with a confirm but
// the last, which goes on after its scroll.
template <size_t N>
void TellLastGoesOn(const SpeechStep (&steps)[N]) {
  for (size_t i = 0; i < N; ++i) {
    const int how = i + 1 == N ? kSpeechNoWait : 0;
    if (i == 0) {
      OpenSpeech(steps[i].line0, steps[i].line1, how);
    } else {
      AddPair(steps[i].line0, steps[i].line1, how);
    }
  }
}

void Speak(const SpeechStep& s, int how = 0) { OpenSpeech(s.line0, s.line1, how); }
void Add(const SpeechStep& s, int how = 0) { AddPair(s.line0, s.line1, how); }

// Takes every monster off the grid and clears the whole table.
void ClearAllMonsters() {
  std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
  std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
  gFloorState.monsterCount = 0;
  RecountMonsterCensus();
}

// The wait of the title card: for a second (of frames at the frame period,
// 16 ms when none is set) the card stays alone on a black screen, as it was
// shown, while the window is kept answering; ended early when the run ends.
// The scene under it is first drawn when the card starts to fade.
void HoldTitleCard() {
  const int period = gFrameState.frameWaitMs > 0 ? gFrameState.frameWaitMs : 16;
  const int frames = (1000 + period - 1) / period;
  for (int i = 0; i < frames; ++i) {
    if (PumpModalFrame() != 0) return;
    ShowFloorTitleCard();
  }
}

// The ghost's fade: gRenderState.sceneFigureFade through `from`..`to`, 5 frames each.
void FadeGhost(int from, int to) {
  const int step = from <= to ? 1 : -1;
  for (int v = from;; v += step) {
    gRenderState.sceneFigureFade = static_cast<int8_t>(v);
    PresentFrames(5);
    if (v == to) break;
  }
}

// ---- The opening's parts.

constexpr int kFormerSelf = 1;
constexpr int kNewcomer = 2;
constexpr int kGunman = 3;
constexpr int kAssassin = 4;

void OpeningAttack() {
  ShowLetterboxBars();
  Speak(sl::kOpeningFormer);
  Add(sl::kOpeningGo, kSpeechNoWait);
  Walk(kFormerSelf, {{29, 10}, {30, 10}, {31, 10}}, 0, 6);
  StrikePose(kFormerSelf, 3);
  // Time stops.
  gHeroState.timeStopTurns = 1;
  gHeroState.timeStopper = kNewcomer;
  PlaySoundEffect(153);
  gRenderState.monsterAnimFrame = 3;
  PlayOverlaySteps(gEffectState.stairsFxStep, 20);
  gRenderState.monsterAnimFrame = 0;
  // The after-images, each drawn back one cell further.
  static constexpr int kImageX[3] = {30, 29, 28};
  static constexpr int kImagePx[3] = {220, 180, 140};
  int previous = kFormerSelf;
  for (int i = 0; i < 3; ++i) {
    if (IsLiveSlot(previous)) gFloorState.monsters[previous].facing = 4;
    const int image = AppendSceneMonster(49, kImageX[i], 10, 6, 1, 0, 0);
    if (image != 0) previous = image;
    gEffectState.openingFxX = kImagePx[i];
    gEffectState.openingFxY = 110;
    PlayOverlaySteps(gEffectState.openingFxStep, 3);
    gEffectState.overlaySelector = 1;
    gEffectState.openingFxStep = 3;
    Add(sl::kOpeningSurprise[i], kSpeechNoWait);
  }
  // Time runs again: the after-images gone, the former self where he stood.
  gEffectState.overlaySelector = 0;
  gEffectState.openingFxStep = 0;
  gHeroState.timeStopTurns = 0;
  gHeroState.timeStopper = 0;
  for (int s = 5; s <= 7; ++s) RemoveActor(s);
  if (gFloorState.monsterCount > 4) gFloorState.monsterCount = 4;
  Place(kFormerSelf, 28, 10, 6);
  Add(sl::kOpeningUnmoved);
}

void OpeningDefeat() {
  Walk(kNewcomer, {{31, 10}, {30, 10}, {29, 10}}, 0, 4);
  Speak(sl::kOpeningBattleCry);
  gRenderState.monsterAnimFrame = 1;
  if (IsLiveSlot(kNewcomer)) gFloorState.monsters[kNewcomer].attackAnim = 1;
  gMonsterState.drawFigure = 1;
  PresentFrames(3);
  gRenderState.hitFxFrame = 1;
  gHeroState.hitFxX = 3;
  gHeroState.hitFxY = 4;
  gHeroState.hitFxAtCell = 1;
  PlaySoundEffect(115);
  gHeroState.damageValue = 20;
  gHeroState.heroHp = 0;
  PresentFrames(4);
  gRenderState.hitFxFrame = 0;
  gHeroState.hitFxAtCell = 0;
  gRenderState.monsterAnimFrame = 0;
  if (IsLiveSlot(kNewcomer)) gFloorState.monsters[kNewcomer].attackAnim = 0;
  gMonsterState.drawFigure = 0;
  // The former self staggers back and fades away.
  static constexpr Cell kBack[4] = {{27, 10}, {26, 10}, {25, 10}, {26, 11}};
  for (int i = 0; i < 4; ++i) {
    if (!IsLiveSlot(kFormerSelf)) break;
    Place(kFormerSelf, kBack[i].x, kBack[i].y, i == 3 ? 3 : 4);
    gHeroState.stepScroll = 2;
    PresentFrame();
    gFloorState.monsters[kFormerSelf].facing = i == 3 ? 7 : 6;
    gHeroState.stepScroll = 0;
    PresentFrame();
  }
  RemoveActor(kFormerSelf);
  PlaySoundEffect(186);
  PlayOverlaySteps(gEffectState.openingGlowFxStep, 20);
}

void OpeningAftermath() {
  Walk(kGunman, {{29, 7}, {28, 8}, {27, 9}}, 1);
  Speak(sl::kOpeningWon);
  PresentFrames(20);
  if (IsLiveSlot(kNewcomer)) SetMonsterKind(gFloorState.monsters[kNewcomer], 131);
  Walk(kAssassin, {{30, 9}, {29, 9}, {28, 10}, {27, 10}});
  Speak(sl::kOpeningRising);
  Add(sl::kOpeningFindIt, kSpeechNoWait);
  for (int look = 0; look < 2 && IsLiveSlot(kAssassin); ++look) {
    static constexpr uint8_t kFacings[4] = {7, 4, 1, 4};
    static constexpr int kFrames[4] = {4, 3, 4, 3};
    for (int i = 0; i < 4; ++i) {
      gFloorState.monsters[kAssassin].facing = kFacings[i];
      PresentFrames(kFrames[i]);
    }
  }
  PresentFrames(8);
  Walk(kNewcomer, {{28, 11}, {27, 11}});
  TellLastGoesOn(sl::kOpeningNoNeed);
  PresentFrames(30);
}

void OpeningClosingPicture() {
  EndSpeech();
  FadeImage(2, 0, 5);
  PresentFrames(20);
  OpenSpeech(sl::kOpeningNarration[0].line0, sl::kOpeningNarration[0].line1, kSpeechSilent);
  AddPair(sl::kOpeningNarration[1].line0, sl::kOpeningNarration[1].line1, kSpeechSilent);
  AddPair(sl::kOpeningNarration[2].line0, sl::kOpeningNarration[2].line1, kSpeechSilent | kSpeechNoWait);
  PresentFrames(51);
}

// ---- The chase's path, the same for the goat and the quest giver, with
// the hero's facing at each cell.
constexpr Cell kChasePath[12] = {{10, 8}, {11, 8}, {12, 8}, {13, 8}, {14, 8}, {14, 9},
                                 {15, 9}, {16, 9}, {16, 8}, {16, 7}, {15, 7}, {15, 6}};
constexpr uint8_t kChaseHeroFacings[12] = {4, 4, 4, 4, 4, 1, 2, 3, 6, 9, 8, 8};

// The goat's last slide up into the wall hole, the cover opening under it,
// then off the hub into cell (0, 0).
void GoatIntoTheWall(int goat) {
  if (!IsLiveSlot(goat)) return;
  Place(goat, 15, 5, 8);
  for (int scroll = 3; scroll >= 0; --scroll) {
    gHeroState.stepScroll = scroll;
    if (scroll == 2) {
      gRenderState.chaseSceneStage = 3;
      PlaySoundEffect(103);
    }
    if (scroll == 1) gRenderState.chaseSceneStage = 2;
    if (scroll == 0) gRenderState.chaseSceneStage = 1;
    PresentFrame();
  }
  gRenderState.chaseSceneStage = 0;
  // Cell (0, 0) is the goat's from now on, whoever else is recorded there.
  MonsterRecord& m = gFloorState.monsters[goat];
  if (MonsterSlotAt(m.x, m.y) == goat) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
  m.x = 0;
  m.y = 0;
  m.facing = 8;
  gFloorState.monsterGrid[GridIndex(0, 0)] = goat;
  for (int scroll = 3; scroll >= 0; --scroll) {
    gHeroState.stepScroll = scroll;
    PresentFrame();
  }
}

}  // namespace

void PlayOpeningScene() {
  for (int kind : {131, 132, 152, 124, 49}) LoadMonsterImages(kind);
  gRunServices.resetRunState();
  SetUpHubArrival();
  gHeroState.heroFacing = 8;
  gHubState.sceneMode = 3;
  ShowFloorTitleCard();
  HoldTitleCard();
  gHeroState.heroFullness = 100;
  gHeroState.heroMaxFullness = 100;
  StartTitleCardFade();
  gHeroState.heroStayed = 1;
  PlaySoundEffect(178);
  PlayOverlaySteps(gEffectState.splashFxStep, 40);
  OpeningAttack();
  OpeningDefeat();
  OpeningAftermath();
  OpeningClosingPicture();
  // Where the hero wakes.
  gHeroState.heroHidden = 0;
  gHubState.sceneMode = 0;
  gRenderState.fadeImageMode = 0;
  gRenderState.fadeAlpha = 0;
  gEffectState.letterbox = 0;
  EndSpeech();
  std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
  gHeroState.heroX = 15;
  gHeroState.heroY = 8;
  gHeroState.heroFacing = 2;
  gFloorState.heroCellMark[GridIndex(15, 8)] = 1;
  gHeroState.heroHp = 15;
  gHubState.pendingHubScene = 1;
}

void PlayChaseScene() {
  LoadMonsterImages(142);
  LoadMonsterImages(166);
  const int giver = AppendSceneMonster(142, 0, 0, 2, 999, 72, GetRand(5));
  if (giver != 0) {
    gFloorState.monsters[giver].room = 1;
    gFloorState.hubKind142Slot = giver;
  }
  gHubState.pendingHubScene = 0;
  gHubState.storyStage = 1;
  gRenderState.chaseSceneStage = 4;
  const int goat = AppendSceneMonster(166, 0, 1, 2, 999, 8, GetRand(5));
  if (goat != 0) gFloorState.monsters[goat].room = 0;
  PresentFrames(20);
  ShowLetterboxBars();
  PresentFrames(20);
  gHeroState.heroStayed = 1;
  PlaySoundEffect(228);
  PresentFrames(5);
  Walk(goat, kChasePath, 0, 0, kChaseHeroFacings);
  PresentFrames(20);
  GoatIntoTheWall(goat);
  gRenderState.chaseSceneStage = 0;
  Speak(sl::kChasePuzzled, kSpeechSilent);
  Speak(sl::kChaseShout);
  Walk(giver, kChasePath, 0, 0, kChaseHeroFacings);
  Speak(sl::kChaseSoClose);
  static constexpr uint8_t kBackFacings[2] = {8, 9};
  Walk(giver, {{15, 7}, {16, 7}}, 0, 0, kBackFacings);
  Speak(sl::kChaseBewildered);
  HideLetterboxBars();
  EndSpeech();
  gHeroState.heroStayed = 0;
}

void PlayParcelDeliveryScene() {
  LoadMonsterImages(49);
  LoadMonsterImages(180);
  gHubState.pendingHubScene = 0;
  PresentFrames(10);
  ShowLetterboxBars();
  PresentFrames(10);
  PlaySoundEffect(237);
  PresentFrames(10);
  gHeroState.heroFacing = 4;
  Speak(sl::kParcelVoice);
  Speak(sl::kParcelPuzzled, kSpeechSilent);
  gHeroState.heroHidden = 1;
  gHeroState.heroStayed = 1;
  const int twin = AppendSceneMonster(49, 15, 8, 4, 1, 0, 0);
  if (twin != 0) gFloorState.monsters[twin].moved = 1;
  Walk(twin, {{14, 8}, {13, 8}, {12, 8}}, 0, 4);
  Speak(sl::kParcelWho);
  Speak(sl::kParcelNames);
  Add(sl::kParcelReceipt);
  // Both answers end the scene: the door opened on nobody, the ghost in the
  // hub, the letterbox out and the hero shown. A window closed on the
  // question gives no answer: the bars go all the same.
  AskYesNo(10);
  gEffectState.letterbox = 0;
  gHeroState.heroHidden = 0;
  gHeroState.heroStayed = 0;
}

void PlayHiredKillerScene() {
  LoadMonsterImages(190);
  LoadMonsterImages(49);
  gHubState.pendingHubScene = 0;
  gRenderState.sceneFigureFade = 100;
  int ghost = 0;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (gFloorState.monsters[s].kind == 180) {
      ghost = s;
      break;
    }
  }
  if (ghost != 0) {
    Place(ghost, 15, 9, gFloorState.monsters[ghost].facing);
    gFloorState.monsters[ghost].invisible = 2;
  }
  const int twin = AppendSceneMonster(49, 0, 0, 2, 1, 0, 0);
  PresentFrames(10);
  ShowLetterboxBars();
  FadeGhost(1, 20);
  gRenderState.sceneFigureFade = 0;
  gHeroState.heroFacing = 2;
  Tell(sl::kKillerGhost);
  FadeGhost(19, 1);
  gRenderState.sceneFigureFade = 100;
  // The signboard.
  gEffectState.overlaySelector = 2;
  gEffectState.signboardFxStep = 1;
  PresentFrames(10);
  gEffectState.signboardFxStep = 2;
  gHeroState.heroHidden = 1;
  TellMore(sl::kKillerSign);
  gEffectState.signboardFxStep = 0;
  gEffectState.overlaySelector = 0;
  gHeroState.heroFacing = 4;
  gHeroState.heroStayed = 1;
  Place(twin, 15, 8, 4);
  Walk(twin, {{14, 8}, {13, 8}, {12, 8}, {11, 8}, {10, 8}}, 0, 4);
  // The salon.
  FadeToBlack();
  ClearAllMonsters();
  gRenderState.salonPicture = 1;
  const int beautician = AppendSceneMonster(190, 15, 7, 2, 999, 0, 0);
  const int guest = AppendSceneMonster(49, 0, 0, 2, 1, 0, 0);
  FadeBackIn();
  TellMore(sl::kSalonCustomers);
  TellMore(sl::kSalonInvite);
  Place(guest, 15, 12, 8);
  Walk(guest, {{15, 11}, {15, 10}, {15, 9}, {15, 8}}, 0, 8);
  TellMore(sl::kSalonTalk);
  PlayOverlaySteps(gEffectState.stairsFxStep, 20, 2);
  TellMore(sl::kSalonAfterLight);
  gEffectState.overlaySelector = 2;
  for (int picture : {4, 1, 2}) {
    gEffectState.faceChartFxStep = static_cast<uint8_t>(picture);
    PresentFrames(20);
  }
  gEffectState.faceChartFxStep = 3;
  Add(sl::kSalonSorry);
  gEffectState.faceChartFxStep = 4;
  PresentFrames(20);
  Add(sl::kSalonBegin);
  gEffectState.faceChartFxStep = 0;
  PlaySoundEffect(178);
  for (int v = 1; v <= 5; ++v) {
    gEffectState.resolveFxStep = static_cast<uint8_t>(v);
    PresentFrame();
  }
  Add(sl::kSalonEyes);
  gEffectState.resolveFxStep = 0;
  gEffectState.overlaySelector = 0;
  StrikePose(beautician, 10);
  TellMore(sl::kSalonDone);
  // Back in the hub.
  FadeImage(1, 0, 5);
  ClearAllMonsters();
  gRenderState.salonPicture = 0;
  gHeroState.heroFacing = 2;
  gHeroState.heroHidden = 0;
  gHeroState.heroStayed = 0;
  gRenderState.sceneFigureFade = 20;
  PlaceHubCompanionNpcs();
  FadeBackIn();
  HideLetterboxBars();
  EndSpeech();
}
