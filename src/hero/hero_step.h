// The hero's step: the move rules of a step, the dash, the rest, the
// give-up question, the command menu's button and the two hub cells the step
// handles itself. The play frame that reads the buttons and dispatches them
// is the turn's (StepPlayFrame, turn/turn_cycle.h); what follows the hero
// onto a new cell is hero/after_move.h.
#pragma once

#include <cstdint>

// The walking area: no step leaves it.
constexpr int kMinWalkX = 5;
constexpr int kMaxWalkX = 56;
constexpr int kMinWalkY = 5;
constexpr int kMaxWalkY = 37;

// Whether the hero may stand on water (the two water-walking DISCs, the
// charged attack); elsewhere water sends him away at the next frame.
bool HeroMayStandOnWater();

// Key codes the command step reads directly.
constexpr int kKeyQ = 16;
constexpr int kKeyHome = 199;
constexpr int kKeyPageUp = 201;
constexpr int kKeyEnd = 207;
constexpr int kKeyPageDown = 209;

// The command button's menu: the bag list closed, the status panels and the
// command window open on their first row, then the menu's loop.
void OpenCommandMenu();

// The step's move rules. Expects gHeroState.heroPrevX/gHeroState.heroPrevY on the old cell,
// gHeroState.heroX/gHeroState.heroY on the new one and gHeroState.heroFacing the step's direction; either
// puts the hero back (no turn) or sets gRunState.turnTaken. With gHeroState.heroStayed set (a
// stay in place) it accepts without the rules, except for a confused hero,
// whose step or stay becomes a random step under all of them (a stay that
// cannot go keeps him on his cell and still takes its turn).
void ValidateHeroStep();
// One frame of the dash command (button 5 held): the stop test, the next
// step, or the rest when no direction is held.
void StepHeroDash();
// After a dash stopped: frames until the facing's direction keys or the dash
// button are up, at most 50.
void WaitDashKeysReleased();
// The give-up question of the diagonal mode's Q key.
void PromptGiveUp();
// Hub cell (14,22): the hero climbs out of the turtle room onto (13,10).
void ExitTurtleRoom();
// Hub cell (12,22) stepped onto from below: the hero sits and listens until
// a button is pressed.
void SitAtListeningSpot();

// Moves the hero one cell in direction `dir` (keypad code), sets his facing
// and runs ValidateHeroStep.
void StepHeroToward(int dir);
// The keypad direction of the step keys held in this frame (Home, Page Up,
// End, Page Down or an arrow pair before the single arrows), 0 none.
int HeldStepDirection();
