// The hero's bag gItemState.inventory and what keeps it consistent: the equipment
// masks that follow their items, removal with the gap closed, merging of
// counted stacks, sorting, the exchange of two records, and the selected
// item with its mirror globals.
//
// Slots 1..gItemState.inventoryCount hold the carried items without gaps; every slot
// above the count is all zero; slot 0 is the work copy of the item underfoot.
// Each equipment mask holds at most one bit (bit i = bag slot i), and a slot
// is in at most one mask.
#pragma once

#include <cstddef>
#include <cstdint>

#include "items/items_state.h"

constexpr int kBagCapacity = 20;
// gItemState.listCursorY of the list's first row.
constexpr int kListFirstRowY = 45;

// gItemState.inventoryCount held to 0..20: the carried slots are 1..this.
int CarriedItemCount();

// The mask bit of bag slot `slot` (1..20), 0 for any other slot.
uint32_t BagSlotBit(int slot);

// 1 when bag slot `slot` is worn in any of the four roles.
bool BagSlotWorn(int slot);
// Up to `tries` draws of a carried slot, GetRand(count - 1) + 1, until one is
// worn in no role; 0 when every draw hit a worn item, or at once (without a
// draw) when the bag is empty.
int DrawUnwornBagSlot(int tries);
// The same draws, until `accept` takes the slot drawn.
int DrawBagSlotWhere(int tries, bool (*accept)(int slot));

// The lowest carried slot (1..gItemState.inventoryCount) whose bit is in `mask`;
// gItemState.inventoryCount + 1 when there is none.
int FindSlotByEquipMask(int32_t mask);
// Takes bag slot `s` out of every role it is worn in: the share of a worn
// attack or defence DISC is taken back, the masks and worn kinds cleared, and
// the equipment recomputed after each role. True when it was worn.
bool TakeSlotOutOfItsRoles(int s);
// Takes bag slot gItemState.selItemSlot out of every role it is worn in, as above, and
// the music comes back from the item's track.
void UnequipSelectedItem();
// After an item was used: toggles the selected slot's bit in the mask of
// gItemState.equipMode (shooting items: the shooting mask), or removes the item (a
// one-use item, or any item in a container).
void ToggleEquipOfSelectedSlot();
// Removes the selected item from the bag (the later items move up with their
// mask bits), or from the open container when gItemState.selItemSource is 1. A worn
// item is taken off first.
void RemoveSelectedItem();
// Removes record gItemState.selItemSlot of the open container and closes the gap; the
// container's free places and fill follow, on the floor record too when the
// container lies underfoot.
void RemoveSelectedItemFromContainer();
// Joins carried stacks of the same counted kind (400..499) that are not
// unpaid into the earlier stack, at most 99; then selects slot 1 and puts the
// list cursor on the first row.
void MergeCarriedStacks();
// Merges, then sorts the bag: worn attack, defence, ability DISCs and the
// worn shooting stack first, then equipment DISCs, counted items, usable
// DISCs, food, consumables 700-749, comics, consumables 750-799, containers,
// and any other kinds in their former order. Sets gItemState.itemListMode 1.
void SortInventory();
// Exchanges bag slots a and b (all but the floor-only fields) and their bits
// in the four masks.
void SwapInventoryRecords(int a, int b);

// The record the selection names: work slot 0 when gItemState.selFromFloor is 1, the
// open container's record with gItemState.selItemSource 1, else the bag slot; nullptr
// when the selection names no record.
ItemRecord* SelectedItemRecord();
// Sets every mirror global from `item` (kind and star into both copies).
void LoadSelectedItemMirror(const ItemRecord& item);
// Writes the mirror into `to` (kind and star from the second copies); the
// floor-only fields of `to` are left for the placing code.
void WriteSelectedItemMirror(ItemRecord& to);
// Selects bag slot `slot` (source the bag, its mirror loaded) and writes its
// display name as the bag shows it into `name`, cut to `bytes` - 1 bytes on a
// character boundary.
void SelectBagSlot(int slot, char* name, size_t bytes);
