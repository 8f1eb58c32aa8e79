/*
 * Builds a small world by hand and runs the monsters' decision phase on it, checking the tables
 * after each turn. Data flows one way: the reset clears the kind rows, the kind rows and terrain
 * are filled next, and placing a monster or the hero then copies from them. So terrain and kind
 * rows have to be in place before anything that stands on or uses them. All of it works on the
 * global game state, so a test starts from a reset.
 */
#include "monsters/turn_fixture.h"

#include <cstring>

#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monster_turn.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "support/world_checks.h"
#include "support/world_reset.h"

void ResetTurnWorld() {
  ResetPlayRecords();
  std::memset(gCatalogueState.monsterKinds, 0, sizeof gCatalogueState.monsterKinds);
  gRenderState.selfShotTurns = 0;
  gHeroState.area = 1;
  KitSeedRand(1);
}

void DrawFloor(int x0, int y0, std::initializer_list<const char*> rows) {
  int y = y0;
  for (const char* row : rows) {
    // A character's index in its row is its x offset: with x0 = 17, the third character lands on x
    // = 19. Characters not matched below leave their cell alone.
    for (int i = 0; row[i] != '\0'; ++i) {
      const int x = x0 + i;
      uint8_t* cell = &gFloorState.tileMap[GridIndex(x, y)];
      const char ch = row[i];
      if (ch == '#') {
        *cell = kTileWall;
      } else if (ch >= '1' && ch <= '9') {
        *cell = static_cast<uint8_t>(ch - '0');
      } else if (ch == 'c') {
        *cell = kTileCorridor;
      } else if (ch == '~') {
        *cell = kTileWater;
      } else if (ch == 'H') {
        *cell = 1;
        // The terrain is written first because PutHeroAt reads it to set the hero's room.
        PutHeroAt(x, y);
      } else if (ch == 'h') {
        *cell = kTileCorridor;
        PutHeroAt(x, y);
      }
    }
    ++y;
  }
}

void FillRoom(int x0, int y0, int x1, int y1, int room) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) gFloorState.tileMap[GridIndex(x, y)] = static_cast<uint8_t>(room);
}

void PutHeroAt(int x, int y) {
  // Takes the mark off the hero's old cell so that moving him leaves no second one. Position (0,
  // 0) counts as not placed yet.
  if (gHeroState.heroX != 0 || gHeroState.heroY != 0) gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
  gHeroState.heroX = static_cast<uint8_t>(x);
  gHeroState.heroY = static_cast<uint8_t>(y);
  gFloorState.heroCellMark[GridIndex(x, y)] = 1;
  const uint8_t terrain = gFloorState.tileMap[GridIndex(x, y)];
  // A hero on water gets the corridor value as his room.
  gHeroState.heroRoom = terrain == kTileWater ? kTileCorridor : terrain;
  gHeroState.heroPrevRoom = gHeroState.heroRoom;
}

void SetKindRow(int kind, uint32_t flags, uint8_t abilityBits, int maxHp) {
  MonsterKindRecord& row = gCatalogueState.monsterKinds[kind];
  row.flags = flags;
  row.abilityBits = abilityBits;
  row.maxHp = maxHp;
}

int PlaceMonster(int kind, int x, int y) {
  // Counting up first makes the first slot 1, which leaves 0 in monsterGrid to mean an empty cell.
  const int slot = ++gFloorState.monsterCount;
  MonsterRecord& m = gFloorState.monsters[slot];
  std::memset(&m, 0, sizeof m);
  SetMonsterKind(m, kind);
  m.hp = 10;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.moveMode = 2;
  m.facing = 2;
  m.wanderDir = 2;
  m.prevRoom = 6;
  m.room = gFloorState.tileMap[GridIndex(x, y)];
  // Copied once, so a later SetKindRow does not change the flags of a monster already placed.
  m.flags = gCatalogueState.monsterKinds[kind].flags;
  m.fastState = (m.flags & MONSTER_FLAG_FAST) != 0 ? 1 : 0;
  gFloorState.monsterGrid[GridIndex(x, y)] = slot;
  return slot;
}

std::string CheckTurnInvariants() {
  std::string why = CheckMonsterTable();
  if (why.empty()) why = CheckMonsterCensus();
  if (!why.empty()) return why;
  for (int s = 1; s <= gFloorState.monsterCount; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    // Kind 0 marks an unused slot, whose position and room mean nothing here.
    if (m.kind == 0) continue;
    const uint8_t terrain = gFloorState.tileMap[GridIndex(m.x, m.y)];
    if (m.room != terrain)
      return "slot " + std::to_string(s) + " has room " + std::to_string(m.room) + " on terrain " + std::to_string(terrain);
  }
  return {};
}

std::string RunTurns(int turns) {
  for (int t = 0; t < turns; ++t) {
    gHeroState.heroAttackedThisTurn = 0;
    DecideMonsterTurns();
    const std::string broken = CheckTurnInvariants();
    if (!broken.empty()) return "turn " + std::to_string(t + 1) + ": " + broken;
    // The attack phase would put the fast monsters back to ready.
    for (int s = 1; s <= gFloorState.monsterCount; ++s) {
      // A value of 2 drops to 1, while 0, a monster that is not fast, stays 0.
      if (gFloorState.monsters[s].fastState >= 1) gFloorState.monsters[s].fastState = 1;
    }
  }
  return {};
}
