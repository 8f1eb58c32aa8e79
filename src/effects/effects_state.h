// Triggers of the action overlay that play code sets and the overlay drawers
// read: a caller sets the selector and a trigger (a frame counter), presents
// frames while stepping the trigger, then clears both.
#pragma once

#include <cstdint>

// 0 no overlay, 1 the effect rows, 2 the alternative drawer, 3 the
// single-cell fade drawer.
extern int32_t gOverlaySelector;
// 1 while a blow or a trap acting on the hero is shown (hit effect in front).
extern int32_t gHitFxFront;
// The time-stop banner, 1..20.
extern int32_t gTimeStopFxStep;
// The magnet pull: a blade flying in from below (A), a pulled object (B) with
// its picture 1..5 and the side 0..2 it comes from, a car falling (C), the
// pincer closing (D).
extern int32_t gMagnetFxStepA;
extern int32_t gMagnetFxStepB;
extern int32_t gMagnetFxPicture;
extern int32_t gMagnetFxSide;
extern int32_t gMagnetFxStepC;
extern int32_t gMagnetFxStepD;
// The lifted hero drawn at gHeroLiftPx (the warp's lift-off and landing).
extern uint8_t gHeroRiseShown;
// The warning blots of a guarded floor, 1..40.
extern uint8_t gSplashFxStep;
// The reversed-stairs picture, 1..20.
extern uint8_t gStairsFxStep;
