// The turn-in-place mode (StartTurnInPlace is declared in
// hero/hero_commands.h). The overlay shows its facing arrow while
// gFacingArrowShown is 1 and the faced monster's state for gHpReadoutSlot.
#pragma once

#include <cstdint>

// [0] is 1 once a monster was faced for the current press of the turn
// button; [d] (1..9, never 5) once direction d was offered in this cycle.
extern uint8_t gTurnModeOffered[10];

// Runs the mode over the 3 by 3 box (lowest column, highest column, lowest
// row, highest row) round the hero until the player leaves it.
void ChooseFacingDirection(int xLo, int xHi, int yLo, int yHi);
