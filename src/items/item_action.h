// The item action (UseOrEquipSelectedItem, declared in items/item_commands.h)
// and the bag flags it keeps.
#pragma once

#include <cstdint>

// Sets gItemState.carriesKind716: 1 when the bag, up to its first empty slot, or the
// first ten records of a carried container hold an item of kind 716.
void RefreshContainerFlags();
