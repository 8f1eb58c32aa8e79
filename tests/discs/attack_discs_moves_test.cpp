// The attack DISCs that move the hero, throw or pin monsters, or ask for a
// cell or a peer, on the fight arena of the DISC handlers (room 1 over
// columns 10..30, rows 10..25, walls round it; the hero on (15, 15) facing
// right).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "discs/disc_handler_fixture.h"
#include "effects/effect_rows_first.h"
#include "effects/effect_rows_last.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "hero/hero_step.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "stage/menus_state.h"
#include "run/netchat_state.h"
#include "render/hero_sprite.h"
#include "support/fight_world.h"

namespace {

using disc_test::Sounds;
using fight_test::LayItem;
using fight_test::Line;
using fight_test::MakeRoom;
using fight_test::PutHero;
using fight_test::PutMonster;
using MovingDiscs = disc_test::DiscHandlers;

constexpr int kConfirm = kKeyZ;
constexpr int kCancel = kKeyX;

// ---- The rolling ball.

TEST_F(MovingDiscs, TheBallRollsThroughAWallIntoACorridorAndRollsOverAMonster) {
  MakeRoom(kTileCorridor, 33, 15, 40, 15);  // 31 and 32 stay wall
  PutHero(26, 15, 6);
  const int item = LayItem(600, 28, 15);
  const int monster = PutMonster(24, 34, 15);
  KitScriptRand({});
  // 25 wind-up, 1 flash, 10 steps, 9 for the monster rolled away, 16 landing.
  EXPECT_EQ(Activate(123), 25 + 1 + 10 + 9 + 16);
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gHeroState.heroX, 36);
  EXPECT_EQ(gHeroState.heroY, 15);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(36, 15)], 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(26, 15)], 0);
  EXPECT_EQ(gHeroState.heroRoom, kTileCorridor);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(31, 15)], kTileCorridor);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(32, 15)], kTileCorridor);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(31, 16)], kTileWall);  // a straight roll digs its own cells only
  EXPECT_TRUE(fight_test::RemovedFromFloor(monster, 34, 15));
  // The item in the way is gone, record and grid.
  EXPECT_EQ(gFloorState.floorItems[item].kind, 0);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(28, 15)], 0);
  EXPECT_EQ(Sounds(), std::vector<int>{122});
  EXPECT_EQ(gRenderState.playerBallState, 0);
  EXPECT_EQ(gEffectState.shotInFlight, 0);
  EXPECT_EQ(gItemState.selItemKind, 123);
}

TEST_F(MovingDiscs, TheBallOnTheFencedFloorStopsAtAWallAndDigsNoCorners) {
  gFloorState.floorEventState = 9;
  PutHero(30, 15, 6);
  EXPECT_EQ(Activate(123), 25 + 1 + 16);
  EXPECT_EQ(gHeroState.heroX, 30);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(31, 15)], kTileWall);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());

  // A diagonal roll digs the cells round each step, but not on that floor.
  for (int event : {0, 9}) {
    SCOPED_TRACE(event);
    fight_test::ResetWorld();
    gFloorState.floorEventState = event;
    PutHero(29, 24, 3);
    Activate(123);
    EXPECT_EQ(gFloorState.tileMap[GridIndex(31, 25)] == kTileCorridor, event == 0);  // right of the first step
    EXPECT_EQ(gFloorState.tileMap[GridIndex(30, 26)] == kTileCorridor, event == 0);  // below it
    EXPECT_EQ(gHeroState.heroX, event == 0 ? 39 : 30);
  }
}

TEST_F(MovingDiscs, TheBallStopsAtTheEdgeOfTheWalkingArea) {
  MakeRoom(kTileCorridor, 50, 15, 63, 15);
  PutHero(52, 15, 6);
  EXPECT_EQ(Activate(123), 25 + 1 + 10 + 16);
  EXPECT_EQ(gHeroState.heroX, kMaxWalkX);
}

// ---- Sending.

class SendingDisc : public MovingDiscs {
 protected:
  void SetUp() override {
    MovingDiscs::SetUp();
    gChatState.netMode = 2;
    std::memset(gChatState.peers, 0, sizeof gChatState.peers);
    std::memset(gChatState.peerNames, 0, sizeof gChatState.peerNames);
    std::strcpy(gChatState.netNickname, "hero");
    std::strcpy(gChatState.peerNames[0], "hero");
    gChatState.peers[0][4] = 1;
    std::strcpy(gChatState.peerNames[1], "friend");
    gChatState.peers[1][4] = 1;
  }
  void TearDown() override {
    gChatState.netMode = 0;
    std::memset(gChatState.peers, 0, sizeof gChatState.peers);
    MovingDiscs::TearDown();
  }
  // The sending DISC activated with the keys pressed; the list the keys end
  // with is cancelled.
  void Send(const std::vector<int>& keys) {
    fight_test::SelectDiscInBag(124, 3);
    gRunState.turnTaken = 0;
    EXPECT_TRUE(fight_test::PlayKeys(keys, [] { DiscHandlerOf(124)(0); }));
  }
};

TEST_F(SendingDisc, ACancelledPeerChoiceAsksForTheStorageInstead) {
  // The question, up (slot 0 goes round to 7), cancel; the storage question;
  // the list cancelled.
  Send({kConfirm, kKeyUp, kCancel, kConfirm, kCancel});
  EXPECT_EQ(gChatState.netSendSlot, 7);
  EXPECT_TRUE(fight_test::Logged("誰に送りますか？"));
  EXPECT_TRUE(fight_test::Logged("どれを倉庫に送りますか？"));
  EXPECT_FALSE(fight_test::Logged("どれを送りますか？"));
  EXPECT_EQ(gMenuState.peerListOpen, 0);
  EXPECT_EQ(Sounds(), (std::vector<int>{100, 212, 212}));
  // Nothing sent: nothing paid, no turn.
  EXPECT_EQ(gItemState.inventory[1].plus, 3);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(SendingDisc, OnlyAnotherPeerCanBeChosen) {
  // Confirm on the hero's own name does nothing; down to the friend, confirm.
  Send({kConfirm, kConfirm, kKeyDown, kConfirm, kConfirm, kCancel});
  EXPECT_EQ(gChatState.netSendSlot, 1);
  EXPECT_TRUE(fight_test::Logged("どれを送りますか？"));
  EXPECT_FALSE(fight_test::Logged("どれを倉庫に送りますか？"));
  EXPECT_EQ(Sounds(), (std::vector<int>{100, 212, 212}));
  EXPECT_EQ(gItemState.inventory[1].plus, 3);
}

TEST_F(SendingDisc, WithoutTheNetworkTheStorageIsAskedAtOnce) {
  gChatState.netMode = 0;
  Send({kConfirm, kCancel});
  EXPECT_TRUE(fight_test::Logged("どれを倉庫に送りますか？"));
  EXPECT_FALSE(fight_test::Logged("誰に送りますか？"));
  EXPECT_EQ(gItemState.inventory[1].plus, 3);
}

// ---- Gravity.

TEST_F(MovingDiscs, GravityThrowsTheHigherSlotOfTwoOnOneCell) {
  const int lower = PutMonster(24, 15, 16);
  const int higher = PutMonster(24, 15, 16);
  gFloorState.monsterGrid[GridIndex(15, 16)] = lower;
  gFloorState.monsters[higher].sleep = 5;
  HoldHero(higher);
  KitScriptRand({});
  Activate(126);
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gFloorState.monsters[lower].y, 16);
  EXPECT_EQ(gFloorState.monsters[higher].x, 15);
  EXPECT_EQ(gFloorState.monsters[higher].y, 25);  // thrown down to the room's wall
  EXPECT_EQ(gFloorState.monsters[higher].sleep, 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(15, 25)], higher);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(gItemState.blownAway, 0);
  EXPECT_EQ(gItemState.gravityKnockActive, 0);
  EXPECT_TRUE(fight_test::Logged("重力はわたしの肉体に対し"));
  EXPECT_EQ(Sounds().front(), 161);
}

TEST_F(MovingDiscs, GravityWithNobodyAroundSaysNothingHappened) {
  PutMonster(24, 18, 15);
  fight_test::RecordOverlayFrames({gEffectState.gravityFxStep});
  Activate(126);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_TRUE(fight_test::Logged("しかし何も起こらなかった…"));
  EXPECT_EQ(gHeroState.heroFacing, 2);
  int steps = 0;
  for (const auto& f : fight_test::RecordedFrames()) steps += f.triggers[0] != 0;
  EXPECT_EQ(steps, 30);
}

// ---- The magnetic shot.

TEST_F(MovingDiscs, TheMagneticShotPinsTheFirstMonsterInLine) {
  const int near = PutMonster(24, 18, 15);
  const int far = PutMonster(24, 19, 15);
  gFloorState.monsters[near].sleep = 3;
  fight_test::RecordOverlayFrames({gEffectState.fxCellX, gEffectState.fxCellY});
  EXPECT_EQ(Activate(127, 1), 10 + 3 * 2 + 20);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_NE(gFloorState.monsters[near].flags & (1u << 22), 0u);
  EXPECT_EQ(gFloorState.monsters[near].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[near].stunTurns, 0);
  EXPECT_EQ(gFloorState.monsters[far].flags & (1u << 22), 0u);
  EXPECT_EQ(Line(0), "ｵﾒｪらは もうこの磁界の中じゃあ");
  EXPECT_EQ(Sounds(), std::vector<int>{105});
  // The shot's cell, two frames on each, under the selector-3 drawer.
  std::vector<fight_test::OverlayFrame> shot;
  for (const auto& f : fight_test::RecordedFrames())
    if (f.selector == 3) shot.push_back(f);
  const std::vector<fight_test::OverlayFrame> want = {{3, {200, 150}}, {3, {200, 150}}, {3, {240, 150}},
                                                      {3, {240, 150}}, {3, {280, 150}}, {3, {280, 150}}};
  EXPECT_EQ(shot, want);
  EXPECT_EQ(gEffectState.fxCellSheet, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
}

TEST_F(MovingDiscs, TheMagneticShotBoostedStunsAndAWallStopsIt) {
  const int m = PutMonster(24, 17, 15);
  gDiscState.activationBoost = 1;
  Activate(127);
  EXPECT_EQ(gFloorState.monsters[m].stunTurns, 99);
  EXPECT_EQ(gFloorState.monsters[m].flags & (1u << 22), 0u);

  // A wall before the monster: the shot ends there with no hit.
  gDiscState.activationBoost = 0;
  PutHero(29, 15, 6);
  const int behind = PutMonster(24, 32, 15);
  MakeRoom(kTileCorridor, 32, 15, 32, 15);
  Sounds().clear();
  EXPECT_EQ(Activate(127), 10 + 2 * 2 + 20);
  EXPECT_EQ(gFloorState.monsters[behind].flags & (1u << 22), 0u);
  EXPECT_EQ(Line(0), "しかし何も起こらなかった…");
  EXPECT_TRUE(Sounds().empty());
}

// ---- The energy drop.

TEST_F(MovingDiscs, TheEnergyDropPicksACellWithTheArrowsAndCannotBeLeftOnTheHero) {
  fight_test::SelectDiscInBag(134);
  gRunState.turnTaken = gHeroState.heroStayed = 0;
  FramesPresented();
  // Confirm on the hero's own cell goes on; left three times to the edge and
  // once more against it; down-right; confirm.
  EXPECT_TRUE(fight_test::PlayKeys({kConfirm, kKeyLeft, kKeyLeft, kKeyLeft, kKeyLeft, kKeyPageDown, kConfirm},
                                   [] { DiscHandlerOf(134)(0); }));
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gDiscState.dropCellCol, 2);
  EXPECT_EQ(gDiscState.dropCellRow, 5);
  EXPECT_EQ(gDiscState.zoomLevel, 9);  // the view stays out until the world turn brings it back
  EXPECT_EQ(gHeroState.heroProtected, 1);
  EXPECT_EQ(Sounds(), (std::vector<int>{163, 100, 100, 100, 100, 231}));
  gDiscState.zoomLevel = 0;
  gHeroState.heroProtected = 0;
}

TEST_F(MovingDiscs, TheEnergyDropsDiagonalKeysStopAtTheEdges) {
  fight_test::SelectDiscInBag(134);
  EXPECT_TRUE(fight_test::PlayKeys({kKeyHome, kKeyHome, kKeyHome, kKeyHome, kKeyPageUp, kConfirm},
                                   [] { DiscHandlerOf(134)(0); }));
  EXPECT_EQ(gDiscState.dropCellCol, 2);
  EXPECT_EQ(gDiscState.dropCellRow, 1);
  // Up-left in the corner moves nothing; up-right on the top row moves the
  // column alone.
  EXPECT_EQ(Sounds(), (std::vector<int>{100, 100, 100, 100, 231}));
  gDiscState.zoomLevel = 0;
  gHeroState.heroProtected = 0;
}

// ---- The rope.

TEST_F(MovingDiscs, TheRopeLandsTheHeroBeforeWhatStopsIt) {
  struct Case {
    const char* what;
    int heroX;
    int monsterX;  // 0: none
    int resonance;
    int landX;  // 0: the rope does not reach
  };
  const std::vector<Case> cases = {
      {"a monster three ahead", 15, 18, 0, 17},
      {"a monster beside", 15, 16, 0, 15},
      {"the wall beyond reach", 15, 0, 0, 0},
      {"the wall in reach", 26, 0, 0, 30},
      {"resonance 179 reaches a wall eleven ahead", 20, 0, 179, 30},
      {"water does not stop it", 15, 20, 0, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fight_test::ResetWorld();
    PutHero(c.heroX, 15, 6);
    if (c.landX == 19) MakeRoom(kTileWater, 17, 15, 18, 15);
    if (c.monsterX != 0) PutMonster(24, c.monsterX, 15);
    gDiscState.resonanceKind = c.resonance;
    gFloorState.rooms[1].lastExit = 2;
    Sounds().clear();
    const int frames = Activate(135);
    EXPECT_TRUE(Paid());
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(gHeroState.heroX, c.landX == 0 ? c.heroX : c.landX);
    EXPECT_EQ(gFloorState.heroCellMark[GridIndex(gHeroState.heroX, 15)], 1);
    EXPECT_EQ(gHeroState.heroFacing, 6);
    EXPECT_EQ(gHeroState.heroHidden, 0);
    EXPECT_EQ(gRenderState.heroLiftPx, 0);
    EXPECT_EQ(gEffectState.flyOffVariant, 0);
    EXPECT_EQ(gEffectState.overlaySelector, 0);
    if (c.landX == 0) {
      EXPECT_EQ(Line(0), "しかしロープが届かなかった･･･");
      EXPECT_EQ(frames, 0);
      EXPECT_EQ(gFloorState.rooms[1].lastExit, 2);
    } else {
      EXPECT_EQ(Sounds(), std::vector<int>{218});
      EXPECT_GE(frames, 3 + 21 + 20 + 21 + 20);
      EXPECT_EQ(gFloorState.rooms[1].lastExit, 0);
    }
  }
  gDiscState.resonanceKind = 0;
}

// ---- Friction and sight.

TEST_F(MovingDiscs, FrictionAtAWallAlongsideRunsTheShortGlowAndLeavesTheHero) {
  PutHero(30, 15, 6);
  fight_test::RecordOverlayFrames({gEffectState.guardFxStep});
  Activate(142);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gHeroState.heroX, 30);
  EXPECT_TRUE(fight_test::Logged("床の摩擦を奪った！"));
  EXPECT_EQ(Sounds(), std::vector<int>{109});
  int glow = 0;
  for (const auto& f : fight_test::RecordedFrames()) glow += f.selector == 2;
  EXPECT_EQ(glow, 38 + 5);
}

TEST_F(MovingDiscs, FrictionSlidesTheHeroUpToTheWallPastTheLeftFigure) {
  PutHero(26, 15, 6);
  PutMonster(50, 27, 15);  // the figure does not stop the scan
  fight_test::RecordOverlayFrames({gEffectState.guardFxStep});
  Activate(142);
  EXPECT_EQ(gHeroState.heroX, 30);
  int glow = 0;
  for (const auto& f : fight_test::RecordedFrames()) glow += f.selector == 2;
  EXPECT_EQ(glow, (5 * 40 - 2) + 5);  // four free cells: the glow at its longest
  EXPECT_EQ(gRenderState.stealFrictionPose, 0);
}

TEST_F(MovingDiscs, FrictionTakesTheSightOfTheFirstMonster) {
  const int m = PutMonster(24, 18, 15);
  gFloorState.monsters[m].sleep = 99;
  gFloorState.monsters[m].stunTurns = 4;
  Activate(142);
  EXPECT_EQ(gHeroState.heroX, 15);
  EXPECT_EQ(gFloorState.monsters[m].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[m].stunTurns, 0);
  EXPECT_EQ(gFloorState.monsters[m].blindTurns, 1);
  EXPECT_TRUE(fight_test::Logged(std::string(gCatalogueState.monsterKinds[24].name) + " の"));
  EXPECT_TRUE(fight_test::Logged("視力を奪った！"));
  EXPECT_EQ(Sounds(), (std::vector<int>{109, 153}));

  // The imitator is named as what it imitates.
  gFloorState.monsters[m].kind = 97;
  gFloorState.monsters[m].kindParam = 25;
  Activate(142);
  EXPECT_TRUE(fight_test::Logged(std::string(gCatalogueState.monsterKinds[25].name) + " の"));
}

}  // namespace
