// The hero's figure: one 40 by 40 picture chosen afresh every frame from his
// state (walk cycle, attack swing, hurt, and the special poses that actions,
// items, DISCs, traps and scenes switch on for the frames of an animation).
#pragma once

#include <cstdint>

// Draws the hero at full size at his place on the screen (normal draw mode).
void DrawHeroSprite();
// The half-size twin, drawn while gHeroState.heroShrunk is set (the caller has switched
// on bilinear filtering): the same pictures in the middle 20 by 20 pixels.
void DrawHeroSpriteSpecialMode();
// The hero by the shrink state (the twin with bilinear filtering while
// gHeroState.heroShrunk is set); leaves blending off.
void DrawHeroFigure();
// The figure of gHeroState.heroActionSprite one step in front of the hero (the shot,
// the throw and the recoil poses end with it).
void DrawHeroActionFigure();

// The hero may be drawn more than once a frame (the time-stop passes draw him
// again in colour); the counters the drawers step (the yell, the UV lamp)
// step only at the first drawing after this call, and later drawings in the
// same frame show the same picture. The object pass calls it every frame.
void BeginHeroPoseFrame();

// The hero's picture point (160, 150) moved by the attack lunge along his
// facing, as the full-size drawer (shrunk false) or its twin places him;
// writes gRenderState.heroLungeOffset on a frame with an attack step.
void HeroPicturePoint(bool shrunk, int* x, int* y);
