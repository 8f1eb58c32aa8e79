// The landing search: the cell near a start cell where a dropped, thrown or
// released item comes to rest.
#pragma once

#include <cstdint>

// 1 when an item may come to rest on (x, y): no item, stairs or trap, not
// water, no special-room mark above 1, and not a wall unless it is the start.
bool CellTakesItem(int x, int y, bool startCell);
// Searches the start cell and the 24 round it in the fixed order; nothing is
// found while the floor holds 200 items.
void FindLandingCell();
// The same search from (x, y), whatever the start globals say.
void FindLandingCellFrom(int x, int y);
