#include "items/bag_fixture.h"

#include <cstring>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "items/bag.h"
#include "items/item_record.h"
#include "kit/kit.h"

void ResetItemWorld() {
  ClearFloorState();
  std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
  gItemState.inventoryCount = 0;
  gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedAbilitySlotMask = gItemState.equippedShotSlotMask = 0;
  gItemState.equippedAttackKind = gItemState.equippedDefenceKind = gItemState.equippedAbilityKind = gItemState.equippedShotKind = 0;
  gItemState.equippedShotSlot = 0;
  gItemState.attackBonus = gItemState.defenceBonus = gItemState.attackDiscBonus = gItemState.defenceDiscBonus = 0;
  gItemState.selItemSlot = 0;
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  gItemState.selItemKind = 0;
  gItemState.underfootItem = 0;
  gItemState.openContainer = gItemState.openContainerBagSlot = 0;
  gItemState.equipMode = 0;
  gItemState.listCursorY = 0;
  gItemState.itemListMode = 0;
  gFloorState.floorItemCount = 0;
  gItemState.freeFloorItemSlot = 0;
  gItemState.lastAllocatedFloorItem = 0;
  std::memset(gItemState.containers, 0, sizeof gItemState.containers);
  std::memset(gItemState.containerInUse, 0, sizeof gItemState.containerInUse);
  std::memset(gItemState.containerTitleIndex, 0, sizeof gItemState.containerTitleIndex);
  std::memset(gItemState.storageItems, 0, sizeof gItemState.storageItems);
  gItemState.bubbleItem = ItemRecord{};
  std::memset(gHubState.catalogue, 0, sizeof gHubState.catalogue);
  gHubState.orderCount = 0;
  std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
  gItemState.containerSlot = 0;
  gHeroState.heroX = gHeroState.heroY = 0;
  gHeroState.heroPrevX = gHeroState.heroPrevY = 0;
}

void MakeBag(const std::vector<BagItem>& items) {
  std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
  int slot = 0;
  for (const BagItem& b : items) {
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
