// The one-purpose overlays drawn over the map besides the effect rows: the
// letterbox bars, the darkening steps, the zoom, the greyscale conversion of
// the time-stop passes, the hit sparkle, the hero's swing, the launch flash,
// the thrown item and its flash, the projectile and the removed-monster flash.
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
void DrawSpecialShotEffect();
void DrawLetterboxBars();
void DrawDarkenSteps();
// Turns the 340 by 340 pixels at `pixels` (blue, green, red and a fourth byte
// each, 1,360 bytes a row) grey: each colour byte becomes
// (77 red + 151 green + 28 blue) / 256 and the fourth byte 0.
void ConvertToGreyscale(unsigned char* pixels);
