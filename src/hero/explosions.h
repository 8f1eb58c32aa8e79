// Explosions: the bomb tank going off and blasts round a cell.
#pragma once

#include <cstdint>

// 1 while a blast spares nobody (the time-rewind revival's): the bomb tanks
// and the half-resistant kinds take it in full.
extern uint8_t gTotalBlast;

// What a blast does to the monster in `slot`, by its kind.
void ApplyExplosionToMonster(int slot);

// The bomb tank in `slot` explodes over the cells round it.
void ExplodeBombMonster(int slot);
// Turns the wall cell (x, y) into floor of the neighbouring room or corridor.
void OpenWallTile(int x, int y);
// The bomb the hero carries goes off round him.
void ExplodeAroundHero();
