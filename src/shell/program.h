// Program entry, start-up, the two main loops and the program states.
#pragma once

#include <cstdint>

// The game's entry: start-up, then the title loop and the play loop. 0 on
// quit, on a closed window and when the processor check fails; -1 when the
// kit cannot start. A data set that cannot be read ends the program with
// kDataUnreadableStatus (EndProgramDataUnreadable).
int WinMain();

// Program states of the play loop.
constexpr int32_t kStateOpenSlot = 0;   // open the chosen save slot
constexpr int32_t kStatePlay = 99;      // in play
constexpr int32_t kStateLeavePlay = 98; // leave play for the title screen

extern int32_t gProgramState;
extern uint8_t gTitleActive;    // 1 while the title loop runs
extern uint8_t gQuitRequested;  // set by the title screen's quit entry
extern uint8_t gSaveSlot;       // the chosen slot, 1..3
extern uint8_t gTurnTaken;      // the hero's action used up the turn
extern int32_t gCanvas;         // the 340 by 340 off-screen canvas
extern int32_t gSaveHeadSize;   // 832
alignas(16) extern unsigned char gScrambledBlock[40];
// The DirectMusic objects of the original program; never made here (music
// goes through the command interface or the kit's player).
extern void* gDmLoader;
extern void* gDmPerformance;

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
// Opens the chosen slot (program state 0): resumes its game when its file
// exists, else begins a new game.
void OpenChosenSlot();
// The processor's MMX, SSE or SSE2 support.
bool CheckCpuSimdSupport();
int InitDirectMusic();
int ReleaseDirectMusic();
// The last exit handler: temporary files, heap blocks, masks, the kit.
void ShutdownGame();

// Test seams. The defaults are the C library's atexit and exit and the real
// steps; tests replace them to record exit handlers, survive a closed
// window inside a modal loop and drive the loops. trace, when set, receives
// the name of each start-up step and each call the loops and the slot
// opening make into other subsystems.
struct ShellSeams {
  int (*registerExitHandler)(void (*handler)());
  void (*exitProgram)(int code);
  void (*titleStep)();
  void (*playStep)();
  void (*worldTurn)();
  void (*openingScene)();
  void (*trace)(const char* step);
};
extern ShellSeams gShellSeams;
// Puts the default seams back.
void ResetShellSeams();
void ShellTrace(const char* step);
