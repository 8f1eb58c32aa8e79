// Shared set-up of the item tests: an empty bag, floor, containers and
// storage, and a builder for bags.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/items_state.h"
#include "support/world_checks.h"

// The records of play back to their start (tests/support/world_reset.h): the
// bag, the masks and worn kinds, the selection, the floor tables, the
// containers, storage, bubble, orders and the known kinds empty.
void ResetItemWorld();

// One bag entry for MakeBag.
struct BagItem {
  int kind;
  int count = 1;
  int unpaid = 0;
};
// Fills slots 1.. with the items (all other fields 0) and sets the count.
void MakeBag(const std::vector<BagItem>& items);
// The kinds of slots 1..gItemState.inventoryCount.
std::vector<int> BagKinds();
