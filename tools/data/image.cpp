/*
 * Draws shapes into 32-bit images and copies, recolours and scales them. Stored pixels carry a
 * full alpha byte, while colours passed in and out are plain RGB, with kKey standing for an empty
 * pixel. The shape and region code reaches pixels through GetPixel and PutPixel, which do the
 * clipping, so callers may pass coordinates outside the image. Computed colours go through
 * MakeRgb, which keeps them from turning into kKey by accident.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

namespace standin {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

}  // namespace

Image MakeImage(int w, int h, Rgb fill) {
  Image img;
  img.w = w;
  img.h = h;
  img.px.assign(static_cast<size_t>(w) * static_cast<size_t>(h), kOpaque | fill);
  return img;
}

// Out-of-range channels are clamped, so callers can scale without checking. A result equal to kKey
// becomes kNearBlack, as it would otherwise read as an empty pixel.
Rgb MakeRgb(int r, int g, int b) {
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  Rgb c = (static_cast<Rgb>(r) << 16) | (static_cast<Rgb>(g) << 8) | static_cast<Rgb>(b);
  return c == kKey ? kNearBlack : c;
}

int RedOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }
int GreenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
int BlueOf(Rgb c) { return static_cast<int>(c & 0xFF); }

Rgb Shade(Rgb c, double f) {
  return MakeRgb(static_cast<int>(std::lround(RedOf(c) * f)), static_cast<int>(std::lround(GreenOf(c) * f)),
                 static_cast<int>(std::lround(BlueOf(c) * f)));
}

// t = 0 gives a and t = 1 gives b; a channel going from 100 to 200 at t = 0.25 becomes 125.
Rgb Mix(Rgb a, Rgb b, double t) {
  auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return MakeRgb(lerp(RedOf(a), RedOf(b)), lerp(GreenOf(a), GreenOf(b)), lerp(BlueOf(a), BlueOf(b)));
}

// Outside the image everything reads as kKey, so neighbour tests at the border need no special
// case. The alpha byte is stripped so the result compares directly with kKey.
Rgb GetPixel(const Image& img, int x, int y) {
  if (x < 0 || y < 0 || x >= img.w || y >= img.h) return kKey;
  return img.px[static_cast<size_t>(y) * img.w + x] & ~kOpaque;
}

void PutPixel(Image& img, int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= img.w || y >= img.h) return;
  img.px[static_cast<size_t>(y) * img.w + x] = kOpaque | c;
}

void FillRect(Image& img, int x, int y, int w, int h, Rgb c) { KitFillRect(img, x, y, w, h, c); }

// The frame lies wholly inside the rectangle: with x = 10, w = 20 and thickness 2 the right strip
// starts at 28.
void FrameRect(Image& img, int x, int y, int w, int h, Rgb c, int thickness) {
  FillRect(img, x, y, w, thickness, c);
  FillRect(img, x, y + h - thickness, w, thickness, c);
  FillRect(img, x, y, thickness, h, c);
  FillRect(img, x + w - thickness, y, thickness, h, c);
}

// A pixel is filled when its centre, at +0.5, lies inside the ellipse. With cx = 5 and rx = 2 the
// middle rows cover x = 3 to 6.
void FillEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  for (int y = y0; y <= y1; ++y) {
    double dy = (y + 0.5 - cy) / ry;
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - cx) / rx;
      if (dx * dx + dy * dy <= 1.0) PutPixel(img, x, y, c);
    }
  }
}

void FrameEllipse(Image& img, double cx, double cy, double rx, double ry, Rgb c, double thickness) {
  if (rx <= 0 || ry <= 0) return;
  int y0 = static_cast<int>(std::floor(cy - ry - 1)), y1 = static_cast<int>(std::ceil(cy + ry + 1));
  int x0 = static_cast<int>(std::floor(cx - rx - 1)), x1 = static_cast<int>(std::ceil(cx + rx + 1));
  // The floor of 0.01 matters when thickness exceeds a radius: a negative inner radius would turn
  // positive on squaring and could suppress the ring.
  double irx = std::max(rx - thickness, 0.01), iry = std::max(ry - thickness, 0.01);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - cx), dy = (y + 0.5 - cy);
      double outer = (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry);
      double inner = (dx / irx) * (dx / irx) + (dy / iry) * (dy / iry);
      if (outer <= 1.0 && inner > 1.0) PutPixel(img, x, y, c);
    }
  }
}

// Even-odd scanline fill: each row is cut at its centre by the edges, and the crossings are filled
// in pairs. Where an outline overlaps itself, doubly enclosed areas stay empty.
void FillPolygon(Image& img, const std::vector<Point>& pts, Rgb c) {
  if (pts.size() < 3) return;
  double minY = pts[0].y, maxY = pts[0].y;
  for (const Point& p : pts) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  std::vector<double> xs;
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    double sy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % pts.size()];
      // The half-open test counts a vertex shared by two edges once when the outline passes
      // through it, keeping crossings paired. It also skips horizontal edges, which would divide
      // by zero below.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
        xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Only pixels whose centres lie in the span are filled: crossings at 2.2 and 5.7 give x = 2
      // to 5.
      int xa = static_cast<int>(std::ceil(xs[i] - 0.5));
      int xb = static_cast<int>(std::floor(xs[i + 1] - 0.5));
      for (int x = xa; x <= xb; ++x) PutPixel(img, x, y, c);
    }
  }
}

void DrawLine(Image& img, double x0, double y0, double x1, double y1, Rgb c, double thickness) {
  double dx = x1 - x0, dy = y1 - y0;
  double len = std::sqrt(dx * dx + dy * dy);
  if (thickness <= 1.0) {
    // One step per pixel of the longer axis leaves no gaps, and at least one step keeps the
    // division valid for a single point.
    int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy)))));
    for (int i = 0; i <= steps; ++i) {
      double t = static_cast<double>(i) / steps;
      PutPixel(img, static_cast<int>(std::floor(x0 + dx * t)), static_cast<int>(std::floor(y0 + dy * t)), c);
    }
    return;
  }
  // A line without length has no direction to build a normal from, so it becomes a round dot.
  if (len < 1e-9) {
    FillEllipse(img, x0, y0, thickness / 2, thickness / 2, c);
    return;
  }
  // The normal, scaled to half the thickness, is added to and subtracted from both ends, giving a
  // rectangle with flat ends.
  double nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
  FillPolygon(img, {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
}

void Blit(Image& dst, int dx, int dy, const Image& src, int sx, int sy, int w, int h, bool trans, bool flipX) {
  KitCopyRect(dst, dx, dy, src, sx, sy, w, h, trans, flipX);
}

void OutlineRegion(Image& img, int x, int y, int w, int h, Rgb c) {
  // Neighbours are tested on a copy; in the image itself, freshly painted outline pixels would
  // count as figure and the outline would spread.
  Image copy = Crop(img, x, y, w, h);
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      if (GetPixel(copy, xx, yy) != kKey) continue;
      // Diagonal neighbours do not count. Beyond the crop all reads give kKey, so figures next to
      // the region cause no outline in it.
      bool near = GetPixel(copy, xx - 1, yy) != kKey || GetPixel(copy, xx + 1, yy) != kKey ||
                  GetPixel(copy, xx, yy - 1) != kKey || GetPixel(copy, xx, yy + 1) != kKey;
      if (near) PutPixel(img, x + xx, y + yy, c);
    }
  }
}

// Empty pixels are skipped, so the figure keeps its silhouette.
void TintRegion(Image& img, int x, int y, int w, int h, Rgb c, double t) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) {
      Rgb p = GetPixel(img, xx, yy);
      if (p != kKey) PutPixel(img, xx, yy, Mix(p, c, t));
    }
  }
}

// Factors below 1 darken and factors above 1 brighten, each channel stopping at 255.
void ShadeRegion(Image& img, int x, int y, int w, int h, double f) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) {
      Rgb p = GetPixel(img, xx, yy);
      if (p != kKey) PutPixel(img, xx, yy, Shade(p, f));
    }
  }
}

Image Crop(const Image& img, int x, int y, int w, int h) {
  Image out = MakeImage(w, h);
  Blit(out, 0, 0, img, x, y, w, h, false);
  return out;
}

Image ScaleNearest(const Image& src, int w, int h) {
  Image out = MakeImage(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Multiplying before dividing keeps the integer mapping exact and below the source size:
      // from width 4 to 8, x = 5 reads column 2 and x = 7 reads column 3.
      PutPixel(out, x, y, GetPixel(src, x * src.w / w, y * src.h / h));
    }
  }
  return out;
}

}  // namespace standin
