// The hub's storage room as the hub set-up lays it out.
#pragma once

// Lays every stored item (gItemState.storageItems 1..49 with a kind) back on its cell
// as a floor item, seen and identified, its kind known. A container whose
// block is already taken by a carried container or by a container laid out
// before it comes out empty on a fresh block, so that no two containers
// share their contents. Records whose cell is off the map or already holds
// an item are not laid out.
void PlaceStorageItemsOnHubFloor();
