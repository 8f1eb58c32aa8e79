/*
 * Defines the one menu state object that window loops and drawers share.
 */
#include "stage/menus_state.h"

MenuState gMenuState;
