// Pictures for the cells the overlay drawers read that no other picture of a
// sheet fills: each builder calls FillOverlayCells last, and a cell that is
// still empty gets a ring, a spark or a column of light of its own colour.
#include "sheets.h"

#include <vector>

#include "art.h"
#include "overlay_cells.h"

namespace standin {

namespace {

// The cells, by slot (11 stands for both DISC figure sheets, 11 and 1).
const std::vector<OverlayCell>& OverlayCells() {
  static const std::vector<OverlayCell> cells = [] {
    std::vector<OverlayCell> c;
    auto strip = [&c](int slot, int x0, int y, int step, int n, int w = 40, int h = 40) {
      for (int i = 0; i < n; ++i) c.push_back({slot, x0 + step * i, y, w, h});
    };
    // The iron ball's chain and ball; the roller's eight fragments.
    c.push_back({34, 680, 1320, 40, 40});
    c.push_back({34, 1000, 1320, 40, 40});
    strip(34, 320, 600, 40, 8);
    // Glows, the guard glow's two cells, the synthesis and whisper glows.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1080, 640}, {1040, 640}, {1000, 2600}, {1040, 2600},
                                                        {1200, 320}, {1240, 160}, {1000, 600}, {1120, 600}})
      c.push_back({11, x, y, 40, 40});
    strip(11, 0, 2440, 40, 3);
    // The hole, the screen tint and the black painting's figure.
    strip(14, 600, 40, 40, 3);
    c.push_back({14, 0, 440, 40, 40});
    strip(14, 400, 640, 40, 8);
    // The shrinking monster, the signboard, the iron ball.
    strip(9, 400, 0, 40, 10);
    c.push_back({9, 120, 0, 40, 40});
    c.push_back({9, 440, 160, 40, 40});
    // The signboard, the three pages, the face pictures, the draining
    // picture, the curse mark and the monster pictures B to D.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1160, 1200}, {1320, 240}, {1200, 80}, {1280, 160}, {840, 120}})
      c.push_back({3, x, y, 40, 40});
    strip(3, 880, 1280, 40, 4);
    strip(3, 1160, 800, 50, 8, 50, 50);
    strip(3, 640, 480, 40, 3);
    strip(3, 720, 320, 40, 6);
    // The warning blots and the light column.
    c.push_back({8, 400, 1040, 80, 80});
    c.push_back({8, 400, 1120, 80, 80});
    c.push_back({8, 480, 1040, 80, 80});
    strip(8, 0, 480, 40, 3, 40, 280);
    // The stairs picture.
    c.push_back({17, 320, 1080, 150, 120});
    AddEffectRowEndCells(c);
    return c;
  }();
  return cells;
}

}  // namespace

bool IsBareCell(const Image& img, int x, int y, int w, int h) {
  int drawn = 0;
  for (int j = y; j < y + h && j < img.h; ++j)
    for (int i = x; i < x + w && i < img.w; ++i) drawn += GetPixel(img, i, j) != kKey;
  return drawn <= w * h / 20;
}

void FillOverlayCells(Image& img, int slot) {
  PaintStoryPictures(img, slot == 1 ? 11 : slot);
  PaintEffectRowEndPictures(img, slot);
  const int wanted = slot == 1 ? 11 : slot;
  int n = 0;
  for (const OverlayCell& c : OverlayCells()) {
    if (c.slot != wanted) continue;
    ++n;
    if (!IsBareCell(img, c.x, c.y, c.w, c.h)) continue;
    const Rgb colour = MakeRgb(80 + (n * 53) % 170, 80 + (n * 97) % 170, 80 + (n * 31) % 170);
    if (c.h > 2 * c.w) {
      for (int j = 0; j < c.h; ++j)
        FillRect(img, c.x + 8, c.y + j, c.w - 16, 1, Mix(colour, kWhite, static_cast<double>(j) / c.h));
      FrameRect(img, c.x + 6, c.y, c.w - 12, c.h, kNearBlack);
    } else if (c.w == 40 && c.h == 40) {
      DrawSpark(img, c.x, c.y, n % 5, colour);
      DrawRing(img, c.x, c.y, 40, 40, n, Mix(colour, kWhite, 0.3));
    } else {
      DrawRing(img, c.x, c.y, c.w, c.h, n, colour);
      DrawRing(img, c.x + c.w / 4, c.y + c.h / 4, c.w / 2, c.h / 2, n + 2, Mix(colour, kWhite, 0.4));
    }
  }
  FillEffectRowCells(img, slot);
}

}  // namespace standin
