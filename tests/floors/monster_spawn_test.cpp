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
    for (int x = 21; x <= 29; ++x) gTileMap[GridIndex(x, 15)] = kTileCorridor;
    MakeRoom(3, 40, 25, 50, 35);
    gTileMap[GridIndex(48, 33)] = kTileWater;
    PutHero(15, 15);
    // Dungeon 2 floor 13: 131, 148, 28, 31, 56, 71, 12, 134, 193, 194 (no
    // boss quarters, mimics or squads from the table).
    gFloor = 13;
  }
  void TearDown() override {
    ClearSpawnRequests();
  }

  // Empties the monster table and grid, keeping the floor.
  static void ClearMonsters() {
    std::memset(gMonsters, 0, sizeof gMonsters);
    std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
    gMonsterCount = 0;
  }
  // A mode-2 spawn on (x, y); the new monster's kind, 0 when refused.
  static int SpawnKindAt(int x, int y) {
    const int before = gMonsterCount;
    SpawnMonster(SPAWN_MODE_AT_CELL, x, y);
    return gMonsterCount > before ? gMonsters[gMonsterCount].kind : 0;
  }
  static const MonsterRecord& Last() { return gMonsters[gMonsterCount]; }
  // Fills slots 1..n with dead monsters (a killed monster keeps its slot).
  static void UseSlots(int n) {
    for (int s = 1; s <= n; ++s) gMonsters[s].kind = 0;
    gMonsterCount = n;
  }
};

// ---- Admission ------------------------------------------------------------

TEST_F(MonsterSpawn, AdmissionCapsAndTheBossFloor) {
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
    gTimeErased = static_cast<uint8_t>(c.timeErased);
    gArea = c.area;
    gFloor = c.floor;
    gFloorEventState = c.eventState;
    gBossFloorActive = c.bossActive;
    gSpawnSucceeded = 7;
    SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
    EXPECT_EQ(gMonsterCount, c.admitted ? c.used + 1 : c.used);
    EXPECT_EQ(gSpawnSucceeded, c.admitted ? 1 : 0);
    EXPECT_EQ(CheckMonsterTable(), "");
  }
}

TEST_F(MonsterSpawn, UnknownModeIsRefused) {
  SpawnMonster(6, 45, 30);
  SpawnMonster(-1, 45, 30);
  EXPECT_EQ(gMonsterCount, 0);
  EXPECT_EQ(gMonsterGrid[GridIndex(45, 30)], 0);
}

// ---- Placement ------------------------------------------------------------

TEST_F(MonsterSpawn, RoomModeSkipsTheHerosBoxTheShopCorridorsAndMarks) {
  gRoomMarks[GridIndex(44, 30)] = 3;
  // In the box (x and y both within 7 of the hero), the shop, the corridor,
  // a marked cell, then a good cell of room 3.
  // (The monster's own draws come from the generator.)
  KitScriptRand(CellDraws({{17, 12}, {32, 12}, {25, 15}, {44, 30}, {45, 30}}), KitAfterScript::kGenerator);
  gSpawnSucceeded = 7;
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  ASSERT_EQ(gMonsterCount, 1);
  EXPECT_EQ(Last().x, 45);
  EXPECT_EQ(Last().y, 30);
  EXPECT_EQ(Last().room, 3);
  EXPECT_EQ(gCellFound, 1);
  EXPECT_EQ(gSpawnSucceeded, 7) << "mode 0 does not report through gSpawnSucceeded";
}

TEST_F(MonsterSpawn, RoomModeBoxEdgesAreOpen) {
  // The box is open: column heroX + 8 and row heroY - 8 lie outside it.
  MakeRoom(4, 21, 5, 26, 12);
  KitScriptRand(CellDraws({{22, 12}, {23, 12}}), KitAfterScript::kGenerator);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  ASSERT_EQ(gMonsterCount, 1);
  EXPECT_EQ(Last().x, 23);
  KitScriptRand(CellDraws({{22, 8}, {22, 7}}), KitAfterScript::kGenerator);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  ASSERT_EQ(gMonsterCount, 2);
  EXPECT_EQ(Last().x, 22);
  EXPECT_EQ(Last().y, 7);
}

TEST_F(MonsterSpawn, RoomModeTakesCorridorsInEventStateEight) {
  gFloorEventState = 8;
  KitScriptRand(CellDraws({{25, 15}}), KitAfterScript::kGenerator);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  ASSERT_EQ(gMonsterCount, 1);
  EXPECT_EQ(Last().x, 25);
  EXPECT_EQ(Last().room, kTileCorridor);
}

TEST_F(MonsterSpawn, RoomModeGivesUpAfterFiveHundredDraws) {
  // Only the shop and the room round the hero are left.
  for (int y = 25; y <= 35; ++y)
    for (int x = 40; x <= 50; ++x) gTileMap[GridIndex(x, y)] = kTileWall;
  std::vector<KitDraw> draws;
  for (int i = 0; i < 499; ++i) draws.insert(draws.end(), {32, 12});
  draws.insert(draws.end(), {5, 5});  // the 500th; a 501st would fail the script
  MakeRoom(3, 45, 30, 45, 30);
  KitScriptRand(draws);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  EXPECT_EQ(gMonsterCount, 0);
  EXPECT_EQ(gCellFound, 0);
  EXPECT_EQ(gMonsterGrid[GridIndex(45, 30)], 0);
}

TEST_F(MonsterSpawn, HouseSpawnStaysInTheHouseAndSleepsWithItsTheme) {
  gMonsterHouseCell = 1;
  gMonsterHouseKind = 4;
  gMonsterHouseSpawn = 1;
  // A room-3 cell is refused, a cell of the house room next to the hero is
  // taken (no box); floor-table draw 0, theme draw 3 gives kind 71; the
  // sleep roll says awake, but a house monster is always dormant.
  KitScriptRand(Join({CellDraws({{45, 30}, {16, 15}}), {0, 3, {8, 8}}}), KitAfterScript::kGenerator);
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  ASSERT_EQ(gMonsterCount, 1);
  EXPECT_EQ(Last().x, 16);
  EXPECT_EQ(Last().kind, 71);
  EXPECT_EQ(Last().sleep, 99);
}

TEST_F(MonsterSpawn, HouseThemes) {
  gMonsterHouseSpawn = 1;
  gMonsterHouseCell = 3;
  struct Case {
    int house, draw, kind;
  } cases[] = {{1, 0, 131}, {2, 6, 79}, {3, 0, 39}, {5, 10, 48}, {6, 16, 187}, {7, 0, 141},
               {8, 0, 131}, {9, 0, 168}, {10, 12, 198}, {11, 4, 167}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.house);
    gMonsterHouseKind = static_cast<uint8_t>(c.house);
    const bool drawn = c.house != 1 && c.house != 3 && c.house != 8 && c.house != 9;
    std::vector<KitDraw> draws = Join({CellDraws({{45, 30}}), {0}});
    if (drawn) draws.push_back(c.draw);
    KitScriptRand(draws, KitAfterScript::kGenerator);  // the monster's own draws from the generator
    ClearMonsters();
    SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
    ASSERT_EQ(gMonsterCount, 1);
    EXPECT_EQ(Last().kind, c.kind);
  }
}

TEST_F(MonsterSpawn, BesideHeroTakesTheDrawnNeighbourAndReportsItsDirection) {
  gTileMap[GridIndex(15, 14)] = kTileWall;   // up
  gTileMap[GridIndex(14, 15)] = kTileWater;  // left
  gMonsterGrid[GridIndex(16, 15)] = 299;     // right: a monster stands there
  const int expectDir[8] = {8, 4, 6, 2, 7, 9, 1, 3};
  const int dx[8] = {0, -1, 1, 0, -1, 1, -1, 1}, dy[8] = {-1, 0, 0, 1, -1, -1, 1, 1};
  for (int d = 3; d < 8; ++d) {
    SCOPED_TRACE(d);
    ClearMonsters();
    gMonsterGrid[GridIndex(16, 15)] = 299;
    KitScriptRand({0, 1, 2, d, 0}, KitAfterScript::kGenerator);
    SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
    ASSERT_EQ(gMonsterCount, 1);
    EXPECT_EQ(gSpawnSucceeded, 1);
    EXPECT_EQ(gSpawnDirFromHero, expectDir[d]);
    EXPECT_EQ(Last().x, 15 + dx[d]);
    EXPECT_EQ(Last().y, 15 + dy[d]);
  }
}

TEST_F(MonsterSpawn, BesideHeroRefusedWhenBoxedIn) {
  for (int y = 14; y <= 16; ++y)
    for (int x = 14; x <= 16; ++x)
      if (x != 15 || y != 15) gTileMap[GridIndex(x, y)] = (x + y) % 2 ? kTileWall : kTileWater;
  gSpawnSucceeded = 1;
  SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
  EXPECT_EQ(gMonsterCount, 0);
  EXPECT_EQ(gSpawnSucceeded, 0);
  EXPECT_EQ(CheckMonsterTable(), "");
}

TEST_F(MonsterSpawn, AtOrNearCell) {
  // A free cell is taken as it is.
  SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, 44, 28);
  ASSERT_EQ(gMonsterCount, 1);
  EXPECT_EQ(gSpawnSucceeded, 1);
  EXPECT_EQ(Last().x, 44);
  EXPECT_EQ(Last().y, 28);
  // Taken, water and the hero's cell send the monster to a neighbour.
  const std::pair<int, int> blocked[] = {{44, 28}, {48, 33}, {15, 15}};
  for (const auto& [bx, by] : blocked) {
    SCOPED_TRACE(bx);
    KitScriptRand({3}, KitAfterScript::kGenerator);  // the neighbour; then the monster's own draws
    SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, bx, by);
    EXPECT_EQ(gSpawnSucceeded, 1);
    EXPECT_EQ(Last().x, bx);
    EXPECT_EQ(Last().y, by + 1);
  }
  EXPECT_EQ(CheckMonsterTable(), "");
  // Off the map: refused.
  const int count = gMonsterCount;
  SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, 70, 3);
  SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, -1, -1);
  EXPECT_EQ(gMonsterCount, count);
  EXPECT_EQ(gSpawnSucceeded, 0);
}

TEST_F(MonsterSpawn, InRoomModeUsesTheTargetRoomOnly) {
  gSpawnTargetRoom = 3;
  KitScriptRand(CellDraws({{15, 12}, {32, 12}, {46, 31}}), KitAfterScript::kGenerator);
  SpawnMonster(SPAWN_MODE_IN_ROOM, 0, 0);
  ASSERT_EQ(gMonsterCount, 1);
  EXPECT_EQ(gSpawnSucceeded, 1);
  EXPECT_EQ(Last().x, 46);
  // The shop is never used, even when it is the target.
  gSpawnTargetRoom = 2;
  const auto fiveHundred = [](int x, int y) {
    std::vector<KitDraw> draws;
    for (int i = 0; i < 500; ++i) draws.insert(draws.end(), {x, y});
    return draws;
  };
  KitScriptRand(fiveHundred(32, 12));  // all 500 tries on the shop
  SpawnMonster(SPAWN_MODE_IN_ROOM, 0, 0);
  EXPECT_EQ(gMonsterCount, 1);
  EXPECT_EQ(gSpawnSucceeded, 0);
  // Corridors only in event state 8.
  gSpawnTargetRoom = kTileCorridor;
  KitScriptRand(fiveHundred(25, 15));
  SpawnMonster(SPAWN_MODE_IN_ROOM, 0, 0);
  EXPECT_EQ(gMonsterCount, 1);
  gFloorEventState = 8;
  KitScriptRand(CellDraws({{25, 15}}), KitAfterScript::kGenerator);
  SpawnMonster(SPAWN_MODE_IN_ROOM, 0, 0);
  ASSERT_EQ(gMonsterCount, 2);
  EXPECT_EQ(Last().x, 25);
}

TEST_F(MonsterSpawn, GivenCellsAreExactButNeverAWallOrAnotherMonster) {
  struct Setter {
    const char* what;
    std::function<void(int, int)> spawn;
  };
  const Setter setters[] = {
      {"mode 2", [](int x, int y) { SpawnMonster(SPAWN_MODE_AT_CELL, x, y); }},
      {"mode 4",
       [](int x, int y) {
         gSpawnPointX = x;
         gSpawnPointY = y;
         SpawnMonster(SPAWN_MODE_AT_SPAWN_POINT, 0, 0);
       }},
      {"copy request",
       [](int x, int y) {
         gSpawnReqCopy = 1;
         SpawnMonster(SPAWN_MODE_ROOM, x, y);
         gSpawnReqCopy = 0;
       }},
      {"layout",
       [](int x, int y) {
         gSpawnFromLayout = 1;
         gLayoutSpawnKind = 5;
         SpawnMonster(SPAWN_MODE_ROOM, x, y);
         gSpawnFromLayout = 0;
       }},
  };
  for (const Setter& s : setters) {
    SCOPED_TRACE(s.what);
    ClearMonsters();
    // The shop and the corridor are fine for a given cell.
    s.spawn(32, 12);
    ASSERT_EQ(gMonsterCount, 1);
    EXPECT_EQ(Last().x, 32);
    EXPECT_EQ(Last().y, 12);
    s.spawn(32, 12);  // taken
    s.spawn(5, 5);    // wall
    s.spawn(64, 10);  // off the map
    EXPECT_EQ(gMonsterCount, 1);
    EXPECT_EQ(gMonsterGrid[GridIndex(32, 12)], 1);
    EXPECT_EQ(CheckMonsterTable(), "");
  }
  // A creature hatching under the hero comes out on his cell.
  ClearMonsters();
  SpawnMonster(SPAWN_MODE_AT_CELL, 15, 15);
  EXPECT_EQ(gMonsterCount, 1);
}

TEST_F(MonsterSpawn, GivenCellModesLeaveTheSuccessFlagAlone) {
  gSpawnSucceeded = 7;
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 30);
  gSpawnPointX = 45;
  gSpawnPointY = 30;
  SpawnMonster(SPAWN_MODE_AT_SPAWN_POINT, 0, 0);
  EXPECT_EQ(gMonsterCount, 2);
  EXPECT_EQ(gSpawnSucceeded, 7);
}

TEST_F(MonsterSpawn, LayoutPlacementUsesTheLayoutKindAndVariant) {
  gArea = 99;
  gSpawnFromLayout = 1;
  struct Case {
    int kind, param;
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
    gLayoutSpawnKind = static_cast<uint8_t>(c.kind);
    gLayoutSpawnParam = static_cast<uint8_t>(c.param);
    SpawnMonster(SPAWN_MODE_ROOM, 17, 12);  // next to the hero: the layout cell wins
    ASSERT_EQ(gMonsterCount, 1);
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
  const char* name;
  std::function<void()> set;
  std::function<void()> clear;
  std::set<int> kinds;
};

std::vector<Request> RequestsInOrder() {
  return {
      {"thief alarm", [] { gThiefAlarm = 1; }, [] { gThiefAlarm = 0; }, {67, 68}},
      {"corpses", [] { gSpawnReqCorpses = 1; }, [] { gSpawnReqCorpses = 0; }, {8, 24, 25}},
      {"new life 1", [] { gSpawnReqNewLife = 1; }, [] { gSpawnReqNewLife = 0; }, {53}},
      {"bomb tank", [] { gSpawnReqBombTank = 1; }, [] { gSpawnReqBombTank = 0; }, {17}},
      {"clay doll", [] { gSpawnReqClayDoll = 1; }, [] { gSpawnReqClayDoll = 0; }, {22}},
      {"map item", [] { gSpawnReqMapItem = 1; }, [] { gSpawnReqMapItem = 0; }, {18}},
      {"hatch 2", [] { gSpawnReqHatch = 2; }, [] { gSpawnReqHatch = 0; }, {62}},
      {"ability A 1", [] { gSpawnReqAbilityA = 1; }, [] { gSpawnReqAbilityA = 0; }, {43}},
      {"copy", [] { gSpawnReqCopy = 1; }, [] { gSpawnReqCopy = 0; }, {13}},
      {"split", [] { gSpawnReqSplitKind = 77; }, [] { gSpawnReqSplitKind = 0; }, {77}},
      {"follower 12", [] { gSpawnReqFollower = 12; }, [] { gSpawnReqFollower = 0; }, {163}},
      {"guardian", [] { gSpawnReqGuardian = 1; }, [] { gSpawnReqGuardian = 0; }, {180}},
      {"hero double", [] { gSpawnReqHeroDouble = 1; }, [] { gSpawnReqHeroDouble = 0; }, {49}},
      {"ghost",
       [] {
         gSpawnReqGhost = 1;
         gSpawnReqGhostKind = 140;
       },
       [] { gSpawnReqGhost = 0; },
       {140}},
      {"placed doll", [] { gSpawnReqPlacedDoll = 1; }, [] { gSpawnReqPlacedDoll = 0; }, {6}},
      {"homing bomb", [] { gSpawnReqHomingBomb = 1; }, [] { gSpawnReqHomingBomb = 0; }, {17}},
      {"growth 3", [] { gSpawnReqGrowth = 3; }, [] { gSpawnReqGrowth = 0; }, {92}},
      {"ability B 2", [] { gSpawnReqAbilityB = 2; }, [] { gSpawnReqAbilityB = 0; }, {76}},
      {"ability kind", [] { gSpawnReqAbilityKind = 150; }, [] { gSpawnReqAbilityKind = 0; }, {150}},
      {"time erase", [] { gSpawnReqTimeErase = 1; }, [] { gSpawnReqTimeErase = 0; }, {50}},
      {"reinforcement", [] { gSpawnReqReinforcement = 1; }, [] { gSpawnReqReinforcement = 0; }, {54}},
      {"cat bag", [] { gSpawnReqCatBag = 1; }, [] { gSpawnReqCatBag = 0; }, {116}},
      {"landing", [] { gSpawnReqLanding = 1; }, [] { gSpawnReqLanding = 0; }, {10}},
      {"summon", [] { gSummonKind = 160; }, [] { gSummonKind = 0; }, {160}},
      {"sword double", [] { gSpawnReqSwordDouble = 2; }, [] { gSpawnReqSwordDouble = 0; }, {146}},
      {"ability C 2", [] { gSpawnReqAbilityC = 2; }, [] { gSpawnReqAbilityC = 0; }, {31}},
      {"shop guard", [] { gSpawnReqShopGuard = 1; }, [] { gSpawnReqShopGuard = 0; }, {130}},
      {"graffiti", [] { gSpawnReqGraffiti = 1; }, [] { gSpawnReqGraffiti = 0; }, {118}},
      {"invisible kind", [] { gSpawnReqInvisibleKind = 85; }, [] { gSpawnReqInvisibleKind = 0; }, {85}},
      {"heir", [] { gSpawnReqHeirFacing = 4; }, [] { gSpawnReqHeirFacing = 0; }, {123}},
      {"emerge",
       [] {
         gSpawnReqEmerge = 1;
         gPendingEmergeKind = 60;
       },
       [] { gSpawnReqEmerge = 0; },
       {60}},
      {"released",
       [] {
         gSpawnReqReleasedKind = 70;
         gSpawnReqReleasedLevel = 3;
       },
       [] { gSpawnReqReleasedKind = 0; },
       {70}},
      {"ability D", [] { gSpawnReqAbilityD = 1; }, [] { gSpawnReqAbilityD = 0; }, {170}},
      {"shopkeeper", [] { gSpawnReqShopkeeper = 1; }, [] { gSpawnReqShopkeeper = 0; }, {33}},
      {"boss 14", [] { gSpawnReqBoss = 14; }, [] { gSpawnReqBoss = 0; }, {184}},
      {"band kind", [] { gSpawnReqBandKind = 30; }, [] { gSpawnReqBandKind = 0; }, {30}},
      {"dig", [] { gSpawnReqDig = 1; }, [] { gSpawnReqDig = 0; }, {22, 78}},
      {"lurker", [] { gSpawnReqLurker = 1; }, [] { gSpawnReqLurker = 0; }, {40, 41, 42, 54}},
  };
}

TEST_F(MonsterSpawn, TheLastRequestSetWins) {
  // Everything set at once, then taken away from the end: each time the
  // latest request still set decides the kind.
  std::vector<Request> requests = RequestsInOrder();
  for (const Request& r : requests) r.set();
  for (int i = static_cast<int>(requests.size()) - 1; i >= 0; --i) {
    SCOPED_TRACE(requests[i].name);
    ClearMonsters();
    const int kind = SpawnKindAt(45, 30);
    EXPECT_TRUE(requests[i].kinds.count(kind)) << "kind " << kind;
    requests[i].clear();
  }
  // With none left, the floor's table decides.
  ClearMonsters();
  const std::set<int> floorKinds = {131, 148, 28, 31, 56, 71, 12, 134, 193, 194};
  EXPECT_TRUE(floorKinds.count(SpawnKindAt(45, 30)));
}

TEST_F(MonsterSpawn, RequestCodes) {
  struct Case {
    const char* what;
    std::function<void()> set;
    std::vector<KitDraw> draws;  // after the floor-table draw
    int kind;
  } cases[] = {
      {"thief alarm even", [] { gThiefAlarm = 1; }, {0}, 68},
      {"thief alarm odd", [] { gThiefAlarm = 1; }, {1}, 67},
      {"thief alarm in dungeon 4",
       [] {
         gThiefAlarm = 1;
         gArea = 4;
         gFloor = 3;
       },
       {},
       168},
      {"corpses 2", [] { gSpawnReqCorpses = 1; }, {2}, 25},
      {"new life 2", [] { gSpawnReqNewLife = 2; }, {}, 199},
      {"hatch 1", [] { gSpawnReqHatch = 1; }, {}, 16},
      {"ability A 2", [] { gSpawnReqAbilityA = 2; }, {}, 29},
      {"follower 1", [] { gSpawnReqFollower = 1; }, {}, 36},
      {"follower 6", [] { gSpawnReqFollower = 6; }, {}, 61},
      {"follower 99", [] { gSpawnReqFollower = 99; }, {}, 55},
      {"growth 1", [] { gSpawnReqGrowth = 1; }, {}, 77},
      {"growth 5", [] { gSpawnReqGrowth = 5; }, {}, 12},
      {"ability B 3", [] { gSpawnReqAbilityB = 3; }, {}, 12},
      {"ability C 1", [] { gSpawnReqAbilityC = 1; }, {}, 21},
      {"boss 1", [] { gSpawnReqBoss = 1; }, {}, 20},
      {"boss 5", [] { gSpawnReqBoss = 5; }, {}, 120},
      {"boss 9", [] { gSpawnReqBoss = 9; }, {}, 86},
      {"boss 10", [] { gSpawnReqBoss = 10; }, {}, 19},
      {"boss 13", [] { gSpawnReqBoss = 13; }, {}, 171},
      {"boss 15", [] { gSpawnReqBoss = 15; }, {}, 189},
      {"dig 0", [] { gSpawnReqDig = 1; }, {0}, 78},
      {"dig 1", [] { gSpawnReqDig = 1; }, {1}, 22},
      {"lurker 1", [] { gSpawnReqLurker = 1; }, {1}, 40},
      {"lurker 3", [] { gSpawnReqLurker = 1; }, {3}, 42},
      {"lurker 4", [] { gSpawnReqLurker = 1; }, {4}, 54},
      {"boss 8 keeps the floor kind", [] { gSpawnReqBoss = 8; }, {}, 131},
      {"follower 13 keeps the floor kind", [] { gSpawnReqFollower = 13; }, {}, 131},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMonsters();
    ClearSpawnRequests();
    gArea = 2;
    gFloor = 13;
    c.set();
    std::vector<KitDraw> draws = {0};
    draws.insert(draws.end(), c.draws.begin(), c.draws.end());
    KitScriptRand(draws, KitAfterScript::kGenerator);  // the record's own draws from the generator
    EXPECT_EQ(SpawnKindAt(45, 30), c.kind);
  }
}

TEST_F(MonsterSpawn, KindsFromOutsideAreRangeChecked) {
  struct Case {
    const char* what;
    std::function<void()> set;
  } cases[] = {
      {"ability kind past the table", [] { gSpawnReqAbilityKind = 250; }},
      {"ability kind of an empty row", [] { gSpawnReqAbilityKind = 207; }},
      {"summon kind far out", [] { gSummonKind = 100000; }},
      {"invisible kind of an empty row", [] { gSpawnReqInvisibleKind = 249; }},
      {"released kind past the table",
       [] {
         gSpawnReqReleasedKind = 300;
         gSpawnReqReleasedLevel = 1;
       }},
      {"split kind", [] { gSpawnReqSplitKind = 255; }},
      {"ghost of kind 0",
       [] {
         gSpawnReqGhost = 1;
         gSpawnReqGhostKind = 0;
       }},
      {"emerging kind below 0",
       [] {
         gSpawnReqEmerge = 1;
         gPendingEmergeKind = -3;
       }},
      {"layout kind 255",
       [] {
         gSpawnFromLayout = 1;
         gLayoutSpawnKind = 255;
       }},
      {"layout kind 0",
       [] {
         gSpawnFromLayout = 1;
         gLayoutSpawnKind = 0;
       }},
      {"released level below 0",
       [] {
         gSpawnReqReleasedKind = 70;
         gSpawnReqReleasedLevel = -1;
       }},
      {"released level far out",
       [] {
         gSpawnReqReleasedKind = 70;
         gSpawnReqReleasedLevel = 2000000000;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMonsters();
    ClearSpawnRequests();
    c.set();
    SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, 45, 30);
    EXPECT_EQ(gMonsterCount, 0);
    EXPECT_EQ(gSpawnSucceeded, 0);
    EXPECT_EQ(gMonsterGrid[GridIndex(45, 30)], 0);
    EXPECT_EQ(gMonsters[1].kind, 0);
  }
  // The slot given back is taken by the next spawn.
  ClearSpawnRequests();
  SpawnMonster(SPAWN_MODE_AT_CELL, 45, 30);
  EXPECT_EQ(gMonsterCount, 1);
  EXPECT_EQ(gMonsterGrid[GridIndex(45, 30)], 1);
}

// ---- Dormancy ---------------------------------------------------------------

TEST_F(MonsterSpawn, SleepRollAndItsOverrides) {
  struct Case {
    const char* what;
    std::function<void()> set;
    int roll;
    int sleep;
  } cases[] = {
      {"roll 2 is dormant", [] {}, 2, 99},
      {"roll 3 is awake", [] {}, 3, 0},
      {"roll 0 with the sleep ability is dormant", [] { gAbilityActive[357] = 1; }, 0, 99},
      {"roll 3 with the sleep ability is awake", [] { gAbilityActive[357] = 1; }, 3, 0},
      {"shopkeeper", [] { gSpawnReqShopkeeper = 1; }, 0, 0},
      {"thief alarm", [] { gThiefAlarm = 1; }, 0, 0},
      {"kind 101 by a growth request", [] { gSpawnReqGrowth = 1; }, 0, 0},
      {"boss", [] { gSpawnReqBoss = 6; }, 0, 0},
      {"band monster", [] { gSpawnReqBandKind = 5; }, 8, 99},
      {"invisible request", [] { gSpawnReqInvisible = 1; }, 0, 0},
      {"follower", [] { gSpawnReqFollower = 4; }, 0, 0},
      {"guardian in a house",
       [] {
         gMonsterHouseSpawn = 1;
         gSpawnReqGuardian = 1;
       },
       0, 0},
      {"summon in a house",
       [] {
         gMonsterHouseSpawn = 1;
         gSummonKind = 5;
       },
       8, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearMonsters();
    ClearSpawnRequests();
    gAbilityActive[357] = 0;
    c.set();
    const bool extraDraw = gThiefAlarm != 0;
    std::vector<KitDraw> draws = {0};
    if (extraDraw) draws.push_back(0);
    draws.push_back({c.roll, gAbilityActive[357] != 0 ? 17 : 8});
    KitScriptRand(draws, KitAfterScript::kGenerator);  // the record's other draws from the generator
    SpawnMonster(SPAWN_MODE_AT_CELL, 45, 30);
    ASSERT_EQ(gMonsterCount, 1);
    EXPECT_EQ(Last().sleep, c.sleep);
  }
}

TEST_F(MonsterSpawn, KindsBornAwakeOrDormant) {
  struct Case {
    int kind, sleep;
  } cases[] = {{8, 0}, {16, 0}, {22, 0}, {53, 0}, {55, 0}, {62, 0}, {79, 0}, {90, 0},
               {183, 0}, {20, 0}, {49, 0}, {101, 99}, {5, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearMonsters();
    // The split request chooses the kind and has no sleep rule of its own.
    gSpawnReqSplitKind = c.kind;
    KitScriptRand({0, {0, 8}}, KitAfterScript::kGenerator);  // table draw, dormant roll; the rest free
    SpawnMonster(SPAWN_MODE_AT_CELL, 45, 30);
    gSpawnReqSplitKind = 0;
    ASSERT_GE(gMonsterCount, 1);
    EXPECT_EQ(gMonsters[1].sleep, c.sleep);
  }
}

// ---- Record set-up ------------------------------------------------------------

TEST_F(MonsterSpawn, RecordSetUpFromTheKindRow) {
  gSpawnReqAbilityKind = 168;
  // table draw, sleep roll, facing draw 5 (-> 3), walk phase 9, wander
  // draw 2 (-> 8)
  KitScriptRand({0, 5, 5, 9, 2});
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  ASSERT_EQ(gMonsterCount, 1);
  const MonsterRecord& m = Last();
  const MonsterKindRecord& row = gMonsterKinds[168];
  EXPECT_EQ(m.kind, 168);
  EXPECT_EQ(gCurrentMonster, 1);
  EXPECT_EQ(gMonsterGrid[GridIndex(44, 29)], 1);
  EXPECT_EQ(m.hp, row.maxHp);
  EXPECT_EQ(m.flags, row.flags);
  EXPECT_EQ(m.facing, 3);
  EXPECT_EQ(m.prevFacing, 3);
  EXPECT_EQ(m.walkPhase, 9);
  EXPECT_EQ(m.wanderDir, 8);
  EXPECT_EQ(m.moveMode, 3);
  EXPECT_EQ(m.prevRoom, 6);
  EXPECT_EQ(m.room, 3);
  EXPECT_EQ(m.homeX, 44);
  EXPECT_EQ(m.homeY, 29);
  EXPECT_EQ(m.fastState, (row.flags & 0x80000) ? 1 : 0);
  EXPECT_EQ(m.sleep, 0);
  EXPECT_EQ(m.level, 0);
  EXPECT_EQ(m.exp, 0);
}

TEST_F(MonsterSpawn, RequestSideEffectsOnTheRecord) {
  gHeroFacing = 4;
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<void(const MonsterRecord&)> check;
  } cases[] = {
      {"chasers", [] { gSpawnReqCatBag = 1; }, [](const MonsterRecord& m) { EXPECT_EQ(m.moveMode, 2); }},
      {"copy chases",
       [] { gSpawnReqCopy = 1; },
       [](const MonsterRecord& m) {
         EXPECT_EQ(m.kind, 13);
         EXPECT_EQ(m.moveMode, 2);
       }},
      {"split facing",
       [] {
         gSpawnReqSplitKind = 5;
         gSpawnReqSplitFacing = 7;
       },
       [](const MonsterRecord& m) { EXPECT_EQ(m.facing, 7); }},
      {"heir facing", [] { gSpawnReqHeirFacing = 9; }, [](const MonsterRecord& m) { EXPECT_EQ(m.facing, 9); }},
      {"emerging faces as the hero",
       [] {
         gSpawnReqEmerge = 1;
         gPendingEmergeKind = 5;
       },
       [](const MonsterRecord& m) { EXPECT_EQ(m.facing, 4); }},
      {"new life faces down", [] { gSpawnReqNewLife = 2; }, [](const MonsterRecord& m) { EXPECT_EQ(m.facing, 2); }},
      {"shopkeeper faces down", [] { gSpawnReqShopkeeper = 1; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.facing, 2); }},
      {"followers are rooted but the butler",
       [] { gSpawnReqFollower = 7; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.rooted, 1); }},
      {"the butler is rooted only by his kind's flags",
       [] { gSpawnReqFollower = 6; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.rooted, (gMonsterKinds[61].flags & 0x40000) ? 1 : 0); }},
      {"a walker kind by the split request",
       [] { gSpawnReqSplitKind = 131; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.rooted, 0); }},
      {"companions",
       [] { gSpawnReqSwordDouble = 1; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.flags, gMonsterKinds[146].flags | 0x10); }},
      {"guardian is an invisible companion",
       [] { gSpawnReqGuardian = 1; },
       [](const MonsterRecord& m) {
         EXPECT_EQ(m.kind, 180);
         EXPECT_NE(m.flags & 0x10, 0u);
         EXPECT_EQ(m.invisible, 1);
       }},
      {"invisible request", [] { gSpawnReqInvisible = 1; },
       [](const MonsterRecord& m) { EXPECT_EQ(m.invisible, 1); }},
      {"graffiti is invisible and blind",
       [] { gSpawnReqGraffiti = 1; },
       [](const MonsterRecord& m) {
         EXPECT_EQ(m.invisible, 1);
         EXPECT_EQ(m.blindTurns, 1);
       }},
      {"band monster",
       [] { gSpawnReqBandKind = 30; },
       [](const MonsterRecord& m) {
         EXPECT_EQ(m.exp, 1030);
         EXPECT_EQ(m.level, 5);
         EXPECT_EQ(m.hp, 15 * gMonsterKinds[30].maxHp / 10);
       }},
      {"released creature",
       [] {
         gSpawnReqReleasedKind = 70;
         gSpawnReqReleasedLevel = 4;
       },
       [](const MonsterRecord& m) {
         EXPECT_EQ(m.confusedTurns, 1);
         EXPECT_EQ(m.level, 4);
         EXPECT_EQ(m.hp, 14 * gMonsterKinds[70].maxHp / 10);
       }},
      {"released splitter keeps parameter 3",
       [] {
         gSpawnReqReleasedKind = 193;
         gSpawnReqReleasedLevel = 0;
       },
       [](const MonsterRecord& m) { EXPECT_EQ(m.kindParam, 3); }},
      {"placed doll's level follows the hero",
       [] {
         gSpawnReqPlacedDoll = 1;
         gHeroLevel = 31;
       },
       [](const MonsterRecord& m) {
         EXPECT_EQ(m.level, 10);
         const int hp = 20 * gMonsterKinds[6].maxHp / 10;
         EXPECT_EQ(m.hp, hp > 999 ? 999 : hp);
         EXPECT_NE(m.flags & 0x10, 0u);
       }},
      {"ally keeps its experience",
       [] {
         gSpawnReqFollower = 9;
         gAllyExpB = 321;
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
    gHeroLevel = 1;
    c.set();
    SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
    ASSERT_EQ(gMonsterCount, 1);
    c.check(Last());
  }
}

TEST_F(MonsterSpawn, HeroDoubleCopiesHpAndDefence) {
  gSpawnReqHeroDouble = 1;
  gHeroHp = 37;
  gDefenceBonus = 12;
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  EXPECT_EQ(Last().hp, 37);
  EXPECT_EQ(gMonsterKinds[49].defence, 12);
  EXPECT_NE(Last().flags & 0x10, 0u);
  gHeroHp = 50;
  gDefenceBonus = 3;
  SpawnMonster(SPAWN_MODE_AT_CELL, 45, 29);
  EXPECT_EQ(Last().hp, 50);
  EXPECT_EQ(gMonsterKinds[49].defence, 3);
}

TEST_F(MonsterSpawn, BubbleCreatureFillsAnEmptyBubble) {
  gSpawnReqFollower = 5;
  gBubbleItem.x = 9;
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  EXPECT_EQ(Last().kind, 75);
  EXPECT_EQ(gBubbleItem.kind, 722);
  EXPECT_EQ(gBubbleItem.x, 0);
  gBubbleItem.kind = 300;
  SpawnMonster(SPAWN_MODE_AT_CELL, 45, 29);
  EXPECT_EQ(gBubbleItem.kind, 300);
}

TEST_F(MonsterSpawn, SquadKindsWalkInStep) {
  gSpawnReqAbilityKind = 5;
  SpawnMonster(SPAWN_MODE_AT_CELL, 41, 26);
  gSpawnReqAbilityKind = 54;
  KitScriptRand({0, 5, 0, 7, 0});  // table, sleep roll, facing, walk phase 7, wander
  SpawnMonster(SPAWN_MODE_AT_CELL, 42, 26);
  EXPECT_EQ(Last().walkPhase, 1) << "the first of the squad starts at 1";
  gMonsters[gMonsterCount].walkPhase = 7;  // the compositor moved it on
  gSpawnReqAbilityKind = 40;
  KitScriptRand({0, 5, 0, 3, 0});
  SpawnMonster(SPAWN_MODE_AT_CELL, 43, 26);
  EXPECT_EQ(Last().walkPhase, 7) << "copies the first kind-40/54 monster";
  gSpawnReqAbilityKind = 41;
  KitScriptRand({0, 5, 0, 3, 0});
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 26);
  EXPECT_EQ(Last().walkPhase, 3);
}

TEST_F(MonsterSpawn, HalfHpAndLevelTwoAbilities) {
  gAbilityActive[139] = 1;
  gSpawnReqAbilityKind = 168;
  // table, sleep roll, facing, walk, wander, half-HP draw 0
  KitScriptRand({0, 5, 0, 0, 0, {0, 3}});
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  EXPECT_EQ(Last().halfHp, 1);
  EXPECT_EQ(Last().hp, gMonsterKinds[168].maxHp / 2);
  KitScriptRand({0, 5, 0, 0, 0, {1, 3}});
  SpawnMonster(SPAWN_MODE_AT_CELL, 45, 29);
  EXPECT_EQ(Last().halfHp, 0);
  gAbilityActive[139] = 0;
  gSpawnReqAbilityKind = 0;

  // Level 2 needs a dormant, hostile mode-0 spawn outside dungeon 4.
  gAbilityActive[359] = 1;
  const int maxHp = gMonsterKinds[131].maxHp;
  struct Case {
    int area, sleepRoll, levelDraw, level;
  } cases[] = {{2, 0, 19, 2}, {2, 0, 20, 0}, {2, 5, 0, 0}, {4, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area * 1000 + c.sleepRoll * 100 + c.levelDraw);
    ClearMonsters();
    gArea = c.area;
    gFloor = c.area == 4 ? 1 : 13;
    // Dungeon 4 floor 1's list starts with kind 77. Only a dormant monster
    // outside dungeon 4 draws for its level.
    std::vector<KitDraw> draws = Join({CellDraws({{46, 31}}), {0, c.sleepRoll, 0, 0, 0}});
    if (c.area != 4 && c.sleepRoll <= 2) draws.push_back({c.levelDraw, 99});
    KitScriptRand(draws);
    SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
    ASSERT_EQ(gMonsterCount, 1);
    EXPECT_EQ(Last().level, c.level);
    if (c.level == 2) {
      EXPECT_EQ(Last().hp, 12 * maxHp / 10);
    }
  }
}

TEST_F(MonsterSpawn, KindParameterAndVisibilityRolls) {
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
    gSpawnReqSplitKind = c.kind;  // keeps its sleep roll
    KitScriptRand(Join({{0, 5, 0}, c.draws, {0, 0}}));  // then the walk phase and wander
    SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
    ASSERT_EQ(gMonsterCount, 1);
    EXPECT_EQ(Last().kindParam, c.kindParam);
    EXPECT_EQ(Last().invisible, c.invisible);
  }
  // Kind 154 on dungeon 5 floor 20 hits softer (its draws are free).
  KitEndRandScript();
  ClearMonsters();
  gArea = 5;
  gFloor = 20;
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  EXPECT_EQ(Last().attackBonus, -5);
}

// ---- The two-by-two boss --------------------------------------------------------

TEST_F(MonsterSpawn, TwoByTwoBossNeedsItsFourCells) {
  gSpawnReqAbilityKind = 101;
  SpawnMonster(SPAWN_MODE_AT_CELL, 40, 25);
  ASSERT_EQ(gMonsterCount, 4);
  const int kinds[4] = {101, 102, 103, 104};
  const int facings[4] = {3, 1, 9, 7};
  const int xs[4] = {40, 41, 40, 41}, ys[4] = {25, 25, 26, 26};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const MonsterRecord& m = gMonsters[i + 1];
    EXPECT_EQ(m.kind, kinds[i]);
    EXPECT_EQ(m.facing, facings[i]);
    EXPECT_EQ(m.x, xs[i]);
    EXPECT_EQ(m.y, ys[i]);
    if (i > 0) {
      EXPECT_EQ(m.sleep, 99);
      EXPECT_EQ(m.fastState, 1);
      EXPECT_EQ(m.flags, gMonsterKinds[101].flags);
      EXPECT_EQ(m.hp, gMonsterKinds[kinds[i]].maxHp);
    }
  }
  EXPECT_EQ(CheckMonsterTable(), "");

  // At the room's right edge, in the corridor, on water or against another
  // monster: no monster at all.
  gMonsterGrid[GridIndex(46, 31)] = 299;
  const std::pair<int, int> bad[] = {{50, 28}, {40, 35}, {47, 32}, {45, 30}, {29, 14}};
  gTileMap[GridIndex(29, 14)] = 1;
  for (const auto& [x, y] : bad) {
    SCOPED_TRACE(x * 100 + y);
    SpawnMonster(SPAWN_MODE_AT_CELL, x, y);
    EXPECT_EQ(gMonsterCount, 4);
    EXPECT_EQ(gMonsterGrid[GridIndex(x, y)], 0);
    EXPECT_EQ(gMonsters[5].kind, 0);
  }
  gMonsterGrid[GridIndex(46, 31)] = 0;
  // A mode-1 boss refused this way reports the failure.
  gTileMap[GridIndex(17, 16)] = kTileCorridor;
  // Down-right of the hero: (16, 16); the table, sleep roll, facing, walk
  // phase and wander are drawn before the parts find no room.
  KitScriptRand({{7, 7}, {0, 9}, {0, 8}, {0, 7}, {0, 11}, {0, 3}});
  SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
  EXPECT_EQ(gSpawnSucceeded, 0);
  EXPECT_EQ(gMonsterCount, 4);
}

TEST_F(MonsterSpawn, TwoByTwoBossAloneForSummonsAndGhosts) {
  gSummonKind = 101;
  SpawnMonster(SPAWN_MODE_AT_CELL, 50, 35);
  EXPECT_EQ(gMonsterCount, 1);
  EXPECT_EQ(Last().kind, 101);
}

// ---- Dungeon 4 scaling and mimics ------------------------------------------------

int KindWithAttack(int lo, int hi) {
  for (int k = 1; k <= kLastFilledMonsterKind; ++k) {
    const MonsterKindRecord& r = gMonsterKinds[k];
    if (r.maxHp > 0 && r.attack >= lo && r.attack <= hi && (r.flags & kCompanionFlags) == 0 && k != 161 && k != 153 &&
        k != 124 && k != 127)
      return k;
  }
  return 0;
}

TEST_F(MonsterSpawn, DungeonFourScalesWeakKindsHighest) {
  gArea = 4;
  gFloor = 14;
  struct Band {
    int lo, hi, bonus;
  } bands[] = {{0, 9, 50},   {10, 14, 40}, {15, 19, 30}, {20, 24, 20}, {25, 29, 10},
               {30, 39, 7},  {40, 49, 5},  {50, 59, 3},  {60, 100, 1}};
  for (const Band& b : bands) {
    const int kind = KindWithAttack(b.lo, b.hi);
    if (kind == 0) continue;
    SCOPED_TRACE(kind);
    gMonsters[1] = MonsterRecord{};
    gMonsters[1].kind = static_cast<int16_t>(kind);
    gMonsters[1].flags = gMonsterKinds[kind].flags;
    gCurrentMonster = 1;
    KitScriptRand({{2, 2}});
    ScaleMonsterStrength();
    EXPECT_EQ(gMonsters[1].level, 4 + 2 + b.bonus);
    EXPECT_EQ(gMonsters[1].hp, (gMonsters[1].level + 10) * gMonsterKinds[kind].maxHp / 10);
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
    gMonsters[1] = MonsterRecord{};
    gMonsters[1].kind = static_cast<int16_t>(s.kind);
    gMonsters[1].flags = s.flags;
    const bool companion = (s.flags & kCompanionFlags) != 0 && s.kind != 33;
    KitScriptRand(companion ? std::vector<KitDraw>{} : std::vector<KitDraw>{{0, 2}});
    ScaleMonsterStrength();
    if (s.level >= 0) {
      EXPECT_EQ(gMonsters[1].level, s.level);
    } else {
      EXPECT_GT(gMonsters[1].level, 4);
    }
  }
}

TEST_F(MonsterSpawn, DungeonFourFloorTenSpawnIsScaled) {
  gArea = 4;
  gFloor = 10;
  const int kind = KindWithAttack(5, 5);
  ASSERT_NE(kind, 0) << "the catalogue has a kind of attack 5";
  for (int draw = 0; draw <= 2; ++draw) {
    ClearMonsters();
    gSpawnReqAbilityKind = kind;
    // deep-list draws (c, entry), sleep roll, facing, walk, wander, the
    // level draw
    KitScriptRand({0, 0, 0, 0, 0, 0, draw});
    SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
    ASSERT_EQ(gMonsterCount, 1);
    EXPECT_EQ(Last().level, 50 + draw);
    EXPECT_EQ(Last().hp, (60 + draw) * gMonsterKinds[kind].maxHp / 10);
  }
}

TEST_F(MonsterSpawn, MimicsImitateTheSecondDungeonsNextFloor) {
  // Floor 21 of dungeon 2: 204, 69, 97, 125, 17, 46, 12, 18.
  gArea = 5;
  gFloor = 20;
  KitScriptRand({2, 0});
  EXPECT_EQ(PickImitatedKind(), 204) << "97 is never imitated";
  // Floor 25: 95, 63, 10, 35, 135, 59, 204 (entry 7 is past the list).
  gFloor = 24;
  KitScriptRand({2, 7, 1});
  EXPECT_EQ(PickImitatedKind(), 63) << "10 and the empty entry are never imitated";
  // Floor 30's list is the last (80, 65, 113, ...); past it (and beyond its
  // row's end) nothing qualifies, and after 100 draws the mimic copies 79.
  gFloor = 29;
  KitScriptRand({{0, 7}});
  EXPECT_EQ(PickImitatedKind(), 80);
  for (int floor : {30, 75}) {
    gFloor = floor;
    KitScriptRand(std::vector<KitDraw>(100, KitDraw{0, 7}));
    EXPECT_EQ(PickImitatedKind(), 79);
  }
  // A spawned mimic keeps the imitated kind and loads its sheets.
  FileOpenRecorder files;
  gFloor = 20;
  gSpawnReqAbilityKind = 97;
  KitScriptRand({0, 0, 0, {0, 7}, 0, 0});  // table, sleep roll, facing, the imitation, walk, wander
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  ASSERT_EQ(gMonsterCount, 1);
  EXPECT_EQ(Last().kindParam, 204);
  EXPECT_NE(gMonsterImagesA[204], 0);
}

// ---- Sheets --------------------------------------------------------------------

TEST_F(MonsterSpawn, SheetsLoadOnceAndUnloadToZero) {
  FileOpenRecorder files({"img_enemy_a7.", "img_enemy_b7."});
  LoadMonsterImages(7);
  LoadMonsterImages(8);
  LoadMonsterImages(7);
  EXPECT_EQ(FileOpenRecorder::Paths(),
            (std::vector<std::string>{"data\\enemy_image\\img_enemy_a7.PNG", "data\\enemy_image\\img_enemy_b7.PNG",
                                      "data\\enemy_image\\img_enemy_a8.PNG", "data\\enemy_image\\img_enemy_b8.PNG"}));
  EXPECT_GT(gMonsterImagesA[7], 0);
  EXPECT_GT(gMonsterImagesB[7], 0);
  EXPECT_EQ(gMonsterImagesA[8], -1) << "a missing sheet leaves the failure handle";
  LoadMonsterImages(8);
  EXPECT_EQ(FileOpenRecorder::Paths().size(), 4u) << "a failed sheet is not retried before the unload";
  UnloadMonsterImages();
  EXPECT_EQ(gMonsterImagesA[7], 0);
  EXPECT_EQ(gMonsterImagesB[7], 0);
  EXPECT_EQ(gMonsterImagesA[8], 0);
  LoadMonsterImages(8);
  EXPECT_EQ(FileOpenRecorder::Paths().size(), 6u) << "tried again after the unload";
  // Kinds outside the table load nothing.
  for (int k : {0, -1, 250, 1000}) LoadMonsterImages(k);
  EXPECT_EQ(FileOpenRecorder::Paths().size(), 6u);
  UnloadMonsterImages();
}

TEST_F(MonsterSpawn, FloorSheetsStayWithinADungeon) {
  UnloadMonsterImages();
  // Every sheet of dungeon 1's floors 2 and 3 but kind 147's.
  FileOpenRecorder files({"img_enemy_a1.", "img_enemy_b1.", "img_enemy_a5.", "img_enemy_b5.", "img_enemy_a2.",
                          "img_enemy_b2.", "img_enemy_a93.", "img_enemy_b93."});
  gArea = 1;
  gFloor = 2;  // 1, 5, 147
  LoadFloorEnemyImages();
  EXPECT_EQ(FileOpenRecorder::Paths().size(), 6u);
  EXPECT_GT(gMonsterImagesA[1], 0);
  EXPECT_GT(gMonsterImagesB[5], 0);
  EXPECT_EQ(gMonsterImagesA[147], -1);
  const int32_t walk1 = gMonsterImagesA[1];
  gFloor = 3;  // 93, 2, 147
  LoadFloorEnemyImages();
  EXPECT_EQ(FileOpenRecorder::Paths(),
            (std::vector<std::string>{"data\\enemy_image\\img_enemy_a1.PNG", "data\\enemy_image\\img_enemy_b1.PNG",
                                      "data\\enemy_image\\img_enemy_a5.PNG", "data\\enemy_image\\img_enemy_b5.PNG",
                                      "data\\enemy_image\\img_enemy_a147.PNG", "data\\enemy_image\\img_enemy_b147.PNG",
                                      "data\\enemy_image\\img_enemy_a2.PNG", "data\\enemy_image\\img_enemy_b2.PNG",
                                      "data\\enemy_image\\img_enemy_a93.PNG", "data\\enemy_image\\img_enemy_b93.PNG",
                                      "data\\enemy_image\\img_enemy_a147.PNG", "data\\enemy_image\\img_enemy_b147.PNG"}))
      << "the loaded sheets stay, the failed one is tried again";
  EXPECT_EQ(gMonsterImagesA[1], walk1);
  EXPECT_GT(gMonsterImagesA[93], 0);
  gArea = 2;
  gFloor = 13;  // none of the served kinds
  LoadFloorEnemyImages();
  for (int kind : {1, 2, 5, 93}) EXPECT_EQ(gMonsterImagesA[kind], 0) << "another dungeon frees kind " << kind;
  EXPECT_EQ(gMonsterImagesA[131], -1);
  UnloadMonsterImages();
}

TEST_F(MonsterSpawn, SpawningLoadsTheKindsSheets) {
  FileOpenRecorder files;
  gSpawnReqAbilityKind = 174;
  SpawnMonster(SPAWN_MODE_AT_CELL, 44, 29);
  EXPECT_EQ(gMonsterCount, 1) << "a missing sheet does not stop the spawn";
  EXPECT_NE(gMonsterImagesA[174], 0);
  EXPECT_NE(gMonsterImagesA[16], 0);
  gSpawnReqAbilityKind = 101;
  SpawnMonster(SPAWN_MODE_AT_CELL, 40, 25);
  for (int k = 101; k <= 104; ++k) EXPECT_NE(gMonsterImagesA[k], 0) << k;
}

}  // namespace
