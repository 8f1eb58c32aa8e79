// One floor entry end to end (build with its retries, tile variants, the
// floor's monster sheets, water, stairs, items and traps, the hero, the
// population, the resets, the notices and the save) on the headless back end,
// whose frame wait advances a fake clock instead of sleeping, with the
// stand-in data set on disk: what a floor change costs between two frames.
// The frames a floor presents on arrival (a fade, a notice waiting for a key,
// a scene) are drawn as usual but timed apart: in play each of them waits
// for the next 60th of a second anyway. frames_max and drawing_ms say how
// many there were and what drawing them cost over all floors. The slowest
// floors (dungeon, floor, microseconds) follow on the standard error.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench_util.h"
#include "catalogues/monster_kinds.h"
#include "data/standin_data.h"
#include "floors/floor_entry.h"
#include "floors/floors_state.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "render/scene.h"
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

double gDrawingUs = 0;  // spent presenting frames since the last reset
int gFramesPresented = 0;

// PresentFrame's own steps, timed.
void PresentTimedFrame() {
  const double start = NowUs();
  DrawScene();
  FlipCanvas();
  PaceFrame();
  SetDrawScreen(gResourceState.canvas);
  gDrawingUs += NowUs() - start;
  ++gFramesPresented;
}

// A folder holding the stand-in data set, written once per program; empty
// when it cannot be written.
const std::string& DataFolder() {
  static const std::string folder = [] {
    char tmpl[] = "/tmp/garneo_bench_floor_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) return std::string();
    std::string error;
    if (!standin::WriteStandInData(std::string(tmpl) + "/data", &error)) {
      std::fprintf(stderr, "bench_enter_floor: %s\n", error.c_str());
      std::filesystem::remove_all(tmpl);
      return std::string();
    }
    return std::string(tmpl);
  }();
  return folder;
}

// The floors of every dungeon as the stairs reach them: dungeon after
// dungeon, 100 entries each, floor after floor (back to the first past the
// last).
void ChooseFloorForSeed(unsigned seed) {
  static const int kLast[8] = {0, 12, 30, 99, 40, 50, 30, 99};
  KitSeedRand(seed);
  gHeroState.area = 1 + static_cast<int>((seed - 1) / 100);
  gHeroState.floor = 1 + static_cast<int>((seed - 1) % 100 % kLast[gHeroState.area]);
  gFloorState.floorEventState = 0;
  gHeroState.heroHp = gHeroState.heroMaxHp = 30;
  ChooseFloorLayoutKind();
}

// The median over 700 floors (100 of each dungeon).
void RunEntries(benchmark::State& state, bool save) {
  if (!OpenHeadlessKit()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  const std::string oldDir = std::filesystem::current_path().string();
  const std::string& folder = DataFolder();
  if (folder.empty() || chdir(folder.c_str()) != 0) {
    state.SkipWithError("no temporary folder with the stand-in data");
    return;
  }
  InitMonsterKinds();
  InitTrapKindTable();
  ClearSlotState();
  gRunState.titleActive = 0;
  gRunState.programState = save ? kStatePlay : kStateOpenSlot;
  gRunState.saveSlot = 1;
  std::vector<double> times(700);
  std::vector<std::pair<int, int>> floors(times.size());  // dungeon and floor of each entry
  double drawingUs = 0;
  int framesMax = 0;
  gFrameState.presentFrameSeam = PresentTimedFrame;
  for (auto _ : state) {
    for (unsigned seed = 0; seed < times.size(); ++seed) {
      ChooseFloorForSeed(seed + 1);
      gDrawingUs = 0;
      gFramesPresented = 0;
      const double start = NowUs();
      EnterFloor();
      times[seed] = NowUs() - start - gDrawingUs;
      floors[seed] = {gHeroState.area, gHeroState.floor};
      drawingUs += gDrawingUs;
      framesMax = std::max(framesMax, gFramesPresented);
    }
  }
  gFrameState.presentFrameSeam = nullptr;
  gRunState.programState = kStateOpenSlot;
  if (chdir(oldDir.c_str()) != 0) state.SkipWithError("cannot return to the working folder");
  // The slot files go; the data set stays for the next benchmark.
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename() != "data") std::filesystem::remove_all(entry.path());
  KitEnd();
  std::vector<size_t> slowest(times.size());
  for (size_t i = 0; i < slowest.size(); ++i) slowest[i] = i;
  std::sort(slowest.begin(), slowest.end(), [&](size_t a, size_t b) { return times[a] > times[b]; });
  std::fprintf(stderr, "%s slowest:", save ? "with save" : "without save");
  for (size_t i = 0; i < 8; ++i)
    std::fprintf(stderr, " d%d f%d %.0f", floors[slowest[i]].first, floors[slowest[i]].second, times[slowest[i]]);
  std::fprintf(stderr, "\n");
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  state.counters["median_us"] = median;
  state.counters["p90_us"] = times[times.size() * 90 / 100];
  state.counters["p99_us"] = times[times.size() * 99 / 100];
  state.counters["max_us"] = times.back();
  state.counters["frames_max"] = framesMax;
  state.counters["drawing_ms"] = drawingUs / 1000.0;
  state.counters["median_frame_share"] = median / kFrameUs;
}

void BM_EnterFloorWithSave(benchmark::State& state) { RunEntries(state, true); }
BENCHMARK(BM_EnterFloorWithSave)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EnterFloorWithoutSave(benchmark::State& state) { RunEntries(state, false); }
BENCHMARK(BM_EnterFloorWithoutSave)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!DataFolder().empty()) std::filesystem::remove_all(DataFolder());
  return 0;
}
