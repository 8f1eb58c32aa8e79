// Floor-item records and container blocks: the allocator keeps off the
// monsters' loot records, clearing keeps the grid whole, the item underfoot,
// the unpaid marks, and the one container-block allocator.
#include <gtest/gtest.h>

#include <set>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/bag_fixture.h"
#include "items/item_record.h"

namespace {

class ItemRecords : public ::testing::Test {
 protected:
  void SetUp() override { ResetItemWorld(); }
};

TEST_F(ItemRecords, AllocTakesTheLowestFreeRecordAndClearsIt) {
  gFloorState.floorItems[1].kind = 600;
  gFloorState.floorItems[2].star = 55;  // a leftover of a cleared record
  gFloorState.floorItemCount = 7;
  EXPECT_EQ(AllocFloorItemSlot(), 2);
  EXPECT_EQ(gItemState.freeFloorItemSlot, 2);
  EXPECT_EQ(gItemState.lastAllocatedFloorItem, 2);
  EXPECT_EQ(gFloorState.floorItems[2].star, 0);
  EXPECT_EQ(gFloorState.floorItemCount, 7);  // the high-water mark only rises
  for (int i = 2; i <= 9; ++i) gFloorState.floorItems[i].kind = 600;
  EXPECT_EQ(AllocFloorItemSlot(), 10);
  EXPECT_EQ(gFloorState.floorItemCount, 10);
}

TEST_F(ItemRecords, AllocNeverHandsOutAMonstersLootRecord) {
  for (int i = 1; i <= 199; ++i) gFloorState.floorItems[i].kind = 600;
  gFloorState.floorItemCount = 199;
  gItemState.freeFloorItemSlot = 33;
  EXPECT_EQ(AllocFloorItemSlot(), 0);
  EXPECT_EQ(gItemState.freeFloorItemSlot, 33);
  EXPECT_EQ(gFloorState.floorItemCount, 199);
  EXPECT_EQ(gFloorState.floorItems[200].kind, 0);
}

TEST_F(ItemRecords, ClearFloorItemFreesTheRecordAndItsOwnCellOnly) {
  gFloorState.floorItems[4] = ItemRecord{};
  gFloorState.floorItems[4].kind = 600, gFloorState.floorItems[4].x = 10, gFloorState.floorItems[4].y = 10, gFloorState.floorItems[4].count = 3;
  gFloorState.floorItemGrid[GridIndex(10, 10)] = 4;
  ClearFloorItem(4);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(10, 10)], 0);
  EXPECT_EQ(gFloorState.floorItems[4].kind, 0);
  EXPECT_EQ(gFloorState.floorItems[4].count, 3);  // other fields are left
  // A record whose cell names another item leaves that item on the grid.
  gFloorState.floorItems[5].kind = 600, gFloorState.floorItems[5].x = 11, gFloorState.floorItems[5].y = 10;
  gFloorState.floorItemGrid[GridIndex(11, 10)] = 6;
  ClearFloorItem(5);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(11, 10)], 6);
}

TEST_F(ItemRecords, LoadingTheItemUnderfootKeepsTheWorkSlotsFloorFields) {
  gHeroState.heroX = 20, gHeroState.heroY = 15;
  ItemRecord& f = gFloorState.floorItems[3];
  f.kind = 405, f.x = 20, f.y = 15, f.room = 4, f.seen = 1, f.count = 9, f.abilities[3] = 7;
  gFloorState.floorItemGrid[GridIndex(20, 15)] = 3;
  gItemState.inventory[0].x = 1, gItemState.inventory[0].room = 2;
  LoadItemUnderfootToWorkSlot();
  EXPECT_EQ(gItemState.underfootItem, 3);
  EXPECT_EQ(gItemState.selItemKind, 405);
  EXPECT_EQ(gItemState.inventory[0].count, 9);
  EXPECT_EQ(gItemState.inventory[0].abilities[3], 7);
  EXPECT_EQ(gItemState.inventory[0].x, 1);
  EXPECT_EQ(gItemState.inventory[0].room, 2);
  EXPECT_EQ(gItemState.inventory[0].seen, 0);
  // Nothing underfoot (or a broken grid value): the work slot is empty.
  gFloorState.floorItemGrid[GridIndex(20, 15)] = 999;
  LoadItemUnderfootToWorkSlot();
  EXPECT_EQ(gItemState.underfootItem, 0);
  EXPECT_EQ(gItemState.inventory[0].kind, 0);
}

TEST_F(ItemRecords, UnpaidMarksClearOutsideTheShop) {
  MakeBag({{600, 1, 1}, {801, 1, 1}});
  gItemState.inventory[2].containerIndex = 3;
  for (int r = 1; r <= 11; ++r) gItemState.containers[3][r].unpaid = 1;
  auto lay = [](int index, int x, int y, bool shop) {
    ItemRecord& f = gFloorState.floorItems[index];
    f.kind = 700, f.x = x, f.y = y, f.unpaid = 1;
    gFloorState.floorItemGrid[GridIndex(x, y)] = index;
    if (shop) gFloorState.roomMarks[GridIndex(x, y)] = kMarkShop;
  };
  lay(1, 30, 20, false);
  lay(2, 56, 20, false);  // the last column a floor reaches
  lay(3, 31, 20, true);
  ResetFloorItemFlags();
  EXPECT_EQ(gItemState.inventory[1].unpaid, 0);
  EXPECT_EQ(gItemState.inventory[2].unpaid, 0);
  EXPECT_EQ(gItemState.containers[3][1].unpaid, 0);
  EXPECT_EQ(gItemState.containers[3][10].unpaid, 0);
  EXPECT_EQ(gItemState.containers[3][11].unpaid, 1);
  EXPECT_EQ(gFloorState.floorItems[1].unpaid, 0);
  EXPECT_EQ(gFloorState.floorItems[2].unpaid, 0);
  EXPECT_EQ(gFloorState.floorItems[3].unpaid, 1);
}

TEST_F(ItemRecords, ContainerBlocksAreNeverShared) {
  // Containers in the bag, on the floor, with a monster, in storage, in the
  // bubble and in the order list each keep their block.
  MakeBag({{801}});
  gItemState.inventory[1].containerIndex = 1;
  gFloorState.floorItems[5].kind = 850, gFloorState.floorItems[5].containerIndex = 2;
  gFloorState.floorItems[250].kind = 806, gFloorState.floorItems[250].containerIndex = 3;
  gItemState.storageItems[4].kind = 800, gItemState.storageItems[4].containerIndex = 4;
  gItemState.bubbleItem.kind = 810, gItemState.bubbleItem.containerIndex = 5;
  gOrders[1].kind = 805, gOrders[1].containerIndex = 6;
  gHubState.orderCount = 1;
  // A book naming a block is no container; a container naming a block out
  // of the table (from a peer or a broken file) is ignored.
  gFloorState.floorItems[6].kind = 890, gFloorState.floorItems[6].containerIndex = 7;
  gFloorState.floorItems[7].kind = 801, gFloorState.floorItems[7].containerIndex = 5000;
  gFloorState.floorItems[8].kind = 801, gFloorState.floorItems[8].containerIndex = -3;
  gItemState.containers[7][20].kind = 600;
  gItemState.containers[7][0].kind = 600;
  gItemState.containerTitleIndex[7] = 9;
  gItemState.containers[1][1].kind = 600;
  RebuildContainerUseTable();
  EXPECT_EQ(gItemState.containerSlot, 7);
  for (int b = 1; b <= 7; ++b) EXPECT_EQ(gItemState.containerInUse[b], 1) << b;
  EXPECT_EQ(gItemState.containerInUse[8], 0);
  EXPECT_EQ(gItemState.containers[1][1].kind, 600);  // a used block keeps its contents
  EXPECT_EQ(gItemState.containers[7][20].kind, 0);   // the new block is empty throughout
  EXPECT_EQ(gItemState.containers[7][0].kind, 0);
  EXPECT_EQ(gItemState.containerTitleIndex[7], 0);
}

TEST_F(ItemRecords, AllBlocksInUseGiveNone) {
  for (int b = 1; b <= 79; ++b) {
    gFloorState.floorItems[b].kind = 800;
    gFloorState.floorItems[b].containerIndex = b;
  }
  RebuildContainerUseTable();
  EXPECT_EQ(gItemState.containerSlot, 0);
}

TEST_F(ItemRecords, SuccessiveBlocksDiffer) {
  std::set<int> handed;
  for (int i = 1; i <= 79; ++i) {
    RebuildContainerUseTable();
    ASSERT_NE(gItemState.containerSlot, 0);
    EXPECT_TRUE(handed.insert(gItemState.containerSlot).second);
    gFloorState.floorItems[i].kind = 801;
    gFloorState.floorItems[i].containerIndex = gItemState.containerSlot;
  }
  RebuildContainerUseTable();
  EXPECT_EQ(gItemState.containerSlot, 0);
}

}  // namespace
