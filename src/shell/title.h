// The title screen and main menu.
#pragma once

#include <cstdint>

#include "audio/temp_music.h"
#include "puzzle/puzzle_state.h"

// The title screen's state (0..13). Nothing resets it, so a return to the
// title resumes the screen it was left on.
constexpr int kTitleStates = 14;
extern const int32_t kTitleBrightness[6];
// What the slot list is for.
constexpr uint8_t kSlotModePlay = 0;
constexpr uint8_t kSlotModeDelete = 1;
constexpr uint8_t kSlotModePuzzle = 2;
constexpr uint8_t kSlotModeNoPuzzles = 10;

// The puzzle mode's name: the third entry of the main menu and the title of
// the puzzle page.
extern const char kPuzzleModeName[];

// One frame of the title screen: the staged loading, the title pictures and
// the main menu. Draws into gResourceState.canvas; clears gRunState.titleActive when play begins and
// sets gRunState.quitRequested on quit.
void RunTitleScreen();
// Draws the main menu's page (also under the slot list), without the cursor.
void DrawMainMenu();
