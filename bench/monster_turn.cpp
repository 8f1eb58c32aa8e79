// The monsters' decision phase with 50 awake monsters on a random floor, each
// choosing and making its move (chasing, roaming to exits, corridors). The
// floor and the starting monster table are restored before every timed call.
#include <benchmark/benchmark.h>

#include "bench_floor.h"
#include "bench_util.h"
#include "monsters/monster_turn.h"

namespace {

void SetUpFloor(unsigned seed) {
  BuildBenchFloor(seed);
  PlaceBenchMonsters(50, 0, BenchFloorCellFree);
}

void BM_DecideMonsterTurns50(benchmark::State& state) {
  SetUpFloor(11);
  // Every 20 turns the monsters start over from their spread-out cells.
  TimeDecisionPhase(state, RestoreBenchMonsters);
}
BENCHMARK(BM_DecideMonsterTurns50)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
