// DamageMonster and the kill rules: kind adjustments, the experience of the
// hero, of companions and of reflected kills, hostile killers growing, the
// experience and level-up tables, the conquered floor's stairs, drops and
// loot records, and the refusals that keep the tables whole.
#include <gtest/gtest.h>

#include "floors/monster_kind_tables.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

class DamageToMonsters : public Arena {
 protected:
  // Damage from a trap-like source (attacker 2) unless set otherwise.
  void Hit(int slot, int damage, std::vector<KitDraw> draws, int attacker = 2) {
    KitScriptRand(std::move(draws));
    gHeroState.damageValue = damage;
    gHeroState.attackerKind = static_cast<uint8_t>(attacker);
    DamageMonster(slot);
    gHeroState.attackerKind = 0;
  }
};

TEST_F(DamageToMonsters, EmptySlotIsLeftAlone) {
  Hit(5, 10, {});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterState.combatHappened, 0);
  EXPECT_EQ(gFrameState.messageLog[1][0], '\0');
  const int m = PutMonster(24, 20, 20);
  gFloorState.monsters[m].kind = 0;  // a freed record
  Hit(m, 10, {});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[m].hp, 21);
  EXPECT_EQ(gHeroState.heroExp, 0);
}

TEST_F(DamageToMonsters, ReportAndWake) {
  const int m = PutMonster(24, 20, 20);
  gFloorState.monsters[m].sleep = 99;
  gFloorState.monsters[m].stunTurns = 3;
  SetMessageLine(0, "");
  std::strcpy(gHeroState.messageWorkLine, "work");
  Hit(m, 7, {});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[m].hp, 14);
  EXPECT_EQ(Line(0), "work");
  EXPECT_EQ(Line(1), "歩く死体に7のダメージ！");
  EXPECT_EQ(gFloorState.monsters[m].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[m].stunTurns, 0);
  EXPECT_EQ(gFloorState.monsters[m].pose, 0);
  EXPECT_EQ(gMonsterState.combatHappened, 1);
  // An explosion reports itself.
  gHeroState.damageByBlast = 1;
  SetMessageLine(1, "before");
  Hit(m, 1, {});
  EXPECT_EQ(Line(1), "before");
  gHeroState.damageByBlast = 0;
}

TEST_F(DamageToMonsters, KindAdjustments) {
  // The shopkeeper takes nothing from anything but the hero.
  const int keeper = PutMonster(33, 20, 20);
  gHeroState.areaDamageTotal = 15;
  Hit(keeper, 500, {});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[keeper].hp, 950);
  EXPECT_EQ(gHeroState.areaDamageTotal, 5);
  EXPECT_EQ(gFloorState.monsters[keeper].kind, 33);
  // A companion bomb tank only ever takes 1.
  const int tank = PutMonster(17, 21, 20);
  gFloorState.monsters[tank].flags |= 0x10;
  Hit(tank, 40, {});
  EXPECT_EQ(gFloorState.monsters[tank].hp, 49);
  // A stunned kind 73 dies from any hit (not when fixed in place).
  const int ripple = PutMonster(73, 22, 20);
  gFloorState.monsters[ripple].order = 1;  // no head trap
  gFloorState.monsters[ripple].stunTurns = 99;
  Hit(ripple, 1, {});
  EXPECT_EQ(gFloorState.monsters[ripple].hp, 10);
  gFloorState.monsters[ripple].stunTurns = 2;
  Hit(ripple, 1, {5});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(ripple, 22, 20));
}

TEST_F(DamageToMonsters, HealersFillWoundsUpToTheScaledMaximum) {
  const int m = PutMonster(24, 20, 20);
  gFloorState.monsters[m].level = 5;  // 21 x 15 / 10 = 31
  gFloorState.monsters[m].hp = 20;
  gMonsterState.woundFillMode = 1;
  Hit(m, 9, {}, 1);
  EXPECT_EQ(gFloorState.monsters[m].hp, 31);
  EXPECT_EQ(Line(1), "歩く死体の傷が埋められた");
  EXPECT_EQ(gMonsterState.woundFillMode, 1);
  // A companion is hurt instead, and the mode ends.
  gFloorState.monsters[m].flags |= 0x10;
  Hit(m, 9, {}, 1);
  EXPECT_EQ(gFloorState.monsters[m].hp, 22);
  EXPECT_EQ(gMonsterState.woundFillMode, 0);
}

TEST_F(DamageToMonsters, ShopkeeperStruckByTheHeroTurnsAngry) {
  const int keeper = PutMonster(33, 16, 15);
  Hit(keeper, 10, {}, 0);
  EXPECT_EQ(gFloorState.monsters[keeper].kind, 34);
  EXPECT_EQ(gFloorState.monsters[keeper].flags, 0x41u);
  EXPECT_EQ(gFloorState.monsters[keeper].hp, 940);
  EXPECT_EQ(gFloorState.monsters[keeper].facing, 4);  // toward the hero
}

TEST_F(DamageToMonsters, HeroKillAwardsExperienceAndClearsTheRecord) {
  const int m = PutMonster(24, 20, 20);
  Hit(m, 50, {5, 0, 0, 0}, 0);  // no drop, three levels
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(m, 20, 20));
  EXPECT_EQ(gFloorState.monsters[m].x, 0);
  EXPECT_EQ(gFloorState.monsters[m].y, 0);
  EXPECT_EQ(gHeroState.heroExp, 52);
  EXPECT_EQ(gHeroState.heroLevel, 4);
  EXPECT_EQ(gHeroState.killsThisRun, 1);
  EXPECT_EQ(gHeroState.killsTotal, 1);
  EXPECT_TRUE(Logged("歩く死体をやっつけた"));
  EXPECT_EQ(gItemState.dropOriginX, 20);
  EXPECT_EQ(gItemState.dropOriginY, 20);
}

TEST_F(DamageToMonsters, CompanionKillGivesHalfToBoth) {
  const int friendSlot = PutMonster(24, 19, 20);
  gFloorState.monsters[friendSlot].flags |= 0x10;
  const int prey = PutMonster(4, 20, 20);  // 24 experience
  gFloorState.currentMonster = friendSlot;
  Hit(prey, 100, {5, 0}, 1);  // no drop; the hero reaches level 2
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroExp, 12);
  EXPECT_EQ(gFloorState.monsters[friendSlot].exp, 12);
  EXPECT_TRUE(Logged("子守唄の男をやっつけた"));
  EXPECT_TRUE(Logged("12の経験値を手に入れた"));
  EXPECT_EQ(gHeroState.killsThisRun, 1);
  // At least 1.
  const int small = PutMonster(88, 21, 20);  // 3 experience
  Hit(small, 100, {5}, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroExp, 13);
}

TEST_F(DamageToMonsters, HostileKillerGrowsALevel) {
  const int killer = PutMonster(24, 19, 20);
  gFloorState.monsters[killer].hp = 3;
  const int prey = PutMonster(5, 20, 20);
  gFloorState.currentMonster = killer;
  Hit(prey, 100, {5}, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(prey, 20, 20));
  EXPECT_EQ(gFloorState.monsters[killer].level, 2);
  EXPECT_EQ(gFloorState.monsters[killer].hp, 25);  // 21 x 12 / 10
  EXPECT_EQ(gHeroState.heroExp, 0);
  EXPECT_EQ(gHeroState.killsThisRun, 0);
  EXPECT_TRUE(Logged("レベルが上がった！"));
}

TEST_F(DamageToMonsters, ReflectingFlowerSendsTheDamageBack) {
  const int killer = PutMonster(24, 19, 20);
  const int flower = PutMonster(53, 20, 20);
  gFloorState.currentMonster = killer;
  // The flower dies (no drop), the killer takes the same 100 and dies (no
  // drop); the hero gets half the killer's 52 and two levels.
  Hit(flower, 100, {5, 5, 0, 0}, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(flower, 20, 20));
  EXPECT_TRUE(RemovedFromFloor(killer, 19, 20));
  EXPECT_EQ(gHeroState.heroExp, 26);
  EXPECT_EQ(gHeroState.heroLevel, 3);
  EXPECT_EQ(gHeroState.killsThisRun, 1);
  EXPECT_EQ(gHeroState.reflectPending, 0);
  EXPECT_EQ(gHeroState.reflectedKill, 0);
  EXPECT_TRUE(Logged("ダメージを反射した！"));
}

TEST_F(DamageToMonsters, TheDeadManTakesTheHeroWithHim) {
  gHeroState.area = 6;
  const int m = PutMonster(180, 20, 20);
  Hit(m, 999, {5});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroDead, 1);
  EXPECT_EQ(gHeroState.deathCause, 290);
  EXPECT_EQ(gMenuState.giveUpStage, 4);
}

TEST_F(DamageToMonsters, LeftoversOfGrowersAndEmergers) {
  // The pending emergence after kind 87, kept while one is already counting.
  const int m = PutMonster(87, 20, 20);
  Hit(m, 999, {5});
  EXPECT_EQ(gHeroState.pendingEmergeKind, 164);
  EXPECT_EQ(gHeroState.pendingEmergeTurns, 1);
  EXPECT_EQ(gHeroState.pendingEmergeX, 20);
  const int again = PutMonster(6, 22, 21);
  Hit(again, 999, {5});
  EXPECT_EQ(gHeroState.pendingEmergeKind, 165);
  EXPECT_EQ(gHeroState.pendingEmergeX, 20);
  // The container boy lets out the man hidden inside (facing as it did) on
  // its cell; the release request lives no longer than its kill.
  const int boy = PutMonster(163, 23, 20);
  gFloorState.monsters[boy].facing = 4;
  int rows = 0;
  FloorKindRow(gHeroState.area, gHeroState.floor, &rows);
  Hit(boy, 999, {5, {0, rows - 1}, {5, 8}, {0, 7}, {0, 11}, {0, 3}});
  EXPECT_TRUE(DrawsUsedUp());
  const int man = gFloorState.monsterGrid[GridIndex(23, 20)];
  ASSERT_NE(man, 0);
  EXPECT_EQ(gFloorState.monsters[man].kind, 123);
  EXPECT_EQ(gFloorState.monsters[man].facing, 4);
  EXPECT_EQ(gFloorState.spawnReqHeirFacing, 0);
  EXPECT_EQ(gHeroState.growthStage, 0);
}

TEST(ExperienceTables, ValueOfAKill) {
  ResetWorld();
  struct Case {
    int kind, level, boost, exp;
  } cases[] = {
      {24, 1, 0, 52}, {24, 0, 0, 52}, {24, 2, 0, 62}, {24, 5, 0, 78}, {24, 5, 1, 117}, {5, 1, 1, 4},
  };
  for (const Case& c : cases) {
    MonsterRecord m{};
    m.kind = static_cast<int16_t>(c.kind);
    m.level = c.level;
    gHeroState.expBoost = c.boost;
    EXPECT_EQ(MonsterExpValue(m), c.exp) << c.kind << " level " << c.level;
  }
  gHeroState.expBoost = 0;
}

class LevelUps : public Arena {};

TEST_F(LevelUps, GainTable) {
  struct Case {
    int draw, area, gain;
  } cases[] = {{0, 2, 3}, {2, 2, 3}, {3, 2, 4}, {6, 2, 4}, {7, 2, 5}, {11, 2, 5}, {12, 2, 6}, {14, 2, 6}, {14, 99, 3}};
  for (const Case& c : cases) {
    gHeroState.area = c.area;
    gHeroState.heroLevel = 1;
    gHeroState.heroMaxHp = 30;
    gHeroState.heroHp = 10;
    KitScriptRand({c.draw});
    ApplyLevelUpGains();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroLevel, 2);
    EXPECT_EQ(gHeroState.heroMaxHp, 30 + c.gain) << c.draw;
    EXPECT_EQ(gHeroState.heroHp, 10 + c.gain) << c.draw;
    EXPECT_EQ(gHeroState.levelUpPending, 1);
  }
  // The maximum HP stops at 999 and takes the HP with it.
  gHeroState.area = 2;
  gHeroState.heroMaxHp = 997;
  gHeroState.heroHp = 997;
  KitScriptRand({14});
  ApplyLevelUpGains();
  EXPECT_EQ(gHeroState.heroMaxHp, 999);
  EXPECT_EQ(gHeroState.heroHp, 999);
  // Level 99 is the last: nothing more, no draw.
  gHeroState.heroLevel = 99;
  KitScriptRand({});
  ApplyLevelUpGains();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroLevel, 99);
  EXPECT_EQ(gHeroState.heroMaxHp, 999);
}

TEST_F(LevelUps, CheckLevelUpRules) {
  // Several levels, one announcement.
  gHeroState.heroExp = 100;  // 8, 20, 50, 100: level 5
  KitScriptRand({0, 0, 0, 0});
  CheckLevelUp();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroLevel, 5);
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵはﾚﾍﾞﾙ5に上がった！"));
  EXPECT_FALSE(Logged("ｶﾞﾙﾈｵはﾚﾍﾞﾙ4に上がった！"));
  EXPECT_EQ(gHeroState.levelUpPending, 0);
  EXPECT_EQ(gHeroState.killsThisRun, 1);
  // Experience stops at 9,999,999; levels stop at 99.
  gHeroState.heroExp = 20000000;
  gHeroState.heroLevel = 98;
  KitScriptRand({0});
  CheckLevelUp();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroExp, 9999999);
  EXPECT_EQ(gHeroState.heroLevel, 99);
  KitEndRandScript();
  CheckLevelUp();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroLevel, 99);
  // No levels in dungeon 7.
  gHeroState.area = 7;
  gHeroState.heroLevel = 1;
  gHeroState.heroExp = 500;
  KitScriptRand({});
  CheckLevelUp();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroLevel, 1);
}

class ConqueredFloor : public Arena {
 protected:
  static std::vector<KitDraw> FailedDraws() { return std::vector<KitDraw>(1000, 0); }  // (0, 0): wall
};

TEST_F(ConqueredFloor, StairsOnADrawnRoomCell) {
  MakeRoom(2, 40, 12, 45, 16);
  // A wall, the gap (32, 25) in room 1, the hero's room, then room 2.
  KitScriptRand({0, 0, 32, 25, 20, 20, 41, 13});
  CheckFloorCleared();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.stairsGrid[GridIndex(41, 13)], 1);
  EXPECT_EQ(gFloorState.stairsRoom, 2);
  EXPECT_TRUE(Logged("このダンジョンを制覇した！"));
  EXPECT_TRUE(Logged("どこかに階段が現れたようだ…"));
}

TEST_F(ConqueredFloor, FailedDrawsStillFindAFreeRoomCell) {
  MakeRoom(2, 40, 12, 45, 16);
  gFloorState.floorItemGrid[GridIndex(40, 12)] = 5;  // an item on the first cell of room 2
  KitScriptRand(FailedDraws());
  CheckFloorCleared();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.stairsGrid[GridIndex(41, 12)], 1);
  EXPECT_EQ(gFloorState.stairsGrid[GridIndex(0, 0)], 0);
}

TEST_F(ConqueredFloor, OnlyTheHerosRoomLeft) {
  KitScriptRand(FailedDraws());
  CheckFloorCleared();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.stairsGrid[GridIndex(10, 10)], 1);
  EXPECT_EQ(gFloorState.stairsGrid[GridIndex(0, 0)], 0);
}

// The deep guardian (kind 143) felled on its floor: the stairs appear on
// the cell the draws `stairs` end on, and its DISC falls.
void FellTheDeepGuardian(std::vector<KitDraw> stairs, int sx, int sy) {
  const int boss = PutMonster(143, 20, 20);
  gFloorState.monsters[boss].order = 1;  // no scripted answers
  // The stairs' cell draws, then the drop of rate 1, which always falls:
  // its item 393 on the boss's cell. The item is made as any equipment DISC
  // (class, group, kind, plus and curse rolls, no star on floor 3) before
  // the request makes it 393.
  std::vector<KitDraw> draws = std::move(stairs);
  for (KitDraw d : std::vector<KitDraw>{{0, 0}, {0, 99}, 0, 0, 0, 99, {1, 100}}) draws.push_back(d);
  KitScriptRand(draws);
  gHeroState.damageValue = 99999;
  gHeroState.attackerKind = 2;
  DamageMonster(boss);
  gHeroState.attackerKind = 0;
  KitEndRandScript();
  EXPECT_TRUE(RemovedFromFloor(boss, 20, 20));
  EXPECT_EQ(gFloorState.stairsGrid[GridIndex(sx, sy)], 1);
  const int drop = gFloorState.floorItemGrid[GridIndex(20, 20)];
  ASSERT_GE(drop, 1);
  EXPECT_EQ(gFloorState.floorItems[drop].kind, 393);
}

TEST_F(ConqueredFloor, BossKillOpensTheStairs) {
  // The hero's room counts in dungeon 3.
  gHeroState.area = 3;
  FellTheDeepGuardian({21, 21}, 21, 21);
}

// Floor 99 of dungeon 7 has no stairs of its own either: its guardian's fall
// is the way on (the stairs away from the hero's room).
TEST_F(ConqueredFloor, TheSeventhDungeonsGuardianOpensItsStairs) {
  MakeRoom(2, 40, 12, 45, 16);
  gHeroState.area = 7;
  FellTheDeepGuardian({21, 21, 41, 13}, 41, 13);
}

class Drops : public Arena {};

TEST_F(Drops, CarriedItemComesDown) {
  const int thief = PutMonster(26, 20, 20);
  gFloorState.monsters[thief].holdsLoot = 1;
  ItemRecord& loot = gFloorState.floorItems[200 + thief];
  loot = ItemRecord{};
  loot.kind = 600;
  loot.count = 1;
  gFloorState.floorItemGrid[GridIndex(20, 20)] = 0;
  KitScriptRand({});
  gHeroState.damageValue = 99;
  gHeroState.attackerKind = 2;
  DamageMonster(thief);
  gHeroState.attackerKind = 0;
  EXPECT_TRUE(DrawsUsedUp());
  const int record = gFloorState.floorItemGrid[GridIndex(20, 20)];
  ASSERT_GE(record, 1);
  EXPECT_LT(record, 200);
  EXPECT_EQ(gFloorState.floorItems[record].kind, 600);
  EXPECT_EQ(gFloorState.floorItems[record].x, 20);
  EXPECT_EQ(gFloorState.floorItems[record].seen, 1);
  EXPECT_EQ(gFloorState.floorItems[record].room, 1);
  EXPECT_EQ(gFloorState.floorItems[200 + thief].kind, 0);
}

TEST_F(Drops, MonsterSlotsPastTheLootRecordsCarryNothing) {
  // Slot 120 has no loot record (200 + 120 lies past the 300 floor records):
  // its carried mark is ignored and its kind's drop is rolled instead.
  gFloorState.monsterCount = 119;
  const int high = PutMonster(24, 20, 20);
  ASSERT_EQ(high, 120);
  gFloorState.monsters[high].holdsLoot = 1;
  KitScriptRand({5});
  gHeroState.damageValue = 99;
  gHeroState.attackerKind = 2;
  DamageMonster(high);
  gHeroState.attackerKind = 0;
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(high, 20, 20));
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(20, 20)], 0);
}

TEST_F(Drops, KindDropOnTheLandingCell) {
  const int m = PutMonster(1, 20, 20);  // drops the coat, kind 725
  gFloorState.floorItemGrid[GridIndex(20, 20)] = 0;
  gFloorState.trapCount = 1;
  gFloorState.traps[1] = TrapRecord{};
  gFloorState.traps[1].kind = 5;
  gFloorState.traps[1].x = 20;
  gFloorState.traps[1].y = 20;
  gFloorState.trapGrid[GridIndex(20, 20)] = 1;  // the monster's own cell takes no item
  KitSeedRand(3);
  KitScriptRand({0}, KitAfterScript::kGenerator);  // the drop roll; the generator draws freely
  gHeroState.damageValue = 99;
  gHeroState.attackerKind = 2;
  DamageMonster(m);
  gHeroState.attackerKind = 0;
  KitEndRandScript();
  const int record = gFloorState.floorItemGrid[GridIndex(21, 20)];
  ASSERT_GE(record, 1);
  EXPECT_EQ(gFloorState.floorItems[record].kind, 725);
  EXPECT_EQ(gFloorState.floorItems[record].seen, 1);
  EXPECT_EQ(gFloorState.itemPlaceSingle, 0);
  EXPECT_EQ(gFloorState.itemReqKind725, 0);
}

TEST_F(Drops, AKillByTheDropForcingEffectAlwaysDropsADiscOfTheDrawnClass) {
  struct Case {
    uint8_t oneMove;
    int classDraw;  // GetRand(5): 0-2 usable DISCs, 3-4 shooting items, 5 equipment DISCs
    int lowKind, highKind;
  };
  const Case cases[] = {{0, -1, 0, 0}, {1, 0, 500, 599}, {1, 3, 400, 449}, {1, 5, 100, 399}};
  for (const Case& c : cases) {
    ResetWorld();
    const int m = PutMonster(24, 20, 20);  // drops one time in 999
    gFloorState.floorItemGrid[GridIndex(20, 20)] = 0;
    KitSeedRand(3);
    if (c.classDraw < 0) {
      KitScriptRand({{5, 998}});
    } else {
      // The roll misses; the class draws; the generator makes the item.
      KitScriptRand({{5, 998}, {40, 99}, {c.classDraw, 5}}, KitAfterScript::kGenerator);
    }
    gHeroState.oneMoveKill = c.oneMove;
    gHeroState.damageValue = 9999;
    gHeroState.attackerKind = 2;
    gHeroState.damageByBlast = 1;
    DamageMonster(m);
    gHeroState.attackerKind = 0;
    gHeroState.damageByBlast = 0;
    gHeroState.oneMoveKill = 0;
    if (c.classDraw < 0) {
      EXPECT_TRUE(DrawsUsedUp());
      EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(20, 20)], 0);
      continue;
    }
    KitEndRandScript();
    const int record = gFloorState.floorItemGrid[GridIndex(20, 20)];
    ASSERT_GE(record, 1) << c.classDraw;
    EXPECT_GE(gFloorState.floorItems[record].kind, c.lowKind) << c.classDraw;
    EXPECT_LE(gFloorState.floorItems[record].kind, c.highKind) << c.classDraw;
    EXPECT_EQ(gFloorState.itemReqAnyClass, 0);
  }
}

TEST(LandingSearch, OrderAndRefusals) {
  ResetWorld();
  gItemState.dropOriginSet = 1;
  gItemState.dropOriginX = 20;
  gItemState.dropOriginY = 20;
  FindLandingCell();
  EXPECT_EQ(gItemState.dropCellFound, 1);
  EXPECT_EQ(gItemState.dropCellX, 20);
  EXPECT_EQ(gItemState.dropCellY, 20);
  // Blocked start: the right neighbour, then the left, then above.
  gFloorState.floorItemGrid[GridIndex(20, 20)] = 1;
  gFloorState.stairsGrid[GridIndex(21, 20)] = 1;
  gFloorState.tileMap[GridIndex(19, 20)] = kTileWater;
  FindLandingCell();
  EXPECT_EQ(gItemState.dropCellX, 20);
  EXPECT_EQ(gItemState.dropCellY, 19);
  // A start inside a wall may take the item; its neighbours may not.
  gFloorState.tileMap[GridIndex(20, 19)] = kTileWall;
  gFloorState.roomMarks[GridIndex(21, 19)] = 2;
  FindLandingCell();
  EXPECT_EQ(gItemState.dropCellX, 19);
  EXPECT_EQ(gItemState.dropCellY, 19);
  // A full floor takes nothing.
  gFloorState.floorItemCount = 200;
  FindLandingCell();
  EXPECT_EQ(gItemState.dropCellFound, 0);
  gItemState.dropOriginSet = 0;
}

class Recruits : public Arena {};

TEST_F(Recruits, TheRosterBoundsTheOffer) {
  gHeroState.area = 7;
  gHeroState.heroSpirit = 200;
  // Kind 1 belongs to the fifth story part: with a free place it rises and
  // asks (the answer here is no, and it leaves).
  gItemState.rosterCount = 6;
  gHeroState.recruitCount = 1;
  // Every confirm press comes with a press of down, which moves the
  // question's cursor to "no" before the confirm answers it.
  std::vector<KitScriptedFrame> frames;
  for (int i = 0; i < 400; ++i) {
    frames.push_back({{kKeyZ, kKeyDown}, 0});
    frames.push_back({{}, 0});
  }
  KitHeadlessSetScript(frames);
  const int m = PutMonster(1, 16, 15);
  KitScriptRand({5, 17, 3, 5});
  gEffectState.attackAnimStep = 1;
  ActInFacingDirection();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(3), "下っ端ギャングは");
  EXPECT_EQ(Line(4), "さみしそうに去っていった・・・");
  EXPECT_TRUE(RemovedFromFloor(m, 16, 15));
  // With the roster and the recruits at 8 there is no offer.
  gItemState.rosterCount = 7;
  const int full = PutMonster(1, 16, 15);
  KitScriptRand({5, 17, 3, 5});
  ActInFacingDirection();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(4), "3の経験値を手に入れた");
  EXPECT_TRUE(RemovedFromFloor(full, 16, 15));
  EXPECT_EQ(gHeroState.heroLevel, 1);  // no levels in dungeon 7
}

}  // namespace

// ---- The kill messages of the photographed and the shrinking monsters, the
// vampire's evolution, the aging effect and the sleep -------------------------

namespace {

class KillPaths : public DamageToMonsters {};

TEST_F(KillPaths, PhotographedAndShrinkingMonstersHaveTheirKillLines) {
  gHeroState.heroLevel = 30;  // no level to gain: the kill draws only its drop roll
  struct Case {
    const char* what;
    bool photoA, photoB, shrinker;
    std::vector<std::string> lines;  // lines 3 and 4 after the kill
  } cases[] = {
      {"the first photograph", true, false, false, {"今のは古いカメラで", "念写したヤツだったようだ。"}},
      {"the second photograph", false, true, false, {"今のはポラロイドで", "念写したヤツだったようだ。"}},
      {"the shrinker", false, false, true, {"蜘蛛に咬まれても平気な大きさってのは", "見晴らしがいいぜェ――――ッ"}},
      {"none of them", false, false, false, {"歩く死体をやっつけた", "52の経験値を手に入れた"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int other = PutMonster(5, 25, 20);
    const int m = PutMonster(24, 20, 20);
    gRenderState.miniMapBlocked1 = c.photoA ? m : other;
    gRenderState.miniMapBlocked2 = c.photoB ? m : other;
    gHeroState.shrinkerSlot = c.shrinker ? m : other;
    gHeroState.shrinkHpTaken = 7;
    gHeroState.heroShrunk = gHeroState.heroAttackDown = 1;
    gHeroState.heroMaxHp = 30;
    KitScriptRand({{5, 998}});  // no drop
    gHeroState.damageValue = 99;
    gHeroState.attackerKind = 0;
    DamageMonster(m);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_TRUE(RemovedFromFloor(m, 20, 20));
    EXPECT_EQ(Line(3), c.lines[0]);
    EXPECT_EQ(Line(4), c.lines[1]);
    EXPECT_EQ(gRenderState.miniMapBlocked1, c.photoA ? 0 : other);
    EXPECT_EQ(gRenderState.miniMapBlocked2, c.photoB ? 0 : other);
    EXPECT_EQ(gHeroState.shrinkerSlot, c.shrinker ? 0 : other);
    EXPECT_EQ(gHeroState.heroMaxHp, c.shrinker ? 37 : 30);
    EXPECT_EQ(gHeroState.heroShrunk, c.shrinker ? 0 : 1);
    EXPECT_EQ(gHeroState.heroAttackDown, c.shrinker ? 0 : 1);
    ResetWorld();
    gHeroState.heroLevel = 30;
  }
}

TEST_F(KillPaths, TheTimeStoppingVampireEvolvesOnTheRippleUser) {
  const int vampire = PutMonster(113, 19, 20);
  gFloorState.monsters[vampire].hp = 5;
  const int prey = PutMonster(119, 20, 20);
  gFloorState.currentMonster = vampire;
  const int before = KitHeadlessFlipCount();
  Hit(prey, 100, {{5, 19}}, 1);  // no drop
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(prey, 20, 20));
  const MonsterRecord& v = gFloorState.monsters[vampire];
  EXPECT_EQ(v.kind, 114);
  EXPECT_EQ(v.hp, 721);
  EXPECT_EQ(v.level, 1) << "it evolves instead of growing a level";
  EXPECT_EQ(v.attacking, 0);
  EXPECT_EQ(gRenderState.monsterAnimFrame, 0);
  EXPECT_NE(gFloorState.monsterImagesA[114], 0);
  // Both speeches begin with its name (each line cut to its 39 bytes).
  EXPECT_TRUE(Logged("完全なる吸血鬼「なじむ　　実に！　　な"));
  EXPECT_EQ(Line(3), "完全なる吸血鬼「最高に『ハイ！』ってや");
  EXPECT_EQ(Line(4), "　　　アハハハハハハハハハハハーッ」");
  EXPECT_EQ(gFrameState.messageColorKind, 2);
  EXPECT_GE(KitHeadlessFlipCount() - before, 40) << "ten rounds of its four phases";
  // Any other kill by kind 113 is an ordinary level.
  const int other = PutMonster(5, 21, 20);
  Hit(other, 100, {5}, 1);  // no drop
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[vampire].kind, 114);
  EXPECT_EQ(gFloorState.monsters[vampire].level, 2);
}

TEST_F(KillPaths, TheAgingEffectByKind) {
  struct Case {
    int kind;
    uint32_t flags;
    int attackBonus;
    int kindAfter, hpAfter, bonusAfter, rootedAfter;
  } cases[] = {
      {120, 0, 0, 128, 1014, 10, 0},     // keeps its HP
      {122, 0, 0, 191, 151, 0, 1},
      {119, 0, 0, 147, 2, -5, 1},
      {135, 0, 0, 119, 22, -5, 0},
      {24, 0, -48, 24, 21, -50, 0},     // weaker, not below -50
      {120, 0x10, 3, 120, 1014, 3, 0},  // a companion is left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const int m = PutMonster(c.kind, 20, 20);
    gFloorState.monsters[m].flags = c.flags;
    gFloorState.monsters[m].attackBonus = static_cast<int8_t>(c.attackBonus);
    gHeroState.heldBy = m;
    TransformMonsterByEffect(m);
    const MonsterRecord& r = gFloorState.monsters[m];
    EXPECT_EQ(r.kind, c.kindAfter);
    EXPECT_EQ(r.hp, c.hpAfter);
    EXPECT_EQ(r.attackBonus, c.bonusAfter);
    EXPECT_EQ(r.rooted, c.rootedAfter);
    if (c.kindAfter != c.kind) {
      EXPECT_NE(gFloorState.monsterImagesA[c.kindAfter], 0);
    }
    EXPECT_EQ(gHeroState.heldBy, c.kind == 119 ? 0 : m) << "only the rooted vine lets go";
    ResetWorld();
  }
}

TEST_F(KillPaths, SleepLetsGoOfTheHero) {
  const int holder = PutMonster(24, 16, 15);
  const int other = PutMonster(24, 14, 15);
  const auto hold = [](int slot) {
    gHeroState.heldBy = slot;
    gHeroState.holderX = 16;
    gHeroState.holderY = 15;
    gHeroState.heldAtX = 15;
    gHeroState.heldAtY = 15;
  };
  hold(holder);
  PutMonsterToSleep(other);
  EXPECT_EQ(gFloorState.monsters[other].sleep, 6);
  EXPECT_EQ(gHeroState.heldBy, holder);
  PutMonsterToSleep(holder);
  EXPECT_EQ(gFloorState.monsters[holder].sleep, 6);
  EXPECT_EQ(gHeroState.heldBy + gHeroState.holderX + gHeroState.holderY + gHeroState.heldAtX + gHeroState.heldAtY, 0);
  // Kind 50 never sleeps.
  const int ghost = PutMonster(50, 18, 15);
  hold(ghost);
  PutMonsterToSleep(ghost);
  EXPECT_EQ(gFloorState.monsters[ghost].sleep, 0);
  EXPECT_EQ(gHeroState.heldBy, ghost);
}

}  // namespace
