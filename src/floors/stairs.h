// Leaving a floor by the stairs and entering a dungeon from the hub.
//
// TakeStairs runs the stairs prompt and then refuses, plays the reversed
// stairs, ends the run on a last floor or goes one floor deeper; the seven
// dungeon entries leave the hub for floor 1 of their dungeon.
#pragma once

#include <cstdint>

// The prompt's row: 1 the first row (go), 0 the second (stay).
extern uint8_t gStairsChoice;
// 1 when the hero stayed on the stairs without moving (the prompt is not
// offered again until he moves).
extern uint8_t gStayedOnStairs;
// Points a cleared dungeon adds to the run's score.
extern int32_t gClearBonus;

// Where the opener puts the prompt's cursor (the first row), and the
// distance between the two rows.
constexpr int kStairsCursorX = 19;
constexpr int kStairsCursorY = 45;
constexpr int kStairsRowStep = 19;

// Runs the open prompt; returns when it is closed, after a refusal, after the
// run has ended on a last floor or after the next floor has been entered.
void TakeStairs();
// Rebuilds gFollowers from the companions near the hero.
void ListMonstersNearHero();
// On floor 12 of dungeon 1 turns gFloor12Variant 1, 2, 3 into the floor
// events 1, 3, 2; every other floor keeps gFloorEventState.
void SelectSpecialFloorMode();

// Leave the hub for floor 1 of dungeon 1..7. Dungeons 3, 5, 6 and 7 refuse
// a hero who carries anything.
void EnterDungeon1();
void EnterDungeon2();
void EnterDungeon3();
void EnterDungeon4();
void EnterDungeon5();
void EnterDungeon6();
void EnterDungeon7();
