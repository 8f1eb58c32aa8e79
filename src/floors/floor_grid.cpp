/*
 * Empties the floor tables, turns a text picture into terrain and turns the terrain back into
 * text. The builders' picture and the terrain are separate states: drawing in
 * gFloorState.layoutRows changes nothing on the floor until it is converted. The conversion writes
 * over the existing terrain, so tiles under unknown characters survive unless the map was cleared
 * first, as the blank map does.
 */
#include "floors/floor_grid.h"

#include <cstring>

#include "floors/floors_state.h"
#include "monsters/monsters_state.h"

void ClearFloorState() {
  std::memset(gFloorState.tileMap, 0, sizeof gFloorState.tileMap);
  std::memset(gFloorState.roomMarks, 0, sizeof gFloorState.roomMarks);
  std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
  std::memset(gFloorState.stairsGrid, 0, sizeof gFloorState.stairsGrid);
  std::memset(gFloorState.automap, 0, sizeof gFloorState.automap);
  std::memset(gFloorState.roomVisited, 0, sizeof gFloorState.roomVisited);
  std::memset(gFloorState.rooms, 0, sizeof gFloorState.rooms);
  std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
  std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
  std::memset(gFloorState.itemSpotMarks, 0, sizeof gFloorState.itemSpotMarks);
  std::memset(gFloorState.trapGrid, 0, sizeof gFloorState.trapGrid);
  std::memset(gFloorState.traps, 0, sizeof gFloorState.traps);
  std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
  std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
  gFloorState.monsterCount = 0;
  RecountMonsterCensus();
  std::memset(gFloorState.shopkeeperSpawnMarks, 0, sizeof gFloorState.shopkeeperSpawnMarks);
  gMonsterState.thiefAlarm = 0;
}

// Small-map legend: the tile for a picture character, or -1 to leave the
// cell unchanged.
static int SmallMapTile(char ch) {
  // A NUL or any other character outside the legend gives -1; '7' gives room 7 and 'b' gives 10 +
  // 1 = room 11.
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
      const int tile = SmallMapTile(gFloorState.layoutRows[y][x]);
      // The shift by 6 puts picture cell (1, 1) at grid cell (7, 7). The last one, (55, 37), lands
      // at (61, 43), still inside the 64 by 50 grid.
      if (tile >= 0) gFloorState.tileMap[GridIndex(x + 6, y + 6)] = static_cast<uint8_t>(tile);
    }
  }
  std::memset(gFloorState.automap, 0, sizeof gFloorState.automap);
  std::memset(gFloorState.roomVisited, 0, sizeof gFloorState.roomVisited);
  std::memset(gFloorState.roomCellKind, 0, sizeof gFloorState.roomCellKind);
}

void WriteBlankMap() {
  std::memset(gFloorState.layoutRows, 0, sizeof gFloorState.layoutRows);
  std::memset(gFloorState.tileMap, 0, sizeof gFloorState.tileMap);
  // Only 56 of the 64 columns are filled, so the zeroes written above remain as the NUL that ends
  // each row.
  for (int y = 0; y <= 38; ++y) std::memset(gFloorState.layoutRows[y], '#', 56);
  ApplySmallMapLayout();
}

static char TerrainChar(uint8_t tile) {
  if (tile == kTileWall) return '#';
  if (tile >= 1 && tile <= 9) return static_cast<char>('0' + tile);
  if (tile >= 10 && tile <= 12) return static_cast<char>('a' + tile - 10);
  // Water is '~' here but '^' in the small-map legend, so a dump fed back as a layout would leave
  // its water cells unchanged.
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
      char ch = TerrainChar(gFloorState.tileMap[i]);
      if (gFloorState.roomMarks[i] == kMarkKeeperHome) ch = 'K';
      else if (gFloorState.roomMarks[i] != 0 && gFloorState.itemSpotMarks[i] == 1) ch = '$';
      // Later tests overwrite earlier ones: a monster hides stairs, stairs hide an item, and an
      // item hides a trap or shop mark.
      if (gFloorState.trapGrid[i] != 0) ch = 'T';
      if (gFloorState.floorItemGrid[i] != 0) ch = '*';
      if (gFloorState.stairsGrid[i] != 0) ch = '>';
      if (gFloorState.monsterGrid[i] != 0) ch = 'M';
      out += ch;
    }
    out += '\n';
  }
  return out;
}
