#include "hub/hub_storage.h"

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "items/item_record.h"
#include "items/items_state.h"

namespace {

constexpr int kLastStorageRecord = kStorageRecords - 1;

void MarkKindKnown(int kind) {
  if (IsItemKindIndex(kind)) gItemState.kindKnown[kind] = 1;
}

// True when a container of the bag or one already laid out (floor records
// before `upTo`) uses `block`.
bool BlockTaken(int block, int upTo) {
  if (!IsContainerBlock(block)) return false;
  const int carried = gItemState.inventoryCount < 20 ? gItemState.inventoryCount : 20;
  for (int s = 1; s <= carried; ++s) {
    if (IsContainerKind(gItemState.inventory[s].kind) && gItemState.inventory[s].containerIndex == block) return true;
  }
  for (int r = 1; r < upTo; ++r) {
    if (IsContainerKind(gFloorState.floorItems[r].kind) && gFloorState.floorItems[r].containerIndex == block) return true;
  }
  return false;
}

// The floor copy of a stored container: a fresh, empty block when its own
// block is already in use; then its first ten contents are identified.
void SettleStoredContainer(int slot) {
  ItemRecord& item = gFloorState.floorItems[slot];
  if (BlockTaken(item.containerIndex, slot)) {
    item.containerIndex = 0;  // not counted by the allocator below
    RebuildContainerUseTable();
    item.containerIndex = gItemState.containerSlot;
    item.containerFree += item.containerFill;
    item.containerFill = 0;
  }
  ItemRecord* contents = ContainerContents(item);
  if (contents == nullptr) return;
  for (int c = 1; c <= 10; ++c) {
    if (contents[c].kind == 0) continue;
    contents[c].identified = 1;
    MarkKindKnown(contents[c].kind);
  }
}

}  // namespace

void PlaceStorageItemsOnHubFloor() {
  gFloorState.floorItemCount = 0;
  for (int s = 1; s <= kLastStorageRecord; ++s) {
    const ItemRecord& stored = gItemState.storageItems[s];
    if (stored.kind == 0) continue;
    if (stored.x < 0 || stored.x >= kGridW || stored.y < 0 || stored.y >= kGridH) continue;
    const int cell = GridIndex(stored.x, stored.y);
    if (gFloorState.floorItemGrid[cell] != 0) continue;
    const int slot = AllocFloorItemSlot();
    if (slot == 0) return;
    gFloorState.floorItems[slot] = stored;
    gFloorState.floorItems[slot].seen = 1;
    gFloorState.floorItems[slot].identified = 1;
    gFloorState.floorItemGrid[cell] = slot;
    MarkKindKnown(stored.kind);
    if (IsContainerKind(stored.kind)) SettleStoredContainer(slot);
  }
}
