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
    gRunState.turnTaken = 0;
    gEffectState.attackAnimStep = 1;
    ActInFacingDirection();
  }
};

TEST_F(HeroAct, ConfusedHeroTurnsRandomlyAndKeepsTheFacing) {
  gHeroState.heroConfused = 1;
  const int facings[8] = {4, 6, 8, 2, 1, 3, 7, 9};
  for (int draw = 0; draw < 8; ++draw) {
    gHeroState.heroFacing = 6;
    Act({draw});  // the front cell is empty: a swing at the air
    EXPECT_TRUE(DrawsUsedUp()) << draw;
    EXPECT_EQ(gHeroState.heroFacing, facings[draw]) << draw;
    EXPECT_EQ(gRunState.turnTaken, 1) << draw;
  }
}

TEST_F(HeroAct, ConfusedHeroStrikesWhatLiesThatWay) {
  gHeroState.heroConfused = 1;
  gHeroState.heroSpirit = 20;
  gHeroState.heroLevel = 5;
  const int below = PutMonster(24, 15, 16);
  Act({3, 5, 17, 3});  // facing 2, then the blow
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(gFloorState.monsters[below].hp, 6);
}

TEST_F(HeroAct, CornerRuleRefusesTheDiagonalBlow) {
  gHeroState.heroSpirit = 20;
  gHeroState.heroLevel = 5;
  gFloorState.tileMap[GridIndex(16, 15)] = kTileWall;  // the corner beside the diagonal
  const int diagonal = PutMonster(24, 16, 14);
  gHeroState.heroFacing = 9;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[diagonal].hp, 21);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.diagonalBlocked, 0);
  // The DISCs 108 and 135 reach past the corner.
  gItemState.equippedAttackKind = 135;
  Act({5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[diagonal].hp, 6);
  // Without the wall the diagonal blow lands.
  gItemState.equippedAttackKind = 0;
  gFloorState.tileMap[GridIndex(16, 15)] = 1;
  gFloorState.monsters[diagonal].hp = 21;
  Act({5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[diagonal].hp, 6);
}

TEST_F(HeroAct, TalkGuards) {
  // A sleeping companion cannot talk: no blow, no turn.
  const int ally = PutMonster(24, 16, 15);
  gFloorState.monsters[ally].flags |= 0x10;
  gFloorState.monsters[ally].sleep = 3;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gFloorState.monsters[ally].hp, 21);
  // While the scold episode runs the hero strikes it anyway.
  gHeroState.scoldEpisodeTurns = 1;
  Act({5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_LT(gFloorState.monsters[ally].hp, 21);
  EXPECT_EQ(gRunState.turnTaken, 1);
  gHeroState.scoldEpisodeTurns = 0;
  // A companion awake answers with its cry and faces the hero: no turn.
  gFloorState.monsters[ally].sleep = 0;
  gFloorState.monsters[ally].facing = 2;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gFloorState.monsters[ally].facing, 4);
  // Kind 192 takes the turn and nothing else.
  gFloorState.monsters[ally].kind = 192;
  gFloorState.monsters[ally].flags = 0;
  gFloorState.monsters[ally].hp = 50;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gFloorState.monsters[ally].hp, 50);
  // The collector only turns toward the hero.
  gFloorState.monsters[ally].kind = 130;
  gFloorState.monsters[ally].facing = 8;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gFloorState.monsters[ally].facing, 4);
  // Kind 180 outside the hub and dungeon 6 is struck.
  gFloorState.monsters[ally].kind = 180;
  Act({5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_LT(gFloorState.monsters[ally].hp, 50);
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
    MonsterRecord& m = gFloorState.monsters[slot];
    m.flags = c.flags;
    m.sleep = c.sleep;
    m.stunTurns = c.stun;
    m.confusedTurns = c.confused;
    m.berserkTurns = c.berserk;
    m.facing = 8;
    gHeroState.heroTimeStop = c.heroTimeStop;
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    Act({});
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(std::string(gFrameState.messageLines[1]) == companionlines::kCannotTalk, c.cannot);
    if (c.cannot) {
      EXPECT_EQ(m.facing, 8);
      EXPECT_EQ(std::string(gFrameState.messageLines[0]), std::string(gCatalogueState.monsterKinds[c.kind].name) + "は");
    }
    gHeroState.heroTimeStop = 0;
    gFloorState.monsterGrid[GridIndex(16, 15)] = 0;
    m = MonsterRecord{};
  }
}

TEST_F(HeroAct, HubObjectsEndTheActWithoutATurn) {
  gHeroState.area = 0;
  MakeRoom(1, 10, 5, 20, 10);
  PutHero(15, 6, 6);
  const int beside = PutMonster(24, 16, 6);
  Act({});  // the globe at (15, 6) facing right, not the monster
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gFloorState.monsters[beside].hp, 21);
  // Facing down from the same cell nothing is there: the swing takes the turn.
  gHeroState.heroFacing = 2;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(HeroAct, ReachOfAbility108) {
  gItemState.abilityActive[108] = 1;
  gItemState.equippedAttackKind = 108;
  gHeroState.heroSpirit = 20;
  gHeroState.heroLevel = 5;
  const int far = PutMonster(24, 17, 15);
  gFloorState.trapCount = 1;
  gFloorState.traps[1] = TrapRecord{};
  gFloorState.traps[1].kind = 5;
  gFloorState.traps[1].x = 16;
  gFloorState.traps[1].y = 15;
  gFloorState.trapGrid[GridIndex(16, 15)] = 1;
  Act({5, 17, 3});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[far].hp, 6);
  EXPECT_EQ(gFloorState.traps[1].revealed, 1);
  EXPECT_EQ(gItemState.equippedAttackKind, 108);
  EXPECT_EQ(gHeroState.hitFxAtCell, 0);
  // A companion two cells away is not struck.
  gFloorState.monsters[far].flags |= 0x10;
  gFloorState.monsters[far].hp = 21;
  Act({});
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[far].hp, 21);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(HeroAct, TurnBehindStrikeOfAbility120) {
  gItemState.abilityActive[120] = 1;
  gHeroState.heroSpirit = 20;
  gHeroState.heroLevel = 5;
  const int behind = PutMonster(24, 14, 15);
  Act({5, 17, 3});  // the swing in front, then round and strike
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroFacing, 4);
  EXPECT_EQ(gFloorState.monsters[behind].hp, 6);
  EXPECT_EQ(gRunState.turnTaken, 1);
  // The arc form also sees a monster beside the cell behind.
  gFloorState.monsterGrid[GridIndex(14, 15)] = 0;
  gFloorState.monsters[behind].x = 16;
  gFloorState.monsters[behind].y = 14;
  gFloorState.monsterGrid[GridIndex(16, 14)] = behind;
  gHeroState.heroFacing = 4;
  TurnToMonsterBehind();
  EXPECT_EQ(gHeroState.turnedToBehind, 0);
  TurnToMonsterBehindArc();
  EXPECT_EQ(gHeroState.turnedToBehind, 1);
  EXPECT_EQ(gHeroState.heroFacing, 6);
}

class KnockBack : public Arena {};

TEST_F(KnockBack, WallRightBehind) {
  PutHero(10, 15, 6);
  KnockHeroBack();
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(gHeroState.heroHp, 25);
  EXPECT_EQ(Line(0), "ｶﾞﾙﾈｵは5のダメージ！");
  EXPECT_EQ(gHeroState.heroDamageThisTurn, 5);
  gHeroState.heroHp = 5;
  KnockHeroBack();
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gHeroState.deathCause, 237);
  EXPECT_EQ(gHeroState.heroFacing, 2);
}

TEST_F(KnockBack, TenFreeCellsCostNothing) {
  PutHero(12, 15, 4);
  gHeroState.heldBy = 3;
  const int m = PutMonster(24, 25, 20);
  gFloorState.monsters[m].turnAction = 1;
  KnockHeroBack();
  EXPECT_EQ(gHeroState.heroX, 22);
  EXPECT_EQ(gHeroState.heroY, 15);
  EXPECT_EQ(gHeroState.heroHp, 30);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(22, 15)], 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(12, 15)], 0);
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(gFloorState.monsters[m].turnAction, 0);  // the monsters' plans are dropped
}

TEST_F(KnockBack, IntoAMonster) {
  const int m = PutMonster(24, 13, 15);
  KnockHeroBack();  // facing right: thrown left, one cell, into the monster
  EXPECT_EQ(gHeroState.heroX, 12);
  EXPECT_EQ(gHeroState.heroY, 16);
  EXPECT_EQ(gFloorState.monsters[m].hp, 16);
  EXPECT_EQ(gFloorState.monsters[m].facing, 1);  // and it turns toward him
  EXPECT_EQ(gHeroState.heroHp, 25);
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵは5のダメージ！"));
}

TEST_F(KnockBack, NeverOnTheMonstersCell) {
  // The hero flies over water into a monster boxed in by walls: with no cell
  // round it to land on he stays on the water he reached.
  const int m = PutMonster(24, 13, 15);
  const int walls[][2] = {{12, 16}, {14, 16}, {12, 14}, {14, 14}, {12, 15}, {13, 16}, {13, 14}};
  for (const auto& w : walls) gFloorState.tileMap[GridIndex(w[0], w[1])] = kTileWall;
  gFloorState.tileMap[GridIndex(14, 15)] = kTileWater;
  KnockHeroBack();
  EXPECT_EQ(gHeroState.heroX, 14);
  EXPECT_EQ(gHeroState.heroY, 15);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(13, 15)], m);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(13, 15)], 0);
}

TEST_F(KnockBack, NeverLeavesTheWalkingArea) {
  MakeRoom(1, 0, 10, 30, 25);
  PutHero(8, 15, 6);
  KnockHeroBack();
  EXPECT_EQ(gHeroState.heroX, 5);
  EXPECT_EQ(gHeroState.heroHp, 25);
}

}  // namespace
