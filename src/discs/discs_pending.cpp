// DISC routines that later work fills in.
#include "discs/disc_handlers.h"
#include "discs/item_effects.h"
#include "discs/item_use_handlers.h"

// The activation handlers: until their kinds land, activating one of them
// pays nothing and takes no turn, as DoNothing.
// Filled in when the defence DISCs land.
