// The shared steps of abilities and touches: directions and pictures by
// facing, the attack cap, the touches' steps on the hero, and spawns that
// keep the acting slot and tell a refusal even where the spawner leaves its
// outcome flag alone.
#include <gtest/gtest.h>

#include "hero/hero_state.h"
#include "monsters/ability_steps.h"
#include "monsters/ability_world.h"

namespace {

using namespace ability_test;

class Steps : public AbilityArena {};

TEST_F(Steps, DirectionsAndPicturesByFacing) {
  struct Row {
    int dx, dy, dir, phase;
  };
  const Row rows[] = {{0, 1, 2, 1},  {-1, 0, 4, 2}, {0, -1, 8, 3},  {1, 0, 6, 4},
                      {-1, 1, 1, 5}, {-1, -1, 7, 6}, {1, 1, 3, 7}, {1, -1, 9, 8}};
  for (const Row& r : rows) {
    EXPECT_EQ(ability::DirectionToward(20, 20, 20 + r.dx, 20 + r.dy), r.dir) << r.dx << "," << r.dy;
    EXPECT_EQ(ability::PhaseByFacing(r.dir), r.phase) << r.dir;
  }
  EXPECT_EQ(ability::DirectionToward(20, 20, 20, 20), 0);
  EXPECT_EQ(ability::DirectionToward(20, 20, 22, 20), 0);
  EXPECT_EQ(ability::PhaseByFacing(5), 0);
}

TEST_F(Steps, AttackBonusStopsAt50) {
  MonsterRecord m{};
  m.attackBonus = 47;
  ability::AttackUp(m, 2);
  EXPECT_EQ(m.attackBonus, 49);
  ability::AttackUp(m, 4);
  EXPECT_EQ(m.attackBonus, 50);
  m.attackBonus = -10;
  ability::AttackUp(m, 3);
  EXPECT_EQ(m.attackBonus, -7);
}

TEST_F(Steps, SlowGrabAndThePuzzleMarker) {
  gHeroState.heroHaste = 1;
  gHeroState.hasteTurns = 4;
  ability::SlowHero();
  EXPECT_EQ(gHeroState.heroHaste, 0);
  EXPECT_EQ(gHeroState.heroSlowed, 0) << "the haste goes first";
  ability::SlowHero();
  EXPECT_EQ(gHeroState.heroSlowed, 1);
  gHeroState.heroSlowed = 0;
  gItemState.abilityActive[396] = 1;
  ability::SlowHero();
  EXPECT_EQ(gHeroState.heroSlowed, 0);

  const int m = PutMonster(2, 16, 15);
  gFloorState.currentMonster = m;
  ability::GrabHero();
  PutHero(15, 16, 8);
  ability::FixHeldCell();
  EXPECT_EQ(gHeroState.heldBy, m);
  EXPECT_EQ(gHeroState.holderX, 16);
  EXPECT_EQ(gHeroState.heldAtY, 16);

  gFloorState.monsters[m].exp = 1;
  EXPECT_FALSE(ability::PuzzleSkipsOdds(gFloorState.monsters[m]));
  gHeroState.area = 99;
  EXPECT_TRUE(ability::PuzzleSkipsOdds(gFloorState.monsters[m]));
  gFloorState.monsters[m].exp = 2;
  EXPECT_FALSE(ability::PuzzleSkipsOdds(gFloorState.monsters[m]));
}

TEST_F(Steps, SpawnsKeepTheActorAndTellRefusals) {
  const int actor = PutMonster(2, 20, 20);
  gFloorState.currentMonster = actor;
  // Mode 4 on a taken cell: refused, though the outcome flag says 1 from
  // an earlier spawn.
  gFloorState.spawnSucceeded = 1;
  gFloorState.spawnPointX = 20;
  gFloorState.spawnPointY = 20;
  KitScriptRand({});
  EXPECT_EQ(ability::SpawnKeepingActor(SPAWN_MODE_AT_SPAWN_POINT, 20, 20), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.currentMonster, actor);
  // Made: its slot, and the actor back.
  gFloorState.spawnPointX = 21;
  KitScriptRand(SpawnTail());
  const int made = ability::SpawnKeepingActor(SPAWN_MODE_AT_SPAWN_POINT, 21, 20);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(made, actor + 1);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(21, 20)], made);
  EXPECT_EQ(gFloorState.currentMonster, actor);
}

}  // namespace
