/*
 * Plays the curse hit by changing shared effect state between presented frames.
 */
#include "stage/overlay_protocol.h"

#include "stage/render_state.h"

void PlayCurseHit() {
  gRenderState.hitFxFrame = 1;
  PlaySoundEffect(127);
  gRenderState.hitFxOnHero = 2;
  // Its destructor zeroes selector and phase on return, after hitFxOnHero is cleared.
  OverlayScope<uint8_t> scope(1, gEffectState.cursedShakePhase);
  gEffectState.cursedShakePhase = 1;
  for (int i = 0; i < 5; ++i) {
    PresentFrame();
    gEffectState.cursedShakePhase = 1;
    PresentFrame();
    gEffectState.cursedShakePhase = 2;
  }
  PresentFrames(10);
  gRenderState.hitFxOnHero = 0;
}
