#include "effects/overlay_protocol.h"

#include "floors/floor_grid.h"
#include "hero/hero_state.h"
#include "render/hero_sprite.h"
#include "render/render_state.h"

bool InOverlayWindow(int x, int y) {
  return x >= ClampX(gHeroX - 5) && x <= ClampX(gHeroX + 5) && y >= ClampY(gHeroY - 5) && y <= ClampY(gHeroY + 5);
}

void PlayCurseHit() {
  gHitFxFrame = 1;
  PlaySoundEffect(127);
  gHitFxOnHero = 2;
  OverlayScope<uint8_t> scope(1, gCursedShakePhase);
  gCursedShakePhase = 1;
  for (int i = 0; i < 5; ++i) {
    PresentFrame();
    gCursedShakePhase = 1;
    PresentFrame();
    gCursedShakePhase = 2;
  }
  PresentFrames(10);
  gHitFxOnHero = 0;
}
