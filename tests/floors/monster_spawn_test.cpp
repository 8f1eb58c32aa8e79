// SpawnMonster with scripted draws on a hand-made floor: admission, every
// placement mode, the requests and their order, the kind check, dormancy,
// the record set-up, the level rules, the two-by-two boss and the sheets.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "discs/discs_state.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_fixture.h"
#include "floors/monster_images.h"
#include "floors/monster_kind_tables.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/graph_queue.h"
#include "kit/kit.h"
#include "monsters/monsters_state.h"

namespace {

// Room 1 (plain) round the hero, the shop (room 2) joined by a corridor,
// room 3 (plain) far from the hero, and one water cell in room 3.
class MonsterSpawn : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMonsterWorld();
    KitSeedRand(7);
    MakeRoom(1, 10, 10, 20, 20);
    MakeRoom(2, 30, 10, 38, 18, 2);
    for (int x = 21; x <= 29; ++x) gFloorState.tileMap[GridIndex(x, 15)] = kTileCorridor;
    MakeRoom(3, 40, 25, 50, 35);
    // Written after MakeRoom, which would otherwise cover the water with room floor. It gives the
    // placement and the two-by-two tests a cell inside a room that no monster can take.
    gFloorState.tileMap[GridIndex(48, 33)] = kTileWater;
    PutHero(15, 15);
    // Dungeon 2 floor 13: 131, 148, 28, 31, 56, 71, 12, 134, 193, 194 (no
    // boss quarters, mimics or squads from the table).
    gHeroState.floor = 13;
  }

  // Empties the monster table and grid, keeping the floor.
  static void ClearMonsters() {
    // The three belong together: the grid holds slot numbers, so a grid kept without its records
    // would point at empty slots and block cells.
    std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
  }
  // A mode-2 spawn on (x, y); the new monster's kind, 0 when refused.
  static int SpawnKindAt(int x, int y) {
    // The count is compared because a refused spawn leaves it as it was; without that, the kind of
    // an earlier monster would be returned. For the two-by-two boss the last slot is its last
    // part, so kind 101 would come back as 104.
    const int before = gFloorState.monsterCount;
    SpawnMonster(SPAWN_MODE_AT_CELL, x, y);
    return gFloorState.monsterCount > before ? gFloorState.monsters[gFloorState.monsterCount].kind : 0;
  }
  // The newest slot, which is the monster just spawned only if the spawn was admitted; hence the
  // checks of the count before its use. After a two-by-two boss it is the last part, not the head.
  static const MonsterRecord& Last() { return gFloorState.monsters[gFloorState.monsterCount]; }
  // Fills slots 1..n with dead monsters (a killed monster keeps its slot).
  static void UseSlots(int n) {
    // Admission counts used slots, not living monsters, so slots of kind 0 are enough to reach the
    // caps.
    for (int s = 1; s <= n; ++s) gFloorState.monsters[s].kind = 0;
    gFloorState.monsterCount = n;
  }
};

// ---- Admission ------------------------------------------------------------

TEST_F(MonsterSpawn, AdmissionCapsAndTheBossFloor) {
  // The caps refer to slots already used: with 150 the spawn still goes in as number 151, with 151
  // it is refused. Erased time moves the limit up by 50, so 200 is admitted and 201 not. Dungeon 1
  // floor 12 is closed until its fight is active, unless an event has taken the floor.
  struct Case {
    const char* what;
    int used;
    int timeErased, area, floor, eventState, bossActive;
    bool admitted;
  } cases[] = {
      {"150 slots used", 150, 0, 2, 10, 0, 0, true},
      {"151 slots used", 151, 0, 2, 10, 0, 0, false},
      {"151 with time erased", 151, 1, 2, 10, 0, 0, true},
      {"200 with time erased", 200, 1, 2, 10, 0, 0, true},
      {"201 with time erased", 201, 1, 2, 10, 0, 0, false},
      {"D1 F12 before the fight", 0, 0, 1, 12, 0, 0, false},
      {"D1 F12 during the fight", 0, 0, 1, 12, 0, 1, true},
      {"D1 F12 on an event floor", 0, 0, 1, 12, 2, 0, true},
      {"D1 F11", 0, 0, 1, 11, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMonsters();
    UseSlots(c.used);
    gDiscState.timeErased = static_cast<uint8_t>(c.timeErased);
    gHeroState.area = c.area;
    gHeroState.floor = c.floor;
    gFloorState.floorEventState = c.eventState;
    gFloorState.bossFloorActive = c.bossActive;
    // 7 is neither of the two results, so both success and refusal must write the flag to pass.
    gFloorState.spawnSucceeded = 7;
    // This mode is used because it reports through spawnSucceeded, which SPAWN_MODE_ROOM and the
    // given-cell modes leave alone.
    SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
    EXPECT_EQ(gFloorState.monsterCount, c.admitted ? c.used + 1 : c.used);
    EXPECT_EQ(gFloorState.spawnSucceeded, c.admitted ? 1 : 0);
    EXPECT_EQ(CheckMonsterTable(), "");
  }
}

TEST_F(MonsterSpawn, UnknownModeIsRefused) {
  // Other tests spawn on (45, 30) without trouble, so it is the mode number that stops these two
  // calls, one above the range and one below.
  SpawnMonster(6, 45, 30);
  SpawnMonster(-1, 45, 30);
  EXPECT_EQ(gFloorState.monsterCount, 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(45, 30)], 0);
}

// ---- Placement ------------------------------------------------------------

TEST_F(MonsterSpawn, RoomModeSkipsTheHerosBoxTheShopCorridorsAndMarks) {
  // Any mark makes a room cell unfit for this mode, though the tile itself is room 3's like its
  // neighbours.
  gFloorState.roomMarks[GridIndex(44, 30)] = 3;
  // In the box (x and y both within 7 of the hero), the shop, the corridor,
  // a marked cell, then a good cell of room 3.
  // (The monster's own draws come from the generator.)
  KitScriptRand(CellDraws({{17, 12}, {32, 12}, {25, 15}, {44, 30}, {45, 30}}), KitAfterScript::kGenerator);
  gFloorState.spawnSucceeded = 7;
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  ASSERT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(Last().x, 45);
  EXPECT_EQ(Last().y, 30);
  EXPECT_EQ(Last().room, 3);
  EXPECT_EQ(gFloorState.cellFound, 1);
  EXPECT_EQ(gFloorState.spawnSucceeded, 7) << "mode 0 does not report through gSpawnSucceeded";
}

TEST_F(MonsterSpawn, RoomModeBoxEdgesAreOpen) {
  // The box is open: column heroX + 8 and row heroY - 8 lie outside it.
  MakeRoom(4, 21, 5, 26, 12);
  // Row 12 is 3 rows from the hero, so the column decides: 22 is 7 away and still refused, 23 is 8
  // away and taken. Room 4 is needed because room 1 does not reach that far.
  KitScriptRand(CellDraws({{22, 12}, {23, 12}}), KitAfterScript::kGenerator);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  ASSERT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(Last().x, 23);
  // The same for the row, with column 22 inside the box: row 8 is 7 above the hero and refused,
  // row 7 is 8 above and taken. Both distances must be within 7 for a refusal.
  KitScriptRand(CellDraws({{22, 8}, {22, 7}}), KitAfterScript::kGenerator);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  ASSERT_EQ(gFloorState.monsterCount, 2);
  EXPECT_EQ(Last().x, 22);
  EXPECT_EQ(Last().y, 7);
}

TEST_F(MonsterSpawn, RoomModeTakesCorridorsInEventStateEight) {
  // (25, 15) is the very corridor cell refused in the test of the skipped cells; only the event
  // state differs.
  gFloorState.floorEventState = 8;
  KitScriptRand(CellDraws({{25, 15}}), KitAfterScript::kGenerator);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  ASSERT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(Last().x, 25);
  EXPECT_EQ(Last().room, kTileCorridor);
}

TEST_F(MonsterSpawn, RoomModeGivesUpAfterFiveHundredDraws) {
  // Only the shop and the room round the hero are left.
  for (int y = 25; y <= 35; ++y)
    for (int x = 40; x <= 50; ++x) gFloorState.tileMap[GridIndex(x, y)] = kTileWall;
  std::vector<KitDraw> draws;
  // A try takes two draws, column and row, so the script holds 1000 numbers for 500 tries.
  for (int i = 0; i < 499; ++i) draws.insert(draws.end(), {32, 12});
  draws.insert(draws.end(), {5, 5});  // the 500th; a 501st would fail the script
  // A one-cell room is left open, so a place does exist. The spawn fails because the tries run
  // out, not because the floor is full.
  MakeRoom(3, 45, 30, 45, 30);
  // No generator follows this script, so one more try than allowed is noticed.
  KitScriptRand(draws);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  EXPECT_EQ(gFloorState.monsterCount, 0);
  // The flag tells a search that gave up from one that found its cell, as this mode says nothing
  // through spawnSucceeded.
  EXPECT_EQ(gFloorState.cellFound, 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(45, 30)], 0);
}

TEST_F(MonsterSpawn, HouseSpawnStaysInTheHouseAndSleepsWithItsTheme) {
  // Compared with the tile, which holds the room number: with 1 here a cell of room 1 is accepted
  // and one of room 3 refused.
  gFloorState.monsterHouseCell = 1;
  gFloorState.monsterHouseKind = 4;
  gFloorState.monsterHouseSpawn = 1;
  // A room-3 cell is refused, a cell of the house room next to the hero is
  // taken (no box); floor-table draw 0, theme draw 3 gives kind 71; the
  // sleep roll says awake, but a house monster is always dormant.
  KitScriptRand(Join({CellDraws({{45, 30}, {16, 15}}), {0, 3, {8, 8}}}), KitAfterScript::kGenerator);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  ASSERT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(Last().x, 16);
  EXPECT_EQ(Last().kind, 71);
  EXPECT_EQ(Last().sleep, 99);
}

TEST_F(MonsterSpawn, HouseThemes) {
  // With house room 3, the cell (45, 30) used for every theme is accepted at once.
  gFloorState.monsterHouseSpawn = 1;
  gFloorState.monsterHouseCell = 3;
  struct Case {
    int house, draw, kind;
  } cases[] = {{1, 0, 131}, {2, 6, 79}, {3, 0, 39}, {5, 10, 48}, {6, 16, 187}, {7, 0, 141},
               {8, 0, 131}, {9, 0, 168}, {10, 12, 198}, {11, 4, 167}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.house);
    gFloorState.monsterHouseKind = static_cast<uint8_t>(c.house);
    // Themes 1, 3, 8 and 9 make no draw of their own: 3 and 9 give a fixed kind, while 1 and 8 end
    // up with 131, the floor table's first entry. Scripting a theme draw for them would hand that
    // number to the monster's next draw.
    const bool drawn = c.house != 1 && c.house != 3 && c.house != 8 && c.house != 9;
    std::vector<KitDraw> draws = Join({CellDraws({{45, 30}}), {0}});
    // The theme draw follows the floor-table draw, which is the 0 already in the list.
    if (drawn) draws.push_back(c.draw);
    KitScriptRand(draws, KitAfterScript::kGenerator);  // the monster's own draws from the generator
    ClearMonsters();
    SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
    ASSERT_EQ(gFloorState.monsterCount, 1);
    EXPECT_EQ(Last().kind, c.kind);
  }
}

TEST_F(MonsterSpawn, BesideHeroTakesTheDrawnNeighbourAndReportsItsDirection) {
  // The three blocked neighbours are the ones of draws 0, 1 and 2, each blocked in a different
  // way, so every kind of refusal is met before the drawn cell d.
  gFloorState.tileMap[GridIndex(15, 14)] = kTileWall;   // up
  gFloorState.tileMap[GridIndex(14, 15)] = kTileWater;  // left
  gFloorState.monsterGrid[GridIndex(16, 15)] = 299;     // right: a monster stands there
  // Directions are numbered like a keypad: 8 is up, 4 left, 6 right, 2 down, the odd numbers
  // diagonal. The tables are indexed by the draw: draw 3 means one cell down, (15, 16), and
  // direction 2; draw 7 means (16, 16) and direction 3.
  const int expectDir[8] = {8, 4, 6, 2, 7, 9, 1, 3};
  const int dx[8] = {0, -1, 1, 0, -1, 1, -1, 1}, dy[8] = {-1, 0, 0, 1, -1, -1, 1, 1};
  for (int d = 3; d < 8; ++d) {
    SCOPED_TRACE(d);
    ClearMonsters();
    // ClearMonsters has emptied the grid, so the monster on the right is put back; otherwise draw
    // 2 would be accepted.
    gFloorState.monsterGrid[GridIndex(16, 15)] = 299;
    // Draws 0, 1 and 2 are refused one after the other, d is accepted, and the last 0 goes to the
    // floor table.
    KitScriptRand({0, 1, 2, d, 0}, KitAfterScript::kGenerator);
    SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
    ASSERT_EQ(gFloorState.monsterCount, 1);
    EXPECT_EQ(gFloorState.spawnSucceeded, 1);
    EXPECT_EQ(gFloorState.spawnDirFromHero, expectDir[d]);
    EXPECT_EQ(Last().x, 15 + dx[d]);
    EXPECT_EQ(Last().y, 15 + dy[d]);
  }
}

TEST_F(MonsterSpawn, BesideHeroRefusedWhenBoxedIn) {
  for (int y = 14; y <= 16; ++y)
    for (int x = 14; x <= 16; ++x)
      if (x != 15 || y != 15) gFloorState.tileMap[GridIndex(x, y)] = (x + y) % 2 ? kTileWall : kTileWater;
  // Starts at success so that the refusal has to write the 0.
  gFloorState.spawnSucceeded = 1;
  SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
  EXPECT_EQ(gFloorState.monsterCount, 0);
  EXPECT_EQ(gFloorState.spawnSucceeded, 0);
  EXPECT_EQ(CheckMonsterTable(), "");
}

TEST_F(MonsterSpawn, AtOrNearCell) {
  // A free cell is taken as it is.
  SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, 44, 28);
  ASSERT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(gFloorState.spawnSucceeded, 1);
  EXPECT_EQ(Last().x, 44);
  EXPECT_EQ(Last().y, 28);
  // Taken, water and the hero's cell send the monster to a neighbour.
  const std::pair<int, int> blocked[] = {{44, 28}, {48, 33}, {15, 15}};
  // The causes in order: the monster just spawned, the water cell of room 3, and the hero himself.
  // In contrast to SPAWN_MODE_AT_CELL, this mode does not put a monster on the hero's cell.
  for (const auto& [bx, by] : blocked) {
    SCOPED_TRACE(bx);
    // Neighbour draws are numbered as in the test of the hero's neighbours, so 3 is the cell
    // below: (44, 28) leads to (44, 29), (48, 33) to (48, 34) and (15, 15) to (15, 16).
    KitScriptRand({3}, KitAfterScript::kGenerator);  // the neighbour; then the monster's own draws
    SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, bx, by);
    EXPECT_EQ(gFloorState.spawnSucceeded, 1);
    EXPECT_EQ(Last().x, bx);
    EXPECT_EQ(Last().y, by + 1);
  }
  EXPECT_EQ(CheckMonsterTable(), "");
  // Off the map: refused.
  const int count = gFloorState.monsterCount;
  // There is no search for a neighbour here: a centre off the map ends the spawn, even where a
  // neighbour of it, as with (-1, -1), would be on the map.
  SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, 70, 3);
  SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, -1, -1);
  EXPECT_EQ(gFloorState.monsterCount, count);
  EXPECT_EQ(gFloorState.spawnSucceeded, 0);
}

TEST_F(MonsterSpawn, InRoomModeUsesTheTargetRoomOnly) {
  gFloorState.spawnTargetRoom = 3;
  // (15, 12) is plain floor but in room 1, (32, 12) is in the shop, and (46, 31) is the first cell
  // of the wanted room.
  KitScriptRand(CellDraws({{15, 12}, {32, 12}, {46, 31}}), KitAfterScript::kGenerator);
  SpawnMonster(SPAWN_MODE_IN_ROOM, 0, 0);
  ASSERT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(gFloorState.spawnSucceeded, 1);
  EXPECT_EQ(Last().x, 46);
  // The shop is never used, even when it is the target.
  gFloorState.spawnTargetRoom = 2;
  // Builds the draws of 500 tries on one cell. The scripts made from it have no generator behind
  // them, so a search that went on longer would be noticed.
  const auto fiveHundred = [](int x, int y) {
    std::vector<KitDraw> draws;
    for (int i = 0; i < 500; ++i) draws.insert(draws.end(), {x, y});
    return draws;
  };
  KitScriptRand(fiveHundred(32, 12));  // all 500 tries on the shop
  SpawnMonster(SPAWN_MODE_IN_ROOM, 0, 0);
  EXPECT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(gFloorState.spawnSucceeded, 0);
  // Corridors only in event state 8.
  gFloorState.spawnTargetRoom = kTileCorridor;
  KitScriptRand(fiveHundred(25, 15));
  SpawnMonster(SPAWN_MODE_IN_ROOM, 0, 0);
  EXPECT_EQ(gFloorState.monsterCount, 1);
  gFloorState.floorEventState = 8;
  KitScriptRand(CellDraws({{25, 15}}), KitAfterScript::kGenerator);
  // Same target and same cell as in the failed search above; the event state is the only change.
  SpawnMonster(SPAWN_MODE_IN_ROOM, 0, 0);
  ASSERT_EQ(gFloorState.monsterCount, 2);
  EXPECT_EQ(Last().x, 25);
}

TEST_F(MonsterSpawn, GivenCellsAreExactButNeverAWallOrAnotherMonster) {
  // Four ways of naming an exact cell, which must all obey the same rules. Each spawn function
  // sets what its way needs and takes the coordinates from the loop.
  struct Setter {
    const char* what;
    std::function<void(int, int)> spawn;
  };
  const Setter setters[] = {
      {"mode 2", [](int x, int y) { SpawnMonster(SPAWN_MODE_AT_CELL, x, y); }},
      {"mode 4",
       [](int x, int y) {
         // Mode 4 reads its cell from the global spawn point; the zeros passed as coordinates play
         // no part.
         gFloorState.spawnPointX = x;
         gFloorState.spawnPointY = y;
         SpawnMonster(SPAWN_MODE_AT_SPAWN_POINT, 0, 0);
       }},
      {"copy request",
       [](int x, int y) {
         // The copy request makes the call use the given cell although the mode is
         // SPAWN_MODE_ROOM, which would otherwise draw one. It is cleared right after the call so
         // that it does not change the next way's result.
         gFloorState.spawnReqCopy = 1;
         SpawnMonster(SPAWN_MODE_ROOM, x, y);
         gFloorState.spawnReqCopy = 0;
       }},
      {"layout",
       [](int x, int y) {
         gFloorState.spawnFromLayout = 1;
         // A layout spawn takes its kind from here, and kind 0 would be refused, so a valid one
         // has to be set.
         gFloorState.layoutSpawnKind = 5;
         SpawnMonster(SPAWN_MODE_ROOM, x, y);
         // Left on, it would turn the spawn at the end of this test into a layout spawn.
         gFloorState.spawnFromLayout = 0;
       }},
  };
  for (const Setter& s : setters) {
    SCOPED_TRACE(s.what);
    ClearMonsters();
    // The shop and the corridor are fine for a given cell.
    s.spawn(32, 12);
    ASSERT_EQ(gFloorState.monsterCount, 1);
    EXPECT_EQ(Last().x, 32);
    EXPECT_EQ(Last().y, 12);
    s.spawn(32, 12);  // taken
    s.spawn(5, 5);    // wall
    s.spawn(64, 10);  // off the map
    EXPECT_EQ(gFloorState.monsterCount, 1);
    // The slot number is checked besides the count: a second spawn on the same cell must not
    // overwrite the grid entry of the first.
    EXPECT_EQ(gFloorState.monsterGrid[GridIndex(32, 12)], 1);
    EXPECT_EQ(CheckMonsterTable(), "");
  }
  // A creature hatching under the hero comes out on his cell.
  ClearMonsters();
  SpawnMonster(SPAWN_MODE_AT_CELL, 15, 15);
  EXPECT_EQ(gFloorState.monsterCount, 1);
}

TEST_F(MonsterSpawn, GivenCellModesLeaveTheSuccessFlagAlone) {
  // 7 is a value the spawner does not write, so it survives only if modes 2 and 4 keep away from
  // the flag. A caller of these modes has to look at monsterCount instead.
  gFloorState.spawnSucceeded = 7;
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 30);
  gFloorState.spawnPointX = 45;
  gFloorState.spawnPointY = 30;
  SpawnMonster(SPAWN_MODE_AT_SPAWN_POINT, 0, 0);
  EXPECT_EQ(gFloorState.monsterCount, 2);
  EXPECT_EQ(gFloorState.spawnSucceeded, 7);
}

// The layout's parameter ends up in the exp field and also chooses the variant: for kind 79 it
// turns the monster down (2) or up (8), for kind 109 parameter 1 makes it invisible. Layout
// monsters are dormant without regard to the roll, except a kind such as 79 that is born awake.
TEST_F(MonsterSpawn, LayoutPlacementUsesTheLayoutKindAndVariant) {
  gHeroState.area = 99;
  gFloorState.spawnFromLayout = 1;
  struct Case {
    int kind, param;
    // A facing of -1 means that it is drawn and so not checked.
    int facing, invisible, sleep;
  } cases[] = {
      {79, 1, 2, 0, 0},  // awake by kind; faces down
      {79, 2, 8, 0, 0},  // faces up
      {109, 1, -1, 1, 99},
      {109, 2, -1, 0, 99},
      {5, 1, -1, 0, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.param);
    ClearMonsters();
    gFloorState.layoutSpawnKind = static_cast<uint8_t>(c.kind);
    gFloorState.layoutSpawnParam = static_cast<uint8_t>(c.param);
    // Two columns and three rows from the hero, so SPAWN_MODE_ROOM would refuse this cell if it
    // drew it.
    SpawnMonster(SPAWN_MODE_ROOM, 17, 12);  // next to the hero: the layout cell wins
    ASSERT_EQ(gFloorState.monsterCount, 1);
    EXPECT_EQ(Last().kind, c.kind);
    EXPECT_EQ(Last().x, 17);
    EXPECT_EQ(Last().y, 12);
    EXPECT_EQ(Last().room, 1);
    EXPECT_EQ(Last().exp, c.param);
    EXPECT_EQ(Last().sleep, c.sleep);
    if (c.facing >= 0) {
      EXPECT_EQ(Last().facing, c.facing);
    }
    EXPECT_EQ(Last().invisible, c.invisible);
  }
}

// ---- Kinds ------------------------------------------------------------------

struct Request {
  // One spawn request with the way to set it, the way to take it back and the kinds it may give.
  // Several kinds stand where the request itself draws among them.
  const char* name;
  std::function<void()> set;
  std::function<void()> clear;
  std::set<int> kinds;
};

// The order of the list is the rule under test: SpawnMonster goes through the requests in this
// order and a later one replaces the kind of an earlier one. A new request has to be entered at
// its place in that order, not simply at the end.
std::vector<Request> RequestsInOrder() {
  return {
      {"thief alarm", [] { gMonsterState.thiefAlarm = 1; }, [] { gMonsterState.thiefAlarm = 0; }, {67, 68}},
      {"corpses", [] { gFloorState.spawnReqCorpses = 1; }, [] { gFloorState.spawnReqCorpses = 0; }, {8, 24, 25}},
      {"new life 1", [] { gFloorState.spawnReqNewLife = 1; }, [] { gFloorState.spawnReqNewLife = 0; }, {53}},
      {"bomb tank", [] { gFloorState.spawnReqBombTank = 1; }, [] { gFloorState.spawnReqBombTank = 0; }, {17}},
      {"clay doll", [] { gFloorState.spawnReqClayDoll = 1; }, [] { gFloorState.spawnReqClayDoll = 0; }, {22}},
      {"map item", [] { gFloorState.spawnReqMapItem = 1; }, [] { gFloorState.spawnReqMapItem = 0; }, {18}},
      {"hatch 2", [] { gFloorState.spawnReqHatch = 2; }, [] { gFloorState.spawnReqHatch = 0; }, {62}},
      {"ability A 1", [] { gFloorState.spawnReqAbilityA = 1; }, [] { gFloorState.spawnReqAbilityA = 0; }, {43}},
      {"copy", [] { gFloorState.spawnReqCopy = 1; }, [] { gFloorState.spawnReqCopy = 0; }, {13}},
      {"split", [] { gFloorState.spawnReqSplitKind = 77; }, [] { gFloorState.spawnReqSplitKind = 0; }, {77}},
      {"follower 12", [] { gFloorState.spawnReqFollower = 12; }, [] { gFloorState.spawnReqFollower = 0; }, {163}},
      {"guardian", [] { gFloorState.spawnReqGuardian = 1; }, [] { gFloorState.spawnReqGuardian = 0; }, {180}},
      {"hero double", [] { gFloorState.spawnReqHeroDouble = 1; }, [] { gFloorState.spawnReqHeroDouble = 0; }, {49}},
      {"ghost",
       [] {
         // The kind travels in a second field. Clearing resets only the request itself, so a ghost
         // kind left behind must have no effect once the request is 0.
         gFloorState.spawnReqGhost = 1;
         gFloorState.spawnReqGhostKind = 140;
       },
       [] { gFloorState.spawnReqGhost = 0; },
       {140}},
      {"placed doll", [] { gFloorState.spawnReqPlacedDoll = 1; }, [] { gFloorState.spawnReqPlacedDoll = 0; }, {6}},
      {"homing bomb", [] { gFloorState.spawnReqHomingBomb = 1; }, [] { gFloorState.spawnReqHomingBomb = 0; }, {17}},
      {"growth 3", [] { gFloorState.spawnReqGrowth = 3; }, [] { gFloorState.spawnReqGrowth = 0; }, {92}},
      {"ability B 2", [] { gFloorState.spawnReqAbilityB = 2; }, [] { gFloorState.spawnReqAbilityB = 0; }, {76}},
      {"ability kind", [] { gFloorState.spawnReqAbilityKind = 150; }, [] { gFloorState.spawnReqAbilityKind = 0; }, {150}},
      {"time erase", [] { gFloorState.spawnReqTimeErase = 1; }, [] { gFloorState.spawnReqTimeErase = 0; }, {50}},
      {"reinforcement", [] { gFloorState.spawnReqReinforcement = 1; }, [] { gFloorState.spawnReqReinforcement = 0; }, {54}},
      {"cat bag", [] { gFloorState.spawnReqCatBag = 1; }, [] { gFloorState.spawnReqCatBag = 0; }, {116}},
      {"landing", [] { gFloorState.spawnReqLanding = 1; }, [] { gFloorState.spawnReqLanding = 0; }, {10}},
      {"summon", [] { gMonsterState.summonKind = 160; }, [] { gMonsterState.summonKind = 0; }, {160}},
      {"sword double", [] { gFloorState.spawnReqSwordDouble = 2; }, [] { gFloorState.spawnReqSwordDouble = 0; }, {146}},
      {"ability C 2", [] { gFloorState.spawnReqAbilityC = 2; }, [] { gFloorState.spawnReqAbilityC = 0; }, {31}},
      {"shop guard", [] { gFloorState.spawnReqShopGuard = 1; }, [] { gFloorState.spawnReqShopGuard = 0; }, {130}},
      {"graffiti", [] { gFloorState.spawnReqGraffiti = 1; }, [] { gFloorState.spawnReqGraffiti = 0; }, {118}},
      {"invisible kind", [] { gFloorState.spawnReqInvisibleKind = 85; }, [] { gFloorState.spawnReqInvisibleKind = 0; }, {85}},
      {"heir", [] { gFloorState.spawnReqHeirFacing = 4; }, [] { gFloorState.spawnReqHeirFacing = 0; }, {123}},
      {"emerge",
       [] {
         // The kind waits in the hero's state and stays there after the clearing; without the
         // request it must not be used.
         gFloorState.spawnReqEmerge = 1;
         gHeroState.pendingEmergeKind = 60;
       },
       [] { gFloorState.spawnReqEmerge = 0; },
       {60}},
      {"released",
       [] {
         // Kind and level are checked together before the spawn, so the level must be a sensible
         // one for the kind to come through.
         gFloorState.spawnReqReleasedKind = 70;
         gFloorState.spawnReqReleasedLevel = 3;
       },
       [] { gFloorState.spawnReqReleasedKind = 0; },
       {70}},
      {"ability D", [] { gFloorState.spawnReqAbilityD = 1; }, [] { gFloorState.spawnReqAbilityD = 0; }, {170}},
      {"shopkeeper", [] { gFloorState.spawnReqShopkeeper = 1; }, [] { gFloorState.spawnReqShopkeeper = 0; }, {33}},
      {"boss 14", [] { gFloorState.spawnReqBoss = 14; }, [] { gFloorState.spawnReqBoss = 0; }, {184}},
      {"band kind", [] { gFloorState.spawnReqBandKind = 30; }, [] { gFloorState.spawnReqBandKind = 0; }, {30}},
      {"dig", [] { gFloorState.spawnReqDig = 1; }, [] { gFloorState.spawnReqDig = 0; }, {22, 78}},
      {"lurker", [] { gFloorState.spawnReqLurker = 1; }, [] { gFloorState.spawnReqLurker = 0; }, {40, 41, 42, 54}},
  };
}

TEST_F(MonsterSpawn, TheLastRequestSetWins) {
  // Everything set at once, then taken away from the end: each time the
  // latest request still set decides the kind.
  std::vector<Request> requests = RequestsInOrder();
  for (const Request& r : requests) r.set();
  // Going backwards, the entry at i is the latest one still set: first the lurker decides, and
  // once it is cleared the dig request, down to the thief alarm. If two neighbours were swapped in
  // the spawner, the wrong kind would show at the later of them.
  for (int i = static_cast<int>(requests.size()) - 1; i >= 0; --i) {
    SCOPED_TRACE(requests[i].name);
    // All spawns use (45, 30), so the monster of the round before has to leave the cell.
    ClearMonsters();
    const int kind = SpawnKindAt(45, 30);
    EXPECT_TRUE(requests[i].kinds.count(kind)) << "kind " << kind;
    requests[i].clear();
  }
  // With none left, the floor's table decides.
  ClearMonsters();
  // The whole list of dungeon 2 floor 13 is allowed, because the table draw is not scripted here.
  const std::set<int> floorKinds = {131, 148, 28, 31, 56, 71, 12, 134, 193, 194};
  EXPECT_TRUE(floorKinds.count(SpawnKindAt(45, 30)));
}

TEST_F(MonsterSpawn, RequestCodes) {
  // Each case has one request set, so its code alone decides. Codes without a kind of their own,
  // such as boss 8 and follower 13, leave the kind drawn from the floor table, which is 131 for
  // draw 0.
  struct Case {
    const char* what;
    std::function<void()> set;
    std::vector<KitDraw> draws;  // after the floor-table draw
    int kind;
  } cases[] = {
      {"thief alarm even", [] { gMonsterState.thiefAlarm = 1; }, {0}, 68},
      {"thief alarm odd", [] { gMonsterState.thiefAlarm = 1; }, {1}, 67},
      {"thief alarm in dungeon 4",
       [] {
         gMonsterState.thiefAlarm = 1;
         gHeroState.area = 4;
         gHeroState.floor = 3;
       },
       {},
       168},
      {"corpses 2", [] { gFloorState.spawnReqCorpses = 1; }, {2}, 25},
      {"new life 2", [] { gFloorState.spawnReqNewLife = 2; }, {}, 199},
      {"hatch 1", [] { gFloorState.spawnReqHatch = 1; }, {}, 16},
      {"ability A 2", [] { gFloorState.spawnReqAbilityA = 2; }, {}, 29},
      {"follower 1", [] { gFloorState.spawnReqFollower = 1; }, {}, 36},
      {"follower 6", [] { gFloorState.spawnReqFollower = 6; }, {}, 61},
      {"follower 99", [] { gFloorState.spawnReqFollower = 99; }, {}, 55},
      {"growth 1", [] { gFloorState.spawnReqGrowth = 1; }, {}, 77},
      {"growth 5", [] { gFloorState.spawnReqGrowth = 5; }, {}, 12},
      {"ability B 3", [] { gFloorState.spawnReqAbilityB = 3; }, {}, 12},
      {"ability C 1", [] { gFloorState.spawnReqAbilityC = 1; }, {}, 21},
      {"boss 1", [] { gFloorState.spawnReqBoss = 1; }, {}, 20},
      {"boss 5", [] { gFloorState.spawnReqBoss = 5; }, {}, 120},
      {"boss 9", [] { gFloorState.spawnReqBoss = 9; }, {}, 86},
      {"boss 10", [] { gFloorState.spawnReqBoss = 10; }, {}, 19},
      {"boss 13", [] { gFloorState.spawnReqBoss = 13; }, {}, 171},
      {"boss 15", [] { gFloorState.spawnReqBoss = 15; }, {}, 189},
      {"dig 0", [] { gFloorState.spawnReqDig = 1; }, {0}, 78},
      {"dig 1", [] { gFloorState.spawnReqDig = 1; }, {1}, 22},
      {"lurker 1", [] { gFloorState.spawnReqLurker = 1; }, {1}, 40},
      {"lurker 3", [] { gFloorState.spawnReqLurker = 1; }, {3}, 42},
      {"lurker 4", [] { gFloorState.spawnReqLurker = 1; }, {4}, 54},
      {"boss 8 keeps the floor kind", [] { gFloorState.spawnReqBoss = 8; }, {}, 131},
      {"follower 13 keeps the floor kind", [] { gFloorState.spawnReqFollower = 13; }, {}, 131},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMonsters();
    ClearSpawnRequests();
    // One case moves to dungeon 4, so the floor is put back for each case, and before set runs,
    // which would otherwise be undone.
    gHeroState.area = 2;
    gHeroState.floor = 13;
    c.set();
    // The floor table is drawn first even if a request then replaces the result. Leaving this 0
    // out would give the request's own draw to the table: the odd thief alarm would then read its
    // 1 in the wrong place.
    std::vector<KitDraw> draws = {0};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    KitScriptRand(draws, KitAfterScript::kGenerator);  // the record's own draws from the generator
    EXPECT_EQ(SpawnKindAt(45, 30), c.kind);
  }
}

TEST_F(MonsterSpawn, KindsFromOutsideAreRangeChecked) {
  // The kinds come from fields that other parts of the game fill in, so a number past the table, a
  // row without a monster, 0 or a negative one must be stopped before it is used as an index. A
  // released creature's level is checked too: kind 70 is valid, but -1 and 2000000000 are not.
  struct Case {
    const char* what;
    std::function<void()> set;
  } cases[] = {
      {"ability kind past the table", [] { gFloorState.spawnReqAbilityKind = 250; }},
      {"ability kind of an empty row", [] { gFloorState.spawnReqAbilityKind = 207; }},
      {"summon kind far out", [] { gMonsterState.summonKind = 100000; }},
      {"invisible kind of an empty row", [] { gFloorState.spawnReqInvisibleKind = 249; }},
      {"released kind past the table",
       [] {
         gFloorState.spawnReqReleasedKind = 300;
         gFloorState.spawnReqReleasedLevel = 1;
       }},
      {"split kind", [] { gFloorState.spawnReqSplitKind = 255; }},
      {"ghost of kind 0",
       [] {
         gFloorState.spawnReqGhost = 1;
         gFloorState.spawnReqGhostKind = 0;
       }},
      {"emerging kind below 0",
       [] {
         gFloorState.spawnReqEmerge = 1;
         gHeroState.pendingEmergeKind = -3;
       }},
      {"layout kind 255",
       [] {
         gFloorState.spawnFromLayout = 1;
         gFloorState.layoutSpawnKind = 255;
       }},
      {"layout kind 0",
       [] {
         gFloorState.spawnFromLayout = 1;
         gFloorState.layoutSpawnKind = 0;
       }},
      {"released level below 0",
       [] {
         gFloorState.spawnReqReleasedKind = 70;
         gFloorState.spawnReqReleasedLevel = -1;
       }},
      {"released level far out",
       [] {
         gFloorState.spawnReqReleasedKind = 70;
         gFloorState.spawnReqReleasedLevel = 2000000000;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMonsters();
    ClearSpawnRequests();
    c.set();
    // Uses a mode that writes spawnSucceeded, so the refusal can be seen there as well as in the
    // tables.
    SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, 45, 30);
    EXPECT_EQ(gFloorState.monsterCount, 0);
    EXPECT_EQ(gFloorState.spawnSucceeded, 0);
    // By the time the kind is known to be bad, a cell and a slot have been chosen. Both have to be
    // given back, or the cell would be blocked for good.
    EXPECT_EQ(gFloorState.monsterGrid[GridIndex(45, 30)], 0);
    EXPECT_EQ(gFloorState.monsters[1].kind, 0);
  }
  // The slot given back is taken by the next spawn.
  ClearSpawnRequests();
  SpawnMonster(SPAWN_MODE_AT_CELL, 45, 30);
  EXPECT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(45, 30)], 1);
}

// ---- Dormancy ---------------------------------------------------------------

TEST_F(MonsterSpawn, SleepRollAndItsOverrides) {
  // The roll runs from 0 to 8, and 0 to 2 mean dormant, stored as 99. Where a rule overrides the
  // roll, the case uses the opposite one: 0 for monsters that must be awake, 8 for those that must
  // sleep, so the roll alone would give the wrong answer.
  struct Case {
    const char* what;
    std::function<void()> set;
    int roll;
    int sleep;
  } cases[] = {
      {"roll 2 is dormant", [] {}, 2, 99},
      {"roll 3 is awake", [] {}, 3, 0},
      {"roll 0 with the sleep ability is dormant", [] { gItemState.abilityActive[357] = 1; }, 0, 99},
      {"roll 3 with the sleep ability is awake", [] { gItemState.abilityActive[357] = 1; }, 3, 0},
      {"shopkeeper", [] { gFloorState.spawnReqShopkeeper = 1; }, 0, 0},
      {"thief alarm", [] { gMonsterState.thiefAlarm = 1; }, 0, 0},
      {"kind 101 by a growth request", [] { gFloorState.spawnReqGrowth = 1; }, 0, 0},
      {"boss", [] { gFloorState.spawnReqBoss = 6; }, 0, 0},
      {"band monster", [] { gFloorState.spawnReqBandKind = 5; }, 8, 99},
      {"invisible request", [] { gFloorState.spawnReqInvisible = 1; }, 0, 0},
      {"follower", [] { gFloorState.spawnReqFollower = 4; }, 0, 0},
      {"guardian in a house",
       [] {
         // Two rules meet here: a house makes its monsters dormant, but the guardian's own rule
         // wins. The summon case below has no such rule, so there the house decides even against a
         // roll of 8.
         gFloorState.monsterHouseSpawn = 1;
         gFloorState.spawnReqGuardian = 1;
       },
       0, 0},
      {"summon in a house",
       [] {
         gFloorState.monsterHouseSpawn = 1;
         gMonsterState.summonKind = 5;
       },
       8, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMonsters();
    ClearSpawnRequests();
    // Set by hand because it belongs to the item state and an earlier case may have switched it
    // on.
    gItemState.abilityActive[357] = 0;
    c.set();
    // The thief alarm draws between its two kinds before the sleep roll, so the script needs one
    // more number in front of it.
    const bool extraDraw = gMonsterState.thiefAlarm != 0;
    std::vector<KitDraw> draws = {0};
    if (extraDraw) draws.push_back(0);
    // With ability 357 active the roll runs from 0 to 17 instead of 0 to 8. The dormant values do
    // not grow with it, so monsters sleep less often.
    draws.push_back({c.roll, gItemState.abilityActive[357] != 0 ? 17 : 8});
    KitScriptRand(draws, KitAfterScript::kGenerator);  // the record's other draws from the generator
    SpawnMonster(SPAWN_MODE_AT_CELL, 45, 30);
    ASSERT_EQ(gFloorState.monsterCount, 1);
    EXPECT_EQ(Last().sleep, c.sleep);
  }
}

TEST_F(MonsterSpawn, KindsBornAwakeOrDormant) {
  // Every case gets a dormant roll of 0. Kinds 5 and 101 take it and show that the script works;
  // the others must come out awake in spite of it.
  struct Case {
    int kind, sleep;
  } cases[] = {{8, 0}, {16, 0}, {22, 0}, {53, 0}, {55, 0}, {62, 0}, {79, 0}, {90, 0},
               {183, 0}, {20, 0}, {49, 0}, {101, 99}, {5, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearMonsters();
    // The split request chooses the kind and has no sleep rule of its own.
    gFloorState.spawnReqSplitKind = c.kind;
    KitScriptRand({0, {0, 8}}, KitAfterScript::kGenerator);  // table draw, dormant roll; the rest free
    SpawnMonster(SPAWN_MODE_AT_CELL, 45, 30);
    gFloorState.spawnReqSplitKind = 0;
    // Kind 101 brings three more records, so the count may be 4. The head is in slot 1, which is
    // the one checked.
    ASSERT_GE(gFloorState.monsterCount, 1);
    EXPECT_EQ(gFloorState.monsters[1].sleep, c.sleep);
  }
}

// ---- Record set-up ------------------------------------------------------------

TEST_F(MonsterSpawn, RecordSetUpFromTheKindRow) {
  // This request only chooses the kind and adds no changes of its own, so the record shows what
  // comes from the catalogue row and what from the draws.
  gFloorState.spawnReqAbilityKind = 168;
  // table draw, sleep roll, facing draw 5 (-> 3), walk phase 9, wander
  // draw 2 (-> 8)
  KitScriptRand({0, 5, 5, 9, 2});
  // The script has exactly five numbers and no generator behind it, so a draw added to the set-up
  // of a plain kind is noticed here.
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  ASSERT_EQ(gFloorState.monsterCount, 1);
  const MonsterRecord& m = Last();
  const MonsterKindRecord& row = gCatalogueState.monsterKinds[168];
  EXPECT_EQ(m.kind, 168);
  // SpawnMonster leaves the new slot in currentMonster; ScaleMonsterStrength works on that slot.
  EXPECT_EQ(gFloorState.currentMonster, 1);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(44, 29)], 1);
  EXPECT_EQ(m.hp, row.maxHp);
  EXPECT_EQ(m.flags, row.flags);
  // Facing and wandering direction turn their draws into directions through different tables: draw
  // 5 gives 3 here, while wander draw 2 gives 8.
  EXPECT_EQ(m.facing, 3);
  EXPECT_EQ(m.prevFacing, 3);
  EXPECT_EQ(m.walkPhase, 9);
  EXPECT_EQ(m.wanderDir, 8);
  // The mode of a monster nobody asked to chase; chasers get 2 (see
  // RequestSideEffectsOnTheRecord).
  EXPECT_EQ(m.moveMode, 3);
  // A new monster starts with 6 as its previous room, whatever room it stands in, and the current
  // room is taken from the tile.
  EXPECT_EQ(m.prevRoom, 6);
  EXPECT_EQ(m.room, 3);
  // Home is the cell of the spawn.
  EXPECT_EQ(m.homeX, 44);
  EXPECT_EQ(m.homeY, 29);
  // Bit 0x80000 of the row's flags decides this field, so the test follows the catalogue instead
  // of fixing a number.
  EXPECT_EQ(m.fastState, (row.flags & 0x80000) ? 1 : 0);
  EXPECT_EQ(m.sleep, 0);
  EXPECT_EQ(m.level, 0);
  EXPECT_EQ(m.exp, 0);
}

TEST_F(MonsterSpawn, RequestSideEffectsOnTheRecord) {
  // Set to a value other than the default facings used in this table, so that the emerging
  // creature's 4 can only be the hero's direction.
  gHeroState.heroFacing = 4;
  // Each case sets one request and checks only the fields that request changes. The facing,
  // chasing and rooting rules replace what the ordinary set-up wrote, so in the spawner they have
  // to come after it.
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<void(const MonsterRecord&)> check;
  } cases[] = {
      {"chasers", [] { gFloorState.spawnReqCatBag = 1; }, [](const MonsterRecord& m) { EXPECT_EQ(m.moveMode, 2); }},
      {"copy chases",
       [] { gFloorState.spawnReqCopy = 1; },
       [](const MonsterRecord& m) {
         EXPECT_EQ(m.kind, 13);
         EXPECT_EQ(m.moveMode, 2);
       }},
      {"split facing",
       [] {
         gFloorState.spawnReqSplitKind = 5;
         gFloorState.spawnReqSplitFacing = 7;
       },
       [](const MonsterRecord& m) { EXPECT_EQ(m.facing, 7); }},
      {"heir facing", [] { gFloorState.spawnReqHeirFacing = 9; }, [](const MonsterRecord& m) { EXPECT_EQ(m.facing, 9); }},
      {"emerging faces as the hero",
       [] {
         gFloorState.spawnReqEmerge = 1;
         gHeroState.pendingEmergeKind = 5;
       },
       [](const MonsterRecord& m) { EXPECT_EQ(m.facing, 4); }},
      {"new life faces down", [] { gFloorState.spawnReqNewLife = 2; }, [](const MonsterRecord& m) { EXPECT_EQ(m.facing, 2); }},
      {"shopkeeper faces down", [] { gFloorState.spawnReqShopkeeper = 1; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.facing, 2); }},
      {"followers are rooted but the butler",
       [] { gFloorState.spawnReqFollower = 7; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.rooted, 1); }},
      {"the butler is rooted only by his kind's flags",
       [] { gFloorState.spawnReqFollower = 6; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.rooted, (gCatalogueState.monsterKinds[61].flags & 0x40000) ? 1 : 0); }},
      {"a walker kind by the split request",
       [] { gFloorState.spawnReqSplitKind = 131; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.rooted, 0); }},
      {"companions",
       [] { gFloorState.spawnReqSwordDouble = 1; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.flags, gCatalogueState.monsterKinds[146].flags | 0x10); }},
      {"guardian is an invisible companion",
       [] { gFloorState.spawnReqGuardian = 1; },
       [](const MonsterRecord& m) {
         // Bit 0x10 marks a companion. ScaleMonsterStrength also looks at it and leaves such
         // monsters alone.
         EXPECT_EQ(m.kind, 180);
         EXPECT_NE(m.flags & 0x10, 0u);
         EXPECT_EQ(m.invisible, 1);
       }},
      {"invisible request", [] { gFloorState.spawnReqInvisible = 1; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.invisible, 1); }},
      {"graffiti is invisible and blind",
       [] { gFloorState.spawnReqGraffiti = 1; },
       [](const MonsterRecord& m) {
         EXPECT_EQ(m.invisible, 1);
         EXPECT_EQ(m.blindTurns, 1);
       }},
      {"band monster",
       [] { gFloorState.spawnReqBandKind = 30; },
       [](const MonsterRecord& m) {
         // The experience is 1000 plus the kind: 1030 for kind 30. The level is 5, and the HP
         // follow the common rule, the maximum times (10 + level) / 10, so 15 tenths.
         EXPECT_EQ(m.exp, 1030);
         EXPECT_EQ(m.level, 5);
         EXPECT_EQ(m.hp, 15 * gCatalogueState.monsterKinds[30].maxHp / 10);
       }},
      {"released creature",
       [] {
         gFloorState.spawnReqReleasedKind = 70;
         gFloorState.spawnReqReleasedLevel = 4;
       },
       [](const MonsterRecord& m) {
         // A released creature starts confused, and level 4 gives 14 tenths of its maximum HP. The
         // multiplication is done before the division, so the fraction is cut off only once.
         EXPECT_EQ(m.confusedTurns, 1);
         EXPECT_EQ(m.level, 4);
         EXPECT_EQ(m.hp, 14 * gCatalogueState.monsterKinds[70].maxHp / 10);
       }},
      {"released splitter keeps parameter 3",
       [] {
         gFloorState.spawnReqReleasedKind = 193;
         gFloorState.spawnReqReleasedLevel = 0;
       },
       [](const MonsterRecord& m) { EXPECT_EQ(m.kindParam, 3); }},
      {"placed doll's level follows the hero",
       [] {
         gFloorState.spawnReqPlacedDoll = 1;
         gHeroState.heroLevel = 31;
       },
       [](const MonsterRecord& m) {
         // Hero level 31 gives the doll level 10, and level 10 doubles the HP: (10 + 10) / 10. The
         // result is held at 999.
         EXPECT_EQ(m.level, 10);
         const int hp = 20 * gCatalogueState.monsterKinds[6].maxHp / 10;
         EXPECT_EQ(m.hp, hp > 999 ? 999 : hp);
         EXPECT_NE(m.flags & 0x10, 0u);
       }},
      {"ally keeps its experience",
       [] {
         gFloorState.spawnReqFollower = 9;
         // The ally's experience is kept outside the monster table, since a record is lost with
         // its floor, and is copied into the new record.
         gMonsterState.allyExpB = 321;
       },
       [](const MonsterRecord& m) {
         EXPECT_EQ(m.kind, 105);
         EXPECT_EQ(m.exp, 321);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMonsters();
    ClearSpawnRequests();
    // The doll's case raises the hero to level 31; the others start from level 1 again.
    gHeroState.heroLevel = 1;
    c.set();
    SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
    ASSERT_EQ(gFloorState.monsterCount, 1);
    c.check(Last());
  }
}

TEST_F(MonsterSpawn, HeroDoubleCopiesHpAndDefence) {
  gFloorState.spawnReqHeroDouble = 1;
  // The HP go to the monster's own record, but the defence goes to row 49 of the catalogue, which
  // all monsters of that kind share.
  gHeroState.heroHp = 37;
  gItemState.defenceBonus = 12;
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  EXPECT_EQ(Last().hp, 37);
  EXPECT_EQ(gCatalogueState.monsterKinds[49].defence, 12);
  EXPECT_NE(Last().flags & 0x10, 0u);
  gHeroState.heroHp = 50;
  gItemState.defenceBonus = 3;
  // A second double must write the row again: with the first value kept, the defence would stay at
  // 12 after the hero's fell to 3.
  SpawnMonster(SPAWN_MODE_AT_CELL, 45, 29);
  EXPECT_EQ(Last().hp, 50);
  EXPECT_EQ(gCatalogueState.monsterKinds[49].defence, 3);
}

TEST_F(MonsterSpawn, BubbleCreatureFillsAnEmptyBubble) {
  gFloorState.spawnReqFollower = 5;
  // A leftover coordinate in an otherwise empty bubble; it has to be 0 afterwards, which shows
  // that the whole item is set up anew and not just its kind.
  gItemState.bubbleItem.x = 9;
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  EXPECT_EQ(Last().kind, 75);
  EXPECT_EQ(gItemState.bubbleItem.kind, 722);
  EXPECT_EQ(gItemState.bubbleItem.x, 0);
  // Now the bubble holds something, so the second creature must leave it as it is. The test for an
  // empty bubble is kind 0.
  gItemState.bubbleItem.kind = 300;
  SpawnMonster(SPAWN_MODE_AT_CELL, 45, 29);
  EXPECT_EQ(gItemState.bubbleItem.kind, 300);
}

TEST_F(MonsterSpawn, SquadKindsWalkInStep) {
  gFloorState.spawnReqAbilityKind = 5;
  // An ordinary monster in slot 1, so that the search for a squad member has to pass over it;
  // copying the first monster of any kind would go wrong below.
  SpawnMonster(SPAWN_MODE_AT_CELL, 41, 26);
  gFloorState.spawnReqAbilityKind = 54;
  KitScriptRand({0, 5, 0, 7, 0});  // table, sleep roll, facing, walk phase 7, wander
  // The walk phase is drawn all the same, as 7, and then replaced by 1 because no squad member is
  // on the floor yet.
  SpawnMonster(SPAWN_MODE_AT_CELL, 42, 26);
  EXPECT_EQ(Last().walkPhase, 1) << "the first of the squad starts at 1";
  // A phase other than the starting 1, so the next check can tell copying from starting afresh.
  gFloorState.monsters[gFloorState.monsterCount].walkPhase = 7;  // the compositor moved it on
  gFloorState.spawnReqAbilityKind = 40;
  KitScriptRand({0, 5, 0, 3, 0});
  SpawnMonster(SPAWN_MODE_AT_CELL, 43, 26);
  // Neither the drawn 3 nor the starting 1: kind 40 takes the 7 of the kind-54 monster, so the two
  // kinds count as one squad.
  EXPECT_EQ(Last().walkPhase, 7) << "copies the first kind-40/54 monster";
  gFloorState.spawnReqAbilityKind = 41;
  KitScriptRand({0, 5, 0, 3, 0});
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 26);
  // Kind 41 is outside the rule and keeps its drawn phase, although squad members are present.
  EXPECT_EQ(Last().walkPhase, 3);
}

TEST_F(MonsterSpawn, HalfHpAndLevelTwoAbilities) {
  gItemState.abilityActive[139] = 1;
  gFloorState.spawnReqAbilityKind = 168;
  // table, sleep roll, facing, walk, wander, half-HP draw 0
  KitScriptRand({0, 5, 0, 0, 0, {0, 3}});
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  EXPECT_EQ(Last().halfHp, 1);
  EXPECT_EQ(Last().hp, gCatalogueState.monsterKinds[168].maxHp / 2);
  KitScriptRand({0, 5, 0, 0, 0, {1, 3}});
  SpawnMonster(SPAWN_MODE_AT_CELL, 45, 29);
  EXPECT_EQ(Last().halfHp, 0);
  // Both are switched off here: the ability would add a draw to the scripts below, and the request
  // would replace kind 131 from the table.
  gItemState.abilityActive[139] = 0;
  gFloorState.spawnReqAbilityKind = 0;

  // Level 2 needs a dormant, hostile mode-0 spawn outside dungeon 4.
  gItemState.abilityActive[359] = 1;
  const int maxHp = gCatalogueState.monsterKinds[131].maxHp;
  // The draw for level 2 runs from 0 to 99 and succeeds below 20: 19 gives the level, 20 does not.
  // The third case is awake and the fourth in dungeon 4, so neither makes the draw.
  struct Case {
    int area, sleepRoll, levelDraw, level;
  } cases[] = {{2, 0, 19, 2}, {2, 0, 20, 0}, {2, 5, 0, 0}, {4, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area * 1000 + c.sleepRoll * 100 + c.levelDraw);
    ClearMonsters();
    gHeroState.area = c.area;
    gHeroState.floor = c.area == 4 ? 1 : 13;
    // Dungeon 4 floor 1's list starts with kind 77. Only a dormant monster
    // outside dungeon 4 draws for its level.
    std::vector<KitDraw> draws = Join({CellDraws({{46, 31}}), {0, c.sleepRoll, 0, 0, 0}});
    if (c.area != 4 && c.sleepRoll <= 2) draws.push_back({c.levelDraw, 99});
    // Without the generator behind it, a level draw made in the awake case or in dungeon 4 would
    // run past the script.
    KitScriptRand(draws);
    SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
    ASSERT_EQ(gFloorState.monsterCount, 1);
    EXPECT_EQ(Last().level, c.level);
    if (c.level == 2) {
      // The common level rule with 2: the maximum times (10 + 2) / 10.
      EXPECT_EQ(Last().hp, 12 * maxHp / 10);
    }
  }
}

TEST_F(MonsterSpawn, KindParameterAndVisibilityRolls) {
  // Kinds 121 and 109 each make one more draw after the facing: 0 sets kind 121's parameter to 1,
  // and 1 makes kind 109 invisible. Kinds 85 and 154 are invisible without a draw, so their list
  // is empty.
  struct Case {
    int kind;
    std::vector<KitDraw> draws;  // after table, sleep roll and facing
    int kindParam, invisible;
  } cases[] = {
      {121, {0}, 1, 0},
      {121, {1}, 0, 0},
      {109, {1}, 0, 1},
      {109, {0}, 0, 0},
      {85, {}, 0, 1},
      {154, {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearMonsters();
    gFloorState.spawnReqSplitKind = c.kind;  // keeps its sleep roll
    // The extra draw sits between facing and walk phase. The script ends exactly with the wander
    // draw, so one draw more would be noticed.
    KitScriptRand(Join({{0, 5, 0}, c.draws, {0, 0}}));  // then the walk phase and wander
    SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
    ASSERT_EQ(gFloorState.monsterCount, 1);
    EXPECT_EQ(Last().kindParam, c.kindParam);
    EXPECT_EQ(Last().invisible, c.invisible);
  }
  // Kind 154 on dungeon 5 floor 20 hits softer (its draws are free).
  KitEndRandScript();
  ClearMonsters();
  gHeroState.area = 5;
  gHeroState.floor = 20;
  // The kind is still chosen by the split request, which the last case of the loop left at 154.
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  EXPECT_EQ(Last().attackBonus, -5);
}

// ---- The two-by-two boss --------------------------------------------------------

TEST_F(MonsterSpawn, TwoByTwoBossNeedsItsFourCells) {
  gFloorState.spawnReqAbilityKind = 101;
  // (40, 25) is the top left corner of room 3, the tightest place where all four cells are still
  // room floor.
  SpawnMonster(SPAWN_MODE_AT_CELL, 40, 25);
  ASSERT_EQ(gFloorState.monsterCount, 4);
  const int kinds[4] = {101, 102, 103, 104};
  // Keypad directions again: each part faces the middle of the two-by-two block, the head at the
  // top left to the lower right (3), the part at the bottom right to the upper left (7).
  const int facings[4] = {3, 1, 9, 7};
  const int xs[4] = {40, 41, 40, 41}, ys[4] = {25, 25, 26, 26};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const MonsterRecord& m = gFloorState.monsters[i + 1];
    EXPECT_EQ(m.kind, kinds[i]);
    EXPECT_EQ(m.facing, facings[i]);
    EXPECT_EQ(m.x, xs[i]);
    EXPECT_EQ(m.y, ys[i]);
    if (i > 0) {
      // The parts are not rolled or looked up like single monsters: they are dormant and fast by
      // rule and share the head's flags, but each has the HP of its own row.
      EXPECT_EQ(m.sleep, 99);
      EXPECT_EQ(m.fastState, 1);
      EXPECT_EQ(m.flags, gCatalogueState.monsterKinds[101].flags);
      EXPECT_EQ(m.hp, gCatalogueState.monsterKinds[kinds[i]].maxHp);
    }
  }
  EXPECT_EQ(CheckMonsterTable(), "");

  // At the room's right edge, in the corridor, on water or against another
  // monster: no monster at all.
  gFloorState.monsterGrid[GridIndex(46, 31)] = 299;
  // In order: column 51 is wall; row 36 is wall; the diagonal cell (48, 33) is water; the diagonal
  // cell (46, 31) holds the monster set above; and (29, 15) below the last one is corridor. The
  // head's own cell is free each time, so it is a part that fails.
  const std::pair<int, int> bad[] = {{50, 28}, {40, 35}, {47, 32}, {45, 30}, {29, 14}};
  // Turns a wall cell above the corridor into room floor, so that the head itself is allowed
  // there.
  gFloorState.tileMap[GridIndex(29, 14)] = 1;
  for (const auto& [x, y] : bad) {
    SCOPED_TRACE(x * 100 + y);
    SpawnMonster(SPAWN_MODE_AT_CELL, x, y);
    // Still the four records of the first boss. The head had already been set up in slot 5 when
    // its parts failed, so slot, count and grid cell all have to be given back.
    EXPECT_EQ(gFloorState.monsterCount, 4);
    EXPECT_EQ(gFloorState.monsterGrid[GridIndex(x, y)], 0);
    EXPECT_EQ(gFloorState.monsters[5].kind, 0);
  }
  gFloorState.monsterGrid[GridIndex(46, 31)] = 0;
  // A mode-1 boss refused this way reports the failure.
  gFloorState.tileMap[GridIndex(17, 16)] = kTileCorridor;
  // Down-right of the hero: (16, 16); the table, sleep roll, facing, walk
  // phase and wander are drawn before the parts find no room.
  KitScriptRand({{7, 7}, {0, 9}, {0, 8}, {0, 7}, {0, 11}, {0, 3}});
  SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
  // The neighbour search had succeeded, so the flag must be taken back when the parts fail; a
  // caller would otherwise look for a monster that is not there.
  EXPECT_EQ(gFloorState.spawnSucceeded, 0);
  EXPECT_EQ(gFloorState.monsterCount, 4);
}

TEST_F(MonsterSpawn, TwoByTwoBossAloneForSummonsAndGhosts) {
  gMonsterState.summonKind = 101;
  // The bottom right corner of room 3, where a whole boss would be refused because its parts fall
  // on wall. A summoned head needs no parts, so it is admitted here and uses one slot.
  SpawnMonster(SPAWN_MODE_AT_CELL, 50, 35);
  EXPECT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(Last().kind, 101);
}

// ---- Dungeon 4 scaling and mimics ------------------------------------------------

int KindWithAttack(int lo, int hi) {
  // Returns the first kind with HP whose attack lies from lo to hi, both included, and 0 if there
  // is none. Companions are passed over because they are not scaled, and the four named kinds
  // because their bonus does not depend on their attack.
  for (int k = 1; k <= kLastFilledMonsterKind; ++k) {
    const MonsterKindRecord& r = gCatalogueState.monsterKinds[k];
    if (r.maxHp > 0 && r.attack >= lo && r.attack <= hi && (r.flags & kCompanionFlags) == 0 && k != 161 && k != 153 &&
        k != 124 && k != 127)
      return k;
  }
  return 0;
}

TEST_F(MonsterSpawn, DungeonFourScalesWeakKindsHighest) {
  gHeroState.area = 4;
  gHeroState.floor = 14;
  // Bonus by attack, both ends included: the weaker the kind, the more levels it gains.
  struct Band {
    int lo, hi, bonus;
  } bands[] = {{0, 9, 50},   {10, 14, 40}, {15, 19, 30}, {20, 24, 20}, {25, 29, 10},
               {30, 39, 7},  {40, 49, 5},  {50, 59, 3},  {60, 100, 1}};
  for (const Band& b : bands) {
    const int kind = KindWithAttack(b.lo, b.hi);
    // The catalogue decides which bands have a kind; an empty band is passed over.
    if (kind == 0) continue;
    SCOPED_TRACE(kind);
    // The record is made by hand, with just the fields the scaling needs, and named as the current
    // monster. A real spawn would have scaled it already.
    gFloorState.monsters[1] = MonsterRecord{};
    gFloorState.monsters[1].kind = static_cast<int16_t>(kind);
    gFloorState.monsters[1].flags = gCatalogueState.monsterKinds[kind].flags;
    gFloorState.currentMonster = 1;
    KitScriptRand({{2, 2}});
    ScaleMonsterStrength();
    // Floor 14 gives 4, the floors past 10, the draw adds 2 and the band adds its bonus: a kind
    // with attack 12 reaches 4 + 2 + 40 = 46. The HP are then (46 + 10) tenths of the maximum.
    EXPECT_EQ(gFloorState.monsters[1].level, 4 + 2 + b.bonus);
    EXPECT_EQ(gFloorState.monsters[1].hp, (gFloorState.monsters[1].level + 10) * gCatalogueState.monsterKinds[kind].maxHp / 10);
  }
  // The four strong kinds always get 1; companions are left alone, but not
  // the shopkeepers.
  const struct {
    int kind;
    uint32_t flags;
    int level;
  } special[] = {{153, 0, 5}, {124, 0, 5}, {5, 0x10, 0}, {5, 0x8, 0}, {33, 0x49, -1}};
  for (const auto& s : special) {
    SCOPED_TRACE(s.kind);
    gFloorState.monsters[1] = MonsterRecord{};
    gFloorState.monsters[1].kind = static_cast<int16_t>(s.kind);
    gFloorState.monsters[1].flags = s.flags;
    const bool companion = (s.flags & kCompanionFlags) != 0 && s.kind != 33;
    // An empty script for companions: they must be left before the level draw, not merely keep
    // their level after it.
    KitScriptRand(companion ? std::vector<KitDraw>{} : std::vector<KitDraw>{{0, 2}});
    ScaleMonsterStrength();
    if (s.level >= 0) {
      EXPECT_EQ(gFloorState.monsters[1].level, s.level);
    } else {
      // Floor and draw give 4, and the bonus adds at least 1.
      EXPECT_GT(gFloorState.monsters[1].level, 4);
    }
  }
}

TEST_F(MonsterSpawn, DungeonFourFloorTenSpawnIsScaled) {
  gHeroState.area = 4;
  gHeroState.floor = 10;
  const int kind = KindWithAttack(5, 5);
  ASSERT_NE(kind, 0) << "the catalogue has a kind of attack 5";
  // On floor 10 the floor adds nothing, and attack 5 is in the band of bonus 50, so the draws 0, 1
  // and 2 give levels 50, 51 and 52.
  for (int draw = 0; draw <= 2; ++draw) {
    ClearMonsters();
    gFloorState.spawnReqAbilityKind = kind;
    // deep-list draws (c, entry), sleep roll, facing, walk, wander, the
    // level draw
    KitScriptRand({0, 0, 0, 0, 0, 0, draw});
    SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
    ASSERT_EQ(gFloorState.monsterCount, 1);
    EXPECT_EQ(Last().level, 50 + draw);
    EXPECT_EQ(Last().hp, (60 + draw) * gCatalogueState.monsterKinds[kind].maxHp / 10);
  }
}

TEST_F(MonsterSpawn, MimicsImitateTheSecondDungeonsNextFloor) {
  // Floor 21 of dungeon 2: 204, 69, 97, 125, 17, 46, 12, 18.
  gHeroState.area = 5;
  // The hero is in dungeon 5, yet the list comes from dungeon 2, one floor deeper than he stands:
  // floor 20 uses the list of floor 21.
  gHeroState.floor = 20;
  // Draw 2 hits entry 2, which is 97, the mimic itself, and is thrown away; draw 0 then gives 204.
  KitScriptRand({2, 0});
  EXPECT_EQ(PickImitatedKind(), 204) << "97 is never imitated";
  // Floor 25: 95, 63, 10, 35, 135, 59, 204 (entry 7 is past the list).
  gHeroState.floor = 24;
  // Draw 2 is kind 10, draw 7 lies past the seven entries, and draw 1 gives 63. The draw runs to 7
  // whatever the length of the list, so empty entries have to be refused.
  KitScriptRand({2, 7, 1});
  EXPECT_EQ(PickImitatedKind(), 63) << "10 and the empty entry are never imitated";
  // Floor 30's list is the last (80, 65, 113, ...); past it (and beyond its
  // row's end) nothing qualifies, and after 100 draws the mimic copies 79.
  gHeroState.floor = 29;
  KitScriptRand({{0, 7}});
  EXPECT_EQ(PickImitatedKind(), 80);
  // Floors 30 and 75 would need the lists of floors 31 and 76, which do not exist. The 100 refused
  // draws end with the fixed kind 79, so the search cannot run forever.
  for (int floor : {30, 75}) {
    gHeroState.floor = floor;
    KitScriptRand(std::vector<KitDraw>(100, KitDraw{0, 7}));
    EXPECT_EQ(PickImitatedKind(), 79);
  }
  // A spawned mimic keeps the imitated kind and loads its sheets.
  FileOpenRecorder files;
  gHeroState.floor = 20;
  // Kind 97 is the mimic. Its record keeps kind 97, and the imitated kind goes into kindParam.
  gFloorState.spawnReqAbilityKind = 97;
  // The imitation is drawn after the facing, at the place where other kinds draw their parameter.
  KitScriptRand({0, 0, 0, {0, 7}, 0, 0});  // table, sleep roll, facing, the imitation, walk, wander
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  ASSERT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(Last().kindParam, 204);
  // Not 0 means that loading was tried: a failed load leaves -1, which passes as well, since no
  // sheet is served here.
  EXPECT_NE(gFloorState.monsterImagesA[204], 0);
}

// ---- Sheets --------------------------------------------------------------------

TEST_F(MonsterSpawn, SheetsLoadOnceAndUnloadToZero) {
  // Only the two sheets of kind 7 are served, so kind 8 stands for files that are missing.
  FileOpenRecorder files({"img_enemy_a7.", "img_enemy_b7."});
  LoadMonsterImages(7);
  LoadMonsterImages(8);
  LoadMonsterImages(7);
  // Four openings for three calls: the second call for kind 7 opens nothing. The list also fixes
  // the order, sheet a before sheet b.
  EXPECT_EQ(FileOpenRecorder::Paths(),
            (std::vector<std::string>{"data\\enemy_image\\img_enemy_a7.PNG", "data\\enemy_image\\img_enemy_b7.PNG",
                                      "data\\enemy_image\\img_enemy_a8.PNG", "data\\enemy_image\\img_enemy_b8.PNG"}));
  // The handle fields have three states: 0 is not loaded, above 0 is loaded, -1 is tried and
  // failed. Only 0 leads to a file being opened, which is why the unload has to write 0 and not
  // -1.
  EXPECT_GT(gFloorState.monsterImagesA[7], 0);
  EXPECT_GT(gFloorState.monsterImagesB[7], 0);
  EXPECT_EQ(gFloorState.monsterImagesA[8], -1) << "a missing sheet leaves the failure handle";
  LoadMonsterImages(8);
  EXPECT_EQ(FileOpenRecorder::Paths().size(), 4u) << "a failed sheet is not retried before the unload";
  UnloadMonsterImages();
  EXPECT_EQ(gFloorState.monsterImagesA[7], 0);
  EXPECT_EQ(gFloorState.monsterImagesB[7], 0);
  EXPECT_EQ(gFloorState.monsterImagesA[8], 0);
  LoadMonsterImages(8);
  // The two sheets of kind 8 again, after the first four.
  EXPECT_EQ(FileOpenRecorder::Paths().size(), 6u) << "tried again after the unload";
  // Kinds outside the table load nothing.
  for (int k : {0, -1, 250, 1000}) LoadMonsterImages(k);
  EXPECT_EQ(FileOpenRecorder::Paths().size(), 6u);
  UnloadMonsterImages();
}

// The sheets of a dungeon's floors: loaded on entry, kept from floor to floor,
// the next floor's read on entry and decoded in the background, a failed one
// tried again, the unlisted ones freed in another dungeon and loaded again
// when needed again.
TEST_F(MonsterSpawn, FloorSheetsStayWithinADungeon) {
  if (KitUsableCores() < 2) GTEST_SKIP() << "no sheets are decoded ahead on one core";
  // Handles left by an earlier test would make sheets look loaded, and the list of opened files
  // would come out shorter.
  UnloadMonsterImages();
  // Every sheet of dungeon 1's floors 2 and 3 but kind 147's.
  FileOpenRecorder files({"img_enemy_a1.", "img_enemy_b1.", "img_enemy_a5.", "img_enemy_b5.", "img_enemy_a2.",
                          "img_enemy_b2.", "img_enemy_a93.", "img_enemy_b93."});
  // Builds the path the loader asks for, side "a" or "b" and the kind's number.
  auto sheet = [](const char* side, int kind) {
    return std::string("data\\enemy_image\\img_enemy_") + side + std::to_string(kind) + ".PNG";
  };
  gHeroState.area = 1;
  gHeroState.floor = 2;  // 1, 5, 147; the next floor 93, 2, 147
  LoadFloorEnemyImages();
  // The floor's kinds come in list order, 1, 5, 147. Then the next floor's kinds are read in
  // ascending order, 2 before 93, without 147, which was tried a moment ago.
  EXPECT_EQ(FileOpenRecorder::Paths(),
            (std::vector<std::string>{sheet("a", 1), sheet("b", 1), sheet("a", 5), sheet("b", 5), sheet("a", 147),
                                      sheet("b", 147), sheet("a", 2), sheet("b", 2), sheet("a", 93), sheet("b", 93)}))
      << "the floor's sheets, then the next floor's new ones read ahead";
  EXPECT_GT(gFloorState.monsterImagesA[1], 0);
  EXPECT_GT(gFloorState.monsterImagesB[5], 0);
  EXPECT_EQ(gFloorState.monsterImagesA[147], -1);
  // The handle stays 0 while the picture is only read ahead, so the field still tells truly
  // whether the sheet can be drawn.
  EXPECT_EQ(gFloorState.monsterImagesA[93], 0) << "read ahead, not loaded before its floor";
  // Kept to compare later: an equal handle means the sheet was not freed and loaded anew.
  const int32_t walk1 = gFloorState.monsterImagesA[1];
  gHeroState.floor = 3;  // 93, 2, 147; the next floor 93 alone
  LoadFloorEnemyImages();
  // Ten openings from the floor before plus the two sheets of kind 147. Kinds 93 and 2 come from
  // what was read ahead and open no file.
  EXPECT_EQ(FileOpenRecorder::Paths().size(), 12u);
  EXPECT_EQ(FileOpenRecorder::Paths()[10], sheet("a", 147)) << "the failed sheet is tried again, nothing else is read";
  EXPECT_EQ(gFloorState.monsterImagesA[1], walk1) << "the loaded sheets stay";
  for (int kind : {2, 93}) {
    ASSERT_GT(gFloorState.monsterImagesA[kind], 0) << kind;
    int w = 0, h = 0;
    // A valid handle is not enough, so the size is asked as well: it shows that the picture
    // decoded in the background has arrived in it.
    EXPECT_EQ(GetGraphSize(gFloorState.monsterImagesB[kind], &w, &h), 0);
    EXPECT_EQ(w, 1) << "the picture read ahead";
  }
  gHeroState.area = 2;
  gHeroState.floor = 13;  // none of the served kinds
  LoadFloorEnemyImages();
  for (int kind : {1, 2, 5, 93}) EXPECT_EQ(gFloorState.monsterImagesA[kind], 0) << "another dungeon frees kind " << kind;
  // This floor's list was worked through although its sheets are missing: -1 shows the try.
  EXPECT_EQ(gFloorState.monsterImagesA[131], -1);
  // Forgets the openings so far, so that the first entries below belong to the next load.
  FileOpenRecorder::Paths().clear();
  gHeroState.area = 1;
  gHeroState.floor = 2;
  LoadFloorEnemyImages();
  EXPECT_GT(gFloorState.monsterImagesA[1], 0) << "a freed sheet needed again is loaded again";
  ASSERT_GE(FileOpenRecorder::Paths().size(), 2u);
  // Freed kinds are read from the files again, beginning with the first of the floor's list.
  EXPECT_EQ(FileOpenRecorder::Paths()[0], sheet("a", 1));
  UnloadMonsterImages();
}

// Dungeon 4 has no lists: its spawns load their kinds, which stay from floor
// to floor like the listed ones.
TEST_F(MonsterSpawn, DungeonFourKeepsItsSpawnsSheets) {
  UnloadMonsterImages();
  FileOpenRecorder files({"img_enemy_a7.", "img_enemy_b7."});
  gHeroState.area = 4;
  gHeroState.floor = 1;
  LoadFloorEnemyImages();
  // Stands for a spawn: with no list for this dungeon, LoadFloorEnemyImages does not bring in kind
  // 7 by itself.
  LoadMonsterImages(7);
  const int32_t walk7 = gFloorState.monsterImagesA[7];
  ASSERT_GT(walk7, 0);
  gHeroState.floor = 2;
  LoadFloorEnemyImages();
  // The same handle, so the floor change neither freed the sheet nor loaded it again, although no
  // list names it.
  EXPECT_EQ(gFloorState.monsterImagesA[7], walk7);
  gHeroState.area = 1;
  // The list of this floor is 1, 5 and 147, so kind 7 has no claim to stay.
  gHeroState.floor = 2;
  LoadFloorEnemyImages();
  EXPECT_EQ(gFloorState.monsterImagesA[7], 0) << "freed in another dungeon that does not list it";
  UnloadMonsterImages();
}

TEST_F(MonsterSpawn, SpawningLoadsTheKindsSheets) {
  FileOpenRecorder files;
  gFloorState.spawnReqAbilityKind = 174;
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  EXPECT_EQ(gFloorState.monsterCount, 1) << "a missing sheet does not stop the spawn";
  EXPECT_NE(gFloorState.monsterImagesA[174], 0);
  // Kind 174 brings in the sheets of kind 16 as well, though no monster of that kind was spawned.
  EXPECT_NE(gFloorState.monsterImagesA[16], 0);
  gFloorState.spawnReqAbilityKind = 101;
  SpawnMonster(SPAWN_MODE_AT_CELL, 40, 25);
  // The parts' sheets are loaded along with the head's, so all four kinds have been tried.
  for (int k = 101; k <= 104; ++k) EXPECT_NE(gFloorState.monsterImagesA[k], 0) << k;
}

}  // namespace
