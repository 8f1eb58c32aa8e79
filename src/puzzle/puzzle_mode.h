// The puzzle mode's entry points that the title screen calls.
#pragma once

// Lists the puzzle files into gPuzzleNames (260-byte names without their
// extension, on the heap) and gPuzzleCount; returns the count (0 when none).
int ListPuzzleFiles();
// Starts the puzzle at page gPuzzlePage, row gPuzzleRow of the list: play
// begins directly in program state 99 with gTitleActive cleared.
void StartPuzzle();
