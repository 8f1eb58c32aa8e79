// State of the puzzle mode that other subsystems read.
#pragma once

#include <cstdint>

// Heap block (malloc) of gPuzzleCount names of 260 bytes; null when none.
extern char* gPuzzleNames;
extern int32_t gPuzzleCount;
