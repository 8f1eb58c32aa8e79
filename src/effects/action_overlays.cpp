/*
 * Draws the overlay chosen by gEffectState.overlaySelector; other selector values draw nothing.
 */
#include "effects/action_overlays.h"

#include "effects/effect_rows.h"
#include "stage/effects_state.h"

void DrawActiveOverlay() {
  switch (gEffectState.overlaySelector) {
    case 1: DrawActionEffects(); break;
    case 2: DrawActionEffectsAlt(); break;
    case 3: DrawActionEffectFade(); break;
    default: break;
  }
}

void DrawActionEffects() {
  fx::Frame frame{{gEffectState.fxPointX, gEffectState.fxPointY}};
  // The three parts share one frame and run in order; kEndFrame from one skips the rest.
  for (std::span<const fx::Row> part : {EffectRowsFirst(), EffectRowsMiddle(), EffectRowsLast()})
    if (fx::RunRows(part, frame) == fx::Flow::kEndFrame) return;
}
