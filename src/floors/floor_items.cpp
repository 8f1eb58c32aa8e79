/*
 * Chooses cells and item classes for the floor's items and lays them, from the ordinary scatter to
 * shop wares, monster house loot, deliveries and fixed rewards. Control runs through gFloorState:
 * a caller sets mode and request fields, ScatterFloorItems picks a record, and the placing step
 * finds a cell, sets the class and has GenerateRandomItem fill the record named by genItemIndex.
 * Those fields outlast the call, so whoever sets one must clear it, or it shapes the next item
 * too. Record 0 is the scratch record for container contents.
 */
#include "floors/floor_items.h"

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/item_generation.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/item_record.h"
#include "kit/kit.h"

namespace {

constexpr int kPuzzleArea = 99;
constexpr int kFloorRecordLimit = 200;
constexpr int kCellSearchDraws = 1000;

// No item, no stairs and no trap.
bool CellIsClear(int cell) { return gFloorState.floorItemGrid[cell] == 0 && gFloorState.stairsGrid[cell] == 0 && gFloorState.trapGrid[cell] == 0; }

// A cell of the random scatter: a room cell outside the shop, or in event
// state 8 a corridor cell.
bool IsScatterCell(int x, int y) {
  const int cell = GridIndex(x, y);
  if (!CellIsClear(cell)) return false;
  const uint8_t t = gFloorState.tileMap[cell];
  if (IsRoomTile(t) && gFloorState.roomMarks[cell] == 0) return true;
  return gFloorState.floorEventState == 8 && t == kTileCorridor;
}

// Goes by the terrain value alone: the tile must equal gFloorState.monsterHouseCell. Shop marks
// and the event state play no part here.
bool IsHouseCell(int x, int y) {
  const int cell = GridIndex(x, y);
  return gFloorState.tileMap[cell] == gFloorState.monsterHouseCell && CellIsClear(cell);
}

// Draws with repetition, x from 0..55 and y from 0..36, so it can fail on a crowded floor even
// though a fitting cell exists. On failure outX and outY keep their old values.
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
  // Dungeon 1 is forced to theme 4, which matches none of the single-class themes below and so
  // falls through to the mixed table.
  const int theme = gHeroState.area == 1 ? 4 : gFloorState.shopThemeRoll;
  if (theme == 0) return ITEM_CLASS_EQUIP_DISC;
  if (theme == 1) {
    if (gHeroState.area != 5) return ITEM_CLASS_RANGED_DISC;
    return GetRand(1) == 0 ? ITEM_CLASS_FROG : ITEM_CLASS_FOOD;
  }
  if (theme == 2) return ITEM_CLASS_MEMORY_DISC;
  if (theme == 3) return ITEM_CLASS_CONTAINER;
  // Repeated entries are weights: on the full draw classes 1, 3, 4, 5 and 6 each have 2 chances in
  // 12, classes 9 and 10 one each.
  static constexpr uint8_t kMixed[12] = {1, 1, 3, 3, 5, 5, 6, 6, 4, 4, 9, 10};
  // Dungeon 1 draws one row short, so its shops never sell containers.
  return kMixed[gHeroState.area == 1 ? GetRand(10) : GetRand(11)];
}

uint8_t ItemClass() {
  // Shop wares leave here, so none of the requests below can change their class.
  if (gFloorState.itemGenShopWares == 1) return ShopWareClass();
  // Each row holds the highest roll of its band, so the rows must stay in ascending order and end
  // at 99. A roll of 41 passes 40 and stops at 53, giving class 3; class 5 has two bands, 28..40
  // and 59..71, together 26 in 100.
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
  // Rolls 0..4 lie in the first band, so this turns half of that band's ten rolls into books.
  if (gItemState.abilityActive[393] != 0 && r < 5) cls = ITEM_CLASS_BOOK;
  if (gHeroState.area == 1 && cls == ITEM_CLASS_CONTAINER) {
    static constexpr uint8_t kInstead[8] = {0, 0, 0, 1, 3, 5, 4, 9};
    cls = kInstead[GetRand(7)];
  }
  // From here on each matching test overwrites the class, so the last match wins and the order is
  // the priority. With itemReqGold at 1 and itemReqKind644 at 2, the result is a book, not gold.
  if (gFloorState.itemReqKind637 == 1) cls = ITEM_CLASS_FOOD;
  if (gFloorState.itemReqKind718 == 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind801 == 1) cls = ITEM_CLASS_CONTAINER;
  if (gFloorState.itemReqBooks >= 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind720 == 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind717 == 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind900 == 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind807 == 1) cls = ITEM_CLASS_CONTAINER;
  if (gFloorState.itemReqKind816 == 1) cls = ITEM_CLASS_CONTAINER;
  if (gFloorState.itemReqKind399 == 1) cls = ITEM_CLASS_EQUIP_DISC;
  if (gFloorState.itemReqKind647 == 1) cls = ITEM_CLASS_FROG;
  if (gFloorState.itemReqKind583 == 1) cls = ITEM_CLASS_MEMORY_DISC;
  if (gFloorState.itemReqKind571 == 1) cls = ITEM_CLASS_MEMORY_DISC;
  if (gFloorState.itemReqKind393 == 1) cls = ITEM_CLASS_EQUIP_DISC;
  if (gFloorState.itemReqKind899 == 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind725 == 1 || gFloorState.itemReqKind725 == 2) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind713 == 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind712 == 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind715 == 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind716 == 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind729 == 1) cls = ITEM_CLASS_BOOK;
  if (gHeroState.area == kPuzzleArea) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqGold == 1) cls = ITEM_CLASS_GOLD;
  if (gFloorState.itemReqKind644 >= 1 && gFloorState.itemReqKind644 <= 3) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind717 == 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqKind700 >= 1) cls = ITEM_CLASS_BOOK;
  if (gFloorState.itemReqAnyClass == 1) {
    // The roll is 0..5: three chances in six for a memory disc, two for a ranged disc (a memory
    // disc in dungeon 5) and one for an equip disc.
    const int a = GetRand(5);
    if (a <= 2) cls = ITEM_CLASS_MEMORY_DISC;
    else if (a <= 4) cls = gHeroState.area == 5 ? ITEM_CLASS_MEMORY_DISC : ITEM_CLASS_RANGED_DISC;
    else cls = ITEM_CLASS_EQUIP_DISC;
  }
  if (gFloorState.dropFromBandMonster == 1) cls = ITEM_CLASS_EQUIP_DISC;
  if (gFloorState.itemReqStarDisc == 1) cls = ITEM_CLASS_EQUIP_DISC;
  return cls;
}

// A creature hides in a scattered item on some deep floors; one shop ware of
// a floor may hide one too.
void RollHiddenCreature(ItemRecord& item) {
  // Single placements, shop wares and event floors are left out. The chances are 1 in 5 on floors
  // 15..18 and 1 in 8 on floors 25..35, or 1 in 20 on floors 6..30 of dungeon 5.
  if (gFloorState.itemPlaceSingle == 0 && gFloorState.itemGenShopWares == 0 && gFloorState.floorEventState == 0) {
    if (gHeroState.area != 5) {
      if (gHeroState.floor >= 15 && gHeroState.floor <= 18 && GetRand(4) == 0) item.special = 1;
      if (gHeroState.floor >= 25 && gHeroState.floor <= 35 && GetRand(7) == 0) item.special = 1;
    } else if (gHeroState.floor >= 6 && gHeroState.floor <= 30 && GetRand(19) == 0) {
      item.special = 1;
    }
  }
  if (gFloorState.itemGenShopWares != 1) return;
  item.unpaid = 1;
  // Each ware that gets past this has 1 chance in 9, and the first hit sets
  // floorSpecialItemPlaced, which bars the later ones.
  if (gHeroState.area < 2 || (gHeroState.area == 2 && gHeroState.floor >= 1 && gHeroState.floor <= 9) || gFloorState.floorSpecialItemPlaced != 0) return;
  if (GetRand(8) == 0) {
    item.special = 1;
    gFloorState.floorSpecialItemPlaced = 1;
  }
}

// The cell of the record gFloorState.genItemIndex. Returns 0 when nothing may be placed
// and the batch ends, 1 with a cell for an item, 2 when the call is done
// without an item (a house trap, or a drop on a cell that already holds one).
int ChooseCell(int x, int y, int& cellX, int& cellY) {
  if (gFloorState.itemPlaceAtCell != 0) {
    if (!InGrid(x, y)) return 2;
    // Never lay a second item on a cell: the one there would be lost.
    if (gFloorState.floorItemGrid[GridIndex(x, y)] != 0) return 2;
    // A trap under the drop is taken off the floor, not only off the grid.
    const int trap = gFloorState.trapGrid[GridIndex(x, y)];
    if (trap >= 1 && trap < kMaxTraps) RemoveTrap(trap);
    gFloorState.trapGrid[GridIndex(x, y)] = 0;
    cellX = x;
    cellY = y;
    return 1;
  }
  if (gFloorState.monsterHouseSpawn != 0) {
    gFloorState.cellFound = 0;
    // Rolls 0..5 of 0..9 lay an item, the other four in ten a trap. The roll comes before the
    // search, so it is used up even when no cell is found.
    const int e = GetRand(9);
    if (!SearchCell(IsHouseCell, cellX, cellY)) return 0;
    if (e <= 5) {
      gFloorState.cellFound = 1;
      return 1;
    }
    gFloorState.placeX = cellX;
    gFloorState.placeY = cellY;
    // A landmine house hides landmines under some of its items.
    PlaceTrap(0, 0, TrapRequest{.trapPlaceSingle = 1,
                                .trapReqHouseLandmine = static_cast<uint8_t>(gFloorState.monsterHouseKind == 2)});
    return 2;
  }
  return SearchCell(IsScatterCell, cellX, cellY) ? 1 : 0;
}

// Lays one item into record gFloorState.genItemIndex. False when no cell was found.
bool PlaceOneItem(int x, int y) {
  // Only a failed search returns false and ends a batch. The other ways out without an item return
  // true, so the batch goes on with the next record.
  int cellX = 0, cellY = 0;
  const int found = ChooseCell(x, y, cellX, cellY);
  if (found == 0) return false;
  if (found == 2) return true;
  gFloorState.placeX = cellX;
  gFloorState.placeY = cellY;
  const int cell = GridIndex(cellX, cellY);
  const int index = gFloorState.genItemIndex;
  ItemRecord& item = gFloorState.floorItems[index];

  const int k = gFloorState.orderDeliveryIndex;
  if (k >= 1) {
    if (k > gHubState.orderCount || k >= kOrderRecords || gOrders[k].kind == 0) return true;
    // The copy replaces the whole record, so cell and room have to be written after it. An order
    // skips class choice and generation altogether.
    item = gOrders[k];
    item.x = cellX;
    item.y = cellY;
    item.room = gFloorState.tileMap[cell];
    gFloorState.floorItemGrid[cell] = index;
    if (IsItemKindIndex(item.kind)) gItemState.kindKnown[item.kind] = 1;
    return true;
  }

  // The generator works from this class, so it must be set first. The cell, room and creature roll
  // follow, once the record is known to hold an item.
  gFloorState.itemGenClass = ItemClass();
  gFloorState.floorItemGrid[cell] = index;
  GenerateRandomItem();
  if (item.kind == 0) {
    // Nothing could be made (no container block left): the cell stays free.
    gFloorState.floorItemGrid[cell] = 0;
    return true;
  }
  item.x = cellX;
  item.y = cellY;
  item.room = gFloorState.tileMap[cell];
  if (gFloorState.itemDropSeen != 0) item.seen = 1;
  RollHiddenCreature(item);
  // Filling reads the finished record through genItemIndex, so it has to come last.
  if (item.kind >= 801 && item.kind <= 804) FillContainerWithItems();
  return true;
}

// The class of one content of a container of `kind`.
uint8_t ContentClass(int kind) {
  // Kinds 801 and 802 hold 20 percent equip discs, 60 memory discs and 20 ranged discs; in dungeon
  // 5 the last share goes to memory discs. No branch returns the container class, so containers
  // are not asked to nest.
  if (kind == 801 || kind == 802) {
    const int r = GetRand(99);
    if (r <= 19) return ITEM_CLASS_EQUIP_DISC;
    if (r <= 79) return ITEM_CLASS_MEMORY_DISC;
    return gHeroState.area == 5 ? ITEM_CLASS_MEMORY_DISC : ITEM_CLASS_RANGED_DISC;
  }
  if (kind == 803) return GetRand(99) <= 49 ? ITEM_CLASS_FOOD : ITEM_CLASS_FROG;
  return ITEM_CLASS_BOOK;
}

// A single item with one request set for the call.
void ScatterSingleWith(uint8_t& request) {
  // Takes the request field by reference so that it can be cleared after the call; left at 1 it
  // would force the class of later items.
  gFloorState.itemPlaceSingle = 1;
  request = 1;
  ScatterFloorItems(0, 0);
  request = 0;
  gFloorState.itemPlaceSingle = 0;
}

}  // namespace

void ScatterFloorItems(int x, int y) {
  if (gFloorState.floorItemCount >= kFloorRecordLimit) return;
  // Single and monster house calls take one free record, with index 0 meaning none. A batch
  // instead walks records 1..floorItemCount without looking for free ones, so the count must be
  // set beforehand.
  if (gFloorState.itemPlaceSingle != 0 || gFloorState.monsterHouseSpawn != 0) {
    const int index = AllocFloorItemSlot();
    if (index == 0) return;
    gFloorState.genItemIndex = index;
    PlaceOneItem(x, y);
    return;
  }
  const int last = gFloorState.floorItemCount < kFloorRecordLimit ? gFloorState.floorItemCount : kFloorRecordLimit - 1;
  // The loop counter is the shared genItemIndex, so whatever runs inside must leave it as it was;
  // FillContainerWithItems saves and restores it for this reason.
  for (gFloorState.genItemIndex = 1; gFloorState.genItemIndex <= last; ++gFloorState.genItemIndex) {
    // A search that finds no cell leaves this record and the ones after it empty.
    if (!PlaceOneItem(x, y)) return;
  }
}

void FillContainerWithItems() {
  const int saved = gFloorState.genItemIndex;
  if (saved < 0 || saved >= kMaxFloorItems) return;
  // Works on a copy because the container may itself be in record 0, which each generated content
  // overwrites.
  ItemRecord box = gFloorState.floorItems[saved];
  if (box.kind < 801 || box.kind > 804) return;
  ItemRecord* contents = ContainerContents(box);
  if (contents == nullptr) return;
  int n = box.containerFree;
  if (n < 0) n = 0;
  if (n > kContainerContentRecords) n = kContainerContentRecords;
  gFloorState.itemGenAltTable = 1;
  for (int i = 1; i <= n; ++i) {
    // Index 0 sends the generator to the scratch record. With containerFree at 3, contents 1..3
    // are filled and the box ends with 0 free and a fill of 3.
    gFloorState.genItemIndex = 0;
    gFloorState.itemGenClass = ContentClass(box.kind);
    GenerateRandomItem();
    contents[i] = gFloorState.floorItems[0];
  }
  gFloorState.floorItems[0] = ItemRecord{};
  box.containerFree = 0;
  box.containerFill = n;
  // A container built in the scratch record itself is put back after it.
  if (saved == 0) {
    gFloorState.floorItems[0] = box;
  } else {
    gFloorState.floorItems[saved].containerFree = 0;
    gFloorState.floorItems[saved].containerFill = n;
  }
  gFloorState.itemGenAltTable = 0;
  gFloorState.genItemIndex = saved;
}

void ScatterMonsterHouseItems() {
  gFloorState.monsterHouseSpawn = 1;
  // Each call lays an item or a trap, so twenty calls give about 12 items and 8 trap placements if
  // cells are found.
  for (int i = 0; i < 20; ++i) ScatterFloorItems(0, 0);
  gFloorState.monsterHouseSpawn = 0;
}

void ScatterSpecialFloorItems() {
  if (gHeroState.floor == 20 && gHeroState.area != 5) ScatterSingleWith(gFloorState.itemReqKind583);
  if (gHeroState.area == 2 && gHeroState.floor == 1 && gHubState.orderCount >= 1) {
    gFloorState.itemPlaceSingle = 1;
    const int orders = gHubState.orderCount < kOrderRecords - 1 ? gHubState.orderCount : kOrderRecords - 1;
    for (int k = 1; k <= orders; ++k) {
      // An index of 1 or more makes the placing step copy that order instead of generating an
      // item; it must return to 0 before anything else is scattered.
      gFloorState.orderDeliveryIndex = static_cast<uint8_t>(k);
      ScatterFloorItems(0, 0);
    }
    gFloorState.orderDeliveryIndex = 0;
    gFloorState.itemPlaceSingle = 0;
    // Cleared only after the loop, since the placing step refuses an index above orderCount. With
    // the count at 0, entering this floor again delivers nothing.
    gHubState.orderCount = 0;
  }
  if (gHeroState.area == 3 && gHeroState.floor == 99 && gHubState.deepDungeonCleared >= 1) ScatterSingleWith(gFloorState.itemReqStarDisc);
  if (gHeroState.area == 4 && gHeroState.floor == 99) ScatterSingleWith(gFloorState.itemReqKind899);
}

void PlaceItemsAtMarkedCells() {
  // Single mode makes each call lay one item; without it every marked cell would start a batch
  // over the whole record list.
  gFloorState.itemPlaceSingle = 1;
  gFloorState.itemPlaceAtCell = 1;
  gFloorState.itemGenShopWares = 1;
  for (int y = 0; y <= 37; ++y) {
    for (int x = 0; x <= 55; ++x) {
      const uint8_t mark = gFloorState.itemSpotMarks[GridIndex(x, y)];
      if (mark == 1) {
        ScatterFloorItems(x, y);
      } else if (mark == 2) {
        // Mark 2 is an item that is not for sale, so shop mode is off for this one call: its class
        // comes from the general table and it is not marked unpaid.
        gFloorState.itemGenShopWares = 0;
        ScatterFloorItems(x, y);
        gFloorState.itemGenShopWares = 1;
      }
    }
  }
  gFloorState.itemPlaceSingle = 0;
  gFloorState.itemPlaceAtCell = 0;
  gFloorState.itemGenShopWares = 0;
}
