// A random dungeon floor as the floor entry builds its terrain (its retries,
// the corridors, a river of the given kind or 0 for none, random tile
// variants) with the hero on the room cell nearest the middle of the floor.
// Shared by the scene tests and the scene benchmark; header-only, as it joins
// several programs.
#pragma once

#include <cstdint>

#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"

inline void BuildFloorRoundHero(unsigned seed, int river) {
  KitSeedRand(seed);
  for (int tries = 0; tries < 1000; ++tries) {
    ClearFloorState();
    BuildRandomFloor();
    if (AcceptRandomFloorLayout() == 1) break;
  }
  DigCorridorsBetweenRooms();
  if (river != 0) ApplyRiverOverlay(river);
  for (int i = 0; i < kGridCells; ++i) gFloorState.tileVariantGrid[i] = static_cast<uint8_t>(GetRand(9));
  int best = -1;
  for (int y = 0; y < kGridH; ++y) {
    for (int x = 0; x < kGridW; ++x) {
      const int t = gFloorState.tileMap[GridIndex(x, y)];
      if (t < 1 || t > 12) continue;
      const int d = (x - 31) * (x - 31) + (y - 22) * (y - 22);
      if (best < 0 || d < best) best = d, gHeroState.heroX = static_cast<uint8_t>(x), gHeroState.heroY = static_cast<uint8_t>(y);
    }
  }
  gHeroState.heroRoom = gFloorState.tileMap[GridIndex(gHeroState.heroX, gHeroState.heroY)];
}
