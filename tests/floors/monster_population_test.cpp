// The floor's starting monsters: the population count and its own set-up,
// the shopkeepers, the floor bosses and the hatching of hidden creatures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "discs/discs_state.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_fixture.h"
#include "floors/monster_population.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "stage/render_state.h"

namespace {

// The same floor as the spawner's tests: room 1 round the hero at (15, 15),
// the shop (room 2) with its keeper's mark, a corridor, room 3 far away.
class MonsterPopulation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The world state is global and outlives a test, so it is reset first, and the rooms, marks
    // and hero below are written onto that empty floor.
    ResetMonsterWorld();
    // The fixed seed makes the draws of tests without a script the same from run to run.
    KitSeedRand(11);
    MakeRoom(1, 10, 10, 20, 20);
    MakeRoom(2, 30, 10, 38, 18, 2);
    for (int y = 10; y <= 18; ++y)
      for (int x = 30; x <= 38; ++x) gFloorState.roomMarks[GridIndex(x, y)] = kMarkShop;
    // Must come after the loop above, which writes kMarkShop to the whole room, (34, 17) included;
    // the other way round the keeper's mark would be lost.
    gFloorState.roomMarks[GridIndex(34, 17)] = kMarkKeeperHome;
    gFloorState.shopkeeperSpawnMarks[GridIndex(34, 17)] = 1;
    for (int x = 21; x <= 29; ++x) gFloorState.tileMap[GridIndex(x, 15)] = kTileCorridor;
    MakeRoom(3, 40, 25, 50, 35);
    PutHero(15, 15);
    gHeroState.area = 2;
    gHeroState.floor = 5;
  }
  void TearDown() override {
    // Requests live in global state too, so one left set here could decide a kind in the next
    // test.
    ClearSpawnRequests();
  }

  // Lists the kinds in slot order, starting at slot 1 and passing over slots whose kind is 0,
  // since a dead monster keeps its slot. The order matters to callers: FloorBosses compares the
  // whole list, so the same bosses in other slots would fail.
  static std::vector<int> LiveKinds() {
    std::vector<int> kinds;
    for (int s = 1; s <= gFloorState.monsterCount; ++s)
      if (gFloorState.monsters[s].kind != 0) kinds.push_back(gFloorState.monsters[s].kind);
    return kinds;
  }
};

// ---- PopulateFloor -------------------------------------------------------------

TEST_F(MonsterPopulation, StartingCount) {
  // The draw adds to a base that depends on the floor: on floor 5, draw 0 gives 4 and draw 2 gives
  // 6, so the base is 4. Floor 13 with draw 1 gives 7, a base of 6, and floor 45 with draw 2 gives
  // 10, a base of 8. Event states 7 and 9, dungeon 6 floor 30 and dungeon 1 floor 12 before its
  // fight leave this scheme.
  struct Case {
    const char* what;
    int area, floor, eventState, bossActive, draw, count;
  } cases[] = {
      {"floor 5, least", 2, 5, 0, 0, 0, 4},
      {"floor 5, most", 2, 5, 0, 0, 2, 6},
      {"floor 6", 2, 6, 0, 0, 0, 5},
      {"floor 13", 2, 13, 0, 0, 1, 7},
      {"floor 20", 2, 20, 0, 0, 0, 7},
      {"floor 30", 2, 30, 0, 0, 0, 8},
      {"floor 45", 3, 45, 0, 0, 2, 10},
      {"floor 0", 2, 0, 0, 0, 2, 2},
      {"event 7", 2, 5, 7, 0, 1, 15},
      {"event 9", 2, 5, 9, 0, 2, 0},
      {"dungeon 6 floor 30", 6, 30, 0, 0, 2, 0},
      {"dungeon 1 floor 12 before the fight", 1, 12, 0, 0, 2, 0},
      {"dungeon 1 floor 12 during the fight", 1, 12, 0, 1, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Records, grid and count are emptied together. With the count left standing, the monsters of
    // the case before would be counted again by LiveKinds.
    std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    gHeroState.area = c.area;
    gHeroState.floor = c.floor;
    gFloorState.floorEventState = c.eventState;
    gFloorState.bossFloorActive = c.bossActive;
    // The count draw; the monsters themselves come from the generator.
    KitScriptRand({{c.draw, 2}}, KitAfterScript::kGenerator);
    PopulateFloor();
    EXPECT_EQ(static_cast<int>(LiveKinds().size()), c.count);
    EXPECT_EQ(CheckMonsterTable(), "");
  }
}

// Room 1 ends 5 cells from the hero on every side, so the keep-away box of SPAWN_MODE_ROOM, 7
// cells each way, would cover all of it. Finding the whole population there shows that
// PopulateFloor places its monsters without that box.
TEST_F(MonsterPopulation, OnlyPlainRoomCellsButNoKeepAwayBox) {
  // Room 3 gone: every starting monster must go to the hero's own room.
  for (int y = 25; y <= 35; ++y)
    for (int x = 40; x <= 50; ++x) gFloorState.tileMap[GridIndex(x, y)] = kTileWall;
  // A marked cell is not plain floor any more, although its tile still belongs to room 1; the loop
  // below checks that nobody was put on it.
  gFloorState.roomMarks[GridIndex(12, 12)] = 1;
  gHeroState.floor = 30;
  PopulateFloor();
  // The base for floor 30 is 8 (see StartingCount), so even the lowest count draw gives this many.
  // Fewer would mean that placements were refused.
  ASSERT_GE(gFloorState.monsterCount, 8);
  for (int s = 1; s <= gFloorState.monsterCount; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    // A room cell's tile holds its room number, so 1 means room 1; the shop would give 2.
    EXPECT_EQ(gFloorState.tileMap[GridIndex(m.x, m.y)], 1) << s;
    EXPECT_FALSE(m.x == 15 && m.y == 15);
    EXPECT_FALSE(m.x == 12 && m.y == 12);
  }
  EXPECT_EQ(CheckMonsterTable(), "");
}

TEST_F(MonsterPopulation, CorridorsInEventStateEight) {
  for (int y = 25; y <= 35; ++y)
    for (int x = 40; x <= 50; ++x) gFloorState.tileMap[GridIndex(x, y)] = kTileWall;
  for (int y = 10; y <= 20; ++y)
    for (int x = 10; x <= 20; ++x) gFloorState.tileMap[GridIndex(x, y)] = kTileWall;
  // The hero's cell has just become wall, so the mark PutHero left there is taken off with it.
  gFloorState.heroCellMark[GridIndex(15, 15)] = 0;
  // Three rows of 51 cells give 153 corridor cells, plenty for the population, so a count of 0
  // below comes from the rule and not from lack of space.
  for (int y = 22; y <= 24; ++y)
    for (int x = 5; x <= 55; ++x) gFloorState.tileMap[GridIndex(x, y)] = kTileCorridor;
  // The shop is still open at this point and gets nobody either: only its cells and the corridors
  // are left, and the count stays 0.
  PopulateFloor();
  EXPECT_EQ(gFloorState.monsterCount, 0) << "corridors only on event floors of state 8";
  gFloorState.floorEventState = 8;
  PopulateFloor();
  ASSERT_GE(gFloorState.monsterCount, 4);
  // For a monster in a corridor the record's room field holds the corridor's tile code in place of
  // a room number.
  for (int s = 1; s <= gFloorState.monsterCount; ++s) EXPECT_EQ(gFloorState.monsters[s].room, kTileCorridor);
}

// The sleep roll is set against the expected result wherever a rule overrides it. A roll of 0
// would make an ordinary monster dormant, so the awake kinds 79, 90, 40 and 166 owe it to their
// rule; a roll of 8 would leave one awake, so kind 101's 99 is a rule as well.
TEST_F(MonsterPopulation, OwnDormancyRules) {
  struct Case {
    const char* what;
    int area, floor, eventState;
    // The number of draws before the sleep roll varies: a squad on an event floor takes two, the
    // others one. With a wrong number here, the sleep roll would be read as something else.
    std::vector<KitDraw> kindDraws;
    int sleepRoll;
    int kind, sleep;
  } cases[] = {
      {"roll 2 dormant", 2, 1, 0, {0}, 2, 1, 99},
      {"roll 3 awake", 2, 1, 0, {0}, 3, 1, 0},
      {"kind 79 awake", 2, 1, 0, {2}, 0, 79, 0},
      {"kind 90 awake", 1, 13, 0, {0}, 0, 90, 0},
      {"squad awake", 2, 1, 1, {0, 0}, 0, 40, 0},
      {"boss quarter dormant", 1, 10, 0, {4}, 8, 101, 99},
      {"last floor of dungeon 3 awake", 3, 99, 0, {0}, 0, 166, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    gHeroState.area = c.area;
    gHeroState.floor = c.floor;
    gFloorState.floorEventState = c.eventState;
    // The first monster's draws: the count, its cell, kind, sleep roll,
    // facing, walk phase and wandering direction. The floor's other
    // starting monsters come from the generator.
    std::vector<KitDraw> draws =
        Join({{{0, 2}}, CellDraws({{44, 28}}), c.kindDraws, {{c.sleepRoll, 8}, {0, 7}, {0, 11}, {0, 3}}});
    // Only slot 1 is scripted, which is why the checks below look at that slot and leave the
    // generator's monsters to CheckMonsterTable.
    KitScriptRand(draws, KitAfterScript::kGenerator);
    PopulateFloor();
    ASSERT_GE(gFloorState.monsterCount, 1);
    EXPECT_EQ(gFloorState.monsters[1].kind, c.kind);
    EXPECT_EQ(gFloorState.monsters[1].sleep, c.sleep);
    EXPECT_EQ(CheckMonsterTable(), "");
  }
}

// OwnDormancyRules pins one scripted monster here; this test lets the generator choose kinds and
// rolls over twenty seeds. A failure prints seed and slot, enough to repeat it.
TEST_F(MonsterPopulation, NobodySleepsOnTheLastFloorOfDungeonThree) {
  gHeroState.area = 3;
  gHeroState.floor = 99;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    KitSeedRand(seed);
    PopulateFloor();
    for (int s = 1; s <= gFloorState.monsterCount; ++s) EXPECT_EQ(gFloorState.monsters[s].sleep, 0) << seed << "/" << s;
  }
}

TEST_F(MonsterPopulation, OwnRecordRules) {
  // Half HP one in six while DISC 139 is active: count, cell, kind 1, sleep,
  // facing, walk, wander, the half-HP draw. The other starting monsters come
  // from the generator.
  gItemState.abilityActive[139] = 1;
  gHeroState.floor = 1;
  // Kind draw 0 takes the first entry, kind 1, and sleep roll 5 leaves it awake. The last draw is
  // 0 out of 0 to 5, the one value in six that halves the HP. SpawnMonster's own half-HP draw runs
  // from 0 to 3, so the two must not share a script.
  KitScriptRand(Join({{0}, CellDraws({{44, 28}}), {0, 5, 0, 0, 0, {0, 5}}}), KitAfterScript::kGenerator);
  PopulateFloor();
  EXPECT_EQ(gFloorState.monsters[1].kind, 1);
  EXPECT_EQ(gFloorState.monsters[1].halfHp, 1);
  // Integer division: an odd maximum loses its half point.
  EXPECT_EQ(gFloorState.monsters[1].hp, gCatalogueState.monsterKinds[1].maxHp / 2);
  EXPECT_EQ(gFloorState.monsters[1].prevRoom, 6);
  EXPECT_EQ(gFloorState.monsters[1].room, 3);
  // Switched off before the second part, whose script has no place for a half-HP draw.
  gItemState.abilityActive[139] = 0;

  // Kind 156's parameter (dungeon 5 floor 33: 128, 68, 67, 144, 156, 14).
  std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
  std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
  gFloorState.monsterCount = 0;
  gHeroState.area = 5;
  gHeroState.floor = 33;
  // Count, cell, kind, sleep, facing, the parameter's draw, walk, wander.
  KitScriptRand(Join({{0}, CellDraws({{44, 28}}), {4, 5, 0, {0, 3}, 0, 0}}), KitAfterScript::kGenerator);
  PopulateFloor();
  EXPECT_EQ(gFloorState.monsters[1].kind, 156);
  EXPECT_EQ(gFloorState.monsters[1].kindParam, 1);
}

TEST_F(MonsterPopulation, BossQuartersNeedTheirCells) {
  // Dungeon 1 floor 10, entry 4 is kind 101: at the room's right edge it is
  // taken off again; inside the room it comes with its three parts.
  gHeroState.area = 1;
  // Room 3 ends at column 50. A head at (50, 28) would need its right-hand part on column 51,
  // which is wall, so the whole boss is refused. A head at (44, 28) has (45, 28), (44, 29) and
  // (45, 29) free.
  gHeroState.floor = 10;
  // Two monsters (cell, kind, sleep, facing, walk phase, wander); the parts
  // draw a walk phase each. The floor's third starting monster comes from
  // the generator.
  KitScriptRand(Join({{0}, CellDraws({{50, 28}}), {4, 0, 0, 0, 0}, CellDraws({{44, 28}}), {4, 0, 0, 0, 0},
                      {{0, 11}, {0, 11}, {0, 11}}}),
                KitAfterScript::kGenerator);
  PopulateFloor();
  std::vector<int> kinds = LiveKinds();
  int bosses = 0;
  for (int k : kinds) bosses += k == 101 ? 1 : 0;
  ASSERT_EQ(bosses, 1);
  // The refusal must also give back the head's grid cell, or the cell would stay taken by a
  // monster that does not exist.
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(50, 28)], 0);
  // The slot is read from the grid and not assumed, since it depends on what the refused boss left
  // behind.
  const int head = gFloorState.monsterGrid[GridIndex(44, 28)];
  ASSERT_GT(head, 0);
  EXPECT_EQ(gFloorState.monsters[head].kind, 101);
  // The parts go right, below and diagonally below the head, as 102, 103 and 104. Each is a
  // monster with its own slot and grid cell.
  EXPECT_EQ(gFloorState.monsters[gFloorState.monsterGrid[GridIndex(45, 28)]].kind, 102);
  EXPECT_EQ(gFloorState.monsters[gFloorState.monsterGrid[GridIndex(44, 29)]].kind, 103);
  EXPECT_EQ(gFloorState.monsters[gFloorState.monsterGrid[GridIndex(45, 29)]].kind, 104);
  EXPECT_EQ(CheckMonsterTable(), "");
}

// ---- Shopkeepers and bosses ------------------------------------------------------

TEST_F(MonsterPopulation, OneShopkeeperOnItsMark) {
  // The mark at the old place goes first, so that PutHero does not leave two cells marked as the
  // hero's.
  gFloorState.heroCellMark[GridIndex(15, 15)] = 0;
  PutHero(34, 16);  // the hero standing next to the keeper's spot
  SpawnAtMarkedCells();
  // One cell carries a mark, so one monster is expected, and the hero on the neighbouring cell
  // must not push it off its spot.
  ASSERT_EQ(gFloorState.monsterCount, 1);
  const MonsterRecord& m = gFloorState.monsters[1];
  EXPECT_EQ(m.kind, 33);
  EXPECT_EQ(m.x, 34);
  EXPECT_EQ(m.y, 17);
  EXPECT_EQ(m.facing, 2);
  EXPECT_EQ(m.sleep, 0);
  EXPECT_EQ(m.room, 2);
  EXPECT_EQ(gFloorState.spawnReqShopkeeper, 0) << "the request is cleared after the call";
}

// The kinds are listed in slot order, the dungeon's own boss before the event's: dungeon 5 floor
// 20 with event 2 gives 184, 96 and then 44. Dungeon 1 floor 12 differs, as there the event boss
// 44 takes the place of kind 20 and the fight is not marked active.
TEST_F(MonsterPopulation, FloorBosses) {
  struct Case {
    const char* what;
    int area, floor, eventState;
    std::vector<int> kinds;
    int bossActive, eventBoss;
  } cases[] = {
      {"dungeon 1 floor 12", 1, 12, 0, {20}, 1, 0},
      {"dungeon 1 floor 12 on an event floor", 1, 12, 2, {44}, 0, 0},
      {"dungeon 2 floor 30", 2, 30, 0, {132}, 0, 0},
      {"dungeon 3 floor 99", 3, 99, 0, {143}, 0, 0},
      {"dungeon 7 floor 99, guarded as dungeon 3's", 7, 99, 0, {143}, 0, 0},
      {"dungeon 5 floor 50", 5, 50, 0, {171}, 0, 0},
      {"dungeon 5 floor 20", 5, 20, 0, {184, 96}, 0, 0},
      {"dungeon 6 floor 1", 6, 1, 0, {180}, 0, 0},
      {"dungeon 6 floor 30", 6, 30, 0, std::vector<int>(10, 189), 0, 0},
      {"event 1", 2, 7, 1, {65}, 0, 1},
      {"event 3", 4, 7, 3, {32}, 0, 0},
      {"event 4", 2, 7, 4, {120}, 0, 0},
      {"event 5", 2, 7, 5, {}, 0, 0},
      {"event 6", 2, 7, 6, {86}, 0, 0},
      {"event 7", 2, 7, 7, {19}, 0, 0},
      {"event 8", 2, 7, 8, {}, 0, 0},
      {"dungeon 5 floor 20 with event 2", 5, 20, 2, {184, 96, 44}, 0, 0},
      {"a plain floor", 2, 7, 0, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    gHeroState.area = c.area;
    gHeroState.floor = c.floor;
    gFloorState.floorEventState = c.eventState;
    // Both flags start at 1 so that an expected 0 proves SpawnFloorBosses writes them; from 0, a
    // call that forgot them would pass.
    gFloorState.bossFloorActive = 1;
    gFloorState.eventBossPlaced = 1;
    SpawnFloorBosses();
    EXPECT_EQ(LiveKinds(), c.kinds);
    EXPECT_EQ(gFloorState.bossFloorActive, c.bossActive);
    EXPECT_EQ(gFloorState.eventBossPlaced, c.eventBoss);
    // A request left set would decide the kind of the next ordinary spawn.
    EXPECT_EQ(gFloorState.spawnReqBoss, 0);
    EXPECT_EQ(gFloorState.spawnReqGuardian, 0);
    for (int s = 1; s <= gFloorState.monsterCount; ++s) {
      // Kind 180 on this floor is no foe: it carries the companion bit 0x10, is invisible, and
      // must stand within one cell of the hero at (15, 15). Its sleep is not checked.
      if (c.area == 6 && c.floor == 1) {
        EXPECT_NE(gFloorState.monsters[s].flags & 0x10, 0u);
        EXPECT_EQ(gFloorState.monsters[s].invisible, 1);
        EXPECT_LE(std::abs(gFloorState.monsters[s].x - 15), 1);
        EXPECT_LE(std::abs(gFloorState.monsters[s].y - 15), 1);
      } else {
        EXPECT_EQ(gFloorState.monsters[s].sleep, 0) << "bosses come out awake";
      }
    }
    EXPECT_EQ(CheckMonsterTable(), "");
  }
}

// Kept out of the table in FloorBosses because the cell is checked as well: this boss has a fixed
// place, (18, 16) in room 1, three columns from the hero.
TEST_F(MonsterPopulation, EventNineBossOnItsCell) {
  gFloorState.floorEventState = 9;
  SpawnFloorBosses();
  ASSERT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(gFloorState.monsters[1].kind, 96);
  EXPECT_EQ(gFloorState.monsters[1].x, 18);
  EXPECT_EQ(gFloorState.monsters[1].y, 16);
}

// ---- Hatching ----------------------------------------------------------------------

class MonsterHatch : public MonsterPopulation {
 protected:
  void SetUp() override {
    MonsterPopulation::SetUp();
    // The kit is closed so that the screen mode is set before KitInit opens it again. Hatching
    // draws an animation, and the tests count its screen flips.
    KitEnd();
    ASSERT_EQ(SetGraphMode(340, 340, 32, 60), 0);
    ASSERT_EQ(KitInit(), 0);
    // The record and the grid must agree: slot 7 says (44, 28), and that grid cell says 7. The
    // special field set to 1 is what makes this item hold a creature; with 0 nothing hatches.
    item_ = &gFloorState.floorItems[7];
    item_->kind = 640;
    item_->x = 44;
    item_->y = 28;
    item_->special = 1;
    gFloorState.floorItemGrid[GridIndex(44, 28)] = 7;
  }
  void TearDown() override {
    // The base clears the requests first, and then the kit opened in SetUp is closed.
    MonsterPopulation::TearDown();
    KitEnd();
  }
  // Points into gFloorState's item table, so the fixture must not free it.
  ItemRecord* item_ = nullptr;
};

TEST_F(MonsterHatch, HatchesByFloor) {
  // Floors 18 and 19 lie on the two sides of the change from kind 16 to kind 62. The two
  // animations differ in length, so frames and last frame belong to the kind.
  struct Case {
    int floor, kind, frames, lastFrame;
  } cases[] = {{18, 16, 6, 4}, {19, 62, 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    *item_ = ItemRecord{};
    // Hatching uses the item up, so record and grid cell are filled in again for each case.
    item_->kind = 640;
    item_->x = 44;
    item_->y = 28;
    item_->special = 1;
    gFloorState.floorItemGrid[GridIndex(44, 28)] = 7;
    gHeroState.floor = c.floor;
    // The flip counter runs on over the whole process, so only its growth says how many frames
    // this hatching showed.
    const int flips = KitHeadlessFlipCount();
    HatchMonsterFromItem(7);
    ASSERT_EQ(gFloorState.monsterCount, 1);
    EXPECT_EQ(gFloorState.monsters[1].kind, c.kind);
    EXPECT_EQ(gFloorState.monsters[1].x, 44);
    EXPECT_EQ(gFloorState.monsters[1].y, 28);
    EXPECT_EQ(gFloorState.monsters[1].sleep, 0);
    EXPECT_EQ(gFloorState.monsters[1].attacking, 0);
    EXPECT_EQ(KitHeadlessFlipCount() - flips, c.frames);
    EXPECT_EQ(gRenderState.monsterAnimFrame, c.lastFrame);
    // The item is gone from both places, its record and the grid.
    EXPECT_EQ(item_->kind, 0);
    EXPECT_EQ(item_->special, 0);
    EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(44, 28)], 0);
    EXPECT_EQ(gFloorState.spawnReqHatch, 0);
  }
}

TEST_F(MonsterHatch, NothingHatchesFromAPlainItemOrABoxedInOne) {
  // An item like the hatching one in all but this field, so the field alone decides.
  item_->special = 0;
  HatchMonsterFromItem(7);
  EXPECT_EQ(gFloorState.monsterCount, 0);
  EXPECT_EQ(item_->kind, 640);
  // Boxed in by walls and monsters: the item keeps its creature.
  item_->special = 1;
  for (int y = 27; y <= 29; ++y)
    for (int x = 43; x <= 45; ++x)
      if (x != 44 || y != 28) gFloorState.tileMap[GridIndex(x, y)] = kTileWall;
  // The item's own cell has to be taken too, since the creature would come out there before trying
  // a neighbour.
  gFloorState.monsterGrid[GridIndex(44, 28)] = 299;
  const int flips = KitHeadlessFlipCount();
  HatchMonsterFromItem(7);
  EXPECT_EQ(gFloorState.monsterCount, 0);
  EXPECT_EQ(item_->special, 1);
  EXPECT_EQ(item_->kind, 640);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(44, 28)], 7);
  // The refusal comes before the animation: not one frame may be shown for a creature that cannot
  // appear.
  EXPECT_EQ(KitHeadlessFlipCount(), flips);
  // Indices outside the floor table, and an item off the map, do nothing.
  for (int index : {0, -4, 300, 100000}) HatchMonsterFromItem(index);
  // The cell is freed again, so the creature is held back by the item's column 70, which is off
  // the map, and not by the monster from the part before.
  gFloorState.monsterGrid[GridIndex(44, 28)] = 0;
  item_->x = 70;
  HatchMonsterFromItem(7);
  EXPECT_EQ(gFloorState.monsterCount, 0);
}

}  // namespace
