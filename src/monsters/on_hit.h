// The special touch of the monster kinds: before a monster's blow on the hero
// is rolled, the handler of its kind may take the blow's place.
#pragma once

#include <array>
#include <cstdint>

#include "monsters/monsters_state.h"

// A handler that acted sets gMonsterState.attackConsumed (monsters/monsters_state.h).

// One handler per monster kind 0..209; each acts on gFloorState.currentMonster. A kind
// without a special touch holds the do-nothing handler.
using MonsterOnHitHandler = void (*)();
constexpr int kOnHitHandlerKinds = 210;
extern const std::array<MonsterOnHitHandler, kOnHitHandlerKinds> kOnHitHandlers;
