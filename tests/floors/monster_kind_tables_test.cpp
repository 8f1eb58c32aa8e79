// The floor monster-kind tables: their integrity against the catalogue, and
// the choosers (floor tables, dungeon 4, events, the informant's list, the
// band kinds, the image preload).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "floors/floors_state.h"
#include "floors/monster_fixture.h"
#include "floors/monster_images.h"
#include "floors/monster_kind_tables.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "kit/kit.h"

namespace {

// Each test starts from a reset world. The helpers are static and work on the shared globals, and
// KindsDrawn leaves area, floor and event state set to its arguments for whatever follows in the
// test.
class MonsterKindTables : public ::testing::Test {
 protected:
  void SetUp() override { ResetMonsterWorld(); }

  // Every kind PickSpawnKind yields over many seeds.
  static std::set<int> KindsDrawn(int area, int floor, int eventState = 0, int draws = 400) {
    gHeroState.area = area;
    gHeroState.floor = floor;
    gFloorState.floorEventState = eventState;
    std::set<int> kinds;
    // Seeding from area and floor makes a run repeatable, e.g. 3099 for dungeon 3 floor 99. With
    // 400 draws, a kind holding one entry in seven is missed with a chance of (6/7)^400,
    // practically never.
    KitSeedRand(static_cast<unsigned>(area * 1000 + floor));
    for (int i = 0; i < draws; ++i) {
      // -1 is no monster kind, so a chooser that wrote nothing would show up as -1 in the set
      // instead of hiding behind the previous draw.
      gFloorState.spawnKind = -1;
      PickSpawnKind();
      kinds.insert(gFloorState.spawnKind);
    }
    return kinds;
  }
  static std::vector<int> FloorKindsList() {
    std::vector<int> out;
    for (int k : gFloorState.floorKinds) {
      if (k == 0) break;
      out.push_back(k);
    }
    return out;
  }
};

// A two-dimensional table seen as flat memory: row r starts at rows + r * width, and counts[r]
// tells how many of its entries are in use.
struct TableView {
  const char* name;
  const int32_t* rows;
  const int32_t* counts;
  int rowCount, width;
};

std::vector<TableView> AllTables() {
  // The event table is entered at row 1, skipping row 0, so its pointers and its row count are
  // shifted together and the printed row r + 1 is the event state.
  return {
      {"D1", &kFloorKindListsD1[0][0], kFloorKindCountsD1, kLastListedFloorD1, kFloorKindRowWidthD1},
      {"D2", &kFloorKindListsD2[0][0], kFloorKindCountsD2, kLastListedFloorD2, kFloorKindRowWidth},
      {"D3", &kFloorKindListsD3[0][0], kFloorKindCountsD3, kLastListedFloorD3, kFloorKindRowWidth},
      {"D5", &kFloorKindListsD5[0][0], kFloorKindCountsD5, kLastListedFloorD5, kFloorKindRowWidth},
      {"D6", &kFloorKindListsD6[0][0], kFloorKindCountsD6, kLastListedFloorD6, kFloorKindRowWidth},
      {"D4 floors", &kDungeon4FloorLists[0][0], kDungeon4FloorCounts, kDungeon4ListedFloors, kDungeon4ListWidth},
      {"events", &kEventKindLists[1][0], kEventKindCounts + 1, kEventKindStates - 1, kEventKindWidth},
  };
}

// ---- Integrity -------------------------------------------------------------

TEST_F(MonsterKindTables, EveryRowUsesItsCountAndOnlyFilledCatalogueRows) {
  // The range test comes first, so a wrong kind is not used as an index into the catalogue.
  auto filled = [](int k) { return k >= 1 && k <= kLastFilledMonsterKind && gCatalogueState.monsterKinds[k].maxHp > 0; };
  for (const TableView& t : AllTables()) {
    for (int r = 0; r < t.rowCount; ++r) {
      SCOPED_TRACE(std::string(t.name) + " row " + std::to_string(r + 1));
      const int32_t* row = t.rows + r * t.width;
      const int n = t.counts[r];
      ASSERT_GE(n, 1);
      ASSERT_LE(n, t.width);
      // Count and row check each other: a count too large runs into the zero padding, which is not
      // a filled kind, and one too small leaves a nonzero entry past it.
      for (int i = 0; i < t.width; ++i) {
        if (i < n) {
          EXPECT_TRUE(filled(row[i])) << "entry " << i << " kind " << row[i];
        } else {
          EXPECT_EQ(row[i], 0) << "entry " << i << " lies past the count";
        }
      }
    }
  }
  const std::pair<const int32_t*, int> deep[] = {
      {kDungeon4DeepListA, kDungeon4DeepCountA}, {kDungeon4DeepListB, kDungeon4DeepCountB},
      {kDungeon4DeepListC, kDungeon4DeepCountC}};
  for (const auto& [list, n] : deep)
    for (int i = 0; i < n; ++i) EXPECT_TRUE(filled(list[i])) << "deep list entry " << i;
  for (int slot = 1; slot <= kBandSlots; ++slot)
    for (int d = 0; d < 10; ++d) EXPECT_TRUE(filled(kBandKindTable[slot][d])) << slot << "/" << d;
}

TEST_F(MonsterKindTables, RowLengths) {
  EXPECT_EQ(std::vector<int>(kFloorKindCountsD1, kFloorKindCountsD1 + 13),
            (std::vector<int>{2, 3, 4, 4, 4, 4, 5, 4, 5, 6, 6, 3, 1}));
  EXPECT_EQ(std::vector<int>(kDungeon4FloorCounts, kDungeon4FloorCounts + 9),
            (std::vector<int>{13, 12, 10, 10, 10, 10, 10, 8, 11}));
  EXPECT_EQ(std::vector<int>(kEventKindCounts + 1, kEventKindCounts + 8), (std::vector<int>{6, 6, 6, 4, 3, 5, 7}));
  // Spot checks of the long tables: first and last rows and run boundaries.
  const std::map<std::pair<int, int>, int> counts = {
      {{2, 1}, 3},  {{2, 10}, 10}, {{2, 30}, 8}, {{3, 1}, 4},  {{3, 46}, 7}, {{3, 47}, 7},
      {{3, 49}, 8}, {{3, 53}, 8},  {{3, 54}, 8}, {{3, 99}, 7}, {{5, 1}, 3},  {{5, 20}, 8},
      {{5, 50}, 4}, {{6, 8}, 9},   {{6, 13}, 8}, {{6, 29}, 1}, {{7, 99}, 7}};
  for (const auto& [where, n] : counts) {
    int count = 0;
    ASSERT_NE(FloorKindRow(where.first, where.second, &count), nullptr);
    EXPECT_EQ(count, n) << "D" << where.first << " F" << where.second;
  }
  for (int area : {1, 2, 3, 5, 6, 7})
    EXPECT_EQ(FloorKindRow(area, LastListedFloor(area) + 1, nullptr), nullptr) << area;
  EXPECT_EQ(FloorKindRow(2, 0, nullptr), nullptr);
  EXPECT_EQ(FloorKindRow(4, 3, nullptr), nullptr);
}

TEST_F(MonsterKindTables, DungeonSixDiffersFromDungeonTwoOnlyWhereListed) {
  for (int f = 1; f <= 30; ++f) {
    SCOPED_TRACE(f);
    int n2 = 0, n6 = 0;
    const int32_t* d2 = FloorKindRow(2, f, &n2);
    const int32_t* d6 = FloorKindRow(6, f, &n6);
    // The expected dungeon 6 row is made by editing the dungeon 2 row of the same floor. On floor
    // 8 kind 182 is appended, on 9 it replaces the last entry; other listed floors lose their last
    // one or two, and 29 becomes 183 alone. Vectors compare in order, so a mere reshuffle fails
    // too.
    std::vector<int> two(d2, d2 + n2), six(d6, d6 + n6);
    if (f == 8) {
      two.push_back(182);
    } else if (f == 9) {
      two.back() = 182;
    } else if (f == 10 || f == 11 || f == 14 || f == 15 || (f >= 16 && f <= 20)) {
      two.pop_back();
    } else if (f == 13) {
      two.resize(two.size() - 2);
    } else if (f == 29) {
      two = {183};
    }
    EXPECT_EQ(six, two);
  }
}

// ---- PickSpawnKind -----------------------------------------------------------

TEST_F(MonsterKindTables, FloorTableDraws) {
  EXPECT_EQ(KindsDrawn(1, 4), (std::set<int>{93}));
  EXPECT_EQ(KindsDrawn(1, 1), (std::set<int>{203}));
  EXPECT_EQ(KindsDrawn(1, 14), (std::set<int>{168}));
  EXPECT_EQ(KindsDrawn(2, 31), (std::set<int>{168}));
  EXPECT_EQ(KindsDrawn(6, 29), (std::set<int>{183}));
  EXPECT_EQ(KindsDrawn(3, 100), (std::set<int>{168}));
  EXPECT_EQ(KindsDrawn(5, 51), (std::set<int>{168}));
  EXPECT_EQ(KindsDrawn(7, 99), (std::set<int>{166, 157}));
  // The draw picks entry GetRand(count - 1): on dungeon 3 floor 99 entries
  // 0..5 are kind 166 and entry 6 is kind 157.
  gHeroState.area = 3;
  gHeroState.floor = 99;
  for (int e = 0; e <= 6; ++e) {
    KitScriptRand({e});
    PickSpawnKind();
    EXPECT_EQ(gFloorState.spawnKind, e < 6 ? 166 : 157) << e;
  }
}

TEST_F(MonsterKindTables, NoTableInTheHubOrPuzzleMode) {
  for (int area : {0, 99}) {
    gHeroState.area = area;
    gHeroState.floor = 3;
    // 42 is a marker: it survives only if the chooser leaves the kind untouched for these areas.
    gFloorState.spawnKind = 42;
    PickSpawnKind();
    EXPECT_EQ(gFloorState.spawnKind, 42) << area;
  }
}

TEST_F(MonsterKindTables, EventListsReplaceTheFloorKindInEveryDungeon) {
  for (int area : {1, 4, 5}) {
    SCOPED_TRACE(area);
    EXPECT_EQ(KindsDrawn(area, 5, 3), (std::set<int>{17, 31}));
    EXPECT_EQ(KindsDrawn(area, 5, 5), (std::set<int>{100, 48}));
  }
  // Two draws: the floor's own, then the event list's entry.
  gHeroState.area = 2;
  gHeroState.floor = 5;
  gFloorState.floorEventState = 7;
  // The 0 feeds the floor's own draw, whose result is overwritten; 6 then takes the last of the
  // seven entries for state 7, kind 27. The floor's list is replaced as well.
  KitScriptRand({0, 6});
  PickSpawnKind();
  KitEndRandScript();
  EXPECT_EQ(gFloorState.spawnKind, 27);
  EXPECT_EQ(FloorKindsList(), (std::vector<int>{90, 90, 90, 90, 88, 88, 27}));
  // Event states 8 and 9 have no list.
  EXPECT_EQ(KindsDrawn(1, 4, 8), (std::set<int>{93}));
  EXPECT_EQ(KindsDrawn(1, 4, 9), (std::set<int>{93}));
}

TEST_F(MonsterKindTables, DungeonFour) {
  gHeroState.area = 4;
  gHeroState.floor = 2;
  KitScriptRand({11});
  PickSpawnKind();
  EXPECT_EQ(gFloorState.spawnKind, 175);
  EXPECT_EQ(FloorKindsList().size(), 12u);
  // From floor 10: c 0..5 list A, 6..8 list B, 9 list C.
  gHeroState.floor = 40;
  const struct {
    int c, entry, kind;
  } cases[] = {{0, 0, 129}, {5, 20, 169}, {6, 0, 133}, {8, 33, 14}, {9, 0, 79}, {9, 61, 172}};
  for (const auto& c : cases) {
    KitScriptRand({c.c, c.entry});
    PickSpawnKind();
    EXPECT_EQ(gFloorState.spawnKind, c.kind) << c.c << "/" << c.entry;
    // The twelve kinds listed for floor 2 above must be gone: a draw from the deep lists leaves
    // floorKinds empty.
    EXPECT_TRUE(FloorKindsList().empty());
  }
  // About six in ten from list A.
  KitEndRandScript();
  // List A is chosen for 6 of the 10 values of c, hence 0.6; the margin of 0.05 allows 200 of the
  // 4000 draws either way. A kind counts by being in list A, whichever list produced it.
  std::set<int> listA(kDungeon4DeepListA, kDungeon4DeepListA + kDungeon4DeepCountA);
  KitSeedRand(4);
  int fromA = 0;
  for (int i = 0; i < 4000; ++i) {
    PickSpawnKind();
    fromA += listA.count(gFloorState.spawnKind) ? 1 : 0;
  }
  EXPECT_NEAR(fromA / 4000.0, 0.6, 0.05);
}

// ---- The informant's list, band kinds, preload ------------------------------------

TEST_F(MonsterKindTables, InformantsList) {
  gHeroState.area = 6;
  gHeroState.floor = 13;
  // The list is built for the floor passed in, not the hero's own, so floor 13 asks for 14 and
  // floor 30 for 31, where 168 is the only kind.
  BuildFloorKindList(gHeroState.floor + 1);
  EXPECT_EQ(FloorKindsList(), (std::vector<int>{115, 11, 131, 148, 28, 31, 56}));
  gHeroState.floor = 30;
  BuildFloorKindList(gHeroState.floor + 1);
  EXPECT_EQ(FloorKindsList(), std::vector<int>{168});
  gHeroState.area = 4;
  BuildFloorKindList(3);
  EXPECT_TRUE(FloorKindsList().empty());
  gHeroState.area = 2;
  gFloorState.floorEventState = 4;
  BuildFloorKindList(5);
  EXPECT_EQ(FloorKindsList(), (std::vector<int>{78, 119, 121, 122}));
}

TEST_F(MonsterKindTables, BandKindsOnePerSlot) {
  // One draw per slot, with draws[i] serving slot i + 1: 0 and 1 pick the first two entries for
  // slots 1 and 2, and 9 the last of ten for slots 3 to 20. Slots 0 and 21 lie outside and must
  // stay 0.
  std::vector<KitDraw> draws(20, 9);
  draws[0] = 0;
  draws[1] = 1;
  KitScriptRand(draws);
  RollDungeonFiveBandKinds();
  EXPECT_EQ(gFloorState.bandSpawnKinds[0], 0);
  EXPECT_EQ(gFloorState.bandSpawnKinds[1], 5);
  EXPECT_EQ(gFloorState.bandSpawnKinds[2], 51);
  EXPECT_EQ(gFloorState.bandSpawnKinds[3], 4);
  EXPECT_EQ(gFloorState.bandSpawnKinds[20], 64);
  EXPECT_EQ(gFloorState.bandSpawnKinds[21], 0);
}

TEST_F(MonsterKindTables, PreloadLoadsTheFloorsKindsOnly) {
  // No path is served, so every open is refused. The test therefore takes a nonzero image entry as
  // a load that was tried, without asking for a valid handle.
  FileOpenRecorder files;
  gFloorState.monsterImagesA[120] = -1;  // left from the previous floor
  gHeroState.area = 1;
  gHeroState.floor = 10;
  LoadFloorEnemyImages();
  std::set<int> loaded;
  for (int k = 0; k < kMonsterImageKinds; ++k)
    if (gFloorState.monsterImagesA[k] != 0) loaded.insert(k);
  EXPECT_EQ(loaded, (std::set<int>{99, 13, 134, 141, 101, 52}));
  // Loading for another floor must bring in the new kind and drop the old ones, 99 here; dungeon 4
  // then leaves no 168 behind.
  gHeroState.floor = 14;
  LoadFloorEnemyImages();
  EXPECT_NE(gFloorState.monsterImagesA[168], 0);
  EXPECT_EQ(gFloorState.monsterImagesA[99], 0);
  gHeroState.area = 4;
  LoadFloorEnemyImages();
  EXPECT_EQ(gFloorState.monsterImagesA[168], 0);
}

}  // namespace
