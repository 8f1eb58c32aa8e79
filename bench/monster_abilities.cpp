// One attack phase in which 50 monsters round the hero use their abilities:
// shots of many kinds (confusing, plain, through the squad), falling and
// bending bullets, reaching strikes, the shared wound, the magnet, the
// strike out of the wall, the discharge, the gases, the barrage and the
// sleep gas, on a random floor. Frames are counted by the frame seam and not
// drawn; the monsters, the traps and the hero are put back before every
// timed phase. The median of the phases is reported as median_us, the frames
// of one phase as frames_per_turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench_floor.h"
#include "bench_util.h"
#include "catalogues/catalogue_state.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "kit/kit_headless.h"
#include "monsters/attack_phase.h"
#include "monsters/monster_cells.h"

namespace {

// Kinds whose abilities run without waiting for a key.
constexpr int kKinds[] = {7,  15,  40,  41,  42,  48,  56,  93,  95,  121, 126, 132, 141, 155, 184, 80, 45,
                          46, 99,  124, 153, 85,  125, 98,  204, 140, 123, 162, 157, 169, 205};

TrapRecord gSavedTraps[kMaxTraps];
int32_t gSavedTrapGrid[kGridCells];
int gSavedTrapCount = 0;
int gFrames = 0;

void CountFrame() { ++gFrames; }

// The player answers every wait for a key: the confirm key pressed on every
// other frame.
KitScriptedFrame PressConfirmNowAndThen() {
  static int n = 0;
  KitScriptedFrame f;
  if (++n % 2 == 0) f.keysDown = {kKeyZ};
  return f;
}

bool NearFreeCell(int x, int y) {
  return BenchFloorCellFree(x, y) && std::abs(x - gHeroState.heroX) <= 9 && std::abs(y - gHeroState.heroY) <= 9 &&
         (x != gHeroState.heroX || y != gHeroState.heroY);
}

void SetUpFloor(unsigned seed) {
  BuildBenchFloor(seed);
  gFloorState.trapCount = 0;
  PlaceBenchMonsters(50, 1, NearFreeCell);
  for (int s = 1; s <= gFloorState.monsterCount; ++s) {
    MonsterRecord& m = gFloorState.monsters[s];
    m.kind = static_cast<int16_t>(kKinds[s % static_cast<int>(std::size(kKinds))]);
    m.flags = gCatalogueState.monsterKinds[m.kind].flags & ~0x18u;
    m.hp = 30000;
    const int dir = monster_cells::DirOf(gHeroState.heroX - m.x, gHeroState.heroY - m.y);
    m.facing = static_cast<uint8_t>(dir == 5 ? 2 : dir);
    m.specialRequest = 1;
  }
  std::memcpy(gSavedMonsters, gFloorState.monsters, sizeof gFloorState.monsters);
  std::memcpy(gSavedTraps, gFloorState.traps, sizeof gFloorState.traps);
  std::memcpy(gSavedTrapGrid, gFloorState.trapGrid, sizeof gFloorState.trapGrid);
  gSavedTrapCount = gFloorState.trapCount;
}

void Restore() {
  RestoreBenchMonsters();
  std::memcpy(gFloorState.traps, gSavedTraps, sizeof gFloorState.traps);
  std::memcpy(gFloorState.trapGrid, gSavedTrapGrid, sizeof gFloorState.trapGrid);
  gFloorState.trapCount = gSavedTrapCount;
  gHeroState.heroMaxHp = gHeroState.heroHp = 1000000;
  gHeroState.heroDead = 0;
  gHeroState.heroConfused = 0;
  gHeroState.heroAsleepTurns = 0;
  gHeroState.heroParalysedTurns = 0;
  gHeroState.heroFixedInPlace = 0;
  gHeroState.heroBlind = 0;
  gHeroState.heroDamageThisTurn = 0;
}

void BM_AttackPhaseAbilities50(benchmark::State& state) {
  if (!OpenKit()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  SetUpFloor(11);
  gFrameState.presentFrameSeam = CountFrame;
  KitHeadlessSetFrameSource(PressConfirmNowAndThen);
  std::vector<double> times;
  int frames = 0;
  for (auto _ : state) {
    Restore();
    gFrames = 0;
    const double start = NowUs();
    RunMonsterAttackPhase();
    const double us = NowUs() - start;
    state.SetIterationTime(us / 1e6);
    times.push_back(us);
    frames = gFrames;
    benchmark::DoNotOptimize(gFloorState.monsters);
  }
  gFrameState.presentFrameSeam = nullptr;
  KitHeadlessSetFrameSource(nullptr);
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times.empty() ? 0 : times[times.size() / 2];
  state.counters["frames_per_turn"] = frames;
}
BENCHMARK(BM_AttackPhaseAbilities50)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
