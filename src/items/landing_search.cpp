// The landing search of dropped, thrown and released items.
#include "items/landing_search.h"

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"

namespace {

// The search's area: columns 0..56, rows 0..37.
constexpr int kMaxColumn = 56;
constexpr int kMaxRow = 37;

}  // namespace

bool CellTakesItem(int x, int y, bool startCell) {
  // The bounds test must come first, because the cell index computed below is used on five grids
  // with no further check.
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return false;
  const int cell = GridIndex(x, y);
  if (gFloorState.floorItemGrid[cell] != 0 || gFloorState.stairsGrid[cell] != 0 || gFloorState.trapGrid[cell] != 0) return false;
  if (gFloorState.tileMap[cell] == kTileWater) return false;
  if (!startCell && gFloorState.tileMap[cell] == kTileWall) return false;
  return gFloorState.roomMarks[cell] <= 1;
}

// Three possible starts, the later ones winning: the hero's cell, then the flight cell, then the
// drop origin. Neither flag is lowered here, so whoever raises one must lower it again or later
// searches start from the wrong place.
void FindLandingCell() {
  int x = gHeroState.heroX;
  int y = gHeroState.heroY;
  if (gItemState.flightLanding == 1) {
    x = gHeroState.flightX;
    y = gHeroState.flightY;
  }
  if (gItemState.dropOriginSet == 1) {
    x = gItemState.dropOriginX;
    y = gItemState.dropOriginY;
  }
  FindLandingCellFrom(x, y);
}

void FindLandingCellFrom(int x, int y) {
  // The result starts as "not found" with the start cell as coordinates, so callers must test
  // dropCellFound and not the coordinates.
  gItemState.dropCellFound = 0;
  gItemState.dropCellX = x;
  gItemState.dropCellY = y;
  // A neighbour coordinate that would leave the area is the start's own.
  const int l1 = x - 1 < 0 ? x : x - 1;
  // With x = 1, x - 2 is -1, so l2 becomes 1 again. The table then repeats cells that were already
  // refused, which costs a test but cannot change the outcome.
  const int l2 = x - 2 < 0 ? x : x - 2;
  const int r1 = x + 1 > kMaxColumn ? x : x + 1;
  const int r2 = x + 2 > kMaxColumn ? x : x + 2;
  const int u1 = y - 1 < 0 ? y : y - 1;
  const int u2 = y - 2 < 0 ? y : y - 2;
  const int d1 = y + 1 > kMaxRow ? y : y + 1;
  const int d2 = y + 2 > kMaxRow ? y : y + 2;
  // The order is the priority: the start, the eight cells touching it, then the outer ring. Within
  // a row the middle comes first, then right before left.
  const int order[25][2] = {{x, y},   {r1, y},  {l1, y},  {x, u1},  {r1, u1}, {l1, u1}, {x, d1},
                            {r1, d1}, {l1, d1}, {r2, y},  {l2, y},  {r2, u1}, {l2, u1}, {r2, d1},
                            {l2, d1}, {x, u2},  {r1, u2}, {l1, u2}, {r2, u2}, {l2, u2}, {x, d2},
                            {r1, d2}, {l1, d2}, {r2, d2}, {l2, d2}};
  for (int i = 0; i < 25; ++i) {
    // Only entry 0 counts as the start. Where clamping repeats the start cell later, it is judged
    // by the stricter wall rule.
    if (CellTakesItem(order[i][0], order[i][1], i == 0)) {
      gItemState.dropCellFound = 1;
      gItemState.dropCellX = order[i][0];
      gItemState.dropCellY = order[i][1];
      break;
    }
  }
  // This lowers only the flag; the coordinates may still name a cell that passed.
  if (gFloorState.floorItemCount > 199) gItemState.dropCellFound = 0;
}
