// Program entry, start-up, the two main loops and the program states.
#pragma once

#include <cstdint>

#include "archive/unscramble40.h"  // gArchiveState.scrambledBlock
#include "run/run_state.h"

// The game's entry: start-up, then the title loop and the play loop. 0 on
// quit, on a closed window and when the processor check fails; -1 when the
// kit cannot start. A data set that cannot be read ends the program with
// kDataUnreadableStatus (EndProgramDataUnreadable).
int WinMain();

// One message pump and screen clear; -1 when the window has closed, else
// reads the input (or clears it while inactive) and returns 0.
int PollMessagesAndInput();
// Continues the chosen slot's game once its file was found.
void ResumeSavedGame();
// Stops the music, clears the dungeon-finished flag and leaves play (98).
void ReturnToTitle();
// Starts a new game in the chosen slot: all slot-wide state cleared, the
// floor cleared, the appearance names dealt, the small map laid, the music
// stopped, the opening scene, the hub floor.
void BeginNewGame();
// Opens the chosen slot (program state 0): puts away any scene's picture,
// then resumes its game when its file exists, else begins a new game.
void OpenChosenSlot();
// The processor's MMX, SSE or SSE2 support.
bool CheckCpuSimdSupport();
int InitDirectMusic();
int ReleaseDirectMusic();
// The last exit handler: temporary files, heap blocks, masks, the kit.
void ShutdownGame();
