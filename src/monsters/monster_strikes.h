// Flags of the monsters' strikes and area attacks that the scene draws
// (the curse flash, the room-wide gas).
#pragma once

#include <cstdint>

