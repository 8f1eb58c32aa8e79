// Item routines that later work fills in.
#include "items/container_breaks.h"
#include "items/equipment.h"
#include "items/thrown_hits.h"
#include "items/item_commands.h"

// Filled in when equipment lands.
void RecomputeEquipmentEffects() {}

// Filled in when the thrown-item hits land.
void ResolveThrownItemHit() {}
// Filled in when breaking containers lands.
void BreakCarriedContainer() {}
// Filled in when the item action lands.
void UseOrEquipSelectedItem() {}
// Filled in when the pressable items land.
void PressSelectedItem() {}
// Filled in when the item list and command menus land.
int BuildItemCommandList() { return 0; }
// Filled in when the item list and command menus land.
void RunItemListMenu() {}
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
