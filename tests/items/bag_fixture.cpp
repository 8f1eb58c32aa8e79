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
  std::memset(gInventory, 0, sizeof gInventory);
  gInventoryCount = 0;
  gEquippedAttackSlotMask = gEquippedDefenceSlotMask = gEquippedAbilitySlotMask = gEquippedShotSlotMask = 0;
  gEquippedAttackKind = gEquippedDefenceKind = gEquippedAbilityKind = gEquippedShotKind = 0;
  gEquippedShotSlot = 0;
  gAttackBonus = gDefenceBonus = gAttackDiscBonus = gDefenceDiscBonus = 0;
  gSelItemSlot = 0;
  gSelItemSource = 0;
  gSelFromFloor = 0;
  gSelItemKind = 0;
  gUnderfootItem = 0;
  gOpenContainer = gOpenContainerBagSlot = 0;
  gEquipMode = 0;
  gListCursorY = 0;
  gItemListMode = 0;
  gFloorItemCount = 0;
  gFreeFloorItemSlot = 0;
  gLastAllocatedFloorItem = 0;
  std::memset(gContainers, 0, sizeof gContainers);
  std::memset(gContainerInUse, 0, sizeof gContainerInUse);
  std::memset(gContainerTitleIndex, 0, sizeof gContainerTitleIndex);
  std::memset(gStorageItems, 0, sizeof gStorageItems);
  gBubbleItem = ItemRecord{};
  std::memset(gCatalogue, 0, sizeof gCatalogue);
  gOrderCount = 0;
  std::memset(gKindKnown, 0, sizeof gKindKnown);
  gContainerSlot = 0;
  gHeroX = gHeroY = 0;
  gHeroPrevX = gHeroPrevY = 0;
}

void MakeBag(const std::vector<BagItem>& items) {
  std::memset(gInventory, 0, sizeof gInventory);
  int slot = 0;
  for (const BagItem& b : items) {
    ItemRecord& r = gInventory[++slot];
    r.kind = b.kind;
    r.count = b.count;
    r.unpaid = b.unpaid;
  }
  gInventoryCount = slot;
}

std::vector<int> BagKinds() {
  std::vector<int> out;
  for (int i = 1; i <= gInventoryCount; ++i) out.push_back(gInventory[i].kind);
  return out;
}
