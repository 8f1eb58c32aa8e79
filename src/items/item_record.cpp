/*
 * Keeps floor-item records and container blocks in step with the grid and tables that refer to
 * them. A floor record is free while its kind is 0, and the grid stores record numbers, so 0 there
 * means no item. A container holds only a block number: clearing its record does not release the
 * block, which happens when RebuildContainerUseTable finds no record naming it.
 */
#include "items/item_record.h"

#include <cstring>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/title_book.h"

namespace {

bool IsFloorRecord(int index) { return index >= 1 && index < kMaxFloorItems; }

// The unpaid marks of one record and, for a container, of the first ten
// records of its block.
void ClearUnpaid(ItemRecord& item) {
  if (item.unpaid == 1) item.unpaid = 0;
  if (!IsContainerKind(item.kind)) return;
  ItemRecord* contents = ContainerContents(item);
  if (contents == nullptr) return;
  for (int r = 1; r <= 10; ++r)
    if (contents[r].unpaid == 1) contents[r].unpaid = 0;
}

// The kind test matters because ClearFloorItem leaves containerIndex in an emptied record; without
// it, such a record would keep its old block in use.
void MarkBlockOf(const ItemRecord& item) {
  if (IsContainerKind(item.kind) && IsContainerBlock(item.containerIndex)) gItemState.containerInUse[item.containerIndex] = 1;
}

}  // namespace

void CopyItemExceptFloorFields(ItemRecord& to, const ItemRecord& from) {
  // Saved before the whole-record assignment, which overwrites them; a field added to the record
  // is thus copied unless it is saved here too.
  const int32_t x = to.x, y = to.y, room = to.room, seen = to.seen;
  to = from;
  to.x = x;
  to.y = y;
  to.room = room;
  to.seen = seen;
}

void ClearFloorItem(int index) {
  if (!IsFloorRecord(index)) return;
  ItemRecord& item = gFloorState.floorItems[index];
  // Must run before x and y are zeroed, as they locate the cell. The comparison spares another
  // item that has since been laid on the same cell.
  if (InGrid(item.x, item.y) && gFloorState.floorItemGrid[GridIndex(item.x, item.y)] == index)
    gFloorState.floorItemGrid[GridIndex(item.x, item.y)] = 0;
  item.kind = 0;
  item.x = 0;
  item.y = 0;
}

void LayFloorItemOnCell(int index, int x, int y) {
  if (!IsFloorRecord(index) || !InGrid(x, y)) return;
  ItemRecord& item = gFloorState.floorItems[index];
  const int cell = GridIndex(x, y);
  item.x = x;
  item.y = y;
  item.room = gFloorState.tileMap[cell];
  item.seen = 1;
  gFloorState.floorItemGrid[cell] = index;
}

int AllocFloorItemSlot() {
  // Records from 200 up belong to the monsters' loot and are never handed out.
  for (int i = 1; i <= kLastFloorItemRecord; ++i) {
    // The record stays free until the caller gives it a kind, so a second call before that returns
    // the same number.
    if (gFloorState.floorItems[i].kind != 0) continue;
    gFloorState.floorItems[i] = ItemRecord{};
    gItemState.freeFloorItemSlot = i;
    // A high-water mark: reusing record 3 while the count is 5 leaves it at 5.
    if (i > gFloorState.floorItemCount) gFloorState.floorItemCount = i;
    gItemState.lastAllocatedFloorItem = i;
    return i;
  }
  return 0;
}

void LoadItemUnderfootToWorkSlot() {
  int r = InGrid(gHeroState.heroX, gHeroState.heroY) ? gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] : 0;
  if (!IsFloorRecord(r)) r = 0;
  gItemState.underfootItem = r;
  if (r == 0) {
    CopyItemExceptFloorFields(gItemState.inventory[0], ItemRecord{});
    gItemState.selItemKind = 0;
    return;
  }
  gItemState.selItemKind = gFloorState.floorItems[r].kind;
  CopyItemExceptFloorFields(gItemState.inventory[0], gFloorState.floorItems[r]);
}

void ResetFloorItemFlags() {
  const int count = gItemState.inventoryCount < 20 ? gItemState.inventoryCount : 20;
  for (int s = 1; s <= count; ++s) ClearUnpaid(gItemState.inventory[s]);
  // Items may lie on column 56, the last column a floor reaches.
  for (int y = 0; y <= 37; ++y) {
    for (int x = 0; x <= 56; ++x) {
      const int cell = GridIndex(x, y);
      const int r = gFloorState.floorItemGrid[cell];
      // Cells with a nonzero room mark are skipped, so items there stay unpaid.
      if (!IsFloorRecord(r) || gFloorState.roomMarks[cell] != 0) continue;
      ClearUnpaid(gFloorState.floorItems[r]);
    }
  }
}

std::string_view ContainerTitleOfBlock(int block) {
  if (!IsContainerBlock(block)) return {};
  const int index = gItemState.containerTitleIndex[block];
  if (index < 1 || index > TitleBookRecords()) return {};
  // Title indexes start at 1, so index 1 reads from offset 0 and index 3 from two titles further
  // on. The returned view points into the title book itself and lasts only as long as that memory.
  const char* title = gItemState.containerNames + static_cast<size_t>(index - 1) * kTitleBytes;
  // The bounded length also covers a title that fills its whole row without a terminating zero.
  return {title, strnlen(title, kTitleBytes)};
}

ItemRecord* ContainerContents(const ItemRecord& container) {
  if (!IsContainerBlock(container.containerIndex)) return nullptr;
  return gItemState.containers[container.containerIndex];
}

void RebuildContainerUseTable() {
  std::memset(gItemState.containerInUse, 0, sizeof gItemState.containerInUse);
  const int count = gItemState.inventoryCount < 20 ? gItemState.inventoryCount : 20;
  for (int s = 1; s <= count; ++s) MarkBlockOf(gItemState.inventory[s]);
  for (int i = 1; i < kMaxFloorItems; ++i) MarkBlockOf(gFloorState.floorItems[i]);
  for (int i = 1; i < kStorageRecords; ++i) MarkBlockOf(gItemState.storageItems[i]);
  MarkBlockOf(gItemState.bubbleItem);
  const int orders = gHubState.orderCount < kOrderRecords - 1 ? gHubState.orderCount : kOrderRecords - 1;
  for (int k = 1; k <= orders; ++k) MarkBlockOf(gOrders[k]);

  // Emptying waits until every source has been marked; done earlier, it would wipe the contents of
  // containers not yet visited.
  for (int b = kFirstContainerBlock; b <= kLastContainerBlock; ++b) {
    if (gItemState.containerInUse[b] != 0) continue;
    std::memset(gItemState.containers[b], 0, sizeof gItemState.containers[b]);
    gItemState.containerTitleIndex[b] = 0;
  }
  // This block is marked although no record names it yet, so another rebuild before a container
  // takes its number empties it and offers it again.
  TakeFreeContainerBlock();
}

int TakeFreeContainerBlock() {
  // Zero stays as the result when the loop finds nothing; with blocks 1 and 2 marked, it becomes
  // 3.
  gItemState.containerSlot = 0;
  for (int b = kFirstContainerBlock; b <= kLastContainerBlock; ++b) {
    if (gItemState.containerInUse[b] != 0) continue;
    gItemState.containerSlot = b;
    gItemState.containerInUse[b] = 1;
    break;
  }
  return gItemState.containerSlot;
}
