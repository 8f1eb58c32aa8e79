// The later attack DISCs, 121..142, on the fight arena of the DISC handlers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "discs/disc_handler_fixture.h"
#include "hero/melee.h"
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

}  // namespace
