// Damage to monsters and their deaths: DamageMonster (every source but the
// hero's own melee blow), the kill with its experience, drops, scripted
// defeats and leftovers, the melee form of the kill with the recruit offer,
// the hero's experience and level-ups, the stairs of a conquered floor, and
// small monster helpers.
#pragma once

#include <cstdint>

#include "floors/floors_state.h"

                                 // other monster-made damage, 99 a fuse dissolving
constexpr int kMessageWorkLineBytes = 40;

// The highest hero level.
constexpr int kMaxHeroLevel = 99;
// The experience never passes this.
constexpr int32_t kMaxHeroExp = 9999999;

// Applies gHeroState.damageValue to the monster in `slot`, reports it and runs the kill
// at HP 0 or less. An empty or out-of-range slot is left alone.
void DamageMonster(int slot);
// The kill of the hero's melee blow (the monster in `slot` is at HP 0 or
// less): the same rules as DamageMonster's kill in the blow's order, with the
// recruit offer of dungeon 7.
void KillMonsterByMelee(int slot);

// The experience a kill of this monster is worth: its kind's, scaled by its
// level, with the experience boost.
int32_t MonsterExpValue(const MonsterRecord& m);
// The name the reports give a monster: its kind's (or for the mimic, kind 97,
// the imitated kind's when `imitated` is set), "何者か" while the hero is
// blind or cannot see an invisible monster.
const char* MonsterShownName(const MonsterRecord& m, bool imitated);

// Counts the kill, caps the experience and raises the hero's level while his
// experience reaches the table, announcing the new level once.
void CheckLevelUp();
// One level: 3 to 6 more maximum HP (3 in the puzzle). Nothing at level 99.
void ApplyLevelUpGains();
// The floor is conquered: the message and new stairs on a free room cell.
void CheckFloorCleared();
// The kill lines of the two photographed monsters and of the shrinking spider;
// both compare with gHeroState.targetMonster.
void ShowSpecialKillMessage();
void ShowGiantKillMessage();

// Turns the monster in `slot` standing on (x, y) toward the hero.
void FaceMonsterTowardHero(int slot, int x, int y);
// Turns the monster in `slot` standing on (x, y) toward the cell (tx, ty).
void FaceMonsterTowardCell(int slot, int x, int y, int tx, int ty);
// The ageing effect on a monster.
void TransformMonsterByEffect(int slot);
// Puts a monster to sleep for 6 turns (ends its hold on the hero).
void PutMonsterToSleep(int slot);
