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

// The 5 by 5 cells around the moving monster: bit 5*r + c is the cell at
// column x-2+c, row y-2+r (bit 12 the monster's own cell). A set bit blocks a
// step: walls and the hero's cell, by the rules of the mover.
extern uint32_t gStepBlockMask;
constexpr uint32_t kStepBlockUp = 0x80;
constexpr uint32_t kStepBlockLeft = 0x800;
constexpr uint32_t kStepBlockRight = 0x2000;
constexpr uint32_t kStepBlockDown = 0x20000;
constexpr uint32_t kStepBlockUpLeft = 0x8C0;
constexpr uint32_t kStepBlockUpRight = 0x2180;
constexpr uint32_t kStepBlockDownLeft = 0x30800;
constexpr uint32_t kStepBlockDownRight = 0x62000;

// 1 when a step was made in the current call of the mover.
extern uint8_t gMonsterStepped;

// The mover's target cell for mode 2 and its two marks, cleared at the start
// of every call. Either mark makes mode 2 head for (gMoveTargetX,
// gMoveTargetY) instead of the hero's cell. The kind rules set the general
// mark for monsters, decoys, lures and orders, the item mark for items and
// the shopkeeper's spots; dropping a target clears the item mark only.
extern int32_t gMoveTargetX;
extern int32_t gMoveTargetY;
extern uint8_t gMoveTargetMark;
extern uint8_t gMoveItemTargetMark;
// Set by a kind rule when the monster acts instead of moving in this call
// (it laid a trap or will act in the end-of-turn upkeep): no step is taken.
extern uint8_t gMoveActsInstead;

// Moves the monster of `slot` for this turn. Does nothing for a monster that
// chose a melee blow or a special action.
void RunMonsterMove(int slot);
