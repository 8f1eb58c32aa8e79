// Hero-side figures and the screen overlays: the hit effect beside or on the
// hero, the screen-wide pulses and fades, the hub's column, the flash at the
// start of the hero's shot, and the figure of the equipped attack DISC that
// strikes beside him.
#pragma once

#include <cstdint>

// Every frame, after the darkness: the hit effect, the summoning pulse, the
// fade picture, the pulse flash and the hub's column. Ends in normal blend.
void DrawScreenOverlays();
// The hit effect of frame gRenderState.hitFxFrame (1 or more): shot 698's own effect, the
// small 40 by 40 form, or the 64 by 64 burst by damage with the impact of the
// shot that hit; on the hero, on a view cell, or beyond the hero's facing.
void DrawHeroSwingEffect();
// The equipped attack DISC's figure at attack step gEffectState.attackAnimStep (1..11):
// the lance of kind 122, the hero himself as the large figure of kind 135,
// any other listed kind's own figure (kind 110 with its reach), and the rush
// figure. Writes gRenderState.starEffect (the figure sheet it chose) and, for kind 135,
// gHeroState.heroHidden (1 after steps 1 to 10, 0 after step 11). Ends in normal blend.
void DrawEquippedDiscFigure();
// The three-frame flash beside the hero at the start of his shot
// (gRenderState.heroFormStep 1..3), by the shot's picture id and his facing.
void DrawHeroFormOverlay();
