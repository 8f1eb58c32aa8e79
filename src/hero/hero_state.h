// Scalar state of the hero and of where he is in the world.
#pragma once

#include <cstdint>

// Where the hero is: 0 the hub, 1 to 7 the dungeons, 99 the puzzle mode.
extern int32_t gArea;
// Floor number inside the dungeon (0 in the hub).
extern int32_t gFloor;
