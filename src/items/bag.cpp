#include "items/bag.h"

#include "audio/music.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/equipment.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "kit/cp932.h"
#include "kit/kit.h"

namespace {

// The four masks, in no particular order.
int32_t* const kMasks[4] = {&gEquippedAttackSlotMask, &gEquippedDefenceSlotMask, &gEquippedAbilitySlotMask,
                            &gEquippedShotSlotMask};

bool HasBit(int32_t mask, int slot) { return (static_cast<uint32_t>(mask) & BagSlotBit(slot)) != 0; }

bool IsCarriedSlot(int slot) { return slot >= 1 && slot <= CarriedItemCount(); }

// Moves the bit of slot `from` to slot `to` in every mask that holds it.
void MoveMaskBit(int from, int to) {
  for (int32_t* mask : kMasks) {
    if (!HasBit(*mask, from)) continue;
    const uint32_t m = (static_cast<uint32_t>(*mask) & ~BagSlotBit(from)) | BagSlotBit(to);
    *mask = static_cast<int32_t>(m);
  }
}

void SetShotSlotFromMask() {
  for (int i = 1; i <= CarriedItemCount(); ++i) {
    if (HasBit(gEquippedShotSlotMask, i)) {
      gEquippedShotSlot = i;
      return;
    }
  }
}

// Removes bag slot s and closes the gap; the later items' mask bits move up
// with them.
void RemoveBagSlot(int s) {
  if (!IsCarriedSlot(s)) return;
  const int oldCount = CarriedItemCount();
  gInventory[s] = ItemRecord{};
  bool copying = false;
  for (int i = 1; i <= oldCount; ++i) {
    if (!copying && gInventory[i].kind == 0) {
      --gInventoryCount;
      copying = true;
    }
    if (!copying) continue;
    gInventory[i] = gInventory[i + 1];
    MoveMaskBit(i + 1, i);
  }
  SetShotSlotFromMask();
}


// One sorting pass: which slots are its members, and when two members stand
// strictly out of order.
enum SortPass {
  PASS_CONTAINERS,
  PASS_COMICS_AND_LATE_CONSUMABLES,
  PASS_CONSUMABLES,
  PASS_FOOD,
  PASS_USABLE_DISCS,
  PASS_COUNTED,
  PASS_EQUIP_DISCS,
  PASS_WORN_SHOT,
  PASS_WORN_ABILITY,
  PASS_WORN_DEFENCE,
  PASS_WORN_ATTACK,
};

bool InPass(SortPass pass, int slot) {
  const int k = gInventory[slot].kind;
  switch (pass) {
    case PASS_CONTAINERS: return IsContainerKind(k);
    case PASS_COMICS_AND_LATE_CONSUMABLES: return IsComicKind(k) || (k >= 750 && k <= 799);
    case PASS_CONSUMABLES: return k >= 700 && k <= 749;
    case PASS_FOOD: return IsFoodKind(k);
    case PASS_USABLE_DISCS: return IsUsableDiscKind(k);
    case PASS_COUNTED: return IsCountedKind(k);
    case PASS_EQUIP_DISCS: return IsEquipDiscKind(k);
    case PASS_WORN_SHOT: return HasBit(gEquippedShotSlotMask, slot);
    case PASS_WORN_ABILITY: return HasBit(gEquippedAbilitySlotMask, slot);
    case PASS_WORN_DEFENCE: return HasBit(gEquippedDefenceSlotMask, slot);
    case PASS_WORN_ATTACK: return HasBit(gEquippedAttackSlotMask, slot);
  }
  return false;
}

// Two members of one group: identified kinds first by ascending kind, then
// the unidentified ones by ascending kind.
bool MembersInOrder(SortPass pass, int a, int b) {
  const int ka = gInventory[a].kind;
  const int kb = gInventory[b].kind;
  if (pass == PASS_COMICS_AND_LATE_CONSUMABLES) {
    if (IsComicKind(ka) != IsComicKind(kb)) return IsComicKind(ka);
    return ka <= kb;
  }
  if (pass >= PASS_WORN_SHOT) return true;
  const bool knownA = KindKnown(ka);
  const bool knownB = KindKnown(kb);
  if (knownA != knownB) return knownA;
  return ka <= kb;
}

bool OutOfOrder(SortPass pass, int a, int b) {
  const bool inA = InPass(pass, a);
  const bool inB = InPass(pass, b);
  if (inA != inB) return inB;
  if (!inA) return false;
  return !MembersInOrder(pass, a, b);
}

void RunSortPass(SortPass pass) {
  const int count = CarriedItemCount();
  int a = 1;
  while (a < count) {
    if (OutOfOrder(pass, a, a + 1)) {
      SwapInventoryRecords(a, a + 1);
      a = 1;
    } else {
      ++a;
    }
  }
}

}  // namespace

int CarriedItemCount() {
  if (gInventoryCount < 0) return 0;
  return gInventoryCount < kBagCapacity ? gInventoryCount : kBagCapacity;
}

bool BagSlotWorn(int slot) {
  const uint32_t worn = static_cast<uint32_t>(gEquippedAttackSlotMask) |
                        static_cast<uint32_t>(gEquippedDefenceSlotMask) |
                        static_cast<uint32_t>(gEquippedAbilitySlotMask) | static_cast<uint32_t>(gEquippedShotSlotMask);
  return (worn & BagSlotBit(slot)) != 0;
}

int DrawBagSlotWhere(int tries, bool (*accept)(int slot)) {
  const int count = CarriedItemCount();
  if (count <= 0) return 0;
  for (int i = 0; i < tries; ++i) {
    const int slot = GetRand(count - 1) + 1;
    if (accept(slot)) return slot;
  }
  return 0;
}

int DrawUnwornBagSlot(int tries) {
  return DrawBagSlotWhere(tries, [](int slot) { return !BagSlotWorn(slot); });
}

uint32_t BagSlotBit(int slot) {
  if (slot < 1 || slot > kBagCapacity) return 0;
  return uint32_t{1} << slot;
}

int FindSlotByEquipMask(int32_t mask) {
  for (int i = 1; i <= CarriedItemCount(); ++i)
    if (HasBit(mask, i)) return i;
  return CarriedItemCount() + 1;
}

bool TakeSlotOutOfItsRoles(int s) {
  if (BagSlotBit(s) == 0) return false;
  bool worn = false;
  if (HasBit(gEquippedAttackSlotMask, s)) {
    TakeBackAttackShare();
    gEquippedAttackSlotMask = 0;
    RecomputeEquipmentEffects();
    worn = true;
  }
  if (HasBit(gEquippedDefenceSlotMask, s)) {
    TakeBackDefenceShare();
    gEquippedDefenceSlotMask = 0;
    RecomputeEquipmentEffects();
    worn = true;
  }
  if (HasBit(gEquippedShotSlotMask, s)) {
    gEquippedShotSlotMask = 0;
    gEquippedShotSlot = 0;
    gEquippedShotKind = 0;
    RecomputeEquipmentEffects();
    worn = true;
  }
  if (HasBit(gEquippedAbilitySlotMask, s)) {
    gEquippedAbilitySlotMask = 0;
    gEquippedAbilityKind = 0;
    RecomputeEquipmentEffects();
    worn = true;
  }
  return worn;
}

void UnequipSelectedItem() {
  if (TakeSlotOutOfItsRoles(gSelItemSlot)) RestoreAreaTrack();
}

void ToggleEquipOfSelectedSlot() {
  if (gSelItemSource != 0) {
    RemoveSelectedItem();
    return;
  }
  const int k = gSelItemKind;
  const int s = gSelItemSlot;
  if (!IsCarriedSlot(s)) return;
  int32_t* modeMask = nullptr;
  if (gEquipMode == 1) modeMask = &gEquippedAttackSlotMask;
  if (gEquipMode == 2) modeMask = &gEquippedDefenceSlotMask;
  if (gEquipMode == 3) modeMask = &gEquippedAbilitySlotMask;

  if (IsEquipDiscKind(k) && modeMask != nullptr && HasBit(*modeMask, s)) {
    *modeMask = 0;
    return;
  }
  if (IsShotKind(k) && HasBit(gEquippedShotSlotMask, s)) {
    gEquippedShotSlotMask = 0;
    gEquippedShotSlot = 0;
    gEquippedShotKind = 0;
    return;
  }
  if (IsEquipDiscKind(k) && modeMask != nullptr) {
    *modeMask = static_cast<int32_t>(BagSlotBit(s));
    return;
  }
  if (IsShotKind(k)) {
    gEquippedShotSlot = s;
    gEquippedShotKind = k;
    gEquippedShotSlotMask = static_cast<int32_t>(BagSlotBit(s));
    return;
  }
  RemoveSelectedItem();
}

void RemoveSelectedItem() {
  if (gSelItemSource == 1) {
    RemoveSelectedItemFromContainer();
    return;
  }
  const int s = gSelItemSlot;
  if (!IsCarriedSlot(s)) return;
  // A worn item leaves its role before it leaves the bag, so no mask keeps a
  // bit for the item that moves into its slot.
  for (int32_t* mask : kMasks) {
    if (HasBit(*mask, s)) {
      UnequipSelectedItem();
      break;
    }
  }
  RemoveBagSlot(s);
}

void RemoveSelectedItemFromContainer() {
  const int b = gOpenContainerBagSlot;
  if (b < 0 || b > CarriedItemCount()) return;
  ItemRecord& container = gInventory[b];
  if (!IsContainerBlock(gOpenContainer)) return;
  ItemRecord* contents = gContainers[gOpenContainer];
  const int r = gSelItemSlot;
  if (r < 1 || r > kContainerContentRecords) return;

  contents[r] = ItemRecord{};
  int fill = container.containerFill;
  if (fill < 0) fill = 0;
  if (fill > kContainerContentRecords) fill = kContainerContentRecords;
  bool copying = false;
  for (int i = 1; i <= fill; ++i) {
    if (!copying && contents[i].kind == 0) copying = true;
    if (!copying) continue;
    contents[i] = i < kContainerContentRecords ? contents[i + 1] : ItemRecord{};
  }
  if (copying && fill < kContainerContentRecords) contents[fill + 1] = ItemRecord{};
  container.containerFree += 1;
  container.containerFill -= 1;

  if (b != 0) return;
  // The container lies underfoot: its floor record follows the work copy. The
  // kind-579 DISC has already carried the hero off the container's cell.
  const int x = gSelItemKind == 579 ? gHeroPrevX : gHeroX;
  const int y = gSelItemKind == 579 ? gHeroPrevY : gHeroY;
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return;
  const int f = gFloorItemGrid[GridIndex(x, y)];
  if (f < 1 || f >= kMaxFloorItems) return;
  ItemRecord& floor = gFloorItems[f];
  const ItemRecord& work = gInventory[0];
  floor.kind = work.kind;
  floor.count = work.count;
  floor.plus = work.plus;
  floor.freeCapacity = work.freeCapacity;
  floor.containerIndex = work.containerIndex;
  floor.containerFree = work.containerFree;
  floor.containerFill = work.containerFill;
  floor.unpaid = work.unpaid;
  floor.curse = work.curse;
  floor.star = work.star;
  floor.identified = work.identified;
  floor.special = work.special;
  floor.genValue = work.genValue;
  floor.reserved68 = work.reserved68;
  floor.wear = work.wear;
}

void MergeCarriedStacks() {
  bool merged = true;
  while (merged) {
    merged = false;
    const int count = CarriedItemCount();
    for (int i = 1; i <= count && !merged; ++i) {
      for (int j = 2; j <= count && !merged; ++j) {
        const ItemRecord& a = gInventory[i];
        const ItemRecord& b = gInventory[j];
        if (i == j || !IsCountedKind(a.kind) || a.kind != b.kind) continue;
        if (a.unpaid != 0 || b.unpaid != 0) continue;
        int total = gInventory[i].count + gInventory[j].count;
        if (total >= 99) total = 99;
        gInventory[i].count = total;
        if (HasBit(gEquippedShotSlotMask, j)) gEquippedShotSlotMask = static_cast<int32_t>(BagSlotBit(i));
        RemoveBagSlot(j);
        merged = true;
      }
    }
  }
  gSelItemSlot = 1;
  gListCursorY = kListFirstRowY;
}

void SortInventory() {
  MergeCarriedStacks();
  if (CarriedItemCount() == 1) return;
  static constexpr SortPass kPasses[] = {
      PASS_CONTAINERS, PASS_COMICS_AND_LATE_CONSUMABLES, PASS_CONSUMABLES, PASS_FOOD,
      PASS_USABLE_DISCS, PASS_COUNTED, PASS_EQUIP_DISCS, PASS_WORN_SHOT,
      PASS_WORN_ABILITY, PASS_WORN_DEFENCE, PASS_WORN_ATTACK,
  };
  for (SortPass pass : kPasses) RunSortPass(pass);
  gEquippedShotSlot = 0;
  SetShotSlotFromMask();
  gItemListMode = 1;
}

void SwapInventoryRecords(int a, int b) {
  if (BagSlotBit(a) == 0 || BagSlotBit(b) == 0 || a == b) return;
  ItemRecord held = gInventory[a];
  CopyItemExceptFloorFields(gInventory[a], gInventory[b]);
  CopyItemExceptFloorFields(gInventory[b], held);
  for (int32_t* mask : kMasks) {
    const bool bitA = HasBit(*mask, a);
    const bool bitB = HasBit(*mask, b);
    if (bitA == bitB) continue;
    uint32_t m = static_cast<uint32_t>(*mask) & ~(BagSlotBit(a) | BagSlotBit(b));
    m |= bitA ? BagSlotBit(b) : BagSlotBit(a);
    *mask = static_cast<int32_t>(m);
  }
}

ItemRecord* SelectedItemRecord() {
  if (gSelFromFloor == 1) return &gInventory[0];
  if (gSelItemSource == 1) {
    if (!IsContainerBlock(gOpenContainer) || gSelItemSlot < 1 || gSelItemSlot > kContainerContentRecords)
      return nullptr;
    return &gContainers[gOpenContainer][gSelItemSlot];
  }
  if (!IsCarriedSlot(gSelItemSlot)) return nullptr;
  return &gInventory[gSelItemSlot];
}

void LoadSelectedItemMirror(const ItemRecord& item) {
  gSelItemKind = gSelItemKind2 = item.kind;
  gSelItemCount = item.count;
  gSelItemPlus = item.plus;
  gSelItemCapacity = item.freeCapacity;
  gSelItemContainer = item.containerIndex;
  gSelItemFreePlaces = item.containerFree;
  gSelItemFill = item.containerFill;
  gSelItemUnpaid = item.unpaid;
  gSelItemCurse = item.curse;
  gSelItemStar = gSelItemStar2 = item.star;
  gSelItemIdentified = item.identified;
  gSelItemSpecial = item.special;
  gSelItemParam64 = item.genValue;
  gSelItemParam68 = item.reserved68;
  gSelItemParam72 = item.wear;
  gSelItemAbilityCount = item.abilityCount;
  int32_t* const abilities[10] = {&gSelItemAbility1, &gSelItemAbility2, &gSelItemAbility3, &gSelItemAbility4,
                                  &gSelItemAbility5, &gSelItemAbility6, &gSelItemAbility7, &gSelItemAbility8,
                                  &gSelItemAbility9, &gSelItemAbility10};
  for (int i = 0; i < 10; ++i) *abilities[i] = item.abilities[i];
}

void WriteSelectedItemMirror(ItemRecord& to) {
  to.kind = gSelItemKind2;
  to.count = gSelItemCount;
  to.plus = gSelItemPlus;
  to.freeCapacity = gSelItemCapacity;
  to.containerIndex = gSelItemContainer;
  to.containerFree = gSelItemFreePlaces;
  to.containerFill = gSelItemFill;
  to.unpaid = gSelItemUnpaid;
  to.curse = gSelItemCurse;
  to.star = gSelItemStar2;
  to.identified = gSelItemIdentified;
  to.special = gSelItemSpecial;
  to.genValue = gSelItemParam64;
  to.reserved68 = gSelItemParam68;
  to.wear = gSelItemParam72;
  to.abilityCount = gSelItemAbilityCount;
  const int32_t abilities[10] = {gSelItemAbility1, gSelItemAbility2, gSelItemAbility3, gSelItemAbility4,
                                 gSelItemAbility5, gSelItemAbility6, gSelItemAbility7, gSelItemAbility8,
                                 gSelItemAbility9, gSelItemAbility10};
  for (int i = 0; i < 10; ++i) to.abilities[i] = abilities[i];
}

void SelectBagSlot(int slot, char* name, size_t bytes) {
  gSelItemSource = 0;
  gSelFromFloor = 0;
  gSelItemSlot = slot;
  LoadSelectedItemMirror(gInventory[slot]);
  gSelItemName[0] = '\0';
  FormatSelectedItemName();
  gSelItemName[kItemNameBytes - 1] = '\0';
  SjisCopy(name, bytes, gSelItemName);
}
