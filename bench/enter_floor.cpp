// One floor entry end to end (build with its retries, tile variants, water,
// stairs, items and traps, the hero, the population, the resets, the notices
// and the save) on the headless back end, whose frame wait advances a fake
// clock instead of sleeping: what a floor change costs between two frames.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_util.h"
#include "catalogues/monster_kinds.h"
#include "floors/floor_entry.h"
#include "floors/floors_state.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "run/run_state.h"
#include "shell/game_globals.h"

namespace {

constexpr double kFrameUs = 16700.0;  // one frame at 60 frames a second

bool OpenHeadlessKit() {
  setenv("GARNEO_BACKEND", "headless", 1);
  SetGraphMode(340, 340, 32, 60);
  // Some floors open with a scene (dungeon 6's first floor, the mansion's
  // arrival) that waits for a key.
  AnswerKeyWaits();
  return KitInit() == 0;
}

// The floors of every dungeon in turn, as the stairs reach them.
void ChooseFloorForSeed(unsigned seed) {
  static const int kLast[8] = {0, 12, 30, 99, 40, 50, 30, 99};
  KitSeedRand(seed);
  gArea = 1 + static_cast<int>(seed % 7);
  gFloor = 1 + static_cast<int>((seed / 7) % kLast[gArea]);
  gFloorEventState = 0;
  gHeroHp = gHeroMaxHp = 30;
  ChooseFloorLayoutKind();
}

// The median over 700 floors (100 of each dungeon), each entered alone.
void RunEntries(benchmark::State& state, bool save) {
  if (!OpenHeadlessKit()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  const std::string oldDir = std::filesystem::current_path().string();
  char tmpl[] = "/tmp/garneo_bench_floor_XXXXXX";
  if (mkdtemp(tmpl) == nullptr || chdir(tmpl) != 0) {
    state.SkipWithError("no temporary folder");
    return;
  }
  InitMonsterKinds();
  InitTrapKindTable();
  ClearSlotState();
  gTitleActive = 0;
  gProgramState = save ? kStatePlay : kStateOpenSlot;
  gSaveSlot = 1;
  std::vector<double> times(700);
  for (auto _ : state) {
    for (unsigned seed = 0; seed < times.size(); ++seed) {
      ChooseFloorForSeed(seed + 1);
      const double start = NowUs();
      EnterFloor();
      times[seed] = NowUs() - start;
    }
  }
  gProgramState = kStateOpenSlot;
  if (chdir(oldDir.c_str()) != 0) state.SkipWithError("cannot return to the working folder");
  std::filesystem::remove_all(tmpl);
  KitEnd();
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  state.counters["median_us"] = median;
  state.counters["p90_us"] = times[times.size() * 90 / 100];
  state.counters["max_us"] = times.back();
  state.counters["median_frame_share"] = median / kFrameUs;
}

void BM_EnterFloorWithSave(benchmark::State& state) { RunEntries(state, true); }
BENCHMARK(BM_EnterFloorWithSave)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EnterFloorWithoutSave(benchmark::State& state) { RunEntries(state, false); }
BENCHMARK(BM_EnterFloorWithoutSave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
