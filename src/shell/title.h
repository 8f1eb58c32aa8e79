// The title screen and main menu.
#pragma once

#include <cstdint>

#include "audio/temp_music.h"
#include "puzzle/puzzle_state.h"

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
