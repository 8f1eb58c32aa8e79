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
