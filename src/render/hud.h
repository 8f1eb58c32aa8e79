// The status line, the HP bar, the message window, the bottom line and the
// floor title cards: the fixed parts of the play screen drawn over the map.
#pragma once

// The floor, level, HP and money at the top (nothing while gRenderState.hudHidden is 1).
void DrawStatusLine();
// The HP bar under the status line (nothing while gRenderState.hudHidden is 1).
void DrawHpBar();
// The message window at the bottom: its frame and lines 0..4 of
// gFrameState.messageLines, scrolled by gFrameState.messageScroll. While the status panels are open
// the window is closed instead (gFrameState.messageVisible and gFrameState.messageAge become 0).
void DrawMessageWindow();
// The line under the message window: a volume or music notice, else the
// title of the track playing.
void DrawBottomLine();
// One frame of the faded title card (while gRenderState.titleCardVisible is 1): the
// black fade for gRenderState.titleCardFrame 0..5, then the banner and floor number.
void DrawFloorTitleCardFaded();
// Draws the title card alone into the current target and presents it as one
// frame (without the scene).
void ShowFloorTitleCard();
// Lays the title card over the scene to fade through its 20 frames, counted
// from the start even when an earlier card was still counting (the hub's,
// say, when a game is loaded right after it was shown).
void StartTitleCardFade();

