// The hero's shots.
#pragma once

#include <cstdint>

// A use handler's request that the item action end in a shot (the dish's
// spit shot).
extern uint8_t gShootAfterUse;

// The shoot command, also the free shots that other actions request (the
// full-health shot of the front-cell action sets gAbilityShotRequest first).
void FireShot();
