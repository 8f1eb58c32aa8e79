// The four long scenes of the story: the opening of a new game, the chase
// through the hub, the parcel delivery and the hired killer's visit.
#include "hub/story_scenes.h"

#include <cstring>

#include "audio/music.h"
#include "effects/effect_rows_first.h"
#include "effects/effects_state.h"
#include "effects/overlay_protocol.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hub/hub_questions.h"
#include "hub/hub_state.h"
#include "hub/room_spots.h"
#include "hub/scene_steps.h"
#include "hub/speech.h"
#include "hub/story_lines.h"
#include "kit/kit.h"
#include "monsters/ability_steps.h"
#include "monsters/monsters_state.h"
#include "monsters/scene_monsters.h"
#include "render/hud.h"
#include "render/render_state.h"
#include "shell/game_globals.h"  // up: the opening starts the run afresh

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
    const MonsterRecord& m = gMonsters[slot];
    int dir = facing;
    if (dir == 0) dir = ability::DirectionToward(m.x, m.y, path[i].x, path[i].y);
    if (dir == 0) dir = m.facing;
    if (heroFacings != nullptr) gHeroFacing = heroFacings[i];
    SlideActor(slot, path[i].x, path[i].y, dir, extra);
  }
}

// Puts actor `slot` on cell (x, y) facing `facing` at once (leaving its old
// cell when it holds it).
void Place(int slot, int x, int y, int facing) {
  if (!IsLiveSlot(slot) || !InGrid(x, y)) return;
  MonsterRecord& m = gMonsters[slot];
  if (MonsterSlotAt(m.x, m.y) == slot) gMonsterGrid[GridIndex(m.x, m.y)] = 0;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.facing = static_cast<uint8_t>(facing);
  gMonsterGrid[GridIndex(x, y)] = slot;
}

// The attack pose of `slot` held for `frames`, then cleared.
void StrikePose(int slot, int frames) {
  if (!IsLiveSlot(slot)) return;
  gMonsterAnimFrame = 1;
  gMonsters[slot].attackAnim = 1;
  gDrawFigure = 1;
  PresentFrames(frames);
  gMonsterAnimFrame = 0;
  gMonsters[slot].attackAnim = 0;
  gDrawFigure = 0;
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
  std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
  std::memset(gMonsters, 0, sizeof gMonsters);
  gMonsterCount = 0;
}

// The wait of the title card: for a second (of frames at the frame period,
// 16 ms when none is set) the card stays alone on a black screen, as it was
// shown, while the window is kept answering; ended early when the run ends.
// The scene under it is first drawn when the card starts to fade.
void HoldTitleCard() {
  const int period = gFrameWaitMs > 0 ? gFrameWaitMs : 16;
  const int frames = (1000 + period - 1) / period;
  for (int i = 0; i < frames; ++i) {
    if (PumpModalFrame() != 0) return;
    ShowFloorTitleCard();
  }
}

// The ghost's fade: gSceneFigureFade through `from`..`to`, 5 frames each.
void FadeGhost(int from, int to) {
  const int step = from <= to ? 1 : -1;
  for (int v = from;; v += step) {
    gSceneFigureFade = static_cast<int8_t>(v);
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
  gTimeStopTurns = 1;
  gTimeStopper = kNewcomer;
  PlaySoundEffect(153);
  gMonsterAnimFrame = 3;
  PlayOverlaySteps(gStairsFxStep, 20);
  gMonsterAnimFrame = 0;
  // The after-images, each drawn back one cell further.
  static constexpr int kImageX[3] = {30, 29, 28};
  static constexpr int kImagePx[3] = {220, 180, 140};
  int previous = kFormerSelf;
  for (int i = 0; i < 3; ++i) {
    if (IsLiveSlot(previous)) gMonsters[previous].facing = 4;
    const int image = AppendSceneMonster(49, kImageX[i], 10, 6, 1, 0, 0);
    if (image != 0) previous = image;
    gOpeningFxX = kImagePx[i];
    gOpeningFxY = 110;
    PlayOverlaySteps(gOpeningFxStep, 3);
    gOverlaySelector = 1;
    gOpeningFxStep = 3;
    Add(sl::kOpeningSurprise[i], kSpeechNoWait);
  }
  // Time runs again: the after-images gone, the former self where he stood.
  gOverlaySelector = 0;
  gOpeningFxStep = 0;
  gTimeStopTurns = 0;
  gTimeStopper = 0;
  for (int s = 5; s <= 7; ++s) RemoveActor(s);
  if (gMonsterCount > 4) gMonsterCount = 4;
  Place(kFormerSelf, 28, 10, 6);
  Add(sl::kOpeningUnmoved);
}

void OpeningDefeat() {
  Walk(kNewcomer, {{31, 10}, {30, 10}, {29, 10}}, 0, 4);
  Speak(sl::kOpeningBattleCry);
  gMonsterAnimFrame = 1;
  if (IsLiveSlot(kNewcomer)) gMonsters[kNewcomer].attackAnim = 1;
  gDrawFigure = 1;
  PresentFrames(3);
  gHitFxFrame = 1;
  gHitFxX = 3;
  gHitFxY = 4;
  gHitFxAtCell = 1;
  PlaySoundEffect(115);
  gDamageValue = 20;
  gHeroHp = 0;
  PresentFrames(4);
  gHitFxFrame = 0;
  gHitFxAtCell = 0;
  gMonsterAnimFrame = 0;
  if (IsLiveSlot(kNewcomer)) gMonsters[kNewcomer].attackAnim = 0;
  gDrawFigure = 0;
  // The former self staggers back and fades away.
  static constexpr Cell kBack[4] = {{27, 10}, {26, 10}, {25, 10}, {26, 11}};
  for (int i = 0; i < 4; ++i) {
    if (!IsLiveSlot(kFormerSelf)) break;
    Place(kFormerSelf, kBack[i].x, kBack[i].y, i == 3 ? 3 : 4);
    gStepScroll = 2;
    PresentFrame();
    gMonsters[kFormerSelf].facing = i == 3 ? 7 : 6;
    gStepScroll = 0;
    PresentFrame();
  }
  RemoveActor(kFormerSelf);
  PlaySoundEffect(186);
  PlayOverlaySteps(gOpeningGlowFxStep, 20);
}

void OpeningAftermath() {
  Walk(kGunman, {{29, 7}, {28, 8}, {27, 9}}, 1);
  Speak(sl::kOpeningWon);
  PresentFrames(20);
  if (IsLiveSlot(kNewcomer)) gMonsters[kNewcomer].kind = 131;
  Walk(kAssassin, {{30, 9}, {29, 9}, {28, 10}, {27, 10}});
  Speak(sl::kOpeningRising);
  Add(sl::kOpeningFindIt, kSpeechNoWait);
  for (int look = 0; look < 2 && IsLiveSlot(kAssassin); ++look) {
    static constexpr uint8_t kFacings[4] = {7, 4, 1, 4};
    static constexpr int kFrames[4] = {4, 3, 4, 3};
    for (int i = 0; i < 4; ++i) {
      gMonsters[kAssassin].facing = kFacings[i];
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
    gStepScroll = scroll;
    if (scroll == 2) {
      gChaseSceneStage = 3;
      PlaySoundEffect(103);
    }
    if (scroll == 1) gChaseSceneStage = 2;
    if (scroll == 0) gChaseSceneStage = 1;
    PresentFrame();
  }
  gChaseSceneStage = 0;
  // Cell (0, 0) is the goat's from now on, whoever else is recorded there.
  MonsterRecord& m = gMonsters[goat];
  if (MonsterSlotAt(m.x, m.y) == goat) gMonsterGrid[GridIndex(m.x, m.y)] = 0;
  m.x = 0;
  m.y = 0;
  m.facing = 8;
  gMonsterGrid[GridIndex(0, 0)] = goat;
  for (int scroll = 3; scroll >= 0; --scroll) {
    gStepScroll = scroll;
    PresentFrame();
  }
}

}  // namespace

void PlayOpeningScene() {
  for (int kind : {131, 132, 152, 124, 49}) LoadMonsterImages(kind);
  ResetRunState();
  SetUpHubArrival();
  gHeroFacing = 8;
  gSceneMode = 3;
  ShowFloorTitleCard();
  HoldTitleCard();
  gHeroFullness = 100;
  gHeroMaxFullness = 100;
  gTitleCardVisible = 1;
  gHeroStayed = 1;
  PlaySoundEffect(178);
  PlayOverlaySteps(gSplashFxStep, 40);
  OpeningAttack();
  OpeningDefeat();
  OpeningAftermath();
  OpeningClosingPicture();
  // Where the hero wakes.
  gHeroHidden = 0;
  gSceneMode = 0;
  gFadeImageMode = 0;
  gFadeAlpha = 0;
  gLetterbox = 0;
  EndSpeech();
  std::memset(gHeroCellMark, 0, sizeof gHeroCellMark);
  gHeroX = 15;
  gHeroY = 8;
  gHeroFacing = 2;
  gHeroCellMark[GridIndex(15, 8)] = 1;
  gHeroHp = 15;
  gPendingHubScene = 1;
}

void PlayChaseScene() {
  LoadMonsterImages(142);
  LoadMonsterImages(166);
  const int giver = AppendSceneMonster(142, 0, 0, 2, 999, 72, GetRand(5));
  if (giver != 0) {
    gMonsters[giver].room = 1;
    gHubKind142Slot = giver;
  }
  gPendingHubScene = 0;
  gStoryStage = 1;
  gChaseSceneStage = 4;
  const int goat = AppendSceneMonster(166, 0, 1, 2, 999, 8, GetRand(5));
  if (goat != 0) gMonsters[goat].room = 0;
  PresentFrames(20);
  ShowLetterboxBars();
  PresentFrames(20);
  gHeroStayed = 1;
  PlaySoundEffect(228);
  PresentFrames(5);
  Walk(goat, kChasePath, 0, 0, kChaseHeroFacings);
  PresentFrames(20);
  GoatIntoTheWall(goat);
  gChaseSceneStage = 0;
  Speak(sl::kChasePuzzled, kSpeechSilent);
  Speak(sl::kChaseShout);
  Walk(giver, kChasePath, 0, 0, kChaseHeroFacings);
  Speak(sl::kChaseSoClose);
  static constexpr uint8_t kBackFacings[2] = {8, 9};
  Walk(giver, {{15, 7}, {16, 7}}, 0, 0, kBackFacings);
  Speak(sl::kChaseBewildered);
  HideLetterboxBars();
  EndSpeech();
  gHeroStayed = 0;
}

void PlayParcelDeliveryScene() {
  LoadMonsterImages(49);
  LoadMonsterImages(180);
  gPendingHubScene = 0;
  PresentFrames(10);
  ShowLetterboxBars();
  PresentFrames(10);
  PlaySoundEffect(237);
  PresentFrames(10);
  gHeroFacing = 4;
  Speak(sl::kParcelVoice);
  Speak(sl::kParcelPuzzled, kSpeechSilent);
  gHeroHidden = 1;
  gHeroStayed = 1;
  const int twin = AppendSceneMonster(49, 15, 8, 4, 1, 0, 0);
  if (twin != 0) gMonsters[twin].moved = 1;
  Walk(twin, {{14, 8}, {13, 8}, {12, 8}}, 0, 4);
  Speak(sl::kParcelWho);
  Speak(sl::kParcelNames);
  Add(sl::kParcelReceipt);
  // Both answers end the scene: the door opened on nobody, the ghost in the
  // hub, the letterbox out and the hero shown. A window closed on the
  // question gives no answer: the bars go all the same.
  AskYesNo(10);
  gLetterbox = 0;
  gHeroHidden = 0;
  gHeroStayed = 0;
}

void PlayHiredKillerScene() {
  LoadMonsterImages(190);
  LoadMonsterImages(49);
  gPendingHubScene = 0;
  gSceneFigureFade = 100;
  int ghost = 0;
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) {
    if (gMonsters[s].kind == 180) {
      ghost = s;
      break;
    }
  }
  if (ghost != 0) {
    Place(ghost, 15, 9, gMonsters[ghost].facing);
    gMonsters[ghost].invisible = 2;
  }
  const int twin = AppendSceneMonster(49, 0, 0, 2, 1, 0, 0);
  PresentFrames(10);
  ShowLetterboxBars();
  FadeGhost(1, 20);
  gSceneFigureFade = 0;
  gHeroFacing = 2;
  Tell(sl::kKillerGhost);
  FadeGhost(19, 1);
  gSceneFigureFade = 100;
  // The signboard.
  gOverlaySelector = 2;
  gSignboardFxStep = 1;
  PresentFrames(10);
  gSignboardFxStep = 2;
  gHeroHidden = 1;
  TellMore(sl::kKillerSign);
  gSignboardFxStep = 0;
  gOverlaySelector = 0;
  gHeroFacing = 4;
  gHeroStayed = 1;
  Place(twin, 15, 8, 4);
  Walk(twin, {{14, 8}, {13, 8}, {12, 8}, {11, 8}, {10, 8}}, 0, 4);
  // The salon.
  FadeToBlack();
  ClearAllMonsters();
  gSalonPicture = 1;
  const int beautician = AppendSceneMonster(190, 15, 7, 2, 999, 0, 0);
  const int guest = AppendSceneMonster(49, 0, 0, 2, 1, 0, 0);
  FadeBackIn();
  TellMore(sl::kSalonCustomers);
  TellMore(sl::kSalonInvite);
  Place(guest, 15, 12, 8);
  Walk(guest, {{15, 11}, {15, 10}, {15, 9}, {15, 8}}, 0, 8);
  TellMore(sl::kSalonTalk);
  PlayOverlaySteps(gStairsFxStep, 20, 2);
  TellMore(sl::kSalonAfterLight);
  gOverlaySelector = 2;
  for (int picture : {4, 1, 2}) {
    gFaceChartFxStep = static_cast<uint8_t>(picture);
    PresentFrames(20);
  }
  gFaceChartFxStep = 3;
  Add(sl::kSalonSorry);
  gFaceChartFxStep = 4;
  PresentFrames(20);
  Add(sl::kSalonBegin);
  gFaceChartFxStep = 0;
  PlaySoundEffect(178);
  for (int v = 1; v <= 5; ++v) {
    gResolveFxStep = static_cast<uint8_t>(v);
    PresentFrame();
  }
  Add(sl::kSalonEyes);
  gResolveFxStep = 0;
  gOverlaySelector = 0;
  StrikePose(beautician, 10);
  TellMore(sl::kSalonDone);
  // Back in the hub.
  FadeImage(1, 0, 5);
  ClearAllMonsters();
  gSalonPicture = 0;
  gHeroFacing = 2;
  gHeroHidden = 0;
  gHeroStayed = 0;
  gSceneFigureFade = 20;
  PlaceHubCompanionNpcs();
  FadeBackIn();
  HideLetterboxBars();
  EndSpeech();
}
