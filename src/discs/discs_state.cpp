/*
 * Defines the one shared DiscState, its members starting from their defaults.
 */
#include "discs/discs_state.h"

#include "discs/item_effects.h"

DiscState gDiscState;
