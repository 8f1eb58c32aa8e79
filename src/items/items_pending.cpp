// Item routines that later work fills in.
#include "items/equipment.h"
#include "items/item_names.h"
#include "items/thrown_hits.h"

// Filled in when equipment lands.
void RecomputeEquipmentEffects() {}
// Filled in when the names and identification land.
void ShuffleUnidentifiedNames() {}

// Filled in when the thrown-item hits land.
void ResolveThrownItemHit() {}
