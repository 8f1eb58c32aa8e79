// The hub's questions and the refusals and offers that go with them.
#pragma once

// The refusal of the dungeon entries that admit no items.
void ShowCannotTakeItemsMessage();
// Floor 19 of dungeon 5: the jailer's voice offers the way back to floor 1
// (accepting sets gFloor to 0 and gJailerReturnTaken to 1).
void OfferJailerReturn();
