#include "floors/floor_items.h"

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/item_generation.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"  // up: reads the ordered items
#include "items/item_record.h"
#include "kit/kit.h"

uint8_t gItemPlaceSingle = 0;
uint8_t gItemPlaceAtCell = 0;
uint8_t gItemDropSeen = 0;
uint8_t gOrderDeliveryIndex = 0;
uint8_t gShopThemeRoll = 0;
uint8_t gFloorSpecialItemPlaced = 0;

namespace {

constexpr int kPuzzleArea = 99;
constexpr int kFloorRecordLimit = 200;
constexpr int kCellSearchDraws = 1000;



// No item, no stairs and no trap.
bool CellIsClear(int cell) { return gFloorItemGrid[cell] == 0 && gStairsGrid[cell] == 0 && gTrapGrid[cell] == 0; }

// A cell of the random scatter: a room cell outside the shop, or in event
// state 8 a corridor cell.
bool IsScatterCell(int x, int y) {
  const int cell = GridIndex(x, y);
  if (!CellIsClear(cell)) return false;
  const uint8_t t = gTileMap[cell];
  if (IsRoomTile(t) && gRoomMarks[cell] == 0) return true;
  return gFloorEventState == 8 && t == kTileCorridor;
}

bool IsHouseCell(int x, int y) {
  const int cell = GridIndex(x, y);
  return gTileMap[cell] == gMonsterHouseCell && CellIsClear(cell);
}

template <typename Pred>
bool SearchCell(Pred pred, int& outX, int& outY) {
  for (int i = 0; i < kCellSearchDraws; ++i) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    if (pred(x, y)) {
      outX = x;
      outY = y;
      return true;
    }
  }
  return false;
}

uint8_t ShopWareClass() {
  const int theme = gArea == 1 ? 4 : gShopThemeRoll;
  if (theme == 0) return ITEM_CLASS_EQUIP_DISC;
  if (theme == 1) {
    if (gArea != 5) return ITEM_CLASS_RANGED_DISC;
    return GetRand(1) == 0 ? ITEM_CLASS_FROG : ITEM_CLASS_FOOD;
  }
  if (theme == 2) return ITEM_CLASS_MEMORY_DISC;
  if (theme == 3) return ITEM_CLASS_CONTAINER;
  static constexpr uint8_t kMixed[12] = {1, 1, 3, 3, 5, 5, 6, 6, 4, 4, 9, 10};
  // Dungeon 1 draws one row short, so its shops never sell containers.
  return kMixed[gArea == 1 ? GetRand(10) : GetRand(11)];
}

uint8_t ItemClass() {
  if (gItemGenShopWares == 1) return ShopWareClass();
  static constexpr struct {
    int last;
    uint8_t cls;
  } kClasses[] = {{9, 0}, {14, 6}, {27, 1}, {40, 5}, {53, 3}, {58, 4}, {71, 5},
                  {82, 0}, {84, 6}, {93, 9}, {97, 10}, {99, 0}};
  const int r = GetRand(99);
  uint8_t cls = 0;
  for (const auto& band : kClasses) {
    if (r <= band.last) {
      cls = band.cls;
      break;
    }
  }
  if (gAbilityActive[393] != 0 && r < 5) cls = ITEM_CLASS_BOOK;
  if (gArea == 1 && cls == ITEM_CLASS_CONTAINER) {
    static constexpr uint8_t kInstead[8] = {0, 0, 0, 1, 3, 5, 4, 9};
    cls = kInstead[GetRand(7)];
  }
  if (gItemReqKind637 == 1) cls = ITEM_CLASS_FOOD;
  if (gItemReqKind718 == 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind801 == 1) cls = ITEM_CLASS_CONTAINER;
  if (gItemReqBooks >= 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind720 == 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind717 == 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind900 == 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind807 == 1) cls = ITEM_CLASS_CONTAINER;
  if (gItemReqKind816 == 1) cls = ITEM_CLASS_CONTAINER;
  if (gItemReqKind399 == 1) cls = ITEM_CLASS_EQUIP_DISC;
  if (gItemReqKind647 == 1) cls = ITEM_CLASS_FROG;
  if (gItemReqKind583 == 1) cls = ITEM_CLASS_MEMORY_DISC;
  if (gItemReqKind571 == 1) cls = ITEM_CLASS_MEMORY_DISC;
  if (gItemReqKind393 == 1) cls = ITEM_CLASS_EQUIP_DISC;
  if (gItemReqKind899 == 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind725 == 1 || gItemReqKind725 == 2) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind713 == 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind712 == 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind715 == 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind716 == 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind729 == 1) cls = ITEM_CLASS_BOOK;
  if (gArea == kPuzzleArea) cls = ITEM_CLASS_BOOK;
  if (gItemReqGold == 1) cls = ITEM_CLASS_GOLD;
  if (gItemReqKind644 >= 1 && gItemReqKind644 <= 3) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind717 == 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqKind700 >= 1) cls = ITEM_CLASS_BOOK;
  if (gItemReqAnyClass == 1) {
    const int a = GetRand(5);
    if (a <= 2) cls = ITEM_CLASS_MEMORY_DISC;
    else if (a <= 4) cls = gArea == 5 ? ITEM_CLASS_MEMORY_DISC : ITEM_CLASS_RANGED_DISC;
    else cls = ITEM_CLASS_EQUIP_DISC;
  }
  if (gDropFromBandMonster == 1) cls = ITEM_CLASS_EQUIP_DISC;
  if (gItemReqStarDisc == 1) cls = ITEM_CLASS_EQUIP_DISC;
  return cls;
}

// A creature hides in a scattered item on some deep floors; one shop ware of
// a floor may hide one too.
void RollHiddenCreature(ItemRecord& item) {
  if (gItemPlaceSingle == 0 && gItemGenShopWares == 0 && gFloorEventState == 0) {
    if (gArea != 5) {
      if (gFloor >= 15 && gFloor <= 18 && GetRand(4) == 0) item.special = 1;
      if (gFloor >= 25 && gFloor <= 35 && GetRand(7) == 0) item.special = 1;
    } else if (gFloor >= 6 && gFloor <= 30 && GetRand(19) == 0) {
      item.special = 1;
    }
  }
  if (gItemGenShopWares != 1) return;
  item.unpaid = 1;
  if (gArea < 2 || (gArea == 2 && gFloor >= 1 && gFloor <= 9) || gFloorSpecialItemPlaced != 0) return;
  if (GetRand(8) == 0) {
    item.special = 1;
    gFloorSpecialItemPlaced = 1;
  }
}

// The cell of the record gGenItemIndex. Returns 0 when nothing may be placed
// and the batch ends, 1 with a cell for an item, 2 when the call is done
// without an item (a house trap, or a drop on a cell that already holds one).
int ChooseCell(int x, int y, int& cellX, int& cellY) {
  if (gItemPlaceAtCell != 0) {
    if (!InGrid(x, y)) return 2;
    // Never lay a second item on a cell: the one there would be lost.
    if (gFloorItemGrid[GridIndex(x, y)] != 0) return 2;
    // A trap under the drop is taken off the floor, not only off the grid.
    const int trap = gTrapGrid[GridIndex(x, y)];
    if (trap >= 1 && trap < kMaxTraps) RemoveTrap(trap);
    gTrapGrid[GridIndex(x, y)] = 0;
    cellX = x;
    cellY = y;
    return 1;
  }
  if (gMonsterHouseSpawn != 0) {
    gCellFound = 0;
    const int e = GetRand(9);
    if (!SearchCell(IsHouseCell, cellX, cellY)) return 0;
    if (e <= 5) {
      gCellFound = 1;
      return 1;
    }
    gPlaceX = cellX;
    gPlaceY = cellY;
    const uint8_t single = gTrapPlaceSingle;
    gTrapPlaceSingle = 1;
    PlaceTrap(0, 0);
    gTrapPlaceSingle = single;
    return 2;
  }
  return SearchCell(IsScatterCell, cellX, cellY) ? 1 : 0;
}

// Lays one item into record gGenItemIndex. False when no cell was found.
bool PlaceOneItem(int x, int y) {
  int cellX = 0, cellY = 0;
  const int found = ChooseCell(x, y, cellX, cellY);
  if (found == 0) return false;
  if (found == 2) return true;
  gPlaceX = cellX;
  gPlaceY = cellY;
  const int cell = GridIndex(cellX, cellY);
  const int index = gGenItemIndex;
  ItemRecord& item = gFloorItems[index];

  const int k = gOrderDeliveryIndex;
  if (k >= 1) {
    if (k > gOrderCount || k >= kOrderRecords || gOrders[k].kind == 0) return true;
    item = gOrders[k];
    item.x = cellX;
    item.y = cellY;
    item.room = gTileMap[cell];
    gFloorItemGrid[cell] = index;
    if (IsItemKindIndex(item.kind)) gKindKnown[item.kind] = 1;
    return true;
  }

  gItemGenClass = ItemClass();
  gFloorItemGrid[cell] = index;
  GenerateRandomItem();
  if (item.kind == 0) {
    // Nothing could be made (no container block left): the cell stays free.
    gFloorItemGrid[cell] = 0;
    return true;
  }
  item.x = cellX;
  item.y = cellY;
  item.room = gTileMap[cell];
  if (gItemDropSeen != 0) item.seen = 1;
  RollHiddenCreature(item);
  if (item.kind >= 801 && item.kind <= 804) FillContainerWithItems();
  return true;
}

// The class of one content of a container of `kind`.
uint8_t ContentClass(int kind) {
  if (kind == 801 || kind == 802) {
    const int r = GetRand(99);
    if (r <= 19) return ITEM_CLASS_EQUIP_DISC;
    if (r <= 79) return ITEM_CLASS_MEMORY_DISC;
    return gArea == 5 ? ITEM_CLASS_MEMORY_DISC : ITEM_CLASS_RANGED_DISC;
  }
  if (kind == 803) return GetRand(99) <= 49 ? ITEM_CLASS_FOOD : ITEM_CLASS_FROG;
  return ITEM_CLASS_BOOK;
}

// A single item with one request set for the call.
void ScatterSingleWith(uint8_t& request) {
  gItemPlaceSingle = 1;
  request = 1;
  ScatterFloorItems(0, 0);
  request = 0;
  gItemPlaceSingle = 0;
}

}  // namespace

void ScatterFloorItems(int x, int y) {
  if (gFloorItemCount >= kFloorRecordLimit) return;
  if (gItemPlaceSingle != 0 || gMonsterHouseSpawn != 0) {
    const int index = AllocFloorItemSlot();
    if (index == 0) return;
    gGenItemIndex = index;
    PlaceOneItem(x, y);
    return;
  }
  const int last = gFloorItemCount < kFloorRecordLimit ? gFloorItemCount : kFloorRecordLimit - 1;
  for (gGenItemIndex = 1; gGenItemIndex <= last; ++gGenItemIndex) {
    // A search that finds no cell leaves this record and the ones after it empty.
    if (!PlaceOneItem(x, y)) return;
  }
}

void FillContainerWithItems() {
  const int saved = gGenItemIndex;
  if (saved < 0 || saved >= kMaxFloorItems) return;
  ItemRecord box = gFloorItems[saved];
  if (box.kind < 801 || box.kind > 804) return;
  ItemRecord* contents = ContainerContents(box);
  if (contents == nullptr) return;
  int n = box.containerFree;
  if (n < 0) n = 0;
  if (n > kContainerContentRecords) n = kContainerContentRecords;
  gItemGenAltTable = 1;
  for (int i = 1; i <= n; ++i) {
    gGenItemIndex = 0;
    gItemGenClass = ContentClass(box.kind);
    GenerateRandomItem();
    contents[i] = gFloorItems[0];
  }
  gFloorItems[0] = ItemRecord{};
  box.containerFree = 0;
  box.containerFill = n;
  // A container built in the scratch record itself is put back after it.
  if (saved == 0) {
    gFloorItems[0] = box;
  } else {
    gFloorItems[saved].containerFree = 0;
    gFloorItems[saved].containerFill = n;
  }
  gItemGenAltTable = 0;
  gGenItemIndex = saved;
}

void ScatterMonsterHouseItems() {
  gMonsterHouseSpawn = 1;
  if (gMonsterHouseKind == 2) gTrapReqHouseLandmine = 1;
  for (int i = 0; i < 20; ++i) ScatterFloorItems(0, 0);
  gMonsterHouseSpawn = 0;
  gTrapReqHouseLandmine = 0;
}

void ScatterSpecialFloorItems() {
  if (gFloor == 20 && gArea != 5) ScatterSingleWith(gItemReqKind583);
  if (gArea == 2 && gFloor == 1 && gOrderCount >= 1) {
    gItemPlaceSingle = 1;
    const int orders = gOrderCount < kOrderRecords - 1 ? gOrderCount : kOrderRecords - 1;
    for (int k = 1; k <= orders; ++k) {
      gOrderDeliveryIndex = static_cast<uint8_t>(k);
      ScatterFloorItems(0, 0);
    }
    gOrderDeliveryIndex = 0;
    gItemPlaceSingle = 0;
    gOrderCount = 0;
  }
  if (gArea == 3 && gFloor == 99 && gDeepDungeonCleared >= 1) ScatterSingleWith(gItemReqStarDisc);
  if (gArea == 4 && gFloor == 99) ScatterSingleWith(gItemReqKind899);
}

void PlaceItemsAtMarkedCells() {
  gItemPlaceSingle = 1;
  gItemPlaceAtCell = 1;
  gItemGenShopWares = 1;
  for (int y = 0; y <= 37; ++y) {
    for (int x = 0; x <= 55; ++x) {
      const uint8_t mark = gItemSpotMarks[GridIndex(x, y)];
      if (mark == 1) {
        ScatterFloorItems(x, y);
      } else if (mark == 2) {
        gItemGenShopWares = 0;
        ScatterFloorItems(x, y);
        gItemGenShopWares = 1;
      }
    }
  }
  gItemPlaceSingle = 0;
  gItemPlaceAtCell = 0;
  gItemGenShopWares = 0;
}
