// Damage to monsters and their deaths: DamageMonster (every source but the
// hero's own melee blow), the kill with its experience, drops, scripted
// defeats and leftovers, the melee form of the kill with the recruit offer,
// the hero's experience and level-ups, the stairs of a conquered floor, and
// small monster helpers.
#pragma once

#include <cstdint>

#include "floors/floors_state.h"

// Inputs of DamageMonster, set by the caller around the call and put back by
// it afterwards.
extern int32_t gDamageValue;     // the damage
extern uint8_t gAttackerKind;    // 0 the hero, 1 the monster in gCurrentMonster, 2 and 3
                                 // other monster-made damage, 99 a fuse dissolving
constexpr int kMessageWorkLineBytes = 40;
extern char gMessageWorkLine[kMessageWorkLineBytes];  // first line of the report
extern uint8_t gDamageByBlast;   // 1: an explosion deals it and reports it itself
extern uint8_t gIndirectDamage;  // 1: no scripted lines of the sleeping quartet
extern uint8_t gOneMoveKill;     // 1: a kill by the one-move kill (DISC 114) always drops

// 1 = a reflecting flower (kind 53) was just killed by a monster: the damage
// goes back to the killer.
extern uint8_t gReflectPending;
// The monster receiving reflected damage while it is applied, 0 otherwise.
extern int32_t gReflectedKill;
// Total damage of the running area effect (the effect resets and adds to it).
extern int32_t gAreaDamageTotal;
// 1 after ApplyLevelUpGains until CheckLevelUp announced it.
extern int32_t gLevelUpPending;
// Kind of the last monster killed by the hero's melee blow.
extern int32_t gLastMeleeKillKind;
// Monsters recruited in dungeon 7 during the run.
extern int8_t gRecruitCount;
// Next stage of a killed growing monster (1 egg, 2 and 3 pupae, 4 and 5 the
// young), its egg's facing, and in the puzzle the grower's behaviour marker.
extern int32_t gGrowthStage;
extern uint8_t gGrowthEggFacing;
extern int32_t gGrowthOverride;

// The highest hero level.
constexpr int kMaxHeroLevel = 99;
// The experience never passes this.
constexpr int32_t kMaxHeroExp = 9999999;

// Applies gDamageValue to the monster in `slot`, reports it and runs the kill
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
// both compare with gTargetMonster.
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
