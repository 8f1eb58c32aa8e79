// The hero hurt: the rules of HurtHero (floors, counting, the fall), and by
// monsters: guard and protection, the damage of the turn, and the fall with or
// without the blame rule.
#include "monsters/hero_damage.h"

#include "support/fight_world.h"

namespace {

using namespace fight_test;

class HeroDamage : public Arena {};

TEST_F(HeroDamage, GuardAndProtectionKeepTheHpButCountTheDamage) {
  // The blow is 7 in each row and must leave the hero standing. protectedCounts is passed straight
  // to TakeMonsterDamage and only changes the result when heroProtected is set; guard turns keep
  // the HP whichever way it is given.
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
    gHeroState.heroHp = 30;
    gHeroState.heroDamageThisTurn = 4;
    gHeroState.heroGuardTurns = static_cast<uint8_t>(c.guard);
    gHeroState.heroProtected = static_cast<uint8_t>(c.isProtected);
    EXPECT_FALSE(TakeMonsterDamage(7, c.protectedCounts));
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter) << c.guard << c.isProtected << c.protectedCounts;
    // The turn's damage adds up rather than being replaced: 4 from before plus 7 gives 11, even in
    // the rows where the HP stays at 30.
    EXPECT_EQ(gHeroState.heroDamageThisTurn, 11);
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
    gItemState.equippedShotKind = c.shot;
    gItemState.equippedAbilityKind = c.ability;
    gHeroState.heroHp = 5;
    gHeroState.deathCause = 9;
    // Cause 9 and effect 2 are set beforehand so that both outcomes show: a recorded death
    // overwrites the 9, a moved blame leaves it and clears the effect.
    gRenderState.hitFxOnHero = 2;
    // True comes back in all four rows, also when the blame moves, so a caller can't read it as
    // proof that a death was recorded.
    EXPECT_TRUE(HurtHeroByMonster(8, true, 289, c.blameRule));
    if (c.blamed) {
      EXPECT_EQ(gHeroState.deathCause, 9);  // no death recorded
      EXPECT_EQ(gRenderState.hitFxOnHero, 0);
    } else {
      // 5 - 8 would be -3; the HP stops at 0.
      EXPECT_EQ(gHeroState.heroHp, 0);
      EXPECT_EQ(gHeroState.deathCause, 289);
    }
  }
}

TEST_F(HeroDamage, ExactlyZeroFallsAndCauseZeroKeepsTheOldCause) {
  gHeroState.heroHp = 8;
  gHeroState.deathCause = 77;
  EXPECT_TRUE(HurtHeroByMonster(8, false, 0, false));
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gHeroState.deathCause, 77);
  gHeroState.heroHp = 9;
  EXPECT_FALSE(HurtHeroByMonster(8, false, 5, false));
  EXPECT_EQ(gHeroState.heroHp, 1);
}

TEST_F(HeroDamage, HurtHeroKeepsEachSourcesRule) {
  // Fields left out of a rule set keep their defaults. The rows with {} show two of these: no
  // lower limit on the HP (5 - 7 = -2) and damage that is counted (4 + 7 = 11).
  constexpr HurtRules kZero{.guard = HurtGuard::kGuardTurns, .floor = HurtFloor::kZero};
  constexpr HurtRules kOne{.floor = HurtFloor::kOne, .count = HurtCount::kNone};
  constexpr HurtRules kSpare{.guard = HurtGuard::kGuardTurns, .floor = HurtFloor::kSpareLast,
                             .count = HurtCount::kWhenTaken};
  constexpr HurtRules kFaces{.facesDown = true};
  struct Case {
    const char* what;
    HurtRules rules;
    int cause, guard, hp, amount;
    // countedAfter is 4 plus the amount where the rules count it, so 11 for a blow of 7 and 9 for
    // a blow of 5; it stays 4 otherwise.
    int hpAfter, countedAfter, causeAfter, facingAfter;
  };
  // Before each case: 4 counted this turn, cause 9, facing 6.
  const Case cases[] = {
      {"no floor goes below 0", {}, kNoFallCause, 0, 5, 7, -2, 11, 9, 6},
      {"zero floor", kZero, kNoFallCause, 0, 5, 7, 0, 11, 9, 6},
      {"zero floor also when guarded", kZero, kNoFallCause, 2, -3, 7, 0, 11, 9, 6},
      {"one floor, not counted", kOne, kNoFallCause, 0, 5, 7, 1, 4, 9, 6},
      {"one floor lifts 0 to 1", kOne, kNoFallCause, 0, 0, 3, 1, 4, 9, 6},
      {"spare last: taken, counted", kSpare, kNoFallCause, 0, 5, 7, 1, 11, 9, 6},
      {"spare last at 1 HP: nothing", kSpare, kNoFallCause, 0, 1, 7, 1, 4, 9, 6},
      {"spare last at 0 HP: nothing", kSpare, kNoFallCause, 0, 0, 7, 0, 4, 9, 6},
      {"guarded, counted only when taken", kSpare, kNoFallCause, 2, 5, 7, 5, 4, 9, 6},
      {"a fall with its cause", {}, 352, 0, 5, 5, 0, 9, 352, 6},
      {"a fall facing down", kFaces, 237, 0, 3, 5, 0, 9, 237, 2},
      {"no fall above 0", kFaces, 237, 0, 9, 5, 4, 9, 9, 6},
      {"a spared hero already down still falls", kZero, 253, 3, 0, 5, 0, 9, 253, 6},
  };
  // HurtHero changes these fields, so each row sets them again; without that, the facing 2 left by
  // the fall facing down would fail the next row, which expects 6.
  for (const Case& c : cases) {
    gHeroState.heroGuardTurns = static_cast<uint8_t>(c.guard);
    gHeroState.heroProtected = 0;
    gHeroState.heroHp = c.hp;
    gHeroState.heroDamageThisTurn = 4;
    gHeroState.deathCause = 9;
    gHeroState.heroFacing = 6;
    // The result follows the final HP alone, not the cause: the first row ends at -2 and returns
    // true, yet kNoFallCause leaves the old cause 9 in place.
    EXPECT_EQ(HurtHero(c.amount, c.cause, c.rules), c.hpAfter <= 0) << c.what;
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter) << c.what;
    EXPECT_EQ(gHeroState.heroDamageThisTurn, c.countedAfter) << c.what;
    EXPECT_EQ(gHeroState.deathCause, c.causeAfter) << c.what;
    EXPECT_EQ(gHeroState.heroFacing, c.facingAfter) << c.what;
  }
}

}  // namespace
