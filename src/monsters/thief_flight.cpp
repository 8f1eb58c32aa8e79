#include "monsters/thief_flight.h"

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"

bool FindThiefHideout(int* x, int* y) {
  for (int draw = 0; draw < 500; ++draw) {
    const int cx = GetRand(55);
    const int cy = GetRand(36);
    const int cell = GridIndex(cx, cy);
    const int terrain = gTileMap[cell];
    if (gHeroCellMark[cell] != 0 || gMonsterGrid[cell] != 0) continue;
    if (terrain == kTileWall || terrain == kTileWater || terrain == gHeroRoom) continue;
    *x = cx;
    *y = cy;
    return true;
  }
  return false;
}

void MoveMonsterToCell(int slot, int x, int y) {
  if (slot < 1 || slot >= kMaxMonsters || !InGrid(x, y)) return;
  MonsterRecord& m = gMonsters[slot];
  if (InGrid(m.x, m.y) && gMonsterGrid[GridIndex(m.x, m.y)] == slot) gMonsterGrid[GridIndex(m.x, m.y)] = 0;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  gMonsterGrid[GridIndex(x, y)] = slot;
  m.room = gTileMap[GridIndex(x, y)];
}
