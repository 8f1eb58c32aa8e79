#include "monsters/turn_fixture.h"

#include <cstring>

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
#include "support/world_checks.h"

void ResetTurnWorld() {
  std::memset(gTileMap, 0, sizeof gTileMap);
  std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
  std::memset(gHeroCellMark, 0, sizeof gHeroCellMark);
  std::memset(gFloorItemGrid, 0, sizeof gFloorItemGrid);
  std::memset(gMonsters, 0, sizeof gMonsters);
  std::memset(gRooms, 0, sizeof gRooms);
  std::memset(gFloorItems, 0, sizeof gFloorItems);
  std::memset(gMonsterKinds, 0, sizeof gMonsterKinds);
  std::memset(gAbilityActive, 0, sizeof gAbilityActive);
  gMonsterCount = 0;
  gFloorItemCount = 0;
  ClearTraps();

  gHeroX = gHeroY = 0;
  gHeroRoom = gHeroPrevRoom = 0;
  gHeroLeftRoom = gHeroLeftRoomX = gHeroLeftRoomY = 0;
  gHeroHaste = gHeroSlowed = gHeroInvisible = 0;
  gAltPersonaCounter = 0;
  gFadingCounter = 0;
  gScoldEpisodeTurns = 0;
  gHeroFixedInPlace = 0;
  gInTower = gTowerX = gTowerY = 0;
  gTimeStopTurns = gTimeStopper = 0;
  gHeroTimeStop = 0;
  gSwappedMonster = 0;
  gHeroAttackedThisTurn = 0;
  gTargetMonster = 0;
  gTimeErased = 0;
  gExemptMonsterSlot = 0;
  gMirrorCaptor = 0;
  gSelfShotTurns = 0;
  gArea = 1;
  gMonsterHouseKind = 0;
  gMonsterHouseCell = 0;
  gDungeonFinished = 0;
  gStepScroll = 0;
  gNoMeleeThisTurn = gCopyDollOnFloor = gSightCallKind168 = 0;
  KitSeedRand(1);
}

void DrawFloor(int x0, int y0, std::initializer_list<const char*> rows) {
  int y = y0;
  for (const char* row : rows) {
    for (int i = 0; row[i] != '\0'; ++i) {
      const int x = x0 + i;
      uint8_t* cell = &gTileMap[GridIndex(x, y)];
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
    for (int x = x0; x <= x1; ++x) gTileMap[GridIndex(x, y)] = static_cast<uint8_t>(room);
}

void PutHeroAt(int x, int y) {
  if (gHeroX != 0 || gHeroY != 0) gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 0;
  gHeroX = static_cast<uint8_t>(x);
  gHeroY = static_cast<uint8_t>(y);
  gHeroCellMark[GridIndex(x, y)] = 1;
  const uint8_t terrain = gTileMap[GridIndex(x, y)];
  gHeroRoom = terrain == kTileWater ? kTileCorridor : terrain;
  gHeroPrevRoom = gHeroRoom;
}

void SetKindRow(int kind, uint32_t flags, uint8_t abilityBits, int maxHp) {
  MonsterKindRecord& row = gMonsterKinds[kind];
  row.flags = flags;
  row.abilityBits = abilityBits;
  row.maxHp = maxHp;
}

int PlaceMonster(int kind, int x, int y) {
  const int slot = ++gMonsterCount;
  MonsterRecord& m = gMonsters[slot];
  std::memset(&m, 0, sizeof m);
  m.kind = static_cast<int16_t>(kind);
  m.hp = 10;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.moveMode = 2;
  m.facing = 2;
  m.wanderDir = 2;
  m.prevRoom = 6;
  m.room = gTileMap[GridIndex(x, y)];
  m.flags = gMonsterKinds[kind].flags;
  m.fastState = (m.flags & MONSTER_FLAG_FAST) != 0 ? 1 : 0;
  gMonsterGrid[GridIndex(x, y)] = slot;
  return slot;
}

std::string CheckTurnInvariants() {
  std::string why = CheckMonsterTable();
  if (!why.empty()) return why;
  for (int s = 1; s <= gMonsterCount; ++s) {
    const MonsterRecord& m = gMonsters[s];
    if (m.kind == 0) continue;
    const uint8_t terrain = gTileMap[GridIndex(m.x, m.y)];
    if (m.room != terrain)
      return "slot " + std::to_string(s) + " has room " + std::to_string(m.room) + " on terrain " + std::to_string(terrain);
  }
  return {};
}

std::string RunTurns(int turns) {
  for (int t = 0; t < turns; ++t) {
    gHeroAttackedThisTurn = 0;
    DecideMonsterTurns();
    const std::string broken = CheckTurnInvariants();
    if (!broken.empty()) return "turn " + std::to_string(t + 1) + ": " + broken;
    // The attack phase would put the fast monsters back to ready.
    for (int s = 1; s <= gMonsterCount; ++s) {
      if (gMonsters[s].fastState >= 1) gMonsters[s].fastState = 1;
    }
  }
  return {};
}
