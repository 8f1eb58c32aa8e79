// The bag: removal with the gap closed, masks that follow their items,
// stack merging, sorting, toggling a worn slot, removal from a container,
// and the invariants under a long random series of operations.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/bag_fixture.h"
#include "items/item_record.h"
#include "kit/kit.h"

namespace {

// Every test starts from reset records and sets just the fields it needs. SetUp runs once per
// test, so the tests that loop over cases call ResetItemWorld again for each case.
class Bag : public ::testing::Test {
 protected:
  void SetUp() override { ResetItemWorld(); }
};

// Taking out slot 3 (700) moves 101 from slot 4 to 3 and the 405 stack from 5 to 4, so both mask
// bits must drop by one place.
TEST_F(Bag, RemovalMovesLaterItemsAndTheirMaskBitsUp) {
  MakeBag({{100}, {600}, {700}, {101}, {405, 30}});
  // Bit n of a role mask stands for bag slot n. The shot slot is also held as a plain number, and
  // the two have to move together.
  gItemState.equippedShotSlotMask = 1 << 5;
  gItemState.equippedShotSlot = 5;
  gItemState.equippedShotKind = 405;
  gItemState.equippedAttackSlotMask = 1 << 4;
  gItemState.selItemSlot = 3;
  RemoveSelectedItem();
  EXPECT_EQ(BagKinds(), (std::vector<int>{100, 600, 101, 405}));
  EXPECT_EQ(gItemState.equippedShotSlotMask, 1 << 4);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 1 << 3);
  EXPECT_EQ(gItemState.equippedShotSlot, 4);
  EXPECT_EQ(gItemState.inventory[4].count, 30);
  EXPECT_EQ(CheckBag(), "");
}

// Lowering the count is not enough: the vacated record has to be cleared too, which the kind of 0
// in slot 1 shows.
TEST_F(Bag, RemovingTheOnlyItemEmptiesTheBag) {
  MakeBag({{600}});
  gItemState.selItemSlot = 1;
  RemoveSelectedItem();
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(gItemState.inventory[1].kind, 0);
  EXPECT_EQ(CheckBag(), "");
}

TEST_F(Bag, RemovingAWornItemTakesItOffFirst) {
  // A caller that forgot to take the item off: its bonus goes, and its mask
  // bit does not pass to the item that moves into its slot.
  MakeBag({{100}, {101}});
  gItemState.equippedAttackSlotMask = 1 << 1;
  gItemState.equippedAttackKind = 100;
  // The disc bonus is the worn item's share of the attack bonus, so taking it off leaves 6 - 4 =
  // 2.
  gItemState.attackDiscBonus = 4;
  gItemState.attackBonus = 6;
  gItemState.selItemSlot = 1;
  RemoveSelectedItem();
  EXPECT_EQ(BagKinds(), (std::vector<int>{101}));
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  EXPECT_EQ(gItemState.equippedAttackKind, 0);
  EXPECT_EQ(gItemState.attackBonus, 2);
  EXPECT_EQ(gItemState.attackDiscBonus, 0);
}

// Each role gives back its own share: attack 10 - 3 = 7 and defence 8 - 5 = 3. The loop relies on
// items keeping their slots while they come off, since it selects slots 1 to 4 in turn.
TEST_F(Bag, UnequipTakesBackTheBonusesOfEachRole) {
  MakeBag({{100}, {200}, {300}, {405}});
  gItemState.equippedAttackSlotMask = 1 << 1;
  gItemState.equippedDefenceSlotMask = 1 << 2;
  gItemState.equippedAbilitySlotMask = 1 << 3;
  gItemState.equippedShotSlotMask = 1 << 4;
  gItemState.equippedShotSlot = 4;
  gItemState.attackBonus = 10, gItemState.attackDiscBonus = 3, gItemState.defenceBonus = 8, gItemState.defenceDiscBonus = 5;
  gItemState.equippedAttackKind = 100, gItemState.equippedDefenceKind = 200, gItemState.equippedAbilityKind = 300, gItemState.equippedShotKind = 405;
  for (int s = 1; s <= 4; ++s) {
    gItemState.selItemSlot = s;
    UnequipSelectedItem();
  }
  EXPECT_EQ(gItemState.attackBonus, 7);
  EXPECT_EQ(gItemState.defenceBonus, 3);
  EXPECT_EQ(gItemState.equippedAttackKind + gItemState.equippedDefenceKind + gItemState.equippedAbilityKind + gItemState.equippedShotKind, 0);
  EXPECT_EQ(gItemState.equippedAttackSlotMask | gItemState.equippedDefenceSlotMask | gItemState.equippedAbilitySlotMask | gItemState.equippedShotSlotMask, 0);
  EXPECT_EQ(gItemState.equippedShotSlot, 0);
}

// Without a match the result is one past the last item: 1 for the empty bag, 4 for three items.
// That slot holds no item, so a caller has to rule out an empty mask before using the result as an
// index.
TEST_F(Bag, FindSlotByEquipMaskReturnsCountPlusOneWithoutAMatch) {
  EXPECT_EQ(FindSlotByEquipMask(0), 1);
  MakeBag({{100}, {101}, {102}});
  EXPECT_EQ(FindSlotByEquipMask(1 << 2), 2);
  EXPECT_EQ(FindSlotByEquipMask(1 << 7), 4);
  EXPECT_EQ(FindSlotByEquipMask(0), 4);
}

// Stacks merge only if they share a counted kind and neither is unpaid. The earlier slot survives
// and the later one is closed up: 60 + 50 gives 99 with the other 11 lost, and 5 + 6 + 7 gives 18
// in the first slot.
TEST_F(Bag, MergeTable) {
  struct Case {
    const char* what;
    std::vector<BagItem> bag;
    // The slot of the worn shooting stack before the merge; 0 means none is worn.
    int shotSlot;
    std::vector<int> kinds;
    std::vector<int> counts;
    int shotAfter;
  } cases[] = {
      {"60 + 50 caps at 99 in the earlier slot", {{600}, {405, 60}, {700}, {405, 50}}, 0, {600, 405, 700}, {1, 99, 1}, 0},
      {"one unpaid stack never merges", {{405, 10}, {405, 10, 1}}, 0, {405, 405}, {10, 10}, 0},
      {"two unpaid stacks never merge", {{405, 10, 1}, {405, 10, 1}}, 0, {405, 405}, {10, 10}, 0},
      {"different kinds stay apart", {{405, 10}, {406, 10}}, 0, {405, 406}, {10, 10}, 0},
      {"uncounted kinds stay apart", {{600}, {600}}, 0, {600, 600}, {1, 1}, 0},
      {"the worn later stack's mask moves to the survivor", {{405, 3}, {100}, {405, 4}}, 3, {405, 100}, {7, 1}, 1},
      {"three stacks end in the first", {{410, 5}, {410, 6}, {600}, {410, 7}}, 0, {410, 600}, {18, 1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetItemWorld();
    MakeBag(c.bag);
    // Mask and slot number are set together so that the worn stack is consistent before the merge.
    // In the worn row bit 3 has to end as bit 1, because slot 1 takes in the stack of slot 3.
    if (c.shotSlot != 0) {
      gItemState.equippedShotSlotMask = 1 << c.shotSlot;
      gItemState.equippedShotSlot = c.shotSlot;
    }
    MergeCarriedStacks();
    EXPECT_EQ(BagKinds(), c.kinds);
    for (size_t i = 0; i < c.counts.size(); ++i) EXPECT_EQ(gItemState.inventory[i + 1].count, c.counts[i]) << i;
    if (c.shotAfter != 0) { EXPECT_EQ(gItemState.equippedShotSlotMask, 1 << c.shotAfter); }
    // The selection ends on slot 1 with the cursor at 45, also in the rows where no stacks merge.
    EXPECT_EQ(gItemState.selItemSlot, 1);
    EXPECT_EQ(gItemState.listCursorY, 45);
    EXPECT_EQ(CheckBag(), "");
  }
}

// Order goes by class first, then identified kinds before unidentified ones, then by number.
// Number alone does not decide: 950 comes before 760, and 890 stays ahead of 888 because kinds at
// the end keep their bag order.
TEST_F(Bag, SortTable) {
  struct Case {
    const char* what;
    std::vector<BagItem> bag;
    // Kinds marked as identified before the sort. With 150 and 300 known, the bag 300, 150, 120
    // becomes 150, 300, 120, the unidentified 120 going last despite its smaller number.
    std::vector<int> known;
    std::vector<int> kinds;
  } cases[] = {
      {"an identified kind before an unidentified smaller one", {{120}, {150}}, {150}, {150, 120}},
      {"identified kinds ascend", {{300}, {150}, {120}}, {150, 300}, {150, 300, 120}},
      {"unidentified kinds ascend", {{150}, {120}}, {}, {120, 150}},
      {"comics before late consumables, both after 700-749", {{760}, {950}, {720}}, {}, {720, 950, 760}},
      {"other kinds stay at the end in their order", {{890}, {600}, {888}, {100}}, {}, {100, 600, 890, 888}},
      {"the classes in their order",
       {{800}, {760}, {950}, {720}, {600}, {560}, {405, 2}, {120}},
       {},
       {120, 405, 560, 600, 720, 950, 760, 800}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetItemWorld();
    MakeBag(c.bag);
    for (int k : c.known) gItemState.kindKnown[k] = 1;
    SortInventory();
    EXPECT_EQ(BagKinds(), c.kinds);
    EXPECT_EQ(gItemState.itemListMode, 1);
  }
}

// The sort has to be stable. Each plus value records the slot an item started in, so the two 120s
// must read 2, 4 and the two 600s 1, 3.
TEST_F(Bag, SortKeepsEqualKindsInTheirOrder) {
  MakeBag({{600}, {120}, {600}, {120}});
  gItemState.inventory[1].plus = 1, gItemState.inventory[2].plus = 2, gItemState.inventory[3].plus = 3, gItemState.inventory[4].plus = 4;
  SortInventory();
  EXPECT_EQ(BagKinds(), (std::vector<int>{120, 120, 600, 600}));
  EXPECT_EQ(gItemState.inventory[1].plus, 2);
  EXPECT_EQ(gItemState.inventory[2].plus, 4);
  EXPECT_EQ(gItemState.inventory[3].plus, 1);
  EXPECT_EQ(gItemState.inventory[4].plus, 3);
}

// Worn items lead in the order attack, defence, ability, shot, whatever their kinds: slots 4, 2, 7
// and 3 become 1, 2, 3 and 4. The rest follow in the usual order, and each mask must name the new
// slot of its item.
TEST_F(Bag, SortPutsTheWornItemsFirstAndTheMasksFollow) {
  MakeBag({{800}, {103}, {405, 5}, {350}, {600}, {101}, {200}});
  gItemState.kindKnown[101] = gItemState.kindKnown[103] = 1;
  gItemState.equippedAttackSlotMask = 1 << 4;   // 350
  gItemState.equippedDefenceSlotMask = 1 << 2;  // 103
  gItemState.equippedAbilitySlotMask = 1 << 7;  // 200
  gItemState.equippedShotSlotMask = 1 << 3;     // 405
  gItemState.equippedShotSlot = 3;
  SortInventory();
  EXPECT_EQ(BagKinds(), (std::vector<int>{350, 103, 200, 405, 101, 600, 800}));
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 1 << 1);
  EXPECT_EQ(gItemState.equippedDefenceSlotMask, 1 << 2);
  EXPECT_EQ(gItemState.equippedAbilitySlotMask, 1 << 3);
  EXPECT_EQ(gItemState.equippedShotSlotMask, 1 << 4);
  EXPECT_EQ(gItemState.equippedShotSlot, 4);
  EXPECT_EQ(CheckBag(), "");
}

// Merging comes first and leaves a single stack of 30. With one item there is nothing to order,
// and the list mode keeps its 7 instead of becoming 1.
TEST_F(Bag, SortingOneItemOnlyMerges) {
  MakeBag({{405, 10}, {405, 20}});
  gItemState.itemListMode = 7;
  SortInventory();
  EXPECT_EQ(BagKinds(), (std::vector<int>{405}));
  EXPECT_EQ(gItemState.inventory[1].count, 30);
  EXPECT_EQ(gItemState.itemListMode, 7);
}

// Position, room and seen flag belong to the slot and stay behind while the item itself moves. The
// mask bit goes with the item, so the worn 100 takes it from bit 1 to bit 2.
TEST_F(Bag, SwapKeepsFloorFieldsAndExchangesMaskBits) {
  MakeBag({{100}, {600}});
  gItemState.inventory[1].x = 11, gItemState.inventory[1].seen = 1, gItemState.inventory[2].room = 5;
  gItemState.equippedAttackSlotMask = 1 << 1;
  SwapInventoryRecords(1, 2);
  EXPECT_EQ(BagKinds(), (std::vector<int>{600, 100}));
  EXPECT_EQ(gItemState.inventory[1].x, 11);
  EXPECT_EQ(gItemState.inventory[1].seen, 1);
  EXPECT_EQ(gItemState.inventory[2].room, 5);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 1 << 2);
}

// The toggled item sits in slot 2, hence the 1 << 2 masks. A countAfter of 2 means it stayed in
// the bag; 1 means it was used up, and then the whole record goes even though its count is 5.
TEST_F(Bag, ToggleTable) {
  struct Case {
    const char* what;
    int kind;
    int mode;
    int attackBefore;
    int shotBefore;
    int attackAfter;
    int shotAfter;
    int countAfter;
  } cases[] = {
      {"a DISC is worn in the mode's role", 100, 1, 0, 0, 1 << 2, 0, 2},
      {"a worn DISC comes off", 100, 1, 1 << 2, 0, 0, 0, 2},
      {"a DISC in another role mode", 100, 2, 0, 0, 0, 0, 2},
      {"a shooting stack is worn", 405, 0, 0, 0, 0, 1 << 2, 2},
      {"a worn shooting stack comes off", 405, 0, 0, 1 << 2, 0, 0, 2},
      {"a usable DISC is used up", 560, 0, 0, 0, 0, 0, 1},
      {"a DISC with no role is used up", 100, 0, 0, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetItemWorld();
    MakeBag({{600}, {c.kind, 5}});
    gItemState.equippedAttackSlotMask = c.attackBefore;
    gItemState.equippedShotSlotMask = c.shotBefore;
    // A stack that starts worn needs its slot number and kind set as well as its mask bit.
    if (c.shotBefore != 0) gItemState.equippedShotSlot = 2, gItemState.equippedShotKind = c.kind;
    gItemState.selItemSlot = 2;
    gItemState.selItemKind = c.kind;
    gItemState.equipMode = c.mode;
    ToggleEquipOfSelectedSlot();
    EXPECT_EQ(gItemState.equippedAttackSlotMask, c.attackAfter);
    EXPECT_EQ(gItemState.equippedShotSlotMask, c.shotAfter);
    EXPECT_EQ(gItemState.inventoryCount, c.countAfter);
    if (c.shotAfter != 0) {
      EXPECT_EQ(gItemState.equippedShotSlot, 2);
      EXPECT_EQ(gItemState.equippedShotKind, c.kind);
    }
    // Mode 2 wears the item in the defence role, so the attack mask stays 0 in that row and the
    // bit shows up here.
    if (c.mode == 2) { EXPECT_EQ(gItemState.equippedDefenceSlotMask, 1 << 2); }
  }
}

// A bag slot holding a container with `fill` items in block 5.
void PutContainerInBag(int slot, int fill, int free) {
  gItemState.inventory[slot].kind = 801;
  gItemState.inventory[slot].containerIndex = 5;
  gItemState.inventory[slot].containerFill = fill;
  gItemState.inventory[slot].containerFree = free;
  // Container records count from 1, and each gets its own kind (601, 602 and so on), so a test can
  // tell which record moved where.
  for (int r = 1; r <= fill; ++r) gItemState.containers[5][r].kind = 600 + r;
}

TEST_F(Bag, RemovalFromAContainerClosesTheGap) {
  MakeBag({{700}, {801}});
  PutContainerInBag(2, 4, 2);
  gItemState.openContainer = 5;
  gItemState.openContainerBagSlot = 2;
  // With source 1 the selected slot is a record of the open container, not a bag slot. Kind 100 in
  // mode 1 would be worn from the bag, but here record 2 (602) is taken out, fill goes from 4 to 3
  // and free from 2 to 3.
  gItemState.selItemSource = 1;
  gItemState.selItemSlot = 2;
  gItemState.selItemKind = 100;
  gItemState.equipMode = 1;
  // Any item in a container leaves it when toggled.
  ToggleEquipOfSelectedSlot();
  EXPECT_EQ(gItemState.containers[5][1].kind, 601);
  EXPECT_EQ(gItemState.containers[5][2].kind, 603);
  EXPECT_EQ(gItemState.containers[5][3].kind, 604);
  EXPECT_EQ(gItemState.containers[5][4].kind, 0);
  EXPECT_EQ(gItemState.inventory[2].containerFill, 3);
  EXPECT_EQ(gItemState.inventory[2].containerFree, 3);
  EXPECT_EQ(gItemState.inventoryCount, 2);
}

// All 20 records are in use, so closing the gap moves 620 from record 20 to 19 and must clear
// record 20. Copying one record too many would pull the 999 marker in from the next block.
TEST_F(Bag, RemovalFromAFullBlockStaysInsideIt) {
  MakeBag({{801}});
  PutContainerInBag(1, 20, 0);
  gItemState.containers[6][0].kind = 999;  // the next block's record 0
  gItemState.openContainer = 5;
  gItemState.openContainerBagSlot = 1;
  gItemState.selItemSource = 1;
  gItemState.selItemSlot = 1;
  RemoveSelectedItem();
  EXPECT_EQ(gItemState.containers[5][19].kind, 620);
  EXPECT_EQ(gItemState.containers[5][20].kind, 0);
  EXPECT_EQ(gItemState.containers[6][0].kind, 999);
}

// Bag slot 0 stands for the container on the floor, so a removal has to carry the new fill and
// free counts over to its floor record, found through the grid.
TEST_F(Bag, RemovalFromTheContainerUnderfootUpdatesTheFloorRecord) {
  struct Case {
    int selKind;
    int floorX;
    int floorY;
  } cases[] = {{600, 20, 12}, {579, 19, 12}};  // 579 has moved the hero already
  for (const Case& c : cases) {
    ResetItemWorld();
    // The previous cell differs from the current one so that the two cases look in different
    // places: 600 finds the container at (20, 12), while 579 has to look at (19, 12).
    gHeroState.heroX = 20, gHeroState.heroY = 12, gHeroState.heroPrevX = 19, gHeroState.heroPrevY = 12;
    ItemRecord& floor = gFloorState.floorItems[9];
    floor.kind = 801, floor.x = c.floorX, floor.y = c.floorY, floor.seen = 1, floor.room = 3;
    floor.containerIndex = 5, floor.containerFill = 3, floor.containerFree = 1;
    floor.abilityCount = 2, floor.abilities[1] = 150;
    gFloorState.floorItemGrid[GridIndex(c.floorX, c.floorY)] = 9;
    gItemState.inventory[0] = floor;
    // The copy in slot 0 is made to differ from the floor record in position, seen flag, room and
    // abilities. Writing it back whole would spoil those floor fields, which the checks below
    // would show.
    gItemState.inventory[0].x = 1, gItemState.inventory[0].y = 1, gItemState.inventory[0].seen = 0, gItemState.inventory[0].room = 0;
    gItemState.inventory[0].abilityCount = 0, gItemState.inventory[0].abilities[1] = 0;
    for (int r = 1; r <= 3; ++r) gItemState.containers[5][r].kind = 600 + r;
    gItemState.openContainer = 5;
    gItemState.openContainerBagSlot = 0;
    gItemState.selItemSource = 1;
    gItemState.selItemSlot = 1;
    gItemState.selItemKind = c.selKind;
    RemoveSelectedItem();
    EXPECT_EQ(floor.containerFill, 2);
    EXPECT_EQ(floor.containerFree, 2);
    EXPECT_EQ(floor.x, c.floorX);
    EXPECT_EQ(floor.y, c.floorY);
    EXPECT_EQ(floor.seen, 1);
    EXPECT_EQ(floor.room, 3);
    EXPECT_EQ(floor.abilityCount, 2);
    EXPECT_EQ(floor.abilities[1], 150);
  }
}

// Loading and writing back must carry every field over except x, y, room and seen, which stay as
// the target record had them.
TEST_F(Bag, MirrorRoundTrip) {
  ItemRecord item{};
  // Each 32-bit field gets a different value, so two fields swapped or one left out on the way
  // cannot go unnoticed.
  for (int i = 0; i < 30; ++i) reinterpret_cast<int32_t*>(&item)[i] = 100 + i;
  LoadSelectedItemMirror(item);
  EXPECT_EQ(gItemState.selItemKind, 100);
  EXPECT_EQ(gItemState.selItemStar2, item.star);
  // The mirror numbers abilities from 1 and the record from 0, so ability 10 is index 9.
  EXPECT_EQ(gItemState.selItemAbility10, item.abilities[9]);
  ItemRecord out{};
  out.x = 7, out.y = 8, out.room = 9, out.seen = 1;
  WriteSelectedItemMirror(out);
  ItemRecord expect = item;
  expect.x = 7, expect.y = 8, expect.room = 9, expect.seen = 1;
  EXPECT_EQ(0, std::memcmp(&out, &expect, sizeof out));
}

// Random series of adds, wears, removals, merges and sorts keep the bag whole
// and every worn item worn.
TEST_F(Bag, InvariantsHoldUnderRandomOperations) {
  // 405 is listed twice and so drawn twice as often, which gives merges more to work on.
  static const int kKinds[] = {100, 120, 150, 200, 350, 405, 405, 410, 560, 600, 720, 760, 801, 890, 950};
  for (unsigned seed = 1; seed <= 40; ++seed) {
    ResetItemWorld();
    // A fixed seed makes each series repeatable, so the seed and step in a failure message are
    // enough to replay it.
    KitSeedRand(seed);
    for (int step = 0; step < 200; ++step) {
      // GetRand includes its upper bound, so this draws 0 to 5. A 5 changes nothing and only runs
      // the checks again.
      const int op = GetRand(5);
      if (op == 0 && gItemState.inventoryCount < 20) {
        ItemRecord& r = gItemState.inventory[++gItemState.inventoryCount];
        r.kind = kKinds[GetRand(14)];
        r.count = GetRand(60) + 1;
        r.unpaid = GetRand(5) == 0 ? 1 : 0;
        r.plus = step;  // a tag that identifies the record
      } else if (op == 1 && gItemState.inventoryCount > 0) {
        // Adding 1 to a draw of 0 to count - 1 gives a slot from 1 to count; the count test above
        // keeps an empty bag out.
        gItemState.selItemSlot = GetRand(gItemState.inventoryCount - 1) + 1;
        gItemState.selItemKind = gItemState.inventory[gItemState.selItemSlot].kind;
        gItemState.equipMode = GetRand(2) + 1;
        if (IsEquipDiscKind(gItemState.selItemKind) || IsShotKind(gItemState.selItemKind)) {
          // Taking the slot out of its roles first, as the equip command does.
          const int32_t m = static_cast<int32_t>(BagSlotBit(gItemState.selItemSlot));
          // The chosen role keeps its bit so that the toggle can take the item off again. An item
          // worn for defence and toggled in mode 1 loses the defence bit here and is then worn for
          // attack.
          if (gItemState.equipMode != 1) gItemState.equippedAttackSlotMask &= ~m;
          if (gItemState.equipMode != 2) gItemState.equippedDefenceSlotMask &= ~m;
          if (gItemState.equipMode != 3) gItemState.equippedAbilitySlotMask &= ~m;
          ToggleEquipOfSelectedSlot();
        }
      } else if (op == 2 && gItemState.inventoryCount > 0) {
        gItemState.selItemSlot = GetRand(gItemState.inventoryCount - 1) + 1;
        RemoveSelectedItem();
      } else if (op == 3) {
        MergeCarriedStacks();
      } else if (op == 4) {
        SortInventory();
      }
      // Every worn slot still holds a kind that role can wear.
      if (gItemState.equippedShotSlotMask != 0) { ASSERT_TRUE(IsShotKind(gItemState.inventory[FindSlotByEquipMask(gItemState.equippedShotSlotMask)].kind)); }
      // The zero test is needed because an empty mask would give the slot after the last item.
      if (gItemState.equippedAttackSlotMask != 0) {
        ASSERT_TRUE(IsEquipDiscKind(gItemState.inventory[FindSlotByEquipMask(gItemState.equippedAttackSlotMask)].kind));
      }
      // Checking after every step makes a failure point at the operation that broke the bag, not
      // at a later one.
      ASSERT_EQ(CheckBag(), "") << "seed " << seed << " step " << step;
    }
  }
}

}  // namespace
