// The turn's cycle: the per-frame command step and the world turn that
// follows an action. The shell's loop calls them through its seams
// (gShellSeams.playStep, gShellSeams.worldTurn).
#pragma once

// One frame of play: forced events, held states and one command from the
// logical buttons; sets gRunState.turnTaken when the action used up the turn.
void StepPlayFrame();
// The world turn after a hero action.
void RunWorldTurn();
