// One frame of the records table as the game shows it after a run: the
// stand-in data set packed into "data.dat" (the loose folder removed, so
// every file comes out of the archive), the main sheet and fonts loaded from
// it, and a table of twenty runs. Each frame draws the table, reading and
// unscrambling the cause record of each of the five shown places from the
// open cause file, draws the detail pane and flips. Reports the median
// frame; the goal is under 0.5 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_dir.h"
#include "archive/archive_encode.h"
#include "archive/archive_state.h"
#include "archive/file_read.h"
#include "archive/unscramble40.h"
#include "bench_util.h"
#include "data/standin_data.h"
#include "frame/frame.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "menus/run_records.h"
#include "resources/resources.h"
#include "resources/scrambled_texts.h"
#include "run/run_state.h"
#include "shell/loading.h"
#include "shell/shell_state.h"

namespace {

int gCauseFile = 0;

// Writes the stand-in data set, packs it into data.dat with the game's key,
// removes the loose folder and opens the game's file layer over the archive
// as start-up does. False with a message on failure.
bool PackDataSet() {
  char tmpl[] = "/tmp/garneo_bench_records_XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return false;
  const std::string root = tmpl;
  std::string error;
  if (!standin::WriteStandInData(root + "/data", &error)) {
    std::fprintf(stderr, "bench_records_table: %s\n", error.c_str());
    return false;
  }
  ArchivePackFolder folder;
  if (!LoadArchivePackFolder((root + "/data").c_str(), &folder, &error)) {
    std::fprintf(stderr, "bench_records_table: %s\n", error.c_str());
    return false;
  }
  MakeArchiveKey(gArchiveState.scrambledBlock);
  ArchivePackOptions options;
  options.keyString = reinterpret_cast<const char*>(gArchiveState.scrambledBlock);
  std::vector<uint8_t> bytes;
  if (!BuildArchive(folder, options, &bytes, &error)) {
    std::fprintf(stderr, "bench_records_table: %s\n", error.c_str());
    return false;
  }
  FILE* f = std::fopen((root + "/data.dat").c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  std::fclose(f);
  if (!written || std::system(("rm -rf '" + root + "/data'").c_str()) != 0) return false;
  if (chdir(root.c_str()) != 0) return false;
  SetUseArchiveFlag(1);
  SetArchiveExtension("dat");
  SetArchiveKeyString(reinterpret_cast<const char*>(gArchiveState.scrambledBlock));
  InstallArchiveFileHooks();
  return true;
}

// Twenty runs in the hotel's table; the run just finished at place 3, with
// DISCs and dates in its detail pane. Page 1's causes are all read from the
// cause file.
void FillTable() {
  gMenuState.recordsTable = 1;
  static const int kCauses[20] = {5, 218, 24, 113, 40, 292, 7, 305, 301, 340,
                                  12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
  for (int place = 1; place <= 20; ++place) {
    RunRecord& r = gMenuState.runRecords[1][place];
    r = RunRecord{};
    r.score = 50000 - 1000 * place;
    r.floor = 21 - place;
    r.turns = 3000 + place;
    r.deathCause = kCauses[place - 1];
    r.level = 10 + place;
    r.maxHp = 80 + place;
    r.spirit = 5;
    r.maxSpirit = 9;
    r.maxFullness = 100;
    r.attackKindCode = 1100;
    r.attackPlus = 3;
    r.attackAbilityCount = 4;
    r.defenceKindCode = 105;
    r.abilityKindCode = 0;
    r.endYear = 2024;
    r.endMonth = r.endDay = r.startMonth = r.startDay = 1;
    r.startYear = 2024;
  }
  gMenuState.showFreshRun = 1;
  gMenuState.shownResultClass = 0;
  gMenuState.newRank = 3;
  gMenuState.runOutOfRank = 0;
  gMenuState.browserPage = 1;
  gMenuState.browserRow = 3;
  gMenuState.recordsCursor = 3;
  gMenuState.recordDetailLine = 0;
}

bool Setup() {
  static bool done = false;
  static bool ready = false;
  if (done) return ready;
  done = true;
  if (!PackDataSet() || !OpenKit()) return false;
  // Colours, fonts, the item catalogue (the DISC names), the work screens
  // and the blue window picture, as start-up makes them.
  for (int stage : {0, 2, 7, 9, 21}) {
    gShellState.loadStage = stage;
    LoadResourcesStep();
  }
  gResourceState.images[17] = LoadGraph("./data/img3.PNG", 0);
  gCauseFile = FileRead_open(kCauseNamesFile, 0);
  if (gResourceState.images[17] <= 0 || gCauseFile == 0) {
    std::fprintf(stderr, "bench_records_table: the main sheet or the cause file did not come out of data.dat\n");
    return false;
  }
  FillTable();
  ready = true;
  return true;
}

void BM_RecordsTableFrame(benchmark::State& state) {
  if (!Setup()) {
    state.SkipWithError("the packed data set or the headless back end is not available");
    return;
  }
  std::vector<double> times;
  for (auto _ : state) {
    const double start = NowUs();
    SetDrawScreen(gResourceState.canvas);
    DrawHighScoreTable(gCauseFile);
    FlipCanvas();
    times.push_back(NowUs() - start);
    benchmark::ClobberMemory();
  }
  // The last place drawn read its line from the archive.
  if (gMenuState.resultLine[0] == '\0' || std::strcmp(gMenuState.resultLine, "死亡") == 0) {
    state.SkipWithError("the cause texts were not read from data.dat");
    return;
  }
  std::sort(times.begin(), times.end());
  const double median = times.empty() ? 0.0 : times[times.size() / 2];
  state.counters["median_us"] = median;
  state.counters["goal_share_pct"] = median / 500.0 * 100.0;
}
BENCHMARK(BM_RecordsTableFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
