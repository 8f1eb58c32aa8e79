// The item commands the play frame and the world turn call: picking up and
// showing the item underfoot, throwing, the disguised item, the item action,
// pressing, and the item list with its command window.
#pragma once

// Picks up the item on the hero's cell.
void PickUpItemUnderfoot();
// Shows the item on the hero's cell without picking it up.
void ShowItemUnderfoot();
// Throws the selected item along the hero's facing.
void ThrowSelectedItem();
// The disguised monster of floor record `index` wakes (the step onto it was
// taken back).
void TriggerDisguisedItem(int index);
// Uses, eats, reads or equips the selected item (gItemState.equipMode the role).
void UseOrEquipSelectedItem();
// Presses the selected pressable container.
void PressSelectedItem();
// Builds the command window of the selected item (gItemState.itemCommandStage 1, the
// cursor on its first row and gItemState.itemCommand 1, or 10 on the page of the item
// underfoot, set by the caller) and runs it: 1 when the player backed out to
// the list, 0 when a command ran.
int BuildItemCommandList();
// The item list as a modal loop, from the page, cursor, slot and source the
// caller set (an empty bag shows "道具をひとつも持っていないぞ" instead).
void RunItemListMenu();
// The yes-answers of the storage courier's and the bubble's questions: the
// bag list in send-to-storage or store-in-bubble mode, and the bubble's item
// back into the bag.
void OpenSendItemMenu();
void OpenBubbleStoreMenu();
void TakeItemFromBubble();
// The terminal switching off: sound 211 and its pictures, then the message
// window hidden.
void PlayCountdownFlash();
