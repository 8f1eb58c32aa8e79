// The look shared by the game's small windows (menus, prompts, item windows).
//
// A window is given by its background rectangle (x, y, w, h) and its frame
// (left, top, right, bottom):
// - the background is the top-left w by h of image slot 12 (the blue window
//   picture) laid at (x, y) at alpha 100 of 255;
// - the frame is four 1-pixel lines, top from (left+2, top) to (right-1, top),
//   bottom likewise on `bottom`, left from (left, top+2) to (left, bottom-1),
//   right likewise on `right` (each line's end point is not drawn), and the
//   four corner pixels (left+1, top+1), (right-1, top+1), (left+1, bottom-1),
//   (right-1, bottom-1), which round the corners off;
// - the frame and the text are white, or grey (150, 150, 150) while the
//   window waits under a sub-window it opened;
// - the selection cursor is ">" drawn three times, at x, x+1 and x+2, which
//   makes it bold.
// Every routine draws into the current target at the current blend, except
// the background, which sets its own alpha and leaves the blend at none.
#pragma once

// The grey of a window waiting under an open sub-window.
int WindowGreyColor();
// White, or the waiting grey.
int WindowTextColor(bool waiting);

// The background alone (a few windows lay it at another alpha).
void DrawWindowBack(int x, int y, int w, int h, int alpha = 100);
// The frame alone, in `color`, at the current blend.
void DrawWindowFrame(int left, int top, int right, int bottom, int color);
// The frame without its bottom line, for windows whose bottom is drawn in
// pieces around a mark.
void DrawWindowFrameOpenBottom(int left, int top, int right, int bottom, int color);
// Background, then frame.
void DrawWindow(int x, int y, int w, int h, int left, int top, int right, int bottom, int color);
// The ">" cursor in `font` with its top-left at (x, y).
void DrawMenuCursor(int x, int y, int font, int color);
// Any mark drawn bold in the cursor's way (three times, one pixel apart).
void DrawBoldText(int x, int y, const char* text, int font, int color);
