/*
 * Defines the single monsters' state record, its members at their defaults.
 */
#include "monsters/monsters_state.h"

MonsterState gMonsterState;
