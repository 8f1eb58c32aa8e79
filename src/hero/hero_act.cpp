#include "hero/hero_act.h"
void ActInFacingDirection() {}
