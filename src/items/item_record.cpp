#include "items/item_record.h"

#include <cstring>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"  // up: reads the ordered items
#include "items/title_book.h"

int32_t gContainerSlot = 0;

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

void MarkBlockOf(const ItemRecord& item) {
  if (IsContainerKind(item.kind) && IsContainerBlock(item.containerIndex)) gContainerInUse[item.containerIndex] = 1;
}

}  // namespace

void CopyItemExceptFloorFields(ItemRecord& to, const ItemRecord& from) {
  const int32_t x = to.x, y = to.y, room = to.room, seen = to.seen;
  to = from;
  to.x = x;
  to.y = y;
  to.room = room;
  to.seen = seen;
}

void ClearFloorItem(int index) {
  if (!IsFloorRecord(index)) return;
  ItemRecord& item = gFloorItems[index];
  if (InGrid(item.x, item.y) && gFloorItemGrid[GridIndex(item.x, item.y)] == index)
    gFloorItemGrid[GridIndex(item.x, item.y)] = 0;
  item.kind = 0;
  item.x = 0;
  item.y = 0;
}

void LayFloorItemOnCell(int index, int x, int y) {
  if (!IsFloorRecord(index) || !InGrid(x, y)) return;
  ItemRecord& item = gFloorItems[index];
  const int cell = GridIndex(x, y);
  item.x = x;
  item.y = y;
  item.room = gTileMap[cell];
  item.seen = 1;
  gFloorItemGrid[cell] = index;
}

int AllocFloorItemSlot() {
  // Records from 200 up belong to the monsters' loot and are never handed out.
  for (int i = 1; i <= kLastFloorItemRecord; ++i) {
    if (gFloorItems[i].kind != 0) continue;
    gFloorItems[i] = ItemRecord{};
    gFreeFloorItemSlot = i;
    if (i > gFloorItemCount) gFloorItemCount = i;
    gLastAllocatedFloorItem = i;
    return i;
  }
  return 0;
}

void LoadItemUnderfootToWorkSlot() {
  int r = InGrid(gHeroX, gHeroY) ? gFloorItemGrid[GridIndex(gHeroX, gHeroY)] : 0;
  if (!IsFloorRecord(r)) r = 0;
  gUnderfootItem = r;
  if (r == 0) {
    CopyItemExceptFloorFields(gInventory[0], ItemRecord{});
    gSelItemKind = 0;
    return;
  }
  gSelItemKind = gFloorItems[r].kind;
  CopyItemExceptFloorFields(gInventory[0], gFloorItems[r]);
}

void ResetFloorItemFlags() {
  const int count = gInventoryCount < 20 ? gInventoryCount : 20;
  for (int s = 1; s <= count; ++s) ClearUnpaid(gInventory[s]);
  // Items may lie on column 56, the last column a floor reaches.
  for (int y = 0; y <= 37; ++y) {
    for (int x = 0; x <= 56; ++x) {
      const int cell = GridIndex(x, y);
      const int r = gFloorItemGrid[cell];
      if (!IsFloorRecord(r) || gRoomMarks[cell] != 0) continue;
      ClearUnpaid(gFloorItems[r]);
    }
  }
}

std::string_view ContainerTitleOfBlock(int block) {
  if (!IsContainerBlock(block)) return {};
  const int index = gContainerTitleIndex[block];
  if (index < 1 || index > TitleBookRecords()) return {};
  const char* title = gContainerNames + static_cast<size_t>(index - 1) * kTitleBytes;
  return {title, strnlen(title, kTitleBytes)};
}

ItemRecord* ContainerContents(const ItemRecord& container) {
  if (!IsContainerBlock(container.containerIndex)) return nullptr;
  return gContainers[container.containerIndex];
}

void RebuildContainerUseTable() {
  std::memset(gContainerInUse, 0, sizeof gContainerInUse);
  const int count = gInventoryCount < 20 ? gInventoryCount : 20;
  for (int s = 1; s <= count; ++s) MarkBlockOf(gInventory[s]);
  for (int i = 1; i < kMaxFloorItems; ++i) MarkBlockOf(gFloorItems[i]);
  for (int i = 1; i < kStorageRecords; ++i) MarkBlockOf(gStorageItems[i]);
  MarkBlockOf(gBubbleItem);
  const int orders = gOrderCount < kOrderRecords - 1 ? gOrderCount : kOrderRecords - 1;
  for (int k = 1; k <= orders; ++k) MarkBlockOf(gOrders[k]);

  for (int b = kFirstContainerBlock; b <= kLastContainerBlock; ++b) {
    if (gContainerInUse[b] != 0) continue;
    std::memset(gContainers[b], 0, sizeof gContainers[b]);
    gContainerTitleIndex[b] = 0;
  }
  TakeFreeContainerBlock();
}

int TakeFreeContainerBlock() {
  gContainerSlot = 0;
  for (int b = kFirstContainerBlock; b <= kLastContainerBlock; ++b) {
    if (gContainerInUse[b] != 0) continue;
    gContainerSlot = b;
    gContainerInUse[b] = 1;
    break;
  }
  return gContainerSlot;
}
