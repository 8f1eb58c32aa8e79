// Explosions: the bomb tank going off and blasts round a cell.
#pragma once

// The bomb tank in `slot` explodes over the cells round it.
void ExplodeBombMonster(int slot);
