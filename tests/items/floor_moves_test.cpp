// Items between the hero and the floor: picking up and merging, showing shop
// goods, the disguised item, putting down with its refusals, the discard
// hole, the landing search, throwing (hit roll, walls, ranges, through
// walls, the map's edge, the bill) and the exchange with the item underfoot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/bag_fixture.h"
#include "items/floor_moves.h"
#include "items/item_commands.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "kit/cp932.h"
#include "kit/kit_headless.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "support/fight_world.h"

namespace {

using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::MakeRoom;
using fight_test::PutHero;
using fight_test::PutMonster;

// The names of the steps the item code reports through its itemMoveTrace hook, in the order they
// came. A hit and a container's break are checked by these names. The list is global, so a test
// that loops over cases clears it before each throw it counts.
std::vector<std::string> gMoves;
void RecordMove(const char* step) { gMoves.push_back(step); }
// Counts the exact matches of one step name: each comparison adds 1 or 0. A misspelt name gives 0,
// so an expectation of 0 needs the same spelling as one of 1 used elsewhere.
int Moves(const std::string& step) {
  int n = 0;
  for (const std::string& s : gMoves) n += s == step;
  return n;
}

// The catalogue name as a std::string, so that the expected lines can be joined with +.
std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

// A floor item of `kind` on (x, y) in a fresh record.
int Lay(int kind, int x, int y, int count = 1) {
  // The result is the record's number, which is also what the cell holds in floorItemGrid, so a
  // test can compare ItemOn with it. Here just kind and count are set; a test adds star, unpaid,
  // special or the container fields through the number.
  const int r = AllocFloorItemSlot();
  gFloorState.floorItems[r].kind = kind;
  gFloorState.floorItems[r].count = count;
  LayFloorItemOnCell(r, x, y);
  return r;
}

// A carried item in the next bag slot.
ItemRecord& Carry(int kind, int count = 1) {
  // Slots count from 1, so the first item carried into an empty bag lies in slot 1 and its mask
  // bit is 1 << 1. The slot is emptied before it is filled, which keeps a former item's curse or
  // unpaid mark out of the new one. The reference points into the bag itself: fields set through
  // it change the carried item, and once an earlier item leaves the bag the slot may hold another
  // one.
  const int slot = ++gItemState.inventoryCount;
  gItemState.inventory[slot] = ItemRecord{};
  gItemState.inventory[slot].kind = kind;
  gItemState.inventory[slot].count = count;
  return gItemState.inventory[slot];
}

// Makes a bag slot the item action's choice, as opposed to an item on the floor. The kind is
// copied at this moment, so the item must be in the slot before the call.
void SelectSlot(int slot) {
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  gItemState.selItemSlot = slot;
  gItemState.selItemKind = gItemState.inventory[slot].kind;
}

// The number of the floor record lying on the cell, or 0 for a cell without an item.
int ItemOn(int x, int y) { return gFloorState.floorItemGrid[GridIndex(x, y)]; }

// An empty floor again: room 1 over (10..30, 10..25), no items, no monsters.
void FreshFloor() {
  // The bag, the equipment masks, the area and the recorded moves are not reset by these lines. A
  // loop that changes them sets them back itself beside this call, and runs its own changes to the
  // floor afterwards so that they are not wiped.
  ClearFloorState();
  gFloorState.floorItemCount = 0;
  gFloorState.monsterCount = 0;
  MakeRoom(1, 10, 10, 30, 25);
}

// The arena with the items' state set to zero. These values are globals that outlive a test, so a
// bill, a worn slot or a resonance left by one test would otherwise change the prices, refusals
// and hit rolls of the next. It also records the item code's steps and measures how many frames an
// action shows.
class FloorMoves : public fight_test::Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    gMonsterState.shopBill = 0;
    gMonsterState.shopBillChanged = 0;
    gItemState.discardedValue = 0;
    gItemState.gold = 0;
    gHubState.storageNutrients = 0;
    gHubState.storageLevel = 0;
    gHeroState.heroAttackedThisTurn = 0;
    gMenuState.inventoryWindowOpen = 0;
    gItemState.putInSelect = gItemState.exchangeSelect = 0;
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    // Each mask has one bit per bag slot, 1 << slot, so a worn item in slot 2 is the value 4.
    // Several tests write the masks directly instead of putting a DISC on.
    gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedAbilitySlotMask = gItemState.equippedShotSlotMask = 0;
    gItemState.equippedAttackCursed = gItemState.equippedDefenceCursed = gItemState.equippedAbilityCursed = 0;
    gHeroState.heroAccuracyUp = gHeroState.shotPowerUp = 0;
    gDiscState.resonanceKind = 0;
    gMoves.clear();
    // Set after the list is emptied, so a test starts with no steps recorded.
    gItemState.itemMoveTrace = RecordMove;
    // The base line is taken at the end, so frames shown while the arena was built are not
    // counted.
    flips_ = KitHeadlessFlipCount();
  }
  void TearDown() override {
    // The hook is a global pointer. Taken off here, it leaves later tests that do not use this
    // fixture without a recorder.
    gItemState.itemMoveTrace = nullptr;
    Arena::TearDown();
  }
  // Returns the frames shown since the last call and moves the base line on. A call whose result
  // is dropped is therefore the reset before an action: if that action shows 5 frames the next
  // call gives 5, and one right after it gives 0.
  int FramesSince() {
    const int now = KitHeadlessFlipCount();
    const int n = now - flips_;
    flips_ = now;
    return n;
  }
  int flips_ = 0;
};

// ---- Picking up and showing ----------------------------------------------

TEST_F(FloorMoves, GoldGoesToThePurseUpTo999999) {
  // The second case goes over the purse's limit: 998000 + 5000 would be 1003000 and is held to
  // 999999.
  struct Case {
    int before, amount, after;
  } cases[] = {{0, 1500, 1500}, {998000, 5000, 999999}};
  for (const Case& c : cases) {
    gItemState.gold = c.before;
    const int r = Lay(1, 15, 15);
    // Gold is kind 1 and carries its amount in the star field, not in count, which stays 1 here.
    gFloorState.floorItems[r].star = c.amount;
    PickUpItemUnderfoot();
    EXPECT_EQ(gItemState.gold, c.after);
    // The line names the whole amount found, also when the purse could take just part of it: 5000
    // is shown though 1999 went in.
    EXPECT_EQ(Line(0), std::to_string(c.amount) + " Gを拾った");
    EXPECT_EQ(ItemOn(15, 15), 0);
    EXPECT_EQ(gFloorState.floorItems[r].kind, 0);
    EXPECT_EQ(gItemState.inventoryCount, 0);
  }
}

TEST_F(FloorMoves, CountedItemsJoinTheFirstStackThatIsNotUnpaid) {
  struct Case {
    const char* what;
    // Worked through: 60 + 50 would be 110 and stops at 99. With an unpaid stack of 10 in front,
    // the 3 from the floor join the second stack, 5 + 3 = 8, and the 10 stay as they are. Unpaid
    // goods, or goods of another kind, take a new slot and leave two stacks, 10 and 3.
    std::vector<std::vector<int>> bag;  // kind, count, unpaid
    int floorCount, floorUnpaid;
    std::vector<int> counts;  // the bag's counts afterwards
    bool merged;
  } cases[] = {
      {"capped at 99", {{405, 60, 0}}, 50, 0, {99}, true},
      {"an unpaid stack is passed over", {{405, 10, 1}, {405, 5, 0}}, 3, 0, {10, 8}, true},
      {"unpaid goods stay apart", {{405, 10, 0}}, 3, 1, {10, 3}, false},
      {"another kind stays apart", {{406, 10, 0}}, 3, 0, {10, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gItemState.inventoryCount = 0;
    // Carry clears just the slot it fills, so the whole bag is emptied here to keep the last
    // case's stacks out of this one.
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    for (const auto& b : c.bag) Carry(b[0], b[1]).unpaid = b[2];
    const int r = Lay(405, 15, 15, c.floorCount);
    gFloorState.floorItems[r].unpaid = c.floorUnpaid;
    PickUpItemUnderfoot();
    std::vector<int> counts;
    for (int s = 1; s <= gItemState.inventoryCount; ++s) counts.push_back(gItemState.inventory[s].count);
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(gItemState.pickUpMerged, c.merged ? 1 : 0);
    EXPECT_EQ(ItemOn(15, 15), 0);
    if (c.merged) {
      // The number shown is the floor stack's own count, even when the cap lets in fewer: the
      // first case says 50 while the bag's stack grows by 39.
      EXPECT_EQ(Line(0), Name(405) + "(" + std::to_string(c.floorCount) + ")を拾った");
      EXPECT_EQ(Line(1), "回数をまとめた");
    } else {
      // An item that did not merge lies in the last slot and must still carry its unpaid mark;
      // without it shop goods would count as paid once picked up.
      EXPECT_EQ(gItemState.inventory[gItemState.inventoryCount].unpaid, c.floorUnpaid);
    }
  }
}

TEST_F(FloorMoves, PickingUpADiscIdentifiesItsKindOutsideDungeons3To7) {
  // Entry 20 supplies the name shown for kind 120 while that kind is unknown.
  SjisCopy(gItemState.unidentifiedNames[20], "赤の星");
  const struct {
    int area;
    // Areas 3 and 7 are the two ends of the range that keeps a DISC unknown; 2 lies just below it,
    // and 99 stands for the areas above.
    int known;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {7, 0}, {99, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area);
    gHeroState.area = c.area;
    // An earlier case has made the kind known. Unless that is undone, the line would show the real
    // name and the check on known would prove nothing.
    gItemState.kindKnown[120] = 0;
    gItemState.inventoryCount = 0;
    const int r = Lay(120, 15, 15);
    gFloorState.floorItems[r].seen = 1;
    PickUpItemUnderfoot();
    EXPECT_EQ(gItemState.kindKnown[120], c.known);
    // The name is built before the kind becomes known.
    EXPECT_EQ(Line(0), "赤の星の装備DISCを拾った");
    ASSERT_EQ(gItemState.inventoryCount, 1);
    EXPECT_EQ(gItemState.inventory[1].kind, 120);
    // Position, room and seen belong to an item on the floor and must be wiped on the way into the
    // bag. The record was laid on a cell and marked as seen above, so there is something to wipe.
    EXPECT_EQ(gItemState.inventory[1].x + gItemState.inventory[1].y + gItemState.inventory[1].room + gItemState.inventory[1].seen, 0);
    EXPECT_EQ(ItemOn(15, 15), 0);
  }
}

TEST_F(FloorMoves, AFullBagLeavesTheItemAndSaysSo) {
  // Twenty items fill the bag. Kind 600 differs from the item on the floor, so no merge can make
  // room.
  for (int i = 0; i < 20; ++i) Carry(600);
  const int r = Lay(890, 15, 15);
  FramesSince();
  PickUpItemUnderfoot();
  EXPECT_EQ(Line(0), Name(890) + "に乗った");
  EXPECT_EQ(Line(1), "持ち物が多くて拾えない");
  EXPECT_EQ(FramesSince(), 5);
  EXPECT_EQ(ItemOn(15, 15), r);
  // The collected flags start at kind 888, so book 890 has index 2. Standing on the book is not
  // enough to collect it.
  EXPECT_EQ(gMenuState.collected[890 - 888], 0);

  // With room in the bag the book is collected, and an attacked hero gets
  // time to read the line.
  gItemState.inventoryCount = 19;
  // Lowering the count leaves the twentieth record's contents in place, so it is cleared to make
  // the slot truly empty.
  gItemState.inventory[20] = ItemRecord{};
  gHeroState.heroAttackedThisTurn = 1;
  PickUpItemUnderfoot();
  EXPECT_EQ(gItemState.inventory[20].kind, 890);
  EXPECT_EQ(gMenuState.collected[890 - 888], 1);
  EXPECT_EQ(FramesSince(), 15);
}

TEST(ShopPrice, AddsCountsPlusFreePlacesAbilitiesAndUnpaidContents) {
  InitItemKindTable();
  // One round price for these kinds makes each extra charge readable in the expected sums, and
  // keeps them apart from the real catalogue.
  for (int kind : {150, 600, 800, 805}) gCatalogueState.itemKinds[kind].price = 1000;
  std::memset(gItemState.containers, 0, sizeof gItemState.containers);
  ItemRecord* contents = gItemState.containers[4];
  contents[1].kind = 600;
  contents[1].count = 1;
  // Block 4 holds three items, of which just this one is charged: 1000 plus 50 for its count of 1,
  // which is 1050. The second is paid for, and the third lies in record 11, past the ten that are
  // looked at.
  contents[1].unpaid = 1;
  contents[2].kind = 600;  // paid for
  contents[11].kind = 600;  // past the first ten records
  contents[11].unpaid = 1;
  struct Case {
    const char* what;
    ItemRecord item;
    bool withFreePlaces;
    int32_t price;
  };
  // Builds a record from zero, so the fields not named here add nothing to a price. A block of 0
  // stands for no contents in these cases.
  auto make = [](int kind, int count, int plus, int free, int abilities, int block) {
    ItemRecord r{};
    r.kind = kind;
    r.count = count;
    r.plus = plus;
    r.containerFree = free;
    r.abilityCount = abilities;
    r.containerIndex = block;
    return r;
  };
  const Case cases[] = {
      {"a DISC", make(150, 1, 2, 0, 1, 0), true, 1150},
      {"a DISC with three abilities", make(150, 1, 2, 0, 3, 0), true, 2650},
      {"a container's free places", make(805, 0, 0, 3, 0, 0), true, 1300},
      {"without the free places", make(805, 0, 0, 3, 0, 0), false, 1000},
      {"no free places for kind 800", make(800, 0, 0, 3, 0, 0), true, 1000},
      {"unpaid contents in records 1 to 10", make(805, 0, 0, 3, 0, 4), true, 1300 + 1050},
      {"a huge count stays a 32-bit price", make(600, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0), true, 0x7FFFFFFF},
  };
  // Each count and each plus adds 50: 1000 + (1 + 2) * 50 = 1150 for the first DISC. Three
  // abilities instead of one add 1500, giving 2650. A free place adds 100, so three make 1300, but
  // not for kind 800 or when they are left out. Count and plus both at 0x7FFFFFFF would run far
  // past 32 bits, and the price stops at 0x7FFFFFFF instead of turning negative.
  for (const Case& c : cases) EXPECT_EQ(ShopPrice(c.item, c.withFreePlaces), c.price) << c.what;
}

TEST_F(FloorMoves, ShopGoodsShowTheirPriceAndNothingIsTaken) {
  gCatalogueState.itemKinds[805].price = 1000;
  gItemState.kindKnown[805] = 1;
  const int r = Lay(805, 15, 15, 0);
  gFloorState.floorItems[r].unpaid = 1;
  // Two free places at 100 each raise the price from 1000 to the 1200 shown below. The same number
  // stands in brackets behind the name.
  gFloorState.floorItems[r].containerFree = 2;
  gHeroState.heroDashing = 1;
  FramesSince();
  ShowItemUnderfoot();
  EXPECT_EQ(Line(0), Name(805) + "(2)");
  EXPECT_EQ(Line(1), "値段 1200 G");
  EXPECT_EQ(FramesSince(), 5);
  // Goods underfoot end a dash, so the hero does not run past the price.
  EXPECT_EQ(gHeroState.heroDashing, 0);
  EXPECT_EQ(ItemOn(15, 15), r);
  EXPECT_EQ(gItemState.underfootItem, r);

  // Paid goods are only stood on; a titled paper shows its title.
  gFloorState.floorItems[r].unpaid = 0;
  ShowItemUnderfoot();
  EXPECT_EQ(Line(0), Name(805) + "(2)に乗った");
  EXPECT_EQ(Line(1), "");
  // The pot is taken off the cell so that the paper can lie there.
  ClearFloorItem(r);
  const int paper = Lay(800, 15, 15);
  gFloorState.floorItems[paper].containerIndex = 3;
  gItemState.kindKnown[800] = 1;
  // The book is a row of names of kNameBytes each, and titles count from 1: title 2 starts at
  // kNameBytes. The first title is left empty, so a lookup that is off by one would show no text.
  char book[2 * kNameBytes] = {};
  std::strcpy(book + kNameBytes, "秘密の地図");
  gItemState.containerNames = book;
  gItemState.titleBookCount = 2;
  gItemState.containerTitleIndex[3] = 2;
  ShowItemUnderfoot();
  EXPECT_EQ(Line(1), "【秘密の地図】");
  // The book has two titles, so number 3 must give an empty line instead of a read behind the
  // buffer.
  gItemState.containerTitleIndex[3] = 3;  // past the book
  ShowItemUnderfoot();
  EXPECT_EQ(Line(1), "");
  // The global points at this test's local buffer, so it has to be cleared before the buffer goes
  // out of scope.
  gItemState.containerNames = nullptr;
  gItemState.titleBookCount = 0;
  gItemState.containerTitleIndex[3] = 0;
}

TEST_F(FloorMoves, ADisguisedItemBecomesAMimic) {
  struct Case {
    // The floor decides which mimic comes out: kind 16 on floor 3 and kind 62 on floor 19, the
    // latter with two frames more.
    int floor, kind, frames;
  } cases[] = {{3, 16, 6}, {19, 62, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    gHeroState.floor = c.floor;
    const int r = Lay(600, 16, 15);
    // For an item on the floor, special 1 marks the disguise. The same kind without it is left
    // alone further down.
    gFloorState.floorItems[r].special = 1;
    const int before = gFloorState.monsterCount;
    gFloorState.currentMonster = 0;
    gHeroState.heroStayed = 0;
    FramesSince();
    // The spawn's own draws (kind, walk phase and the like).
    KitScriptRand(std::vector<KitDraw>(5, 0));
    TriggerDisguisedItem(r);
    EXPECT_TRUE(DrawsUsedUp());
    ASSERT_EQ(gFloorState.monsterCount, before + 1);
    const MonsterRecord& m = gFloorState.monsters[gFloorState.monsterCount];
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(gFloorState.monsterGrid[GridIndex(16, 15)], gFloorState.monsterCount);
    EXPECT_EQ(m.attacking, 0);
    EXPECT_EQ(FramesSince(), c.frames);
    EXPECT_EQ(ItemOn(16, 15), 0);
    EXPECT_EQ(gFloorState.floorItems[r].kind, 0);
    EXPECT_EQ(gHeroState.heroStayed, 1);
    // Spawning must not leave the new monster as the current one, so the value set before the call
    // has to be back or untouched.
    EXPECT_EQ(gFloorState.currentMonster, 0);
    // The mimic is removed by hand from the grid, the table and the count, so that the next case
    // finds its cell free and the count as before.
    gFloorState.monsterGrid[GridIndex(16, 15)] = 0;
    gFloorState.monsters[gFloorState.monsterCount] = MonsterRecord{};
    --gFloorState.monsterCount;
  }
  // An ordinary item stays an item.
  const int plain = Lay(600, 16, 15);
  TriggerDisguisedItem(plain);
  EXPECT_EQ(ItemOn(16, 15), plain);
  // With the monster table full no mimic can come out: the item stays hidden.
  gFloorState.floorItems[plain].special = 1;
  // The count alone marks the table as full. The empty script and the frame check then show that
  // the refusal comes before any draw or animation, and the item keeps its disguise for a later
  // try.
  gFloorState.monsterCount = 151;
  KitScriptRand({});
  FramesSince();
  TriggerDisguisedItem(plain);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(ItemOn(16, 15), plain);
  EXPECT_EQ(gFloorState.floorItems[plain].special, 1);
  EXPECT_EQ(FramesSince(), 0);
  gFloorState.monsterCount = 0;
}

// ---- Putting down --------------------------------------------------------

TEST_F(FloorMoves, PuttingDownLaysTheItemAndUsesTheTurn) {
  gItemState.kindKnown[150] = 1;
  ItemRecord& disc = Carry(150);
  disc.star = 1;
  disc.unpaid = 1;
  Carry(600);
  // Putting down slot 1 moves the second item from slot 2 to slot 1, and its mask bit has to move
  // along, from 4 to 2. If it stayed, the hero would seem to wear an empty slot.
  gItemState.equippedAttackSlotMask = 1 << 2;  // the second item is worn
  SelectSlot(1);
  PutDownSelectedItem();
  const int r = ItemOn(15, 15);
  ASSERT_NE(r, 0);
  EXPECT_EQ(gFloorState.floorItems[r].kind, 150);
  EXPECT_EQ(gFloorState.floorItems[r].star, 1);
  EXPECT_EQ(gFloorState.floorItems[r].unpaid, 1);
  EXPECT_EQ(gFloorState.floorItems[r].seen, 1);
  EXPECT_EQ(gFloorState.floorItems[r].room, 1);
  EXPECT_EQ(Line(0), "☆" + Name(150) + " を置いた");
  // The value put down is the plain catalogue price, without the 50 per count that ShopPrice adds,
  // and it is counted for unpaid goods too.
  EXPECT_EQ(gItemState.discardedValue, ItemKindAt(150).price);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroStayed, 1);
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gItemState.inventory[1].kind, 600);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 1 << 1);
}

TEST_F(FloorMoves, PutRefusals) {
  struct Case {
    const char* what;
    void (*setUp)();
    const char* line;
    bool turn;
  };
  const Case cases[] = {
      {"the shopkeeper's post", [] { gFloorState.roomMarks[GridIndex(15, 15)] = 2; }, "ここには置くことができない。", false},
      {"a floor of 200 items", [] { gFloorState.floorItemCount = 200; }, "アイテムを置くところが無いぞ", false},
      {"every floor record taken",
       [] {
         // Here the count, 199, is still below the limit of 200, so the refusal has to come from
         // the search for a free record. The case before it is refused by the count alone.
         for (int r = 1; r <= 199; ++r) gFloorState.floorItems[r].kind = 600;
         gFloorState.floorItemCount = 199;
       },
       "アイテムを置くところが無いぞ", false},
      {"a worn cursed DISC",
       [] {
         // The curse stands in the bag record and the wearing in the mask; the refusal needs both.
         // It also differs in cost: this one uses up the turn, while the others leave it to the
         // player.
         gItemState.inventory[1].curse = 1;
         gItemState.equippedAbilitySlotMask = 1 << 1;
       },
       "呪われていて外せない！", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshFloor();
    gRunState.turnTaken = gHeroState.heroStayed = 0;
    gItemState.equippedAbilitySlotMask = 0;
    gItemState.inventoryCount = 0;
    Carry(150);
    SelectSlot(1);
    gMenuState.inventoryWindowOpen = 1;
    gItemState.putInSelect = 1;
    // Runs after the floor and the bag are set up, as it changes slot 1 and the floor's records,
    // which the steps above would overwrite.
    c.setUp();
    FramesSince();
    PutDownSelectedItem();
    EXPECT_EQ(Line(0), c.line);
    EXPECT_EQ(gRunState.turnTaken, c.turn ? 1 : 0);
    // The line that costs the turn stays for 10 frames, the other refusals for 3.
    EXPECT_EQ(FramesSince(), c.turn ? 10 : 3);
    EXPECT_EQ(gItemState.inventoryCount, 1);
    EXPECT_EQ(ItemOn(15, 15), 0);
    // The window and the choice of an item to put in are closed on a refusal too, so the player is
    // not left in a menu for an action that has ended.
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
    EXPECT_EQ(gItemState.putInSelect, 0);
    // The records hold kind 600 or nothing before the call. Any other kind would mean that the
    // refused DISC was written over one of them.
    for (int r = 1; r <= 199; ++r) {
      if (gFloorState.floorItems[r].kind != 0 && gFloorState.floorItems[r].kind != 600) ADD_FAILURE() << "record " << r << " overwritten";
    }
  }
  // A cursed item worn only for shooting goes down.
  FreshFloor();
  gItemState.equippedAbilitySlotMask = 0;
  gItemState.inventoryCount = 0;
  Carry(405).curse = 1;
  // The shot role is not held by a curse: the mask bit is set and the item is cursed, yet it goes
  // down.
  gItemState.equippedShotSlotMask = 1 << 1;
  SelectSlot(1);
  PutDownSelectedItem();
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_NE(ItemOn(15, 15), 0);
}

TEST_F(FloorMoves, TheLandingSearchKeepsItsOrderAndItsRules) {
  struct Case {
    const char* what;
    void (*setUp)();
    int x, y;  // the start
    bool found;
    int cellX, cellY;
  };
  const Case cases[] = {
      {"the start itself", [] {}, 15, 15, true, 15, 15},
      {"the start may be a wall", [] { gFloorState.tileMap[GridIndex(15, 15)] = 0; }, 15, 15, true, 15, 15},
      {"right before left",
       [] { gFloorState.floorItemGrid[GridIndex(15, 15)] = 9; },
       15, 15, true, 16, 15},
      {"a wall on the right: left before up",
       [] {
         // Any number other than 0 marks the cell as taken; record 9 itself stays empty, as the
         // search goes by the grid.
         gFloorState.floorItemGrid[GridIndex(15, 15)] = 9;
         gFloorState.tileMap[GridIndex(16, 15)] = 0;
       },
       15, 15, true, 14, 15},
      {"stairs, a trap, water and the keeper's post are refused",
       [] {
         // These four refusals cover the start and the cells to its right, left and top. The cell
         // below, (15, 16), is free, yet the item lands on (16, 14): the upper right cell comes
         // before the lower one.
         gFloorState.stairsGrid[GridIndex(15, 15)] = 1;
         gFloorState.trapGrid[GridIndex(16, 15)] = 1;
         gFloorState.tileMap[GridIndex(14, 15)] = 13;
         gFloorState.roomMarks[GridIndex(15, 14)] = 2;
       },
       15, 15, true, 16, 14},
      {"a shop cell and a monster's cell take items",
       [] {
         // A room mark of 1 is a shop cell and takes items, while the mark 2 used above is the
         // keeper's post and does not.
         gFloorState.roomMarks[GridIndex(15, 15)] = 1;
         gFloorState.monsterGrid[GridIndex(15, 15)] = 1;
       },
       15, 15, true, 15, 15},
      // At column 56 the cells to the right are the start's own column.
      {"the right edge",
       [] {
         fight_test::MakeRoom(1, 50, 10, 60, 20);
         // The start is taken and the room goes on to column 60, but the search does not step to
         // 57: it tries column 56 again, finds it taken and goes left to 55.
         gFloorState.floorItemGrid[GridIndex(56, 15)] = 9;
       },
       56, 15, true, 55, 15},
      {"a floor of 200 items", [] { gFloorState.floorItemCount = 200; }, 15, 15, false, 15, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshFloor();
    gFloorState.floorItemCount = 0;
    c.setUp();
    FindLandingCellFrom(c.x, c.y);
    // When nothing is found the cell still reads as the start, (15, 15), so a caller has to look
    // at dropCellFound before it uses the position.
    EXPECT_EQ(gItemState.dropCellFound, c.found ? 1 : 0);
    EXPECT_EQ(gItemState.dropCellX, c.cellX);
    EXPECT_EQ(gItemState.dropCellY, c.cellY);
  }
}

TEST_F(FloorMoves, TheDiscardHoleFeedsTheStorageCreature) {
  struct Case {
    // The price is the food value: 39999 + 1 reaches 40000 and with it level 1. 600000 at once
    // goes from level 0 to 4, so one item may pass several levels. 100005 leaves level 2 as it is,
    // and 999990 + 5000 is held to 999999.
    int32_t nutrients, price;
    int levelBefore, levelAfter;
    int32_t nutrientsAfter;
    const char* growth;  // the second growth line, or null
  } cases[] = {
      {39999, 1, 0, 1, 40000, "成長したようだ。"},
      {0, 600000, 0, 4, 600000, "最大まで成長したようだ。"},
      {100000, 5, 2, 2, 100005, nullptr},
      {999990, 5000, 4, 4, 999999, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    ClearFloorState();
    gHeroState.area = 0;
    PutHero(kDiscardHoleX, kDiscardHoleY, 2);
    gFloorState.tileMap[GridIndex(kDiscardHoleX, kDiscardHoleY)] = 1;
    gCatalogueState.itemKinds[700].price = c.price;
    gHubState.storageNutrients = c.nutrients;
    gHubState.storageLevel = static_cast<uint8_t>(c.levelBefore);
    gRunState.turnTaken = gHeroState.heroStayed = 0;
    gItemState.inventoryCount = 0;
    Carry(700);
    SelectSlot(1);
    // PlaceItemOnFloor is called directly here, without the command in front of it, so the test
    // loads the copy of the selected item itself.
    LoadSelectedItemMirror(gItemState.inventory[1]);
    gItemState.selItemSource = 0;
    FramesSince();
    PlaceItemOnFloor();
    EXPECT_EQ(gHubState.storageNutrients, c.nutrientsAfter);
    EXPECT_EQ(gHubState.storageLevel, c.levelAfter);
    EXPECT_EQ(gItemState.inventoryCount, 0);
    EXPECT_EQ(ItemOn(kDiscardHoleX, kDiscardHoleY), 0);
    // Feeding the hole costs no turn and does not count as discarded value, unlike putting an item
    // on the floor.
    EXPECT_EQ(gRunState.turnTaken, 0);
    EXPECT_EQ(gItemState.discardedValue, 0);
    EXPECT_EQ(gRenderState.storageFeedStep, 0);
    // The growth lines come under the discard line; each report scrolls in.
    if (c.growth != nullptr) {
      EXPECT_EQ(Line(0), Name(700) + "を捨てた");
      EXPECT_EQ(Line(3), "亀はアイテムを養分として");
      EXPECT_EQ(Line(4), c.growth);
      // The discard takes 6 + 8 frames in both branches; the growth lines add 6 + 5.
      EXPECT_EQ(FramesSince(), 6 + 8 + 6 + 5);
    } else {
      EXPECT_EQ(Line(3), Name(700) + "を捨てた");
      EXPECT_EQ(FramesSince(), 6 + 8);
    }
  }
  // The row is emptied before the table is built again, so the made-up price cannot remain for a
  // later test.
  gCatalogueState.itemKinds[700] = ItemKindRecord{};
  InitItemKindTable();
}

// ---- Throwing ------------------------------------------------------------

TEST_F(FloorMoves, AThrowAtAMonsterHitsUnlessTheRollIsZero) {
  // 0 is the one value that misses; 1 and 8 are the two ends of the hitting range.
  for (int roll : {0, 1, 8}) {
    SCOPED_TRACE(roll);
    FreshFloor();
    const int corpse = PutMonster(24, 17, 15);
    gMoves.clear();
    gItemState.inventoryCount = 0;
    Carry(600);
    SelectSlot(1);
    gRunState.turnTaken = 0;
    gItemState.discardedValue = 0;
    // A hit deals 1 to 3 (here 2).
    if (roll == 0) {
      // A miss asks for one number and a hit for a second, the damage. A script with one too many
      // would leave a draw over and fail the check below.
      KitScriptRand({{roll, 8}});
    } else {
      KitScriptRand({{roll, 8}, {1, 2}});
    }
    ThrowSelectedItem();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.inventoryCount, 0);
    EXPECT_EQ(gRunState.turnTaken, 1);
    if (roll == 0) {
      // A miss falls round the monster: its own cell takes the item.
      EXPECT_EQ(Moves("ResolveThrownItemHit"), 0);
      ASSERT_NE(ItemOn(17, 15), 0);
      EXPECT_EQ(Line(0), Name(600) + " は落ちた");
      // A missed item comes to lie on the floor and is counted like one put down. After a hit
      // nothing lies there: the item is used up.
      EXPECT_EQ(gItemState.discardedValue, ItemKindAt(600).price);
    } else {
      EXPECT_EQ(Moves("ResolveThrownItemHit"), 1);
      EXPECT_EQ(gFloorState.floorItemCount, 0);
      EXPECT_EQ(gFloorState.monsters[corpse].hp, gCatalogueState.monsterKinds[24].maxHp - 2);
    }
    // Each value of the throw must be back to 0, or the next item action would start with a pose
    // or a flight still going. The sum checks them together.
    EXPECT_EQ(gEffectState.thrownItemOn + gItemState.flightLanding + gItemState.throwHit + gItemState.throwHitWall + gItemState.throwThroughWalls + gRenderState.throwPose, 0);
  }
}

TEST_F(FloorMoves, SureHitsDrawNoRoll) {
  struct Case {
    const char* what;
    int kind;
    void (*setUp)();
    bool breaks;
  };
  const Case cases[] = {
      {"a container", 805, [] {}, true},
      {"puzzle mode", 600, [] { gHeroState.area = 99; }, false},
      {"accuracy up", 600, [] { gHeroState.heroAccuracyUp = 1; }, false},
      {"shot power up", 600, [] { gHeroState.shotPowerUp = 1; }, false},
      {"resonance 136", 600, [] { gDiscState.resonanceKind = 136; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases switch on one reason for a sure hit each, so all are switched off first; otherwise
    // a later case would pass because of an earlier one.
    gHeroState.area = 2;
    gHeroState.heroAccuracyUp = gHeroState.shotPowerUp = gDiscState.resonanceKind = 0;
    FreshFloor();
    PutMonster(24, 18, 15);
    gMoves.clear();
    gItemState.inventoryCount = 0;
    Carry(c.kind);
    // A second item behind the thrown one shows a double removal, which would take this one as
    // well.
    Carry(601);
    SelectSlot(1);
    c.setUp();
    // A draw of 0 is the least damage, 1. If the roll to hit were still made, it would come first
    // and upset the script.
    KitScriptRand({{0, 2}});  // the hit's damage, no miss roll
    ThrowSelectedItem();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Moves("ResolveThrownItemHit"), 1);
    EXPECT_EQ(Moves("BreakCarriedContainer"), c.breaks ? 1 : 0);
    EXPECT_EQ(gFloorState.floorItemCount, 0);  // nothing landed
    // The thrown item alone leaves the bag (the break ends the throw and
    // removes the container once).
    EXPECT_EQ(BagKinds(), std::vector<int>{601});
    if (c.breaks) {
      // The break happens on the monster's cell, not beside the hero, so that is where the drop
      // position must point.
      EXPECT_EQ(gItemState.dropCellX, 18);
      EXPECT_EQ(gItemState.dropCellY, 15);
    }
  }
}

TEST_F(FloorMoves, WallsStopTheFlight) {
  struct Case {
    const char* what;
    int kind, special, abilityDisc;
    int breaks, hits;
    bool landsBeforeTheWall;
  };
  const Case cases[] = {
      {"a pot breaks on the wall", 805, 0, 0, 1, 0, false},
      {"a paper falls back before the wall", 800, 0, 0, 0, 0, true},
      {"food falls back before the wall", 600, 0, 0, 0, 0, true},
      {"a bomb blasts on the wall with DISC 112 worn", 600, 2, 112, 0, 1, false},
      {"a bomb without it falls back", 600, 2, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshFloor();
    // The hero stands at column 15 and the wall at 19, so the last free cell of the flight is 18.
    gFloorState.tileMap[GridIndex(19, 15)] = 0;
    gMoves.clear();
    gItemState.inventoryCount = 0;
    // In a thrown item special 2 makes a bomb. It goes off at the wall when the ability role holds
    // DISC 112, which counts as a resolved hit with nothing left on the floor.
    Carry(c.kind).special = c.special;
    // The worn kind is set directly, without a DISC in the bag, as the throw asks for the kind
    // alone.
    gItemState.equippedAbilityKind = c.abilityDisc;
    SelectSlot(1);
    KitScriptRand({});
    ThrowSelectedItem();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Moves("BreakCarriedContainer"), c.breaks);
    EXPECT_EQ(Moves("ResolveThrownItemHit"), c.hits);
    EXPECT_EQ(ItemOn(18, 15) != 0, c.landsBeforeTheWall);
    EXPECT_EQ(gFloorState.floorItemCount, c.landsBeforeTheWall ? 1 : 0);
  }
  gItemState.equippedAbilityKind = 0;
}

TEST_F(FloorMoves, FlightsPassKind50AndKeepTheirRange) {
  struct Case {
    const char* what;
    void (*setUp)();
    std::vector<KitDraw> draws;
    int hits;
    int landX, landY;  // 0, 0: nothing lands
  };
  const Case cases[] = {
      {"kind 50 is flown past", [] {
         // Kind 50 stands nearer, at 16, but the script holds one roll to hit and one damage, and
         // one hit is expected: the item passes it without a roll and strikes the monster at 18.
         PutMonster(50, 16, 15);
         PutMonster(24, 18, 15);
       }, {{1, 8}, {0, 2}}, 1, 0, 0},
      {"ten cells", [] {}, {}, 0, 25, 15},
      {"three cells with DISC 373's effect", [] { gItemState.abilityActive[373] = 1; }, {}, 0, 18, 15},
      {"a diagonal throw", [] { gHeroState.heroFacing = 3; }, {}, 0, 25, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshFloor();
    std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
    // The diagonal case turns the hero, so position and facing are set anew for each case.
    PutHero(15, 15, 6);
    gMoves.clear();
    gItemState.inventoryCount = 0;
    Carry(600);
    SelectSlot(1);
    c.setUp();
    KitScriptRand(c.draws);
    ThrowSelectedItem();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Moves("ResolveThrownItemHit"), c.hits);
    // The flight starts at (15, 15): ten cells reach 25, three reach 18, and a diagonal throw
    // moves ten in both directions, to (25, 25).
    if (c.landX != 0) {
      EXPECT_NE(ItemOn(c.landX, c.landY), 0);
    }
  }
  std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
}

TEST_F(FloorMoves, AnOrdinaryThrowNeverLeavesTheFloorsArea) {
  // Open floor below row 37, where no flight goes.
  MakeRoom(1, 10, 10, 30, 45);
  // Facing 2 is downwards, and row 37 is already the last one a flight may use, so the item falls
  // on the hero's own cell. The number 1 expected below is the floor record, not a count.
  PutHero(15, 37, 2);
  Carry(600);
  SelectSlot(1);
  ThrowSelectedItem();
  EXPECT_EQ(ItemOn(15, 37), 1);
  for (int y = 38; y <= 45; ++y) EXPECT_EQ(ItemOn(15, y), 0) << y;
}

TEST_F(FloorMoves, AThrowThroughWallsHitsOnAndSinks) {
  std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
  // Ability 122 alone turns the throw into one through walls; no DISC has to be worn for the test.
  gItemState.abilityActive[122] = 1;
  // A wall and two monsters on the way to the map's edge.
  gFloorState.tileMap[GridIndex(20, 15)] = 0;
  // One monster stands before the wall at 20 and one behind it. Two hits therefore prove that
  // neither the first monster nor the wall ended the flight, and that the pot did not break.
  PutMonster(24, 18, 15);
  PutMonster(24, 22, 15);
  gCatalogueState.itemKinds[805].price = 1000;
  gItemState.kindKnown[805] = 1;
  // A count of 0 keeps the 50 per count out of the pot's own price.
  ItemRecord& pot = Carry(805, 0);
  pot.unpaid = 1;
  pot.containerFree = 2;
  pot.containerIndex = 5;
  gItemState.containers[5][1].kind = 600;
  gItemState.containers[5][1].count = 1;
  gItemState.containers[5][1].unpaid = 1;
  SelectSlot(1);
  FramesSince();
  ThrowSelectedItem();
  EXPECT_EQ(Moves("ResolveThrownItemHit"), 2);
  EXPECT_EQ(Moves("BreakCarriedContainer"), 0);
  EXPECT_EQ(Line(0), Name(805) + "(2) は");
  EXPECT_EQ(Line(1), "ナイルの川底に沈んだ。");
  // The pot, its free places and its unpaid contents are billed.
  EXPECT_EQ(gMonsterState.shopBill, 1000 + 200 + ItemKindAt(600).price + 50);
  EXPECT_EQ(gMonsterState.shopBillChanged, 1);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(gFloorState.floorItemCount, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
  // Wind-up 5, two frames per cell (15 to 56: 41 cells), the two hits'
  // damage reports (8 each), 10 to read.
  EXPECT_EQ(FramesSince(), 5 + 2 * 41 + 2 * 8 + 10);

  // Kind 192 stops it: the throw ends as an ordinary hit and the item is lost.
  FreshFloor();
  // The monster stands three cells away, which gives the 2 * 3 frames of flight in the count
  // below.
  PutMonster(192, 18, 15);
  gMoves.clear();
  gMonsterState.shopBill = 0;
  Carry(600);
  SelectSlot(1);
  FramesSince();
  ThrowSelectedItem();
  EXPECT_EQ(Moves("ResolveThrownItemHit"), 1);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(gFloorState.floorItemCount, 0);
  EXPECT_EQ(FramesSince(), 5 + 2 * 3 + 3);  // lost after three cells, not sunk

  // In the hub the effect gives no such throw.
  FreshFloor();
  gHeroState.area = 0;
  Carry(600);
  SelectSlot(1);
  ThrowSelectedItem();
  EXPECT_NE(ItemOn(25, 15), 0);
  // The container blocks are global and the fixture does not empty them, so the unpaid food would
  // still lie in block 5 for a later test.
  gItemState.containers[5][1] = ItemRecord{};
  InitItemKindTable();
  std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
}

TEST_F(FloorMoves, TheBillForThrownGoods) {
  struct Case {
    const char* what;
    void (*setUp)();
    std::vector<KitDraw> draws;
    bool billed;
    bool landed;
  };
  const Case cases[] = {
      {"landed goods stay unpaid", [] {}, {}, false, true},
      {"goods lost in a hit are billed", [] { PutMonster(24, 17, 15); }, {{1, 8}, {0, 2}}, true, false},
      {"goods with no cell to fall on are destroyed unbilled", [] { gFloorState.floorItemCount = 200; }, {}, false, false},
      // Every record is taken (on cells off the grid's view): the cell is
      // found but no record can hold the item.
      {"goods with no floor record free are destroyed unbilled",
       [] {
         // Kind 700 at x = 1 is a pattern that no placing in this test would write, so the loop at
         // the end can tell whether a record was changed.
         for (int r = 1; r <= 199; ++r) {
           gFloorState.floorItems[r].kind = 700;
           gFloorState.floorItems[r].x = 1;
         }
         gFloorState.floorItemCount = 199;
         // A number left over from an earlier search. If the throw used it although no record is
         // free, record 7 would lose its pattern and the last loop would report it.
         gItemState.freeFloorItemSlot = 7;
       },
       {}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshFloor();
    gFloorState.floorItemCount = 0;
    gMonsterState.shopBill = 0;
    gMonsterState.shopBillChanged = 0;
    gItemState.discardedValue = 0;
    gItemState.inventoryCount = 0;
    Carry(600).unpaid = 1;
    SelectSlot(1);
    c.setUp();
    KitScriptRand(c.draws);
    ThrowSelectedItem();
    EXPECT_TRUE(DrawsUsedUp());
    // The bill is the price plus 50 for the count of 1. Goods that land are still the shop's, so
    // nothing is owed for them yet.
    EXPECT_EQ(gMonsterState.shopBill, c.billed ? ItemKindAt(600).price + 50 : 0);
    EXPECT_EQ(gMonsterState.shopBillChanged, c.billed ? 1 : 0);
    EXPECT_EQ(gItemState.inventoryCount, 0);
    if (c.landed) {
      const int r = ItemOn(25, 15);
      ASSERT_NE(r, 0);
      EXPECT_EQ(gFloorState.floorItems[r].unpaid, 1);
    }
  }
  // The destroyed item's name came from the mirror; no record was touched.
  EXPECT_EQ(Line(0), Name(600) + " は");
  EXPECT_EQ(Line(1), "地面に落ちて使い物にならなくなった");
  // These last checks read what the final case left behind, so the case with all records taken has
  // to stay at the end of the table.
  for (int r = 1; r <= 199; ++r) {
    if (gFloorState.floorItems[r].kind != 700 || gFloorState.floorItems[r].x != 1) ADD_FAILURE() << "record " << r << " touched";
  }
  // The destroyed item still counts as discarded value, though it is not billed.
  EXPECT_EQ(gItemState.discardedValue, ItemKindAt(600).price);
}

TEST_F(FloorMoves, ThrowingTheItemUnderfootLiftsItFirst) {
  const int r = Lay(600, 15, 15);
  // Loads the floor item into the working copy. Together with selFromFloor and slot 0, which no
  // carried item uses, this is how an item underfoot is selected.
  LoadItemUnderfootToWorkSlot();
  gItemState.selFromFloor = 1;
  gItemState.selItemSlot = 0;
  gItemState.selItemKind = 600;
  ThrowSelectedItem();
  EXPECT_EQ(ItemOn(15, 15), 0);
  // Once lifted, the item no longer counts as lying on the floor, and the selection must say so.
  EXPECT_EQ(gItemState.selFromFloor, 0);
  const int landed = ItemOn(25, 15);
  ASSERT_NE(landed, 0);
  EXPECT_EQ(landed, r);  // the freed record is taken again
  EXPECT_EQ(gItemState.inventoryCount, 0);
}

TEST_F(FloorMoves, AWornCursedItemIsNotThrown) {
  Carry(150).curse = 1;
  gItemState.equippedDefenceSlotMask = 1 << 1;
  SelectSlot(1);
  FramesSince();
  ThrowSelectedItem();
  EXPECT_EQ(Line(0), "呪われていて外せない！");
  // The same line, wait and cost as when a worn cursed DISC is put down: 10 frames and the turn.
  EXPECT_EQ(FramesSince(), 10);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gRenderState.throwPose, 0);
}

// ---- Exchanging ----------------------------------------------------------

TEST_F(FloorMoves, ExchangeSwapsTheBagItemWithTheItemUnderfoot) {
  gItemState.kindKnown[150] = 1;
  gItemState.kindKnown[600] = 1;
  ItemRecord& disc = Carry(150);
  disc.plus = 3;
  // The worn state is written by hand: the whole attack bonus of 4 is this DISC's share, so it
  // must be 0 after the exchange, along with the mask bit.
  gItemState.equippedAttackSlotMask = 1 << 1;
  gItemState.equippedAttackKind = 150;
  gItemState.attackDiscBonus = 4;
  gItemState.attackBonus = 4;
  const int r = Lay(600, 15, 15);
  gFloorState.floorItems[r].seen = 1;
  // The exchange finds its floor item through this number, not through the cell.
  gItemState.exchangeFloorItem = r;
  gItemState.exchangeSelect = 1;
  SelectSlot(1);
  FramesSince();
  // The result 0 means that the exchange took place; 1 is the refusal in the next test.
  EXPECT_EQ(ExchangeWithItemUnderfoot(), 0);
  EXPECT_EQ(gItemState.inventory[1].kind, 600);
  EXPECT_EQ(gItemState.inventory[1].x + gItemState.inventory[1].y + gItemState.inventory[1].seen, 0);
  EXPECT_EQ(gFloorState.floorItems[r].kind, 150);
  EXPECT_EQ(gFloorState.floorItems[r].plus, 3);
  // The floor record is used again for the DISC, so it has to get the cell's position and the seen
  // mark, while the bag's copy loses them. The grid still names the same record.
  EXPECT_EQ(gFloorState.floorItems[r].x, 15);
  EXPECT_EQ(gFloorState.floorItems[r].seen, 1);
  EXPECT_EQ(ItemOn(15, 15), r);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  EXPECT_EQ(gItemState.attackBonus, 0);
  EXPECT_EQ(gItemState.exchangeSelect, 0);
  EXPECT_EQ(Line(0), "足元の" + Name(600) + "と");
  EXPECT_EQ(Line(1), Name(150) + "を交換した。");
  EXPECT_EQ(FramesSince(), 3);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(FloorMoves, AWornCursedDiscRefusesTheExchange) {
  Carry(150);
  gItemState.equippedAttackSlotMask = 1 << 1;
  // The record in the bag has no curse here. The exchange refuses by the role's own flag, which
  // must be kept in step with what is worn.
  gItemState.equippedAttackCursed = 1;
  const int r = Lay(600, 15, 15);
  gItemState.exchangeFloorItem = r;
  SelectSlot(1);
  gMenuState.inventoryWindowOpen = 1;
  EXPECT_EQ(ExchangeWithItemUnderfoot(), 1);
  EXPECT_EQ(Line(0), "呪われていて外せない！");
  // Unlike putting down and throwing, this refusal keeps the window open and costs no turn, so the
  // player can choose another item at once.
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 1);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gItemState.inventory[1].kind, 150);
  EXPECT_EQ(gFloorState.floorItems[r].kind, 600);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 1 << 1);
}

}  // namespace
