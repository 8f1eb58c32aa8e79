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
  gHeroHaste = 1;
  gHasteTurns = 4;
  ability::SlowHero();
  EXPECT_EQ(gHeroHaste, 0);
  EXPECT_EQ(gHeroSlowed, 0) << "the haste goes first";
  ability::SlowHero();
  EXPECT_EQ(gHeroSlowed, 1);
  gHeroSlowed = 0;
  gAbilityActive[396] = 1;
  ability::SlowHero();
  EXPECT_EQ(gHeroSlowed, 0);

  const int m = PutMonster(2, 16, 15);
  gCurrentMonster = m;
  ability::GrabHero();
  PutHero(15, 16, 8);
  ability::FixHeldCell();
  EXPECT_EQ(gHeldBy, m);
  EXPECT_EQ(gHolderX, 16);
  EXPECT_EQ(gHeldAtY, 16);

  gMonsters[m].exp = 1;
  EXPECT_FALSE(ability::PuzzleSkipsOdds(gMonsters[m]));
  gArea = 99;
  EXPECT_TRUE(ability::PuzzleSkipsOdds(gMonsters[m]));
  gMonsters[m].exp = 2;
  EXPECT_FALSE(ability::PuzzleSkipsOdds(gMonsters[m]));
}

TEST_F(Steps, SpawnsKeepTheActorAndTellRefusals) {
  const int actor = PutMonster(2, 20, 20);
  gCurrentMonster = actor;
  // Mode 4 on a taken cell: refused, though the outcome flag says 1 from
  // an earlier spawn.
  gSpawnSucceeded = 1;
  gSpawnPointX = 20;
  gSpawnPointY = 20;
  KitScriptRand({});
  EXPECT_EQ(ability::SpawnKeepingActor(SPAWN_MODE_AT_SPAWN_POINT, 20, 20), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gCurrentMonster, actor);
  // Made: its slot, and the actor back.
  gSpawnPointX = 21;
  KitScriptRand(SpawnTail());
  const int made = ability::SpawnKeepingActor(SPAWN_MODE_AT_SPAWN_POINT, 21, 20);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(made, actor + 1);
  EXPECT_EQ(gMonsterGrid[GridIndex(21, 20)], made);
  EXPECT_EQ(gCurrentMonster, actor);
}

}  // namespace
