// Set-up shared by the status line, message window, title card, darkness and
// mini-map tests: the scene world of the scene tests plus the screens,
// sheets, fonts (the kit's built-in test face), colours and masks these
// drawers use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/scene_fixture.h"

namespace hudtest {

using scenetest::Point;

// Colours of the test set-up (0xRRGGBB).
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kNearBlack = 0x010101;
constexpr uint32_t kLightBlue = 0x5FA0C8;
// The window background (slot 12) and the tint picture (slot 19).
constexpr uint32_t kWindowBack = 0x0000C8;
constexpr uint32_t kTint = 0xC83CA0;
// The black area of the system sheet (slot 8) is visible black.
constexpr uint32_t kSystemBlack = kNearBlack;

// The banner sheet (slot 34) of the tests: every 20 by 40 block (bx, by) is
// solid BannerColour(bx, by), so a pixel tells which block landed there.
uint32_t BannerColour(int bx, int by);
// The colour a screen point shows when the sheet point (sx, sy) landed there.
inline uint32_t BannerAt(int sx, int sy) { return BannerColour(sx / 20, sy / 40); }

// Fills the whole of an image with one colour.
void Fill(int handle, uint32_t rgb);

// Whether every pixel of an image is the colour.
bool AllOf(int handle, uint32_t rgb);

// Ink of one colour in a box [x0, x1) x [y0, y1) of an image: the leftmost
// and rightmost columns holding it (-1 when none).
struct Ink {
  int left = -1;
  int right = -1;
};
Ink FindInk(int handle, uint32_t rgb, int x0, int y0, int x1, int y1);

// Draws `text` with the font onto a black scratch screen at (x, y) and says
// whether the band [y, y + height) of `handle` matches it pixel for pixel
// (over the whole width).
bool ShowsText(int handle, int x, int y, int height, const char* text, uint32_t rgb, int font, int edgeRgb = 0);

class HudTest : public scenetest::SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  // The globals these tests change, as they were before, put back after.
  std::vector<std::pair<void*, std::vector<unsigned char>>> saved_;
};

}  // namespace hudtest
