/*
 * Builds a known starting world for floor tests, scripts the random draws behind room cells, runs
 * the terrain build with its retries, and checks the result by flood fill. A test resets the world
 * first, may script its draws, builds, then asks a checker for an empty string or a message naming
 * the first bad cell. The builder, the checkers and the report share the global floor and hero
 * state, so each check sees whatever the last call left there.
 */
#include "floors/floor_fixture.h"

#include <cstring>
#include <deque>

#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "support/world_reset.h"

// The picture buffer is cleared after the record reset, because that reset may bring the start-up
// picture back.
void ResetFloorWorld() {
  ResetPlayRecords();
  // The program starts with the opening's small map in the picture buffer; the
  // floor tests lay out their own.
  std::memset(gFloorState.layoutRows, 0, sizeof gFloorState.layoutRows);
  gHeroState.area = 2;
  gHeroState.floor = 10;
}

// Seven draws: one for shape, two for origin and four for doors. No size draws appear, unlike the
// ten of a plain room.
std::vector<KitDraw> EmptyCellDraws() { return {0, 0, 0, 0, 0, 0, 0}; }

std::vector<KitDraw> PlainCellDraws(int w, int h, int ox, int oy, int top, int bottom, int left, int right) {
  // Sizes are drawn as an excess over 5 and doors from 0, so a 10 x 8 room with default arguments
  // becomes {50, 0, 5, 3, 0, 0, 0, 0, 0, 0}.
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
  // A rejected layout is wiped before the next try, but the 1000th is kept even if rejected, so a
  // return of 1000 does not prove acceptance.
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
  // The range test must come before the tile lookup, since the flood fill asks about neighbours
  // beyond the grid edge.
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return false;
  const uint8_t t = gFloorState.tileMap[GridIndex(x, y)];
  return (t >= 1 && t <= 12) || t == kTileCorridor;
}

static bool NotWall(int x, int y) {
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return false;
  return gFloorState.tileMap[GridIndex(x, y)] != kTileWall;
}

// The cells reachable from (x, y) by steps between room and corridor cells
// (8 directions, no diagonal past a wall corner).
static std::vector<char> ReachableFrom(int startX, int startY) {
  std::vector<char> seen(kGridCells, 0);
  std::deque<int> queue{GridIndex(startX, startY)};
  // Cells are marked when queued, not when taken out, so each enters the queue at most once. The
  // start cell is marked without a walkability test; callers choose a valid one.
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
    if (gFloorState.tileMap[i] >= 1 && gFloorState.tileMap[i] <= 12) start = i;
  if (start < 0) return "no room cell";
  // Steps work equally in both directions, so one flood from any room cell settles whether all
  // rooms are joined.
  const std::vector<char> seen = ReachableFrom(start % kGridW, start / kGridW);
  for (int i = 0; i < kGridCells; ++i) {
    if (gFloorState.tileMap[i] >= 1 && gFloorState.tileMap[i] <= 12 && !seen[i])
      return "room " + std::to_string(gFloorState.tileMap[i]) + " cell " + CellName(i) + " is cut off";
  }
  return "";
}

std::string CheckFloorReachable() {
  if (!Walkable(gHeroState.heroX, gHeroState.heroY)) return "the hero stands on no room or corridor cell " + CellName(GridIndex(gHeroState.heroX, gHeroState.heroY));
  const std::vector<char> seen = ReachableFrom(gHeroState.heroX, gHeroState.heroY);
  for (int i = 0; i < kGridCells; ++i) {
    const uint8_t t = gFloorState.tileMap[i];
    if (((t >= 1 && t <= 12) || t == kTileCorridor) && !seen[i]) {
      return (t == kTileCorridor ? "corridor" : "room " + std::to_string(t)) + " cell " + CellName(i) +
             " cannot be reached from the hero";
    }
  }
  return "";
}

std::string FloorReport(unsigned seed) {
  return "seed " + std::to_string(seed) + " area " + std::to_string(gHeroState.area) + " floor " + std::to_string(gHeroState.floor) +
         ":\n" + DumpFloor();
}
