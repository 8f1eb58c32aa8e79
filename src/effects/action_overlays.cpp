#include "effects/action_overlays.h"

#include "effects/effect_rows.h"
#include "effects/effects_state.h"

uint8_t gPlaneShotFxMode = 0;
uint8_t gPlaneFxPhase = 0;

void DrawActiveOverlay() {
  switch (gOverlaySelector) {
    case 1: DrawActionEffects(); break;
    case 2: DrawActionEffectsAlt(); break;
    case 3: DrawActionEffectFade(); break;
    default: break;
  }
}

void DrawActionEffects() {
  fx::Frame frame{{gFxPointX, gFxPointY}};
  for (std::span<const fx::Row> part : {EffectRowsFirst(), EffectRowsMiddle(), EffectRowsLast()})
    if (fx::RunRows(part, frame) == fx::Flow::kEndFrame) return;
}
