// The hero hurt by monsters: guard and protection, the damage of the turn,
// and the fall with or without the blame rule.
#include "monsters/hero_damage.h"

#include "support/fight_world.h"

namespace {

using namespace fight_test;

class HeroDamage : public Arena {};

TEST_F(HeroDamage, GuardAndProtectionKeepTheHpButCountTheDamage) {
  struct Case {
    int guard, isProtected;
    bool protectedCounts;
    int hpAfter;
  };
  const Case cases[] = {
      {0, 0, true, 23},  {0, 0, false, 23},  // plain: 30 - 7
      {2, 0, false, 30}, {2, 0, true, 30},   // guarding always keeps it
      {0, 1, true, 30},                      // protected where it counts
      {0, 1, false, 23},                     // ...and not where it does not
  };
  for (const Case& c : cases) {
    gHeroHp = 30;
    gHeroDamageThisTurn = 4;
    gHeroGuardTurns = static_cast<uint8_t>(c.guard);
    gHeroProtected = static_cast<uint8_t>(c.isProtected);
    EXPECT_FALSE(TakeMonsterDamage(7, c.protectedCounts));
    EXPECT_EQ(gHeroHp, c.hpAfter) << c.guard << c.isProtected << c.protectedCounts;
    EXPECT_EQ(gHeroDamageThisTurn, 11);
  }
}

TEST_F(HeroDamage, FallRecordsTheCauseOrMovesTheBlame) {
  struct Case {
    int shot, ability;
    bool blameRule;
    bool blamed;
  };
  const Case cases[] = {
      {416, 130, true, true},    // the pair worn, a branch with the rule
      {416, 130, false, false},  // the pair worn, a branch without it
      {416, 0, true, false},     // only one of the pair
      {0, 130, true, false},
  };
  for (const Case& c : cases) {
    gEquippedShotKind = c.shot;
    gEquippedAbilityKind = c.ability;
    gHeroHp = 5;
    gDeathCause = 9;
    gHitFxOnHero = 2;
    EXPECT_TRUE(HurtHeroByMonster(8, true, 289, c.blameRule));
    if (c.blamed) {
      EXPECT_EQ(gDeathCause, 9);  // no death recorded
      EXPECT_EQ(gHitFxOnHero, 0);
    } else {
      EXPECT_EQ(gHeroHp, 0);
      EXPECT_EQ(gDeathCause, 289);
    }
  }
}

TEST_F(HeroDamage, ExactlyZeroFallsAndCauseZeroKeepsTheOldCause) {
  gHeroHp = 8;
  gDeathCause = 77;
  EXPECT_TRUE(HurtHeroByMonster(8, false, 0, false));
  EXPECT_EQ(gHeroHp, 0);
  EXPECT_EQ(gDeathCause, 77);
  gHeroHp = 9;
  EXPECT_FALSE(HurtHeroByMonster(8, false, 5, false));
  EXPECT_EQ(gHeroHp, 1);
}

}  // namespace
