/*
 * Searches the floor grid breadth-first from the goal outward, giving each cell reached its
 * walking distance. StepsToward then picks the hero's neighbours that lie one step nearer. Terrain
 * and hero position are read live from global state, so results go stale when either changes.
 */
#include "soak/soak_paths.h"

#include <vector>

#include "floors/floors_state.h"
#include "hero/hero_step.h"

// Straight directions come first, diagonals last: the policy's kDirs[Rand(4)] and kDirs[4 +
// Rand(4)] rely on that split.
const int kSoakDirs[8] = {8, 2, 4, 6, 7, 9, 1, 3};

bool Standable(int x, int y) {
  if (x < kMinWalkX || x > kMaxWalkX || y < kMinWalkY || y > kMaxWalkY) return false;
  const int t = TileAt(x, y);
  if (t == kTileWall) return gHeroState.heroWallWalk != 0;
  if (t == kTileWater) return HeroMayStandOnWater();
  return true;
}

bool StepAllowed(int x, int y, int dir) {
  const int dx = DirDx(dir), dy = DirDy(dir);
  if (!Standable(x + dx, y + dy)) return false;
  if (dx != 0 && dy != 0 && gHeroState.heroWallWalk == 0) {
    if (TileAt(x, y + dy) == kTileWall || TileAt(x + dx, y) == kTileWall) return false;
  }
  return true;
}

CellSteps DistancesTo(int gx, int gy, const CellFlags* avoid) {
  CellSteps dist;
  dist.fill(-1);
  if (!Standable(gx, gy)) return dist;
  std::vector<int> queue = {GridIndex(gx, gy)};
  dist[queue[0]] = 0;
  for (size_t head = 0; head < queue.size(); ++head) {
    const int c = queue[head];
    const int x = c % kGridW, y = c / kGridW;
    for (int dir : kSoakDirs) {
      const int n = GridIndex(x + DirDx(dir), y + DirDy(dir));
      // Steps are symmetric: the step back from the neighbour is allowed
      // exactly when this one is.
      if (dist[n] >= 0 || !StepAllowed(x, y, dir)) continue;
      // The hero's own cell is let in even when marked, or he would get no distance while standing
      // on one.
      if (avoid != nullptr && (*avoid)[n] && n != GridIndex(gHeroState.heroX, gHeroState.heroY)) continue;
      dist[n] = dist[c] + 1;
      queue.push_back(n);
    }
  }
  return dist;
}

int StepsToward(int gx, int gy, const CellFlags* avoid, int (&dirs)[8]) {
  CellSteps dist = DistancesTo(gx, gy, avoid);
  // With -1 the marked cells close off every way, so they are ignored in a second search.
  if (avoid != nullptr && dist[GridIndex(gHeroState.heroX, gHeroState.heroY)] <= 0) dist = DistancesTo(gx, gy);
  const int here = dist[GridIndex(gHeroState.heroX, gHeroState.heroY)];
  if (here <= 0) return 0;
  int count = 0;
  for (int dir : kSoakDirs) {
    const int n = GridIndex(gHeroState.heroX + DirDx(dir), gHeroState.heroY + DirDy(dir));
    // A nearer neighbour may lie past a wall corner, so the step is checked too: from 5, only
    // allowed steps onto a 4 count.
    if (dist[n] == here - 1 && StepAllowed(gHeroState.heroX, gHeroState.heroY, dir)) dirs[count++] = dir;
  }
  return count;
}

bool StairsCell(int* sx, int* sy) {
  for (int c = 0; c < kGridCells; ++c) {
    if (gFloorState.stairsGrid[c] == 1) {
      *sx = c % kGridW;
      *sy = c / kGridW;
      return true;
    }
  }
  return false;
}
