// The shop counter: the values it puts on items, the sale before the bill,
// the payment, the refusal and the welcome, each ending the turn.
#include "hub/shop_counter.h"

#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "floors/floor_grid.h"
#include "hub/conversations.h"
#include "hub/counter_lines.h"
#include "items/floor_moves.h"
#include "items/items_state.h"
#include "monsters/monsters_state.h"
#include "support/container_stock.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

constexpr int kDisc = 100;      // an equipment DISC
constexpr int kBox = 801;       // a container with free places
constexpr int kPouch = 800;     // the container whose free places are free
constexpr int kMoney = 1;

int Price(int kind) { return ItemKindAt(kind).price; }

class ShopCounter : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitItemKindTable();
    ResetShop();
  }
  // A fresh floor with the shop, an empty bag and purse.
  static void ResetShop() {
    ClearFloorState();
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    std::memset(gItemState.containers, 0, sizeof gItemState.containers);
    std::memset(gItemState.containerInUse, 0, sizeof gItemState.containerInUse);
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    gItemState.inventoryCount = 0;
    gItemState.gold = 0;
    gMonsterState.shopBill = 0;
    gMonsterState.shopBillChanged = 0;
    gHeroState.heroStayed = 0;
    gMenuState.sellBuyPromptOpen = 0;
    // The shop: columns 10..14 of rows 10..12; the rest of the floor outside.
    for (int y = 10; y <= 12; ++y)
      for (int x = 10; x <= 14; ++x) gFloorState.roomMarks[GridIndex(x, y)] = kMarkShop;
    gFloorState.roomMarks[GridIndex(15, 11)] = kMarkKeeperHome;
  }
  // Lays an item of `kind` on (x, y) and returns its record.
  static ItemRecord& Lay(int x, int y, int kind, int unpaid, int count = 1) {
    int r = 1;
    while (gFloorState.floorItems[r].kind != 0) ++r;
    ItemRecord& item = gFloorState.floorItems[r];
    item = ItemRecord{};
    item.kind = kind;
    item.count = count;
    item.unpaid = unpaid;
    item.x = x;
    item.y = y;
    gFloorState.floorItemGrid[GridIndex(x, y)] = r;
    return item;
  }
  static ItemRecord& Carry(int kind, int unpaid) {
    ItemRecord& item = gItemState.inventory[++gItemState.inventoryCount];
    item = ItemRecord{};
    item.kind = kind;
    item.count = 1;
    item.unpaid = unpaid;
    return item;
  }
  // The first lines of the reports posted, oldest first.
  static std::vector<std::string> Reports() {
    std::vector<std::string> lines;
    for (int i = kMessageLogEntries - 1; i >= 1; i -= 2)
      for (int e = i; e <= i + 1; ++e)
        if (gFrameState.messageLog[e][0] != '\0') lines.emplace_back(gFrameState.messageLog[e]);
    return lines;
  }
  static void Talk(const Script& keys) {
    gRunState.turnTaken = 0;
    RunScripted(keys, [] { RunShopCounter(); });
  }
  static Script Top() { return {Press(kKeyZ)}; }
  static Script Bottom() { return {Press(kKeyDown), Idle(), Press(kKeyZ)}; }
  static Script Cancel() { return {Press(kKeyX)}; }
  static std::string Amount(long long g, const char* tail) { return std::to_string(g) + tail; }
};

TEST_F(ShopCounter, ValuesHalveOnlyTheBaseAndCountFreePlacesOnlyForWholeItems) {
  ItemRecord disc{};
  disc.kind = kDisc;
  disc.count = 1;
  disc.plus = 2;
  disc.abilityCount = 3;
  ItemRecord box{};
  box.kind = kBox;
  box.containerFree = 4;
  ItemRecord pouch = box;
  pouch.kind = kPouch;
  ItemRecord single = disc;
  single.abilityCount = 1;  // one ability adds nothing
  struct Case {
    const ItemRecord& item;
    bool half, freePlaces;
    long long want;
  } cases[] = {
      {disc, false, true, Price(kDisc) + 150 + 1500},
      {disc, true, true, Price(kDisc) / 2 + 150 + 1500},
      {single, false, false, Price(kDisc) + 150},
      {box, false, true, Price(kBox) + 400},
      {box, true, true, Price(kBox) / 2 + 400},
      {box, false, false, Price(kBox)},
      {pouch, false, true, Price(kPouch)},
      {pouch, true, true, Price(kPouch) / 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ItemValue(c.item, c.half, c.freePlaces), c.want) << c.item.kind << " " << c.half << c.freePlaces;
}

TEST_F(ShopCounter, TheScansSplitShopCellsFromOutsideAndLookIntoContainers) {
  // Own items on shop cells are for sale; money and wares are not.
  Lay(10, 10, kDisc, 0);
  Lay(11, 10, kMoney, 0, 500);
  Lay(12, 10, kDisc, 1);
  // An own box on a shop cell: itself and its own contents for sale, a ware
  // inside it not.
  ItemRecord& box = Lay(13, 10, kBox, 0);
  StockContainer(box, 3, 2, {kDisc, kDisc});
  gItemState.containers[3][2].unpaid = 1;
  // The keeper's spot belongs to neither scan.
  Lay(15, 11, kDisc, 1);
  EXPECT_EQ(ShopSaleTotal(), Price(kDisc) / 2 + 50 + Price(kBox) / 2 + 50 + 200 + Price(kDisc) / 2 + 50);

  // The bill: unpaid carried goods, unpaid contents of an own carried box,
  // unpaid goods outside, and what was used up.
  Carry(kDisc, 1);
  ItemRecord& bag = Carry(kBox, 0);
  StockContainer(bag, 4, 1, {kDisc, kDisc});
  gItemState.containers[4][1].unpaid = 1;
  Lay(30, 30, kDisc, 1);
  Lay(31, 30, kDisc, 0);
  gMonsterState.shopBill = 7;
  EXPECT_EQ(ShopBillTotal(), (Price(kDisc) + 50) * 3 + 7);
}

TEST_F(ShopCounter, TheSaleComesFirstIsCappedAndThenTheBillIsPaid) {
  ItemRecord& own = Lay(10, 10, kBox, 0);
  StockContainer(own, 2, 0, {kDisc, kMoney});
  ItemRecord& money = Lay(11, 10, kMoney, 0, 500);
  ItemRecord& carried = Carry(kDisc, 1);
  const long long bill = Price(kDisc) + 50;
  gItemState.gold = 999900;
  Talk({Press(kKeyZ), Idle(), Idle(), Press(kKeyZ)});
  const long long sale = Price(kBox) / 2 + 50 + Price(kDisc) / 2 + 50;
  EXPECT_EQ(Reports(), (std::vector<std::string>{"店内に置いたアイテムを", Amount(sale, "G で引き取りマス"),
                                                 "ありがとうございました", "お買い物金額の合計は",
                                                 Amount(bill, "G になりマス"), "ありがとうございました"}));
  EXPECT_EQ(gItemState.gold, 999999 - bill);  // the rest of the sale is lost
  // The sold box and its goods are wares now; money never is.
  EXPECT_EQ(own.unpaid, 1);
  EXPECT_EQ(gItemState.containers[2][1].unpaid, 1);
  EXPECT_EQ(gItemState.containers[2][2].unpaid, 0);
  EXPECT_EQ(money.unpaid, 0);
  EXPECT_EQ(carried.unpaid, 0);
  EXPECT_EQ(gMenuState.sellBuyPromptOpen, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroStayed, 1);
  EXPECT_EQ(Sounds(), (std::vector<int>{173, 139, 173, 173, 139, 173}));
}

TEST_F(ShopCounter, DecliningTheSaleOrTheBillChangesNothingButUsesTheTurn) {
  struct Case {
    const char* what;
    bool withBill;
    Script keys;
    uint8_t lastMode;
  } cases[] = {
      {"sale declined, nothing owed", false, {Press(kKeyDown), Idle(), Press(kKeyZ)}, 1},
      {"sale cancelled, bill declined", true, {Press(kKeyX), Idle(), Idle(), Press(kKeyX)}, 2},
      {"sale declined, bill on the bottom", true, {Press(kKeyDown), Idle(), Press(kKeyZ), Idle(), Press(kKeyDown), Idle(), Press(kKeyZ)}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetShop();
    ItemRecord& own = Lay(10, 10, kDisc, 0);
    if (c.withBill) Carry(kDisc, 1);
    gItemState.gold = 1234;
    Talk(c.keys);
    EXPECT_EQ(gItemState.gold, 1234);
    EXPECT_EQ(own.unpaid, 0);
    if (c.withBill) {
      EXPECT_EQ(gItemState.inventory[1].unpaid, 1);
    }
    EXPECT_EQ(gMenuState.sellBuyMode, c.lastMode);
    EXPECT_EQ(gMenuState.sellBuyPromptOpen, 0);
    EXPECT_EQ(gFrameState.messageVisible, 0);
    EXPECT_EQ(gRunState.turnTaken, 1);
    EXPECT_EQ(gHeroState.heroStayed, 1);
  }
}

TEST_F(ShopCounter, PayingFreesCarriedAndOutsideGoodsButNotWaresWhenTheMoneyIsThere) {
  const long long goods = Price(kDisc) + 50;
  struct Case {
    long long purse;
    bool paid;
  } cases[] = {{goods * 2 + 300, true}, {goods * 2 + 299, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purse);
    ResetShop();
    ItemRecord& carried = Carry(kDisc, 1);
    ItemRecord& outside = Lay(30, 30, kDisc, 1);
    ItemRecord& ware = Lay(12, 11, kDisc, 1);
    gMonsterState.shopBill = 300;
    gMonsterState.shopBillChanged = 1;
    gItemState.gold = static_cast<int32_t>(c.purse);
    Talk({Press(kKeyZ)});
    EXPECT_EQ(Reports().back(), c.paid ? "ありがとうございました" : "お金が足りませんヨ！");
    EXPECT_EQ(gItemState.gold, c.paid ? 0 : c.purse);
    EXPECT_EQ(carried.unpaid, c.paid ? 0 : 1);
    EXPECT_EQ(outside.unpaid, c.paid ? 0 : 1);
    EXPECT_EQ(ware.unpaid, 1);
    EXPECT_EQ(gMonsterState.shopBill, c.paid ? 0 : 300);
    EXPECT_EQ(gMonsterState.shopBillChanged, c.paid ? 0 : 1);
    EXPECT_EQ(gRunState.turnTaken, 1);
    EXPECT_EQ(gHeroState.heroStayed, 1);
  }
}

TEST_F(ShopCounter, WhatWasUsedUpIsBilledAlone) {
  gMonsterState.shopBill = 120;
  gItemState.gold = 500;
  Talk({Press(kKeyZ)});
  EXPECT_EQ(Reports(), (std::vector<std::string>{"お買い物金額の合計は", "120G になりマス", "ありがとうございました"}));
  EXPECT_EQ(gItemState.gold, 380);
  EXPECT_EQ(gMonsterState.shopBill, 0);
}

TEST_F(ShopCounter, WithNothingToSellOrPayTheKeeperOnlyWelcomes) {
  Lay(12, 12, kDisc, 1);             // a ware on its shelf
  Lay(11, 11, kMoney, 0, 300);       // money dropped in the shop
  Carry(kDisc, 0);                   // the hero's own goods
  gItemState.gold = 50;
  Talk({});
  EXPECT_EQ(Reports(), (std::vector<std::string>{counterlines::kShopWelcome}));
  EXPECT_EQ(gItemState.gold, 50);
  EXPECT_EQ(gMenuState.sellBuyPromptOpen, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroStayed, 1);
}

}  // namespace
}  // namespace menu_test
