// State of the monsters' binding spells.
#pragma once

#include <cstdint>

// The slot of the monster whose bind, ageing or charm is being shown.
extern int32_t gBinderSlot;
