#include "menus/menus_state.h"

MenuState gMenuState;
