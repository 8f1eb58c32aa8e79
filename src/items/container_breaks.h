// Breaking containers and using items up: a carried or thrown container
// breaks, its contents spill round the place where it broke or the creatures
// kept in it come out; a counted item loses one count a use and vanishes at
// none; the item whose use opened a choice is used up after the chosen item's
// effect. Unpaid shop goods are billed on the way.
#pragma once

#include <cstdint>

#include "items/items_state.h"

// The container of bag slot gItemState.selItemSlot (0: the one underfoot) breaks at
// (gHeroState.flightX, gHeroState.flightY), its contents landing round (gItemState.dropCellX, gItemState.dropCellY);
// it leaves the bag and the turn passes unless gItemState.breakCallerRemoves is set.
void BreakCarriedContainer();
// The container of bag slot `slot` breaks where the hero stands, its
// contents spilling round him; the caller removes the container.
void BreakContainerAtHero(int slot);
// What a broken container lets out at (x, y): its contents onto landing cells
// round that cell (each found from (x, y); the rest are lost once no cell or
// no floor record is left), marked `seen`, or the creatures of the three
// living containers (806 kind 10, 852 kind 21, one for each free place not
// filled; 851 the monsters kept in it at their levels). Returns true when
// anything came out.
bool ReleaseContainerContents(const ItemRecord& container, int x, int y, int seen);

// Uses one count of the selected item: bag slot gItemState.selItemSlot, or record
// gItemState.selItemSlot of the open container with gItemState.selItemSource 1.
void UseChargeOfCarriedItem();
// Uses one count of floor record `index`.
void UseChargeOfFloorItem(int index);
// Uses one count of record gItemState.selItemSlot of the open container.
void UseChargeOfContainedItem();
// Removes the item whose use opened the choice (gItemState.itemActionSlot; the item
// underfoot with gItemState.selFromFloor 1; a record of the open container with
// gItemState.chooserFromContainer 1), billing it when unpaid.
void ConsumeSelectedItem();
