// The monsters' decision phase of a world turn: each monster, in slot order,
// chooses a melee target and its facing, or its special action, or moves at
// once. The attack phase carries out the blows and actions decided here.
#pragma once

#include <cstdint>

#include "monsters/monster_move.h"

// The whole decision phase over slots 1..gFloorState.monsterCount.
void DecideMonsterTurns();

// The monster's maximum HP: the kind's maxHp, or at level 2 and above
// maxHp * (level + 10) / 10 (0 for a slot outside the table).
int GetMonsterMaxHp(int slot);
// How many HP the monster lacks below GetMonsterMaxHp; 0 when not wounded.
int GetMonsterHpDeficit(int slot);
