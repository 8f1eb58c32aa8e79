// The monsters' abilities that put the hero into a state: the sleep gas, the
// ageing fog, the laughing bind, the charm, the time stop with the hero's
// counter, the shrinking, and the stalker showing itself.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_geometry.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/ability_lines.h"
#include "monsters/ability_steps.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_cells.h"
#include "monsters/monster_spells.h"
#include "monsters/monsters_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

using ability::Acting;
using ability::Append;
using ability::Replace;

namespace {

namespace lines = abilitylines;

bool Ability(int kind) { return IsAbilityActive(kind); }

// Asleep, or exactly one turn left of stun, confusion or blindness: the
// binding spells and the time stop are skipped and only the request is
// forgotten.
bool SkipsSpell(MonsterRecord& m) {
  // Sleep counts at any length, but the other three only at exactly 1: a monster with two stun
  // turns left is not stopped by this test.
  if (m.sleep < 1 && m.stunTurns != 1 && m.confusedTurns != 1 && m.blindTurns != 1) return false;
  m.specialRequest = 0;
  return true;
}

// The grey picture over the whole scene.
void GreyOver() {
  FillWorkScreen(GetColor(150, 150, 150));
  // The flag keeps the flash on after this returns, so the caller has to clear it.
  gRenderState.pulseFlashOn = 1;
}

// The hero's counter time stop (ability DISC 100, 111 or 398 worn).
void CounterTimeStop() {
  PresentFrames(10);
  ReleaseHeroHold();
  // Wipes out the stop StopTime has just set before starting the hero's own, so the two never run
  // at once.
  gHeroState.timeStopTurns = 0;
  gHeroState.timeStopper = 0;
  gHeroState.heroTimeStop = 1;
  gHeroState.heroTimeStopTurns = 1;
  PlaySoundEffect(153);
  PlayOverlaySteps(gEffectState.timeStopFxStep, 20);
  Replace(6, "ｶﾞﾙﾈｵ「おれが時を止めた…」");
  PresentFrames(2);
  WaitForConfirmKey();
  Append(6, "どんな気分だ？", "動けねえのに背後に立たれる気分はよ？");
  PresentFrames(2);
  WaitForConfirmKey();
  gHeroState.heroTimeStopMode = 1;
  gHubState.eventFlags[38] = 1;
}

}  // namespace

void SleepGas() {
  MonsterRecord& m = Acting();
  GreyOver();
  // Sleep is set first and taken back by either protection below, so a new protection has to clear
  // it as well.
  gHeroState.heroAsleepTurns = 1;
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  PlaySoundEffect(123);
  if (gHeroState.heroWideAwake != 0) {
    SetMessageLine(0, "10時間熟睡した気分になっていて");
    SetMessageLine(1, "眠くならなかった！");
    gFrameState.messageColorKind = 1;
    gHeroState.heroAsleepTurns = 0;
  } else if (Ability(351)) {
    SetMessageLine(0, "装備DISCの効果によって");
    SetMessageLine(1, "眠くならなかった！");
    gFrameState.messageColorKind = 1;
    gHeroState.heroAsleepTurns = 0;
  } else {
    SetMessageLine(0, "ウジュウジュウジュウジュ");
    SetMessageLine(1, "ｶﾞﾙﾈｵは眠ってしまった！");
    gFrameState.messageColorKind = 2;  // the enemy's doing (the colour was left stale)
  }
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
  CommitMessageLines();
  PresentFrames(20);
  gRenderState.pulseFlashOn = 0;
  // Set even when the hero stayed awake, so the gas counts as used either way.
  m.kindParam = 1;
  PresentFrames(20);
}

void AgeingFog() {
  MonsterRecord& m = Acting();
  // The same test as SkipsSpell: any sleep, or a last turn of stun, confusion or blindness, loses
  // the request.
  if (m.sleep > 0 || m.stunTurns == 1 || m.confusedTurns == 1 || m.blindTurns == 1) {
    m.specialRequest = 0;
    return;
  }
  gMonsterState.binderSlot = gFloorState.currentMonster;
  FillWorkScreen(GetColor(150, 150, 150));
  m.specialRequest = 0;
  gRenderState.pulseFlashOn = 1;
  gRenderState.hitFxOnHero = 2;
  Replace(2, lines::kAgingCry);
  PlayOverlaySteps(gEffectState.agingFxStep, 30, 1, 1, 11, 161);
  WaitForConfirmKey();
  gRenderState.hitFxOnHero = 0;
  // His frozen turns end even when a DISC protects him, because this comes before the three
  // outcomes.
  gHeroState.heroFrozenTurns = 0;
  if (Ability(207)) {
    Append(1, "しかし 装備中のDISCによって", "老化攻撃を防いだ！");
  } else if (gItemState.equippedAbilityKind != 202 && gItemState.equippedShotKind != 404) {
    // Reached only without ability 207 and with neither ability DISC 202 nor shot DISC 404 worn.
    // The spirit stops at 0, though the message is shown all the same.
    PlaySoundEffect(164);
    Append(2, "精神力が下がってしまった！");
    if (gHeroState.heroSpirit > 0) gHeroState.heroSpirit -= 1;
  } else {
    Append(1, "しかし 装備中のDISCによって", "体が冷やされ 無事だった！");
  }
  gRenderState.pulseFlashOn = 0;
  gHeroState.heroDashing = 0;
  m.moved = 1;
  PresentFrames(10);
}

void LaughingBind() {
  MonsterRecord& m = Acting();
  // A hero already paralysed is not bound again, so his count isn't pushed back up to 7.
  // SkipsSpell clears the request itself; the line below does it for the paralysed case.
  if (SkipsSpell(m) || gHeroState.heroParalysedTurns != 0) {
    m.specialRequest = 0;
    return;
  }
  gMonsterState.binderSlot = gFloorState.currentMonster;
  gHeroState.heroParalysedTurns = 7;
  PlaySoundEffect(ability::kSoundSpeech);
  Replace(2, "ウワハハハハハハーッ！！");
  gEffectState.fearFxX = ability::ScreenX(m.x);
  gEffectState.fearFxY = ability::SceneY(m.y);
  gEffectState.overlaySelector = 1;
  m.attacking = 1;
  for (int round = 0; round < 10; ++round) {
    // The ten rounds start the four pictures in turn: A in rounds 0, 4 and 8, B in 1, 5 and 9, C
    // in 2 and 6, D in 3 and 7.
    if (round % 4 == 0) gEffectState.fearFxStepA = 1;
    if (round % 4 == 1) gEffectState.fearFxStepB = 1;
    if (round % 4 == 2) gEffectState.fearFxStepC = 1;
    if (round % 4 == 3) gEffectState.fearFxStepD = 1;
    for (int phase = 1; phase <= 3; ++phase) ability::Phase(phase, 1);
  }
  m.attacking = 0;
  gRenderState.monsterAnimFrame = 0;
  gEffectState.overlaySelector = 0;
  // All four steps are cleared together, since the last rounds may have left more than one
  // running.
  gEffectState.fearFxStepA = gEffectState.fearFxStepB = gEffectState.fearFxStepC = gEffectState.fearFxStepD = 0;
  Append(1, ability::Named(m.kind, lines::kLaughSneer), "ｶﾞﾙﾈｵを恐怖で呪縛した！");
  WaitForConfirmKey();
  Append(1, "ぼくをチェーンで殴る気だッ！");
  m.moved = 1;
  gHeroState.heroDashing = 0;
  m.specialRequest = 0;
  PresentFrames(10);
}

void Charm() {
  MonsterRecord& m = Acting();
  // The charm is refused while randomItemEvent is set, and this function sets it below, so a
  // second charm can't land on top of the first. A charged attack keeps it off too.
  if (SkipsSpell(m) || gHeroState.heroChargedAttack != 0 || gHubState.randomItemEvent != 0) {
    m.specialRequest = 0;
    return;
  }
  m.attacking = 1;
  gMonsterState.binderSlot = gFloorState.currentMonster;
  gHubState.randomItemEvent = 1;
  PlaySoundEffect(178);
  for (int i = 0; i < 10; ++i) {
    ability::Phase(2, 2);
    ability::Phase(3, 2);
  }
  ability::Phase(1, 1);
  Replace(2, "『キャバパァ』");
  gEffectState.overlaySelector = 2;
  for (int v = 1; v <= 30; ++v) {
    // Borrows the ageing fog's step counter, with the overlay in mode 2 here. Thirty steps of
    // three frames make 90, and the sound comes at step 11, after the first 30.
    gEffectState.agingFxStep = static_cast<uint8_t>(v);
    if (v == 11) PlaySoundEffect(161);
    PresentFrames(3);
  }
  gRenderState.hitFxOnHero = 2;
  PresentFrames(3);
  // The counter must return to 0, as AgeingFog uses the same field.
  gEffectState.agingFxStep = 0;
  gEffectState.overlaySelector = 0;
  gHeroState.heroFrozenTurns = 0;
  PlaySoundEffect(149);
  Append(2, "カリスマによって支配された！");
  m.moved = 1;
  gHeroState.heroDashing = 0;
  gRenderState.hitFxOnHero = 0;
  m.attacking = 0;
  gRenderState.monsterAnimFrame = 0;
  PresentFrames(10);
}

// Kinds 114 and 203 draw 8, 9 or 10 turns, so two calls can give different answers; StopTime calls
// it once and stores the result.
int TimeStopTurnsFor(int kind) {
  switch (kind) {
    case 113:
    case 171: return 7;
    case 114:
    case 203: return GetRand(2) + 8;
    default: return 4;  // 128 and 167
  }
}

void StopTime() {
  MonsterRecord& m = Acting();
  if (SkipsSpell(m)) return;
  // The slot of the stopper is stored together with the length, and CounterTimeStop clears the two
  // as a pair.
  gHeroState.timeStopper = static_cast<uint8_t>(gFloorState.currentMonster);
  gHeroState.timeStopTurns = static_cast<uint8_t>(TimeStopTurnsFor(m.kind));
  m.specialRequest = 0;
  switch (m.kind) {
    case 128: Replace(2, lines::kStopCry128, lines::kStopCry128Tail); break;
    case 171: Replace(2, lines::kStopCry171); break;
    case 203: Replace(2, lines::kStopCry203); break;
    default: Replace(2, lines::kStopCryDefault, lines::kStopCryDefaultTail); break;
  }
  PlaySoundEffect(153);
  PlayOverlaySteps(gEffectState.timeStopFxStep, 20);
  PresentFrames(20);
  switch (m.kind) {
    case 128: Replace(2, "ひさしぶりに……", "時をとめられたぜ"); break;
    case 171: Replace(2, "時は最大で5秒ほど", "止まっている"); break;
    case 203: Replace(2, "止まれの標識から生まれた", ability::Named(m.kind, lines::kStopSign203)); break;
    default: Replace(2, "フフフフフ…", "これが「世界」だ…"); break;
  }
  gHeroState.heroDashing = 0;
  PresentFrames(10);
  // All monsters, the stopper included, lose what they had planned and their moved mark as the
  // stop begins.
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    gFloorState.monsters[slot].moved = 0;
    gFloorState.monsters[slot].turnAction = 0;
    gFloorState.monsters[slot].specialRequest = 0;
  }
  // The counter comes last because it cancels the stop set above. It looks at the DISC worn, not
  // at IsAbilityActive.
  if (gItemState.equippedAbilityKind == 100 || gItemState.equippedAbilityKind == 111 || gItemState.equippedAbilityKind == 398) CounterTimeStop();
}

void ShrinkHero() {
  // Refused at a maximum HP of 1: half of it would leave none, and the hero
  // would fall without a cause.
  if (gHeroState.heroShrunk != 0 || gHeroState.heroMaxHp <= 1 || GetRand(1) != 0) return;
  PlaySoundEffect(ability::kSoundSpeech);
  Replace(2, "心を動かすだけで", "「人間を小さく出来る」この能力！");
  PresentFrames(16);
  // The requested kind applies to this one spawn and is set back to 0 before the result is looked
  // at, so later spawns aren't affected.
  gFloorState.spawnReqAbilityKind = 195;
  const int made = ability::SpawnKeepingActor(1, 0, 0);
  gFloorState.spawnReqAbilityKind = 0;
  if (made == 0) {
    Append(2, "しかしスタンドを出せなかった…");
    return;
  }
  gEffectState.sparkFxX = ability::ScreenX(gFloorState.monsters[made].x);
  gEffectState.sparkFxY = ability::ScreenY(gFloorState.monsters[made].y);
  PlayOverlaySteps(gEffectState.sparkFxStep, 10, 1, 1, 1, 168);
  // This DISC spares the hero the shrinking, but the monster just made stays on the floor.
  if (gItemState.equippedAbilityKind == 139) {
    Append(1, "なんと装備DISCの効果で", "小さくならなかった！");
    return;
  }
  const int half = std::max(gHeroState.heroMaxHp / 2, 1);
  // What was taken is stored as a difference, so an odd maximum can be restored exactly: 15
  // becomes 7 with 8 taken.
  gHeroState.shrinkHpTaken = gHeroState.heroMaxHp - half;
  gHeroState.heroShrunk = 1;
  // His HP is only cut down to the new maximum; one already below it stays as it is.
  if (gHeroState.heroHp > half) gHeroState.heroHp = half;
  // This is the slot of the monster made here, not of the one that used the ability.
  gHeroState.shrinkerSlot = made;
  gHeroState.heroMaxHp = half;
  PlaySoundEffect(151);
  Append(1, "なんとガルネオは縮んでしまった！");
  gPictureSeams.buildMiniMap();
  PresentFrames(10);
}

void ShowItself() {
  MonsterRecord& m = Acting();
  // Invisibility is lifted just for the poses and set again before the last frames.
  m.invisible = 0;
  m.attacking = 1;
  static constexpr int kSteps[12][2] = {{1, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 4}, {4, 4},
                                        {5, 4}, {4, 4}, {5, 2}, {3, 2}, {2, 2}, {1, 3}};
  for (const auto& s : kSteps) ability::Phase(s[0], s[1]);
  const int dir = monster_cells::DirOf(gHeroState.heroX - m.x, gHeroState.heroY - m.y);
  // A result of 5 means no direction, and the monster then keeps its facing.
  if (dir != 5) m.facing = static_cast<uint8_t>(dir);
  m.attacking = 0;
  gRenderState.monsterAnimFrame = 0;
  m.invisible = 1;
  PresentFrames(10);
}
