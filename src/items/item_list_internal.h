// Helpers the item list, its command window and the description share.
#pragma once

#include "items/items_state.h"

namespace item_list {

// The record the list has highlighted: bag slot gItemState.selItemSlot (0 the work
// copy of the item underfoot) or record gItemState.selItemSlot of the open container;
// null when the selection names none.
const ItemRecord* HighlightedRecord();

// One frame of a modal loop: the scene presented, then the message pump and
// the input. False when the loop must end (the window closed or the run
// ended).
bool NextFrame();
// A cursor move: sound 100 and two more frames.
void CursorMoved();
// Every pending choice of the list dropped, with the underfoot and
// container marks, the rebuild request and the erase screen's flag.
void DropChoices();
// Any choice of the pending-choice table set.
bool AnyChoicePending();
// A choice that keeps the list off the page of the item underfoot.
bool PageThreeBlocked();

}  // namespace item_list
