// Item routines that later work fills in.
#include "discs/item_effects.h"
#include "items/chosen_items.h"
#include "items/container_breaks.h"
#include "items/containers.h"
#include "items/equipment.h"
#include "items/item_commands.h"
#include "items/items_state.h"
#include "items/thrown_hits.h"
#include "menus/menus_state.h"  // up: closes the item windows

// Filled in when equipment lands.
void RecomputeEquipmentEffects() {}
// Filled in when equipment lands; until then equipping only sets the role's
// mask bit (no bonus, no worn kind).
void SetEquipStateForMode() {}
// Filled in when equipment lands.
void ShowDiscResonanceMessage() {}

// Filled in when the containers land; until then the command closes the item
// windows and nothing happens.
int OpenSelectedContainer() { return 0; }
void OpenContainerContentsWindow() {}
void TakeItemOutOfContainer() {}
void PutDownContainedItem() {}
// Filled in when the containers land; until then the item windows close, as
// after a refused put-in.
void PutItemIntoContainer() {
  gInventoryWindowOpen = 0;
  gPutInSelect = 0;
}
// Filled in when the containers land.
void ShowBagFullMessage() {}

// Filled in when the chosen-item effects land; until then a chosen item is
// refused and the list goes on (cancel drops the choice).
int IdentifyChosenItem() { return 1; }
int SmashChosenItem() { return 1; }
int UncurseChosenItem() { return 1; }
int CurseChosenItem() { return 1; }
int ResearchChosenDisc() { return 1; }
// Filled in when the naming screen lands; until then the command window
// stays open, as after the screen.
int RunItemNamingScreen() { return 1; }
// Filled in when the storage room and the bubble land; until then a chosen
// item is refused and the list goes on (cancel drops the choice).
int SendItemByMessenger() { return 1; }
int StoreItemInBubble() { return 1; }
int SendItemToStorage() { return 1; }
// Filled in when the storage room and the bubble land; the item windows are
// already closed.
void CheckCannotDiscard() {}
// Filled in when the wish granter and retiring land; until then the request
// is dropped.
void RunWishMenu() { gWishPending = 0; }
void RetireRun() { gRetireRequest = 0; }

// Filled in when the thrown-item hits land.
void ResolveThrownItemHit() {}
// Filled in when breaking containers lands.
void BreakCarriedContainer() {}
// Filled in when the pressable items land.
void PressSelectedItem() {}
// Filled in when the thrown-item hits land.
void ComputeThrownItemDamage() {}
// Filled in when the storage room and the bubble land.
void OpenSendItemMenu() {}
// Filled in when the storage room and the bubble land.
void OpenBubbleStoreMenu() {}
// Filled in when the storage room and the bubble land.
void TakeItemFromBubble() {}
// Filled in when the terminal services land.
void PlayCountdownFlash() {}
