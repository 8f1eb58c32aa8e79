// Shared set-up of the puzzle tests: a working folder of its own holding the
// folder "問題", the catalogues loaded, the headless kit running and the
// title screen active, with helpers that write puzzles through the writer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle_writer/puzzle_writer.h"

using puzzle_writer::PuzzleSource;

class PuzzleTest : public ::testing::Test {
 public:
  // A puzzle of walls only, with no numbers set.
  static PuzzleSource WallSource();
  // The smallest good puzzle: room 1 on (6..10, 6..9) with the hero on (7, 7),
  // inside the walking area (columns 5..56, rows 5..37).
  static PuzzleSource SmallSource();
  // Writes text over layer `layer` (1 or 2) of row y from column x on.
  static void Put(PuzzleSource& source, int layer, int x, int y, const std::string& text);
  // Writes "問題/<name>" (the name in UTF-8) with these bytes.
  void WritePuzzle(const std::string& name, const std::vector<uint8_t>& bytes) const;
  void WritePuzzle(const std::string& name, const PuzzleSource& source) const {
    WritePuzzle(name, puzzle_writer::PuzzleFileBytes(source));
  }
  // Lists the folder and starts entry `index` (0-based) of the list, as the
  // puzzle page does.
  static void StartEntry(int index);
  // The draws of a start: one per trap (the trap placer's kind roll, bound
  // 25), four per ordinary monster (sleep roll 8, facing 7, walk phase 11,
  // wander direction 3; all drawn as 0), then the track's (bound 1).
  static void ScriptStartDraws(int traps, int monsters);
  // The check point: true when every scripted draw was taken (a draw past
  // the script fails the test where it happens).
  static bool DrawsUsedUp();

 protected:
  void SetUp() override;
  void TearDown() override;

  std::string dir_;
  std::string oldDir_;
};
