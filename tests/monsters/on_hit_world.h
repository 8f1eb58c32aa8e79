// The arena of the special touches: the hero of 100 HP free of holds, a
// monster about to strike him from the right, and the blow that calls its
// touch with scripted draws.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "monsters/ability_world.h"

namespace onhit_test {

using namespace ability_test;

// The blow of a plain monster after its touch stood back: the damage
// factor, then the hit roll (a hit).
inline const std::vector<KitDraw> kBlow = {{16, 32}, {3, 7}};

inline std::vector<KitDraw> Then(std::vector<KitDraw> first, const std::vector<KitDraw>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

class OnHitArena : public AbilityArena {
 public:
  void SetUp() override {
    AbilityArena::SetUp();
    gHeroState.heroHp = gHeroState.heroMaxHp = 100;
    gHeroState.heldBy = 0;
  }
  // A monster of `kind` right of the hero, facing him, about to strike; the
  // acting monster.
  int Striker(int kind) {
    const int slot = PutMonster(kind, 16, 15);
    gFloorState.monsters[slot].facing = 4;
    gFloorState.monsters[slot].turnAction = 1;
    gFloorState.currentMonster = slot;
    return slot;
  }
  // The acting monster's blow with these draws; true when every draw was
  // used.
  bool Strike(std::vector<KitDraw> draws) {
    gFloorState.monsters[gFloorState.currentMonster].turnAction = 1;
    KitScriptRand(draws);
    MonsterMeleeOnHero(gFloorState.currentMonster, 0);
    return DrawsUsedUp();
  }
};

}  // namespace onhit_test
