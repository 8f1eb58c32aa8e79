// The hub's storage room and the floating bubble: items sent home by the
// flying hand of DISC 124 or by the messenger creature, the one item the
// bubble keeps, and the two small refusals and flashes the item screens share.
//
// SendItemToStorage, SendItemByMessenger, StoreItemInBubble and
// CheckCannotDiscard are declared in items/chosen_items.h; OpenSendItemMenu,
// OpenBubbleStoreMenu, TakeItemFromBubble and PlayCountdownFlash in
// items/item_commands.h.
#pragma once

// The items the storage room takes at storage level `level` (19, 26, 33, 39,
// 45 for levels 0..4; below 0 as 0, above 4 as 4).
int StorageCapacity(int level);
// Whether the storage cell (x, y) may take a sent item at `level`: inside rows
// 21..26 and columns 10..18, free in gItemState.storageGrid, and not one of the cells
// the room's picture keeps (column 10 below level 4, column 11 below level 3,
// columns 12, 14 and 15 in rows 21 and 22, column 13 in rows 21 to 23).
bool IsUsableStorageCell(int x, int y, int level);
// The first usable storage cell, row by row from row 21 and in each row from
// column 10; false when there is none.
bool FindStorageCell(int level, int* x, int* y);
// The messenger (the monster gHeroState.targetMonster) takes bag slot gItemState.selItemSlot to
// the storage room and flies off the floor; the checks were made by
// SendItemByMessenger. 0 when done (the turn used, or refused without one).
int DeliverItemToStorage();
