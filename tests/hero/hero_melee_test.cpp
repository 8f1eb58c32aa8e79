// The hero's blow with scripted draws: the damage and hit rolls against
// defence, dodgers and sleepers, criticals, one-blow powers, the same-kind
// streak, and a kill with its experience and level-up.
#include <gtest/gtest.h>

#include <functional>

#include "frame/frame.h"
#include "run/run_state.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

// Draws of one blow on a monster that lives on: hit, damage, critical.
std::vector<KitDraw> Blow(int hit, int damage, int critical) { return {hit, damage, critical}; }

// Gives each test one known opponent in front of the hero and numbers that come out even. Tests
// script the draws, let Act strike once, and check that exactly those draws were used.
class HeroMelee : public Arena {
 protected:
  // A walking corpse (kind 24: defence 4, 21 HP, drop rate 999) right of the
  // hero; the hero hits it for 15 with the middle damage draw.
  void SetUp() override {
    Arena::SetUp();
    // Spirit 20 and level 5 make an attack of 22. Defence 4 takes it in four steps of 15/16, each
    // rounded down: 20, 18, 16, 15.
    gHeroState.heroSpirit = 20;
    gHeroState.heroLevel = 5;
    corpse = PutMonster(24, 16, 15);
  }
  // Strikes one blow through the action for the faced cell. The draws must stand in the order the
  // blow takes them, and the animation step is set again for each call.
  void Act(std::vector<KitDraw> draws) {
    KitScriptRand(std::move(draws));
    gEffectState.attackAnimStep = 1;
    ActInFacingDirection();
  }
  int corpse = 0;
};

// The draw of 0 to 32 is added to 111 and divided by 128, so 17 gives a factor of exactly 1. That
// is why 17 is the middle draw used throughout these tests.
TEST(HeroRolls, DamageAgainstDefence) {
  ResetWorld();
  struct Case {
    const char* what;
    int spirit, level, kind, draw, expected;
  } cases[] = {
      // Spirit 8 and level 1 give an attack of 5; no defence: 5 x 111/128 .. 5 x 143/128.
      {"lowest factor", 8, 1, 79, 0, 4},
      {"highest factor", 8, 1, 79, 32, 5},
      // Spirit 20, level 5: attack 22; each defence point cuts it to 15/16.
      {"defence 1", 20, 5, 5, 17, 20},
      {"defence 4", 20, 5, 24, 17, 15},
      // A small attack worn to nothing still deals 1.
      {"floor of 1", 8, 1, 64, 0, 1},
  };
  for (const Case& c : cases) {
    gHeroState.heroSpirit = c.spirit;
    gHeroState.heroLevel = static_cast<uint8_t>(c.level);
    // Monster count and grid cell are both cleared between cases, so that each monster is put on
    // an empty cell (20, 20).
    gFloorState.monsterCount = 0;
    gHeroState.targetMonster = PutMonster(c.kind, 20, 20);
    KitScriptRand({c.draw});
    RollHeroDamage();
    EXPECT_EQ(gHeroState.damageValue, c.expected) << c.what;
    // The roll must take one draw and no second one.
    EXPECT_TRUE(DrawsUsedUp()) << c.what;
    gFloorState.monsterGrid[GridIndex(20, 20)] = 0;
  }
}

// The modifiers are tried on one monster whose fields change from step to step, so each step has
// to undo what would spoil the next one.
TEST(HeroRolls, DamageModifiers) {
  ResetWorld();
  gHeroState.heroSpirit = 20;
  gHeroState.heroLevel = 5;
  const int t = PutMonster(24, 20, 20);
  gHeroState.targetMonster = t;
  auto roll = [](int draw) {
    KitScriptRand({draw});
    RollHeroDamage();
    EXPECT_TRUE(DrawsUsedUp());
    return gHeroState.damageValue;
  };
  // A stunned monster takes half as much again; a stunned kind 73 takes 999.
  gFloorState.monsters[t].stunTurns = 2;
  // 15 x 3 / 2 is 22.5, rounded down.
  EXPECT_EQ(roll(17), 22);
  gFloorState.monsters[t].stunTurns = 99;  // fixed in place is no stun
  EXPECT_EQ(roll(17), 15);
  gFloorState.monsters[t].kind = 73;
  gFloorState.monsters[t].stunTurns = 1;
  // The 999 replaces the rolled damage, so the draw no longer matters, though it is still taken.
  EXPECT_EQ(roll(17), 999);
  gHeroState.heroEmpowered = 1;  // the doubling comes after the 999
  EXPECT_EQ(roll(17), 1998);
  gHeroState.heroEmpowered = 0;
  gFloorState.monsters[t].kind = 24;
  gFloorState.monsters[t].stunTurns = 0;
  // A streak of 5 adds 5/5 of the damage; a streak keeps the floor at 2.
  gHeroState.sameTargetStreak = 5;
  EXPECT_EQ(roll(17), 30);
  gHeroState.heroSpirit = 8;
  gHeroState.heroLevel = 1;
  EXPECT_EQ(roll(0), 2);
  gHeroState.sameTargetStreak = 0;
  // A companion's defence grows with its level: (level + 5) x 2 / 10 steps.
  gHeroState.heroSpirit = 20;
  gHeroState.heroLevel = 5;
  gFloorState.monsters[t].flags |= 0x10;
  gFloorState.monsters[t].level = 5;
  // At level 5 the factor is 10 x 2 / 10 = 2, which turns defence 4 into 8 steps. The damage goes
  // on from 15 over 14, 13 and 12 to 11.
  EXPECT_EQ(roll(17), 11);  // 8 steps instead of 4
  // The cap.
  gFloorState.monsters[t].flags &= ~0x10u;
  gHeroState.heroSpirit = 9999;
  gHeroState.heroLevel = 99;
  gHeroState.heroEmpowered = 1;
  // The doubling is switched on here, so the cap holds for the damage after it as well.
  EXPECT_EQ(roll(32), 65535);
  gHeroState.heroEmpowered = 0;
}

// Each modifier of the blow on its own, on the walking corpse's plain 15
// (spirit 20, level 5, defence 4, the middle draw).
TEST(HeroRolls, EveryModifierOfTheBlow) {
  ResetWorld();
  gHeroState.heroSpirit = 20;
  gHeroState.heroLevel = 5;
  // Most boosts multiply by 3/2, so 15 becomes 22; the grudge doubles it to 30. The row with both
  // attack states shows the order: 22 cut to two fifths gives 8, while cutting first would give 6
  // and then 9.
  struct Case {
    const char* what;
    int kind;
    uint32_t flags;
    int ability;                 // an active DISC ability, 0 none
    // Left empty when the case needs no hero state, which the loop tests before it calls it.
    std::function<void()> set;   // hero state for the blow
    int expected;
  } cases[] = {
      {"plain", 24, 0, 0, nullptr, 15},
      {"attack up", 24, 0, 0, [] { gHeroState.heroAttackUp = 1; }, 22},
      {"attack down", 24, 0, 0, [] { gHeroState.heroAttackDown = 1; }, 6},
      {"up then down", 24, 0, 0, [] { gHeroState.heroAttackUp = gHeroState.heroAttackDown = 1; }, 8},
      {"charged, on a vampire", 24, 0x2, 0, [] { gHeroState.heroChargedAttack = 1; }, 22},
      {"charged, on a 0x400 kind", 24, 0x400, 0, [] { gHeroState.heroChargedAttack = 1; }, 22},
      {"charged, on anything else", 24, 0x1, 0, [] { gHeroState.heroChargedAttack = 1; }, 15},
      {"bare hands", 24, 0, 0, [] { gItemState.bareHandBoost = 1; }, 22},
      {"bare-hand boost with a DISC worn", 24, 0, 0, [] { gItemState.bareHandBoost = 1, gItemState.equippedAttackKind = 150; }, 15},
      {"grudge on its kind", 24, 0, 308, [] { gHeroState.grudgeKind = 24; }, 30},
      {"grudge on another kind", 24, 0, 308, [] { gHeroState.grudgeKind = 5; }, 15},
      {"ability 399 on anything", 24, 0, 399, nullptr, 22},
      {"ability 111 on 0x100", 24, 0x100, 111, nullptr, 22},
      {"ability 111 elsewhere", 24, 0x200, 111, nullptr, 15},
      {"ability 114 on 0x200", 24, 0x200, 114, nullptr, 22},
      {"ability 369 on 0x800", 24, 0x800, 369, nullptr, 22},
      {"ability 370 on 0x1000", 24, 0x1000, 370, nullptr, 22},
      {"ability 112 on 0x40", 24, 0x40, 112, nullptr, 22},
      {"ability 102 on 0x80", 24, 0x80, 102, nullptr, 22},
      {"ability 116 on 0x400", 24, 0x400, 116, nullptr, 22},
      {"ability 116 on a vampire", 24, 0x2, 116, nullptr, 22},
      {"ability 116 elsewhere", 24, 0x100, 116, nullptr, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gFloorState.monsterCount = 0;
    gHeroState.targetMonster = PutMonster(c.kind, 20, 20);
    // Replaces all flags of the monster, so no other trait can add to the boost the case is about.
    gFloorState.monsters[gHeroState.targetMonster].flags = c.flags;
    if (c.ability != 0) gItemState.abilityActive[c.ability] = 1;
    if (c.set) c.set();
    KitScriptRand({{17, 32}});
    RollHeroDamage();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.damageValue, c.expected);
    if (c.ability != 0) gItemState.abilityActive[c.ability] = 0;
    // Everything a case may have set is cleared, whichever case it was; a leftover boost would
    // multiply into the next result.
    gHeroState.heroAttackUp = gHeroState.heroAttackDown = gHeroState.heroChargedAttack = gItemState.bareHandBoost = 0;
    gItemState.equippedAttackKind = 0;
    gHeroState.grudgeKind = 0;
    gFloorState.monsterGrid[GridIndex(20, 20)] = 0;
  }
  // Ability 124 boosts only the blows on kinds 131 and 132.
  for (int kind : {131, 132, 5}) {
    SCOPED_TRACE(kind);
    gFloorState.monsterCount = 0;
    gHeroState.targetMonster = PutMonster(kind, 20, 20);
    KitScriptRand({{17, 32}});
    RollHeroDamage();
    // The three kinds need not have the same defence, so the plain damage is measured first with
    // the same draw and the boosted one is compared with it.
    const int plain = gHeroState.damageValue;
    gItemState.abilityActive[124] = 1;
    KitScriptRand({{17, 32}});
    RollHeroDamage();
    gItemState.abilityActive[124] = 0;
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.damageValue, kind == 5 ? plain : plain * 3 / 2);
    gFloorState.monsterGrid[GridIndex(20, 20)] = 0;
  }
  // Ability 206 halves the defence on a draw of 0 (drawn before the damage):
  // two steps of 15/16 instead of four.
  gFloorState.monsterCount = 0;
  gHeroState.targetMonster = PutMonster(24, 20, 20);
  gItemState.abilityActive[206] = 1;
  // The first pair is the ability's own roll, the second the damage. In the other order the 17
  // would go to the ability and the case would test something else.
  KitScriptRand({{0, 7}, {17, 32}});
  RollHeroDamage();
  EXPECT_TRUE(DrawsUsedUp());
  // Two steps only: 22 goes to 20 and then to 18.
  EXPECT_EQ(gHeroState.damageValue, 18);
  EXPECT_EQ(gEffectState.hitSparkleFrame, 1);
  // Cleared by hand so that the second roll, where the ability fails, can be seen to leave it at
  // 0.
  gEffectState.hitSparkleFrame = 0;
  KitScriptRand({{1, 7}, {17, 32}});
  RollHeroDamage();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.damageValue, 15);
  EXPECT_EQ(gEffectState.hitSparkleFrame, 0);
  gItemState.abilityActive[206] = 0;
}

// A hit returns the draw itself, a miss or dodge returns 0, and a forced hit returns 1 even on a
// draw of 0. The dodged flag tells a dodge from a plain miss, as both return 0.
TEST(HeroRolls, HitTable) {
  ResetWorld();
  const int t = PutMonster(24, 20, 20);
  gHeroState.targetMonster = t;
  // The five middle columns are switches for one state each, except that sleep holds the turns
  // left. The last two are the returned roll and the dodge flag.
  struct Case {
    const char* what;
    int kind, draw;
    int digger, accuracy, sleep, halfHp, order;
    int hit;
    int dodged;
  } cases[] = {
      {"0 misses", 24, 0, 0, 0, 0, 0, 0, 0, 0},
      {"1 hits", 24, 1, 0, 0, 0, 0, 0, 1, 0},
      {"digger misses 1..5", 24, 5, 1, 0, 0, 0, 0, 0, 0},
      {"digger hits 6", 24, 6, 1, 0, 0, 0, 0, 6, 0},
      {"digger with accuracy misses 1..3", 24, 3, 1, 1, 0, 0, 0, 0, 0},
      {"digger with accuracy hits 4", 24, 4, 1, 1, 0, 0, 0, 4, 0},
      {"digger ignores sleep", 24, 2, 1, 0, 5, 0, 0, 0, 0},
      {"dodger dodges 1..3", 88, 3, 0, 0, 0, 0, 0, 0, 1},
      {"dodger hit on 4", 88, 4, 0, 0, 0, 0, 0, 4, 0},
      {"half-HP monster dodges", 24, 2, 0, 0, 0, 1, 0, 0, 1},
      {"an order stops the dodge", 88, 2, 0, 0, 0, 0, 1, 2, 0},
      {"a sleeper is always hit", 88, 0, 0, 0, 5, 0, 0, 1, 0},
      {"accuracy always hits", 24, 0, 0, 1, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    MonsterRecord& m = gFloorState.monsters[t];
    m.kind = static_cast<int16_t>(c.kind);
    m.sleep = static_cast<uint8_t>(c.sleep);
    m.halfHp = static_cast<uint8_t>(c.halfHp);
    m.order = static_cast<uint8_t>(c.order);
    // Attack DISC 104 is what makes the hero a digger in this table.
    gItemState.equippedAttackKind = c.digger ? 104 : 0;
    gHeroState.heroAccuracyUp = c.accuracy;
    KitScriptRand({c.draw});
    EXPECT_EQ(RollHeroHit(), c.hit) << c.what;
    // Checked in every case, so a flag left standing by a dodge would fail the hit that follows
    // it.
    EXPECT_EQ(gHeroState.dodged, c.dodged) << c.what;
    EXPECT_TRUE(DrawsUsedUp()) << c.what;
  }
  // The lesson of ability 105 and the wild swing force a hit.
  gFloorState.monsters[t].kind = 88;
  gFloorState.monsters[t].sleep = gFloorState.monsters[t].halfHp = gFloorState.monsters[t].order = 0;
  gItemState.equippedAttackKind = 0;
  gHeroState.heroAccuracyUp = 0;
  // The monster is a dodger again and the draw is 0, so without the lesson this blow would miss.
  gItemState.abilityActive[105] = 1;
  gHeroState.attackStreak = 2;
  KitScriptRand({0});
  EXPECT_EQ(RollHeroHit(), 1);
  EXPECT_TRUE(DrawsUsedUp());
  // Switched off first, so that the wild swing alone has to force the next hit.
  gItemState.abilityActive[105] = 0;
  gHeroState.wildSwing = 1;
  // A draw of 2 lies in the range that kind 88 dodges, yet the hit is forced. The draw is still
  // used up.
  KitScriptRand({2});
  EXPECT_EQ(RollHeroHit(), 1);
  EXPECT_EQ(gHeroState.dodged, 0);
  EXPECT_TRUE(DrawsUsedUp());
}

TEST_F(HeroMelee, HitReportsAndTurnsTheMonster) {
  Act(Blow(5, 17, 3));
  EXPECT_TRUE(DrawsUsedUp());
  // 21 HP less 15.
  EXPECT_EQ(gFloorState.monsters[corpse].hp, 6);
  EXPECT_EQ(Line(0), "ｶﾞﾙﾈｵは歩く死体に");
  EXPECT_EQ(Line(1), "15のダメージ！");
  EXPECT_EQ(gFrameState.messageColorKind, 1);
  EXPECT_EQ(gFloorState.monsters[corpse].facing, 4);  // toward the hero on its left
  EXPECT_EQ(gHeroState.struckFacing, 2);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroStayed, 1);
}

TEST_F(HeroMelee, MissSwingsAndTakesTheTurn) {
  // A miss takes the hit draw and nothing more, as damage and critical are not rolled.
  Act({0});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[corpse].hp, 21);
  EXPECT_EQ(Line(0), "ｶﾞﾙﾈｵの攻撃は外れた");
  EXPECT_EQ(gHeroState.blowMissed, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
  // A dodger's miss is told as a dodge.
  gFloorState.monsters[corpse].kind = 88;
  // Cleared so that the check below sees the turn taken by the second blow, not by the first.
  gRunState.turnTaken = 0;
  Act({2});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(0), "ヒラリと攻撃をかわされた");
  EXPECT_EQ(gFloorState.monsters[corpse].facing, 2);  // the spin gave its facing back
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(HeroMelee, CriticalDoublesAndReportsInColour6) {
  // Raised from 21 so that the doubled 30 does not kill, which would bring in drop and level
  // draws.
  gFloorState.monsters[corpse].hp = 100;
  Act(Blow(5, 17, 0));
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[corpse].hp, 70);
  EXPECT_EQ(Line(1), "30のダメージ！");
  EXPECT_EQ(gFrameState.messageColorKind, 6);
  EXPECT_EQ(gEffectState.heroSwingOn, 0);
}

// The critical draw is compared with a limit that depends on the hero's state, and ability 208
// rules a critical out whatever else is set. The HP left tell the outcome: 70 after a critical, 85
// after a plain blow.
TEST_F(HeroMelee, CriticalRules) {
  struct Case {
    const char* what;
    int draw;
    int criticalUp, ability106, ability208, wild;
    bool critical;
  } cases[] = {
      {"0 is critical", 0, 0, 0, 0, 0, true},
      {"1 is not", 1, 0, 0, 0, 0, false},
      {"raised criticals take 2", 2, 1, 0, 0, 0, true},
      {"ability 106 takes 1", 1, 0, 1, 0, 0, true},
      {"ability 106 leaves 2", 2, 0, 1, 0, 0, false},
      {"ability 208 forbids it", 0, 0, 0, 1, 0, false},
      {"ability 208 beats the wild swing", 0, 0, 0, 1, 1, false},
  };
  for (const Case& c : cases) {
    gFloorState.monsters[corpse].hp = 100;
    gHeroState.criticalUp = static_cast<uint8_t>(c.criticalUp);
    gItemState.abilityActive[106] = static_cast<uint8_t>(c.ability106);
    gItemState.abilityActive[208] = static_cast<uint8_t>(c.ability208);
    std::vector<KitDraw> draws = Blow(5, 17, c.draw);
    // The raised criticals shout one of five lines.
    if (c.criticalUp == 1 && c.critical) draws.push_back(0);
    KitScriptRand(draws);
    // These fields are set here for each case because the blow goes straight to DispatchHeroAction
    // and not through Act.
    gEffectState.attackAnimStep = 1;
    gHeroState.savedAttackKind = 0;
    gHeroState.wildSwing = c.wild;
    gHeroState.behindCheckPending = 1;
    DispatchHeroAction();
    EXPECT_TRUE(DrawsUsedUp()) << c.what;
    EXPECT_EQ(gFloorState.monsters[corpse].hp, c.critical ? 70 : 85) << c.what;
  }
}

TEST_F(HeroMelee, TurnOverLeavesOneHpEvenOnACritical) {
  gItemState.abilityActive[126] = 1;
  gFloorState.monsters[corpse].hp = 100;
  // The fourth draw is the roll of ability 126, taken after the critical. A 0 makes it work, and
  // it leaves 1 HP whatever the damage was.
  Act({5, 17, 0, 0});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[corpse].hp, 1);
  // Attack DISC 123 makes a critical 999, but not on the bosses.
  gItemState.equippedAttackKind = 123;
  gFloorState.monsters[corpse].hp = 2000;
  // The 3 lets ability 126 fail, so the critical's 999 shows in full: 2000 - 999 = 1001.
  Act({5, 17, 0, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[corpse].hp, 1001);
  gFloorState.monsters[corpse].kind = 143;
  gFloorState.monsters[corpse].hp = 2000;
  // Off for the boss, so that its roll does not shift the draws that follow.
  gItemState.abilityActive[126] = 0;
  // The struck book reader reads (volume 7: it only boasts).
  Act({5, 17, 0, {7, 7}});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_GT(gFloorState.monsters[corpse].hp, 1000);
}

TEST_F(HeroMelee, EggAndBlindedMonstersDoNotTurn) {
  gFloorState.monsters[corpse].blindTurns = 3;
  Act(Blow(5, 17, 3));
  EXPECT_TRUE(DrawsUsedUp());
  // Still the facing from before the blow; a monster that sees would have turned to 4, toward the
  // hero.
  EXPECT_EQ(gFloorState.monsters[corpse].facing, 2);
}

TEST_F(HeroMelee, KillClearsGridAndRecordAndLevelsUp) {
  gHeroState.heroLevel = 1;
  gHeroState.heroSpirit = 40;  // 11 damage through defence 4
  // Less than the 11 damage, so the first blow kills.
  gFloorState.monsters[corpse].hp = 5;
  // Hit, damage, no critical, no drop, then three levels (8, 20, 50 < 52).
  Act({5, 17, 3, 5, 0, 3, 12});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(corpse, 16, 15));
  EXPECT_EQ(gHeroState.heroExp, 52);
  EXPECT_EQ(gHeroState.heroLevel, 4);
  EXPECT_EQ(gHeroState.heroMaxHp, 30 + 3 + 4 + 6);
  // The HP rise together with the maximum, so the unhurt hero stays at full health.
  EXPECT_EQ(gHeroState.heroHp, gHeroState.heroMaxHp);
  EXPECT_TRUE(Logged("歩く死体をやっつけた"));
  EXPECT_TRUE(Logged("52の経験値を手に入れた"));
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵはﾚﾍﾞﾙ4に上がった！"));
  // Levels gained at once are told in a single line with the last level, and the ones between are
  // not mentioned.
  EXPECT_FALSE(Logged("ｶﾞﾙﾈｵはﾚﾍﾞﾙ2に上がった！"));
  EXPECT_EQ(gHeroState.lastMeleeKillKind, 24);
  EXPECT_EQ(gHeroState.killsThisRun, 1);
  EXPECT_EQ(gRunState.turnTaken, 1);
  // The drop roll of 5 failed, so the cell stays empty.
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(16, 15)], 0);
}

TEST_F(HeroMelee, SecondStrikeOfAbility101) {
  gItemState.abilityActive[101] = 1;
  gFloorState.monsters[corpse].hp = 100;
  // The leading 0 grants the second strike. Hit, damage and critical are then drawn for each of
  // the two: 100 - 15 - 15 = 70.
  Act({0, 5, 17, 3, 5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[corpse].hp, 70);
  // A roll of 1 spends the second strike at once.
  Act({1, 5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[corpse].hp, 55);
}

TEST(HeroStreak, CountsBlowsOnOneKind) {
  ResetWorld();
  // A streak of 0 means that the counting is off, so it has to start at 1 to count at all. The
  // first blow on a kind leaves it at 1.
  gHeroState.sameTargetStreak = 1;
  const int kinds[] = {24, 24, 24, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  // A change of kind starts again at 1, and the count stops at 9 however many blows follow.
  const int expected[] = {1, 2, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9};
  for (size_t i = 0; i < std::size(kinds); ++i) {
    AdvanceSameKindStreak(kinds[i]);
    EXPECT_EQ(gHeroState.sameTargetStreak, expected[i]) << i;
  }
  // Off, it stays off.
  gHeroState.sameTargetStreak = 0;
  AdvanceSameKindStreak(5);
  EXPECT_EQ(gHeroState.sameTargetStreak, 0);
}

TEST_F(HeroMelee, StreakLinesFromTheSecondBlow) {
  gHeroState.sameTargetStreak = 1;
  gFloorState.monsters[corpse].hp = 100;
  // The first blow leaves the streak at 1, which adds neither a line nor damage.
  Act(Blow(5, 17, 3));
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_FALSE(Logged("きさまの 動きやパワーは"));
  Act(Blow(5, 17, 3));
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(Logged("きさまの 動きやパワーは"));
  EXPECT_EQ(gHeroState.sameTargetStreak, 2);
  // The streak adds 2/5: 15 + 6.
  EXPECT_EQ(gFloorState.monsters[corpse].hp, 100 - 15 - 21);
}

TEST_F(HeroMelee, StatusPowersTable) {
  // The first three columns switch on abilities 103, 319 and 202. Order is a state of the monster,
  // and it changes the wording from a sealed ability to a sealed attack.
  struct Case {
    int slow, seal, freeze, order;
    const char* line3;
    const char* line4;
  } cases[] = {
      {1, 0, 0, 0, "歩く死体を重くした！", ""},
      {1, 1, 0, 0, "歩く死体を", "重くして能力を封じた！"},
      {1, 1, 0, 1, "歩く死体を", "重くして攻撃を封じた！"},
      {1, 0, 1, 0, "歩く死体を", "重くして凍らせた！"},
      {1, 1, 1, 0, "歩く死体を", "重くして能力を封じて凍らせた！"},
      {0, 1, 0, 0, "歩く死体の能力を封じた！", ""},
      {0, 1, 0, 1, "歩く死体の攻撃を封じた！", ""},
      {0, 1, 1, 0, "歩く死体の", "能力を封じて凍らせた！"},
      {0, 0, 1, 0, "歩く死体を凍らせた！", ""},
  };
  for (const auto& c : cases) {
    MonsterRecord& m = gFloorState.monsters[corpse];
    // The blow before has left its damage and effects on the same monster, so they are taken off
    // again for each case.
    m.hp = 100;
    m.rooted = 0;
    m.stunTurns = 0;
    m.order = static_cast<uint8_t>(c.order);
    gItemState.abilityActive[103] = static_cast<uint8_t>(c.slow);
    gItemState.abilityActive[319] = static_cast<uint8_t>(c.seal);
    gItemState.abilityActive[202] = static_cast<uint8_t>(c.freeze);
    std::vector<KitDraw> draws = Blow(5, 17, 3);
    // Each active power rolls once after the critical, and a 0 makes it work. A power that is off
    // takes no draw, so the list grows with the number switched on.
    for (int i = 0; i < c.slow + c.seal + c.freeze; ++i) draws.push_back(0);
    Act(draws);
    EXPECT_TRUE(DrawsUsedUp()) << c.line3 << c.line4;
    EXPECT_EQ(Line(3), c.line3);
    EXPECT_EQ(Line(4), c.line4);
    // The slowing shows as rooted and the freezing as a stun of 1; both stay 0 when their power is
    // off.
    EXPECT_EQ(m.rooted, c.slow);
    EXPECT_EQ(m.stunTurns, c.freeze);
  }
}

}  // namespace
