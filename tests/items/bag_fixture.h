// Shared set-up of the item tests: an empty bag, floor, containers and
// storage, and a builder for bags.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/items_state.h"

// Empties the bag, the masks and worn kinds, the selection, the floor tables,
// the containers, storage, bubble, orders and the known kinds.
void ResetItemWorld();

// One bag entry for MakeBag.
struct BagItem {
  int kind;
  int count = 1;
  int unpaid = 0;
};
// Fills slots 1.. with the items (all other fields 0) and sets the count.
void MakeBag(const std::vector<BagItem>& items);
// The kinds of slots 1..gInventoryCount.
std::vector<int> BagKinds();
// Empty when the bag keeps its invariants: slots 1..count hold items, every
// slot above is all zero, each mask holds at most one bit and only of a
// carried slot, no slot is in two masks, and gEquippedShotSlot names the
// shooting mask's slot; else a description.
std::string CheckBag();
