// Item routines that later work fills in.
#include "items/chosen_items.h"
#include "items/item_commands.h"
