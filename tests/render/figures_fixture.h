// Shared set-up of the hero-figure and effect-layer tests: coordinate sheets
// in the picture slots these drawers read, so that every canvas pixel names
// the slot and the exact source pixel that landed there, and a reader that
// turns the canvas back into the list of pieces drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "render/hero_sprite_fixture.h"

namespace figtest {

// Monster sprites have coordinate sheets too: the first sprite of kind k
// reads as slot kSpriteASlot + k, the second as kSpriteBSlot + k. Sheets are
// made for the first sprites of kinds kSheetMonsterKind, 3, 13, 15, 26, 28,
// 48 and 74 and the second sprites of kinds 28, 44, 49, 121, 156, 167, 168
// and 187.
constexpr int kSpriteASlot = 1000;
constexpr int kSpriteBSlot = 2000;
constexpr int kSheetMonsterKind = 30;

// One rectangle of a slot drawn at a screen point (mirrored left to right
// when `mirrored`).
struct Piece {
  int slot = 0;
  int sx = 0, sy = 0, w = 0, h = 0;
  int dx = 0, dy = 0;
  bool mirrored = false;
  bool operator==(const Piece&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Piece& p);
using Pieces = std::vector<Piece>;
// A piece by its slot, source rectangle and destination; a 40 by 40 one.
inline Piece P(int slot, int sx, int sy, int w, int h, int dx, int dy, bool mirrored = false) {
  return {slot, sx, sy, w, h, dx, dy, mirrored};
}
inline Piece P40(int slot, int sx, int sy, int dx, int dy) { return P(slot, sx, sy, 40, 40, dx, dy); }

// The colour of pixel (x, y) of the coordinate sheet in `slot` (0xRRGGBB,
// never black). Each sheet numbers its own pixels; the fourth byte of a
// sheet pixel tells the sheets apart.
uint32_t Colour(int slot, int x, int y);

// The pieces on the canvas, read back from opaque pixels: pixels of one
// slot that keep one offset to their source form one piece (its bounding
// rectangle). Sorted by slot, then source. Pixels that name no sheet pixel
// (blended ones) are counted in `unknown`.
std::vector<Piece> DrawnPieces(int* unknown = nullptr);
// A list of pieces in the order DrawnPieces reports them.
std::vector<Piece> Sorted(std::vector<Piece> pieces);

// Whether every pixel of the piece's destination shows its source at alpha
// `alpha` over black (at 255 also from the piece's own sheet).
bool ShowsAt(const Piece& p, int alpha);
// Canvas pixels that are not black.
int CountLit();
// 1 while the kit draws in alpha blend mode.
int BlendMode();

// The hero world of the hero tests with the coordinate sheets in slots 1, 3,
// 8, 9, 11, 14, 17, 18, 19, 20, 23, 34 and 35 and the monster sprites above, the
// canvas black and the draw target, every input of these drawers at rest. On slot 35 the impact rows (y 704 to
// 831) show only every other pixel, so a burst under an impact stays visible.
class FigureTest : public herotest::HeroDrawTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The inputs at rest again, the hero facing down, the canvas black.
  static void Fresh();
};

// Puts the picture `handle` where `key` names: gResourceState.images slot `key`, or the
// first (kSpriteASlot + kind) or second (kSpriteBSlot + kind) sprite of a
// monster kind.
void InstallPicture(int key, int handle);

// Every input of the hero figures and the effect layer back at rest.
void ClearFigureInputs();

// Puts the stand-in pictures of the data set in the figure, effect and
// character slots and the stand-in tiles in the scene's tile set, for the
// frame captures kept for review.
void InstallStandIns();
// The stand-in walk and attack sheets of a monster kind.
void InstallStandInMonster(int kind);
// Where the review captures go (the build tree, never the sources).
std::string ShotPath(const std::string& name);

}  // namespace figtest
