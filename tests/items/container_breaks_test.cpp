// Breaking containers: the thrown pot's spill in landing order, a floor with
// room for one, the bill, the creatures let out, the copy doll, a damaged
// fill; using up counts in the bag, on the floor and in a container; using up
// the item that opened a choice.
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/monster_kind_tables.h"
#include "items/bag_fixture.h"
#include "items/container_breaks.h"
#include "items/item_names.h"
#include "items/item_screen_fixture.h"
#include "items/landing_search.h"

namespace item_screen_test {
namespace {

using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::QueueConfirms;

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

class Breaks : public ItemScreen {
 protected:
  void SetUp() override {
    ItemScreen::SetUp();
    EmptyBag();
    gItemState.breakCallerRemoves = 0;
    gItemState.chargeUsedUp = 0;
    gRunState.turnTaken = 0;
    gFloorState.monsterCount = 0;
    QueueConfirms();
  }
  void TearDown() override {
    gItemState.breakCallerRemoves = 0;
    ItemScreen::TearDown();
  }
  static void Select(int slot) {
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    gItemState.selItemSlot = slot;
    gItemState.selItemKind = gItemState.inventory[slot].kind;
  }
  // Breaks bag slot `slot` on the hero's cell as the smash and the monsters'
  // handlers do (they remove the container themselves).
  static void BreakUnderHero(int slot) {
    Select(slot);
    gHeroState.flightX = gItemState.dropCellX = gHeroState.heroX;
    gHeroState.flightY = gItemState.dropCellY = gHeroState.heroY;
    gItemState.breakCallerRemoves = 1;
    BreakCarriedContainer();
    gItemState.breakCallerRemoves = 0;
  }
  static int KindOn(int x, int y) {
    const int r = FloorItemAt(x, y);
    return r == 0 ? 0 : gFloorState.floorItems[r].kind;
  }
  static int LiveFloorItems() {
    int n = 0;
    for (int r = 1; r <= kLastFloorItemRecord; ++r) n += gFloorState.floorItems[r].kind != 0;
    return n;
  }
};

TEST_F(Breaks, APotThrownAtAWallSpillsRoundTheCellBeforeIt) {
  // The hero on (15, 15) faces right; the wall is on (19, 15).
  gFloorState.tileMap[GridIndex(19, 15)] = kTileWall;
  const int pot = Box(801, 5, 2, {600, 700, 720});
  gItemState.inventory[pot].unpaid = 1;
  Carry(603);
  Select(pot);
  KitScriptRand({});
  ThrowSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(KindOn(18, 15), 600);
  EXPECT_EQ(KindOn(17, 15), 700);
  EXPECT_EQ(KindOn(18, 14), 720);
  EXPECT_EQ(LiveFloorItems(), 3);
  EXPECT_EQ(gFloorState.floorItems[FloorItemAt(17, 15)].seen, 1);
  EXPECT_EQ(BagKinds(), std::vector<int>{603});
  EXPECT_EQ(CheckBag(), "");
  EXPECT_EQ(gMonsterState.shopBill, ItemKindAt(801).price + 200);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gEffectState.landingFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
}

// The container underfoot (the work slot) thrown at the wall breaks as a
// carried one does: its contents spill, it leaves the floor, the turn passes.
TEST_F(Breaks, AContainerThrownFromUnderfootBreaksToo) {
  gFloorState.tileMap[GridIndex(19, 15)] = kTileWall;
  const int r = LayUnderfoot(801);
  gFloorState.floorItems[r].containerIndex = 5;
  gFloorState.floorItems[r].containerFree = 1;
  gFloorState.floorItems[r].containerFill = 2;
  gItemState.containerInUse[5] = 1;
  gItemState.containers[5][1].kind = 600;
  gItemState.containers[5][2].kind = 700;
  Carry(603);
  LoadItemUnderfootToWorkSlot();
  gItemState.selItemSource = 0;
  gItemState.selItemSlot = 0;
  gItemState.selFromFloor = 1;
  gItemState.selItemKind = 801;
  KitScriptRand({});
  ThrowSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(KindOn(18, 15), 600);
  EXPECT_EQ(KindOn(17, 15), 700);
  EXPECT_EQ(KindOn(gHeroState.heroX, gHeroState.heroY), 0);
  EXPECT_EQ(LiveFloorItems(), 2);
  EXPECT_EQ(BagKinds(), std::vector<int>{603});
  EXPECT_EQ(gItemState.inventory[0].kind, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(Breaks, WithRoomForOneTheRestIsLost) {
  // Walls all round the hero's cell.
  for (int y = 13; y <= 17; ++y)
    for (int x = 13; x <= 17; ++x) gFloorState.tileMap[GridIndex(x, y)] = kTileWall;
  gFloorState.tileMap[GridIndex(15, 15)] = 1;
  const int paper = Box(800, 6, 4, {600, 601, 602});
  gItemState.inventory[paper].unpaid = 1;
  KitScriptRand({});
  BreakUnderHero(paper);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(KindOn(15, 15), 600);
  EXPECT_EQ(LiveFloorItems(), 1);
  // The caller removes the container; the turn is the caller's.
  EXPECT_EQ(BagKinds(), std::vector<int>{800});
  EXPECT_EQ(gRunState.turnTaken, 0);
  // The paper's free places are not billed.
  EXPECT_EQ(gMonsterState.shopBill, ItemKindAt(800).price);
}

TEST_F(Breaks, LivingContainersLetTheirCreaturesOut) {
  struct Case {
    const char* what;
    int kind;
    int free;
    std::vector<int> contents;
    std::vector<int> kinds;  // the monsters let out
  } cases[] = {
      {"the corpse: free minus fill", 806, 5, {700, 700}, {10, 10, 10}},
      {"the full satchel: none", 852, 0, {700, 700}, {}},
      {"the satchel", 852, 2, {}, {21, 21}},
      {"the bottle: each creature kept", 851, 0, {700, 700}, {5, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int box = Box(c.kind, 7, c.free, c.contents);
    if (c.kind == 851) {
      gItemState.containers[7][1].special = 5;
      gItemState.containers[7][1].wear = 3;
      gItemState.containers[7][2].special = 7;
      gItemState.containers[7][2].wear = 4;
    }
    KitScriptRand({}, KitAfterScript::kGenerator);
    BreakUnderHero(box);
    KitEndRandScript();
    EXPECT_EQ(LiveFloorItems(), 0);
    ASSERT_EQ(gFloorState.monsterCount, static_cast<int>(c.kinds.size()));
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      const MonsterRecord& m = gFloorState.monsters[i + 1];
      EXPECT_EQ(m.kind, c.kinds[i]);
      EXPECT_LE(std::abs(m.x - gHeroState.heroX) + std::abs(m.y - gHeroState.heroY), 2);
      if (c.kind == 851) {
        EXPECT_EQ(m.level, i == 0 ? 3 : 4);
        EXPECT_EQ(m.confusedTurns, 1);
      }
    }
  }
}

TEST_F(Breaks, AThrownCopyDollComesAliveInsteadOfSpilling) {
  gFloorState.tileMap[GridIndex(19, 15)] = kTileWall;
  const int doll = Box(853, 8, 0, {700});
  // The doll comes alive on the cell before the wall: the spawner's kind
  // roll, dormancy, facing, walk phase and wander direction.
  int rows = 0;
  FloorKindRow(gHeroState.area, gHeroState.floor, &rows);
  KitScriptRand({{0, rows - 1}, {5, 8}, {0, 7}, {0, 11}, {0, 3}});
  Select(doll);
  ThrowSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(HandedOver("SpawnMonsterWithAppearAnimation"), 1);
  EXPECT_EQ(gHeroState.flightPrevX, 18);  // the wall sent it back to the cell before
  const int alive = gFloorState.monsterGrid[GridIndex(18, gHeroState.flightPrevY)];
  ASSERT_NE(alive, 0);
  EXPECT_EQ(gFloorState.monsters[alive].kind, 49);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(LiveFloorItems(), 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

// A damaged save's fill past 20 reads no record outside the block.
TEST_F(Breaks, ADamagedFillSpillsOnlyItsBlock) {
  const int box = Box(801, kLastContainerBlock, 0, std::vector<int>(20, 600));
  gItemState.inventory[box].containerFill = 40;
  KitScriptRand({});
  BreakUnderHero(box);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(LiveFloorItems(), 20);
}

TEST_F(Breaks, ChargesAreUsedUpAndTheEmptyStackVanishes) {
  const int base = ItemKindAt(400).price;
  // The worn, unpaid shooting stack of two.
  Carry(720);
  ItemRecord& stack = Carry(400, 2);
  stack.unpaid = 1;
  gItemState.equippedShotSlotMask = 1 << 2;
  gItemState.equippedShotSlot = 2;
  gItemState.equippedShotKind = 400;
  Select(2);
  UseChargeOfCarriedItem();
  EXPECT_EQ(gItemState.inventory[2].count, 1);
  EXPECT_EQ(gMonsterState.shopBill, 50);
  EXPECT_EQ(gItemState.chargeUsedUp, 0);
  UseChargeOfCarriedItem();
  EXPECT_EQ(gMonsterState.shopBill, 100 + base);
  EXPECT_EQ(gMonsterState.shopBillChanged, 1);
  EXPECT_EQ(gItemState.chargeUsedUp, 1);
  EXPECT_EQ(Line(0), Name(400) + "は");
  EXPECT_EQ(Line(1), "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した");
  EXPECT_EQ(BagKinds(), std::vector<int>{720});
  EXPECT_EQ(gItemState.equippedShotSlotMask, 0);
  EXPECT_EQ(gItemState.equippedShotKind, 0);
  EXPECT_EQ(CheckBag(), "");

  // On the floor: the record and its cell are cleared.
  gMonsterState.shopBill = 0;
  const int r = LayUnderfoot(401, 1);
  UseChargeOfFloorItem(r);
  EXPECT_EQ(gFloorState.floorItems[r].kind, 0);
  EXPECT_EQ(FloorItemAt(gHeroState.heroX, gHeroState.heroY), 0);
  EXPECT_EQ(gItemState.chargeUsedUp, 1);

  // In a container: the record leaves it, and the shot is not told.
  const int box = Box(800, 9, 1, {402});
  gItemState.openContainer = 9;
  gItemState.openContainerBagSlot = box;
  gItemState.selItemSource = 1;
  gItemState.selItemSlot = 1;
  UseChargeOfCarriedItem();
  EXPECT_EQ(gItemState.containers[9][1].kind, 0);
  EXPECT_EQ(gItemState.inventory[box].containerFill, 0);
  EXPECT_EQ(gItemState.inventory[box].containerFree, 2);
  EXPECT_EQ(gItemState.chargeUsedUp, 0);

  // Only counted kinds vanish.
  gItemState.selItemSource = 0;
  Carry(600, 1);
  Select(gItemState.inventoryCount);
  UseChargeOfCarriedItem();
  EXPECT_EQ(gItemState.inventory[gItemState.inventoryCount].kind, 600);
  EXPECT_EQ(gItemState.inventory[gItemState.inventoryCount].count, 0);
}

TEST_F(Breaks, TheItemThatOpenedTheChoiceIsUsedUp) {
  const int price = ItemKindAt(565).price;
  const std::vector<int> whole{800, 600, 565, 601, 602, 603};
  const std::vector<int> without{800, 600, 601, 602, 603};
  struct Case {
    const char* what;
    void (*prepare)();
    std::vector<int> bag;
    int chosen;  // gItemState.chosenItemSlot after
    int inside;  // the container's record 1 after
  } cases[] = {
      {"from the bag, before the chosen item", [] { gItemState.chosenItemSlot = 6; }, without, 5, 565},
      {"from the bag, after the chosen item", [] { gItemState.chosenItemSlot = 2; }, without, 2, 565},
      {"from underfoot",
       [] {
         const int r = LayUnderfoot(565);
         gFloorState.floorItems[r].unpaid = 1;
         LoadItemUnderfootToWorkSlot();
         gItemState.selFromFloor = 1;
         gItemState.itemActionSlot = 0;
         gItemState.chosenItemSlot = 6;
       },
       whole, 6, 565},
      {"from a container",
       [] {
         gItemState.openContainer = 10;
         gItemState.openContainerBagSlot = 1;
         gItemState.chooserFromContainer = 1;
         gItemState.itemActionSlot = 1;
         gItemState.chosenItemSlot = 6;
       },
       whole, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The paper holds an unpaid 565; the bag's unpaid 565 lies in slot 3.
    Box(800, 10, 0, {565});
    gItemState.containers[10][1].unpaid = 1;
    for (int k : {600, 565, 601, 602, 603}) Carry(k);
    gItemState.inventory[3].unpaid = 1;
    gItemState.itemActionSlot = 3;
    c.prepare();
    ConsumeSelectedItem();
    EXPECT_EQ(BagKinds(), c.bag);
    EXPECT_EQ(gItemState.chosenItemSlot, c.chosen);
    EXPECT_EQ(gMonsterState.shopBill, price);
    EXPECT_EQ(gItemState.containers[10][1].kind, c.inside);
    EXPECT_EQ(FloorItemAt(gHeroState.heroX, gHeroState.heroY), 0);
    EXPECT_EQ(gItemState.selFromFloor + gItemState.chooserFromContainer + gItemState.selItemSource, 0);
    EXPECT_EQ(CheckBag(), "");
  }
}

}  // namespace
}  // namespace item_screen_test
