// The monsters' special touches on the hero's condition, through the blow
// that calls them (MonsterMeleeOnHero): who may touch, a touch that stands
// back and the blow that follows, and the touches' draws, protections,
// effects and lines. Every draw is scripted and used up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "effects/effect_rows_first.h"
#include "effects/effect_rows_middle.h"
#include "monsters/on_hit_world.h"
#include "monsters/on_hit.h"
#include "monsters/on_hit_lines.h"
#include "resources/resources.h"

namespace {

using namespace onhit_test;



class Touch : public OnHitArena {
 public:
  void SetUp() override {
    OnHitArena::SetUp();
    gArea = 2;
  }
};

// ---- Who touches ----------------------------------------------------------------

TEST_F(Touch, AConfusedBlindBerserkOrOrderedMonsterOnlyStrikes) {
  struct Case {
    const char* what;
    uint8_t MonsterRecord::*field;
  } cases[] = {{"confused", &MonsterRecord::confusedTurns},
               {"blinded", &MonsterRecord::blindTurns},
               {"berserk", &MonsterRecord::berserkTurns},
               {"ordered", &MonsterRecord::order}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHeroHp = 100;
    gHeroFrozenTurns = 0;
    const int slot = Striker(15);
    gMonsters[slot].*c.field = 3;
    // The freezer's draw is never taken: the blow's own draws come first
    // (a berserk blow is the same two draws).
    EXPECT_TRUE(Strike(kBlow));
    EXPECT_LT(gHeroHp, 100);
    EXPECT_EQ(gHeroFrozenTurns, 0);
    gMonsters[slot] = MonsterRecord{};
    gMonsterGrid[GridIndex(16, 15)] = 0;
    gMonsterCount = 0;
  }
}

TEST_F(Touch, ATouchThatStandsBackLeavesTheBlowItsDraws) {
  Striker(15);
  EXPECT_TRUE(Strike(Then({{1, 3}}, kBlow)));
  EXPECT_LT(gHeroHp, 100);
  EXPECT_EQ(gHeroFrozenTurns, 0);
  EXPECT_EQ(gAttackConsumed, 0);
}

// Every kind 0..209, with the generator's draws: a touch that stands back
// changes nothing of the hero, his bag, the floor or the window; one that
// acts leaves gAttackConsumed set; the acting slot is left as it was found.
TEST_F(Touch, EveryKindKeepsTheContract) {
  auto bagItem = [](int kind) {
    const int s = Carry(kind);
    gInventory[s].plus = 2;
  };
  for (int kind = 0; kind < kOnHitHandlerKinds; ++kind) {
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(kind * 100 + round);
      ResetWorld();
      ClearItemPlaces();
      gHeroHp = gHeroMaxHp = 100;
      gHeroFullness = 500;
      gHeroMaxSpirit = gHeroSpirit = 5;
      gHeroAsleepTurns = gHeroFrozenTurns = gHeroSlowed = gHeroConfused = gHeroBlind = 0;
      gHeroShrunk = gHeroFixedInPlace = gHeroFlattenedTurns = 0;
      gHeldBy = 0;
      gMirrorCaptor = 0;
      gMessageVisible = 0;
      gGold = 100;
      gInventoryCount = 0;
      bagItem(105);
      bagItem(610);
      bagItem(710);
      const int slot = Striker(kind);
      QueueConfirms();
      KitSeedRand(static_cast<uint32_t>(kind * 31 + round));
      const int hp = gHeroHp, count = gMonsterCount;
      std::vector<ItemRecord> bag(gInventory, gInventory + 21);
      const MonsterRecord before = gMonsters[slot];
      gAttackConsumed = 0;
      kOnHitHandlers[kind]();
      EXPECT_EQ(gCurrentMonster, slot);
      if (gAttackConsumed == 1) continue;
      EXPECT_EQ(gHeroHp, hp);
      EXPECT_EQ(gMonsterCount, count);
      EXPECT_EQ(std::memcmp(bag.data(), gInventory, sizeof(ItemRecord) * 21), 0);
      EXPECT_EQ(std::memcmp(&before, &gMonsters[slot], sizeof before), 0);
      EXPECT_EQ(gMessageVisible, 0);
      EXPECT_EQ(gHeldBy, 0);
      EXPECT_EQ(gHeroFrozenTurns + gHeroAsleepTurns + gHeroSlowed + gHeroConfused + gHeroBlind, 0);
    }
  }
}

// ---- The freezer's pattern ----------------------------------------------------

TEST_F(Touch, TheFreezerFreezesWithoutDamage) {
  Striker(15);
  RecordOverlayFrames({fx::Trigger(gFreezeFxStep)});
  EXPECT_TRUE(Strike({{0, 3}}));
  EXPECT_EQ(gHeroFrozenTurns, 1);
  EXPECT_EQ(gHeroHp, 100);
  EXPECT_EQ(Line(0), "体を凍らされてしまった！");
  EXPECT_EQ(gMessageColorKind, 2);
  EXPECT_EQ(gFreezeFxCol, 16);
  EXPECT_TRUE(Played(215) && Played(126));
  std::vector<int> steps;
  for (int v = 1; v <= 20; ++v) steps.push_back(v);
  const std::vector<OverlayFrame> breath = Frames(1, steps);
  ASSERT_GE(RecordedFrames().size(), breath.size());
  EXPECT_TRUE(std::equal(breath.begin(), breath.end(), RecordedFrames().begin()));
  EXPECT_EQ(gOverlaySelector, 0);
  EXPECT_EQ(gAttackConsumed, 0);  // the blow cleared it after the touch
}

TEST_F(Touch, AProtectedHeroIsNotFrozenButTheBlowIsStillSpent) {
  struct Case {
    const char* what;
    int coldFire, abilityDisc, shotItem;
    const char* first;
  } cases[] = {
      {"cold and fire", 1, 0, 0, "冷やされる攻撃に強くなっていて"},
      {"DISC 109", 0, 109, 0, "装備中のDISCの効果で"},
      {"DISC 202", 0, 202, 0, "装備中のDISCの効果で"},
      {"shot 404", 0, 0, 404, "装備中のDISCの効果で"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHeroHp = 100;
    gColdFireResist = c.coldFire;
    gEquippedAbilityKind = c.abilityDisc;
    gEquippedShotKind = c.shotItem;
    const int slot = Striker(64);
    EXPECT_TRUE(Strike({{0, 3}}));
    EXPECT_EQ(gHeroFrozenTurns, 0);
    EXPECT_EQ(gHeroHp, 100);
    EXPECT_EQ(Line(0), c.first);
    EXPECT_EQ(Line(1), "冷凍攻撃を防いだ！");
    EXPECT_EQ(gMessageColorKind, 1);
    EXPECT_TRUE(Logged("「逃がすわけねえ―だろォ――」"));
    gMonsters[slot] = MonsterRecord{};
    gMonsterCount = 0;
  }
}

// ---- The touches, draw by draw ------------------------------------------------

struct Row {
  const char* what;
  int kind;
  std::vector<KitDraw> draws;
  void (*before)();
  bool (*after)();
  const char* line;  // the last report's first line ("" when none is checked)
};

TEST_F(Touch, TouchesOnTheHero) {
  const Row rows[] = {
      {"sleeper", 4, {{0, 4}}, [] {}, [] { return gHeroAsleepTurns == 1; }, "ｶﾞﾙﾈｵは眠ってしまった！"},
      {"sleeper: wide awake", 4, {{0, 4}}, [] { gHeroWideAwake = 1; },
       [] { return gHeroAsleepTurns == 0; }, "10時間熟睡した気分になっていて"},
      {"sleeper: shot 407 (its lines alone)", 4, {{0, 4}}, [] { gEquippedShotKind = 407; },
       [] { return gHeroAsleepTurns == 0 && gEventFlags[36] == 1 && !Logged("ｶﾞﾙﾈｵは眠ってしまった！"); },
       "装備DISCの効果によって"},
      {"weighter", 12, {{0, 2}}, [] {}, [] { return gHeroSlowed == 1; }, "体が重くなってしまった！"},
      {"weighter on a hasted hero", 12, {{0, 2}}, [] { gHeroHaste = 1; gHasteTurns = 3; },
       [] { return gHeroHaste == 0 && gHeroSlowed == 0; }, "体が重くなってしまった！"},
      {"weighter: the stand", 145, {{0, 2}}, [] { gAbilityActive[396] = 1; },
       [] { return gHeroSlowed == 0; }, "しかし装備スタンドの効果で"},
      {"bomb tank's taunt at 2 HP", 17, {}, [] { gMonsters[gCurrentMonster].hp = 2; }, [] { return gHeroHp == 100; },
       "「コッチヲ見ロォ～」"},
      {"water hand cuts the eyes", 27, {{1, 3}}, [] {}, [] { return gHeroBlind == 1 && gHeldBy == 0; },
       "目を切り裂かれた！"},
      {"water hand grabs a blind hero", 27, {{1, 3}}, [] { gHeroBlind = 1; },
       [] { return gHeldBy == gCurrentMonster && gHeldAtX == 15; }, onhitlines::kLegsSeized},
      {"rejuvenator at level 5", 38, {{0, 3}},
       [] { gHeroLevel = 5; gHeroExp = 600; },
       [] { return gHeroLevel == 4 && gHeroMaxHp == 97 && gHeroHp == 97 && gHeroExp == gExpTable[4] - 1; },
       "レベルが下がってしまった！"},
      {"rejuvenator at level 2", 38, {{0, 3}}, [] { gHeroLevel = 2; },
       [] { return gHeroLevel == 1 && gHeroHp == 0 && gDeathCause == 353; }, "胎児にまで戻された！"},
      {"rejuvenator at level 1", 38, {{0, 3}}, [] { gHeroLevel = 1; },
       [] { return gHeroLevel == 1 && gHeroMaxHp == 100 && gHeroHp == 0 && gDeathCause == 353; },
       "胎児にまで戻された！"},
      {"rejuvenator held off", 38, {{0, 3}}, [] { gHeroLevel = 5; gAbilityActive[207] = 1; },
       [] { return gHeroLevel == 5 && gHeroHp == 100; }, "しかし 装備中のDISCによって"},
      {"fullness drainer", 39, {{0, 3}}, [] { gHeroFullness = 15; }, [] { return gHeroFullness == 5; },
       "養分を吸われて満腹度が下がった！"},
      {"ager: maximum HP", 63, {{1, 4}, {2, 2}}, [] {}, [] { return gHeroMaxHp == 95 && gHeroHp == 95; },
       "最大HPが 5下がった！"},
      {"ager at a maximum of 3", 63, {{1, 4}, {2, 2}}, [] { gHeroMaxHp = gHeroHp = 3; },
       [] { return gHeroMaxHp == 1 && gHeroHp == 1; }, "最大HPが 2下がった！"},
      {"ager: spirit", 63, {{0, 4}}, [] { gHeroMaxSpirit = gHeroSpirit = 5; },
       [] { return gHeroMaxSpirit == 4 && gHeroSpirit == 4; }, "精神力の最大値が １下がった！"},
      {"commander's silent half", 65, {{1, 1}}, [] {}, [] { return gHeroHp == 100 && gMessageVisible == 0; }, ""},
      {"sound words", 77, {{0, 4}}, [] {}, [] { return gHeroConfused == 1; }, "頭がおかしくなってしまった！"},
      {"zero gravity", 80, {{0, 3}}, [] {}, [] { return gHeroConfused == 1; }, "思うように動けなくなってしまった！"},
      {"clinger", 94, {{1, 2}}, [] {}, [] { return gHeldBy == gCurrentMonster && gHolderX == 16; },
       onhitlines::kClingerCaught},
      {"vines", 119, {{2, 2}}, [] {}, [] { return gHeldBy == gCurrentMonster; }, onhitlines::kVinesCoiled},
      {"inverter", 127, {{0, 2}}, [] { gHeroHp = 30; }, [] { return gHeroHp == 70; }, "体力が逆転してしまった！！"},
      {"inverter at full HP", 127, {{0, 2}}, [] {}, [] { return gHeroHp == 1; }, "体力が逆転してしまった！！"},
      {"inverter: the Mobius ring", 127, {{0, 2}}, [] { gHeroHp = 30; gEquippedAbilityKind = 120; },
       [] { return gHeroHp == 30; }, "しかしメビウスの輪を作って"},
      {"snail", 170, {}, [] {}, [] { return gHeroSlowed == 1 && gHeroHp == 100; }, "動作がノロくなってしまった！"},
      {"snail on a slowed hero", 170, {}, [] { gHeroSlowed = 1; },
       [] { return gHeroHp == 100 && gMessageVisible == 0; }, ""},
      {"snail on a blind hero", 170, {}, [] { gHeroBlind = 1; },
       [] { return gHeroSlowed == 0 && gHeroHp == 100 && gMessageVisible == 0; }, ""},
      {"anchor", 181, {{0, 1}}, [] {},
       [] { return gHeroFixedInPlace == 1 && gHeldAtX == 15 && gHeldAtY == 15; }, "地面に固定された！"},
      {"flattener", 206, {{0, 5}}, [] {}, [] { return gHeroFlattenedTurns == 1 && gHeroHp == 100; }, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ResetWorld();
    gHeroHp = gHeroMaxHp = 100;
    std::memset(gEventFlags, 0, sizeof gEventFlags);
    std::memset(gMessageLog, 0, sizeof gMessageLog);
    gHeroAsleepTurns = gHeroFrozenTurns = gHeroSlowed = gHeroHaste = gHasteTurns = 0;
    gHeroConfused = gHeroBlind = gHeroFixedInPlace = gHeroFlattenedTurns = 0;
    gHeroWideAwake = gColdFireResist = 0;
    gHeroMaxSpirit = gHeroSpirit = 5;
    gHeldBy = gHeldAtX = gHeldAtY = 0;
    gMessageVisible = 0;
    QueueConfirms();
    Striker(r.kind);
    r.before();
    EXPECT_TRUE(Strike(r.draws));
    EXPECT_TRUE(r.after());
    if (r.line[0] != '\0') {
      EXPECT_TRUE(Line(0) == r.line || Line(3) == r.line) << Line(0) << " / " << Line(3);
    }
  }
}

TEST_F(Touch, ThePuzzleMarkerAlwaysSeizes) {
  for (int kind : {27, 69, 94, 119}) {
    SCOPED_TRACE(kind);
    ResetWorld();
    gArea = 99;
    gHeldBy = 0;
    QueueConfirms();
    const int slot = Striker(kind);
    gMonsters[slot].exp = 1;
    EXPECT_TRUE(Strike({}));
    EXPECT_EQ(gHeldBy, slot);
    EXPECT_EQ(gHeldAtX, 15);
  }
}

TEST_F(Touch, AHoldWhoseHolderIsGoneHoldsNothing) {
  for (int kind : {94, 119}) {
    SCOPED_TRACE(kind);
    ResetWorld();
    QueueConfirms();
    const int gone = PutMonster(24, 14, 15);
    gMonsters[gone] = MonsterRecord{};
    gMonsterGrid[GridIndex(14, 15)] = 0;
    gHeldBy = gone;
    const int slot = Striker(kind);
    EXPECT_TRUE(Strike({{1, 2}}));
    EXPECT_EQ(gHeldBy, slot);
  }
}

TEST_F(Touch, TheHairVampireDrainsOnlyWhomItHolds) {
  const int slot = Striker(69);
  gHeroFullness = 50;
  gHeldBy = slot;
  EXPECT_TRUE(Strike({{1, 2}, {2, 2}}));
  EXPECT_EQ(gHeroFullness, 30);
  EXPECT_EQ(Line(3), "満腹度が急激に下がった！");
  // Held by another monster: the blow follows.
  gHeldBy = PutMonster(94, 14, 15);
  gMonsters[slot].turnAction = 1;
  const std::vector<KitDraw> vampireBlow = {{16, 32}, {3, 7}, {1, 7}};  // and the bite's roll
  EXPECT_TRUE(Strike(Then({{1, 2}}, vampireBlow)));
  EXPECT_EQ(gHeroFullness, 30);
}

TEST_F(Touch, TheShrinkerHalvesTheHeroAndRunsOff) {
  const int slot = Striker(179);
  gHeroMaxHp = 57;
  gHeroHp = 50;
  std::vector<KitDraw> draws = {{0, 1}};
  // The warp: the first cell drawn is free.
  draws.push_back({25, 55});
  draws.push_back({20, 36});
  EXPECT_TRUE(Strike(draws));
  EXPECT_EQ(gHeroShrunk, 1);
  EXPECT_EQ(gHeroMaxHp, 28);
  EXPECT_EQ(gShrinkHpTaken, 29);
  EXPECT_EQ(gHeroHp, 28);
  EXPECT_EQ(gShrinkerSlot, slot);
  EXPECT_EQ(gHeroAttackDown, 1);
  EXPECT_EQ(gMonsters[slot].x, 25);
  EXPECT_EQ(gMonsters[slot].moveMode, 6);
  EXPECT_EQ(Line(3), "なんとガルネオは縮んでしまった！");
}

TEST_F(Touch, TheCorpseCallerCallsOneToFour) {
  Striker(20);
  std::vector<KitDraw> draws = {{0, 2}, {1, 3}};
  Add(draws, BesideHero(0, {{0, 2}}));
  Add(draws, BesideHero(3, {{1, 2}}));
  const int before = gMonsterCount;
  EXPECT_TRUE(Strike(draws));
  ASSERT_EQ(gMonsterCount, before + 2);
  EXPECT_EQ(gMonsters[before + 1].kind, 8);
  EXPECT_EQ(gMonsters[before + 2].kind, 24);
  EXPECT_EQ(gCurrentMonster, before);
  EXPECT_EQ(gHeroHp, 100);
}

TEST_F(Touch, TheCommanderCallsASoldierOrShoutsAlone) {
  const int slot = Striker(65);
  std::vector<KitDraw> draws = {{0, 1}, {2, 5}};
  Add(draws, BesideHero(3));
  EXPECT_TRUE(Strike(draws));
  EXPECT_EQ(gMonsters[gMonsterCount].kind, 54);
  EXPECT_EQ(Line(3), "グリーンベレーッ！");
  EXPECT_TRUE(Logged("几帳面な性格でね―――"));
  EXPECT_EQ(gCurrentMonster, slot);
  // Boxed in: no soldier, its own line.
  BoxInHero();
  gMonsters[slot].turnAction = 1;
  const int count = gMonsterCount;
  EXPECT_TRUE(Strike(Then({{0, 1}, {0, 5}}, Misses(100))));
  EXPECT_EQ(gMonsterCount, count);
  EXPECT_EQ(Line(3), "攻撃開始イ―――――ッ！");
}

TEST_F(Touch, TheWishGranterMakesADollOrAsksForTheWish) {
  Striker(28);
  std::vector<KitDraw> draws = {{0, 2}};
  Add(draws, BesideHero(3));
  EXPECT_TRUE(Strike(draws));
  EXPECT_EQ(gMonsters[gMonsterCount].kind, 22);
  EXPECT_EQ(gMonsters[gMonsterCount].moveMode, 2);
  EXPECT_EQ(Line(3), "地面から 土人形 が現れた！");
  BoxInHero();
  gMonsters[1].turnAction = 1;
  EXPECT_TRUE(Strike(Then({{0, 2}}, Misses(100))));
  EXPECT_EQ(Line(3), "お前の願いを言え！");
}

}  // namespace
