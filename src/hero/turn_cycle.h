// The hero's per-frame command step and the world turn that follows an action.
#pragma once

// One frame of play: forced events, held states and one command from the
// logical buttons; sets gRunState.turnTaken when the action used up the turn.
void StepPlayFrame();
// The world turn after a hero action.
void RunWorldTurn();

// After the hero's cell changed: the hero-cell mark, the room, the automap,
// the items seen, the stairs knowledge and the exit the hero used.
void UpdateAfterHeroMove();
// Marks the hero's room and its border seen on the automap.
void RevealRoomOnAutomap();
// Marks the floor items in the hero's room or next to him seen.
void MarkNearbyItemsSeen();
// The shopkeeper in the hero's room greets him (once per frame).
void WelcomeToRestaurant();
