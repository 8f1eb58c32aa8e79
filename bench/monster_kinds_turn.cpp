// The monsters' decision phase with 10, 50, 150 and 200 awake monsters of
// kinds that use abilities or follow their own movement rules (shooters,
// healers, area users, collectors, bomb makers, trap layers, the lured), 150
// floor items and 20 traps on a random floor: the time should grow in step
// with the count. Monsters, items and traps are restored every 20 turns.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_floor.h"
#include "bench_util.h"
#include "items/items_state.h"
#include "monsters/monster_turn.h"

namespace {

constexpr int kKinds[] = {7,  15, 21,  26,  32,  35,  48,  65,  72,  76,  86,  87,  100, 113, 124,
                          134, 135, 143, 155, 157, 164, 168, 169, 172, 181, 184, 193, 205, 17, 61};
constexpr int kItemKinds[] = {600, 641, 572, 713, 725, 650, 700, 900, 120, 410};

ItemRecord gSavedItems[kMaxFloorItems];
int32_t gSavedItemGrid[kGridCells];
TrapRecord gSavedTraps[kMaxTraps];
int32_t gSavedTrapGrid[kGridCells];
int gSavedItemCount = 0;
int gSavedTrapCount = 0;

bool FreeRoomCell(int x, int y) {
  const int i = GridIndex(x, y);
  const uint8_t t = gFloorState.tileMap[i];
  return t >= 1 && t <= 12 && gFloorState.monsterGrid[i] == 0 && gFloorState.heroCellMark[i] == 0 && gFloorState.floorItemGrid[i] == 0 &&
         gFloorState.trapGrid[i] == 0;
}

void SetUpFloor(unsigned seed, int monsters) {
  BuildBenchFloor(seed);
  gFloorState.floorItemCount = 0;
  for (int tries = 0; gFloorState.floorItemCount < 150 && tries < 100000; ++tries) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    if (!FreeRoomCell(x, y)) continue;
    const int r = ++gFloorState.floorItemCount;
    ItemRecord& it = gFloorState.floorItems[r];
    it = ItemRecord{};
    it.kind = kItemKinds[r % 10];
    it.x = x;
    it.y = y;
    it.room = gFloorState.tileMap[GridIndex(x, y)];
    gFloorState.floorItemGrid[GridIndex(x, y)] = r;
  }
  gFloorState.trapCount = 0;
  for (int tries = 0; gFloorState.trapCount < 20 && tries < 100000; ++tries) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    if (!FreeRoomCell(x, y)) continue;
    const int t = ++gFloorState.trapCount;
    TrapRecord& trap = gFloorState.traps[t];
    trap = TrapRecord{};
    trap.kind = t % 2 == 0 ? 77 : 3;
    trap.param = kKinds[t % 30];
    trap.x = x;
    trap.y = y;
    trap.room = gFloorState.tileMap[GridIndex(x, y)];
    gFloorState.trapGrid[GridIndex(x, y)] = t;
  }
  PlaceBenchMonsters(monsters, 0, BenchFloorCellFree);
  for (int s = 1; s <= gFloorState.monsterCount; ++s) gFloorState.monsters[s].kind = static_cast<int16_t>(kKinds[s % 30]);
  std::memcpy(gSavedMonsters, gFloorState.monsters, sizeof gFloorState.monsters);
  std::memcpy(gSavedItems, gFloorState.floorItems, sizeof gFloorState.floorItems);
  std::memcpy(gSavedItemGrid, gFloorState.floorItemGrid, sizeof gFloorState.floorItemGrid);
  std::memcpy(gSavedTraps, gFloorState.traps, sizeof gFloorState.traps);
  std::memcpy(gSavedTrapGrid, gFloorState.trapGrid, sizeof gFloorState.trapGrid);
  gSavedItemCount = gFloorState.floorItemCount;
  gSavedTrapCount = gFloorState.trapCount;
}

void Restore() {
  RestoreBenchMonsters();
  std::memcpy(gFloorState.floorItems, gSavedItems, sizeof gFloorState.floorItems);
  std::memcpy(gFloorState.floorItemGrid, gSavedItemGrid, sizeof gFloorState.floorItemGrid);
  std::memcpy(gFloorState.traps, gSavedTraps, sizeof gFloorState.traps);
  std::memcpy(gFloorState.trapGrid, gSavedTrapGrid, sizeof gFloorState.trapGrid);
  gFloorState.floorItemCount = gSavedItemCount;
  gFloorState.trapCount = gSavedTrapCount;
}

void BM_DecideMonsterTurnsAbilityKinds(benchmark::State& state) {
  SetUpFloor(11, static_cast<int>(state.range(0)));
  if (gFloorState.monsterCount != state.range(0)) {
    state.SkipWithError("the floor has no room for that many monsters");
    return;
  }
  TimeDecisionPhase(state, Restore);
}
BENCHMARK(BM_DecideMonsterTurnsAbilityKinds)
    ->Arg(10)
    ->Arg(50)
    ->Arg(150)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
