// Monster routines that later work fills in.
#include "monsters/on_hit.h"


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
