// The puzzle mode: the list of puzzle files in the folder "問題" beside the
// program, and the start of one, which builds its floor and enters play
// directly (area 99, never saved; the stairs lead back to the title).
#pragma once

#include "puzzle/puzzle_file.h"

// Lists the puzzle files (names ending ".pzl" in any letter case, sorted)
// into gPuzzleState.puzzleNames (260-byte names without their extension, on the heap),
// gPuzzleState.puzzleFilePaths and gPuzzleState.puzzleCount; a list already held is released first
// and the refusal line cleared. Returns the count (0 when none).
int ListPuzzleFiles();
// Starts the puzzle at page gPuzzleState.puzzlePage, row gPuzzleState.puzzleRow of the list: the file
// is read and checked before anything changes; a refused file leaves the
// world as it was, puts the reason into gPuzzleState.puzzleRefusal and plays the refusal
// sound. Otherwise the run is reset, the floor built and play begins
// directly in program state 99 with gRunState.titleActive cleared.
void StartPuzzle();
// Reads and checks the file of the entry for gPuzzleState.puzzlePage and the given row
// into *layout. False when the entry does not exist, the file cannot be
// opened or fails a check; the reason is then in gPuzzleState.puzzleRefusal.
bool LoadPuzzleFile(int line, PuzzleLayout* layout);
// Builds a checked puzzle into the cleared floor tables: layer 1 (terrain,
// stairs, items, traps), layer 2 (the hero's start cell, the monsters), then
// the exits, whose cells keep the transient terrain 21..24 (top, bottom,
// left, right) until StartPuzzle makes them corridor.
void BuildPuzzleFloor(const PuzzleLayout& layout);
// Lays one floor item of kind gPuzzleState.puzzleItemKind on (x, y) as record
// gFloorState.floorItemCount + 1; the parameter is the amount of money, a DISC's plus
// (11: plus 0, cursed), a stack's count or a container's free places. A
// container takes a fresh block.
void PlacePuzzleItem(int x, int y, int parameter);
