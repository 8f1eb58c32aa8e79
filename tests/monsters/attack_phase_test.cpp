// The monsters' attack phase with scripted draws: the blow on the hero (its
// damage against the hero's defence, hit, dodge, shield and critical), the
// extra blows of two-blow and fast kinds, the blow on another monster, the
// early end when the hero falls, and the periodic attacks.
#include <gtest/gtest.h>

#include "support/fight_world.h"
#include "support/scene_input.h"

namespace {

using namespace fight_test;

class AttackPhase : public Arena {
 protected:
  // A walking corpse (kind 24, attack 7) right of the hero, set to strike him:
  // 9 damage with the middle damage draw.
  void SetUp() override {
    Arena::SetUp();
    gHeroState.heroHp = gHeroState.heroMaxHp = 200;
    corpse = Attacker(24, 16, 15);
  }
  static int Attacker(int kind, int x, int y) {
    const int slot = PutMonster(kind, x, y);
    gFloorState.monsters[slot].facing = 4;
    gFloorState.monsters[slot].turnAction = 1;
    return slot;
  }
  void Run(std::vector<KitDraw> draws) {
    KitScriptRand(std::move(draws));
    RunMonsterAttackPhase();
  }
  int corpse = 0;
};

TEST_F(AttackPhase, BlowOnTheHero) {
  Run({17, 3});  // damage, then the hit roll
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 191);
  EXPECT_EQ(gHeroState.heroDamageThisTurn, 9);
  EXPECT_EQ(Line(0), "歩く死体はｶﾞﾙﾈｵに");
  EXPECT_EQ(Line(1), "9のダメージ！");
  EXPECT_EQ(gFrameState.messageColorKind, 2);
  EXPECT_EQ(gFloorState.monsters[corpse].turnAction, 0);
  EXPECT_EQ(gFloorState.monsters[corpse].attackAnim, 0);
  EXPECT_EQ(gMonsterState.combatHappened, 1);
}

TEST_F(AttackPhase, DamageTable) {
  struct Case {
    const char* what;
    int draw, defence, attackBonus, level;
    int frozen, flattened, empowered, defenceUp, berserk;
    int damage;
  } cases[] = {
      {"plain", 17, 0, 0, 1, 0, 0, 0, 0, 0, 9},
      {"lowest factor", 0, 0, 0, 1, 0, 0, 0, 0, 0, 7},
      {"highest factor", 32, 0, 0, 1, 0, 0, 0, 0, 0, 10},
      {"one defence step", 17, 1, 0, 1, 0, 0, 0, 0, 0, 8},
      {"level 5: 7 x 20 / 10", 17, 0, 0, 5, 0, 0, 0, 0, 0, 31},
      {"attack bonus", 17, 0, 3, 1, 0, 0, 0, 0, 0, 17},
      {"a negative bonus still hits for 1", 17, 0, -100, 1, 0, 0, 0, 0, 0, 1},
      {"frozen", 17, 0, 0, 1, 1, 0, 0, 0, 0, 13},
      {"berserk", 17, 0, 0, 1, 0, 0, 0, 0, 1, 13},
      {"flattened", 17, 0, 0, 1, 0, 1, 0, 0, 0, 1},
      {"empowered halves", 17, 0, 0, 1, 0, 0, 1, 0, 0, 4},
      {"defence up: 2D/3 + 1", 17, 0, 0, 1, 0, 0, 0, 1, 0, 7},
  };
  for (const Case& c : cases) {
    gHeroState.heroHp = 200;
    gHeroState.heroDamageThisTurn = 0;
    gItemState.defenceBonus = c.defence;
    MonsterRecord& m = gFloorState.monsters[corpse];
    m.attackBonus = static_cast<int8_t>(c.attackBonus);
    m.level = c.level;
    m.berserkTurns = static_cast<uint8_t>(c.berserk);
    m.turnAction = 1;
    gHeroState.heroFrozenTurns = static_cast<uint8_t>(c.frozen);
    gHeroState.heroFlattenedTurns = static_cast<uint8_t>(c.flattened);
    gHeroState.heroEmpowered = static_cast<uint8_t>(c.empowered);
    gHeroState.heroDefenceUp = static_cast<uint8_t>(c.defenceUp);
    Run({c.draw, 3});
    EXPECT_TRUE(DrawsUsedUp()) << c.what;
    EXPECT_EQ(gHeroState.heroDamageThisTurn, c.damage) << c.what;
    EXPECT_EQ(gHeroState.heroHp, 200 - c.damage) << c.what;
    EXPECT_EQ(gHeroState.heroFrozenTurns, 0) << c.what;  // a blow thaws the hero
  }
}

TEST_F(AttackPhase, GuardAndProtectionTakeNothingButCountTheDamage) {
  gHeroState.heroGuardTurns = 3;
  Run({17, 3});
  EXPECT_EQ(gHeroState.heroHp, 200);
  EXPECT_EQ(gHeroState.heroDamageThisTurn, 9);
}

TEST_F(AttackPhase, OneHitShield) {
  gFloorState.monsters[corpse].attackBonus = 7;  // attack 14: 31 with the middle draw
  gRenderState.damageShield = 2;
  Run({14, 3});  // 30: becomes 1, the shield holds
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 199);
  EXPECT_EQ(gRenderState.damageShield, 2);
  gFloorState.monsters[corpse].turnAction = 1;
  Run({17, 3});  // 31: the shield breaks and the blow stays
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 199 - 31);
  EXPECT_EQ(gRenderState.damageShield, 0);
  gRenderState.damageShield = 0;
}

TEST_F(AttackPhase, HitRolls) {
  struct Case {
    const char* what;
    int draw, area, dodge, easy;
    bool lands;
    const char* line0;
  } cases[] = {
      {"0 misses", 0, 2, 0, 0, false, "歩く死体の攻撃は外れた"},
      {"1 lands", 1, 2, 0, 0, true, "歩く死体はｶﾞﾙﾈｵに"},
      {"the dodge turns 2 into a miss", 2, 2, 1, 0, false, "歩く死体の攻撃を"},
      {"and 3", 3, 2, 1, 0, false, "歩く死体の攻撃を"},
      {"but not 4", 4, 2, 1, 0, true, "歩く死体はｶﾞﾙﾈｵに"},
      {"an easy target is hit before the dodge", 2, 2, 1, 1, true, "歩く死体はｶﾞﾙﾈｵに"},
      {"the puzzle never misses", 0, 99, 0, 0, true, "歩く死体はｶﾞﾙﾈｵに"},
      {"nor dodges", 2, 99, 1, 0, true, "歩く死体はｶﾞﾙﾈｵに"},
  };
  for (const Case& c : cases) {
    gHeroState.heroHp = 200;
    gHeroState.heroFacing = 8;
    gHeroState.area = c.area;
    gHeroState.heroDodge = static_cast<uint8_t>(c.dodge);
    gHeroState.heroEasyTarget = c.easy;
    gFloorState.monsters[corpse].turnAction = 1;
    Run({17, c.draw});
    EXPECT_TRUE(DrawsUsedUp()) << c.what;
    EXPECT_EQ(gHeroState.heroHp, c.lands ? 191 : 200) << c.what;
    EXPECT_EQ(Line(0), c.line0) << c.what;
    EXPECT_EQ(gMonsterState.dodgeShown, 0) << c.what;
    if (!c.lands) {
      EXPECT_EQ(gHeroState.heroFacing, 6) << c.what;  // he turned toward it
    }
  }
  gHeroState.heroDodge = 0;
  gHeroState.heroEasyTarget = 0;
}

TEST_F(AttackPhase, CriticalOfTheBarber) {
  gFloorState.monsterCount = 0;
  gFloorState.monsterGrid[GridIndex(16, 15)] = 0;
  const int barber = Attacker(14, 16, 15);  // attack 19: 54 with the middle draw
  Run({17, 3, 1});  // damage, hit, critical
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 200 - 94);  // 54 x 7 / 4
  EXPECT_TRUE(Logged("「ウシャア――ッ!!」"));
  EXPECT_EQ(Line(1), "94のダメージ！");
  EXPECT_EQ(gRenderState.shakeLevel, 0);
  // Not while under an order: no critical roll at all.
  gFloorState.monsters[barber].order = 1;
  gFloorState.monsters[barber].turnAction = 1;
  Run({17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 200 - 94 - 54);
}

TEST_F(AttackPhase, HeroFallsAndThePhaseStops) {
  const int second = Attacker(24, 15, 16);
  gHeroState.heroHp = 5;
  Run({17, 3});  // only the first monster's draws
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gHeroState.heroDead, 1);
  EXPECT_EQ(gHeroState.deathCause, 24);
  EXPECT_EQ(gFloorState.monsters[second].turnAction, 1);  // it never acted
}

TEST_F(AttackPhase, BlameTransferInsteadOfDeath) {
  gItemState.equippedShotKind = 416;
  gItemState.equippedAbilityKind = 130;
  gHeroState.heroHp = 5;
  gFloorState.monsters[corpse].hp = 5000;  // it takes the blame and lives
  {
    AutoConfirm player;  // through the blame's lines
    Run({17, 3});
  }
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroDead, 0);
  EXPECT_EQ(gHeroState.deathCause, 0);
  EXPECT_EQ(gHeroState.heroHp, gHeroState.heroMaxHp);
  EXPECT_EQ(gFloorState.monsters[corpse].hp, 5000 - 999);
}

TEST_F(AttackPhase, FallenHeroIsNotParalysedAfterwards) {
  gFloorState.monsters[corpse].flags |= 0x2000;  // an electric touch
  gHeroState.heroHp = 5;
  Run({17, 3});  // no draw for the touch
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroParalysedTurns, 0);
  // A living hero may be paralysed.
  gHeroState.heroDead = 0;
  gHeroState.heroHp = 200;
  gFloorState.monsters[corpse].turnAction = 1;
  Run({17, 3, 0});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroParalysedTurns, 7);
  EXPECT_TRUE(Logged("ビリっときたあああああ！！"));
}

TEST_F(AttackPhase, SecondBlowOfTwoBlowKinds) {
  gFloorState.monsterCount = 0;
  gFloorState.monsterGrid[GridIndex(16, 15)] = 0;
  const int swordsman = Attacker(122, 16, 15);  // attack 22: 71 with the middle draw
  Run({17, 3, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 200 - 142);
  // A bouncy hero is knocked away by the first blow: no second blow.
  gHeroState.heroBouncy = 1;
  gHeroState.heroHp = 200;
  gFloorState.monsters[swordsman].turnAction = 1;
  Run({17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_NE(gHeroState.heroX, 15);
  EXPECT_EQ(gFloorState.monsters[swordsman].turnAction, 0);
  gHeroState.heroBouncy = 0;
}

TEST_F(AttackPhase, FastExtraBlow) {
  gFloorState.monsterCount = 0;
  gFloorState.monsterGrid[GridIndex(16, 15)] = 0;
  const int chaser = Attacker(68, 16, 15);  // fast; attack 28: 112 with the middle draw
  gHeroState.heroHp = gHeroState.heroMaxHp = 500;
  Run({17, 3, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 500 - 224);
  EXPECT_EQ(gFloorState.monsters[chaser].fastState, 1);
  // None against a hasted hero.
  gHeroState.heroHaste = 2;
  gFloorState.monsters[chaser].turnAction = 1;
  Run({17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 500 - 336);
  gHeroState.heroHaste = 0;
  // Never for kind 151.
  gFloorState.monsters[chaser].kind = 151;
  gFloorState.monsters[chaser].turnAction = 1;
  gHeroState.heroHp = 500;
  Run({17, 3});
  EXPECT_TRUE(DrawsUsedUp());
}

TEST_F(AttackPhase, StunnedMonsterDoesNothing) {
  gFloorState.monsters[corpse].stunTurns = 2;
  gFloorState.monsters[corpse].specialRequest = 1;
  Run({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 200);
  EXPECT_EQ(gFloorState.monsters[corpse].turnAction, 0);
  EXPECT_EQ(gFloorState.monsters[corpse].specialRequest, 0);
}

TEST_F(AttackPhase, ComputeDamageWithoutCritical) {
  KitScriptRand({17});
  ComputeMonsterDamageToHero(corpse);
  EXPECT_EQ(gHeroState.damageValue, 9);
  gHeroState.heroDefenceUp = 1;
  KitScriptRand({17});
  ComputeMonsterDamageToHero(corpse);
  EXPECT_EQ(gHeroState.damageValue, 6);  // 2 x 9 / 3, no + 1
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 200);  // the caller applies it
}

class MonsterOnMonster : public AttackPhase {
 protected:
  // The corpse (slot 1) turns on a thug (kind 5: defence 1, 6 HP, drop rate 20).
  void SetUp() override {
    AttackPhase::SetUp();
    thug = PutMonster(5, 17, 15);
    gFloorState.monsters[thug].facing = 8;
    gFloorState.monsters[corpse].facing = 6;
    gFloorState.monsters[corpse].meleeTarget = thug;
  }
  int thug = 0;
};

TEST_F(MonsterOnMonster, BlowKillsAndTheKillerGrows) {
  // Hit, damage 12 x 128 / 128 + 1 = 13, the thug's drop roll.
  Run({3, 17, 5});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(thug, 17, 15));
  EXPECT_EQ(gFloorState.monsters[corpse].level, 2);
  EXPECT_EQ(gFloorState.monsters[corpse].hp, 25);
  EXPECT_EQ(gFloorState.monsters[corpse].meleeTarget, 0);
  EXPECT_EQ(gHeroState.heroHp, 200);
  EXPECT_EQ(gHeroState.heroExp, 0);
  EXPECT_EQ(gHeroState.attackerKind, 0);
}

TEST_F(MonsterOnMonster, WoundedTargetTurnsToTheAttacker) {
  gFloorState.monsters[thug].hp = 50;
  Run({3, 17});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[thug].hp, 37);
  EXPECT_EQ(Line(0), "歩く死体は");
  EXPECT_EQ(Line(1), "ゴロツキに13のダメージ！");
  EXPECT_EQ(gFloorState.monsters[thug].facing, 4);
  // A target that was to strike this turn turns back to its own facing.
  gFloorState.monsters[thug].facing = 8;
  gFloorState.monsters[thug].turnAction = 1;
  gFloorState.monsters[corpse].turnAction = 1;
  gFloorState.monsters[corpse].meleeTarget = thug;
  gFloorState.monsters[thug].meleeTarget = 0;
  Run({3, 17, 17, 3});  // the thug then strikes the hero
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[thug].facing, 8);
}

TEST_F(MonsterOnMonster, MissAndVanishedTarget) {
  Run({0});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[thug].hp, 6);
  EXPECT_EQ(Line(0), "歩く死体の攻撃は外れた");
  // A target that is gone ends the blow.
  gFloorState.monsters[thug].kind = 0;
  gFloorState.monsters[corpse].turnAction = 1;
  gFloorState.monsters[corpse].meleeTarget = thug;
  Run({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[corpse].meleeTarget, 0);
}

TEST_F(MonsterOnMonster, CompanionDefenceGrowsWithItsLevel) {
  gFloorState.monsters[thug].flags |= 0x10;
  gFloorState.monsters[thug].level = 10;  // defence 1 x 15 x 2 / 10 = 3 steps
  gFloorState.monsters[thug].hp = 50;
  Run({3, 17});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[thug].hp, 50 - 11);  // 13 -> 12 -> 11 -> 10, + 1
}

TEST_F(AttackPhase, SunAndLurkerOnlyInTheHerosRoom) {
  gFloorState.monsterCount = 0;
  gFloorState.monsterGrid[GridIndex(16, 15)] = 0;
  MakeRoom(2, 40, 12, 45, 16);
  const int sun = PutMonster(19, 42, 14);
  gMonsterState.sunHeatDamage = 3;
  Run({});  // another room: nothing, no draw
  EXPECT_TRUE(DrawsUsedUp());
  gFloorState.monsters[sun].room = 1;
  Run({1});  // the laser
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 197);
  EXPECT_EQ(Line(0), "太陽から発射されたレーザーで");
  Run({2, 1});  // the heat rises by 2
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterState.sunHeatDamage, 5);
  EXPECT_EQ(gRenderState.pulseFlashOn, 0);
  // Never while the hero is in a corridor or hasted to his first step.
  gHeroState.heroRoom = kTileCorridor;
  gFloorState.monsters[sun].room = kTileCorridor;
  Run({});
  EXPECT_TRUE(DrawsUsedUp());
  gHeroState.heroRoom = 1;
  gFloorState.monsters[sun].room = 1;
  gHeroState.heroHaste = 1;
  Run({});
  EXPECT_TRUE(DrawsUsedUp());
  gHeroState.heroHaste = 0;

  // The lurker waits while another monster is in the room.
  const int lurker = PutMonster(61, 20, 20);
  gFloorState.monsters[sun].kind = 0;
  gFloorState.monsterGrid[GridIndex(42, 14)] = 0;
  const int other = PutMonster(24, 22, 22);
  gFloorState.monsters[other].room = 1;
  Run({1});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 197);
  gFloorState.monsters[other].room = 2;
  Run({1, 2});  // 2 + 200 / 15 = 15
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 182);
  EXPECT_EQ(gFloorState.monsters[lurker].turnAction, 0);
}

}  // namespace
