// State of the screen drawing that other subsystems read or set.
#pragma once

#include <cstdint>

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gMiniMapBlocked1;
extern int32_t gHubMapShift;
extern int32_t gTrapsSniffed;
extern int32_t gMiniMapBlocked2;
extern uint8_t gFloorMapRevealed;
extern uint8_t gAllItemsShown;
extern uint8_t gMonstersRevealed;
