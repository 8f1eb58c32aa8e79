// The monsters' decision phase of a world turn: each monster, in slot order,
// chooses a melee target and its facing, or its special action, or moves at
// once. The attack phase carries out the blows and actions decided here.
#pragma once

#include <cstdint>

#include "monsters/monster_move.h"

// 1 while the monster being decided makes no melee choice this turn (it still
// moves). The special-action decision also sets it when it claims the turn.
extern uint8_t gNoMeleeThisTurn;
// 1 while a copy doll (kind 49) is on the floor (recomputed for every slot).
extern uint8_t gCopyDollOnFloor;
// 1 only while the special-action decision runs from kind 168's sight test.
extern uint8_t gSightCallKind168;

// The whole decision phase over slots 1..gMonsterCount.
void DecideMonsterTurns();

// The monster's maximum HP: the kind's maxHp, or at level 2 and above
// maxHp * (level + 10) / 10 (0 for a slot outside the table).
int GetMonsterMaxHp(int slot);
// How many HP the monster lacks below GetMonsterMaxHp; 0 when not wounded.
int GetMonsterHpDeficit(int slot);
