// The item action and the bag flags it keeps.
#pragma once

// Sets gCarriesKind716: 1 when the bag, up to its first empty slot, or the
// first ten records of a carried container hold an item of kind 716.
void RefreshContainerFlags();
