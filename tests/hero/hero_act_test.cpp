// The act command: its random facings, the corner rule, the conversation
// guards, the reach of ability 108, the turn-behind strike and the hero's
// knock-back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hub/companion_lines.h"
#include "run/run_state.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

class HeroAct : public Arena {
 protected:
  void Act(std::vector<KitDraw> draws) {
    KitScriptRand(std::move(draws));
    gTurnTaken = 0;
    gAttackAnimStep = 1;
    ActInFacingDirection();
  }
};

TEST_F(HeroAct, ConfusedHeroTurnsRandomlyAndKeepsTheFacing) {
  gHeroConfused = 1;
  const int facings[8] = {4, 6, 8, 2, 1, 3, 7, 9};
  for (int draw = 0; draw < 8; ++draw) {
    gHeroFacing = 6;
    Act({draw});  // the front cell is empty: a swing at the air
    EXPECT_TRUE(DrawsUsedUp()) << draw;
    EXPECT_EQ(gHeroFacing, facings[draw]) << draw;
    EXPECT_EQ(gTurnTaken, 1) << draw;
  }
}

TEST_F(HeroAct, ConfusedHeroStrikesWhatLiesThatWay) {
  gHeroConfused = 1;
  gHeroSpirit = 20;
  gHeroLevel = 5;
  const int below = PutMonster(24, 15, 16);
  Act({3, 5, 17, 3});  // facing 2, then the blow
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroFacing, 2);
  EXPECT_EQ(gMonsters[below].hp, 6);
}

TEST_F(HeroAct, CornerRuleRefusesTheDiagonalBlow) {
  gHeroSpirit = 20;
  gHeroLevel = 5;
  gTileMap[GridIndex(16, 15)] = kTileWall;  // the corner beside the diagonal
  const int diagonal = PutMonster(24, 16, 14);
  gHeroFacing = 9;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[diagonal].hp, 21);
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gDiagonalBlocked, 0);
  // The DISCs 108 and 135 reach past the corner.
  gEquippedAttackKind = 135;
  Act({5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[diagonal].hp, 6);
  // Without the wall the diagonal blow lands.
  gEquippedAttackKind = 0;
  gTileMap[GridIndex(16, 15)] = 1;
  gMonsters[diagonal].hp = 21;
  Act({5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[diagonal].hp, 6);
}

TEST_F(HeroAct, TalkGuards) {
  // A sleeping companion cannot talk: no blow, no turn.
  const int ally = PutMonster(24, 16, 15);
  gMonsters[ally].flags |= 0x10;
  gMonsters[ally].sleep = 3;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gMonsters[ally].hp, 21);
  // While the scold episode runs the hero strikes it anyway.
  gScoldEpisodeTurns = 1;
  Act({5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_LT(gMonsters[ally].hp, 21);
  EXPECT_EQ(gTurnTaken, 1);
  gScoldEpisodeTurns = 0;
  // A companion awake answers with its cry and faces the hero: no turn.
  gMonsters[ally].sleep = 0;
  gMonsters[ally].facing = 2;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gMonsters[ally].facing, 4);
  // Kind 192 takes the turn and nothing else.
  gMonsters[ally].kind = 192;
  gMonsters[ally].flags = 0;
  gMonsters[ally].hp = 50;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gMonsters[ally].hp, 50);
  // The collector only turns toward the hero.
  gMonsters[ally].kind = 130;
  gMonsters[ally].facing = 8;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gMonsters[ally].facing, 4);
  // Kind 180 outside the hub and dungeon 6 is struck.
  gMonsters[ally].kind = 180;
  Act({5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_LT(gMonsters[ally].hp, 50);
}

TEST_F(HeroAct, CompanionsThatCannotTalkSaySoAndKeepTheirFacing) {
  struct Case {
    const char* what;
    int kind;
    uint32_t flags;
    uint8_t sleep, stun, confused, berserk;
    int32_t heroTimeStop;
    bool cannot;
  } cases[] = {
      {"asleep", 24, 0x10, 2, 0, 0, 0, 0, true},
      {"stunned", 24, 0x08, 0, 1, 0, 0, 0, true},
      {"confused", 24, 0x10, 0, 0, 3, 0, 0, true},
      {"berserk", 24, 0x10, 0, 0, 0, 4, 0, true},
      {"asleep, kind 53", 53, 0x10, 2, 0, 0, 0, 0, false},
      {"asleep, kind 199", 199, 0x10, 2, 0, 0, 0, 0, false},
      {"time stop", 24, 0x10, 0, 0, 0, 0, 1, true},
      {"time stop, kind 61", 61, 0, 0, 0, 0, 0, 1, true},
      {"time stop, kind 50", 50, 0x10, 0, 0, 0, 0, 1, false},
      {"time stop, kind 53", 53, 0x10, 0, 0, 0, 0, 1, false},
      {"time stop, kind 199", 199, 0x10, 0, 0, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int slot = PutMonster(c.kind, 16, 15);
    MonsterRecord& m = gMonsters[slot];
    m.flags = c.flags;
    m.sleep = c.sleep;
    m.stunTurns = c.stun;
    m.confusedTurns = c.confused;
    m.berserkTurns = c.berserk;
    m.facing = 8;
    gHeroTimeStop = c.heroTimeStop;
    std::memset(gMessageLines, 0, sizeof gMessageLines);
    Act({});
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(std::string(gMessageLines[1]) == companionlines::kCannotTalk, c.cannot);
    if (c.cannot) {
      EXPECT_EQ(m.facing, 8);
      EXPECT_EQ(std::string(gMessageLines[0]), std::string(gMonsterKinds[c.kind].name) + "は");
    }
    gHeroTimeStop = 0;
    gMonsterGrid[GridIndex(16, 15)] = 0;
    m = MonsterRecord{};
  }
}

TEST_F(HeroAct, HubObjectsEndTheActWithoutATurn) {
  gArea = 0;
  MakeRoom(1, 10, 5, 20, 10);
  PutHero(15, 6, 6);
  const int beside = PutMonster(24, 16, 6);
  Act({});  // the globe at (15, 6) facing right, not the monster
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gMonsters[beside].hp, 21);
  // Facing down from the same cell nothing is there: the swing takes the turn.
  gHeroFacing = 2;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gTurnTaken, 1);
}

TEST_F(HeroAct, ReachOfAbility108) {
  gAbilityActive[108] = 1;
  gEquippedAttackKind = 108;
  gHeroSpirit = 20;
  gHeroLevel = 5;
  const int far = PutMonster(24, 17, 15);
  gTrapCount = 1;
  gTraps[1] = TrapRecord{};
  gTraps[1].kind = 5;
  gTraps[1].x = 16;
  gTraps[1].y = 15;
  gTrapGrid[GridIndex(16, 15)] = 1;
  Act({5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[far].hp, 6);
  EXPECT_EQ(gTraps[1].revealed, 1);
  EXPECT_EQ(gEquippedAttackKind, 108);
  EXPECT_EQ(gHitFxAtCell, 0);
  // A companion two cells away is not struck.
  gMonsters[far].flags |= 0x10;
  gMonsters[far].hp = 21;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[far].hp, 21);
  EXPECT_EQ(gTurnTaken, 1);
}

TEST_F(HeroAct, TurnBehindStrikeOfAbility120) {
  gAbilityActive[120] = 1;
  gHeroSpirit = 20;
  gHeroLevel = 5;
  const int behind = PutMonster(24, 14, 15);
  Act({5, 17, 3});  // the swing in front, then round and strike
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroFacing, 4);
  EXPECT_EQ(gMonsters[behind].hp, 6);
  EXPECT_EQ(gTurnTaken, 1);
  // The arc form also sees a monster beside the cell behind.
  gMonsterGrid[GridIndex(14, 15)] = 0;
  gMonsters[behind].x = 16;
  gMonsters[behind].y = 14;
  gMonsterGrid[GridIndex(16, 14)] = behind;
  gHeroFacing = 4;
  TurnToMonsterBehind();
  EXPECT_EQ(gTurnedToBehind, 0);
  TurnToMonsterBehindArc();
  EXPECT_EQ(gTurnedToBehind, 1);
  EXPECT_EQ(gHeroFacing, 6);
}

class KnockBack : public Arena {};

TEST_F(KnockBack, WallRightBehind) {
  PutHero(10, 15, 6);
  KnockHeroBack();
  EXPECT_EQ(gHeroX, 10);
  EXPECT_EQ(gHeroHp, 25);
  EXPECT_EQ(Line(0), "ｶﾞﾙﾈｵは5のダメージ！");
  EXPECT_EQ(gHeroDamageThisTurn, 5);
  gHeroHp = 5;
  KnockHeroBack();
  EXPECT_EQ(gHeroHp, 0);
  EXPECT_EQ(gDeathCause, 237);
  EXPECT_EQ(gHeroFacing, 2);
}

TEST_F(KnockBack, TenFreeCellsCostNothing) {
  PutHero(12, 15, 4);
  gHeldBy = 3;
  const int m = PutMonster(24, 25, 20);
  gMonsters[m].turnAction = 1;
  KnockHeroBack();
  EXPECT_EQ(gHeroX, 22);
  EXPECT_EQ(gHeroY, 15);
  EXPECT_EQ(gHeroHp, 30);
  EXPECT_EQ(gHeroCellMark[GridIndex(22, 15)], 1);
  EXPECT_EQ(gHeroCellMark[GridIndex(12, 15)], 0);
  EXPECT_EQ(gHeldBy, 0);
  EXPECT_EQ(gMonsters[m].turnAction, 0);  // the monsters' plans are dropped
}

TEST_F(KnockBack, IntoAMonster) {
  const int m = PutMonster(24, 13, 15);
  KnockHeroBack();  // facing right: thrown left, one cell, into the monster
  EXPECT_EQ(gHeroX, 12);
  EXPECT_EQ(gHeroY, 16);
  EXPECT_EQ(gMonsters[m].hp, 16);
  EXPECT_EQ(gMonsters[m].facing, 1);  // and it turns toward him
  EXPECT_EQ(gHeroHp, 25);
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵは5のダメージ！"));
}

TEST_F(KnockBack, NeverOnTheMonstersCell) {
  // The hero flies over water into a monster boxed in by walls: with no cell
  // round it to land on he stays on the water he reached.
  const int m = PutMonster(24, 13, 15);
  const int walls[][2] = {{12, 16}, {14, 16}, {12, 14}, {14, 14}, {12, 15}, {13, 16}, {13, 14}};
  for (const auto& w : walls) gTileMap[GridIndex(w[0], w[1])] = kTileWall;
  gTileMap[GridIndex(14, 15)] = kTileWater;
  KnockHeroBack();
  EXPECT_EQ(gHeroX, 14);
  EXPECT_EQ(gHeroY, 15);
  EXPECT_EQ(gMonsterGrid[GridIndex(13, 15)], m);
  EXPECT_EQ(gHeroCellMark[GridIndex(13, 15)], 0);
}

TEST_F(KnockBack, NeverLeavesTheWalkingArea) {
  MakeRoom(1, 0, 10, 30, 25);
  PutHero(8, 15, 6);
  KnockHeroBack();
  EXPECT_EQ(gHeroX, 5);
  EXPECT_EQ(gHeroHp, 25);
}

}  // namespace
