// Inner workings of the software renderer shared by the kit's image, soft
// image, mask and loader sources (not by the rest of the kit).
#pragma once

#include <cstdint>
#include <vector>

#include "kit/kit_internal.h"

// floor(x / 255) for 0 <= x <= 65534.
inline uint32_t KitDiv255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Visits the pixels of a one-pixel line from (x1, y1) towards (x2, y2), the
// end point excluded (a zero-length line visits nothing), that lie inside
// [0, w) x [0, h). The walk stops once the line has left that box for good.
template <typename Fn>
void KitForEachLinePixel(int x1, int y1, int x2, int y2, int w, int h, Fn&& fn) {
  const int64_t adx = x2 > x1 ? int64_t{x2} - x1 : int64_t{x1} - x2;
  const int64_t ady = y2 > y1 ? int64_t{y2} - y1 : int64_t{y1} - y2;
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= w && x2 >= w) || (y1 >= h && y2 >= h))
    return;
  const int stepX = x1 < x2 ? 1 : -1;
  const int stepY = y1 < y2 ? 1 : -1;
  int64_t x = x1, y = y1;
  int64_t err = adx - ady;
  const int64_t steps = adx > ady ? adx : ady;
  for (int64_t i = 0; i < steps; ++i) {
    if (x >= 0 && y >= 0 && x < w && y < h) {
      fn(x, y);
    } else if ((stepX > 0 && adx && x >= w) || (stepX < 0 && adx && x < 0) ||
               (stepY > 0 && ady && y >= h) || (stepY < 0 && ady && y < 0)) {
      return;  // past the far edge, moving away
    }
    const int64_t e2 = 2 * err;
    if (e2 > -ady) {
      err -= ady;
      x += stepX;
    }
    if (e2 < adx) {
      err += adx;
      y += stepY;
    }
  }
}

// The draw state resolved for one operation.
struct KitBlend {
  KitImage* target = nullptr;
  uint32_t alpha = 255;  // blend parameter, 255 without blending
  bool bright = false;   // any bright channel below 255
  uint32_t br = 255, bg = 255, bb = 255;
  const uint8_t* mask = nullptr;  // mask screen while the mask flag is on
  int maskW = 0, maskH = 0;
};

// Resolves the current state. false when nothing drawn could be visible
// (alpha blending with parameter 0).
bool KitPrepareBlend(KitBlend& b);

// Draws n source pixels into row y of the target from column x; the caller
// has clipped (0 <= x, x + n <= w, 0 <= y < h). trans skips RGB 0 pixels;
// srcOpaque promises every source alpha is 255 (allows the copy paths).
void KitCompositeRow(const KitBlend& b, int x, int y, const uint32_t* src, int n, bool trans,
                     bool srcOpaque);
// n pixels of one colour (clipped by the caller as above).
void KitFillRow(const KitBlend& b, int x, int y, int n, uint32_t argb);
// The blend of a plain write into img: no blend, bright or mask.
KitBlend KitPlainBlend(KitImage& img);
// A w x h bitmap at (x, y) through a prepared blend: every non-zero byte of
// bits (row pitch `pitch` bytes) draws one pixel in argb.
void KitDrawCoverageWith(const KitBlend& b, int x, int y, int w, int h, const uint8_t* bits, int pitch,
                         uint32_t argb);

bool KitValidImageSize(int w, int h);
// Stores a finished image under a new handle; -1 when its size is invalid.
int KitAddImage(KitImage&& img);

// Mask screen bookkeeping (masks.cpp).
int KitMaskScreenWidth();
int KitMaskScreenHeight();
// Follows a back-screen resize: an existing mask screen becomes w x h, all 0.
void KitResizeMaskScreen(int w, int h);

