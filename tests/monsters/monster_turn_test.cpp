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
#include "monsters/monsters_state.h"
#include "monsters/turn_fixture.h"

namespace {

// Fixture for whole runs of DecideMonsterTurns(). Set-up turns columns 10 to 25 and rows 10 to 20
// into one open area and gives kind 6 the companion flag, so PlaceMonster(6, ...) puts down an
// ally where kind 2 is a hostile.
class DecisionTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    for (int y = 10; y <= 20; ++y)
      for (int x = 10; x <= 25; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
    SetKindRow(6, MONSTER_FLAG_COMPANION);
  }
};

TEST_F(DecisionTest, HpDeficitUsesTheLevelledMaximum) {
  SetKindRow(2, 0, 0, 20);
  const int slot = PlaceMonster(2, 12, 12);
  // From level 2 on the maximum is 20 * (10 + level) / 10, while levels 0 and 1 both leave it at
  // 20. Level 2 gives 24 and level 3 gives 26, so deficits of 4 and 6 at 20 HP. HP above the
  // maximum gives 0, not a negative number.
  struct Case {
    int level, hp, deficit;
  } cases[] = {{0, 20, 0}, {1, 20, 0}, {2, 20, 4}, {3, 20, 6}, {0, 5, 15}, {3, 30, 0}, {0, 25, 0}};
  for (const Case& c : cases) {
    gFloorState.monsters[slot].level = c.level;
    gFloorState.monsters[slot].hp = c.hp;
    EXPECT_EQ(GetMonsterHpDeficit(slot), c.deficit) << "level " << c.level << " hp " << c.hp;
  }
}

TEST_F(DecisionTest, EmptyAndUnregisteredRecordsLeavePlay) {
  PutHeroAt(24, 19);
  const int empty = PlaceMonster(2, 12, 12);
  gFloorState.monsters[empty].kind = 0;  // killed, its grid mark left behind
  const int lost = PlaceMonster(2, 14, 14);
  // The opposite case to the one above: the record is intact but the grid no longer points to it,
  // and the record must then be cleared.
  gFloorState.monsterGrid[GridIndex(14, 14)] = 0;
  const int live = PlaceMonster(2, 16, 16);
  gFloorState.monsters[live].turnAction = 1;
  gFloorState.monsters[live].meleeTarget = 7;
  gFloorState.monsters[live].specialRequest = 3;
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(12, 12)], 0);
  EXPECT_EQ(gFloorState.monsters[empty].x, 0);
  EXPECT_EQ(gFloorState.monsters[lost].kind, 0);
  EXPECT_EQ(gFloorState.monsters[lost].x, 0);
  EXPECT_EQ(gFloorState.monsters[lost].flags, 0u);
  // The live one's fields were reset and it moved.
  EXPECT_EQ(gFloorState.monsters[live].turnAction, 0);
  EXPECT_EQ(gFloorState.monsters[live].meleeTarget, 0);
  EXPECT_EQ(gFloorState.monsters[live].specialRequest, 0);
  EXPECT_EQ(gFloorState.monsters[live].moved, 1);
  EXPECT_EQ(CheckTurnInvariants(), "");
}

TEST_F(DecisionTest, SleepingStunnedAndRootedMonstersMakeNoAttack) {
  PutHeroAt(15, 15);
  const int sleeper = PlaceMonster(2, 14, 15);
  gFloorState.monsters[sleeper].sleep = 99;
  const int stunned = PlaceMonster(2, 16, 15);
  gFloorState.monsters[stunned].stunTurns = 3;
  const int rooted = PlaceMonster(2, 15, 16);
  gFloorState.monsters[rooted].rooted = 1;
  KitScriptRand({1});  // the sleeper's waking draw (hero beside it) fails
  DecideMonsterTurns();
  for (int s : {sleeper, stunned, rooted}) {
    EXPECT_EQ(gFloorState.monsters[s].turnAction, 0) << "slot " << s;
    EXPECT_EQ(gFloorState.monsters[s].moved, 0) << "slot " << s;
  }
  EXPECT_EQ(gFloorState.monsters[sleeper].sleep, 99);
  EXPECT_EQ(gHeroState.heroAttackedThisTurn, 0);
  EXPECT_EQ(CheckTurnInvariants(), "");
}

TEST_F(DecisionTest, TwoAttackersOnOneMonsterGiveTwoUnitsOfHold) {
  PutHeroAt(24, 19);
  const int left = PlaceMonster(2, 14, 12);
  const int right = PlaceMonster(2, 16, 12);
  const int companion = PlaceMonster(6, 15, 12);
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsters[left].meleeTarget, companion);
  EXPECT_EQ(gFloorState.monsters[left].facing, 6);
  EXPECT_EQ(gFloorState.monsters[right].meleeTarget, companion);
  EXPECT_EQ(gFloorState.monsters[right].facing, 4);
  // Each attacker adds one unit of hold to its target: two on the companion here, and one on the
  // left hostile that it strikes back at.
  EXPECT_EQ(gFloorState.monsters[companion].holdTurns, 2);
  // The companion strikes back at the first hostile in neighbour order (left).
  EXPECT_EQ(gFloorState.monsters[companion].meleeTarget, left);
  EXPECT_EQ(gFloorState.monsters[left].holdTurns, 1);
  // Nobody strikes the hero, who is far off at (24, 19), yet the flag is set: strikes between
  // monsters set it too.
  EXPECT_EQ(gHeroState.heroAttackedThisTurn, 1);
}

TEST_F(DecisionTest, ALowerSlotStepsNextToALaterOneThatThenStrikesIt) {
  PutHeroAt(22, 15);
  const int hostile = PlaceMonster(2, 14, 15);
  const int companion = PlaceMonster(6, 16, 15);
  gFloorState.monsters[companion].holdTurns = 0;
  // Decisions run in slot order and a step takes effect at once. The hostile moves from 14 to 15
  // first, so the companion on 16 finds it adjacent and strikes. Decided in the other order, the
  // companion would still see it two cells away.
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsters[hostile].x, 15);
  EXPECT_EQ(gFloorState.monsters[hostile].moved, 1);
  EXPECT_EQ(gFloorState.monsters[companion].turnAction, 1);
  EXPECT_EQ(gFloorState.monsters[companion].meleeTarget, hostile);
  EXPECT_EQ(gFloorState.monsters[companion].facing, 4);
  EXPECT_EQ(gFloorState.monsters[hostile].holdTurns, 1);
}

TEST_F(DecisionTest, WithACopyDollOnTheFloorOnlyKind171StrikesTheHero) {
  PutHeroAt(15, 15);
  const int plain = PlaceMonster(2, 14, 15);
  const int striker = PlaceMonster(171, 16, 15);
  const int doll = PlaceMonster(49, 22, 12);
  // The doll counts as a companion, so the hostile beside it has a target that is not the hero.
  // The stun keeps the doll itself from acting.
  gFloorState.monsters[doll].flags = MONSTER_FLAG_COMPANION;
  gFloorState.monsters[doll].stunTurns = 9;
  const int beside = PlaceMonster(2, 21, 12);
  DecideMonsterTurns();
  EXPECT_EQ(gMonsterState.copyDollOnFloor, 1);
  EXPECT_EQ(gFloorState.monsters[plain].turnAction, 0);
  EXPECT_EQ(gFloorState.monsters[striker].turnAction, 1);
  EXPECT_EQ(gFloorState.monsters[striker].facing, 4);
  EXPECT_EQ(gFloorState.monsters[beside].turnAction, 1);
  EXPECT_EQ(gFloorState.monsters[beside].meleeTarget, doll);
}

TEST_F(DecisionTest, WhileAMonsterStopsTimeOnlyItIsDecided) {
  PutHeroAt(15, 15);
  const int idle = PlaceMonster(2, 11, 11);
  // Old values that the per-turn reset would wipe. They must survive, because during the stop even
  // the reset is skipped for this monster.
  gFloorState.monsters[idle].turnAction = 1;
  gFloorState.monsters[idle].meleeTarget = 4;
  const int stopper = PlaceMonster(2, 14, 15);
  gHeroState.timeStopTurns = 3;
  gHeroState.timeStopper = static_cast<uint8_t>(stopper);
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsters[idle].turnAction, 1);
  EXPECT_EQ(gFloorState.monsters[idle].meleeTarget, 4);
  EXPECT_EQ(gFloorState.monsters[idle].x, 11);
  EXPECT_EQ(gFloorState.monsters[stopper].turnAction, 1);
}

TEST_F(DecisionTest, AHunterThatActsConfusedDrawsForItsTarget) {
  PutHeroAt(16, 15);
  const int hunter = PlaceMonster(86, 15, 15);
  const int neighbour = PlaceMonster(5, 14, 15);
  gFloorState.monsters[neighbour].stunTurns = 9;
  const int prey = PlaceMonster(2, 22, 18);
  gFloorState.monsters[prey].flags = MONSTER_FLAG_VAMPIRE;  // a kind the hunter hunts
  gFloorState.monsters[prey].stunTurns = 9;
  // Four times in five it strikes the first neighbour in neighbour order.
  KitScriptRand({1});
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsters[hunter].turnAction, 1);
  EXPECT_EQ(gFloorState.monsters[hunter].meleeTarget, neighbour);
  // Otherwise it may choose the hero on a further draw of 0 out of 4.
  KitScriptRand({0, 0});
  // The same floor is decided a second time, which works because the turn fields are reset first.
  // A meleeTarget of 0 with turnAction 1 means the hero, here on the right, facing 6.
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsters[hunter].turnAction, 1);
  EXPECT_EQ(gFloorState.monsters[hunter].meleeTarget, 0);
  EXPECT_EQ(gFloorState.monsters[hunter].facing, 6);
}

TEST_F(DecisionTest, TwoCellAttackersFaceTheHeroTwoCellsAwayByTheirRules) {
  // Hero on column 14, attacker on 12: facing 6 means it turned to him, 2 that it did not. Kind
  // 140 needs the cell between them empty, and kind 204 needs a monster there.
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
      gFloorState.monsters[mid].stunTurns = 9;
      // Kind 123 strikes past a hostile monster, not past a neutral one.
      if (c.kind == 123) gFloorState.monsters[mid].flags = MONSTER_FLAG_FRIENDLY;
    }
    const int slot = PlaceMonster(c.kind, 12, 15);
    gFloorState.monsters[slot].holdTurns = 5;  // keeps it on its cell
    DecideMonsterTurns();
    EXPECT_EQ(gFloorState.monsters[slot].facing, c.facing) << "kind " << c.kind << " between " << c.between;
    EXPECT_EQ(gFloorState.monsters[slot].x, 12);
    // Turning is all that is decided here; turnAction stays 0 because the hero is out of reach of
    // a plain strike.
    EXPECT_EQ(gFloorState.monsters[slot].turnAction, 0);
  }
  // A recruited one faces a monster two cells away and names it.
  SetUp();
  PutHeroAt(24, 19);
  const int ally = PlaceMonster(140, 12, 13);
  const int mark = PlaceMonster(5, 12, 11);
  gFloorState.monsters[mark].stunTurns = 9;
  gFloorState.monsters[ally].flags = MONSTER_FLAG_COMPANION | MONSTER_FLAG_RECRUITED;
  gFloorState.monsters[ally].holdTurns = 5;
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsters[ally].facing, 8);
  EXPECT_EQ(gFloorState.monsters[ally].specialRequest, mark);
}

TEST_F(DecisionTest, ABlindMonsterStrikesOnlyWhatItFaces) {
  PutHeroAt(13, 15);
  const int slot = PlaceMonster(2, 12, 15);
  gFloorState.monsters[slot].blindTurns = 5;
  gFloorState.monsters[slot].holdTurns = 5;
  // Facing left, away from the hero on the right, a blind monster does not attack him though he is
  // adjacent. Turned to 6 the same monster strikes, so the facing has to be set again before the
  // second run.
  gFloorState.monsters[slot].facing = 4;
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsters[slot].turnAction, 0);
  gFloorState.monsters[slot].facing = 6;
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsters[slot].turnAction, 1);
}

TEST_F(DecisionTest, ACompanionWithNothingToFightGreetsTheHero) {
  PutHeroAt(15, 15);
  const int companion = PlaceMonster(6, 14, 14);
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsters[companion].turnAction, 2);
  // 3 points down and to the right, from (14, 14) to the hero on (15, 15).
  EXPECT_EQ(gFloorState.monsters[companion].facing, 3);
  EXPECT_EQ(gHeroState.heroAttackedThisTurn, 0);
  // A visible foe in its room keeps it from turning to the hero.
  const int foe = PlaceMonster(2, 24, 19);
  // Stunned in the far corner, the foe neither comes nearer nor strikes, so its being seen is what
  // ends the greeting.
  gFloorState.monsters[foe].stunTurns = 9;
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsters[companion].turnAction, 0);
}

TEST_F(DecisionTest, ASwappedCompanionNeitherStrikesNorMoves) {
  PutHeroAt(15, 15);
  const int companion = PlaceMonster(6, 14, 15);
  // A hostile right beside the companion, so that holding back cannot be put down to a lack of
  // targets.
  const int foe = PlaceMonster(2, 13, 15);
  gFloorState.monsters[foe].stunTurns = 9;
  gHeroState.swappedMonster = companion;
  DecideMonsterTurns();
  EXPECT_EQ(gFloorState.monsters[companion].turnAction, 0);
  EXPECT_EQ(gFloorState.monsters[companion].x, 14);
  // The mark lasts for one decision: it is cleared here, so the companion is free again next turn.
  EXPECT_EQ(gHeroState.swappedMonster, 0);
}

}  // namespace
