// Monster routines that later work fills in.
#include "monsters/kind_move_rules.h"
#include "monsters/monster_levels.h"
#include "monsters/shop_theft.h"
#include "monsters/special_action.h"
#include "monsters/monster_abilities.h"
#include "monsters/on_hit.h"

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

// Filled in when the monsters' levels and growth land.
void TeleportMonsterRandomly() {}
// Filled in when the monsters' levels and growth land.
void GrowMonsterStage(int, int) {}
// Filled in when the monsters' levels and growth land.
void ReleaseMonsterFromContainer(int, int) {}
// Filled in when the monsters' levels and growth land: until then a level
// item gives a companion no experience.
int32_t GetMonsterExpToNextLevel(int) { return 0; }
// Filled in when the monsters' levels and growth land.
void CheckAllyLevelUp() {}
// Filled in when the monsters' levels and growth land.
void CheckHunterLevelUp() {}
// Filled in when the monsters' levels and growth land: until then a thrown
// copy doll breaks without a doll coming alive.
void SpawnMonsterWithAppearAnimation() {}
// Filled in when the monsters' abilities land.
void UseMonsterAbility() {}
// Filled in when the monsters' abilities land.
void ReadBookAndSummon() {}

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
// Filled in when the shopkeeper and theft land.
void RunShopkeeperFarewell() {}
