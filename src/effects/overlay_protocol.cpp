/*
 * Tests whether a cell lies within five cells of the hero, and plays the cursed-item shake by
 * presenting its frames itself.
 */
#include "effects/overlay_protocol.h"

#include "floors/floor_grid.h"
#include "hero/hero_state.h"
#include "render/hero_sprite.h"
#include "render/render_state.h"

bool InOverlayWindow(int x, int y) {
  return x >= ClampX(gHeroState.heroX - 5) && x <= ClampX(gHeroState.heroX + 5) && y >= ClampY(gHeroState.heroY - 5) && y <= ClampY(gHeroState.heroY + 5);
}

void PlayCurseHit() {
  gRenderState.hitFxFrame = 1;
  PlaySoundEffect(127);
  gRenderState.hitFxOnHero = 2;
  OverlayScope<uint8_t> scope(1, gEffectState.cursedShakePhase);
  gEffectState.cursedShakePhase = 1;
  for (int i = 0; i < 5; ++i) {
    PresentFrame();
    gEffectState.cursedShakePhase = 1;
    PresentFrame();
    // The next pass presents this phase first, and the last pass leaves it up for the ten closing
    // frames.
    gEffectState.cursedShakePhase = 2;
  }
  PresentFrames(10);
  gRenderState.hitFxOnHero = 0;
}
