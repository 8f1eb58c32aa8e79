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

extern uint8_t gLetterbox;        // bar level 0..10 (0 none)
extern uint8_t gHitSparkleFrame;  // 1..5, 0 none; stepped by its drawer
extern uint8_t gHeroSwingOn;      // 1 while the swing is drawn
extern uint8_t gAttackAnimStep;   // the attack's frame (0 none); DrawScene steps it
extern uint8_t gShotFlashFrame;   // launch flash frame (0 none); DrawScene steps it
extern uint8_t gShotFromPress;    // 1: the shot was fired by pressing an item
extern int32_t gThrownItemOn;     // 1 while a thrown item is in flight
extern uint8_t gFlightHalfStep;   // 1: the flying object is drawn half a cell back
extern uint8_t gThrowFlashFrame;  // 1..9 (0 none); DrawScene steps it
extern uint8_t gShotInFlight;     // 1 while a shot projectile is in flight
// The flash of a monster removed by a thrown item; DrawScene steps the frame.
extern uint8_t gSpecialHitOn;
extern uint8_t gSpecialHitFrame;

// The hero's shot in flight. The column offset of the projectile's frame by
// direction (2 -> 0, 4 -> 40, 8 -> 80, 6 -> 120, 1 -> 160, 7 -> 200,
// 3 -> 240, 9 -> 280), set when a shot is fired (the ice rows write it too);
// the keypad direction of the shot; 5-pixel sub-steps within the cell (0 at
// the cell); the lob of a shot that finds no target (steps 1..12 rise from
// the start cell, 13..24 fall onto the landing cell); non-zero while a
// kind-410 shot turns a wall into corridor (the shot is hidden).
extern int32_t gEffectFrameX;
extern uint8_t gShotDirection;
extern int32_t gShotSubStep;
extern int32_t gLobStep;
extern int32_t gLobStartX;
extern int32_t gLobStartY;
extern int32_t gLobLandX;
extern int32_t gLobLandY;
extern uint8_t gShotDigCounter;

// Raise the letterbox bars of a story scene over ten levels, presenting a
// frame after each of the first nine; lower them again (the message window
// hidden first), presenting a frame after each of the ten levels.
void ShowLetterboxBars();
void HideLetterboxBars();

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
// The shot's picture by its kind (gHeroActionSprite) at (x, y); a kind
// without a picture draws nothing.
void DrawProjectileSprite(int x, int y);
void DrawSpecialShotEffect();
// Kind 153's dragging wound on the cell (gFxTargetX, gFxTargetY) by
// gDragFxFrame: pale hands pulling at it, reaching higher each quarter of
// its 16 frames (frame 17 holds the last quarter).
void DrawDragWound();
// The walls opening round the wall-walking hero by gWallOpenStep 1..5, on
// each cell listed in gWorkItem.
void DrawWallOpening();
// Kind 76's word leaving the shooter by gWordFxFrame 1..8 at (gWordFxX,
// gWordFxY): the word of gWordStickerKind growing as it rises.
void DrawWordLaunch();
// The word stuck on the hero: gStickerShown 1 the sizzling word, 2 the blast.
void DrawStuckWord();
// The flash of a curse over the whole view for a frame (gCurseFlash 1).
void DrawCurseFlash();
void DrawLetterboxBars();
void DrawDarkenSteps();
// Turns the 340 by 340 pixels at `pixels` (blue, green, red and a fourth byte
// each, 1,360 bytes a row) grey: each colour byte becomes
// (77 red + 151 green + 28 blue) / 256 and the fourth byte 0.
void ConvertToGreyscale(unsigned char* pixels);

// The 40 by 40 picture of a shot kind with the direction frame e: the
// gImages slot, the cell's top-left corner and its alpha (-1 opaque). The
// projectile and the frozen shot share it; kinds 413 and 417 (drawn apart
// by each) and kinds without a picture give false.
struct ShotPicture {
  int slot = 34;
  int left = 0;
  int top = 0;
  int alpha = -1;
};
bool FindShotPicture(int kind, int e, ShotPicture* out);
