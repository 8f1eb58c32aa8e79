// Random floors stocked with items and traps as the floor entry stocks them,
// over many seeds: grids and records agree both ways, no item on water, wall
// or (outside event state 8) corridor unless dropped there, no random trap
// beside a corridor, house items and traps only in the house room, and no two
// containers share a block.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "discs/discs_state.h"
#include "floors/floor_builder.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/item_record.h"
#include "kit/kit.h"

namespace {

// Area and floor follow from the seed alone, and seed / 7 runs up to 171, past the highest last
// floor of 99, so each area from 1 to 7 is visited on every floor kLastFloor gives it.
constexpr unsigned kSeeds = 1200;

// Looks at the four orthogonal neighbours; a corridor that touches only at a corner does not
// count. On the map edge the clamped neighbour is the cell itself, e.g. at x 0 the left one is 0
// again, so the lookup stays on the grid.
bool BesideCorridor(int x, int y) {
  auto clampX = [](int v) { return v < 0 ? 0 : v > 56 ? 56 : v; };
  auto clampY = [](int v) { return v < 0 ? 0 : v > 37 ? 37 : v; };
  const int xs[4] = {clampX(x - 1), clampX(x + 1), x, x};
  const int ys[4] = {y, y, clampY(y + 1), clampY(y - 1)};
  for (int i = 0; i < 4; ++i)
    if (gFloorState.tileMap[GridIndex(xs[i], ys[i])] == kTileCorridor) return true;
  return false;
}

// The stairs on a free room cell outside the shop and the item spots.
void PlaceSweepStairs() {
  // GetRand includes its bound, so x runs 0..55 and y 0..36. If no fitting cell turns up within
  // the tries, the floor goes without stairs.
  for (int i = 0; i < 5000; ++i) {
    const int x = GetRand(55), y = GetRand(36);
    const int cell = GridIndex(x, y);
    if (IsRoomTile(gFloorState.tileMap[cell]) && gFloorState.roomMarks[cell] == 0 && gFloorState.itemSpotMarks[cell] == 0) {
      gFloorState.stairsGrid[cell] = 1;
      return;
    }
  }
}

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

TEST(ItemTrapSweep, StockedFloorsKeepTheirInvariants) {
  // Indexed by area, with slot 0 as a filler. Seed 100 gives area 1 + 100 % 7 = 3 and floor 1 + 14
  // % 99 = 15.
  static const int kLastFloor[8] = {0, 12, 30, 99, 99, 50, 30, 99};
  int houses = 0, wares = 0, orders = 0;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    ResetItemFloorWorld();
    KitSeedRand(seed);
    gHeroState.area = 1 + static_cast<int>(seed % 7);
    gHeroState.floor = 1 + static_cast<int>((seed / 7) % kLastFloor[gHeroState.area]);
    gFloorState.floorEventState = (seed % 11 == 0) ? 4 : (seed % 13 == 0) ? 8 : 0;
    gItemState.abilityActive[364] = (seed % 5 == 0) ? 1 : 0;
    gItemState.abilityActive[393] = (seed % 9 == 0) ? 1 : 0;
    BuildRandomFloorAsEntry();
    // The river goes down before the stairs and the stock, because the terrain checks below read
    // the finished map and water laid later could end up under an item.
    if (seed % 3 == 0) ApplyRiverOverlay(2 + static_cast<int>(seed % 4));
    PlaceSweepStairs();
    if (gHeroState.area == 2 && gHeroState.floor == 1) {
      // The comma joins both assignments into one loop body. Slots 1 to 3 get kinds 601 to 603,
      // and the stocking has to bring orderCount back to 0.
      for (int k = 1; k <= 3; ++k) gOrders[k] = ItemRecord{}, gOrders[k].kind = 600 + k;
      gHubState.orderCount = 3;
      orders += 3;
    }
    // A container carried in the bag keeps its block.
    gItemState.inventory[1].kind = 801;
    gItemState.inventory[1].containerIndex = 1 + static_cast<int>(seed % 79);
    gItemState.inventoryCount = 1;

    // The floor entry's order.
    gFloorState.floorItemCount = 4 + GetRand(2) + (seed % 17 == 0 ? 6 : 0);
    gFloorState.floorSpecialItemPlaced = 0;
    gFloorState.shopThemeRoll = static_cast<uint8_t>(GetRand(19));
    ScatterFloorItems(0, 0);
    ScatterSpecialFloorItems();
    PlaceItemsAtMarkedCells();
    PlaceFloorTraps();
    // Record numbers in use before the house is stocked. A number found later but absent here was
    // added by ScatterMonsterHouseItems, which is how the checks below tell house items and traps
    // from the rest.
    std::set<int> beforeHouseItems, beforeHouseTraps;
    for (int r = 1; r <= 199; ++r)
      if (gFloorState.floorItems[r].kind != 0) beforeHouseItems.insert(r);
    for (int t = 1; t <= gFloorState.trapCount; ++t)
      if (gFloorState.traps[t].kind != 0) beforeHouseTraps.insert(t);
    if (gFloorState.monsterHouseKind >= 1) {
      ScatterMonsterHouseItems();
      ++houses;
    }
    const std::string where = "seed " + std::to_string(seed) + " area " + std::to_string(gHeroState.area) + " floor " +
                              std::to_string(gHeroState.floor) + "\n" + DumpFloor();

    // The grids are checked first because the loops below look cells up through the records. An
    // ASSERT ends the whole sweep at the first bad seed, and the message carries that seed and the
    // map.
    ASSERT_EQ(CheckItemAndTrapGrids(), "") << where;
    ASSERT_EQ(CheckContainerBlocks(), "") << where;
    ASSERT_LT(gFloorState.floorItemCount, 200) << where;
    EXPECT_EQ(gHubState.orderCount, 0);

    for (int r = 1; r <= 199; ++r) {
      const ItemRecord& item = gFloorState.floorItems[r];
      if (item.kind == 0) continue;
      const int cell = GridIndex(item.x, item.y);
      const uint8_t t = gFloorState.tileMap[cell];
      ASSERT_TRUE(IsRoomTile(t) || (t == kTileCorridor && gFloorState.floorEventState == 8))
          << "item " << r << " kind " << item.kind << " on terrain " << int(t) << " at " << At(item.x, item.y) << "\n"
          << where;
      ASSERT_EQ(item.room, t) << where;
      ASSERT_EQ(gFloorState.stairsGrid[cell], 0) << "item on the stairs\n" << where;
      // Unpaid goods must lie on a marked item spot. Another item on such a spot is accepted as it
      // is, and one lying elsewhere has to be off the shop cells.
      if (item.unpaid == 1) {
        ++wares;
        ASSERT_EQ(gFloorState.itemSpotMarks[cell], 1) << where;
      } else if (gFloorState.itemSpotMarks[cell] == 0) {
        ASSERT_EQ(gFloorState.roomMarks[cell], 0) << "a scattered item in the shop at " << At(item.x, item.y) << "\n" << where;
      }
      if (beforeHouseItems.count(r) == 0) {
        ASSERT_EQ(t, gFloorState.monsterHouseCell) << "house item outside the house\n" << where;
      }
      // Kind 851 is left out of the block checks. For the others free plus filled places may reach
      // 10, so 3 free with 7 filled passes and 4 with 7 does not.
      if (IsContainerKind(item.kind) && item.kind != 851) {
        ASSERT_TRUE(IsContainerBlock(item.containerIndex)) << where;
        ASSERT_LE(item.containerFree + item.containerFill, 10) << where;
        if (item.kind >= 801 && item.kind <= 804) {
          ASSERT_EQ(item.containerFree, 0) << where;
        }
      }
      if (gHeroState.area == 1) {
        ASSERT_FALSE(IsContainerKind(item.kind) && item.unpaid == 1) << where;
      }
    }
    for (int i = 1; i <= gFloorState.trapCount; ++i) {
      const TrapRecord& trap = gFloorState.traps[i];
      if (trap.kind == 0) continue;
      const uint8_t t = gFloorState.tileMap[GridIndex(trap.x, trap.y)];
      ASSERT_EQ(trap.room, t) << where;
      ASSERT_EQ(gFloorState.floorItemGrid[GridIndex(trap.x, trap.y)], 0) << "trap under an item\n" << where;
      ASSERT_EQ(gFloorState.stairsGrid[GridIndex(trap.x, trap.y)], 0) << where;
      if (gFloorState.floorEventState != 8) {
        ASSERT_TRUE(IsRoomTile(t)) << "trap " << i << " on terrain " << int(t) << "\n" << where;
        ASSERT_FALSE(BesideCorridor(trap.x, trap.y)) << "trap " << i << " beside a corridor\n" << where;
      }
      if (beforeHouseTraps.count(i) == 0) {
        ASSERT_EQ(t, gFloorState.monsterHouseCell) << "house trap outside the house\n" << where;
        if (gFloorState.monsterHouseKind == 2) {
          ASSERT_EQ(trap.kind, 17) << where;
        }
      }
    }
  }
  // The sweep reached the cases it is for.
  EXPECT_GT(houses, 50);
  EXPECT_GT(wares, 50);
  EXPECT_GT(orders, 0);
}

}  // namespace
