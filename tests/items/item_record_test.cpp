// Floor-item records and container blocks: the allocator keeps off the
// monsters' loot records, clearing keeps the grid whole, the item underfoot,
// the unpaid marks, and the one container-block allocator.
#include <gtest/gtest.h>

#include <set>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "items/bag_fixture.h"
#include "items/item_record.h"

namespace {

class ItemRecords : public ::testing::Test {
 protected:
  void SetUp() override { ResetItemWorld(); }
};

TEST_F(ItemRecords, AllocTakesTheLowestFreeRecordAndClearsIt) {
  gFloorItems[1].kind = 600;
  gFloorItems[2].star = 55;  // a leftover of a cleared record
  gFloorItemCount = 7;
  EXPECT_EQ(AllocFloorItemSlot(), 2);
  EXPECT_EQ(gFreeFloorItemSlot, 2);
  EXPECT_EQ(gLastAllocatedFloorItem, 2);
  EXPECT_EQ(gFloorItems[2].star, 0);
  EXPECT_EQ(gFloorItemCount, 7);  // the high-water mark only rises
  for (int i = 2; i <= 9; ++i) gFloorItems[i].kind = 600;
  EXPECT_EQ(AllocFloorItemSlot(), 10);
  EXPECT_EQ(gFloorItemCount, 10);
}

TEST_F(ItemRecords, AllocNeverHandsOutAMonstersLootRecord) {
  for (int i = 1; i <= 199; ++i) gFloorItems[i].kind = 600;
  gFloorItemCount = 199;
  gFreeFloorItemSlot = 33;
  EXPECT_EQ(AllocFloorItemSlot(), 0);
  EXPECT_EQ(gFreeFloorItemSlot, 33);
  EXPECT_EQ(gFloorItemCount, 199);
  EXPECT_EQ(gFloorItems[200].kind, 0);
}

TEST_F(ItemRecords, ClearFloorItemFreesTheRecordAndItsOwnCellOnly) {
  gFloorItems[4] = ItemRecord{};
  gFloorItems[4].kind = 600, gFloorItems[4].x = 10, gFloorItems[4].y = 10, gFloorItems[4].count = 3;
  gFloorItemGrid[GridIndex(10, 10)] = 4;
  ClearFloorItem(4);
  EXPECT_EQ(gFloorItemGrid[GridIndex(10, 10)], 0);
  EXPECT_EQ(gFloorItems[4].kind, 0);
  EXPECT_EQ(gFloorItems[4].count, 3);  // other fields are left
  // A record whose cell names another item leaves that item on the grid.
  gFloorItems[5].kind = 600, gFloorItems[5].x = 11, gFloorItems[5].y = 10;
  gFloorItemGrid[GridIndex(11, 10)] = 6;
  ClearFloorItem(5);
  EXPECT_EQ(gFloorItemGrid[GridIndex(11, 10)], 6);
}

TEST_F(ItemRecords, LoadingTheItemUnderfootKeepsTheWorkSlotsFloorFields) {
  gHeroX = 20, gHeroY = 15;
  ItemRecord& f = gFloorItems[3];
  f.kind = 405, f.x = 20, f.y = 15, f.room = 4, f.seen = 1, f.count = 9, f.abilities[3] = 7;
  gFloorItemGrid[GridIndex(20, 15)] = 3;
  gInventory[0].x = 1, gInventory[0].room = 2;
  LoadItemUnderfootToWorkSlot();
  EXPECT_EQ(gUnderfootItem, 3);
  EXPECT_EQ(gSelItemKind, 405);
  EXPECT_EQ(gInventory[0].count, 9);
  EXPECT_EQ(gInventory[0].abilities[3], 7);
  EXPECT_EQ(gInventory[0].x, 1);
  EXPECT_EQ(gInventory[0].room, 2);
  EXPECT_EQ(gInventory[0].seen, 0);
  // Nothing underfoot (or a broken grid value): the work slot is empty.
  gFloorItemGrid[GridIndex(20, 15)] = 999;
  LoadItemUnderfootToWorkSlot();
  EXPECT_EQ(gUnderfootItem, 0);
  EXPECT_EQ(gInventory[0].kind, 0);
}

TEST_F(ItemRecords, UnpaidMarksClearOutsideTheShop) {
  MakeBag({{600, 1, 1}, {801, 1, 1}});
  gInventory[2].containerIndex = 3;
  for (int r = 1; r <= 11; ++r) gContainers[3][r].unpaid = 1;
  auto lay = [](int index, int x, int y, bool shop) {
    ItemRecord& f = gFloorItems[index];
    f.kind = 700, f.x = x, f.y = y, f.unpaid = 1;
    gFloorItemGrid[GridIndex(x, y)] = index;
    if (shop) gRoomMarks[GridIndex(x, y)] = kMarkShop;
  };
  lay(1, 30, 20, false);
  lay(2, 56, 20, false);  // the last column a floor reaches
  lay(3, 31, 20, true);
  ResetFloorItemFlags();
  EXPECT_EQ(gInventory[1].unpaid, 0);
  EXPECT_EQ(gInventory[2].unpaid, 0);
  EXPECT_EQ(gContainers[3][1].unpaid, 0);
  EXPECT_EQ(gContainers[3][10].unpaid, 0);
  EXPECT_EQ(gContainers[3][11].unpaid, 1);
  EXPECT_EQ(gFloorItems[1].unpaid, 0);
  EXPECT_EQ(gFloorItems[2].unpaid, 0);
  EXPECT_EQ(gFloorItems[3].unpaid, 1);
}

TEST_F(ItemRecords, ContainerBlocksAreNeverShared) {
  // Containers in the bag, on the floor, with a monster, in storage, in the
  // bubble and in the order list each keep their block.
  MakeBag({{801}});
  gInventory[1].containerIndex = 1;
  gFloorItems[5].kind = 850, gFloorItems[5].containerIndex = 2;
  gFloorItems[250].kind = 806, gFloorItems[250].containerIndex = 3;
  gStorageItems[4].kind = 800, gStorageItems[4].containerIndex = 4;
  gBubbleItem.kind = 810, gBubbleItem.containerIndex = 5;
  gOrders[1].kind = 805, gOrders[1].containerIndex = 6;
  gOrderCount = 1;
  // A book naming a block is no container; a container naming a block out
  // of the table (from a peer or a broken file) is ignored.
  gFloorItems[6].kind = 890, gFloorItems[6].containerIndex = 7;
  gFloorItems[7].kind = 801, gFloorItems[7].containerIndex = 5000;
  gFloorItems[8].kind = 801, gFloorItems[8].containerIndex = -3;
  gContainers[7][20].kind = 600;
  gContainers[7][0].kind = 600;
  gContainerTitleIndex[7] = 9;
  gContainers[1][1].kind = 600;
  RebuildContainerUseTable();
  EXPECT_EQ(gContainerSlot, 7);
  for (int b = 1; b <= 7; ++b) EXPECT_EQ(gContainerInUse[b], 1) << b;
  EXPECT_EQ(gContainerInUse[8], 0);
  EXPECT_EQ(gContainers[1][1].kind, 600);  // a used block keeps its contents
  EXPECT_EQ(gContainers[7][20].kind, 0);   // the new block is empty throughout
  EXPECT_EQ(gContainers[7][0].kind, 0);
  EXPECT_EQ(gContainerTitleIndex[7], 0);
}

TEST_F(ItemRecords, AllBlocksInUseGiveNone) {
  for (int b = 1; b <= 79; ++b) {
    gFloorItems[b].kind = 800;
    gFloorItems[b].containerIndex = b;
  }
  RebuildContainerUseTable();
  EXPECT_EQ(gContainerSlot, 0);
}

TEST_F(ItemRecords, SuccessiveBlocksDiffer) {
  std::set<int> handed;
  for (int i = 1; i <= 79; ++i) {
    RebuildContainerUseTable();
    ASSERT_NE(gContainerSlot, 0);
    EXPECT_TRUE(handed.insert(gContainerSlot).second);
    gFloorItems[i].kind = 801;
    gFloorItems[i].containerIndex = gContainerSlot;
  }
  RebuildContainerUseTable();
  EXPECT_EQ(gContainerSlot, 0);
}

}  // namespace
