// The random floor builder with scripted draws: room shapes, the shop,
// the monster house, stamping, acceptance and corridors.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "floors/floor_builder.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/room_templates.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"

namespace {

class FloorBuilder : public ::testing::Test {
 protected:
  void SetUp() override { ResetFloorWorld(); }
};

// ---- Room shapes -------------------------------------------------------

struct ShapeCase {
  std::vector<KitDraw> draws;  // the shape draws, then those of the shape (0)
  int kind;                    // room kind written
  int width, height;           // template chosen
};

TEST_F(FloorBuilder, RoomShapeThresholds) {
  const ShapeCase cases[] = {
      {{0}, 0, 12, 10},              // empty
      {{29}, 0, 12, 10},             // last empty draw
      {{30, 0, 0, 0}, 1, 5, 5},      // plain room, 5x5
      {{99, 74, 0, 0}, 1, 5, 5},     // last plain draw
      {{30, 75, 0}, 1, 10, 5},       // family A, A01
      {{30, 84, 0}, 1, 10, 5},
      {{30, 85, 0}, 1, 9, 7},        // family B, B01
      {{30, 97, 0}, 1, 9, 7},
      {{30, 98, 0}, 2, 9, 9},        // the shop (cell 1) and its entrance
      {{30, 99, 0}, 2, 9, 9},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.draws[0].value) + "/" + std::to_string(c.draws.size() > 1 ? c.draws[1].value : -1));
    ResetFloorWorld();
    gFloorState.layoutCell = 1;
    KitScriptRand(c.draws);
    PickRoomShape();
    EXPECT_EQ(gFloorState.roomCellKind[1], c.kind);
    EXPECT_EQ(gFloorState.templateWidth, c.width);
    EXPECT_EQ(gFloorState.templateHeight, c.height);
  }
}

TEST_F(FloorBuilder, EmptyCellIsAllWallWithOneCandidatePerSide) {
  gFloorState.layoutCell = 3;
  gFloorState.roomCellKind[3] = 1;
  KitScriptRand({0});
  PickRoomShape();
  EXPECT_EQ(gFloorState.roomCellKind[3], 0);
  for (int r = 0; r < 10; ++r) EXPECT_STREQ(gFloorState.layoutRows[r], "############");
  EXPECT_EQ(gFloorState.templateTopExits, 1);
  EXPECT_EQ(gFloorState.templateBottomExits, 1);
  EXPECT_EQ(gFloorState.templateLeftExits, 1);
  EXPECT_EQ(gFloorState.templateRightExits, 1);
}

TEST_F(FloorBuilder, PlainRoomSizeComesFromTwoDraws) {
  KitScriptRand({3, 0});
  WritePlainRoomTemplate();
  EXPECT_EQ(gFloorState.templateWidth, 8);
  EXPECT_EQ(gFloorState.templateHeight, 5);
  EXPECT_STREQ(gFloorState.layoutRows[0], "#888888#");
  EXPECT_STREQ(gFloorState.layoutRows[1], "4......6");
  EXPECT_STREQ(gFloorState.layoutRows[3], "4......6");
  EXPECT_STREQ(gFloorState.layoutRows[4], "#222222#");
  EXPECT_EQ(gFloorState.templateTopExits, 6);
  EXPECT_EQ(gFloorState.templateBottomExits, 6);
  EXPECT_EQ(gFloorState.templateLeftExits, 3);
  EXPECT_EQ(gFloorState.templateRightExits, 3);
  // The largest draw of each is 3: 8 by 8.
  KitScriptRand({{3, 3}, {3, 3}});
  WritePlainRoomTemplate();
  EXPECT_EQ(gFloorState.templateWidth, 8);
  EXPECT_EQ(gFloorState.templateHeight, 8);
}

// Family draws: GetRand(12) for A; GetRand(15) for B, GetRand(14) in
// dungeon 1 so B16 never appears there. The largest draw picks the last
// template the draw can reach.
TEST_F(FloorBuilder, FamilyDrawRanges) {
  gFloorState.layoutCell = 6;
  KitScriptRand({30, 75, {12, 12}});
  PickRoomShape();
  EXPECT_STREQ(gFloorState.layoutRows[5], kRoomTemplateDataA[12].rows[5]);  // A13

  gHeroState.area = 2;
  KitScriptRand({30, 85, {15, 15}});
  PickRoomShape();
  EXPECT_STREQ(gFloorState.layoutRows[0], kRoomTemplateDataB[15].rows[0]);  // B16

  gHeroState.area = 1;
  KitScriptRand({30, 85, {14, 14}});
  PickRoomShape();
  EXPECT_STREQ(gFloorState.layoutRows[0], kRoomTemplateDataB[14].rows[0]);  // B15
}

struct EntranceCase {
  int cell, draw, entrance;
};

TEST_F(FloorBuilder, ShopEntranceFacesIntoTheMap) {
  const EntranceCase cases[] = {
      {1, 0, kShopEntranceBottom},  {1, 1, kShopEntranceRight}, {4, 0, kShopEntranceBottom},
      {4, 1, kShopEntranceLeft},    {5, 0, kShopEntranceBottom}, {5, 1, kShopEntranceRight},
      {5, 2, kShopEntranceTop},     {8, 0, kShopEntranceBottom}, {8, 1, kShopEntranceLeft},
      {8, 2, kShopEntranceTop},     {9, 0, kShopEntranceRight},  {9, 1, kShopEntranceTop},
      {12, 0, kShopEntranceLeft},   {12, 1, kShopEntranceTop},
  };
  for (const EntranceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.cell) + "/" + std::to_string(c.draw));
    ResetFloorWorld();
    gFloorState.layoutCell = c.cell;
    KitScriptRand({30, 98, c.draw});
    PickRoomShape();
    EXPECT_EQ(gFloorState.roomCellKind[c.cell], 2);
    EXPECT_EQ(gFloorState.shopCell, c.cell);
    EXPECT_EQ(gFloorState.shopPlaced, 1);
    EXPECT_EQ(gFloorState.stampShop, 1);
    EXPECT_EQ(gFloorState.shopEntrance, c.entrance);
  }
  // The draw's range: two sides on the corner cells, three on 5 and 8.
  ResetFloorWorld();
  gFloorState.layoutCell = 1;
  KitScriptRand({30, 98, {1, 1}});
  PickRoomShape();
  EXPECT_EQ(gFloorState.shopEntrance, kShopEntranceRight);
  ResetFloorWorld();
  gFloorState.layoutCell = 8;
  KitScriptRand({30, 98, {2, 2}});
  PickRoomShape();
  EXPECT_EQ(gFloorState.shopEntrance, kShopEntranceTop);
}

TEST_F(FloorBuilder, ShopAttemptBecomesAPlainRoomWhereNoShopMayGo) {
  struct Refusal {
    const char* why;
    int cell;
    int shopPlaced;
    int eventState;
  };
  const Refusal cases[] = {
      {"middle 2", 2, 0, 0},  {"middle 3", 3, 0, 0},   {"middle 6", 6, 0, 0},
      {"middle 7", 7, 0, 0},  {"middle 10", 10, 0, 0}, {"middle 11", 11, 0, 0},
      {"second shop", 1, 1, 0}, {"event 8", 12, 0, 8},
  };
  for (const Refusal& r : cases) {
    SCOPED_TRACE(r.why);
    ResetFloorWorld();
    gFloorState.shopPlaced = static_cast<uint8_t>(r.shopPlaced);
    gFloorState.shopCell = r.shopPlaced ? 4 : 0;
    gFloorState.floorEventState = r.eventState;
    gFloorState.layoutCell = r.cell;
    KitScriptRand({30, 98, 0, 0});
    PickRoomShape();
    EXPECT_EQ(gFloorState.roomCellKind[r.cell], 1);
    EXPECT_EQ(gFloorState.templateWidth, 5);  // plain room from the next two draws
    EXPECT_EQ(gFloorState.stampShop, 0);
    EXPECT_EQ(gFloorState.shopCell, r.shopPlaced ? 4 : 0);
  }
}

TEST_F(FloorBuilder, MonsterHouseSurvivesOnlyInAPlainRoom) {
  struct HouseCase {
    const char* shape;
    std::vector<KitDraw> draws;
    int kindAfter;
  };
  const HouseCase cases[] = {
      {"empty", {0}, 0},
      {"plain", {30, 0, 0, 0}, 4},
      {"family A", {30, 80, 0}, 0},
      {"family B", {30, 90, 0}, 0},
      {"shop", {30, 98, 0}, 0},
      {"refused shop", {30, 98, 0, 0}, 0},
  };
  for (const HouseCase& c : cases) {
    SCOPED_TRACE(c.shape);
    ResetFloorWorld();
    const int cell = std::string(c.shape) == "refused shop" ? 6 : 5;
    gFloorState.monsterHouseCell = static_cast<uint8_t>(cell);
    gFloorState.monsterHouseKind = 4;
    gFloorState.layoutCell = cell;
    KitScriptRand(c.draws);
    PickRoomShape();
    EXPECT_EQ(gFloorState.monsterHouseKind, c.kindAfter);
  }
  // A house in another cell is not touched.
  ResetFloorWorld();
  gFloorState.monsterHouseCell = 7;
  gFloorState.monsterHouseKind = 4;
  gFloorState.layoutCell = 5;
  KitScriptRand({0});
  PickRoomShape();
  EXPECT_EQ(gFloorState.monsterHouseKind, 4);
}

// ---- Whole builds from scripted draws ----------------------------------

std::vector<KitDraw> AllPlainCells() {
  std::vector<KitDraw> out;
  for (int c = 1; c <= 12; ++c) out = Join({out, PlainCellDraws(5, 5)});
  return out;
}

// House roll draws that give a house in cell 5 with the PickMonsterHouseType
// draw 14, for dungeons with one or two roll draws.
std::vector<KitDraw> HouseInCell5(int area) {
  if (area == 3 || area == 5) return {3, 0, 4, 14};
  return {0, 4, 14};
}

TEST_F(FloorBuilder, MonsterHouseRollAndTheFloorsWithoutHouses) {
  struct Case {
    int area, floor, eventState;
    int kind;  // house kind after the build
  };
  const Case cases[] = {
      {2, 10, 0, 1},  {4, 10, 0, 10}, {3, 10, 0, 10}, {5, 20, 0, 10}, {6, 29, 0, 10}, {3, 98, 0, 10},
      {7, 99, 0, 10}, {2, 4, 0, 1},   {2, 3, 0, 0},   {4, 0, 0, 0},   {1, 10, 0, 0},  {2, 30, 0, 0},
      {6, 30, 0, 0},  {3, 99, 0, 0},  {5, 50, 0, 0},  {2, 10, 1, 0},  {4, 10, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("area " + std::to_string(c.area) + " floor " + std::to_string(c.floor) + " event " +
                 std::to_string(c.eventState));
    ResetFloorWorld();
    gHeroState.area = c.area;
    gHeroState.floor = c.floor;
    gFloorState.floorEventState = c.eventState;
    KitScriptRand(Join({HouseInCell5(c.area), AllPlainCells()}));
    BuildRandomFloor();
    EXPECT_EQ(gFloorState.monsterHouseKind, c.kind);
    EXPECT_EQ(gFloorState.monsterHouseCell, 5);  // kept even when the kind is cleared
  }
}

TEST_F(FloorBuilder, HouseRollDrawsPerDungeonAndAbility) {
  // Dungeon 3 replaces the first draw with a second one.
  gHeroState.area = 3;
  KitScriptRand(Join({{0, 1}, AllPlainCells()}));
  BuildRandomFloor();
  EXPECT_EQ(gFloorState.monsterHouseKind, 0);
  // DISC 364 adds a third draw that decides.
  ResetFloorWorld();
  gHeroState.area = 2;
  gItemState.abilityActive[364] = 1;
  KitScriptRand(Join({{1, 0, 4, 0}, AllPlainCells()}));
  BuildRandomFloor();
  EXPECT_EQ(gFloorState.monsterHouseKind, 1);
  EXPECT_EQ(gFloorState.monsterHouseCell, 5);
}

TEST_F(FloorBuilder, OriginLiesInsideTheCell) {
  // Cell 1 (R 18, B 16) with a 5x5 room: offsets 0 put it against the
  // corridor column and row; the largest offsets against the map side.
  std::vector<KitDraw> draws = {1};  // no house
  draws = Join({draws, PlainCellDraws(5, 5, 0, 0)});
  for (int c = 2; c <= 11; ++c) draws = Join({draws, EmptyCellDraws()});
  draws = Join({draws, PlainCellDraws(5, 5, 7, 5)});
  KitScriptRand(draws);
  BuildRandomFloor();
  EXPECT_EQ(gFloorState.tileMap[GridIndex(14, 12)], 1);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(16, 14)], 1);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(17, 14)], kTileWall);  // right ring, its door is wall or corridor
  // Cell 12 (R 57, B 38) at the largest offsets: origin (45, 28).
  EXPECT_EQ(gFloorState.tileMap[GridIndex(46, 29)], 12);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(48, 31)], 12);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(45, 28)], kTileWall);
}

TEST_F(FloorBuilder, StampShopIsClearedAfterTheLastCell) {
  std::vector<KitDraw> draws = {1};
  for (int c = 1; c <= 11; ++c) draws = Join({draws, PlainCellDraws(5, 5)});
  draws = Join({draws, {30, 98, 1, 0, 0, 0, 0, 0, 0}});  // shop in 12, entrance top
  KitScriptRand(draws);
  BuildRandomFloor();
  EXPECT_EQ(gFloorState.stampShop, 0);
  EXPECT_EQ(gFloorState.shopCell, 12);
  EXPECT_EQ(gFloorState.roomCellKind[12], 2);
  EXPECT_EQ(gFloorState.shopEntrance, kShopEntranceTop);
  // The shop at (48, 29): its top entrance is the exit, the keeper spot beside it.
  EXPECT_EQ(RoomExit(gFloorState.rooms[12], kExitTop).x, 52);
  EXPECT_EQ(RoomExit(gFloorState.rooms[12], kExitTop).y, 29);
  EXPECT_EQ(gFloorState.roomMarks[GridIndex(51, 30)], kMarkKeeperHome);
  // A later stamp (the hub's) marks nothing.
  KitScriptRand({0, 0, 0, 0, 0, 0});  // the room's size, then its four doors
  WritePlainRoomTemplate();
  gFloorState.layoutCell = 1;
  gFloorState.stampX = 5;
  gFloorState.stampY = 5;
  StampRoomTemplate();
  EXPECT_EQ(gFloorState.roomMarks[GridIndex(6, 6)], 0);
}

struct EdgeCase {
  int cell;
  bool top, bottom, left, right;  // may open
};

TEST_F(FloorBuilder, DoorsNeverOpenTowardsTheMapEdge) {
  const EdgeCase cases[] = {
      {1, false, true, false, true}, {2, false, true, true, true}, {4, false, true, true, false},
      {5, true, true, false, true},  {6, true, true, true, true},  {8, true, true, true, false},
      {9, true, false, false, true}, {11, true, false, true, true}, {12, true, false, true, false},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.cell);
    ResetFloorWorld();
    KitScriptRand({0, 0});
    WritePlainRoomTemplate();
    gFloorState.layoutCell = c.cell;
    gFloorState.stampX = 20;
    gFloorState.stampY = 20;
    KitScriptRand({0, 0, 0, 0});
    StampRoomTemplate();
    const bool open[5] = {false, c.top, c.left, c.right, c.bottom};
    const int doorX[5] = {0, 21, 20, 24, 21};
    const int doorY[5] = {0, 20, 21, 21, 24};
    for (int e = 1; e <= 4; ++e) {
      EXPECT_EQ(RoomHasExit(gFloorState.rooms[c.cell], e), open[e]) << e;
      EXPECT_EQ(gFloorState.tileMap[GridIndex(doorX[e], doorY[e])], open[e] ? kTileCorridor : kTileWall) << e;
    }
  }
}

// ---- Acceptance --------------------------------------------------------

// Twelve characters, one per cell 1..12: '1' a room, '0' empty, 'S' the shop.
void SetKinds(const char* kinds) {
  std::memset(gFloorState.roomCellKind, 0, sizeof gFloorState.roomCellKind);
  gFloorState.shopCell = 0;
  for (int c = 1; c <= 12; ++c) {
    const char ch = kinds[c - 1];
    gFloorState.roomCellKind[c] = ch == '1' ? 1 : ch == 'S' ? 2 : 0;
    if (ch == 'S') gFloorState.shopCell = c;
  }
}

struct AcceptCase {
  const char* why;
  const char* kinds;
  int entrance;
  int accepted;
};

TEST_F(FloorBuilder, AcceptanceRules) {
  const int B = kShopEntranceBottom, L = kShopEntranceLeft, R = kShopEntranceRight, T = kShopEntranceTop;
  const AcceptCase cases[] = {
      // 1: six rooms at least; the shop is not a room.
      {"six rooms", "011101110000", 0, 1},
      {"five rooms", "011101100000", 0, 0},
      {"five rooms and the shop", "S11001110000", R, 0},
      // 2: a row that starts with a room.
      {"row 1110", "111001110000", 0, 1},
      {"row 1111", "111101110000", 0, 0},
      {"row 1011", "101101110111", 0, 0},
      {"row 1101", "110101110111", 0, 0},
      {"row 1001", "100101110111", 0, 0},
      {"row ending in the shop", "111S01110000", L, 1},
      // 3: the shop's entrance leads to a room.
      {"1 right, room in 2", "S11001110110", R, 1},
      {"1 right, rooms only below", "S00011101110", R, 0},
      {"1 bottom, room in 5", "S00011101110", B, 1},
      {"1 bottom, none below", "S11001110110", B, 0},
      {"4 left, room in 3", "011S01110110", L, 1},
      {"4 bottom, room in 8", "111S01110000", B, 1},
      {"4 bottom, none below", "111S01100110", B, 0},
      {"5 top, room in 1", "1110S1100110", T, 1},
      {"5 bottom, no room in 9", "1110S1100110", B, 0},
      {"5 right, room in 6", "1110S1100110", R, 1},
      {"5 bottom, room in 9", "0111S1101110", B, 1},
      {"8 left, Y broken", "0001011S0111", L, 0},
      {"8 left, Y holds", "0011011S0111", L, 1},
      {"8 bottom, W broken", "0111011S0001", B, 0},
      {"8 bottom, W holds", "0111011S0011", B, 1},
      {"8 top, room in 4", "0111011S0011", T, 1},
      {"9 right, room in 10", "01110111S110", R, 1},
      {"9 top, room in 5", "01111110S110", T, 1},
      {"9 top, none above", "01110111S110", T, 0},
      {"12 top, room in 8", "01110111011S", T, 1},
      {"12 left, room in 10", "01110111011S", L, 1},
      {"12 left, none left", "01110111000S", L, 0},
      {"12 top, room in 8 only", "01110111000S", T, 1},
      // 4: every room has a room among its partners; 7 does not count 8.
      {"12 alone", "111001100001", 0, 0},
      {"12 next to 8", "111001110001", 0, 1},
      {"7 with only 8 beside it", "010100110101", 0, 0},
      {"7 with 11 below", "010100110111", 0, 1},
  };
  for (const AcceptCase& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_EQ(std::strlen(c.kinds), 12u);
    SetKinds(c.kinds);
    gFloorState.shopEntrance = c.entrance;
    EXPECT_EQ(AcceptRandomFloorLayout(), c.accepted);
  }
}

// ---- Corridors ---------------------------------------------------------

void OpenDoor(int room, int exitNumber, int x, int y) {
  gFloorState.roomCellKind[room] = gFloorState.roomCellKind[room] ? gFloorState.roomCellKind[room] : 1;
  RoomExit(gFloorState.rooms[room], exitNumber) = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  gFloorState.tileMap[GridIndex(x, y)] = kTileCorridor;
}

std::set<std::pair<int, int>> CorridorCells() {
  std::set<std::pair<int, int>> out;
  for (int i = 0; i < kGridCells; ++i)
    if (gFloorState.tileMap[i] == kTileCorridor) out.insert({i % kGridW, i / kGridW});
  return out;
}

std::set<std::pair<int, int>> Cells(std::initializer_list<std::pair<int, int>> cells) { return cells; }

TEST_F(FloorBuilder, HorizontalJoinToTheNeighbour) {
  OpenDoor(1, kExitRight, 15, 10);
  OpenDoor(2, kExitLeft, 21, 8);
  KitScriptRand({2});  // n = 3 of at most x1 - x0 - 1 = 5
  DigHorizontalCorridor(1, 2, 3, 19, 19);
  EXPECT_EQ(CorridorCells(), Cells({{15, 10}, {16, 10}, {17, 10}, {18, 10}, {18, 9}, {18, 8}, {19, 8}, {20, 8},
                                    {21, 8}}));
  // The draw's range is x1 - x0 - 2: the longest first leg turns just
  // before the target column.
  ResetFloorWorld();
  OpenDoor(1, kExitRight, 15, 10);
  OpenDoor(2, kExitLeft, 21, 8);
  KitScriptRand({{4, 4}});
  DigHorizontalCorridor(1, 2, 3, 19, 19);
  EXPECT_EQ(CorridorCells(), Cells({{15, 10}, {16, 10}, {17, 10}, {18, 10}, {19, 10}, {20, 10}, {20, 9}, {20, 8},
                                    {21, 8}}));
}

TEST_F(FloorBuilder, HorizontalJoinSkipsAnEmptyCell) {
  OpenDoor(1, kExitRight, 15, 10);
  OpenDoor(3, kExitLeft, 32, 12);
  KitScriptRand({3});
  DigHorizontalCorridor(1, 2, 3, 19, 19);
  std::set<std::pair<int, int>> expected = {{15, 10}, {16, 10}, {17, 10}, {18, 10}, {19, 10}, {19, 11}};
  for (int x = 19; x <= 32; ++x) expected.insert({x, 12});
  EXPECT_EQ(CorridorCells(), expected);
}

TEST_F(FloorBuilder, HorizontalJoinWallsTheDoorWhenNothingAnswers) {
  struct Case {
    const char* why;
    int shopCell, entrance;
    bool cHasDoor;
    bool joined;
  };
  const Case cases[] = {
      {"b and c without a left door", 0, 0, false, false},
      {"c is the shop facing down", 3, kShopEntranceBottom, true, false},
      {"c is the shop facing left", 3, kShopEntranceLeft, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ResetFloorWorld();
    OpenDoor(1, kExitRight, 15, 10);
    if (c.cHasDoor) OpenDoor(3, kExitLeft, 32, 12);
    gFloorState.shopCell = c.shopCell;
    gFloorState.shopEntrance = c.entrance;
    if (c.shopCell) gFloorState.roomCellKind[c.shopCell] = 2;
    KitScriptRand(c.joined ? std::vector<KitDraw>{0} : std::vector<KitDraw>{});  // the first leg
    DigHorizontalCorridor(1, 2, 3, 19, 19);
    KitEndRandScript();
    EXPECT_EQ(RoomHasExit(gFloorState.rooms[1], kExitRight), c.joined);
    EXPECT_EQ(gFloorState.tileMap[GridIndex(15, 10)], c.joined ? kTileCorridor : kTileWall);
    EXPECT_EQ(gFloorState.tileMap[GridIndex(31, 12)], c.joined ? kTileCorridor : kTileWall);
  }
  // b is the shop with its entrance elsewhere: walled even though b has a
  // left exit recorded from a stale build.
  ResetFloorWorld();
  OpenDoor(1, kExitRight, 15, 10);
  OpenDoor(2, kExitLeft, 21, 8);
  gFloorState.roomCellKind[2] = 2;
  gFloorState.shopCell = 2;
  gFloorState.shopEntrance = kShopEntranceTop;
  DigHorizontalCorridor(1, 2, 3, 19, 19);
  EXPECT_FALSE(RoomHasExit(gFloorState.rooms[1], kExitRight));
  EXPECT_EQ(gFloorState.tileMap[GridIndex(15, 10)], kTileWall);
}

TEST_F(FloorBuilder, LeftDoorPruning) {
  struct Case {
    int a, p, q;
    const char* kinds;  // of p and q: '1' room, '0' empty, 'S' shop
    bool kept;
  };
  const Case cases[] = {
      {2, 1, 19, "00", false}, {2, 1, 19, "10", true},  {2, 1, 19, "S0", true},
      {3, 1, 2, "01", true},   {3, 1, 2, "00", false},  {3, 1, 2, "10", true},
      {4, 2, 3, "00", false},  {4, 2, 3, "01", true},   {7, 5, 6, "00", false},
      {10, 9, 19, "00", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " " + c.kinds);
    ResetFloorWorld();
    OpenDoor(c.a, kExitLeft, 30, 30);
    auto kind = [](char ch) -> uint8_t { return ch == '1' ? 1 : ch == 'S' ? 2 : 0; };
    if (c.p != 19) gFloorState.roomCellKind[c.p] = kind(c.kinds[0]);
    if (c.q != 19) gFloorState.roomCellKind[c.q] = kind(c.kinds[1]);
    DigHorizontalCorridor(c.a, c.a % 4 ? c.a + 1 : 0, 0, c.p, c.q);
    EXPECT_EQ(RoomHasExit(gFloorState.rooms[c.a], kExitLeft), c.kept);
    EXPECT_EQ(gFloorState.tileMap[GridIndex(30, 30)], c.kept ? kTileCorridor : kTileWall);
  }
}

TEST_F(FloorBuilder, VerticalJoinAndTopDoorPruning) {
  OpenDoor(1, kExitBottom, 10, 15);
  OpenDoor(5, kExitTop, 13, 19);
  KitScriptRand({1});  // n = 2 of at most y1 - y0 - 1 = 3
  DigVerticalCorridor(1, 5, 9, 19, 19);
  EXPECT_EQ(CorridorCells(),
            Cells({{10, 15}, {10, 16}, {10, 17}, {11, 17}, {12, 17}, {13, 17}, {13, 18}, {13, 19}}));

  struct Case {
    int a, p, q;
    const char* kinds;
    bool kept;
  };
  const Case cases[] = {
      {5, 1, 19, "00", false}, {5, 1, 19, "10", true}, {9, 5, 1, "01", true},
      {9, 5, 1, "00", false},  {1, 19, 19, "00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " " + c.kinds);
    ResetFloorWorld();
    OpenDoor(c.a, kExitTop, 30, 30);
    if (c.p != 19) gFloorState.roomCellKind[c.p] = c.kinds[0] == '1' ? 1 : 0;
    if (c.q != 19) gFloorState.roomCellKind[c.q] = c.kinds[1] == '1' ? 1 : 0;
    DigVerticalCorridor(c.a, c.a <= 8 ? c.a + 4 : 0, 0, c.p, c.q);
    EXPECT_EQ(RoomHasExit(gFloorState.rooms[c.a], kExitTop), c.kept);
  }

  // A bottom door facing the shop is walled unless its entrance is on top.
  for (int entrance : {kShopEntranceRight, kShopEntranceTop}) {
    ResetFloorWorld();
    OpenDoor(1, kExitBottom, 10, 15);
    OpenDoor(5, kExitTop, 13, 19);
    gFloorState.roomCellKind[5] = 2;
    gFloorState.shopCell = 5;
    gFloorState.shopEntrance = entrance;
    const bool joined = entrance == kShopEntranceTop;
    KitScriptRand(joined ? std::vector<KitDraw>{0} : std::vector<KitDraw>{});  // the first leg
    DigVerticalCorridor(1, 5, 9, 19, 19);
    KitEndRandScript();
    EXPECT_EQ(RoomHasExit(gFloorState.rooms[1], kExitBottom), entrance == kShopEntranceTop);
  }
}

TEST_F(FloorBuilder, StubPassWallsUnreachedDoorsAndLoneCells) {
  // Room 2's left door is kept (the shop sits in cell 1) but nothing digs to
  // it, since the shop opens downwards.
  gFloorState.roomCellKind[1] = 2;
  gFloorState.shopCell = 1;
  gFloorState.shopEntrance = kShopEntranceBottom;
  OpenDoor(2, kExitLeft, 20, 10);
  gFloorState.tileMap[GridIndex(21, 10)] = 2;
  gFloorState.tileMap[GridIndex(40, 30)] = kTileCorridor;
  gFloorState.tileMap[GridIndex(41, 30)] = kTileCorridor;
  gFloorState.tileMap[GridIndex(45, 33)] = kTileCorridor;
  DigCorridorsBetweenRooms();
  EXPECT_EQ(gFloorState.tileMap[GridIndex(20, 10)], kTileWall);
  EXPECT_EQ(RoomExit(gFloorState.rooms[2], kExitLeft).x, 20);  // the record stays
  EXPECT_EQ(gFloorState.tileMap[GridIndex(40, 30)], kTileCorridor);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(41, 30)], kTileCorridor);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(45, 33)], kTileWall);
}

// ---- Water -------------------------------------------------------------

TEST_F(FloorBuilder, LakeTurnsOnlyWallIntoWater) {
  KitSeedRand(7);
  BuildRandomFloorAsEntry();
  uint8_t before[kGridCells];
  std::memcpy(before, gFloorState.tileMap, sizeof before);
  ApplyLakeOverlay();
  for (int y = 0; y < kGridH; ++y) {
    for (int x = 0; x < kGridW; ++x) {
      const int i = GridIndex(x, y);
      const bool lake = x >= 7 && x <= 54 && y >= 7 && y <= 36;
      const uint8_t expected = (before[i] == kTileWall && lake) ? kTileWater : before[i];
      ASSERT_EQ(gFloorState.tileMap[i], expected) << x << "," << y << "\n" << DumpFloor();
    }
  }
}

TEST_F(FloorBuilder, RiverKindsChooseTheirOverlay) {
  // On an all-wall floor, a water cell that only this overlay has.
  struct Case {
    int kind;
    int x, y;
  };
  const Case cases[] = {{2, 8, 11}, {3, 16, 33}, {4, 11, 14}, {5, 34, 12}, {6, 6, 7}, {99, 6, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetFloorWorld();
    ApplyRiverOverlay(c.kind);
    for (const Case& other : cases) {
      const bool same = other.x == c.x && other.y == c.y;
      EXPECT_EQ(gFloorState.tileMap[GridIndex(other.x, other.y)], same ? kTileWater : kTileWall) << other.kind;
    }
  }
}

TEST_F(FloorBuilder, OtherRiverKindsChangeNothing) {
  // After a lake, a call with a kind that has no overlay must not merge the
  // lake left in the buffer into the new floor.
  ApplyLakeOverlay();
  std::memset(gFloorState.tileMap, 0, sizeof gFloorState.tileMap);
  for (int kind : {0, 1, 7, 98}) {
    ApplyRiverOverlay(kind);
    for (int i = 0; i < kGridCells; ++i) ASSERT_EQ(gFloorState.tileMap[i], kTileWall) << kind;
  }
}

}  // namespace
