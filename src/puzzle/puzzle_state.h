// State of the puzzle mode that other subsystems read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/puzzle_file.h"

// The title's puzzle page shows the list ten names a page.
constexpr int kPuzzleRowsPerPage = 10;
// The puzzle page: page from 1, row 1..10, the cursor's y (106 + 20 per row).
extern int32_t gPuzzlePage;
extern int32_t gPuzzleRow;
extern int32_t gPuzzleCursorY;
// Heap block (malloc) of gPuzzleCount names of 260 bytes (the file names
// without their extension); null when none.
constexpr int kPuzzleNameBytes = 260;
extern char* gPuzzleNames;
extern int32_t gPuzzleCount;
// Each listed file's own native path, by entry: the file is opened by the
// name the listing found.
extern std::vector<std::string> gPuzzleFilePaths;
// The kind of the item PlacePuzzleItem lays.
extern int32_t gPuzzleItemKind;
// Why the last chosen puzzle was refused, shown on the puzzle page; empty
// when nothing was refused since the page opened.
extern char gPuzzleRefusal[kPuzzleRefusalBytes];
