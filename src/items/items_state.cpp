/*
 * Defines the one shared item state, built from its member defaults.
 */
#include "items/items_state.h"

ItemState gItemState;
