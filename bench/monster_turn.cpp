// The monsters' decision phase with 50 awake monsters on a random floor, each
// choosing and making its move (chasing, roaming to exits, corridors). The
// floor and the starting monster table are restored before every timed call.
#include <benchmark/benchmark.h>

#include <cstring>
#include <ctime>

#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "monsters/monster_turn.h"
#include "shell/monster_kinds.h"

namespace {

double NowUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

MonsterRecord gSavedMonsters[kMaxMonsters];
int32_t gSavedGrid[kGridCells];
int gSavedCount = 0;

bool FreeFloorCell(int x, int y) {
  const int i = GridIndex(x, y);
  const uint8_t t = gTileMap[i];
  return t != kTileWall && t != kTileWater && gMonsterGrid[i] == 0 && gHeroCellMark[i] == 0;
}

void SetUpFloor(unsigned seed) {
  KitSeedRand(seed);
  InitMonsterKinds();
  gArea = 1;
  gFloor = 5;
  gFloorEventState = 0;
  ClearFloorState();
  for (int builds = 1;; ++builds) {
    BuildRandomFloor();
    if (AcceptRandomFloorLayout() == 1 || builds == 1000) break;
    ClearFloorState();
  }
  DigCorridorsBetweenRooms();
  for (int i = 0; i < 5000; ++i) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    const uint8_t t = gTileMap[GridIndex(x, y)];
    if (t >= 1 && t <= 12) {
      gHeroX = static_cast<uint8_t>(x);
      gHeroY = static_cast<uint8_t>(y);
      gHeroRoom = t;
      gHeroPrevRoom = t;
      gHeroCellMark[GridIndex(x, y)] = 1;
      break;
    }
  }
  gMonsterCount = 0;
  for (int tries = 0; gMonsterCount < 50 && tries < 100000; ++tries) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    if (!FreeFloorCell(x, y)) continue;
    const int slot = ++gMonsterCount;
    MonsterRecord& m = gMonsters[slot];
    std::memset(&m, 0, sizeof m);
    m.kind = 2;
    m.hp = 10;
    m.x = static_cast<int8_t>(x);
    m.y = static_cast<int8_t>(y);
    m.room = gTileMap[GridIndex(x, y)];
    m.moveMode = 3;
    m.facing = static_cast<uint8_t>(2 + 2 * GetRand(3));
    m.wanderDir = static_cast<uint8_t>(2 + 2 * GetRand(3));
    m.prevRoom = 6;
    gMonsterGrid[GridIndex(x, y)] = slot;
  }
  std::memcpy(gSavedMonsters, gMonsters, sizeof gMonsters);
  std::memcpy(gSavedGrid, gMonsterGrid, sizeof gMonsterGrid);
  gSavedCount = gMonsterCount;
}

void BM_DecideMonsterTurns50(benchmark::State& state) {
  SetUpFloor(11);
  int turn = 0;
  for (auto _ : state) {
    // Every 20 turns the monsters start over from their spread-out cells.
    if (turn++ % 20 == 0) {
      std::memcpy(gMonsters, gSavedMonsters, sizeof gMonsters);
      std::memcpy(gMonsterGrid, gSavedGrid, sizeof gMonsterGrid);
      gMonsterCount = gSavedCount;
    }
    const double start = NowUs();
    DecideMonsterTurns();
    state.SetIterationTime((NowUs() - start) / 1e6);
    benchmark::DoNotOptimize(gMonsters);
  }
}
BENCHMARK(BM_DecideMonsterTurns50)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
