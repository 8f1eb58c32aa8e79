// Monster routines that later work fills in.
#include "monsters/monster_abilities.h"


// Filled in when the monsters' abilities land.
void UseMonsterAbility() {}
