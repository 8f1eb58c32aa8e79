// Small cell and direction helpers shared by the monsters' turn routines.
#pragma once

#include <algorithm>
#include <cstdint>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"

namespace monster_cells {

inline bool HeroAt(int x, int y) { return InGrid(x, y) && gFloorState.heroCellMark[GridIndex(x, y)] == 1; }
inline bool IsWall(int x, int y) { return TileAt(x, y) == kTileWall; }
inline bool IsWater(int x, int y) { return TileAt(x, y) == kTileWater; }

// (x, y) within n cells of the hero in both directions, the bounds of that
// box clipped to columns lo..hiX and rows lo..hiY.
inline bool WithinHeroBox(int x, int y, int n, int lo, int hiX, int hiY) {
  const int hx = gHeroState.heroX;
  const int hy = gHeroState.heroY;
  return x >= std::clamp(hx - n, lo, hiX) && x <= std::clamp(hx + n, lo, hiX) && y >= std::clamp(hy - n, lo, hiY) &&
         y <= std::clamp(hy + n, lo, hiY);
}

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
inline bool IsHostileFlags(uint32_t f) { return (f & kCompanionFlags) == 0; }

}  // namespace monster_cells
