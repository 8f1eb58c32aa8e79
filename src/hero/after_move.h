// What follows the hero onto a new cell; the floors, the DISCs and the scenes
// that move him call it as his own step and the world turn do.
#pragma once

// After the hero's cell changed: the hero-cell mark, the room, the automap,
// the items seen, the stairs knowledge and the exit the hero used.
void UpdateAfterHeroMove();
// Marks the hero's room and its border seen on the automap.
void RevealRoomOnAutomap();
// Marks the floor items in the hero's room or next to him seen.
void MarkNearbyItemsSeen();
// The shopkeeper in the hero's room greets him (once per frame).
void WelcomeToRestaurant();
