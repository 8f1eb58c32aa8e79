// The landing search of dropped, thrown and released items.
#include "items/landing_search.h"

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"

uint8_t gDropOriginSet = 0;
int32_t gDropOriginX = 0;
int32_t gDropOriginY = 0;
int32_t gDropCellFound = 0;
int32_t gDropCellX = 0;
int32_t gDropCellY = 0;

namespace {

// The search's area: columns 0..56, rows 0..37.
constexpr int kMaxColumn = 56;
constexpr int kMaxRow = 37;

}  // namespace

bool CellTakesItem(int x, int y, bool startCell) {
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return false;
  const int cell = GridIndex(x, y);
  if (gFloorItemGrid[cell] != 0 || gStairsGrid[cell] != 0 || gTrapGrid[cell] != 0) return false;
  if (gTileMap[cell] == kTileWater) return false;
  if (!startCell && gTileMap[cell] == kTileWall) return false;
  return gRoomMarks[cell] <= 1;
}

void FindLandingCell() {
  int x = gHeroX;
  int y = gHeroY;
  if (gFlightLanding == 1) {
    x = gFlightX;
    y = gFlightY;
  }
  if (gDropOriginSet == 1) {
    x = gDropOriginX;
    y = gDropOriginY;
  }
  FindLandingCellFrom(x, y);
}

void FindLandingCellFrom(int x, int y) {
  gDropCellFound = 0;
  gDropCellX = x;
  gDropCellY = y;
  // A neighbour coordinate that would leave the area is the start's own.
  const int l1 = x - 1 < 0 ? x : x - 1;
  const int l2 = x - 2 < 0 ? x : x - 2;
  const int r1 = x + 1 > kMaxColumn ? x : x + 1;
  const int r2 = x + 2 > kMaxColumn ? x : x + 2;
  const int u1 = y - 1 < 0 ? y : y - 1;
  const int u2 = y - 2 < 0 ? y : y - 2;
  const int d1 = y + 1 > kMaxRow ? y : y + 1;
  const int d2 = y + 2 > kMaxRow ? y : y + 2;
  const int order[25][2] = {{x, y},   {r1, y},  {l1, y},  {x, u1},  {r1, u1}, {l1, u1}, {x, d1},
                            {r1, d1}, {l1, d1}, {r2, y},  {l2, y},  {r2, u1}, {l2, u1}, {r2, d1},
                            {l2, d1}, {x, u2},  {r1, u2}, {l1, u2}, {r2, u2}, {l2, u2}, {x, d2},
                            {r1, d2}, {l1, d2}, {r2, d2}, {l2, d2}};
  for (int i = 0; i < 25; ++i) {
    if (CellTakesItem(order[i][0], order[i][1], i == 0)) {
      gDropCellFound = 1;
      gDropCellX = order[i][0];
      gDropCellY = order[i][1];
      break;
    }
  }
  if (gFloorItemCount > 199) gDropCellFound = 0;
}
