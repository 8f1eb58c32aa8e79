/*
 * Runs tables of drawing cases and checks the source rectangles that row entries read. In both
 * table runners each case is cleaned, armed and drawn in that order, so clean must reset whatever
 * the arms set. The rectangle helpers work as a pair: one appends rectangles computed from the
 * entries, the other finds each one's sheet by slot and counts its picture pixels.
 */
#include "effects/overlay_cases.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/kit.h"

namespace figtest {

void ExpectPieces(const std::vector<PiecesCase>& cases, const std::function<void()>& clean,
                  const std::function<void()>& draw) {
  for (const PiecesCase& c : cases) {
    SCOPED_TRACE(c.name);
    clean();
    c.arm();
    draw();
    EXPECT_EQ(DrawnPieces(), Sorted(c.want));
  }
}

void ExpectAlphas(const std::vector<AlphaCase>& cases, const std::function<void()>& clean,
                  const std::function<void()>& draw) {
  for (const AlphaCase& c : cases) {
    SCOPED_TRACE(c.name);
    clean();
    c.arm();
    draw();
    if (c.alpha < 0) {
      EXPECT_EQ(CountLit(), 0);
    } else {
      EXPECT_TRUE(ShowsAt(c.piece, c.alpha));
    }
    EXPECT_EQ(BlendMode(), DX_BLENDMODE_NOBLEND);
  }
}

void AddEntryRects(std::span<const fx::Row> rows, const std::function<int(int row)>& lastValue,
                   std::vector<SheetRect>* rects) {
  for (const fx::Row& row : rows) {
    for (const fx::Draw& d : row.draws) {
      const int last = d.last == fx::kEveryValue ? lastValue(row.number) : d.last;
      for (int v = d.first; v <= last; ++v) {
        const int left = d.LeftFor(v);
        switch (d.image.sheet) {
          case fx::Sheet::kSlot: rects->push_back({d.image.n, left, d.top, d.w, d.h}); break;
          case fx::Sheet::kStar:
            rects->push_back({1, left, d.top, d.w, d.h});
            rects->push_back({11, left, d.top, d.w, d.h});
            break;
          default: break;
        }
      }
    }
  }
}

void ExpectRectsHoldPictures(const std::map<int, standin::Image>& sheets, const std::vector<SheetRect>& rects) {
  for (const SheetRect& r : rects) {
    SCOPED_TRACE("slot " + std::to_string(r.slot) + " (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ")");
    const standin::Image& img = sheets.at(r.slot);
    // The asserts leave the function before the pixel loop could read past the sheet's edge, so
    // rectangles after the first bad one go unchecked.
    ASSERT_LE(r.x + r.w, img.w);
    ASSERT_LE(r.y + r.h, img.h);
    int drawn = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) drawn += standin::GetPixel(img, x, y) != standin::kKey;
    // For a 40 by 40 cell the bound is 1600 / 20 = 80, so at least 81 pixels must differ from the
    // key.
    EXPECT_GT(drawn, r.w * r.h / 20);
  }
}

}  // namespace figtest
