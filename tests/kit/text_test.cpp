// Fonts and Shift-JIS text: placement in the line box, face choice, edge
// fonts, and the draw state (blend, bright, mask screen, clipping).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/fonts.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // [x0, x1) x [y0, y1)
  bool Empty() const { return x1 < 0; }
};

class KitText : public ::testing::Test {
 protected:
  void SetUp() override { UseScreen(200, 120); }
  void TearDown() override {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    SetDrawBright(255, 255, 255);
    SetUseMaskScreenFlag(0);
    SetDrawScreen(kBackScreen);
    for (int s : screens_) DeleteGraph(s);
    for (int f : fonts_) DeleteFontToHandle(f);
  }
  void UseScreen(int w, int h) {
    screen_ = MakeScreen(w, h);
    ASSERT_GT(screen_, 0);
    screens_.push_back(screen_);
    SetDrawScreen(screen_);
    Fill(0);
  }
  void Fill(int color) {
    KitImage* img = KitGetImage(screen_);
    DrawBox(0, 0, img->w, img->h, color, 1);
  }
  int Font(const char* face, int size, int type = DX_FONTTYPE_NORMAL) {
    int f = CreateFontToHandle(face, size, 10, type, 1);
    EXPECT_GT(f, 0) << face << " " << size;
    fonts_.push_back(f);
    return f;
  }
  const KitImage& Img() { return *KitGetImage(screen_); }
  uint32_t At(int x, int y) { return Img().px[static_cast<size_t>(y) * Img().w + x]; }
  // Bounding box of the pixels that are not `ground`.
  Box Drawn(uint32_t ground = kBlack) {
    Box b;
    for (int y = 0; y < Img().h; ++y) {
      for (int x = 0; x < Img().w; ++x) {
        if (At(x, y) == ground) continue;
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
      }
    }
    return b;
  }
  // Every pixel is one of the given colours; returns how many are `of`.
  int CountOnly(std::initializer_list<uint32_t> allowed, uint32_t of) {
    int n = 0;
    for (uint32_t p : Img().px) {
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), p), allowed.end()) << std::hex << p;
      if (p == of) ++n;
    }
    return n;
  }
  bool NearColor(int x, int y, uint32_t color) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < Img().w && ny < Img().h && At(nx, ny) == color) return true;
      }
    }
    return false;
  }

  int screen_ = -1;
  std::vector<int> screens_;
  std::vector<int> fonts_;
};

TEST_F(KitText, JapaneseTextDrawsInsideItsLineBox) {
  struct Case {
    const char* face;
    int size;
    int x, y;
  } cases[] = {
      {"ＭＳ Ｐゴシック", 18, 10, 20}, {"ＭＳ Ｐゴシック", 12, 3, 40}, {"MS ゴシック", 16, 0, 0},
      {"MS ゴシック", 7, 50, 100},     {"MS UI Gothic", 12, 30, 60},   {"test", 10, 7, 9},
  };
  // Hinted Latin descenders of the proportional face ("g") can reach a pixel
  // below the line box; Japanese text and digits stay inside it.
  const char* text = "表ｶﾞA0▼";
  for (const Case& c : cases) {
    Fill(0);
    int f = Font(c.face, c.size);
    int width = GetDrawStringWidthToHandle(text, static_cast<int>(std::string(text).size()), f);
    ASSERT_GT(width, c.size * 2) << c.face;
    ASSERT_EQ(DrawStringToHandle(c.x, c.y, text, GetColor(255, 255, 255), f), 0);
    Box b = Drawn();
    ASSERT_FALSE(b.Empty()) << c.face << " " << c.size;
    EXPECT_GE(b.x0, c.x) << c.face << " " << c.size;
    EXPECT_LE(b.x1, c.x + width) << c.face << " " << c.size;
    EXPECT_GE(b.y0, c.y) << c.face << " " << c.size;
    EXPECT_LE(b.y1, c.y + c.size) << c.face << " " << c.size;
    // The first character starts at the origin: "表" fills most of its em.
    EXPECT_LE(b.x0, c.x + c.size / 4) << c.face << " " << c.size;
    EXPECT_LE(b.y0, c.y + c.size / 4) << c.face << " " << c.size;
    // Mono rendering: no grey fringe for the black key to leave behind.
    EXPECT_GT(CountOnly({kBlack, kWhite}, kWhite), c.size) << c.face;
  }
}

TEST_F(KitText, DefaultFontDrawsTheMarker) {
  UseScreen(340, 340);
  ASSERT_EQ(DrawFormatString(162, 293, GetColor(255, 255, 0), "%s", "▼"), 0);
  Box b = Drawn();
  ASSERT_FALSE(b.Empty());
  EXPECT_GE(b.x0, 162);
  EXPECT_LE(b.x1, 162 + 16);
  EXPECT_GE(b.y0, 293);
  EXPECT_LE(b.y1, 293 + 16);
  EXPECT_GT(CountOnly({kBlack, 0xFFFFFF00u}, 0xFFFFFF00u), 20);
}

TEST_F(KitText, DefaultFontTakesItsSizeAndKeepsItsThickness) {
  UseScreen(340, 340);
  auto markHeight = [this] {
    Fill(0);
    EXPECT_EQ(DrawFormatString(10, 10, GetColor(255, 255, 255), "%s", "表"), 0);
    Box b = Drawn();
    return b.Empty() ? 0 : b.y1 - b.y0;
  };
  const int at16 = markHeight();
  ASSERT_GT(at16, 8);
  ASSERT_EQ(SetFontSize(32), 0);
  EXPECT_GT(markHeight(), at16 + 8);
  EXPECT_EQ(SetFontThickness(9), 0);
  EXPECT_EQ(SetFontThickness(10), -1);
  // Size 0 returns to the default; a size past the limit is refused.
  ASSERT_EQ(SetFontSize(0), 0);
  EXPECT_EQ(markHeight(), at16);
  EXPECT_EQ(SetFontSize(4000), -1);
  EXPECT_EQ(markHeight(), at16);
}

TEST_F(KitText, FaceNamesChooseFixedOrProportional) {
  auto width = [](const char* s, int font) {
    return GetDrawStringWidthToHandle(s, static_cast<int>(std::string(s).size()), font);
  };
  for (const char* fixedFace : {"MS ゴシック", "ＭＳ ゴシック"}) {
    int f = Font(fixedFace, 16);
    EXPECT_EQ(width("iiii", f), 32) << fixedFace;  // half an em each
    EXPECT_EQ(width("WWWW", f), 32) << fixedFace;
    EXPECT_EQ(width("表", f), 16) << fixedFace;
    EXPECT_EQ(width("ｶﾞ", f), 16) << fixedFace;  // two half-width characters
  }
  for (const char* propFace : {"ＭＳ Ｐゴシック", "MS PGothic", "MS UI Gothic"}) {
    int f = Font(propFace, 16);
    EXPECT_LT(width("iiii", f), width("WWWW", f)) << propFace;
  }
  int t = Font("test", 10);
  EXPECT_EQ(width("A表", t), 5 + 10);
  EXPECT_EQ(CreateFontToHandle("MS ゴシック", 100000, 10), -1);
  EXPECT_EQ(GetDrawStringWidthToHandle("A", 1, 0), -1);
  EXPECT_EQ(DrawStringToHandle(0, 0, "A", GetColor(255, 255, 255), -1), -1);
}

TEST_F(KitText, BrokenBytesTakeNoRoomAndNewlinesReturnToX) {
  int f = Font("MS ゴシック", 16);
  auto width = [&](const std::string& s, int len = -1) {
    return GetDrawStringWidthToHandle(s.c_str(), len < 0 ? static_cast<int>(s.size()) : len, f);
  };
  EXPECT_EQ(width("A\x81"), width("A"));           // lead with its trail missing
  EXPECT_EQ(width("\x81 A"), width(" A"));         // lead with a bad trail
  EXPECT_EQ(width("A\x80\xA0\xFD" "B"), width("AB"));  // bytes with no character
  EXPECT_EQ(width("表表", 3), width("表"));        // a length that cuts a pair
  EXPECT_EQ(width("AB\nA"), width("AB"));          // the widest line

  int t = Font("test", 10);
  ASSERT_EQ(DrawStringToHandle(10, 20, "A\x81\nB", GetColor(255, 255, 255), t), 0);
  // Test-font glyphs are 4x8 boxes at (x, y + 1); "B" starts the next line at x.
  Box b = Drawn();
  EXPECT_EQ(b.x0, 10);
  EXPECT_EQ(b.x1, 14);
  EXPECT_EQ(b.y0, 21);
  EXPECT_EQ(b.y1, 39);
  for (int y : {21, 28, 31, 38}) {
    EXPECT_EQ(At(10, y), kWhite) << y;
    EXPECT_EQ(At(13, y), kWhite) << y;
  }
  for (int x = 10; x < 14; ++x) EXPECT_EQ(At(x, 29), kBlack) << x;
  bool differ = false;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 4; ++c) differ |= At(10 + c, 21 + r) != At(10 + c, 31 + r);
  }
  EXPECT_TRUE(differ) << "A and B drew the same glyph";
}

TEST_F(KitText, EdgeFontDrawsItsOutlineAroundTheGlyph) {
  const uint32_t red = 0xFFFF0000u;
  int plain = Font("ＭＳ Ｐゴシック", 16);
  int edged = Font("ＭＳ Ｐゴシック", 16, DX_FONTTYPE_EDGE);
  ASSERT_EQ(DrawStringToHandle(20, 30, "表A", GetColor(255, 255, 255), plain), 0);
  const KitPixels plainPx = Img().px;
  Fill(0);
  ASSERT_EQ(DrawStringToHandle(20, 30, "表A", GetColor(255, 255, 255), edged, GetColor(255, 0, 0)), 0);
  CountOnly({kBlack, kWhite, red}, red);
  int rim = 0;
  for (int y = 0; y < Img().h; ++y) {
    for (int x = 0; x < Img().w; ++x) {
      uint32_t p = At(x, y);
      size_t i = static_cast<size_t>(y) * Img().w + x;
      // The glyph itself is where the plain font put it: the edge does not move the origin.
      ASSERT_EQ(p == kWhite, plainPx[i] == kWhite) << x << "," << y;
      if (p == red) {
        ++rim;
        EXPECT_TRUE(NearColor(x, y, kWhite)) << "stray edge at " << x << "," << y;
      } else if (p == kBlack) {
        EXPECT_FALSE(NearColor(x, y, kWhite)) << "gap in the edge at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(rim, 40);

  // Without an edge colour (the formatted form) the edge is black.
  Fill(GetColor(128, 128, 128));
  ASSERT_EQ(DrawFormatStringToHandle(20, 30, GetColor(255, 255, 255), edged, "%d", 1234), 0);
  int black = CountOnly({0xFF808080u, kWhite, kBlack}, kBlack);
  EXPECT_GT(black, 20);
  for (int y = 0; y < Img().h; ++y) {
    for (int x = 0; x < Img().w; ++x) {
      if (At(x, y) == kBlack) {
        EXPECT_TRUE(NearColor(x, y, kWhite)) << x << "," << y;
      } else if (At(x, y) == 0xFF808080u) {
        EXPECT_FALSE(NearColor(x, y, kWhite)) << x << "," << y;
      }
    }
  }
}

TEST_F(KitText, BlendAndBrightApplyToText) {
  int edged = Font("ＭＳ Ｐゴシック", 18, DX_FONTTYPE_EDGE);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
  ASSERT_EQ(DrawStringToHandle(10, 10, "表示", GetColor(255, 255, 255), edged, GetColor(255, 0, 0)), 0);
  // (255 * 128 + 127) / 255 = 128 over black; each pixel written once, so no
  // glyph pixel shows the edge blended beneath it.
  EXPECT_GT(CountOnly({kBlack, 0xFF808080u, 0xFF800000u}, 0xFF808080u), 30);
  EXPECT_GT(CountOnly({kBlack, 0xFF808080u, 0xFF800000u}, 0xFF800000u), 30);

  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  Fill(0);
  SetDrawBright(255, 0, 0);
  int plain = Font("MS ゴシック", 16);
  ASSERT_EQ(DrawFormatStringToHandle(10, 10, GetColor(255, 255, 255), plain, "ｶﾞ%d", 7), 0);
  EXPECT_GT(CountOnly({kBlack, 0xFFFF0000u}, 0xFFFF0000u), 20);
}

TEST_F(KitText, TextClipsToTheTargetAndHonoursTheMaskScreen) {
  UseScreen(20, 20);
  int edged = Font("ＭＳ Ｐゴシック", 18, DX_FONTTYPE_EDGE);
  ASSERT_EQ(DrawStringToHandle(-7, -9, "表", GetColor(255, 255, 255), edged, GetColor(255, 0, 0)), 0);
  ASSERT_EQ(DrawStringToHandle(15, 14, "表", GetColor(255, 255, 255), edged, GetColor(255, 0, 0)), 0);
  ASSERT_EQ(DrawStringToHandle(-100000, 2000000000, "表", GetColor(255, 255, 255), edged), 0);
  Box b = Drawn();
  EXPECT_EQ(b.x0, 0);
  EXPECT_EQ(b.y0, 0);
  EXPECT_EQ(b.x1, 20);
  EXPECT_EQ(b.y1, 20);

  // The mask screen: where its byte is not 0, nothing is written.
  SetDrawScreen(kBackScreen);
  screen_ = kBackScreen;
  Fill(0);
  ASSERT_EQ(CreateMaskScreen(), 0);
  int mask = MakeMask(170, 340);
  ASSERT_GT(mask, 0);
  std::vector<uint8_t> ones(170 * 340, 255);
  SetDataToMask(170, 340, ones.data(), mask);
  DrawMask(0, 0, mask, 2);
  SetUseMaskScreenFlag(1);
  int plain = Font("MS ゴシック", 16);
  ASSERT_EQ(DrawStringToHandle(130, 100, "表表表表表", GetColor(255, 255, 255), plain), 0);
  SetUseMaskScreenFlag(0);
  DeleteMask(mask);
  DeleteMaskScreen();
  b = Drawn();
  ASSERT_FALSE(b.Empty());
  EXPECT_GE(b.x0, 170);
  Fill(0);
}

}  // namespace
