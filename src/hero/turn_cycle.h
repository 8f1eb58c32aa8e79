// The hero's per-frame command step and the world turn that follows an action.
#pragma once

// One frame of play: forced events, held states and one command from the
// logical buttons; sets gTurnTaken when the action used up the turn.
void StepPlayFrame();
// The world turn after a hero action.
void RunWorldTurn();
