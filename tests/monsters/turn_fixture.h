// Shared helpers of the monster turn tests: a small floor drawn from text,
// the hero's cell, hand-placed monsters with explicit kind rows, and the
// table invariants every turn must keep.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "floors/floors_state.h"

// The records of play back to their start (tests/support/world_reset.h), the
// kind catalogue and the self-shot picture cleared; the area is dungeon 1 and
// the generator seeded with 1.
void ResetTurnWorld();

// Draws terrain with its top-left character at (x0, y0): '#' wall, '1'..'9'
// that room, 'c' corridor, '~' water; ' ' leaves the cell as it is. 'H' is a
// cell of room 1 with the hero on it, 'h' a corridor cell with the hero.
void DrawFloor(int x0, int y0, std::initializer_list<const char*> rows);

// Makes every cell of x0..x1, y0..y1 terrain `room`.
void FillRoom(int x0, int y0, int x1, int y1, int room = 1);

// Puts the hero on (x, y): his cell mark, gHeroState.heroRoom from the terrain (14 on a
// corridor) and gHeroState.heroPrevRoom equal to it (he did not just change rooms).
void PutHeroAt(int x, int y);

// Places a monster of `kind` on (x, y) as the next slot and returns the
// slot: awake, 10 HP, mode 2, facing 2, wanderDir 2, last terrain 6, room
// from the terrain and the kind row's flags.
int PlaceMonster(int kind, int x, int y);

// Gives a kind row the creature flags and ability bits a test needs.
void SetKindRow(int kind, uint32_t flags, uint8_t abilityBits = 0, int maxHp = 10);

// Empty when the monster table keeps its invariants (CheckMonsterTable), the
// census agrees with it (CheckMonsterCensus) and every monster's room is the
// terrain it stands on.
std::string CheckTurnInvariants();

// Runs the decision phase `turns` times; stops early when an invariant
// breaks and returns its description (empty when all held).
std::string RunTurns(int turns);

class MonsterTurnTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTurnWorld(); }
};
