// Pixel tests pinning the software renderer: transparent colour, blend
// arithmetic, bright, coverage of boxes and lines, mirror, scaling, rotation,
// clipping and self-draw.
#include <cmath>
#include <numbers>
#include <string>

#include "kit/kit_pixels.h"

namespace {

using kittest::Argb;
using kittest::Changed;
using kittest::MakeFilledScreen;
using kittest::MakeImage;
using kittest::Px;
using kittest::Rgb;

// Adds nothing to KitDrawTest; the empty class gives these tests a suite name of their own. Tests
// build their own target with MakeFilledScreen or MakeScreen, so what one leaves in its pixels
// does not matter to another.
class Render : public kittest::KitDrawTest {};

// A 6x6 picture of which pixels differ from the background: '#' changed.
std::vector<std::string> Picture(int screen, uint32_t background) {
  // The size is read from the image, so the literal pictures below match because their callers
  // make 6x6 screens. A pixel drawn in a wrong colour still shows as '#': this checks coverage,
  // not colour.
  const KitImage* img = KitGetImage(screen);
  std::vector<std::string> rows;
  for (int y = 0; y < img->h; ++y) {
    std::string row;
    for (int x = 0; x < img->w; ++x) row += Px(screen, x, y) == background ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

// Two separate reasons leave a pixel alone: the key test, which needs trans 1 and all three
// channels at 0, and alpha 0, which gives the source no weight even with trans 0. (1, 1, 1) and
// (0, 0, 5) would vanish if the key were a darkness threshold or a test of red alone.
TEST_F(Render, TransparentColourSkipsOnlyRgbZero) {
  struct Case {
    uint32_t src;
    int trans;
    uint32_t expected;
  };
  const uint32_t bg = Rgb(9, 9, 9);
  const Case cases[] = {
      {Rgb(0, 0, 0), 1, bg},             // the key colour is skipped
      {Rgb(1, 1, 1), 1, Rgb(1, 1, 1)},   // near-black is visible
      {Rgb(0, 0, 5), 1, Rgb(0, 0, 5)},   // any non-zero channel is visible
      {Rgb(0, 0, 0), 0, Rgb(0, 0, 0)},   // without transparency black is copied
      {Argb(0, 0, 0, 0), 0, bg},         // alpha 0 weighs nothing either way
  };
  for (const Case& c : cases) {
    // 40 pixels wide so the row loops run their long paths too.
    const int img = MakeImage(40, 1, std::vector<uint32_t>(40, c.src));
    // Each case gets a new screen, because a skipped pixel is recognised by the background still
    // showing.
    const int screen = MakeFilledScreen(40, 1, bg);
    SetDrawScreen(screen);
    EXPECT_EQ(DrawGraph(0, 0, img, c.trans), 0);
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(Px(screen, x, 0), c.expected) << std::hex << c.src << " trans " << c.trans;
  }
}

// Mode 1 with param 150 gives a = 150: red (200*150 + 0*105 + 127) / 255 = 118, green (15000 +
// 5250 + 127) / 255 = 79, blue (0 + 26775 + 127) / 255 = 105. The 127 rounds the blend to nearest,
// but a itself is cut down: param 20 with pixel alpha 200 gives 4000 / 255 = 15, and an a of 16
// would turn red 12 into 13.
TEST_F(Render, BlendArithmeticAtSeveralAlphas) {
  struct Case {
    int mode, param, pixelAlpha;
    uint32_t expected;
  };
  // Source (200, 100, 0) over (0, 50, 255); out = (s*a + d*(255-a) + 127) / 255
  // with a = pixelAlpha * param / 255.
  const Case cases[] = {
      {0, 10, 255, Rgb(200, 100, 0)},    // no blend: the parameter is ignored
      {1, 255, 255, Rgb(200, 100, 0)},
      {1, 128, 255, Rgb(100, 75, 127)},
      {1, 150, 255, Rgb(118, 79, 105)},
      {1, 10, 255, Rgb(8, 52, 245)},
      {1, 1, 255, Rgb(1, 50, 254)},
      {1, 0, 255, Rgb(0, 50, 255)},      // parameter 0 draws nothing visible
      {0, 0, 128, Rgb(100, 75, 127)},    // per-pixel alpha always weights
      {1, 128, 128, Rgb(50, 63, 191)},   // a = 128 * 128 / 255 = 64
      {1, 20, 200, Rgb(12, 53, 240)},    // a = 15
      {1, 255, 0, Rgb(0, 50, 255)},
  };
  for (const Case& c : cases) {
    // The source is not the key colour, so trans must make no difference to the result.
    for (int trans = 0; trans <= 1; ++trans) {
      // 37 is no multiple of 4, 8 or 16, so a loop working in blocks of such a size also has a
      // tail to finish.
      const int img = MakeImage(37, 1, std::vector<uint32_t>(37, Argb(c.pixelAlpha, 200, 100, 0)));
      const int screen = MakeFilledScreen(37, 1, Rgb(0, 50, 255));
      SetDrawScreen(screen);
      SetDrawBlendMode(c.mode, c.param);
      DrawGraph(0, 0, img, trans);
      for (int x = 0; x < 37; ++x)
        ASSERT_EQ(Px(screen, x, 0), c.expected)
            << "mode " << c.mode << " param " << c.param << " alpha " << c.pixelAlpha << " x " << x;
      // Primitives blend the same way (their colour is opaque).
      if (c.pixelAlpha == 255) {
        const int box = MakeFilledScreen(37, 1, Rgb(0, 50, 255));
        // The blend mode set above has to survive the change of target, as it is not set again for
        // the box.
        SetDrawScreen(box);
        DrawBox(0, 0, 37, 1, GetColor(200, 100, 0), 1);
        // Column 36 is the last one inside a box whose x2 is 37, so this also covers the end of
        // the row.
        EXPECT_EQ(Px(box, 36, 0), c.expected) << "box, param " << c.param;
      }
    }
  }
}

// Bright multiplies each source channel by its own factor over 255 and drops the remainder:
// 200*128/255 = 100, 100*255/255 = 100, 255*64/255 = 64. Blending comes second and works on that
// dimmed colour.
TEST_F(Render, BrightScalesTheSourceBeforeBlending) {
  const int img = MakeImage(20, 1, std::vector<uint32_t>(20, Rgb(200, 100, 255)));
  const int screen = MakeFilledScreen(20, 1, Rgb(0, 50, 255));
  SetDrawScreen(screen);
  SetDrawBright(128, 255, 64);
  DrawGraph(0, 0, img, 1);
  EXPECT_EQ(Px(screen, 19, 0), Rgb(100, 100, 64));
  const int blended = MakeFilledScreen(20, 1, Rgb(0, 50, 255));
  SetDrawScreen(blended);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
  DrawGraph(0, 0, img, 1);
  // The dimmed source has a = 128 here: red (12800 + 0 + 127) / 255 = 50, green (12800 + 6350 +
  // 127) / 255 = 75, blue (8192 + 32385 + 127) / 255 = 159.
  EXPECT_EQ(Px(blended, 0, 0), Rgb(50, 75, 159));  // (100, 100, 64) at 128
  SetDrawScreen(screen);
  // Primitives are dimmed too.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  // The bright of (128, 255, 64) is still set, and white times bright is the bright itself.
  DrawPixel(3, 0, GetColor(255, 255, 255));
  EXPECT_EQ(Px(screen, 3, 0), Rgb(128, 255, 64));
  // The key is tested on the source as stored: a dark pixel dimmed to black
  // is still drawn.
  const int dark = MakeImage(1, 1, {Rgb(0, 0, 5)});
  SetDrawBright(0, 0, 0);
  DrawGraph(5, 0, dark, 1);
  // Pixel 5 held (100, 100, 64) from the first draw, so black here shows that the pixel was
  // written and not skipped as key colour.
  EXPECT_EQ(Px(screen, 5, 0), Rgb(0, 0, 0));
}

// Source alpha is a weight and must not be stored in the target. White at alpha 128 over black
// gives (255*128 + 127) / 255 = 128 in each channel, while the target's own alpha stays 255, as Px
// compares the whole word.
TEST_F(Render, TargetAlphaStaysOpaque) {
  const int img = MakeImage(2, 1, {Argb(128, 255, 255, 255), Argb(255, 10, 20, 30)});
  const int screen = MakeFilledScreen(2, 1, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  DrawGraph(0, 0, img, 0);
  EXPECT_EQ(Px(screen, 0, 0), Rgb(128, 128, 128));
  EXPECT_EQ(Px(screen, 1, 0), Rgb(10, 20, 30));
}

// A box covers x1 to x2 - 1 and y1 to y2 - 1. Swapped corners are put in order first, so (4,
// 3)-(1, 1) covers the same pixels as (1, 1)-(4, 3), and equal x1 and x2 cover nothing. An outline
// is clipped edge by edge: for (-1, 4)-(9, 9) just the top edge crosses the target, and clipping
// the box before outlining it would wrongly add borders at the target's rim.
TEST_F(Render, BoxCoverageEndsBeforeX2AndY2) {
  struct Case {
    int x1, y1, x2, y2, fill;
    std::vector<std::string> picture;
  };
  const Case cases[] = {
      {1, 1, 4, 3, 1, {"......", ".###..", ".###..", "......", "......", "......"}},
      {1, 1, 5, 5, 0, {"......", ".####.", ".#..#.", ".#..#.", ".####.", "......"}},
      {2, 2, 3, 3, 0, {"......", "......", "..#...", "......", "......", "......"}},
      {4, 3, 1, 1, 1, {"......", ".###..", ".###..", "......", "......", "......"}},
      {-2, -2, 2, 2, 1, {"##....", "##....", "......", "......", "......", "......"}},
      {-1, 4, 9, 9, 0, {"......", "......", "......", "......", "######", "......"}},
      {1, 1, 1, 4, 1, {"......", "......", "......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    const int screen = MakeFilledScreen(6, 6, Rgb(0, 0, 0));
    SetDrawScreen(screen);
    DrawBox(c.x1, c.y1, c.x2, c.y2, GetColor(255, 0, 0), c.fill);
    EXPECT_EQ(Picture(screen, Rgb(0, 0, 0)), c.picture)
        << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " fill " << c.fill;
  }
}

// A corner belongs to two edges. White at 128 over black gives 128, and blending a corner a second
// time would give (32640 + 128*127 + 127) / 255 = 192. An opaque outline would hide the double
// write.
TEST_F(Render, BorderPixelsAreBlendedOnce) {
  const int screen = MakeFilledScreen(6, 6, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
  DrawBox(0, 0, 4, 4, GetColor(255, 255, 255), 0);
  for (const auto& [x, y] : Changed(screen, Rgb(0, 0, 0)))
    EXPECT_EQ(Px(screen, x, y), Rgb(128, 128, 128)) << x << "," << y;
}

// The pixel at (x2, y2) is left out whichever way the line runs: (5, 1) to (0, 1) covers x 5 down
// to 1, and a line whose ends coincide draws nothing. Chained lines can therefore share a point
// without blending it twice.
TEST_F(Render, LineCoverageExcludesTheEndPoint) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<std::string> picture;
  };
  // The far ends also test the arithmetic: twice a distance of 2000000000 no longer fits a 32-bit
  // int. From (3, 4) to (2000000000, 5) the slope is so slight that row 4 holds for all the
  // visible columns.
  const Case cases[] = {
      {0, 0, 5, 0, {"#####.", "......", "......", "......", "......", "......"}},
      {5, 1, 0, 1, {"......", ".#####", "......", "......", "......", "......"}},
      {2, 1, 2, 6, {"......", "..#...", "..#...", "..#...", "..#...", "..#..."}},
      {0, 0, 4, 4, {"#.....", ".#....", "..#...", "...#..", "......", "......"}},
      {5, 0, 5, 0, {"......", "......", "......", "......", "......", "......"}},
      {3, 3, 3, 0, {"......", "...#..", "...#..", "...#..", "......", "......"}},
      {-3, 2, 20, 2, {"......", "......", "######", "......", "......", "......"}},
      {1, -280, 1, 280, {".#....", ".#....", ".#....", ".#....", ".#....", ".#...."}},
      // Far ends: the walk stops once the line has left the target.
      {3, 4, 2000000000, 5, {"......", "......", "......", "......", "...###", "......"}},
      {-2000000000, -2000000000, -1, -1, {"......", "......", "......", "......", "......", "......"}},
  };
  for (const Case& c : cases) {
    const int screen = MakeFilledScreen(6, 6, Rgb(0, 0, 0));
    SetDrawScreen(screen);
    DrawLine(c.x1, c.y1, c.x2, c.y2, GetColor(0, 255, 0), 1);
    EXPECT_EQ(Picture(screen, Rgb(0, 0, 0)), c.picture)
        << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
  }
}

// In the row by row pixel array (-1, 0) would be index -1 and (6, 5) index 36, one past the end.
// Both must be dropped without touching memory, and (5, 5) is the last pixel that may be written.
TEST_F(Render, DrawPixelClipsToTheTarget) {
  const int screen = MakeFilledScreen(6, 6, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  DrawPixel(-1, 0, GetColor(1, 2, 3));
  DrawPixel(6, 5, GetColor(1, 2, 3));
  DrawPixel(5, 5, GetColor(1, 2, 3));
  EXPECT_EQ(Changed(screen, Rgb(0, 0, 0)), (std::vector<std::pair<int, int>>{{5, 5}}));
  EXPECT_EQ(Px(screen, 5, 5), Rgb(1, 2, 3));
}

// A 3x2 sheet whose pixels tell where they came from: (10 + x, 20 + y, 30).
int CellSheet() {
  // No channel is ever 0, so no pixel is the key colour and drawing with trans 1 copies the whole
  // sheet.
  std::vector<uint32_t> px;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) px.push_back(Rgb(10 + x, 20 + y, 30));
  return MakeImage(3, 2, px);
}

// The mirrored picture stays in the rectangle it would fill unmirrored: with dx = 1 and width 3,
// source column k lands at 1 + 2 - k, so column 2 (red 12) comes first.
TEST_F(Render, TurnMirrorsInsideTheDestination) {
  const int sheet = CellSheet();
  const int screen = MakeFilledScreen(6, 2, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  DrawTurnGraph(1, 0, sheet, 1);
  EXPECT_EQ(Px(screen, 1, 0), Rgb(12, 20, 30));
  EXPECT_EQ(Px(screen, 2, 1), Rgb(11, 21, 30));
  EXPECT_EQ(Px(screen, 3, 0), Rgb(10, 20, 30));
  const int piece = MakeFilledScreen(6, 2, Rgb(0, 0, 0));
  SetDrawScreen(piece);
  // The piece is cut out before it is mirrored: columns 1 and 2 of the sheet land at x 5 and 4.
  // Mirroring the whole sheet first would pick columns 1 and 0 instead.
  DrawRectGraph(4, 0, 1, 0, 2, 1, sheet, 1, 1);
  EXPECT_EQ(Px(piece, 4, 0), Rgb(12, 20, 30));
  EXPECT_EQ(Px(piece, 5, 0), Rgb(11, 20, 30));
  EXPECT_EQ(Changed(piece, Rgb(0, 0, 0)).size(), 2u);
}

// Clipping the source must move the destination by the same amount. With dx = 1 and sx = -1 the
// first column that exists is offset 1 of the piece, so it lands at x = 2. Mirrored with w = 3,
// that same offset lands at 1 + 3 - 1 - 1 = 2 and the next one at 1, so the shift works from the
// other side.
TEST_F(Render, SourceRectanglePartlyOutsideItsImageIsClipped) {
  // Target pixel (x, y) must hold sheet pixel (sx, sy).
  struct Landed {
    int x, y, sx, sy;
  };
  struct Case {
    int dx, dy, sx, sy, w, h, turn;
    std::vector<Landed> landed;
  };
  const Case cases[] = {
      // Negative source: the destination shifts with the clipped part.
      {1, 1, -1, -1, 3, 3, 0, {{2, 2, 0, 0}, {3, 2, 1, 0}, {2, 3, 0, 1}, {3, 3, 1, 1}}},
      // Oversize source: only the image's pixels land.
      {0, 0, 1, 1, 5, 5, 0, {{0, 0, 1, 1}, {1, 0, 2, 1}}},
      // Destination partly left of and right of the target.
      {-2, 0, 0, 0, 3, 1, 0, {{0, 0, 2, 0}}},
      {4, 4, 0, 0, 3, 2, 0, {{4, 4, 0, 0}, {5, 4, 1, 0}, {4, 5, 0, 1}, {5, 5, 1, 1}}},
      // Mirrored: piece offset k lands at dx + w - 1 - k.
      {1, 0, -1, 0, 3, 1, 1, {{2, 0, 0, 0}, {1, 0, 1, 0}}},
      {-1, 0, 0, 0, 3, 1, 1, {{1, 0, 0, 0}, {0, 0, 1, 0}}},
      // Wholly outside.
      {0, 0, 3, 0, 2, 2, 0, {}},
      {0, 0, -5, -5, 4, 4, 0, {}},
  };
  const int sheet = CellSheet();
  for (const Case& c : cases) {
    const int screen = MakeFilledScreen(6, 6, Rgb(0, 0, 0));
    SetDrawScreen(screen);
    // A rectangle wholly outside is still a successful call; -1 is for bad handles.
    EXPECT_EQ(DrawRectGraph(c.dx, c.dy, c.sx, c.sy, c.w, c.h, sheet, 1, c.turn), 0);
    // The count together with the positions below rules out stray pixels elsewhere.
    EXPECT_EQ(Changed(screen, Rgb(0, 0, 0)).size(), c.landed.size())
        << "case " << c.dx << "," << c.dy << " src " << c.sx << "," << c.sy;
    for (const Landed& l : c.landed)
      EXPECT_EQ(Px(screen, l.x, l.y), Rgb(10 + l.sx, 20 + l.sy, 30))
          << "at " << l.x << "," << l.y << " case " << c.dx << "," << c.dy;
  }
}

// Source and target are the same image, so reading pixels that the draw has already written would
// corrupt it. Done in place from left to right, the shift would give a, a, a, a, the mirror d, c,
// c, d and the stretch a, a, a, a.
TEST_F(Render, SelfDrawReadsThePictureAsItWas) {
  const uint32_t a = Rgb(1, 0, 0), b = Rgb(2, 0, 0), c = Rgb(3, 0, 0), d = Rgb(4, 0, 0);
  const int screen = MakeFilledScreen(4, 1, 0);
  // The pixels are set directly, so the list must keep exactly w * h entries.
  KitGetImage(screen)->px = {a, b, c, d};
  SetDrawScreen(screen);
  DrawGraph(1, 0, screen, 0);
  // Column 0 is not covered by the shifted picture and keeps a; d falls off the right edge.
  EXPECT_EQ(KitGetImage(screen)->px, (std::vector<uint32_t>{a, a, b, c}));
  KitGetImage(screen)->px = {a, b, c, d};
  DrawTurnGraph(0, 0, screen, 0);
  EXPECT_EQ(KitGetImage(screen)->px, (std::vector<uint32_t>{d, c, b, a}));
  KitGetImage(screen)->px = {a, b, c, d};
  DrawRectExtendGraph(0, 0, 4, 1, 0, 0, 2, 1, screen, 0);
  EXPECT_EQ(KitGetImage(screen)->px, (std::vector<uint32_t>{a, a, b, b}));
  // Row by row, a downward shift would copy row 0 all the way down.
  const int column = MakeFilledScreen(1, 4, 0);
  KitGetImage(column)->px = {a, b, c, d};
  SetDrawScreen(column);
  DrawGraph(0, 1, column, 0);
  EXPECT_EQ(KitGetImage(column)->px, (std::vector<uint32_t>{a, a, b, c}));
}

// One row whose pixel k is red k + 1 (never the key colour).
int Ramp(int w) {
  // k + 1 has to fit the red byte, so the ramp is good for widths up to 255.
  std::vector<uint32_t> px;
  for (int k = 0; k < w; ++k) px.push_back(Rgb(k + 1, 0, 0));
  return MakeImage(w, 1, px);
}

// Destination column i takes source column floor((i + 0.5) * sw / dw). For 5 to 3 the samples fall
// at 0.83, 2.5 and 4.17, which picks 0, 2 and 4; without the half it would be 0, 1 and 3.
TEST_F(Render, NearestScalingPicksTheCentreSample) {
  struct Case {
    int sw, dw;
    std::vector<int> picked;  // source column per destination column
  };
  const Case cases[] = {
      {4, 2, {1, 3}},       {2, 4, {0, 0, 1, 1}}, {3, 2, {0, 2}},
      {5, 3, {0, 2, 4}},    {3, 5, {0, 0, 1, 2, 2}}, {4, 4, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    const int ramp = Ramp(c.sw);
    const int screen = MakeFilledScreen(8, 1, Rgb(0, 0, 0));
    SetDrawScreen(screen);
    // Drawing from x = 1 leaves an empty column on either side, which the checks below use to
    // catch a picture one pixel too wide.
    DrawRectExtendGraph(1, 0, 1 + c.dw, 1, 0, 0, c.sw, 1, ramp, 1);
    std::vector<int> got;
    // Taking 1 off undoes the ramp's offset, so a column that was never drawn reads as -1 and
    // cannot pass for source column 0.
    for (int x = 1; x <= c.dw; ++x) got.push_back(static_cast<int>((Px(screen, x, 0) >> 16) & 255) - 1);
    EXPECT_EQ(got, c.picked) << c.sw << " -> " << c.dw;
    EXPECT_EQ(Px(screen, 0, 0), Rgb(0, 0, 0));
    EXPECT_EQ(Px(screen, 1 + c.dw, 0), Rgb(0, 0, 0));
  }
  // Rows follow the same rule: 40 rows into 30 take rows floor((i + 0.5) * 4 / 3).
  std::vector<uint32_t> column;
  for (int r = 0; r < 40; ++r) column.push_back(Rgb(0, r + 1, 0));
  const int tall = MakeImage(1, 40, column);
  const int screen = MakeFilledScreen(1, 30, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  DrawRectExtendGraph(0, 0, 1, 30, 0, 0, 1, 40, tall, 0);
  // (2i + 1) * 40 / 60 is the same rule in whole numbers. Row 1 falls exactly on 2, so a scale
  // step that is rounded down even slightly would pick row 1 of the source instead.
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(static_cast<int>((Px(screen, 0, i) >> 8) & 255) - 1, (2 * i + 1) * 40 / 60) << i;
}

// Destination centre i maps to source position (i + 0.5) * sw / dw - 0.5, held inside the picture
// at both ends. For {0, 200} to 4 the positions are -0.25, 0.25, 0.75 and 1.25, which give 0, 50,
// 150 and 200. With the key on, a black pixel lends no colour, just transparency: (200*128 +
// 255*127 + 127) / 255 = 227.
TEST_F(Render, BilinearScalingInterpolatesAndFadesKeyPixels) {
  struct Case {
    std::vector<int> src;  // grey levels of a one-row picture
    int dw, trans;
    uint32_t background;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {{0, 200}, 4, 0, Rgb(0, 0, 0), {0, 50, 150, 200}},
      {{0, 100, 200, 250}, 2, 0, Rgb(0, 0, 0), {50, 225}},
      {{10, 20, 30}, 3, 0, Rgb(0, 0, 0), {10, 20, 30}},
      // A key pixel enters with alpha 0: half of 200 at alpha 128 over white,
      // not a grey of 100.
      {{0, 200}, 1, 1, Rgb(255, 255, 255), {227}},
      {{0, 200}, 1, 0, Rgb(255, 255, 255), {100}},
      {{0, 0}, 1, 1, Rgb(255, 255, 255), {255}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> px;
    for (int v : c.src) px.push_back(Rgb(v, v, v));
    const int img = MakeImage(static_cast<int>(c.src.size()), 1, px);
    const int screen = MakeFilledScreen(c.dw, 1, c.background);
    SetDrawScreen(screen);
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawRectExtendGraph(0, 0, c.dw, 1, 0, 0, static_cast<int>(c.src.size()), 1, img, c.trans);
    std::vector<int> got;
    for (int x = 0; x < c.dw; ++x) {
      const uint32_t p = Px(screen, x, 0);
      // Mixing in key pixels lowers the alpha of the sample, which must not reach the target.
      EXPECT_EQ(p >> 24, 255u);
      // Grey input has to stay grey; a difference would mean that the channels are weighted
      // unequally.
      EXPECT_EQ((p >> 16) & 255, p & 255);
      got.push_back(static_cast<int>(p & 255));
    }
    EXPECT_EQ(got, c.expected) << c.src.size() << " -> " << c.dw << " trans " << c.trans;
  }
}

// At exactly half size each sample falls midway between four source pixels. Red at column x
// averages 12x and 12x + 6, which is 12x + 3; green does the same by rows; the blue checkerboard
// averages two 100s and two 200s to 150. Blue is never 0, so trans 1 finds no key pixel.
TEST_F(Render, BilinearDownscaleOfACellAveragesEachTwoByTwo) {
  std::vector<uint32_t> px(40 * 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) px[y * 40 + x] = Rgb(x * 6, y * 6, (x + y) % 2 ? 200 : 100);
  const int cell = MakeImage(40, 40, px);
  const int screen = MakeFilledScreen(20, 20, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  SetDrawMode(DX_DRAWMODE_BILINEAR);
  DrawRectExtendGraph(0, 0, 20, 20, 0, 0, 40, 40, cell, 1);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      ASSERT_EQ(Px(screen, x, y), Rgb(12 * x + 3, 12 * y + 3, 150)) << x << "," << y;
}

// Relative to the centre, pixel (k, r) has its middle at (k - 1.5, r - 0.5). With y pointing down,
// a clockwise quarter turn sends (x, y) to (-y, x), so the middle lands at (5.5 - r, 3.5 + k),
// inside pixel (5 - r, 3 + k).
TEST_F(Render, RotationTurnsClockwiseAboutTheCentre) {
  // A 4x2 piece turned a quarter: piece pixel (k, r) lands at (5 - r, 3 + k).
  std::vector<uint32_t> px;
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 4; ++k) px.push_back(Rgb(10 + k, 20 + r, 30));
  const int piece = MakeImage(4, 2, px);
  for (int mode : {DX_DRAWMODE_NEAREST, DX_DRAWMODE_BILINEAR}) {
    const int screen = MakeFilledScreen(10, 10, Rgb(0, 0, 0));
    SetDrawScreen(screen);
    SetDrawMode(mode);
    DrawRectRotaGraph(5, 5, 0, 0, 4, 2, 1.0, std::numbers::pi / 2, piece, 1);
    // The turned samples fall on pixel centres, so bilinear mode must add no faded rim. The cosine
    // of the double nearest pi / 2 is about 6e-17 and not 0, and this tiny error must not gain or
    // lose an edge pixel.
    EXPECT_EQ(Changed(screen, Rgb(0, 0, 0)).size(), 8u) << "mode " << mode;
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Px(screen, 5 - r, 3 + k), Rgb(10 + k, 20 + r, 30)) << k << "," << r;
  }
  // No turn at scale 1 is a plain copy centred on (cx, cy); scale 2 doubles.
  const int plain = MakeFilledScreen(10, 10, Rgb(0, 0, 0));
  SetDrawScreen(plain);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  DrawRectRotaGraph(5, 5, 0, 0, 4, 2, 1.0, 0.0, piece, 1);
  // The 4x2 piece centred on (5, 5) starts at (5 - 2, 5 - 1) = (3, 4) and ends at (6, 5).
  EXPECT_EQ(Px(plain, 3, 4), Rgb(10, 20, 30));
  EXPECT_EQ(Px(plain, 6, 5), Rgb(13, 21, 30));
  EXPECT_EQ(Changed(plain, Rgb(0, 0, 0)).size(), 8u);
  const int big = MakeFilledScreen(10, 10, Rgb(0, 0, 0));
  SetDrawScreen(big);
  // A 2x1 piece at scale 2 fills the same 4x2 area, each source pixel becoming a 2x2 block.
  DrawRectRotaGraph(5, 5, 0, 0, 2, 1, 2.0, 0.0, piece, 1);
  EXPECT_EQ(Changed(big, Rgb(0, 0, 0)).size(), 8u);
  EXPECT_EQ(Px(big, 3, 4), Rgb(10, 20, 30));
  EXPECT_EQ(Px(big, 4, 5), Rgb(10, 20, 30));
  EXPECT_EQ(Px(big, 5, 4), Rgb(11, 20, 30));
  EXPECT_EQ(Px(big, 6, 5), Rgb(11, 20, 30));
}

// The handle is valid, so these calls return 0 but must neither overflow, loop for ages nor draw.
// The first width, 4000000000, does not fit an int; 1e300 cannot be converted to one; NaN makes
// ordered comparisons false, so a plain "too big" test lets it through. A negative scale is not
// taken as a mirror.
TEST_F(Render, AbsurdSizesDrawNothing) {
  const int sheet = CellSheet();
  const int screen = MakeFilledScreen(6, 6, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  EXPECT_EQ(DrawRectExtendGraph(-2000000000, 0, 2000000000, 4, 0, 0, 3, 2, sheet, 0), 0);
  EXPECT_EQ(DrawRectExtendGraph(0, 0, 4, 4, 0, 0, 2000000000, 2000000000, sheet, 0), 0);
  EXPECT_EQ(DrawRectRotaGraph(3, 3, 0, 0, 3, 2, 1e300, 0.0, sheet, 0), 0);
  EXPECT_EQ(DrawRectRotaGraph(3, 3, 0, 0, 3, 2, 1.0, std::nan(""), sheet, 0), 0);
  EXPECT_EQ(DrawRectRotaGraph(3, 3, 0, 0, 3, 2, -1.0, 0.0, sheet, 0), 0);
  EXPECT_TRUE(Changed(screen, Rgb(0, 0, 0)).empty());
}

// A handle that does not name an image gives -1 from each of these calls, including one that was
// valid until it was deleted. A refused SetDrawScreen must also keep the current target, which the
// last line checks.
TEST_F(Render, InvalidHandlesDrawNothing) {
  const int screen = MakeFilledScreen(6, 6, Rgb(7, 7, 7));
  SetDrawScreen(screen);
  const int deleted = MakeGraph(2, 2);
  ASSERT_EQ(DeleteGraph(deleted), 0);
  for (int h : {0, -1, deleted, 999999}) {
    EXPECT_EQ(DrawGraph(0, 0, h, 0), -1);
    EXPECT_EQ(DrawTurnGraph(0, 0, h, 0), -1);
    EXPECT_EQ(DrawRectGraph(0, 0, 0, 0, 2, 2, h, 0, 0), -1);
    EXPECT_EQ(DrawRectExtendGraph(0, 0, 4, 4, 0, 0, 2, 2, h, 0), -1);
    EXPECT_EQ(DrawRectRotaGraph(3, 3, 0, 0, 2, 2, 1.0, 0.5, h, 0), -1);
    EXPECT_EQ(SetDrawScreen(h), -1);
    EXPECT_EQ(DeleteGraph(h), -1);
  }
  EXPECT_TRUE(Changed(screen, Rgb(7, 7, 7)).empty());
  EXPECT_EQ(GetDrawScreen(), screen);
}

// Deleting the current target must move both the handle and the image pointer to the back screen;
// otherwise the next draw would write to an image that is gone.
TEST_F(Render, DeletingTheTargetFallsBackToTheBackScreen) {
  const int screen = MakeScreen(4, 4, 0);
  SetDrawScreen(screen);
  EXPECT_EQ(DeleteGraph(screen), 0);
  EXPECT_EQ(GetDrawScreen(), kBackScreen);
  EXPECT_EQ(KitCurrentTarget(), KitGetImage(kBackScreen));
}

TEST_F(Render, ScreensStartOpaqueBlackAndCopyRegions) {
  const int screen = MakeScreen(5, 4, 0);
  int w = 0, h = 0;
  ASSERT_EQ(GetGraphSize(screen, &w, &h), 0);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 4);
  EXPECT_TRUE(Changed(screen, Rgb(0, 0, 0)).empty());
  EXPECT_EQ(MakeScreen(0, 4, 0), -1);
  // 8192 * 4096 is 33554432 pixels: each side alone is plausible, so the limit has to apply to the
  // product.
  EXPECT_EQ(MakeScreen(8192, 4096, 0), -1);  // more pixels than any picture needs
  EXPECT_EQ(MakeGraph(4, -1), -1);
  // GetDrawScreenGraph: [x1, x2) x [y1, y2) of the target to (0, 0).
  SetDrawScreen(screen);
  DrawPixel(2, 1, GetColor(9, 8, 7));
  DrawPixel(4, 3, GetColor(1, 2, 3));
  const int copy = MakeGraph(3, 3);
  // The 3x3 region starts at (2, 1), so target (2, 1) lands at (0, 0) and target (4, 3) at (2, 2).
  EXPECT_EQ(GetDrawScreenGraph(2, 1, 5, 4, copy), 0);
  EXPECT_EQ(Px(copy, 0, 0), Rgb(9, 8, 7));
  EXPECT_EQ(Px(copy, 2, 2), Rgb(1, 2, 3));
  EXPECT_EQ(Changed(copy, Rgb(0, 0, 0)).size(), 2u);
  EXPECT_EQ(GetDrawScreenGraph(0, 0, 2, 2, -1), -1);
}

// Drawing can be tested without opening a window, as the back screen already has its pixels. Its
// size is not fixed here, just that the pixel array matches it.
TEST_F(Render, BackScreenExistsWithoutAWindow) {
  const KitImage* back = KitGetImage(kBackScreen);
  ASSERT_NE(back, nullptr);
  EXPECT_GT(back->w, 0);
  EXPECT_EQ(back->px.size(), static_cast<size_t>(back->w) * back->h);
  SetDrawScreen(kBackScreen);
  DrawPixel(0, 0, GetColor(3, 4, 5));
  EXPECT_EQ(Px(kBackScreen, 0, 0), Rgb(3, 4, 5));
}

// Channels are clamped to 0..255 before packing: 300 becomes 255 and -5 becomes 0, so neither
// spills into its neighbour. The packed value has no alpha, and one put in the top byte by the
// caller changes nothing.
TEST_F(Render, GetColorPacksRgbAndDrawingIgnoresTheTopByte) {
  EXPECT_EQ(GetColor(1, 2, 3), 0x010203);
  EXPECT_EQ(GetColor(300, -5, 255), 0xFF00FF);
  const int screen = MakeFilledScreen(1, 1, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  DrawPixel(0, 0, static_cast<int>(0xFF505050u));
  EXPECT_EQ(Px(screen, 0, 0), Rgb(0x50, 0x50, 0x50));
}

// A refused value must leave the earlier mode in force and not store the unknown number.
TEST_F(Render, DrawModeAndBlendModeRejectUnknownValues) {
  EXPECT_EQ(SetDrawBlendMode(3, 100), -1);
  EXPECT_EQ(SetDrawMode(2), -1);
  EXPECT_EQ(KitState().blendMode, 0);
  EXPECT_EQ(KitState().drawMode, 0);
}

}  // namespace

namespace {

// Wide rows run the vector loops, one-pixel draws the scalar ones: every
// combination of key, blend, bright, mask and per-pixel alpha must agree.
TEST_F(Render, VectorAndScalarPathsAgree) {
  // 61 is odd, so block loops are left with a tail.
  constexpr int kW = 61;
  uint32_t seed = 12345;
  const auto next = [&seed] {
    // A fixed seed gives the same pixels in each run. The low bits of such a generator repeat
    // after short periods, so they are shifted out.
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  std::vector<uint32_t> opaquePx, alphaPx, dst;
  std::vector<uint8_t> maskRow(kW);
  for (int i = 0; i < kW; ++i) {
    // Each 7th pixel is the key colour, in both images.
    const uint32_t rgb = i % 7 == 0 ? 0 : (next() & 0xFFFFFFu);
    opaquePx.push_back(0xFF000000u | rgb);
    // Forces the two ends of the alpha range, 255 and 0, among the random values.
    const uint32_t a = i % 11 == 0 ? 255 : (i % 13 == 0 ? 0 : (next() & 0xFFu));
    alphaPx.push_back(a << 24 | rgb);
    dst.push_back(0xFF000000u | (next() & 0xFFFFFFu));
    // A mask byte of 1 blocks just as 255 does; it catches a path that tests a single bit of the
    // byte.
    maskRow[i] = i % 5 == 0 ? 255 : (i % 3 == 0 ? 1 : 0);
  }
  ASSERT_EQ(CreateMaskScreen(), 0);
  const int mask = MakeMask(kW, 1);
  SetDataToMask(kW, 1, maskRow.data(), mask);
  DrawMask(0, 0, mask, 2);
  const int opaque = MakeImage(kW, 1, opaquePx);
  const int alpha = MakeImage(kW, 1, alphaPx);
  int combos = 0;
  for (int src : {opaque, alpha})
    for (int trans = 0; trans <= 1; ++trans)
      for (int param : {255, 100})
        for (int bright : {0, 1})
          for (int useMask = 0; useMask <= 1; ++useMask) {
            // Shared by both draws so that their state cannot differ. Bright is set just when
            // wanted, which relies on Reset() having put it back.
            const auto setState = [&] {
              SetDrawBlendMode(param == 255 ? DX_BLENDMODE_NOBLEND : DX_BLENDMODE_ALPHA, param);
              if (bright) SetDrawBright(100, 200, 50);
              SetUseMaskScreenFlag(useMask);
            };
            const int whole = MakeFilledScreen(kW, 1, 0);
            const int single = MakeFilledScreen(kW, 1, 0);
            // Both targets start from the same random pixels, so blending has varied input on both
            // sides.
            KitGetImage(whole)->px.assign(dst.begin(), dst.end());
            KitGetImage(single)->px.assign(dst.begin(), dst.end());
            SetDrawScreen(whole);
            setState();
            ASSERT_EQ(DrawGraph(0, 0, src, trans), 0) << src;
            Reset();
            SetDrawScreen(single);
            setState();
            // One pixel per call, with the source offset equal to the target column, rebuilds the
            // same picture.
            for (int x = 0; x < kW; ++x) DrawRectGraph(x, 0, x, 0, 1, 1, src, trans, 0);
            Reset();
            EXPECT_EQ(KitGetImage(whole)->px, KitGetImage(single)->px)
                << "alpha image " << (src == alpha) << " trans " << trans << " param " << param
                << " bright " << bright << " mask " << useMask;
            // Guards against a false pass in which both ways draw nothing.
            EXPECT_NE(KitGetImage(whole)->px, dst);
            ++combos;
          }
  // Five choices of two make 32; a loop that was cut short would show here.
  EXPECT_EQ(combos, 32);
  DeleteMaskScreen();
}

}  // namespace
