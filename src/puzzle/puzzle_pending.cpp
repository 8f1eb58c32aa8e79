// Puzzle routines that later work fills in.
#include "puzzle/puzzle_mode.h"

// Filled in when the puzzle mode lands.
int ListPuzzleFiles() { return 0; }
// Filled in when the puzzle mode lands.
void StartPuzzle() {}
