// Monster routines that later work fills in.
#include "monsters/monster_levels.h"

// Filled in when the monsters' levels and growth land.
void RestoreAllyProgress() {}
