// The defence DISCs 200..208 on the fight arena (room 1 over columns 10..30,
// rows 10..25; the hero on (15, 15) facing right) and the sweeps the area
// DISCs choose their monsters by.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/music.h"
#include "discs/disc_activation.h"
#include "discs/disc_geometry.h"
#include "discs/disc_handlers.h"
#include "discs/discs_state.h"
#include "hero/held_states.h"
#include "support/fight_world.h"

namespace {

using fight_test::Line;
using fight_test::MakeRoom;
using fight_test::PutHero;
using fight_test::PutMonster;

std::vector<int>& Sounds() {
  static std::vector<int> s;
  return s;
}
void RecordSound(int id) { Sounds().push_back(id); }

class DefenceDiscs : public fight_test::Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    std::memset(gStairsGrid, 0, sizeof gStairsGrid);
    gDiscVanished = 0;
    gActivationBoost = 0;
    gExemptMonsterSlot = 0;
    gHeldBy = gHolderX = gHolderY = gHeldAtX = gHeldAtY = 0;
    gInTower = gTowerX = gTowerY = 0;
    gHeroWallWalk = 0;
    gHeroGuardTurns = 0;
    gGuardPose = 0;
    Sounds().clear();
    gSoundEffectTrace = RecordSound;
  }
  void TearDown() override {
    gSoundEffectTrace = nullptr;
    Arena::TearDown();
  }

  // The DISC of `kind` in bag slot 1 with `plus` uses, selected; its handler
  // run with `star`. Returns the frames it presented.
  int Activate(int kind, int star = 0, int plus = 1) {
    fight_test::SelectDiscInBag(kind, plus);
    gTurnTaken = gHeroStayed = 0;
    FramesPresented();
    DiscHandlerOf(kind)(star);
    return FramesPresented();
  }
  static bool Paid() { return gInventoryCount == 0 || gInventory[1].plus == 0; }
  static bool TurnEnded() { return gTurnTaken == 1 && gHeroStayed == 1; }
  static void HoldHero(int slot) {
    gHeldBy = slot;
    gHolderX = gMonsters[slot].x;
    gHolderY = gMonsters[slot].y;
    gHeldAtX = gHeroX;
    gHeldAtY = gHeroY;
  }
};

// ---- The sweeps.

TEST_F(DefenceDiscs, EachSweepTestReachesItsOwnMonsters) {
  MakeRoom(kTileCorridor, 31, 15, 35, 15);  // a corridor leaving the room's right side
  const int member = PutMonster(24, 25, 20);
  const int door = PutMonster(24, 31, 15);
  const int beside = PutMonster(24, 16, 16);
  const int gone = PutMonster(24, 14, 14);
  gMonsters[gone].kind = 0;  // a record left behind by a monster that is gone
  const int figure = PutMonster(24, 20, 22);
  gExemptMonsterSlot = figure;

  const DiscSweep room{.members = SweepMembers::kRoom};
  const DiscSweep roomR{.members = SweepMembers::kNotCorridor};
  const DiscSweep roomNoFigure{.members = SweepMembers::kRoom, .membersSkipFigure = true};
  const DiscSweep ring{.ring = SweepRing::kClamped};
  const DiscSweep ringAny{.ring = SweepRing::kUnclamped, .ringAnySlot = true};
  const DiscSweep doorway{.doorway = true};
  struct Case {
    const char* what;
    DiscSweep sweep;
    int slot;
    bool reached;
  };
  const std::vector<Case> cases = {
      {"member", room, member, true},          {"member, variant R", roomR, member, true},
      {"member on the ring", ring, member, false}, {"doorway", doorway, door, true},
      {"doorway as member", room, door, false}, {"ring", ring, beside, true},
      {"gone on the ring", ring, gone, false},  {"gone, any slot", ringAny, gone, true},
      {"figure as member", room, figure, true}, {"figure skipped", roomNoFigure, figure, false},
      {"slot past the count", ringAny, gMonsterCount + 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SweepReaches(c.sweep, c.slot), c.reached) << c.what;

  // Variant R also reaches from ground that is neither room nor corridor;
  // a corridor reaches no member at all.
  gHeroRoom = 13;
  gMonsters[member].room = 13;
  EXPECT_FALSE(SweepReaches(room, member));
  EXPECT_TRUE(SweepReaches(roomR, member));
  PutHero(33, 15, 6);
  gMonsters[member].room = kTileCorridor;
  EXPECT_FALSE(SweepReaches(roomR, member));
  EXPECT_FALSE(SweepReaches(doorway, door));

  // At the floor's last column the held ring folds back, the plain one does not.
  PutHero(56, 20, 6);
  const int past = PutMonster(24, 57, 20);
  EXPECT_FALSE(SweepReaches(ring, past));
  EXPECT_TRUE(SweepReaches(ringAny, past));

  std::vector<int> order;
  ForEachSwept(ringAny, [&](int s) { order.push_back(s); });
  EXPECT_EQ(order, std::vector<int>{past});
}

// ---- The handlers.

TEST_F(DefenceDiscs, TheTowerIsRefusedOnTheStairsAndOtherwiseStandsOnTheHerosCell) {
  gStairsGrid[GridIndex(15, 15)] = 1;
  EXPECT_EQ(Activate(200), 5);
  EXPECT_FALSE(Paid());
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gInTower, 0);
  EXPECT_EQ(Line(0), "ここには鉄塔を建てられない。");

  gStairsGrid[GridIndex(15, 15)] = 0;
  HoldHero(PutMonster(24, 16, 15));
  Activate(200);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gInTower, 1);
  EXPECT_EQ(gTowerX, 15);
  EXPECT_EQ(gTowerY, 15);
  EXPECT_EQ(gHeldBy, 0);
  EXPECT_EQ(Sounds(), std::vector<int>{188});
  EXPECT_EQ(Line(3), "鉄塔を建てた！");
}

TEST_F(DefenceDiscs, FixingInPlaceHoldsTheNeighboursAndWhenBoostedTheRoom) {
  // Nobody near: nothing happens and the hold (by a monster out of reach) stays.
  const int far = PutMonster(24, 25, 20);
  HoldHero(far);
  EXPECT_EQ(Activate(205), 10 + 20);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(Line(0), "しかし何も起こらなかった…");
  EXPECT_EQ(gHeldBy, far);
  EXPECT_EQ(gMonsters[far].stunTurns, 0);
  EXPECT_TRUE(Sounds().empty());

  const int near = PutMonster(24, 14, 16);
  gMonsters[near].sleep = 5;
  gMonsters[far].sleep = 5;
  Activate(205);
  EXPECT_EQ(gMonsters[near].sleep, 0);
  EXPECT_EQ(gMonsters[near].stunTurns, 99);
  EXPECT_EQ(gMonsters[far].stunTurns, 0);
  EXPECT_EQ(gHeldBy, 0);
  EXPECT_EQ(gHolderX, 0);
  EXPECT_EQ(Line(0), "その場所に固定するッ！");
  EXPECT_EQ(Sounds(), std::vector<int>{126});

  // Boosted, the room's members are fixed too, their sleep kept.
  gActivationBoost = 1;
  Activate(205);
  EXPECT_EQ(gMonsters[far].stunTurns, 99);
  EXPECT_EQ(gMonsters[far].sleep, 5);
}

TEST_F(DefenceDiscs, MeltingOpensTheWallsRoundTheHeroAndMidRoomOnlyLetsHimWalkThem) {
  EXPECT_LT(Activate(206), 10);  // no melting frames, only the wait for the key
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gHeroWallWalk, 1);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Line(0), "周囲がドロドロになってきた…");

  // In the room's top-left corner: the walls above and left of him melt.
  PutHero(10, 10, 6);
  gHeroWallWalk = 0;
  EXPECT_GE(Activate(206), 10);
  EXPECT_EQ(gHeroWallWalk, 1);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{9, 10}, {10, 9}, {9, 9}, {11, 9}, {9, 11}})
    EXPECT_NE(TileAt(x, y), kTileWall) << x << "," << y;
  EXPECT_EQ(TileAt(8, 10), kTileWall);
  EXPECT_EQ(Sounds(), std::vector<int>{123});
}

TEST_F(DefenceDiscs, TheGuardStanceTakesItsFiftySevenFramesThenTheVanishMessage) {
  EXPECT_EQ(Activate(208, 0, 2), 57);
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gHeroGuardTurns, 1);
  EXPECT_EQ(gGuardPose, 4);
  EXPECT_EQ(Sounds(), (std::vector<int>{125, 126}));

  // Used up: the stance still runs its frames, then the DISC vanishes.
  Activate(208, 0, 0);
  EXPECT_EQ(gInventoryCount, 0);
  EXPECT_EQ(Line(1), "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した");
  EXPECT_EQ(gDiscVanished, 0);
}

}  // namespace
