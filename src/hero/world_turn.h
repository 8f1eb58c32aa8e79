// The world turn after each action of the hero, and the counters and
// one-turn signals it owns.
//
// RunWorldTurn, UpdateAfterHeroMove, RevealRoomOnAutomap and
// MarkNearbyItemsSeen are declared in hero/turn_cycle.h.
#pragma once

#include <cstdint>

#include "items/items_state.h"

// Regeneration: tenths of a hit point carried to the next turn (0..9).
extern int32_t gRegenRemainder;
// Hunger: the accumulator (fullness drops by 1 each time it reaches 20), the
// progress of the last three hunger messages, and the stage being shown.
extern uint8_t gHungerTicks;
extern uint8_t gStarveStage;
extern uint8_t gHungerStage;
// The hero stood still on an item / a trap this turn (the stairs' flag is
// gStayedOnStairs of floors/stairs.h): no second pick-up, no second firing.
extern uint8_t gStayedOnItem;
extern uint8_t gStayedOnTrap;
// 0..19, one step per world turn.
extern uint8_t gTurnCycle20;
// One-turn signals: a fall through the floor, items that left the hero's
// hands (the shop checks its goods), skip the trap underfoot once, and the
// attack phase running.
extern uint8_t gFallPending;
extern uint8_t gTheftCheckPending;
extern uint8_t gSkipTrapOnce;
extern uint8_t gInAttackPhase;
// The iron ball's turns (counted down while above 0).
extern uint8_t gIronBallTurns;
// Effect steps of the world turn: the walls opening round a wall-walking hero
// (1..5; the opened cells are listed in gWorkItem as coordinate pairs) and
// the self-shot state's end (20 down to 1).
extern int32_t gWallOpenStep;
extern ItemRecord gWorkItem;
extern int32_t gSelfShotFxStep;

// Test seam: when set, receives, in order, the name of each of the world
// turn's own steps and of each routine elsewhere in the game that it calls
// (the monsters' turn, the traps, the hero's upkeep).
extern void (*gWorldTurnTrace)(const char* step);

// The message of gHungerStage (1..5), 10 frames.
void ShowHungerStageMessage();
// Puts the monster riding on the hero down on the cell behind him, when it is
// free; otherwise it rides on.
void ReleaseCarriedMonster();
