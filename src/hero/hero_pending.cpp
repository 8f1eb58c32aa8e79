// Hero routines that later work fills in.
#include "hero/turn_cycle.h"

// Filled in when the hero's command step lands.
void StepPlayFrame() {}
// Filled in when the world turn lands.
void RunWorldTurn() {}
