// DISC routines that later work fills in.
#include "discs/item_effects.h"
#include "discs/quick_heal.h"
#include "discs/workshop.h"
#include "menus/menus_state.h"  // up: closes the erase screen

// Filled in when the DISC activation handlers land.
void ActivateQuickHealCharge() {}
// Filled in when the item-use handlers land.
void UseSelectedItem(int) {}
// Filled in when the DISC activation handlers land.
void ActivateSelectedDisc() {}
// Filled in when the DISC workshop lands; until then a chosen item is refused
// and the list goes on (cancel drops the choice).
void SelectSynthesisBase() {}
int SynthesizeDiscs() { return 1; }
int FeedFoodToEatingDisc() { return 1; }
int SelectAbilityToErase() { return 1; }
// Filled in when the DISC workshop lands; until then the screen closes at once,
// as when the player backs out.
int RunAbilityEraseMenu() {
  gAbilityEraseMenuOpen = 0;
  return 1;
}
