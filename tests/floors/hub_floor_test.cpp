// The hub floor: its map at each stage of the storage room, its fixed
// characters and markers, music and queued scenes, the storage room's items
// kept through leaving, saving and loading, and a new game starting there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "audio/audio_state.h"
#include "floors/entry_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/item_fixture.h"
#include "floors/monster_fixture.h"
#include "floors/stairs.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/render_state.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/program.h"
#include "shell/save_slot.h"
#include "support/scene_input.h"

namespace {

// The hub tests run in a folder of their own: the set-up saves the slot.
class HubFloor : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldDir_ = cwd;
    char tmpl[] = "/tmp/garneo_hub_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    gSaveSlot = 1;
    gStoryStage = 0;
    gClearFlags = 0;
    gClearStage = 0;
    gParcelRefused = 0;
    gStorageLevel = 0;
    gSceneMode = 0;
    gPendingHubScene = 0;
    gPendingFallBackScene = 0;
    gHeroX = 15;
    gHeroY = 8;
  }
  void TearDown() override {
    ASSERT_EQ(chdir(oldDir_.c_str()), 0);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    EntryTest::TearDown();
  }
  std::string dir_;
  std::string oldDir_;
};

int Tile(int x, int y) { return gTileMap[GridIndex(x, y)]; }

int StorageFloorCells() {
  int n = 0;
  for (int y = kStorageTop; y <= kStorageBottom; ++y)
    for (int x = kStorageLeft; x <= kStorageRight; ++x) n += Tile(x, y) == 1;
  return n;
}

int TrapKindAt(int x, int y) {
  const int t = gTrapGrid[GridIndex(x, y)];
  return t == 0 ? 0 : gTraps[t].kind;
}

// A floor item of `kind` on (x, y); returns its record.
int PutItem(int kind, int x, int y, int plus = 0) {
  const int r = AllocFloorItemSlot();
  gFloorItems[r].kind = kind;
  gFloorItems[r].x = x;
  gFloorItems[r].y = y;
  gFloorItems[r].count = 1;
  gFloorItems[r].plus = plus;
  gFloorItemGrid[GridIndex(x, y)] = r;
  return r;
}

const ItemRecord* ItemAt(int x, int y) {
  const int r = gFloorItemGrid[GridIndex(x, y)];
  return r == 0 ? nullptr : &gFloorItems[r];
}

TEST_F(HubFloor, EachStageStampsItsPictureAndGrowsTheStorageRoom) {
  const int kStorageCells[5] = {20, 27, 34, 40, 46};
  for (int stage = 0; stage <= 4; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    gStorageLevel = static_cast<uint8_t>(stage);
    gHeroX = 15;
    gHeroY = 8;
    SetUpHubFloor();
    EXPECT_EQ(StorageFloorCells(), kStorageCells[stage]);
    // Every cell the hub's events use is floor: the hero's start, the
    // characters, the markers, the questions and the bar's entrance.
    const std::pair<int, int> floors[] = {{15, 8},  {13, 9},  {16, 7},  {18, 8},  {25, 22}, {29, 18}, {25, 18},
                                          {27, 20}, {28, 24}, {29, 24}, {30, 25}, {31, 25}, {26, 24}, {15, 21},
                                          {17, 9},  {15, 6},  {11, 8},  {32, 20}, {31, 20}, {12, 8},  {17, 7}};
    for (auto [x, y] : floors) EXPECT_EQ(Tile(x, y), 1) << "(" << x << ", " << y << ")";
    EXPECT_EQ(Tile(14, 22), kTileWater);
    // The stamp covers x 5..34, y 5..27; the map round it is wall.
    int outside = 0;
    for (int y = 0; y < kGridH; ++y)
      for (int x = 0; x < kGridW; ++x)
        if (x < 5 || x > 34 || y < 5 || y > 27) outside += Tile(x, y) != kTileWall;
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(gInHub, 1);
    EXPECT_EQ(gArea, 0);
    EXPECT_EQ(gFloor, 0);
    EXPECT_EQ(gTileset, 1);
  }
  // Stage 0 still has the water column of the upper right; stage 1 has not.
  gStorageLevel = 0;
  SetUpHubFloor();
  EXPECT_EQ(Tile(24, 7), kTileWater);
  EXPECT_EQ(Tile(27, 10), kTileWall);  // '1' leaves the blank map's wall
  gStorageLevel = 1;
  RebuildHubTerrain();
  EXPECT_EQ(Tile(24, 7), kTileWall);
}

TEST_F(HubFloor, CharactersFollowTheStory) {
  SetUpHubFloor();
  EXPECT_EQ(gMonsterCount, 0);

  // Stale records of a scene are overwritten whole.
  for (int s = 1; s < 20; ++s) {
    gMonsters[s].sleep = 9;
    gMonsters[s].holdsLoot = 1;
    gMonsters[s].stunTurns = 4;
  }
  gClearFlags = 1;
  gStoryStage = 1;
  gParcelRefused = 1;
  PlaceHubCompanionNpcs();
  ASSERT_EQ(gMonsterCount, 12);
  struct Want {
    int kind, x, y, hp, moveMode, facing, invisible;
  };
  const Want want[12] = {{55, 13, 9, 20, 1, 3, 0},  {142, 16, 7, 20, 0, 2, 0}, {180, 18, 8, 20, 0, 2, 2},
                         {70, 25, 22, 20, 0, 2, 0},  {82, 29, 18, 20, 0, 2, 0},  {173, 25, 18, 20, 0, 2, 0},
                         {176, 27, 20, 20, 6, 2, 2}, {177, 28, 24, 20, 0, 2, 0}, {178, 29, 24, 20, 0, 2, 0},
                         {200, 30, 25, 10, 0, 2, 0}, {201, 31, 25, 10, 0, 2, 0}, {202, 26, 24, 10, 1, 2, 0}};
  for (int s = 1; s <= 12; ++s) {
    SCOPED_TRACE("slot " + std::to_string(s));
    const MonsterRecord& m = gMonsters[s];
    const Want& w = want[s - 1];
    EXPECT_EQ(m.kind, w.kind);
    EXPECT_EQ(m.x, w.x);
    EXPECT_EQ(m.y, w.y);
    EXPECT_EQ(gMonsterGrid[GridIndex(w.x, w.y)], s);
    EXPECT_EQ(m.hp, w.hp);
    EXPECT_EQ(m.moveMode, w.moveMode);
    EXPECT_EQ(m.facing, w.facing);
    EXPECT_EQ(m.invisible, w.invisible);
    EXPECT_EQ(m.room, 1);
    EXPECT_LE(m.walkPhase, 5);
    EXPECT_EQ(m.sleep, 0);
    EXPECT_EQ(m.holdsLoot, 0);
    EXPECT_EQ(m.stunTurns, 0);
    EXPECT_EQ(m.rooted, w.kind == 55 ? 1 : 0);
  }
  EXPECT_EQ(gHubKind55Slot, 1);
  EXPECT_EQ(gHubKind142Slot, 2);
  EXPECT_EQ(CheckMonsterTable(), "");

  // Without the first clear and the parcel, the story's characters alone.
  gClearFlags = 0;
  gParcelRefused = 0;
  SetUpHubFloor();
  EXPECT_EQ(gMonsterCount, 10);
  EXPECT_EQ(gMonsters[1].kind, 142);
  EXPECT_EQ(gMonsterGrid[GridIndex(13, 9)], 0);
  EXPECT_EQ(gHubKind142Slot, 1);
}

TEST_F(HubFloor, MarkersAndTheHeroCell) {
  // Leftovers of a dungeon floor: a trap and stairs on hub cells.
  gTrapCount = 1;
  gTraps[1] = TrapRecord{5, 20, 20, 0, 0, 0, {0, 0}, 0};
  gTrapGrid[GridIndex(20, 20)] = 1;
  gStairsGrid[GridIndex(16, 8)] = 1;
  gHeroCellMark[GridIndex(40, 30)] = 1;
  gHeroX = 13;
  gHeroY = 9;
  SetUpHubFloor();
  EXPECT_EQ(gHeroX, 13);
  EXPECT_EQ(gHeroY, 8);
  EXPECT_EQ(gHeroFacing, 2);
  int marks = 0;
  for (int i = 0; i < kGridCells; ++i) marks += gHeroCellMark[i];
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(gHeroCellMark[GridIndex(13, 8)], 1);
  EXPECT_EQ(gStairsGrid[GridIndex(16, 8)], 0);
  EXPECT_EQ(gTrapCount, 2);
  EXPECT_EQ(TrapKindAt(15, 21), 96);
  EXPECT_EQ(TrapKindAt(11, 8), 96);
  EXPECT_EQ(TrapKindAt(17, 9), 0);
  EXPECT_EQ(TrapKindAt(15, 6), 0);
  EXPECT_EQ(gTrapGrid[GridIndex(20, 20)], 0);
  EXPECT_EQ(gTrapPlaceSingle, 0);
  EXPECT_EQ(gHubTrapSpot, 0);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");

  // After the first clear the labyrinth's marker, after the clear stage the
  // wall hole's.
  gClearFlags = 1;
  gClearStage = 1;
  SetUpHubFloor();
  EXPECT_EQ(gTrapCount, 4);
  EXPECT_EQ(TrapKindAt(17, 9), 96);
  EXPECT_EQ(TrapKindAt(15, 6), 96);
  // The turtle's cell is left for him.
  EXPECT_EQ(gMonsters[gMonsterGrid[GridIndex(13, 9)]].kind, 55);
}

TEST_F(HubFloor, MusicMapShiftAndQueuedScenes) {
  const int kTracks[3] = {988, 989, 976};
  for (int mode = 0; mode <= 2; ++mode) {
    gSceneMode = mode;
    gCurrentTrack = 0;
    SetUpHubFloor();
    EXPECT_EQ(gCurrentTrack, kTracks[mode]);
    EXPECT_EQ(gSpecialTrackLock, kTracks[mode]);
    EXPECT_EQ(gHubMapShift, mode == 2 ? 590 : 0);
  }
  // Other scene modes keep the music.
  gSceneMode = 3;
  gCurrentTrack = 995;
  SetUpHubFloor();
  EXPECT_EQ(gCurrentTrack, 995);
  EXPECT_EQ(gTitleCardVisible, 1);
  gSceneMode = 0;

  // Queued scenes are taken off the queue as they play; the awakening moves
  // the queue on itself and is left to do so.
  AutoConfirm player;
  gPendingHubScene = 3;
  gPendingFallBackScene = 1;
  SetUpHubFloor();
  EXPECT_EQ(gPendingHubScene, 0);
  EXPECT_EQ(gPendingFallBackScene, 0);
  for (int scene : {5, 6, 7, 8}) {
    gPendingHubScene = static_cast<uint8_t>(scene);
    SetUpHubFloor();
    EXPECT_EQ(gPendingHubScene, 0) << scene;
  }
  gPendingHubScene = 2;  // for the next floor entry
  SetUpHubFloor();
  EXPECT_EQ(gPendingHubScene, 2);
}

TEST_F(HubFloor, CollectKeepsTheStorageRoomOnly) {
  gStorageLevel = 4;
  SetUpHubFloor();
  PutItem(600, 11, 22, 1);   // second row of the room
  PutItem(101, 16, 21, 2);   // first row, further right
  PutItem(102, 10, 26, 3);   // the room's left part at stage 4
  PutItem(103, 15, 8);       // the upper room: lost
  PutItem(104, 26, 20);      // the bar: lost
  CollectHubStorageItems();
  ASSERT_EQ(gStoredItemCount, 3);
  // Row by row from the top, left to right within a row.
  EXPECT_EQ(gStorageItems[1].kind, 101);
  EXPECT_EQ(gStorageItems[2].kind, 600);
  EXPECT_EQ(gStorageItems[3].kind, 102);
  EXPECT_EQ(gStorageItems[4].kind, 0);
  EXPECT_EQ(gStorageGrid[GridIndex(16, 21)], 1);
  EXPECT_EQ(gStorageGrid[GridIndex(11, 22)], 2);
  EXPECT_EQ(gStorageGrid[GridIndex(10, 26)], 3);
  EXPECT_EQ(gStorageGrid[GridIndex(15, 8)], 0);
  EXPECT_EQ(gStorageItems[3].x, 10);
  EXPECT_EQ(gStorageItems[3].y, 26);

  // A full room: one item on every floor cell of stage 4.
  SetUpHubFloor();
  int n = 0;
  for (int y = kStorageTop; y <= kStorageBottom; ++y)
    for (int x = kStorageLeft; x <= kStorageRight; ++x)
      if (Tile(x, y) == 1 && gFloorItemGrid[GridIndex(x, y)] == 0) PutItem(610 + n++ % 20, x, y);
  CollectHubStorageItems();
  EXPECT_EQ(gStoredItemCount, 46);
  SetUpHubFloor();
  int laid = 0;
  for (int i = 0; i < kGridCells; ++i) laid += gFloorItemGrid[i] != 0;
  EXPECT_EQ(laid, 46);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

TEST_F(HubFloor, StorageSurvivesSaveAndLoad) {
  gProgramState = kStatePlay;
  gStorageLevel = 2;
  SetUpHubFloor();
  const int disc = PutItem(120, 14, 23, 4);
  gFloorItems[disc].abilityCount = 2;
  gFloorItems[disc].abilities[0] = 150;
  gFloorItems[disc].abilities[1] = 151;
  gFloorItems[disc].curse = 1;
  PutItem(600, 12, 25);
  PutItem(103, 15, 8);  // outside the room
  // A container with two things inside.
  RebuildContainerUseTable();
  const int block = gContainerSlot;
  ASSERT_NE(block, 0);
  const int box = PutItem(801, 17, 24);
  gFloorItems[box].containerIndex = block;
  gFloorItems[box].containerFree = 3;
  gFloorItems[box].containerFill = 2;
  gContainers[block][1].kind = 640;
  gContainers[block][2].kind = 130;
  SaveGameSlot();  // records the storage room as it saves

  ClearSlotState();
  ClearFloorState();
  ASSERT_TRUE(LoadGameSlot());
  EXPECT_EQ(gStoredItemCount, 3);
  SetUpHubFloor();
  const ItemRecord* d = ItemAt(14, 23);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->kind, 120);
  EXPECT_EQ(d->plus, 4);
  EXPECT_EQ(d->curse, 1);
  EXPECT_EQ(d->abilityCount, 2);
  EXPECT_EQ(d->abilities[1], 151);
  EXPECT_EQ(d->identified, 1);
  EXPECT_EQ(d->seen, 1);
  EXPECT_EQ(gKindKnown[120], 1);
  ASSERT_NE(ItemAt(12, 25), nullptr);
  EXPECT_EQ(ItemAt(12, 25)->kind, 600);
  EXPECT_EQ(ItemAt(15, 8), nullptr);
  const ItemRecord* c = ItemAt(17, 24);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->containerIndex, block);
  EXPECT_EQ(c->containerFill, 2);
  EXPECT_EQ(gContainers[block][1].kind, 640);
  EXPECT_EQ(gContainers[block][2].kind, 130);
  EXPECT_EQ(gContainers[block][1].identified, 1);
  EXPECT_EQ(gKindKnown[640], 1);
  EXPECT_EQ(gFloorItemCount, 3);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

TEST_F(HubFloor, StorageSurvivesADungeonTrip) {
  gStorageLevel = 1;
  SetUpHubFloor();
  PutItem(130, 16, 21, 2);
  PutItem(600, 15, 8);  // dropped in the hotel: lost
  EnterDungeon1();
  ASSERT_EQ(gArea, 1);
  ASSERT_EQ(gInHub, 0);
  EXPECT_EQ(gStoredItemCount, 1);
  // The run ends; the hero is back.
  ResetRunState();
  SetUpHubFloor();
  const ItemRecord* kept = ItemAt(16, 21);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->kind, 130);
  EXPECT_EQ(kept->plus, 2);
  EXPECT_EQ(ItemAt(15, 8), nullptr);
  EXPECT_EQ(gFloorItemCount, 1);
}

TEST_F(HubFloor, AStoredContainerNeverSharesItsContents) {
  // The bag carries a container on block 5; the storage holds a copy naming
  // the same block, and a second stored container names it too.
  gInventoryCount = 1;
  gInventory[1].kind = 802;
  gInventory[1].containerIndex = 5;
  gInventory[1].containerFill = 1;
  gContainers[5][1].kind = 640;
  gStorageItems[1] = ItemRecord{};
  gStorageItems[1].kind = 802;
  gStorageItems[1].x = 16;
  gStorageItems[1].y = 22;
  gStorageItems[1].containerIndex = 5;
  gStorageItems[1].containerFree = 2;
  gStorageItems[1].containerFill = 1;
  gStorageItems[2] = gStorageItems[1];
  gStorageItems[2].x = 17;
  gStorageItems[3] = gStorageItems[1];
  gStorageItems[3].x = 18;
  gStorageItems[3].containerIndex = 9;  // its own block
  gContainers[9][1].kind = 641;
  gStoredItemCount = 3;
  SetUpHubFloor();
  const ItemRecord* a = ItemAt(16, 22);
  const ItemRecord* b = ItemAt(17, 22);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a->containerIndex, 5);
  EXPECT_NE(b->containerIndex, 5);
  EXPECT_NE(a->containerIndex, b->containerIndex);
  EXPECT_EQ(a->containerFill, 0);
  EXPECT_EQ(a->containerFree, 3);
  EXPECT_EQ(gContainers[a->containerIndex][1].kind, 0);
  EXPECT_EQ(gContainers[5][1].kind, 640);  // the bag's container keeps its things
  const ItemRecord* own = ItemAt(18, 22);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->containerIndex, 9);
  EXPECT_EQ(own->containerFill, 1);
  EXPECT_EQ(gContainers[9][1].kind, 641);
}

TEST_F(HubFloor, BadStorageRecordsAreNotLaidOut) {
  gStorageItems[1] = ItemRecord{};
  gStorageItems[1].kind = 600;
  gStorageItems[1].x = 200;  // off the map
  gStorageItems[1].y = 22;
  gStorageItems[2] = gStorageItems[1];
  gStorageItems[2].x = 16;
  gStorageItems[3] = gStorageItems[2];  // the same cell again
  gStorageItems[3].kind = 601;
  gStorageItems[4] = gStorageItems[2];
  gStorageItems[4].kind = 2000;  // no item kind: laid out, its kind not indexed
  gStorageItems[4].x = 17;
  SetUpHubFloor();
  ASSERT_NE(ItemAt(16, 22), nullptr);
  ASSERT_NE(ItemAt(17, 22), nullptr);
  EXPECT_EQ(ItemAt(16, 22)->kind, 600);
  EXPECT_EQ(ItemAt(17, 22)->kind, 2000);
  EXPECT_EQ(gFloorItemCount, 2);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

// The opening as the story plays it leaves the hero reset on his start cell.
void OpeningStandIn() { ResetRunState(); }

TEST_F(HubFloor, ANewGameStartsInTheHub) {
  ResetShellSeams();
  gShellSeams.exitProgram = [](int) {};
  gShellSeams.openingScene = OpeningStandIn;
  gProgramState = kStateOpenSlot;
  // Whatever the last game left behind.
  gArea = 3;
  gFloor = 40;
  gInHub = 0;
  gHeroX = 40;
  gHeroY = 30;
  gStorageLevel = 3;
  OpenChosenSlot();
  EXPECT_EQ(gInHub, 1);
  EXPECT_EQ(gArea, 0);
  EXPECT_EQ(gFloor, 0);
  EXPECT_EQ(gHeroX, 15);
  EXPECT_EQ(gHeroY, 8);
  EXPECT_EQ(Tile(15, 8), 1);
  EXPECT_EQ(StorageFloorCells(), 20);  // a new game's storage room is small
  EXPECT_EQ(TrapKindAt(15, 21), 96);
  EXPECT_EQ(gCurrentTrack, 988);
  EXPECT_EQ(gMonsterCount, 0);
  EXPECT_FALSE(std::filesystem::exists("01.dat"));  // nothing is saved before play
  ResetShellSeams();
}

}  // namespace
