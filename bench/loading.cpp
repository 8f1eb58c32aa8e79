// The start-up loading: all 24 stages of LoadResourcesStep from the stand-in
// data set (1,134 map tiles, 135 water pieces, the fifteen fonts, the
// catalogues, the ten blob images, the screens and masks), on the headless
// back end with no frame pacing. The blob is read and unscrambled outside the
// timing, as start-up does before the title screen. The water stage's
// WaitTimer(10) per set advances the headless clock without sleeping, so the
// figure is the loading work alone; on a real window add 27 x 10 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/standin_data.h"
#include "kit/kit.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "shell/loading.h"
#include "shell/shell_state.h"

namespace {

bool gReady = false;

bool Setup() {
  static bool done = false;
  if (done) return gReady;
  done = true;
  setenv("GARNEO_BACKEND", "headless", 1);
  char tmpl[] = "/tmp/garneo_bench_loading_XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return false;
  std::string error;
  if (!standin::WriteStandInData(std::string(tmpl) + "/data", &error)) {
    std::fprintf(stderr, "bench_loading: %s\n", error.c_str());
    return false;
  }
  if (chdir(tmpl) != 0) return false;
  SetGraphMode(340, 340, 32, 60);
  if (KitInit() != 0) return false;
  gResourceState.canvas = MakeScreen(340, 340, 0);
  SetDrawScreen(gResourceState.canvas);
  gReady = true;
  return true;
}

bool ReadBlob() {
  std::vector<unsigned char> file;
  if (!KitReadWholeFile("data\\extra.data", file) || file.size() % 16 != 0) return false;
  gResourceState.extraData = static_cast<unsigned char*>(std::aligned_alloc(16, file.size()));
  std::memcpy(gResourceState.extraData, file.data(), file.size());
  gResourceState.extraDataLength = static_cast<int32_t>(file.size());
  UnscrambleExtraData(gResourceState.extraDataLength);
  return true;
}

// Gives back what one run of the stages made, so runs do not pile up.
void Release() {
  for (int32_t& h : gResourceState.mapTileImages) DeleteGraph(h);
  for (int32_t& h : gResourceState.waterImages) DeleteGraph(h);
  for (int32_t& h : gResourceState.cellScreens) DeleteGraph(h);
  for (int slot : {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 14, 15, 18, 19, 20, 23, 33, 34, 35, 40}) DeleteGraph(gResourceState.images[slot]);
  DeleteSoftImage(gResourceState.images[13]);
  DeleteSoftImage(gResourceState.images[26]);
  DeleteSoftImage(gResourceState.screenSoftImage);
  DeleteMask(gResourceState.maskImage);
  DeleteMask(gResourceState.darkMask);
  for (int32_t font : {gResourceState.fontP12, gResourceState.fontP14, gResourceState.fontP16, gResourceState.fontP16Edge, gResourceState.fontP18Edge, gResourceState.fontP18, gResourceState.fontP20, gResourceState.fontG7,
                       gResourceState.fontG7Thin, gResourceState.fontG8, gResourceState.fontG12Thin, gResourceState.fontG14, gResourceState.fontG16, gResourceState.fontG18, gResourceState.fontUi12})
    DeleteFontToHandle(font);
}

void BM_AllLoadingStages(benchmark::State& state) {
  if (!Setup()) {
    state.SkipWithError("the stand-in data set or the headless back end is not available");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (!ReadBlob()) {
      state.SkipWithError("data\\extra.data cannot be read");
      return;
    }
    state.ResumeTiming();
    for (int stage = 0; stage < kLoadStages; ++stage) {
      gShellState.loadStage = stage;
      LoadResourcesStep();
    }
    state.PauseTiming();
    if (gResourceState.mapTileImages[kTileSets * kTilesPerSet - 1] <= 0 || gResourceState.images[14] <= 0) {
      state.SkipWithError("a stage did not load its pictures");
      return;
    }
    Release();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AllLoadingStages)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
