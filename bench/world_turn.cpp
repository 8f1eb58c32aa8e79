// One world turn with 50 (and 150) awake monsters on a random floor: the hero rests
// (no step slide, no frame presented), the monsters decide and move, every
// counter of the turn runs. The floor's monsters and the turn counters are
// put back before every timed turn; the median of the turns is reported as
// median_us.
//
// And one world turn with 150 monsters of the ability kinds (the decision
// benchmark's floor: shooters, healers, area users, collectors, bomb makers,
// trap layers, with items and traps about): their shots, spells and pictures
// present frames, which are counted but not drawn (the frame presenter's
// benchmark seam), so the time is the world's without the drawing. The floor,
// the hero, the monsters' and the items' records are put back before every
// timed turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bench_floor.h"
#include "bench_util.h"
#include "turn/turn_cycle.h"
#include "turn/world_turn.h"
#include "kit/kit_headless.h"
#include "monsters/monsters_state.h"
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

void SetUpFloor(unsigned seed, int monsters) {
  ClearSlotState();
  gFloorState.inHub = 0;
  BuildBenchFloor(seed);
  gHeroState.heroPrevX = gHeroState.heroX;
  gHeroState.heroPrevY = gHeroState.heroY;
  PlaceBenchMonsters(monsters, 1, FarFreeCell);
  gHeroState.heroLevel = 1;
  gHeroState.heroMaxHp = 100;
  gHeroState.heroHp = 100;
  gHeroState.heroFullness = 100;
}

void TimeWorldTurns(benchmark::State& state, int monsters) {
  if (!OpenKit()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  SetUpFloor(11, monsters);
  if (gFloorState.monsterCount != monsters) {
    state.SkipWithError("the floor has no room for that many monsters");
    return;
  }
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
  const int flipsBefore = KitHeadlessFlipCount();
  std::vector<double> times;
  for (auto _ : state) {
    RestoreBenchMonsters();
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
    const double start = NowUs();
    RunWorldTurn();
    const double took = NowUs() - start;
    state.SetIterationTime(took / 1e6);
    times.push_back(took);
    gRunState.turnTaken = 0;
    benchmark::DoNotOptimize(gFloorState.monsters);
  }
  if (KitHeadlessFlipCount() != flipsBefore) state.SkipWithError("a turn presented frames");
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
  }
}
void BM_WorldTurn50Monsters(benchmark::State& state) { TimeWorldTurns(state, 50); }
BENCHMARK(BM_WorldTurn50Monsters)->UseManualTime()->Unit(benchmark::kMicrosecond);
void BM_WorldTurn150Monsters(benchmark::State& state) { TimeWorldTurns(state, 150); }
BENCHMARK(BM_WorldTurn150Monsters)->UseManualTime()->Unit(benchmark::kMicrosecond);

int gFramesPresented = 0;
void CountFrame() { ++gFramesPresented; }

void BM_WorldTurn150AbilityMonsters(benchmark::State& state) {
  if (!OpenKit()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  AnswerKeyWaits();
  ClearSlotState();
  gFloorState.inHub = 0;
  SetUpAbilityFloor(11, 150);
  if (gFloorState.monsterCount != 150) {
    state.SkipWithError("the floor has no room for that many monsters");
    return;
  }
  gHeroState.heroPrevX = gHeroState.heroX;
  gHeroState.heroPrevY = gHeroState.heroY;
  gHeroState.heroLevel = 1;
  gHeroState.heroMaxHp = 9999;  // no blow or spell ends the run
  gHeroState.heroHp = 9999;
  gHeroState.heroFullness = 100;
  gHeroState.heroDashing = 1;  // a rest: no step slide
  gHeroState.heroStayed = 1;
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
  // Every timed turn starts from the same world.
  static FloorState floor;
  static HeroState hero;
  static MonsterState monsters;
  static ItemState items;
  floor = gFloorState;
  hero = gHeroState;
  monsters = gMonsterState;
  items = gItemState;
  gFramesPresented = 0;
  gFrameState.presentFrameSeam = CountFrame;
  std::vector<double> times;
  for (auto _ : state) {
    gFloorState = floor;
    gHeroState = hero;
    gMonsterState = monsters;
    gItemState = items;
    gRunState.turnTaken = 1;
    const double start = NowUs();
    RunWorldTurn();
    const double took = NowUs() - start;
    state.SetIterationTime(took / 1e6);
    times.push_back(took);
    gRunState.turnTaken = 0;
    benchmark::DoNotOptimize(gFloorState.monsters);
  }
  gFrameState.presentFrameSeam = nullptr;
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["frames_per_turn"] = static_cast<double>(gFramesPresented) / static_cast<double>(times.size());
  }
}
BENCHMARK(BM_WorldTurn150AbilityMonsters)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
