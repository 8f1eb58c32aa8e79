// The window icon, drawn by code: a golden disc with a hole and a shine on a
// transparent ground.
#include <algorithm>
#include <cmath>

#include "kit/platform.h"

void KitDrawIcon(std::vector<uint32_t>* px, int* w, int* h) {
  constexpr int kSize = 32;
  px->assign(kSize * kSize, 0);
  const double c = (kSize - 1) / 2.0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = x - c, dy = y - c;
      const double d = std::sqrt(dx * dx + dy * dy);
      uint32_t argb = 0;
      if (d <= 15.0) {
        argb = 0xFF5A3A10u;  // dark rim
        if (d <= 13.5) {
          // Shine towards the upper left, shade towards the lower right.
          const double lit = std::clamp(0.65 - (dx + dy) / 40.0, 0.35, 1.0);
          const auto r = static_cast<uint32_t>(240 * lit);
          const auto g = static_cast<uint32_t>(196 * lit);
          const auto b = static_cast<uint32_t>(72 * lit);
          argb = 0xFF000000u | r << 16 | g << 8 | b;
        }
        if (d > 8.5 && d <= 9.5) argb = 0xFF8A6020u;  // groove
        if (d <= 4.5) argb = 0xFF5A3A10u;             // hole rim
        if (d <= 3.0) argb = 0;                       // hole
      }
      (*px)[static_cast<size_t>(y) * kSize + x] = argb;
    }
  }
  *w = kSize;
  *h = kSize;
}
