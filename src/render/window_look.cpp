/*
 * Draws the parts of the small windows straight into the current target: a translucent picture for
 * the back, lines and pixels for the frame, and repeated text for weight. DrawWindow lays the back
 * first, since drawn later it would tint the frame, and the back's return to no blend keeps the
 * frame opaque.
 */
#include "render/window_look.h"

#include "kit/kit.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

constexpr int kWindowPictureSlot = 12;

}  // namespace

int WindowGreyColor() { return GetColor(150, 150, 150); }

int WindowTextColor(bool waiting) { return waiting ? WindowGreyColor() : gResourceState.colorWhite; }

void DrawWindowBack(int x, int y, int w, int h, int alpha) {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawRectGraph(x, y, 0, 0, w, h, gResourceState.images[kWindowPictureSlot], 0, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// With left 0 and right 10 the top line covers x 2 to 8, so the corner pixels at x 1 and 9, one
// row lower, join it diagonally to the sides.
void DrawWindowFrameOpenBottom(int left, int top, int right, int bottom, int color) {
  DrawLine(left + 2, top, right - 1, top, color);
  DrawLine(left, top + 2, left, bottom - 1, color);
  DrawLine(right, top + 2, right, bottom - 1, color);
  DrawPixel(left + 1, top + 1, color);
  DrawPixel(right - 1, top + 1, color);
  DrawPixel(left + 1, bottom - 1, color);
  DrawPixel(right - 1, bottom - 1, color);
}

void DrawWindowFrame(int left, int top, int right, int bottom, int color) {
  DrawWindowFrameOpenBottom(left, top, right, bottom, color);
  DrawLine(left + 2, bottom, right - 1, bottom, color);
}

void DrawWindow(int x, int y, int w, int h, int left, int top, int right, int bottom, int color) {
  DrawWindowBack(x, y, w, h);
  DrawWindowFrame(left, top, right, bottom, color);
}

void DrawBoldText(int x, int y, const char* text, int font, int color) {
  for (int dx = 0; dx < 3; ++dx) DrawStringToHandle(x + dx, y, text, color, font);
}

void DrawMenuCursor(int x, int y, int font, int color) { DrawBoldText(x, y, ">", font, color); }
