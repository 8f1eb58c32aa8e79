#include "floors/floor_grid.h"

#include <cstring>

#include "floors/floors_state.h"
#include "monsters/monsters_state.h"

uint8_t gTileMap[kGridCells] = {};
uint8_t gRoomMarks[kGridCells] = {};
uint8_t gItemSpotMarks[kGridCells] = {};
uint8_t gShopkeeperSpawnMarks[kGridCells] = {};
uint8_t gStairsGrid[kGridCells] = {};
uint8_t gHeroCellMark[kGridCells] = {};
uint16_t gAutomap[kGridCells] = {};
int32_t gMonsterGrid[kGridCells] = {};
int32_t gFloorItemGrid[kGridCells] = {};
int32_t gTrapGrid[kGridCells] = {};
uint8_t gTileVariantGrid[kGridCells] = {};
uint8_t gWaterGrid[kGridCells] = {};

// At program start the buffer holds the small map that a new game converts
// before the opening scene and the hub are set up.
char gLayoutRows[kLayoutRows][kLayoutCols] = {
    "###################^^^########",
    "##########.#######^^^^111111##",
    "##########...#####^^^^111111##",
    "######........####^^^^111111##",
    "#######.......####^^^^111111##",
    "#######.......####^^^^111111##",
    "##################^^^^111111##",
    "##################^^^^111111##",
    "##################^^^^111111##",
    "##################^^^^111111##",
    "##############################",
    "##############################",
    "##############################",
    "####################.......###",
    "####################....######",
    "####################........##",
    "##########....######.#..#..###",
    "#########^#...######.#..#..###",
    "#######.#.....######.#..#..###",
    "#######.......######.......###",
    "####################.......###",
    "##############################",
    "##############################",
};
char gWaterRows[kLayoutRows][kLayoutCols] = {};

RoomRecord gRooms[kRoomRecords] = {};
uint8_t gRoomCellKind[kRoomNumbers] = {};
int32_t gRoomVisited[kRoomNumbers] = {};

int32_t gLayoutCell = 0;
int32_t gTemplateWidth = 0;
int32_t gTemplateHeight = 0;
int32_t gTemplateTopExits = 0;
int32_t gTemplateBottomExits = 0;
int32_t gTemplateLeftExits = 0;
int32_t gTemplateRightExits = 0;
int32_t gChosenTopExit = 0;
int32_t gChosenBottomExit = 0;
int32_t gChosenLeftExit = 0;
int32_t gChosenRightExit = 0;
int32_t gStampX = 0;
int32_t gStampY = 0;
uint8_t gStampShop = 0;

int32_t gShopCell = 0;
uint8_t gShopPlaced = 0;
int32_t gShopEntrance = 0;
uint8_t gMonsterHouseCell = 0;
uint8_t gMonsterHouseKind = 0;
int32_t gRoomGridFloor = 0;

int32_t gKeeperHomeX = 0;
int32_t gKeeperHomeY = 0;
int32_t gKeeperGuardX = 0;
int32_t gKeeperGuardY = 0;
int32_t gKeeperAltX = 0;
int32_t gKeeperAltY = 0;
int32_t gShopRoom = 0;
int32_t gShopEntranceCopy = 0;

void ClearFloorState() {
  std::memset(gTileMap, 0, sizeof gTileMap);
  std::memset(gRoomMarks, 0, sizeof gRoomMarks);
  std::memset(gHeroCellMark, 0, sizeof gHeroCellMark);
  std::memset(gStairsGrid, 0, sizeof gStairsGrid);
  std::memset(gAutomap, 0, sizeof gAutomap);
  std::memset(gRoomVisited, 0, sizeof gRoomVisited);
  std::memset(gRooms, 0, sizeof gRooms);
  std::memset(gFloorItemGrid, 0, sizeof gFloorItemGrid);
  std::memset(gFloorItems, 0, sizeof gFloorItems);
  std::memset(gItemSpotMarks, 0, sizeof gItemSpotMarks);
  std::memset(gTrapGrid, 0, sizeof gTrapGrid);
  std::memset(gTraps, 0, sizeof gTraps);
  std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
  std::memset(gMonsters, 0, sizeof gMonsters);
  gMonsterCount = 0;
  std::memset(gShopkeeperSpawnMarks, 0, sizeof gShopkeeperSpawnMarks);
  gThiefAlarm = 0;
}

// Small-map legend: the tile for a picture character, or -1 to leave the
// cell unchanged.
static int SmallMapTile(char ch) {
  if (ch == '#') return kTileWall;
  if (ch == '-') return kTileCorridor;
  if (ch == '.' || ch == '1') return 1;
  if (ch >= '2' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'c') return 10 + (ch - 'a');
  if (ch == '^') return kTileWater;
  return -1;
}

void ApplySmallMapLayout() {
  for (int y = 0; y < 38; ++y) {
    for (int x = 0; x < 56; ++x) {
      const int tile = SmallMapTile(gLayoutRows[y][x]);
      if (tile >= 0) gTileMap[GridIndex(x + 6, y + 6)] = static_cast<uint8_t>(tile);
    }
  }
  std::memset(gAutomap, 0, sizeof gAutomap);
  std::memset(gRoomVisited, 0, sizeof gRoomVisited);
  std::memset(gRoomCellKind, 0, sizeof gRoomCellKind);
}

void WriteBlankMap() {
  std::memset(gLayoutRows, 0, sizeof gLayoutRows);
  std::memset(gTileMap, 0, sizeof gTileMap);
  for (int y = 0; y <= 38; ++y) std::memset(gLayoutRows[y], '#', 56);
  ApplySmallMapLayout();
}

static char TerrainChar(uint8_t tile) {
  if (tile == kTileWall) return '#';
  if (tile >= 1 && tile <= 9) return static_cast<char>('0' + tile);
  if (tile >= 10 && tile <= 12) return static_cast<char>('a' + tile - 10);
  if (tile == kTileWater) return '~';
  if (tile == kTileCorridor) return '-';
  return '?';
}

std::string DumpFloor() {
  // Terrain with what stands on it: M monster, > stairs, * item, T trap,
  // K the keeper spot, $ another shop cell.
  std::string out;
  out.reserve(60 * 41);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 58; ++x) {
      const int i = GridIndex(x, y);
      char ch = TerrainChar(gTileMap[i]);
      if (gRoomMarks[i] == kMarkKeeperHome) ch = 'K';
      else if (gRoomMarks[i] != 0 && gItemSpotMarks[i] == 1) ch = '$';
      if (gTrapGrid[i] != 0) ch = 'T';
      if (gFloorItemGrid[i] != 0) ch = '*';
      if (gStairsGrid[i] != 0) ch = '>';
      if (gMonsterGrid[i] != 0) ch = 'M';
      out += ch;
    }
    out += '\n';
  }
  return out;
}
