// The windows of the menus and prompts the scene draws over the map.
#pragma once

// Draws the windows whose flags in gMenuState are set, later ones over
// earlier ones, with the wait mark, the floor's title card and the darkening
// between them (the scene calls it through gMenuSeams once a frame).
void DrawOpenWindows();
