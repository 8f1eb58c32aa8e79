// The special and fixed floors: every whole-floor picture against what the
// floor must hold, the conversion of a picture into the grids, the chooser's
// dispatch, and each kind of special floor entered as play enters it.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "floors/entry_fixture.h"
#include "floors/floor_entry.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/monster_fixture.h"
#include "floors/special_floors.h"
#include "hero/hero_state.h"
#include "kit/kit.h"

namespace {

// ---- Reading a picture ----------------------------------------------------

char At(int x, int y) {
  if (x < 0 || y < 0 || x >= kFloorPictureCols || y >= kFloorPictureRows) return '#';
  return gFloorState.layoutRows[y][x];
}

int RoomOf(char ch) {
  if (ch >= '1' && ch <= '9') return ch - '0';
  if (ch == 'x') return 10;
  if (ch == 'y') return 11;
  if (ch == 'z' || ch == 'I' || ch == 'J' || (ch >= 'a' && ch <= 'c')) return 12;
  if (ch >= 'L' && ch <= 'W') return ch - 'L' + 1;
  return 0;
}
bool IsDoor(char ch) { return ch == 'd' || ch == 'e' || ch == 'f' || ch == 'g'; }
bool IsPassage(char ch) { return ch == '.' || IsDoor(ch); }
bool IsWalkable(char ch) { return RoomOf(ch) != 0 || IsPassage(ch); }

// The step from a door into its room.
void DoorStep(char door, int* dx, int* dy) {
  *dx = door == 'e' ? 1 : door == 'f' ? -1 : 0;
  *dy = door == 'g' ? 1 : door == 'd' ? -1 : 0;
}

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

struct Box {
  int x0, x1, y0, y1;
};
bool operator==(const Box& a, const Box& b) { return a.x0 == b.x0 && a.x1 == b.x1 && a.y0 == b.y0 && a.y1 == b.y1; }

// Bounding boxes of the rooms drawn in the picture.
std::map<int, Box> DrawnRooms() {
  std::map<int, Box> rooms;
  for (int y = 0; y < kFloorPictureRows; ++y) {
    for (int x = 0; x < kFloorPictureCols; ++x) {
      const int r = RoomOf(At(x, y));
      if (r == 0) continue;
      auto [it, fresh] = rooms.try_emplace(r, Box{x, x, y, y});
      if (!fresh) {
        Box& b = it->second;
        b = {std::min(b.x0, x), std::max(b.x1, x), std::min(b.y0, y), std::max(b.y1, y)};
      }
    }
  }
  return rooms;
}

int Count(Box b, char ch) {
  int n = 0;
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) n += At(x, y) == ch;
  return n;
}

// Wall cells of the box standing alone in a room (a room cell on all four
// sides).
int Pillars(Box b) {
  int n = 0;
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x)
      n += At(x, y) == '#' && RoomOf(At(x - 1, y)) && RoomOf(At(x + 1, y)) && RoomOf(At(x, y - 1)) && RoomOf(At(x, y + 1));
  return n;
}

// Empty when every walkable cell of the picture reaches every other by steps
// in the eight directions that never cut a wall corner (water does not block
// a corner).
std::string CheckPictureConnected() {
  std::vector<int> cells;
  for (int y = 0; y < kFloorPictureRows; ++y)
    for (int x = 0; x < kFloorPictureCols; ++x)
      if (IsWalkable(At(x, y))) cells.push_back(y * kFloorPictureCols + x);
  if (cells.empty()) return "nothing walkable";
  std::set<int> seen{cells[0]};
  std::deque<int> queue{cells[0]};
  while (!queue.empty()) {
    const int x = queue.front() % kFloorPictureCols, y = queue.front() / kFloorPictureCols;
    queue.pop_front();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy, n = ny * kFloorPictureCols + nx;
        if (!IsWalkable(At(nx, ny)) || seen.count(n)) continue;
        if (dx != 0 && dy != 0 && (At(x + dx, y) == '#' || At(x, y + dy) == '#')) continue;
        seen.insert(n);
        queue.push_back(n);
      }
    }
  }
  for (int c : cells)
    if (!seen.count(c)) return "cut off: " + Cell(c % kFloorPictureCols, c / kFloorPictureCols);
  return "";
}

// What holds for every picture: size, legend, the wall border, the play area,
// doors that lead from a passage into a room, every room of a floor of
// several rooms with a door, the declared rooms drawn (and only those), and
// one connected floor.
std::string CheckPictureBasics(const std::set<int>& undrawnDeclared, const std::set<int>& drawnUndeclared) {
  static const std::string kLegend = "#.123456789xyz^IJLMNOPQRSTUVWabcdefg";
  for (int y = 0; y < kLayoutRows; ++y) {
    const size_t len = strnlen(gFloorState.layoutRows[y], kLayoutCols);
    if (y < kFloorPictureRows && len != kFloorPictureCols) return "row " + std::to_string(y) + " is " + std::to_string(len) + " wide";
    if (y >= kFloorPictureRows && len != 0) return "row " + std::to_string(y) + " is written";
  }
  std::set<int> roomsWithDoor;
  for (int y = 0; y < kFloorPictureRows; ++y) {
    for (int x = 0; x < kFloorPictureCols; ++x) {
      const char ch = At(x, y);
      if (kLegend.find(ch) == std::string::npos) return std::string("no legend letter '") + ch + "' at " + Cell(x, y);
      const bool border = y <= 6 || x <= 4 || x == kFloorPictureCols - 1 || y == kFloorPictureRows - 1;
      if (border && ch != '#') return "border not wall at " + Cell(x, y);
      if (IsWalkable(ch) && (x < 7 || x > 54 || y < 7 || y > 36)) return "walkable outside the play area at " + Cell(x, y);
      if (!IsDoor(ch)) continue;
      int dx = 0, dy = 0;
      DoorStep(ch, &dx, &dy);
      const int room = RoomOf(At(x + dx, y + dy));
      if (room == 0) return std::string("door '") + ch + "' at " + Cell(x, y) + " opens on no room";
      if (!IsPassage(At(x - dx, y - dy))) return std::string("door '") + ch + "' at " + Cell(x, y) + " leads nowhere";
      roomsWithDoor.insert(room);
    }
  }
  const std::map<int, Box> drawn = DrawnRooms();
  for (int r = 1; r <= 12; ++r) {
    const bool isDrawn = drawn.count(r) != 0;
    const bool declared = gFloorState.roomCellKind[r] == 1;
    if (declared && !isDrawn && !undrawnDeclared.count(r)) return "room " + std::to_string(r) + " declared, not drawn";
    if (!declared && isDrawn && !drawnUndeclared.count(r)) return "room " + std::to_string(r) + " drawn, not declared";
  }
  for (const auto& [r, box] : drawn)
    if (drawn.size() > 1 && !roomsWithDoor.count(r)) return "room " + std::to_string(r) + " has no door";
  return CheckPictureConnected();
}

struct RoomBox {
  int room;
  Box box;
};

struct PictureCase {
  const char* name;
  void (*write)();
  std::vector<RoomBox> stated;      // rectangles the floor is known by
  std::set<int> undrawnDeclared;    // declared but drawn nowhere
  std::set<int> drawnUndeclared;    // drawn but not declared
};

const std::vector<RoomBox> kSixRooms = {{1, {10, 20, 11, 19}}, {5, {26, 36, 11, 19}}, {2, {42, 52, 11, 19}},
                                        {3, {10, 20, 25, 33}}, {6, {26, 36, 25, 33}}, {4, {42, 52, 25, 33}}};
const std::vector<RoomBox> kRoundRoom = {{1, {17, 40, 9, 23}}};

const std::vector<PictureCase>& PictureCases() {
  static const std::vector<PictureCase> cases = {
      {"big room", WriteBigRoomFloor, {{1, {7, 54, 7, 36}}}, {}, {}},
      {"lake room", WriteLakeRoomFloor, {{1, {7, 54, 7, 36}}}, {}, {}},
      {"maze", WriteEventFloor8, {}, {}, {}},
      {"eight rooms", WriteEightRoomFloor, {{5, {9, 25, 15, 28}}, {6, {33, 49, 12, 25}}}, {}, {}},
      {"two rooms", WriteTwoRoomFloor, {{1, {9, 24, 11, 33}}, {2, {33, 49, 11, 33}}}, {}, {}},
      {"four rooms", WriteFourRoomFloor,
       {{1, {10, 28, 11, 19}}, {2, {34, 52, 11, 19}}, {3, {10, 28, 25, 33}}, {4, {34, 52, 25, 33}}}, {}, {}},
      {"shop A", WriteShopFloorA, {{12, {41, 47, 15, 21}}}, {}, {}},
      {"shop B", WriteShopFloorB, {{12, {41, 47, 22, 28}}}, {}, {}},
      {"shop C", WriteShopFloorC, {{12, {17, 23, 29, 35}}, {4, {46, 52, 8, 12}}}, {}, {}},
      {"shop D", WriteShopFloorD, {{12, {7, 13, 30, 36}}, {1, {15, 21, 7, 11}}}, {}, {}},
      {"shop E", WriteShopFloorE, {{12, {15, 21, 7, 11}}}, {1}, {}},
      {"shop F", WriteShopFloorF, {{12, {46, 52, 8, 12}}, {4, {17, 23, 29, 35}}}, {}, {}},
      {"last floor of dungeon 1", WriteLastFloorOutside,
       {{1, {25, 28, 17, 19}}, {8, {21, 30, 22, 25}}, {7, {22, 24, 29, 30}}}, {}, {}},
      {"event floor 2", WriteEventFloor2, {}, {}, {}},
      {"event floor 7", WriteEventFloor7, {{1, {7, 54, 7, 36}}}, {}, {}},
      {"event floor 1", WriteEventFloor1,
       {{2, {21, 25, 10, 14}}, {3, {28, 32, 10, 14}}, {1, {35, 39, 10, 14}}, {4, {21, 25, 17, 21}},
        {5, {28, 32, 17, 21}}, {6, {35, 39, 17, 21}}, {7, {21, 25, 24, 28}}, {8, {28, 32, 24, 28}}}, {}, {}},
      {"event floor 3", WriteEventFloor3, {}, {}, {}},
      {"event floor 5", WriteEventFloor5, {{1, {18, 22, 15, 19}}, {2, {25, 37, 15, 19}}}, {}, {2}},
      {"event floor 6", WriteEventFloor6, {{1, {18, 32, 13, 19}}}, {}, {}},
      {"event floor 9", WriteEventFloor9, {{1, {18, 23, 13, 16}}}, {}, {}},
      {"last floor of dungeon 3", WriteLastFloorTrial, kRoundRoom, {}, {}},
      {"last floor of dungeon 5", WriteLastFloorPrison, kRoundRoom, {}, {}},
      {"last floor of dungeon 6", WriteLastFloorMansion, kRoundRoom, {}, {}},
      {"six rooms", WriteSixRoomFloorA, kSixRooms, {}, {}},
      {"three rooms", WriteThreeRoomFloor, {{1, {10, 20, 11, 30}}, {3, {26, 36, 11, 30}}, {2, {42, 52, 11, 30}}}, {}, {}},
      {"last floor of dungeon 2", WriteLastFloorLabyrinth, kSixRooms, {}, {}},
  };
  return cases;
}

// Runs a writer over buffers full of leftovers, as a floor built before
// leaves them.
void WriteOverLeftovers(void (*write)()) {
  std::memset(gFloorState.layoutRows, 'q', sizeof gFloorState.layoutRows);
  std::memset(gFloorState.tileMap, 7, sizeof gFloorState.tileMap);
  for (int r = 0; r < kRoomNumbers; ++r) gFloorState.roomCellKind[r] = 1;
  write();
}

TEST(FloorPictures, EveryPictureHoldsWhatItsFloorNeeds) {
  ASSERT_EQ(PictureCases().size(), 26u);
  for (const PictureCase& c : PictureCases()) {
    SCOPED_TRACE(c.name);
    WriteOverLeftovers(c.write);
    for (int i = 0; i < kGridCells; ++i) ASSERT_EQ(gFloorState.tileMap[i], 0) << "the writer clears the terrain";
    EXPECT_EQ(CheckPictureBasics(c.undrawnDeclared, c.drawnUndeclared), "");
    const std::map<int, Box> drawn = DrawnRooms();
    for (const RoomBox& s : c.stated) {
      ASSERT_TRUE(drawn.count(s.room)) << "room " << s.room;
      EXPECT_TRUE(drawn.at(s.room) == s.box) << "room " << s.room << " at " << Cell(drawn.at(s.room).x0, drawn.at(s.room).y0)
                                             << ".." << Cell(drawn.at(s.room).x1, drawn.at(s.room).y1);
    }
  }
}

// The validator itself finds the faults it is there for.
TEST(FloorPictures, ValidatorRefusesBrokenPictures) {
  struct Fault {
    const char* what;
    void (*write)();
    int x, y;
    char ch;
    const char* expected;
  };
  const Fault faults[] = {
      {"a door into the wall", WriteTwoRoomFloor, 28, 22, 'f', "opens on no room"},
      {"a cut corridor", WriteTwoRoomFloor, 28, 20, '#', "cut off"},
      {"a cell on the border", WriteBigRoomFloor, 55, 10, '1', "border"},
      {"an unknown letter", WriteBigRoomFloor, 10, 10, 'Z', "legend"},
      {"a stray room", WriteBigRoomFloor, 10, 10, '3', "drawn, not declared"},
  };
  for (const Fault& f : faults) {
    f.write();
    gFloorState.layoutRows[f.y][f.x] = f.ch;
    EXPECT_NE(CheckPictureBasics({}, {}).find(f.expected), std::string::npos) << f.what;
  }
  WriteBigRoomFloor();
  gFloorState.roomCellKind[2] = 1;
  EXPECT_NE(CheckPictureBasics({}, {}).find("declared, not drawn"), std::string::npos);
}

TEST(FloorPictures, ShopsHaveTheirWaresSpotsAndDoor) {
  struct Shop {
    const char* name;
    void (*write)();
    int entrance;
    Box wares;
    int spots[3][2];  // a, b, c
    int door[2];
  };
  const Shop shops[] = {
      {"A", WriteShopFloorA, -1, {43, 45, 17, 19}, {{47, 17}, {47, 18}, {47, 19}}, {48, 18}},
      {"B", WriteShopFloorB, 3, {43, 45, 24, 26}, {{43, 28}, {44, 28}, {45, 28}}, {44, 29}},
      {"C", WriteShopFloorC, 1, {19, 21, 31, 33}, {{23, 30}, {23, 31}, {23, 32}}, {24, 31}},
      {"D", WriteShopFloorD, 1, {9, 11, 32, 34}, {{13, 31}, {13, 32}, {13, 33}}, {14, 32}},
      {"E", WriteShopFloorE, 1, {17, 19, 8, 10}, {{21, 8}, {21, 9}, {21, 10}}, {22, 9}},
      {"F", WriteShopFloorF, 1, {48, 50, 9, 11}, {{46, 9}, {46, 10}, {46, 11}}, {45, 10}},
  };
  for (const Shop& s : shops) {
    SCOPED_TRACE(std::string("shop ") + s.name);
    gFloorState.shopEntrance = 77;
    s.write();
    if (s.entrance >= 0) { EXPECT_EQ(gFloorState.shopEntrance, s.entrance); }
    const Box shop = DrawnRooms().at(12);
    EXPECT_EQ(Count(s.wares, 'I'), 9);
    EXPECT_EQ(Count(shop, 'I'), 9);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(At(s.spots[k][0], s.spots[k][1]), "abc"[k]);
      EXPECT_EQ(Count(shop, "abc"[k]), 1);
    }
    // The shop is a full rectangle of its letters, entered by one door beside
    // the guard's spot b.
    EXPECT_EQ(Count(shop, 'z') + 9 + 3, (shop.x1 - shop.x0 + 1) * (shop.y1 - shop.y0 + 1));
    const char door = At(s.door[0], s.door[1]);
    ASSERT_TRUE(IsDoor(door));
    int dx = 0, dy = 0;
    DoorStep(door, &dx, &dy);
    EXPECT_EQ(At(s.door[0] + dx, s.door[1] + dy), 'b');
    int doors = 0;
    for (int y = shop.y0 - 1; y <= shop.y1 + 1; ++y)
      for (int x = shop.x0 - 1; x <= shop.x1 + 1; ++x) doors += IsDoor(At(x, y));
    EXPECT_EQ(doors, 1);
  }
  // Where D has its shop, E ends a corridor blind.
  WriteShopFloorE();
  EXPECT_EQ(At(15, 32), '.');
  EXPECT_EQ(At(14, 32), '#');
  EXPECT_EQ(Count({7, 13, 30, 36}, '#'), 49);
}

TEST(FloorPictures, WaterPillarsAndFixedCells) {
  // The lake room: 67 water cells, alone or in pairs.
  WriteLakeRoomFloor();
  EXPECT_EQ(Count({0, 55, 0, 37}, '^'), 67);
  for (int y = 7; y <= 36; ++y)
    for (int x = 7; x <= 54; ++x) {
      if (At(x, y) != '^') continue;
      int around = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) around += (dx || dy) && At(x + dx, y + dy) == '^';
      EXPECT_LE(around, 1) << Cell(x, y);
    }
  // Event floor 7: 24 wall cells in the room.
  WriteEventFloor7();
  EXPECT_EQ(Count({7, 54, 7, 36}, '#'), 24);
  // Event floor 6: nine pillars; event floor 9: two wall cells, both in the
  // top row, and the fixed cells on its floor.
  WriteEventFloor6();
  EXPECT_EQ(Count({18, 32, 13, 19}, '#'), 9);
  EXPECT_EQ(Pillars({18, 32, 13, 19}), 9);
  WriteEventFloor9();
  EXPECT_EQ(Count({18, 23, 13, 16}, '#'), 2);
  EXPECT_EQ(Count({18, 23, 13, 13}, '#'), 2);
  for (auto [x, y] : {std::pair{21, 16}, {23, 13}, {18, 16}}) EXPECT_EQ(RoomOf(At(x, y)), 1) << Cell(x, y);
  // Event floor 5: the hero's room 1 and the stairs' room 2 meet at a pair of
  // facing doors.
  WriteEventFloor5();
  EXPECT_EQ(RoomOf(At(19, 17)), 1);
  EXPECT_EQ(RoomOf(At(30, 17)), 2);
  EXPECT_EQ(At(23, 17), 'f');
  EXPECT_EQ(At(24, 17), 'e');
  // Event floor 1: facing doors with no corridor cell, rooms in their block.
  WriteEventFloor1();
  EXPECT_EQ(Count({0, 55, 0, 37}, '.'), 0);
  // Event floor 3: the pool.
  WriteEventFloor3();
  EXPECT_EQ(Count({26, 30, 19, 24}, '^'), 30);
  EXPECT_EQ(Count({0, 55, 0, 37}, '^'), 30);
  // Event floor 2: everything in the sea but rooms, their wall cells and the
  // corridors is water, and rooms 6 and 8 hold water too.
  WriteEventFloor2();
  const std::map<int, Box> sea = DrawnRooms();
  for (int y = 7; y <= 36; ++y)
    for (int x = 5; x <= 54; ++x) {
      if (At(x, y) != '#') continue;
      bool inRoom = false;
      for (const auto& [r, b] : sea) inRoom |= x > b.x0 && x < b.x1 && y > b.y0 && y < b.y1;
      EXPECT_TRUE(inRoom) << "wall in the sea at " << Cell(x, y);
    }
  EXPECT_GT(Count(sea.at(6), '^'), 0);
  EXPECT_GT(Count(sea.at(8), '^'), 0);
  // The maze: corridors only.
  WriteEventFloor8();
  EXPECT_TRUE(DrawnRooms().empty());
  EXPECT_EQ(At(7, 7), '.');
  EXPECT_EQ(At(51, 35), '.');
  // Dungeon 1's last floor: four pillars in rooms 2 and 3, three wall cells in
  // room 8, one water cell in the middle of each 5-by-3 room 4, 5, 6.
  WriteLastFloorOutside();
  const std::map<int, Box> outside = DrawnRooms();
  EXPECT_EQ(Count(outside.at(2), '#'), 4);
  EXPECT_EQ(Count(outside.at(3), '#'), 4);
  EXPECT_EQ(Count(outside.at(8), '#'), 3);
  for (int r : {4, 5, 6}) {
    const Box b = outside.at(r);
    EXPECT_EQ(b.x1 - b.x0 + 1, 5);
    EXPECT_EQ(b.y1 - b.y0 + 1, 3);
    EXPECT_EQ(Count(b, '^'), 1);
    EXPECT_EQ(At(b.x0 + 2, b.y0 + 1), '^');
  }
  // Dungeon 2's last floor: the six-room plan with the same doors, 2 to 9
  // pillars and 3 to 8 water cells in every room.
  WriteSixRoomFloorA();
  std::vector<std::string> plain(gFloorState.layoutRows, gFloorState.layoutRows + kFloorPictureRows);
  WriteLastFloorLabyrinth();
  for (const RoomBox& rb : kSixRooms) {
    SCOPED_TRACE("room " + std::to_string(rb.room));
    EXPECT_GE(Count(rb.box, '#'), 2);
    EXPECT_LE(Count(rb.box, '#'), 9);
    EXPECT_GE(Count(rb.box, '^'), 3);
    EXPECT_LE(Count(rb.box, '^'), 8);
  }
  for (int y = 0; y < kFloorPictureRows; ++y)
    for (int x = 0; x < kFloorPictureCols; ++x)
      if (!RoomOf(plain[y][x])) { EXPECT_EQ(At(x, y), plain[y][x]) << Cell(x, y); }
  // The round rooms: the prison has fewer pillars than the trial; the mansion
  // is one plain rectangle.
  WriteLastFloorTrial();
  const int trialPillars = Pillars({17, 40, 9, 23});
  WriteLastFloorPrison();
  EXPECT_GT(Pillars({17, 40, 9, 23}), 0);
  EXPECT_LT(Pillars({17, 40, 9, 23}), trialPillars);
  WriteLastFloorMansion();
  EXPECT_EQ(Count({17, 40, 9, 23}, '1'), 24 * 15);
}

// ---- Conversion --------------------------------------------------------------

class SpecialFloorBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetItemFloorWorld();
    gHeroState.area = 4;
    gHeroState.floor = 10;
    gFloorState.floorEventState = 0;
    gFloorState.specialFloorRequest = 0;
  }

  // Builds with scripted draws.
  static void Build(const std::vector<KitDraw>& draws) {
    KitScriptRand(draws);
    BuildSpecialOrFixedFloor();
    KitEndRandScript();
  }
};

TEST_F(SpecialFloorBuild, ConversionFollowsTheLegend) {
  Build({3});  // shop floor A
  EXPECT_EQ(gFloorState.tileMap[GridIndex(40, 10)], kTileWall);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(19, 10)], kTileCorridor);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(15, 15)], kTileCorridor);  // a door is corridor
  EXPECT_EQ(gFloorState.tileMap[GridIndex(13, 16)], 1);
  // The shop: room 12 marked cell by cell, its spots and wares.
  EXPECT_EQ(gFloorState.tileMap[GridIndex(41, 15)], 12);
  EXPECT_EQ(gFloorState.roomMarks[GridIndex(41, 15)], kMarkShop);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(44, 18)], 12);
  EXPECT_EQ(gFloorState.roomMarks[GridIndex(44, 18)], kMarkShop);
  EXPECT_EQ(gFloorState.itemSpotMarks[GridIndex(44, 18)], 1);
  EXPECT_EQ(gFloorState.roomMarks[GridIndex(47, 17)], kMarkKeeperHome);
  EXPECT_EQ(gFloorState.shopkeeperSpawnMarks[GridIndex(47, 17)], 1);
  EXPECT_EQ(gFloorState.roomMarks[GridIndex(47, 18)], kMarkKeeperGuard);
  EXPECT_EQ(gFloorState.roomMarks[GridIndex(47, 19)], kMarkKeeperAlt);
  EXPECT_EQ(gFloorState.keeperHomeX, 47);
  EXPECT_EQ(gFloorState.keeperHomeY, 17);
  EXPECT_EQ(gFloorState.keeperGuardX, 47);
  EXPECT_EQ(gFloorState.keeperGuardY, 18);
  EXPECT_EQ(gFloorState.keeperAltX, 47);
  EXPECT_EQ(gFloorState.keeperAltY, 19);
  EXPECT_EQ(gFloorState.shopRoom, 12);
  int spawnMarks = 0, wares = 0;
  for (int i = 0; i < kGridCells; ++i) {
    spawnMarks += gFloorState.shopkeeperSpawnMarks[i];
    wares += gFloorState.itemSpotMarks[i] == 1;
  }
  EXPECT_EQ(spawnMarks, 1);
  EXPECT_EQ(wares, 9);
  // The shop is known by its marks alone.
  EXPECT_EQ(gFloorState.roomCellKind[12], 1);
  EXPECT_EQ(gFloorState.shopCell, 0);
  EXPECT_EQ(gFloorState.roomCellKind[4], 0);
  // Doors: the shop's right door, room 1's top, left and right doors.
  EXPECT_EQ(RoomExit(gFloorState.rooms[12], kExitRight).x, 48);
  EXPECT_EQ(RoomExit(gFloorState.rooms[12], kExitRight).y, 18);
  EXPECT_EQ(RoomExit(gFloorState.rooms[1], kExitTop).x, 15);
  EXPECT_EQ(RoomExit(gFloorState.rooms[1], kExitTop).y, 15);
  EXPECT_EQ(RoomExit(gFloorState.rooms[1], kExitLeft).x, 12);
  EXPECT_EQ(RoomExit(gFloorState.rooms[1], kExitLeft).y, 18);
  EXPECT_EQ(RoomExit(gFloorState.rooms[1], kExitRight).x, 18);
  EXPECT_EQ(RoomExit(gFloorState.rooms[1], kExitRight).y, 19);
  EXPECT_FALSE(RoomHasExit(gFloorState.rooms[1], kExitBottom));
}

TEST_F(SpecialFloorBuild, ShopEntranceIsCopiedByTheKeeperSpot) {
  Build({4});  // shop floor B
  EXPECT_EQ(gFloorState.shopEntrance, 3);
  EXPECT_EQ(gFloorState.shopEntranceCopy, 3);
  EXPECT_EQ(RoomExit(gFloorState.rooms[12], kExitBottom).x, 44);
  EXPECT_EQ(RoomExit(gFloorState.rooms[12], kExitBottom).y, 29);
}

TEST_F(SpecialFloorBuild, TheLastDoorOnASideIsKept) {
  Build({9, 1, 0, 0});  // eight rooms
  // Room 5 has two right doors; the second in reading order stays.
  EXPECT_EQ(RoomExit(gFloorState.rooms[5], kExitRight).x, 26);
  EXPECT_EQ(RoomExit(gFloorState.rooms[5], kExitRight).y, 22);
  EXPECT_EQ(RoomExit(gFloorState.rooms[3], kExitBottom).x, 29);
  EXPECT_EQ(RoomExit(gFloorState.rooms[3], kExitBottom).y, 12);
  EXPECT_EQ(RoomExit(gFloorState.rooms[4], kExitTop).x, 29);
  EXPECT_EQ(RoomExit(gFloorState.rooms[4], kExitTop).y, 28);
}

TEST_F(SpecialFloorBuild, ConversionOfTheRareLettersAndStrayDoors) {
  // Letters no picture uses: a free item spot in the shop room, unused spots
  // in ordinary rooms; letters outside the legend leave the cell alone.
  WriteBigRoomFloor();
  const char row[] = "JLWy?";
  for (int i = 0; i < 5; ++i) gFloorState.layoutRows[10][10 + i] = row[i];
  gFloorState.tileMap[GridIndex(14, 10)] = kTileWater;
  // Doors that open on no room: against the wall, and on the picture's edge.
  gFloorState.layoutRows[20][0] = 'f';
  gFloorState.layoutRows[0][30] = 'd';
  ConvertFixedFloorPicture();
  RecordFixedFloorDoors();
  EXPECT_EQ(gFloorState.tileMap[GridIndex(10, 10)], 12);
  EXPECT_EQ(gFloorState.itemSpotMarks[GridIndex(10, 10)], 2);
  EXPECT_EQ(gFloorState.roomMarks[GridIndex(10, 10)], 0);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(11, 10)], 1);
  EXPECT_EQ(gFloorState.itemSpotMarks[GridIndex(11, 10)], 3);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(12, 10)], 12);
  EXPECT_EQ(gFloorState.itemSpotMarks[GridIndex(12, 10)], 3);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(13, 10)], 11);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(14, 10)], kTileWater);
  // Such a door is recorded for the wall's terrain value, no room's.
  EXPECT_EQ(RoomExit(gFloorState.rooms[0], kExitRight).x, 0);
  EXPECT_EQ(RoomExit(gFloorState.rooms[0], kExitRight).y, 20);
  EXPECT_EQ(RoomExit(gFloorState.rooms[0], kExitBottom).x, 30);
  EXPECT_EQ(RoomExit(gFloorState.rooms[0], kExitBottom).y, 0);
  for (int r = 1; r <= 12; ++r)
    for (int e = 1; e <= 4; ++e) EXPECT_FALSE(RoomHasExit(gFloorState.rooms[r], e)) << r;
}

// ---- The chooser -------------------------------------------------------------

// The name of each picture by its rows.
std::map<std::string, std::string> PictureNames() {
  std::map<std::string, std::string> names;
  for (const PictureCase& c : PictureCases()) {
    c.write();
    std::string key;
    for (int y = 0; y < kFloorPictureRows; ++y) key += gFloorState.layoutRows[y];
    names[key] = c.name;
  }
  return names;
}

std::string PictureNow(const std::map<std::string, std::string>& names) {
  std::string key;
  for (int y = 0; y < kFloorPictureRows; ++y) key += gFloorState.layoutRows[y];
  const auto it = names.find(key);
  return it == names.end() ? "?" : it->second;
}

struct Dispatch {
  int area, floor, event, request;
  std::vector<KitDraw> draws;
  const char* picture;
  int houseCell, houseKind;  // houseKind 0: no house
  int eventAfter;
};

TEST_F(SpecialFloorBuild, DispatchTable) {
  const std::map<std::string, std::string> names = PictureNames();
  const Dispatch cases[] = {
      // k decides.
      {2, 10, 0, 0, {0, 1}, "big room", 1, 1, 0},
      {2, 10, 0, 0, {0, 2}, "lake room", 1, 1, 0},
      {2, 10, 0, 0, {1, 1, 14}, "two rooms", 2, 1, 0},  // plain in dungeon 2
      {4, 10, 0, 0, {1, 0, 14}, "two rooms", 1, 10, 0},
      {4, 10, 0, 0, {2, 3, 7}, "four rooms", 4, 2, 0},
      {4, 10, 0, 0, {3}, "shop A", 0, 0, 0},
      {4, 10, 0, 0, {4}, "shop B", 0, 0, 0},
      {4, 10, 0, 0, {5}, "shop C", 0, 0, 0},
      {4, 10, 0, 0, {6}, "shop F", 0, 0, 0},
      {4, 10, 0, 0, {7}, "shop D", 0, 0, 0},
      {4, 10, 0, 0, {8}, "shop E", 0, 0, 0},
      {4, 10, 0, 0, {9, 0, 5, 6}, "six rooms", 6, 1, 0},
      {4, 10, 0, 0, {9, 1, 7, 13}, "eight rooms", 8, 8, 0},
      {4, 10, 0, 0, {10, 2, 8}, "three rooms", 3, 3, 0},
      // Kinds 11 to 14 only in dungeon 3; elsewhere the draw stops at 10.
      {3, 10, 0, 0, {11}, "event floor 7", 0, 0, 7},
      {3, 10, 0, 0, {12}, "maze", 0, 0, 8},
      {3, 10, 0, 0, {13, 7, 9}, "eight rooms", 8, 4, 0},
      {3, 10, 0, 0, {14}, "event floor 9", 0, 0, 9},
      {2, 10, 0, 0, {{10, 10}, 0, 0}, "three rooms", 1, 1, 0},
      // The last floors; dungeon 7's and dungeon 5's floor 20 keep the draw.
      {1, 12, 0, 0, {5}, "last floor of dungeon 1", 0, 0, 0},
      {2, 30, 0, 0, {5}, "last floor of dungeon 2", 0, 0, 0},
      {3, 99, 0, 0, {5}, "last floor of dungeon 3", 0, 0, 0},
      {5, 50, 0, 0, {5}, "last floor of dungeon 5", 0, 0, 0},
      {6, 30, 0, 0, {5}, "last floor of dungeon 6", 0, 0, 0},
      {7, 99, 0, 0, {3}, "shop A", 0, 0, 0},
      {5, 20, 0, 0, {3}, "shop A", 0, 0, 0},
      // The floor events, over the last floor too; event 4 keeps the draw.
      {2, 10, 1, 0, {3}, "event floor 1", 0, 0, 1},
      {2, 10, 2, 0, {3}, "event floor 2", 0, 0, 2},
      {2, 10, 3, 0, {3}, "event floor 3", 0, 0, 3},
      {2, 10, 5, 0, {3}, "event floor 5", 0, 0, 5},
      {2, 10, 6, 0, {3}, "event floor 6", 0, 0, 6},
      {2, 10, 7, 0, {3}, "event floor 7", 0, 0, 7},
      {2, 10, 8, 0, {3}, "maze", 0, 0, 8},
      {2, 10, 9, 0, {3}, "event floor 9", 0, 0, 9},
      {2, 10, 4, 0, {3}, "shop A", 0, 0, 4},
      {1, 12, 2, 0, {3}, "event floor 2", 0, 0, 2},
      // Requests come first, last floors included.
      {2, 10, 0, 5, {0}, "shop F", 0, 0, 0},
      {2, 30, 0, 6, {0}, "shop A", 0, 0, 0},
      {1, 2, 0, 7, {5, 0}, "big room", 1, 1, 0},
      {1, 2, 0, 7, {5, 2}, "lake room", 1, 1, 0},
      {2, 10, 0, 11, {0}, "event floor 7", 0, 0, 7},
      {2, 10, 0, 12, {0}, "maze", 0, 0, 8},
      {2, 10, 0, 98, {0}, "event floor 9", 0, 0, 9},
      {2, 10, 0, 99, {3, 0}, "big room", 1, 9, 0},
      {1, 5, 0, 2, {3, 1, 2, 0}, "four rooms", 3, 3, 0},  // kind 3 in any dungeon
      {4, 10, 0, 15, {3, 0, 1, 0}, "two rooms", 2, 11, 0},
      {4, 10, 0, 8, {3, 2, 0, 4, 0}, "six rooms", 5, 5, 0},
      {4, 10, 0, 14, {3, 2, 1, 7, 0}, "eight rooms", 8, 10, 0},
      {4, 10, 0, 13, {3, 3, 2, 0}, "three rooms", 3, 8, 0},
      {4, 10, 0, 4, {3, 4, 0, 0}, "eight rooms", 1, 2, 0},
      {4, 10, 0, 42, {4}, "shop B", 0, 0, 0},  // an unknown request leaves k
  };
  for (const Dispatch& d : cases) {
    SCOPED_TRACE("D" + std::to_string(d.area) + " F" + std::to_string(d.floor) + " event " +
                 std::to_string(d.event) + " request " + std::to_string(d.request) + " draws[0] " +
                 std::to_string(d.draws.empty() ? -1 : d.draws[0].value));
    ClearFloorState();
    gHeroState.area = d.area;
    gHeroState.floor = d.floor;
    gFloorState.floorEventState = d.event;
    gFloorState.specialFloorRequest = d.request;
    gFloorState.monsterHouseKind = 5;
    gFloorState.monsterHouseCell = 0;
    Build(d.draws);
    EXPECT_EQ(PictureNow(names), d.picture);
    EXPECT_EQ(gFloorState.monsterHouseKind, d.houseKind);
    if (d.houseKind != 0) { EXPECT_EQ(gFloorState.monsterHouseCell, d.houseCell); }
    EXPECT_EQ(gFloorState.floorEventState, d.eventAfter);
    EXPECT_EQ(gFloorState.specialFloorRequest, 0);
  }
}

// ---- Entering the special floors ------------------------------------------

class SpecialFloorEntry : public EntryTest {};

struct Entry {
  const char* what;
  int area, floor, event, request, variant;
};

// The arrival on a special floor: the hero on a free cell of an ordinary room
// (a corridor in the maze), the stairs where the floor has them, the fixed
// cells of events 5 and 9, the terrain exactly the picture (no corridors dug,
// no water laid), and the tables in order.
::testing::AssertionResult SpecialFloorIsSound(const Entry& e) {
  auto fail = [&](const std::string& why) {
    return ::testing::AssertionFailure() << e.what << ": " << why << "\n" << DumpFloor();
  };
  std::string why = CheckMonsterTable();
  if (!why.empty()) return fail(why);
  why = CheckItemAndTrapGrids();
  if (!why.empty()) return fail(why);
  const bool maze = gFloorState.floorEventState == 8;
  const int hi = GridIndex(gHeroState.heroX, gHeroState.heroY);
  const int ht = gFloorState.tileMap[hi];
  const bool heroRoom = ht >= 1 && ht <= 12 && gFloorState.roomCellKind[ht] == 1 && gFloorState.roomMarks[hi] == 0;
  if (!(heroRoom || (maze && ht == kTileCorridor))) return fail("hero at " + Cell(gHeroState.heroX, gHeroState.heroY));
  if (gFloorState.monsterGrid[hi] != 0 || gFloorState.stairsGrid[hi] != 0) return fail("hero's cell taken");
  // The hero's fixed cell of event 5 may hold a trap laid before him, and in
  // the maze his start is chosen among corridor cells without the trap test.
  if (gFloorState.trapGrid[hi] != 0 && gFloorState.floorEventState != 5 && !maze) return fail("hero on a trap");
  int stairs = 0;
  for (int i = 0; i < kGridCells; ++i) {
    if (gFloorState.stairsGrid[i] == 0) continue;
    ++stairs;
    const int t = gFloorState.tileMap[i];
    if (!((t >= 1 && t <= 12) || (maze && t == kTileCorridor))) return fail("stairs off the floor");
  }
  if (stairs != (FloorHasNoStairs(gHeroState.area, gHeroState.floor, gFloorState.floor12Variant) ? 0 : 1)) return fail("stairs: " + std::to_string(stairs));
  for (int y = 0; y < kFloorPictureRows; ++y)
    for (int x = 0; x < kFloorPictureCols; ++x) {
      const char ch = gFloorState.layoutRows[y][x];
      const int t = gFloorState.tileMap[GridIndex(x, y)];
      const int want = ch == '^' ? kTileWater : IsPassage(ch) ? kTileCorridor : RoomOf(ch);
      if (t != want) return fail("terrain " + std::to_string(t) + " at " + Cell(x, y));
    }
  if (gFloorState.floorEventState == 5) {
    if (gHeroState.heroX != 19 || gHeroState.heroY != 17) return fail("event 5 hero");
    if (gFloorState.stairsGrid[GridIndex(30, 17)] != 1 || gFloorState.stairsRoom != 2) return fail("event 5 stairs");
  }
  if (gFloorState.floorEventState == 9) {
    if (gHeroState.heroX != 21 || gHeroState.heroY != 16) return fail("event 9 hero");
    if (gFloorState.stairsGrid[GridIndex(23, 13)] != 1) return fail("event 9 stairs");
    const int guard = gFloorState.monsterGrid[GridIndex(18, 16)];
    if (guard == 0 || gFloorState.monsters[guard].kind != 96) return fail("event 9 guardian");
    if (gFloorState.trapCount != 0) return fail("traps on event floor 9");
  }
  return ::testing::AssertionSuccess();
}

int CountKind(int kind) {
  int n = 0;
  for (int s = 1; s <= gFloorState.monsterCount; ++s) n += gFloorState.monsters[s].kind == kind;
  return n;
}

TEST_F(SpecialFloorEntry, EverySpecialFloorEntersSoundly) {
  const Entry entries[] = {
      {"last floor of dungeon 1", 1, 12, 0, 0, 0},
      {"last floor of dungeon 2", 2, 30, 0, 0, 0},
      {"last floor of dungeon 3", 3, 99, 0, 0, 0},
      {"last floor of dungeon 5", 5, 50, 0, 0, 0},
      {"guarded floor 20 of dungeon 5", 5, 20, 0, 0, 0},
      {"last floor of dungeon 6", 6, 30, 0, 0, 0},
      {"last floor of dungeon 7", 7, 99, 0, 0, 0},
      {"event 1 (dungeon 1 floor 12, variant 1)", 1, 12, 1, 0, 1},
      {"event 2", 2, 14, 2, 0, 0},
      {"event 3", 2, 14, 3, 0, 0},
      {"event 5", 2, 14, 5, 0, 0},
      {"event 6", 2, 14, 6, 0, 0},
      {"event 7", 2, 14, 7, 0, 0},
      {"maze", 3, 40, 8, 0, 0},
      {"event 9", 3, 40, 9, 0, 0},
      {"shop floor F by request", 4, 7, 0, 5, 0},
      {"shop floor A by request", 2, 2, 0, 6, 0},
      {"monster house by request", 1, 3, 0, 7, 0},
      {"monster house of kind 9", 4, 12, 0, 99, 0},
      {"rooms with a house by request", 6, 9, 0, 10, 0},
      {"desert by request", 3, 20, 0, 11, 0},
  };
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.what);
    KitSeedRand(5000 + e.area * 100 + e.floor + e.event * 7 + e.request);
    gHeroState.area = e.area;
    gHeroState.floor = e.floor;
    gFloorState.floorEventState = e.event;
    gFloorState.floor12Variant = e.variant;
    gFloorState.specialFloorRequest = e.request;
    ChooseFloorLayoutKind();
    ASSERT_EQ(gFloorState.roomGridFloor, 0);
    EnterFloor();
    EXPECT_EQ(gFloorState.specialFloorRequest, 0);
    EXPECT_TRUE(SpecialFloorIsSound(e));
  }
  // The guardians of the last floors stand on their floors.
  gHeroState.area = 6;
  gHeroState.floor = 30;
  gFloorState.floorEventState = 0;
  ChooseFloorLayoutKind();
  EnterFloor();
  EXPECT_EQ(CountKind(189), 10);
}

TEST_F(SpecialFloorEntry, EveryDrawnFloorEntersSoundly) {
  // k with the draw that picks among its pictures (-1 none): every picture
  // the random kind reaches.
  const std::pair<int, int> kinds[] = {{0, 0}, {0, 2}, {1, -1}, {2, -1}, {3, -1}, {4, -1}, {5, -1},
                                       {6, -1}, {7, -1}, {8, -1}, {9, 0},  {9, 1},  {10, -1}};
  for (auto [k, pick] : kinds) {
    SCOPED_TRACE("k " + std::to_string(k) + " pick " + std::to_string(pick));
    KitSeedRand(700 + k * 3 + pick);
    gHeroState.area = 4;
    gHeroState.floor = 10;
    gFloorState.floorEventState = 0;
    gFloorState.specialFloorRequest = 0;
    gFloorState.roomGridFloor = 0;
    std::vector<KitDraw> draws = {0, k};  // the shop-theme roll, then k
    if (pick >= 0) draws.push_back(pick);
    // The rest of the floor (houses, monsters, items) from the generator.
    KitScriptRand(draws, KitAfterScript::kGenerator);
    EnterFloor();
    KitEndRandScript();
    EXPECT_TRUE(SpecialFloorIsSound({"drawn floor", 4, 10, 0, 0, 0}));
    const bool shop = k >= 3 && k <= 8;
    if (!shop) continue;
    // One shopkeeper on its spot, a ware on each ware spot.
    ASSERT_EQ(CountKind(33), 1);
    const int keeper = gFloorState.monsterGrid[GridIndex(gFloorState.keeperHomeX, gFloorState.keeperHomeY)];
    ASSERT_NE(keeper, 0);
    EXPECT_EQ(gFloorState.monsters[keeper].kind, 33);
    for (int i = 0; i < kGridCells; ++i) {
      if (gFloorState.itemSpotMarks[i] == 1) {
        EXPECT_NE(gFloorState.floorItemGrid[i], 0) << Cell(i % kGridW, i / kGridW);
      }
    }
  }
}

TEST_F(SpecialFloorEntry, MonsterHouseFillsItsRoom) {
  KitSeedRand(31);
  gHeroState.area = 4;
  gHeroState.floor = 10;
  gFloorState.floorEventState = 0;
  gFloorState.specialFloorRequest = 0;
  gFloorState.roomGridFloor = 0;
  // Theme roll; four rooms, house in room 2, kind 8; the rest from the generator.
  KitScriptRand({0, 2, 1, 13}, KitAfterScript::kGenerator);
  EnterFloor();
  KitEndRandScript();
  EXPECT_TRUE(SpecialFloorIsSound({"four rooms", 4, 10, 0, 0, 0}));
  EXPECT_EQ(gFloorState.monsterHouseCell, 2);
  int inHouse = 0;
  for (int s = 1; s <= gFloorState.monsterCount; ++s) inHouse += gFloorState.monsters[s].kind != 0 && gFloorState.monsters[s].room == 2;
  EXPECT_GE(inHouse, 20);
}

}  // namespace
