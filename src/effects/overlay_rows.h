// The row engine of the overlay drawers. A row is chosen by one trigger
// global (0 = inactive); while its trigger holds a value the row draws, in
// order, the cells of its entries that cover that value, and then runs its
// function when it has one (rows that compute a picture or write state;
// a row whose computed picture lies under its cells runs it first). A
// drawer evaluates its rows in their fixed order, each once per frame; a
// row may end the drawer for the frame.
//
// An entry is one cell of one picture: the image (a gResourceState.images slot, the DISC
// figure sheet of gRenderState.starEffect, or a monster sprite), the source rectangle,
// the point it lands on (an anchor plus an offset) and its alpha. The
// families the rows are written in are entry fields:
//  - a strip: the source left moves by `leftStep` per value (held `hold`
//    values per column, wrapping after `cycle` columns), counted from the
//    entry's first value;
//  - a flight: the point moves by (xStep, yStep) per value, counted from 0,
//    so an entry reads like its formula: (160, 480 - 20v) is At(160, 480),
//    Fly(0, -20);
//  - a shake: odd values add (oddX, oddY) to the point and oddLeft to the
//    source left;
//  - a fade: a list of alphas from a given value (the last one held on when
//    asked), or an alpha that rises by a step per value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace fx {

struct Point {
  int x = 0;
  int y = 0;
};

// The state of one evaluation of a drawer: the drawing position P, which
// starts each frame at the effect point (gEffectState.fxPointX, gEffectState.fxPointY) and which
// rows may move for the rows after them.
struct Frame {
  Point p;
};

// Where an entry lands: false when there is nothing to draw at (a monster
// slot outside the table). The offset of the entry is added to the point.
using Anchor = bool (*)(const Frame& frame, Point* at);
// The screen itself: the offset is the point.
bool AtScreen(const Frame& frame, Point* at);
// The hero tile (160, 150).
bool AtHero(const Frame& frame, Point* at);
// The drawing position P.
bool AtP(const Frame& frame, Point* at);
// The cell (gEffectState.fxTargetX, gEffectState.fxTargetY).
bool AtTarget(const Frame& frame, Point* at);
// The cell of the monster in slot gFloorState.currentMonster.
bool AtCurrentMonster(const Frame& frame, Point* at);

// The screen point of floor cell (x, y): the hero's cell is drawn at (160, 150).
Point CellPoint(int x, int y);
// The screen point of the monster in `slot`; false for a slot outside 1..299.
bool MonsterPoint(int slot, Point* at);

// Anchors held in globals: the pixel point (X, Y), the floor cell (X, Y), the
// cell of the monster in slot S (nothing for a slot outside the table).
template <auto& X, auto& Y>
bool AtPixel(const Frame&, Point* at) {
  *at = {static_cast<int>(X), static_cast<int>(Y)};
  return true;
}
template <auto& X, auto& Y>
bool AtCell(const Frame&, Point* at) {
  *at = CellPoint(X, Y);
  return true;
}
template <auto& S>
bool AtMonster(const Frame&, Point* at) {
  return MonsterPoint(S, at);
}

// A trigger global of either width the rows use (8-bit unsigned or 32-bit
// signed).
class Trigger {
 public:
  constexpr Trigger(uint8_t& narrow) : narrow_(&narrow) {}
  constexpr Trigger(int32_t& wide) : wide_(&wide) {}
  int32_t Value() const { return narrow_ != nullptr ? *narrow_ : *wide_; }
  void Set(int32_t v) const {
    if (narrow_ != nullptr) {
      *narrow_ = static_cast<uint8_t>(v);
    } else {
      *wide_ = v;
    }
  }

 private:
  uint8_t* narrow_ = nullptr;
  int32_t* wide_ = nullptr;
};

enum class Sheet : uint8_t { kSlot, kStar, kSpriteA, kSpriteB };
struct Image {
  Sheet sheet = Sheet::kSlot;
  int16_t n = 0;  // the slot, or the monster kind of a sprite
};
constexpr Image Slot(int n) { return {Sheet::kSlot, static_cast<int16_t>(n)}; }
// gResourceState.images[gRenderState.starEffect]: slot 1 for a DISC with a star, 11 otherwise.
constexpr Image StarSheet() { return {Sheet::kStar, 0}; }
constexpr Image SpriteA(int kind) { return {Sheet::kSpriteA, static_cast<int16_t>(kind)}; }
constexpr Image SpriteB(int kind) { return {Sheet::kSpriteB, static_cast<int16_t>(kind)}; }
// The handle of an image; 0 when there is none (a slot outside the table,
// a monster kind outside the sprite table or whose sprites are not loaded).
int ImageHandle(Image image);
// The same for the first or second sprite of a kind read from a global.
int SpriteHandle(int kind, bool second);

// The last value of an entry that covers every value from its first on.
constexpr int16_t kEveryValue = 0x7FFF;

struct Draw {
  int16_t first = 1;
  int16_t last = kEveryValue;
  Image image;
  int16_t left = 0, top = 0, w = 40, h = 40;
  int16_t leftStep = 0;
  int8_t hold = 1;
  int8_t cycle = 0;
  int16_t oddLeft = 0;
  Anchor at = AtScreen;
  int16_t x = 0, y = 0;
  int16_t xStep = 0, yStep = 0;
  int16_t oddX = 0, oddY = 0;
  int16_t stretchW = 0, stretchH = 0;  // 0: drawn at the cell's size
  int16_t alpha = -1;                  // -1: opaque
  int16_t alphaStep = 0;               // the alpha is alphaStep x v
  int16_t fadeFirst = 0;
  const uint8_t* fade = nullptr;
  int8_t fadeLength = 0;
  bool fadeHoldsLast = false;

  // The values the entry covers.
  constexpr Draw On(int from, int to) const {
    Draw d = *this;
    d.first = static_cast<int16_t>(from);
    d.last = static_cast<int16_t>(to);
    return d;
  }
  constexpr Draw On(int v) const { return On(v, v); }
  constexpr Draw From(int from) const { return On(from, kEveryValue); }
  constexpr Draw At(Anchor anchor, int dx, int dy) const {
    Draw d = *this;
    d.at = anchor;
    d.x = static_cast<int16_t>(dx);
    d.y = static_cast<int16_t>(dy);
    return d;
  }
  constexpr Draw At(int px, int py) const { return At(AtScreen, px, py); }
  constexpr Draw Fly(int dx, int dy) const {
    Draw d = *this;
    d.xStep = static_cast<int16_t>(dx);
    d.yStep = static_cast<int16_t>(dy);
    return d;
  }
  constexpr Draw Strip(int step, int holdValues = 1, int columns = 0) const {
    Draw d = *this;
    d.leftStep = static_cast<int16_t>(step);
    d.hold = static_cast<int8_t>(holdValues);
    d.cycle = static_cast<int8_t>(columns);
    return d;
  }
  constexpr Draw Shake(int dx, int dy, int dLeft = 0) const {
    Draw d = *this;
    d.oddX = static_cast<int16_t>(dx);
    d.oddY = static_cast<int16_t>(dy);
    d.oddLeft = static_cast<int16_t>(dLeft);
    return d;
  }
  constexpr Draw Stretch(int width, int height) const {
    Draw d = *this;
    d.stretchW = static_cast<int16_t>(width);
    d.stretchH = static_cast<int16_t>(height);
    return d;
  }
  constexpr Draw Alpha(int a) const {
    Draw d = *this;
    d.alpha = static_cast<int16_t>(a);
    return d;
  }
  constexpr Draw AlphaRamp(int step) const {
    Draw d = *this;
    d.alphaStep = static_cast<int16_t>(step);
    return d;
  }
  template <size_t N>
  constexpr Draw Fade(int from, const uint8_t (&alphas)[N], bool holdLast = false) const {
    Draw d = *this;
    d.fadeFirst = static_cast<int16_t>(from);
    d.fade = alphas;
    d.fadeLength = static_cast<int8_t>(N);
    d.fadeHoldsLast = holdLast;
    return d;
  }

  // Whether the entry covers v; the source left, the point and the alpha
  // (-1 opaque) for v.
  constexpr bool Covers(int v) const { return v >= first && v <= last; }
  int LeftFor(int v) const;
  int AlphaFor(int v) const;
};
// A cell of an image, 40 by 40 unless given.
constexpr Draw Cell(Image image, int left, int top, int w = 40, int h = 40) {
  Draw d;
  d.image = image;
  d.left = static_cast<int16_t>(left);
  d.top = static_cast<int16_t>(top);
  d.w = static_cast<int16_t>(w);
  d.h = static_cast<int16_t>(h);
  return d;
}

// Draws entry `d` for value v (it must cover v): its cell at its point, at
// its alpha, blending off afterwards. Also used by row functions.
void DrawEntry(const Draw& d, int v, const Frame& frame);
// Draws a cell of an image at a point, at alpha a (-1 opaque), blending off
// afterwards.
void DrawCell(int handle, int left, int top, int w, int h, int x, int y, int alpha = -1);

enum class Flow : uint8_t { kGoOn, kEndFrame };
// A row's own part: draws or computes for value v (never 0), may move P.
using RowFunction = Flow (*)(int v, Frame& frame);

struct Row {
  int16_t number;  // its place in the drawer's order
  Trigger trigger;
  std::span<const Draw> draws;
  RowFunction function = nullptr;
  bool endsFrame = false;  // ends the drawer for the frame once drawn
  bool functionFirst = false;  // the function draws before the entries
};

// Evaluates rows in order for one frame; kEndFrame when one of them ended the
// drawer (the caller then draws no further rows).
Flow RunRows(std::span<const Row> rows, Frame& frame);

// ---- Tables two rows share --------------------------------------------------

// The six 80 by 80 warning blots of slot 8 (row 18 of the effect rows; the
// selector-2 drawer draws them too), each shaken 2 pixels right on odd
// values and fading out over 200, 150, 100 and 50 from value 37.
inline constexpr uint8_t kSplashFade[] = {200, 150, 100, 50};
struct SplashBlot {
  int16_t left, top, x, y;
};
inline constexpr SplashBlot kSplashBlots[6] = {{400, 1040, 30, 20},  {400, 1120, 50, 60},   {480, 1040, 200, 20},
                                               {480, 1040, 30, 150}, {400, 1120, 230, 120}, {400, 1040, 250, 170}};
// The blots as entries: up to `last` (the last alpha held on past value 40
// when `last` covers every value).
constexpr Draw SplashBlotEntry(int i, int last) {
  const SplashBlot& b = kSplashBlots[i];
  return Cell(Slot(8), b.left, b.top, 80, 80)
      .At(b.x, b.y)
      .Shake(2, 0)
      .Fade(37, kSplashFade, last == kEveryValue)
      .On(1, last);
}

}  // namespace fx
