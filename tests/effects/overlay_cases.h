// Shared pieces of the overlay drawers' tests on the coordinate sheets: the
// pieces a case expects, tables of cases drawn one after the other, and the
// source rectangles the drawers read checked against the stand-in sheets.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <vector>

#include "data/image.h"
#include "effects/overlay_rows.h"
#include "render/figures_fixture.h"

namespace figtest {

// A case of a table: what it sets, and the pieces the canvas then shows.
struct PiecesCase {
  const char* name;
  std::function<void()> arm;
  Pieces want;
};
// For each case: `clean`, its arm, `draw`; the canvas shows exactly its pieces.
void ExpectPieces(const std::vector<PiecesCase>& cases, const std::function<void()>& clean,
                  const std::function<void()>& draw);

// A case whose piece is drawn at an alpha (over black); alpha -1: nothing
// is drawn at all.
struct AlphaCase {
  const char* name;
  std::function<void()> arm;
  Piece piece;
  int alpha;
};
// As ExpectPieces; the piece shows at its alpha (or the canvas stays black)
// and blending is off afterwards.
void ExpectAlphas(const std::vector<AlphaCase>& cases, const std::function<void()>& clean,
                  const std::function<void()>& draw);

// A rectangle of a gResourceState.images slot.
struct SheetRect {
  int slot, x, y, w, h;
};
// The source rectangles of the rows' entries for every value they draw;
// entries that cover every value from their first on run to lastValue(row
// number), the highest value the row's callers produce. Cells of the DISC
// figure sheet count for slots 1 and 11; monster sprites are left out (their
// sheets are drawn whole).
void AddEntryRects(std::span<const fx::Row> rows, const std::function<int(int row)>& lastValue,
                   std::vector<SheetRect>* rects);
// Every rectangle lies inside its stand-in sheet and holds a picture (more
// than one pixel in twenty drawn).
void ExpectRectsHoldPictures(const std::map<int, standin::Image>& sheets, const std::vector<SheetRect>& rects);

}  // namespace figtest
