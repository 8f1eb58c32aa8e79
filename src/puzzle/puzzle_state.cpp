/*
 * Defines the single puzzle-mode record, which starts from its header's defaults.
 */
#include "puzzle/puzzle_state.h"

PuzzleState gPuzzleState;
