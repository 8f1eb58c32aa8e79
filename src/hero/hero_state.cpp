#include "hero/hero_state.h"

int32_t gArea = 0;
int32_t gFloor = 0;
