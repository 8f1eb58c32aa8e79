// The movement rules of particular kinds: modes by kind, the healer's
// patient, the collectors and spoilers of items, trap layers, lures, the
// shopkeeper's spots and the late overrides.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/kind_move_rules.h"
#include "monsters/monster_move.h"
#include "monsters/monsters_state.h"
#include "monsters/turn_fixture.h"

namespace {

// Runs ApplyKindMoveRules for one placed monster at a time on a small fixed map and checks the
// mode, target, marks and random draws it leaves behind. A test places monsters, items or traps,
// scripts the expected draws, then calls Apply, which stands in for the general rules by
// presetting a mode. The rules work on global tables, so the tests read their results from those
// tables and not from a return value. Table tests call SetUp again for each row, because one
// fixture object serves the whole table and its rows must not see each other's monsters or marks.
class KindRules : public MonsterTurnTest {
 protected:
  void SetUp() override {
    MonsterTurnTest::SetUp();
    std::memset(gFloorState.roomMarks, 0, sizeof gFloorState.roomMarks);
    std::memset(gFloorState.stairsGrid, 0, sizeof gFloorState.stairsGrid);
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
    gItemState.lastAllocatedFloorItem = 0;
    gMonsterState.shopBill = 0;
    gMonsterState.unpaidCount = 0;
    // All keeper coordinates at 0 stand for a floor with no shop spots.
    // AShopkeeperOnAFloorWithoutAShopStays depends on this and sets none itself.
    gFloorState.keeperHomeX = gFloorState.keeperHomeY = gFloorState.keeperGuardX = gFloorState.keeperGuardY = gFloorState.keeperAltX = gFloorState.keeperAltY = 0;
    gHeroState.heldBy = 0;
    gHeroState.shrinkerSlot = 0;
    gFloorState.inHub = 0;
    // Kinds 2 and 5 serve as plain monsters without special flags. The healer test leans on the
    // 10: a kind 2 monster with 3 hit points counts as wounded there, one with 10 does not.
    SetKindRow(2, 0, 0, 10);
    SetKindRow(5, 0, 0, 10);
    // Room 1 on 10..20 x 10..18, room 2 on 30..40 x 10..18, a corridor between.
    FillRoom(10, 10, 20, 18, 1);
    FillRoom(30, 10, 40, 18, 2);
    FillRoom(21, 14, 29, 14, kTileCorridor);
    // The hero starts in room 1, so a monster at (12,12) shares his room and one at (35,12) does
    // not. Most expected targets and distances below are counted from (15,14).
    PutHeroAt(15, 14);
  }
  // Ending the script here covers a test that leaves its body early on a failed ASSERT, so the
  // scripted draws cannot carry over into the next test.
  void TearDown() override { KitEndRandScript(); }

  // Runs the rules for `slot` after the general rules left `mode`.
  static void Apply(int slot, uint8_t mode = kMoveChase) {
    // Several tests apply the rules many times in a row. Clearing the marks and the target first
    // means that whatever is read afterwards was set by this call and not by an earlier one.
    gMonsterState.moveTargetMark = gMonsterState.moveItemTargetMark = gMonsterState.moveActsInstead = 0;
    gMonsterState.moveTargetX = gMonsterState.moveTargetY = 0;
    // The mode is written before the rules run because many of them leave it alone. A test picks
    // an entry mode that differs from the expected one when it has to tell "set" from "kept".
    gFloorState.monsters[slot].moveMode = mode;
    ApplyKindMoveRules(slot);
  }
  // Records are numbered from 1, since the count is raised before it is used as the index. The
  // room is copied from the tile map, so the cell must be filled before the item is laid.
  // lastAllocatedFloorItem is deliberately not touched: the thief test sets it by hand to steer
  // the scan.
  static int LayItem(int kind, int x, int y, int unpaid = 0) {
    const int r = ++gFloorState.floorItemCount;
    ItemRecord& it = gFloorState.floorItems[r];
    it = ItemRecord{};
    it.kind = kind;
    it.x = x;
    it.y = y;
    it.room = gFloorState.tileMap[GridIndex(x, y)];
    it.unpaid = unpaid;
    gFloorState.floorItemGrid[GridIndex(x, y)] = r;
    return r;
  }
  // Writes the trap straight into the tables, without the placement code and so without its random
  // draws. For the lures of kind 77, param holds the monster kind that is drawn to them.
  static int LayTrapRecord(int kind, int x, int y, int param) {
    const int t = ++gFloorState.trapCount;
    gFloorState.traps[t] = TrapRecord{};
    gFloorState.traps[t].kind = kind;
    gFloorState.traps[t].x = x;
    gFloorState.traps[t].y = y;
    gFloorState.traps[t].room = gFloorState.tileMap[GridIndex(x, y)];
    gFloorState.traps[t].param = param;
    gFloorState.trapGrid[GridIndex(x, y)] = t;
    return t;
  }
  // The target cell is shared by two marks, and exactly one of them must be set. With itemMark
  // true the item mark is expected, which covers floor items and also the shopkeeper's spots;
  // otherwise the plain target mark is.
  static void ExpectTarget(int x, int y, bool itemMark) {
    EXPECT_EQ(gMonsterState.moveTargetX, x);
    EXPECT_EQ(gMonsterState.moveTargetY, y);
    EXPECT_EQ(gMonsterState.moveTargetMark, itemMark ? 0 : 1);
    EXPECT_EQ(gMonsterState.moveItemTargetMark, itemMark ? 1 : 0);
  }
};

// A draw is a pair of the value handed out and the highest value asked for, so {0, 9} is a hit on
// 1 in 10 and {1, 4} a miss on 1 in 5. An empty list means the rule must decide without drawing,
// and setup may be null.
struct ModeCase {
  const char* what;
  int kind;
  int x, y;
  std::function<void(MonsterRecord&)> setup;
  std::vector<KitDraw> draws;
  uint8_t mode;
};

// Each row enters with kMoveChase, the default of Apply, so a kind that keeps its mode shows up
// here as kMoveChase.
TEST_F(KindRules, ModesByKindTable) {
  const std::vector<ModeCase> cases = {
      {"27 faces the hero", 27, 12, 12, nullptr, {{1, 2}}, kMoveFace},
      {"27 blinks on a draw of 0", 27, 12, 12, nullptr, {{0, 2}}, kMoveBlink},
      {"3 draws 1 in 2", 3, 12, 12, nullptr, {{0, 1}}, kMoveBlink},
      {"86 draws 1 in 4", 86, 12, 12, nullptr, {{0, 3}}, kMoveBlink},
      {"18 keeps its mode on a miss", 18, 12, 12, nullptr, {{2, 2}}, kMoveChase},
      {"18 outside the hero's room draws nothing", 18, 35, 12, nullptr, {}, kMoveChase},
      {"an ordered teleporter draws nothing", 18, 12, 12, [](MonsterRecord& m) { m.order = 1; }, {}, kMoveChase},
      {"a sleeper draws nothing", 18, 12, 12, [](MonsterRecord& m) { m.sleep = 3; }, {}, kMoveChase},
      {"48 in another room blinks 1 in 10", 48, 35, 12, nullptr, {{0, 9}}, kMoveBlink},
      {"15 in the hero's room draws nothing", 15, 12, 12, nullptr, {}, kMoveChase},
      {"10 walks erratically while the hero is slowed", 10, 12, 12, [](MonsterRecord&) { gHeroState.heroSlowed = 1; }, {}, kMoveErratic},
      {"31 always walks erratically", 31, 12, 12, nullptr, {}, kMoveErratic},
      {"109 erratic while invisible", 109, 12, 12, [](MonsterRecord& m) { m.invisible = 1; }, {}, kMoveErratic},
      {"118 walks straight, blinks 1 in 5 from another room", 118, 35, 12, nullptr, {{1, 4}}, kMoveStraight},
      {"118 from another room", 118, 35, 12, nullptr, {{0, 4}}, kMoveBlink},
      {"118 in a corridor by the edge blinks without a draw", 118, 6, 20,
       [](MonsterRecord& m) {
         FillRoom(6, 20, 8, 20, kTileCorridor);
         // The monster was placed before this corridor was laid, so its room is set by hand to
         // agree with the new tiles.
         m.room = kTileCorridor;
         FillRoom(21, 14, 22, 14, kTileCorridor);
         PutHeroAt(22, 14);
       },
       {}, kMoveBlink},
      {"118 in the hub keeps its mode", 118, 35, 12, [](MonsterRecord&) { gHeroState.area = 0; }, {}, kMoveChase},
      {"a neutral character roams", 36, 12, 12, nullptr, {}, kMoveRoam},
      {"a neutral character stays in the hub", 57, 12, 12, [](MonsterRecord&) { gHeroState.area = 0; }, {}, kMoveStay},
      {"a companion chases", 2, 12, 12, [](MonsterRecord& m) { m.flags = MONSTER_FLAG_COMPANION; }, {}, kMoveChase},
      {"a companion walks erratically while the hero is in water", 2, 12, 12,
       [](MonsterRecord& m) {
         m.flags = MONSTER_FLAG_COMPANION;
         // The tile map holds room numbers and tile codes in the same cells, so this replaces room
         // 1 under the hero at (15,14). The companion's own cell at (12,12) stays part of the
         // room.
         gFloorState.tileMap[GridIndex(15, 14)] = kTileWater;
       },
       {}, kMoveErratic},
      {"the hero unseen: monsters roam", 2, 12, 12, [](MonsterRecord&) { gHeroState.heroInvisible = 1; }, {}, kMoveRoam},
      {"the hero unseen: 169 chases", 169, 12, 12, [](MonsterRecord&) { gHeroState.heroInvisible = 1; }, {}, kMoveChase},
      {"the hero unseen: 48 keeps its mode", 48, 12, 12, [](MonsterRecord&) { gHeroState.heroInvisible = 1; }, {}, kMoveChase},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int slot = PlaceMonster(c.kind, c.x, c.y);
    // The setup runs after the placement, so it can overwrite what PlaceMonster put into the
    // record, and before the script starts, so nothing it does uses up a scripted draw.
    if (c.setup) c.setup(gFloorState.monsters[slot]);
    KitScriptRand(c.draws);
    Apply(slot);
    EXPECT_EQ(gFloorState.monsters[slot].moveMode, c.mode);
    // A leftover draw would mean that the rule reached the right mode without the roll the row
    // describes, which the mode check alone would not show.
    EXPECT_EQ(KitRandScriptLeft(), 0);
    KitEndRandScript();
  }
}

// Distance is the larger of the column and row differences. From the hero at (15,14), the cell
// (13,12) is 2 and 2 away, so 2, and (11,10) is 4 and 4 away, so 4. Entering with kMoveRoam keeps
// the three outcomes apart: retreat when near, chase at middle range, and no change when far.
TEST_F(KindRules, AMonsterThatKeepsItsDistanceBacksOffNearTheHero) {
  SetKindRow(60, MONSTER_FLAG_KEEPS_AWAY);
  const int near = PlaceMonster(60, 13, 12);   // 2 cells off
  const int mid = PlaceMonster(60, 11, 10);    // 4 cells off
  const int far = PlaceMonster(60, 35, 12);    // far away
  KitScriptRand({});
  Apply(near, kMoveRoam);
  Apply(mid, kMoveRoam);
  Apply(far, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[near].moveMode, kMoveRetreat);
  EXPECT_EQ(gFloorState.monsters[mid].moveMode, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[far].moveMode, kMoveRoam);
}

// The scan goes through the slots and keeps the last match. Both a and b are wounded with 3 of 10
// hit points, and b sits in the later slot, so (18,12) wins. The companion and the monster of room
// 2 come later still and are just as wounded, so they would win if their side or room were
// ignored.
TEST_F(KindRules, TheHealerHeadsForTheLastWoundedHostileNeverACompanion) {
  const int healer = PlaceMonster(35, 11, 11);
  const int a = PlaceMonster(2, 13, 16);
  const int b = PlaceMonster(2, 18, 12);
  const int friendInNeed = PlaceMonster(2, 19, 17);
  const int other = PlaceMonster(2, 35, 12);  // another room
  for (int s : {a, b, friendInNeed, other}) gFloorState.monsters[s].hp = 3;
  gFloorState.monsters[friendInNeed].flags = MONSTER_FLAG_COMPANION;
  KitScriptRand({});
  Apply(healer, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[healer].moveMode, kMoveChase);
  ExpectTarget(18, 12, false);

  // Nobody wounded: its mode stays.
  gFloorState.monsters[a].hp = gFloorState.monsters[b].hp = 10;
  // The companion and the monster in room 2 still have 3 hit points here, so this call also shows
  // that neither of them counts when no other patient is left.
  Apply(healer, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[healer].moveMode, kMoveRoam);
  EXPECT_EQ(gMonsterState.moveTargetMark, 0);
}

TEST_F(KindRules, TheBombMakerMarksTheItemItStandsOnButNeverUnpaidGoods) {
  const int maker = PlaceMonster(32, 12, 12);
  const int ware = LayItem(600, 17, 16, 1);
  KitScriptRand({});
  Apply(maker, kMoveChase);
  EXPECT_EQ(gMonsterState.moveItemTargetMark, 0);  // unpaid goods are never a target

  // This item is paid for and lies beside the unpaid one, so the change from no target to (18,16)
  // comes from the unpaid flag and not from the distance or the room.
  const int food = LayItem(650, 18, 16);
  Apply(maker, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[maker].moveMode, kMoveChase);
  ExpectTarget(18, 16, true);

  // Standing on an ordinary item: it stays and the item becomes a bomb.
  const int under = LayItem(700, 12, 12);
  Apply(maker, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[maker].moveMode, kMoveStay);
  EXPECT_EQ(gFloorState.floorItems[under].special, 2);
  EXPECT_EQ(gMonsterState.moveItemTargetMark, 0);
  EXPECT_EQ(gFloorState.floorItems[ware].special, 0);
  EXPECT_EQ(gFloorState.floorItems[food].special, 0);

  // On unpaid goods, or out of the hero's room, nothing is marked.
  gFloorState.floorItems[under].special = 0;
  // The special field was put back to 0 first, so a second marking would be seen. The only
  // difference from the hit above is that the item underfoot is now unpaid.
  gFloorState.floorItems[under].unpaid = 1;
  Apply(maker, kMoveRoam);
  EXPECT_EQ(gFloorState.floorItems[under].special, 0);
  // The maker does not stay on the unpaid item. The food at (18,16) is still a valid target, so it
  // goes on chasing.
  EXPECT_EQ(gFloorState.monsters[maker].moveMode, kMoveChase);
  gFloorState.floorItems[under].unpaid = 0;
  // The item under the maker is ordinary again, so only the hero's absence from the room can hold
  // the marking back. The mode then stays as it came in.
  PutHeroAt(35, 12);
  Apply(maker, kMoveRoam);
  EXPECT_EQ(gFloorState.floorItems[under].special, 0);
  EXPECT_EQ(gFloorState.monsters[maker].moveMode, kMoveRoam);
}

// The items fill records 1 to 5. With no newest item noted the scan ends on record 3 at (18,17),
// because record 4 is unpaid and record 5 lies in another room.
TEST_F(KindRules, ItemScansKeepTheLastMatchUnlessTheNewestItemComesFirst) {
  const int thief = PlaceMonster(26, 12, 12);
  LayItem(600, 11, 17);
  const int newest = LayItem(601, 14, 17);
  LayItem(602, 18, 17);
  LayItem(603, 19, 17, 1);  // unpaid: never taken
  LayItem(604, 35, 12);     // another room
  KitScriptRand({});
  Apply(thief, kMoveRoam);
  ExpectTarget(18, 17, true);
  // Record 2 is now noted as the newest item, and it beats the later match in record 3, so the
  // target moves from (18,17) to (14,17).
  gItemState.lastAllocatedFloorItem = newest;
  Apply(thief, kMoveRoam);
  ExpectTarget(14, 17, true);
  // A last-placed record past the table ends nothing.
  gItemState.lastAllocatedFloorItem = kMaxFloorItems + 5;
  Apply(thief, kMoveRoam);
  ExpectTarget(18, 17, true);

  // On an item it stops and drops the target; the upkeep takes the item.
  LayItem(605, 12, 12);
  Apply(thief, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[thief].moveMode, kMoveStay);
  EXPECT_EQ(gMonsterState.moveItemTargetMark, 0);

  // With loot it retreats.
  gFloorState.monsters[thief].holdsLoot = 1;
  // The thief still stands on an item here, so this also shows that carrying loot wins over
  // stopping to take one.
  Apply(thief, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[thief].moveMode, kMoveRetreat);
  EXPECT_EQ(gMonsterState.moveItemTargetMark, 0);
}

// Kind 641 is both what the burner turns items into and what it must leave alone. Without that
// exception it would walk to its own products and stop on them again and again.
TEST_F(KindRules, TheCharcoalBurnerNeverReburnsCharcoal) {
  const int burner = PlaceMonster(87, 12, 12);
  LayItem(641, 17, 17);
  KitScriptRand({});
  Apply(burner, kMoveRoam);
  EXPECT_EQ(gMonsterState.moveItemTargetMark, 0);
  EXPECT_EQ(gFloorState.monsters[burner].moveMode, kMoveRoam);
  const int under = LayItem(641, 12, 12);
  Apply(burner, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[burner].moveMode, kMoveRoam);
  // The same record changes to an ordinary kind, so the item's kind alone decides. The burner now
  // stays and the record is rewritten in place, from 610 back to 641.
  gFloorState.floorItems[under].kind = 610;
  Apply(burner, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[burner].moveMode, kMoveStay);
  EXPECT_EQ(gFloorState.floorItems[under].kind, 641);
}

// Two lures for kind 2 lie in the monster's room and the later record, at (19,11), wins. The third
// record is later still but lies in room 2. Kind 5 stands in the same room as the lures and is not
// drawn, since their param names kind 2.
TEST_F(KindRules, ALureDrawsItsKindUnlessTheMonsterIsOutOfItself) {
  const int lured = PlaceMonster(2, 12, 12);
  const int otherKind = PlaceMonster(5, 12, 16);
  LayTrapRecord(77, 18, 17, 2);
  LayTrapRecord(77, 19, 11, 2);  // the last match counts
  LayTrapRecord(77, 35, 12, 2);  // another room
  KitScriptRand({});
  Apply(lured, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[lured].moveMode, kMoveChase);
  ExpectTarget(19, 11, false);
  Apply(otherKind, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[otherKind].moveMode, kMoveRoam);

  struct {
    const char* what;
    std::function<void(MonsterRecord&)> state;
    uint8_t mode;
  } const ignored[] = {
      {"confused", [](MonsterRecord& m) { m.confusedTurns = 2; }, kMoveErratic},
      {"berserk", [](MonsterRecord& m) { m.berserkTurns = 2; }, kMoveRoam},
      {"blind", [](MonsterRecord& m) { m.blindTurns = 2; }, kMoveStraight},
      {"ordered", [](MonsterRecord& m) { m.order = 1; }, kMoveRoam},
  };
  for (const auto& c : ignored) {
    SCOPED_TRACE(c.what);
    MonsterRecord& m = gFloorState.monsters[lured];
    // The same monster serves every row, so the four states are cleared before the row sets its
    // own. Otherwise the confusion of the first row would still decide the later ones.
    m.confusedTurns = m.berserkTurns = m.blindTurns = m.order = 0;
    c.state(m);
    Apply(lured, kMoveRoam);
    EXPECT_EQ(m.moveMode, c.mode);
    EXPECT_EQ(gMonsterState.moveTargetMark, 0);
  }

  // Standing on the lure it stays.
  MonsterRecord& m = gFloorState.monsters[lured];
  m.confusedTurns = m.berserkTurns = m.blindTurns = m.order = 0;
  // Moving a monster by hand takes three steps: clear the old grid cell, change the coordinates,
  // enter the slot in the new cell. Skipping one would leave the grid and the record in
  // disagreement.
  gFloorState.monsterGrid[GridIndex(12, 12)] = 0;
  m.x = 19;
  m.y = 11;
  gFloorState.monsterGrid[GridIndex(19, 11)] = lured;
  Apply(lured, kMoveRoam);
  EXPECT_EQ(m.moveMode, kMoveStay);
}

TEST_F(KindRules, TheShopkeeperKeepsHisPostAndGuardsTheDoorWhileGoodsAreUnpaid) {
  // The shop is room 1's rows 10..12; his post (12,11), the guard spot by the
  // door (20,11), the spare spot (12,10).
  FillRoom(10, 10, 20, 12, 1);
  // The shop is told by these marks and not by the room number. The hero at (15,16) is in room 1
  // as well, but his cell has no mark, so he counts as outside.
  for (int y = 10; y <= 12; ++y)
    for (int x = 10; x <= 20; ++x) gFloorState.roomMarks[GridIndex(x, y)] = 1;
  gFloorState.keeperHomeX = 12, gFloorState.keeperHomeY = 11;
  gFloorState.keeperGuardX = 20, gFloorState.keeperGuardY = 11;
  gFloorState.keeperAltX = 12, gFloorState.keeperAltY = 10;
  const int keeper = PlaceMonster(33, 14, 11);
  KitScriptRand({});

  PutHeroAt(15, 16);  // outside the shop
  gItemState.inventoryCount = 1;
  gItemState.inventory[1].kind = 600;
  gItemState.inventory[1].unpaid = 1;
  Apply(keeper, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[keeper].moveMode, kMoveStay);

  PutHeroAt(15, 12);  // in the shop with an unpaid ware
  Apply(keeper, kMoveStay);
  // SetUp left this count at 0 and the test does not write it, so the rules must have recounted
  // the inventory, whose slots start at 1. That is why clearing the unpaid flag below is enough to
  // send the keeper back.
  EXPECT_EQ(gMonsterState.unpaidCount, 1);
  EXPECT_EQ(gFloorState.monsters[keeper].moveMode, kMoveChase);
  ExpectTarget(20, 11, true);

  gItemState.inventory[1].unpaid = 0;  // put back or paid: back to his post
  Apply(keeper, kMoveStay);
  EXPECT_EQ(gFloorState.monsters[keeper].moveMode, kMoveChase);
  ExpectTarget(12, 11, true);

  const int customer = PlaceMonster(2, 12, 11);  // someone on his post: the spare spot
  Apply(keeper, kMoveStay);
  ExpectTarget(12, 10, true);
  EXPECT_EQ(gFloorState.monsters[keeper].moveMode, kMoveChase);
  // The hero fills the spare spot while the customer still stands on the post. With both cells
  // taken the keeper has nowhere to go and must stay, although he came in chasing.
  PutHeroAt(12, 10);  // and the spare spot taken too: he waits
  Apply(keeper, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[keeper].moveMode, kMoveStay);

  // Standing on his post he stays.
  PutHeroAt(15, 12);
  gFloorState.monsterGrid[GridIndex(12, 11)] = 0;
  // The customer's record is emptied as well as his grid cell, so nothing of him is left on the
  // post when the keeper is put there.
  gFloorState.monsters[customer] = MonsterRecord{};
  gFloorState.monsterGrid[GridIndex(14, 11)] = 0;
  // Only the column changes, because the keeper was placed on row 11, the row of his post.
  gFloorState.monsters[keeper].x = 12;
  gFloorState.monsterGrid[GridIndex(12, 11)] = keeper;
  Apply(keeper, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[keeper].moveMode, kMoveStay);
}

// The hero stands on a marked cell with an unpaid ware, which would normally send the keeper to
// the guard spot. All spots are 0 here, and (0,0) must not be taken for a real cell to walk to.
TEST_F(KindRules, AShopkeeperOnAFloorWithoutAShopStays) {
  const int keeper = PlaceMonster(33, 14, 11);
  gFloorState.roomMarks[GridIndex(15, 14)] = 1;  // a stray mark, no spots set
  gItemState.inventoryCount = 1;
  gItemState.inventory[1].kind = 600;
  gItemState.inventory[1].unpaid = 1;
  KitScriptRand({});
  Apply(keeper, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[keeper].moveMode, kMoveStay);
  EXPECT_EQ(gMonsterState.moveItemTargetMark, 0);
  // With nothing unpaid the keeper would go back to his post. That spot is unset too, so this
  // covers the other branch.
  gItemState.inventory[1].unpaid = 0;
  Apply(keeper, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[keeper].moveMode, kMoveStay);
  EXPECT_EQ(gMonsterState.moveItemTargetMark, 0);
}

TEST_F(KindRules, AMineLayerLaysOnlyOnAClearRoomCellOfTheHerosRoom) {
  struct {
    const char* what;
    std::function<void()> block;
  } const refused[] = {
      {"stairs", [] { gFloorState.stairsGrid[GridIndex(12, 12)] = 1; }},
      {"an item", [] { LayItem(600, 12, 12); }},
      {"a trap", [] { LayTrapRecord(3, 12, 12, 0); }},
      {"a corridor", [] {
         gFloorState.tileMap[GridIndex(12, 12)] = kTileCorridor;
         // The tables were just reset and the layer is the first monster placed, so it is in slot
         // 1. Its room must follow the changed tile, as it was placed while the cell still
         // belonged to room 1.
         gFloorState.monsters[1].room = kTileCorridor;
       }},
      {"another room than the hero's", [] { PutHeroAt(35, 12); }},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int layer = PlaceMonster(65, 12, 12);
    c.block();
    // Counted after the block has run, because one of the blocks lays a trap itself. The check is
    // that the rules add none.
    const int traps = gFloorState.trapCount;
    KitScriptRand({});  // refused before its draw
    Apply(layer, kMoveChase);
    EXPECT_EQ(gFloorState.trapCount, traps);
    EXPECT_EQ(gMonsterState.moveActsInstead, 0);
    EXPECT_EQ(gFloorState.monsters[layer].blinked, 0);
    KitEndRandScript();
  }

  SetUp();
  const int layer = PlaceMonster(65, 12, 12);
  KitScriptRand({{1, 8}});  // a miss
  Apply(layer, kMoveChase);
  EXPECT_EQ(gFloorState.trapCount, 0);
  EXPECT_EQ(gMonsterState.moveActsInstead, 0);

  // A hit: one revealed mine on its own cell, and it acts instead of moving.
  // The placement rolls a random kind before the request overrides it.
  KitScriptRand({{0, 8}, {0, 25}, {1, 2}});
  Apply(layer, kMoveChase);
  ASSERT_EQ(gFloorState.trapCount, 1);
  EXPECT_EQ(gFloorState.traps[1].kind, 17);
  EXPECT_EQ(gFloorState.traps[1].x, 12);
  EXPECT_EQ(gFloorState.traps[1].y, 12);
  EXPECT_EQ(gFloorState.traps[1].revealed, 1);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(12, 12)], 1);
  EXPECT_EQ(gMonsterState.moveActsInstead, 1);
  // The flag is set together with the trap although the layer has not moved, while the refused
  // cases leave it at 0. The turn action stays 0, so laying the mine is not recorded there.
  EXPECT_EQ(gFloorState.monsters[layer].blinked, 1);
  EXPECT_EQ(gFloorState.monsters[layer].turnAction, 0);
  // The given-cell request is set back.
  EXPECT_EQ(gFloorState.monsterHouseSpawn, 0);
}

// Each of the three kinds rolls 1 in 4 and then goes through the same placement as the mine layer,
// with its random kind draw. The row whose trap is revealed uses one more draw than the two whose
// traps stay hidden. If the placement changes its number of draws, these scripts must change with
// it.
TEST_F(KindRules, TheOtherTrapLayersLayTheirKindsAndTheSealStickerStopsAtThree) {
  struct {
    int kind;
    std::vector<KitDraw> draws;
    int trap;
    uint8_t revealed;
  } const layers[] = {
      {76, {{0, 3}, {0, 25}, {2, 2}}, 20, 1},
      {155, {{0, 3}, {0, 25}}, 18, 0},
      {184, {{0, 3}, {0, 25}}, 2, 0},
  };
  for (const auto& c : layers) {
    SCOPED_TRACE(c.kind);
    SetUp();
    const int layer = PlaceMonster(c.kind, 12, 12);
    KitScriptRand(c.draws);
    Apply(layer, kMoveChase);
    ASSERT_EQ(gFloorState.trapCount, 1);
    EXPECT_EQ(gFloorState.traps[1].kind, c.trap);
    EXPECT_EQ(gFloorState.traps[1].revealed, c.revealed);
    EXPECT_EQ(gMonsterState.moveActsInstead, 1);
    KitEndRandScript();
  }

  // 135 and 148 act in the upkeep: no trap here.
  SetUp();
  const int layer = PlaceMonster(135, 12, 12);
  const int sticker = PlaceMonster(148, 14, 12);
  // The single draw is the 1 in 4 chance. No placement draws follow, which fits the trap count
  // staying at 0 while the monster still acts instead of moving.
  KitScriptRand({{0, 3}});
  Apply(layer, kMoveChase);
  EXPECT_EQ(gFloorState.trapCount, 0);
  EXPECT_EQ(gFloorState.monsters[layer].blinked, 1);
  EXPECT_EQ(gMonsterState.moveActsInstead, 1);
  // Each hit raises kindParam by one, so it serves as the count of seals: 1, 2, 3. At 3 the rule
  // refuses before drawing, which is why the call after this loop runs on an empty script.
  for (int n = 1; n <= 3; ++n) {
    KitScriptRand({{0, 3}});
    Apply(sticker, kMoveChase);
    EXPECT_EQ(gFloorState.monsters[sticker].kindParam, n);
    EXPECT_EQ(gMonsterState.moveActsInstead, 1);
  }
  KitScriptRand({});
  Apply(sticker, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[sticker].kindParam, 3);
  EXPECT_EQ(gMonsterState.moveActsInstead, 0);
  EXPECT_EQ(gFloorState.trapCount, 0);
}

TEST_F(KindRules, LateOverridesWinInTheirOrder) {
  // A recruited companion told to follow heads for the hero, prey or not.
  const int ally = PlaceMonster(2, 12, 12);
  const int prey = PlaceMonster(5, 18, 17);
  gFloorState.monsters[ally].flags = MONSTER_FLAG_COMPANION | MONSTER_FLAG_RECRUITED;
  KitScriptRand({});
  // Without an order the ally goes for the prey at (18,17). Once the follow flag is added the
  // target becomes the hero's cell (15,14), although the prey is still in the room.
  Apply(ally, kMoveRoam);
  ExpectTarget(18, 17, false);
  EXPECT_EQ(gFloorState.monsters[ally].moveMode, kMoveChase);
  gFloorState.monsters[ally].flags |= MONSTER_FLAG_ORDER_FOLLOW;
  Apply(ally, kMoveRoam);
  ExpectTarget(15, 14, false);
  gFloorState.monsters[ally].flags |= MONSTER_FLAG_ORDER_WAIT;  // a later bit wins
  Apply(ally, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[ally].moveMode, kMoveFace);

  // Confusion beats a kind's target, and 21 still faces the hero after it.
  const int healer = PlaceMonster(35, 11, 16);
  // This makes the prey a valid patient for the healer. So the missing target below is the work of
  // the confusion and not of an empty search.
  gFloorState.monsters[prey].hp = 2;
  gFloorState.monsters[healer].confusedTurns = 2;
  Apply(healer, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[healer].moveMode, kMoveErratic);
  EXPECT_EQ(gMonsterState.moveTargetMark, 0);
  const int gunner = PlaceMonster(21, 11, 11);
  gFloorState.monsters[gunner].confusedTurns = 2;
  Apply(gunner, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[gunner].moveMode, kMoveFace);
  // Facing needs a hero who can be seen. With him invisible the gunner stays put, even though it
  // is still confused.
  gHeroState.heroInvisible = 1;
  Apply(gunner, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[gunner].moveMode, kMoveStay);
  gHeroState.heroInvisible = 0;

  // Blindness: straight ahead, but 118 keeps its own way.
  const int blind = PlaceMonster(2, 19, 11);
  gFloorState.monsters[blind].blindTurns = 3;
  Apply(blind, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[blind].moveMode, kMoveStraight);

  // Objects never move; the tower cell holds its monster.
  const int object = PlaceMonster(2, 19, 12);
  gFloorState.monsters[object].flags = MONSTER_FLAG_OBJECT;
  Apply(object, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[object].moveMode, kMoveStay);
  // The tower cell (19,11) is where the blind monster stands. It is still blind, so kMoveStay in
  // place of kMoveStraight shows that the tower comes after blindness.
  gHeroState.inTower = 1;
  gHeroState.towerX = 19;
  gHeroState.towerY = 11;
  Apply(blind, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[blind].moveMode, kMoveStay);
}

TEST_F(KindRules, RefusesEmptyAndOutOfRangeSlotsAndKinds) {
  const int slot = PlaceMonster(27, 12, 12);
  KitScriptRand({});
  // These slots go straight to the rules, because Apply would first write a mode into
  // monsters[slot], which is outside the table for -1 and kMaxMonsters.
  for (int bad : {0, -1, kMaxMonsters, kMaxMonsters + 3}) ApplyKindMoveRules(bad);
  // kMonsterKindCount is the first value past the valid kinds, and 0 is the kind of an empty
  // record. Both must leave the mode alone and use no draw, whereas a valid kind 27 in the hero's
  // room would roll to blink.
  gFloorState.monsters[slot].kind = kMonsterKindCount;
  Apply(slot, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[slot].moveMode, kMoveRoam);
  gFloorState.monsters[slot].kind = 0;
  Apply(slot, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[slot].moveMode, kMoveRoam);
}

TEST_F(KindRules, DecoysDollsCatsAndTheCoat) {
  // While time is erased the figure left behind draws the monsters of its room.
  const int chaser = PlaceMonster(2, 12, 12);
  const int figure = PlaceMonster(50, 18, 16);
  gDiscState.timeErased = 1;
  // The figure is found through this slot number, not through its kind. Only the target is
  // redirected, so the chaser's mode stays kMoveRoam.
  gDiscState.exemptMonsterSlot = figure;
  KitScriptRand({});
  Apply(chaser, kMoveRoam);
  ExpectTarget(18, 16, false);
  EXPECT_EQ(gFloorState.monsters[chaser].moveMode, kMoveRoam);
  gDiscState.timeErased = 0;
  gDiscState.exemptMonsterSlot = 0;

  // A hostile chaser goes for the cat of its room; the cat never chases a cat.
  const int cat = PlaceMonster(37, 19, 17);
  Apply(chaser, kMoveChase);
  ExpectTarget(19, 17, false);
  const int otherCat = PlaceMonster(37, 11, 17);
  gFloorState.monsters[otherCat].moveMode = kMoveChase;
  gFloorState.monsters[otherCat].order = 1;  // keeps its mode: no erratic walk
  Apply(otherCat, kMoveChase);
  EXPECT_EQ(gMonsterState.moveTargetMark, 0);
  (void)cat;

  // Of a copy doll and a cat in its room the chaser goes for the one in the
  // earlier slot; a doll in another room does not count.
  const int dollElsewhere = PlaceMonster(49, 35, 12);
  const int doll = PlaceMonster(49, 16, 11);
  Apply(chaser, kMoveChase);
  ExpectTarget(19, 17, false);
  // The first cat, in slot 3, becomes a plain monster. SetMonsterKind is used because it also
  // keeps the census of kinds in step. The next match in slot order is the other cat in slot 4,
  // ahead of the doll in slot 6.
  SetMonsterKind(gFloorState.monsters[cat], 2);
  Apply(chaser, kMoveChase);
  ExpectTarget(11, 17, false);  // the other cat, before the doll
  // A cat skips cats but not dolls. The doll in slot 5 is in room 2, so the one in slot 6 at
  // (16,11) is taken.
  Apply(otherCat, kMoveChase);
  ExpectTarget(16, 11, false);
  for (int s : {dollElsewhere, doll}) {
    // The grid cell is cleared first, since its position is read from the record that the next
    // line empties.
    gFloorState.monsterGrid[GridIndex(gFloorState.monsters[s].x, gFloorState.monsters[s].y)] = 0;
    EmptyMonsterRecord(gFloorState.monsters[s]);
  }

  // Kind 1 walks erratically, goes for the coat on the floor, and chases the
  // hero who carries one.
  const int tramp = PlaceMonster(1, 13, 16);
  Apply(tramp, kMoveChase);
  EXPECT_EQ(gFloorState.monsters[tramp].moveMode, kMoveErratic);
  LayItem(725, 16, 17);
  Apply(tramp, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[tramp].moveMode, kMoveChase);
  ExpectTarget(16, 17, true);
  // The coat still lies on the floor, yet the item mark must stay clear: a hero carrying one takes
  // precedence over it.
  gItemState.inventoryCount = 1;
  gItemState.inventory[1].kind = 725;
  Apply(tramp, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[tramp].moveMode, kMoveChase);
  EXPECT_EQ(gMonsterState.moveItemTargetMark, 0);
  // Out of the hero's room it chases him within 3 cells only.
  PutHeroAt(22, 14);  // the corridor, four cells from 18
  gFloorState.monsterGrid[GridIndex(13, 16)] = 0;
  gFloorState.monsters[tramp].x = 19;
  gFloorState.monsters[tramp].y = 14;
  gFloorState.monsterGrid[GridIndex(19, 14)] = tramp;
  Apply(tramp, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[tramp].moveMode, kMoveChase);
  // The tramp is now at (19,14). The hero at (22,14) was 3 columns away and was chased; at (24,14)
  // he is 5 away, so the tramp falls back to its erratic walk.
  PutHeroAt(24, 14);
  Apply(tramp, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[tramp].moveMode, kMoveErratic);
}

// The setup receives the slot of the placed monster, because several rules compare it with a slot
// kept in the global state, such as the shrinker, the captor or the holder. Each row enters with
// kMoveChase and an empty script, so none of these overrides may draw.
TEST_F(KindRules, StateAndKindOverrides) {
  struct {
    const char* what;
    int kind;
    std::function<void(int)> setup;
    uint8_t mode;
  } const cases[] = {
      {"the hero fading: monsters roam", 2, [](int) { gHeroState.fadingCounter = 3; }, kMoveRoam},
      {"the hero fading: the shopkeeper does not", 33, [](int) { gHeroState.fadingCounter = 3; }, kMoveStay},
      {"the other persona: roam", 2, [](int) { gHeroState.altPersonaCounter = 1; }, kMoveRoam},
      {"the shrinker retreats", 179, [](int s) { gHeroState.shrinkerSlot = s; }, kMoveRetreat},
      {"another 179 does not", 179, [](int) { gHeroState.shrinkerSlot = 0; }, kMoveChase},
      {"the mirror captor retreats", 198, [](int s) { gMonsterState.mirrorCaptor = s; }, kMoveRetreat},
      {"117 retreats", 117, nullptr, kMoveRetreat},
      {"a monster facing the hero", 2, [](int s) { gFloorState.monsters[s].flags = MONSTER_FLAG_FACES_HERO; }, kMoveFace},
      {"196 faces him", 196, nullptr, kMoveFace},
      {"55 walks erratically", 55, nullptr, kMoveErratic},
      {"69 holding the hero stays",
       69,
       [](int s) {
         gHeroState.heldBy = s;
         // The hero stands on (15,14), so this row matches his cell and the monster holds on. The
         // next row records (16,14) instead, which no longer fits where he is, and the monster
         // keeps chasing.
         gHeroState.heldAtX = 15;
         gHeroState.heldAtY = 14;
       },
       kMoveStay},
      {"69 whose hero moved on", 69,
       [](int s) {
         gHeroState.heldBy = s;
         gHeroState.heldAtX = 16;
         gHeroState.heldAtY = 14;
       },
       kMoveChase},
      {"the recruited roam on order", 2,
       [](int s) { gFloorState.monsters[s].flags = MONSTER_FLAG_COMPANION | MONSTER_FLAG_RECRUITED | MONSTER_FLAG_ORDER_ROAM; },
       kMoveRoam},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The SetUp of KindRules does not clear these three fields, so each row does. They are cleared
    // again after the loop because the globals outlive this test.
    gHeroState.fadingCounter = 0;
    gHeroState.altPersonaCounter = 0;
    gMonsterState.mirrorCaptor = 0;
    const int slot = PlaceMonster(c.kind, 12, 12);
    if (c.setup) c.setup(slot);
    KitScriptRand({});
    Apply(slot, kMoveChase);
    EXPECT_EQ(gFloorState.monsters[slot].moveMode, c.mode);
    KitEndRandScript();
  }
  gHeroState.fadingCounter = 0;
  gHeroState.altPersonaCounter = 0;
  gMonsterState.mirrorCaptor = 0;
}

// Each row adds a decoy or drops the wanted thing to show what is passed over. Kind 61 passes over
// 654, laid last, and heads for 653 at (19,16). Kind 86 has a scripted miss on its 1 in 4 blink,
// since a hit would hide the hunt.
TEST_F(KindRules, NamedHuntersAndCollectorsTable) {
  struct Placed {
    int kind, x, y;
    uint32_t flags;
  };
  struct {
    const char* what;
    int kind;
    std::vector<Placed> monsters;
    std::vector<Placed> items;  // flags unused
    std::vector<KitDraw> draws;
    int tx, ty;  // 0: no target
    uint8_t mode;
  } const cases[] = {
      {"86 hunts the biter, never a friendly or a companion one", 86,
       {{2, 13, 16, MONSTER_FLAG_VAMPIRE}, {2, 18, 12, MONSTER_FLAG_VAMPIRE | MONSTER_FLAG_FRIENDLY},
        {2, 19, 16, MONSTER_FLAG_VAMPIRE | MONSTER_FLAG_COMPANION}},
       {}, {{1, 3}}, 13, 16, kMoveChase},
      {"113 goes for 119 only", 113, {{119, 13, 16, 0}, {2, 18, 12, 0}}, {}, {}, 13, 16, kMoveChase},
      {"114 goes for 119 only", 114, {{2, 13, 16, 0}, {119, 18, 12, 0}}, {}, {}, 18, 12, kMoveChase},
      {"119 in another room is not chased", 113, {{119, 35, 12, 0}}, {}, {}, 0, 0, kMoveRoam},
      {"44 goes for 147", 44, {{147, 17, 17, 0}, {2, 12, 16, 0}}, {}, {{1, 2}}, 17, 17, kMoveChase},
      {"134 collects 572", 134, {}, {{572, 16, 16, 0}, {600, 18, 17, 0}}, {}, 16, 16, kMoveChase},
      {"17 collects 713", 17, {}, {{713, 14, 12, 0}, {600, 18, 17, 0}}, {}, 14, 12, kMoveChase},
      {"17 on its 713 stays", 17, {}, {{713, 11, 11, 0}}, {}, 11, 11, kMoveStay},
      {"61 collects the last frog", 61, {}, {{650, 12, 17, 0}, {653, 19, 16, 0}, {654, 13, 13, 0}}, {}, 19, 16,
       kMoveChase},
      {"48 with 713 in its room wanders", 48, {}, {{713, 14, 12, 0}}, {}, 0, 0, kMoveErratic},
      {"48 without it keeps its mode", 48, {}, {{600, 14, 12, 0}}, {}, 0, 0, kMoveRoam},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int hunter = PlaceMonster(c.kind, 11, 11);
    // The flags are cleared so that the hunter's behaviour comes from its kind number. The others
    // get their flags from the row, written after PlaceMonster so that they replace whatever it
    // set.
    gFloorState.monsters[hunter].flags = 0;
    for (const Placed& p : c.monsters) gFloorState.monsters[PlaceMonster(p.kind, p.x, p.y)].flags = p.flags;
    for (const Placed& p : c.items) LayItem(p.kind, p.x, p.y);
    KitScriptRand(c.draws);
    Apply(hunter, kMoveRoam);
    EXPECT_EQ(KitRandScriptLeft(), 0);
    KitEndRandScript();
    EXPECT_EQ(gFloorState.monsters[hunter].moveMode, c.mode);
    // The collectors of this table report their items through the plain target mark, unlike the
    // thief and the bomb maker, which use the item mark. Kind 17 on its own 713 also keeps the
    // target, at (11,11), while it stays.
    EXPECT_EQ(gMonsterState.moveTargetMark, c.tx != 0 ? 1 : 0);
    if (c.tx != 0) {
      EXPECT_EQ(gMonsterState.moveTargetX, c.tx);
      EXPECT_EQ(gMonsterState.moveTargetY, c.ty);
    }
  }
}

// Unlike the healer, a companion stops at the first match in slot order. The invisible monster,
// kind 53, the friendly one and the one in room 2 are passed over, so (18,12) is taken before
// (19,17).
TEST_F(KindRules, ACompanionHuntsTheFirstVisibleHostileOfItsRoom) {
  const int hound = PlaceMonster(2, 11, 11);
  gFloorState.monsters[hound].flags = MONSTER_FLAG_COMPANION;
  const int unseen = PlaceMonster(2, 13, 16);
  gFloorState.monsters[unseen].flags = 0;
  gFloorState.monsters[unseen].invisible = 1;
  gFloorState.monsters[PlaceMonster(53, 14, 16)].flags = 0;
  gFloorState.monsters[PlaceMonster(2, 16, 16)].flags = MONSTER_FLAG_FRIENDLY;
  gFloorState.monsters[PlaceMonster(2, 35, 12)].flags = 0;  // another room
  gFloorState.monsters[PlaceMonster(2, 18, 12)].flags = 0;
  gFloorState.monsters[PlaceMonster(2, 19, 17)].flags = 0;
  KitScriptRand({});
  Apply(hound, kMoveRoam);
  EXPECT_EQ(gFloorState.monsters[hound].moveMode, kMoveChase);
  ExpectTarget(18, 12, false);
}

// Everyone stands on row 14 and the hero is at column 15, so columns 16, 17 and 18 are 1, 2 and 3
// cells away. The last row repeats the nearest cell with the hero free, which shows that the
// distance alone does not trigger the rule.
TEST_F(KindRules, KeepsItsDistanceFromAHeroHeldInPlace) {
  struct {
    const char* what;
    int x;
    int fixed;
    uint8_t mode;
  } const cases[] = {
      {"two cells off it faces him", 17, 1, kMoveFace},
      {"next to him it backs off", 16, 1, kMoveRetreat},
      {"three cells off it keeps its mode", 18, 1, kMoveChase},
      {"the hero free: it keeps its mode", 16, 0, kMoveChase},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int slot = PlaceMonster(181, c.x, 14);
    gHeroState.heroFixedInPlace = c.fixed;
    KitScriptRand({});
    Apply(slot);
    EXPECT_EQ(gFloorState.monsters[slot].moveMode, c.mode);
    KitEndRandScript();
  }
}

}  // namespace
