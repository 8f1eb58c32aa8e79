// Monster routines that later work fills in.
#include "monsters/kind_move_rules.h"
#include "monsters/monster_levels.h"
#include "monsters/shop_theft.h"
#include "monsters/special_action.h"

// Filled in when the monsters' levels and growth land.
void RestoreAllyProgress() {}
// Filled in when the monsters' special-action decision lands: until then no
// monster claims its turn for an ability.
void DecideMonsterSpecialAction(int, int, int) {}
// Filled in when the movement rules by kind land: until then every kind moves
// by the general rules.
void ApplyKindMoveRules(int) {}
// Filled in when the shopkeeper and theft land.
void RaiseThiefAlarm() {}
