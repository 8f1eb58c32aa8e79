// State of the puzzle mode that other subsystems read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/puzzle_file.h"

// The title's puzzle page shows the list ten names a page.
constexpr int kPuzzleRowsPerPage = 10;

// The record of the puzzle mode. Each member starts from its default; docs/state_records.md gives
// the naming rule and the resets.
struct PuzzleState {
  // ---- from puzzle/puzzle_state.h
  // The puzzle page: page from 1, row 1..10, the cursor's y (106 + 20 per row).
  int32_t puzzlePage = 1;
  int32_t puzzleRow = 1;
  int32_t puzzleCursorY = 106;
  char* puzzleNames = nullptr;
  int32_t puzzleCount = 0;
  // Each listed file's own native path, by entry: the file is opened by the
  // name the listing found.
  std::vector<std::string> puzzleFilePaths{};
  // The kind of the item PlacePuzzleItem lays.
  int32_t puzzleItemKind = 0;
  // Why the last chosen puzzle was refused, shown on the puzzle page; empty
  // when nothing was refused since the page opened.
  char puzzleRefusal[kPuzzleRefusalBytes] = {};
};
extern PuzzleState gPuzzleState;

// Heap block (malloc) of gPuzzleState.puzzleCount names of 260 bytes (the file names
// without their extension); null when none.
constexpr int kPuzzleNameBytes = 260;
