/*
 * Defines the one effect record that play code and drawers share.
 */
#include "stage/effects_state.h"

EffectState gEffectState;
