// What completes the hero's picture: the marks of his conditions over him,
// the icon of an item in his hand, and on his cell his shadow and the water
// and wall effects of his state.
#pragma once

#include <cstdint>

// The condition marks (held, slowed, confused, no regeneration, flesh stuck
// to him, paralysed, scolded) piled over the hero's 40 by 40 picture at
// (x, y), and the bomb countdown as a red number with a white outline.
void DrawHeroStatusMarks(int x, int y);
// The icon of item kind `kind` at (x, y), as the hero holds it up or throws
// it (a few kinds look different in his hand than on the floor). Changes no
// game state.
void DrawHeldItemIcon(int kind, int x, int y);
// The hero's shadow and his water and wall-walking effects on his cell, at
// full size; the twin draws them at half size (the caller switches on
// bilinear filtering). Both write gRenderState.heroLungeOffset.
void DrawHeroOverlays();
void DrawHeroOverlaysAlt();
