// One world turn with 50 awake monsters on a random floor: the hero rests
// (no step slide, no frame presented), the monsters decide and move, every
// counter of the turn runs. The floor's monsters and the turn counters are
// put back before every timed turn; the median of the turns is reported as
// median_us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bench_floor.h"
#include "bench_util.h"
#include "hero/turn_cycle.h"
#include "hero/world_turn.h"
#include "kit/kit_headless.h"
#include "run/run_state.h"
#include "shell/game_globals.h"

namespace {

bool FarFreeCell(int x, int y) {
  const int i = GridIndex(x, y);
  const uint8_t t = gTileMap[i];
  if (t == kTileWall || t == kTileWater || gMonsterGrid[i] != 0) return false;
  // Far enough that nobody reaches the hero within one turn.
  return std::abs(x - gHeroX) > 3 || std::abs(y - gHeroY) > 3;
}

void SetUpFloor(unsigned seed) {
  ClearSlotState();
  gInHub = 0;
  BuildBenchFloor(seed);
  gHeroPrevX = gHeroX;
  gHeroPrevY = gHeroY;
  PlaceBenchMonsters(50, 1, FarFreeCell);
  gHeroLevel = 1;
  gHeroMaxHp = 100;
  gHeroHp = 100;
  gHeroFullness = 100;
}

void BM_WorldTurn50Monsters(benchmark::State& state) {
  if (!OpenKit()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  SetUpFloor(11);
  gTitleActive = 0;
  gProgramState = kStatePlay;
  const int flipsBefore = KitHeadlessFlipCount();
  std::vector<double> times;
  for (auto _ : state) {
    RestoreBenchMonsters();
    gSpawnCounter = 0;
    gFloorTurns = 0;
    gHeroFullness = 100;  // no hunger message comes due
    gHungerTicks = 0;
    gHeroHp = 100;
    gHeroPrevX = gHeroX;
    gHeroPrevY = gHeroY;
    gHeroDashing = 1;  // a rest: no step slide
    gHeroStayed = 1;
    gTurnTaken = 1;
    const double start = NowUs();
    RunWorldTurn();
    const double took = NowUs() - start;
    state.SetIterationTime(took / 1e6);
    times.push_back(took);
    gTurnTaken = 0;
    benchmark::DoNotOptimize(gMonsters);
  }
  if (KitHeadlessFlipCount() != flipsBefore) state.SkipWithError("a turn presented frames");
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
  }
}
BENCHMARK(BM_WorldTurn50Monsters)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
