// Soft images (byte layout, copies to and from graphs and the screen, the
// line writer) and the mask screen.
#include <algorithm>

#include "kit/kit_pixels.h"

namespace {

using kittest::Argb;
using kittest::Changed;
using kittest::MakeFilledScreen;
using kittest::MakeImage;
using kittest::Px;
using kittest::Rgb;

// An empty class, so that these tests get a suite name of their own.
class SoftImage : public kittest::KitDrawTest {};

// A row of 340 pixels takes 1360 bytes with no padding, so pixel (2, 1) starts at byte 1360 + 8.
// Its colour (30, 20, 10) is stored as 10, 20, 30, 255: blue first, alpha last.
TEST_F(SoftImage, BytesAreBgraWithPitchFourTimesTheWidth) {
  const int screen = MakeFilledScreen(340, 3, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  DrawPixel(2, 1, GetColor(30, 20, 10));
  const int si = MakeSoftImageXRGB(340, 3);
  ASSERT_EQ(GetDrawScreenSoftImage(0, 0, 340, 3, si), 0);
  const unsigned char* p = GetImageAddressSoftImage(si);
  ASSERT_NE(p, nullptr);
  const unsigned char* px = p + 1360 + 2 * 4;
  EXPECT_EQ(px[0], 10);
  EXPECT_EQ(px[1], 20);
  EXPECT_EQ(px[2], 30);
  EXPECT_EQ(px[3], 255);  // alpha 255 from the screen
  EXPECT_EQ(p[1360 + 3 * 4 + 2], 0);
  int w = 0, h = 0;
  ASSERT_EQ(GetSoftImageSize(si, &w, &h), 0);
  EXPECT_EQ(w, 340);
  EXPECT_EQ(h, 3);
}

TEST_F(SoftImage, ScreenRegionIsClippedAndLandsAtTheOrigin) {
  // The target itself may have alpha (a loaded picture): the copy is opaque.
  const int target = MakeImage(4, 4, std::vector<uint32_t>(16, Argb(100, 1, 2, 3)));
  SetDrawScreen(target);
  const int si = MakeSoftImageARGB(3, 3);
  // The filler 9 marks words that the copy must leave alone.
  FillSoftImage(si, 9, 9, 9, 9);
  // The region is 4x4, larger than the 3x3 soft image, and starts outside the target. Region
  // offset (1, 1) is target (0, 0), so it lands at (1, 1), and what would land in column or row 3
  // is dropped.
  ASSERT_EQ(GetDrawScreenSoftImage(-1, -1, 3, 3, si), 0);
  const auto* words = reinterpret_cast<const uint32_t*>(GetImageAddressSoftImage(si));
  EXPECT_EQ(words[0], Argb(9, 9, 9, 9));      // (-1, -1) lies outside the target
  EXPECT_EQ(words[1 * 3 + 1], Rgb(1, 2, 3));  // target (0, 0)
  EXPECT_EQ(words[2 * 3 + 2], Rgb(1, 2, 3));  // target (1, 1)
  EXPECT_EQ(GetDrawScreenSoftImage(0, 0, 1, 1, 0), -1);
}

// Alpha 128 over (0, 0, 200) gives red (25600 + 127) / 255 = 100, green (12800 + 127) / 255 = 50
// and blue (6400 + 25400 + 127) / 255 = 125. The same word in an XRGB image must come out opaque,
// whatever its top byte holds.
TEST_F(SoftImage, XrgbGivesOpaqueGraphsAndArgbKeepsAlpha) {
  struct Case {
    bool argb;
    uint32_t word;      // as stored in the soft image
    uint32_t expected;  // drawn over (0, 0, 200)
  };
  const Case cases[] = {
      {false, Argb(0, 200, 100, 50), Rgb(200, 100, 50)},  // X byte 0 is ignored
      {false, Argb(7, 200, 100, 50), Rgb(200, 100, 50)},
      {true, Argb(255, 200, 100, 50), Rgb(200, 100, 50)},
      {true, Argb(128, 200, 100, 50), Rgb(100, 50, 125)},
      {true, Argb(0, 200, 100, 50), Rgb(0, 0, 200)},
  };
  for (const Case& c : cases) {
    const int si = c.argb ? MakeSoftImageARGB(2, 1) : MakeSoftImageXRGB(2, 1);
    auto* words = reinterpret_cast<uint32_t*>(GetImageAddressSoftImage(si));
    words[0] = words[1] = c.word;
    const int made = CreateGraphFromSoftImage(si);
    // A new graph and an existing one of the same size must get the same pixels, so both are drawn
    // below.
    const int remade = MakeScreen(2, 1, 0);
    ASSERT_EQ(ReCreateGraphFromSoftImage(si, remade), 0);
    for (int handle : {made, remade}) {
      const int screen = MakeFilledScreen(2, 1, Rgb(0, 0, 200));
      SetDrawScreen(screen);
      DrawGraph(0, 0, handle, 0);
      EXPECT_EQ(Px(screen, 1, 0), c.expected) << std::hex << c.word << " argb " << c.argb;
    }
  }
}

// The graph is one row shorter than the soft image. It must be refused before anything is written,
// or the graph would be left partly overwritten.
TEST_F(SoftImage, RecreateRefusesAnotherSizeAndChangesNothing) {
  const int si = MakeSoftImageARGB(4, 4);
  FillSoftImage(si, 255, 255, 255, 255);
  const int graph = MakeFilledScreen(4, 3, Rgb(5, 5, 5));
  EXPECT_EQ(ReCreateGraphFromSoftImage(si, graph), -1);
  EXPECT_TRUE(Changed(graph, Rgb(5, 5, 5)).empty());
  EXPECT_EQ(ReCreateGraphFromSoftImage(si, 0), -1);
  EXPECT_EQ(ReCreateGraphFromSoftImage(0, graph), -1);
  EXPECT_EQ(CreateGraphFromSoftImage(-1), -1);
}

// The arguments come as red, green, blue, alpha, while the bytes lie as blue, green, red, alpha,
// hence 3, 2, 1, 4.
TEST_F(SoftImage, FillWritesEveryPixel) {
  const int si = MakeSoftImageARGB(3, 2);
  ASSERT_EQ(FillSoftImage(si, 1, 2, 3, 4), 0);
  const unsigned char* p = GetImageAddressSoftImage(si);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(p[i * 4 + 0], 3);
    EXPECT_EQ(p[i * 4 + 1], 2);
    EXPECT_EQ(p[i * 4 + 2], 1);
    EXPECT_EQ(p[i * 4 + 3], 4);
  }
  // p was fetched before this second fill, so the fill has to write into the same memory.
  FillSoftImage(si, 0, 0, 0, 0);  // transparent black
  for (int i = 0; i < 24; ++i) EXPECT_EQ(p[i], 0);
}

TEST_F(SoftImage, LineWriterExcludesTheEndAndClipsAtTheEdge) {
  const int si = MakeSoftImageARGB(340, 6);
  FillSoftImage(si, 0, 0, 0, 0);
  // The mini-map's last column writes x 336..341 on a 340-wide image.
  ASSERT_EQ(DrawLineSoftImage(si, 336, 0, 342, 0, 255, 0, 0, 255), 0);
  DrawLineSoftImage(si, 1, 1, 1, 5, 0, 255, 0, 128);  // rows 1..4
  DrawLineSoftImage(si, 339, 3, 339, 3, 9, 9, 9, 9);   // zero length: nothing
  const auto* words = reinterpret_cast<const uint32_t*>(GetImageAddressSoftImage(si));
  std::vector<int> set;
  for (int i = 0; i < 340 * 6; ++i)
    if (words[i]) set.push_back(i);
  // 336 to 339 are the visible part of the first line; 341, 681, 1021 and 1361 are column 1 of
  // rows 1 to 4. Word 340 is absent, so nothing wrapped round.
  EXPECT_EQ(set, (std::vector<int>{336, 337, 338, 339, 341, 681, 1021, 1361}));
  EXPECT_EQ(words[336], Argb(255, 255, 0, 0));
  EXPECT_EQ(words[341], Argb(128, 0, 255, 0));  // written, not blended
}

TEST_F(SoftImage, DeletedHandlesAreRefused) {
  const int si = MakeSoftImageARGB(2, 2);
  EXPECT_EQ(DeleteSoftImage(si), 0);
  EXPECT_EQ(DeleteSoftImage(si), -1);
  EXPECT_EQ(GetImageAddressSoftImage(si), nullptr);
  EXPECT_EQ(FillSoftImage(si, 0, 0, 0, 0), -1);
  EXPECT_EQ(DrawLineSoftImage(si, 0, 0, 1, 1, 0, 0, 0, 0), -1);
  EXPECT_EQ(MakeSoftImageXRGB(0, 5), -1);
  const int a = MakeSoftImageARGB(2, 2);
  const int b = MakeSoftImageXRGB(2, 2);
  // InitSoftImage drops the soft images of both kinds at once, so both handles go dead.
  EXPECT_EQ(InitSoftImage(), 0);
  EXPECT_EQ(GetImageAddressSoftImage(a), nullptr);
  EXPECT_EQ(GetImageAddressSoftImage(b), nullptr);
}

// ---- Masks ------------------------------------------------------------------------

class MaskScreen : public kittest::KitDrawTest {
 protected:
  void SetUp() override {
    KitDrawTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without its
    // mask screen.
    ASSERT_EQ(CreateMaskScreen(), 0);
    const KitImage* back = KitGetImage(kBackScreen);
    w_ = back->w;
    h_ = back->h;
  }
  void TearDown() override {
    KitDrawTest::TearDown();
    // One test has already deleted the mask screen by now, so the result is not checked.
    DeleteMaskScreen();
  }
  // An irregular pattern so row and column mix-ups show.
  static uint8_t Blocked(int x, int y) { return ((x / 3 + y / 5) % 2) ? 255 : 0; }
  // Fills a mask of the back screen's size row by row and stamps it at the origin, so that mask
  // screen byte (x, y) equals Blocked(x, y).
  int StampPattern() {
    std::vector<uint8_t> bytes(static_cast<size_t>(w_) * h_);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) bytes[static_cast<size_t>(y) * w_ + x] = Blocked(x, y);
    const int m = MakeMask(w_, h_);
    EXPECT_EQ(SetDataToMask(w_, h_, bytes.data(), m), 0);
    EXPECT_EQ(DrawMask(0, 0, m, 2), 0);
    return m;
  }
  int w_ = 0, h_ = 0;
};

TEST_F(MaskScreen, DrawingReachesOnlyZeroBytes) {
  StampPattern();
  const int opaque = MakeImage(w_, h_, std::vector<uint32_t>(static_cast<size_t>(w_) * h_, Rgb(1, 2, 3)));
  const int translucent =
      MakeImage(w_, h_, std::vector<uint32_t>(static_cast<size_t>(w_) * h_, Argb(128, 1, 2, 3)));
  // The lambdas capture nothing, as a plain function pointer requires, so images and size come in
  // as arguments.
  struct Op {
    const char* name;
    void (*draw)(int opaque, int translucent, int w, int h);
  };
  const Op ops[] = {
      {"copy", [](int o, int, int, int) { DrawGraph(0, 0, o, 0); }},
      {"keyed", [](int o, int, int, int) { DrawGraph(0, 0, o, 1); }},
      {"alpha image", [](int, int t, int, int) { DrawGraph(0, 0, t, 1); }},
      {"blend", [](int o, int, int, int) {
         SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
         DrawGraph(0, 0, o, 0);
       }},
      {"bright", [](int o, int, int, int) {
         SetDrawBright(100, 100, 100);
         DrawGraph(0, 0, o, 1);
       }},
      {"box", [](int, int, int w, int h) { DrawBox(0, 0, w, h, GetColor(9, 9, 9), 1); }},
      {"scaled", [](int o, int, int w, int h) {
         DrawRectExtendGraph(0, 0, w, h, 0, 0, w / 2, h / 2, o, 1);
       }},
      {"lines", [](int, int, int w, int h) {
         for (int y = 0; y < h; ++y) DrawLine(0, y, w, y, GetColor(9, 9, 9), 1);
       }},
  };
  for (const Op& op : ops) {
    const int screen = MakeFilledScreen(w_, h_, Rgb(200, 200, 200));
    SetDrawScreen(screen);
    SetUseMaskScreenFlag(1);
    op.draw(opaque, translucent, w_, h_);
    // Undoes the mask flag and whatever blend or bright the operation set, before the next one
    // starts.
    Reset();
    int wrong = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if ((Px(screen, x, y) == Rgb(200, 200, 200)) != (Blocked(x, y) != 0)) ++wrong;
    EXPECT_EQ(wrong, 0) << op.name;
  }
}

TEST_F(MaskScreen, StampReplacesTheBytesItCovers) {
  StampPattern();
  // A 10x10 stamp of zeros at (100, 50) frees exactly its area again.
  const int clear = MakeMask(10, 10);
  // The stamp's zeros must overwrite the 255s beneath them; treating zero as "leave alone" would
  // keep the area blocked.
  ASSERT_EQ(DrawMask(100, 50, clear, 2), 0);
  const int screen = MakeFilledScreen(w_, h_, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  SetUseMaskScreenFlag(1);
  DrawBox(0, 0, w_, h_, GetColor(255, 255, 255), 1);
  SetUseMaskScreenFlag(0);
  // Looks at the stamp and a margin of 5 pixels round it, where the old pattern must still hold.
  for (int y = 45; y < 65; ++y)
    for (int x = 95; x < 115; ++x) {
      const bool inStamp = x >= 100 && x < 110 && y >= 50 && y < 60;
      const bool drawn = Px(screen, x, y) != Rgb(0, 0, 0);
      ASSERT_EQ(drawn, inStamp || !Blocked(x, y)) << x << "," << y;
    }
  // With the flag off everything is drawn.
  DrawBox(0, 0, w_, h_, GetColor(7, 7, 7), 1);
  EXPECT_TRUE(Changed(screen, Rgb(7, 7, 7)).empty());
}

TEST_F(MaskScreen, StampIsClippedAndDataBeyondTheMaskIsDropped) {
  // SetDataToMask with a wider block copies each row's first bytes.
  const int m = MakeMask(2, 2);
  const uint8_t data[3 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // The mask keeps {1, 2} and {4, 5}: rows are 3 bytes apart in the data, so reading it as 2 wide
  // would give {3, 4} as the second row.
  ASSERT_EQ(SetDataToMask(3, 3, data, m), 0);
  ASSERT_EQ(DrawMask(w_ - 1, -1, m, 2), 0);  // only byte (0, 1) = 4 lands, at (w - 1, 0)
  const std::vector<uint8_t>& ms = *KitMaskScreen();
  EXPECT_EQ(ms[static_cast<size_t>(w_ - 1)], 4);
  // A count of 1 shows that the other three bytes were clipped and did not wrap to another row.
  EXPECT_EQ(std::count_if(ms.begin(), ms.end(), [](uint8_t b) { return b != 0; }), 1);
  EXPECT_EQ(DrawMask(0, 0, m, 0), -1);  // only mode 2 exists
  EXPECT_EQ(DrawMask(0, 0, 0, 2), -1);
  EXPECT_EQ(SetDataToMask(2, 2, nullptr, m), -1);
  EXPECT_EQ(DeleteMask(m), 0);
  EXPECT_EQ(DeleteMask(m), -1);
  EXPECT_EQ(DrawMask(0, 0, m, 2), -1);
}

TEST_F(MaskScreen, PixelsBeyondTheMaskScreenAreNotRestricted) {
  const int m = MakeMask(w_, h_);
  std::vector<uint8_t> all(static_cast<size_t>(w_) * h_, 255);
  SetDataToMask(w_, h_, all.data(), m);
  DrawMask(0, 0, m, 2);
  const int wide = MakeFilledScreen(w_ + 4, 2, Rgb(0, 0, 0));
  SetDrawScreen(wide);
  SetUseMaskScreenFlag(1);
  DrawBox(0, 0, w_ + 4, 2, GetColor(255, 0, 0), 1);
  // The 4 columns past the mask screen, over 2 rows, are the 8 pixels drawn; the rest is blocked.
  EXPECT_EQ(Changed(wide, Rgb(0, 0, 0)).size(), 8u);
  EXPECT_EQ(Px(wide, w_, 0), Rgb(255, 0, 0));
  EXPECT_EQ(Px(wide, w_ - 1, 0), Rgb(0, 0, 0));
}

// The flag can be on while there is no mask screen. Drawing must then go ahead unrestricted and
// not read a null mask, whereas stamping has nowhere to write and returns -1.
TEST_F(MaskScreen, WithoutAMaskScreenTheFlagHasNoEffect) {
  DeleteMaskScreen();
  EXPECT_EQ(KitMaskScreen(), nullptr);
  const int m = MakeMask(4, 4);
  EXPECT_EQ(DrawMask(0, 0, m, 2), -1);
  const int screen = MakeFilledScreen(4, 4, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  SetUseMaskScreenFlag(1);
  DrawBox(0, 0, 4, 4, GetColor(1, 1, 1), 1);
  EXPECT_TRUE(Changed(screen, Rgb(1, 1, 1)).empty());
}

}  // namespace
