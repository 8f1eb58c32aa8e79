// The monsters' strikes, area attacks and spells: the shared wound, the blame
// rule of the reaching strikes, the discharge with the hero's counter, the
// frog on the magnet's line, the gases in a corridor and a room, the barrage,
// the blocking of exactly one turn of stun, the sleep gas, the time stop
// with the hero's counter, the charm and the shrinking. Every draw is
// scripted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "run/hub_state.h"
#include "monsters/ability_world.h"
#include "monsters/attack_phase.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_spells.h"

namespace {

using namespace ability_test;

// Strings several scripts into one. The parts must come in the order in which the ability asks for
// them, as with a choice draw followed by the tries at placing a monster.
std::vector<KitDraw> Join(std::vector<std::vector<KitDraw>> parts) {
  std::vector<KitDraw> d;
  for (const auto& p : parts) Add(d, p);
  return d;
}

// Clears the state that strikes and spells read or leave behind: time stops, shrinking, sleep,
// blindness, holds and pending events. Tests place the acting monster with Actor and run it with
// Use. Equipment and ailments set inside a test last until the test changes them, and several
// tests lean on that from one call to the next.
class Strikes : public AbilityArena {
 public:
  void SetUp() override {
    AbilityArena::SetUp();
    ClearItemPlaces();
    gDiscState.timeErased = 0;
    gDiscState.exemptMonsterSlot = 0;
    gHeroState.heroFrozenTurns = 0;
    gHeroState.heroGuardTurns = 0;
    gHeroState.heroProtected = 0;
    gHeroState.heroBlind = 0;
    gHeroState.heldBy = 0;
    gFloorState.floorLit = 0;
    gHeroState.heroSeesTraps = 0;
    gHeroState.timeStopTurns = 0;
    gHeroState.timeStopper = 0;
    gHeroState.heroTimeStop = 0;
    gHeroState.heroTimeStopTurns = 0;
    gHeroState.heroShrunk = 0;
    gHeroState.shrinkHpTaken = 0;
    gHeroState.shrinkerSlot = 0;
    gHeroState.heroAsleepTurns = 0;
    gHeroState.heroWideAwake = 0;
    gHubState.randomItemEvent = 0;
    gHeroState.heroChargedAttack = 0;
    gHubState.eventFlags[38] = 0;
    gHeroState.heroDodge = 0;
    gHeroState.heroParalysedTurns = 0;
    // 500 HP is enough to live through the strongest blow tested here, a discharge of 245.
    gHeroState.heroHp = gHeroState.heroMaxHp = 500;
  }
  // By default the actor stands in the hero's row, three cells to his right, and faces him. It
  // also becomes currentMonster, so the latest Actor call decides who acts.
  int Actor(int kind, int x = 18, int y = 15, int facing = 4) {
    const int slot = PutMonster(kind, x, y);
    gFloorState.monsters[slot].facing = static_cast<uint8_t>(facing);
    gFloorState.currentMonster = slot;
    return slot;
  }
  static void Use(const std::vector<KitDraw>& draws, int request = 1) { UseAbility(draws, request); }
};

TEST_F(Strikes, SharedWoundIsAQuarterOfItsHp) {
  struct Row {
    int hp, dealt, left;
  };
  // A quarter of 40 is 10, taken from both sides. A quarter of 3 would round down to 0, so at
  // least 1 is dealt. A monster with 1 HP still deals 1 but keeps its last point.
  for (const Row& r : std::vector<Row>{{3, 1, 2}, {1, 1, 1}, {40, 10, 30}}) {
    gHeroState.heroHp = 500;
    const int m = Actor(153);
    gFloorState.monsters[m].hp = r.hp;
    Use({{0, 7}});
    EXPECT_EQ(gHeroState.heroHp, 500 - r.dealt) << r.hp;
    EXPECT_EQ(gFloorState.monsters[m].hp, r.left) << r.hp;
  }
}

TEST_F(Strikes, ChainLashNeverBlamesTheReachingStrikeDoes) {
  // These two worn DISCs stay on for every row, so the difference in the outcome comes from the
  // kind of striker alone.
  gItemState.equippedShotKind = 416;
  gItemState.equippedAbilityKind = 130;
  struct Row {
    int kind;
    bool blamed;
    int cause;
  };
  for (const Row& r : std::vector<Row>{{168, false, 281}, {204, true, 0}, {123, true, 0}}) {
    // 60 + 16 = 76 against 5 HP, so each of the strikes would kill.
    gCatalogueState.monsterKinds[r.kind].attack = 60;
    gHeroState.heroHp = 5;
    gHeroState.deathCause = 0;
    const int striker = Actor(r.kind);
    gFloorState.monsters[striker].hp = 5000;  // it takes the blame and lives
    Use({{16, 32}});
    EXPECT_EQ(gHeroState.deathCause, r.cause) << r.kind;
    if (r.blamed) {
      // No death recorded: the blame went to the striker and the hero is
      // whole again.
      EXPECT_EQ(gHeroState.heroHp, gHeroState.heroMaxHp) << r.kind;
      // The blame costs the striker 999 HP. With 5000 it is left with 4001 and can still be
      // checked.
      EXPECT_EQ(gFloorState.monsters[striker].hp, 5000 - 999) << r.kind;
    } else {
      EXPECT_EQ(gHeroState.heroHp, 0) << r.kind;
    }
  }
}

TEST_F(Strikes, RecruitedStrikeHitsTwoCellsAheadOrIsSeenThrough) {
  const int striker = Actor(123, 20, 20, 6);
  gFloorState.monsters[striker].flags |= 0x1000000;
  const int target = PutMonster(2, 22, 20);
  // Only the cell two ahead counts: from x = 20 facing 6 that is 22, while the monster on 21 is
  // not the target. Request 5 does not stop the strike, since the striker is recruited.
  gFloorState.monsters[target].hp = 400;
  PutMonster(2, 21, 20);  // one between is passed over
  Use({{16, 32}}, 5);
  EXPECT_LT(gFloorState.monsters[target].hp, 400);
  EXPECT_EQ(gHeroState.heroHp, 500);
  gFloorState.monsters[striker].facing = 4;  // nothing two cells to the left
  Use({}, 5);
  EXPECT_EQ(Line(0), "追跡は………");
}

TEST_F(Strikes, DischargeHalvedAndCappedThenTheCounterLightsTheRoom) {
  struct Row {
    int level, ability, dealt;
  };
  // Level 1 deals 100 and each further level adds 5, so level 30 deals 100 + 29 * 5 = 245. Ability
  // 105 halves that, and the result is capped at 100: 50 at level 1, but 122 cut to 100 at level
  // 30. The last row leaves 105 equipped for the counter below.
  for (const Row& r : std::vector<Row>{{1, 0, 100}, {30, 0, 245}, {1, 105, 50}, {30, 105, 100}}) {
    gHeroState.heroHp = 500;
    gItemState.equippedAbilityKind = r.ability;
    const int m = Actor(162, 25, 20);
    gFloorState.monsters[m].level = r.level;
    Use({});
    EXPECT_EQ(gHeroState.heroHp, 500 - r.dealt) << r.level << " " << r.ability;
  }
  // The counter: the room lit, its monsters blinded, the mimic revealed, the
  // hold ended; a monster of another room is spared.
  EXPECT_EQ(gFloorState.floorLit, 1);
  EXPECT_EQ(gHeroState.heroSeesTraps, 1);
  // A second room, so that the counter can be seen to stop at the walls of the hero's own room.
  MakeRoom(2, 40, 10, 50, 20);
  gFloorState.floorLit = 0;
  const int mimic = PutMonster(97, 20, 12);
  gFloorState.monsters[mimic].invisible = 1;
  const int far = PutMonster(2, 45, 15);
  // The hold is by the mimic, which is one of the monsters the counter reaches.
  gHeroState.heldBy = mimic;
  Actor(162, 25, 20);
  Use({});
  EXPECT_EQ(gFloorState.monsters[mimic].blindTurns, 1);
  EXPECT_EQ(gFloorState.monsters[mimic].invisible, 0);
  EXPECT_EQ(gFloorState.monsters[far].blindTurns, 0);
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(gFloorState.floorLit, 1);
  // A hero left at 1 HP does not answer.
  gFloorState.floorLit = 0;
  // The halved discharge of a level 1 monster is 50, so 51 leaves exactly 1, the case in which no
  // counter follows.
  gHeroState.heroHp = 51;
  Actor(162, 25, 21);
  Use({});
  EXPECT_EQ(gHeroState.heroHp, 1);
  EXPECT_EQ(gFloorState.floorLit, 0);
}

TEST_F(Strikes, MagnetBurstsAFrogOnTheLineInsteadOfTheHero) {
  gFloorState.floorItemCount = 1;
  gFloorState.floorItems[1].kind = 650;
  gFloorState.floorItems[1].x = 17;
  gFloorState.floorItems[1].y = 15;
  // The item must be entered twice, in the item table and in the grid that maps its cell to its
  // index, or a search along the line would not find it. Cell 17 lies between the magnet on 19 and
  // the hero on 15.
  gFloorState.floorItemGrid[GridIndex(17, 15)] = 1;
  Actor(85, 19, 15);
  Use({{1, 2}});  // scissors
  // The frog has become item 652, so the second use finds nothing left to burst on the line and
  // goes through to the hero: 500 - 13 = 487.
  EXPECT_EQ(gFloorState.floorItems[1].kind, 652);
  EXPECT_EQ(gHeroState.heroHp, 500);
  EXPECT_EQ(Line(1), "ハサミが飛び出した！");
  // Without the frog the blades come out of the hero: 13 for scissors.
  Use({{1, 2}});
  EXPECT_EQ(gHeroState.heroHp, 487);
}

TEST_F(Strikes, GasHurtsTheRoomOrOnlyTheSpreadersNeighbours) {
  const int spreader = Actor(125, 20, 20);
  const int inRoom = PutMonster(2, 28, 24);
  const int beside = PutMonster(2, 21, 20);
  const int decoy = PutMonster(50, 12, 12);
  // Two monsters are to be spared for different reasons: the decoy through its slot here, the
  // friendly one through its flag 0x10 together with active ability 137.
  gDiscState.exemptMonsterSlot = decoy;
  const int friendly = PutMonster(2, 16, 15);
  gFloorState.monsters[friendly].flags |= 0x10;
  gItemState.abilityActive[137] = 1;
  for (int s : {inRoom, beside, decoy, friendly}) gFloorState.monsters[s].hp = 300;
  Use({});
  EXPECT_LT(gFloorState.monsters[inRoom].hp, 300);
  EXPECT_LT(gFloorState.monsters[beside].hp, 300);
  EXPECT_EQ(gFloorState.monsters[decoy].hp, 300);
  EXPECT_EQ(gFloorState.monsters[friendly].hp, 300);
  // The spreader is not hurt by its own gas, so it still has the full HP of its kind.
  EXPECT_EQ(gFloorState.monsters[spreader].hp, gCatalogueState.monsterKinds[125].maxHp);
  EXPECT_EQ(gHeroState.heroHp, 480);
  // The hero in a corridor: only the spreader's neighbours; item 408 halves.
  gFloorState.monsters[inRoom].hp = gFloorState.monsters[beside].hp = 300;
  gFloorState.tileMap[GridIndex(9, 15)] = kTileCorridor;
  // Where the hero stands decides the reach. In a room the gas covers it all, but from a corridor
  // it reaches only cells next to the spreader on (20, 20): 21 is hit, (28, 24) is not. The hero
  // suffers either way, 20 at first and 10 with item 408, so 480 becomes 470.
  PutHero(9, 15, 6);
  gItemState.equippedShotKind = 408;
  Use({});
  EXPECT_EQ(gFloorState.monsters[inRoom].hp, 300);
  EXPECT_LT(gFloorState.monsters[beside].hp, 300);
  EXPECT_EQ(gHeroState.heroHp, 470);
}

TEST_F(Strikes, ExactlyOneTurnOfStunHoldsTheGasBackTwoDoNot) {
  const int m = Actor(98, 20, 20);
  // The block matches the value 1 exactly, so it is not a general test for being stunned. With 2
  // turns left the gas comes out and costs the usual 20.
  gFloorState.monsters[m].stunTurns = 1;
  Use({});
  EXPECT_EQ(gHeroState.heroHp, 500);
  gFloorState.monsters[m].stunTurns = 2;
  Use({});
  EXPECT_EQ(gHeroState.heroHp, 480);
  // The same for the time stop, with confusion.
  const int stopper = Actor(128, 22, 22);
  gFloorState.monsters[stopper].confusedTurns = 1;
  Use({});
  EXPECT_EQ(gHeroState.timeStopTurns, 0);
  // A blocked time stop still uses up its request, so it does not go off later by itself.
  EXPECT_EQ(gFloorState.monsters[stopper].specialRequest, 0);
  gFloorState.monsters[stopper].confusedTurns = 2;
  Use({});
  EXPECT_EQ(gHeroState.timeStopTurns, 4);
}

// The plane's picture starts a pass of its own every ten frames of the
// barrage's 80-frame flight (a side, then a point along it: here from the
// right).
std::vector<KitDraw> PlanePasses() {
  std::vector<KitDraw> d;
  // 80 frames at one pass every ten make eight passes, and each pass takes two draws. These 16
  // draws come before any target is chosen, so a barrage script has to start with them.
  for (int i = 0; i < 8; ++i) {
    d.push_back({0, 7});
    d.push_back({100, 279});
  }
  return d;
}

TEST_F(Strikes, BarrageSparesItsKindsHitsTenOnceAndOnlyOnce) {
  const int plane = Actor(169, 20, 20);
  std::vector<int> victims;
  // Eleven possible victims for ten hits, so that one is left over to show the limit.
  for (int i = 0; i < 11; ++i) victims.push_back(PutMonster(2, 11 + i, 24));
  const int spared = PutMonster(152, 11, 22);
  for (int s : victims) gFloorState.monsters[s].hp = 300;
  gFloorState.monsters[spared].hp = 300;
  const int top = gFloorState.monsterCount;
  std::vector<KitDraw> draws = PlanePasses();
  // The first three picks are refused without a damage draw: the plane itself, the kind it spares
  // and slot 0. Only then is a victim accepted, followed by its damage draw.
  Add(draws, {{plane, top}, {spared, top}, {0, top}, {victims[0], top}, {0, 4}});
  draws.push_back({victims[0], top});  // already hit
  // Nine more victims, each with a slot draw and a damage draw. Together with victims[0] that
  // makes ten, so victims[10] is never reached. The remainder i % 5 runs through all the damage
  // results from 0 to 4.
  for (int i = 1; i < 10; ++i) {
    draws.push_back({victims[i], top});
    draws.push_back({i % 5, 4});
  }
  Use(draws);
  EXPECT_EQ(gFloorState.monsters[victims[0]].hp, 300 - 48);
  EXPECT_EQ(gFloorState.monsters[victims[10]].hp, 300);
  EXPECT_EQ(gFloorState.monsters[spared].hp, 300);
  EXPECT_EQ(gHeroState.heroHp, 500 - 48);
  // kindParam set to 1 records that this plane has had its barrage, which is why the second use
  // needs no draws and does no harm.
  EXPECT_EQ(gFloorState.monsters[plane].kindParam, 1);
  Use({});  // once per monster
  EXPECT_EQ(gHeroState.heroHp, 500 - 48);
}

TEST_F(Strikes, BarrageWithNoOtherMonsterGivesUpAfterAHundredDraws) {
  Actor(169, 20, 20);
  std::vector<KitDraw> draws = PlanePasses();
  // The plane is alone in slot 1, so every pick falls on itself and is refused. Without a limit of
  // a hundred tries the search would never end.
  Add(draws, std::vector<KitDraw>(100, KitDraw{1, 1}));
  gItemState.equippedAbilityKind = 125;
  Use(draws);
  EXPECT_EQ(gHeroState.heroHp, 500 - 4);  // 48 / 10
}

TEST_F(Strikes, WallStrikeMissesOnZeroAndOnADodgedTwoOrThree) {
  gCatalogueState.monsterKinds[157].attack = 14;
  struct Row {
    int dodge, r, area;
    std::vector<KitDraw> blow;
    bool hits;
  };
  // A 0 misses and other results land. With the dodge a 2 is a miss as well, but 4 still lands. In
  // area 99 even the 0 lands. A miss asks for no damage draw, so its blow list is empty.
  const std::vector<Row> rows = {
      {0, 0, 2, {}, false},
      {0, 5, 2, {{16, 32}}, true},
      {1, 2, 2, {}, false},          // dodged
      {1, 4, 2, {{16, 32}}, true},   // a dodge only turns 2 and 3
      {0, 0, 99, {{16, 32}}, true},  // in the puzzle area it always lands
  };
  for (const Row& row : rows) {
    gHeroState.heroHp = 500;
    gHeroState.heroDodge = static_cast<uint8_t>(row.dodge);
    gHeroState.area = row.area;
    Actor(157, 25, 20);
    std::vector<KitDraw> draws = {{row.r, 7}};
    Add(draws, row.blow);
    Use(draws);
    EXPECT_EQ(gHeroState.heroHp < 500, row.hits) << row.dodge << " " << row.r << " " << row.area;
    EXPECT_EQ(gMonsterState.dodgeShown, 0);
  }
}

TEST_F(Strikes, SwarmBlindsThenHurtsTheBlindAndShotItem413TurnsIt) {
  Actor(182, 25, 20);
  // The calls build on each other. The first only blinds, the second finds the hero blind and
  // takes 10, and with shot item 413 worn the third takes nothing although he is still blind.
  Use({{3, 4}});
  EXPECT_EQ(gHeroState.heroBlind, 1);
  EXPECT_EQ(gHeroState.heroHp, 500);
  Use({{0, 4}});
  EXPECT_EQ(gHeroState.heroHp, 490);
  gItemState.equippedShotKind = 413;
  Use({{1, 4}});
  EXPECT_EQ(gHeroState.heroHp, 490);
}

// ---- Spells -------------------------------------------------------------------------

TEST_F(Strikes, AgeingFogLowersSpiritUnlessADiscProtects) {
  struct Row {
    int ability207, abilityKind, shotKind, spirit, after;
  };
  // The first two rows have no protection: spirit falls by one but stops at 0. The others each try
  // one protection alone: active ability 207, ability kind 202 and shot kind 404. The monster's
  // move is spent in all of them, protected or not.
  const std::vector<Row> rows = {
      {0, 0, 0, 5, 4}, {0, 0, 0, 0, 0},  // never below 0
      {1, 0, 0, 5, 5}, {0, 202, 0, 5, 5}, {0, 0, 404, 5, 5},
  };
  for (const Row& r : rows) {
    gItemState.abilityActive[207] = static_cast<uint8_t>(r.ability207);
    gItemState.equippedAbilityKind = r.abilityKind;
    gItemState.equippedShotKind = r.shotKind;
    gHeroState.heroSpirit = r.spirit;
    const int m = Actor(63, 25, 20);
    Use({});
    EXPECT_EQ(gHeroState.heroSpirit, r.after);
    EXPECT_EQ(gFloorState.monsters[m].moved, 1);
  }
  // Asleep, it only forgets its request.
  gHeroState.heroSpirit = 5;
  const int m = Actor(63, 25, 21);
  gFloorState.monsters[m].sleep = 2;
  Use({});
  EXPECT_EQ(gHeroState.heroSpirit, 5);
  EXPECT_EQ(gFloorState.monsters[m].specialRequest, 0);
}

TEST_F(Strikes, LaughingBindParalysesUnlessAlreadyParalysedOrBlindForOneTurn) {
  const int m = Actor(168, 25, 20);
  Use({}, 2);
  EXPECT_EQ(gHeroState.heroParalysedTurns, 7);
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵを恐怖で呪縛した！"));
  // An existing paralysis is not renewed: 3 turns stay 3 and do not go up to 7. It is then set
  // back to 0, so that in the last case only the blindness can be what stops the spell.
  gHeroState.heroParalysedTurns = 3;
  Use({}, 2);
  EXPECT_EQ(gHeroState.heroParalysedTurns, 3);
  gHeroState.heroParalysedTurns = 0;
  gFloorState.monsters[m].blindTurns = 1;
  Use({}, 2);
  EXPECT_EQ(gHeroState.heroParalysedTurns, 0);
}

TEST_F(Strikes, SleepGasPrecedenceAndOnce) {
  struct Row {
    int wideAwake, disc;
    int asleep;
    const char* line0;
  };
  // Being wide awake is checked before the DISC, so with both present the first message wins.
  // Without either the hero falls asleep.
  const std::vector<Row> rows = {
      {1, 1, 0, "10時間熟睡した気分になっていて"},
      {0, 1, 0, "装備DISCの効果によって"},
      {0, 0, 1, "ウジュウジュウジュウジュ"},
  };
  for (const Row& r : rows) {
    gHeroState.heroWideAwake = r.wideAwake;
    gItemState.abilityActive[351] = static_cast<uint8_t>(r.disc);
    // A new monster for each row, because the gas marks its spreader as spent through kindParam
    // even when the hero resists.
    const int m = Actor(205);
    Use({});
    EXPECT_EQ(gHeroState.heroAsleepTurns, r.asleep) << r.line0;
    EXPECT_EQ(Line(0), r.line0);
    EXPECT_EQ(gFloorState.monsters[m].kindParam, 1);
  }
}

TEST_F(Strikes, TimeStopLengthsClearEveryPlanAndTheHerosCounter) {
  struct Row {
    int kind;
    std::vector<KitDraw> draws;
    int turns;
  };
  // Kinds 113 and 171 stop time for 7 turns and 128 for 4, all without a draw. For 114 and 203 the
  // length is 8 plus the draw, so 0 gives 8 and 2 gives 10. For 167 the draw of 1 chooses the time
  // stop over the charm.
  const std::vector<Row> rows = {
      {113, {}, 7}, {171, {}, 7}, {114, {{0, 2}}, 8}, {203, {{2, 2}}, 10}, {128, {}, 4}, {167, {{1, 1}}, 4},
  };
  for (const Row& r : rows) {
    gHeroState.timeStopTurns = 0;
    const int stopper = Actor(r.kind, 25, 20);
    const int other = PutMonster(2, 16, 15);
    gFloorState.monsters[other].turnAction = 1;
    gFloorState.monsters[other].specialRequest = 1;
    Use(r.draws);
    EXPECT_EQ(gHeroState.timeStopTurns, r.turns) << r.kind;
    EXPECT_EQ(gHeroState.timeStopper, stopper);
    EXPECT_EQ(gFloorState.monsters[other].turnAction, 0);
    EXPECT_EQ(gFloorState.monsters[other].specialRequest, 0);
  }
  // The hero's counter with ability DISC 100.
  gItemState.equippedAbilityKind = 100;
  // The hold is set so that the counter can be seen to end it. The monster's time stop does not
  // survive either: its turns and its stopper go back to 0 while the hero's own stop begins.
  gHeroState.heldBy = 3;
  Actor(128, 26, 20);
  Use({});
  EXPECT_EQ(gHeroState.timeStopTurns, 0);
  EXPECT_EQ(gHeroState.timeStopper, 0);
  EXPECT_EQ(gHeroState.heroTimeStop, 1);
  EXPECT_EQ(gHeroState.heroTimeStopMode, 1);
  EXPECT_EQ(gHubState.eventFlags[38], 1);
  EXPECT_EQ(gHeroState.heldBy, 0);
}

TEST_F(Strikes, TimeStopInTheAttackPhaseLeavesLaterSlotsIdle) {
  // The stopper is placed before the biter so that its slot comes up first in the phase. Its time
  // stop lasts 8 + 1 = 9 turns and wipes the biter's planned attack before that slot is reached.
  const int stopper = Actor(114, 25, 20);
  gFloorState.monsters[stopper].specialRequest = 1;
  const int biter = PutMonster(2, 16, 15);
  gFloorState.monsters[biter].turnAction = 1;
  KitScriptRand({{1, 2}});  // 9 turns; the biter draws nothing
  RunMonsterAttackPhase();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.timeStopTurns, 9);
  EXPECT_EQ(gHeroState.heroHp, 500);
}

TEST_F(Strikes, CharmIsBlockedByLifeEnergyOrAPendingEvent) {
  gHeroState.heroChargedAttack = 1;
  Actor(167);
  Use({{0, 1}});
  EXPECT_EQ(gHubState.randomItemEvent, 0);
  gHeroState.heroChargedAttack = 0;
  gHubState.randomItemEvent = 1;
  // The pending event already reads 1, so it cannot show whether the charm worked. The binder slot
  // is cleared to serve as the sign instead.
  gMonsterState.binderSlot = 0;
  Use({{0, 1}});
  EXPECT_EQ(gMonsterState.binderSlot, 0);
  gHubState.randomItemEvent = 0;
  const int m = Actor(167, 18, 16);
  Use({{0, 1}});
  EXPECT_EQ(gHubState.randomItemEvent, 1);
  EXPECT_EQ(gMonsterState.binderSlot, m);
}

TEST_F(Strikes, ShrinkHalvesTheMaximumAndKeepsTheRest) {
  gHeroState.heroMaxHp = 57;
  gHeroState.heroHp = 40;
  Actor(194);
  Use(Join({{{0, 1}}, BesideHero()}));
  // 57 halves to 28 with the fraction dropped. The 29 taken away is stored, so that 28 + 29 gives
  // back the old maximum. HP of 40 is cut to the new maximum, while the 20 further down already
  // fits under it.
  EXPECT_EQ(gHeroState.heroMaxHp, 28);
  EXPECT_EQ(gHeroState.shrinkHpTaken, 29);
  EXPECT_EQ(gHeroState.heroHp, 28);
  EXPECT_EQ(gHeroState.heroShrunk, 1);
  EXPECT_EQ(gFloorState.monsters[gHeroState.shrinkerSlot].kind, 195);
  // A lower HP is kept.
  gHeroState.heroShrunk = 0;
  gHeroState.heroMaxHp = 57;
  gHeroState.heroHp = 20;
  Actor(194, 18, 16);
  Use(Join({{{0, 1}}, BesideHero(2)}));
  EXPECT_EQ(gHeroState.heroHp, 20);
  EXPECT_EQ(gHeroState.heroMaxHp, 28);
}

TEST_F(Strikes, ShrinkWithoutRoomOrAtOneHpLeavesTheHero) {
  gHeroState.heroMaxHp = gHeroState.heroHp = 57;
  BoxInHero();
  Actor(194, 20, 20);
  // With the cells round the hero blocked, the hundred tries to place the new stand all fail.
  // Nothing about the hero may change then, so the halving must depend on a place being found.
  Use(Join({{{0, 1}}, Misses(100)}));
  EXPECT_EQ(gHeroState.heroMaxHp, 57);
  EXPECT_EQ(gHeroState.heroShrunk, 0);
  EXPECT_EQ(Line(3), "しかしスタンドを出せなかった…");
  // Half of a maximum of 1 would be 0, so the spell is refused at this point.
  gHeroState.heroMaxHp = gHeroState.heroHp = 1;
  Use({});  // refused before its draw
  EXPECT_EQ(gHeroState.heroMaxHp, 1);
  EXPECT_EQ(gHeroState.heroHp, 1);
}

}  // namespace
