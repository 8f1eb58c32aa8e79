// The options screens.
#pragma once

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
