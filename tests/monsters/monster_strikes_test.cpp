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
#include "hub/hub_state.h"
#include "monsters/ability_world.h"
#include "monsters/attack_phase.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_spells.h"

namespace {

using namespace ability_test;

std::vector<KitDraw> Join(std::vector<std::vector<KitDraw>> parts) {
  std::vector<KitDraw> d;
  for (const auto& p : parts) Add(d, p);
  return d;
}

class Strikes : public AbilityArena {
 public:
  void SetUp() override {
    AbilityArena::SetUp();
    ClearItemPlaces();
    gTimeErased = 0;
    gExemptMonsterSlot = 0;
    gHeroFrozenTurns = 0;
    gHeroGuardTurns = 0;
    gHeroProtected = 0;
    gHeroBlind = 0;
    gHeldBy = 0;
    gFloorLit = 0;
    gHeroSeesTraps = 0;
    gTimeStopTurns = 0;
    gTimeStopper = 0;
    gHeroTimeStop = 0;
    gHeroTimeStopTurns = 0;
    gHeroShrunk = 0;
    gShrinkHpTaken = 0;
    gShrinkerSlot = 0;
    gHeroAsleepTurns = 0;
    gHeroWideAwake = 0;
    gRandomItemEvent = 0;
    gHeroChargedAttack = 0;
    gEventFlags[38] = 0;
    gHeroDodge = 0;
    gHeroParalysedTurns = 0;
    gHeroHp = gHeroMaxHp = 500;
  }
  int Actor(int kind, int x = 18, int y = 15, int facing = 4) {
    const int slot = PutMonster(kind, x, y);
    gMonsters[slot].facing = static_cast<uint8_t>(facing);
    gCurrentMonster = slot;
    return slot;
  }
  static void Use(const std::vector<KitDraw>& draws, int request = 1) { UseAbility(draws, request); }
};

TEST_F(Strikes, SharedWoundIsAQuarterOfItsHp) {
  struct Row {
    int hp, dealt, left;
  };
  for (const Row& r : std::vector<Row>{{3, 1, 2}, {1, 1, 1}, {40, 10, 30}}) {
    gHeroHp = 500;
    const int m = Actor(153);
    gMonsters[m].hp = r.hp;
    Use({{0, 7}});
    EXPECT_EQ(gHeroHp, 500 - r.dealt) << r.hp;
    EXPECT_EQ(gMonsters[m].hp, r.left) << r.hp;
  }
}

TEST_F(Strikes, ChainLashNeverBlamesTheReachingStrikeDoes) {
  gEquippedShotKind = 416;
  gEquippedAbilityKind = 130;
  struct Row {
    int kind;
    bool blamed;
    int cause;
  };
  for (const Row& r : std::vector<Row>{{168, false, 281}, {204, true, 0}, {123, true, 0}}) {
    gMonsterKinds[r.kind].attack = 60;
    gHeroHp = 5;
    gDeathCause = 0;
    Actor(r.kind);
    Use({{16, 32}});
    EXPECT_EQ(gDeathCause, r.cause) << r.kind;
    if (r.blamed) {
      EXPECT_LT(gHeroHp, 0) << r.kind;  // no death recorded: the blame went elsewhere
    } else {
      EXPECT_EQ(gHeroHp, 0) << r.kind;
    }
  }
}

TEST_F(Strikes, RecruitedStrikeHitsTwoCellsAheadOrIsSeenThrough) {
  const int striker = Actor(123, 20, 20, 6);
  gMonsters[striker].flags |= 0x1000000;
  const int target = PutMonster(2, 22, 20);
  gMonsters[target].hp = 400;
  PutMonster(2, 21, 20);  // one between is passed over
  Use({{16, 32}}, 5);
  EXPECT_LT(gMonsters[target].hp, 400);
  EXPECT_EQ(gHeroHp, 500);
  gMonsters[striker].facing = 4;  // nothing two cells to the left
  Use({}, 5);
  EXPECT_EQ(Line(0), "追跡は………");
}

TEST_F(Strikes, DischargeHalvedAndCappedThenTheCounterLightsTheRoom) {
  struct Row {
    int level, ability, dealt;
  };
  for (const Row& r : std::vector<Row>{{1, 0, 100}, {30, 0, 245}, {1, 105, 50}, {30, 105, 100}}) {
    gHeroHp = 500;
    gEquippedAbilityKind = r.ability;
    const int m = Actor(162, 25, 20);
    gMonsters[m].level = r.level;
    Use({});
    EXPECT_EQ(gHeroHp, 500 - r.dealt) << r.level << " " << r.ability;
  }
  // The counter: the room lit, its monsters blinded, the mimic revealed, the
  // hold ended; a monster of another room is spared.
  EXPECT_EQ(gFloorLit, 1);
  EXPECT_EQ(gHeroSeesTraps, 1);
  MakeRoom(2, 40, 10, 50, 20);
  gFloorLit = 0;
  const int mimic = PutMonster(97, 20, 12);
  gMonsters[mimic].invisible = 1;
  const int far = PutMonster(2, 45, 15);
  gHeldBy = mimic;
  Actor(162, 25, 20);
  Use({});
  EXPECT_EQ(gMonsters[mimic].blindTurns, 1);
  EXPECT_EQ(gMonsters[mimic].invisible, 0);
  EXPECT_EQ(gMonsters[far].blindTurns, 0);
  EXPECT_EQ(gHeldBy, 0);
  EXPECT_EQ(gFloorLit, 1);
  // A hero left at 1 HP does not answer.
  gFloorLit = 0;
  gHeroHp = 51;
  Actor(162, 25, 21);
  Use({});
  EXPECT_EQ(gHeroHp, 1);
  EXPECT_EQ(gFloorLit, 0);
}

TEST_F(Strikes, MagnetBurstsAFrogOnTheLineInsteadOfTheHero) {
  gFloorItemCount = 1;
  gFloorItems[1].kind = 650;
  gFloorItems[1].x = 17;
  gFloorItems[1].y = 15;
  gFloorItemGrid[GridIndex(17, 15)] = 1;
  Actor(85, 19, 15);
  Use({{1, 2}});  // scissors
  EXPECT_EQ(gFloorItems[1].kind, 652);
  EXPECT_EQ(gHeroHp, 500);
  EXPECT_EQ(Line(1), "ハサミが飛び出した！");
  // Without the frog the blades come out of the hero: 13 for scissors.
  Use({{1, 2}});
  EXPECT_EQ(gHeroHp, 487);
}

TEST_F(Strikes, GasHurtsTheRoomOrOnlyTheSpreadersNeighbours) {
  const int spreader = Actor(125, 20, 20);
  const int inRoom = PutMonster(2, 28, 24);
  const int beside = PutMonster(2, 21, 20);
  const int decoy = PutMonster(50, 12, 12);
  gExemptMonsterSlot = decoy;
  const int friendly = PutMonster(2, 16, 15);
  gMonsters[friendly].flags |= 0x10;
  gAbilityActive[137] = 1;
  for (int s : {inRoom, beside, decoy, friendly}) gMonsters[s].hp = 300;
  Use({});
  EXPECT_LT(gMonsters[inRoom].hp, 300);
  EXPECT_LT(gMonsters[beside].hp, 300);
  EXPECT_EQ(gMonsters[decoy].hp, 300);
  EXPECT_EQ(gMonsters[friendly].hp, 300);
  EXPECT_EQ(gMonsters[spreader].hp, gMonsterKinds[125].maxHp);
  EXPECT_EQ(gHeroHp, 480);
  // The hero in a corridor: only the spreader's neighbours; item 408 halves.
  gMonsters[inRoom].hp = gMonsters[beside].hp = 300;
  gTileMap[GridIndex(9, 15)] = kTileCorridor;
  PutHero(9, 15, 6);
  gEquippedShotKind = 408;
  Use({});
  EXPECT_EQ(gMonsters[inRoom].hp, 300);
  EXPECT_LT(gMonsters[beside].hp, 300);
  EXPECT_EQ(gHeroHp, 470);
}

TEST_F(Strikes, ExactlyOneTurnOfStunHoldsTheGasBackTwoDoNot) {
  const int m = Actor(98, 20, 20);
  gMonsters[m].stunTurns = 1;
  Use({});
  EXPECT_EQ(gHeroHp, 500);
  gMonsters[m].stunTurns = 2;
  Use({});
  EXPECT_EQ(gHeroHp, 480);
  // The same for the time stop, with confusion.
  const int stopper = Actor(128, 22, 22);
  gMonsters[stopper].confusedTurns = 1;
  Use({});
  EXPECT_EQ(gTimeStopTurns, 0);
  EXPECT_EQ(gMonsters[stopper].specialRequest, 0);
  gMonsters[stopper].confusedTurns = 2;
  Use({});
  EXPECT_EQ(gTimeStopTurns, 4);
}

// The plane's picture starts a pass of its own every ten frames of the
// barrage's 80-frame flight (a side, then a point along it: here from the
// right).
std::vector<KitDraw> PlanePasses() {
  std::vector<KitDraw> d;
  for (int i = 0; i < 8; ++i) {
    d.push_back({0, 7});
    d.push_back({100, 279});
  }
  return d;
}

TEST_F(Strikes, BarrageSparesItsKindsHitsTenOnceAndOnlyOnce) {
  const int plane = Actor(169, 20, 20);
  std::vector<int> victims;
  for (int i = 0; i < 11; ++i) victims.push_back(PutMonster(2, 11 + i, 24));
  const int spared = PutMonster(152, 11, 22);
  for (int s : victims) gMonsters[s].hp = 300;
  gMonsters[spared].hp = 300;
  const int top = gMonsterCount;
  std::vector<KitDraw> draws = PlanePasses();
  Add(draws, {{plane, top}, {spared, top}, {0, top}, {victims[0], top}, {0, 4}});
  draws.push_back({victims[0], top});  // already hit
  for (int i = 1; i < 10; ++i) {
    draws.push_back({victims[i], top});
    draws.push_back({i % 5, 4});
  }
  Use(draws);
  EXPECT_EQ(gMonsters[victims[0]].hp, 300 - 48);
  EXPECT_EQ(gMonsters[victims[10]].hp, 300);
  EXPECT_EQ(gMonsters[spared].hp, 300);
  EXPECT_EQ(gHeroHp, 500 - 48);
  EXPECT_EQ(gMonsters[plane].kindParam, 1);
  Use({});  // once per monster
  EXPECT_EQ(gHeroHp, 500 - 48);
}

TEST_F(Strikes, BarrageWithNoOtherMonsterGivesUpAfterAHundredDraws) {
  Actor(169, 20, 20);
  std::vector<KitDraw> draws = PlanePasses();
  Add(draws, std::vector<KitDraw>(100, KitDraw{1, 1}));
  gEquippedAbilityKind = 125;
  Use(draws);
  EXPECT_EQ(gHeroHp, 500 - 4);  // 48 / 10
}

TEST_F(Strikes, WallStrikeMissesOnZeroAndOnADodgedTwoOrThree) {
  gMonsterKinds[157].attack = 14;
  struct Row {
    int dodge, r, area;
    std::vector<KitDraw> blow;
    bool hits;
  };
  const std::vector<Row> rows = {
      {0, 0, 2, {}, false},
      {0, 5, 2, {{16, 32}}, true},
      {1, 2, 2, {}, false},          // dodged
      {1, 4, 2, {{16, 32}}, true},   // a dodge only turns 2 and 3
      {0, 0, 99, {{16, 32}}, true},  // in the puzzle area it always lands
  };
  for (const Row& row : rows) {
    gHeroHp = 500;
    gHeroDodge = static_cast<uint8_t>(row.dodge);
    gArea = row.area;
    Actor(157, 25, 20);
    std::vector<KitDraw> draws = {{row.r, 7}};
    Add(draws, row.blow);
    Use(draws);
    EXPECT_EQ(gHeroHp < 500, row.hits) << row.dodge << " " << row.r << " " << row.area;
    EXPECT_EQ(gDodgeShown, 0);
  }
}

TEST_F(Strikes, SwarmBlindsThenHurtsTheBlindAndShotItem413TurnsIt) {
  Actor(182, 25, 20);
  Use({{3, 4}});
  EXPECT_EQ(gHeroBlind, 1);
  EXPECT_EQ(gHeroHp, 500);
  Use({{0, 4}});
  EXPECT_EQ(gHeroHp, 490);
  gEquippedShotKind = 413;
  Use({{1, 4}});
  EXPECT_EQ(gHeroHp, 490);
}

// ---- Spells -------------------------------------------------------------------------

TEST_F(Strikes, AgeingFogLowersSpiritUnlessADiscProtects) {
  struct Row {
    int ability207, abilityKind, shotKind, spirit, after;
  };
  const std::vector<Row> rows = {
      {0, 0, 0, 5, 4}, {0, 0, 0, 0, 0},  // never below 0
      {1, 0, 0, 5, 5}, {0, 202, 0, 5, 5}, {0, 0, 404, 5, 5},
  };
  for (const Row& r : rows) {
    gAbilityActive[207] = static_cast<uint8_t>(r.ability207);
    gEquippedAbilityKind = r.abilityKind;
    gEquippedShotKind = r.shotKind;
    gHeroSpirit = r.spirit;
    const int m = Actor(63, 25, 20);
    Use({});
    EXPECT_EQ(gHeroSpirit, r.after);
    EXPECT_EQ(gMonsters[m].moved, 1);
  }
  // Asleep, it only forgets its request.
  gHeroSpirit = 5;
  const int m = Actor(63, 25, 21);
  gMonsters[m].sleep = 2;
  Use({});
  EXPECT_EQ(gHeroSpirit, 5);
  EXPECT_EQ(gMonsters[m].specialRequest, 0);
}

TEST_F(Strikes, LaughingBindParalysesUnlessAlreadyParalysedOrBlindForOneTurn) {
  const int m = Actor(168, 25, 20);
  Use({}, 2);
  EXPECT_EQ(gHeroParalysedTurns, 7);
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵを恐怖で呪縛した！"));
  gHeroParalysedTurns = 3;
  Use({}, 2);
  EXPECT_EQ(gHeroParalysedTurns, 3);
  gHeroParalysedTurns = 0;
  gMonsters[m].blindTurns = 1;
  Use({}, 2);
  EXPECT_EQ(gHeroParalysedTurns, 0);
}


TEST_F(Strikes, SleepGasPrecedenceAndOnce) {
  struct Row {
    int wideAwake, disc;
    int asleep;
    const char* line0;
  };
  const std::vector<Row> rows = {
      {1, 1, 0, "10時間熟睡した気分になっていて"},
      {0, 1, 0, "装備DISCの効果によって"},
      {0, 0, 1, "ウジュウジュウジュウジュ"},
  };
  for (const Row& r : rows) {
    gHeroWideAwake = r.wideAwake;
    gAbilityActive[351] = static_cast<uint8_t>(r.disc);
    const int m = Actor(205);
    Use({});
    EXPECT_EQ(gHeroAsleepTurns, r.asleep) << r.line0;
    EXPECT_EQ(Line(0), r.line0);
    EXPECT_EQ(gMonsters[m].kindParam, 1);
  }
}

TEST_F(Strikes, TimeStopLengthsClearEveryPlanAndTheHerosCounter) {
  struct Row {
    int kind;
    std::vector<KitDraw> draws;
    int turns;
  };
  const std::vector<Row> rows = {
      {113, {}, 7}, {171, {}, 7}, {114, {{0, 2}}, 8}, {203, {{2, 2}}, 10}, {128, {}, 4}, {167, {{1, 1}}, 4},
  };
  for (const Row& r : rows) {
    gTimeStopTurns = 0;
    const int stopper = Actor(r.kind, 25, 20);
    const int other = PutMonster(2, 16, 15);
    gMonsters[other].turnAction = 1;
    gMonsters[other].specialRequest = 1;
    Use(r.draws);
    EXPECT_EQ(gTimeStopTurns, r.turns) << r.kind;
    EXPECT_EQ(gTimeStopper, stopper);
    EXPECT_EQ(gMonsters[other].turnAction, 0);
    EXPECT_EQ(gMonsters[other].specialRequest, 0);
  }
  // The hero's counter with ability DISC 100.
  gEquippedAbilityKind = 100;
  gHeldBy = 3;
  Actor(128, 26, 20);
  Use({});
  EXPECT_EQ(gTimeStopTurns, 0);
  EXPECT_EQ(gTimeStopper, 0);
  EXPECT_EQ(gHeroTimeStop, 1);
  EXPECT_EQ(gHeroTimeStopMode, 1);
  EXPECT_EQ(gEventFlags[38], 1);
  EXPECT_EQ(gHeldBy, 0);
}

TEST_F(Strikes, TimeStopInTheAttackPhaseLeavesLaterSlotsIdle) {
  const int stopper = Actor(114, 25, 20);
  gMonsters[stopper].specialRequest = 1;
  const int biter = PutMonster(2, 16, 15);
  gMonsters[biter].turnAction = 1;
  KitScriptRand({{1, 2}});  // 9 turns; the biter draws nothing
  RunMonsterAttackPhase();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gTimeStopTurns, 9);
  EXPECT_EQ(gHeroHp, 500);
}

TEST_F(Strikes, CharmIsBlockedByLifeEnergyOrAPendingEvent) {
  gHeroChargedAttack = 1;
  Actor(167);
  Use({{0, 1}});
  EXPECT_EQ(gRandomItemEvent, 0);
  gHeroChargedAttack = 0;
  gRandomItemEvent = 1;
  gBinderSlot = 0;
  Use({{0, 1}});
  EXPECT_EQ(gBinderSlot, 0);
  gRandomItemEvent = 0;
  const int m = Actor(167, 18, 16);
  Use({{0, 1}});
  EXPECT_EQ(gRandomItemEvent, 1);
  EXPECT_EQ(gBinderSlot, m);
}

TEST_F(Strikes, ShrinkHalvesTheMaximumAndKeepsTheRest) {
  gHeroMaxHp = 57;
  gHeroHp = 40;
  Actor(194);
  Use(Join({{{0, 1}}, BesideHero()}));
  EXPECT_EQ(gHeroMaxHp, 28);
  EXPECT_EQ(gShrinkHpTaken, 29);
  EXPECT_EQ(gHeroHp, 28);
  EXPECT_EQ(gHeroShrunk, 1);
  EXPECT_EQ(gMonsters[gShrinkerSlot].kind, 195);
  // A lower HP is kept.
  gHeroShrunk = 0;
  gHeroMaxHp = 57;
  gHeroHp = 20;
  Actor(194, 18, 16);
  Use(Join({{{0, 1}}, BesideHero(2)}));
  EXPECT_EQ(gHeroHp, 20);
  EXPECT_EQ(gHeroMaxHp, 28);
}

TEST_F(Strikes, ShrinkWithoutRoomOrAtOneHpLeavesTheHero) {
  gHeroMaxHp = gHeroHp = 57;
  BoxInHero();
  Actor(194, 20, 20);
  Use(Join({{{0, 1}}, Misses(100)}));
  EXPECT_EQ(gHeroMaxHp, 57);
  EXPECT_EQ(gHeroShrunk, 0);
  EXPECT_EQ(Line(3), "しかしスタンドを出せなかった…");
  gHeroMaxHp = gHeroHp = 1;
  Use({});  // refused before its draw
  EXPECT_EQ(gHeroMaxHp, 1);
  EXPECT_EQ(gHeroHp, 1);
}

}  // namespace
