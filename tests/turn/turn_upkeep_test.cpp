// The end-of-turn upkeep with scripted draws: the monsters' status counters,
// fuses, the guilt toll, the thief, the sword doubles, the turn toward a
// companion, the moving hole, the kinds that turn back, the arrivals, and what
// each time stop leaves out.
#include <gtest/gtest.h>

#include <functional>

#include "discs/discs_state.h"
#include "effects/effect_rows_first.h"
#include "turn/turn_upkeep.h"
#include "turn/world_turn.h"
#include "items/item_record.h"
#include "items/monster_drops.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

// Fixture for the upkeep steps, which can be run one by one or together through RunTurnUpkeep.
// SetUp clears the counters those steps read, so that a test sees only the step it sets up.
class Upkeep : public Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    gFloorState.tileset = 2;
    gFloorState.inHub = 0;
    gHeroState.turnCycle20 = 0;
    gHeroState.heroHaste = 0;
    gHeroState.heroSlowed = 0;
    gHeroState.slowTurns = 0;
    gHeroState.hasteTurns = 0;
    gItemState.gold = 0;
    gHeroState.guiltMonster = 0;
    gDiscState.swordDoublesTurns = 0;
    gHeroState.timeStopTurns = 0;
    gHeroState.timeStopper = 0;
    gHeroState.heroTimeStop = 0;
    gFloorState.floorItemCount = 0;
    // A second room far off, where a fleeing thief may land.
    MakeRoom(2, 40, 10, 45, 12);
  }
  void TearDown() override {
    // Undoes the tileset chosen in SetUp, which is a global and would otherwise carry over into
    // other suites.
    gFloorState.tileset = 0;
    Arena::TearDown();
  }
  // A monster that does nothing of its own in the pass: hostile, wandering.
  int Quiet(int kind, int x, int y) {
    // Placed in wander mode, so that a pass changes only what the test has set. Tests that need a
    // companion or a chaser change the flags or the mode afterwards.
    const int s = PutMonster(kind, x, y);
    gFloorState.monsters[s].moveMode = 1;
    return s;
  }
  // Needs the namespace in front: inside the class the bare name would find this function again,
  // and it would call itself without end.
  static int LayItem(int kind, int x, int y) { return fight_test::LayItem(kind, x, y); }
};

// ---- Counters -----------------------------------------------------------------

TEST_F(Upkeep, StatusCountersTable) {
  using Field = std::function<uint8_t&(MonsterRecord&)>;
  // Each accessor returns a reference, so the one loop below can both set and read the counter.
  // The return type has to be written out, because a lambda would otherwise return a copy.
  const Field sleep = [](MonsterRecord& m) -> uint8_t& { return m.sleep; };
  const Field stun = [](MonsterRecord& m) -> uint8_t& { return m.stunTurns; };
  const Field confused = [](MonsterRecord& m) -> uint8_t& { return m.confusedTurns; };
  const Field berserk = [](MonsterRecord& m) -> uint8_t& { return m.berserkTurns; };
  const Field blind = [](MonsterRecord& m) -> uint8_t& { return m.blindTurns; };
  const Field rooted = [](MonsterRecord& m) -> uint8_t& { return m.rooted; };
  struct Case {
    const char* what;
    Field field;
    int start;
    int kind, kindParam, haste;
    // The row's length also sets the number of passes. Confusion and berserk count up to 10 and
    // end on the next pass, blindness at 30; the end of confusion or blindness also puts the
    // monster in mode 3. Rooted swaps between 1 and 2 and stands still while the hero is hasted.
    std::vector<int> after;  // the value after each pass
    int moveMode;            // after the last pass (1 unchanged)
  };
  // Sleep counts down, and 1 ends in waking. A longer sleep does not get there: after 2 it jumps
  // to 99 and stays. Stun counts up and ends after 20, so 19 gives 20 and then 0. Values beyond
  // that, such as 50 or 120, end at once, except 99, which holds for good.
  const Case cases[] = {
      {"sleep 1 ends", sleep, 1, 24, 0, 0, {0}, 1},
      {"sleep 6 ends in deep sleep", sleep, 6, 24, 0, 0, {5, 4, 3, 2, 99, 99}, 1},
      {"stun 19", stun, 19, 24, 0, 0, {20, 0}, 1},
      {"stun 99 stays", stun, 99, 24, 0, 0, {99, 99}, 1},
      {"stun set past 21 ends", stun, 50, 24, 0, 0, {0}, 1},
      {"stun 120 ends", stun, 120, 24, 0, 0, {0}, 1},
      {"confusion", confused, 9, 24, 0, 0, {10, 0}, 3},
      {"berserk", berserk, 9, 24, 0, 0, {10, 0}, 1},
      {"blindness", blind, 29, 24, 0, 0, {30, 0}, 3},
      {"the wall-swallower stays blind", blind, 5, 118, 0, 0, {5, 5}, 1},
      {"kind 109 held blind", blind, 5, 109, 1, 0, {1, 1}, 1},
      {"rooted alternates", rooted, 1, 24, 0, 0, {2, 1, 2}, 1},
      {"rooted waits for a hasted hero", rooted, 1, 24, 0, 1, {1}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    gHeroState.heroHaste = static_cast<uint8_t>(c.haste);
    const int s = Quiet(c.kind, 20, 20);
    gFloorState.monsters[s].kindParam = c.kindParam;
    c.field(gFloorState.monsters[s]) = static_cast<uint8_t>(c.start);
    std::vector<int> seen;
    KitScriptRand({});
    for (size_t i = 0; i < c.after.size(); ++i) {
      RunUpkeepMonsterPass();
      seen.push_back(c.field(gFloorState.monsters[s]));
    }
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(seen, c.after);
    EXPECT_EQ(gFloorState.monsters[s].moveMode, c.moveMode);
  }
  // A stun of 1 lasts twenty upkeeps.
  ResetWorld();
  const int s = Quiet(24, 20, 20);
  gFloorState.monsters[s].stunTurns = 1;
  int upkeeps = 0;
  // Nineteen passes lift the stun from 1 to 20 and the twentieth clears it. The limit of 50 keeps
  // the test from hanging if the counter ever stops moving.
  while (gFloorState.monsters[s].stunTurns != 0 && upkeeps < 50) {
    RunUpkeepMonsterPass();
    ++upkeeps;
  }
  EXPECT_EQ(upkeeps, 20);
}

TEST_F(Upkeep, CompanionsRegenerateOnTheCycleTurn) {
  const int c = Quiet(24, 20, 20);
  gFloorState.monsters[c].flags = 0x10;
  gFloorState.monsters[c].level = 3;
  // A companion's maximum grows with its level: at level 3 it is 13 tenths of the kind's own,
  // rounded down by the integer division. Starting one below it shows both the healing and the
  // cap.
  const int full = 13 * gCatalogueState.monsterKinds[24].maxHp / 10;
  gFloorState.monsters[c].hp = full - 1;
  // Healing comes only on a certain turn of the cycle: at 2 nothing happens, at 1 the HP rises.
  gHeroState.turnCycle20 = 2;
  RunUpkeepMonsterPass();
  EXPECT_EQ(gFloorState.monsters[c].hp, full - 1);
  gHeroState.turnCycle20 = 1;
  RunUpkeepMonsterPass();
  EXPECT_EQ(gFloorState.monsters[c].hp, full);
  RunUpkeepMonsterPass();
  EXPECT_EQ(gFloorState.monsters[c].hp, full) << "no more than the scaled maximum";
}

TEST_F(Upkeep, FusesKillOrBlowUp) {
  // In the puzzle a kill nearly never drops; a hero of level 99 gains no level.
  const KitDraw noDrop{5, 99998};
  gHeroState.area = 99;
  gHeroState.heroLevel = 99;
  // A fuse of 104 kills its monster on the fourth upkeep.
  const int m = Quiet(24, 20, 20);
  // Fuses above 100 run down to 100, not to 0: 104 reads 101 after three passes, and the fourth
  // kills.
  gFloorState.monsters[m].fuseTurns = 104;
  // One death, one drop draw. The blast further down takes two monsters and so needs two.
  KitScriptRand({noDrop});
  for (int i = 0; i < 3; ++i) RunUpkeepMonsterPass();
  EXPECT_EQ(gFloorState.monsters[m].fuseTurns, 101);
  EXPECT_EQ(gFloorState.monsters[m].kind, 24);
  RunUpkeepMonsterPass();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(m, 20, 20));
  EXPECT_EQ(gHeroState.indirectDamage + gHeroState.damageByBlast + gHeroState.attackerKind, 0);

  // A fuse of 3 blows up round the monster when it runs out.
  ResetWorld();
  gHeroState.area = 99;
  gHeroState.heroLevel = 99;
  const int b = Quiet(24, 20, 20);
  const int beside = Quiet(24, 21, 20);
  gFloorState.monsters[b].fuseTurns = 3;
  KitScriptRand({noDrop, noDrop});
  // The fuse goes from 3 to 1 in these two passes, and the neighbour must still stand. The third
  // pass brings the blast.
  for (int i = 0; i < 2; ++i) RunUpkeepMonsterPass();
  EXPECT_EQ(gFloorState.monsters[beside].kind, 24);
  RunUpkeepMonsterPass();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(b, 20, 20));
  EXPECT_TRUE(RemovedFromFloor(beside, 21, 20));
}

TEST_F(Upkeep, AnEmptiedSlotGetsNoFurtherStep) {
  // The copy doll turns back into a doll in the pass; its fuse must not burn
  // on the empty slot afterwards.
  const int doll = Quiet(49, 20, 20);
  gFloorState.monsters[doll].kindParam = 9;
  // A fuse of 1 would run out in this very pass if the later steps still ran on the slot, so
  // finding it at 1 afterwards shows that they were skipped.
  gFloorState.monsters[doll].fuseTurns = 1;
  // The fragment: the class draw, then the book table's draw and its row's.
  KitScriptRand({{0, 99}, {0, 99}, {0, 4}});
  RunUpkeepMonsterPass();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(doll, 20, 20) || gFloorState.monsters[doll].kind == 0);
  EXPECT_EQ(gFloorState.monsters[doll].fuseTurns, 1) << "no fuse on an emptied slot";
  const int fragment = FloorItemAt(20, 20);
  // Index 0 means that no item lies on the cell, so this has to hold before the record is read.
  ASSERT_NE(fragment, 0);
  EXPECT_EQ(gFloorState.floorItems[fragment].kind, 717);
  EXPECT_EQ(gFloorState.floorItems[fragment].seen, 1);
  EXPECT_EQ(gEffectState.monsterChangeFxStep + gEffectState.overlaySelector, 0);
}

// ---- Turning toward a companion ----------------------------------------------------

TEST_F(Upkeep, AChaserFacesTheCompanionBesideItNotTheHero) {
  // The hero is left of the monster; its companion neighbour is below it.
  const int m = PutMonster(24, 20, 15);
  // Mode 2 makes it a chaser, which the pass turns toward its target. The companion below it, on
  // (20, 16), wins over the hero five cells to the left.
  gFloorState.monsters[m].moveMode = 2;
  const int c = Quiet(24, 20, 16);
  gFloorState.monsters[c].flags = 0x10;
  RunUpkeepMonsterPass();
  EXPECT_EQ(gFloorState.monsters[m].facing, 2);
  EXPECT_EQ(gHeroState.heroX, 15) << "the hero never moves";
  // Without the companion it turns to the hero.
  gFloorState.monsters[c].flags = 0;
  RunUpkeepMonsterPass();
  EXPECT_EQ(gFloorState.monsters[m].facing, 4);
  // A monster that acted this turn keeps its facing.
  gFloorState.monsters[m].facing = 8;
  gFloorState.monsters[m].turnAction = 1;
  RunUpkeepMonsterPass();
  EXPECT_EQ(gFloorState.monsters[m].facing, 8);
}

// ---- The guilt toll ------------------------------------------------------------------

TEST_F(Upkeep, GuiltTollTable) {
  struct Case {
    const char* what;
    int gold, haste, shot;
    bool stand;
    int slotBase;  // the guilt monster goes in slot slotBase + 1
    int goldAfter, taken;
    int slowed, hasteAfter;
    const char* line;
  };
  // With 600 G half is taken, with 500 G all of it. A penniless hero pays with speed: haste ends
  // if he has it, otherwise he is slowed, unless the stand prevents it. The worn shot 406 stops
  // the toll altogether, and a monster in slot 100 takes nothing because it has no loot record to
  // hold the gold.
  const Case cases[] = {
      {"600G", 600, 0, 0, false, 0, 300, 300, 0, 0, "罪悪感で300G 奪われた！"},
      {"500G", 500, 0, 0, false, 0, 0, 500, 0, 0, "罪悪感で500G 奪われた！"},
      {"penniless: slowed", 0, 0, 0, false, 0, 0, 0, 1, 0, "罪悪感で体が重くなった！"},
      {"penniless and hasted", 0, 1, 0, false, 0, 0, 0, 0, 0, "罪悪感で体が重くなった！"},
      {"penniless with the stand", 0, 0, 0, true, 0, 0, 0, 0, 0, ""},
      {"shot 406 worn", 600, 0, 406, false, 0, 600, 0, 0, 0, ""},
      {"no loot record past slot 99", 600, 0, 0, false, 99, 600, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    gItemState.gold = c.gold;
    gHeroState.heroHaste = static_cast<uint8_t>(c.haste);
    gHeroState.hasteTurns = static_cast<uint8_t>(c.haste * 3);
    gHeroState.heroSlowed = 0;
    gItemState.equippedShotKind = c.shot;
    gItemState.abilityActive[396] = c.stand ? 1 : 0;
    // PutMonster takes the slot after the current count, so a count of 99 puts the monster in slot
    // 100.
    gFloorState.monsterCount = c.slotBase;
    const int g = PutMonster(116, 16, 15);
    gHeroState.guiltMonster = g;
    gHeroState.heroDashing = 1;
    KitScriptRand({});
    RunGuiltToll();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.gold, c.goldAfter);
    EXPECT_EQ(gHeroState.heroSlowed, c.slowed);
    EXPECT_EQ(gHeroState.heroHaste, c.hasteAfter);
    // The dash ends and the guilt monster is forgotten in each case, also where nothing is taken,
    // so one meeting does not lead to a second toll.
    EXPECT_EQ(gHeroState.heroDashing, 0);
    EXPECT_EQ(gHeroState.guiltMonster, 0);
    EXPECT_EQ(gHeroState.heroFacing, 6);
    EXPECT_EQ(gFloorState.monsters[g].attacking + gRenderState.monsterAnimFrame + gEffectState.overlaySelector + gEffectState.hitLinesFxStep + gRenderState.hitFxOnHero, 0);
    const ItemRecord* loot = MonsterLootRecord(g);
    // The stolen gold becomes the monster's loot, a record of kind 1 with the amount in the star
    // field. The record is looked into only when gold was taken, since slot 100 has none.
    if (c.taken > 0) {
      ASSERT_NE(loot, nullptr);
      EXPECT_EQ(loot->kind, 1);
      EXPECT_EQ(loot->star, c.taken);
      EXPECT_EQ(gFloorState.monsters[g].holdsLoot, 1);
    } else {
      EXPECT_EQ(gFloorState.monsters[g].holdsLoot, 0);
    }
    EXPECT_EQ(Line(0), c.line);
    EXPECT_EQ(Line(3), c.stand ? "しかし装備スタンドの効果で" : "");
    EXPECT_EQ(Logged("罪悪感で体が重くなった！"), c.gold == 0 && c.shot == 0);
  }
}

// ---- The thief -------------------------------------------------------------------------

TEST_F(Upkeep, TheThiefTakesTheItemAndVanishesOutOfTheRoom) {
  const int t = Quiet(26, 17, 15);
  const int item = LayItem(700, 17, 15);
  // The first cell drawn lies in the hero's room, the second in the other.
  KitScriptRand({{20, 55}, {20, 36}, {41, 55}, {11, 36}});
  FramesPresented();
  RunUpkeepMonsterPass();
  EXPECT_TRUE(DrawsUsedUp());
  const MonsterRecord& m = gFloorState.monsters[t];
  // The draws are used as coordinates: (20, 20) is in the hero's room and refused, (41, 11) is in
  // room 2 and taken.
  EXPECT_EQ(m.x, 41);
  EXPECT_EQ(m.y, 11);
  EXPECT_EQ(m.room, 2);
  // A move must keep the record and the grid in step: the new cell holds the thief's slot and the
  // old one is empty. The stolen item likewise leaves both its record and its grid cell.
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(41, 11)], t);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(17, 15)], 0);
  EXPECT_EQ(m.holdsLoot, 1);
  EXPECT_EQ(m.fastState, 1);
  EXPECT_EQ(MonsterLootRecord(t)->kind, 700);
  EXPECT_EQ(gFloorState.floorItems[item].kind, 0);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(17, 15)], 0);
  EXPECT_EQ(gEffectState.stolenItemKind, 700);
  EXPECT_EQ(FramesPresented(), 20) << "it vanished before the hero's eyes";
  EXPECT_EQ(gEffectState.pickUpFxStep + gEffectState.pickUpFxRise + gEffectState.overlaySelector + m.blinkState, 0);
}

TEST_F(Upkeep, TheThiefRefuses) {
  struct Case {
    const char* what;
    // Each setter spoils one condition of a scene in which the theft would otherwise succeed. It
    // is given the slots of thief and item, so it has to run after both are placed.
    std::function<void(int thief, int item)> set;
  };
  const Case cases[] = {
      {"unpaid goods", [](int, int item) { gFloorState.floorItems[item].unpaid = 1; }},
      {"a marked room cell", [](int, int) { gFloorState.roomMarks[GridIndex(17, 15)] = 2; }},
      {"it moved this turn", [](int thief, int) { gFloorState.monsters[thief].moved = 1; }},
      {"it already carries", [](int thief, int) { gFloorState.monsters[thief].holdsLoot = 1; }},
      {"asleep", [](int thief, int) { gFloorState.monsters[thief].sleep = 99; }},
      {"a full floor", [](int, int) { gFloorState.floorItemCount = 90; }},
      {"in another room", [](int thief, int) { gFloorState.monsters[thief].room = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    // Gives the thief a place to flee to, so that a refusal can only come from the condition under
    // test.
    MakeRoom(2, 40, 10, 45, 12);
    const int t = Quiet(26, 17, 15);
    const int item = LayItem(700, 17, 15);
    c.set(t, item);
    KitScriptRand({});
    RunUpkeepMonsterPass();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(17, 15)], item);
    EXPECT_EQ(gFloorState.monsters[t].x, 17);
  }
}

TEST_F(Upkeep, ABoxedInThiefStaysAndABombGoesOffInItsHands) {
  // Nowhere to go: 500 draws on the wall.
  const int t = Quiet(26, 20, 20);
  LayItem(700, 20, 20);
  std::vector<KitDraw> draws;
  // Each try draws a column and a row, so 500 tries take 1000 draws. Every pair gives (0, 0),
  // which is refused, and after the last try the thief stays where it is but keeps the item.
  for (int i = 0; i < 500; ++i) {
    draws.push_back({0, 55});
    draws.push_back({0, 36});
  }
  KitScriptRand(draws);
  FramesPresented();
  RunUpkeepMonsterPass();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[t].x, 20);
  EXPECT_EQ(gFloorState.monsters[t].holdsLoot, 1);
  // Fewer than the 20 frames of a theft that ends in vanishing, since the thief never leaves.
  EXPECT_EQ(FramesPresented(), 14);
  EXPECT_EQ(gFloorState.monsters[t].facing, 2);

  // A bomb explodes on its cell at once.
  ResetWorld();
  gHeroState.area = 99;
  gHeroState.heroLevel = 99;
  const int b = Quiet(26, 20, 20);
  const int bomb = LayItem(700, 20, 20);
  // This value is what makes the item a bomb. It goes off before the thief looks for a cell to
  // flee to, so nothing is drawn.
  gFloorState.floorItems[bomb].special = 2;
  gHubState.eventFlags[40] = 0;
  KitScriptRand({});
  RunUpkeepMonsterPass();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHubState.eventFlags[40], 1);
  EXPECT_EQ(Line(1), "爆発した！");
  EXPECT_EQ(gFloorState.monsters[b].kind, 0) << "the blast took the thief";
  EXPECT_EQ(gEffectState.stealFxStep + gEffectState.overlaySelector, 0);
}

// ---- The sword doubles --------------------------------------------------------------

TEST_F(Upkeep, TheSwordDoublesVanishWhenTheirTurnsRunOut) {
  const int a = Quiet(146, 17, 15);
  const int b = Quiet(146, 18, 15);
  const int enemy = Quiet(146, 19, 15);
  // The companion flag separates the hero's doubles from an enemy of the same kind; the kind alone
  // must not decide which ones vanish.
  gFloorState.monsters[a].flags = gFloorState.monsters[b].flags = 0x10;
  gFloorState.monsters[enemy].flags = 0;
  gDiscState.swordDoublesTurns = 2;
  gHeroState.heroDashing = 1;
  CountDownSwordDoubles();
  EXPECT_EQ(gFloorState.monsters[a].kind, 146);
  // The first call only counts from 2 to 1 and lets the hero dash on. The dash is broken when the
  // doubles vanish on the second.
  EXPECT_EQ(gHeroState.heroDashing, 1);
  CountDownSwordDoubles();
  EXPECT_TRUE(RemovedFromFloor(a, 17, 15) || (gFloorState.monsters[a].kind == 0 && gFloorState.monsterGrid[GridIndex(17, 15)] == 0));
  EXPECT_EQ(gFloorState.monsters[b].kind, 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(18, 15)], 0);
  EXPECT_EQ(gFloorState.monsters[enemy].kind, 146) << "only the hero's doubles go";
  EXPECT_EQ(gHeroState.heroDashing, 0);
  EXPECT_EQ(gDiscState.swordDoublesTurns, 0);
}

// ---- The moving hole ------------------------------------------------------------------

TEST_F(Upkeep, TheMovingHole) {
  // Lays a hole by hand. The record and the grid must agree, and the room number is read from the
  // tile map. Trap slots count from 1, as 0 in the grid means no trap.
  auto layHole = [](int x, int y) {
    const int t = ++gFloorState.trapCount;
    gFloorState.traps[t] = TrapRecord{};
    gFloorState.traps[t].kind = 79;
    gFloorState.traps[t].x = x;
    gFloorState.traps[t].y = y;
    gFloorState.traps[t].room = gFloorState.tileMap[GridIndex(x, y)];
    gFloorState.trapGrid[GridIndex(x, y)] = t;
    return t;
  };
  // Toward the hostile monster of its room when the second draw says so.
  const int h = layHole(20, 20);
  Quiet(24, 25, 20);
  // The first draw picks one of eight directions, the second says whether to go for the monster
  // instead: 5 out of 0 to 11 does, 6 no longer does. The monster is in the same row to the right,
  // so the hole goes from (20, 20) to (21, 20) and notes direction 6.
  KitScriptRand({{0, 7}, {5, 11}});
  MoveWanderingFloorObject(h);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.traps[h].x, 21);
  EXPECT_EQ(gFloorState.traps[h].y, 20);
  EXPECT_EQ(gFloorState.traps[h].param, 6);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(21, 20)], h);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(20, 20)], 0);
  // Otherwise where the first draw points (0: lower left).
  KitScriptRand({{0, 7}, {6, 11}});
  MoveWanderingFloorObject(h);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.traps[h].x, 20);
  EXPECT_EQ(gFloorState.traps[h].y, 21);
  EXPECT_EQ(gFloorState.traps[h].param, 1);

  // Boxed in at the edge of the walking area: 50 tries, and it stays.
  ResetWorld();
  MakeRoom(1, 5, 5, 6, 6);
  const int box = layHole(5, 5);
  // Items on the other three cells of this two by two room leave the hole no free cell to move to.
  for (int x = 5; x <= 6; ++x)
    for (int y = 5; y <= 6; ++y)
      if (x != 5 || y != 5) LayItem(700, x, y);
  std::vector<KitDraw> draws;
  // The directions run through all eight in turn, so no way out is left untried. With no monster
  // in the room the second draw falls away, and each try costs one.
  for (int i = 0; i < 50; ++i) draws.push_back({i % 8, 7});
  KitScriptRand(draws);
  MoveWanderingFloorObject(box);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.traps[box].x, 5);
  EXPECT_EQ(gFloorState.traps[box].y, 5);
  EXPECT_EQ(gFloorState.traps[box].param, 0);
}

// ---- Turning back and arriving --------------------------------------------------------

TEST_F(Upkeep, TheDinosaurTurnsBackIntoItsKind) {
  const int d = Quiet(186, 16, 15);
  // The counter holds two things: the last three digits are the kind to return to, 24, and the
  // thousands count the turns. 8024 becomes 9024, and the pass after that changes the monster back
  // and clears the counter.
  gFloorState.monsters[d].kindCounter = 8024;
  FramesPresented();
  RunUpkeepMonsterPass();
  EXPECT_EQ(gFloorState.monsters[d].kind, 186);
  EXPECT_EQ(gFloorState.monsters[d].kindCounter, 9024);
  RunUpkeepMonsterPass();
  EXPECT_EQ(gFloorState.monsters[d].kind, 24);
  // The flags are taken afresh from the catalogue for the old kind and not carried over from the
  // dinosaur.
  EXPECT_EQ(gFloorState.monsters[d].flags, gCatalogueState.monsterKinds[24].flags);
  EXPECT_EQ(gFloorState.monsters[d].kindCounter, 0);
  EXPECT_EQ(FramesPresented(), 10);
  EXPECT_EQ(gEffectState.sparkFxX, 200);
  EXPECT_EQ(gEffectState.sparkFxY, 160);
  EXPECT_EQ(gEffectState.sparkFxStep + gEffectState.overlaySelector, 0);
}

TEST_F(Upkeep, ArrivalsOfTheBlinkers) {
  gFloorState.inHub = 0;
  // The wall-swallower surfaces in a wall: a corridor opens, its item and
  // trap are eaten.
  gFloorState.tileMap[GridIndex(31, 15)] = kTileWall;
  const int w = Quiet(118, 31, 15);
  // This mark is what the arrival pass looks for. It clears the mark once the arrival is done, so
  // that each arrival is played once.
  gFloorState.monsters[w].blinked = 1;
  LayItem(700, 31, 15);
  const int trap = ++gFloorState.trapCount;
  gFloorState.traps[trap].kind = 7;
  gFloorState.traps[trap].x = 31;
  gFloorState.traps[trap].y = 15;
  gFloorState.trapGrid[GridIndex(31, 15)] = trap;
  // The seal sticker leaves a revealed seal under itself, the trap layer a
  // hidden trap.
  const int s = Quiet(148, 20, 20);
  gFloorState.monsters[s].blinked = 1;
  const int l = Quiet(135, 22, 20);
  gFloorState.monsters[l].blinked = 1;
  // Each placement still draws its random cell (a free room cell at once)
  // and the floor's kind.
  KitScriptRand({{12, 55}, {12, 36}, {0, 25}, {12, 55}, {12, 36}, {0, 25}});
  RunUpkeepArrivalPass();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.tileMap[GridIndex(31, 15)], kTileCorridor);
  // The room stored in the monster has to follow the tile under it, which has just changed from
  // wall to corridor.
  EXPECT_EQ(gFloorState.monsters[w].room, kTileCorridor);
  EXPECT_EQ(FloorItemAt(31, 15), 0);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(31, 15)], 0);
  EXPECT_EQ(gFloorState.monsters[w].facing, 4) << "it turns to the hero";
  // The trap is found under the monster and not on the drawn cell (12, 12): the draw is spent, but
  // the monster's own cell is used.
  const int seal = gFloorState.trapGrid[GridIndex(20, 20)];
  ASSERT_NE(seal, 0);
  EXPECT_EQ(gFloorState.traps[seal].kind, 81);
  EXPECT_EQ(gFloorState.traps[seal].revealed, 1);
  const int hidden = gFloorState.trapGrid[GridIndex(22, 20)];
  ASSERT_NE(hidden, 0);
  EXPECT_EQ(gFloorState.traps[hidden].revealed, 0);
  for (int slot : {w, s, l}) {
    EXPECT_EQ(gFloorState.monsters[slot].blinked, 0);
    EXPECT_EQ(gFloorState.monsters[slot].attacking, 0);
  }
  EXPECT_EQ(gRenderState.monsterAnimFrame + gEffectState.overlaySelector + gEffectState.monsterVanishFxStep, 0);
}

// ---- Time stops -------------------------------------------------------------------------

TEST_F(Upkeep, TheHerosTimeStopLeavesOnlyTheSlide) {
  const int m = Quiet(24, 20, 20);
  // On an ordinary pass a sleep of 1 would end, so finding it unchanged shows that the monster
  // pass was left out. The blink mark and the gold do the same for the arrivals and the toll.
  gFloorState.monsters[m].sleep = 1;
  gFloorState.monsters[m].blinked = 1;
  const int g = Quiet(116, 16, 15);
  gHeroState.guiltMonster = g;
  gItemState.gold = 600;
  gHeroState.heroTimeStop = 1;
  gHeroState.heroDashing = 1;
  KitScriptRand({});
  FramesPresented();
  RunTurnUpkeep();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(FramesPresented(), 3) << "the slide plays even while dashing";
  EXPECT_EQ(gFloorState.monsters[m].sleep, 1);
  EXPECT_EQ(gFloorState.monsters[m].blinked, 1);
  EXPECT_EQ(gItemState.gold, 600);
  EXPECT_EQ(gHeroState.stepScroll, 0);
}

TEST_F(Upkeep, AMonstersTimeStopLeavesEveryoneButTheStopper) {
  const int a = Quiet(24, 20, 20);
  const int stopper = Quiet(24, 22, 20);
  gFloorState.monsters[a].sleep = 3;
  gFloorState.monsters[stopper].sleep = 3;
  gFloorState.monsters[a].blinked = 1;
  gHeroState.timeStopTurns = 2;
  gHeroState.timeStopper = static_cast<uint8_t>(stopper);
  RunUpkeepMonsterPass();
  EXPECT_EQ(gFloorState.monsters[a].sleep, 3);
  // The stopper's own counters go on running, from 3 to 2, while the other sleeper is frozen at 3.
  EXPECT_EQ(gFloorState.monsters[stopper].sleep, 2);
  EXPECT_EQ(gHeroState.turnLoopMonster, stopper);

  // The whole upkeep with nobody left to act: no moving hole moves and
  // nobody arrives.
  gHeroState.timeStopper = 0;
  const int hole = ++gFloorState.trapCount;
  // A moving hole draws a direction before it moves, so the empty script below also shows that the
  // hole did not even try.
  gFloorState.traps[hole].kind = 79;
  gFloorState.traps[hole].x = 25;
  gFloorState.traps[hole].y = 20;
  gFloorState.trapGrid[GridIndex(25, 20)] = hole;
  gHeroState.heroDashing = 1;
  KitScriptRand({});
  RunTurnUpkeep();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.traps[hole].x, 25);
  EXPECT_EQ(gFloorState.monsters[a].blinked, 1);
  EXPECT_EQ(gFloorState.monsters[a].sleep, 3);
}

}  // namespace
