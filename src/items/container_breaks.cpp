// Breaking carried and thrown containers, using up counts of counted items,
// and using up the item that opened a choice.
#include "items/container_breaks.h"

#include <string_view>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "hero/after_move.h"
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
#include "stage/picture_seams.h"
#include "run/run_state.h"

namespace {

constexpr int kCopyDollKind = 853;
constexpr int kBreakFrames = 7;
constexpr int kChargeBill = 50;

int32_t BasePrice(int kind) { return ItemKindAt(kind).price; }

// Unpaid goods used up go on the bill at their base price.
void BillBasePriceIfUnpaid(const ItemRecord& item) {
  if (item.unpaid == 0) return;
  AddToShopBill(BasePrice(item.kind));
  gMonsterState.shopBillChanged = 1;
}

// The containers whose contents are creatures: they let those out instead of
// spilling.
bool ReleasesCreatures(int kind) { return kind == 806 || kind == 851 || kind == 852; }

// Record r of the open container when it holds an item.
ItemRecord* OpenContainerRecord(int r) {
  if (!IsContainerBlock(gItemState.openContainer) || r < 1 || r > kContainerContentRecords) return nullptr;
  ItemRecord& record = gItemState.containers[gItemState.openContainer][r];
  return record.kind != 0 ? &record : nullptr;
}

// Puts a copy of `item` on the floor at (x, y) in a fresh record; false when
// no record is free (nothing is placed then).
bool LayFloorItem(const ItemRecord& item, int x, int y, int seen) {
  const int r = AllocFloorItemSlot();
  if (r == 0) return false;
  ItemRecord& f = gFloorState.floorItems[r];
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
    gMonsterState.shopBillChanged = 1;
  }
  gItemState.chargeUsedUp = 0;
  if (!IsCountedKind(item.kind) || item.count > 0) return false;
  PresentFrames(10);
  gItemState.selItemKind = item.kind;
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
    gItemState.inventory[0] = ItemRecord{};
    return;
  }
  gItemState.selItemSource = 0;
  gItemState.selItemSlot = s;
  RemoveSelectedItem();
}

}  // namespace

bool ReleaseContainerContents(const ItemRecord& container, int x, int y, int seen) {
  ItemRecord* contents = ContainerContents(container);
  int fill = container.containerFill;
  if (fill < 0) fill = 0;
  if (fill > kContainerContentRecords) fill = kContainerContentRecords;
  bool anything = false;
  const int savedMonster = gFloorState.currentMonster;
  auto spawnAt = [&]() {
    SpawnMonster(SPAWN_MODE_AT_OR_NEAR_CELL, x, y);
    if (gFloorState.spawnSucceeded != 0) anything = true;
  };
  if (container.kind == 806 || container.kind == 852) {
    int n = container.containerFree - container.containerFill;
    if (n > kContainerContentRecords) n = kContainerContentRecords;
    for (int i = 0; i < n; ++i) {
      if (container.kind == 806) gFloorState.spawnReqLanding = 1;
      if (container.kind == 852) gFloorState.spawnReqAbilityC = 1;
      spawnAt();
      gFloorState.spawnReqLanding = 0;
      gFloorState.spawnReqAbilityC = 0;
    }
  } else if (container.kind == 851) {
    for (int r = 1; contents != nullptr && r <= fill; ++r) {
      if (contents[r].special == 0) continue;
      gFloorState.spawnReqReleasedKind = contents[r].special;
      gFloorState.spawnReqReleasedLevel = contents[r].wear;
      spawnAt();
      gFloorState.spawnReqReleasedKind = 0;
      gFloorState.spawnReqReleasedLevel = 0;
    }
  } else {
    for (int r = 1; contents != nullptr && r <= fill; ++r) {
      if (contents[r].kind <= 0) continue;
      FindLandingCellFrom(x, y);
      if (gItemState.dropCellFound == 0 || !InGrid(gItemState.dropCellX, gItemState.dropCellY)) break;
      if (!LayFloorItem(contents[r], gItemState.dropCellX, gItemState.dropCellY, seen)) break;
      anything = true;
    }
  }
  gFloorState.currentMonster = savedMonster;
  return anything;
}

void BreakContainerAtHero(int slot) {
  gHeroState.flightX = gHeroState.heroX;
  gHeroState.flightY = gHeroState.heroY;
  gItemState.dropCellX = gHeroState.heroX;
  gItemState.dropCellY = gHeroState.heroY;
  gItemState.selItemSlot = slot;
  gItemState.breakCallerRemoves = 1;
  BreakCarriedContainer();
  gItemState.breakCallerRemoves = 0;
}

void BreakCarriedContainer() {
  // Slot 0: the container underfoot, thrown from its work copy.
  const int s = gItemState.selItemSlot;
  if (s < 0 || s > CarriedItemCount() || !IsContainerKind(gItemState.inventory[s].kind)) return;
  const ItemRecord container = gItemState.inventory[s];
  const int k = container.kind;
  // The spill starts where the caller put the drop cell.
  const int dropX = gItemState.dropCellX;
  const int dropY = gItemState.dropCellY;
  // 1. The container itself is billed; its contents stay unpaid where they land.
  if (container.unpaid != 0) AddToShopBill(BasePrice(k) + (k != 800 ? container.containerFree * 100LL : 0));
  // 2.
  gItemState.throwHit = 0;
  gItemState.throwHitWall = 0;
  gEffectState.thrownItemOn = 0;
  gEffectState.throwFlashFrame = 0;
  // 3. A thrown copy doll comes alive.
  if (gItemState.breakCallerRemoves == 0 && k == kCopyDollKind) {
    RemoveBrokenContainer(s);
    TraceItemMove("SpawnMonsterWithAppearAnimation");
    SpawnMonsterWithAppearAnimation();
    gPictureSeams.buildMiniMap();
    PresentFrames(3);
    UseTurn();
    return;
  }
  // 4. The picture of the break.
  PlayItemSound(k);
  gEffectState.overlaySelector = 1;
  gEffectState.landingItemKind = k;
  gEffectState.fxTargetX = gHeroState.flightX;
  gEffectState.fxTargetY = gHeroState.flightY;
  for (int frame = 1; frame <= kBreakFrames; ++frame) {
    gEffectState.landingFxStep = frame;
    PresentFrame();
  }
  gEffectState.overlaySelector = 0;
  gEffectState.landingFxStep = 0;
  // 5, 6. The contents spill, or the creatures come out at the break cell.
  if (ReleasesCreatures(k)) {
    ReleaseContainerContents(container, gHeroState.flightX, gHeroState.flightY, 1);
  } else {
    ReleaseContainerContents(container, dropX, dropY, 1);
    MarkNearbyItemsSeen();
  }
  // 7.
  gPictureSeams.buildMiniMap();
  if (gItemState.breakCallerRemoves == 1) return;
  RemoveBrokenContainer(s);
  PresentFrames(3);
  UseTurn();
}

void UseChargeOfCarriedItem() {
  if (gItemState.selItemSource == 1) {
    UseChargeOfContainedItem();
    return;
  }
  const int s = gItemState.selItemSlot;
  if (s < 1 || s > CarriedItemCount()) return;
  if (!UseOneCount(gItemState.inventory[s])) return;
  gItemState.chargeUsedUp = 1;
  if ((static_cast<uint32_t>(gItemState.equippedShotSlotMask) & BagSlotBit(s)) != 0) {
    RestoreAreaTrack();
    gItemState.equippedShotSlotMask = 0;
    gItemState.equippedShotSlot = 0;
    gItemState.equippedShotKind = 0;
  }
  RemoveSelectedItem();
}

void UseChargeOfFloorItem(int index) {
  if (index < 1 || index >= kMaxFloorItems || gFloorState.floorItems[index].kind == 0) return;
  if (!UseOneCount(gFloorState.floorItems[index])) return;
  gItemState.chargeUsedUp = 1;
  ClearFloorItem(index);
}

void UseChargeOfContainedItem() {
  ItemRecord* record = OpenContainerRecord(gItemState.selItemSlot);
  if (record == nullptr) return;
  if (UseOneCount(*record)) {
    gItemState.selItemSource = 1;
    RemoveSelectedItem();
  }
}

void ConsumeSelectedItem() {
  if (gItemState.selFromFloor == 1) {
    BillBasePriceIfUnpaid(gItemState.inventory[0]);
    ClearFloorItem(FloorItemAt(gHeroState.heroX, gHeroState.heroY));
  }
  if (gItemState.chooserFromContainer == 1) {
    gItemState.selItemSource = 1;
    gItemState.selItemSlot = gItemState.itemActionSlot;
    if (ItemRecord* record = OpenContainerRecord(gItemState.itemActionSlot)) {
      BillBasePriceIfUnpaid(*record);
      RemoveSelectedItem();
    }
  } else if (gItemState.selFromFloor != 1) {
    gItemState.selItemSource = 0;
    gItemState.selItemSlot = gItemState.itemActionSlot;
    if (gItemState.itemActionSlot < gItemState.chosenItemSlot) gItemState.chosenItemSlot -= 1;
    if (gItemState.itemActionSlot >= 1 && gItemState.itemActionSlot <= CarriedItemCount()) {
      BillBasePriceIfUnpaid(gItemState.inventory[gItemState.itemActionSlot]);
      RemoveSelectedItem();
    }
  }
  gItemState.chooserFromContainer = 0;
  gItemState.selFromFloor = 0;
  gItemState.selItemSource = 0;
}
