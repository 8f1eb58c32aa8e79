// Random floors over many seeds: every built floor keeps the invariants.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "floors/floor_builder.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"

namespace {

constexpr unsigned kSeeds = 2800;

// Sets the dungeon, floor and extras a seed stands for, builds the floor as
// the floor entry does and lays a water overlay. Returns the water kind.
// A fresh build starts from a clean world; otherwise the previous floor's
// leftovers (picture buffers, water, stale shop and house globals) stay, as
// they do between floors in play.
int BuildSweepFloor(unsigned seed, uint8_t* tilesBeforeWater, bool fresh = true) {
  static const int kLastFloor[8] = {0, 12, 30, 99, 99, 50, 30, 99};
  if (fresh) ResetFloorWorld();
  KitSeedRand(seed);
  gHeroState.area = 1 + static_cast<int>(seed % 7);
  gHeroState.floor = 1 + static_cast<int>((seed / 7) % kLastFloor[gHeroState.area]);
  gFloorState.floorEventState = (seed % 11 == 0) ? 4 : (seed % 13 == 0) ? 8 : 0;
  gItemState.abilityActive[364] = (seed % 5 == 0) ? 1 : 0;
  const int builds = BuildRandomFloorAsEntry();
  EXPECT_LT(builds, 1000) << FloorReport(seed);
  std::memcpy(tilesBeforeWater, gFloorState.tileMap, kGridCells);
  int water = static_cast<int>(seed % 6);
  if (gHeroState.area == 1 && gHeroState.floor <= 2) water = 99;
  if (water == 1 && gFloorState.shopCell != 0) ApplyLakeOverlay();
  else if (water >= 2) ApplyRiverOverlay(water);
  return water;
}

// Everything a floor build leaves behind, for the determinism check.
std::vector<unsigned char> FloorBytes() {
  std::vector<unsigned char> out;
  auto add = [&out](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n);
  };
  add(gFloorState.tileMap, sizeof gFloorState.tileMap);
  add(gFloorState.roomMarks, sizeof gFloorState.roomMarks);
  add(gFloorState.itemSpotMarks, sizeof gFloorState.itemSpotMarks);
  add(gFloorState.shopkeeperSpawnMarks, sizeof gFloorState.shopkeeperSpawnMarks);
  add(gFloorState.rooms, sizeof gFloorState.rooms);
  add(gFloorState.roomCellKind, sizeof gFloorState.roomCellKind);
  add(gFloorState.layoutRows, sizeof gFloorState.layoutRows);
  // Globals that keep stale values when the floor has no shop or house.
  const int32_t shop[] = {gFloorState.shopCell, gFloorState.shopEntrance, gFloorState.keeperHomeX, gFloorState.keeperHomeY,
                          gFloorState.keeperGuardX, gFloorState.keeperGuardY, gFloorState.keeperAltX, gFloorState.keeperAltY};
  add(shop, gFloorState.shopCell != 0 ? sizeof shop : sizeof shop[0]);
  const int32_t house[] = {gFloorState.monsterHouseKind, gFloorState.monsterHouseCell};
  add(house, gFloorState.monsterHouseKind != 0 ? sizeof house : sizeof house[0]);
  return out;
}

// The checks of one floor; the first failure stops the sweep with the floor.
::testing::AssertionResult FloorKeepsItsInvariants(unsigned seed, const uint8_t* before) {
  auto fail = [seed](const std::string& what) {
    return ::testing::AssertionFailure() << what << "\n" << FloorReport(seed);
  };
  if (AcceptRandomFloorLayout() != 1) return fail("layout breaks the acceptance rules");

  // Terrain: walkable cells in x 7..55, y 7..36; water in x 6..54, y 6..36;
  // wall everywhere else. Water only where there was wall.
  for (int y = 0; y < kGridH; ++y) {
    for (int x = 0; x < kGridW; ++x) {
      const int i = GridIndex(x, y);
      const uint8_t t = gFloorState.tileMap[i];
      const bool walkable = IsRoomTile(t) || t == kTileCorridor;
      if (walkable && !(x >= 7 && x <= 55 && y >= 7 && y <= 36))
        return fail("walkable cell outside the floor window at " + std::to_string(x) + "," + std::to_string(y));
      if (t == kTileWater && !(x >= 6 && x <= 55 && y >= 6 && y <= 36))
        return fail("water outside the floor window at " + std::to_string(x) + "," + std::to_string(y));
      if (t > kTileCorridor) return fail("unknown terrain");
      if (t != before[i] && !(before[i] == kTileWall && t == kTileWater))
        return fail("the water replaced something other than wall at " + std::to_string(x) + "," +
                    std::to_string(y));
      // Marks only in the shop.
      if ((gFloorState.roomMarks[i] || gFloorState.itemSpotMarks[i] || gFloorState.shopkeeperSpawnMarks[i]) && (gFloorState.shopCell == 0 || t != gFloorState.shopCell))
        return fail("a shop mark outside the shop at " + std::to_string(x) + "," + std::to_string(y));
      if (gFloorState.itemSpotMarks[i] > 1) return fail("an item spot other than wares");
    }
  }

  // Rooms: a kind-0 cell has no floor, a room or shop has some.
  int floorCells[13] = {};
  for (int i = 0; i < kGridCells; ++i)
    if (IsRoomTile(gFloorState.tileMap[i])) ++floorCells[gFloorState.tileMap[i]];
  for (int c = 1; c <= 12; ++c) {
    if ((gFloorState.roomCellKind[c] == 0) != (floorCells[c] == 0)) return fail("room " + std::to_string(c) + " kind/floor");
  }

  // The shop: at most one, only in the corner and side cells, never on an
  // event-8 floor, entrance facing into the map, keeper spots marked once.
  int shops = 0;
  for (int c = 1; c <= 12; ++c) shops += gFloorState.roomCellKind[c] == 2;
  if (shops != (gFloorState.shopCell != 0 ? 1 : 0) || shops != gFloorState.shopPlaced) return fail("shop count");
  if (gFloorState.shopCell != 0) {
    const int c = gFloorState.shopCell;
    if (c == 2 || c == 3 || c == 6 || c == 7 || c == 10 || c == 11) return fail("shop in a middle cell");
    if (gFloorState.floorEventState == 8) return fail("shop on an event-8 floor");
    if (gFloorState.roomCellKind[c] != 2) return fail("shop cell kind");
    int marks[5] = {};
    int spawn = 0, wares = 0;
    for (int i = 0; i < kGridCells; ++i) {
      ++marks[gFloorState.roomMarks[i] <= 4 ? gFloorState.roomMarks[i] : 0];
      spawn += gFloorState.shopkeeperSpawnMarks[i];
      wares += gFloorState.itemSpotMarks[i] == 1;
    }
    if (marks[2] != 1 || marks[3] != 1 || marks[4] != 1 || spawn != 1 || wares != 9 || marks[1] != 46)
      return fail("shop marks");
    if (gFloorState.roomMarks[GridIndex(gFloorState.keeperHomeX, gFloorState.keeperHomeY)] != kMarkKeeperHome ||
        gFloorState.roomMarks[GridIndex(gFloorState.keeperGuardX, gFloorState.keeperGuardY)] != kMarkKeeperGuard ||
        gFloorState.roomMarks[GridIndex(gFloorState.keeperAltX, gFloorState.keeperAltY)] != kMarkKeeperAlt ||
        gFloorState.shopkeeperSpawnMarks[GridIndex(gFloorState.keeperHomeX, gFloorState.keeperHomeY)] != 1)
      return fail("keeper spots");
    static const int kEntranceExit[4] = {kExitBottom, kExitLeft, kExitRight, kExitTop};
    for (int e = 1; e <= 4; ++e)
      if (RoomHasExit(gFloorState.rooms[c], e) != (e == kEntranceExit[gFloorState.shopEntrance])) return fail("shop exits");
    const RoomExitCell door = RoomExit(gFloorState.rooms[c], kEntranceExit[gFloorState.shopEntrance]);
    if (gFloorState.tileMap[GridIndex(door.x, door.y)] != kTileCorridor) return fail("shop entrance not joined");
  } else if (gFloorState.shopPlaced != 0) {
    return fail("shop placed without a cell");
  }

  // Doors: none towards the map edge; a recorded exit is a door of its room
  // (a corridor cell beside the room's floor) or a door the stub pass walled
  // up (and the water may have flooded since); every corridor cell beside a
  // room's floor is a recorded exit.
  for (int c = 1; c <= 12; ++c) {
    const bool edge[5] = {false, c <= 4, c % 4 == 1, c % 4 == 0, c >= 9};
    for (int e = 1; e <= 4; ++e) {
      if (!RoomHasExit(gFloorState.rooms[c], e)) continue;
      if (edge[e]) return fail("room " + std::to_string(c) + " has a door towards the map edge");
      const RoomExitCell d = RoomExit(gFloorState.rooms[c], e);
      const uint8_t t = gFloorState.tileMap[GridIndex(d.x, d.y)];
      if (t == kTileWall || (t == kTileWater && before[GridIndex(d.x, d.y)] == kTileWall)) continue;
      if (t != kTileCorridor) return fail("exit of room " + std::to_string(c) + " is not a door");
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      bool beside = false;
      for (int k = 0; k < 4; ++k) beside |= gFloorState.tileMap[GridIndex(d.x + dx[k], d.y + dy[k])] == c;
      if (!beside) return fail("exit of room " + std::to_string(c) + " is not beside the room");
    }
  }
  for (int y = 1; y < kGridH - 1; ++y) {
    for (int x = 1; x < kGridW - 1; ++x) {
      if (gFloorState.tileMap[GridIndex(x, y)] != kTileCorridor) continue;
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        const uint8_t r = gFloorState.tileMap[GridIndex(x + dx[k], y + dy[k])];
        if (!IsRoomTile(r)) continue;
        bool recorded = false;
        for (int e = 1; e <= 4; ++e) {
          const RoomExitCell d = RoomExit(gFloorState.rooms[r], e);
          recorded |= d.x == x && d.y == y;
        }
        if (!recorded)
          return fail("unrecorded door of room " + std::to_string(r) + " at " + std::to_string(x) + "," +
                      std::to_string(y));
      }
    }
  }

  // The monster house sits in a plain room on a floor that may have one.
  if (gFloorState.monsterHouseKind != 0) {
    if (gFloorState.monsterHouseCell < 1 || gFloorState.monsterHouseCell > 12 || gFloorState.roomCellKind[gFloorState.monsterHouseCell] != 1)
      return fail("monster house outside a room");
    if (gHeroState.floor <= 3 || gHeroState.area == 1 || gFloorState.floorEventState != 0) return fail("monster house on a floor without one");
    if (gFloorState.monsterHouseKind > 10 || gFloorState.monsterHouseKind == 9) return fail("monster house kind");
  }

  // Connectivity: every room reachable from every other.
  const std::string cut = CheckRoomsConnected();
  if (!cut.empty()) return fail(cut);
  return ::testing::AssertionSuccess();
}

TEST(FloorSweep, EveryFloorKeepsTheInvariants) {
  uint8_t before[kGridCells];
  int shops = 0, houses = 0, lakes = 0;
  for (unsigned seed = 1; seed <= kSeeds; ++seed) {
    const int water = BuildSweepFloor(seed, before);
    ASSERT_TRUE(FloorKeepsItsInvariants(seed, before));
    shops += gFloorState.shopCell != 0;
    houses += gFloorState.monsterHouseKind != 0;
    lakes += water == 1 && gFloorState.shopCell != 0;
  }
  // The sweep reaches the shop, the house and the lake paths.
  EXPECT_GT(shops, 20);
  EXPECT_GT(houses, 100);
  EXPECT_GT(lakes, 2);
  ResetFloorWorld();
}

TEST(FloorSweep, SameSeedGivesTheSameFloor) {
  uint8_t before[kGridCells];
  for (unsigned seed = 3; seed <= kSeeds; seed += 97) {
    BuildSweepFloor(seed, before);
    const std::vector<unsigned char> first = FloorBytes();
    // Another floor in between leaves its state behind, as in play.
    BuildSweepFloor(seed + 1, before, false);
    BuildSweepFloor(seed, before, false);
    ASSERT_TRUE(FloorBytes() == first) << FloorReport(seed);
  }
  ResetFloorWorld();
}

}  // namespace
