// Monsters appended by scenes, catches and rewards.
#include "monsters/scene_monsters.h"

#include <cstring>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"

int AppendSceneMonster(int kind, int x, int y, int facing, int hp, uint32_t flags, int pairId) {
  // A count of 297 still gives slot 298, the last one allowed. Slots start at 1, so a returned 0
  // cannot be mistaken for a monster.
  if (gFloorState.monsterCount < 0 || gFloorState.monsterCount >= kHighestSceneSlot) return 0;
  if (kind <= 0 || kind >= kMonsterKindCount || !InGrid(x, y)) return 0;
  LoadMonsterImages(kind);
  const int slot = gFloorState.monsterCount + 1;
  MonsterRecord& m = gFloorState.monsters[slot];
  // Clearing must come before SetMonsterKind, or it would wipe what that call fills in.
  std::memset(&m, 0, sizeof m);
  SetMonsterKind(m, kind);
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.facing = static_cast<uint8_t>(facing);
  m.hp = hp;
  m.flags = flags;
  m.walkPhase = static_cast<uint8_t>(pairId);
  m.room = gFloorState.tileMap[GridIndex(x, y)];
  // The cell's previous entry is overwritten without a test, so the caller must choose an empty
  // cell.
  gFloorState.monsterGrid[GridIndex(x, y)] = slot;
  gFloorState.monsterCount = slot;
  return slot;
}
