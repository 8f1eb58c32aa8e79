// The world turn after each action of the hero, and the counters and
// one-turn signals it owns.
//
// RunWorldTurn, UpdateAfterHeroMove, RevealRoomOnAutomap and
// MarkNearbyItemsSeen are declared in hero/turn_cycle.h.
#pragma once

#include <cstdint>

#include "items/items_state.h"

// The message of gHeroState.hungerStage (1..5), 10 frames.
void ShowHungerStageMessage();
// Puts the monster riding on the hero down on the cell behind him, when it is
// free; otherwise it rides on.
void ReleaseCarriedMonster();
