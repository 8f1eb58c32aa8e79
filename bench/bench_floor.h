// The floors the benchmarks build: the terrain with its retries, and the
// floor the turn benchmarks play on (a random floor of the first dungeon,
// floor 5, with the hero on a room cell and a crowd of awake monsters of
// kind 2 spread over it, kept so every timed turn can start from the same
// monster table).
#pragma once

#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_util.h"
#include "catalogues/monster_kinds.h"
#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monster_turn.h"

inline MonsterRecord gSavedMonsters[kMaxMonsters];
inline int32_t gSavedGrid[kGridCells];
inline int gSavedCount = 0;

// The terrain as the floor entry builds it: up to 1000 tries for a layout
// that is accepted, then the corridors between the rooms.
inline void BuildFloorTerrain() {
  ClearFloorState();
  for (int builds = 1;; ++builds) {
    BuildRandomFloor();
    if (AcceptRandomFloorLayout() == 1 || builds == 1000) break;
    ClearFloorState();
  }
  DigCorridorsBetweenRooms();
}

// Seeds the draws, builds the floor with its corridors and puts the hero on
// a room cell.
inline void BuildBenchFloor(unsigned seed) {
  KitSeedRand(seed);
  InitMonsterKinds();
  gHeroState.area = 1;
  gHeroState.floor = 5;
  gFloorState.floorEventState = 0;
  BuildFloorTerrain();
  for (int i = 0; i < 5000; ++i) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    const uint8_t t = gFloorState.tileMap[GridIndex(x, y)];
    if (t >= 1 && t <= 12) {
      gHeroState.heroX = static_cast<uint8_t>(x);
      gHeroState.heroY = static_cast<uint8_t>(y);
      gHeroState.heroRoom = t;
      gHeroState.heroPrevRoom = t;
      gFloorState.heroCellMark[GridIndex(x, y)] = 1;
      break;
    }
  }
}

// Up to `count` roaming monsters of kind 2 and the given level on random
// cells that `freeCell` accepts; the table is then kept for
// RestoreBenchMonsters.
inline void PlaceBenchMonsters(int count, int level, bool (*freeCell)(int x, int y)) {
  gFloorState.monsterCount = 0;
  for (int tries = 0; gFloorState.monsterCount < count && tries < 100000; ++tries) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    if (!freeCell(x, y)) continue;
    const int slot = ++gFloorState.monsterCount;
    MonsterRecord& m = gFloorState.monsters[slot];
    std::memset(&m, 0, sizeof m);
    m.kind = 2;
    m.hp = 10;
    m.level = level;
    m.x = static_cast<int8_t>(x);
    m.y = static_cast<int8_t>(y);
    m.room = gFloorState.tileMap[GridIndex(x, y)];
    m.moveMode = 3;
    m.facing = static_cast<uint8_t>(2 + 2 * GetRand(3));
    m.wanderDir = static_cast<uint8_t>(2 + 2 * GetRand(3));
    m.prevRoom = 6;
    gFloorState.monsterGrid[GridIndex(x, y)] = slot;
  }
  std::memcpy(gSavedMonsters, gFloorState.monsters, sizeof gFloorState.monsters);
  std::memcpy(gSavedGrid, gFloorState.monsterGrid, sizeof gFloorState.monsterGrid);
  gSavedCount = gFloorState.monsterCount;
}

// Puts the monsters back as PlaceBenchMonsters left them.
inline void RestoreBenchMonsters() {
  std::memcpy(gFloorState.monsters, gSavedMonsters, sizeof gFloorState.monsters);
  std::memcpy(gFloorState.monsterGrid, gSavedGrid, sizeof gFloorState.monsterGrid);
  gFloorState.monsterCount = gSavedCount;
}

// A cell a bench monster may start on: no wall or water, no monster, not the
// hero's.
inline bool BenchFloorCellFree(int x, int y) {
  const int i = GridIndex(x, y);
  const uint8_t t = gFloorState.tileMap[i];
  return t != kTileWall && t != kTileWater && gFloorState.monsterGrid[i] == 0 && gFloorState.heroCellMark[i] == 0;
}

// The floor of the ability benchmarks: the bench floor with up to
// `monsters` awake monsters of kinds that use abilities or follow their own
// movement rules (shooters, healers, area users, collectors, bomb makers,
// trap layers, the lured), 150 floor items and 20 traps on room cells; kept
// so that RestoreAbilityFloor puts monsters, items and traps back.
inline constexpr int kBenchAbilityKinds[] = {7,  15, 21,  26,  32,  35,  48,  65,  72,  76,  86,  87,  100, 113, 124,
                          134, 135, 143, 155, 157, 164, 168, 169, 172, 181, 184, 193, 205, 17, 61};
inline constexpr int kAbilityFloorItemKinds[] = {600, 641, 572, 713, 725, 650, 700, 900, 120, 410};

inline ItemRecord gSavedItems[kMaxFloorItems];
inline int32_t gSavedItemGrid[kGridCells];
inline TrapRecord gSavedTraps[kMaxTraps];
inline int32_t gSavedTrapGrid[kGridCells];
inline int gSavedItemCount = 0;
inline int gSavedTrapCount = 0;

inline bool AbilityFloorCellFree(int x, int y) {
  const int i = GridIndex(x, y);
  const uint8_t t = gFloorState.tileMap[i];
  return t >= 1 && t <= 12 && gFloorState.monsterGrid[i] == 0 && gFloorState.heroCellMark[i] == 0 && gFloorState.floorItemGrid[i] == 0 &&
         gFloorState.trapGrid[i] == 0;
}

inline void SetUpAbilityFloor(unsigned seed, int monsters) {
  BuildBenchFloor(seed);
  gFloorState.floorItemCount = 0;
  for (int tries = 0; gFloorState.floorItemCount < 150 && tries < 100000; ++tries) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    if (!AbilityFloorCellFree(x, y)) continue;
    const int r = ++gFloorState.floorItemCount;
    ItemRecord& it = gFloorState.floorItems[r];
    it = ItemRecord{};
    it.kind = kAbilityFloorItemKinds[r % 10];
    it.x = x;
    it.y = y;
    it.room = gFloorState.tileMap[GridIndex(x, y)];
    gFloorState.floorItemGrid[GridIndex(x, y)] = r;
  }
  gFloorState.trapCount = 0;
  for (int tries = 0; gFloorState.trapCount < 20 && tries < 100000; ++tries) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    if (!AbilityFloorCellFree(x, y)) continue;
    const int t = ++gFloorState.trapCount;
    TrapRecord& trap = gFloorState.traps[t];
    trap = TrapRecord{};
    trap.kind = t % 2 == 0 ? 77 : 3;
    trap.param = kBenchAbilityKinds[t % 30];
    trap.x = x;
    trap.y = y;
    trap.room = gFloorState.tileMap[GridIndex(x, y)];
    gFloorState.trapGrid[GridIndex(x, y)] = t;
  }
  PlaceBenchMonsters(monsters, 0, BenchFloorCellFree);
  for (int s = 1; s <= gFloorState.monsterCount; ++s) gFloorState.monsters[s].kind = static_cast<int16_t>(kBenchAbilityKinds[s % 30]);
  std::memcpy(gSavedMonsters, gFloorState.monsters, sizeof gFloorState.monsters);
  std::memcpy(gSavedItems, gFloorState.floorItems, sizeof gFloorState.floorItems);
  std::memcpy(gSavedItemGrid, gFloorState.floorItemGrid, sizeof gFloorState.floorItemGrid);
  std::memcpy(gSavedTraps, gFloorState.traps, sizeof gFloorState.traps);
  std::memcpy(gSavedTrapGrid, gFloorState.trapGrid, sizeof gFloorState.trapGrid);
  gSavedItemCount = gFloorState.floorItemCount;
  gSavedTrapCount = gFloorState.trapCount;
}

inline void RestoreAbilityFloor() {
  RestoreBenchMonsters();
  std::memcpy(gFloorState.floorItems, gSavedItems, sizeof gFloorState.floorItems);
  std::memcpy(gFloorState.floorItemGrid, gSavedItemGrid, sizeof gFloorState.floorItemGrid);
  std::memcpy(gFloorState.traps, gSavedTraps, sizeof gFloorState.traps);
  std::memcpy(gFloorState.trapGrid, gSavedTrapGrid, sizeof gFloorState.trapGrid);
  gFloorState.floorItemCount = gSavedItemCount;
  gFloorState.trapCount = gSavedTrapCount;
}

// Times the monsters' decision phase, one call an iteration; every 20 turns
// `restore` puts the floor back as it started.
inline void TimeDecisionPhase(benchmark::State& state, void (*restore)()) {
  int turn = 0;
  for (auto _ : state) {
    if (turn++ % 20 == 0) restore();
    const double start = NowUs();
    DecideMonsterTurns();
    state.SetIterationTime((NowUs() - start) / 1e6);
    benchmark::DoNotOptimize(gFloorState.monsters);
  }
}
