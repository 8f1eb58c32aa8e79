// The drawing operations the stand-in art is made with, on the kit's own
// images (kit/kit_core.h). Colours are 0xRRGGBB and every pixel stays opaque;
// 0 is the transparent key colour of the game, so visible black is drawn as
// kNearBlack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit_core.h"
#include "tunes/noise.h"  // Noise, NextNoise, NoiseRange, HashInts

namespace standin {

using Rgb = uint32_t;

constexpr Rgb kKey = 0x000000;
constexpr Rgb kNearBlack = 0x010101;
constexpr Rgb kWhite = 0xFFFFFF;

using Image = KitImage;

struct Point {
  double x;
  double y;
};

Image MakeImage(int w, int h, Rgb fill = kKey);

// Builds a colour; a result that would be the key becomes visible black.
Rgb MakeRgb(int r, int g, int b);
int RedOf(Rgb c);
int GreenOf(Rgb c);
int BlueOf(Rgb c);
// Scales a colour's brightness by f (clamped), never producing the key.
Rgb Shade(Rgb c, double f);
// Linear mix of two colours, t = 0 gives a.
Rgb Mix(Rgb a, Rgb b, double t);

Rgb GetPixel(const Image& img, int x, int y);
void PutPixel(Image& img, int x, int y, Rgb c);

void FillRect(Image& img, int x, int y, int w, int h, Rgb c);
void FrameRect(Image& img, int x, int y, int w, int h, Rgb c, int thickness = 1);
// Pixels whose centre lies inside the ellipse.
void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c);
void FrameEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c, double thickness = 1.0);
// Pixels whose centre lies inside the polygon (even-odd rule).
void FillPolygon(Image& img, const std::vector<Point>& pts, Rgb c);
void DrawLine(Image& img, double x0, double y0, double x1, double y1, Rgb c, double thickness = 1.0);

// Copies a w*h piece (clipped to both pictures); with trans, key pixels of
// the source are skipped.
void Blit(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int w, int h, bool trans = true,
          bool flipX = false);
// Draws a 1-pixel outline of colour c around every non-key pixel of the region
// (on key pixels next to drawn ones), so figures read against any floor.
void OutlineRegion(Image& img, int x, int y, int w, int h, Rgb c);
// Replaces every non-key pixel of the region by Mix(pixel, c, t).
void TintRegion(Image& img, int x, int y, int w, int h, Rgb c, double t);
// Multiplies the brightness of every non-key pixel of the region.
void ShadeRegion(Image& img, int x, int y, int w, int h, double f);
// A copy of a region.
Image Crop(const Image& img, int x, int y, int w, int h);
// Nearest-neighbour scale of a whole image.
Image ScaleNearest(const Image& src, int w, int h);

}  // namespace standin
