#include "effects/effects_state.h"

int32_t gOverlaySelector = 0;
int32_t gHitFxFront = 0;
int32_t gTimeStopFxStep = 0;
int32_t gMagnetFxStepA = 0;
int32_t gMagnetFxStepB = 0;
int32_t gMagnetFxPicture = 0;
int32_t gMagnetFxSide = 0;
int32_t gMagnetFxStepC = 0;
int32_t gMagnetFxStepD = 0;
uint8_t gHeroRiseShown = 0;
uint8_t gSplashFxStep = 0;
uint8_t gStairsFxStep = 0;
