// Where a thief runs with its loot: a free floor cell out of the hero's room,
// and the move there.
#pragma once

// Up to 500 draws of a cell (GetRand(55), GetRand(36)) that is not the
// hero's, holds no monster, and is neither wall, water nor a cell of the
// hero's room. True with the cell in (*x, *y); false after 500 misses.
bool FindThiefHideout(int* x, int* y);
// The monster in `slot` leaves its cell for (x, y): the grid follows and its
// room becomes the new cell's terrain.
void MoveMonsterToCell(int slot, int x, int y);
