// The hero's death: the fall with its lines, the game-over screen that ends
// the run, and the revival by the time-rewinding ability.
//
// RunHeroDeath (hero_commands.h) plays the fall and runs the game-over
// screen, or revives the hero when ability 395 is active and he did not give
// up. The game-over screen ends the run in the hub (the hub set up again), in
// a dungeon (the run recorded, then the hub) or after a finished dungeon (the
// title). It then sets gFrameState.runEnded, so every loop and turn that led to the
// death unwinds without acting on the reset world.
#pragma once

// Waits for the confirm or command button under the game-over banner, then
// puts the fall's pictures away (the banner down, the hero drawn again) and
// ends the run as above. Does not return into the turn: gFrameState.runEnded is set. A
// window closed meanwhile ends the program: the pictures are put away and
// nothing of the run's end runs.
void RunGameOverScreen();
// Revives the fallen hero on the spot: a blast round him, his HP, spirit and
// state restored, 151 floor turns given back, the revival DISC used up.
void ReviveByTimeRewind();
