// Small cell and direction helpers shared by the monsters' turn routines.
#pragma once

#include <cstdint>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"

namespace monster_cells {

inline bool HeroAt(int x, int y) { return InGrid(x, y) && gHeroCellMark[GridIndex(x, y)] == 1; }
inline bool IsWall(int x, int y) { return TileAt(x, y) == kTileWall; }
inline bool IsWater(int x, int y) { return TileAt(x, y) == kTileWater; }

inline int Sign(int v) { return (v > 0) - (v < 0); }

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
