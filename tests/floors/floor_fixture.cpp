#include "floors/floor_fixture.h"

#include <cstring>
#include <deque>

#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"

void ResetFloorWorld() {
  ClearFloorState();
  std::memset(gLayoutRows, 0, sizeof gLayoutRows);
  std::memset(gWaterRows, 0, sizeof gWaterRows);
  std::memset(gWaterGrid, 0, sizeof gWaterGrid);
  std::memset(gTileVariantGrid, 0, sizeof gTileVariantGrid);
  std::memset(gRoomCellKind, 0, sizeof gRoomCellKind);
  std::memset(gAbilityActive, 0, sizeof gAbilityActive);
  gLayoutCell = gTemplateWidth = gTemplateHeight = 0;
  gTemplateTopExits = gTemplateBottomExits = gTemplateLeftExits = gTemplateRightExits = 0;
  gChosenTopExit = gChosenBottomExit = gChosenLeftExit = gChosenRightExit = 0;
  gStampX = gStampY = 0;
  gStampShop = 0;
  gShopCell = 0;
  gShopPlaced = 0;
  gShopEntrance = 0;
  gMonsterHouseCell = 0;
  gMonsterHouseKind = 0;
  gKeeperHomeX = gKeeperHomeY = gKeeperGuardX = gKeeperGuardY = gKeeperAltX = gKeeperAltY = 0;
  gShopRoom = gShopEntranceCopy = 0;
  gArea = 2;
  gFloor = 10;
  gFloorEventState = 0;
  gSpecialFloorRequest = 0;
}

std::vector<KitDraw> EmptyCellDraws() { return {0, 0, 0, 0, 0, 0, 0}; }

std::vector<KitDraw> PlainCellDraws(int w, int h, int ox, int oy, int top, int bottom, int left, int right) {
  return {50, 0, w - 5, h - 5, ox, oy, top - 1, bottom - 1, left - 1, right - 1};
}

std::vector<KitDraw> Join(std::initializer_list<std::vector<KitDraw>> parts) {
  std::vector<KitDraw> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

int BuildRandomFloorAsEntry() {
  ClearFloorState();
  int builds = 0;
  while (true) {
    BuildRandomFloor();
    ++builds;
    if (AcceptRandomFloorLayout() == 1 || builds == 1000) break;
    ClearFloorState();
  }
  DigCorridorsBetweenRooms();
  return builds;
}

static bool Walkable(int x, int y) {
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return false;
  const uint8_t t = gTileMap[GridIndex(x, y)];
  return (t >= 1 && t <= 12) || t == kTileCorridor;
}

static bool NotWall(int x, int y) {
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return false;
  return gTileMap[GridIndex(x, y)] != kTileWall;
}

// The cells reachable from (x, y) by steps between room and corridor cells
// (8 directions, no diagonal past a wall corner).
static std::vector<char> ReachableFrom(int startX, int startY) {
  std::vector<char> seen(kGridCells, 0);
  std::deque<int> queue{GridIndex(startX, startY)};
  seen[queue.front()] = 1;
  while (!queue.empty()) {
    const int i = queue.front();
    queue.pop_front();
    const int x = i % kGridW, y = i / kGridW;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        const int nx = x + dx, ny = y + dy;
        if (!Walkable(nx, ny) || seen[GridIndex(nx, ny)]) continue;
        // A diagonal step may not cut a wall corner (water does not block it).
        if (dx != 0 && dy != 0 && (!NotWall(x + dx, y) || !NotWall(x, y + dy))) continue;
        seen[GridIndex(nx, ny)] = 1;
        queue.push_back(GridIndex(nx, ny));
      }
    }
  }
  return seen;
}

static std::string CellName(int i) {
  return "(" + std::to_string(i % kGridW) + ", " + std::to_string(i / kGridW) + ")";
}

std::string CheckRoomsConnected() {
  int start = -1;
  for (int i = 0; i < kGridCells && start < 0; ++i)
    if (gTileMap[i] >= 1 && gTileMap[i] <= 12) start = i;
  if (start < 0) return "no room cell";
  const std::vector<char> seen = ReachableFrom(start % kGridW, start / kGridW);
  for (int i = 0; i < kGridCells; ++i) {
    if (gTileMap[i] >= 1 && gTileMap[i] <= 12 && !seen[i])
      return "room " + std::to_string(gTileMap[i]) + " cell " + CellName(i) + " is cut off";
  }
  return "";
}

std::string CheckFloorReachable() {
  if (!Walkable(gHeroX, gHeroY)) return "the hero stands on no room or corridor cell " + CellName(GridIndex(gHeroX, gHeroY));
  const std::vector<char> seen = ReachableFrom(gHeroX, gHeroY);
  for (int i = 0; i < kGridCells; ++i) {
    const uint8_t t = gTileMap[i];
    if (((t >= 1 && t <= 12) || t == kTileCorridor) && !seen[i]) {
      return (t == kTileCorridor ? "corridor" : "room " + std::to_string(t)) + " cell " + CellName(i) +
             " cannot be reached from the hero";
    }
  }
  return "";
}

std::string FloorReport(unsigned seed) {
  return "seed " + std::to_string(seed) + " area " + std::to_string(gArea) + " floor " + std::to_string(gFloor) +
         ":\n" + DumpFloor();
}
