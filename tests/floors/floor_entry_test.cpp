// The floor entry: the layout chooser, the tile set, water and music of a
// floor, the stairs and the hero's start cell, the creatures that arrive with
// him, the per-floor resets, the notices with their frames, the save and the
// hero's random warp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/entry_fixture.h"
#include "floors/floor_entry.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_fixture.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "shell/save_slot.h"
#include "support/scene_input.h"

namespace {

// Shared ground for tests that drive the floor entry in two ways. Some build a whole floor from a
// fixed seed through EnterSeeded or EnterFloor; others lay out rooms by hand, script the random
// draws and call a single step such as PlaceStairs or WarpHeroToRandomTile. Both kinds then read
// the result out of the global state structures, so what a test leaves there is the input of the
// next call. Frame counts come from FramesSince, called once before the step to restart the count
// and again after it.
class FloorEntry : public EntryTest {
 protected:
  // The two joined rooms, the hero's last cell his own.
  void MakeTwoRooms() {
    MakeTwoJoinedRooms();
    // The previous cell equals the hero's cell (15, 15) in room 1. A warp that finds no free cell
    // returns him to the previous cell, so a stale value here would move him somewhere the test
    // did not choose.
    gHeroState.heroPrevX = 15;
    gHeroState.heroPrevY = 15;
  }
  // Dungeon, floor and event must be in place before EnterFloor reads them, and the seed comes
  // last so that the floor's draws start from a known point. ChooseFloorLayoutKind is not called
  // here: a test that wants ordinary rooms sets roomGridFloor to 1 beforehand.
  static void EnterSeeded(int area, int floor, int event, unsigned seed) {
    gHeroState.area = area;
    gHeroState.floor = floor;
    gFloorState.floorEventState = event;
    KitSeedRand(seed);
    EnterFloor();
  }
  // Scans the whole grid, not just the rooms, so that water laid anywhere counts. The test using
  // it asks only whether the count is above 0.
  static int CountWater() {
    int n = 0;
    for (int i = 0; i < kGridCells; ++i) n += gFloorState.tileMap[i] == kTileWater;
    return n;
  }
};

// ---- The layout chooser ---------------------------------------------------------

TEST_F(FloorEntry, LayoutKindByDungeonFloorEventAndRequest) {
  // `roll` is the one scripted draw. `grid` is the expected roomGridFloor, and `requestAfter`
  // shows whether the special floor request survives the choice: on dungeon 1 floor 2 a request of
  // 5 is kept, on an event 4 floor it falls to 0.
  struct Case {
    const char* what;
    int area, floor, event, request, roll;
    bool grid;
    int requestAfter;
  } cases[] = {
      {"a roll of 0 makes a special floor", 2, 10, 0, 0, 0, false, 0},
      {"any other roll the room grid", 2, 10, 0, 0, 7, true, 0},
      {"floors 1 to 3 take the grid", 2, 3, 0, 0, 0, true, 0},
      {"dungeon 1 takes the grid", 1, 7, 0, 0, 0, true, 0},
      {"a request wins even on dungeon 1 floor 2", 1, 2, 0, 5, 7, false, 5},
      {"a last floor", 2, 30, 0, 0, 7, false, 0},
      {"dungeon 1's last floor", 1, 12, 0, 0, 7, false, 0},
      {"floor 20 of dungeon 5", 5, 20, 0, 0, 7, false, 0},
      {"dungeon 4 has no last floor", 4, 30, 0, 0, 7, true, 0},
      {"event 4 takes the grid even on a last floor", 2, 30, 4, 0, 0, true, 0},
      {"an event floor", 2, 10, 6, 0, 7, false, 0},
      {"a request on an event floor is dropped", 2, 10, 4, 5, 7, true, 0},
      {"event 8", 3, 40, 8, 0, 7, false, 0},
  };
  // The rolls are picked to work against the expected answer where a rule should overrule them.
  // Dungeon 1 floor 7 gets a 0, which makes a special floor in dungeon 2, and still takes the
  // grid; dungeon 2 floor 30 gets a 7, which would mean the grid, and still takes its special
  // layout.
  for (const Case& c : cases) {
    gHeroState.area = c.area, gHeroState.floor = c.floor, gFloorState.floorEventState = c.event, gFloorState.specialFloorRequest = c.request;
    KitScriptRand({c.roll});
    ChooseFloorLayoutKind();
    EXPECT_EQ(gFloorState.roomGridFloor != 0, c.grid) << c.what;
    EXPECT_EQ(gFloorState.specialFloorRequest, c.requestAfter) << c.what;
  }
}

// ---- Tile set, water, light, music, stairs and notices of whole floors ------------

TEST_F(FloorEntry, TilesetWaterAndLightOfTheFloor) {
  // `tileset` and `lit` are checked on each row. Water is checked only where the floor settles it,
  // as on dungeon 2 floor 28; on a row marked -1 the seed may bring it or not, so asserting it
  // would tie the test to the draws.
  struct Case {
    int area, floor, event, tileset;
    int water;  // 1 water laid, 0 none, -1 either
    bool lit;
  } cases[] = {
      {1, 1, 0, 15, 1, true},   {1, 2, 0, 15, 1, true},  {1, 4, 0, 19, -1, true}, {1, 7, 0, 11, -1, true},
      {1, 10, 0, 4, -1, false}, {2, 3, 0, 3, -1, false}, {2, 6, 0, 6, -1, false}, {2, 10, 0, 2, -1, false},
      {2, 13, 0, 5, -1, false}, {2, 17, 0, 4, -1, false}, {2, 21, 0, 24, -1, false}, {2, 24, 0, 20, -1, false},
      {2, 27, 0, 12, -1, false}, {2, 28, 0, 12, 1, false}, {3, 95, 0, 22, -1, false}, {7, 99, 0, 2, -1, false},
      {5, 7, 0, 26, -1, false}, {6, 4, 0, 23, -1, true},  {2, 10, 1, 8, -1, false}, {2, 10, 2, 25, -1, true},
      {2, 10, 3, 14, -1, false}, {2, 10, 6, 3, -1, false}, {2, 10, 7, 16, -1, true}, {2, 10, 8, 1, -1, false},
      {2, 6, 4, 6, -1, false},
  };
  // The seed goes up by one per row, 41 for the first. A row inserted in the middle therefore
  // changes the floors drawn for the rows after it.
  unsigned seed = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE("D" + std::to_string(c.area) + " F" + std::to_string(c.floor) + " event " + std::to_string(c.event));
    gHeroState.area = c.area, gHeroState.floor = c.floor, gFloorState.floorEventState = c.event;
    KitSeedRand(++seed);
    ChooseFloorLayoutKind();
    // The chooser's own roll may turn an ordinary floor into a special one, so the room grid is
    // forced here, after the choice. Event floors and guarded floors keep the layout chosen for
    // them, since that layout is part of what the row tests.
    if (c.event == 0 && !IsGuardedFloor(c.area, c.floor)) gFloorState.roomGridFloor = 1;
    EnterFloor();
    EXPECT_EQ(gFloorState.tileset, c.tileset);
    if (c.water >= 0) {
      EXPECT_EQ(CountWater() > 0, c.water == 1);
    }
    EXPECT_EQ(gFloorState.floorLit, c.lit ? 1 : 0);
  }
}

TEST_F(FloorEntry, LastFloorsMusicStairsAndGuardianNotice) {
  // `variant` matters only for dungeon 1's floor 12. There variant 0 has a guardian and no stairs,
  // while variants 1 to 3 have both stairs and a notice.
  struct Case {
    int area, floor, variant;
    bool stairs;
    int track;    // locked special track, 0 none
    int notices;  // 45-frame notices
  } cases[] = {
      {1, 12, 0, false, 986, 1}, {1, 12, 1, true, 998, 1}, {1, 12, 2, true, 978, 1}, {1, 12, 3, true, 977, 1},
      {2, 30, 0, false, 982, 1}, {6, 30, 0, false, 974, 1}, {3, 99, 0, false, 990, 1}, {7, 99, 0, false, 0, 1},
      {5, 20, 0, false, 974, 1}, {5, 50, 0, false, 1000, 1}, {5, 19, 0, true, 0, 0}, {4, 30, 0, true, 0, 0},
  };
  unsigned seed = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE("D" + std::to_string(c.area) + " F" + std::to_string(c.floor) + " v" + std::to_string(c.variant));
    gHeroState.area = c.area, gHeroState.floor = c.floor, gFloorState.floor12Variant = c.variant;
    gFloorState.floorEventState = 0;
    // The stairs turn variants 1 to 3 of dungeon 1's floor 12 into events.
    if (c.area == 1 && c.variant != 0) gFloorState.floorEventState = c.variant == 1 ? 1 : c.variant == 2 ? 3 : 2;
    // Cleared for each row so that the lock read after the entry is this row's own. Dungeon 7's
    // row expects 0 straight after dungeon 3's row has locked 990.
    gSoundState.specialTrackLock = 0;
    KitSeedRand(++seed);
    ChooseFloorLayoutKind();
    // The result is dropped on purpose: the call restarts the count, so that the next one measures
    // EnterFloor alone.
    FramesSince();
    EnterFloor();
    // The seed may also bring a monster house, and its notice leaves monstersRevealed at 1. The
    // entry clears that flag for a new floor, so a 1 here belongs to this floor and not to the row
    // before.
    const bool houseShown = gRenderState.monstersRevealed == 1;
    EXPECT_EQ(CountStairs(), c.stairs ? 1 : 0);
    // A floor with a guardian and no house takes 45 frames; a house adds its own notice on top.
    // Dungeon 5 floor 19 has no guardian and so takes 0 frames, or just the house's share.
    EXPECT_EQ(FramesSince(), c.notices * kGuardianNoticeFrames + (houseShown ? kMonsterHouseNoticeFrames : 0));
    // A house notice locks its own track over the guardian's, so the expected track holds only on
    // floors without one.
    if (!houseShown) {
      EXPECT_EQ(gSoundState.specialTrackLock, c.track);
    }
    EXPECT_EQ(CheckArrival(), "");
  }
}

TEST_F(FloorEntry, EventFloorsFiveAndNineUseTheirFixedCells) {
  struct Case {
    int event, heroX, heroY, stairsX, stairsY;
  } cases[] = {{5, 19, 17, 30, 17}, {9, 21, 16, 23, 13}};
  for (const Case& c : cases) {
    // The seed has no bearing on the expected cells, which are fixed by the event. Finding the
    // stairs at their cell together with a count of 1 rules out a second, randomly placed
    // staircase.
    EnterSeeded(2, 10, c.event, 5);
    EXPECT_EQ(gHeroState.heroX, c.heroX);
    EXPECT_EQ(gHeroState.heroY, c.heroY);
    EXPECT_EQ(gFloorState.stairsGrid[GridIndex(c.stairsX, c.stairsY)], 1);
    EXPECT_EQ(CountStairs(), 1);
  }
}

TEST_F(FloorEntry, AnOrdinaryFloorPresentsNoFrameAndStartsItsTitleCard) {
  // Set to 0 first, so that the 1 read below can only come from the entry.
  gRenderState.titleCardVisible = 0;
  gFloorState.roomGridFloor = 1;
  // Dungeon 1 floor 5 has neither a guardian nor a monster house, so no notice presents frames.
  // The title card is merely started: the frame count stays at 0 when EnterFloor returns.
  EnterSeeded(1, 5, 0, 9);
  EXPECT_EQ(FramesSince(), 0);
  EXPECT_EQ(gRenderState.titleCardVisible, 1);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(CheckArrival(), "");
}

// ---- Stairs and the hero's start cell ----------------------------------------------

TEST_F(FloorEntry, StairsFallBackToTheFirstFreeRoomCellWhenTheDrawsFail) {
  MakeTwoRooms();
  // (10, 10) is the first cell of room 1 in reading order. The trap on it makes the fallback pass
  // on to (11, 10), which shows that the search looks for a free cell and not just for the first
  // room cell.
  gFloorState.trapGrid[GridIndex(10, 10)] = 1;
  gHeroState.area = 2, gHeroState.floor = 10;
  KitScriptRand(std::vector<KitDraw>(1000, 0));  // every draw is the wall at (0, 0)
  PlaceStairs();
  EXPECT_EQ(gFloorState.stairsGrid[GridIndex(11, 10)], 1);
  EXPECT_EQ(gFloorState.stairsRoom, 1);
  EXPECT_EQ(CountStairs(), 1);
}

TEST_F(FloorEntry, StairsNeverLieInTheirExcludedBox) {
  // Room 1 stands inside the excluded box and is much larger than room 2. A draw that ignored the
  // box would land in room 1 for many of the 20 seeds, yet room 2 is expected for each of them.
  MakeRoom(1, 30, 23, 35, 30);
  MakeRoom(2, 40, 28, 44, 30);
  gHeroState.area = 2, gHeroState.floor = 10;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    // PlaceStairs adds to the grid as it stands. Without this the staircase of the previous seed
    // would still be counted and CountStairs would give 2.
    std::memset(gFloorState.stairsGrid, 0, sizeof gFloorState.stairsGrid);
    KitSeedRand(seed);
    PlaceStairs();
    ASSERT_EQ(CountStairs(), 1);
    EXPECT_EQ(gFloorState.stairsRoom, 2) << "seed " << seed;
  }
}

TEST_F(FloorEntry, HeroStartCellSkipsShopStairsTrapsAndMonsters) {
  // The last argument, 2, makes this room the shop. It starts at row 5, above room 1, so a search
  // that did not skip shops would stop at (10, 5) before reaching any cell of room 1.
  MakeRoom(3, 10, 5, 20, 8, 2);  // the shop, earlier in reading order
  MakeRoom(1, 10, 10, 20, 20);
  gFloorState.stairsGrid[GridIndex(10, 10)] = 1;
  gFloorState.stairsRoom = 1;
  gFloorState.trapGrid[GridIndex(11, 10)] = 1;
  gFloorState.monsterGrid[GridIndex(12, 10)] = 5;
  // Not 0 beforehand, so that the check below shows the arrival clearing it.
  gFloorState.rooms[1].lastExit = 3;
  // With the draws all at the wall (0, 0), the reading-order search decides. In room 1's top row
  // it passes the stairs at x 10, the trap at 11 and the monster at 12, and stops at 13.
  KitScriptRand(std::vector<KitDraw>(1000, 0));
  PlaceHeroAtFloorStart();
  EXPECT_EQ(gHeroState.heroX, 13);
  EXPECT_EQ(gHeroState.heroY, 10);
  EXPECT_EQ(gHeroState.heroRoom, 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(13, 10)], 1);
  // Both low bits must be set; the other bits of the map cell are left out of the check.
  EXPECT_EQ(gFloorState.automap[GridIndex(13, 10)] & 3, 3);
  EXPECT_EQ(gFloorState.roomVisited[1], 1);
  EXPECT_EQ(gFloorState.rooms[1].lastExit, 0);
  // The stairs lie in room 1, the room the hero starts in, so they are known at once. In another
  // room they would stay unknown.
  EXPECT_EQ(gFloorState.stairsKnown, 1);
}

// ---- Creatures arriving with the hero ---------------------------------------------------

TEST_F(FloorEntry, FollowersTakeTheHerosNeighboursInOrder) {
  MakeTwoRooms();
  const FollowerRecord list[3] = {{36, 11, 2, 60, 0x10}, {107, 8, 4, 300, 0x1000010}, {105, 9, 1, 0, 0x10}};
  // The follower list counts from 1, like the monster table; entry 0 is not used.
  for (int e = 0; e < 3; ++e) gHeroState.followers[e + 1] = list[e];
  gHeroState.followerCount = 3;
  PlaceFollowersOnArrival();
  EXPECT_EQ(gHeroState.followerCount, 0);
  EXPECT_EQ(gFloorState.followersPlaced, 3);
  ASSERT_EQ(gFloorState.monsterCount, 3);
  const int cells[3][2] = {{15, 14}, {14, 15}, {16, 15}};  // up, left, right
  const int kinds[3] = {36, 106, 105};                     // 107 arrives as 106
  // HP, level, experience and flags come over from the follower record unchanged. Facing 2 and the
  // room number are set by the arrival, since the record's checks have no counterpart for them in
  // the list.
  for (int s = 1; s <= 3; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    EXPECT_EQ(m.kind, kinds[s - 1]);
    EXPECT_EQ(m.x, cells[s - 1][0]);
    EXPECT_EQ(m.y, cells[s - 1][1]);
    EXPECT_EQ(m.hp, list[s - 1].hp);
    EXPECT_EQ(m.level, list[s - 1].level);
    EXPECT_EQ(m.exp, list[s - 1].exp);
    EXPECT_EQ(m.flags, static_cast<uint32_t>(list[s - 1].flags));
    EXPECT_EQ(m.facing, 2);
    EXPECT_EQ(m.room, 1);
  }
  EXPECT_EQ(CheckMonsterTable(), "");
}

TEST_F(FloorEntry, WalledInFollowersGoToRandomCellsThenToTheFirstFreeRoomCell) {
  MakeTwoRooms();
  // Walls on the eight cells around the hero, his own left open. With no free neighbour, each of
  // the eight followers has to go through the random draws.
  for (int y = 14; y <= 16; ++y)
    for (int x = 14; x <= 16; ++x)
      if (x != 15 || y != 15) gFloorState.tileMap[GridIndex(x, y)] = kTileWall;
  for (int e = 1; e <= 8; ++e) gHeroState.followers[e] = {36, 5, 1, 0, 0x10};
  gHeroState.followerCount = 8;
  KitSeedRand(12);
  PlaceFollowersOnArrival();
  ASSERT_EQ(gFloorState.monsterCount, 8);
  for (int s = 1; s <= 8; ++s) {
    // Two followers on one cell, or a grid that disagrees with the table, is left to
    // CheckMonsterTable; this checks only that the cell drawn can be stood on.
    const int t = gFloorState.tileMap[GridIndex(gFloorState.monsters[s].x, gFloorState.monsters[s].y)];
    EXPECT_TRUE(t != kTileWall && t != kTileWater);
  }
  EXPECT_EQ(CheckMonsterTable(), "");

  // When the 100 random cells all fail, the first free room cell serves.
  std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
  // The grid must be emptied along with the table. Marks left by the eight earlier followers could
  // occupy (10, 10) or (11, 10) and shift the cells expected below.
  std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
  gFloorState.monsterCount = 0;
  gHeroState.followers[1] = {36, 5, 1, 0, 0x10};
  gHeroState.followers[2] = {105, 5, 1, 0, 0x10};
  gHeroState.followerCount = 2;
  // Each follower uses 100 tries of two draws plus one for the walk phase, 201 in all, so two
  // followers need 402. The first then takes (10, 10); the second finds it occupied and takes (11,
  // 10). A change in the number of tries or draws has to be carried over to this count.
  KitScriptRand(std::vector<KitDraw>(402, 0));  // 200 draws at the wall (0, 0) and a walk phase, twice
  PlaceFollowersOnArrival();
  ASSERT_EQ(gFloorState.monsterCount, 2);
  EXPECT_EQ(gFloorState.monsters[1].x, 10);
  EXPECT_EQ(gFloorState.monsters[1].y, 10);
  EXPECT_EQ(gFloorState.monsters[2].x, 11);
  EXPECT_EQ(gFloorState.monsters[2].y, 10);
}

TEST_F(FloorEntry, FollowersStopBelowTheScratchSlot) {
  MakeTwoRooms();
  for (int e = 1; e <= 3; ++e) gHeroState.followers[e] = {36, 5, 1, 0, 0x10};
  gHeroState.followerCount = 3;
  // With 297 slots used, the first follower takes slot 298 and the other two find no place,
  // because slot 299 has to stay empty. They are not kept for later: the list is emptied all the
  // same.
  gFloorState.monsterCount = 297;
  PlaceFollowersOnArrival();
  EXPECT_EQ(gFloorState.monsterCount, 298);
  EXPECT_EQ(gFloorState.monsters[299].kind, 0);
  EXPECT_EQ(gHeroState.followerCount, 0);
}

TEST_F(FloorEntry, ChosenCompanionsComeToDungeon7AndLeaveTheRoster) {
  MakeTwoRooms();
  gHeroState.area = 7, gHeroState.floor = 1;
  // The fourth value decides who comes along: the two entries with 2 arrive, the two with 1 stay
  // behind. This roster counts from 0, unlike the follower list.
  gItemState.companions[0] = {36, 5, 70, 2, {}};
  gItemState.companions[1] = {105, 2, 9, 1, {}};
  gItemState.companions[2] = {108, 3, 20, 2, {}};
  gItemState.companions[3] = {106, 4, 30, 1, {}};
  gItemState.rosterCount = 4;
  PlaceFollowersOnArrival();
  ASSERT_EQ(gFloorState.monsterCount, 2);
  EXPECT_EQ(gFloorState.monsters[1].kind, 36);
  EXPECT_EQ(gFloorState.monsters[1].hp, 5);  // the roster keeps no HP: the level stands in
  EXPECT_EQ(gFloorState.monsters[1].level, 5);
  EXPECT_EQ(gFloorState.monsters[1].exp, 70);
  // The roster keeps no flags either, so they are rebuilt from the catalogue entry of the kind,
  // with the companion and recruited bits added.
  EXPECT_EQ(gFloorState.monsters[1].flags, gCatalogueState.monsterKinds[36].flags | MONSTER_FLAG_COMPANION | MONSTER_FLAG_RECRUITED);
  EXPECT_EQ(gFloorState.monsters[2].kind, 108);
  EXPECT_EQ(gFloorState.monsters[2].hp, 3);
  // The entries left behind close ranks: 105 moves from 1 to 0 and 106 from 3 to 1, and the two
  // freed places at the end are cleared.
  EXPECT_EQ(gItemState.rosterCount, 2);
  EXPECT_EQ(gItemState.companions[0].kind, 105);
  EXPECT_EQ(gItemState.companions[1].kind, 106);
  EXPECT_EQ(gItemState.companions[2].kind, 0);
  EXPECT_EQ(gItemState.companions[3].kind, 0);
}

TEST_F(FloorEntry, GuestsOfDungeon2) {
  MakeTwoRooms();
  MakeRoom(3, 40, 25, 50, 34);  // far enough from the hero for a floor spawn
  // Each draw is a value with its upper bound, the bound included: {11, 11} is the last of twelve
  // candidates and {7, 7} the last of eight. {0, 5} is the one chance in six that a guest comes at
  // all. The hired companion's row has no such draw, and its companionHired goes from 1 to 2.
  struct Case {
    const char* what;
    int floor, event, hired, joined;
    std::vector<KitDraw> draws;
    int kind;  // 0 no guest
    int hiredAfter;
  } cases[] = {
      {"the hired companion always comes on floor 1", 1, 0, 1, 0, {{8, 11}}, 36, 2},
      {"a draw of 0 brings the comic-hint character", 5, 0, 0, 0, {{0, 5}, {0, 11}, {4, 6}}, 83, 0},
      {"the informant", 5, 0, 0, 0, {{0, 5}, {1, 11}}, 57, 0},
      {"the wandering boy", 5, 0, 0, 0, {{0, 5}, {7, 11}}, 163, 0},
      {"the last candidate", 5, 0, 0, 0, {{0, 5}, {11, 11}}, 108, 0},
      {"after a companion joined only the first eight", 5, 0, 0, 1, {{0, 5}, {7, 7}}, 163, 0},
      {"no guest for other draws", 5, 0, 0, 0, {{3, 5}}, 0, 0},
      {"none from floor 26", 26, 0, 0, 0, {}, 0, 0},
      {"none on event floors", 5, 6, 0, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    // Each row starts with no monsters, since the guest is expected in slot 1 and the count to be
    // exactly 1.
    std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    gHeroState.area = 2, gHeroState.floor = c.floor, gFloorState.floorEventState = c.event;
    gHubState.companionHired = static_cast<uint8_t>(c.hired);
    gHubState.companionJoined = c.joined;
    gHubState.comicHintIndex = 0;
    // Seeded before the script is set, because the generator takes over once the scripted draws of
    // a guest row are used up. The rolls the spawner makes after that then repeat from run to run.
    KitSeedRand(3);
    if (c.kind != 0) {
      // The guest's cell in room 3; the spawner's own rolls are not this test's.
      KitScriptRand(Join({c.draws, {{45, 55}, {30, 36}}}), KitAfterScript::kGenerator);
    } else {
      // No cell draws follow here, because no guest is to be placed. The two rows with an empty
      // list expect the floor or the event to rule a guest out before any roll.
      KitScriptRand(c.draws);
    }
    PlaceFollowersOnArrival();
    KitEndRandScript();
    EXPECT_EQ(gFloorState.monsterCount, c.kind != 0 ? 1 : 0) << c.what;
    if (c.kind != 0) {
      EXPECT_EQ(gFloorState.monsters[1].kind, c.kind) << c.what;
    }
    if (c.kind == 83) {
      // The extra draw {4, 6} of this row picks the hint, so the index ends at 4.
      EXPECT_EQ(gHubState.comicHintIndex, 4);
    }
    EXPECT_EQ(gHubState.companionHired, c.hiredAfter) << c.what;
    // The spawn request must be used up whether or not a guest came, so that it does not carry
    // over to a later spawn.
    EXPECT_EQ(gFloorState.spawnReqFollower, 0);
  }
  gFloorState.floorEventState = 0;
}

TEST_F(FloorEntry, TheRiderComesDownAboveTheHeroOrBesideHim) {
  MakeTwoRooms();
  gHeroState.carriedMonster = MonsterRecord{};
  gHeroState.carriedMonster.kind = 20;
  gHeroState.carriedMonster.hp = 7;
  // A home cell belongs to the floor the rider came from. It is given values here so that the
  // zeros checked below show it being dropped, while kind and HP are kept.
  gHeroState.carriedMonster.homeX = 3;
  gHeroState.carriedMonster.homeY = 4;
  PlaceCarriedEnemyOnArrival();
  ASSERT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(gFloorState.monsters[1].kind, 20);
  EXPECT_EQ(gFloorState.monsters[1].hp, 7);
  EXPECT_EQ(gFloorState.monsters[1].x, 15);
  EXPECT_EQ(gFloorState.monsters[1].y, 14);
  EXPECT_EQ(gFloorState.monsters[1].homeX, 0);
  EXPECT_EQ(gFloorState.monsters[1].homeY, 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(15, 14)], 1);

  // On the room's top row the columns above are wall: the row to the right.
  std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
  gFloorState.monsterCount = 0;
  // Room 1 begins at row 10, so the cells above the hero are wall and the rider goes to his right,
  // to (16, 10).
  PutHero(15, 10);
  PlaceCarriedEnemyOnArrival();
  EXPECT_EQ(gFloorState.monsters[1].x, 16);
  EXPECT_EQ(gFloorState.monsters[1].y, 10);

  // Nowhere to go: the rider is lost.
  std::memset(gFloorState.tileMap, 0, sizeof gFloorState.tileMap);
  std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
  gFloorState.monsterCount = 0;
  // The hero's own cell is the one piece of floor left. The neighbours fail, the scripted draws
  // all hit the wall at (0, 0), and a search of the rooms finds nothing free, so the rider is
  // dropped and no slot is taken.
  gFloorState.tileMap[GridIndex(15, 10)] = 1;
  KitScriptRand(std::vector<KitDraw>(1000, 0));
  PlaceCarriedEnemyOnArrival();
  EXPECT_EQ(gFloorState.monsterCount, 0);
}

TEST_F(FloorEntry, BandMonstersOfDungeon5ByFloor) {
  MakeTwoRooms();
  MakeRoom(3, 40, 25, 50, 34);
  // Kind 20 + e makes the table entry readable from the monster that appears: floor 20 uses entry
  // 9 and must bring kind 29. The entries count from 1.
  for (int e = 1; e <= 20; ++e) gFloorState.bandSpawnKinds[e] = 20 + e;
  // Entry 0 means the floor has no band. Such floors also lie between bands: 38 uses entry 15, 39
  // has none, 40 uses entry 16.
  struct Case {
    int floor, entry;
  } cases[] = {{1, 0},   {2, 1},   {3, 0},   {4, 0},   {5, 3},   {7, 4},   {9, 0},   {12, 0},
               {14, 7},  {17, 8},  {20, 9},  {23, 10}, {26, 11}, {30, 12}, {33, 13}, {36, 14},
               {38, 15}, {39, 0},  {40, 16}, {41, 17}, {42, 18}, {43, 0},  {45, 19}, {60, 20}};
  gHeroState.area = 5;
  for (const Case& c : cases) {
    // A roll of 1 brings the band monster and 0 does not. On floors without a band the value is
    // never drawn, and both passes expect an empty table.
    for (int roll : {1, 0}) {
      std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
      std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
      gFloorState.monsterCount = 0;
      gHeroState.floor = c.floor;
      KitSeedRand(7);
      if (c.entry == 0) {
        KitScriptRand({});  // no band on this floor: no roll
      } else if (roll == 0) {
        KitScriptRand({{0, 2}});
      } else {
        // The band monster's cell in room 3; the spawner's own rolls are not this test's.
        KitScriptRand({{1, 2}, {45, 55}, {30, 36}}, KitAfterScript::kGenerator);
      }
      // The step leaves its kind request at 0 on each path, also when the roll fails or the floor
      // has no band; the last check of the loop holds it to that.
      RollFloorBandSpawns();
      KitEndRandScript();
      const bool expected = c.entry != 0 && roll == 1;
      ASSERT_EQ(gFloorState.monsterCount, expected ? 1 : 0) << "floor " << c.floor << " roll " << roll;
      if (expected) {
        EXPECT_EQ(gFloorState.monsters[1].kind, 20 + c.entry) << "floor " << c.floor;
      }
      EXPECT_EQ(gFloorState.spawnReqBandKind, 0);
    }
  }
}

// ---- The per-floor resets -------------------------------------------------------------

#define STATE(x) \
  { &x, #x }
TEST_F(FloorEntry, PerFloorStatesAreClearedHasteKeptOnlyByItsDisc) {
  // The states are listed in two tables because their fields have two widths, and each pointer
  // must match its field's type. STATE pairs the address with the field's source text, so that a
  // failure names the field. A new per-floor state belongs in the table of its type.
  struct Int {
    int32_t* p;
    const char* name;
  } ints[] = {STATE(gFloorState.feature2Known),     STATE(gRenderState.miniMapBlocked1),
              STATE(gRenderState.miniMapBlocked2),   STATE(gRenderState.trapsSniffed),      STATE(gHeroState.forgetChoice),
              STATE(gMonsterState.shopBill),          STATE(gHeroState.floorTurns),        STATE(gFloorState.floorResetValue),
              STATE(gHeroState.heldBy),            STATE(gHeroState.footprintX),        STATE(gHeroState.footprintY),
              STATE(gHeroState.pendingWarp),       STATE(gHeroState.pendingEmergeTurns), STATE(gHeroState.pendingEmergeX),
              STATE(gHeroState.pendingEmergeY),    STATE(gHeroState.pendingEmergeKind), STATE(gMonsterState.mirrorCaptor),
              STATE(gHeroState.shrinkerSlot),      STATE(gHeroState.shrinkHpTaken),     STATE(gHeroState.heroLeftRoom),
              STATE(gHeroState.heroLeftRoomX),     STATE(gHeroState.heroLeftRoomY),     STATE(gHeroState.heroAccuracyUp),
              STATE(gHeroState.heroEasyTarget),    STATE(gHeroState.heroSeeInvisible),  STATE(gHeroState.heroWideAwake),
              STATE(gHeroState.heroSeesTraps),     STATE(gHeroState.confusedTurns),     STATE(gHeroState.blindRecoverTurns),
              STATE(gHeroState.hungerFaster),      STATE(gHeroState.heroUndead),        STATE(gHeroState.expBoost),
              STATE(gHeroState.coldFireResist),    STATE(gHeroState.moneyOnHit),        STATE(gHeroState.sameTargetStreak),
              STATE(gHubState.phoneCallChoice),   STATE(gHubState.sandDecoyPlaced),   STATE(gHubState.fishingCooldown),
              STATE(gHubState.sidekickPunched),   STATE(gDiscState.wetGround),         STATE(gHeroState.shotPowerUp),
              STATE(gHeroState.shotSatellite),     STATE(gHeroState.bulletStopper),     STATE(gFloorState.trapHurtsMonsters),
              STATE(gHeroState.magnetCounter),     STATE(gMonsterState.scentTarget),       STATE(gHeroState.heroTimeStopMode),
              STATE(gHeroState.heroTimeStop),      STATE(gHeroState.heroTimeStopTurns), STATE(gHubState.floorBossDefeated),
              STATE(gHeroState.timeStopEndValue),  STATE(gItemState.lastAllocatedFloorItem), STATE(gEffectState.hitFxFront),
              STATE(gHeroState.hasCarriedMonster)};
  struct Byte {
    uint8_t* p;
    const char* name;
  } bytes[] = {STATE(gRenderState.allItemsShown),      STATE(gRenderState.monstersRevealed),  STATE(gRenderState.floorMapRevealed),
               STATE(gMonsterState.shopBillChanged),    STATE(gHeroState.spawnCounter),      STATE(gFloorState.floorEntryFlag),
               STATE(gHeroState.heroFixedHoldTurns), STATE(gHeroState.heroFixedInPlace),  STATE(gHeroState.heroWallWalk),
               STATE(gHeroState.fleshStuck1),        STATE(gHeroState.fleshStuck2),       STATE(gHeroState.fleshStuck3),
               STATE(gHeroState.inTower),            STATE(gHeroState.towerX),            STATE(gHeroState.towerY),
               STATE(gHeroState.heroBouncy),         STATE(gHeroState.heroAttackUp),      STATE(gHeroState.heroAttackDown),
               STATE(gHeroState.heroDefenceUp),      STATE(gHeroState.heroDodge),         STATE(gHeroState.heroChargedAttack),
               STATE(gHeroState.heroConfused),       STATE(gHeroState.heroBlind),         STATE(gHeroState.heroBlindSensing),
               STATE(gHeroState.heroFrozenTurns),    STATE(gHeroState.heroFlattenedTurns), STATE(gHeroState.heroParalysedTurns),
               STATE(gHeroState.leftHalfDarkTurns),  STATE(gHeroState.heroSlowed),        STATE(gHeroState.heroNoRegen),
               STATE(gHeroState.heroNoHunger),       STATE(gHeroState.heroInvisible),     STATE(gHeroState.heroEmpowered),
               STATE(gHeroState.heroShrunk),         STATE(gHeroState.heroBombTurns),     STATE(gHeroState.statusInsight),
               STATE(gHeroState.criticalUp),         STATE(gDiscState.activationBoost),   STATE(gHeroState.altPersonaCounter),
               STATE(gHeroState.scoldEpisodeTurns),  STATE(gDiscState.bottleUsesKept),    STATE(gHubState.randomItemEvent),
               STATE(gDiscState.raining),            STATE(gHeroState.shotDamageDown),    STATE(gHeroState.magnetLevel),
               STATE(gDiscState.timeErased),         STATE(gHeroState.timeStopTurns),     STATE(gHeroState.timeStopper),
               STATE(gMenuState.statusPanelsOpen),   STATE(gMenuState.commandMenuOpen),   STATE(gMenuState.inventoryWindowOpen),
               STATE(gItemState.bareHandBoost),      STATE(gHeroState.carriedMonsterTurns), STATE(gFrameState.messageVisible)};
  for (bool hasteDisc : {false, true}) {
    SCOPED_TRACE(hasteDisc ? "with the haste DISC" : "without it");
    // Values other than 0 go in first, so that a 0 after the entry proves a reset. stairsKnown is
    // set apart from the tables, because it may rightly be 1 again afterwards.
    for (const Int& v : ints) *v.p = 3;
    gFloorState.stairsKnown = 1;
    for (const Byte& v : bytes) *v.p = 1;
    // The loop has just set hasCarriedMonster, so the entry will bring a rider down. The record
    // needs a real kind and HP for that; an empty one would put a monster of kind 0 on the floor.
    gHeroState.carriedMonster = MonsterRecord{};
    gHeroState.carriedMonster.kind = 20;
    gHeroState.carriedMonster.hp = 4;
    // Must come after the loop, which has set this field to 3. The entry gives the HP taken by
    // shrinking back to the maximum: 8 + 7 = 15.
    gHeroState.shrinkHpTaken = 7;
    gHeroState.heroMaxHp = 8;
    gHeroState.timeEraseTrail[2][0] = 6;
    gHeroState.heroHaste = 1;
    gHeroState.hasteTurns = 4;
    // Index 396 is the haste DISC's ability. With it active, the haste and its 4 remaining turns
    // survive the change of floor; without it both are cleared.
    gItemState.abilityActive[396] = hasteDisc ? 1 : 0;
    gFloorState.roomGridFloor = 1;
    EnterSeeded(1, 5, 0, 17);  // dungeon 1: no monster house, no guest
    for (const Int& v : ints) EXPECT_EQ(*v.p, 0) << v.name;
    for (const Byte& v : bytes) EXPECT_EQ(*v.p, 0) << v.name;
    // Known again only when the hero starts in the stairs' room.
    EXPECT_EQ(gFloorState.stairsKnown, gFloorState.stairsRoom == gHeroState.heroRoom ? 1 : 0);
    EXPECT_EQ(gHeroState.heroMaxHp, 15);  // the shrinking's share given back
    EXPECT_EQ(gHeroState.timeEraseTrail[2][0], 0);
    EXPECT_EQ(gHeroState.heroHaste, hasteDisc ? 1 : 0);
    EXPECT_EQ(gHeroState.hasteTurns, hasteDisc ? 4 : 0);
  }
  // The last pass left the ability active; it is switched off again so that it does not reach
  // other tests.
  gItemState.abilityActive[396] = 0;
}
#undef STATE

TEST_F(FloorEntry, ALuckyFloorGetsSixMoreItemsOnce) {
  gFloorState.luckyFloorRequest = 1;
  gFloorState.roomGridFloor = 1;
  EnterSeeded(1, 5, 0, 23);
  EXPECT_EQ(gFloorState.luckyFloorRequest, 0);
  int items = 0;
  // Counts the records in use from slot 1 on. The sweep test accepts no floor with fewer than 4
  // items, and six more make the lower limit 10 used below.
  for (int r = 1; r < 200; ++r) items += gFloorState.floorItems[r].kind != 0;
  EXPECT_GE(items, 10);
  EXPECT_LE(gFloorState.floorItemCount, 200);
}

TEST_F(FloorEntry, TheWorldArrivalSceneIsQueuedOnce) {
  AutoConfirm player;  // through the arrival's lines
  // Scene 2 is the arrival in the dungeon world, and the entry consumes it. Scene 3, set
  // afterwards, must come through an entry untouched.
  gHubState.pendingHubScene = 2;
  gFloorState.roomGridFloor = 1;
  EnterSeeded(1, 1, 0, 2);
  EXPECT_EQ(gHubState.pendingHubScene, 0);
  gHubState.pendingHubScene = 3;  // a scene for the hub stays queued
  EnterSeeded(1, 2, 0, 2);
  EXPECT_EQ(gHubState.pendingHubScene, 3);
}

TEST_F(FloorEntry, TheNewFloorIsSavedBeforeItsFirstTurn) {
  // The save goes to the working directory, so the test moves into a fresh temporary one and keeps
  // the old path for the way back. No save of the machine running the test is touched.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // A writable array, not a pointer to a literal, because mkdtemp writes the final name over the
  // Xs.
  char tmpl[] = "/tmp/garneo_floorentry_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  ASSERT_EQ(chdir(tmpl), 0);
  // The entry saves for a game in play, in the chosen slot: slot 2 gives the file 02.dat. The
  // program state is put back below, so that it does not stay at play after the test.
  gRunState.programState = kStatePlay;
  gRunState.saveSlot = 2;
  gFloorState.roomGridFloor = 1;
  EnterSeeded(1, 3, 0, 4);
  EXPECT_EQ(std::filesystem::file_size("02.dat"), kSaveFileBytes);
  gRunState.programState = kStateOpenSlot;
  // Leave the directory before removing it; otherwise the process would be left in a working
  // directory that no longer exists.
  ASSERT_EQ(chdir(cwd), 0);
  std::filesystem::remove_all(tmpl);
}

// ---- The notices -------------------------------------------------------------------------

TEST_F(FloorEntry, MonsterHouseNoticeWakesTheHouseOnceWithItsMusic) {
  MakeTwoRooms();
  // a and b stand in room 1, the house; c stands in room 2. The three differ in one respect each,
  // so the berserk checks tell apart the house's monsters, companions and outsiders.
  MonsterRecord& a = AddMonster(20, 12, 12);
  MonsterRecord& b = AddMonster(36, 13, 12);
  MonsterRecord& c = AddMonster(20, 32, 12);
  a.sleep = b.sleep = c.sleep = 99;
  b.flags = MONSTER_FLAG_COMPANION;
  gFloorState.monsterHouseKind = 8;
  gFloorState.monsterHouseCell = 1;
  FramesSince();
  AnnounceMonsterHouse();
  EXPECT_EQ(FramesSince(), kMonsterHouseNoticeFrames);
  // Waking is not limited to the house: c in room 2 wakes too, and so does the companion. Only the
  // berserk turn is kept to the house's own monsters.
  EXPECT_EQ(a.sleep + b.sleep + c.sleep, 0);
  EXPECT_EQ(a.berserkTurns, 1);
  EXPECT_EQ(b.berserkTurns, 0);  // a companion
  EXPECT_EQ(c.berserkTurns, 0);  // another room
  EXPECT_EQ(gRenderState.monstersRevealed, 1);
  EXPECT_EQ(gSoundState.specialTrackLock, 980);
  EXPECT_EQ(gFrameState.messageColorKind, 1);
  EXPECT_NE(std::strstr(gFrameState.messageLines[0], "だッ！"), nullptr);
  EXPECT_STREQ(gFrameState.messageLog[1], gFrameState.messageLines[0]);
  // Announced once: the test the world turn makes no longer holds.
  EXPECT_EQ(gFloorState.monsterHouseKind, 0);
}

TEST_F(FloorEntry, MonsterHouseLinesAndTracksByKind) {
  MakeTwoRooms();
  // A named house has a name before the fixed ending, and the name may depend on the catalogue, so
  // only the ending is compared there. Kind 8 is covered by the test above.
  struct Case {
    int kind;
    const char* text;  // the whole line, or its end for the named houses
    bool whole;
    int track;
  } cases[] = {{1, "モンスターハウスだ！", true, 984}, {2, "･ﾊｳｽ だ！", false, 998},  {3, "･ﾙｰﾑ だ！", false, 985},
               {4, "吸血鬼ハウスだ！", true, 984},     {5, "スタンドハウスだ！", true, 984}, {6, "ハウスだ！", false, 996},
               {7, "水族館だ！", true, 981},           {9, "ハウスだ！", false, 984}, {10, "だ！", false, 975},
               {11, "隠しハウスだ！", true, 973}};
  for (const Case& c : cases) {
    // Set again for each row because the announcement clears the kind.
    gFloorState.monsterHouseKind = static_cast<uint8_t>(c.kind);
    AnnounceMonsterHouse();
    const std::string line = gFrameState.messageLines[0];
    const std::string text = c.text;
    if (c.whole) {
      EXPECT_EQ(line, text) << "kind " << c.kind;
    } else {
      // The line must be longer than its ending, which proves that a name stands before it. It
      // also guards the substr below: a shorter line would make the unsigned subtraction wrap
      // around.
      ASSERT_GT(line.size(), text.size()) << "kind " << c.kind;
      EXPECT_EQ(line.substr(line.size() - text.size()), text) << "kind " << c.kind;
    }
    EXPECT_LT(line.size(), 40u);
    EXPECT_EQ(gSoundState.specialTrackLock, c.track) << "kind " << c.kind;
    EXPECT_EQ(gSoundState.currentTrack, c.track) << "kind " << c.kind;
  }
}

TEST_F(FloorEntry, GuardianNoticeLinesAndFrames) {
  struct Case {
    const char* what;
    int area, floor, event;
    const char* line0;
    bool named;  // line 1 names the guardian in brackets
  } cases[] = {
      {"dungeon 2's last floor", 2, 30, 0, "注意せよ！ この階は", true},
      {"the mansion's epithet", 6, 30, 0, "注意せよ！ この階は", true},
      {"floor 20 of dungeon 5", 5, 20, 0, "注意せよ！ この階は", true},
      {"an event guardian", 2, 10, 6, "注意せよ！ この階は", true},
      {"the desert", 2, 10, 7, "広大な砂漠だ！", false},
      {"the mirage", 2, 10, 8, "幻覚の迷宮だ！", false},
  };
  for (const Case& c : cases) {
    gHeroState.area = c.area, gHeroState.floor = c.floor, gFloorState.floorEventState = c.event;
    FramesSince();
    AnnounceFloorGuardian();
    EXPECT_EQ(FramesSince(), kGuardianNoticeFrames) << c.what;
    EXPECT_STREQ(gFrameState.messageLines[0], c.line0) << c.what;
    const std::string line1 = gFrameState.messageLines[1];
    const std::string tail = "によって守られている！";
    if (c.named) {
      // The 4 is two bytes for each of the brackets around the name, so a longer line means the
      // name between them is not empty. The length is asserted first because the substr calls
      // below depend on it.
      ASSERT_GT(line1.size(), tail.size() + 4) << c.what;
      EXPECT_EQ(line1.substr(0, 2), "「") << c.what;
      EXPECT_EQ(line1.substr(line1.size() - tail.size()), tail) << c.what;
    } else {
      EXPECT_EQ(line1, "") << c.what;
    }
    // The notice takes its overlay and splash down again, but the message itself stays visible
    // after its frames.
    EXPECT_EQ(gEffectState.overlaySelector, 0);
    EXPECT_EQ(gEffectState.splashFxStep, 0);
    EXPECT_EQ(gFrameState.messageVisible, 1);
  }
  // Event 4 shows the guardian of floor 50 of dungeon 5.
  gHeroState.area = 5, gHeroState.floor = 50, gFloorState.floorEventState = 0;
  AnnounceFloorGuardian();
  // Copied into a string because the next announcement writes over the message lines.
  const std::string top = gFrameState.messageLines[1];
  gHeroState.area = 2, gHeroState.floor = 10, gFloorState.floorEventState = 4;
  AnnounceFloorGuardian();
  EXPECT_EQ(std::string(gFrameState.messageLines[1]), top);
  gFloorState.floorEventState = 0;
}

// ---- The warp ------------------------------------------------------------------------------

TEST_F(FloorEntry, WarpFramesByItsControls) {
  // The lift-off adds 18 frames to the plain warp, 28 + 18 = 46. A quiet warp shows none of those
  // parts, just ten frames.
  struct Case {
    const char* what;
    bool fade, quiet;
    int frames;
  } cases[] = {{"plain: vanish, landing, rest", false, false, 28},
               {"with the lift-off first", true, false, 46},
               {"quiet: ten plain frames", false, true, 10}};
  for (const Case& c : cases) {
    // Rebuilt for each row, so that the hero starts again from (15, 15) in room 1 and the marks of
    // the last warp are gone.
    MakeTwoRooms();
    gHeroState.heldBy = 4;
    // A holder and its cells are filled in so that the zeros below show the warp breaking the
    // hold.
    gHeroState.holderX = gHeroState.holderY = gHeroState.heldAtX = gHeroState.heldAtY = 7;
    gHeroState.heroFacing = 6;
    gFloorState.warpWithFade = c.fade ? 1 : 0;
    gFloorState.warpQuiet = c.quiet ? 1 : 0;
    gFloorState.warpedThisTurn = 0;
    KitSeedRand(8);
    FramesSince();
    WarpHeroToRandomTile();
    EXPECT_EQ(FramesSince(), c.frames) << c.what;
    // Both controls serve a single warp and are cleared by it. A caller must set them again each
    // time.
    EXPECT_EQ(gFloorState.warpWithFade, 0);
    EXPECT_EQ(gFloorState.warpQuiet, 0);
    EXPECT_EQ(gFloorState.warpedThisTurn, 1);
    EXPECT_EQ(gHeroState.heroHidden, 0);
    EXPECT_EQ(gEffectState.heroRiseShown, 0);
    EXPECT_EQ(gEffectState.overlaySelector, 0);
    // The landing turns the hero to facing 2; a quiet warp has no landing and leaves his facing of
    // 6 alone.
    EXPECT_EQ(gHeroState.heroFacing, c.quiet ? 6 : 2) << c.what;
    EXPECT_EQ(gHeroState.heldBy + gHeroState.holderX + gHeroState.holderY + gHeroState.heldAtX + gHeroState.heldAtY, 0);
    // The first series takes a cell of the other room.
    EXPECT_EQ(gFloorState.tileMap[GridIndex(gHeroState.heroX, gHeroState.heroY)], 2) << c.what;
    EXPECT_EQ(gHeroState.heroRoom, 2);
    // The mark has to move with the hero: cleared on the cell he left and set on the one he
    // reached.
    EXPECT_EQ(gFloorState.heroCellMark[GridIndex(15, 15)], 0);
    EXPECT_EQ(gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)], 1);
  }
}

TEST_F(FloorEntry, WarpToTheFootprintOrBackWhenNothingIsFree) {
  MakeTwoRooms();
  gFloorState.warpQuiet = 1;
  gFloorState.warpToFootprint = 1;
  // The footprint is a free cell of the hero's own room, so reaching it shows that the target was
  // used and not a random cell of the other room. The coordinates are cleared once used.
  gHeroState.footprintX = 12, gHeroState.footprintY = 18;
  WarpHeroToRandomTile();
  EXPECT_EQ(gHeroState.heroX, 12);
  EXPECT_EQ(gHeroState.heroY, 18);
  EXPECT_EQ(gHeroState.footprintX + gHeroState.footprintY, 0);
  gFloorState.warpToFootprint = 0;

  // Every draw on the wall: back to the cell before this frame's move.
  PutHero(16, 16);
  // The previous cell (17, 17) differs from the current one (16, 16), so the result tells a return
  // to the previous cell from simply staying put.
  gHeroState.heroPrevX = 17, gHeroState.heroPrevY = 17;
  // The first warp has cleared this control, so it is set again for the second.
  gFloorState.warpQuiet = 1;
  KitScriptRand(std::vector<KitDraw>(4000, 0));
  WarpHeroToRandomTile();
  EXPECT_EQ(gHeroState.heroX, 17);
  EXPECT_EQ(gHeroState.heroY, 17);
}

TEST_F(FloorEntry, WarpIntoTheMonsterHouseAnnouncesIt) {
  MakeTwoRooms();
  MonsterRecord& m = AddMonster(20, 33, 12);
  m.sleep = 99;
  // An action still pending from before the notice must not be carried out by a monster that has
  // just woken, so both fields start with values and are expected at 0.
  m.specialRequest = 3;
  m.turnAction = 2;
  gFloorState.monsterHouseKind = 1;
  gFloorState.monsterHouseCell = 2;
  gHeroState.heroDashing = 1;
  gFloorState.warpQuiet = 1;
  // From the same two rooms, seed 8 takes the hero to room 2, as in the frame test above. Room 2
  // is the house here, so the warp itself has to set off the notice.
  KitSeedRand(8);
  FramesSince();
  WarpHeroToRandomTile();
  // The ten frames of the quiet warp come on top of the notice's own. Quiet shortens the warp but
  // does not silence the house.
  EXPECT_EQ(FramesSince(), 10 + kMonsterHouseNoticeFrames);
  EXPECT_EQ(gFloorState.monsterHouseKind, 0);
  EXPECT_EQ(m.sleep, 0);
  EXPECT_EQ(m.specialRequest, 0);
  EXPECT_EQ(m.turnAction, 0);
  // A dash must not run on into the woken house, so the arrival ends it.
  EXPECT_EQ(gHeroState.heroDashing, 0);
}

}  // namespace
