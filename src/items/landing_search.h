// The landing search: the cell near a start cell where a dropped, thrown or
// released item comes to rest.
#pragma once

#include <cstdint>

// Start cells: the hero's; the flight's last cell while gFlightLanding is 1;
// (gDropOriginX, gDropOriginY) while gDropOriginSet is 1 (the last one wins).
extern uint8_t gDropOriginSet;
extern int32_t gDropOriginX;
extern int32_t gDropOriginY;
// Results: 1 when a cell was found, and the cell (the start cell otherwise).
extern int32_t gDropCellFound;
extern int32_t gDropCellX;
extern int32_t gDropCellY;

// 1 when an item may come to rest on (x, y): no item, stairs or trap, not
// water, no special-room mark above 1, and not a wall unless it is the start.
bool CellTakesItem(int x, int y, bool startCell);
// Searches the start cell and the 24 round it in the fixed order; nothing is
// found while the floor holds 200 items.
void FindLandingCell();
// The same search from (x, y), whatever the start globals say.
void FindLandingCellFrom(int x, int y);
