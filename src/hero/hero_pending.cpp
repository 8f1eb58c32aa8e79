// Hero routines that later work fills in.
#include "hero/turn_cycle.h"

// Filled in when the hero's command step lands.
void StepPlayFrame() {}
// Filled in when the world turn lands.
void RunWorldTurn() {}
// Filled in when the world turn lands.
void UpdateAfterHeroMove() {}
// Filled in when the world turn lands.
void RevealRoomOnAutomap() {}
// Filled in when the world turn lands.
void MarkNearbyItemsSeen() {}
// Filled in when the world turn lands.
void WelcomeToRestaurant() {}
