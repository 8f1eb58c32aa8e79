// The world turn after each action of the hero, and the counters and
// one-turn signals it owns.
//
// RunWorldTurn is declared in turn/turn_cycle.h; what follows the hero's
// move in hero/after_move.h.
#pragma once

#include <cstdint>

#include "items/items_state.h"

// The message of gHeroState.hungerStage (1..5), 10 frames.
void ShowHungerStageMessage();
// Puts the monster riding on the hero down on the cell behind him, when it is
// free; otherwise it rides on.
void ReleaseCarriedMonster();
