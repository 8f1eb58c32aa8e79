// The options screens.
#pragma once

void DrawOptionsMenu();
void DrawGameSpeedMenu();
void DrawMessageColourMenu();
void DrawScreenSizeMenu();
void DrawMapColourMenu();
void DrawKeyConfigMenu();
void DrawGamepadConfigMenu();
