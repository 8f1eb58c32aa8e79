// DISC routines that later work fills in.
#include "discs/quick_heal.h"

// Filled in when the DISC activation handlers land.
void ActivateQuickHealCharge() {}
