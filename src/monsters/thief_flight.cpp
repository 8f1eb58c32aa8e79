/*
 * Finds a random free cell outside the hero's room, and puts a monster on a given cell with its
 * record, grid entry and room mark kept in step.
 */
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
    const int terrain = gFloorState.tileMap[cell];
    if (gFloorState.heroCellMark[cell] != 0 || gFloorState.monsterGrid[cell] != 0) continue;
    // With the hero in a corridor, heroRoom is the corridor mark, so corridor cells drop out too.
    if (terrain == kTileWall || terrain == kTileWater || terrain == gHeroState.heroRoom) continue;
    *x = cx;
    *y = cy;
    return true;
  }
  // After 500 misses *x and *y are left unwritten.
  return false;
}

void MoveMonsterToCell(int slot, int x, int y) {
  if (slot < 1 || slot >= kMaxMonsters || !InGrid(x, y)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  gFloorState.monsterGrid[GridIndex(x, y)] = slot;
  m.room = gFloorState.tileMap[GridIndex(x, y)];
}
