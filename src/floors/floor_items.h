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

// Places items as the flags ask; x and y are read only with gFloorState.itemPlaceAtCell.
// Without gFloorState.itemPlaceSingle or gFloorState.monsterHouseSpawn it fills records 1 to
// gFloorState.floorItemCount (the initial scatter). Nothing is placed once 200 floor
// records are taken, when no record is free or when no cell is found; the
// chosen cell is left in gFloorState.placeX, gFloorState.placeY.
void ScatterFloorItems(int x, int y);
// One item on every marked spot of gFloorState.itemSpotMarks: a shop ware on a 1, a
// plain item on a 2.
void PlaceItemsAtMarkedCells();
// The special items of the current floor and the delivery of the orders.
void ScatterSpecialFloorItems();
// Twenty attempts in the monster house: an item 6 in 10, a trap 4 in 10.
void ScatterMonsterHouseItems();
// Fills the container in record gFloorState.genItemIndex (kinds 801 to 804) to the
// last of its free places.
void FillContainerWithItems();
