// The later attack DISCs, 121..142, on the fight arena of the DISC handlers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "discs/disc_handler_fixture.h"
#include "discs/item_effects.h"
#include "effects/effects_state.h"
#include "hero/melee.h"
#include "hero/world_turn.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "monsters/monster_turn.h"
#include "render/hero_sprite.h"
#include "support/fight_world.h"

namespace {

using disc_test::Sounds;
using fight_test::Line;
using fight_test::PutMonster;
using LateAttackDiscs = disc_test::DiscHandlers;

TEST_F(LateAttackDiscs, TheSimpleHandlersSetTheirStatePayAndCloseWithTheirFrames) {
  struct Case {
    int kind;
    int frames;  // the frames of the handler's own, waits left out
    bool turn;
    std::string line0;
    std::vector<int> sounds;
  };
  const std::vector<Case> cases = {
      {122, 10 + 10, true, "「どの程度の ふみ込みまで", {173, 140}},
      {140, 0, false, "", {}},
      {141, 0, false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::memset(gMessageLines, 0, sizeof gMessageLines);
    Sounds().clear();
    gStreakKinds[3] = 77;
    gSameTargetStreak = 4;
    EXPECT_EQ(Activate(c.kind), c.frames);
    EXPECT_TRUE(Paid());
    EXPECT_EQ(TurnEnded(), c.turn);
    EXPECT_EQ(gTurnTaken, c.turn ? 1 : 0);
    EXPECT_EQ(Line(0), c.line0);
    EXPECT_EQ(Sounds(), c.sounds);
  }
  // The measured step forgets the recent targets and starts a new streak.
  Activate(122);
  EXPECT_EQ(gStreakKinds[3], 0);
  EXPECT_EQ(gSameTargetStreak, 1);
}

TEST_F(LateAttackDiscs, TheBottleKeepsItsUsesOnceAndSaysSoUnlogged) {
  EXPECT_EQ(Activate(125), 10);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gBottleUsesKept, 1);
  EXPECT_EQ(Line(1), "回数が減らなくなったぞ！");
  EXPECT_FALSE(fight_test::Logged("回数が減らなくなったぞ！"));
  EXPECT_EQ(Sounds(), std::vector<int>{182});
  Sounds().clear();
  Activate(125);
  EXPECT_EQ(Line(0), "しかし、何も起こらなかった･･･");
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(LateAttackDiscs, TheApologyDoesNothingButBlessTheRain) {
  gRainBlessing = 0;
  Activate(129);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gRainBlessing, 1);
  EXPECT_TRUE(fight_test::Logged("しかし何も起こらなかった…"));
  EXPECT_EQ(Line(3), "スイませェん……");
}

TEST_F(LateAttackDiscs, APlainDiscUsedUpSaysSoAndStillTakesNoTurn) {
  Activate(140, 0, 0);
  EXPECT_EQ(gInventoryCount, 0);
  EXPECT_EQ(Line(1), "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した");
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gDiscVanished, 0);
}

TEST_F(LateAttackDiscs, ShrinkingHalvesTheNeighboursOnceAndOnAShrunkOneSaysNothing) {
  const int beside = PutMonster(24, 16, 16);
  const int far = PutMonster(24, 18, 15);
  const int hp = gMonsters[beside].hp;
  gMonsters[beside].hp = 7;
  Activate(139);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gMonsters[beside].hp, 3);  // rounded toward zero
  EXPECT_EQ(gMonsters[beside].halfHp, 1);
  EXPECT_EQ(gMonsters[far].halfHp, 0);
  EXPECT_EQ(gMonsters[far].hp, hp);
  EXPECT_EQ(Line(3), "周りの敵は半分の大きさに");
  EXPECT_EQ(Sounds(), std::vector<int>{151});

  std::memset(gMessageLines, 0, sizeof gMessageLines);
  Sounds().clear();
  Activate(139);
  EXPECT_EQ(gMonsters[beside].hp, 3);
  EXPECT_EQ(Line(3), "");
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(TurnEnded());
}

TEST_F(LateAttackDiscs, TheVirusHitsOncePerSweepTestAndDoublesWhenBoosted) {
  // Beside the hero in his room it meets all three tests: a member, on the
  // ring, and a room cell next to it (the doorway test).
  const int beside = PutMonster(24, 16, 16);
  const int outside = PutMonster(24, 40, 40);
  gMonsters[beside].hp = gMonsters[outside].hp = 900;
  for (int boost : {0, 1}) {
    SCOPED_TRACE(boost);
    gMonsters[beside].hp = 900;
    gActivationBoost = static_cast<uint8_t>(boost);
    KitScriptRand({{1, 2}});
    Activate(121);
    EXPECT_TRUE(fight_test::DrawsUsedUp());
    EXPECT_TRUE(Paid());
    EXPECT_TRUE(TurnEnded());
    const int amount = (1 + 4 * gHeroSpirit) * (boost + 1);
    EXPECT_EQ(gMonsters[beside].hp, 900 - 3 * amount);
    EXPECT_EQ(gMonsters[outside].hp, 900);
    EXPECT_EQ(gHeroHp, 30);  // nothing drained back
    EXPECT_EQ(gScreenTintOn, 0);
    EXPECT_EQ(gIndirectDamage, 0);
    EXPECT_EQ(gMessageWorkLine[0], '\0');
  }
  gActivationBoost = 0;
}

TEST_F(LateAttackDiscs, TheSprayHealsTheHeroAndEachCompanionWithinItsLevel) {
  const int hurt = PutMonster(24, 20, 20);
  const int nearFull = PutMonster(24, 21, 20);
  const int hostile = PutMonster(24, 22, 20);
  const int maxHp = gMonsterKinds[24].maxHp;
  for (int s : {hurt, nearFull}) gMonsters[s].flags |= MONSTER_FLAG_COMPANION;
  gMonsters[hurt].hp = 1;
  gMonsters[hurt].level = 200;  // room for the whole 80
  gMonsters[nearFull].level = 2;
  gMonsters[nearFull].hp = 12 * maxHp / 10 - 3;
  gMonsters[hostile].hp = 1;
  gHeroHp = 5;
  Activate(128);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gHeroHp, 30);
  EXPECT_TRUE(fight_test::Logged("体力が完全に回復した。"));
  EXPECT_EQ(gMonsters[hurt].hp, 81);
  EXPECT_EQ(gMonsters[nearFull].hp, 12 * maxHp / 10);
  EXPECT_EQ(gMonsters[hostile].hp, 1);
  EXPECT_EQ(Sounds(), (std::vector<int>{123, 123, 123}));
  EXPECT_TRUE(fight_test::Logged(std::string(gMonsterKinds[24].name) + "を回復した。"));

  // Short of the maximum the second line stays empty.
  gHeroMaxHp = 200;
  gHeroHp = 10;
  std::memset(gMessageLog, 0, sizeof gMessageLog);
  gMonsterCount = 0;
  Activate(128);
  EXPECT_EQ(gHeroHp, 90);
  EXPECT_FALSE(fight_test::Logged("体力が完全に回復した。"));
}

TEST_F(LateAttackDiscs, TheSpinPunishesPastDiscardsAtLeastOnePoint) {
  struct Case {
    int discarded;
    int hp;
    int damage;
    int left;
    int cause;
  };
  const std::vector<Case> cases = {{50, 30, 1, 29, 0}, {1234, 30, 12, 18, 0}, {1234, 5, 12, 0, 288}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.discarded);
    gDiscardedValue = c.discarded;
    gHeroHp = c.hp;
    gDeathCause = 0;
    gHeroFacing = 6;
    Activate(130);
    EXPECT_TRUE(Paid());
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(gDamageValue, c.damage);
    EXPECT_EQ(gHeroHp, c.left);
    EXPECT_EQ(gDeathCause, c.cause);
    EXPECT_EQ(gHeroFacing, c.cause != 0 ? 2 : 6);
    EXPECT_EQ(gHitFxOnHero, 0);
    EXPECT_TRUE(fight_test::Logged(std::to_string(c.damage) + "のダメージをうけた。"));
  }
  gDiscardedValue = 0;
}

TEST_F(LateAttackDiscs, TheSpinEvolvesTheWornShootingDiscAndSaysSo) {
  fight_test::SelectDiscInBag(130);
  gInventoryCount = 2;
  gInventory[2] = ItemRecord{};
  gInventory[2].kind = 414;
  gEquippedShotKind = 414;
  gEquippedShotSlotMask = static_cast<int32_t>(BagSlotBit(2));
  std::memset(gKindKnown, 0, sizeof gKindKnown);
  gTurnTaken = gHeroStayed = 0;
  gHeroHp = 30;
  DiscHandlerOf(130)(0);
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gInventory[1].plus, 0);
  EXPECT_EQ(gInventory[2].kind, 416);
  EXPECT_EQ(gEquippedShotKind, 416);
  EXPECT_EQ(gKindKnown[416], 1);
  EXPECT_EQ(gHeroHp, 30);
  EXPECT_EQ(gBuckleFxStep, 0);
  EXPECT_TRUE(fight_test::Logged("『新しい道』へ行くぞ"));
  EXPECT_TRUE(fight_test::Logged(gUseResultLine2));
  EXPECT_EQ(std::string(gUseResultLine2).find("のDISCになった！") != std::string::npos, true);
  EXPECT_EQ(Sounds(), std::vector<int>{225});
}

TEST_F(LateAttackDiscs, TheShieldIsRaisedTwiceOverItsSixtyFrames) {
  gHeroFacing = 6;
  fight_test::RecordOverlayFrames({gSynthesisFxStep});
  EXPECT_EQ(Activate(131, 1), 60);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gDamageShield, 1);
  EXPECT_EQ(gStarEffect, 1);
  EXPECT_EQ(Sounds(), (std::vector<int>{121, 121}));
  EXPECT_EQ(gHeroFacing, 6);
  std::vector<int> steps;
  for (int v = 1; v <= 60; ++v) steps.push_back(v);
  EXPECT_EQ(fight_test::RecordedFrames(), fight_test::Frames(2, steps));
  gDamageShield = 0;
}

TEST_F(LateAttackDiscs, TheDinosaursTakeOverTheHostileNeighboursOnly) {
  const int plain = PutMonster(24, 16, 16);
  const int sturdy = PutMonster(33, 14, 14);
  const int friendly = PutMonster(24, 14, 16);
  gMonsters[friendly].flags |= MONSTER_FLAG_FRIENDLY;
  const int far = PutMonster(24, 17, 15);
  gMonsters[plain].sleep = 4;
  gResonanceKind = 178;
  Activate(133);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  const MonsterRecord& d = gMonsters[plain];
  EXPECT_EQ(d.kind, 186);
  EXPECT_EQ(d.kindCounter, 24);
  EXPECT_EQ(d.sleep, 0);
  EXPECT_EQ(d.fastState, 1);
  EXPECT_EQ(d.flags, gMonsterKinds[186].flags | MONSTER_FLAG_COMPANION);
  EXPECT_EQ(d.level, 2);
  for (int s : {sturdy, friendly, far}) EXPECT_NE(gMonsters[s].kind, 186) << s;
  EXPECT_EQ(Sounds(), (std::vector<int>{168, 173}));
  EXPECT_TRUE(fight_test::Logged("「こいつらは史上最強の"));

  // Nobody left to change.
  gResonanceKind = 0;
  Sounds().clear();
  EXPECT_EQ(Activate(133), 10 + 5);
  EXPECT_TRUE(fight_test::Logged("しかしなにも起こらなかった"));
}

TEST_F(LateAttackDiscs, TheDinosaursBoostedHasteTheHeroOrCureHisSlowness) {
  const int beside = PutMonster(24, 16, 16);
  gActivationBoost = 1;
  gHeroSlowed = 0;
  gHeroHaste = 0;
  gHasteTurns = 4;
  Activate(133);
  EXPECT_EQ(gHeroHaste, 1);
  EXPECT_EQ(gHasteTurns, 0);
  EXPECT_EQ(gMonsters[beside].kind, 24);
  EXPECT_EQ(Sounds(), (std::vector<int>{173, 154}));

  gHeroHaste = 0;
  gHeroSlowed = 1;
  Activate(133);
  EXPECT_EQ(gHeroSlowed, 0);
  EXPECT_EQ(gHeroHaste, 0);
  gActivationBoost = 0;
}

TEST_F(LateAttackDiscs, IdentificationRevealsTheBagAndTheItemUnderfootAndLightsTheFloor) {
  fight_test::ClearItemPlaces();
  fight_test::SelectDiscInBag(136);
  gInventoryCount = 2;
  gInventory[2] = ItemRecord{};
  gInventory[2].kind = 600;
  gFloorItems[1] = ItemRecord{};
  gFloorItems[1].kind = 601;
  gFloorItems[1].x = gHeroX;
  gFloorItems[1].y = gHeroY;
  gFloorItemGrid[GridIndex(gHeroX, gHeroY)] = 1;
  gFloorLit = 0;
  gHeroFacing = 6;
  fight_test::RecordOverlayFrames({gWhisperFxStep});
  DiscHandlerOf(136)(0);
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gInventory[2].identified, 1);
  EXPECT_EQ(gKindKnown[600], 1);
  EXPECT_EQ(gFloorItems[1].identified, 1);
  EXPECT_EQ(gKindKnown[601], 1);
  EXPECT_EQ(gFloorLit, 1);
  EXPECT_EQ(gHeroFacing, 6);
  EXPECT_EQ(gWhisperFxStep, 0);
  int picture = 0;
  for (const auto& f : fight_test::RecordedFrames()) picture += f.selector == 2;
  EXPECT_GE(picture, 50);
  EXPECT_TRUE(fight_test::Logged("持ち物すべてが識別された！"));
}

TEST_F(LateAttackDiscs, TheRiderClimbsOnTheHerosBackOrTheDiscSaysWhyNot) {
  const int rider = PutMonster(24, 16, 15);
  gHasCarriedMonster = 0;
  gHeroFacing = 6;
  fight_test::RecordOverlayFrames({gRideFxStep});
  EXPECT_EQ(Activate(137), 50);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gHasCarriedMonster, rider);
  EXPECT_EQ(gCarriedMonster.kind, 24);
  EXPECT_EQ(gCarriedMonsterTurns, 1);
  EXPECT_EQ(gRideFxKind, 24);
  EXPECT_EQ(gMonsterGrid[GridIndex(16, 15)], 0);
  EXPECT_EQ(gMonsters[rider].kind, 0);  // the slot waits empty for the rider
  EXPECT_EQ(gHeroFacing, 6);
  EXPECT_EQ(Sounds(), std::vector<int>{218});
  const auto& frames = fight_test::RecordedFrames();
  ASSERT_EQ(frames.size(), 50u);
  EXPECT_EQ(frames.front(), (fight_test::OverlayFrame{2, {2}}));
  EXPECT_EQ(frames.back(), (fight_test::OverlayFrame{2, {51}}));

  struct Case {
    const char* what;
    int kind;  // 0: nobody in front
    bool carrying;
    const char* line;
  };
  const std::vector<Case> refusals = {
      {"nobody", 0, false, "しかし何も起こらなかった…"},
      {"the left figure", 50, false, "しかし何も起こらなかった…"},
      {"someone already rides", 24, true, "既に背中に誰か入っている…"},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.what);
    gMonsterCount = 0;
    std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
    if (c.kind != 0) PutMonster(c.kind, 16, 15);
    gHasCarriedMonster = c.carrying ? 9 : 0;
    gRainBlessing = 0;
    std::memset(gMessageLog, 0, sizeof gMessageLog);
    Activate(137);
    EXPECT_TRUE(Paid());
    EXPECT_TRUE(TurnEnded());
    EXPECT_TRUE(fight_test::Logged(c.line));
    EXPECT_EQ(gRainBlessing, 1);
    EXPECT_EQ(gHasCarriedMonster, c.carrying ? 9 : 0);
  }
  gHasCarriedMonster = 0;
  gCarriedMonsterTurns = 0;
}

// The rider's slot holds nothing while it rides: a monster that steps into
// the cell it left is alone there when the monsters decide (the rider neither
// strikes from the hero's back nor walks off with the newcomer's cell), and
// the rider comes back whole in its own slot when it is set down.
TEST_F(LateAttackDiscs, TheRidersSlotIsEmptyUntilItIsSetDown) {
  const int rider = PutMonster(24, 16, 15);
  gMonsters[rider].hp = 7;
  gHasCarriedMonster = 0;
  gHeroFacing = 6;
  Activate(137);
  ASSERT_EQ(gHasCarriedMonster, rider);
  const int newcomer = PutMonster(27, 16, 15);
  gMonsters[newcomer].stunTurns = 5;  // it stays where it stepped and strikes nobody
  gHeroAttackedThisTurn = 0;
  KitScriptRand({});
  DecideMonsterTurns();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(gMonsters[rider].kind, 0);
  EXPECT_EQ(gMonsters[rider].turnAction, 0);
  EXPECT_EQ(gHeroAttackedThisTurn, 0);
  EXPECT_EQ(gMonsterGrid[GridIndex(16, 15)], newcomer);
  EXPECT_EQ(gMonsters[newcomer].kind, 27);

  // Set down behind the hero (facing right: on his left).
  gCarriedMonsterTurns = 7;
  ReleaseCarriedMonster();
  EXPECT_EQ(gHasCarriedMonster, 0);
  EXPECT_EQ(gMonsters[rider].kind, 24);
  EXPECT_EQ(gMonsters[rider].hp, 7);
  EXPECT_EQ(gMonsters[rider].x, 14);
  EXPECT_EQ(gMonsters[rider].y, 15);
  EXPECT_EQ(gMonsterGrid[GridIndex(14, 15)], rider);
  EXPECT_EQ(gMonsterGrid[GridIndex(16, 15)], newcomer);
  EXPECT_EQ(gMonsters[newcomer].x, 16);
}

TEST_F(LateAttackDiscs, KillingIntentWrapsTheWornDiscsInTheDarkAura) {
  fight_test::ClearItemPlaces();
  fight_test::SelectDiscInBag(138);
  gInventoryCount = 3;
  gInventory[2] = ItemRecord{};
  gInventory[2].kind = 101;
  gInventory[3] = ItemRecord{};
  gInventory[3].kind = 201;
  gEquippedAttackKind = 101;
  gEquippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(2));
  gEquippedDefenceKind = 201;
  gEquippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(3));
  gEquippedAttackCursed = gEquippedDefenceCursed = 1;
  gTurnTaken = gHeroStayed = 0;
  KitScriptRand({{1, 1}});
  DiscHandlerOf(138)(0);
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gInventory[2].curse, 2);
  EXPECT_EQ(gInventory[3].curse, 2);
  EXPECT_EQ(gEquippedAttackCursed, 0);
  EXPECT_EQ(gEquippedDefenceCursed, 0);
  EXPECT_TRUE(fight_test::Logged("「光の道」を見ろ･･･"));
  EXPECT_TRUE(fight_test::Logged("漆黒の殺意に包まれた！"));
  EXPECT_EQ(Sounds(), (std::vector<int>{173, 173, 225}));
  EXPECT_EQ(gGazeFxStep, 0);

  // Nothing worn: a line, 5 frames, the turn.
  fight_test::ClearItemPlaces();
  KitScriptRand({});
  EXPECT_EQ(Activate(138), 5);
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_TRUE(fight_test::Logged("しかし、何も起こらなかった"));
}

}  // namespace
