// One monster's movement for the current turn: whether it may move, waking,
// the movement mode and its target, the step-block mask and one step (or one
// blink) through the step choosers.
#pragma once

#include <cstdint>

// Movement modes of MonsterRecord.moveMode.
constexpr uint8_t kMoveStay = 0;
constexpr uint8_t kMoveErratic = 1;   // a random step, 4 times in 12 toward the hero
constexpr uint8_t kMoveChase = 2;     // toward the target cell (the hero's unless one is marked)
constexpr uint8_t kMoveRoam = 3;      // to a room exit, or forward along the facing
constexpr uint8_t kMoveBlink = 4;     // the blinkers jump near the hero
constexpr uint8_t kMoveFace = 5;      // turns to face the hero
constexpr uint8_t kMoveRetreat = 6;   // away from a hero ahead, to exits of other rooms
constexpr uint8_t kMoveStraight = 7;  // along the facing, a random new facing when blocked

constexpr uint32_t kStepBlockUp = 0x80;
constexpr uint32_t kStepBlockLeft = 0x800;
constexpr uint32_t kStepBlockRight = 0x2000;
constexpr uint32_t kStepBlockDown = 0x20000;
constexpr uint32_t kStepBlockUpLeft = 0x8C0;
constexpr uint32_t kStepBlockUpRight = 0x2180;
constexpr uint32_t kStepBlockDownLeft = 0x30800;
constexpr uint32_t kStepBlockDownRight = 0x62000;

// Moves the monster of `slot` for this turn. Does nothing for a monster that
// chose a melee blow or a special action.
void RunMonsterMove(int slot);
