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
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"
#include "floors/entry_fixture.h"
#include "floors/floor_entry.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_fixture.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "menus/menus_state.h"
#include "monsters/monsters_state.h"
#include "render/render_state.h"
#include "run/run_state.h"
#include "shell/save_slot.h"
#include "support/scene_input.h"

namespace {

class FloorEntry : public EntryTest {
 protected:
  // The two joined rooms, the hero's last cell his own.
  void MakeTwoRooms() {
    MakeTwoJoinedRooms();
    gHeroPrevX = 15;
    gHeroPrevY = 15;
  }
  static void EnterSeeded(int area, int floor, int event, unsigned seed) {
    gArea = area;
    gFloor = floor;
    gFloorEventState = event;
    KitSeedRand(seed);
    EnterFloor();
  }
  static int CountWater() {
    int n = 0;
    for (int i = 0; i < kGridCells; ++i) n += gTileMap[i] == kTileWater;
    return n;
  }
};

// ---- The layout chooser ---------------------------------------------------------

TEST_F(FloorEntry, LayoutKindByDungeonFloorEventAndRequest) {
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
  for (const Case& c : cases) {
    gArea = c.area, gFloor = c.floor, gFloorEventState = c.event, gSpecialFloorRequest = c.request;
    KitScriptRand({c.roll});
    ChooseFloorLayoutKind();
    EXPECT_EQ(gRoomGridFloor != 0, c.grid) << c.what;
    EXPECT_EQ(gSpecialFloorRequest, c.requestAfter) << c.what;
  }
}

// ---- Tile set, water, light, music, stairs and notices of whole floors ------------

TEST_F(FloorEntry, TilesetWaterAndLightOfTheFloor) {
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
  unsigned seed = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE("D" + std::to_string(c.area) + " F" + std::to_string(c.floor) + " event " + std::to_string(c.event));
    gArea = c.area, gFloor = c.floor, gFloorEventState = c.event;
    KitSeedRand(++seed);
    ChooseFloorLayoutKind();
    if (c.event == 0 && !IsGuardedFloor(c.area, c.floor)) gRoomGridFloor = 1;
    EnterFloor();
    EXPECT_EQ(gTileset, c.tileset);
    if (c.water >= 0) {
      EXPECT_EQ(CountWater() > 0, c.water == 1);
    }
    EXPECT_EQ(gFloorLit, c.lit ? 1 : 0);
  }
}

TEST_F(FloorEntry, LastFloorsMusicStairsAndGuardianNotice) {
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
    gArea = c.area, gFloor = c.floor, gFloor12Variant = c.variant;
    gFloorEventState = 0;
    // The stairs turn variants 1 to 3 of dungeon 1's floor 12 into events.
    if (c.area == 1 && c.variant != 0) gFloorEventState = c.variant == 1 ? 1 : c.variant == 2 ? 3 : 2;
    gSpecialTrackLock = 0;
    KitSeedRand(++seed);
    ChooseFloorLayoutKind();
    FramesSince();
    EnterFloor();
    const bool houseShown = gMonstersRevealed == 1;
    EXPECT_EQ(CountStairs(), c.stairs ? 1 : 0);
    EXPECT_EQ(FramesSince(), c.notices * kGuardianNoticeFrames + (houseShown ? kMonsterHouseNoticeFrames : 0));
    if (!houseShown) {
      EXPECT_EQ(gSpecialTrackLock, c.track);
    }
    EXPECT_EQ(CheckArrival(), "");
  }
}

TEST_F(FloorEntry, EventFloorsFiveAndNineUseTheirFixedCells) {
  struct Case {
    int event, heroX, heroY, stairsX, stairsY;
  } cases[] = {{5, 19, 17, 30, 17}, {9, 21, 16, 23, 13}};
  for (const Case& c : cases) {
    EnterSeeded(2, 10, c.event, 5);
    EXPECT_EQ(gHeroX, c.heroX);
    EXPECT_EQ(gHeroY, c.heroY);
    EXPECT_EQ(gStairsGrid[GridIndex(c.stairsX, c.stairsY)], 1);
    EXPECT_EQ(CountStairs(), 1);
  }
}

TEST_F(FloorEntry, AnOrdinaryFloorPresentsNoFrameAndStartsItsTitleCard) {
  gTitleCardVisible = 0;
  gRoomGridFloor = 1;
  EnterSeeded(1, 5, 0, 9);
  EXPECT_EQ(FramesSince(), 0);
  EXPECT_EQ(gTitleCardVisible, 1);
  EXPECT_EQ(gHeroFacing, 2);
  EXPECT_EQ(CheckArrival(), "");
}

// ---- Stairs and the hero's start cell ----------------------------------------------

TEST_F(FloorEntry, StairsFallBackToTheFirstFreeRoomCellWhenTheDrawsFail) {
  MakeTwoRooms();
  gTrapGrid[GridIndex(10, 10)] = 1;
  gArea = 2, gFloor = 10;
  KitScriptRand(std::vector<KitDraw>(1000, 0));  // every draw is the wall at (0, 0)
  PlaceStairs();
  EXPECT_EQ(gStairsGrid[GridIndex(11, 10)], 1);
  EXPECT_EQ(gStairsRoom, 1);
  EXPECT_EQ(CountStairs(), 1);
}

TEST_F(FloorEntry, StairsNeverLieInTheirExcludedBox) {
  MakeRoom(1, 30, 23, 35, 30);
  MakeRoom(2, 40, 28, 44, 30);
  gArea = 2, gFloor = 10;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::memset(gStairsGrid, 0, sizeof gStairsGrid);
    KitSeedRand(seed);
    PlaceStairs();
    ASSERT_EQ(CountStairs(), 1);
    EXPECT_EQ(gStairsRoom, 2) << "seed " << seed;
  }
}

TEST_F(FloorEntry, HeroStartCellSkipsShopStairsTrapsAndMonsters) {
  MakeRoom(3, 10, 5, 20, 8, 2);  // the shop, earlier in reading order
  MakeRoom(1, 10, 10, 20, 20);
  gStairsGrid[GridIndex(10, 10)] = 1;
  gStairsRoom = 1;
  gTrapGrid[GridIndex(11, 10)] = 1;
  gMonsterGrid[GridIndex(12, 10)] = 5;
  gRooms[1].lastExit = 3;
  KitScriptRand(std::vector<KitDraw>(1000, 0));
  PlaceHeroAtFloorStart();
  EXPECT_EQ(gHeroX, 13);
  EXPECT_EQ(gHeroY, 10);
  EXPECT_EQ(gHeroRoom, 1);
  EXPECT_EQ(gHeroCellMark[GridIndex(13, 10)], 1);
  EXPECT_EQ(gAutomap[GridIndex(13, 10)] & 3, 3);
  EXPECT_EQ(gRoomVisited[1], 1);
  EXPECT_EQ(gRooms[1].lastExit, 0);
  EXPECT_EQ(gStairsKnown, 1);
}

// ---- Creatures arriving with the hero ---------------------------------------------------

TEST_F(FloorEntry, FollowersTakeTheHerosNeighboursInOrder) {
  MakeTwoRooms();
  const FollowerRecord list[3] = {{36, 11, 2, 60, 0x10}, {107, 8, 4, 300, 0x1000010}, {105, 9, 1, 0, 0x10}};
  for (int e = 0; e < 3; ++e) gFollowers[e + 1] = list[e];
  gFollowerCount = 3;
  PlaceFollowersOnArrival();
  EXPECT_EQ(gFollowerCount, 0);
  EXPECT_EQ(gFollowersPlaced, 3);
  ASSERT_EQ(gMonsterCount, 3);
  const int cells[3][2] = {{15, 14}, {14, 15}, {16, 15}};  // up, left, right
  const int kinds[3] = {36, 106, 105};                     // 107 arrives as 106
  for (int s = 1; s <= 3; ++s) {
    const MonsterRecord& m = gMonsters[s];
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
  for (int y = 14; y <= 16; ++y)
    for (int x = 14; x <= 16; ++x)
      if (x != 15 || y != 15) gTileMap[GridIndex(x, y)] = kTileWall;
  for (int e = 1; e <= 8; ++e) gFollowers[e] = {36, 5, 1, 0, 0x10};
  gFollowerCount = 8;
  KitSeedRand(12);
  PlaceFollowersOnArrival();
  ASSERT_EQ(gMonsterCount, 8);
  for (int s = 1; s <= 8; ++s) {
    const int t = gTileMap[GridIndex(gMonsters[s].x, gMonsters[s].y)];
    EXPECT_TRUE(t != kTileWall && t != kTileWater);
  }
  EXPECT_EQ(CheckMonsterTable(), "");

  // When the 100 random cells all fail, the first free room cell serves.
  std::memset(gMonsters, 0, sizeof gMonsters);
  std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
  gMonsterCount = 0;
  gFollowers[1] = {36, 5, 1, 0, 0x10};
  gFollowers[2] = {105, 5, 1, 0, 0x10};
  gFollowerCount = 2;
  KitScriptRand(std::vector<KitDraw>(402, 0));  // 200 draws at the wall (0, 0) and a walk phase, twice
  PlaceFollowersOnArrival();
  ASSERT_EQ(gMonsterCount, 2);
  EXPECT_EQ(gMonsters[1].x, 10);
  EXPECT_EQ(gMonsters[1].y, 10);
  EXPECT_EQ(gMonsters[2].x, 11);
  EXPECT_EQ(gMonsters[2].y, 10);
}

TEST_F(FloorEntry, FollowersStopBelowTheScratchSlot) {
  MakeTwoRooms();
  for (int e = 1; e <= 3; ++e) gFollowers[e] = {36, 5, 1, 0, 0x10};
  gFollowerCount = 3;
  gMonsterCount = 297;
  PlaceFollowersOnArrival();
  EXPECT_EQ(gMonsterCount, 298);
  EXPECT_EQ(gMonsters[299].kind, 0);
  EXPECT_EQ(gFollowerCount, 0);
}

TEST_F(FloorEntry, ChosenCompanionsComeToDungeon7AndLeaveTheRoster) {
  MakeTwoRooms();
  gArea = 7, gFloor = 1;
  gCompanions[0] = {36, 5, 70, 2, {}};
  gCompanions[1] = {105, 2, 9, 1, {}};
  gCompanions[2] = {108, 3, 20, 2, {}};
  gCompanions[3] = {106, 4, 30, 1, {}};
  gRosterCount = 4;
  PlaceFollowersOnArrival();
  ASSERT_EQ(gMonsterCount, 2);
  EXPECT_EQ(gMonsters[1].kind, 36);
  EXPECT_EQ(gMonsters[1].hp, 5);  // the roster keeps no HP: the level stands in
  EXPECT_EQ(gMonsters[1].level, 5);
  EXPECT_EQ(gMonsters[1].exp, 70);
  EXPECT_EQ(gMonsters[1].flags, gMonsterKinds[36].flags | MONSTER_FLAG_COMPANION | MONSTER_FLAG_RECRUITED);
  EXPECT_EQ(gMonsters[2].kind, 108);
  EXPECT_EQ(gMonsters[2].hp, 3);
  EXPECT_EQ(gRosterCount, 2);
  EXPECT_EQ(gCompanions[0].kind, 105);
  EXPECT_EQ(gCompanions[1].kind, 106);
  EXPECT_EQ(gCompanions[2].kind, 0);
  EXPECT_EQ(gCompanions[3].kind, 0);
}

TEST_F(FloorEntry, GuestsOfDungeon2) {
  MakeTwoRooms();
  MakeRoom(3, 40, 25, 50, 34);  // far enough from the hero for a floor spawn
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
    std::memset(gMonsters, 0, sizeof gMonsters);
    std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
    gMonsterCount = 0;
    gArea = 2, gFloor = c.floor, gFloorEventState = c.event;
    gCompanionHired = static_cast<uint8_t>(c.hired);
    gCompanionJoined = c.joined;
    gComicHintIndex = 0;
    KitSeedRand(3);
    if (c.kind != 0) {
      // The guest's cell in room 3; the spawner's own rolls are not this test's.
      KitScriptRand(Join({c.draws, {{45, 55}, {30, 36}}}), KitAfterScript::kGenerator);
    } else {
      KitScriptRand(c.draws);
    }
    PlaceFollowersOnArrival();
    KitEndRandScript();
    EXPECT_EQ(gMonsterCount, c.kind != 0 ? 1 : 0) << c.what;
    if (c.kind != 0) {
      EXPECT_EQ(gMonsters[1].kind, c.kind) << c.what;
    }
    if (c.kind == 83) {
      EXPECT_EQ(gComicHintIndex, 4);
    }
    EXPECT_EQ(gCompanionHired, c.hiredAfter) << c.what;
    EXPECT_EQ(gSpawnReqFollower, 0);
  }
  gFloorEventState = 0;
}

TEST_F(FloorEntry, TheRiderComesDownAboveTheHeroOrBesideHim) {
  MakeTwoRooms();
  gCarriedMonster = MonsterRecord{};
  gCarriedMonster.kind = 20;
  gCarriedMonster.hp = 7;
  gCarriedMonster.homeX = 3;
  gCarriedMonster.homeY = 4;
  PlaceCarriedEnemyOnArrival();
  ASSERT_EQ(gMonsterCount, 1);
  EXPECT_EQ(gMonsters[1].kind, 20);
  EXPECT_EQ(gMonsters[1].hp, 7);
  EXPECT_EQ(gMonsters[1].x, 15);
  EXPECT_EQ(gMonsters[1].y, 14);
  EXPECT_EQ(gMonsters[1].homeX, 0);
  EXPECT_EQ(gMonsters[1].homeY, 0);
  EXPECT_EQ(gMonsterGrid[GridIndex(15, 14)], 1);

  // On the room's top row the columns above are wall: the row to the right.
  std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
  gMonsterCount = 0;
  PutHero(15, 10);
  PlaceCarriedEnemyOnArrival();
  EXPECT_EQ(gMonsters[1].x, 16);
  EXPECT_EQ(gMonsters[1].y, 10);

  // Nowhere to go: the rider is lost.
  std::memset(gTileMap, 0, sizeof gTileMap);
  std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
  gMonsterCount = 0;
  gTileMap[GridIndex(15, 10)] = 1;
  KitScriptRand(std::vector<KitDraw>(1000, 0));
  PlaceCarriedEnemyOnArrival();
  EXPECT_EQ(gMonsterCount, 0);
}

TEST_F(FloorEntry, BandMonstersOfDungeon5ByFloor) {
  MakeTwoRooms();
  MakeRoom(3, 40, 25, 50, 34);
  for (int e = 1; e <= 20; ++e) gBandSpawnKinds[e] = 20 + e;
  struct Case {
    int floor, entry;
  } cases[] = {{1, 0},   {2, 1},   {3, 0},   {4, 0},   {5, 3},   {7, 4},   {9, 0},   {12, 0},
               {14, 7},  {17, 8},  {20, 9},  {23, 10}, {26, 11}, {30, 12}, {33, 13}, {36, 14},
               {38, 15}, {39, 0},  {40, 16}, {41, 17}, {42, 18}, {43, 0},  {45, 19}, {60, 20}};
  gArea = 5;
  for (const Case& c : cases) {
    for (int roll : {1, 0}) {
      std::memset(gMonsters, 0, sizeof gMonsters);
      std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
      gMonsterCount = 0;
      gFloor = c.floor;
      KitSeedRand(7);
      if (c.entry == 0) {
        KitScriptRand({});  // no band on this floor: no roll
      } else if (roll == 0) {
        KitScriptRand({{0, 2}});
      } else {
        // The band monster's cell in room 3; the spawner's own rolls are not this test's.
        KitScriptRand({{1, 2}, {45, 55}, {30, 36}}, KitAfterScript::kGenerator);
      }
      RollFloorBandSpawns();
      KitEndRandScript();
      const bool expected = c.entry != 0 && roll == 1;
      ASSERT_EQ(gMonsterCount, expected ? 1 : 0) << "floor " << c.floor << " roll " << roll;
      if (expected) {
        EXPECT_EQ(gMonsters[1].kind, 20 + c.entry) << "floor " << c.floor;
      }
      EXPECT_EQ(gSpawnReqBandKind, 0);
    }
  }
}

// ---- The per-floor resets -------------------------------------------------------------

#define STATE(x) \
  { &x, #x }
TEST_F(FloorEntry, PerFloorStatesAreClearedHasteKeptOnlyByItsDisc) {
  struct Int {
    int32_t* p;
    const char* name;
  } ints[] = {STATE(gFeature2Known),     STATE(gMiniMapBlocked1),
              STATE(gMiniMapBlocked2),   STATE(gTrapsSniffed),      STATE(gForgetChoice),
              STATE(gShopBill),          STATE(gFloorTurns),        STATE(gFloorResetValue),
              STATE(gHeldBy),            STATE(gFootprintX),        STATE(gFootprintY),
              STATE(gPendingWarp),       STATE(gPendingEmergeTurns), STATE(gPendingEmergeX),
              STATE(gPendingEmergeY),    STATE(gPendingEmergeKind), STATE(gMirrorCaptor),
              STATE(gShrinkerSlot),      STATE(gShrinkHpTaken),     STATE(gHeroLeftRoom),
              STATE(gHeroLeftRoomX),     STATE(gHeroLeftRoomY),     STATE(gHeroAccuracyUp),
              STATE(gHeroEasyTarget),    STATE(gHeroSeeInvisible),  STATE(gHeroWideAwake),
              STATE(gHeroSeesTraps),     STATE(gConfusedTurns),     STATE(gBlindRecoverTurns),
              STATE(gHungerFaster),      STATE(gHeroUndead),        STATE(gExpBoost),
              STATE(gColdFireResist),    STATE(gMoneyOnHit),        STATE(gSameTargetStreak),
              STATE(gPhoneCallChoice),   STATE(gSandDecoyPlaced),   STATE(gFishingCooldown),
              STATE(gSidekickPunched),   STATE(gWetGround),         STATE(gShotPowerUp),
              STATE(gShotSatellite),     STATE(gBulletStopper),     STATE(gTrapHurtsMonsters),
              STATE(gMagnetCounter),     STATE(gScentTarget),       STATE(gHeroTimeStopMode),
              STATE(gHeroTimeStop),      STATE(gHeroTimeStopTurns), STATE(gFloorBossDefeated),
              STATE(gTimeStopEndValue),  STATE(gLastAllocatedFloorItem), STATE(gHitFxFront),
              STATE(gHasCarriedMonster)};
  struct Byte {
    uint8_t* p;
    const char* name;
  } bytes[] = {STATE(gAllItemsShown),      STATE(gMonstersRevealed),  STATE(gFloorMapRevealed),
               STATE(gShopBillChanged),    STATE(gSpawnCounter),      STATE(gFloorEntryFlag),
               STATE(gHeroFixedHoldTurns), STATE(gHeroFixedInPlace),  STATE(gHeroWallWalk),
               STATE(gFleshStuck1),        STATE(gFleshStuck2),       STATE(gFleshStuck3),
               STATE(gInTower),            STATE(gTowerX),            STATE(gTowerY),
               STATE(gHeroBouncy),         STATE(gHeroAttackUp),      STATE(gHeroAttackDown),
               STATE(gHeroDefenceUp),      STATE(gHeroDodge),         STATE(gHeroChargedAttack),
               STATE(gHeroConfused),       STATE(gHeroBlind),         STATE(gHeroBlindSensing),
               STATE(gHeroFrozenTurns),    STATE(gHeroFlattenedTurns), STATE(gHeroParalysedTurns),
               STATE(gLeftHalfDarkTurns),  STATE(gHeroSlowed),        STATE(gHeroNoRegen),
               STATE(gHeroNoHunger),       STATE(gHeroInvisible),     STATE(gHeroEmpowered),
               STATE(gHeroShrunk),         STATE(gHeroBombTurns),     STATE(gStatusInsight),
               STATE(gCriticalUp),         STATE(gActivationBoost),   STATE(gAltPersonaCounter),
               STATE(gScoldEpisodeTurns),  STATE(gBottleUsesKept),    STATE(gRandomItemEvent),
               STATE(gRaining),            STATE(gShotDamageDown),    STATE(gMagnetLevel),
               STATE(gTimeErased),         STATE(gTimeStopTurns),     STATE(gTimeStopper),
               STATE(gStatusPanelsOpen),   STATE(gCommandMenuOpen),   STATE(gInventoryWindowOpen),
               STATE(gBareHandBoost),      STATE(gCarriedMonsterTurns), STATE(gMessageVisible)};
  for (bool hasteDisc : {false, true}) {
    SCOPED_TRACE(hasteDisc ? "with the haste DISC" : "without it");
    for (const Int& v : ints) *v.p = 3;
    gStairsKnown = 1;
    for (const Byte& v : bytes) *v.p = 1;
    gCarriedMonster = MonsterRecord{};
    gCarriedMonster.kind = 20;
    gCarriedMonster.hp = 4;
    gShrinkHpTaken = 7;
    gHeroMaxHp = 8;
    gTimeEraseTrail[2][0] = 6;
    gHeroHaste = 1;
    gHasteTurns = 4;
    gAbilityActive[396] = hasteDisc ? 1 : 0;
    gRoomGridFloor = 1;
    EnterSeeded(1, 5, 0, 17);  // dungeon 1: no monster house, no guest
    for (const Int& v : ints) EXPECT_EQ(*v.p, 0) << v.name;
    for (const Byte& v : bytes) EXPECT_EQ(*v.p, 0) << v.name;
    // Known again only when the hero starts in the stairs' room.
    EXPECT_EQ(gStairsKnown, gStairsRoom == gHeroRoom ? 1 : 0);
    EXPECT_EQ(gHeroMaxHp, 15);  // the shrinking's share given back
    EXPECT_EQ(gTimeEraseTrail[2][0], 0);
    EXPECT_EQ(gHeroHaste, hasteDisc ? 1 : 0);
    EXPECT_EQ(gHasteTurns, hasteDisc ? 4 : 0);
  }
  gAbilityActive[396] = 0;
}
#undef STATE

TEST_F(FloorEntry, ALuckyFloorGetsSixMoreItemsOnce) {
  gLuckyFloorRequest = 1;
  gRoomGridFloor = 1;
  EnterSeeded(1, 5, 0, 23);
  EXPECT_EQ(gLuckyFloorRequest, 0);
  int items = 0;
  for (int r = 1; r < 200; ++r) items += gFloorItems[r].kind != 0;
  EXPECT_GE(items, 10);
  EXPECT_LE(gFloorItemCount, 200);
}

TEST_F(FloorEntry, TheWorldArrivalSceneIsQueuedOnce) {
  AutoConfirm player;  // through the arrival's lines
  gPendingHubScene = 2;
  gRoomGridFloor = 1;
  EnterSeeded(1, 1, 0, 2);
  EXPECT_EQ(gPendingHubScene, 0);
  gPendingHubScene = 3;  // a scene for the hub stays queued
  EnterSeeded(1, 2, 0, 2);
  EXPECT_EQ(gPendingHubScene, 3);
}

TEST_F(FloorEntry, TheNewFloorIsSavedBeforeItsFirstTurn) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  char tmpl[] = "/tmp/garneo_floorentry_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  ASSERT_EQ(chdir(tmpl), 0);
  gProgramState = kStatePlay;
  gSaveSlot = 2;
  gRoomGridFloor = 1;
  EnterSeeded(1, 3, 0, 4);
  EXPECT_EQ(std::filesystem::file_size("02.dat"), kSaveFileBytes);
  gProgramState = kStateOpenSlot;
  ASSERT_EQ(chdir(cwd), 0);
  std::filesystem::remove_all(tmpl);
}

// ---- The notices -------------------------------------------------------------------------

TEST_F(FloorEntry, MonsterHouseNoticeWakesTheHouseOnceWithItsMusic) {
  MakeTwoRooms();
  MonsterRecord& a = AddMonster(20, 12, 12);
  MonsterRecord& b = AddMonster(36, 13, 12);
  MonsterRecord& c = AddMonster(20, 32, 12);
  a.sleep = b.sleep = c.sleep = 99;
  b.flags = MONSTER_FLAG_COMPANION;
  gMonsterHouseKind = 8;
  gMonsterHouseCell = 1;
  FramesSince();
  AnnounceMonsterHouse();
  EXPECT_EQ(FramesSince(), kMonsterHouseNoticeFrames);
  EXPECT_EQ(a.sleep + b.sleep + c.sleep, 0);
  EXPECT_EQ(a.berserkTurns, 1);
  EXPECT_EQ(b.berserkTurns, 0);  // a companion
  EXPECT_EQ(c.berserkTurns, 0);  // another room
  EXPECT_EQ(gMonstersRevealed, 1);
  EXPECT_EQ(gSpecialTrackLock, 980);
  EXPECT_EQ(gMessageColorKind, 1);
  EXPECT_NE(std::strstr(gMessageLines[0], "だッ！"), nullptr);
  EXPECT_STREQ(gMessageLog[1], gMessageLines[0]);
  // Announced once: the test the world turn makes no longer holds.
  EXPECT_EQ(gMonsterHouseKind, 0);
}

TEST_F(FloorEntry, MonsterHouseLinesAndTracksByKind) {
  MakeTwoRooms();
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
    gMonsterHouseKind = static_cast<uint8_t>(c.kind);
    AnnounceMonsterHouse();
    const std::string line = gMessageLines[0];
    const std::string text = c.text;
    if (c.whole) {
      EXPECT_EQ(line, text) << "kind " << c.kind;
    } else {
      ASSERT_GT(line.size(), text.size()) << "kind " << c.kind;
      EXPECT_EQ(line.substr(line.size() - text.size()), text) << "kind " << c.kind;
    }
    EXPECT_LT(line.size(), 40u);
    EXPECT_EQ(gSpecialTrackLock, c.track) << "kind " << c.kind;
    EXPECT_EQ(gCurrentTrack, c.track) << "kind " << c.kind;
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
    gArea = c.area, gFloor = c.floor, gFloorEventState = c.event;
    FramesSince();
    AnnounceFloorGuardian();
    EXPECT_EQ(FramesSince(), kGuardianNoticeFrames) << c.what;
    EXPECT_STREQ(gMessageLines[0], c.line0) << c.what;
    const std::string line1 = gMessageLines[1];
    const std::string tail = "によって守られている！";
    if (c.named) {
      ASSERT_GT(line1.size(), tail.size() + 4) << c.what;
      EXPECT_EQ(line1.substr(0, 2), "「") << c.what;
      EXPECT_EQ(line1.substr(line1.size() - tail.size()), tail) << c.what;
    } else {
      EXPECT_EQ(line1, "") << c.what;
    }
    EXPECT_EQ(gOverlaySelector, 0);
    EXPECT_EQ(gSplashFxStep, 0);
    EXPECT_EQ(gMessageVisible, 1);
  }
  // Event 4 shows the guardian of floor 50 of dungeon 5.
  gArea = 5, gFloor = 50, gFloorEventState = 0;
  AnnounceFloorGuardian();
  const std::string top = gMessageLines[1];
  gArea = 2, gFloor = 10, gFloorEventState = 4;
  AnnounceFloorGuardian();
  EXPECT_EQ(std::string(gMessageLines[1]), top);
  gFloorEventState = 0;
}

// ---- The warp ------------------------------------------------------------------------------

TEST_F(FloorEntry, WarpFramesByItsControls) {
  struct Case {
    const char* what;
    bool fade, quiet;
    int frames;
  } cases[] = {{"plain: vanish, landing, rest", false, false, 28},
               {"with the lift-off first", true, false, 46},
               {"quiet: ten plain frames", false, true, 10}};
  for (const Case& c : cases) {
    MakeTwoRooms();
    gHeldBy = 4;
    gHolderX = gHolderY = gHeldAtX = gHeldAtY = 7;
    gHeroFacing = 6;
    gWarpWithFade = c.fade ? 1 : 0;
    gWarpQuiet = c.quiet ? 1 : 0;
    gWarpedThisTurn = 0;
    KitSeedRand(8);
    FramesSince();
    WarpHeroToRandomTile();
    EXPECT_EQ(FramesSince(), c.frames) << c.what;
    EXPECT_EQ(gWarpWithFade, 0);
    EXPECT_EQ(gWarpQuiet, 0);
    EXPECT_EQ(gWarpedThisTurn, 1);
    EXPECT_EQ(gHeroHidden, 0);
    EXPECT_EQ(gHeroRiseShown, 0);
    EXPECT_EQ(gOverlaySelector, 0);
    EXPECT_EQ(gHeroFacing, c.quiet ? 6 : 2) << c.what;
    EXPECT_EQ(gHeldBy + gHolderX + gHolderY + gHeldAtX + gHeldAtY, 0);
    // The first series takes a cell of the other room.
    EXPECT_EQ(gTileMap[GridIndex(gHeroX, gHeroY)], 2) << c.what;
    EXPECT_EQ(gHeroRoom, 2);
    EXPECT_EQ(gHeroCellMark[GridIndex(15, 15)], 0);
    EXPECT_EQ(gHeroCellMark[GridIndex(gHeroX, gHeroY)], 1);
  }
}

TEST_F(FloorEntry, WarpToTheFootprintOrBackWhenNothingIsFree) {
  MakeTwoRooms();
  gWarpQuiet = 1;
  gWarpToFootprint = 1;
  gFootprintX = 12, gFootprintY = 18;
  WarpHeroToRandomTile();
  EXPECT_EQ(gHeroX, 12);
  EXPECT_EQ(gHeroY, 18);
  EXPECT_EQ(gFootprintX + gFootprintY, 0);
  gWarpToFootprint = 0;

  // Every draw on the wall: back to the cell before this frame's move.
  PutHero(16, 16);
  gHeroPrevX = 17, gHeroPrevY = 17;
  gWarpQuiet = 1;
  KitScriptRand(std::vector<KitDraw>(4000, 0));
  WarpHeroToRandomTile();
  EXPECT_EQ(gHeroX, 17);
  EXPECT_EQ(gHeroY, 17);
}

TEST_F(FloorEntry, WarpIntoTheMonsterHouseAnnouncesIt) {
  MakeTwoRooms();
  MonsterRecord& m = AddMonster(20, 33, 12);
  m.sleep = 99;
  m.specialRequest = 3;
  m.turnAction = 2;
  gMonsterHouseKind = 1;
  gMonsterHouseCell = 2;
  gHeroDashing = 1;
  gWarpQuiet = 1;
  KitSeedRand(8);
  FramesSince();
  WarpHeroToRandomTile();
  EXPECT_EQ(FramesSince(), 10 + kMonsterHouseNoticeFrames);
  EXPECT_EQ(gMonsterHouseKind, 0);
  EXPECT_EQ(m.sleep, 0);
  EXPECT_EQ(m.specialRequest, 0);
  EXPECT_EQ(m.turnAction, 0);
  EXPECT_EQ(gHeroDashing, 0);
}

}  // namespace
