// The action overlays: one of three drawers runs each frame, chosen by
// gEffectState.overlaySelector (1 the effect rows, 2 the alternative drawer, 3 the fade).
// The drawers write state of their own while they draw (the rows name it),
// so each runs exactly once per presented frame, from DrawScene.
#pragma once

#include <cstdint>
#include <span>

#include "effects/overlay_rows.h"

// The drawer gEffectState.overlaySelector chooses (none for 0 and other values).
void DrawActiveOverlay();
// Selector 1: the effect rows in their order, from the effect point.
void DrawActionEffects();
// Selector 2: the alternative drawer's twenty rows.
void DrawActionEffectsAlt();
// Selector 3: one 40 by 40 cell of slot gEffectState.fxCellSheet at (gEffectState.fxPointX,
// gEffectState.fxPointY) drawn at (gEffectState.fxCellX, gEffectState.fxCellY), its alpha by gEffectState.fxCellStep: 10,
// 20, 30, 50, 70, 100, 150, 255 for 0..7 (nothing for 8, 9 and steps
// outside 0..9).
void DrawActionEffectFade();
// The alternative drawer's rows, in their order.
std::span<const fx::Row> AltOverlayRows();
