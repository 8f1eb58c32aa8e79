// Drawing routines that later work fills in.
#include "render/darkness_minimap.h"
#include "render/effect_layer.h"
#include "render/enemy_sprites.h"
#include "render/hero_figures.h"
#include "render/hud.h"

// Filled in when the hero-side figures land.
void DrawScreenOverlays() {}
// Filled in when the hero-side figures land.
void DrawEquippedDiscFigure() {}
// Filled in when the hero-side figures land.
void DrawHeroFormOverlay() {}
// Filled in when the scene effect layer lands.
void DrawStrikeTargetMarker() {}
// Filled in when the scene effect layer lands.
void DrawAttackEffects() {}
