// The one-purpose overlays drawn over the map besides the effect rows: the
// letterbox bars, the darkening steps, the zoom, the greyscale conversion of
// the time-stop passes, the hit sparkle, the hero's swing, the launch flash,
// the thrown item and its flash, the projectile and the removed-monster flash,
// the dragging wound, the walls opening, the thrown word and the curse flash.
// DrawScene calls each while its flag or counter says so; some counters are
// stepped by their drawer (the sparkle), some by the end of DrawScene (the
// swing, the flashes), the others by the caller's loop.
#pragma once

#include <cstdint>

// The black fade over a screen that presents its own frames, by step: 0 to 5
// black at alpha 255, 200, 160, 80, 40, 20; any other step nothing.
void DrawFadeOverlay(int step);
void DrawZoomEffect();
void DrawPressShotFlash();
void DrawDirectionalFlash();
void DrawThrownItem();
void DrawHitSparkle();
void DrawHeroSwing();
void DrawProjectileFlight();
// The shot's picture by its kind (gHeroState.heroActionSprite) at (x, y); a kind
// without a picture draws nothing.
void DrawProjectileSprite(int x, int y);
void DrawSpecialShotEffect();
// Kind 153's dragging wound on the cell (gEffectState.fxTargetX, gEffectState.fxTargetY) by
// gEffectState.dragFxFrame: pale hands pulling at it, reaching higher each quarter of
// its 16 frames (frame 17 holds the last quarter).
void DrawDragWound();
// The walls opening round the wall-walking hero by gHeroState.wallOpenStep 1..5, on
// each cell listed in gHeroState.workItem.
void DrawWallOpening();
// Kind 76's word leaving the shooter by gMonsterState.wordFxFrame 1..8 at (gMonsterState.wordFxX,
// gMonsterState.wordFxY): the word of gMonsterState.wordStickerKind growing as it rises.
void DrawWordLaunch();
// The word stuck on the hero: gMonsterState.stickerShown 1 the sizzling word, 2 the blast.
void DrawStuckWord();
// The flash of a curse over the whole view for a frame (gMonsterState.curseFlash 1).
void DrawCurseFlash();
void DrawLetterboxBars();
void DrawDarkenSteps();
// Turns the 340 by 340 pixels at `pixels` (blue, green, red and a fourth byte
// each, 1,360 bytes a row) grey: each colour byte becomes
// (77 red + 151 green + 28 blue) / 256 and the fourth byte 0.
void ConvertToGreyscale(unsigned char* pixels);

// The 40 by 40 picture of a shot kind with the direction frame e: the
// gResourceState.images slot, the cell's top-left corner and its alpha (-1 opaque). The
// projectile and the frozen shot share it; kinds 413 and 417 (drawn apart
// by each) and kinds without a picture give false.
struct ShotPicture {
  int slot = 34;
  int left = 0;
  int top = 0;
  int alpha = -1;
};
bool FindShotPicture(int kind, int e, ShotPicture* out);
