// Floor item placement with scripted draws on a hand-made floor: the class
// tables, requests, shop themes, drops on a given cell, the monster house,
// filled containers, hidden creatures, the order delivery, special floors
// and the refusals when the records run out.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "discs/discs_state.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/item_generation.h"
#include "floors/monster_fixture.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/item_record.h"
#include "kit/kit.h"

namespace {

// The class a kind was made from (by the generator's kind ranges).
int ClassOfKind(int kind) {
  if (kind == 1) return 0;
  if (kind >= 100 && kind <= 399) return 1;
  if (kind >= 400 && kind <= 417) return 3;
  if (kind == 647 || (kind >= 650 && kind <= 655)) return 4;
  if (kind >= 560 && kind <= 594) return 5;
  if (kind == 641) return 9;
  if ((kind >= 600 && kind <= 646) || kind == 721) return 6;
  if (kind >= 800 && kind <= 887) return 10;
  if (kind >= 700 || kind == 641) return 9;
  return -1;
}

// Room 1 (10..20, 10..20) plain, room 2 (30..38, 10..18) the shop, joined by
// a corridor on row 15; room 3 (40..50, 25..35) plain, the house.
class FloorItems : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetItemFloorWorld();
    KitSeedRand(11);
    MakeRoom(1, 10, 10, 20, 20);
    MakeRoom(2, 30, 10, 38, 18, 2);
    for (int y = 10; y <= 18; ++y)
      for (int x = 30; x <= 38; ++x) gFloorState.roomMarks[GridIndex(x, y)] = kMarkShop;
    for (int x = 21; x <= 29; ++x) gFloorState.tileMap[GridIndex(x, 15)] = kTileCorridor;
    MakeRoom(3, 40, 25, 50, 35);
    gHeroState.area = 2;
    gHeroState.floor = 10;
  }
  void TearDown() override {
    ClearItemRequests();
    ClearTrapRequests();
  }
  // One single item dropped on (x, y) with the draws given (class draw
  // first); returns the new record or null.
  static const ItemRecord* DropAt(int x, int y, std::vector<KitDraw> draws,
                                  KitAfterScript after = KitAfterScript::kFault) {
    gFloorState.itemPlaceSingle = 1;
    gFloorState.itemPlaceAtCell = 1;
    KitScriptRand(draws, after);
    ScatterFloorItems(x, y);
    KitEndRandScript();
    gFloorState.itemPlaceSingle = 0;
    gFloorState.itemPlaceAtCell = 0;
    const int r = gFloorState.floorItemGrid[GridIndex(x, y)];
    return r == 0 ? nullptr : &gFloorState.floorItems[r];
  }
  // The class of a single item dropped with the class draws given; the item
  // of that class is then made from the generator (its own draws are the
  // item generator's tests').
  static int DroppedClass(std::vector<KitDraw> draws) {
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
    gFloorState.floorItemCount = 0;
    const ItemRecord* item = DropAt(12, 12, draws, KitAfterScript::kGenerator);
    return item == nullptr ? -2 : ClassOfKind(item->kind);
  }
};

// The class draw of gold, then the pile's four amount draws.
const std::vector<KitDraw> kGoldDraws = {0, 0, 0, 0, 0};

TEST_F(FloorItems, ClassTable) {
  struct Case {
    int r, cls;
  } cases[] = {{0, 0},  {9, 0},  {10, 6}, {14, 6}, {15, 1}, {27, 1}, {28, 5}, {40, 5},
               {41, 3}, {53, 3}, {54, 4}, {58, 4}, {59, 5}, {71, 5}, {72, 0}, {82, 0},
               {83, 6}, {84, 6}, {85, 9}, {93, 9}, {94, 10}, {97, 10}, {98, 0}, {99, 0}};
  for (const Case& c : cases) EXPECT_EQ(DroppedClass({{c.r, 99}}), c.cls) << "r " << c.r;
}

TEST_F(FloorItems, ClassOverrides) {
  // Ability 393: a draw below 5 gives books.
  gItemState.abilityActive[393] = 1;
  EXPECT_EQ(DroppedClass({4}), 9);
  EXPECT_EQ(DroppedClass({5}), 0);
  gItemState.abilityActive[393] = 0;
  // Dungeon 1 draws a container again.
  gHeroState.area = 1;
  struct Case {
    int redraw, cls;
  } d1[] = {{0, 0}, {2, 0}, {3, 1}, {4, 3}, {5, 5}, {6, 4}, {7, 9}};
  for (const Case& c : d1) EXPECT_EQ(DroppedClass({94, {c.redraw, 7}}), c.cls) << c.redraw;
  gHeroState.area = 2;
  // Requests force their class; the later one in the order wins.
  gFloorState.itemReqKind637 = 1;
  EXPECT_EQ(DroppedClass({99}), 6);
  gFloorState.itemReqGold = 1;
  EXPECT_EQ(DroppedClass({99}), 0);
  gFloorState.itemReqKind637 = gFloorState.itemReqGold = 0;
  gFloorState.itemReqKind725 = 2;
  EXPECT_EQ(DroppedClass({0}), 9);
  gFloorState.itemReqKind725 = 0;
  gFloorState.itemReqKind700 = 3;
  EXPECT_EQ(DroppedClass({0}), 9);
  gFloorState.itemReqKind700 = 0;
  // Any class: memory, ranged (memory in dungeon 5) or equipment DISCs.
  gFloorState.itemReqAnyClass = 1;
  EXPECT_EQ(DroppedClass({0, 2}), 5);
  EXPECT_EQ(DroppedClass({0, 3}), 3);
  EXPECT_EQ(DroppedClass({0, 5}), 1);
  gHeroState.area = 5;
  EXPECT_EQ(DroppedClass({0, 4}), 5);
  gFloorState.itemReqAnyClass = 0;
  // Puzzle mode: books, which the generator turns into kind 641.
  gHeroState.area = 99;
  EXPECT_EQ(DroppedClass({0}), 9);
  EXPECT_EQ(gFloorState.floorItems[1].kind, 641);
}

TEST_F(FloorItems, ShopThemes) {
  gFloorState.itemGenShopWares = 1;
  struct Case {
    int area, theme;
    std::vector<KitDraw> draws;
    int cls;
  } cases[] = {
      {2, 0, {}, 1},      {2, 1, {}, 3},      {5, 1, {0}, 4},     {5, 1, {1}, 6},     {2, 2, {}, 5},
      {2, 3, {}, 10},     {2, 4, {0}, 1},     {2, 19, {3}, 3},    {2, 7, {8}, 4},     {2, 7, {10}, 9},
      {2, 7, {{11, 11}}, 10}, {1, 3, {{10, 10}, 0, 0}, 9}, {1, 0, {6}, 6},
  };
  for (const Case& c : cases) {
    gHeroState.area = c.area;
    gFloorState.shopThemeRoll = static_cast<uint8_t>(c.theme);
    EXPECT_EQ(DroppedClass(c.draws), c.cls) << "area " << c.area << " theme " << c.theme;
  }
}

TEST_F(FloorItems, ADropLandsOnItsCellAndTakesTheTrapOff) {
  // A corridor cell with a trap on it.
  gFloorState.trapCount = 3;
  gFloorState.traps[3] = TrapRecord{};
  gFloorState.traps[3].kind = 79, gFloorState.traps[3].x = 25, gFloorState.traps[3].y = 15;
  gFloorState.trapGrid[GridIndex(25, 15)] = 3;
  gFloorState.itemDropSeen = 1;
  const ItemRecord* item = DropAt(25, 15, kGoldDraws);
  gFloorState.itemDropSeen = 0;
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind, 1);
  EXPECT_EQ(item->x, 25);
  EXPECT_EQ(item->room, kTileCorridor);
  EXPECT_EQ(item->seen, 1);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(25, 15)], 0);
  EXPECT_EQ(gFloorState.traps[3].kind, 0);  // gone, not only off the grid
  EXPECT_EQ(gFloorState.placeX, 25);
  EXPECT_EQ(gFloorState.placeY, 15);
  // A second drop on the same cell would lose the first: it is refused.
  const int first = gFloorState.floorItemGrid[GridIndex(25, 15)];
  DropAt(25, 15, {});  // no draw at all
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(25, 15)], first);
  EXPECT_EQ(gFloorState.floorItems[first].kind, 1);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

TEST_F(FloorItems, NothingIsPlacedWithoutAFreeRecord) {
  gFloorState.floorItemCount = 200;
  EXPECT_EQ(DropAt(12, 12, {}), nullptr);
  // 199 live records and a free loot record: still nothing.
  for (int i = 1; i <= 199; ++i) gFloorState.floorItems[i].kind = 700;
  gFloorState.floorItemCount = 199;
  EXPECT_EQ(DropAt(12, 12, {}), nullptr);
  EXPECT_EQ(gFloorState.floorItems[200].kind, 0);
}

TEST_F(FloorItems, TheRandomScatterKeepsToPlainRoomCells) {
  // Draws: a wall, the corridor, a shop cell, the stairs, then a free cell
  // of room 1 and a gold pile there.
  gFloorState.itemPlaceSingle = 1;
  gFloorState.stairsGrid[GridIndex(11, 11)] = 1;
  KitScriptRand(Join({{0, 0, 25, 15, 32, 12, 11, 11, 12, 13}, kGoldDraws}));
  ScatterFloorItems(0, 0);
  KitEndRandScript();
  gFloorState.itemPlaceSingle = 0;
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(12, 13)], 1);
  EXPECT_EQ(gFloorState.floorItems[1].kind, 1);
  // In event state 8 the corridor qualifies.
  gFloorState.floorEventState = 8;
  gFloorState.itemPlaceSingle = 1;
  KitScriptRand(Join({{25, 15}, kGoldDraws}));
  ScatterFloorItems(0, 0);
  KitEndRandScript();
  gFloorState.itemPlaceSingle = 0;
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(25, 15)], 2);
}

TEST_F(FloorItems, TheInitialScatterStopsAtAFailedSearch) {
  // Three records; the second finds no cell in 1,000 draws (all walls).
  gFloorState.floorItemCount = 3;
  std::vector<KitDraw> draws = {12, 12, 0, 0, 0, 0, 0};
  for (int i = 0; i < 1000; ++i) draws.push_back(0), draws.push_back(0);
  KitScriptRand(draws);
  ScatterFloorItems(0, 0);
  KitEndRandScript();
  EXPECT_EQ(gFloorState.floorItems[1].kind, 1);
  EXPECT_EQ(gFloorState.floorItems[2].kind, 0);
  EXPECT_EQ(gFloorState.floorItems[3].kind, 0);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

TEST_F(FloorItems, MonsterHouseGivesItemsOrTrapsInTheHouseOnly) {
  gFloorState.monsterHouseCell = 3;
  struct Case {
    int e, houseKind;
    bool item;
    int trapKind;
  } cases[] = {{0, 1, true, 0}, {5, 1, true, 0}, {6, 1, false, -1}, {9, 2, false, 17}};
  const std::vector<KitDraw> kTrapDraws = {0};
  for (const Case& c : cases) {
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
    ClearTraps();
    gFloorState.floorItemCount = 0;
    gFloorState.monsterHouseSpawn = 1;
    gFloorState.monsterHouseKind = c.houseKind;
    // e, a cell of room 1 (refused), a cell of the house; then the item's
    // (a gold pile) or the trap's own draws.
    KitScriptRand(Join({{{c.e, 9}, 12, 12, 45, 30}, c.item ? kGoldDraws : kTrapDraws}));
    ScatterFloorItems(0, 0);
    KitEndRandScript();
    gFloorState.monsterHouseSpawn = 0;
    gFloorState.monsterHouseKind = 0;
    EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(45, 30)] != 0, c.item) << "e " << c.e;
    EXPECT_EQ(gFloorState.cellFound, c.item ? 1 : 0);
    if (c.trapKind != 0) {
      ASSERT_NE(gFloorState.trapGrid[GridIndex(45, 30)], 0) << "e " << c.e;
      if (c.trapKind > 0) { EXPECT_EQ(gFloorState.traps[gFloorState.trapGrid[GridIndex(45, 30)]].kind, c.trapKind); }
    }
    EXPECT_EQ(CheckItemAndTrapGrids(), "");
  }
}

TEST_F(FloorItems, TwentyHouseAttemptsStayInTheHouseRoom) {
  gFloorState.monsterHouseCell = 3;
  gFloorState.monsterHouseKind = 2;
  int items = 0, traps = 0;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
    ClearTraps();
    gFloorState.floorItemCount = 0;
    KitSeedRand(seed);
    ScatterMonsterHouseItems();
    EXPECT_EQ(gFloorState.monsterHouseSpawn, 0);
    for (int i = 0; i < kGridCells; ++i) {
      if (gFloorState.floorItemGrid[i] != 0) {
        ++items;
        EXPECT_EQ(gFloorState.tileMap[i], 3);
      }
      if (gFloorState.trapGrid[i] != 0) {
        ++traps;
        EXPECT_EQ(gFloorState.tileMap[i], 3);
        EXPECT_EQ(gFloorState.traps[gFloorState.trapGrid[i]].kind, 17);
      }
    }
    EXPECT_EQ(CheckItemAndTrapGrids(), "");
  }
  // About twelve items and eight traps a house (some traps refused beside
  // nothing here: the house room has no corridor).
  EXPECT_GT(items, 30 * 8);
  EXPECT_GT(traps, 30 * 5);
}

TEST_F(FloorItems, FilledContainers) {
  struct Case {
    int r;  // the container table's draw
    int kind;
    std::set<int> classes;
  } cases[] = {{0, 803, {4, 6}}, {2, 802, {1, 3, 5}}, {1, 804, {9}}};
  for (const Case& c : cases) {
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
    gFloorState.floorItemCount = 0;
    gFloorState.itemReqKind801 = 0;
    gFloorState.itemPlaceSingle = gFloorState.itemPlaceAtCell = 1;
    KitSeedRand(static_cast<unsigned>(c.r) + 5);
    // The class and the container's kind; its contents come from the generator.
    KitScriptRand({{94, 99}, c.r}, KitAfterScript::kGenerator);
    ScatterFloorItems(12, 12);
    gFloorState.itemPlaceSingle = gFloorState.itemPlaceAtCell = 0;
    const ItemRecord& box = gFloorState.floorItems[1];
    ASSERT_EQ(box.kind, c.kind);
    EXPECT_EQ(box.containerFree, 0);
    if (c.kind == 802) { EXPECT_EQ(box.containerFill, 10); }
    EXPECT_GE(box.containerFill, 3);
    const ItemRecord* contents = gItemState.containers[box.containerIndex];
    for (int i = 1; i <= box.containerFill; ++i) {
      EXPECT_EQ(c.classes.count(ClassOfKind(contents[i].kind)), 1u) << c.kind << " holds " << contents[i].kind;
      EXPECT_EQ(contents[i].unpaid, 0);
      EXPECT_EQ(contents[i].x, 0);
    }
    EXPECT_EQ(contents[box.containerFill + 1].kind, 0);
    EXPECT_EQ(gFloorState.floorItems[0].kind, 0);
    EXPECT_EQ(gFloorState.itemGenAltTable, 0);
    EXPECT_EQ(gFloorState.genItemIndex, 1);
  }
}

TEST_F(FloorItems, HiddenCreatures) {
  struct Case {
    int area, floor, event;
    bool single;
    std::vector<KitDraw> draws;  // the class draw, then the creature roll
    int special;
  } cases[] = {
      {2, 16, 0, false, {0, 0}, 1}, {2, 16, 0, false, {0, 1}, 0}, {2, 19, 0, false, {0}, 0},
      {2, 30, 0, false, {0, 0}, 1}, {2, 16, 4, false, {0}, 0},    {2, 16, 0, true, {0}, 0},
      {5, 6, 0, false, {0, 0}, 1},  {5, 16, 0, false, {0, 1}, 0},
  };
  for (const Case& c : cases) {
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
    gHeroState.area = c.area, gHeroState.floor = c.floor, gFloorState.floorEventState = c.event;
    gFloorState.itemPlaceSingle = c.single ? 1 : 0;
    gFloorState.floorItemCount = c.single ? 0 : 1;
    std::vector<KitDraw> draws = {12, 12};  // the scatter's cell
    // The gold pile's draws come between the class draw and the roll.
    draws.push_back(c.draws[0]);
    for (int i = 0; i < 4; ++i) draws.push_back(0);
    for (size_t i = 1; i < c.draws.size(); ++i) draws.push_back(c.draws[i]);
    KitScriptRand(draws);
    ScatterFloorItems(0, 0);
    KitEndRandScript();
    gFloorState.itemPlaceSingle = 0;
    EXPECT_EQ(gFloorState.floorItems[1].kind, 1);
    EXPECT_EQ(gFloorState.floorItems[1].special, c.special) << "area " << c.area << " floor " << c.floor;
  }
}

TEST_F(FloorItems, AtMostOneShopWareHidesACreature) {
  struct Case {
    int area, floor;
    int hidden;
    int drawsPerWare;  // the ware's own draws
  } cases[] = {{2, 10, 1, 1}, {2, 9, 0, 1}, {1, 10, 0, 4}, {0, 0, 0, 1}, {3, 2, 1, 2}, {99, 1, 1, 2}};
  for (const Case& c : cases) {
    ResetItemFloorWorld();
    MakeRoom(2, 30, 10, 38, 18, 2);
    for (int x = 30; x <= 38; ++x) gFloorState.itemSpotMarks[GridIndex(x, 12)] = 1;
    gHeroState.area = c.area, gHeroState.floor = c.floor;
    gFloorState.shopThemeRoll = 2;
    KitSeedRand(4);
    // Every draw 0: each ware would hide a creature if it could. The nine
    // wares' own draws, and the one hide roll where wares may hide anything
    // (the first roll hides; no ware rolls after it).
    KitScriptRand(std::vector<KitDraw>(9 * c.drawsPerWare + c.hidden, 0));
    PlaceItemsAtMarkedCells();
    KitEndRandScript();
    int hidden = 0, wares = 0;
    for (int r = 1; r <= 199; ++r) {
      if (gFloorState.floorItems[r].kind == 0) continue;
      ++wares;
      EXPECT_EQ(gFloorState.floorItems[r].unpaid, 1);
      hidden += gFloorState.floorItems[r].special == 1 ? 1 : 0;
    }
    EXPECT_EQ(wares, 9);
    EXPECT_EQ(hidden, c.hidden) << "area " << c.area << " floor " << c.floor;
    EXPECT_EQ(gFloorState.itemPlaceSingle + gFloorState.itemPlaceAtCell + gFloorState.itemGenShopWares, 0);
  }
}

TEST_F(FloorItems, MarkedSpotsMakeWaresAndPlainItems) {
  gFloorState.itemSpotMarks[GridIndex(31, 11)] = 1;
  gFloorState.itemSpotMarks[GridIndex(12, 12)] = 2;
  gFloorState.itemSpotMarks[GridIndex(13, 12)] = 3;
  gFloorState.shopThemeRoll = 2;
  PlaceItemsAtMarkedCells();
  const int ware = gFloorState.floorItemGrid[GridIndex(31, 11)];
  const int plain = gFloorState.floorItemGrid[GridIndex(12, 12)];
  ASSERT_NE(ware, 0);
  ASSERT_NE(plain, 0);
  EXPECT_EQ(gFloorState.floorItems[ware].unpaid, 1);
  EXPECT_EQ(ClassOfKind(gFloorState.floorItems[ware].kind), 5);
  EXPECT_EQ(gFloorState.floorItems[plain].unpaid, 0);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(13, 12)], 0);
}

TEST_F(FloorItems, OrdersAreDeliveredOnFloor1OfDungeon2) {
  for (int k = 1; k <= 3; ++k) {
    gOrders[k] = ItemRecord{};
    gOrders[k].kind = 560 + k;
    gOrders[k].plus = k;
  }
  gHubState.orderCount = 3;
  gHeroState.area = 2, gHeroState.floor = 1;
  ScatterSpecialFloorItems();
  EXPECT_EQ(gHubState.orderCount, 0);
  std::set<int> cells, kinds;
  for (int r = 1; r <= 199; ++r) {
    const ItemRecord& item = gFloorState.floorItems[r];
    if (item.kind == 0) continue;
    cells.insert(GridIndex(item.x, item.y));
    kinds.insert(item.kind);
    EXPECT_EQ(item.plus, item.kind - 560);
    EXPECT_EQ(gItemState.kindKnown[item.kind], 1);
    EXPECT_EQ(item.room, gFloorState.tileMap[GridIndex(item.x, item.y)]);
  }
  EXPECT_EQ(kinds, (std::set<int>{561, 562, 563}));
  EXPECT_EQ(cells.size(), 3u);
  EXPECT_EQ(gFloorState.itemPlaceSingle + gFloorState.orderDeliveryIndex, 0);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

TEST_F(FloorItems, SpecialFloorItems) {
  struct Case {
    int area, floor, deep;
    int kind;  // 0 none
  } cases[] = {{2, 20, 0, 583}, {5, 20, 0, 0}, {4, 99, 0, 899}, {3, 99, 1, -1}, {3, 99, 0, 0}, {2, 21, 0, 0}};
  for (const Case& c : cases) {
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
    gFloorState.floorItemCount = 0;
    gHeroState.area = c.area, gHeroState.floor = c.floor, gHubState.deepDungeonCleared = c.deep;
    ScatterSpecialFloorItems();
    int count = 0, kind = 0;
    for (int r = 1; r <= 199; ++r)
      if (gFloorState.floorItems[r].kind != 0) ++count, kind = gFloorState.floorItems[r].kind;
    EXPECT_EQ(count, c.kind == 0 ? 0 : 1) << c.area << "/" << c.floor;
    if (c.kind > 0) { EXPECT_EQ(kind, c.kind); }
    if (c.kind < 0) {
      EXPECT_TRUE(IsEquipDiscKind(kind));
      EXPECT_EQ(gFloorState.floorItems[1].star, 1);
    }
    EXPECT_EQ(gFloorState.itemReqKind583 + gFloorState.itemReqKind899 + gFloorState.itemReqStarDisc + gFloorState.itemPlaceSingle, 0);
  }
}

}  // namespace
