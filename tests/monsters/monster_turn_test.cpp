// The decision phase: per-turn resets, dropped records, who holds back,
// melee targets by stage, slot order, the copy doll, time stop, the
// two-cell attackers and the companions' greeting.
#include <gtest/gtest.h>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "monsters/monster_turn.h"
#include "monsters/turn_fixture.h"

namespace {

class DecisionTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    for (int y = 10; y <= 20; ++y)
      for (int x = 10; x <= 25; ++x) gTileMap[GridIndex(x, y)] = 1;
    SetKindRow(6, MONSTER_FLAG_COMPANION);
  }
};

TEST_F(DecisionTest, HpDeficitUsesTheLevelledMaximum) {
  SetKindRow(2, 0, 0, 20);
  const int slot = PlaceMonster(2, 12, 12);
  struct Case {
    int level, hp, deficit;
  } cases[] = {{0, 20, 0}, {1, 20, 0}, {2, 20, 4}, {3, 20, 6}, {0, 5, 15}, {3, 30, 0}, {0, 25, 0}};
  for (const Case& c : cases) {
    gMonsters[slot].level = c.level;
    gMonsters[slot].hp = c.hp;
    EXPECT_EQ(GetMonsterHpDeficit(slot), c.deficit) << "level " << c.level << " hp " << c.hp;
  }
}

TEST_F(DecisionTest, EmptyAndUnregisteredRecordsLeavePlay) {
  PutHeroAt(24, 19);
  const int empty = PlaceMonster(2, 12, 12);
  gMonsters[empty].kind = 0;  // killed, its grid mark left behind
  const int lost = PlaceMonster(2, 14, 14);
  gMonsterGrid[GridIndex(14, 14)] = 0;
  const int live = PlaceMonster(2, 16, 16);
  gMonsters[live].turnAction = 1;
  gMonsters[live].meleeTarget = 7;
  gMonsters[live].specialRequest = 3;
  DecideMonsterTurns();
  EXPECT_EQ(gMonsterGrid[GridIndex(12, 12)], 0);
  EXPECT_EQ(gMonsters[empty].x, 0);
  EXPECT_EQ(gMonsters[lost].kind, 0);
  EXPECT_EQ(gMonsters[lost].x, 0);
  EXPECT_EQ(gMonsters[lost].flags, 0u);
  // The live one's fields were reset and it moved.
  EXPECT_EQ(gMonsters[live].turnAction, 0);
  EXPECT_EQ(gMonsters[live].meleeTarget, 0);
  EXPECT_EQ(gMonsters[live].specialRequest, 0);
  EXPECT_EQ(gMonsters[live].moved, 1);
  EXPECT_EQ(CheckTurnInvariants(), "");
}

TEST_F(DecisionTest, SleepingStunnedAndRootedMonstersMakeNoAttack) {
  PutHeroAt(15, 15);
  const int sleeper = PlaceMonster(2, 14, 15);
  gMonsters[sleeper].sleep = 99;
  const int stunned = PlaceMonster(2, 16, 15);
  gMonsters[stunned].stunTurns = 3;
  const int rooted = PlaceMonster(2, 15, 16);
  gMonsters[rooted].rooted = 1;
  KitScriptRand({1});  // the sleeper's waking draw (hero beside it) fails
  DecideMonsterTurns();
  for (int s : {sleeper, stunned, rooted}) {
    EXPECT_EQ(gMonsters[s].turnAction, 0) << "slot " << s;
    EXPECT_EQ(gMonsters[s].moved, 0) << "slot " << s;
  }
  EXPECT_EQ(gMonsters[sleeper].sleep, 99);
  EXPECT_EQ(gHeroAttackedThisTurn, 0);
  EXPECT_EQ(CheckTurnInvariants(), "");
}

TEST_F(DecisionTest, TwoAttackersOnOneMonsterGiveTwoUnitsOfHold) {
  PutHeroAt(24, 19);
  const int left = PlaceMonster(2, 14, 12);
  const int right = PlaceMonster(2, 16, 12);
  const int companion = PlaceMonster(6, 15, 12);
  DecideMonsterTurns();
  EXPECT_EQ(gMonsters[left].meleeTarget, companion);
  EXPECT_EQ(gMonsters[left].facing, 6);
  EXPECT_EQ(gMonsters[right].meleeTarget, companion);
  EXPECT_EQ(gMonsters[right].facing, 4);
  EXPECT_EQ(gMonsters[companion].holdTurns, 2);
  // The companion strikes back at the first hostile in neighbour order (left).
  EXPECT_EQ(gMonsters[companion].meleeTarget, left);
  EXPECT_EQ(gMonsters[left].holdTurns, 1);
  EXPECT_EQ(gHeroAttackedThisTurn, 1);
}

TEST_F(DecisionTest, ALowerSlotStepsNextToALaterOneThatThenStrikesIt) {
  PutHeroAt(22, 15);
  const int hostile = PlaceMonster(2, 14, 15);
  const int companion = PlaceMonster(6, 16, 15);
  gMonsters[companion].holdTurns = 0;
  DecideMonsterTurns();
  EXPECT_EQ(gMonsters[hostile].x, 15);
  EXPECT_EQ(gMonsters[hostile].moved, 1);
  EXPECT_EQ(gMonsters[companion].turnAction, 1);
  EXPECT_EQ(gMonsters[companion].meleeTarget, hostile);
  EXPECT_EQ(gMonsters[companion].facing, 4);
  EXPECT_EQ(gMonsters[hostile].holdTurns, 1);
}

TEST_F(DecisionTest, WithACopyDollOnTheFloorOnlyKind171StrikesTheHero) {
  PutHeroAt(15, 15);
  const int plain = PlaceMonster(2, 14, 15);
  const int striker = PlaceMonster(171, 16, 15);
  const int doll = PlaceMonster(49, 22, 12);
  gMonsters[doll].flags = MONSTER_FLAG_COMPANION;
  gMonsters[doll].stunTurns = 9;
  const int beside = PlaceMonster(2, 21, 12);
  DecideMonsterTurns();
  EXPECT_EQ(gCopyDollOnFloor, 1);
  EXPECT_EQ(gMonsters[plain].turnAction, 0);
  EXPECT_EQ(gMonsters[striker].turnAction, 1);
  EXPECT_EQ(gMonsters[striker].facing, 4);
  EXPECT_EQ(gMonsters[beside].turnAction, 1);
  EXPECT_EQ(gMonsters[beside].meleeTarget, doll);
}

TEST_F(DecisionTest, WhileAMonsterStopsTimeOnlyItIsDecided) {
  PutHeroAt(15, 15);
  const int idle = PlaceMonster(2, 11, 11);
  gMonsters[idle].turnAction = 1;
  gMonsters[idle].meleeTarget = 4;
  const int stopper = PlaceMonster(2, 14, 15);
  gTimeStopTurns = 3;
  gTimeStopper = static_cast<uint8_t>(stopper);
  DecideMonsterTurns();
  EXPECT_EQ(gMonsters[idle].turnAction, 1);
  EXPECT_EQ(gMonsters[idle].meleeTarget, 4);
  EXPECT_EQ(gMonsters[idle].x, 11);
  EXPECT_EQ(gMonsters[stopper].turnAction, 1);
}

TEST_F(DecisionTest, AHunterThatActsConfusedDrawsForItsTarget) {
  PutHeroAt(16, 15);
  const int hunter = PlaceMonster(86, 15, 15);
  const int neighbour = PlaceMonster(5, 14, 15);
  gMonsters[neighbour].stunTurns = 9;
  const int prey = PlaceMonster(2, 22, 18);
  gMonsters[prey].flags = MONSTER_FLAG_VAMPIRE;  // a kind the hunter hunts
  gMonsters[prey].stunTurns = 9;
  // Four times in five it strikes the first neighbour in neighbour order.
  KitScriptRand({1});
  DecideMonsterTurns();
  EXPECT_EQ(gMonsters[hunter].turnAction, 1);
  EXPECT_EQ(gMonsters[hunter].meleeTarget, neighbour);
  // Otherwise it may choose the hero on a further draw of 0 out of 4.
  KitScriptRand({0, 0});
  DecideMonsterTurns();
  EXPECT_EQ(gMonsters[hunter].turnAction, 1);
  EXPECT_EQ(gMonsters[hunter].meleeTarget, 0);
  EXPECT_EQ(gMonsters[hunter].facing, 6);
}

TEST_F(DecisionTest, TwoCellAttackersFaceTheHeroTwoCellsAwayByTheirRules) {
  struct Case {
    int kind;
    bool between;
    int facing;
  } cases[] = {{140, false, 6}, {140, true, 2}, {204, false, 2}, {204, true, 6}, {123, true, 6}};
  for (const Case& c : cases) {
    SetUp();
    PutHeroAt(14, 15);
    if (c.between) {
      const int mid = PlaceMonster(5, 13, 15);
      gMonsters[mid].stunTurns = 9;
      // Kind 123 strikes past a hostile monster, not past a neutral one.
      if (c.kind == 123) gMonsters[mid].flags = MONSTER_FLAG_FRIENDLY;
    }
    const int slot = PlaceMonster(c.kind, 12, 15);
    gMonsters[slot].holdTurns = 5;  // keeps it on its cell
    DecideMonsterTurns();
    EXPECT_EQ(gMonsters[slot].facing, c.facing) << "kind " << c.kind << " between " << c.between;
    EXPECT_EQ(gMonsters[slot].x, 12);
    EXPECT_EQ(gMonsters[slot].turnAction, 0);
  }
  // A recruited one faces a monster two cells away and names it.
  SetUp();
  PutHeroAt(24, 19);
  const int ally = PlaceMonster(140, 12, 13);
  const int mark = PlaceMonster(5, 12, 11);
  gMonsters[mark].stunTurns = 9;
  gMonsters[ally].flags = MONSTER_FLAG_COMPANION | MONSTER_FLAG_RECRUITED;
  gMonsters[ally].holdTurns = 5;
  DecideMonsterTurns();
  EXPECT_EQ(gMonsters[ally].facing, 8);
  EXPECT_EQ(gMonsters[ally].specialRequest, mark);
}

TEST_F(DecisionTest, ABlindMonsterStrikesOnlyWhatItFaces) {
  PutHeroAt(13, 15);
  const int slot = PlaceMonster(2, 12, 15);
  gMonsters[slot].blindTurns = 5;
  gMonsters[slot].holdTurns = 5;
  gMonsters[slot].facing = 4;
  DecideMonsterTurns();
  EXPECT_EQ(gMonsters[slot].turnAction, 0);
  gMonsters[slot].facing = 6;
  DecideMonsterTurns();
  EXPECT_EQ(gMonsters[slot].turnAction, 1);
}

TEST_F(DecisionTest, ACompanionWithNothingToFightGreetsTheHero) {
  PutHeroAt(15, 15);
  const int companion = PlaceMonster(6, 14, 14);
  DecideMonsterTurns();
  EXPECT_EQ(gMonsters[companion].turnAction, 2);
  EXPECT_EQ(gMonsters[companion].facing, 3);
  EXPECT_EQ(gHeroAttackedThisTurn, 0);
  // A visible foe in its room keeps it from turning to the hero.
  const int foe = PlaceMonster(2, 24, 19);
  gMonsters[foe].stunTurns = 9;
  DecideMonsterTurns();
  EXPECT_EQ(gMonsters[companion].turnAction, 0);
}

TEST_F(DecisionTest, ASwappedCompanionNeitherStrikesNorMoves) {
  PutHeroAt(15, 15);
  const int companion = PlaceMonster(6, 14, 15);
  const int foe = PlaceMonster(2, 13, 15);
  gMonsters[foe].stunTurns = 9;
  gSwappedMonster = companion;
  DecideMonsterTurns();
  EXPECT_EQ(gMonsters[companion].turnAction, 0);
  EXPECT_EQ(gMonsters[companion].x, 14);
  EXPECT_EQ(gSwappedMonster, 0);
}

}  // namespace
