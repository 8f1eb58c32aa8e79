// The forced walk of the scold episode and the second persona, and the
// turn-in-place mode, on the open floor: the exit chosen by the entry
// facing, the candidate steps toward a target, the blocked turns, the
// corridor walk, the give-up keys, the lines spoken once per count; the offer
// cycle, who is offered, and the ways out of the mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "effects/effect_rows_first.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_commands.h"
#include "hero/hero_fixture.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "hero/turn_in_place.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/platform.h"
#include "render/hero_sprite.h"
#include "run/run_state.h"
#include "shell/program.h"

namespace {

void SetExit(int number, int x, int y) {
  RoomExit(gFloorState.rooms[1], number) = RoomExitCell{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

// One frame of the walk from the hero's cell (the frame head notes it).
void Walk() {
  gHeroState.heroPrevX = gHeroState.heroX;
  gHeroState.heroPrevY = gHeroState.heroY;
  gRunState.turnTaken = 0;
  gHeroState.heroStayed = 0;
  RunForcedWalk();
}

class ForcedWalk : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    std::memset(gFloorState.rooms, 0, sizeof gFloorState.rooms);
    gHeroState.altPersonaCounter = 1;  // the persona's walk never attacks
    gHeroState.scoldEpisodeTurns = 0;
    gHeroState.roomEntryFacing = 2;
    PutHero(30, 20);
  }
  void TearDown() override {
    gHeroState.altPersonaCounter = 0;
    gHeroState.scoldEpisodeTurns = 0;
    HeroTest::TearDown();
  }
};

TEST_F(ForcedWalk, TheExitIsChosenByTheEntryFacing) {
  struct Case {
    int entry;
    std::vector<int> exits;
    int step;
  } cases[] = {
      {4, {1, 2, 3, 4}, 2}, {6, {1, 2, 3, 4}, 8}, {8, {1, 2, 3, 4}, 4}, {2, {1, 2, 3, 4}, 6},
      {0, {1, 2, 3, 4}, 6},  // read as 2
      {4, {2, 4}, 2},        // entered moving left: the bottom exit before the left one
      {4, {2}, 4},
  };
  const int cells[5][2] = {{0, 0}, {30, 4}, {4, 20}, {57, 20}, {30, 38}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entered facing " << c.entry);
    std::memset(gFloorState.rooms, 0, sizeof gFloorState.rooms);
    for (int n : c.exits) {
      SetExit(n, cells[n][0], cells[n][1]);
      SetTile(cells[n][0], cells[n][1], kTileCorridor);
    }
    PutHero(30, 20);
    gHeroState.roomEntryFacing = static_cast<uint8_t>(c.entry);
    Walk();
    EXPECT_EQ(gHeroState.heroFacing, c.step);
    EXPECT_EQ(gHeroState.heroX, 30 + DirDx(c.step));
    EXPECT_EQ(gHeroState.heroY, 20 + DirDy(c.step));
    EXPECT_EQ(gRunState.turnTaken, 1);
  }
}

TEST_F(ForcedWalk, CandidateStepsTowardTheTarget) {
  struct Case {
    const char* what;
    int dx, dy;                          // the target from the hero
    std::vector<std::pair<int, int>> blocked;  // cells taken by monsters
    int wallX, wallY;                     // a wall cell (0: none)
    int step;
  } cases[] = {
      {"down-left, free", -3, 3, {}, 0, 0, 1},
      {"down-left, diagonal taken", -3, 3, {{-1, 1}}, 0, 0, 2},
      {"far left, one row down", -3, 1, {{-1, 1}}, 0, 0, 4},
      {"up-left, diagonal taken", -3, -3, {{-1, -1}}, 0, 0, 8},
      {"far left, one row up", -3, -1, {{-1, -1}}, 0, 0, 4},
      {"far right, one row down", 3, 1, {{1, 1}}, 0, 0, 6},
      {"far right, one row up", 3, -1, {{1, -1}}, 0, 0, 6},
      {"up-right, diagonal taken", 3, -3, {{1, -1}}, 0, 0, 8},
      {"same column above", 0, -3, {{0, -1}}, 0, 0, 9},
      {"same column below", 0, 3, {{0, 1}, {-1, 1}}, 0, 0, 3},
      {"same row left", -3, 0, {{-1, 0}}, 0, 0, 7},
      {"same row right", 3, 0, {{1, 0}, {1, 1}}, 0, 0, 9},
      {"down-right past a wall corner", 3, 3, {}, 1, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeOpenFloor();
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    PutHero(30, 20);
    for (const auto& [bx, by] : c.blocked) AddMonster(5, 30 + bx, 20 + by);
    if (c.wallX != 0 || c.wallY != 0) SetTile(30 + c.wallX, 20 + c.wallY, kTileWall);
    std::memset(gFloorState.rooms, 0, sizeof gFloorState.rooms);
    SetExit(1, 30 + c.dx, 20 + c.dy);
    gHeroState.roomEntryFacing = 6;  // the top exit first
    Walk();
    EXPECT_EQ(gHeroState.heroFacing, c.step);
    EXPECT_EQ(gHeroState.heroX, 30 + DirDx(c.step));
    EXPECT_EQ(gHeroState.heroY, 20 + DirDy(c.step));
  }
}

TEST_F(ForcedWalk, ABlockedWalkerTurnsHisEntryFacingEachTurn) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) AddMonster(5, 30 + dx, 20 + dy);
  SetExit(4, 30, 30);
  std::vector<int> facings;
  for (int turn = 0; turn < 4; ++turn) {
    Walk();
    EXPECT_EQ(gRunState.turnTaken, 1);
    EXPECT_EQ(gHeroState.heroX, 30);
    EXPECT_EQ(gHeroState.heroY, 20);
    facings.push_back(gHeroState.roomEntryFacing);
  }
  EXPECT_EQ(facings, (std::vector<int>{4, 8, 6, 2}));
}

TEST_F(ForcedWalk, TheCorridorWalkFollowsTheLeftWall) {
  // A corridor cross: the hero on (30, 20) with corridor round him.
  struct Case {
    int facing;
    std::vector<int> open;  // open directions round him
    int step;               // 0: none, the turn lost
    int facingAfter;
  } cases[] = {
      {8, {}, 0, 2},        // boxed in facing up: turns to face down
      {4, {}, 0, 6},
      {3, {}, 0, 8},        // straightened to 2 first
      {8, {4, 6}, 4, 4},    // forward blocked: his left first
      {2, {4, 6}, 6, 6},    // facing down his left is to the east
      {9, {8, 2}, 8, 8},
      {1, {2}, 2, 2},       // a diagonal facing straightened in a corridor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "facing " << c.facing);
    std::memset(gFloorState.tileMap, kTileWall, sizeof gFloorState.tileMap);
    SetTile(30, 20, kTileCorridor);
    for (int dir : c.open) SetTile(30 + DirDx(dir), 20 + DirDy(dir), kTileCorridor);
    PutHero(30, 20);
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    Walk();
    EXPECT_EQ(gRunState.turnTaken, 1);
    EXPECT_EQ(gHeroState.heroFacing, c.facingAfter);
    EXPECT_EQ(gHeroState.heroX, 30 + (c.step ? DirDx(c.step) : 0));
    EXPECT_EQ(gHeroState.heroY, 20 + (c.step ? DirDy(c.step) : 0));
  }
}

TEST_F(ForcedWalk, OnlyQWithAFreshDiagonalPressAsksToGiveUp) {
  struct Case {
    unsigned q, diagonal;
    bool asks;
  } cases[] = {{1, 1, true}, {1, 0, false}, {1, 2, false}, {2, 1, false}, {0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.q << "," << c.diagonal);
    ClearInput();
    ClearTrace();
    PutHero(30, 20);
    SetKey(kKeyQ, c.q);
    SetButton(kButtonDiagonal, c.diagonal);
    KitHeadlessSetScript({{{kKeyX}, 0}});  // the question is answered no
    Walk();
    EXPECT_EQ(CountTrace("RunGiveUpConfirmLoop"), c.asks ? 1 : 0);
    EXPECT_EQ(gHeroState.heroY != 20 || gHeroState.heroX != 30, !c.asks) << "otherwise the walk goes on";
  }
}

TEST_F(ForcedWalk, EachCountSpeaksItsLinesOnce) {
  gHeroState.altPersonaCounter = 0;
  gHeroState.scoldEpisodeTurns = 10;
  gHeroState.scoldVariant = 2;
  Walk();
  EXPECT_EQ(std::string(gFrameState.messageLines[0]), "「このヘアースタイルが");
  EXPECT_EQ(std::string(gFrameState.messageLines[1]), "　くだらねーだとォ？」");
  // A frame that comes back at the same count stays silent.
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  Walk();
  EXPECT_EQ(std::string(gFrameState.messageLines[0]), "");
  // The persona's lines begin with its name.
  gHeroState.scoldEpisodeTurns = 0;
  gHeroState.altPersonaCounter = 35;
  Walk();
  EXPECT_NE(std::string(gFrameState.messageLines[0]).find("「オレの近くにいるのですかッ？」"), std::string::npos);
  // A count passed and met again (a new episode) speaks again.
  gHeroState.altPersonaCounter = 0;
  gHeroState.scoldEpisodeTurns = 11;
  Walk();
  gHeroState.scoldEpisodeTurns = 10;
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  Walk();
  EXPECT_EQ(std::string(gFrameState.messageLines[0]), "「このヘアースタイルが");
}

TEST_F(ForcedWalk, TheScoldStrikesAnyNeighbourThePersonaNone) {
  const int companion = AddMonster(5, 31, 21);
  gFloorState.monsters[companion].flags = 0x10;
  gHeroState.altPersonaCounter = 0;
  gHeroState.scoldEpisodeTurns = 3;
  KitScriptRand({{0, 11}});  // the blow misses
  Walk();
  EXPECT_EQ(KitRandScriptLeft(), 0);
  KitEndRandScript();
  EXPECT_EQ(gHeroState.heroFacing, 3);
  EXPECT_EQ(gHeroState.heroX, 30);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(std::string(gFrameState.messageLines[0]), "ｶﾞﾙﾈｵの攻撃は外れた");
  // The persona walks on past it.
  gHeroState.scoldEpisodeTurns = 0;
  gHeroState.altPersonaCounter = 3;
  KitScriptRand({});
  Walk();
  KitEndRandScript();
  EXPECT_TRUE(gHeroState.heroX != 30 || gHeroState.heroY != 20);
}

// ---- Turn in place ---------------------------------------------------------

class TurnMode : public HeroTest {
 protected:
  // Runs the mode with the frames scripted; returns the facing at each frame.
  std::vector<int> Run(const std::vector<KitScriptedFrame>& frames) {
    std::vector<int> facings;
    const int hook = KitAddPresentHook([&facings] { facings.push_back(gHeroState.heroFacing); });
    KitHeadlessSetScript(frames);
    gRunState.turnTaken = 0;
    StartTurnInPlace();
    KitRemovePresentHook(hook);
    return facings;
  }
  static KitScriptedFrame Key(int key) { return KitScriptedFrame{{key}, 0}; }
  static KitScriptedFrame Idle() { return KitScriptedFrame{{}, 0}; }
};

TEST_F(TurnMode, RepeatedPressesCycleThroughTheNeighbours) {
  AddMonster(5, 9, 11);   // down-left
  AddMonster(5, 11, 9);   // up-right
  const std::vector<int> facings = Run({Idle(), Key(kKeyC), Idle(), Key(kKeyC), Idle(), Key(kKeyX)});
  ASSERT_GE(facings.size(), 5u);
  EXPECT_EQ(facings[0], 1);
  EXPECT_EQ(facings[2], 9);
  EXPECT_EQ(facings[4], 1);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(gEffectState.facingArrowShown + gEffectState.overlaySelector, 0);
}

TEST_F(TurnMode, WhoIsOffered) {
  struct Case {
    const char* what;
    int kind;
    int invisible;
    uint32_t flags;
    int seeInvisible, ability316, blind;
    bool offered;
  } cases[] = {
      {"a visible monster", 5, 0, 0, 0, 0, 0, true},
      {"an invisible one", 5, 1, 0, 0, 0, 0, false},
      {"an invisible one, seen", 5, 1, 0, 1, 0, 0, true},
      {"the place marker", 50, 0, 0, 0, 0, 0, false},
      {"flag word 5", 5, 0, 5, 0, 0, 0, false},
      {"flag word 5 with ability 316", 5, 0, 5, 0, 1, 0, true},
      {"invisible byte 2 with ability 316", 5, 2, 0, 0, 1, 0, true},
      {"a blind hero", 5, 0, 0, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    const int m = AddMonster(c.kind, 9, 11);
    gFloorState.monsters[m].invisible = static_cast<uint8_t>(c.invisible);
    gFloorState.monsters[m].flags = c.flags;
    gHeroState.heroSeeInvisible = c.seeInvisible;
    gItemState.abilityActive[316] = static_cast<uint8_t>(c.ability316);
    gHeroState.heroBlind = static_cast<uint8_t>(c.blind);
    gHeroState.heroFacing = 6;
    Run({Key(kKeyX)});
    EXPECT_EQ(gHeroState.heroFacing, c.offered ? 1 : 6);
  }
  gHeroState.heroSeeInvisible = 0;
  gItemState.abilityActive[316] = 0;
  gHeroState.heroBlind = 0;
}

TEST_F(TurnMode, FacingByHandAndTheWaysOut) {
  // Up and left held together face up-left; the dash button leaves without a
  // turn and keeps the facing.
  gHeroState.heroFacing = 2;
  Run({Key(kKeyUp), KitScriptedFrame{{kKeyUp, kKeyLeft}, 0}, Idle(), Key(kKeyX)});
  EXPECT_EQ(gHeroState.heroFacing, 7);
  EXPECT_EQ(gRunState.turnTaken, 0);
  // The act button held from before the mode does nothing until pressed
  // afresh; then the act takes the turn (a swing at the empty cell).
  ClearTrace();
  KitHeadlessSetScript({Key(kKeyZ)});
  ASSERT_EQ(PollMessagesAndInput(), 0);
  const std::vector<int> facings = Run({Key(kKeyZ), Key(kKeyZ), Idle(), Key(kKeyZ)});
  EXPECT_EQ(facings.size() >= 3, true);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroX, 10);
}

}  // namespace
