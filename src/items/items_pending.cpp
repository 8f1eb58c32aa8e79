// Item routines that later work fills in.
#include "items/equipment.h"

// Filled in when equipment lands.
void RecomputeEquipmentEffects() {}
