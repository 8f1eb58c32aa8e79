// Floor item placement: the one way a new item comes onto the floor. The
// initial scatter, single items (drops, money, special floor items), items at
// cells, the monster house and the order delivery all go through
// ScatterFloorItems, which chooses a cell and a class and has the generator
// make the item.
//
// Placement flags are set by the caller for one call (or one batch) and
// cleared by it afterwards.
#pragma once

#include <cstdint>

// 1: make one new record and stop.
extern uint8_t gItemPlaceSingle;
// 1: put the item exactly on the cell passed in (with gItemPlaceSingle).
extern uint8_t gItemPlaceAtCell;
// 1: the new item is marked seen.
extern uint8_t gItemDropSeen;
// k >= 1: the new record is a copy of order k instead of a generated item.
extern uint8_t gOrderDeliveryIndex;
// The theme of the shop's wares, 0..19, drawn by the floor entry.
extern uint8_t gShopThemeRoll;
// 1 once a shop ware of this floor hides a creature (cleared by the floor entry).
extern uint8_t gFloorSpecialItemPlaced;

// Places items as the flags ask; x and y are read only with gItemPlaceAtCell.
// Without gItemPlaceSingle or gMonsterHouseSpawn it fills records 1 to
// gFloorItemCount (the initial scatter). Nothing is placed once 200 floor
// records are taken, when no record is free or when no cell is found; the
// chosen cell is left in gPlaceX, gPlaceY.
void ScatterFloorItems(int x, int y);
// One item on every marked spot of gItemSpotMarks: a shop ware on a 1, a
// plain item on a 2.
void PlaceItemsAtMarkedCells();
// The special items of the current floor and the delivery of the orders.
void ScatterSpecialFloorItems();
// Twenty attempts in the monster house: an item 6 in 10, a trap 4 in 10.
void ScatterMonsterHouseItems();
// Fills the container in record gGenItemIndex (kinds 801 to 804) to the
// last of its free places.
void FillContainerWithItems();
