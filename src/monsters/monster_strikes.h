// Flags of the monsters' strikes and area attacks that the scene draws
// (the curse flash, the room-wide gas).
#pragma once

#include <cstdint>

// Kind 153's curse flash over the scene, one frame on, one off.
extern int32_t gCurseFlash;
// 1 while a room-wide gas hangs over the scene (work image 19 filled with
// its colour).
extern int32_t gGasCloud;
