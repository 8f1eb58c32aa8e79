// The title screen and main menu, and the temporary music files it uses.
#pragma once

// One frame of the title screen: the staged loading, the title pictures and
// the main menu. Draws into gCanvas; clears gTitleActive when play begins and
// sets gQuitRequested on quit.
void RunTitleScreen();
// Makes a new empty file in the temporary folder and writes its path (at most
// 260 bytes) into path; 0, or -1 with path empty.
int CreateTempFile(char* path);
