// The inventory and item windows.
#pragma once

#include "items/items_state.h"

void DrawInventoryList();
void DrawItemDescription();
void DrawAbilityEraseMenu();
void DrawWishMenu();

// Pieces the records' DISC window shares with the description window:
// the window's background and frame down to bottom y `bottom`; the tracks of
// the description mirror ("Track%d:" and the passive line of each stored
// ability, "空き" for a free place; only the labels when `hidden`); the curse
// mark of an identified item with its top-left at (x, y) (curse 2 one pixel
// left and down).
void DrawDescriptionFrame(int bottom);
void DrawDescribedTracks(bool hidden);
void DrawItemCurseMark(const ItemRecord& item, int x, int y);
