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
#include "stage/effects_state.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/fight_lines.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "hero/scene_lines.h"
#include "hero/scene_lines.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "run/run_state.h"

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
  gHeroState.heroStayed = 1;
  gRunState.turnTaken = 1;
}

// The state is over: its line shows and the hero acts from the next frame.
void EndHeldState(const char* line) {
  gHeroState.heroStayed = 0;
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
      const int slot = MonsterSlotAt(ClampX(gHeroState.heroX + dx), ClampY(gHeroState.heroY + dy));
      if (!IsLiveSlot(slot)) continue;
      const MonsterRecord& m = gFloorState.monsters[slot];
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
  gFloorState.monsters[slot].hp = 1;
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
  gEffectState.overlaySelector = 1;
  for (int frame = 1; frame <= 10; ++frame) {
    gEffectState.burnFoodFxStep = static_cast<uint8_t>(frame);
    PresentFrame();
  }
  gEffectState.burnFoodFxStep = 0;
  gEffectState.overlaySelector = 0;
  gHeroState.heroFrozenTurns = 0;
  char line[80];
  std::snprintf(line, sizeof line, "%sの治療によって", name);
  fight::Shift(1, line, kCanMoveLine);
  WaitForConfirmKey();
  std::snprintf(line, sizeof line, "しかし%sは", name);
  fight::Shift(1, line, "ひどく憔悴してしまったようだ…");
  PresentFrames(10);
  gHubState.eventFlags[kFrostHealerEventFlag] = 1;
  gHeroState.heroStayed = 0;
}

}  // namespace

bool CarriesMuffler() {
  const int count = gItemState.inventoryCount > 20 ? 20 : gItemState.inventoryCount;
  for (int slot = 1; slot <= count; ++slot) {
    if (gItemState.inventory[slot].kind == kMufflerKind) return true;
  }
  return false;
}

void CureParalysisWithMuffler() {
  gHeroState.heroStayed = 0;
  gHeroState.heroParalysedTurns = 99;  // the picture of the current running off
  fight::Replace(1, "この材質は人体よりも波紋の", "伝導率がはるかに高く");
  WaitForConfirmKey();
  fight::Shift(1, "散らしてしまう！", "つまり雷のアースと同じなのだ！");
  PresentFrames(10);
  gHeroState.heroParalysedTurns = 0;
}

void HandleParalysedFrame() {
  if (CountUp(gHeroState.heroParalysedTurns, kParalysedEnd, false)) {
    LoseHeldTurn("…痺れていて動けない。", 10);
  } else {
    EndHeldState(kCanMoveLine);
  }
}

void HandleFrozenFrame() {
  if (const int healer = FindFrostHealer(); healer != 0) {
    CureFreezeByHealer(healer);
  } else if (CountUp(gHeroState.heroFrozenTurns, kFrozenEnd, false)) {
    LoseHeldTurn("…凍っていて動けない。", 10);
  } else {
    EndHeldState(kCanMoveLine);
  }
}

void HandleFlattenedFrame() {
  if (CountUp(gHeroState.heroFlattenedTurns, kFlattenedEnd, true)) {
    LoseHeldTurn(gHeroState.heroFlattenedTurns == 2 ? "…ペラペラになっていて動けない。" : nullptr, 10);
  } else {
    EndHeldState(kCanMoveLine);
  }
}

void HandleAsleepFrame() {
  if (CountUp(gHeroState.heroAsleepTurns, kAsleepEnd, false)) {
    PlaySoundEffect(132);
    LoseHeldTurn("…眠くて何もできない。", 10);
  } else {
    EndHeldState("ｶﾞﾙﾈｵは目を覚ました");
  }
}

void HandleGuardingFrame() {
  if (CountUp(gHeroState.heroGuardTurns, kGuardEnd, true)) {
    LoseHeldTurn(nullptr, 0);
    return;
  }
  gHeroState.heroStayed = 0;
  gHeroState.guardPose = 3;
  PresentFrames(15);
  gHeroState.guardPose = 2;
  PresentFrames(10);
  fight::Replace(1, "ｶﾞﾙﾈｵは防御を解除した");
  gHeroState.guardPose = 0;
  PresentFrames(10);
}

// ---- Held in place ----------------------------------------------------------

namespace {

// A fixed or held hero turns on fresh presses instead of stepping; the
// tests run in this order and the last that fires sets the facing.
void TurnOnFreshPresses() {
  const bool left = ButtonPressed(kButtonLeft), right = ButtonPressed(kButtonRight);
  const bool up = ButtonPressed(kButtonUp), down = ButtonPressed(kButtonDown);
  if (KeyPressed(kKeyHome) || (left && up)) gHeroState.heroFacing = 7;
  if (KeyPressed(kKeyPageUp) || (right && up)) gHeroState.heroFacing = 9;
  if (KeyPressed(kKeyEnd) || (left && down)) gHeroState.heroFacing = 1;
  if (KeyPressed(kKeyPageDown) || (right && down)) gHeroState.heroFacing = 3;
  if (left) gHeroState.heroFacing = 4;
  if (right) gHeroState.heroFacing = 6;
  if (up) gHeroState.heroFacing = 8;
  if (down) gHeroState.heroFacing = 2;
}

void ReleaseHold() {
  gHeroState.heldBy = 0;
  gHeroState.heldAtX = 0;
  gHeroState.heldAtY = 0;
}

}  // namespace

void HandleHeldInPlace() {
  TurnOnFreshPresses();
  if (gHeroState.heroX != gHeroState.heldAtX || gHeroState.heroY != gHeroState.heldAtY) {
    gHeroState.heroFixedHoldTurns = 0;
    gHeroState.heroFixedInPlace = 0;
    ReleaseHold();
    return;
  }
  if (gHeroState.heroFixedInPlace == 0) {
    const int holder = gHeroState.heldBy;
    const bool gone = holder < 1 || holder >= kMaxMonsters || gFloorState.monsters[holder].kind == 0;
    if (gone || gFloorState.monsters[holder].x != gHeroState.holderX || gFloorState.monsters[holder].y != gHeroState.holderY) {
      ReleaseHold();
      return;
    }
  }
  // Against a wall or a monster the hero only turns (he may strike the
  // monster with the act button); towards anything else he strains.
  const int x = gHeroState.heroX + DirDx(gHeroState.heroFacing) < 0 ? 0 : gHeroState.heroX + DirDx(gHeroState.heroFacing);
  const int y = gHeroState.heroY + DirDy(gHeroState.heroFacing) < 0 ? 0 : gHeroState.heroY + DirDy(gHeroState.heroFacing);
  if (TileAt(x, y) == kTileWall || MonsterSlotAt(x, y) != 0) return;
  gEffectState.overlaySelector = 1;
  fight::Replace(1, gHeroState.heldBy == 0 ? "固定されて動けない！" : "つかまれていて動けない！");
  for (int frame = 1; frame <= 9; ++frame) {
    gHeroState.heldFxFrame = static_cast<uint8_t>(frame);
    PresentFrame();
  }
  gHeroState.heldFxFrame = 0;
  gEffectState.overlaySelector = 0;
  gHeroState.heroStayed = 1;
  gRunState.turnTaken = 1;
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
  if (gHeroState.heroBlindSensing != 0) return;
  ShowExpiryLine("盲目状態が治った");
}

void ShowTransformEndedMessage() {
  PlaySoundEffect(123);
  static constexpr uint8_t kSteps[] = {19, 9, 8, 7, 6, 5, 4, 3, 2};
  for (uint8_t step : kSteps) {
    gRenderState.transformPose = step;
    PresentFrames(2);
  }
  gRenderState.transformPose = 1;
  PresentFrames(5);
  gRenderState.transformPose = 0;
  ShowExpiryLine("変身が解除された");
}

void ShowBodyRejoinedMessage() {
  gRenderState.bodySplitPose = 9;
  PresentFrames(2);
  gRenderState.bodySplitPose = 10;
  PresentFrames(2);
  gRenderState.bodySplitPose = 2;
  PresentFrames(5);
  gRenderState.bodySplitPose = 1;
  ShowExpiryLine("元通りくっついた");
  gRenderState.bodySplitPose = 0;
}

// ---- The split body -----------------------------------------------------------

namespace {

// Z, X, the command button or the shoot button pressed in this frame.
bool RejoinPressed() {
  return gFrameState.keyCounters[kKeyZ] == 1 || gFrameState.keyCounters[kKeyX] == 1 || ButtonPressed(kButtonMenu) ||
         ButtonPressed(kButtonShoot);
}

void RejoinBody() {
  gHeroState.fadingCounter = 0;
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
  if (gHeroState.fadingCounter == 51) WarnAndWait("意識が…　ヤバクなって来た…", nullptr);
  if (gHeroState.fadingCounter >= 51) {
    if (HurtHero(1, 283, {.count = HurtCount::kNone})) return;
    for (int frame = 0; frame < 5; ++frame) {
      PresentFrame();
      if (PumpModalFrame() != 0) return;
      if (RejoinPressed()) {
        RejoinBody();
        return;
      }
    }
    if (gItemState.equippedShotKind == 403 && gHeroState.heroHp == 2) {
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
  gHeroState.altPersonaCounter = 91;
  PersonaSays("「もしもし」", false);
  PersonaSays("「早く来てください！ボス！」", false);
  PersonaSays("「・・・・・・・・」", false, true);
  gHubState.phoneCallChoice = GetRand(3);
  static constexpr const char* kWhen[4] = {
      "　　　　１０ターン後ですねッ！」",
      "　　　　２０ターン後ですねッ！」",
      "　　　　３０ターン後ですねッ！」",
      "　　すぐ来てくれるんですねッ！」",
  };
  char line[80];
  std::snprintf(line, sizeof line, "%s「わかりました！", scenelines::kSecondPersona);
  PlaySoundEffect(173);
  fight::Shift(1, line, kWhen[gHubState.phoneCallChoice & 3]);
  PresentFrames(9);
  gHeroState.altPersonaCounter = 92;
}

void SwitchHeroPersona() {
  gRenderState.personaSwitchPose = 1;
  PresentFrames(30);
  gRenderState.personaSwitchPose = 0;
  char line[80];
  std::snprintf(line, sizeof line, "%sと交代した。", scenelines::kSecondPersona);
  fight::Replace(1, line);
  gHeroState.altPersonaCounter = 0;
  gHeroState.heroFacing = 2;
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
  gHeroState.heroHp = gHeroState.heroMaxHp;
  CureHeroBadStates();
  gHeroState.magnetLevel = 0;
  gMonsterState.mirrorCaptor = 0;
  gHeroState.fleshStuck1 = 0;
  gHeroState.fleshStuck2 = 0;
  gHeroState.fleshStuck3 = 0;
  gRenderState.selfShotTurns = 0;
  gRenderState.damageShield = 0;
}
