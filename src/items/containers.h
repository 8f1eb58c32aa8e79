// The container commands of the item command window: putting an item in,
// looking inside, taking an item out, putting down an item from inside; and
// the refusal when the bag is full.
#pragma once

// The put-in command on the container in bag slot gSelItemSlot (kinds 850 to
// 859 are pressed instead); non-zero when the bag list now asks for the item
// to put in (the list goes on).
int OpenSelectedContainer();
// The look-inside command: the contents of the container in bag slot
// gSelItemSlot listed by a nested run of the item list.
void OpenContainerContentsWindow();
// Puts bag slot gSelItemSlot (the item underfoot with gPutInFromUnderfoot 1)
// into the open container.
void PutItemIntoContainer();
// Moves record gSelItemSlot of the open container into the bag.
void TakeItemOutOfContainer();
// Places record gSelItemSlot of the open container on the floor.
void PutDownContainedItem();
// The refusal of the item commands when the bag holds 20 items.
void ShowBagFullMessage();
