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
#include "run/hub_state.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/program.h"
#include "shell/save_slot.h"
#include "shell/shell_state.h"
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
    gRunState.saveSlot = 1;
    gHubState.storyStage = 0;
    gHubState.clearFlags = 0;
    gHubState.clearStage = 0;
    gHubState.parcelRefused = 0;
    gHubState.storageLevel = 0;
    gHubState.sceneMode = 0;
    gHubState.pendingHubScene = 0;
    gHubState.pendingFallBackScene = 0;
    gHeroState.heroX = 15;
    gHeroState.heroY = 8;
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

int Tile(int x, int y) { return gFloorState.tileMap[GridIndex(x, y)]; }

int StorageFloorCells() {
  int n = 0;
  for (int y = kStorageTop; y <= kStorageBottom; ++y)
    for (int x = kStorageLeft; x <= kStorageRight; ++x) n += Tile(x, y) == 1;
  return n;
}

int TrapKindAt(int x, int y) {
  const int t = gFloorState.trapGrid[GridIndex(x, y)];
  return t == 0 ? 0 : gFloorState.traps[t].kind;
}

// A floor item of `kind` on (x, y); returns its record.
int PutItem(int kind, int x, int y, int plus = 0) {
  const int r = AllocFloorItemSlot();
  gFloorState.floorItems[r].kind = kind;
  gFloorState.floorItems[r].x = x;
  gFloorState.floorItems[r].y = y;
  gFloorState.floorItems[r].count = 1;
  gFloorState.floorItems[r].plus = plus;
  gFloorState.floorItemGrid[GridIndex(x, y)] = r;
  return r;
}

const ItemRecord* ItemAt(int x, int y) {
  const int r = gFloorState.floorItemGrid[GridIndex(x, y)];
  return r == 0 ? nullptr : &gFloorState.floorItems[r];
}

TEST_F(HubFloor, EachStageStampsItsPictureAndGrowsTheStorageRoom) {
  const int kStorageCells[5] = {20, 27, 34, 40, 46};
  for (int stage = 0; stage <= 4; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    gHubState.storageLevel = static_cast<uint8_t>(stage);
    gHeroState.heroX = 15;
    gHeroState.heroY = 8;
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
    EXPECT_EQ(gFloorState.inHub, 1);
    EXPECT_EQ(gHeroState.area, 0);
    EXPECT_EQ(gHeroState.floor, 0);
    EXPECT_EQ(gFloorState.tileset, 1);
  }
  // Stage 0 still has the water column of the upper right; stage 1 has not.
  gHubState.storageLevel = 0;
  SetUpHubFloor();
  EXPECT_EQ(Tile(24, 7), kTileWater);
  EXPECT_EQ(Tile(27, 10), kTileWall);  // '1' leaves the blank map's wall
  gHubState.storageLevel = 1;
  RebuildHubTerrain();
  EXPECT_EQ(Tile(24, 7), kTileWall);
}

TEST_F(HubFloor, CharactersFollowTheStory) {
  SetUpHubFloor();
  EXPECT_EQ(gFloorState.monsterCount, 0);

  // Stale records of a scene are overwritten whole.
  for (int s = 1; s < 20; ++s) {
    gFloorState.monsters[s].sleep = 9;
    gFloorState.monsters[s].holdsLoot = 1;
    gFloorState.monsters[s].stunTurns = 4;
  }
  gHubState.clearFlags = 1;
  gHubState.storyStage = 1;
  gHubState.parcelRefused = 1;
  PlaceHubCompanionNpcs();
  ASSERT_EQ(gFloorState.monsterCount, 12);
  struct Want {
    int kind, x, y, hp, moveMode, facing, invisible;
  };
  const Want want[12] = {{55, 13, 9, 20, 1, 3, 0},  {142, 16, 7, 20, 0, 2, 0}, {180, 18, 8, 20, 0, 2, 2},
                         {70, 25, 22, 20, 0, 2, 0},  {82, 29, 18, 20, 0, 2, 0},  {173, 25, 18, 20, 0, 2, 0},
                         {176, 27, 20, 20, 6, 2, 2}, {177, 28, 24, 20, 0, 2, 0}, {178, 29, 24, 20, 0, 2, 0},
                         {200, 30, 25, 10, 0, 2, 0}, {201, 31, 25, 10, 0, 2, 0}, {202, 26, 24, 10, 1, 2, 0}};
  for (int s = 1; s <= 12; ++s) {
    SCOPED_TRACE("slot " + std::to_string(s));
    const MonsterRecord& m = gFloorState.monsters[s];
    const Want& w = want[s - 1];
    EXPECT_EQ(m.kind, w.kind);
    EXPECT_EQ(m.x, w.x);
    EXPECT_EQ(m.y, w.y);
    EXPECT_EQ(gFloorState.monsterGrid[GridIndex(w.x, w.y)], s);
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
  EXPECT_EQ(gFloorState.hubKind55Slot, 1);
  EXPECT_EQ(gFloorState.hubKind142Slot, 2);
  EXPECT_EQ(CheckMonsterTable(), "");

  // Without the first clear and the parcel, the story's characters alone.
  gHubState.clearFlags = 0;
  gHubState.parcelRefused = 0;
  SetUpHubFloor();
  EXPECT_EQ(gFloorState.monsterCount, 10);
  EXPECT_EQ(gFloorState.monsters[1].kind, 142);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(13, 9)], 0);
  EXPECT_EQ(gFloorState.hubKind142Slot, 1);
}

TEST_F(HubFloor, MarkersAndTheHeroCell) {
  // Leftovers of a dungeon floor: a trap and stairs on hub cells.
  gFloorState.trapCount = 1;
  gFloorState.traps[1] = TrapRecord{5, 20, 20, 0, 0, 0, {0, 0}, 0};
  gFloorState.trapGrid[GridIndex(20, 20)] = 1;
  gFloorState.stairsGrid[GridIndex(16, 8)] = 1;
  gFloorState.heroCellMark[GridIndex(40, 30)] = 1;
  gHeroState.heroX = 13;
  gHeroState.heroY = 9;
  SetUpHubFloor();
  EXPECT_EQ(gHeroState.heroX, 13);
  EXPECT_EQ(gHeroState.heroY, 8);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  int marks = 0;
  for (int i = 0; i < kGridCells; ++i) marks += gFloorState.heroCellMark[i];
  EXPECT_EQ(marks, 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(13, 8)], 1);
  EXPECT_EQ(gFloorState.stairsGrid[GridIndex(16, 8)], 0);
  EXPECT_EQ(gFloorState.trapCount, 2);
  EXPECT_EQ(TrapKindAt(15, 21), 96);
  EXPECT_EQ(TrapKindAt(11, 8), 96);
  EXPECT_EQ(TrapKindAt(17, 9), 0);
  EXPECT_EQ(TrapKindAt(15, 6), 0);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(20, 20)], 0);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");

  // After the first clear the labyrinth's marker, after the clear stage the
  // wall hole's.
  gHubState.clearFlags = 1;
  gHubState.clearStage = 1;
  SetUpHubFloor();
  EXPECT_EQ(gFloorState.trapCount, 4);
  EXPECT_EQ(TrapKindAt(17, 9), 96);
  EXPECT_EQ(TrapKindAt(15, 6), 96);
  // The turtle's cell is left for him.
  EXPECT_EQ(gFloorState.monsters[gFloorState.monsterGrid[GridIndex(13, 9)]].kind, 55);
}

TEST_F(HubFloor, MusicMapShiftAndQueuedScenes) {
  const int kTracks[3] = {988, 989, 976};
  for (int mode = 0; mode <= 2; ++mode) {
    gHubState.sceneMode = mode;
    gSoundState.currentTrack = 0;
    SetUpHubFloor();
    EXPECT_EQ(gSoundState.currentTrack, kTracks[mode]);
    EXPECT_EQ(gSoundState.specialTrackLock, kTracks[mode]);
    EXPECT_EQ(gRenderState.hubMapShift, mode == 2 ? 590 : 0);
  }
  // Other scene modes keep the music.
  gHubState.sceneMode = 3;
  gSoundState.currentTrack = 995;
  SetUpHubFloor();
  EXPECT_EQ(gSoundState.currentTrack, 995);
  EXPECT_EQ(gRenderState.titleCardVisible, 1);
  gHubState.sceneMode = 0;

  // Queued scenes are taken off the queue as they play; the awakening moves
  // the queue on itself and is left to do so.
  AutoConfirm player;
  gHubState.pendingHubScene = 3;
  gHubState.pendingFallBackScene = 1;
  SetUpHubFloor();
  EXPECT_EQ(gHubState.pendingHubScene, 0);
  EXPECT_EQ(gHubState.pendingFallBackScene, 0);
  for (int scene : {5, 6, 7, 8}) {
    gHubState.pendingHubScene = static_cast<uint8_t>(scene);
    SetUpHubFloor();
    EXPECT_EQ(gHubState.pendingHubScene, 0) << scene;
  }
  gHubState.pendingHubScene = 2;  // for the next floor entry
  SetUpHubFloor();
  EXPECT_EQ(gHubState.pendingHubScene, 2);
}

// The window closed while a queued scene plays: the slot the program saves
// on its way out keeps the scene queued, so that loading it plays the scene
// again (the parcel's question is the only way to the mansion); a scene
// played to its end leaves nothing queued.
int gSceneFrames = 0;
int gCloseAtFrame = 0;
int gSavedSceneByte = -1;

KitScriptedFrame CloseMidScene() {
  if (++gSceneFrames == gCloseAtFrame) {
    KitHeadlessRequestClose();
    return {};
  }
  return ConfirmEveryOtherFrame();
}

void SaveRecordOnExit(int) {
  if (gSavedSceneByte >= 0) return;  // the first call is the program's end
  FillStateRecord();
  gSavedSceneByte = gShellState.gameStateRecord.bytes[712];
}

TEST_F(HubFloor, AQueuedSceneCutShortByTheWindowStaysQueuedInTheSlot) {
  struct SeamsBack {
    ~SeamsBack() { ResetShellSeams(); }
  } seamsBack;
  gShellSeams.exitProgram = SaveRecordOnExit;
  for (int scene : {3, 5, 6, 7, 8}) {
    for (int closeAt : {3, 25}) {
      SCOPED_TRACE(testing::Message() << "scene " << scene << ", window closed at frame " << closeAt);
      gSceneFrames = 0;
      gCloseAtFrame = closeAt;
      gSavedSceneByte = -1;
      gHubState.pendingHubScene = static_cast<uint8_t>(scene);
      KitHeadlessSetFrameSource(CloseMidScene);
      SetUpHubFloor();
      KitHeadlessSetFrameSource(nullptr);
      EXPECT_EQ(gSavedSceneByte, scene);
      EXPECT_EQ(gHubState.pendingHubScene, 0);
      EXPECT_EQ(gHubState.queuedScenePlaying, 0);
    }
  }
  // Played to the end, nothing stays queued in the slot.
  gHubState.pendingHubScene = 7;
  {
    AutoConfirm player;
    SetUpHubFloor();
  }
  FillStateRecord();
  EXPECT_EQ(gShellState.gameStateRecord.bytes[712], 0);
}

TEST_F(HubFloor, CollectKeepsTheStorageRoomOnly) {
  gHubState.storageLevel = 4;
  SetUpHubFloor();
  PutItem(600, 11, 22, 1);   // second row of the room
  PutItem(101, 16, 21, 2);   // first row, further right
  PutItem(102, 10, 26, 3);   // the room's left part at stage 4
  PutItem(103, 15, 8);       // the upper room: lost
  PutItem(104, 26, 20);      // the bar: lost
  CollectHubStorageItems();
  ASSERT_EQ(gItemState.storedItemCount, 3);
  // Row by row from the top, left to right within a row.
  EXPECT_EQ(gItemState.storageItems[1].kind, 101);
  EXPECT_EQ(gItemState.storageItems[2].kind, 600);
  EXPECT_EQ(gItemState.storageItems[3].kind, 102);
  EXPECT_EQ(gItemState.storageItems[4].kind, 0);
  EXPECT_EQ(gItemState.storageGrid[GridIndex(16, 21)], 1);
  EXPECT_EQ(gItemState.storageGrid[GridIndex(11, 22)], 2);
  EXPECT_EQ(gItemState.storageGrid[GridIndex(10, 26)], 3);
  EXPECT_EQ(gItemState.storageGrid[GridIndex(15, 8)], 0);
  EXPECT_EQ(gItemState.storageItems[3].x, 10);
  EXPECT_EQ(gItemState.storageItems[3].y, 26);

  // A full room: one item on every floor cell of stage 4.
  SetUpHubFloor();
  int n = 0;
  for (int y = kStorageTop; y <= kStorageBottom; ++y)
    for (int x = kStorageLeft; x <= kStorageRight; ++x)
      if (Tile(x, y) == 1 && gFloorState.floorItemGrid[GridIndex(x, y)] == 0) PutItem(610 + n++ % 20, x, y);
  CollectHubStorageItems();
  EXPECT_EQ(gItemState.storedItemCount, 46);
  SetUpHubFloor();
  int laid = 0;
  for (int i = 0; i < kGridCells; ++i) laid += gFloorState.floorItemGrid[i] != 0;
  EXPECT_EQ(laid, 46);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

TEST_F(HubFloor, StorageSurvivesSaveAndLoad) {
  gRunState.programState = kStatePlay;
  gHubState.storageLevel = 2;
  SetUpHubFloor();
  const int disc = PutItem(120, 14, 23, 4);
  gFloorState.floorItems[disc].abilityCount = 2;
  gFloorState.floorItems[disc].abilities[0] = 150;
  gFloorState.floorItems[disc].abilities[1] = 151;
  gFloorState.floorItems[disc].curse = 1;
  PutItem(600, 12, 25);
  PutItem(103, 15, 8);  // outside the room
  // A container with two things inside.
  RebuildContainerUseTable();
  const int block = gItemState.containerSlot;
  ASSERT_NE(block, 0);
  const int box = PutItem(801, 17, 24);
  gFloorState.floorItems[box].containerIndex = block;
  gFloorState.floorItems[box].containerFree = 3;
  gFloorState.floorItems[box].containerFill = 2;
  gItemState.containers[block][1].kind = 640;
  gItemState.containers[block][2].kind = 130;
  SaveGameSlot();  // records the storage room as it saves

  ClearSlotState();
  ClearFloorState();
  ASSERT_TRUE(LoadGameSlot());
  EXPECT_EQ(gItemState.storedItemCount, 3);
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
  EXPECT_EQ(gItemState.kindKnown[120], 1);
  ASSERT_NE(ItemAt(12, 25), nullptr);
  EXPECT_EQ(ItemAt(12, 25)->kind, 600);
  EXPECT_EQ(ItemAt(15, 8), nullptr);
  const ItemRecord* c = ItemAt(17, 24);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->containerIndex, block);
  EXPECT_EQ(c->containerFill, 2);
  EXPECT_EQ(gItemState.containers[block][1].kind, 640);
  EXPECT_EQ(gItemState.containers[block][2].kind, 130);
  EXPECT_EQ(gItemState.containers[block][1].identified, 1);
  EXPECT_EQ(gItemState.kindKnown[640], 1);
  EXPECT_EQ(gFloorState.floorItemCount, 3);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

TEST_F(HubFloor, StorageSurvivesADungeonTrip) {
  gHubState.storageLevel = 1;
  SetUpHubFloor();
  PutItem(130, 16, 21, 2);
  PutItem(600, 15, 8);  // dropped in the hotel: lost
  EnterDungeon1();
  ASSERT_EQ(gHeroState.area, 1);
  ASSERT_EQ(gFloorState.inHub, 0);
  EXPECT_EQ(gItemState.storedItemCount, 1);
  // The run ends; the hero is back.
  ResetRunState();
  SetUpHubFloor();
  const ItemRecord* kept = ItemAt(16, 21);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->kind, 130);
  EXPECT_EQ(kept->plus, 2);
  EXPECT_EQ(ItemAt(15, 8), nullptr);
  EXPECT_EQ(gFloorState.floorItemCount, 1);
}

TEST_F(HubFloor, AStoredContainerNeverSharesItsContents) {
  // The bag carries a container on block 5; the storage holds a copy naming
  // the same block, and a second stored container names it too.
  gItemState.inventoryCount = 1;
  gItemState.inventory[1].kind = 802;
  gItemState.inventory[1].containerIndex = 5;
  gItemState.inventory[1].containerFill = 1;
  gItemState.containers[5][1].kind = 640;
  gItemState.storageItems[1] = ItemRecord{};
  gItemState.storageItems[1].kind = 802;
  gItemState.storageItems[1].x = 16;
  gItemState.storageItems[1].y = 22;
  gItemState.storageItems[1].containerIndex = 5;
  gItemState.storageItems[1].containerFree = 2;
  gItemState.storageItems[1].containerFill = 1;
  gItemState.storageItems[2] = gItemState.storageItems[1];
  gItemState.storageItems[2].x = 17;
  gItemState.storageItems[3] = gItemState.storageItems[1];
  gItemState.storageItems[3].x = 18;
  gItemState.storageItems[3].containerIndex = 9;  // its own block
  gItemState.containers[9][1].kind = 641;
  gItemState.storedItemCount = 3;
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
  EXPECT_EQ(gItemState.containers[a->containerIndex][1].kind, 0);
  EXPECT_EQ(gItemState.containers[5][1].kind, 640);  // the bag's container keeps its things
  const ItemRecord* own = ItemAt(18, 22);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->containerIndex, 9);
  EXPECT_EQ(own->containerFill, 1);
  EXPECT_EQ(gItemState.containers[9][1].kind, 641);
}

TEST_F(HubFloor, BadStorageRecordsAreNotLaidOut) {
  gItemState.storageItems[1] = ItemRecord{};
  gItemState.storageItems[1].kind = 600;
  gItemState.storageItems[1].x = 200;  // off the map
  gItemState.storageItems[1].y = 22;
  gItemState.storageItems[2] = gItemState.storageItems[1];
  gItemState.storageItems[2].x = 16;
  gItemState.storageItems[3] = gItemState.storageItems[2];  // the same cell again
  gItemState.storageItems[3].kind = 601;
  gItemState.storageItems[4] = gItemState.storageItems[2];
  gItemState.storageItems[4].kind = 2000;  // no item kind: laid out, its kind not indexed
  gItemState.storageItems[4].x = 17;
  SetUpHubFloor();
  ASSERT_NE(ItemAt(16, 22), nullptr);
  ASSERT_NE(ItemAt(17, 22), nullptr);
  EXPECT_EQ(ItemAt(16, 22)->kind, 600);
  EXPECT_EQ(ItemAt(17, 22)->kind, 2000);
  EXPECT_EQ(gFloorState.floorItemCount, 2);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

// The opening as the story plays it leaves the hero reset on his start cell.
void OpeningStandIn() { ResetRunState(); }

TEST_F(HubFloor, ANewGameStartsInTheHub) {
  ResetShellSeams();
  gShellSeams.exitProgram = [](int) {};
  gShellSeams.openingScene = OpeningStandIn;
  gRunState.programState = kStateOpenSlot;
  // Whatever the last game left behind.
  gHeroState.area = 3;
  gHeroState.floor = 40;
  gFloorState.inHub = 0;
  gHeroState.heroX = 40;
  gHeroState.heroY = 30;
  gHubState.storageLevel = 3;
  OpenChosenSlot();
  EXPECT_EQ(gFloorState.inHub, 1);
  EXPECT_EQ(gHeroState.area, 0);
  EXPECT_EQ(gHeroState.floor, 0);
  EXPECT_EQ(gHeroState.heroX, 15);
  EXPECT_EQ(gHeroState.heroY, 8);
  EXPECT_EQ(Tile(15, 8), 1);
  EXPECT_EQ(StorageFloorCells(), 20);  // a new game's storage room is small
  EXPECT_EQ(TrapKindAt(15, 21), 96);
  EXPECT_EQ(gSoundState.currentTrack, 988);
  EXPECT_EQ(gFloorState.monsterCount, 0);
  EXPECT_FALSE(std::filesystem::exists("01.dat"));  // nothing is saved before play
  ResetShellSeams();
}

}  // namespace
