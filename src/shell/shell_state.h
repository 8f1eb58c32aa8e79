// State of the shell's music, title and loading that other code reads.
#pragma once

#include <cstdint>

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gCurrentTrack;
extern int32_t gSpecialTrackLock;
extern int32_t gSavedTrack;
