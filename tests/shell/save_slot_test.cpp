// Save slots: the game-state record, round trips, damaged files and the
// safety of the write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "stage/menus_state.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/save_slot.h"
#include "shell/shell_state.h"
#include "support/shell_fixture.h"
#include "support/scene_input.h"

namespace {

// Exercises saving, loading, listing and refusing of save slots with real files and the game's own
// global tables. FillWorld gives the globals valid patterned values, SaveGameSlot writes them out,
// ClearSlotState wipes them and LoadGameSlot brings them back; Snapshot flattens the record and
// the tables into one byte vector for comparing. The damage tests edit a good file at fixed
// offsets, or spoil a global before saving, and expect the load to return false, move the files
// aside and start a new game. Since the globals are shared, the order is fill, spoil, save, then
// load.
struct Table {
  const char* name;
  void* data;
  size_t bytes;
};

// Takes the size with sizeof, so it has to be given the array itself and not a pointer. It is
// undefined right after the list because the templates further down name a parameter T, and "T
// (&grid)" would be expanded as a call of this macro.
#define T(x) Table{#x, static_cast<void*>(&(x)), sizeof(x)}

// Every table a slot keeps besides the record.
std::vector<Table> SavedTables() {
  return {T(gItemState.companions),        T(gItemState.inventory),           T(gItemState.equippedAttackSlotMask),
          T(gItemState.equippedDefenceSlotMask), T(gItemState.equippedShotSlotMask), T(gItemState.equippedAbilitySlotMask),
          T(gItemState.kindKnown),         T(gItemState.kindNamed),           T(gFloorState.tileMap),
          T(gFloorState.roomMarks),         T(gFloorState.heroCellMark),        T(gFloorState.stairsGrid),
          T(gFloorState.automap),           T(gFloorState.roomVisited),         T(gFloorState.rooms),
          T(gFloorState.itemSpotMarks),     T(gFloorState.trapGrid),            T(gFloorState.shopkeeperSpawnMarks),
          T(gFloorState.floorItemGrid),     T(gFloorState.floorItems),          T(gFloorState.traps),
          T(gHubState.eventFlags),        T(gFloorState.monsterGrid),         T(gFloorState.monsters),
          T(gFloorState.roomCellKind),      T(gFloorState.layoutRows),          T(gMenuState.runRecords),
          T(gItemState.storageGrid),       T(gItemState.storageItems),        T(gItemState.containerInUse),
          T(gItemState.containers),        T(gItemState.abilityActive),       T(gItemState.bubbleItem),
          T(gMenuState.collected),         T(gMenuState.deathCausesSeen),     T(gFloorState.tileVariantGrid),
          T(gHubState.encyclopediaKinds), T(gItemState.containerTitleIndex), T(gHubState.catalogue),
          T(gFloorState.bandSpawnKinds),    T(gItemState.unidentifiedNames),   T(gItemState.unidentifiedContainerNames),
          T(gItemState.kindPlayerNames),   T(gItemState.containerPlayerNames), T(gRunState.recentNames)};
}

#undef T

void FillBytes(void* data, size_t bytes, unsigned seed) {
  // 31 * i alone repeats after 256 bytes; adding i >> 8 shifts each further stretch by one, so
  // blocks that moved or traded places show up in a comparison. With seed 3, byte 0 is 21 and byte
  // 256 is 22.
  auto* p = static_cast<uint8_t*>(data);
  for (size_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(i * 31 + seed * 7 + (i >> 8));
}

// The pattern goes in first and the fields a load checks are then overwritten with values in
// range. For i = 12 and seed 3 the kind is 159 and the ability count 1. Without onGrid, x and y
// keep their pattern bytes, as for bag and container items.
void FillItem(ItemRecord& item, int i, bool onGrid, unsigned seed) {
  FillBytes(&item, sizeof item, seed + i);
  item.kind = static_cast<int32_t>((i * 13 + seed) % 1005);
  item.abilityCount = i % 11;
  item.containerIndex = i % 80;
  for (int j = 0; j < 10; ++j) item.abilities[j] = (i + j * 7 + static_cast<int>(seed)) % 1005;
  if (onGrid) {
    item.x = i % 64;
    item.y = i % 50;
  }
}

// Entries cycle through 0..modulo - 1: with modulo 300 and seed 3, entry 0 is 3 and entry 297 is
// 0. The modulo must match what a load accepts; index 300 in the monster grid gets a slot refused.
template <typename T, size_t N>
void FillGrid(T (&grid)[N], int modulo, unsigned seed) {
  for (size_t i = 0; i < N; ++i) grid[i] = static_cast<T>((i + seed) % modulo);
}

template <size_t N, size_t W>
void FillNames(char (&names)[N][W], unsigned seed) {
  for (size_t i = 0; i < N; ++i) {
    for (size_t j = 0; j + 1 < W; ++j) names[i][j] = static_cast<char>('A' + (i + j + seed) % 26);
    names[i][W - 1] = '\0';
  }
}

// Puts distinct, valid values into every saved variable and table.
void FillWorld(unsigned seed) {
  // The record is filled as raw bytes and then corrected at fixed offsets, because pattern bytes
  // could give counts and positions that a load refuses. The corrections have to stay ahead of
  // RestoreFromStateRecord, which spreads the record over the live variables.
  FillBytes(gShellState.gameStateRecord.bytes, kStateRecordBytes, seed);
  auto put32 = [](int offset, int32_t v) { std::memcpy(gShellState.gameStateRecord.bytes + offset, &v, 4); };
  put32(60, 123);  // counts and indices within their tables
  put32(64, 298);
  put32(68, 17);
  put32(76, 5);
  put32(96, 3);
  put32(100, 20);
  put32(148, 7);
  put32(220, 19);
  put32(424, 399);
  put32(432, 49);
  put32(500, 1000);
  uint8_t* b = gShellState.gameStateRecord.bytes;
  b[642] = 42;
  b[651] = 63;
  b[652] = 49;
  b[660] = 0;  // the hero-hidden byte is always written 0
  b[664] = 12;
  b[665] = 9;
  b[670] = 3;
  b[723] = 8;
  b[732] = 0;  // no title book
  MonsterRecord carried{};
  FillBytes(&carried, sizeof carried, seed + 5);
  carried.kind = 77;
  std::memcpy(b + 736, &carried, sizeof carried);
  RestoreFromStateRecord();

  FillBytes(gItemState.companions, sizeof gItemState.companions, seed + 1);
  for (int i = 0; i < kCompanionRecords; ++i) gItemState.companions[i].kind = (i * 31 + static_cast<int>(seed)) % 250;
  for (int i = 0; i < kInventoryRecords; ++i) FillItem(gItemState.inventory[i], i, false, seed);
  FillBytes(&gItemState.equippedAttackSlotMask, 4, seed + 2);
  FillBytes(&gItemState.equippedDefenceSlotMask, 4, seed + 3);
  FillBytes(&gItemState.equippedShotSlotMask, 4, seed + 4);
  FillBytes(&gItemState.equippedAbilitySlotMask, 4, seed + 5);
  FillBytes(gItemState.kindKnown, sizeof gItemState.kindKnown, seed + 6);
  FillBytes(gItemState.kindNamed, sizeof gItemState.kindNamed, seed + 7);
  FillGrid(gFloorState.tileMap, 15, seed);
  FillBytes(gFloorState.roomMarks, sizeof gFloorState.roomMarks, seed + 8);
  FillBytes(gFloorState.heroCellMark, sizeof gFloorState.heroCellMark, seed + 9);
  FillBytes(gFloorState.stairsGrid, sizeof gFloorState.stairsGrid, seed + 10);
  FillBytes(gFloorState.automap, sizeof gFloorState.automap, seed + 11);
  FillBytes(gFloorState.roomVisited, sizeof gFloorState.roomVisited, seed + 12);
  for (int i = 0; i < kRoomRecords; ++i) {
    gFloorState.rooms[i].lastExit = static_cast<int16_t>(i % 5);
    gFloorState.rooms[i].lastExitPad = static_cast<int16_t>(i);
    for (int e = 0; e < 4; ++e) gFloorState.rooms[i].exits[e] = {static_cast<int16_t>((i + e) % 64), static_cast<int16_t>((i * e) % 50)};
  }
  FillBytes(gFloorState.itemSpotMarks, sizeof gFloorState.itemSpotMarks, seed + 13);
  FillGrid(gFloorState.trapGrid, 300, seed);
  FillBytes(gFloorState.shopkeeperSpawnMarks, sizeof gFloorState.shopkeeperSpawnMarks, seed + 14);
  FillGrid(gFloorState.floorItemGrid, 300, seed + 1);
  for (int i = 0; i < kMaxFloorItems; ++i) FillItem(gFloorState.floorItems[i], i, true, seed + 1);
  for (int i = 0; i < kMaxTraps; ++i) {
    FillBytes(&gFloorState.traps[i], sizeof gFloorState.traps[i], seed + i);
    gFloorState.traps[i].kind = i % 100;
    gFloorState.traps[i].x = i % 64;
    gFloorState.traps[i].y = i % 50;
  }
  FillBytes(gHubState.eventFlags, sizeof gHubState.eventFlags, seed + 15);
  FillGrid(gFloorState.monsterGrid, 300, seed + 2);
  for (int i = 0; i < kMaxMonsters; ++i) {
    FillBytes(&gFloorState.monsters[i], sizeof gFloorState.monsters[i], seed + i);
    gFloorState.monsters[i].kind = static_cast<int16_t>(i % 250);
    gFloorState.monsters[i].kindParam = i % 250;
    gFloorState.monsters[i].x = static_cast<int8_t>(i % 64);
    gFloorState.monsters[i].y = static_cast<int8_t>(i % 50);
  }
  FillBytes(gFloorState.roomCellKind, sizeof gFloorState.roomCellKind, seed + 16);
  FillBytes(gFloorState.layoutRows, sizeof gFloorState.layoutRows, seed + 17);
  FillBytes(gMenuState.runRecords, sizeof gMenuState.runRecords, seed + 18);
  FillGrid(gItemState.storageGrid, 50, seed + 3);
  for (int i = 0; i < kStorageRecords; ++i) FillItem(gItemState.storageItems[i], i, true, seed + 2);
  FillBytes(gItemState.containerInUse, sizeof gItemState.containerInUse, seed + 19);
  for (int blk = 0; blk < kContainerBlocks; ++blk) {
    for (int r = 0; r < kContainerBlockRecords; ++r) FillItem(gItemState.containers[blk][r], blk * 21 + r, false, seed + 3);
  }
  FillBytes(gItemState.abilityActive, sizeof gItemState.abilityActive, seed + 20);
  FillItem(gItemState.bubbleItem, 5, false, seed + 4);
  FillBytes(gMenuState.collected, sizeof gMenuState.collected, seed + 21);
  FillBytes(gMenuState.deathCausesSeen, sizeof gMenuState.deathCausesSeen, seed + 22);
  FillBytes(gFloorState.tileVariantGrid, sizeof gFloorState.tileVariantGrid, seed + 23);
  FillGrid(gHubState.encyclopediaKinds, 250, seed + 4);
  // Without a title book the indexes are cleared on loading.
  std::memset(gItemState.containerTitleIndex, 0, sizeof gItemState.containerTitleIndex);
  FillBytes(gHubState.catalogue, sizeof gHubState.catalogue, seed + 25);
  FillGrid(gFloorState.bandSpawnKinds, 250, seed + 5);
  FillNames(gItemState.unidentifiedNames, seed);
  FillNames(gItemState.unidentifiedContainerNames, seed + 1);
  FillNames(gItemState.kindPlayerNames, seed + 2);
  FillNames(gItemState.containerPlayerNames, seed + 3);
  FillNames(gRunState.recentNames, seed + 4);
}

std::vector<uint8_t> Snapshot() {
  std::vector<uint8_t> out;
  // Gathers the live variables into the record before it is copied; without this call the snapshot
  // would hold whatever the record last contained. Taking a snapshot therefore overwrites
  // gameStateRecord.
  FillStateRecord();
  out.insert(out.end(), gShellState.gameStateRecord.bytes, gShellState.gameStateRecord.bytes + kStateRecordBytes);
  for (const Table& t : SavedTables()) {
    const auto* p = static_cast<const uint8_t*>(t.data);
    out.insert(out.end(), p, p + t.bytes);
  }
  return out;
}

class SaveSlotTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // SaveGameSlot writes nothing while the title is active or the program is in a state such as 0
    // or 98, so without these two lines the tests that save could find no file.
    gRunState.titleActive = 0;
    gRunState.programState = kStatePlay;
  }

  // Saves a filled world in slot 1 and returns its file.
  std::string SaveFilledSlot(unsigned seed = 3) {
    FillWorld(seed);
    gRunState.saveSlot = 1;
    SaveGameSlot();
    return ReadFile("01.dat");
  }
};

// Walks the rows with a running offset: each has to begin where the one before ended, so the table
// has neither gaps nor overlaps up to byte 736. Rows without a name count towards the offset but
// are left out of the name and variable checks.
TEST_F(SaveSlotTest, RecordRowsCoverTheRecordOnceInOrder) {
  int count = 0;
  const StateRecordRow* rows = StateRecordRows(&count);
  int at = 0;
  std::set<std::string> names;
  std::set<const void*> variables;
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(rows[i].offset, at) << "row " << i;
    at += rows[i].bytes;
    if (rows[i].name != nullptr) {
      EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
      // Each named row points at its own variable, but the hero-hidden byte.
      EXPECT_EQ(rows[i].variable == nullptr, std::string(rows[i].name) == "gHeroHidden") << rows[i].name;
      if (rows[i].variable != nullptr) {
        EXPECT_TRUE(variables.insert(rows[i].variable).second) << rows[i].name;
        EXPECT_GT(rows[i].variableBytes, 0) << rows[i].name;
      }
    }
  }
  for (int i = 0; i < count; ++i) {
    // Continuous offsets and distinct variables would still hold if two variables of equal width
    // traded places, so one known pair is pinned: offset 40 belongs to the hero's HP.
    if (rows[i].offset == 40) {
      EXPECT_EQ(rows[i].variable, &gHeroState.heroHp);
    }
  }
  EXPECT_EQ(at, 736);  // the carried monster fills 736..819
}

TEST_F(SaveSlotTest, EverySavedValueRoundTripsAndTheFilesHaveTheirExactSizes) {
  FillWorld(3);
  gItemState.titleBookCount = 2;
  // FillWorld leaves these indexes at zero; here they take part. The 120 bytes in "01e.dat" are
  // two titles of 60 bytes, just what titleBookCount asks for, so the load has no cause to clear
  // the indexes.
  FillBytes(gItemState.containerTitleIndex, sizeof gItemState.containerTitleIndex, 24);
  WriteFile("01e.dat", std::string(120, 'b'));
  const std::vector<uint8_t> before = Snapshot();
  SaveGameSlot();
  EXPECT_EQ(FileSize("01.dat"), static_cast<long long>(kSaveFileBytes));
  EXPECT_EQ(FileSize("01n.dat"), static_cast<long long>(kNamesFileBytes));
  ClearSlotState();
  // Shows that the clear really changed the state; otherwise the comparison after the load would
  // pass even if LoadGameSlot restored nothing.
  ASSERT_NE(Snapshot(), before);
  gRunState.saveSlot = 1;
  ASSERT_TRUE(LoadGameSlot());
  const std::vector<uint8_t> after = Snapshot();
  ASSERT_EQ(after.size(), before.size());
  // Finds the first differing byte so that a failure gives an offset. One below kStateRecordBytes
  // lies in the record; a higher one is traced by adding up the table sizes in the order of
  // SavedTables.
  size_t firstDiff = 0;
  while (firstDiff < after.size() && after[firstDiff] == before[firstDiff]) ++firstDiff;
  EXPECT_EQ(firstDiff, after.size()) << "first difference at byte " << firstDiff;
}

TEST_F(SaveSlotTest, HeroHiddenAlwaysComesBackZero) {
  FillWorld(4);
  gHeroState.heroHidden = 1;
  SaveGameSlot();
  ASSERT_TRUE(LoadGameSlot());
  EXPECT_EQ(gHeroState.heroHidden, 0);
}

TEST_F(SaveSlotTest, SlotNumberChoosesTheFiles) {
  for (int slot : {2, 3}) {
    FillWorld(slot);
    gRunState.saveSlot = static_cast<uint8_t>(slot);
    SaveGameSlot();
  }
  EXPECT_TRUE(FileExists("02.dat"));
  EXPECT_TRUE(FileExists("03n.dat"));
  EXPECT_FALSE(FileExists("01.dat"));
  char name[16];
  // Slot numbers outside 1..3 are pulled to the nearest end, so 0 names slot 1 and 9 names slot 3.
  // The last argument is a suffix: ".dat" for the slot, "n.dat" for the names, "e.dat" for the
  // title book.
  SlotFileName(name, 0, ".dat");
  EXPECT_STREQ(name, "01.dat");
  SlotFileName(name, 9, "e.dat");
  EXPECT_STREQ(name, "03e.dat");
}

TEST_F(SaveSlotTest, SavesAreRefusedOutsidePlay) {
  struct Case {
    const char* what;
    uint8_t title;
    int32_t state;
    int area;
  } cases[] = {{"title active", 1, 99, 0}, {"state 0", 0, 0, 0}, {"state 98", 0, 98, 0}, {"puzzle", 0, 99, 99}};
  for (const Case& c : cases) {
    gRunState.titleActive = c.title;
    gRunState.programState = c.state;
    gHeroState.area = c.area;
    SaveGameSlot();
    EXPECT_FALSE(FileExists("01.dat")) << c.what;
    EXPECT_FALSE(FileExists("01n.dat")) << c.what;
  }
}

// Damaged files: each is refused, kept aside untouched, and a new game begins.
TEST_F(SaveSlotTest, DamagedFilesAreRefusedAndKeptAside) {
  const std::string good = SaveFilledSlot();
  ASSERT_EQ(good.size(), kSaveFileBytes);
  auto flip = [&good](size_t at) {
    std::string s = good;
    s[at] = static_cast<char>(s[at] ^ 0x20);
    return s;
  };
  // Uses memcpy because the offsets need not be multiples of 4; 124382 leaves 2. The low byte
  // comes first in the file, so 0x7F7F0003 becomes 03 00 7F 7F: kind 3, then 127 for both x and y,
  // outside the 64 by 50 grid.
  auto put32 = [&good](size_t at, int32_t v) {
    std::string s = good;
    std::memcpy(&s[at], &v, 4);
    return s;
  };
  // An offset is a table's start plus record size times index plus the field's place: 124382 + 84
  // * 5 + 52 = 124854 is the kind of monster 5. The monster grid at 111582 takes 64 * 50 entries
  // of 4 bytes and so ends at 124382, where the monsters begin. Resizing a table shifts the later
  // numbers, here and in other tests.
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"head byte", flip(100)},
      {"head byte 831", flip(831)},
      {"key", flip(833)},
      {"inventory check", flip(837)},
      {"floor-item check", flip(841)},
      {"inventory byte", flip(972 + 500)},
      {"floor-item byte", flip(68282 + 1000)},
      {"event check", flip(14999)},
      {"event flag", flip(111482 + 5)},
      {"truncated", good.substr(0, good.size() - 1)},
      {"truncated to the head", good.substr(0, 836)},
      {"one byte too long", good + "x"},
      {"empty", ""},
      {"monster kind 300", put32(124382 + 84 * 5 + 52, 300)},
      {"monster off the grid", put32(124382 + 84 * 7 + 52, 0x7F7F0003)},
      {"trap kind 100", put32(104282 + 24 * 2, 100)},
      {"monster grid index 300", put32(111582 + 4 * 10, 300)},
      {"storage grid index 50", put32(222802 + 4 * 10, 50)},
      {"encyclopedia kind -1", put32(451142, 0x0000FFFF)},
  };
  AutoConfirm player;  // through the opening each refusal starts
  for (const Case& c : cases) {
    std::remove("01.dat.damaged");
    std::remove("01n.dat.damaged");
    WriteFile("01.dat", c.file);
    WriteFile("01n.dat", "names");
    // Non-zero marks that the refused load has to wipe; the checks for 0 further down would prove
    // nothing without them.
    gItemState.companions[2].kind = 99;
    gHubState.eventFlags[3] = 7;
    gHubState.bankBalance = 5000;
    const size_t boxes = KitHeadlessMessageBoxes().size();
    EXPECT_FALSE(LoadGameSlot()) << c.what;
    EXPECT_EQ(ReadFile("01.dat.damaged"), c.file) << c.what;
    EXPECT_EQ(ReadFile("01n.dat.damaged"), "names") << c.what;
    // The player is told, with the name the file was kept under, before the
    // new game begins.
    ASSERT_GT(KitHeadlessMessageBoxes().size(), boxes) << c.what;
    EXPECT_NE(KitHeadlessMessageBoxes()[boxes].find("01.dat.damaged"), std::string::npos) << c.what;
    // The damaged file is kept aside; the new game's hub set-up saves a fresh slot.
    EXPECT_NE(ReadFile("01.dat"), c.file) << c.what;
    // The new game inherits nothing.
    EXPECT_EQ(gItemState.companions[2].kind, 0) << c.what;
    EXPECT_EQ(gHubState.eventFlags[3], 0) << c.what;
    EXPECT_EQ(gHubState.bankBalance, 0) << c.what;
    EXPECT_NE(TraceIndex("PlayOpeningScene"), -1) << c.what;
    EXPECT_GT(TraceIndex("SetUpHubFloor"), TraceIndex("PlayOpeningScene")) << c.what;
    gTraceLog.clear();
  }
}

// Each damage is kept under a number of its own: earlier copies, and files
// that only one of the pair left, are never written over.
TEST_F(SaveSlotTest, LaterDamagedCopiesAreNumberedAndNeverOverwriteEarlierOnes) {
  // The plain name is taken by a pair and number 2 by a names file alone. A slot and its names
  // share one number, so 2 is passed over although "01.dat.damaged2" is free, and the two cases
  // get 3 and 4.
  WriteFile("01.dat.damaged", "first");
  WriteFile("01n.dat.damaged", "first names");
  WriteFile("01n.dat.damaged2", "stray names");
  struct Case {
    const char* slotFile;
    const char* keptAs;
    const char* namesKeptAs;
  } cases[] = {
      {"second", "01.dat.damaged3", "01n.dat.damaged3"},
      {"third", "01.dat.damaged4", "01n.dat.damaged4"},
  };
  for (const Case& c : cases) {
    WriteFile("01.dat", c.slotFile);
    WriteFile("01n.dat", std::string(c.slotFile) + " names");
    const size_t boxes = KitHeadlessMessageBoxes().size();
    EXPECT_FALSE(LoadGameSlot()) << c.slotFile;
    EXPECT_EQ(ReadFile(c.keptAs), c.slotFile);
    EXPECT_EQ(ReadFile(c.namesKeptAs), std::string(c.slotFile) + " names");
    ASSERT_GT(KitHeadlessMessageBoxes().size(), boxes) << c.slotFile;
    EXPECT_NE(KitHeadlessMessageBoxes()[boxes].find(c.keptAs), std::string::npos) << c.slotFile;
    std::remove("01.dat");  // the new game's save
  }
  EXPECT_EQ(ReadFile("01.dat.damaged"), "first");
  EXPECT_EQ(ReadFile("01n.dat.damaged"), "first names");
  EXPECT_EQ(ReadFile("01n.dat.damaged2"), "stray names");
  EXPECT_FALSE(FileExists("01.dat.damaged2"));
}

TEST_F(SaveSlotTest, ValuesOutOfRangeInTheLiveStateMakeTheSlotDamaged) {
  // The state is spoiled before saving, so the game itself writes the file and its checksums
  // match. Only the range tests on loading are left to refuse it. Several values sit one past
  // their end, such as column 64 where 0..63 are valid, or ability count 11 where ten are stored.
  struct Case {
    const char* what;
    void (*spoil)();
  } cases[] = {
      {"bag item kind 2000", [] { gItemState.inventory[4].kind = 2000; }},
      {"ability id -3", [] { gItemState.inventory[6].abilities[2] = -3; }},
      {"ability count 11", [] { gItemState.inventory[6].abilityCount = 11; }},
      {"container block 80", [] { gItemState.containers[3][4].containerIndex = 80; }},
      {"floor item off the grid", [] { gFloorState.floorItems[12].x = 64; }},
      {"hero column 64", [] { gHeroState.heroX = 64; }},
      {"bag count 21", [] { gItemState.inventoryCount = 21; }},
      {"monster count 300", [] { gFloorState.monsterCount = 300; }},
      {"area 8", [] { gHeroState.area = 8; }},
      {"carried monster kind 250", [] { gHeroState.carriedMonster.kind = 250; }},
      {"companion kind -1", [] { gItemState.companions[3].kind = -1; }},
  };
  AutoConfirm player;  // through the opening each refusal starts
  for (const Case& c : cases) {
    std::remove("01.dat.damaged");
    std::remove("01n.dat.damaged");
    FillWorld(7);
    c.spoil();
    gRunState.saveSlot = 1;
    SaveGameSlot();
    ASSERT_TRUE(FileExists("01.dat")) << c.what;
    EXPECT_FALSE(LoadGameSlot()) << c.what;
    EXPECT_TRUE(FileExists("01.dat.damaged")) << c.what;
  }
}

TEST_F(SaveSlotTest, UncheckedTablesMayChangeWithoutTheSlotBeingRefused) {
  std::string file = SaveFilledSlot();
  // Neither byte is under a checksum or a range test, so the change loads as it stands. The live
  // table holds 194 here, from (10 * 31 + 20 * 7) mod 256, so a 'Q' found afterwards came from the
  // file.
  file[149602 + 10] = 'Q';  // a character of the layout picture
  file[844 + 5] ^= 1;       // a companion's level
  WriteFile("01.dat", file);
  EXPECT_TRUE(LoadGameSlot());
  EXPECT_EQ(gFloorState.layoutRows[0][10], 'Q');
}

TEST_F(SaveSlotTest, AFailedWriteLeavesThePreviousSlotWhole) {
  const std::string good = SaveFilledSlot(3);
  // A directory of that name makes opening the temporary file for writing fail. The old slot
  // survives because new content goes to the temporary file first and not straight into "01.dat".
  ASSERT_EQ(mkdir("01.dat.tmp", 0755), 0);  // the temporary file cannot be made
  FillWorld(9);
  SaveGameSlot();
  EXPECT_EQ(ReadFile("01.dat"), good);
  rmdir("01.dat.tmp");
  ClearSlotState();
  ASSERT_TRUE(LoadGameSlot());
  FillWorld(3);
  // Rebuilds the state that the file was saved from. The snapshot includes kindPlayerNames, which
  // comes from "01n.dat", so the failed save must have left that file alone too. The clear that
  // follows keeps these values from passing for loaded ones.
  std::vector<uint8_t> expected = Snapshot();
  ClearSlotState();
  ASSERT_TRUE(LoadGameSlot());
  EXPECT_EQ(Snapshot(), expected);
}

TEST_F(SaveSlotTest, AProcessKilledWhileSavingLeavesALoadableSlot) {
  SaveFilledSlot(3);
  pid_t child = fork();
  // On failure fork returns -1, and kill with -1 would signal every process this user may signal,
  // so the test has to stop here.
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child saves without end, each time with a new seed, and so does not return into the test
    // runner. The kill after 0.3 seconds can land at any point of a write.
    for (unsigned seed = 10;; ++seed) {
      FillWorld(seed);
      SaveGameSlot();
    }
  }
  usleep(300 * 1000);
  kill(child, SIGKILL);
  int status = 0;
  // Waiting makes sure the child is gone before the files are read. The surviving slot may come
  // from any seed, so the test checks that it loads and has its full size, not what it contains.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ClearSlotState();
  EXPECT_TRUE(LoadGameSlot());
  EXPECT_EQ(FileSize("01.dat"), static_cast<long long>(kSaveFileBytes));
}

TEST_F(SaveSlotTest, MissingOrWrongSizedNamesFileKeepsTheNameTables) {
  SaveFilledSlot(3);
  // Changed after the save, so "kept" is still there only if the load leaves the table alone. A
  // missing or wrong-sized names file does not make the slot itself fail.
  std::strcpy(gItemState.kindPlayerNames[0], "kept");
  std::remove("01n.dat");
  ASSERT_TRUE(LoadGameSlot());
  EXPECT_STREQ(gItemState.kindPlayerNames[0], "kept");
  WriteFile("01n.dat", std::string(100, 'z'));
  ASSERT_TRUE(LoadGameSlot());
  EXPECT_STREQ(gItemState.kindPlayerNames[0], "kept");
}

TEST_F(SaveSlotTest, TitleBookCounts) {
  // A file shorter than the count keeps the titles it holds; only the block
  // indexes past them are cleared.
  struct Case {
    int count;
    size_t fileTitles;
    int expectedCount;
    int index7After;  // block 7 names record 2, block 8 record 9
    int index8After;
  } cases[] = {{100, 100, 100, 2, 9}, {120, 120, 99, 2, 9}, {3, 2, 2, 2, 0},
               {12, 0, 0, 0, 0},      {0, 5, 0, 0, 0},      {200, 200, 0, 0, 0}};
  for (const Case& c : cases) {
    FillWorld(3);
    // In the row {3, 2, 2, 2, 0} the slot asks for 3 titles and the file holds 2, so the count
    // drops to 2; index 2 still has a title and stays, index 9 has none and becomes 0. A count of
    // 120 comes back as 99 and one of 200 as 0, even though the file holds that many titles.
    gItemState.titleBookCount = static_cast<uint8_t>(c.count);
    gItemState.containerTitleIndex[7] = 2;
    gItemState.containerTitleIndex[8] = 9;
    SaveGameSlot();
    WriteFile("01e.dat", std::string(c.fileTitles * 60, 't'));
    ASSERT_TRUE(LoadGameSlot()) << c.count;
    EXPECT_EQ(gItemState.titleBookCount, c.expectedCount) << c.count;
    EXPECT_EQ(gItemState.containerNames != nullptr, c.expectedCount > 0) << c.count;
    EXPECT_EQ(gItemState.containerTitleIndex[7], c.index7After) << c.count;
    EXPECT_EQ(gItemState.containerTitleIndex[8], c.index8After) << c.count;
    if (c.expectedCount > 0) {
      // A title takes 60 bytes and its last one is forced to zero, although the file has 't'
      // there. For a count of 2 the checks look at bytes 118 and 119.
      EXPECT_EQ(gItemState.containerNames[(c.expectedCount - 1) * 60 + 58], 't') << c.count;
      EXPECT_EQ(gItemState.containerNames[(c.expectedCount - 1) * 60 + 59], '\0') << c.count;
    }
  }
}

TEST_F(SaveSlotTest, SummariesComeFromEachSlotsHead) {
  FillWorld(3);
  gHeroState.area = 3;
  gFloorState.floorEventState = 4;
  gHeroState.deathCount = 12;
  gHeroState.floor = 7;
  gRunState.saveSlot = 2;
  SaveGameSlot();
  ReadSlotSummaries();
  EXPECT_EQ(gShellState.slotSummaries[1].present, 0);
  EXPECT_EQ(gShellState.slotSummaries[2].present, 1);
  EXPECT_EQ(gShellState.slotSummaries[2].damaged, 0);
  EXPECT_EQ(gShellState.slotSummaries[2].deathCount, 12);
  EXPECT_EQ(gShellState.slotSummaries[2].floor, 7);
  EXPECT_STREQ(gShellState.slotSummaries[2].location, kLocationNames[4]);
  EXPECT_EQ(gShellState.slotSummaries[3].present, 0);
}

// A slot the game could not load is listed as damaged, never with numbers
// read from it.
TEST_F(SaveSlotTest, SummariesOfDamagedSlotsShowNothingReadFromThem) {
  FillWorld(3);
  gHeroState.deathCount = 12;
  gHeroState.floor = 7;
  gRunState.saveSlot = 2;
  SaveGameSlot();
  const std::string good = ReadFile("02.dat");
  auto flip = [&good](size_t at) {
    std::string s = good;
    s[at] = static_cast<char>(s[at] ^ 0x40);
    return s;
  };
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"truncated", good.substr(0, good.size() - 1)},
      {"truncated to its head", good.substr(0, 900)},
      {"empty", ""},
      {"head byte flipped", flip(500)},
      {"key flipped", flip(832)},
      {"bag check failing", flip(972 + 40)},
      {"monster kind out of range", [&good] {
         // The monster table is under no checksum, so this file fails on range alone. Listing it
         // as damaged needs the same full test that a load makes, not just a look at the head.
         std::string s = good;
         const int32_t kind = 300;
         std::memcpy(&s[124382 + 84 * 5 + 52], &kind, 4);
         return s;
       }()},
  };
  for (const Case& c : cases) {
    WriteFile("02.dat", c.file);
    ReadSlotSummaries();
    const SlotSummary& s = gShellState.slotSummaries[2];
    EXPECT_EQ(s.present, 1) << c.what;
    EXPECT_EQ(s.damaged, 1) << c.what;
    EXPECT_EQ(s.deathCount, 0) << c.what;
    EXPECT_EQ(s.floor, 0) << c.what;
    EXPECT_EQ(s.clearFlags, 0) << c.what;
    EXPECT_EQ(s.clearStage, 0) << c.what;
    EXPECT_EQ(s.location[0], '\0') << c.what;
    // Listed damaged is the same as refused by a load.
    gRunState.saveSlot = 2;
    // The load comes after the summary because a refusal moves "02.dat" aside. The kept copies are
    // then removed so that the next case starts from the plain name again.
    EXPECT_FALSE(LoadGameSlot()) << c.what;
    std::remove("02.dat.damaged");
    std::remove("02n.dat.damaged");
  }
}

TEST_F(SaveSlotTest, ScramblingLayersAreSelfInverseAndChecksumsAreWordSums) {
  alignas(16) uint8_t block[64];
  for (int i = 0; i < 64; ++i) block[i] = static_cast<uint8_t>(i);
  ScrambleBlocksXor(block, 64, 0x12345678u);
  EXPECT_NE(block[0], 0);
  EXPECT_NE(std::memcmp(block, block + 16, 16), 0);  // the mask steps between blocks
  ScrambleBlocksXor(block, 64, 0x12345678u);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(block[i], i);
  const uint8_t words[8] = {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
  // Read as little-endian 32-bit words these are 1 and 0xFFFFFFFF; their sum is 2^32, which wraps
  // to 0 in the unsigned total.
  EXPECT_EQ(SumInt32Blocks(words, 8), 0u);
}

}  // namespace

namespace {

// Random damage to the tables no checksum covers: a slot either loads with
// every index inside its table, or is refused; never a crash (run under the
// sanitizers).
TEST_F(SaveSlotTest, RandomDamageToUncheckedTablesNeverLeavesAnIndexOutOfRange) {
  const std::string good = SaveFilledSlot(3);
  // A fixed start value gives the same damage on every run, so a failure can be repeated. The low
  // bits of such a generator repeat quickly, hence the shift by 8.
  unsigned state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return state >> 8;
  };
  int loaded = 0, refused = 0;
  for (int round = 0; round < 60; ++round) {
    std::string file = good;
    int edits = 1 + static_cast<int>(next() % 8);
    for (int e = 0; e < edits; ++e) {
      size_t at = 111582 + next() % (kSaveFileBytes - 111582);  // past the event flags
      file[at] = static_cast<char>(next());
    }
    WriteFile("01.dat", file);
    if (LoadGameSlot()) {
      ++loaded;
      for (const MonsterRecord& m : gFloorState.monsters) {
        ASSERT_TRUE(m.kind >= 0 && m.kind < 250);
        if (m.kind != 0) {
          ASSERT_TRUE(m.x >= 0 && m.x < 64 && m.y >= 0 && m.y < 50);
        }
      }
      for (int v : gFloorState.monsterGrid) ASSERT_TRUE(v >= 0 && v < 300);
      for (int v : gItemState.storageGrid) ASSERT_TRUE(v >= 0 && v < 50);
      for (const auto& block : gItemState.containers) {
        for (const ItemRecord& item : block) ASSERT_TRUE(item.kind >= 0 && item.kind < 1005);
      }
    } else {
      ++refused;
    }
  }
  // Both outcomes have to occur within the 60 rounds; if every file were refused, the index checks
  // above would not run at all.
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
