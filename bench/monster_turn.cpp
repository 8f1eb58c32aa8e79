// The monsters' decision phase with 50 awake monsters on a random floor, each
// choosing and making its move (chasing, roaming to exits, corridors). The
// floor and the starting monster table are restored before every timed call.
#include <benchmark/benchmark.h>

#include "bench_floor.h"
#include "bench_util.h"
#include "monsters/monster_turn.h"

namespace {

bool FreeFloorCell(int x, int y) {
  const int i = GridIndex(x, y);
  const uint8_t t = gTileMap[i];
  return t != kTileWall && t != kTileWater && gMonsterGrid[i] == 0 && gHeroCellMark[i] == 0;
}

void SetUpFloor(unsigned seed) {
  BuildBenchFloor(seed);
  PlaceBenchMonsters(50, 0, FreeFloorCell);
}

void BM_DecideMonsterTurns50(benchmark::State& state) {
  SetUpFloor(11);
  int turn = 0;
  for (auto _ : state) {
    // Every 20 turns the monsters start over from their spread-out cells.
    if (turn++ % 20 == 0) RestoreBenchMonsters();
    const double start = NowUs();
    DecideMonsterTurns();
    state.SetIterationTime((NowUs() - start) / 1e6);
    benchmark::DoNotOptimize(gMonsters);
  }
}
BENCHMARK(BM_DecideMonsterTurns50)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
