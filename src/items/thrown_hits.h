// What a flying object (a thrown item, a shot, a blown-away monster) does to
// the monster it reaches: a status change, a special answer of certain
// kinds, a capture, a heal, a knock-back, a swap of places, a level change,
// a blast, a story hit, or ordinary damage.
#pragma once

#include <cstdint>

#include "items/items_state.h"

// gItemState.blownAway (items/items_state.h) is 1 while the hero's power blows the
// struck monster away along his facing; gItemState.gravityKnockActive while the
// gravity DISC pushes one.

// The hit of the flying object of kind gHeroState.heroActionSprite on the monster at
// (gHeroState.flightX, gHeroState.flightY); with no monster there only a bomb does anything (it
// blasts). gHeroState.heroActionSprite is given back its value afterwards (a story hit
// leaves the DISC's or the arrow's picture).
void ResolveThrownItemHit();
// The damage of the object gHeroState.heroActionSprite on gHeroState.targetMonster, into
// gHeroState.damageValue: a shot kind by the hero's level and spirit against the
// monster's defence, any other object 1 to 3, then the fixed values and
// multipliers.
void ComputeThrownItemDamage();

// The answers of single kinds, each on gHeroState.targetMonster:
// the two eaters (kinds 9 and 10) eat the thrown item and grow a level (at
// most level 10);
void FeedMonsterItem();
// the dark space (kind 118) swallows the object;
void ShowItemVanishedIntoDarkSpace();
// the fire kinds (156, 159) burn it and the ice-melting kind 78 melts it;
void ShowIceMeltedMessage();
// the ice armour (kind 64) freezes it and throws a block of ice at the hero;
void HitMonsterWithIce();
// kind 44 scatters in the sea water and is gone;
void ShowPepperScatteredMessage();
// the hero and the monster trade places (item 408).
void SwapPlacesWithMonster();
