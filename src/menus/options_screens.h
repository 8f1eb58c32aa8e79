// The options screens: the game speed, the message colours, the six action
// keys, the pad buttons, the window size, the mini-map colours and the
// communication mode. Each edits the live settings (run/live_settings.h,
// gFrameState.frameWaitMs, gFrameState.keyBindings, gFrameState.buttonBindings) and writes "00.dat" only where
// its screen says.
#pragma once

#include <cstdint>

#include "stage/menu_types.h"

void DrawOptionsMenu();
void DrawGameSpeedMenu();
void DrawMessageColourMenu();
void DrawScreenSizeMenu();
void DrawMapColourMenu();
void DrawKeyConfigMenu();
void DrawGamepadConfigMenu();

// The options list's loop (gMenuState.optionsMenuOpen 1 on entry): 1 when the player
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
// gMenuState.keyLabel; returns gMenuState.keyLabel.
const char* KeyCodeToLabel(int code);
