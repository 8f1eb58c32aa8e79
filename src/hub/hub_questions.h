// The hub's questions and the refusals and offers that go with them.
#pragma once

// The refusal of the dungeon entries that admit no items: the line, held
// for 10 frames.
void ShowCannotTakeItemsMessage();

// The hub's two places: into the bar, and back into the hotel. A fade, the
// nine fixed characters back on their cells, the place's picture, report and
// track, and the hero on the place's entrance.
void EnterBar();
void ReturnToHotel();
// The discard hole's question answered yes: every carried item that is not
// worn goes into the hole, its kind's price feeding the storage creature;
// the pocket room grows by the new total (and is rebuilt once).
void DumpAllItemsIntoZipper();
// The very start of a new game (called by the opening scene): the hub with
// the hero hidden on (29, 10) and the four characters of the opening in
// monster slots 1 to 4.
void SetUpHubArrival();
// Floor 19 of dungeon 5: the jailer's voice offers the way back to floor 1
// (accepting sets gHeroState.floor to 0 and gFloorState.jailerReturnTaken to 1).
void OfferJailerReturn();
