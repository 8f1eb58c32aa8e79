// The turn-in-place mode (StartTurnInPlace is declared in
// hero/hero_commands.h). The overlay shows its facing arrow while
// gEffectState.facingArrowShown is 1 and the faced monster's state for gEffectState.hpReadoutSlot.
#pragma once

#include <cstdint>

// Runs the mode over the 3 by 3 box (lowest column, highest column, lowest
// row, highest row) round the hero until the player leaves it.
void ChooseFacingDirection(int xLo, int xHi, int yLo, int yHi);
