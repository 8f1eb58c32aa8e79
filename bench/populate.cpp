// Populating one random floor as the floor entry does: the shopkeepers, the
// floor's bosses, the monster house and the starting population. The floor
// is built and its sheets preloaded before the clock starts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench_floor.h"
#include "bench_util.h"
#include "catalogues/monster_kinds.h"
#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_kind_tables.h"
#include "floors/monster_population.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "kit/kit.h"

namespace {

// Builds the terrain of a floor of some dungeon and puts the hero on a
// plain room cell.
void BuildFloorForSeed(unsigned seed) {
  KitSeedRand(seed);
  gHeroState.area = 1 + static_cast<int>(seed % 7);
  gHeroState.floor = 1 + static_cast<int>((seed / 7) % 30);
  gFloorState.floorEventState = 0;
  BuildFloorTerrain();
  for (int i = 0; i < 5000; ++i) {
    const int x = GetRand(55), y = GetRand(36);
    const uint8_t t = gFloorState.tileMap[GridIndex(x, y)];
    if (t >= 1 && t <= 12 && gFloorState.roomCellKind[t] == 1 && gFloorState.roomMarks[GridIndex(x, y)] == 0) {
      gHeroState.heroX = static_cast<uint8_t>(x);
      gHeroState.heroY = static_cast<uint8_t>(y);
      gFloorState.heroCellMark[GridIndex(x, y)] = 1;
      break;
    }
  }
  LoadFloorEnemyImages();
}

void PopulateBuiltFloor() {
  SpawnAtMarkedCells();
  SpawnFloorBosses();
  if (gFloorState.monsterHouseKind >= 1 && gFloorState.monsterHouseCell >= 1) {
    gFloorState.monsterHouseSpawn = 1;
    for (int i = 0; i < 20; ++i) SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
    gFloorState.monsterHouseSpawn = 0;
  }
  PopulateFloor();
}

// The median over 1,000 floors, each timed alone.
void BM_PopulateFloorMedianOverSeeds(benchmark::State& state) {
  InitMonsterKinds();
  std::vector<double> times(1000);
  int monsters = 0;
  for (auto _ : state) {
    monsters = 0;
    for (unsigned seed = 0; seed < times.size(); ++seed) {
      BuildFloorForSeed(seed + 1);
      const double start = NowUs();
      PopulateBuiltFloor();
      times[seed] = NowUs() - start;
      monsters += gFloorState.monsterCount;
    }
  }
  UnloadMonsterImages();
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["p99_us"] = times[times.size() * 99 / 100];
  state.counters["monsters_per_floor"] = static_cast<double>(monsters) / static_cast<double>(times.size());
}
BENCHMARK(BM_PopulateFloorMedianOverSeeds)->Iterations(1)->Unit(benchmark::kMillisecond);

// One floor populated again and again (the monster table emptied between).
void BM_PopulateOneFloor(benchmark::State& state) {
  InitMonsterKinds();
  BuildFloorForSeed(12345);
  for (auto _ : state) {
    std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    PopulateBuiltFloor();
    benchmark::DoNotOptimize(gFloorState.monsterCount);
  }
  UnloadMonsterImages();
}
BENCHMARK(BM_PopulateOneFloor)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
