#include "puzzle/puzzle_state.h"

char* gPuzzleNames = nullptr;
int32_t gPuzzleCount = 0;
