#include "effects/action_overlays.h"

uint8_t gPlaneShotFxMode = 0;
uint8_t gPlaneFxPhase = 0;
