// The windows of the menus and prompts the scene draws over the map, later
// ones over earlier ones, those whose flags in gMenuState are set.
#pragma once

// The windows of play: the bag, the prompts, the command and system windows,
// the records and collections, the condition list, the item and companion
// panels, with the wait mark among them.
void DrawPlayWindows();
// The settings screens and the peer list, drawn over the floor's title card
// and the darkening.
void DrawSettingsWindows();
