// Helpers for the renderer's pixel tests: small images from pixel lists, pixel
// reads, and a fixture that resets the draw state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace kittest {

constexpr uint32_t Rgb(int r, int g, int b) {
  return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}
constexpr uint32_t Argb(int a, int r, int g, int b) {
  return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 |
         static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// A graph with the given pixels (row-major), made through an ARGB soft image.
inline int MakeImage(int w, int h, const std::vector<uint32_t>& px) {
  const int si = MakeSoftImageARGB(w, h);
  std::memcpy(GetImageAddressSoftImage(si), px.data(), px.size() * sizeof(uint32_t));
  const int handle = CreateGraphFromSoftImage(si);
  DeleteSoftImage(si);
  return handle;
}

// A screen filled with one colour.
inline int MakeFilledScreen(int w, int h, uint32_t argb) {
  const int s = MakeScreen(w, h, 0);
  KitImage* img = KitGetImage(s);
  std::fill(img->px.begin(), img->px.end(), argb);
  return s;
}

inline uint32_t Px(int handle, int x, int y) {
  const KitImage* img = KitGetImage(handle);
  return img->px[static_cast<size_t>(y) * img->w + x];
}

// The pixels of an image that differ from `background`, as "x,y" points.
inline std::vector<std::pair<int, int>> Changed(int handle, uint32_t background) {
  std::vector<std::pair<int, int>> out;
  const KitImage* img = KitGetImage(handle);
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x)
      if (img->px[static_cast<size_t>(y) * img->w + x] != background) out.emplace_back(x, y);
  return out;
}

class KitDrawTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    SetDrawScreen(kBackScreen);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawMode(DX_DRAWMODE_NEAREST);
    SetDrawBright(255, 255, 255);
    SetUseMaskScreenFlag(0);
  }
};

}  // namespace kittest
