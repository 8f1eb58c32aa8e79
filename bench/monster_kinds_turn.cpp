// The monsters' decision phase with 10, 50, 150 and 200 awake monsters of
// kinds that use abilities or follow their own movement rules (shooters,
// healers, area users, collectors, bomb makers, trap layers, the lured), 150
// floor items and 20 traps on a random floor: the time should grow in step
// with the count. Monsters, items and traps are restored every 20 turns.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_floor.h"
#include "bench_util.h"
#include "monsters/monster_turn.h"

namespace {

void BM_DecideMonsterTurnsAbilityKinds(benchmark::State& state) {
  SetUpAbilityFloor(11, static_cast<int>(state.range(0)));
  if (gFloorState.monsterCount != state.range(0)) {
    state.SkipWithError("the floor has no room for that many monsters");
    return;
  }
  TimeDecisionPhase(state, RestoreAbilityFloor);
}
BENCHMARK(BM_DecideMonsterTurnsAbilityKinds)
    ->Arg(10)
    ->Arg(50)
    ->Arg(150)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
