/*
 * Resets the item tests' records, fills the bag from a short list and reads its kinds back,
 * counting slots from 1.
 */
#include "items/bag_fixture.h"

#include <cstring>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/item_record.h"
#include "kit/kit.h"
#include "support/world_reset.h"

void ResetItemWorld() { ResetPlayRecords(); }

void MakeBag(const std::vector<BagItem>& items) {
  std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
  int slot = 0;
  for (const BagItem& b : items) {
    // The pre-increment leaves slot 0 zeroed, and an empty list ends with a count of 0.
    ItemRecord& r = gItemState.inventory[++slot];
    r.kind = b.kind;
    r.count = b.count;
    r.unpaid = b.unpaid;
  }
  gItemState.inventoryCount = slot;
}

std::vector<int> BagKinds() {
  std::vector<int> out;
  for (int i = 1; i <= gItemState.inventoryCount; ++i) out.push_back(gItemState.inventory[i].kind);
  return out;
}
