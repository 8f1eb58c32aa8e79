// Containers as the tests stock them by hand.
#pragma once

#include <vector>

#include "items/items_state.h"

// Container `c` takes block `block` (marked in use) with `free` free places
// and holds one item of each of `kinds` in records 1.. (count 1, every other
// field 0).
inline void StockContainer(ItemRecord& c, int block, int free, const std::vector<int>& kinds) {
  c.containerIndex = block;
  c.containerFree = free;
  c.containerFill = static_cast<int32_t>(kinds.size());
  gItemState.containerInUse[block] = 1;
  for (size_t i = 0; i < kinds.size(); ++i) {
    gItemState.containers[block][i + 1] = ItemRecord{};
    gItemState.containers[block][i + 1].kind = kinds[i];
    gItemState.containers[block][i + 1].count = 1;
  }
}
