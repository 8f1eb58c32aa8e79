// Shared set-up of the floor-entry and stairs tests: a clean world with the
// catalogues, the headless kit running (the notices and fades present
// frames), the input read from scripted frames, and the arrival checks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "floors/floors_state.h"
#include "kit/kit_headless.h"

// The world of a fresh slot with the catalogues, as the floor-entry tests
// start from: the slot's state cleared, the floor, monster, item and trap
// tables empty, the settings, seams, bindings, input and messages back at
// their start, no saves (the program state is not play) and the program's
// end ignored. The kit is left as it is.
void ResetEntryWorld();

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
// The number of cells of gFloorState.stairsGrid that hold the stairs.
int CountStairs();
// Enters dungeon `area` (1..7) from the hub as its entry routine does.
void EnterDungeonNumber(int area);
// A frame source that reads on as a player does: every other frame it
// confirms the open stairs prompt and each wait for a key (a scene's speech,
// the jailer's voice) and answers a two-choice prompt "いいえ" (so that the
// jailer's way back on floor 19 of dungeon 5 is refused and the walk goes on
// to floor 20); the frames between hold nothing, so that each answer is a
// fresh press. ResetEntryWorld starts it over.
KitScriptedFrame ReadOnAndRefuse();
