// The special touches that strike from afar: the sniper's barrage, the iron
// ball and the warden's lock and meteor. The hero's defences against shots
// decide first; what gets through is a shot's damage.
#include <cstdio>

#include "audio/music.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/ability_steps.h"
#include "monsters/attack_phase.h"
#include "monsters/hero_damage.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_shots.h"
#include "monsters/monsters_state.h"
#include "monsters/on_hit_handlers.h"
#include "monsters/on_hit_lines.h"
#include "monsters/on_hit_steps.h"
#include "stage/render_state.h"

namespace {

using ability::Acting;
using ability::Append;
using onhit::Ability;
using onhit::Consume;
using onhit::Pose;
using onhit::Show;
using onhit::Unpose;
namespace lines = onhitlines;

// The damage line of a blow from afar.
void ShowHit(const char* first, int32_t damage) {
  // The 60 bytes are ample, since ReduceShotDamage caps the figure at nine digits. Show is given 0
  // frames because the callers go straight on to hurt the hero and shake the floor.
  char line[60];
  std::snprintf(line, sizeof line, "%dのダメージを喰らった！", damage);
  Show(2, 0, first, line);
}

// Three shakes of the floor.
void ShakeThrice() {
  // Each turn draws one frame shaken and one at rest, six frames in all, and the level is back at
  // 0 when the loop ends.
  for (int i = 0; i < 3; ++i) {
    gRenderState.shakeLevel = 3;
    PresentFrame();
    gRenderState.shakeLevel = 0;
    PresentFrame();
  }
}

}  // namespace

// Both defences are drawn before the picture starts, because the animation already has to show
// whether the needles land. The outcome is settled only after the last step, and the touch is
// consumed in each case.
void OnHitRangedBarrage() {
  const int slot = gFloorState.currentMonster;
  MonsterRecord& m = Acting();
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 10, "「くらえッ！半径２０ｍ", lines::kSplashAttack);
  // The defences: a of 0 burns the barrage out, b of 0 throws it back.
  int a = 10;
  // GetRand includes its upper bound, so ability 397 burns the barrage out one time in two and 304
  // one time in four. Ability 304 is drawn last, so its chance stands when both work.
  if (Ability(397)) a = GetRand(1);
  if (Ability(304)) a = GetRand(3);
  // The throw back is drawn only for a barrage that was not burnt out, and succeeds one time in
  // five. The 10 stands for no defence, as only 0 is tested.
  const int b = Ability(134) && a != 0 ? GetRand(4) : 10;
  gEffectState.overlaySelector = 2;
  gEffectState.barrierFxX = 1;
  PresentFrames(3);
  PlaySoundEffect(176);
  for (int step = 1; step <= 40; ++step) {
    gEffectState.barrierFxStep = step;
    if (step == 3 || step == 6 || step == 15 || step == 18 || step == 22) PlaySoundEffect(176);
    // On these six steps the barrage lands: the hit effect starts on the hero, or with a of 0 only
    // another sound is played.
    if (step == 15 || step == 18 || step == 21 || step == 30 || step == 33 || step == 37) {
      if (a != 0) {
        PlaySoundEffect(103);
        gRenderState.hitFxOnHero = 1;
      } else {
        PlaySoundEffect(175);
      }
    }
    PresentFrame();
  }
  gEffectState.barrierFxStep = 0;
  gRenderState.hitFxOnHero = 0;
  if (a != 0) {
    // Levels below 2 deal 80, level 2 deals 85 and level 3 deals 90, before the reductions.
    // ReduceShotDamage runs before b is tested, so a thrown back barrage carries the reduced
    // figure and a frozen hero thaws either way.
    const int32_t damage = onhit::ReduceShotDamage(m.level >= 2 ? m.level * 5 + 75 : 80);
    if (b != 0) {
      char line[60];
      std::snprintf(line, sizeof line, "%dのダメージを喰らった！", damage);
      ability::Replace(2, line);
      HurtHeroByMonster(damage, true, 274, true);
    } else {
      PlaySoundEffect(105);
      Show(1, 0, "相手に攻撃ｴﾈﾙｷﾞｰを返した！");
      // DamageMonster is passed only the slot, so the amount must be in damageValue before the
      // call.
      gHeroState.damageValue = damage;
      gHeroState.messageWorkLine[0] = '\0';
      DamageMonster(slot);
      // The acting monster is named again after the damage step, so that what follows this touch
      // still works on the sniper's slot.
      gFloorState.currentMonster = slot;
    }
  }
  gEffectState.barrierFxX = 0;
  gEffectState.overlaySelector = 0;
  Consume();
}

// The throw runs in a fixed order: the odds, the flight, the shot defences, then ability 127, and
// only then damage and paralysis. Once the ball is thrown the touch is consumed, even if it was
// deflected or scraped away.
void OnHitIronBall() {
  const int slot = gFloorState.currentMonster;
  MonsterRecord& m = Acting();
  gEffectState.thiefSlot = slot;
  // Half the tries fail outright, and a confused or blind monster does not throw. kindParam goes
  // up with each throw, so at 2 this touch refuses.
  if (GetRand(1) == 1 || m.confusedTurns != 0 || m.blindTurns != 0 || m.kindParam > 1) return;
  ++m.kindParam;
  PlaySoundEffect(ability::kSoundSpeech);
  FaceHeroToMonster(gFloorState.currentMonster);
  Show(2, 0, "「い……いまだ！」");
  {
    OverlayScope<int32_t> scope(2, gEffectState.ironBallFxStep);
    m.attacking = 1;
    gRenderState.monsterAnimFrame = 7;
    // The step carries the facing in its hundreds and the flight's progress below them. With
    // facing 2 it starts at 200, reaches 220 after the first loop and 234 after the second. The
    // hero must be turned to the monster before this line.
    gEffectState.ironBallFxStep = gHeroState.heroFacing * 100;
    PresentFrames(20);
    PlaySoundEffect(121);
    for (int i = 0; i < 20; ++i) {
      ++gEffectState.ironBallFxStep;
      PresentFrame();
    }
    PresentFrames(10);
    for (int i = 0; i < 14; ++i) {
      ++gEffectState.ironBallFxStep;
      PresentFrame();
    }
  }
  Unpose(m);
  ResolveShotAgainstHero();
  if (gMonsterState.shotDeflected == 0) {
    if (Ability(127)) {
      PlaySoundEffect(144);
      Show(1, 0, "鉄球が……空中で", "削り取られたッ！！");
    } else {
      gRenderState.hitFxOnHero = 2;
      // Below floor 50 the base is 50; from there on it follows the maximum HP, so 200 gives 99.
      // Level 3 then adds 20.
      int64_t base = gHeroState.floor < 50 ? 50 : gHeroState.heroMaxHp / 2 - 1;
      PlaySoundEffect(115);
      if (m.level >= 2) base += m.level * 10 - 10;
      const int32_t damage = onhit::ReduceShotDamage(base);
      gRenderState.hitFxFrame = 1;
      ShowHit("鉄球が直撃した！", damage);
      HurtHeroByMonster(damage, true, 135, true);
      ShakeThrice();
      gRenderState.hitFxOnHero = 0;
      // The paralysis is kept from a hero who has just died, and a paralysis already running is
      // not set back to 7. An equipped ability DISC 116 or a charged attack also prevents it.
      if (gHeroState.heroHp > 0 && gHeroState.heroParalysedTurns == 0 && !onhit::AbilityDiscIs(116) && gHeroState.heroChargedAttack == 0) {
        WaitForConfirmKey();
        PlaySoundEffect(120);
        gHeroState.heroParalysedTurns = 7;
        Append(2, "ビリっときたあああああ！！");
      }
    }
  }
  PresentFrames(5);
  Consume();
}

// The touch works in two stages over separate blows: with nobody holding the hero it may lock him,
// and once this same monster holds him it calls the meteor down.
void OnHitWardenBarrage() {
  if (!onhit::HeroAwakeAndFree()) return;
  const int slot = gFloorState.currentMonster;
  MonsterRecord& m = Acting();
  const int holder = onhit::HeroHolder();
  if (holder == 0) {
    // GetRand(8) gives 0 to 8, so six results of nine give up and the lock comes one time in
    // three, unless the puzzle test skips the odds.
    if (!ability::PuzzleSkipsOdds(m) && GetRand(8) < 6) return;
    PlaySoundEffect(136);
    Pose(m);
    ability::GrabHero();
    ability::Replace(2, lines::kWardenLock);
    ability::FixHeldCell();
    PresentFrames(10);
    FaceHeroToMonster(gFloorState.currentMonster);
    Unpose(m);
    Consume();
    return;
  }
  // A hero held by another monster is left alone, and the ordinary blow goes on.
  if (holder != slot) return;
  static constexpr const char* kTaunts[5][2] = {
      {"「スカッとキレまくって", "　　　　　はらしてやる！！」"},
      {"「カスのくせによォォ～～", "　ええ！　ナメやがって　てめえ」"},
      {"「オレは最強だ！はらしてやる！」", ""},
      {"「お前はもう戦闘不能なんだあああ」", ""},
      {"「とどめが来たぞォ―――ッ！」", ""},
  };
  // The draw covers 0 to 4, matching the five rows of kTaunts; a change to the table needs a
  // change here.
  const int a = GetRand(4);
  PresentFrames(12);
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 0, kTaunts[a][0], kTaunts[a][1]);
  WaitForConfirmKey();
  Append(2, GetRand(9) == 0 ? lines::kMeteorRare : lines::kMeteorUsual);
  WaitForConfirmKey();
  const int side = GetRand(1);
  gEffectState.barrageFxSide = static_cast<uint8_t>(side);
  // The meteor starts at the top on either side and moves inward by 20 a step. After seven steps x
  // is 140 from both sides, as 0 + 140 or 280 - 140, and y is 140.
  gEffectState.shotFxX = side == 0 ? 0 : 280;
  gEffectState.shotFxY = 0;
  {
    OverlayScope<uint8_t> scope(1, gEffectState.barrageFxStep);
    for (int step = 1; step <= 7; ++step) {
      gEffectState.barrageFxStep = static_cast<uint8_t>(step);
      PresentFrame();
      gEffectState.shotFxX += side == 0 ? 20 : -20;
      gEffectState.shotFxY += 20;
    }
  }
  PlaySoundEffect(201);
  ResolveShotAgainstHero();
  if (gMonsterState.shotDeflected == 0) {
    gRenderState.hitFxOnHero = 2;
    PlaySoundEffect(115);
    // Level 1 deals 50, level 2 deals 53 and level 3 deals 56 before the reductions.
    const int32_t damage = onhit::ReduceShotDamage(m.level >= 2 ? 50 + m.level * 3 - 3 : 50);
    gRenderState.hitFxFrame = 1;
    ShowHit("隕石が直撃した！", damage);
    HurtHeroByMonster(damage, true, 257, true);
    ShakeThrice();
    PresentFrames(5);
    gRenderState.hitFxOnHero = 0;
  }
  Consume();
}
