// The special-action decision: the line rule (reach, rays, walls, monsters
// on the line, gates, refusals), the healers, the area rule, the wall
// striker, the store boss, companions' aims and the kind index.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "monsters/monster_turn.h"
#include "monsters/monsters_state.h"
#include "monsters/special_action.h"
#include "monsters/turn_fixture.h"

namespace {

class SpecialAction : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    gHeroState.heroConfused = 0;
    gHeroState.heroAsleepTurns = 0;
    gHeroState.heroSpirit = 10;
    FillRoom(5, 10, 40, 20, 1);
    FillRoom(42, 10, 50, 20, 2);
    PutHeroAt(19, 14);
    for (int kind : {2, 35, 100}) SetKindRow(kind, 0, 0, kind == 100 ? 100 : 10);
  }
  void TearDown() override { KitEndRandScript(); }

  static int Decide(int slot) {
    gMonsterState.noMeleeThisTurn = 0;
    gFloorState.monsters[slot].specialRequest = 0;
    DecideMonsterSpecialAction(slot, gFloorState.monsters[slot].x, gFloorState.monsters[slot].y);
    return gFloorState.monsters[slot].specialRequest;
  }
  static void Remove(int slot) {
    gFloorState.monsterGrid[GridIndex(gFloorState.monsters[slot].x, gFloorState.monsters[slot].y)] = 0;
    gFloorState.monsters[slot].kind = 0;
  }
};

TEST_F(SpecialAction, AShooterReachesNineCellsAndKind172Two) {
  struct {
    int kind, x, y;
    int request, facing;
  } const cases[] = {
      {7, 10, 14, 1, 6},   // nine cells to the right
      {7, 9, 14, 0, 0},    // ten
      {7, 15, 18, 1, 9},   // diagonal up-right, four cells
      {172, 17, 14, 1, 6},
      {172, 16, 14, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    SetUp();
    const int slot = PlaceMonster(c.kind, c.x, c.y);
    gFloorState.monsters[slot].facing = 0;
    KitScriptRand({{0, 3}});
    EXPECT_EQ(Decide(slot), c.request);
    EXPECT_EQ(gFloorState.monsters[slot].facing, c.facing);
    EXPECT_EQ(gMonsterState.noMeleeThisTurn, 0);
    KitEndRandScript();
  }
  // A wall on the line cancels the shot.
  SetUp();
  const int slot = PlaceMonster(7, 10, 14);
  gFloorState.tileMap[GridIndex(14, 14)] = kTileWall;
  KitScriptRand({{0, 3}});
  EXPECT_EQ(Decide(slot), 0);
}

TEST_F(SpecialAction, SomeKindsWillNotShootPastAMonster) {
  struct {
    int kind, gate, request;
  } const cases[] = {
      {21, 3, 0}, {47, 3, 0}, {67, 3, 0}, {76, 3, 0}, {120, 5, 0}, {132, 3, 0}, {158, 3, 0},
      {7, 3, 1},  {15, 3, 1}, {80, 3, 1}, {155, 7, 1}, {136, 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    const int slot = PlaceMonster(c.kind, 13, 14);
    PlaceMonster(2, 16, 14);
    KitScriptRand({{0, c.gate}});
    EXPECT_EQ(Decide(slot), c.request);
    KitEndRandScript();
  }
}

TEST_F(SpecialAction, TheNearestTargetWinsAndRaysBreakTies) {
  const int shooter = PlaceMonster(7, 15, 14);
  const int ally = PlaceMonster(2, 12, 14);  // three cells to the left
  gFloorState.monsters[ally].flags = MONSTER_FLAG_COMPANION;
  PutHeroAt(18, 14);  // three cells to the right: right comes first
  KitScriptRand({{0, 3}, {0, 3}, {0, 3}});
  EXPECT_EQ(Decide(shooter), 1);
  EXPECT_EQ(gFloorState.monsters[shooter].facing, 6);
  PutHeroAt(15, 17);  // three cells down: left comes before down
  EXPECT_EQ(Decide(shooter), 1);
  EXPECT_EQ(gFloorState.monsters[shooter].facing, 4);
  PutHeroAt(15, 12);  // two cells up: nearer than the companion
  EXPECT_EQ(Decide(shooter), 1);
  EXPECT_EQ(gFloorState.monsters[shooter].facing, 8);
}

TEST_F(SpecialAction, GatesRefusalsAndHoldingBack) {
  struct {
    const char* what;
    int kind;
    int x;
    std::vector<KitDraw> draws;
    int request;
    uint8_t noMelee;
  } const cases[] = {
      {"155 passes below 3 of 8", 155, 14, {{2, 7}}, 1, 0},
      {"155 holds back at 3", 155, 14, {{3, 7}}, 0, 1},
      {"120 holds back at 3 of 6", 120, 14, {{3, 5}}, 0, 1},
      {"136 passes at 2 of 6", 136, 14, {{2, 5}}, 1, 0},
      {"113's line gate: 1 in 10", 113, 30, {{1, 3}, {2, 29}}, 0, 0},  // far: the area gives nothing
      {"7 holds back at 3", 7, 14, {{3, 3}}, 0, 1},
      {"next to the hero the gate always passes", 7, 18, {{3, 3}}, 1, 0},
      {"15 is refused next to the hero", 15, 18, {}, 0, 0},
      {"126 refused two times in three next to him", 126, 18, {{1, 2}}, 0, 0},
      {"126 shoots on a 0", 126, 18, {{0, 2}, {3, 3}}, 1, 0},
      {"76 refused half the time next to him", 76, 18, {{1, 1}}, 0, 0},
      {"the two-cell kinds take no gate", 123, 17, {}, 1, 0},
      {"140 neither", 140, 17, {}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int slot = PlaceMonster(c.kind, c.x, 14);
    KitScriptRand(c.draws);
    EXPECT_EQ(Decide(slot), c.request);
    EXPECT_EQ(gMonsterState.noMeleeThisTurn, c.noMelee);
    EXPECT_EQ(KitRandScriptLeft(), 0);
    KitEndRandScript();
  }

  // In the puzzle area a monster marked 1 skips the gate.
  SetUp();
  gHeroState.area = 99;
  const int marked = PlaceMonster(7, 14, 14);
  gFloorState.monsters[marked].exp = 1;
  KitScriptRand({});
  EXPECT_EQ(Decide(marked), 1);
  // The confused hero is spared the confusers; kind 76 holds back in the hub.
  gHeroState.area = 1;
  gHeroState.heroConfused = 1;
  const int dog = PlaceMonster(120, 14, 16);
  EXPECT_EQ(Decide(dog), 0);
  gHeroState.heroConfused = 0;
  gHeroState.area = 0;
  const int letters = PlaceMonster(76, 14, 12);
  KitScriptRand({{0, 3}});
  EXPECT_EQ(Decide(letters), 0);
  EXPECT_EQ(gMonsterState.noMeleeThisTurn, 1);
}

TEST_F(SpecialAction, HealersPickTheLastWoundedNeighbour) {
  const int healer = PlaceMonster(35, 17, 14);
  const int below = PlaceMonster(2, 17, 15);
  const int upRight = PlaceMonster(2, 18, 13);
  const int friendBeside = PlaceMonster(2, 16, 13);  // up-left, scanned before up-right
  gFloorState.monsters[friendBeside].flags = MONSTER_FLAG_COMPANION;
  for (int s : {below, upRight, friendBeside}) gFloorState.monsters[s].hp = 4;
  KitScriptRand({});
  EXPECT_EQ(Decide(healer), upRight);
  gFloorState.monsters[upRight].hp = 10;
  EXPECT_EQ(Decide(healer), below);
  // Away from the hero it heals nobody.
  PutHeroAt(30, 14);
  EXPECT_EQ(Decide(healer), 0);
}

TEST_F(SpecialAction, TheStitcherHealsItselfTenTimesThenOthers) {
  const int stitcher = PlaceMonster(100, 30, 16);
  const int hurt = PlaceMonster(2, 31, 16);
  gFloorState.monsters[stitcher].hp = 50;  // 50 short of 100
  gFloorState.monsters[hurt].hp = 3;
  KitScriptRand({});
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(Decide(stitcher), stitcher);
    EXPECT_EQ(gFloorState.monsters[stitcher].kindParam, n);
  }
  EXPECT_EQ(Decide(stitcher), hurt);
  EXPECT_EQ(gFloorState.monsters[stitcher].kindParam, 10);
}

TEST_F(SpecialAction, WhileACopyDollIsOutShootersAimOnlyAtCompanions) {
  FillRoom(42, 10, 50, 20, 2);
  const int doll = PlaceMonster(49, 45, 12);  // elsewhere, met first in the scan
  gFloorState.monsters[doll].flags = MONSTER_FLAG_COMPANION;
  const int shooter = PlaceMonster(7, 12, 14);
  KitScriptRand({{0, 3}, {0, 3}});
  EXPECT_EQ(Decide(shooter), 0);
  const int ally = PlaceMonster(2, 12, 17);
  gFloorState.monsters[ally].flags = MONSTER_FLAG_COMPANION;
  EXPECT_EQ(Decide(shooter), 1);
  EXPECT_EQ(gFloorState.monsters[shooter].facing, 2);
}

TEST_F(SpecialAction, ACompanionNeverAimsAtTheHerosSide) {
  // A companion shooter finds no target in itself and never fires along
  // the row where the hero stands.
  const int shooter = PlaceMonster(7, 12, 14);
  gFloorState.monsters[shooter].flags = MONSTER_FLAG_COMPANION;
  KitScriptRand({{0, 3}, {0, 3}});
  EXPECT_EQ(Decide(shooter), 0);
  // A companion with a near-hero ability keeps it off the hero.
  const int swarm = PlaceMonster(182, 17, 14);
  gFloorState.monsters[swarm].flags = MONSTER_FLAG_COMPANION;
  EXPECT_EQ(Decide(swarm), 0);
  // A hostile one uses it, and holds back from melee either way.
  gFloorState.monsters[swarm].flags = 0;
  KitScriptRand({{0, 3}});
  EXPECT_EQ(Decide(swarm), 1);
  EXPECT_EQ(gMonsterState.noMeleeThisTurn, 1);
  KitScriptRand({{2, 3}});
  EXPECT_EQ(Decide(swarm), 0);
  EXPECT_EQ(gMonsterState.noMeleeThisTurn, 1);
}

TEST_F(SpecialAction, AreaRangesAndTheirExceptions) {
  struct {
    const char* what;
    int kind;
    int x, y;
    std::vector<KitDraw> draws;
    int request;
  } const cases[] = {
      {"65 within 4", 65, 15, 14, {{0, 5}}, 1},
      {"65 at 5", 65, 14, 14, {{0, 5}}, 0},
      {"72 within 9", 72, 10, 14, {{0, 3}}, 1},
      {"143 at any distance", 143, 6, 19, {{0, 4}}, 1},
      {"118 at any distance", 118, 6, 19, {{0, 7}}, 1},
      {"next to the hero nothing", 72, 18, 14, {{0, 3}}, 0},
      {"out of the hero's room no draw", 72, 44, 14, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int slot = PlaceMonster(c.kind, c.x, c.y);
    KitScriptRand(c.draws);
    EXPECT_EQ(Decide(slot), c.request);
    KitEndRandScript();
  }
  SetUp();
  const int gas = PlaceMonster(205, 16, 14);
  gHeroState.heroAsleepTurns = 2;
  KitScriptRand({{0, 3}});
  EXPECT_EQ(Decide(gas), 0);
  gHeroState.heroAsleepTurns = 0;
  const int fog = PlaceMonster(63, 16, 12);
  gHeroState.heroSpirit = 0;
  KitScriptRand({{0, 3}});
  EXPECT_EQ(Decide(fog), 0);
  gHeroState.heroSpirit = 1;
  KitScriptRand({{0, 3}});
  EXPECT_EQ(Decide(fog), 1);
  // 162 that has not used it yet always does, within its range.
  const int fresh = PlaceMonster(162, 16, 16);
  gFloorState.monsters[fresh].kindParam = 0;
  KitScriptRand({{1, 5}});
  EXPECT_EQ(Decide(fresh), 1);
  gFloorState.monsters[fresh].kindParam = 1;
  KitScriptRand({{1, 5}});
  EXPECT_EQ(Decide(fresh), 0);
  const int far = PlaceMonster(162, 14, 16);
  gFloorState.monsters[far].kindParam = 0;
  KitScriptRand({{1, 5}});
  EXPECT_EQ(Decide(far), 0);
  const int reader = PlaceMonster(143, 10, 12);
  KitScriptRand({{1, 4}});
  EXPECT_EQ(Decide(reader), 0);
  EXPECT_EQ(gMonsterState.noMeleeThisTurn, 1);
  // Under the hero states nothing is drawn.
  gHeroState.heroInvisible = 1;
  KitScriptRand({});
  EXPECT_EQ(Decide(reader), 0);
}

TEST_F(SpecialAction, TheWallStrikerNeedsWallsBesideItAndTheHero) {
  FillRoom(5, 10, 40, 20, 1);
  const int striker = PlaceMonster(157, 5, 14);  // column 4 is wall
  PutHeroAt(9, 10);                               // row 9 is wall
  KitScriptRand({{1, 1}});
  EXPECT_EQ(Decide(striker), 1);
  EXPECT_EQ(gFloorState.monsters[striker].facing, 1);  // down-left comes first
  KitScriptRand({{0, 1}});
  EXPECT_EQ(Decide(striker), 0);
  PutHeroAt(12, 14);  // no wall beside the hero
  KitScriptRand({{1, 1}});
  EXPECT_EQ(Decide(striker), 0);
}

TEST_F(SpecialAction, TheStoreBossDecidesByItsTwoCalls) {
  const int boss = PlaceMonster(168, 14, 14);
  // From its sight test: the line rule without a gate.
  gMonsterState.sightCallKind168 = 1;
  KitScriptRand({});
  EXPECT_EQ(Decide(boss), 1);
  EXPECT_EQ(gFloorState.monsters[boss].facing, 6);
  gMonsterState.sightCallKind168 = 0;
  // Every turn: its room action 1 time in 8, never next to the hero.
  KitScriptRand({{0, 7}});
  EXPECT_EQ(Decide(boss), 2);
  KitScriptRand({{1, 7}});
  EXPECT_EQ(Decide(boss), 0);
  PutHeroAt(15, 15);
  KitScriptRand({{0, 7}});
  EXPECT_EQ(Decide(boss), 0);
}

TEST_F(SpecialAction, ARequestOfTwoStaysAndBadSlotsAreRefused) {
  const int slot = PlaceMonster(7, 10, 14);
  gFloorState.monsters[slot].specialRequest = 2;
  KitScriptRand({});
  DecideMonsterSpecialAction(slot, 10, 14);
  EXPECT_EQ(gFloorState.monsters[slot].specialRequest, 2);
  for (int bad : {0, -3, gFloorState.monsterCount + 1, kMaxMonsters}) DecideMonsterSpecialAction(bad, 10, 14);
  gFloorState.monsters[slot].specialRequest = 0;
  gFloorState.monsters[slot].kind = kMonsterKindCount;
  DecideMonsterSpecialAction(slot, 10, 14);
  EXPECT_EQ(gFloorState.monsters[slot].specialRequest, 0);
  // A shooter on the map's edge looks along its rays without leaving the grid.
  Remove(slot);
  FillRoom(0, 0, 3, 3, 1);
  const int corner = PlaceMonster(7, 0, 0);
  PutHeroAt(3, 3);
  KitScriptRand({{0, 3}});
  DecideMonsterSpecialAction(corner, 0, 0);
  EXPECT_EQ(gFloorState.monsters[corner].specialRequest, 1);
  EXPECT_EQ(gFloorState.monsters[corner].facing, 3);
}

TEST_F(SpecialAction, TheCatalogueBringsEveryKindOfTheIndexByItsCall) {
  InitMonsterKinds();
  for (const SpecialKindRow& row : SpecialKindIndex()) {
    SCOPED_TRACE(row.kind);
    EXPECT_EQ(gCatalogueState.monsterKinds[row.kind].abilityBits & row.callBits, row.callBits);
  }
  // And no kind of the catalogue carries a call without a row.
  for (int kind = 1; kind < kMonsterKindCount; ++kind) {
    if ((gCatalogueState.monsterKinds[kind].abilityBits & (MONSTER_ABILITY_RANGED | MONSTER_ABILITY_EVERY_TURN)) == 0) continue;
    EXPECT_NE(FindSpecialKindRow(kind), nullptr) << kind;
  }
}

TEST_F(SpecialAction, NeighbourKindsSnipersAndSecondActions) {
  // A possessor turns to the last hostile neighbour of another kind.
  const int possessor = PlaceMonster(164, 30, 16);
  const int same = PlaceMonster(165, 30, 17);
  const int host = PlaceMonster(2, 29, 15);
  KitScriptRand({});
  EXPECT_EQ(Decide(possessor), host);
  EXPECT_EQ(gFloorState.monsters[possessor].facing, 7);
  (void)same;

  // The breeder takes the last occupied neighbour only if female.
  const int breeder = PlaceMonster(193, 17, 16);
  const int male = PlaceMonster(2, 18, 17);
  EXPECT_EQ(Decide(breeder), 0);
  gFloorState.monsters[male].flags = MONSTER_FLAG_FEMALE;
  EXPECT_EQ(Decide(breeder), male);
  gFloorState.monsters[breeder].kindParam = 3;
  EXPECT_EQ(Decide(breeder), 0);

  // A recruited sniper picks the first other monster of its 5 by 5 block
  // that is neither companion, recruited nor the shopkeeper.
  const int sniper = PlaceMonster(124, 10, 12);
  gFloorState.monsters[sniper].flags = MONSTER_FLAG_COMPANION | MONSTER_FLAG_RECRUITED;
  const int keeper = PlaceMonster(33, 8, 11);
  const int foe = PlaceMonster(2, 11, 10);
  EXPECT_EQ(Decide(sniper), foe);
  EXPECT_EQ(gMonsterState.noMeleeThisTurn, 1);
  (void)keeper;
  // Not recruited: 1 in 18 outside the hero's room, 1 in 4 inside; never melee.
  gFloorState.monsters[sniper].flags = 0;
  KitScriptRand({{0, 3}});
  EXPECT_EQ(Decide(sniper), 1);
  PutHeroAt(25, 14);
  gHeroState.heroRoom = 2;  // elsewhere
  KitScriptRand({{1, 17}});
  EXPECT_EQ(Decide(sniper), 0);
  EXPECT_EQ(gMonsterState.noMeleeThisTurn, 1);
}

TEST_F(SpecialAction, TheBarrageKindShootsWithItsSecondActionFromTheLine) {
  // 169 out of its area range goes on to the line rule, which gives 2.
  const int gunner = PlaceMonster(169, 30, 14);  // eleven cells: out of 9
  PutHeroAt(21, 14);
  KitScriptRand({{1, 3}, {0, 3}});
  EXPECT_EQ(Decide(gunner), 2);
  EXPECT_EQ(gFloorState.monsters[gunner].facing, 4);
  // Within range the area draw decides alone.
  KitScriptRand({{0, 3}});
  PutHeroAt(25, 14);
  EXPECT_EQ(Decide(gunner), 1);
}

TEST_F(SpecialAction, WhileTimeIsErasedTheFigureIsTheShootersTarget) {
  const int shooter = PlaceMonster(7, 10, 14);
  const int figure = PlaceMonster(50, 10, 18);
  gDiscState.timeErased = 1;
  gDiscState.exemptMonsterSlot = figure;
  KitScriptRand({{0, 3}});
  EXPECT_EQ(Decide(shooter), 1);
  EXPECT_EQ(gFloorState.monsters[shooter].facing, 2);
  gDiscState.timeErased = 0;
  gDiscState.exemptMonsterSlot = 0;
}

}  // namespace
