// Shared set-up of the floor-entry and stairs tests: a clean world with the
// catalogues, the headless kit running (the notices and fades present
// frames), the input read from scripted frames, and the arrival checks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "floors/floors_state.h"
#include "kit/kit_headless.h"

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Frames presented since the last call (the first call counts from SetUp).
  int FramesSince();
  // The input of the coming frames, one scripted frame per frame read.
  static void ScriptKeys(const std::vector<std::vector<int>>& framesOfKeys);
  // Room 1 (10..20, 10..20) with the hero at (15, 15), room 2 (30..38,
  // 10..18) joined by a corridor on row 15.
  static void MakeTwoJoinedRooms();
  // A monster of `kind` with 10 HP on (x, y), in the next slot of the table.
  static MonsterRecord& AddMonster(int kind, int x, int y);

 private:
  int flips_ = 0;
};

// Empty when the hero stands on a free cell of an ordinary room (no monster,
// stairs, trap or shop mark; his cell marked and no other), and the stairs,
// when the floor has them, lie on one room cell outside the shop with no trap
// or item and outside their excluded box; else a description. The maze (event
// state 8) has no rooms: there the hero and the stairs stand on corridors.
std::string CheckArrival();
// The floors whose stairs appear only when they are cleared.
bool FloorHasNoStairs(int area, int floor, int floor12Variant);
// The number of cells of gStairsGrid that hold the stairs.
int CountStairs();
// Enters dungeon `area` (1..7) from the hub as its entry routine does.
void EnterDungeonNumber(int area);
