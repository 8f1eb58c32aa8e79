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
    gDamageValue = damage;
    gAttackerKind = static_cast<uint8_t>(attacker);
    DamageMonster(slot);
    gAttackerKind = 0;
  }
};

TEST_F(DamageToMonsters, EmptySlotIsLeftAlone) {
  Hit(5, 10, {});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gCombatHappened, 0);
  EXPECT_EQ(gMessageLog[1][0], '\0');
  const int m = PutMonster(24, 20, 20);
  gMonsters[m].kind = 0;  // a freed record
  Hit(m, 10, {});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[m].hp, 21);
  EXPECT_EQ(gHeroExp, 0);
}

TEST_F(DamageToMonsters, ReportAndWake) {
  const int m = PutMonster(24, 20, 20);
  gMonsters[m].sleep = 99;
  gMonsters[m].stunTurns = 3;
  SetMessageLine(0, "");
  std::strcpy(gMessageWorkLine, "work");
  Hit(m, 7, {});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[m].hp, 14);
  EXPECT_EQ(Line(0), "work");
  EXPECT_EQ(Line(1), "歩く死体に7のダメージ！");
  EXPECT_EQ(gMonsters[m].sleep, 0);
  EXPECT_EQ(gMonsters[m].stunTurns, 0);
  EXPECT_EQ(gMonsters[m].pose, 0);
  EXPECT_EQ(gCombatHappened, 1);
  // An explosion reports itself.
  gDamageByBlast = 1;
  SetMessageLine(1, "before");
  Hit(m, 1, {});
  EXPECT_EQ(Line(1), "before");
  gDamageByBlast = 0;
}

TEST_F(DamageToMonsters, KindAdjustments) {
  // The shopkeeper takes nothing from anything but the hero.
  const int keeper = PutMonster(33, 20, 20);
  gAreaDamageTotal = 15;
  Hit(keeper, 500, {});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[keeper].hp, 950);
  EXPECT_EQ(gAreaDamageTotal, 5);
  EXPECT_EQ(gMonsters[keeper].kind, 33);
  // A companion bomb tank only ever takes 1.
  const int tank = PutMonster(17, 21, 20);
  gMonsters[tank].flags |= 0x10;
  Hit(tank, 40, {});
  EXPECT_EQ(gMonsters[tank].hp, 49);
  // A stunned kind 73 dies from any hit (not when fixed in place).
  const int ripple = PutMonster(73, 22, 20);
  gMonsters[ripple].order = 1;  // no head trap
  gMonsters[ripple].stunTurns = 99;
  Hit(ripple, 1, {});
  EXPECT_EQ(gMonsters[ripple].hp, 10);
  gMonsters[ripple].stunTurns = 2;
  Hit(ripple, 1, {5});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(ripple, 22, 20));
}

TEST_F(DamageToMonsters, HealersFillWoundsUpToTheScaledMaximum) {
  const int m = PutMonster(24, 20, 20);
  gMonsters[m].level = 5;  // 21 x 15 / 10 = 31
  gMonsters[m].hp = 20;
  gWoundFillMode = 1;
  Hit(m, 9, {}, 1);
  EXPECT_EQ(gMonsters[m].hp, 31);
  EXPECT_EQ(Line(1), "歩く死体の傷が埋められた");
  EXPECT_EQ(gWoundFillMode, 1);
  // A companion is hurt instead, and the mode ends.
  gMonsters[m].flags |= 0x10;
  Hit(m, 9, {}, 1);
  EXPECT_EQ(gMonsters[m].hp, 22);
  EXPECT_EQ(gWoundFillMode, 0);
}

TEST_F(DamageToMonsters, ShopkeeperStruckByTheHeroTurnsAngry) {
  const int keeper = PutMonster(33, 16, 15);
  Hit(keeper, 10, {}, 0);
  EXPECT_EQ(gMonsters[keeper].kind, 34);
  EXPECT_EQ(gMonsters[keeper].flags, 0x41u);
  EXPECT_EQ(gMonsters[keeper].hp, 940);
  EXPECT_EQ(gMonsters[keeper].facing, 4);  // toward the hero
}

TEST_F(DamageToMonsters, HeroKillAwardsExperienceAndClearsTheRecord) {
  const int m = PutMonster(24, 20, 20);
  Hit(m, 50, {5, 0, 0, 0}, 0);  // no drop, three levels
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(m, 20, 20));
  EXPECT_EQ(gMonsters[m].x, 0);
  EXPECT_EQ(gMonsters[m].y, 0);
  EXPECT_EQ(gHeroExp, 52);
  EXPECT_EQ(gHeroLevel, 4);
  EXPECT_EQ(gKillsThisRun, 1);
  EXPECT_EQ(gKillsTotal, 1);
  EXPECT_TRUE(Logged("歩く死体をやっつけた"));
  EXPECT_EQ(gDropOriginX, 20);
  EXPECT_EQ(gDropOriginY, 20);
}

TEST_F(DamageToMonsters, CompanionKillGivesHalfToBoth) {
  const int friendSlot = PutMonster(24, 19, 20);
  gMonsters[friendSlot].flags |= 0x10;
  const int prey = PutMonster(4, 20, 20);  // 24 experience
  gCurrentMonster = friendSlot;
  Hit(prey, 100, {5, 0}, 1);  // no drop; the hero reaches level 2
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroExp, 12);
  EXPECT_EQ(gMonsters[friendSlot].exp, 12);
  EXPECT_TRUE(Logged("子守唄の男をやっつけた"));
  EXPECT_TRUE(Logged("12の経験値を手に入れた"));
  EXPECT_EQ(gKillsThisRun, 1);
  // At least 1.
  const int small = PutMonster(88, 21, 20);  // 3 experience
  Hit(small, 100, {5}, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroExp, 13);
}

TEST_F(DamageToMonsters, HostileKillerGrowsALevel) {
  const int killer = PutMonster(24, 19, 20);
  gMonsters[killer].hp = 3;
  const int prey = PutMonster(5, 20, 20);
  gCurrentMonster = killer;
  Hit(prey, 100, {5}, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(prey, 20, 20));
  EXPECT_EQ(gMonsters[killer].level, 2);
  EXPECT_EQ(gMonsters[killer].hp, 25);  // 21 x 12 / 10
  EXPECT_EQ(gHeroExp, 0);
  EXPECT_EQ(gKillsThisRun, 0);
  EXPECT_TRUE(Logged("レベルが上がった！"));
}

TEST_F(DamageToMonsters, ReflectingFlowerSendsTheDamageBack) {
  const int killer = PutMonster(24, 19, 20);
  const int flower = PutMonster(53, 20, 20);
  gCurrentMonster = killer;
  // The flower dies (no drop), the killer takes the same 100 and dies (no
  // drop); the hero gets half the killer's 52 and two levels.
  Hit(flower, 100, {5, 5, 0, 0}, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(flower, 20, 20));
  EXPECT_TRUE(RemovedFromFloor(killer, 19, 20));
  EXPECT_EQ(gHeroExp, 26);
  EXPECT_EQ(gHeroLevel, 3);
  EXPECT_EQ(gKillsThisRun, 1);
  EXPECT_EQ(gReflectPending, 0);
  EXPECT_EQ(gReflectedKill, 0);
  EXPECT_TRUE(Logged("ダメージを反射した！"));
}

TEST_F(DamageToMonsters, TheDeadManTakesTheHeroWithHim) {
  gArea = 6;
  const int m = PutMonster(180, 20, 20);
  Hit(m, 999, {5});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroDead, 1);
  EXPECT_EQ(gDeathCause, 290);
  EXPECT_EQ(gGiveUpStage, 4);
}

TEST_F(DamageToMonsters, LeftoversOfGrowersAndEmergers) {
  // The pending emergence after kind 87, kept while one is already counting.
  const int m = PutMonster(87, 20, 20);
  Hit(m, 999, {5});
  EXPECT_EQ(gPendingEmergeKind, 164);
  EXPECT_EQ(gPendingEmergeTurns, 1);
  EXPECT_EQ(gPendingEmergeX, 20);
  const int again = PutMonster(6, 22, 21);
  Hit(again, 999, {5});
  EXPECT_EQ(gPendingEmergeKind, 165);
  EXPECT_EQ(gPendingEmergeX, 20);
  // The container boy lets out the man hidden inside (facing as it did) on
  // its cell; the release request lives no longer than its kill.
  const int boy = PutMonster(163, 23, 20);
  gMonsters[boy].facing = 4;
  int rows = 0;
  FloorKindRow(gArea, gFloor, &rows);
  Hit(boy, 999, {5, {0, rows - 1}, {5, 8}, {0, 7}, {0, 11}, {0, 3}});
  EXPECT_TRUE(DrawsUsedUp());
  const int man = gMonsterGrid[GridIndex(23, 20)];
  ASSERT_NE(man, 0);
  EXPECT_EQ(gMonsters[man].kind, 123);
  EXPECT_EQ(gMonsters[man].facing, 4);
  EXPECT_EQ(gSpawnReqHeirFacing, 0);
  EXPECT_EQ(gGrowthStage, 0);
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
    gExpBoost = c.boost;
    EXPECT_EQ(MonsterExpValue(m), c.exp) << c.kind << " level " << c.level;
  }
  gExpBoost = 0;
}

class LevelUps : public Arena {};

TEST_F(LevelUps, GainTable) {
  struct Case {
    int draw, area, gain;
  } cases[] = {{0, 2, 3}, {2, 2, 3}, {3, 2, 4}, {6, 2, 4}, {7, 2, 5}, {11, 2, 5}, {12, 2, 6}, {14, 2, 6}, {14, 99, 3}};
  for (const Case& c : cases) {
    gArea = c.area;
    gHeroLevel = 1;
    gHeroMaxHp = 30;
    gHeroHp = 10;
    KitScriptRand({c.draw});
    ApplyLevelUpGains();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroLevel, 2);
    EXPECT_EQ(gHeroMaxHp, 30 + c.gain) << c.draw;
    EXPECT_EQ(gHeroHp, 10 + c.gain) << c.draw;
    EXPECT_EQ(gLevelUpPending, 1);
  }
  // The maximum HP stops at 999 and takes the HP with it.
  gArea = 2;
  gHeroMaxHp = 997;
  gHeroHp = 997;
  KitScriptRand({14});
  ApplyLevelUpGains();
  EXPECT_EQ(gHeroMaxHp, 999);
  EXPECT_EQ(gHeroHp, 999);
  // Level 99 is the last: nothing more, no draw.
  gHeroLevel = 99;
  KitScriptRand({});
  ApplyLevelUpGains();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroLevel, 99);
  EXPECT_EQ(gHeroMaxHp, 999);
}

TEST_F(LevelUps, CheckLevelUpRules) {
  // Several levels, one announcement.
  gHeroExp = 100;  // 8, 20, 50, 100: level 5
  KitScriptRand({0, 0, 0, 0});
  CheckLevelUp();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroLevel, 5);
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵはﾚﾍﾞﾙ5に上がった！"));
  EXPECT_FALSE(Logged("ｶﾞﾙﾈｵはﾚﾍﾞﾙ4に上がった！"));
  EXPECT_EQ(gLevelUpPending, 0);
  EXPECT_EQ(gKillsThisRun, 1);
  // Experience stops at 9,999,999; levels stop at 99.
  gHeroExp = 20000000;
  gHeroLevel = 98;
  KitScriptRand({0});
  CheckLevelUp();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroExp, 9999999);
  EXPECT_EQ(gHeroLevel, 99);
  KitEndRandScript();
  CheckLevelUp();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroLevel, 99);
  // No levels in dungeon 7.
  gArea = 7;
  gHeroLevel = 1;
  gHeroExp = 500;
  KitScriptRand({});
  CheckLevelUp();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroLevel, 1);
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
  EXPECT_EQ(gStairsGrid[GridIndex(41, 13)], 1);
  EXPECT_EQ(gStairsRoom, 2);
  EXPECT_TRUE(Logged("このダンジョンを制覇した！"));
  EXPECT_TRUE(Logged("どこかに階段が現れたようだ…"));
}

TEST_F(ConqueredFloor, FailedDrawsStillFindAFreeRoomCell) {
  MakeRoom(2, 40, 12, 45, 16);
  gFloorItemGrid[GridIndex(40, 12)] = 5;  // an item on the first cell of room 2
  KitScriptRand(FailedDraws());
  CheckFloorCleared();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gStairsGrid[GridIndex(41, 12)], 1);
  EXPECT_EQ(gStairsGrid[GridIndex(0, 0)], 0);
}

TEST_F(ConqueredFloor, OnlyTheHerosRoomLeft) {
  KitScriptRand(FailedDraws());
  CheckFloorCleared();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gStairsGrid[GridIndex(10, 10)], 1);
  EXPECT_EQ(gStairsGrid[GridIndex(0, 0)], 0);
}

// The deep guardian (kind 143) felled on its floor: the stairs appear on
// the cell the draws `stairs` end on, and its DISC falls.
void FellTheDeepGuardian(std::vector<KitDraw> stairs, int sx, int sy) {
  const int boss = PutMonster(143, 20, 20);
  gMonsters[boss].order = 1;  // no scripted answers
  // The stairs' cell draws, then the drop of rate 1, which always falls:
  // its item 393 on the boss's cell. The item is made as any equipment DISC
  // (class, group, kind, plus and curse rolls, no star on floor 3) before
  // the request makes it 393.
  std::vector<KitDraw> draws = std::move(stairs);
  for (KitDraw d : std::vector<KitDraw>{{0, 0}, {0, 99}, 0, 0, 0, 99, {1, 100}}) draws.push_back(d);
  KitScriptRand(draws);
  gDamageValue = 99999;
  gAttackerKind = 2;
  DamageMonster(boss);
  gAttackerKind = 0;
  KitEndRandScript();
  EXPECT_TRUE(RemovedFromFloor(boss, 20, 20));
  EXPECT_EQ(gStairsGrid[GridIndex(sx, sy)], 1);
  const int drop = gFloorItemGrid[GridIndex(20, 20)];
  ASSERT_GE(drop, 1);
  EXPECT_EQ(gFloorItems[drop].kind, 393);
}

TEST_F(ConqueredFloor, BossKillOpensTheStairs) {
  // The hero's room counts in dungeon 3.
  gArea = 3;
  FellTheDeepGuardian({21, 21}, 21, 21);
}

// Floor 99 of dungeon 7 has no stairs of its own either: its guardian's fall
// is the way on (the stairs away from the hero's room).
TEST_F(ConqueredFloor, TheSeventhDungeonsGuardianOpensItsStairs) {
  MakeRoom(2, 40, 12, 45, 16);
  gArea = 7;
  FellTheDeepGuardian({21, 21, 41, 13}, 41, 13);
}

class Drops : public Arena {};

TEST_F(Drops, CarriedItemComesDown) {
  const int thief = PutMonster(26, 20, 20);
  gMonsters[thief].holdsLoot = 1;
  ItemRecord& loot = gFloorItems[200 + thief];
  loot = ItemRecord{};
  loot.kind = 600;
  loot.count = 1;
  gFloorItemGrid[GridIndex(20, 20)] = 0;
  KitScriptRand({});
  gDamageValue = 99;
  gAttackerKind = 2;
  DamageMonster(thief);
  gAttackerKind = 0;
  EXPECT_TRUE(DrawsUsedUp());
  const int record = gFloorItemGrid[GridIndex(20, 20)];
  ASSERT_GE(record, 1);
  EXPECT_LT(record, 200);
  EXPECT_EQ(gFloorItems[record].kind, 600);
  EXPECT_EQ(gFloorItems[record].x, 20);
  EXPECT_EQ(gFloorItems[record].seen, 1);
  EXPECT_EQ(gFloorItems[record].room, 1);
  EXPECT_EQ(gFloorItems[200 + thief].kind, 0);
}

TEST_F(Drops, MonsterSlotsPastTheLootRecordsCarryNothing) {
  // Slot 120 has no loot record (200 + 120 lies past the 300 floor records):
  // its carried mark is ignored and its kind's drop is rolled instead.
  gMonsterCount = 119;
  const int high = PutMonster(24, 20, 20);
  ASSERT_EQ(high, 120);
  gMonsters[high].holdsLoot = 1;
  KitScriptRand({5});
  gDamageValue = 99;
  gAttackerKind = 2;
  DamageMonster(high);
  gAttackerKind = 0;
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(high, 20, 20));
  EXPECT_EQ(gFloorItemGrid[GridIndex(20, 20)], 0);
}

TEST_F(Drops, KindDropOnTheLandingCell) {
  const int m = PutMonster(1, 20, 20);  // drops the coat, kind 725
  gFloorItemGrid[GridIndex(20, 20)] = 0;
  gTrapCount = 1;
  gTraps[1] = TrapRecord{};
  gTraps[1].kind = 5;
  gTraps[1].x = 20;
  gTraps[1].y = 20;
  gTrapGrid[GridIndex(20, 20)] = 1;  // the monster's own cell takes no item
  KitSeedRand(3);
  KitScriptRand({0}, KitAfterScript::kGenerator);  // the drop roll; the generator draws freely
  gDamageValue = 99;
  gAttackerKind = 2;
  DamageMonster(m);
  gAttackerKind = 0;
  KitEndRandScript();
  const int record = gFloorItemGrid[GridIndex(21, 20)];
  ASSERT_GE(record, 1);
  EXPECT_EQ(gFloorItems[record].kind, 725);
  EXPECT_EQ(gFloorItems[record].seen, 1);
  EXPECT_EQ(gItemPlaceSingle, 0);
  EXPECT_EQ(gItemReqKind725, 0);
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
    gFloorItemGrid[GridIndex(20, 20)] = 0;
    KitSeedRand(3);
    if (c.classDraw < 0) {
      KitScriptRand({{5, 998}});
    } else {
      // The roll misses; the class draws; the generator makes the item.
      KitScriptRand({{5, 998}, {40, 99}, {c.classDraw, 5}}, KitAfterScript::kGenerator);
    }
    gOneMoveKill = c.oneMove;
    gDamageValue = 9999;
    gAttackerKind = 2;
    gDamageByBlast = 1;
    DamageMonster(m);
    gAttackerKind = 0;
    gDamageByBlast = 0;
    gOneMoveKill = 0;
    if (c.classDraw < 0) {
      EXPECT_TRUE(DrawsUsedUp());
      EXPECT_EQ(gFloorItemGrid[GridIndex(20, 20)], 0);
      continue;
    }
    KitEndRandScript();
    const int record = gFloorItemGrid[GridIndex(20, 20)];
    ASSERT_GE(record, 1) << c.classDraw;
    EXPECT_GE(gFloorItems[record].kind, c.lowKind) << c.classDraw;
    EXPECT_LE(gFloorItems[record].kind, c.highKind) << c.classDraw;
    EXPECT_EQ(gItemReqAnyClass, 0);
  }
}

TEST(LandingSearch, OrderAndRefusals) {
  ResetWorld();
  gDropOriginSet = 1;
  gDropOriginX = 20;
  gDropOriginY = 20;
  FindLandingCell();
  EXPECT_EQ(gDropCellFound, 1);
  EXPECT_EQ(gDropCellX, 20);
  EXPECT_EQ(gDropCellY, 20);
  // Blocked start: the right neighbour, then the left, then above.
  gFloorItemGrid[GridIndex(20, 20)] = 1;
  gStairsGrid[GridIndex(21, 20)] = 1;
  gTileMap[GridIndex(19, 20)] = kTileWater;
  FindLandingCell();
  EXPECT_EQ(gDropCellX, 20);
  EXPECT_EQ(gDropCellY, 19);
  // A start inside a wall may take the item; its neighbours may not.
  gTileMap[GridIndex(20, 19)] = kTileWall;
  gRoomMarks[GridIndex(21, 19)] = 2;
  FindLandingCell();
  EXPECT_EQ(gDropCellX, 19);
  EXPECT_EQ(gDropCellY, 19);
  // A full floor takes nothing.
  gFloorItemCount = 200;
  FindLandingCell();
  EXPECT_EQ(gDropCellFound, 0);
  gDropOriginSet = 0;
}

class Recruits : public Arena {};

TEST_F(Recruits, TheRosterBoundsTheOffer) {
  gArea = 7;
  gHeroSpirit = 200;
  // Kind 1 belongs to the fifth story part: with a free place it rises and
  // asks (the answer here is no, and it leaves).
  gRosterCount = 6;
  gRecruitCount = 1;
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
  gAttackAnimStep = 1;
  ActInFacingDirection();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(3), "下っ端ギャングは");
  EXPECT_EQ(Line(4), "さみしそうに去っていった・・・");
  EXPECT_TRUE(RemovedFromFloor(m, 16, 15));
  // With the roster and the recruits at 8 there is no offer.
  gRosterCount = 7;
  const int full = PutMonster(1, 16, 15);
  KitScriptRand({5, 17, 3, 5});
  ActInFacingDirection();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(4), "3の経験値を手に入れた");
  EXPECT_TRUE(RemovedFromFloor(full, 16, 15));
  EXPECT_EQ(gHeroLevel, 1);  // no levels in dungeon 7
}

}  // namespace

// ---- The kill messages of the photographed and the shrinking monsters, the
// vampire's evolution, the aging effect and the sleep -------------------------

namespace {

class KillPaths : public DamageToMonsters {};

TEST_F(KillPaths, PhotographedAndShrinkingMonstersHaveTheirKillLines) {
  gHeroLevel = 30;  // no level to gain: the kill draws only its drop roll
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
    gMiniMapBlocked1 = c.photoA ? m : other;
    gMiniMapBlocked2 = c.photoB ? m : other;
    gShrinkerSlot = c.shrinker ? m : other;
    gShrinkHpTaken = 7;
    gHeroShrunk = gHeroAttackDown = 1;
    gHeroMaxHp = 30;
    KitScriptRand({{5, 998}});  // no drop
    gDamageValue = 99;
    gAttackerKind = 0;
    DamageMonster(m);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_TRUE(RemovedFromFloor(m, 20, 20));
    EXPECT_EQ(Line(3), c.lines[0]);
    EXPECT_EQ(Line(4), c.lines[1]);
    EXPECT_EQ(gMiniMapBlocked1, c.photoA ? 0 : other);
    EXPECT_EQ(gMiniMapBlocked2, c.photoB ? 0 : other);
    EXPECT_EQ(gShrinkerSlot, c.shrinker ? 0 : other);
    EXPECT_EQ(gHeroMaxHp, c.shrinker ? 37 : 30);
    EXPECT_EQ(gHeroShrunk, c.shrinker ? 0 : 1);
    EXPECT_EQ(gHeroAttackDown, c.shrinker ? 0 : 1);
    ResetWorld();
    gHeroLevel = 30;
  }
}

TEST_F(KillPaths, TheTimeStoppingVampireEvolvesOnTheRippleUser) {
  const int vampire = PutMonster(113, 19, 20);
  gMonsters[vampire].hp = 5;
  const int prey = PutMonster(119, 20, 20);
  gCurrentMonster = vampire;
  const int before = KitHeadlessFlipCount();
  Hit(prey, 100, {{5, 19}}, 1);  // no drop
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(prey, 20, 20));
  const MonsterRecord& v = gMonsters[vampire];
  EXPECT_EQ(v.kind, 114);
  EXPECT_EQ(v.hp, 721);
  EXPECT_EQ(v.level, 1) << "it evolves instead of growing a level";
  EXPECT_EQ(v.attacking, 0);
  EXPECT_EQ(gMonsterAnimFrame, 0);
  EXPECT_NE(gMonsterImagesA[114], 0);
  // Both speeches begin with its name (each line cut to its 39 bytes).
  EXPECT_TRUE(Logged("完全なる吸血鬼「なじむ　　実に！　　な"));
  EXPECT_EQ(Line(3), "完全なる吸血鬼「最高に『ハイ！』ってや");
  EXPECT_EQ(Line(4), "　　　アハハハハハハハハハハハーッ」");
  EXPECT_EQ(gMessageColorKind, 2);
  EXPECT_GE(KitHeadlessFlipCount() - before, 40) << "ten rounds of its four phases";
  // Any other kill by kind 113 is an ordinary level.
  const int other = PutMonster(5, 21, 20);
  Hit(other, 100, {5}, 1);  // no drop
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[vampire].kind, 114);
  EXPECT_EQ(gMonsters[vampire].level, 2);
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
    gMonsters[m].flags = c.flags;
    gMonsters[m].attackBonus = static_cast<int8_t>(c.attackBonus);
    gHeldBy = m;
    TransformMonsterByEffect(m);
    const MonsterRecord& r = gMonsters[m];
    EXPECT_EQ(r.kind, c.kindAfter);
    EXPECT_EQ(r.hp, c.hpAfter);
    EXPECT_EQ(r.attackBonus, c.bonusAfter);
    EXPECT_EQ(r.rooted, c.rootedAfter);
    if (c.kindAfter != c.kind) {
      EXPECT_NE(gMonsterImagesA[c.kindAfter], 0);
    }
    EXPECT_EQ(gHeldBy, c.kind == 119 ? 0 : m) << "only the rooted vine lets go";
    ResetWorld();
  }
}

TEST_F(KillPaths, SleepLetsGoOfTheHero) {
  const int holder = PutMonster(24, 16, 15);
  const int other = PutMonster(24, 14, 15);
  const auto hold = [](int slot) {
    gHeldBy = slot;
    gHolderX = 16;
    gHolderY = 15;
    gHeldAtX = 15;
    gHeldAtY = 15;
  };
  hold(holder);
  PutMonsterToSleep(other);
  EXPECT_EQ(gMonsters[other].sleep, 6);
  EXPECT_EQ(gHeldBy, holder);
  PutMonsterToSleep(holder);
  EXPECT_EQ(gMonsters[holder].sleep, 6);
  EXPECT_EQ(gHeldBy + gHolderX + gHolderY + gHeldAtX + gHeldAtY, 0);
  // Kind 50 never sleeps.
  const int ghost = PutMonster(50, 18, 15);
  hold(ghost);
  PutMonsterToSleep(ghost);
  EXPECT_EQ(gMonsters[ghost].sleep, 0);
  EXPECT_EQ(gHeldBy, ghost);
}

}  // namespace
