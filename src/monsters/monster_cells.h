// Small cell and direction helpers shared by the monsters' turn routines.
#pragma once

#include <cstdint>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"

namespace monster_cells {

inline bool InGrid(int x, int y) { return x >= 0 && x < kGridW && y >= 0 && y < kGridH; }
// Terrain of a cell; a cell outside the grid reads as wall.
inline int TileAt(int x, int y) { return InGrid(x, y) ? gTileMap[GridIndex(x, y)] : kTileWall; }
// Slot of the monster on a cell, 0 none (and outside the grid).
inline int MonsterAt(int x, int y) { return InGrid(x, y) ? gMonsterGrid[GridIndex(x, y)] : 0; }
inline bool HeroAt(int x, int y) { return InGrid(x, y) && gHeroCellMark[GridIndex(x, y)] == 1; }
inline bool IsWall(int x, int y) { return TileAt(x, y) == kTileWall; }
inline bool IsWater(int x, int y) { return TileAt(x, y) == kTileWater; }
inline bool IsRoomNumber(int terrain) { return terrain >= 1 && terrain <= 12; }

inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Sign(int v) { return (v > 0) - (v < 0); }

// Column and row offsets of a keypad direction (5 and others: no offset).
inline int DirDx(int dir) {
  switch (dir) {
    case 1: case 4: case 7: return -1;
    case 3: case 6: case 9: return 1;
    default: return 0;
  }
}
inline int DirDy(int dir) {
  switch (dir) {
    case 7: case 8: case 9: return -1;
    case 1: case 2: case 3: return 1;
    default: return 0;
  }
}
// The keypad direction of an offset by its signs (5 for no offset).
inline int DirOf(int dx, int dy) {
  const int sx = Sign(dx);
  const int sy = Sign(dy);
  return 5 + sx - 3 * sy;
}

// Creature flags as the turn routines read them.
inline bool IsCompanionFlags(uint32_t f) { return (f & MONSTER_FLAG_COMPANION) != 0; }
inline bool IsNeutralFlags(uint32_t f) { return (f & MONSTER_FLAG_FRIENDLY) != 0 && (f & MONSTER_FLAG_COMPANION) == 0; }
inline bool IsHostileFlags(uint32_t f) { return (f & (MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION)) == 0; }

}  // namespace monster_cells
