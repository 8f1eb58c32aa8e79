// The hero's held states (paralysed, frozen, flattened, asleep, guarding):
// each owns a whole play frame, counts itself up and either loses the turn
// or ends; the muffler's and the frost healer's cures; the one-line
// messages that announce the end of a timed state.
#include "hero/held_states.h"

#include <cstdio>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "effects/effects_state.h"  // up: starts the effect pictures it shows
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/fight_lines.h"
#include "hero/hero_state.h"
#include "hero/play_frame.h"
#include "hero/scene_lines.h"
#include "hero/scene_lines.h"
#include "hub/hub_state.h"  // up: reads and sets the story's progress
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"  // up: sets the hero's poses
#include "run/run_state.h"

uint8_t gGuardPose = 0;
uint8_t gHeldFxFrame = 0;

namespace {

constexpr char kCanMoveLine[] = "ｶﾞﾙﾈｵは動けるようになった";

// The counts at which the states end.
constexpr int kParalysedEnd = 9;  // still held at 8, free above it
constexpr int kFrozenEnd = 10;
constexpr int kFlattenedEnd = 10;
constexpr int kAsleepEnd = 5;
constexpr int kGuardEnd = 20;

constexpr int kMufflerKind = 733;
constexpr int kFrostHealerKind = 36;
constexpr uint32_t kFlagCompanion = 0x10;
constexpr int kFrostHealerEventFlag = 31;

// Counts a held state up by one frame: true while it still holds (the new
// count kept), false when the count reaches `end` (the count back to 0). A
// signed count below 0 never reaches here (the frame head skips it).
bool CountUp(uint8_t& counter, int end, bool isSigned) {
  const int count = (isSigned ? static_cast<int8_t>(counter) : counter) + 1;
  if (count < end) {
    counter = static_cast<uint8_t>(count);
    return true;
  }
  counter = 0;
  return false;
}

// The turn passes with the hero held; `line` (null: silent) shows for
// `frames` frames first.
void LoseHeldTurn(const char* line, int frames) {
  if (line != nullptr) {
    fight::Replace(1, line);
    PresentFrames(frames);
  }
  gHeroStayed = 1;
  gTurnTaken = 1;
}

// The state is over: its line shows and the hero acts from the next frame.
void EndHeldState(const char* line) {
  gHeroStayed = 0;
  fight::Replace(1, line);
  PresentFrames(10);
}

// A replace-style expiry report held for nine frames.
void ShowExpiryLine(const char* line) {
  fight::Replace(1, line);
  PresentFrames(9);
}

// An awake, clear-headed companion frost healer in the 3 by 3 box round the
// hero: its slot, or 0.
int FindFrostHealer() {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int slot = MonsterSlotAt(ClampX(gHeroX + dx), ClampY(gHeroY + dy));
      if (!IsLiveSlot(slot)) continue;
      const MonsterRecord& m = gMonsters[slot];
      if (m.kind != kFrostHealerKind || (m.flags & kFlagCompanion) == 0) continue;
      if (m.blindTurns != 0 || m.berserkTurns != 0 || m.confusedTurns != 0 || m.sleep != 0 || m.stunTurns != 0)
        continue;
      return slot;
    }
  }
  return 0;
}

// The frost healer thaws the hero at the cost of nearly all its own HP.
void CureFreezeByHealer(int slot) {
  gMonsters[slot].hp = 1;
  const char* name = MonsterKindAt(kFrostHealerKind).name;
  PlaySoundEffect(173);
  fight::Replace(1, "極寒地にすむエスキモーはよお！", "凍傷にかかった時！");
  WaitForConfirmKey();
  PlaySoundEffect(173);
  fight::Shift(1, "アザラシの肉の体内に入って", "治していたぜ！");
  WaitForConfirmKey();
  PlaySoundEffect(173);
  fight::Shift(1, "これならどうだ――っ！！", "");
  WaitForConfirmKey();
  PlaySoundEffect(175);
  gOverlaySelector = 1;
  for (int frame = 1; frame <= 10; ++frame) {
    gBurnFoodFxStep = static_cast<uint8_t>(frame);
    PresentFrame();
  }
  gBurnFoodFxStep = 0;
  gOverlaySelector = 0;
  gHeroFrozenTurns = 0;
  char line[80];
  std::snprintf(line, sizeof line, "%sの治療によって", name);
  fight::Shift(1, line, kCanMoveLine);
  WaitForConfirmKey();
  std::snprintf(line, sizeof line, "しかし%sは", name);
  fight::Shift(1, line, "ひどく憔悴してしまったようだ…");
  PresentFrames(10);
  gEventFlags[kFrostHealerEventFlag] = 1;
  gHeroStayed = 0;
}

}  // namespace

bool CarriesMuffler() {
  const int count = gInventoryCount > 20 ? 20 : gInventoryCount;
  for (int slot = 1; slot <= count; ++slot) {
    if (gInventory[slot].kind == kMufflerKind) return true;
  }
  return false;
}

void CureParalysisWithMuffler() {
  gHeroStayed = 0;
  gHeroParalysedTurns = 99;  // the picture of the current running off
  fight::Replace(1, "この材質は人体よりも波紋の", "伝導率がはるかに高く");
  WaitForConfirmKey();
  fight::Shift(1, "散らしてしまう！", "つまり雷のアースと同じなのだ！");
  PresentFrames(10);
  gHeroParalysedTurns = 0;
}

void HandleParalysedFrame() {
  if (CountUp(gHeroParalysedTurns, kParalysedEnd, false)) {
    LoseHeldTurn("…痺れていて動けない。", 10);
  } else {
    EndHeldState(kCanMoveLine);
  }
}

void HandleFrozenFrame() {
  if (const int healer = FindFrostHealer(); healer != 0) {
    CureFreezeByHealer(healer);
  } else if (CountUp(gHeroFrozenTurns, kFrozenEnd, false)) {
    LoseHeldTurn("…凍っていて動けない。", 10);
  } else {
    EndHeldState(kCanMoveLine);
  }
}

void HandleFlattenedFrame() {
  if (CountUp(gHeroFlattenedTurns, kFlattenedEnd, true)) {
    LoseHeldTurn(gHeroFlattenedTurns == 2 ? "…ペラペラになっていて動けない。" : nullptr, 10);
  } else {
    EndHeldState(kCanMoveLine);
  }
}

void HandleAsleepFrame() {
  if (CountUp(gHeroAsleepTurns, kAsleepEnd, false)) {
    PlaySoundEffect(132);
    LoseHeldTurn("…眠くて何もできない。", 10);
  } else {
    EndHeldState("ｶﾞﾙﾈｵは目を覚ました");
  }
}

void HandleGuardingFrame() {
  if (CountUp(gHeroGuardTurns, kGuardEnd, true)) {
    LoseHeldTurn(nullptr, 0);
    return;
  }
  gHeroStayed = 0;
  gGuardPose = 3;
  PresentFrames(15);
  gGuardPose = 2;
  PresentFrames(10);
  fight::Replace(1, "ｶﾞﾙﾈｵは防御を解除した");
  gGuardPose = 0;
  PresentFrames(10);
}

// ---- Held in place ----------------------------------------------------------

namespace {


// A fixed or held hero turns on fresh presses instead of stepping; the
// tests run in this order and the last that fires sets the facing.
void TurnOnFreshPresses() {
  const bool left = ButtonPressed(kButtonLeft), right = ButtonPressed(kButtonRight);
  const bool up = ButtonPressed(kButtonUp), down = ButtonPressed(kButtonDown);
  if (KeyPressed(kKeyHome) || (left && up)) gHeroFacing = 7;
  if (KeyPressed(kKeyPageUp) || (right && up)) gHeroFacing = 9;
  if (KeyPressed(kKeyEnd) || (left && down)) gHeroFacing = 1;
  if (KeyPressed(kKeyPageDown) || (right && down)) gHeroFacing = 3;
  if (left) gHeroFacing = 4;
  if (right) gHeroFacing = 6;
  if (up) gHeroFacing = 8;
  if (down) gHeroFacing = 2;
}

void ReleaseHold() {
  gHeldBy = 0;
  gHeldAtX = 0;
  gHeldAtY = 0;
}

}  // namespace

void HandleHeldInPlace() {
  TurnOnFreshPresses();
  if (gHeroX != gHeldAtX || gHeroY != gHeldAtY) {
    gHeroFixedHoldTurns = 0;
    gHeroFixedInPlace = 0;
    ReleaseHold();
    return;
  }
  if (gHeroFixedInPlace == 0) {
    const int holder = gHeldBy;
    const bool gone = holder < 1 || holder >= kMaxMonsters || gMonsters[holder].kind == 0;
    if (gone || gMonsters[holder].x != gHolderX || gMonsters[holder].y != gHolderY) {
      ReleaseHold();
      return;
    }
  }
  // Against a wall or a monster the hero only turns (he may strike the
  // monster with the act button); towards anything else he strains.
  const int x = gHeroX + DirDx(gHeroFacing) < 0 ? 0 : gHeroX + DirDx(gHeroFacing);
  const int y = gHeroY + DirDy(gHeroFacing) < 0 ? 0 : gHeroY + DirDy(gHeroFacing);
  if (TileAt(x, y) == kTileWall || MonsterSlotAt(x, y) != 0) return;
  gOverlaySelector = 1;
  fight::Replace(1, gHeldBy == 0 ? "固定されて動けない！" : "つかまれていて動けない！");
  for (int frame = 1; frame <= 9; ++frame) {
    gHeldFxFrame = static_cast<uint8_t>(frame);
    PresentFrame();
  }
  gHeldFxFrame = 0;
  gOverlaySelector = 0;
  gHeroStayed = 1;
  gTurnTaken = 1;
}

// ---- Expiry messages ------------------------------------------------------

void ShowCanMoveAgainMessage() { ShowExpiryLine("動けるようになった。"); }
void ShowInvisibilityEndedMessage() { ShowExpiryLine("透明状態ではなくなった"); }
void ShowSlimeFloorEndedMessage() { ShowExpiryLine("周囲がドロドロではなくなった"); }
void ShowSlowEndedMessage() { ShowExpiryLine("鈍足状態が治った"); }
void ShowConfusionEndedMessage() { ShowExpiryLine("混乱状態が治った"); }
void ShowCalmedDownMessage() { ShowExpiryLine("冷静になった。"); }
void ShowTowerVanishedMessage() { ShowExpiryLine("鉄塔が消滅した。"); }

void ShowBlindnessEndedMessage() {
  if (gHeroBlindSensing != 0) return;
  ShowExpiryLine("盲目状態が治った");
}

void ShowTransformEndedMessage() {
  PlaySoundEffect(123);
  static constexpr uint8_t kSteps[] = {19, 9, 8, 7, 6, 5, 4, 3, 2};
  for (uint8_t step : kSteps) {
    gTransformPose = step;
    PresentFrames(2);
  }
  gTransformPose = 1;
  PresentFrames(5);
  gTransformPose = 0;
  ShowExpiryLine("変身が解除された");
}

void ShowBodyRejoinedMessage() {
  gBodySplitPose = 9;
  PresentFrames(2);
  gBodySplitPose = 10;
  PresentFrames(2);
  gBodySplitPose = 2;
  PresentFrames(5);
  gBodySplitPose = 1;
  ShowExpiryLine("元通りくっついた");
  gBodySplitPose = 0;
}

// ---- The split body -----------------------------------------------------------

namespace {

// Z, X, the command button or the shoot button pressed in this frame.
bool RejoinPressed() {
  return gKeyCounters[kKeyZ] == 1 || gKeyCounters[kKeyX] == 1 || ButtonPressed(kButtonMenu) ||
         ButtonPressed(kButtonShoot);
}

void RejoinBody() {
  gFadingCounter = 0;
  ShowBodyRejoinedMessage();
}

void WarnAndWait(const char* line0, const char* line1) {
  fight::Replace(1, line0, line1);
  PresentFrames(5);
  WaitForConfirmKey();
  WaitForKeysReleased();
}

}  // namespace

void UpdateBodySplitState() {
  if (RejoinPressed()) {
    RejoinBody();
    return;
  }
  if (gFadingCounter == 51) WarnAndWait("意識が…　ヤバクなって来た…", nullptr);
  if (gFadingCounter >= 51) {
    if (HurtHero(1, 283, {.count = HurtCount::kNone})) return;
    for (int frame = 0; frame < 5; ++frame) {
      PresentFrame();
      if (PumpModalFrame() != 0) return;
      if (RejoinPressed()) {
        RejoinBody();
        return;
      }
    }
    if (gEquippedShotKind == 403 && gHeroHp == 2) {
      char line[80];
      std::snprintf(line, sizeof line, "%s「早く【ジッパー】デ", ItemKindAt(403).name);
      WarnAndWait(line, "　　　　体ヲ元ニ戻スンダ――――ッ！」");
    }
  }
}

// ---- The second persona and the scold's endings -----------------------------

void ShowMoodStateEndedMessage() {
  char line[80];
  std::snprintf(line, sizeof line, "%sの気分が消えた", scenelines::kBlindSenseOwner);
  ShowExpiryLine(line);
}

namespace {

// One line of the second persona, sound first unless `silent`, scrolled in
// below the last unless `first`, then the confirm key.
void PersonaSays(const char* text, bool first, bool silent = false) {
  char line[80];
  std::snprintf(line, sizeof line, "%s%s", scenelines::kSecondPersona, text);
  if (!silent) PlaySoundEffect(173);
  if (first) {
    fight::Replace(1, line, "");
  } else {
    fight::Shift(1, line, "");
  }
  WaitForConfirmKey();
}

}  // namespace

void RunPersonaPhoneCallEvent() {
  PersonaSays("「とぅるるるるるるるるるる」", true);
  PersonaSays("「ボスからの電話だッ！」", false);
  gAltPersonaCounter = 91;
  PersonaSays("「もしもし」", false);
  PersonaSays("「早く来てください！ボス！」", false);
  PersonaSays("「・・・・・・・・」", false, true);
  gPhoneCallChoice = GetRand(3);
  static constexpr const char* kWhen[4] = {
      "　　　　１０ターン後ですねッ！」",
      "　　　　２０ターン後ですねッ！」",
      "　　　　３０ターン後ですねッ！」",
      "　　すぐ来てくれるんですねッ！」",
  };
  char line[80];
  std::snprintf(line, sizeof line, "%s「わかりました！", scenelines::kSecondPersona);
  PlaySoundEffect(173);
  fight::Shift(1, line, kWhen[gPhoneCallChoice & 3]);
  PresentFrames(9);
  gAltPersonaCounter = 92;
}

void SwitchHeroPersona() {
  gPersonaSwitchPose = 1;
  PresentFrames(30);
  gPersonaSwitchPose = 0;
  char line[80];
  std::snprintf(line, sizeof line, "%sと交代した。", scenelines::kSecondPersona);
  fight::Replace(1, line);
  gAltPersonaCounter = 0;
  gHeroFacing = 2;
  PresentFrames(9);
}

void EndScoldBySmellEvent() {
  PresentFrames(9);
  const char* butler = MonsterKindAt(61).name;
  char line[80];
  PlaySoundEffect(173);
  std::snprintf(line, sizeof line, "%s「もっとおおおおおお", butler);
  fight::Replace(1, line, "　私を叱ってええええええ」");
  PresentFrames(4);
  WaitForConfirmKey();
  std::snprintf(line, sizeof line, "%sのあまりの臭さで", butler);
  fight::Shift(1, line, "正気に戻った。");
  PresentFrames(9);
}

void EndScoldByLockShockEvent() {
  PresentFrames(9);
  fight::Replace(1, "錠前のショックで", "正気に戻った。");
  PresentFrames(9);
}

void ResetHeroFloorStatus() {
  gHeroHp = gHeroMaxHp;
  CureHeroBadStates();
  gMagnetLevel = 0;
  gMirrorCaptor = 0;
  gFleshStuck1 = 0;
  gFleshStuck2 = 0;
  gFleshStuck3 = 0;
  gSelfShotTurns = 0;
  gDamageShield = 0;
}
