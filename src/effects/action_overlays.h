// The action overlays: one of three drawers runs each frame, chosen by
// gOverlaySelector (1 the effect rows, 2 the alternative drawer, 3 the fade).
#pragma once

#include <cstdint>

// The plane's pass over the screen (its mode, the keypad direction of travel
// or 10, 11, 20) and its phase 0..9, which DrawScene steps while the mode is set.
extern uint8_t gPlaneShotFxMode;
extern uint8_t gPlaneFxPhase;

void DrawActionEffects();
void DrawActionEffectsAlt();
void DrawActionEffectFade();
