// Identification of item kinds and the appearance names of unidentified kinds.
#pragma once

// Forgets every identified kind except those of the carried items: the bag's
// items and the first ten records of each carried container become
// identified and their kinds known. Returns how many items that is.
int ResetIdentificationToCarried();
// Deals new shuffled appearance names to the unidentified kinds.
void ShuffleUnidentifiedNames();
// Builds the display name of the selected item (from the mirror globals)
// into gSelItemName.
void FormatSelectedItemName();
