// The step choosers: candidate orders toward a target, corridor limits, the
// mask sidesteps, corner rules, water, and corridor following.
#include <gtest/gtest.h>

#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "monsters/monster_move.h"
#include "monsters/monsters_state.h"
#include "monsters/step_choosers.h"
#include "monsters/turn_fixture.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

// The mask as the mover builds it for an ordinary monster: walls and the hero.
void BuildPlainMask(int x, int y) {
  gMonsterState.stepBlockMask = 0;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      const int i = GridIndex(x - 2 + c, y - 2 + r);
      if (gFloorState.tileMap[i] == kTileWall || gFloorState.heroCellMark[i] == 1) gMonsterState.stepBlockMask |= 1u << (5 * r + c);
    }
}

// Runs a chooser for the monster in `slot` toward (tx, ty); returns the
// direction of the step taken, 0 for none.
int StepOf(int slot, int tx, int ty, bool overWater = false) {
  MonsterRecord& m = gFloorState.monsters[slot];
  int x = m.x;
  int y = m.y;
  BuildPlainMask(x, y);
  gHeroState.heroX = static_cast<uint8_t>(tx);
  gHeroState.heroY = static_cast<uint8_t>(ty);
  if (overWater) {
    ChooseMonsterStepOverWater(slot, x, y, x - 1, x + 1, y - 1, y + 1);
  } else {
    ChooseMonsterStep(slot, x, y, x - 1, x + 1, y - 1, y + 1);
  }
  if (gMonsterState.monsterStepped == 0) {
    EXPECT_EQ(x, m.x);
    EXPECT_EQ(y, m.y);
    return 0;
  }
  const int dir = m.facing;
  EXPECT_EQ(x, m.x + DirDx(dir));
  EXPECT_EQ(y, m.y + DirDy(dir));
  return dir;
}

class StepChooserTest : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    for (int y = 8; y <= 28; ++y)
      for (int x = 8; x <= 32; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
    mover_ = PlaceMonster(2, 20, 18);
  }
  // Blocks the neighbour of the mover in each direction with a monster.
  void Block(const std::vector<int>& dirs) {
    for (int d : dirs) PlaceMonster(3, 20 + DirDx(d), 18 + DirDy(d));
  }
  int mover_ = 0;
};

TEST_F(StepChooserTest, CandidateOrderTowardTheTargetOutsideCorridors) {
  struct Case {
    int dx, dy;
    std::vector<int> blocked;
    int expected;
  } cases[] = {
      // Target down-left: the diagonal, then the axis chosen by distance.
      {-5, 2, {}, 1},
      {-5, 2, {1}, 4},
      {-5, 2, {1, 4}, 2},
      {-6, 2, {1}, 2},
      {-6, 2, {1, 2}, 4},
      {-5, 2, {1, 4, 2}, 3},
      {-5, 2, {1, 4, 2, 3}, 7},
      {-5, 2, {1, 4, 2, 3, 7, 6}, 8},
      {-5, 2, {1, 4, 2, 3, 7, 6, 8}, 0},
      // Target up-left.
      {-3, -5, {7}, 8},
      {-3, -5, {7, 8}, 4},
      {-3, -5, {7, 8, 4}, 1},
      {-3, -5, {7, 8, 4, 1}, 9},
      {-3, -5, {7, 8, 4, 1, 9}, 2},
      {-3, -5, {7, 8, 4, 1, 9, 2}, 6},
      {-5, -3, {7}, 4},
      {-5, -3, {7, 4}, 8},
      // Target down-right.
      {3, 5, {}, 3},
      {3, 5, {3}, 2},
      {3, 5, {3, 2}, 6},
      {5, 3, {3}, 6},
      {3, 5, {3, 2, 6}, 9},
      {3, 5, {3, 2, 6, 9, 1}, 8},
      {3, 5, {3, 2, 6, 9, 1, 8}, 4},
      // Target up-right.
      {5, -3, {9}, 6},
      {3, -5, {9}, 8},
      {3, -5, {9, 8, 6}, 7},
      {3, -5, {9, 8, 6, 7, 3, 4}, 2},
      // Straight lines.
      {-4, 0, {}, 4},
      {-4, 0, {4}, 7},
      {-4, 0, {4, 7}, 1},
      {-4, 0, {4, 7, 1}, 8},
      {-4, 0, {4, 7, 1, 8}, 2},
      {4, 0, {6, 3}, 9},
      {4, 0, {6, 3, 9}, 8},
      {4, 0, {6, 3, 9, 8}, 0},
      {0, -4, {8, 9}, 7},
      {0, -4, {8, 9, 7}, 4},
      {0, 4, {2, 1, 3}, 6},
      {0, 4, {2, 1, 3, 6}, 0},
      // Already there.
      {0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    Block(c.blocked);
    EXPECT_EQ(StepOf(mover_, 20 + c.dx, 18 + c.dy), c.expected)
        << "target (" << c.dx << ", " << c.dy << ") with " << c.blocked.size() << " blocked";
  }
}

TEST_F(StepChooserTest, InACorridorOnlyTheForwardAndSideStepsAreTried) {
  struct Case {
    int dx, dy;
    std::vector<int> blocked;
    int expected;
  } cases[] = {
      {-5, 2, {1, 4, 2}, 0},        // no backward tries
      {3, 5, {3, 2, 6}, 0},
      {5, -3, {9, 6, 8}, 0},
      {-4, 0, {4, 7, 1}, 0},
      {0, 4, {2, 1, 3}, 0},
      {-5, -3, {7, 4, 8}, 1},       // the up-left case still tries down-left ...
      {-5, -3, {7, 4, 8, 1}, 9},    // ... and up-right
      {-5, -3, {7, 4, 8, 1, 9}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    gFloorState.monsters[mover_].room = kTileCorridor;
    Block(c.blocked);
    EXPECT_EQ(StepOf(mover_, 20 + c.dx, 18 + c.dy), c.expected)
        << "target (" << c.dx << ", " << c.dy << ") with " << c.blocked.size() << " blocked";
  }
}

TEST_F(StepChooserTest, ADiagonalNeverCutsAWallCornerOrPassesTheHero) {
  // A wall beside the diagonal.
  gFloorState.tileMap[GridIndex(19, 18)] = kTileWall;
  EXPECT_EQ(StepOf(mover_, 17, 21), 2);
  gFloorState.tileMap[GridIndex(19, 18)] = 1;
  gFloorState.tileMap[GridIndex(20, 19)] = kTileWall;
  EXPECT_EQ(StepOf(mover_, 17, 21), 4);
  gFloorState.tileMap[GridIndex(20, 19)] = 1;
  // The hero beside the diagonal (the target lies elsewhere).
  gFloorState.heroCellMark[GridIndex(20, 19)] = 1;
  EXPECT_EQ(StepOf(mover_, 17, 21), 4);
  gFloorState.heroCellMark[GridIndex(20, 19)] = 0;
  // The hero on the diagonal itself: the monster never steps onto him.
  gFloorState.heroCellMark[GridIndex(19, 19)] = 1;
  EXPECT_EQ(StepOf(mover_, 19, 19), 2);
}

TEST_F(StepChooserTest, WallPatternsTurnTheSidestep) {
  // Up-left far away with the up-left diagonal walled: left is taken ...
  gFloorState.tileMap[GridIndex(19, 17)] = kTileWall;
  EXPECT_EQ(StepOf(mover_, 14, 14), 4);
  // ... unless the wall reaches up and left of it: then up, along the wall.
  gFloorState.tileMap[GridIndex(18, 16)] = kTileWall;
  gFloorState.tileMap[GridIndex(18, 17)] = kTileWall;
  EXPECT_EQ(StepOf(mover_, 14, 14), 8);

  // Straight right blocked: up, or down when the wall is up-right.
  ResetTurnWorld();
  SetUp();
  Block({6, 3, 9});
  EXPECT_EQ(StepOf(mover_, 24, 18), 8);
  gFloorState.monsterGrid[GridIndex(21, 17)] = 0;
  gFloorState.monsters[gFloorState.monsterCount].kind = 0;
  gFloorState.tileMap[GridIndex(21, 17)] = kTileWall;
  EXPECT_EQ(StepOf(mover_, 24, 18), 2);
}

TEST_F(StepChooserTest, WaterIsRefusedUnlessTheMonsterCrossesIt) {
  for (int y = 8; y <= 28; ++y) gFloorState.tileMap[GridIndex(21, y)] = kTileWater;
  EXPECT_EQ(StepOf(mover_, 24, 18), 8);  // right, down-right, up-right are water
  EXPECT_EQ(StepOf(mover_, 24, 18, true), 6);
}

TEST_F(StepChooserTest, CorridorStepFollowsTheFacingAndItsMemory) {
  // A junction: corridors left and right of the monster, one going down.
  ResetTurnWorld();
  DrawFloor(17, 17, {"#####", "ccccc", "##c##", "##c##"});
  const int s = PlaceMonster(2, 19, 18);
  auto run = [&](int facing, int lastTerrain) {
    MonsterRecord& m = gFloorState.monsters[s];
    m.facing = static_cast<uint8_t>(facing);
    m.prevRoom = static_cast<uint8_t>(lastTerrain);
    int x = m.x;
    int y = m.y;
    BuildPlainMask(x, y);
    gMonsterState.monsterStepped = 0;
    ChooseCorridorStep(s, x, y, x - 1, x + 1, y - 1, y + 1);
    return gMonsterState.monsterStepped == 1 ? static_cast<int>(m.facing) : 0;
  };
  EXPECT_EQ(run(2, kTileCorridor), 2);
  gFloorState.tileMap[GridIndex(19, 19)] = kTileWall;  // now a dead end below
  // Facing 2 out of a corridor never turns right into the side corridor ...
  EXPECT_EQ(run(2, kTileCorridor), 4);
  // ... but coming out of a room it does.
  EXPECT_EQ(run(2, 6), 6);
  EXPECT_EQ(run(8, kTileCorridor), 6);
  gFloorState.tileMap[GridIndex(20, 18)] = kTileWall;
  EXPECT_EQ(run(8, 6), 4);              // corridor left
  EXPECT_EQ(run(8, kTileCorridor), 4);  // corridor left skipped, then "any left"
  EXPECT_EQ(run(4, kTileCorridor), 4);
  gFloorState.tileMap[GridIndex(18, 18)] = kTileWall;
  EXPECT_EQ(run(4, kTileCorridor), 0);  // boxed in
  // A step already made in this call is kept.
  gFloorState.tileMap[GridIndex(18, 18)] = kTileCorridor;
  gMonsterState.monsterStepped = 1;
  int x = 19;
  int y = 18;
  ChooseCorridorStep(s, x, y, 18, 20, 17, 19);
  EXPECT_EQ(x, 19);
  EXPECT_EQ(y, 18);
}

TEST_F(StepChooserTest, WanderDirectionTurnsClockwiseFromTheFacing) {
  const int expected[10] = {0, 4, 4, 2, 8, 0, 2, 8, 6, 6};
  for (int facing = 1; facing <= 9; ++facing) {
    if (facing == 5) continue;
    gFloorState.monsters[mover_].facing = static_cast<uint8_t>(facing);
    gFloorState.monsters[mover_].wanderDir = 0;
    TurnWanderDirectionClockwise(mover_);
    EXPECT_EQ(gFloorState.monsters[mover_].wanderDir, expected[facing]) << "facing " << facing;
  }
}

}  // namespace

namespace {

TEST_F(StepChooserTest, TheScriptedSlideMovesTheMonsterOverFourFrames) {
  ASSERT_EQ(KitInit(), 0);
  gResourceState.canvas = MakeScreen(340, 340, 0);
  const int flips = KitHeadlessFlipCount();
  gHeroState.stepScroll = 0;
  SlideMonsterOneTile(mover_, 21, 18, 20, 18, 6);
  EXPECT_EQ(KitHeadlessFlipCount(), flips + 4);
  EXPECT_EQ(gHeroState.stepScroll, 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(21, 18)], mover_);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(20, 18)], 0);
  EXPECT_EQ(gFloorState.monsters[mover_].x, 21);
  EXPECT_EQ(gFloorState.monsters[mover_].facing, 6);
  KitEnd();
}

}  // namespace
