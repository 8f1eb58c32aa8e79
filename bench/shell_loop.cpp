// The shell's own costs: one pass of the play loop (pump, input, step,
// scene, flip; the frame period's wait left out) on the headless back end,
// and saving plus loading one save slot.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench_util.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "floors/floor_entry.h"
#include "floors/floors_state.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "turn/turn_cycle.h"
#include "kit/kit.h"
#include "render/scene.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/save_slot.h"

namespace {

// A game under way as the play loop finds it: the catalogues loaded, a
// fresh slot, the hero with his hit points on the first floor of the first
// dungeon (entered without saving, any scene on the way confirmed).
void SetUpGame() {
  InitMonsterKinds();
  InitItemKindTable();
  InitTrapKindTable();
  ClearSlotState();
  gRunState.titleActive = 0;
  gRunState.programState = kStateOpenSlot;
  KitSeedRand(1);
  gHeroState.area = 1;
  gHeroState.floor = 1;
  gFloorState.floorEventState = 0;
  gHeroState.heroHp = gHeroState.heroMaxHp = 30;
  ChooseFloorLayoutKind();
  KitHeadlessSetFrameSource(ConfirmEveryOtherFrame);
  EnterFloor();
  KitHeadlessSetFrameSource(nullptr);
  gRunState.programState = kStatePlay;
}

// A pass of the play loop in state 99, as RunMainLoops makes it, with no
// key held: the hero stands on his floor.
void BM_PlayLoopFrame(benchmark::State& state) {
  if (!OpenKit()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  SetUpGame();
  for (auto _ : state) {
    ProcessMessage();
    ClearDrawScreen(nullptr);
    ReadFrameInput();
    StepPlayFrame();
    if (gRunState.turnTaken == 1) RunWorldTurn();
    gRunState.turnTaken = 0;
    gFrameState.runEnded = 0;
    DrawScene();
    FlipCanvas();
    SetDrawScreen(gResourceState.canvas);
    benchmark::ClobberMemory();
  }
  if (gHeroState.heroHp <= 0) state.SkipWithError("the hero fell while standing");
}
BENCHMARK(BM_PlayLoopFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SaveAndLoadSlot(benchmark::State& state) {
  const std::string dir = std::filesystem::temp_directory_path() / ("garneo_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string oldDir = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  ClearSlotState();
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
  gRunState.saveSlot = 1;
  for (auto _ : state) {
    SaveGameSlot();
    if (!LoadGameSlot()) {
      state.SkipWithError("the slot did not load back");
      break;
    }
  }
  std::filesystem::current_path(oldDir);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAndLoadSlot)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
