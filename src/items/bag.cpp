/*
 * Keeps the hero's bag and its four equipment masks in step while items are worn, used up,
 * removed, merged and sorted. A mask names a slot and not an item, so whatever moves a record must
 * move its bit as well; RemoveBagSlot and SwapInventoryRecords do both, and merging and sorting
 * are built on them. The selection fields in gItemState decide what the toggle and remove routines
 * act on, in the bag or in an open container. The mirror functions copy a record into the
 * selection globals and back.
 */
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
int32_t* const kMasks[4] = {&gItemState.equippedAttackSlotMask, &gItemState.equippedDefenceSlotMask, &gItemState.equippedAbilitySlotMask,
                            &gItemState.equippedShotSlotMask};

// A slot outside 1..20 has bit 0 and so tests false, which lets callers pass slot 0 or a slot past
// the end.
bool HasBit(int32_t mask, int slot) { return (static_cast<uint32_t>(mask) & BagSlotBit(slot)) != 0; }

// False for slot 0, the work copy, and for every slot when the bag is empty.
bool IsCarriedSlot(int slot) { return slot >= 1 && slot <= CarriedItemCount(); }

// Moves the bit of slot `from` to slot `to` in every mask that holds it.
void MoveMaskBit(int from, int to) {
  for (int32_t* mask : kMasks) {
    if (!HasBit(*mask, from)) continue;
    // Clears the old bit and sets the new one: a mask of 16 (slot 4) moved to slot 3 becomes 8.
    const uint32_t m = (static_cast<uint32_t>(*mask) & ~BagSlotBit(from)) | BagSlotBit(to);
    *mask = static_cast<int32_t>(m);
  }
}

// Finds the shooting stack's slot number again after slots have moved. When no carried slot
// matches, equippedShotSlot keeps its old value, so a caller that needs 0 must set it first.
void SetShotSlotFromMask() {
  for (int i = 1; i <= CarriedItemCount(); ++i) {
    if (HasBit(gItemState.equippedShotSlotMask, i)) {
      gItemState.equippedShotSlot = i;
      return;
    }
  }
}

// Removes bag slot s and closes the gap; the later items' mask bits move up
// with them.
void RemoveBagSlot(int s) {
  if (!IsCarriedSlot(s)) return;
  // Taken before the count drops, so the loop still reaches the old last slot and overwrites it
  // with the empty record behind it.
  const int oldCount = CarriedItemCount();
  // The zeroed kind is the mark by which the loop below finds the gap.
  gItemState.inventory[s] = ItemRecord{};
  bool copying = false;
  for (int i = 1; i <= oldCount; ++i) {
    if (!copying && gItemState.inventory[i].kind == 0) {
      // The copying flag makes this happen once per removal, however many records follow.
      --gItemState.inventoryCount;
      copying = true;
    }
    if (!copying) continue;
    // Removing slot 2 of 4 copies 3 to 2, 4 to 3 and the empty 5 to 4. With a full bag the last
    // copy reads record 21, which must exist and be empty.
    gItemState.inventory[i] = gItemState.inventory[i + 1];
    MoveMaskBit(i + 1, i);
  }
  SetShotSlotFromMask();
}

// One sorting pass: which slots are its members, and when two members stand
// strictly out of order.
enum SortPass {
  // The worn passes must stay last in this list, because MembersInOrder recognises them by
  // comparing with PASS_WORN_SHOT. The order in which passes run is set in SortInventory.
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

// One item can belong to several passes: a worn attack DISC is a member of the equipment DISC pass
// and of the worn attack pass, and the pass that runs later decides its place.
bool InPass(SortPass pass, int slot) {
  const int k = gItemState.inventory[slot].kind;
  switch (pass) {
    case PASS_CONTAINERS: return IsContainerKind(k);
    case PASS_COMICS_AND_LATE_CONSUMABLES: return IsComicKind(k) || (k >= 750 && k <= 799);
    case PASS_CONSUMABLES: return k >= 700 && k <= 749;
    case PASS_FOOD: return IsFoodKind(k);
    case PASS_USABLE_DISCS: return IsUsableDiscKind(k);
    case PASS_COUNTED: return IsCountedKind(k);
    case PASS_EQUIP_DISCS: return IsEquipDiscKind(k);
    case PASS_WORN_SHOT: return HasBit(gItemState.equippedShotSlotMask, slot);
    case PASS_WORN_ABILITY: return HasBit(gItemState.equippedAbilitySlotMask, slot);
    case PASS_WORN_DEFENCE: return HasBit(gItemState.equippedDefenceSlotMask, slot);
    case PASS_WORN_ATTACK: return HasBit(gItemState.equippedAttackSlotMask, slot);
  }
  return false;
}

// Two members of one group: identified kinds first by ascending kind, then
// the unidentified ones by ascending kind.
bool MembersInOrder(SortPass pass, int a, int b) {
  const int ka = gItemState.inventory[a].kind;
  const int kb = gItemState.inventory[b].kind;
  if (pass == PASS_COMICS_AND_LATE_CONSUMABLES) {
    // Any comic goes before any 750-799 consumable, whatever their numbers; identification plays
    // no part in this group.
    if (IsComicKind(ka) != IsComicKind(kb)) return IsComicKind(ka);
    return ka <= kb;
  }
  // A mask holds at most one bit, so a worn pass has at most one member and nothing to order.
  if (pass >= PASS_WORN_SHOT) return true;
  const bool knownA = KindKnown(ka);
  const bool knownB = KindKnown(kb);
  if (knownA != knownB) return knownA;
  // Equal kinds count as in order. With a strict comparison two equal neighbours would be swapped
  // back and forth and RunSortPass would not end.
  return ka <= kb;
}

bool OutOfOrder(SortPass pass, int a, int b) {
  const bool inA = InPass(pass, a);
  const bool inB = InPass(pass, b);
  // A member directly behind a non-member is out of order, which is what carries members to the
  // front. Two non-members are left alone, so the result of earlier passes survives among them.
  if (inA != inB) return inB;
  if (!inA) return false;
  return !MembersInOrder(pass, a, b);
}

// Swaps neighbours and starts again from slot 1 after each swap. With a member only in slot 3, it
// swaps 2 and 3, then 1 and 2, and the two others keep their order. The loop ends because each
// swap removes one wrongly ordered pair.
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

// Loops over the bag use this instead of the raw count, so a count of 25 stops at slot 20 and a
// negative one gives no slots.
int CarriedItemCount() {
  if (gItemState.inventoryCount < 0) return 0;
  return gItemState.inventoryCount < kBagCapacity ? gItemState.inventoryCount : kBagCapacity;
}

bool BagSlotWorn(int slot) {
  const uint32_t worn = static_cast<uint32_t>(gItemState.equippedAttackSlotMask) |
                        static_cast<uint32_t>(gItemState.equippedDefenceSlotMask) |
                        static_cast<uint32_t>(gItemState.equippedAbilitySlotMask) | static_cast<uint32_t>(gItemState.equippedShotSlotMask);
  return (worn & BagSlotBit(slot)) != 0;
}

int DrawBagSlotWhere(int tries, bool (*accept)(int slot)) {
  const int count = CarriedItemCount();
  // Also keeps GetRand from being called with -1.
  if (count <= 0) return 0;
  for (int i = 0; i < tries; ++i) {
    const int slot = GetRand(count - 1) + 1;
    if (accept(slot)) return slot;
  }
  // Slots can be drawn repeatedly, so 0 does not prove that no acceptable slot exists.
  return 0;
}

int DrawUnwornBagSlot(int tries) {
  return DrawBagSlotWhere(tries, [](int slot) { return !BagSlotWorn(slot); });
}

uint32_t BagSlotBit(int slot) {
  if (slot < 1 || slot > kBagCapacity) return 0;
  // Bit 0 stays unused: slot 1 gives 2, slot 3 gives 8, and slot 20 still fits a signed 32-bit
  // mask.
  return uint32_t{1} << slot;
}

int FindSlotByEquipMask(int32_t mask) {
  for (int i = 1; i <= CarriedItemCount(); ++i)
    if (HasBit(mask, i)) return i;
  // One past the last item, so a comparison with a carried slot fails when the role is empty.
  return CarriedItemCount() + 1;
}

// Handles each role in turn and leaves the record itself in the bag. Setting a whole mask to 0 is
// enough because it holds no other slot's bit.
bool TakeSlotOutOfItsRoles(int s) {
  if (BagSlotBit(s) == 0) return false;
  bool worn = false;
  if (HasBit(gItemState.equippedAttackSlotMask, s)) {
    TakeBackAttackShare();
    gItemState.equippedAttackSlotMask = 0;
    RecomputeEquipmentEffects();
    worn = true;
  }
  if (HasBit(gItemState.equippedDefenceSlotMask, s)) {
    TakeBackDefenceShare();
    gItemState.equippedDefenceSlotMask = 0;
    RecomputeEquipmentEffects();
    worn = true;
  }
  if (HasBit(gItemState.equippedShotSlotMask, s)) {
    // Mask, slot and kind describe the same worn stack and must be cleared together.
    gItemState.equippedShotSlotMask = 0;
    gItemState.equippedShotSlot = 0;
    gItemState.equippedShotKind = 0;
    RecomputeEquipmentEffects();
    worn = true;
  }
  if (HasBit(gItemState.equippedAbilitySlotMask, s)) {
    gItemState.equippedAbilitySlotMask = 0;
    gItemState.equippedAbilityKind = 0;
    RecomputeEquipmentEffects();
    worn = true;
  }
  return worn;
}

void UnequipSelectedItem() {
  // The music is touched only if the slot was really worn.
  if (TakeSlotOutOfItsRoles(gItemState.selItemSlot)) RestoreAreaTrack();
}

void ToggleEquipOfSelectedSlot() {
  // Items outside the bag have no mask bit to toggle, so using one removes it.
  if (gItemState.selItemSource != 0) {
    RemoveSelectedItem();
    return;
  }
  const int k = gItemState.selItemKind;
  const int s = gItemState.selItemSlot;
  if (!IsCarriedSlot(s)) return;
  // Stays null for an equipMode other than 1 to 3; an equipment DISC then falls through to the
  // removal at the end.
  int32_t* modeMask = nullptr;
  if (gItemState.equipMode == 1) modeMask = &gItemState.equippedAttackSlotMask;
  if (gItemState.equipMode == 2) modeMask = &gItemState.equippedDefenceSlotMask;
  if (gItemState.equipMode == 3) modeMask = &gItemState.equippedAbilitySlotMask;

  if (IsEquipDiscKind(k) && modeMask != nullptr && HasBit(*modeMask, s)) {
    *modeMask = 0;
    return;
  }
  if (IsShotKind(k) && HasBit(gItemState.equippedShotSlotMask, s)) {
    gItemState.equippedShotSlotMask = 0;
    gItemState.equippedShotSlot = 0;
    gItemState.equippedShotKind = 0;
    return;
  }
  // The assignment replaces the whole mask, so putting on one DISC takes the former one out of
  // that role and the one-bit rule holds.
  if (IsEquipDiscKind(k) && modeMask != nullptr) {
    *modeMask = static_cast<int32_t>(BagSlotBit(s));
    return;
  }
  if (IsShotKind(k)) {
    gItemState.equippedShotSlot = s;
    gItemState.equippedShotKind = k;
    gItemState.equippedShotSlotMask = static_cast<int32_t>(BagSlotBit(s));
    return;
  }
  RemoveSelectedItem();
}

void RemoveSelectedItem() {
  if (gItemState.selItemSource == 1) {
    RemoveSelectedItemFromContainer();
    return;
  }
  const int s = gItemState.selItemSlot;
  if (!IsCarriedSlot(s)) return;
  // A worn item leaves its role before it leaves the bag, so no mask keeps a
  // bit for the item that moves into its slot.
  for (int32_t* mask : kMasks) {
    if (HasBit(*mask, s)) {
      // Works on selItemSlot, which is s here, and clears all its roles at once, so the first hit
      // is enough.
      UnequipSelectedItem();
      break;
    }
  }
  RemoveBagSlot(s);
}

void RemoveSelectedItemFromContainer() {
  const int b = gItemState.openContainerBagSlot;
  // Slot 0 is allowed, unlike in the bag routines, because the open container may be the one
  // underfoot.
  if (b < 0 || b > CarriedItemCount()) return;
  ItemRecord& container = gItemState.inventory[b];
  if (!IsContainerBlock(gItemState.openContainer)) return;
  ItemRecord* contents = gItemState.containers[gItemState.openContainer];
  // With a container open, selItemSlot counts records inside it and not bag slots.
  const int r = gItemState.selItemSlot;
  if (r < 1 || r > kContainerContentRecords) return;

  contents[r] = ItemRecord{};
  // The stored fill is held to 0..kContainerContentRecords so that the loop stays inside the
  // block.
  int fill = container.containerFill;
  if (fill < 0) fill = 0;
  if (fill > kContainerContentRecords) fill = kContainerContentRecords;
  bool copying = false;
  for (int i = 1; i <= fill; ++i) {
    if (!copying && contents[i].kind == 0) copying = true;
    if (!copying) continue;
    // The last record has no successor and is emptied instead of copied from beyond the block.
    contents[i] = i < kContainerContentRecords ? contents[i + 1] : ItemRecord{};
  }
  // With fill 3 and record 2 removed, record 3 moves to 2 and record 4 to 3; this clears record 4
  // behind them.
  if (copying && fill < kContainerContentRecords) contents[fill + 1] = ItemRecord{};
  // Free places and fill change by one in opposite directions, so their sum stays the same.
  container.containerFree += 1;
  container.containerFill -= 1;

  if (b != 0) return;
  // The container lies underfoot: its floor record follows the work copy. The
  // kind-579 DISC has already carried the hero off the container's cell.
  const int x = gItemState.selItemKind == 579 ? gHeroState.heroPrevX : gHeroState.heroX;
  const int y = gItemState.selItemKind == 579 ? gHeroState.heroPrevY : gHeroState.heroY;
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return;
  const int f = gFloorState.floorItemGrid[GridIndex(x, y)];
  // Index 0 means no floor item on the cell, so there is no record to update.
  if (f < 1 || f >= kMaxFloorItems) return;
  ItemRecord& floor = gFloorState.floorItems[f];
  const ItemRecord& work = gItemState.inventory[0];
  // Copied field by field; what is not listed, such as the abilities, keeps the floor record's own
  // value.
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
  // Each merge shifts the later slots, so the search starts over until a full scan finds no pair.
  while (merged) {
    merged = false;
    const int count = CarriedItemCount();
    for (int i = 1; i <= count && !merged; ++i) {
      for (int j = 2; j <= count && !merged; ++j) {
        const ItemRecord& a = gItemState.inventory[i];
        const ItemRecord& b = gItemState.inventory[j];
        // The scan meets a pair first with the lower slot as i, so the earlier stack is the one
        // that grows.
        if (i == j || !IsCountedKind(a.kind) || a.kind != b.kind) continue;
        if (a.unpaid != 0 || b.unpaid != 0) continue;
        int total = gItemState.inventory[i].count + gItemState.inventory[j].count;
        // Anything above 99 is lost: 60 and 50 give 99, not 110.
        if (total >= 99) total = 99;
        gItemState.inventory[i].count = total;
        // Done before the removal, so the role passes to the joined stack and slot j's bit does
        // not end up on the item that moves into j.
        if (HasBit(gItemState.equippedShotSlotMask, j)) gItemState.equippedShotSlotMask = static_cast<int32_t>(BagSlotBit(i));
        RemoveBagSlot(j);
        merged = true;
      }
    }
  }
  // Slots may have shifted, so the old selection could name another item.
  gItemState.selItemSlot = 1;
  gItemState.listCursorY = kListFirstRowY;
}

void SortInventory() {
  MergeCarriedStacks();
  if (CarriedItemCount() == 1) return;
  static constexpr SortPass kPasses[] = {
      PASS_CONTAINERS, PASS_COMICS_AND_LATE_CONSUMABLES, PASS_CONSUMABLES, PASS_FOOD,
      PASS_USABLE_DISCS, PASS_COUNTED, PASS_EQUIP_DISCS, PASS_WORN_SHOT,
      PASS_WORN_ABILITY, PASS_WORN_DEFENCE, PASS_WORN_ATTACK,
  };
  // Each pass brings its members to the front, so the passes run from the last group to the first
  // and the worn attack DISC ends in slot 1.
  for (SortPass pass : kPasses) RunSortPass(pass);
  // Cleared first because SetShotSlotFromMask changes nothing when no shooting stack is worn.
  gItemState.equippedShotSlot = 0;
  SetShotSlotFromMask();
  gItemState.itemListMode = 1;
}

void SwapInventoryRecords(int a, int b) {
  if (BagSlotBit(a) == 0 || BagSlotBit(b) == 0 || a == b) return;
  // A full copy of a, needed because the next line overwrites it.
  ItemRecord held = gItemState.inventory[a];
  CopyItemExceptFloorFields(gItemState.inventory[a], gItemState.inventory[b]);
  CopyItemExceptFloorFields(gItemState.inventory[b], held);
  for (int32_t* mask : kMasks) {
    const bool bitA = HasBit(*mask, a);
    const bool bitB = HasBit(*mask, b);
    // When both or neither bit is set, the exchange leaves the mask as it is.
    if (bitA == bitB) continue;
    uint32_t m = static_cast<uint32_t>(*mask) & ~(BagSlotBit(a) | BagSlotBit(b));
    // For a = 2 and b = 5, a mask of 4 becomes 32.
    m |= bitA ? BagSlotBit(b) : BagSlotBit(a);
    *mask = static_cast<int32_t>(m);
  }
}

// The floor flag is tested before the source, so it wins if both are set. The pointer leads into
// the live arrays: writes change the item, and a removal or sort can put another item behind it.
ItemRecord* SelectedItemRecord() {
  if (gItemState.selFromFloor == 1) return &gItemState.inventory[0];
  if (gItemState.selItemSource == 1) {
    if (!IsContainerBlock(gItemState.openContainer) || gItemState.selItemSlot < 1 || gItemState.selItemSlot > kContainerContentRecords)
      return nullptr;
    return &gItemState.containers[gItemState.openContainer][gItemState.selItemSlot];
  }
  if (!IsCarriedSlot(gItemState.selItemSlot)) return nullptr;
  return &gItemState.inventory[gItemState.selItemSlot];
}

void LoadSelectedItemMirror(const ItemRecord& item) {
  // WriteSelectedItemMirror reads back selItemKind2 and selItemStar2, so changing only the first
  // copies does not reach the record.
  gItemState.selItemKind = gItemState.selItemKind2 = item.kind;
  gItemState.selItemCount = item.count;
  gItemState.selItemPlus = item.plus;
  gItemState.selItemCapacity = item.freeCapacity;
  gItemState.selItemContainer = item.containerIndex;
  gItemState.selItemFreePlaces = item.containerFree;
  gItemState.selItemFill = item.containerFill;
  gItemState.selItemUnpaid = item.unpaid;
  gItemState.selItemCurse = item.curse;
  gItemState.selItemStar = gItemState.selItemStar2 = item.star;
  gItemState.selItemIdentified = item.identified;
  gItemState.selItemSpecial = item.special;
  gItemState.selItemParam64 = item.genValue;
  gItemState.selItemParam68 = item.reserved68;
  gItemState.selItemParam72 = item.wear;
  gItemState.selItemAbilityCount = item.abilityCount;
  // Gives the ten separate globals an index, so that entry 0 pairs with abilities[0] and so on.
  int32_t* const abilities[10] = {&gItemState.selItemAbility1, &gItemState.selItemAbility2, &gItemState.selItemAbility3, &gItemState.selItemAbility4,
                                  &gItemState.selItemAbility5, &gItemState.selItemAbility6, &gItemState.selItemAbility7, &gItemState.selItemAbility8,
                                  &gItemState.selItemAbility9, &gItemState.selItemAbility10};
  for (int i = 0; i < 10; ++i) *abilities[i] = item.abilities[i];
}

void WriteSelectedItemMirror(ItemRecord& to) {
  to.kind = gItemState.selItemKind2;
  to.count = gItemState.selItemCount;
  to.plus = gItemState.selItemPlus;
  to.freeCapacity = gItemState.selItemCapacity;
  to.containerIndex = gItemState.selItemContainer;
  to.containerFree = gItemState.selItemFreePlaces;
  to.containerFill = gItemState.selItemFill;
  to.unpaid = gItemState.selItemUnpaid;
  to.curse = gItemState.selItemCurse;
  to.star = gItemState.selItemStar2;
  to.identified = gItemState.selItemIdentified;
  to.special = gItemState.selItemSpecial;
  to.genValue = gItemState.selItemParam64;
  to.reserved68 = gItemState.selItemParam68;
  to.wear = gItemState.selItemParam72;
  to.abilityCount = gItemState.selItemAbilityCount;
  const int32_t abilities[10] = {gItemState.selItemAbility1, gItemState.selItemAbility2, gItemState.selItemAbility3, gItemState.selItemAbility4,
                                 gItemState.selItemAbility5, gItemState.selItemAbility6, gItemState.selItemAbility7, gItemState.selItemAbility8,
                                 gItemState.selItemAbility9, gItemState.selItemAbility10};
  for (int i = 0; i < 10; ++i) to.abilities[i] = abilities[i];
}

void SelectBagSlot(int slot, char* name, size_t bytes) {
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  gItemState.selItemSlot = slot;
  // The slot is used as an index without a range check, so callers must pass a valid one.
  LoadSelectedItemMirror(gItemState.inventory[slot]);
  gItemState.selItemName[0] = '\0';
  FormatSelectedItemName();
  // Forces an end within the buffer before it is read as a string.
  gItemState.selItemName[kItemNameBytes - 1] = '\0';
  SjisCopy(name, bytes, gItemState.selItemName);
}
