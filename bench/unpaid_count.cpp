// The shopkeeper's count of unpaid goods, run every turn the keeper watches:
// a full bag of 20 items (ten containers holding ten unpaid wares each, and
// ten unpaid wares) and 199 floor items, half of them in the shop.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_util.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "items/items_state.h"
#include "monsters/monsters_state.h"
#include "monsters/shop_theft.h"

namespace {

void SetUpGoods() {
  ClearFloorState();
  std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
  std::memset(gItemState.containers, 0, sizeof gItemState.containers);
  gItemState.inventoryCount = 20;
  for (int slot = 1; slot <= 20; ++slot) {
    ItemRecord& item = gItemState.inventory[slot];
    item.unpaid = 1;
    if (slot <= 10) {
      item.kind = 801;
      item.containerIndex = slot;
      for (int place = 1; place <= 10; ++place) {
        gItemState.containers[slot][place].kind = 600 + place;
        gItemState.containers[slot][place].unpaid = 1;
      }
    } else {
      item.kind = 600 + slot;
    }
  }
  // The shop: the left half of the floor's rows 5..20.
  for (int y = 5; y <= 20; ++y)
    for (int x = 5; x <= 30; ++x) gFloorState.roomMarks[GridIndex(x, y)] = 1;
  // Four rows of wares across the floor (rows 5, 13, 21, 29).
  for (int i = 1; i <= 199; ++i) {
    const int x = 5 + (i - 1) % 52;
    const int y = 5 + (i - 1) / 52 * 8;
    ItemRecord& item = gFloorState.floorItems[i];
    item.kind = 600 + i % 50;
    item.x = x;
    item.y = y;
    item.unpaid = 1;
    gFloorState.floorItemGrid[GridIndex(x, y)] = i;
  }
  gMonsterState.shopBill = 0;
}

void BM_CountUnpaidShopItems(benchmark::State& state) {
  SetUpGoods();
  for (auto _ : state) {
    CountUnpaidShopItems();
    benchmark::DoNotOptimize(gMonsterState.unpaidCount);
  }
  state.counters["unpaid"] = gMonsterState.unpaidCount;
}
BENCHMARK(BM_CountUnpaidShopItems)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
