/*
 * Defines the one effect state object that the overlay code shares.
 */
#include "effects/effects_state.h"

EffectState gEffectState;
