// The floor grids, the room table and the picture buffers every subsystem
// reads and writes directly.
//
// All grids are 64 columns by 50 rows, indexed y*64+x. A floor lies in the
// upper-left part: every walkable cell of a built floor is in x 7..55,
// y 7..36; the rest of each grid stays 0.
#pragma once

#include <cstdint>
#include <string>

constexpr int kGridW = 64;
constexpr int kGridH = 50;
constexpr int kGridCells = kGridW * kGridH;

constexpr int GridIndex(int x, int y) { return y * kGridW + x; }
// Whether (x, y) is a cell of the grids.
constexpr bool InGrid(int x, int y) { return x >= 0 && x < kGridW && y >= 0 && y < kGridH; }
// A column held to 0..56 and a row to 0..37: the part of the grid where a
// floor's cells and their neighbours lie.
constexpr int ClampX(int x) { return x < 0 ? 0 : x > 56 ? 56 : x; }
constexpr int ClampY(int y) { return y < 0 ? 0 : y > 37 ? 37 : y; }

// Terrain values of gFloorState.tileMap.
constexpr uint8_t kTileWall = 0;      // 1..12: floor of that room
constexpr uint8_t kTileWater = 13;
constexpr uint8_t kTileCorridor = 14;  // doors are corridor cells
// Whether a terrain value is the floor of a room (1..12).
constexpr bool IsRoomTile(int tile) { return tile >= 1 && tile <= 12; }

// Column and row steps of a keypad direction (1..9; 5 and other values: none).
constexpr int DirDx(int dir) { return (dir == 1 || dir == 4 || dir == 7) ? -1 : (dir == 3 || dir == 6 || dir == 9) ? 1 : 0; }
constexpr int DirDy(int dir) { return (dir == 7 || dir == 8 || dir == 9) ? -1 : (dir == 1 || dir == 2 || dir == 3) ? 1 : 0; }
// The column offset of a projectile's picture by its flight direction: 2, 4,
// 8, 6, 1, 7, 3, 9 give 0, 40, ..., 280 (0 for any other value).
constexpr int ShotPictureOffset(int dir) {
  constexpr int kOrder[8] = {2, 4, 8, 6, 1, 7, 3, 9};
  for (int i = 0; i < 8; ++i)
    if (kOrder[i] == dir) return 40 * i;
  return 0;
}

// Shop marks of gFloorState.roomMarks.
constexpr uint8_t kMarkShop = 1;
constexpr uint8_t kMarkKeeperHome = 2;
constexpr uint8_t kMarkKeeperGuard = 3;
constexpr uint8_t kMarkKeeperAlt = 4;

// Picture buffers: 50 rows of 64 characters, each row a NUL-terminated
// string starting at column 0. gFloorState.layoutRows is saved with the game.
constexpr int kLayoutRows = 50;
constexpr int kLayoutCols = 64;

// Exit numbers of a room.
constexpr int kExitNone = 0;
constexpr int kExitTop = 1;
constexpr int kExitLeft = 2;
constexpr int kExitRight = 3;
constexpr int kExitBottom = 4;

struct RoomExitCell {
  int16_t x;
  int16_t y;
};

// One room: five pairs of signed 16-bit values indexed by exit number.
// Pair 0 is the exit the hero last used and a 0; pairs 1..4 the cells of the
// top, left, right and bottom exits, (0, 0) meaning no exit on that side.
struct RoomRecord {
  int16_t lastExit;
  int16_t lastExitPad;      // always 0
  RoomExitCell exits[4];    // exits[n - 1] is exit number n
};
static_assert(sizeof(RoomRecord) == 20);

// The cell of exit number n (1..4) of a room record.
inline RoomExitCell& RoomExit(RoomRecord& room, int exitNumber) { return room.exits[exitNumber - 1]; }
inline bool RoomHasExit(const RoomRecord& room, int exitNumber) {
  const RoomExitCell& e = room.exits[exitNumber - 1];
  return e.x != 0 && e.y != 0;
}

constexpr int kRoomRecords = 100;
constexpr int kRoomNumbers = 20;

// The shop and the monster house of the floor.
constexpr int kShopEntranceBottom = 0;
constexpr int kShopEntranceLeft = 1;
constexpr int kShopEntranceRight = 2;
constexpr int kShopEntranceTop = 3;

// Empties the floor tables (grids, rooms, floor items, traps, monsters) and
// the thief alarm. Leaves the picture buffers, room kinds and tile variants.
void ClearFloorState();
// Converts gFloorState.layoutRows rows 0..37, columns 0..55 into gFloorState.tileMap at (x+6, y+6)
// with the small-map legend; then clears the automap, visits and room kinds.
void ApplySmallMapLayout();
// Makes the whole map wall: rows 0..38 of gFloorState.layoutRows become 56 '#' each and
// are converted with ApplySmallMapLayout.
void WriteBlankMap();

// A text picture of the floor for test failures and debugging: one line per
// row 0..39, columns 0..57.
std::string DumpFloor();
