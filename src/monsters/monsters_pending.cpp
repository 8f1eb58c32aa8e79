// Monster routines that later work fills in.
#include "monsters/kind_move_rules.h"
#include "monsters/special_action.h"
#include "monsters/monster_abilities.h"
#include "monsters/on_hit.h"

// Filled in when the monsters' special-action decision lands: until then no
// monster claims its turn for an ability.
void DecideMonsterSpecialAction(int, int, int) {}
// Filled in when the movement rules by kind land: until then every kind moves
// by the general rules.
void ApplyKindMoveRules(int) {}

// Filled in when the monsters' abilities land.
void UseMonsterAbility() {}

namespace {
// Filled in kind by kind when the on-hit handlers land: until then no kind's
// touch takes the place of its blow.
void NoOnHitEffect() {}

constexpr std::array<MonsterOnHitHandler, kOnHitHandlerKinds> MakeOnHitHandlers() {
  std::array<MonsterOnHitHandler, kOnHitHandlerKinds> table{};
  for (MonsterOnHitHandler& handler : table) handler = NoOnHitEffect;
  return table;
}
}  // namespace

const std::array<MonsterOnHitHandler, kOnHitHandlerKinds> kOnHitHandlers = MakeOnHitHandlers();
