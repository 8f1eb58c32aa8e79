// Explosions: the bomb tank going off and blasts round a cell.
#pragma once

// The bomb tank in `slot` explodes over the cells round it.
void ExplodeBombMonster(int slot);
// Turns the wall cell (x, y) into floor of the neighbouring room or corridor.
void OpenWallTile(int x, int y);
// The bomb the hero carries goes off round him.
void ExplodeAroundHero();
