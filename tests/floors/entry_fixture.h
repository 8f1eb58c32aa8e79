// Shared set-up of the floor-entry and stairs tests: a clean world with the
// catalogues, the headless kit running (the notices and fades present
// frames), the input read from scripted frames, and the arrival checks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit_headless.h"

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Frames presented since the last call (the first call counts from SetUp).
  int FramesSince();
  // The input of the coming frames, one scripted frame per frame read.
  static void ScriptKeys(const std::vector<std::vector<int>>& framesOfKeys);

 private:
  int flips_ = 0;
};

// Empty when the hero stands on a free cell of an ordinary room (no monster,
// stairs, trap or shop mark; his cell marked and no other), and the stairs,
// when the floor has them, lie on one room cell outside the shop with no trap
// or item and outside their excluded box; else a description.
std::string CheckArrival();
// The floors whose stairs appear only when they are cleared.
bool FloorHasNoStairs(int area, int floor, int floor12Variant);
// The number of cells of gStairsGrid that hold the stairs.
int CountStairs();
