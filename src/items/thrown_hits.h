// What a flying object (a thrown item, a shot, a blown-away monster) does to
// the monster it reaches.
#pragma once

#include "items/items_state.h"

// gBlownAway (items/items_state.h) is 1 while the hero's power blows the
// struck monster away along his facing.

// The hit of the flying object on the monster at (gFlightX, gFlightY).
void ResolveThrownItemHit();
// The damage of a shot with picture gHeroActionSprite on gTargetMonster, into
// gDamageValue.
void ComputeThrownItemDamage();
