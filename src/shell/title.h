// The title screen and main menu, and the temporary music files it uses.
#pragma once

#include <cstdint>

// The title screen's state (0..13). Nothing resets it, so a return to the
// title resumes the screen it was left on.
constexpr int kTitleStates = 14;
extern int32_t gTitleState;
// The fade of the current state: an alpha 0..255 moved in steps of 10, or an
// index 0..5 into kTitleBrightness.
extern int32_t gTitleFade;
extern const int32_t kTitleBrightness[6];
// Frames of the intro (state 5); 0 until the title music has started.
extern int32_t gTitleIntroFrame;
// 0..500: the blink phase of the press-a-button text.
extern int32_t gTitleBlink;
// The main menu's entry 0..4.
extern int32_t gTitleMenuCursor;
// What the slot list is for.
constexpr uint8_t kSlotModePlay = 0;
constexpr uint8_t kSlotModeDelete = 1;
constexpr uint8_t kSlotModePuzzle = 2;
constexpr uint8_t kSlotModeNoPuzzles = 10;
extern uint8_t gTitleSlotMode;
// 1 while a deletion waits for the Y key.
extern int8_t gTitleDeleteAsk;
// The puzzle page: page from 1, row 1..10, the cursor's y (106 + 20 per row).
extern int32_t gPuzzlePage;
extern int32_t gPuzzleRow;
extern int32_t gPuzzleCursorY;
// The C library's generator has been seeded for the temporary-file prefixes.
extern bool gTempPrefixSeeded;
// Set when the title loop is left for play or a puzzle: the next title frame
// reads the slot summaries again, so slots made or changed meanwhile show.
extern uint8_t gTitleLeftForPlay;

// The puzzle mode's name: the third entry of the main menu and the title of
// the puzzle page.
extern const char kPuzzleModeName[];

// One frame of the title screen: the staged loading, the title pictures and
// the main menu. Draws into gCanvas; clears gTitleActive when play begins and
// sets gQuitRequested on quit.
void RunTitleScreen();
// Draws the main menu's page (also under the slot list), without the cursor.
void DrawMainMenu();
// Writes three random letters and a terminating zero into out.
void MakeTempPrefix(char* out);
// Makes a new empty file in the temporary folder and writes its path (at most
// 260 bytes) into path; 0, or -1 with path empty after a message box.
int CreateTempFile(char* path);
// Copies the program's "MIDI" resource of the given name into the file at
// gTempMusicPath: 0; -2 when the file cannot be written; -3 when there is no
// such resource (the temporary file is then removed and its path emptied).
int ExtractMidiResource(const char* name);
