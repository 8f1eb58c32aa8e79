// The player's sense of the floor: where the hero may stand and step, how
// far each cell is from a goal on foot, the nearest cell of a kind, the
// stairs. Shared by the soak's player and the campaign's errands.
#pragma once

#include <array>

#include "floors/floor_grid.h"
#include "hero/hero_state.h"

// The eight directions in the order the searches try them (keypad numbers).
extern const int kSoakDirs[8];

// The hero may stand on (x, y), as his step rules see the terrain.
bool Standable(int x, int y);
// The step from (x, y) in direction dir is allowed by the terrain.
bool StepAllowed(int x, int y, int dir);

using CellFlags = std::array<bool, kGridCells>;
using CellSteps = std::array<int, kGridCells>;

// Steps from every cell to (gx, gy) over the cells the hero may stand on,
// around the cells `avoid` marks when given; -1 where it cannot be reached.
CellSteps DistancesTo(int gx, int gy, const CellFlags* avoid = nullptr);

// The directions of the hero's steps that bring him one step closer to
// (gx, gy), around `avoid` when there is such a way; their count, 0 when he
// stands there or cannot get there.
int StepsToward(int gx, int gy, const CellFlags* avoid, int (&dirs)[8]);

// The nearest cell, by walking distance from the hero, that `wanted`
// accepts; false when no reachable cell is.
template <typename Wanted>
bool NearestReachable(Wanted wanted, int* gx, int* gy) {
  const CellSteps dist = DistancesTo(gHeroState.heroX, gHeroState.heroY);
  int best = -1;
  for (int c = 0; c < kGridCells; ++c) {
    if (dist[c] <= 0 || !wanted(c)) continue;
    if (best < 0 || dist[c] < dist[best]) best = c;
  }
  if (best < 0) return false;
  *gx = best % kGridW;
  *gy = best / kGridW;
  return true;
}

// The stairs cell of the floor, false when there is none.
bool StairsCell(int* sx, int* sy);
