#include "monsters/monsters_state.h"

uint8_t gThiefAlarm = 0;
