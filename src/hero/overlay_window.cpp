/*
 * Tests a cell against the square round the hero, with both clamped edges inclusive.
 */
#include "hero/overlay_window.h"

#include "floors/floor_grid.h"
#include "hero/hero_state.h"

bool InOverlayWindow(int x, int y) {
  return x >= ClampX(gHeroState.heroX - 5) && x <= ClampX(gHeroState.heroX + 5) && y >= ClampY(gHeroState.heroY - 5) && y <= ClampY(gHeroState.heroY + 5);
}
