// The options screens: the game speed, the message colours, the six action
// keys, the pad buttons, the window size, the mini-map colours and the
// communication mode. Each edits the live settings (run/live_settings.h,
// gFrameWaitMs, gKeyBindings, gButtonBindings) and writes "00.dat" only where
// its screen says.
#pragma once

#include <cstdint>

// The options list: its row 0..6 (kept between visits).
extern uint8_t gOptionsRow;
// The game speed's row 0..4 (17, 22, 30, 40, 50 ms).
extern uint8_t gSpeedIndex;
// The message-colour screen's row 0..8 (kept between visits).
extern int8_t gMessageColorRow;
// The map-colour screen's row 0..3, and 1 while its transparency choice is
// open.
extern uint8_t gMapColorRow;
extern uint8_t gMapTransparencyOpen;
// The window size offered: 0 340 by 340, 1 680 by 680.
extern uint8_t gScreenSizeChoice;
// The key screen's row 1..8 and the pad screen's row 1..9.
extern int8_t gKeyConfigRow;
extern int32_t gPadConfigRow;
// The custom colours of the map-colour and the message-colour choosers, kept
// while the program runs.
extern int32_t gMapCustomColors[16];
extern int32_t gMessageCustomColors[16];
// The label KeyCodeToLabel made last.
constexpr int kKeyLabelBytes = 15;
extern char gKeyLabel[kKeyLabelBytes];

void DrawOptionsMenu();
void DrawGameSpeedMenu();
void DrawMessageColourMenu();
void DrawScreenSizeMenu();
void DrawMapColourMenu();
void DrawKeyConfigMenu();
void DrawGamepadConfigMenu();

// The options list's loop (gOptionsMenuOpen 1 on entry): 1 when the player
// left it with cancel, 0 when the communication mode was started (the system
// menu is then closed too).
int RunOptionsMenu();
// The sub-screens (their flags set on entry); each returns to the list.
void RunGameSpeedOption();
void RunMessageColorOption();
void RunKeyAssignOption();
void RunPadButtonOption();
void RunScreenSizeOption();
void RunMapColorOption();
void RunMapTransparencyChoice();
// One pass of the pad screen's capture on its row: the first pad button 4..29
// held becomes the row's button; any other logical button on it (the
// directions and quick use included) takes the row's previous button.
void CapturePadButton();
// One pass of the key screen's capture on its row 1..6; see the screen.
void CaptureActionKey();
// The label of a key code ("[ Z ]", "[****]" for keys without one) into
// gKeyLabel; returns gKeyLabel.
const char* KeyCodeToLabel(int code);
