// One world turn with 50 awake monsters on a random floor: the hero rests
// (no step slide, no frame presented), the monsters decide and move, every
// counter of the turn runs. The floor's monsters and the turn counters are
// put back before every timed turn; the median of the turns is reported as
// median_us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "hero/turn_cycle.h"
#include "hero/world_turn.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "shell/frame.h"
#include "shell/game_globals.h"
#include "shell/monster_kinds.h"
#include "shell/program.h"

namespace {

double NowUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

bool OpenKit() {
  static bool ready = false;
  static bool tried = false;
  if (tried) return ready;
  tried = true;
  setenv("GARNEO_BACKEND", "headless", 1);
  SetGraphMode(340, 340, 32, 60);
  ready = KitInit() == 0;
  gCanvas = MakeScreen(340, 340, 0);
  SetDrawScreen(gCanvas);
  gFrameWaitMs = 0;
  return ready;
}

MonsterRecord gSavedMonsters[kMaxMonsters];
int32_t gSavedGrid[kGridCells];
int gSavedCount = 0;

bool FarFreeCell(int x, int y) {
  const int i = GridIndex(x, y);
  const uint8_t t = gTileMap[i];
  if (t == kTileWall || t == kTileWater || gMonsterGrid[i] != 0) return false;
  // Far enough that nobody reaches the hero within one turn.
  return std::abs(x - gHeroX) > 3 || std::abs(y - gHeroY) > 3;
}

void SetUpFloor(unsigned seed) {
  ClearSlotState();
  KitSeedRand(seed);
  InitMonsterKinds();
  gArea = 1;
  gFloor = 5;
  gInHub = 0;
  gFloorEventState = 0;
  ClearFloorState();
  for (int builds = 1;; ++builds) {
    BuildRandomFloor();
    if (AcceptRandomFloorLayout() == 1 || builds == 1000) break;
    ClearFloorState();
  }
  DigCorridorsBetweenRooms();
  for (int i = 0; i < 5000; ++i) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    const uint8_t t = gTileMap[GridIndex(x, y)];
    if (t >= 1 && t <= 12) {
      gHeroX = static_cast<uint8_t>(x);
      gHeroY = static_cast<uint8_t>(y);
      gHeroPrevX = x;
      gHeroPrevY = y;
      gHeroRoom = t;
      gHeroPrevRoom = t;
      gHeroCellMark[GridIndex(x, y)] = 1;
      break;
    }
  }
  gMonsterCount = 0;
  for (int tries = 0; gMonsterCount < 50 && tries < 100000; ++tries) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    if (!FarFreeCell(x, y)) continue;
    const int slot = ++gMonsterCount;
    MonsterRecord& m = gMonsters[slot];
    std::memset(&m, 0, sizeof m);
    m.kind = 2;
    m.hp = 10;
    m.level = 1;
    m.x = static_cast<int8_t>(x);
    m.y = static_cast<int8_t>(y);
    m.room = gTileMap[GridIndex(x, y)];
    m.moveMode = 3;
    m.facing = static_cast<uint8_t>(2 + 2 * GetRand(3));
    m.wanderDir = static_cast<uint8_t>(2 + 2 * GetRand(3));
    m.prevRoom = 6;
    gMonsterGrid[GridIndex(x, y)] = slot;
  }
  std::memcpy(gSavedMonsters, gMonsters, sizeof gMonsters);
  std::memcpy(gSavedGrid, gMonsterGrid, sizeof gMonsterGrid);
  gSavedCount = gMonsterCount;
  gHeroLevel = 1;
  gHeroMaxHp = 100;
  gHeroHp = 100;
  gHeroFullness = 100;
}

void BM_WorldTurn50Monsters(benchmark::State& state) {
  if (!OpenKit()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  SetUpFloor(11);
  gTitleActive = 0;
  gProgramState = kStatePlay;
  const int flipsBefore = KitHeadlessFlipCount();
  std::vector<double> times;
  for (auto _ : state) {
    std::memcpy(gMonsters, gSavedMonsters, sizeof gMonsters);
    std::memcpy(gMonsterGrid, gSavedGrid, sizeof gMonsterGrid);
    gMonsterCount = gSavedCount;
    gSpawnCounter = 0;
    gFloorTurns = 0;
    gHeroFullness = 100;  // no hunger message comes due
    gHungerTicks = 0;
    gHeroHp = 100;
    gHeroPrevX = gHeroX;
    gHeroPrevY = gHeroY;
    gHeroDashing = 1;  // a rest: no step slide
    gHeroStayed = 1;
    gTurnTaken = 1;
    const double start = NowUs();
    RunWorldTurn();
    const double took = NowUs() - start;
    state.SetIterationTime(took / 1e6);
    times.push_back(took);
    gTurnTaken = 0;
    benchmark::DoNotOptimize(gMonsters);
  }
  if (KitHeadlessFlipCount() != flipsBefore) state.SkipWithError("a turn presented frames");
  if (!times.empty()) {
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
  }
}
BENCHMARK(BM_WorldTurn50Monsters)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
