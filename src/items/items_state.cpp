#include "items/items_state.h"

uint8_t gAbilityActive[kAbilityKinds] = {};
