// Item routines that later work fills in.
#include "discs/item_effects.h"
#include "items/chosen_items.h"
#include "items/item_commands.h"
#include "items/items_state.h"
#include "menus/menus_state.h"  // up: closes the item windows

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

// Filled in when the pressable items land.
void PressSelectedItem() {}
// Filled in when the storage room and the bubble land.
void OpenSendItemMenu() {}
// Filled in when the storage room and the bubble land.
void OpenBubbleStoreMenu() {}
// Filled in when the storage room and the bubble land.
void TakeItemFromBubble() {}
// Filled in when the terminal services land.
void PlayCountdownFlash() {}
