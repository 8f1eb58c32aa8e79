// The DISC workshop steps the item list hands the chosen item to: the
// synthesis base and material, feeding food to the eating DISC, and the
// ability to erase with its screen.
#pragma once

#include <cstdint>

// The highlighted item becomes the synthesis base (the list goes on, now
// asking for the material).
void SelectSynthesisBase();
// Each returns 1 when the list is to go on (a refusal), another value when
// the choice is done.
int SynthesizeDiscs();
int FeedFoodToEatingDisc();
int SelectAbilityToErase();
// The erase screen over the described DISC (gAbilityEraseMenuOpen 1);
// returns 1 when the player backed out.
int RunAbilityEraseMenu();

// The erase screen: the kind of the DISC whose ability is erased and the y of
// its cursor.
extern int32_t gEraseDiscKind;
extern int32_t gEraseCursorY;
