// One world turn with 50 awake monsters on a random floor: the hero rests
// (no step slide, no frame presented), the monsters decide and move, every
// counter of the turn runs. The floor's monsters and the turn counters are
// put back before every timed turn; the median of the turns is reported as
// median_us. The second benchmark plays the same turn with 150 monsters of
// the ability kinds among the floor's items and traps (bench_floor.h); their
// acts (shots, spells, laid traps) draw frames, and the time of each drawn
// frame, from its start (the kit's input pump) to its presentation, is left
// out: median_us is the turn without its drawing, frames the frames a turn
// drew.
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
  const uint8_t t = gFloorState.tileMap[i];
  if (t == kTileWall || t == kTileWater || gFloorState.monsterGrid[i] != 0) return false;
  // Far enough that nobody reaches the hero within one turn.
  return std::abs(x - gHeroState.heroX) > 3 || std::abs(y - gHeroState.heroY) > 3;
}

void SetUpFloor(unsigned seed) {
  ClearSlotState();
  gFloorState.inHub = 0;
  BuildBenchFloor(seed);
  gHeroState.heroPrevX = gHeroState.heroX;
  gHeroState.heroPrevY = gHeroState.heroY;
  PlaceBenchMonsters(50, 1, FarFreeCell);
  gHeroState.heroLevel = 1;
  gHeroState.heroMaxHp = 100;
  gHeroState.heroHp = 100;
  gHeroState.heroFullness = 100;
}

// The hero's counters put back before a timed turn: a rest with nothing due.
void ResetTurnCounters() {
  gHeroState.spawnCounter = 0;
  gHeroState.floorTurns = 0;
  gHeroState.heroFullness = 100;  // no hunger message comes due
  gHeroState.hungerTicks = 0;
  gHeroState.heroHp = 100;
  gHeroState.heroPrevX = gHeroState.heroX;
  gHeroState.heroPrevY = gHeroState.heroY;
  gHeroState.heroDashing = 1;  // a rest: no step slide
  gHeroState.heroStayed = 1;
  gRunState.turnTaken = 1;
}

// One timed world turn; true when it presented no frame.
bool TimedWorldTurn(benchmark::State& state, std::vector<double>& times) {
  const int flipsBefore = KitHeadlessFlipCount();
  const double start = NowUs();
  RunWorldTurn();
  const double took = NowUs() - start;
  state.SetIterationTime(took / 1e6);
  gRunState.turnTaken = 0;
  benchmark::DoNotOptimize(gFloorState.monsters);
  const bool undrawn = KitHeadlessFlipCount() == flipsBefore;
  if (undrawn) times.push_back(took);
  return undrawn;
}

void ReportMedian(benchmark::State& state, std::vector<double>& times) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
}

void BM_WorldTurn50Monsters(benchmark::State& state) {
  if (!OpenKit()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  SetUpFloor(11);
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
  std::vector<double> times;
  bool drew = false;
  for (auto _ : state) {
    RestoreBenchMonsters();
    ResetTurnCounters();
    drew = !TimedWorldTurn(state, times) || drew;
  }
  if (drew) state.SkipWithError("a turn presented frames");
  ReportMedian(state, times);
}
BENCHMARK(BM_WorldTurn50Monsters)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The drawing of the frames a turn presents: every frame starts at the
// kit's input pump and ends when it is presented.
double gFrameStartUs = 0;
double gDrawingUs = 0;
KitScriptedFrame TimedConfirm() {
  gFrameStartUs = NowUs();
  return ConfirmEveryOtherFrame();
}

void BM_WorldTurn150AbilityKinds(benchmark::State& state) {
  if (!OpenKit()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  KitHeadlessSetAfterScript(TimedConfirm);
  KitHeadlessSetPresentHook([] {
    const double now = NowUs();
    gDrawingUs += now - gFrameStartUs;
    gFrameStartUs = now;
  });
  ClearSlotState();
  gFloorState.inHub = 0;
  SetUpAbilityFloor(11, 150, 1, FarFreeCell);
  if (gFloorState.monsterCount != 150) {
    state.SkipWithError("the floor has no room for that many monsters");
    return;
  }
  gHeroState.heroLevel = 1;
  gHeroState.heroMaxHp = 100;
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
  std::vector<double> times;
  const int flipsBefore = KitHeadlessFlipCount();
  for (auto _ : state) {
    RestoreAbilityFloor();
    ResetTurnCounters();
    gDrawingUs = 0;
    const double start = NowUs();
    gFrameStartUs = start;
    RunWorldTurn();
    const double took = NowUs() - start - gDrawingUs;
    state.SetIterationTime(took / 1e6);
    times.push_back(took);
    gRunState.turnTaken = 0;
    benchmark::DoNotOptimize(gFloorState.monsters);
    if (gFrameState.runEnded != 0 || gRunState.programState != kStatePlay) {
      state.SkipWithError("the turn ended the run");
      break;
    }
  }
  KitHeadlessSetPresentHook({});
  KitHeadlessSetAfterScript(nullptr);
  if (!times.empty()) state.counters["frames"] = static_cast<double>(KitHeadlessFlipCount() - flipsBefore) / static_cast<double>(times.size());
  ReportMedian(state, times);
}
BENCHMARK(BM_WorldTurn150AbilityKinds)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
