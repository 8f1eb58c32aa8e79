// The monsters' attack phase of the world turn: every monster carries out
// what the decision phase chose (melee blows on the hero or on another
// monster, second and fast blows, its ability, the periodic attacks of the
// sun and the lurker, the growth of the pupae), and the melee routines and
// damage formulas that the monsters' abilities reuse. Each routine acts on
// the monster in the slot it is given.
#pragma once

#include <cstdint>

#include "floors/floors_state.h"

// The phase: slots 1..gFloorState.monsterCount in order; stops as soon as the hero falls.
// The slot that acts is also gFloorState.currentMonster, which the kinds'
// special touches and abilities read.
void RunMonsterAttackPhase();
// One melee blow of the monster in `slot` (on the monster in its meleeTarget
// when that is set). secondBlow is 1 for the second blow of a two-blow kind.
void MonsterMeleeOnHero(int slot, uint8_t secondBlow);
// One blow of the monster in `slot` on the monster in its meleeTarget.
void MonsterMeleeOnMonster(int slot);
// The 9-frame attack animation of the monster in `slot`, with the hero's
// dodge spin while gMonsterState.dodgeShown is 1.
void AnimateMonsterAttack(int slot);
// The damage of the monster in `slot` against the hero without criticals,
// into gHeroState.damageValue (the caller applies it).
void ComputeMonsterDamageToHero(int slot);
// An attack or defence scaled by the monster's level (level 2 and above).
int64_t LevelScaled(int64_t value, int level);
// The base of a monster's blow on the hero: the kind's attack scaled by
// level plus the attack bonus (at least 1), the growth curve, the hero's
// defence steps and the random factor (one draw).
int64_t RollBlowOnHero(const MonsterRecord& m);
// The one-hit shield: a damage of 30 or less becomes 1, a larger one breaks
// the shield.
int64_t ApplyDamageShield(int64_t damage);
// Rolls and applies the ability damage of the monster in `slot` to the
// monster on (gHeroState.flightX, gHeroState.flightY).
void ApplyMonsterVsMonsterDamage(int slot);
// With a reflecting creature in the bag, a third of gHeroState.damageValue goes back to
// the monster in `slot`; returns that item's kind, or 0.
int32_t ReflectDamageByDisc(int slot);
// Turns the hero toward the monster in `slot` (not while blind, nor toward an
// unseen invisible monster).
void FaceHeroToMonster(int slot);
// Per-turn routines of the pupae (kinds 91, 92), the sun (19), the lurker (61)
// in `slot`.
void TryGrowMonsterStage(int slot);
void RunSunTurn(int slot);
void RunLurkerAttack(int slot);
