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

int32_t gGuardFxStep = 0;
int32_t gReflectFxStep = 0;
int32_t gSunFxStep = 0;
int32_t gAuraFxStep = 0;
int32_t gAuraFxKind = 0;
int32_t gSplitFxStep = 0;
int32_t gSpawnSlideFxStep = 0;
int32_t gSlideFxKind = 0;
int32_t gSlideFxDir = 0;
int32_t gSlideFxSpeed = 0;
int32_t gSlideFxCol = 0;
int32_t gSlideFxRow = 0;
int32_t gSlideFxOffsetX = 0;
int32_t gSlideFxOffsetY = 0;
int32_t gKnockHeroFxStep = 0;
int32_t gAbilityActionFxStep = 0;
int32_t gSparkFxStep = 0;
int32_t gSparkFxX = 0;
int32_t gSparkFxY = 0;
int32_t gWorldTurnFxStep = 0;
