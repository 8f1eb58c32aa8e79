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
#include "effects/effect_rows_first.h"
#include "effects/effect_rows_last.h"
#include "stage/effects_state.h"
#include "stage/render_state.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/held_states.h"
#include "discs/disc_handler_fixture.h"
#include "support/fight_world.h"

namespace {

using fight_test::Line;
using fight_test::MakeRoom;
using fight_test::PutHero;
using fight_test::PutMonster;

using disc_test::Sounds;
using DefenceDiscs = disc_test::DiscHandlers;

// ---- The sweeps.

TEST_F(DefenceDiscs, EachSweepTestReachesItsOwnMonsters) {
  MakeRoom(kTileCorridor, 31, 15, 35, 15);  // a corridor leaving the room's right side
  // Each monster stands where only some of the sweeps can find it: this one shares the hero's room
  // but is ten columns away, the next is on the corridor tile one column past the room's right
  // edge, and the one on (16, 16) touches him diagonally.
  const int member = PutMonster(24, 25, 20);
  const int door = PutMonster(24, 31, 15);
  const int beside = PutMonster(24, 16, 16);
  const int gone = PutMonster(24, 14, 14);
  gFloorState.monsters[gone].kind = 0;  // a record left behind by a monster that is gone
  const int figure = PutMonster(24, 20, 22);
  // The figure is marked by its slot and not by its kind, which is 24 like the others, so the two
  // figure cases below differ only in membersSkipFigure.
  gDiscState.exemptMonsterSlot = figure;

  // Each sweep turns on a single way of reaching a monster, so a failing case points at that way
  // alone.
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
  // The door monster is no member because its cell is corridor, although it touches the room. The
  // last case shows that ringAnySlot accepts a left-behind record but still not a slot beyond
  // monsterCount.
  const std::vector<Case> cases = {
      {"member", room, member, true},          {"member, variant R", roomR, member, true},
      {"member on the ring", ring, member, false}, {"doorway", doorway, door, true},
      {"doorway as member", room, door, false}, {"ring", ring, beside, true},
      {"gone on the ring", ring, gone, false},  {"gone, any slot", ringAny, gone, true},
      {"figure as member", room, figure, true}, {"figure skipped", roomNoFigure, figure, false},
      {"slot past the count", ringAny, gFloorState.monsterCount + 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SweepReaches(c.sweep, c.slot), c.reached) << c.what;

  // Variant R also reaches from ground that is neither room nor corridor;
  // a corridor reaches no member at all.
  gHeroState.heroRoom = 13;
  // The hero and the monster now share the number 13 without either having moved. kRoom refuses
  // that shared number and kNotCorridor accepts it.
  gFloorState.monsters[member].room = 13;
  EXPECT_FALSE(SweepReaches(room, member));
  EXPECT_TRUE(SweepReaches(roomR, member));
  PutHero(33, 15, 6);
  // The monster gets the corridor's number too, so both match, and the sweep must still refuse it:
  // a shared corridor number does not make a member. The doorway sweep finds nothing either once
  // the hero himself is in the corridor.
  gFloorState.monsters[member].room = kTileCorridor;
  EXPECT_FALSE(SweepReaches(roomR, member));
  EXPECT_FALSE(SweepReaches(doorway, door));

  // At the floor's last column the held ring folds back, the plain one does not.
  PutHero(56, 20, 6);
  const int past = PutMonster(24, 57, 20);
  EXPECT_FALSE(SweepReaches(ring, past));
  EXPECT_TRUE(SweepReaches(ringAny, past));

  std::vector<int> order;
  // ringAny takes records of any kind within one cell, so the list has a single entry only because
  // the other monsters, between columns 14 and 31, are far from the hero on (56, 20).
  ForEachSwept(ringAny, [&](int s) { order.push_back(s); });
  EXPECT_EQ(order, std::vector<int>{past});
}

// ---- The handlers.

TEST_F(DefenceDiscs, TheTowerIsRefusedOnTheStairsAndOtherwiseStandsOnTheHerosCell) {
  gFloorState.stairsGrid[GridIndex(15, 15)] = 1;
  EXPECT_EQ(Activate(200), 5);
  EXPECT_FALSE(Paid());
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gHeroState.inTower, 0);
  EXPECT_EQ(Line(0), "ここには鉄塔を建てられない。");

  gFloorState.stairsGrid[GridIndex(15, 15)] = 0;
  // The hold is set up so that the check on heldBy below proves that building the tower frees him.
  HoldHero(PutMonster(24, 16, 15));
  Activate(200);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gHeroState.inTower, 1);
  EXPECT_EQ(gHeroState.towerX, 15);
  EXPECT_EQ(gHeroState.towerY, 15);
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(Sounds(), std::vector<int>{188});
  EXPECT_EQ(Line(3), "鉄塔を建てた！");
}

TEST_F(DefenceDiscs, TheHeatAndColdGuardEndsOnlyAnIceHoldersGrip) {
  // The recording has to start before the activation, since the step counter is back at 0 by the
  // time the handler returns.
  fight_test::RecordOverlayFrames({gEffectState.guardFxStep});
  const int holder = PutMonster(24, 16, 15);
  HoldHero(holder);
  Activate(201);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gHeroState.coldFireResist, 1);
  // The holder is of kind 24 here, so the grip survives. Further down the same slot becomes kind
  // 78 with the hold still on, which leaves the kind as the only thing that can end it.
  EXPECT_EQ(gHeroState.heldBy, holder);
  EXPECT_EQ(Line(3), "このフロアで熱と冷気に強くなった！");
  EXPECT_EQ(Sounds(), std::vector<int>{123});
  // The guard's picture cycles 1..6 over 19 frames, the hero hidden meanwhile.
  const auto& frames = fight_test::RecordedFrames();
  ASSERT_GE(frames.size(), 19u);
  // 19 frames are three full rounds of the six steps and the first step of a fourth. Only this
  // opening stretch is compared; frames recorded after it are left open.
  const std::vector<fight_test::OverlayFrame> first(frames.begin(), frames.begin() + 19);
  EXPECT_EQ(first, fight_test::Frames(1, {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6, 1}));
  EXPECT_EQ(gHeroState.heroHidden, 0);
  EXPECT_EQ(gEffectState.guardFxStep, 0);

  gFloorState.monsters[holder].kind = 78;
  Activate(201);
  EXPECT_EQ(gHeroState.heldBy, 0);
}

// The hero is in the corridor, so no room member or doorway monster can be swept. The holder next
// to him is the one the unboosted DISC reaches; the boost then takes in all three, wherever they
// stand.
TEST_F(DefenceDiscs, TheDeepFreezeReachesACorridorHolderAndWhenBoostedTheWholeFloor) {
  MakeRoom(kTileCorridor, 31, 15, 40, 15);
  PutHero(33, 15, 6);
  const int holder = PutMonster(24, 34, 15);
  const int roomer = PutMonster(24, 20, 20);
  const int door = PutMonster(24, 31, 16);  // not the hero's room: he stands in the corridor
  gFloorState.monsters[holder].sleep = 4;
  HoldHero(holder);
  EXPECT_EQ(Activate(202), 20 + 10);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  // Freezing ends the sleep and puts the stun in its place, and with the holder frozen the grip is
  // gone as well.
  EXPECT_EQ(gFloorState.monsters[holder].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[holder].stunTurns, 1);
  EXPECT_EQ(gFloorState.monsters[roomer].stunTurns, 0);
  EXPECT_EQ(gFloorState.monsters[door].stunTurns, 0);
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(gRenderState.screenTintOn, 0);
  EXPECT_EQ(Sounds(), std::vector<int>{126});

  gDiscState.activationBoost = 1;
  Activate(202);
  // The holder already read 1 after the first run and reads 1 again, so a second freeze sets the
  // value and does not add to it.
  for (int s : {holder, roomer, door}) EXPECT_EQ(gFloorState.monsters[s].stunTurns, 1) << s;
}

// The first run reaches the neighbour and the far member of room 1 but not the monster in room 2.
// The hero and that monster then swap rooms, which leaves nobody near him for the second run.
TEST_F(DefenceDiscs, TheAgingGasWeakensTheSweptMonstersAndWhenBoostedTheWholeFloor) {
  const int beside = PutMonster(24, 16, 15);
  const int member = PutMonster(24, 25, 20);
  MakeRoom(2, 40, 10, 45, 15);
  const int elsewhere = PutMonster(24, 42, 12);
  fight_test::RecordOverlayFrames({gEffectState.agingGasFxStep});
  Activate(207);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gFloorState.monsters[beside].attackBonus, -5);
  EXPECT_EQ(gFloorState.monsters[member].attackBonus, -5);
  EXPECT_EQ(gFloorState.monsters[elsewhere].attackBonus, 0);
  EXPECT_EQ(Line(3), "近くにいる敵は急激に老化して");
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_EQ(Sounds(), std::vector<int>{161});
  std::vector<int> steps;
  for (int v = 1; v <= 30; ++v) steps.push_back(v);
  const auto& frames = fight_test::RecordedFrames();
  ASSERT_GE(frames.size(), 30u);
  EXPECT_EQ(std::vector<fight_test::OverlayFrame>(frames.begin(), frames.begin() + 30), fight_test::Frames(1, steps));

  // Nobody near: only the cry. Boosted: every monster, and the floor-wide lines.
  PutHero(43, 14, 6);
  gFloorState.monsters[elsewhere].x = 12;
  gFloorState.monsters[elsewhere].y = 24;
  // The room number is stored in the record apart from the position, so it has to be changed by
  // hand together with x and y.
  gFloorState.monsters[elsewhere].room = 1;
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  Activate(207);
  EXPECT_EQ(Line(3), "");
  gDiscState.activationBoost = 1;
  Activate(207);
  EXPECT_EQ(gFloorState.monsters[elsewhere].attackBonus, -5);
  // The weakening adds up: -5 from the first run, nothing from the second, which did not reach
  // this monster, and another -5 from the boosted one.
  EXPECT_EQ(gFloorState.monsters[member].attackBonus, -10);
  EXPECT_EQ(Line(4), "急激に老化して攻撃力が下がった！");
}

TEST_F(DefenceDiscs, SandBlindsTheNeighboursButTheLeftFigureThenWarpsTheHero) {
  // The second room is where the warp lands: the scripted draws below give column 42 and row 12, a
  // cell inside it.
  MakeRoom(2, 40, 10, 45, 15);
  struct Case {
    int kind;
    bool blinded;
  };
  for (const Case& c : std::vector<Case>{{50, false}, {24, true}}) {
    SCOPED_TRACE(c.kind);
    PutHero(15, 15, 6);
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    // The recorded sounds pile up over the passes of the loop, and the exact comparison below
    // needs those of this pass alone.
    Sounds().clear();
    const int beside = PutMonster(c.kind, 14, 14);
    const int far = PutMonster(24, 20, 20);
    HoldHero(beside);
    fight_test::RecordOverlayFrames({gEffectState.sandBlindFxStep, gEffectState.rideFxStep});
    // Each pair is the value to hand out and the bound the code must ask for, the column first and
    // then the row. DrawsUsedUp then confirms that the warp took the first cell offered.
    KitScriptRand({{42, 55}, {12, 36}});
    Activate(203);
    EXPECT_TRUE(fight_test::DrawsUsedUp());
    EXPECT_TRUE(Paid());
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(gFloorState.monsters[beside].blindTurns, c.blinded ? 1 : 0);
    EXPECT_EQ(gFloorState.monsters[far].blindTurns, 0);
    EXPECT_EQ(gHeroState.heroX, 42);
    EXPECT_EQ(gHeroState.heroY, 12);
    EXPECT_EQ(gHeroState.heldBy, 0);  // the warp lets go of him in any case
    // The sand line whoever stood there, the figure included.
    EXPECT_EQ(Line(3), "周りの敵は目に砂が入って");
    EXPECT_EQ(Sounds(), (std::vector<int>{173, 153, 217}));  // 217: the warp
    // 86 frames of the sand, three rounds of the ride's five steps in them.
    std::vector<int> ride;
    int sand = 0;
    // The triggers come in the order they were given to RecordOverlayFrames: 0 is the sand, 1 the
    // ride. Ride frames at step 0 are dropped, so the list holds just the 15 frames that show a
    // step.
    for (const auto& f : fight_test::RecordedFrames()) {
      if (f.triggers[0] == 1) ++sand;
      if (f.triggers[1] != 0) ride.push_back(f.triggers[1]);
    }
    EXPECT_EQ(sand, 86);
    EXPECT_EQ(ride, (std::vector<int>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
    EXPECT_EQ(gHeroState.heroHidden, 0);
    EXPECT_EQ(gEffectState.heroRiseShown, 0);
    EXPECT_EQ(gEffectState.overlaySelector, 0);
  }
}

TEST_F(DefenceDiscs, TheDetonatingDiscBlowsUpInTheHerosHandsAndAtOneHpKillsHimButGoesOn) {
  // strnlen keeps the read inside the name field even when the name fills it with no terminating
  // zero.
  const std::string name(ItemKindAt(204).name, strnlen(ItemKindAt(204).name, sizeof ItemKindAt(204).name));
  struct Case {
    int hp;
    int left;
    int cause;
  };
  // With 3 HP the hero is left with 2 and no cause of death is set. With 1 HP he drops to 0 and
  // the cause is recorded, yet the DISC is still paid and the turn still ends.
  for (const Case& c : std::vector<Case>{{3, 2, 0}, {1, 0, kBombTankDeathCause}}) {
    SCOPED_TRACE(c.hp);
    gHeroState.heroHp = c.hp;
    gHeroState.deathCause = 0;
    // Cleared in each pass so that the 15s checked below must come from this pass's explosion.
    gHeroState.blastX = gHeroState.blastY = 0;
    Sounds().clear();
    const int beside = PutMonster(24, 16, 16);
    const int away = PutMonster(24, 18, 15);
    Activate(204);
    EXPECT_TRUE(Paid());
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(gHeroState.heroHp, c.left);
    EXPECT_EQ(gHeroState.deathCause, c.cause);
    EXPECT_EQ(gFloorState.monsters[beside].kind, 0);
    EXPECT_NE(gFloorState.monsters[away].kind, 0);
    EXPECT_EQ(gHeroState.blastX, 15);
    EXPECT_EQ(gHeroState.blastY, 15);
    // The work line holds at most kMessageWorkLineBytes - 1 bytes of text, so the expected
    // sentence is cut at the same byte count, which for a long name can fall inside a character.
    EXPECT_EQ(std::string(gHeroState.messageWorkLine), (name + "が爆発した！").substr(0, kMessageWorkLineBytes - 1));
    // The size is asserted first because the next two lines index the list. Sounds after the
    // second are not checked.
    ASSERT_GE(Sounds().size(), 2u);
    EXPECT_EQ(Sounds()[0], 165);
    EXPECT_EQ(Sounds()[1], 180);
  }
}

TEST_F(DefenceDiscs, FixingInPlaceHoldsTheNeighboursAndWhenBoostedTheRoom) {
  // Nobody near: nothing happens and the hold (by a monster out of reach) stays.
  const int far = PutMonster(24, 25, 20);
  HoldHero(far);
  EXPECT_EQ(Activate(205), 10 + 20);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(Line(0), "しかし何も起こらなかった…");
  EXPECT_EQ(gHeroState.heldBy, far);
  EXPECT_EQ(gFloorState.monsters[far].stunTurns, 0);
  EXPECT_TRUE(Sounds().empty());

  const int near = PutMonster(24, 14, 16);
  gFloorState.monsters[near].sleep = 5;
  gFloorState.monsters[far].sleep = 5;
  Activate(205);
  EXPECT_EQ(gFloorState.monsters[near].sleep, 0);
  // The neighbour is woken and fixed for 99 turns, while the monster on (25, 20) is out of reach
  // and stays untouched.
  EXPECT_EQ(gFloorState.monsters[near].stunTurns, 99);
  EXPECT_EQ(gFloorState.monsters[far].stunTurns, 0);
  // The holder is the far monster, which was not fixed itself: finding one neighbour is enough to
  // end the hold, whoever has it.
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(gHeroState.holderX, 0);
  EXPECT_EQ(Line(0), "その場所に固定するッ！");
  EXPECT_EQ(Sounds(), std::vector<int>{126});

  // Boosted, the room's members are fixed too, their sleep kept.
  gDiscState.activationBoost = 1;
  Activate(205);
  EXPECT_EQ(gFloorState.monsters[far].stunTurns, 99);
  EXPECT_EQ(gFloorState.monsters[far].sleep, 5);
}

TEST_F(DefenceDiscs, MeltingOpensTheWallsRoundTheHeroAndMidRoomOnlyLetsHimWalkThem) {
  // In the middle of the room no wall touches the hero, so there is nothing to melt and no sound,
  // but he still gains the wall walk and the DISC is paid.
  EXPECT_LT(Activate(206), 10);  // no melting frames, only the wait for the key
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gHeroState.heroWallWalk, 1);
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(Line(0), "周囲がドロドロになってきた…");

  // In the room's top-left corner: the walls above and left of him melt.
  PutHero(10, 10, 6);
  // Reset because the first activation left it at 1, which would make the next check pass without
  // proof.
  gHeroState.heroWallWalk = 0;
  EXPECT_GE(Activate(206), 10);
  EXPECT_EQ(gHeroState.heroWallWalk, 1);
  // The room begins at column 10 and row 10, so these are the five wall cells among the corner's
  // eight neighbours. The wall on (8, 10) is two columns away and must stay.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{9, 10}, {10, 9}, {9, 9}, {11, 9}, {9, 11}})
    EXPECT_NE(TileAt(x, y), kTileWall) << x << "," << y;
  EXPECT_EQ(TileAt(8, 10), kTileWall);
  EXPECT_EQ(Sounds(), std::vector<int>{123});
}

TEST_F(DefenceDiscs, TheGuardStanceTakesItsFiftySevenFramesThenTheVanishMessage) {
  EXPECT_EQ(Activate(208, 0, 2), 57);
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gHeroState.heroGuardTurns, 1);
  EXPECT_EQ(gHeroState.guardPose, 4);
  EXPECT_EQ(Sounds(), (std::vector<int>{125, 126}));

  // Used up: the stance still runs its frames, then the DISC vanishes.
  Activate(208, 0, 0);
  // The bag held this one DISC, so a count of 0 means it was removed. The message has been given
  // by then and discVanished is back at 0 when the activation returns.
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(Line(1), "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した");
  EXPECT_EQ(gDiscState.discVanished, 0);
}

}  // namespace
