// Monster movement on small fixed floors: chasing through corridors and
// rooms, walls, water, waking, roaming to exits, the other move modes, and
// the table invariants over many seeded turns.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monster_move.h"
#include "monsters/monster_turn.h"
#include "monsters/turn_fixture.h"

namespace {

using Cell = std::pair<int, int>;

Cell At(int slot) { return {gFloorState.monsters[slot].x, gFloorState.monsters[slot].y}; }

// A plain room of room number 1 over x0..x1, y0..y1 inside walls.
void Room(int x0, int y0, int x1, int y1, int room = 1) { FillRoom(x0, y0, x1, y1, room); }

// RunTurns() plays whole turns and answers an empty string while the tables hold together;
// RunMonsterMove() moves one monster once, for exact steps and draws. Facings follow a number pad:
// 2 down, 4 left, 6 right, 8 up, the other odd ones diagonal and 5 none.
class MonsterMoveTest : public MonsterTurnTest {};

TEST_F(MonsterMoveTest, AMonsterInACorridorFollowsItToTheHero) {
  DrawFloor(10, 10, {
                        "#######",
                        "#c#####",
                        "#c#####",
                        "#cccc##",
                        "####c##",
                        "####c##",
                        "##11111##",
                        "##11111##",
                        "##11H11##",
                        "#########",
                    });
  gHeroState.heroLeftRoom = 5;
  // The start is near the corridor's upper end; the hero is at (14, 18). Both bends are walked
  // square, as from (11, 13) to (12, 13), because a diagonal there would cut a wall corner.
  const int slot = PlaceMonster(2, 11, 11);
  const std::vector<Cell> path = {{11, 12}, {11, 13}, {12, 13}, {13, 13}, {14, 13},
                                  {14, 14}, {14, 15}, {14, 16}, {14, 17}};
  for (const Cell& expected : path) {
    ASSERT_EQ(RunTurns(1), "");
    ASSERT_EQ(At(slot), expected);
    EXPECT_EQ(gFloorState.monsters[slot].turnAction, 0);
  }
  EXPECT_EQ(gFloorState.monsters[slot].room, 1);
  EXPECT_EQ(gFloorState.monsters[slot].prevRoom, 1);
  ASSERT_EQ(RunTurns(1), "");
  EXPECT_EQ(At(slot), Cell(14, 17));
  EXPECT_EQ(gFloorState.monsters[slot].turnAction, 1);
  EXPECT_EQ(gFloorState.monsters[slot].meleeTarget, 0);
  EXPECT_EQ(gFloorState.monsters[slot].facing, 2);
  EXPECT_EQ(gHeroState.heroAttackedThisTurn, 1);
}

TEST_F(MonsterMoveTest, AMonsterInARoomTakesTheDiagonal) {
  Room(10, 10, 30, 25);
  PutHeroAt(16, 19);
  const int slot = PlaceMonster(2, 20, 15);
  // The hero is 4 cells left and 4 down, so three diagonal steps bring it next to him, facing 1
  // each time. The fourth turn is the strike, and a strike does not count as moved.
  const std::vector<Cell> path = {{19, 16}, {18, 17}, {17, 18}};
  for (const Cell& expected : path) {
    ASSERT_EQ(RunTurns(1), "");
    EXPECT_EQ(At(slot), expected);
    EXPECT_EQ(gFloorState.monsters[slot].facing, 1);
    EXPECT_EQ(gFloorState.monsters[slot].moved, 1);
  }
  ASSERT_EQ(RunTurns(1), "");
  EXPECT_EQ(gFloorState.monsters[slot].turnAction, 1);
  EXPECT_EQ(gFloorState.monsters[slot].moved, 0);
}

TEST_F(MonsterMoveTest, NoWallCornerIsCutToReachOrStrikeTheHero) {
  Room(10, 10, 20, 18);
  // This wall touches the diagonal from (11, 11) to the hero at (12, 12), so the monster may
  // neither step nor strike along it. It goes down to (11, 12) first and strikes right from there.
  gFloorState.tileMap[GridIndex(12, 11)] = kTileWall;
  PutHeroAt(12, 12);
  const int slot = PlaceMonster(2, 11, 11);
  ASSERT_EQ(RunTurns(1), "");
  EXPECT_EQ(gFloorState.monsters[slot].turnAction, 0);
  EXPECT_EQ(At(slot), Cell(11, 12));
  ASSERT_EQ(RunTurns(1), "");
  EXPECT_EQ(gFloorState.monsters[slot].turnAction, 1);
  EXPECT_EQ(gFloorState.monsters[slot].facing, 6);

  // The wall walkers strike across the corner at once.
  ResetTurnWorld();
  Room(10, 10, 20, 18);
  gFloorState.tileMap[GridIndex(12, 11)] = kTileWall;
  PutHeroAt(12, 12);
  const int walker = PlaceMonster(43, 11, 11);
  ASSERT_EQ(RunTurns(1), "");
  EXPECT_EQ(gFloorState.monsters[walker].turnAction, 1);
  EXPECT_EQ(gFloorState.monsters[walker].facing, 3);
}

TEST_F(MonsterMoveTest, WaterStopsAllButTheMonstersThatCrossIt) {
  Room(10, 10, 25, 20);
  // The water fills column 17 over the whole height of the room, so there is no way round: the
  // walker can come no further than column 16.
  for (int y = 10; y <= 20; ++y) gFloorState.tileMap[GridIndex(17, y)] = kTileWater;
  PutHeroAt(20, 15);
  SetKindRow(60, MONSTER_FLAG_SWIMS);
  const int walker = PlaceMonster(2, 14, 15);
  const int swimmer = PlaceMonster(60, 14, 13);
  bool swam = false;
  for (int t = 0; t < 12; ++t) {
    ASSERT_EQ(RunTurns(1), "");
    EXPECT_LE(gFloorState.monsters[walker].x, 16);
    // While a monster is on water its room field holds the tile value, which proves that the
    // swimmer went through the water.
    if (gFloorState.monsters[swimmer].room == kTileWater) swam = true;
  }
  EXPECT_TRUE(swam);
  EXPECT_EQ(gFloorState.monsters[swimmer].turnAction, 1);
  EXPECT_EQ(gFloorState.monsters[walker].turnAction, 0);
}

TEST_F(MonsterMoveTest, SlotOrderDecidesWhoMovesFirst) {
  DrawFloor(10, 9, {"###########", "cccccccccch", "###########"});
  gHeroState.heroLeftRoom = 5;
  // The front monster in the lower slot clears the way for the one behind.
  int front = PlaceMonster(2, 17, 10);
  int back = PlaceMonster(2, 16, 10);
  // Monsters act in slot order. The front one goes from 17 to 18 before the one behind looks at
  // 17, so both move; below, with the slots reversed, 17 is still taken when the rear one acts,
  // and it loses its step.
  gFloorState.monsters[front].facing = gFloorState.monsters[back].facing = 6;
  ASSERT_EQ(RunTurns(1), "");
  EXPECT_EQ(At(front), Cell(18, 10));
  EXPECT_EQ(At(back), Cell(17, 10));

  // The one behind in the lower slot finds the way still blocked.
  ResetTurnWorld();
  DrawFloor(10, 9, {"###########", "cccccccccch", "###########"});
  gHeroState.heroLeftRoom = 5;
  back = PlaceMonster(2, 16, 10);
  front = PlaceMonster(2, 17, 10);
  gFloorState.monsters[front].facing = gFloorState.monsters[back].facing = 6;
  ASSERT_EQ(RunTurns(1), "");
  EXPECT_EQ(At(front), Cell(18, 10));
  EXPECT_EQ(At(back), Cell(16, 10));
  EXPECT_EQ(gFloorState.monsters[back].moved, 0);
}

TEST_F(MonsterMoveTest, TwoMonstersNeverShareACellOverManyTurns) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    ResetTurnWorld();
    SetKindRow(60, MONSTER_FLAG_SWIMS);
    SetKindRow(20, MONSTER_FLAG_FAST);
    // One seed drives the placement and the turns alike, so the seed printed on failure brings
    // back the same run.
    KitSeedRand(seed);
    DrawFloor(8, 8, {
                        "##################",
                        "#1111111#22222222#",
                        "#1111111#22~~2222#",
                        "#1111111c22~~2222#",
                        "#1111111#22222222#",
                        "####c######c######",
                        "####cccccccc######",
                        "##################",
                    });
    // Exits are indexed by side: 1 left, 2 right, 3 bottom. The corridor cell (16, 11) joins the
    // rooms, so it is the right exit of room 1 and the left exit of room 2.
    gFloorState.rooms[1].exits[2] = {16, 11};
    gFloorState.rooms[1].exits[3] = {12, 13};
    gFloorState.rooms[2].exits[1] = {16, 11};
    gFloorState.rooms[2].exits[3] = {19, 13};
    PutHeroAt(seed % 2 == 0 ? 20 : 12, seed % 2 == 0 ? 10 : 14);
    const int kinds[] = {2, 2, 60, 20, 43, 2, 2, 60, 20, 2, 2, 2, 2, 2};
    int placed = 0;
    // Random cells may be taken, so the number of tries is bounded; the assertion after the loop
    // catches a floor that did not get all 14.
    for (int tries = 0; placed < 14 && tries < 500; ++tries) {
      const int x = 9 + GetRand(15);
      const int y = 9 + GetRand(5);
      const uint8_t t = gFloorState.tileMap[GridIndex(x, y)];
      if (t == kTileWall || t == kTileWater || gFloorState.monsterGrid[GridIndex(x, y)] != 0 || gFloorState.heroCellMark[GridIndex(x, y)]) {
        continue;
      }
      const int s = PlaceMonster(kinds[placed], x, y);
      MonsterRecord& m = gFloorState.monsters[s];
      // The draw gives 1 to 9, and 5 is no direction, so it becomes 6.
      m.facing = static_cast<uint8_t>(1 + GetRand(8));
      if (m.facing == 5) m.facing = 6;
      // Placement numbers 1, 6 and 11 are confused, 2, 7 and 12 blind, 3 and 10 asleep, so
      // different move modes compete for cells in one run.
      if (placed % 5 == 1) {
        m.confusedTurns = 50;
        m.moveMode = kMoveErratic;
      }
      if (placed % 5 == 2) {
        m.blindTurns = 50;
        m.moveMode = kMoveStraight;
      }
      if (placed % 7 == 3) m.sleep = 99;
      ++placed;
    }
    ASSERT_EQ(placed, 14);
    ASSERT_EQ(RunTurns(60), "") << "seed " << seed << "\n" << DumpFloor();
  }
}

TEST_F(MonsterMoveTest, ASleepingMonsterWakesByTheOddsOfTheRule) {
  // Rule 1: the hero just came into the room; rule 2: he just left it for a
  // corridor; rule 3: he stands beside it.
  struct Case {
    int rule;
    // Ability 350 raises the rate under each rule: 1/3 to 1/2, 1/4 to certain, 1/2 to certain.
    // Ability 107 lowers it to 1/4 under rules 1 and 3 and leaves rule 2 at 1/4. The two together
    // give 1/3, 1/3 and 1/2.
    bool a350, a107;
    double rate;
  } cases[] = {
      {1, false, false, 1.0 / 3}, {1, true, false, 1.0 / 2}, {1, false, true, 1.0 / 4}, {1, true, true, 1.0 / 3},
      {2, false, false, 1.0 / 4}, {2, true, false, 1.0},     {2, false, true, 1.0 / 4}, {2, true, true, 1.0 / 3},
      {3, false, false, 1.0 / 2}, {3, true, false, 1.0},     {3, false, true, 1.0 / 4}, {3, true, true, 1.0 / 2},
  };
  for (const Case& c : cases) {
    ResetTurnWorld();
    DrawFloor(10, 10, {"1111111111c", "1111111111c", "1111111111c"});
    KitSeedRand(77);
    gItemState.abilityActive[350] = c.a350;
    gItemState.abilityActive[107] = c.a107;
    // The rules are told apart by where the hero is and was. Rule 1: in the room, previously in
    // the corridor. Rule 2: in the corridor cell at x 20, previously in room 1. Rule 3: diagonal
    // to the sleeper at (11, 10).
    if (c.rule == 1) {
      PutHeroAt(19, 12);
      gHeroState.heroPrevRoom = kTileCorridor;
    } else if (c.rule == 2) {
      PutHeroAt(20, 11);
      gHeroState.heroPrevRoom = 1;
    } else {
      PutHeroAt(12, 11);
    }
    const int slot = PlaceMonster(2, 11, 10);
    const int trials = 4000;
    int woke = 0;
    for (int i = 0; i < trials; ++i) {
      // Waking changes the sleep and can change the mode, so each trial sets both back. The
      // position needs no reset, since a woken monster must stay in its cell.
      gFloorState.monsters[slot].sleep = 99;
      gFloorState.monsters[slot].moveMode = kMoveRoam;
      RunMonsterMove(slot);
      if (gFloorState.monsters[slot].sleep == 0) {
        ++woke;
        ASSERT_EQ(At(slot), Cell(11, 10)) << "a woken monster does not step in the same turn";
      }
    }
    // With 4000 trials the standard deviation for a rate of 1/2 is about 0.008, so 0.03 leaves
    // nearly four times that for chance yet still tells 1/3 from 1/4.
    EXPECT_NEAR(static_cast<double>(woke) / trials, c.rate, 0.03)
        << "rule " << c.rule << " a350 " << c.a350 << " a107 " << c.a107;
  }
}

TEST_F(MonsterMoveTest, WakingTakesNoStepAndTheMonsterHouseKeepsItsSleepers) {
  DrawFloor(10, 10, {"11111111", "11111111", "11111111"});
  PutHeroAt(17, 12);
  gHeroState.heroPrevRoom = kTileCorridor;
  const int slot = PlaceMonster(2, 11, 10);
  gFloorState.monsters[slot].sleep = 99;
  KitScriptRand({0});
  RunMonsterMove(slot);
  EXPECT_EQ(gFloorState.monsters[slot].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[slot].moveMode, kMoveChase);
  EXPECT_EQ(At(slot), Cell(11, 10));
  gHeroState.heroPrevRoom = 1;
  RunMonsterMove(slot);
  EXPECT_EQ(At(slot), Cell(12, 11));

  // In the monster house the hero's entry never wakes it ...
  gFloorState.monsterHouseKind = 1;
  // The house is room 1, where the sleeper lies. The script offers the same 0 that woke it above,
  // so it is the house that keeps it asleep.
  gFloorState.monsterHouseCell = 1;
  gHeroState.heroPrevRoom = kTileCorridor;
  gFloorState.monsters[slot].sleep = 99;
  KitScriptRand({0});
  RunMonsterMove(slot);
  EXPECT_EQ(gFloorState.monsters[slot].sleep, 99);
  // ... nor does standing beside it ...
  gHeroState.heroPrevRoom = 1;
  PutHeroAt(13, 12);
  KitScriptRand({0});
  RunMonsterMove(slot);
  EXPECT_EQ(gFloorState.monsters[slot].sleep, 99);
  EXPECT_EQ(At(slot), Cell(12, 11));
  // ... until the dungeon is finished.
  PutHeroAt(17, 12);
  gHeroState.heroPrevRoom = kTileCorridor;
  gFloorState.dungeonFinished = 1;
  KitScriptRand({2});
  RunMonsterMove(slot);
  EXPECT_EQ(gFloorState.monsters[slot].sleep, 0);

  // While the hero is invisible nothing wakes a sleeper.
  gFloorState.dungeonFinished = 0;
  // The house is switched off first, so that invisibility alone explains why it sleeps on although
  // the hero has just come in.
  gFloorState.monsterHouseKind = 0;
  gHeroState.heroInvisible = 1;
  gFloorState.monsters[slot].sleep = 99;
  RunMonsterMove(slot);
  EXPECT_EQ(gFloorState.monsters[slot].sleep, 99);
}

TEST_F(MonsterMoveTest, TheQuartersOfTheLargeMonsterWakeTogether) {
  DrawFloor(10, 10, {"11111", "11111", "11111"});
  PutHeroAt(14, 12);
  int q[4];
  for (int i = 0; i < 4; ++i) {
    // The low bit of i gives the column and the next bit the row, so kinds 101 to 104 form a 2 by
    // 2 block from (11, 10), and q[3] is at (12, 11).
    q[i] = PlaceMonster(101 + i, 11 + (i & 1), 10 + (i >> 1));
    gFloorState.monsters[q[i]].sleep = 99;
  }
  RunMonsterMove(q[0]);
  EXPECT_EQ(gFloorState.monsters[q[0]].sleep, 99);
  // A partner awake wakes the quarter.
  gFloorState.monsters[q[3]].sleep = 0;
  RunMonsterMove(q[0]);
  EXPECT_EQ(gFloorState.monsters[q[0]].sleep, 0);
  EXPECT_EQ(At(q[0]), Cell(11, 10));
  // A partner gone wakes it too.
  gFloorState.monsters[q[0]].sleep = 99;
  gFloorState.monsters[q[3]].sleep = 99;
  // (12, 10) is the cell of q[1]. Just the grid entry goes while its record stays, so a missing
  // partner must be noticed through the grid.
  gFloorState.monsterGrid[GridIndex(12, 10)] = 0;
  RunMonsterMove(q[2]);
  EXPECT_EQ(gFloorState.monsters[q[2]].sleep, 0);
}

TEST_F(MonsterMoveTest, ARoamingMonsterWalksToTheExitTheHeroLastUsed) {
  // Room 2 with a right and a bottom exit; the hero far off in room 1.
  DrawFloor(10, 10, {
                        "########",
                        "#222222#",
                        "#222222#",
                        "#222222c",
                        "#222222#",
                        "#222222#",
                        "####c###",
                    });
  Room(30, 10, 35, 15, 1);
  PutHeroAt(33, 12);
  gFloorState.rooms[2].exits[2] = {17, 13};
  gFloorState.rooms[2].exits[3] = {14, 16};
  struct Case {
    int lastExit, wanderDir;
    Cell exit;
  } cases[] = {{3, 4, {17, 13}}, {0, 4, {14, 16}}, {0, 2, {17, 13}}, {0, 8, {17, 13}}};
  // The last exit is stored as the exits index plus one, with 0 for none, so 3 leads to exits[2].
  // Without one, wanderDir decides: 4 takes the bottom exit here, 2 and 8 the right one.
  for (const Case& c : cases) {
    gFloorState.rooms[2].lastExit = static_cast<int16_t>(c.lastExit);
    // Each case starts with an empty table; otherwise the roamer of the case before would still be
    // on the floor.
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    const int slot = PlaceMonster(2, 11, 11);
    gFloorState.monsters[slot].wanderDir = static_cast<uint8_t>(c.wanderDir);
    bool reached = false;
    // Ten turns are ample: the exits are six and five steps away. The loop ends on arrival, so the
    // room check below sees the exit cell itself.
    for (int t = 0; t < 10 && !reached; ++t) {
      ASSERT_EQ(RunTurns(1), "");
      EXPECT_EQ(gFloorState.monsters[slot].moveMode, kMoveRoam);
      reached = At(slot) == c.exit;
    }
    EXPECT_TRUE(reached) << "last exit " << c.lastExit << " wanderDir " << c.wanderDir;
    EXPECT_EQ(gFloorState.monsters[slot].room, kTileCorridor);
  }
}

TEST_F(MonsterMoveTest, ABlinkerJumpsNearTheHeroInHisRoom) {
  Room(10, 10, 30, 25);
  PutHeroAt(20, 18);
  gFloorState.tileMap[GridIndex(21, 20)] = kTileWater;
  const int slot = PlaceMonster(3, 12, 12);
  MonsterRecord& m = gFloorState.monsters[slot];
  m.facing = 6;
  // Its kind blinks in the hero's room on a draw of 0; then far away, on
  // water, on the edge of the box, then a good cell.
  KitScriptRand({{0, 1}, 40, 30, 21, 20, 25, 18, 24, 18});
  // The 0 decides for the blink, then cells are drawn in pairs round the hero at (20, 18): (40,
  // 30) is too far, (21, 20) is water, (25, 18) is five columns away and refused, (24, 18) is four
  // away and taken.
  RunMonsterMove(slot);
  EXPECT_EQ(At(slot), Cell(24, 18));
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(24, 18)], slot);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(12, 12)], 0);
  // Home keeps the cell it left. A blink is no step, so moved stays 0 while blinked is set.
  EXPECT_EQ(m.homeX, 12);
  EXPECT_EQ(m.homeY, 12);
  EXPECT_EQ(m.blinkState, 2);
  EXPECT_EQ(m.blinked, 1);
  EXPECT_EQ(m.moved, 0);
  EXPECT_EQ(m.facing, 2);
  EXPECT_EQ(m.moveMode, kMoveChase);
  EXPECT_EQ(CheckTurnInvariants(), "");

  // A kind that cannot blink stays where it is.
  const int plain = PlaceMonster(2, 12, 12);
  gFloorState.monsters[plain].berserkTurns = 5;  // keeps the mode it was given
  gFloorState.monsters[plain].moveMode = kMoveBlink;
  KitScriptRand({});
  RunMonsterMove(plain);
  EXPECT_EQ(At(plain), Cell(12, 12));
  EXPECT_EQ(gFloorState.monsters[plain].moveMode, kMoveChase);
}

TEST_F(MonsterMoveTest, StraightFaceAndErraticModes) {
  Room(10, 10, 20, 20);
  PutHeroAt(15, 19);
  // A blind monster walks straight until blocked, then faces at random.
  const int blind = PlaceMonster(2, 12, 15);
  gFloorState.monsters[blind].blindTurns = 9;
  gFloorState.monsters[blind].moveMode = kMoveStraight;
  gFloorState.monsters[blind].facing = 6;
  for (int i = 0; i < 8; ++i) RunMonsterMove(blind);
  EXPECT_EQ(At(blind), Cell(20, 15));
  EXPECT_EQ(gFloorState.monsters[blind].facing, 6);
  KitScriptRand({2});
  RunMonsterMove(blind);
  EXPECT_EQ(At(blind), Cell(20, 15));
  EXPECT_EQ(gFloorState.monsters[blind].facing, 8);
  // It stops short of the hero, though his cell is not in its mask.
  gFloorState.monsters[blind].facing = 2;
  PutHeroAt(20, 19);
  // Three steps down end at (20, 18), directly above the hero. The fourth call turns it left on a
  // draw of 0 instead of stepping.
  for (int i = 0; i < 3; ++i) RunMonsterMove(blind);
  EXPECT_EQ(At(blind), Cell(20, 18));
  KitScriptRand({0});
  RunMonsterMove(blind);
  EXPECT_EQ(At(blind), Cell(20, 18));
  EXPECT_EQ(gFloorState.monsters[blind].facing, 4);

  // Mode 5 turns toward the hero; a confused one faces at random.
  const int facer = PlaceMonster(2, 17, 12);
  gFloorState.monsters[facer].berserkTurns = 9;  // keeps the mode it was given
  gFloorState.monsters[facer].moveMode = kMoveFace;
  // The hero is 3 columns right and 7 rows down. The facing expected is 3, down-right, and not 2,
  // although the distance down is the greater one.
  RunMonsterMove(facer);
  EXPECT_EQ(gFloorState.monsters[facer].facing, 3);
  EXPECT_EQ(At(facer), Cell(17, 12));
  gFloorState.monsters[facer].berserkTurns = 0;
  gFloorState.monsters[facer].flags = MONSTER_FLAG_FACES_HERO;  // faces the hero even when confused
  gFloorState.monsters[facer].confusedTurns = 9;
  KitScriptRand({3});
  RunMonsterMove(facer);
  EXPECT_EQ(gFloorState.monsters[facer].facing, 4);

  // Mode 1: draws 0..3 head for the hero, 4..11 name a direction; occupied
  // and walled cells are drawn again.
  const int erratic = PlaceMonster(2, 11, 12);
  gFloorState.monsters[erratic].confusedTurns = 9;
  // Draws from 4 on count through the directions with 5 left out: 4 is down-left, 5 down, 7 left,
  // 8 right and 11 up-right. A refused direction costs another draw, so some scripts below hold
  // more than one number.
  gFloorState.monsters[erratic].moveMode = kMoveErratic;
  KitScriptRand({2});
  RunMonsterMove(erratic);
  EXPECT_EQ(At(erratic), Cell(12, 13));  // toward the hero (down-right)
  PlaceMonster(2, 13, 12);
  KitScriptRand({11, 7});  // up-right is occupied, then left
  RunMonsterMove(erratic);
  EXPECT_EQ(At(erratic), Cell(11, 13));
  gFloorState.tileMap[GridIndex(10, 14)] = kTileWall;
  gFloorState.tileMap[GridIndex(11, 14)] = kTileWater;
  KitScriptRand({4, 5, 8});  // down-left cuts a wall corner, down is water, then right
  RunMonsterMove(erratic);
  EXPECT_EQ(At(erratic), Cell(12, 13));
  EXPECT_EQ(CheckTurnInvariants(), "");
}

TEST_F(MonsterMoveTest, ARetreatingMonsterTurnsAwayFromTheHeroAhead) {
  DrawFloor(10, 9, {"###########", "ccccchcccc#", "###########"});
  const int slot = PlaceMonster(2, 16, 10);
  MonsterRecord& m = gFloorState.monsters[slot];
  m.berserkTurns = 5;  // keeps the mode it was given
  m.moveMode = kMoveRetreat;
  // It faces the hero at (15, 10), one cell to its left, so its first step goes the other way, to
  // 17, and the count of stuck steps starts again from 0.
  m.facing = 4;
  m.stuckSteps = 3;
  RunMonsterMove(slot);
  EXPECT_EQ(At(slot), Cell(17, 10));
  EXPECT_EQ(m.facing, 6);
  EXPECT_EQ(m.wanderDir, 2);
  EXPECT_EQ(m.stuckSteps, 0);
  // Along the corridor, and at its end it turns back.
  RunMonsterMove(slot);
  RunMonsterMove(slot);
  // The corridor ends at x 19. The first two of these three calls reach it and the third only
  // turns the monster round, so it ends there facing left.
  RunMonsterMove(slot);
  EXPECT_EQ(At(slot), Cell(19, 10));
  EXPECT_EQ(m.facing, 4);
}

TEST_F(MonsterMoveTest, HeldSwappedAndHastedMonstersKeepTheirCells) {
  Room(10, 10, 20, 20);
  PutHeroAt(18, 15);
  const int held = PlaceMonster(2, 12, 15);
  gFloorState.monsters[held].holdTurns = 2;
  gFloorState.monsters[held].moveMode = kMoveRoam;
  RunMonsterMove(held);
  EXPECT_EQ(At(held), Cell(12, 15));
  EXPECT_EQ(gFloorState.monsters[held].holdTurns, 1);
  EXPECT_EQ(gFloorState.monsters[held].moveMode, kMoveChase);  // the mode is still chosen

  SetKindRow(6, MONSTER_FLAG_COMPANION);
  const int companion = PlaceMonster(6, 12, 18);
  // The mark costs the swapped companion this move and is cleared in doing so.
  gHeroState.swappedMonster = companion;
  RunMonsterMove(companion);
  EXPECT_EQ(At(companion), Cell(12, 18));
  EXPECT_EQ(gHeroState.swappedMonster, 0);

  // A hasted hero makes kind 2 miss its move here, while kind 10 still steps diagonally from (14,
  // 18) to (15, 17).
  gHeroState.heroHaste = 1;
  const int slow = PlaceMonster(2, 14, 12);
  RunMonsterMove(slow);
  EXPECT_EQ(At(slow), Cell(14, 12));
  const int kind10 = PlaceMonster(10, 14, 18);
  RunMonsterMove(kind10);
  EXPECT_EQ(At(kind10), Cell(15, 17));
}

TEST_F(MonsterMoveTest, AFastMonsterStepsTwiceUnlessStopped) {
  SetKindRow(20, MONSTER_FLAG_FAST);
  Room(10, 10, 30, 20);
  PutHeroAt(20, 15);
  int slot = PlaceMonster(20, 16, 15);
  ASSERT_EQ(RunTurns(1), "");
  // (RunTurns puts fastState back to 1 as the attack phase would.)
  EXPECT_EQ(At(slot), Cell(18, 15));
  EXPECT_EQ(gFloorState.monsters[slot].homeX, 17);
  EXPECT_EQ(gFloorState.monsters[slot].moved, 1);

  gFloorState.monsters[slot].fastState = 1;
  // Called directly, the decision leaves fastState as it set it, so the value can be read. The
  // first pass steps to 19, next to the hero, and the second strikes.
  DecideMonsterTurns();
  EXPECT_EQ(At(slot), Cell(19, 15));
  EXPECT_EQ(gFloorState.monsters[slot].turnAction, 1);  // the second pass strikes
  EXPECT_EQ(gFloorState.monsters[slot].fastState, 4);
  EXPECT_EQ(gFloorState.monsters[slot].moved, 1);

  // Three cells away: two steps, the second recorded.
  ResetTurnWorld();
  SetKindRow(20, MONSTER_FLAG_FAST);
  Room(10, 10, 30, 20);
  PutHeroAt(20, 15);
  slot = PlaceMonster(20, 17, 15);
  DecideMonsterTurns();
  EXPECT_EQ(At(slot), Cell(19, 15));
  EXPECT_EQ(gFloorState.monsters[slot].fastState, 3);
  EXPECT_EQ(gFloorState.monsters[slot].turnAction, 0);

  // Hasted hero: one step only.
  gFloorState.monsters[slot].fastState = 1;
  // The monster is moved by hand: old grid cell emptied, new one filled, then x in the record.
  // Grid and record must agree, and y is the same in both places.
  gFloorState.monsterGrid[GridIndex(19, 15)] = 0;
  gFloorState.monsterGrid[GridIndex(16, 15)] = slot;
  gFloorState.monsters[slot].x = 16;
  gHeroState.heroHaste = 1;
  DecideMonsterTurns();
  EXPECT_EQ(At(slot), Cell(17, 15));
  EXPECT_EQ(gFloorState.monsters[slot].fastState, 1);

  // A hero's trap under the first step stops the second.
  gHeroState.heroHaste = 0;
  gFloorState.trapCount = 1;
  gFloorState.traps[1].kind = 80;
  gFloorState.traps[1].x = 18;
  gFloorState.traps[1].y = 15;
  // Traps are numbered from 1 and the grid holds the number. From 17 two steps would lead to 19;
  // the trap on 18 ends the move there.
  gFloorState.trapGrid[GridIndex(18, 15)] = 1;
  DecideMonsterTurns();
  EXPECT_EQ(At(slot), Cell(18, 15));
  // The final fastState tells how the second pass went: 1 for none, 2 for stopped after the first
  // step, 3 for a second step, 4 for a strike.
  EXPECT_EQ(gFloorState.monsters[slot].fastState, 2);
  EXPECT_EQ(gFloorState.monsters[slot].moved, 1);
}

}  // namespace
