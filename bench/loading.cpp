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
#include "resources/resources.h"
#include "shell/loading.h"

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
  gCanvas = MakeScreen(340, 340, 0);
  SetDrawScreen(gCanvas);
  gReady = true;
  return true;
}

bool ReadBlob() {
  std::vector<unsigned char> file;
  if (!KitReadWholeFile("data\\extra.data", file) || file.size() % 16 != 0) return false;
  gExtraData = static_cast<unsigned char*>(std::aligned_alloc(16, file.size()));
  std::memcpy(gExtraData, file.data(), file.size());
  gExtraDataLength = static_cast<int32_t>(file.size());
  UnscrambleExtraData(gExtraDataLength);
  return true;
}

// Gives back what one run of the stages made, so runs do not pile up.
void Release() {
  for (int32_t& h : gMapTileImages) DeleteGraph(h);
  for (int32_t& h : gWaterImages) DeleteGraph(h);
  for (int32_t& h : gCellScreens) DeleteGraph(h);
  for (int slot : {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 14, 15, 18, 19, 20, 23, 33, 34, 35, 40}) DeleteGraph(gImages[slot]);
  DeleteSoftImage(gImages[13]);
  DeleteSoftImage(gImages[26]);
  DeleteSoftImage(gScreenSoftImage);
  DeleteMask(gMaskImage);
  DeleteMask(gDarkMask);
  for (int32_t font : {gFontP12, gFontP14, gFontP16, gFontP16Edge, gFontP18Edge, gFontP18, gFontP20, gFontG7,
                       gFontG7Thin, gFontG8, gFontG12Thin, gFontG14, gFontG16, gFontG18, gFontUi12})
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
      gLoadStage = stage;
      LoadResourcesStep();
    }
    state.PauseTiming();
    if (gMapTileImages[kTileSets * kTilesPerSet - 1] <= 0 || gImages[14] <= 0) {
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
