// Breaking carried and thrown containers, using up counts of counted items,
// and using up the item that opened a choice.
#include "items/container_breaks.h"

#include <string_view>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "effects/effects_state.h"  // up: starts the break's picture
#include "effects/small_overlays.h"  // up: ends the thrown item's pictures
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "hero/turn_cycle.h"
#include "items/bag.h"
#include "items/floor_moves.h"
#include "items/item_action.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "monsters/monster_levels.h"
#include "monsters/monsters_state.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change
#include "run/run_state.h"

uint8_t gBreakCallerRemoves = 0;
uint8_t gChargeUsedUp = 0;
int32_t gChosenItemSlot = 0;

namespace {

constexpr int kCopyDollKind = 853;
constexpr int kBreakFrames = 7;
constexpr int kChargeBill = 50;

int32_t BasePrice(int kind) { return ItemKindAt(kind).price; }

// Unpaid goods used up go on the bill at their base price.
void BillBasePriceIfUnpaid(const ItemRecord& item) {
  if (item.unpaid == 0) return;
  AddToShopBill(BasePrice(item.kind));
  gShopBillChanged = 1;
}

// The containers whose contents are creatures: they let those out instead of
// spilling.
bool ReleasesCreatures(int kind) { return kind == 806 || kind == 851 || kind == 852; }

// Record r of the open container when it holds an item.
ItemRecord* OpenContainerRecord(int r) {
  if (!IsContainerBlock(gOpenContainer) || r < 1 || r > kContainerContentRecords) return nullptr;
  ItemRecord& record = gContainers[gOpenContainer][r];
  return record.kind != 0 ? &record : nullptr;
}

// Puts a copy of `item` on the floor at (x, y) in a fresh record; false when
// no record is free (nothing is placed then).
bool LayFloorItem(const ItemRecord& item, int x, int y, int seen) {
  const int r = AllocFloorItemSlot();
  if (r == 0) return false;
  ItemRecord& f = gFloorItems[r];
  CopyItemExceptFloorFields(f, item);
  LayFloorItemOnCell(r, x, y);
  f.seen = seen;
  return true;
}

// One count of `item` used; true when the count is spent and the item (a
// counted kind) vanishes, with its message and its bill.
bool UseOneCount(ItemRecord& item) {
  item.count -= 1;
  if (item.unpaid != 0) {
    AddToShopBill(kChargeBill);
    gShopBillChanged = 1;
  }
  gChargeUsedUp = 0;
  if (!IsCountedKind(item.kind) || item.count > 0) return false;
  PresentFrames(10);
  gSelItemKind = item.kind;
  const std::string_view name = ItemCatalogueName(item.kind);
  PostMessageReplace(1, FormatItemText("%.*sは", static_cast<int>(name.size()), name.data()).c_str(),
                     "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した");
  BillBasePriceIfUnpaid(item);
  return true;
}

// The broken container leaves bag slot s (slot 0: the work copy of the one
// underfoot, whose floor record the throw has already cleared).
void RemoveBrokenContainer(int s) {
  if (s == 0) {
    gInventory[0] = ItemRecord{};
    return;
  }
  gSelItemSource = 0;
  gSelItemSlot = s;
  RemoveSelectedItem();
}

}  // namespace

bool ReleaseContainerContents(const ItemRecord& container, int x, int y, int seen) {
  ItemRecord* contents = ContainerContents(container);
  int fill = container.containerFill;
  if (fill < 0) fill = 0;
  if (fill > kContainerContentRecords) fill = kContainerContentRecords;
  bool anything = false;
  const int savedMonster = gCurrentMonster;
  auto spawnAt = [&]() {
    SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, x, y);
    if (gSpawnSucceeded != 0) anything = true;
  };
  if (container.kind == 806 || container.kind == 852) {
    int n = container.containerFree - container.containerFill;
    if (n > kContainerContentRecords) n = kContainerContentRecords;
    for (int i = 0; i < n; ++i) {
      if (container.kind == 806) gSpawnReqLanding = 1;
      if (container.kind == 852) gSpawnReqAbilityC = 1;
      spawnAt();
      gSpawnReqLanding = 0;
      gSpawnReqAbilityC = 0;
    }
  } else if (container.kind == 851) {
    for (int r = 1; contents != nullptr && r <= fill; ++r) {
      if (contents[r].special == 0) continue;
      gSpawnReqReleasedKind = contents[r].special;
      gSpawnReqReleasedLevel = contents[r].wear;
      spawnAt();
      gSpawnReqReleasedKind = 0;
      gSpawnReqReleasedLevel = 0;
    }
  } else {
    for (int r = 1; contents != nullptr && r <= fill; ++r) {
      if (contents[r].kind <= 0) continue;
      FindLandingCellFrom(x, y);
      if (gDropCellFound == 0 || !InGrid(gDropCellX, gDropCellY)) break;
      if (!LayFloorItem(contents[r], gDropCellX, gDropCellY, seen)) break;
      anything = true;
    }
  }
  gCurrentMonster = savedMonster;
  return anything;
}

void BreakContainerAtHero(int slot) {
  gFlightX = gHeroX;
  gFlightY = gHeroY;
  gDropCellX = gHeroX;
  gDropCellY = gHeroY;
  gSelItemSlot = slot;
  gBreakCallerRemoves = 1;
  BreakCarriedContainer();
  gBreakCallerRemoves = 0;
}

void BreakCarriedContainer() {
  // Slot 0: the container underfoot, thrown from its work copy.
  const int s = gSelItemSlot;
  if (s < 0 || s > CarriedItemCount() || !IsContainerKind(gInventory[s].kind)) return;
  const ItemRecord container = gInventory[s];
  const int k = container.kind;
  // The spill starts where the caller put the drop cell.
  const int dropX = gDropCellX;
  const int dropY = gDropCellY;
  // 1. The container itself is billed; its contents stay unpaid where they land.
  if (container.unpaid != 0) AddToShopBill(BasePrice(k) + (k != 800 ? container.containerFree * 100LL : 0));
  // 2.
  gThrowHit = 0;
  gThrowHitWall = 0;
  gThrownItemOn = 0;
  gThrowFlashFrame = 0;
  // 3. A thrown copy doll comes alive.
  if (gBreakCallerRemoves == 0 && k == kCopyDollKind) {
    RemoveBrokenContainer(s);
    TraceItemMove("SpawnMonsterWithAppearAnimation");
    SpawnMonsterWithAppearAnimation();
    BuildMiniMap();
    PresentFrames(3);
    UseTurn();
    return;
  }
  // 4. The picture of the break.
  PlayItemSound(k);
  gOverlaySelector = 1;
  gLandingItemKind = k;
  gFxTargetX = gFlightX;
  gFxTargetY = gFlightY;
  for (int frame = 1; frame <= kBreakFrames; ++frame) {
    gLandingFxStep = frame;
    PresentFrame();
  }
  gOverlaySelector = 0;
  gLandingFxStep = 0;
  // 5, 6. The contents spill, or the creatures come out at the break cell.
  if (ReleasesCreatures(k)) {
    ReleaseContainerContents(container, gFlightX, gFlightY, 1);
  } else {
    ReleaseContainerContents(container, dropX, dropY, 1);
    MarkNearbyItemsSeen();
  }
  // 7.
  BuildMiniMap();
  if (gBreakCallerRemoves == 1) return;
  RemoveBrokenContainer(s);
  PresentFrames(3);
  UseTurn();
}

void UseChargeOfCarriedItem() {
  if (gSelItemSource == 1) {
    UseChargeOfContainedItem();
    return;
  }
  const int s = gSelItemSlot;
  if (s < 1 || s > CarriedItemCount()) return;
  if (!UseOneCount(gInventory[s])) return;
  gChargeUsedUp = 1;
  if ((static_cast<uint32_t>(gEquippedShotSlotMask) & BagSlotBit(s)) != 0) {
    RestoreAreaTrack();
    gEquippedShotSlotMask = 0;
    gEquippedShotSlot = 0;
    gEquippedShotKind = 0;
  }
  RemoveSelectedItem();
}

void UseChargeOfFloorItem(int index) {
  if (index < 1 || index >= kMaxFloorItems || gFloorItems[index].kind == 0) return;
  if (!UseOneCount(gFloorItems[index])) return;
  gChargeUsedUp = 1;
  ClearFloorItem(index);
}

void UseChargeOfContainedItem() {
  ItemRecord* record = OpenContainerRecord(gSelItemSlot);
  if (record == nullptr) return;
  if (UseOneCount(*record)) {
    gSelItemSource = 1;
    RemoveSelectedItem();
  }
}

void ConsumeSelectedItem() {
  if (gSelFromFloor == 1) {
    BillBasePriceIfUnpaid(gInventory[0]);
    ClearFloorItem(FloorItemAt(gHeroX, gHeroY));
  }
  if (gChooserFromContainer == 1) {
    gSelItemSource = 1;
    gSelItemSlot = gItemActionSlot;
    if (ItemRecord* record = OpenContainerRecord(gItemActionSlot)) {
      BillBasePriceIfUnpaid(*record);
      RemoveSelectedItem();
    }
  } else if (gSelFromFloor != 1) {
    gSelItemSource = 0;
    gSelItemSlot = gItemActionSlot;
    if (gItemActionSlot < gChosenItemSlot) gChosenItemSlot -= 1;
    if (gItemActionSlot >= 1 && gItemActionSlot <= CarriedItemCount()) {
      BillBasePriceIfUnpaid(gInventory[gItemActionSlot]);
      RemoveSelectedItem();
    }
  }
  gChooserFromContainer = 0;
  gSelFromFloor = 0;
  gSelItemSource = 0;
}
