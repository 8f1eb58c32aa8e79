// Building one random floor's terrain as the floor entry does: clear, build
// and test until accepted, dig the corridors, lay a river.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench_floor.h"
#include "bench_util.h"
#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"

namespace {

void BuildOneFloor(unsigned seed) {
  KitSeedRand(seed);
  gHeroState.area = 2 + static_cast<int>(seed % 6);
  gHeroState.floor = 4 + static_cast<int>(seed % 25);
  gFloorState.floorEventState = 0;
  BuildFloorTerrain();
  ApplyRiverOverlay(2 + static_cast<int>(seed % 4));
}

// One floor per iteration, a new seed each time.
void BM_BuildRandomFloor(benchmark::State& state) {
  unsigned seed = 1;
  for (auto _ : state) {
    BuildOneFloor(seed++);
    benchmark::DoNotOptimize(gFloorState.tileMap[GridIndex(30, 20)]);
  }
}
BENCHMARK(BM_BuildRandomFloor)->Unit(benchmark::kMicrosecond);

// The median over 2,000 seeds, timed one floor at a time, and its share of
// one 60 Hz frame (16,667 us).
void BM_BuildRandomFloorMedianOverSeeds(benchmark::State& state) {
  std::vector<double> times(2000);
  for (auto _ : state) {
    for (unsigned seed = 0; seed < times.size(); ++seed) {
      const double start = NowUs();
      BuildOneFloor(seed + 1);
      times[seed] = NowUs() - start;
    }
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  state.counters["median_us"] = median;
  state.counters["p99_us"] = times[times.size() * 99 / 100];
  state.counters["frame_share_pct"] = median / (1e6 / 60.0) * 100.0;
}
BENCHMARK(BM_BuildRandomFloorMedianOverSeeds)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
