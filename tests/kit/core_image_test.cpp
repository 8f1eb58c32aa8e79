// The core without a draw target: fills, copies and text drawn straight into
// caller-owned images give the pixels the target-based operations give, and
// ignore the draw state; palette PNGs in memory keep the picture.
#include <gtest/gtest.h>

#include <png.h>

#include <set>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_core.h"
#include "kit/kit_internal.h"

namespace {

// A w x h image whose pixels all differ, with RGB 0 holes on a diagonal
// pattern (the key that trans skips).
KitImage Pattern(int w, int h) {
  KitImage img;
  img.w = w;
  img.h = h;
  img.px.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.px[static_cast<size_t>(y) * w + x] =
          (x + 2 * y) % 5 == 0 ? 0xFF000000u : 0xFF000000u | static_cast<uint32_t>(40 + 7 * x) << 16 | (60 + 5 * y) << 8 | 9;
  return img;
}

KitImage Solid(int w, int h, uint32_t argb) {
  KitImage img;
  img.w = w;
  img.h = h;
  img.px.assign(static_cast<size_t>(w) * h, argb);
  return img;
}

// The same image made a screen of the kit's store, to draw with the
// target-based operations.
int AsScreen(const KitImage& img) {
  const int s = MakeScreen(img.w, img.h, 0);
  KitGetImage(s)->px = img.px;
  return s;
}

class KitCore : public ::testing::Test {
 protected:
  void TearDown() override {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBright(255, 255, 255);
    SetDrawScreen(kBackScreen);
    for (int s : screens_) DeleteGraph(s);
    for (int f : fonts_) DeleteFontToHandle(f);
  }
  int Screen(const KitImage& img) {
    screens_.push_back(AsScreen(img));
    return screens_.back();
  }
  int Font(const char* face, int size, int type) {
    const int f = CreateFontToHandle(face, size, 6, type, 1);
    EXPECT_GT(f, 0) << face;
    fonts_.push_back(f);
    return f;
  }
  std::vector<int> screens_;
  std::vector<int> fonts_;
};

TEST_F(KitCore, CopyRectLandsAsDrawRectGraphDoes) {
  struct Case {
    const char* name;
    int dx, dy, sx, sy, w, h;
    bool trans, flip;
  };
  const Case cases[] = {
      {"inside", 3, 2, 1, 1, 6, 5, false, false},
      {"key skipped", 3, 2, 1, 1, 6, 5, true, false},
      {"mirrored", 3, 2, 1, 1, 6, 5, true, true},
      {"past the left and top", -3, -2, 0, 0, 8, 7, true, false},
      {"mirrored past the right", 10, 4, 0, 0, 8, 6, false, true},
      {"piece beyond the source", 2, 2, 6, 5, 8, 8, true, true},
      {"source offset negative", 2, 2, -3, -2, 7, 6, false, false},
      {"nothing lands", 20, 1, 0, 0, 4, 4, false, false},
  };
  const KitImage src = Pattern(10, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KitImage dst = Solid(14, 11, 0xFF203040u);
    KitCopyRect(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, c.trans, c.flip);
    const int target = Screen(Solid(14, 11, 0xFF203040u));
    const int graph = Screen(src);
    SetDrawScreen(target);
    DrawRectGraph(c.dx, c.dy, c.sx, c.sy, c.w, c.h, graph, c.trans ? 1 : 0, c.flip ? 1 : 0);
    EXPECT_EQ(dst.px, KitGetImage(target)->px);
  }
}

TEST_F(KitCore, FillAndCopyIgnoreTheDrawState) {
  // Blend and bright set for the target-based operations change nothing here.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
  SetDrawBright(10, 20, 30);
  KitImage dst = Solid(6, 4, 0xFF000000u);
  KitFillRect(dst, -2, 1, 5, 9, 0x123456);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(dst.px[static_cast<size_t>(y) * 6 + x], x < 3 && y >= 1 ? 0xFF123456u : 0xFF000000u) << x << "," << y;
  const KitImage src = Solid(2, 2, 0xFFABCDEFu);
  KitCopyRect(dst, 4, 0, src, 0, 0, 2, 2, false, false);
  EXPECT_EQ(dst.px[4], 0xFFABCDEFu);
}

TEST_F(KitCore, TextInAnImageMatchesTextOnTheTarget) {
  for (int type : {DX_FONTTYPE_NORMAL, DX_FONTTYPE_EDGE}) {
    SCOPED_TRACE(type);
    const int font = Font("ＭＳ Ｐゴシック", 16, type);
    const char* text = "宝箱Ab 12";
    KitImage img = Solid(120, 30, 0xFF000000u);
    // Drawn into the image under a blend that would halve the target's text.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
    ASSERT_EQ(KitDrawStringToImage(img, -3, 4, text, font, 0xFFEE00, 0x0000FF), 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    const int target = Screen(Solid(120, 30, 0xFF000000u));
    SetDrawScreen(target);
    DrawStringToHandle(-3, 4, text, 0xFFEE00, font, 0x0000FF);
    EXPECT_EQ(img.px, KitGetImage(target)->px);
    EXPECT_NE(img.px, Solid(120, 30, 0xFF000000u).px) << "nothing was drawn";
  }
  KitImage img = Solid(4, 4, 0xFF000000u);
  EXPECT_EQ(KitDrawStringToImage(img, 0, 0, "a", 99999, 0xFFFFFF, 0), -1);
}

// The bit depth and palette size of an encoded PNG, and its pixels decoded.
struct Decoded {
  int depth = 0;
  int paletteSize = 0;
  KitImage img;
};

Decoded Decode(const std::vector<uint8_t>& png) {
  Decoded d;
  EXPECT_TRUE(KitDecodePng(png.data(), png.size(), d.img));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  d.paletteSize = static_cast<int>(image.colormap_entries);
  png_image_free(&image);
  // The IHDR's bit depth: byte 24 of the file.
  d.depth = png.size() > 24 ? png[24] : 0;
  return d;
}

TEST_F(KitCore, PalettePngKeepsFewColoursExactly) {
  struct Case {
    int colours;
    int depth;
  };
  for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{16, 4}, Case{17, 8}, Case{256, 8}}) {
    SCOPED_TRACE(c.colours);
    KitImage img = Solid(32, 9, 0xFF000000u);
    for (size_t i = 0; i < img.px.size(); ++i) {
      const uint32_t k = static_cast<uint32_t>(i % c.colours);
      img.px[i] = 0xFF000000u | k * 0x010203u;
    }
    const std::vector<uint8_t> png = KitEncodePng(img, 6);
    ASSERT_FALSE(png.empty());
    const Decoded d = Decode(png);
    EXPECT_EQ(d.depth, c.depth);
    EXPECT_EQ(d.paletteSize, c.colours);
    EXPECT_EQ(d.img.px, img.px);
    EXPECT_EQ(KitEncodePng(img, 6), png) << "the same picture encodes to the same bytes";
  }
}

TEST_F(KitCore, PalettePngCutsManyColoursAndKeepsTheKey) {
  // 40 x 40 colours plus key pixels; alpha is ignored.
  KitImage img = Solid(41, 40, 0xFF000000u);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      img.px[static_cast<size_t>(y) * 41 + x] = 0x00000000u | static_cast<uint32_t>(6 * x + 1) << 16 | (6 * y) << 8 | 77;
  const std::vector<uint8_t> png = KitEncodePng(img, 9);
  ASSERT_FALSE(png.empty());
  const Decoded d = Decode(png);
  EXPECT_EQ(d.depth, 8);
  EXPECT_LE(d.paletteSize, 256);
  std::set<uint32_t> seen;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 41; ++x) {
      const uint32_t in = img.px[static_cast<size_t>(y) * 41 + x] & 0xFFFFFFu;
      const uint32_t out = d.img.px[static_cast<size_t>(y) * 41 + x];
      ASSERT_EQ(out >> 24, 0xFFu);
      seen.insert(out);
      if (in == 0) {
        EXPECT_EQ(out & 0xFFFFFFu, 0u) << "the key stays the key";
        continue;
      }
      EXPECT_NE(out & 0xFFFFFFu, 0u) << "a colour never becomes the key";
      // The nearest of 255 colours is never far from the pixel.
      const int dr = static_cast<int>((in >> 16) & 255) - static_cast<int>((out >> 16) & 255);
      const int dg = static_cast<int>((in >> 8) & 255) - static_cast<int>((out >> 8) & 255);
      const int db = static_cast<int>(in & 255) - static_cast<int>(out & 255);
      EXPECT_LE(dr * dr + dg * dg + db * db, 24 * 24) << x << "," << y;
    }
  }
  EXPECT_GT(seen.size(), 200u);
}

}  // namespace
