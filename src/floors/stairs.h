// Leaving a floor by the stairs and entering a dungeon from the hub.
//
// TakeStairs runs the stairs prompt and then refuses, plays the reversed
// stairs, ends the run on a last floor or goes one floor deeper; the seven
// dungeon entries leave the hub for floor 1 of their dungeon.
#pragma once

#include <cstdint>

// Where the opener puts the prompt's cursor (the first row), and the
// distance between the two rows.
constexpr int kStairsCursorX = 19;
constexpr int kStairsCursorY = 45;
constexpr int kStairsRowStep = 19;

// Runs the open prompt; returns when it is closed, after a refusal, after the
// run has ended on a last floor or after the next floor has been entered.
void TakeStairs();
// Rebuilds gHeroState.followers from the companions near the hero.
void ListMonstersNearHero();
// On floor 12 of dungeon 1 turns gFloorState.floor12Variant 1, 2, 3 into the floor
// events 1, 3, 2; every other floor keeps gFloorState.floorEventState.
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
