/*
 * Paints the pictures that are not figures: item icons, traps, condition marks, bursts, sparks,
 * projectiles and rings. The painters share one pattern: make a scratch cell, choose shapes by
 * kind or frame, paint them from back to front, outline some of them, and blit the cell to the
 * given corner. Cells are 40 by 40, except for 64 by 64 bursts and rings sized by the caller.
 * Colours are fixed, passed in, or taken from a twelve-entry palette by variant. Nothing is kept
 * between calls, so animation comes entirely from the frame argument.
 */
#include <cmath>

#include "art.h"
#include "text.h"

namespace standin {

namespace {

constexpr Rgb kOutline = kNearBlack;
constexpr double kPi = 3.14159265358979;

Rgb VariantColour(int variant) {
  static const Rgb k[12] = {0xE04848, 0x48A8E0, 0x58C058, 0xE8C040, 0xB060D0, 0xE88838,
                            0x40C0B0, 0xD0D0D0, 0xE070A0, 0x8090F0, 0xA0D048, 0xC09060};
  // The % operator keeps the sign of its left side, so adding 12 brings negative variants into
  // range: -1 gives 11, and 14 gives 2.
  return k[((variant % 12) + 12) % 12];
}

// Builds points * 2 corners that alternate between r1 and r2, starting with r1 at angle rot. With
// 5 points the corners are 36 degrees apart. Y points down, so a rot of -kPi / 2 turns the first
// tip upward. The small inner radii used here make the shape concave, so FillPolygon has to cope
// with that.
void Star(Image& img, double cx, double cy, double r1, double r2, int points, double rot, Rgb c) {
  std::vector<Point> pts;
  for (int i = 0; i < points * 2; ++i) {
    double r = (i % 2) ? r2 : r1;
    double a = rot + i * kPi / points;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  FillPolygon(img, pts, c);
}

}  // namespace

// The scratch cell keeps the outline pass away from what img already holds. The switch has no
// default, so an icon value without a case gets no shapes; a new icon needs a case here.
void DrawIcon(Image& img, int x, int y, Icon icon, int variant) {
  Image c = MakeImage(40, 40);
  Rgb v = VariantColour(variant);
  switch (icon) {
    case Icon::kCoins:
      // Each coin lies 6 pixels right of and 5 above the one before and overlaps it. The glint is
      // placed for the last coin, centred at (26, 18).
      for (int k = 0; k < 3; ++k) {
        FillEllipse(c, 14 + k * 6, 28 - k * 5, 8, 5, MakeRgb(240, 200, 50));
        FrameEllipse(c, 14 + k * 6, 28 - k * 5, 8, 5, MakeRgb(180, 130, 20), 1);
      }
      FillRect(c, 24, 17, 4, 2, MakeRgb(255, 250, 200));
      break;
    case Icon::kDisc:
    case Icon::kMemoryDisc:
      FillEllipse(c, 20, 20, 14, 14, icon == Icon::kDisc ? MakeRgb(210, 215, 230) : MakeRgb(230, 200, 120));
      FillEllipse(c, 20, 20, 11, 11, icon == Icon::kDisc ? v : Shade(v, 0.8));
      FillEllipse(c, 16, 15, 4, 3, Mix(v, 0xFFFFFF, 0.6));
      // Painting with kKey cuts a hole through the layers below, so it has to follow them. The
      // grey ring of radius 4 then trims the edge of the hole.
      FillEllipse(c, 20, 20, 3, 3, kKey);
      FrameEllipse(c, 20, 20, 4, 4, MakeRgb(90, 90, 110), 1);
      if (icon == Icon::kMemoryDisc) FillRect(c, 26, 25, 7, 5, MakeRgb(60, 140, 60));
      break;
    case Icon::kAmmo:
      // A case is 5 pixels wide from x 11, so 13.5 is its middle and the tip sits centred on it,
      // rising 5 pixels above its top.
      for (int k = 0; k < 3; ++k) {
        FillRect(c, 11 + k * 7, 16, 5, 16, MakeRgb(200, 150, 60));
        FillEllipse(c, 13.5 + k * 7, 16, 2.5, 5, v);
      }
      break;
    case Icon::kStone:
      FillEllipse(c, 20, 24, 11, 8, Mix(v, 0x808080, 0.6));
      FillEllipse(c, 16, 21, 4, 2, MakeRgb(220, 220, 220));
      break;
    case Icon::kBread:
      FillEllipse(c, 20, 23, 15, 9, MakeRgb(210, 150, 70));
      FillEllipse(c, 20, 21, 13, 6, MakeRgb(235, 185, 100));
      for (int k = -1; k <= 1; ++k) DrawLine(c, 20 + 6 * k - 2, 18, 20 + 6 * k + 2, 24, MakeRgb(170, 110, 50), 1.5);
      break;
    case Icon::kApple:
      FillEllipse(c, 20, 23, 11, 11, v);
      FillEllipse(c, 16, 19, 3, 3, Mix(v, 0xFFFFFF, 0.5));
      DrawLine(c, 20, 13, 22, 7, MakeRgb(110, 70, 30), 2);
      FillEllipse(c, 26, 9, 4, 2, MakeRgb(70, 170, 60));
      break;
    case Icon::kMeat:
      FillEllipse(c, 17, 22, 11, 9, MakeRgb(190, 70, 60));
      FillEllipse(c, 17, 22, 7, 5, MakeRgb(230, 140, 120));
      DrawLine(c, 25, 26, 34, 33, MakeRgb(240, 235, 220), 4);
      FillEllipse(c, 34, 34, 3, 3, MakeRgb(240, 235, 220));
      break;
    case Icon::kBottle:
      FillRect(c, 17, 6, 6, 8, MakeRgb(200, 220, 230));
      FillRect(c, 16, 4, 8, 3, MakeRgb(140, 90, 50));
      FillEllipse(c, 20, 25, 10, 11, MakeRgb(200, 220, 230));
      // The liquid is smaller than the glass and sits 2 pixels lower, which leaves a thicker rim
      // of glass above it. The white glint comes last to stay on top.
      FillEllipse(c, 20, 27, 8, 8, v);
      FillRect(c, 14, 20, 3, 6, MakeRgb(250, 250, 250));
      break;
    case Icon::kHerb:
      DrawLine(c, 20, 36, 20, 12, MakeRgb(60, 130, 50), 2);
      for (int k = 0; k < 3; ++k) {
        // Leaves on the right are 3 pixels higher than those on the left, so they alternate along
        // the stem.
        FillEllipse(c, 14, 16 + k * 7, 6, 3, Mix(v, 0x40B040, 0.6));
        FillEllipse(c, 26, 13 + k * 7, 6, 3, Mix(v, 0x40B040, 0.6));
      }
      break;
    case Icon::kFrog:
    case Icon::kDeadFrog: {
      // The dead frog has one fixed brown and ignores the variant; crosses replace its eye dots.
      Rgb body = icon == Icon::kFrog ? Mix(v, 0x40B040, 0.5) : MakeRgb(140, 120, 90);
      FillEllipse(c, 20, 26, 12, 8, body);
      FillEllipse(c, 13, 18, 4, 4, body);
      FillEllipse(c, 27, 18, 4, 4, body);
      if (icon == Icon::kFrog) {
        FillRect(c, 12, 17, 2, 2, kOutline);
        FillRect(c, 26, 17, 2, 2, kOutline);
      } else {
        DrawLine(c, 11, 16, 15, 20, kOutline, 1);
        DrawLine(c, 15, 16, 11, 20, kOutline, 1);
        DrawLine(c, 25, 16, 29, 20, kOutline, 1);
        DrawLine(c, 29, 16, 25, 20, kOutline, 1);
      }
      DrawLine(c, 9, 31, 5, 35, body, 3);
      DrawLine(c, 31, 31, 35, 35, body, 3);
      break;
    }
    case Icon::kBook:
    case Icon::kComic:
      FillRect(c, 9, 7, 22, 27, v);
      // The comic's cover is mixed much closer to white than the book's, 0.75 against 0.25, so the
      // picture and text bars painted on it stand out.
      FillRect(c, 11, 9, 18, 23, Mix(v, 0xFFFFFF, icon == Icon::kComic ? 0.75 : 0.25));
      FillRect(c, 9, 7, 3, 27, Shade(v, 0.6));
      FillRect(c, 12, 33, 19, 3, MakeRgb(240, 240, 230));
      if (icon == Icon::kComic) {
        FillEllipse(c, 20, 16, 5, 4, MakeRgb(250, 220, 190));
        FillRect(c, 14, 23, 12, 2, Shade(v, 0.7));
        FillRect(c, 14, 27, 9, 2, Shade(v, 0.7));
      } else {
        FillRect(c, 15, 14, 11, 2, Shade(v, 0.5));
        FillRect(c, 15, 19, 8, 2, Shade(v, 0.5));
      }
      break;
    case Icon::kScroll:
    case Icon::kPaper:
      FillRect(c, 10, 10, 20, 20, MakeRgb(240, 230, 200));
      if (icon == Icon::kScroll) {
        FillEllipse(c, 10, 20, 3, 11, MakeRgb(200, 170, 120));
        FillEllipse(c, 30, 20, 3, 11, MakeRgb(200, 170, 120));
      }
      // Odd lines are 8 pixels long and even ones 12, so the rows read as writing with uneven
      // ends.
      for (int k = 0; k < 4; ++k) FillRect(c, 14, 14 + 4 * k, 12 - (k % 2) * 4, 1, Shade(v, 0.5));
      break;
    // These two share the drawing placed after the switch, so their cases do nothing but stop.
    case Icon::kBox:
    case Icon::kChestLike:
      break;
    case Icon::kJar:
      FillEllipse(c, 20, 25, 12, 11, v);
      FillRect(c, 14, 8, 12, 7, Shade(v, 0.85));
      FillRect(c, 13, 7, 14, 3, Mix(v, 0xFFFFFF, 0.4));
      FillRect(c, 12, 24, 16, 2, Mix(v, 0xFFFFFF, 0.5));
      break;
    case Icon::kBag:
      FillEllipse(c, 20, 26, 12, 10, Mix(v, 0xA08050, 0.6));
      FillPolygon(c, {{14, 17}, {26, 17}, {23, 10}, {17, 10}}, Mix(v, 0xA08050, 0.4));
      FillRect(c, 15, 15, 10, 2, Shade(v, 0.5));
      break;
    case Icon::kPot:
      FillEllipse(c, 20, 26, 13, 9, Shade(v, 0.7));
      FillRect(c, 9, 15, 22, 4, Shade(v, 0.9));
      DrawLine(c, 6, 22, 9, 20, Shade(v, 0.6), 2);
      DrawLine(c, 34, 22, 31, 20, Shade(v, 0.6), 2);
      break;
    case Icon::kKey:
      FrameEllipse(c, 13, 20, 6, 6, MakeRgb(230, 190, 60), 2.5);
      FillRect(c, 18, 19, 16, 3, MakeRgb(230, 190, 60));
      FillRect(c, 28, 22, 2, 5, MakeRgb(230, 190, 60));
      FillRect(c, 32, 22, 2, 4, MakeRgb(230, 190, 60));
      break;
    case Icon::kLamp:
      FillRect(c, 15, 30, 10, 4, MakeRgb(120, 120, 130));
      FillEllipse(c, 20, 20, 8, 10, Mix(v, 0xFFFFC0, 0.5));
      FillRect(c, 16, 8, 8, 3, MakeRgb(120, 120, 130));
      FrameEllipse(c, 20, 20, 11, 13, Mix(v, 0xFFFFFF, 0.3), 1);
      break;
    case Icon::kMask:
      FillEllipse(c, 20, 20, 12, 14, MakeRgb(235, 230, 215));
      FillEllipse(c, 15, 17, 3, 2, kOutline);
      FillEllipse(c, 25, 17, 3, 2, kOutline);
      DrawLine(c, 15, 27, 25, 27, v, 2);
      break;
    case Icon::kCamera:
      FillRect(c, 8, 13, 24, 16, MakeRgb(70, 70, 80));
      FillRect(c, 13, 10, 8, 4, MakeRgb(70, 70, 80));
      FillEllipse(c, 20, 21, 6, 6, MakeRgb(160, 170, 200));
      FillEllipse(c, 20, 21, 3, 3, v);
      FillRect(c, 26, 15, 4, 2, MakeRgb(250, 250, 200));
      break;
    case Icon::kRing:
      FrameEllipse(c, 20, 24, 9, 8, MakeRgb(240, 200, 60), 2.5);
      Star(c, 20, 14, 5, 2.5, 4, 0, v);
      break;
    case Icon::kBomb:
      FillEllipse(c, 19, 24, 11, 11, MakeRgb(50, 50, 60));
      FillEllipse(c, 15, 20, 3, 2, MakeRgb(140, 140, 160));
      DrawLine(c, 25, 15, 30, 9, MakeRgb(200, 170, 120), 2);
      Star(c, 31, 8, 4, 2, 5, 0, MakeRgb(255, 200, 40));
      break;
    case Icon::kCandy:
      FillRect(c, 12, 14, 16, 12, MakeRgb(110, 60, 30));
      for (int k = 0; k < 3; ++k) FillRect(c, 13, 15 + 4 * k, 14, 1, MakeRgb(80, 40, 20));
      // The wrapper starts on row 23 and is drawn last, so it covers the third groove.
      FillRect(c, 12, 23, 16, 6, v);
      break;
    case Icon::kPhone:
      FillRect(c, 13, 6, 14, 28, MakeRgb(60, 60, 70));
      FillRect(c, 15, 9, 10, 18, Mix(v, 0xC0E0FF, 0.6));
      FillRect(c, 18, 29, 4, 2, MakeRgb(150, 150, 150));
      break;
    case Icon::kCard:
      FillRect(c, 10, 8, 20, 26, MakeRgb(250, 250, 245));
      FrameRect(c, 10, 8, 20, 26, v, 2);
      // Turning the star by -kPi / 2 makes one tip point straight up, so it stands level on the
      // card.
      Star(c, 20, 21, 6, 3, 5, -kPi / 2, v);
      break;
    case Icon::kEgg:
      FillEllipse(c, 20, 22, 9, 12, MakeRgb(245, 240, 225));
      FillEllipse(c, 17, 26, 2, 2, v);
      FillEllipse(c, 23, 18, 2, 2, v);
      break;
    case Icon::kUnknownBox:
      // The colours are fixed and the variant has no effect, so one unknown box cannot be told
      // from another.
      FillRect(c, 8, 12, 24, 22, MakeRgb(150, 110, 70));
      FillRect(c, 8, 12, 24, 5, MakeRgb(180, 140, 90));
      DrawText(c, 15, 15, u8"?", 18, MakeRgb(255, 250, 220));
      break;
    case Icon::kGun:
      FillRect(c, 8, 14, 24, 6, MakeRgb(80, 80, 90));
      FillRect(c, 10, 19, 7, 12, MakeRgb(110, 80, 50));
      FillRect(c, 30, 13, 3, 3, v);
      break;
    case Icon::kArrow:
      DrawLine(c, 8, 32, 32, 8, MakeRgb(160, 120, 70), 2);
      FillPolygon(c, {{32, 8}, {24, 10}, {30, 16}}, MakeRgb(200, 200, 210));
      FillPolygon(c, {{8, 32}, {8, 25}, {12, 29}}, v);
      break;
    case Icon::kFlower:
      DrawLine(c, 20, 36, 20, 20, MakeRgb(60, 140, 50), 2);
      // 1.2566 radians is a fifth of a turn, so five petals close the circle. The yellow centre
      // has to follow to cover the place where they meet.
      for (int k = 0; k < 5; ++k) FillEllipse(c, 20 + 6 * std::cos(k * 1.2566), 15 + 6 * std::sin(k * 1.2566), 4, 4, v);
      FillEllipse(c, 20, 15, 3, 3, MakeRgb(250, 230, 80));
      break;
    case Icon::kCup:
      FillRect(c, 11, 14, 16, 18, v);
      FrameEllipse(c, 29, 22, 5, 5, v, 2);
      FillRect(c, 12, 15, 14, 3, MakeRgb(110, 70, 40));
      break;
    case Icon::kSkull:
      FillEllipse(c, 20, 18, 11, 10, MakeRgb(235, 230, 215));
      FillRect(c, 14, 24, 12, 8, MakeRgb(235, 230, 215));
      FillEllipse(c, 15, 18, 3, 3, kOutline);
      FillEllipse(c, 25, 18, 3, 3, kOutline);
      break;
    case Icon::kStatue:
      FillRect(c, 12, 30, 16, 5, MakeRgb(150, 150, 150));
      FillRect(c, 15, 14, 10, 16, MakeRgb(190, 190, 180));
      FillEllipse(c, 20, 10, 5, 5, MakeRgb(190, 190, 180));
      break;
    case Icon::kShell:
      FillPolygon(c, {{20, 8}, {34, 30}, {6, 30}}, Mix(v, 0xFFE0D0, 0.6));
      // The ribs fan out from just below the tip to x 8 through 32, inside the base that runs from
      // 6 to 34.
      for (int k = -2; k <= 2; ++k) DrawLine(c, 20, 9, 20 + 6 * k, 30, Shade(v, 0.6), 1);
      break;
    case Icon::kHourglass:
      // The two glass triangles meet tip to tip at (20, 20). The sand is a narrower triangle in
      // the lower one, and the caps come last to cover the flat ends.
      FillPolygon(c, {{10, 6}, {30, 6}, {20, 20}}, MakeRgb(220, 230, 240));
      FillPolygon(c, {{10, 34}, {30, 34}, {20, 20}}, MakeRgb(220, 230, 240));
      FillPolygon(c, {{14, 34}, {26, 34}, {20, 26}}, MakeRgb(230, 200, 100));
      FillRect(c, 8, 4, 24, 3, v);
      FillRect(c, 8, 33, 24, 3, v);
      break;
    case Icon::kFeather:
      FillPolygon(c, {{10, 34}, {30, 6}, {34, 12}}, Mix(v, 0xFFFFFF, 0.5));
      DrawLine(c, 10, 34, 32, 8, Shade(v, 0.6), 1);
      break;
    case Icon::kMagnet:
      FrameEllipse(c, 20, 16, 10, 10, MakeRgb(220, 50, 50), 5);
      // Cuts away the lower half of the thick ring to leave an arch. The cut spans x 10 to 29, the
      // same width as the legs, so it has to come before them or it would erase them down to row
      // 27.
      FillRect(c, 10, 16, 20, 12, kKey);
      FillRect(c, 10, 16, 5, 14, MakeRgb(220, 50, 50));
      FillRect(c, 25, 16, 5, 14, MakeRgb(220, 50, 50));
      FillRect(c, 10, 26, 5, 5, MakeRgb(220, 220, 220));
      FillRect(c, 25, 26, 5, 5, MakeRgb(220, 220, 220));
      break;
  }
  // The lid covers rows 10 to 16 and hides the top of the body. The clasp on rows 15 to 19 is
  // drawn last, so it bridges lid and body.
  if (icon == Icon::kBox || icon == Icon::kChestLike) {
    FillRect(c, 7, 14, 26, 20, Mix(v, 0x906030, 0.55));
    FillRect(c, 7, 10, 26, 7, Mix(v, 0x906030, 0.35));
    FillRect(c, 18, 15, 4, 5, MakeRgb(240, 210, 80));
  }
  OutlineRegion(c, 0, 0, 40, 40, kOutline);
  Blit(img, x, y, c, 0, 0, 40, 40, true);
}

// Marks that lie in or stand on the floor by themselves, such as pits, nets and pillars, do
// without the plate. Those that use it call plate first, because it fills most of the cell and
// would cover shapes drawn earlier.
void DrawTrapPicture(Image& img, int x, int y, Mark mark, int variant) {
  Image c = MakeImage(40, 40);
  Rgb v = VariantColour(variant);
  // Floor traps sit on a plate so they read as something on the ground.
  auto plate = [&](Rgb col) {
    FillRect(c, 6, 8, 28, 26, Shade(col, 0.55));
    FrameRect(c, 6, 8, 28, 26, Shade(col, 0.85), 2);
  };
  switch (mark) {
    case Mark::kPit:
      FillEllipse(c, 20, 22, 14, 11, MakeRgb(30, 20, 20));
      FrameEllipse(c, 20, 22, 14, 11, MakeRgb(120, 90, 60), 2);
      break;
    case Mark::kSpikes:
      plate(v);
      // The decimal constants matter: an int variable expression in a braced list of doubles is a
      // narrowing conversion and does not compile. The spikes stand in columns starting at x 10,
      // 18 and 26, in two rows 10 pixels apart.
      for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 2; ++j)
          FillPolygon(c, {{10.0 + 8 * k, 30.0 - 10 * j}, {16.0 + 8 * k, 30.0 - 10 * j}, {13.0 + 8 * k, 21.0 - 10 * j}},
                      MakeRgb(220, 220, 230));
      break;
    case Mark::kArrow:
      plate(v);
      DrawLine(c, 11, 21, 29, 21, MakeRgb(240, 240, 240), 2);
      FillPolygon(c, {{30, 21}, {24, 16}, {24, 26}}, MakeRgb(240, 240, 240));
      break;
    case Mark::kGas:
      plate(v);
      // The middle puff sits 4 pixels higher and overlaps both neighbours, which gives the cloud a
      // lumpy top.
      for (int k = 0; k < 3; ++k) FillEllipse(c, 13 + 7 * k, 20 - (k % 2) * 4, 5, 5, Mix(v, 0x80FF80, 0.5));
      break;
    case Mark::kMine:
      FillEllipse(c, 20, 24, 11, 7, MakeRgb(70, 80, 70));
      FillEllipse(c, 20, 21, 5, 3, MakeRgb(220, 40, 40));
      break;
    case Mark::kWarp:
      // The rings shrink from 14 by 10 through 10 by 7 to 6 by 4, while the mix rises from 0.5
      // through 0.65 to 0.8, so the tint grows stronger toward the middle.
      for (int k = 0; k < 3; ++k) FrameEllipse(c, 20, 22, 14 - 4 * k, 10 - 3 * k, Mix(v, 0xC080FF, 0.5 + 0.15 * k), 2);
      break;
    case Mark::kAlarm:
      plate(v);
      FillEllipse(c, 20, 20, 7, 7, MakeRgb(240, 200, 40));
      FillRect(c, 13, 20, 14, 6, MakeRgb(240, 200, 40));
      FillRect(c, 19, 27, 3, 3, MakeRgb(240, 200, 40));
      break;
    case Mark::kSleep:
      plate(v);
      DrawText(c, 11, 11, u8"Z", 16, MakeRgb(200, 220, 255));
      DrawText(c, 21, 17, u8"z", 12, MakeRgb(200, 220, 255));
      break;
    case Mark::kRust:
      plate(v);
      FillEllipse(c, 20, 21, 8, 8, MakeRgb(170, 90, 40));
      FillEllipse(c, 18, 19, 3, 3, MakeRgb(210, 130, 60));
      break;
    case Mark::kHunger:
      plate(v);
      FillEllipse(c, 20, 21, 8, 8, MakeRgb(240, 240, 240));
      FillEllipse(c, 20, 21, 5, 5, MakeRgb(200, 200, 200));
      DrawLine(c, 30, 12, 30, 30, MakeRgb(200, 200, 200), 2);
      break;
    case Mark::kFire:
      plate(v);
      FillPolygon(c, {{12, 30}, {28, 30}, {26, 18}, {20, 10}, {14, 18}}, MakeRgb(240, 110, 30));
      // The inner flame stands on the same base line, row 30, but is narrower and 7 pixels lower
      // at the tip, so the outer colour frames it.
      FillPolygon(c, {{16, 30}, {24, 30}, {22, 22}, {20, 17}, {18, 22}}, MakeRgb(255, 220, 60));
      break;
    case Mark::kIce:
      plate(v);
      Star(c, 20, 21, 10, 3, 6, 0, MakeRgb(200, 240, 255));
      break;
    case Mark::kThunder:
      plate(v);
      // The corners run once around a zigzag outline, and their order matters: swapping two would
      // make its edges cross.
      FillPolygon(c, {{22, 10}, {13, 23}, {19, 23}, {16, 32}, {27, 18}, {21, 18}}, MakeRgb(255, 240, 60));
      break;
    case Mark::kNet:
      // Five lines at a pitch of 7 run from x 6 to 34, and five at 6.5 from y 8 to 34, so the mesh
      // closes at its corners.
      for (int k = 0; k < 5; ++k) {
        DrawLine(c, 6 + 7 * k, 8, 6 + 7 * k, 34, MakeRgb(200, 190, 160), 1);
        DrawLine(c, 6, 8 + 6.5 * k, 34, 8 + 6.5 * k, MakeRgb(200, 190, 160), 1);
      }
      break;
    case Mark::kSlip:
      FillEllipse(c, 20, 23, 13, 8, Mix(v, 0xC0E0FF, 0.6));
      FillEllipse(c, 15, 21, 4, 2, MakeRgb(250, 250, 255));
      break;
    case Mark::kStone:
      FillEllipse(c, 20, 26, 12, 8, MakeRgb(140, 135, 130));
      FillEllipse(c, 16, 23, 4, 2, MakeRgb(190, 185, 180));
      break;
    case Mark::kEye:
      plate(v);
      FillEllipse(c, 20, 21, 10, 6, MakeRgb(250, 250, 250));
      FillEllipse(c, 20, 21, 4, 4, MakeRgb(60, 60, 160));
      break;
    case Mark::kMagnet:
      plate(v);
      FrameEllipse(c, 20, 18, 7, 7, MakeRgb(220, 50, 50), 3);
      // Repeats the plate's fill, Shade(v, 0.55), to remove the lower half of the ring. Using kKey
      // as the magnet icon does would cut a hole in the plate. The legs have to follow, as they
      // share this area.
      FillRect(c, 13, 18, 14, 6, Shade(v, 0.55));
      FillRect(c, 13, 18, 3, 10, MakeRgb(220, 50, 50));
      FillRect(c, 24, 18, 3, 10, MakeRgb(220, 50, 50));
      break;
    case Mark::kHole:
      FillEllipse(c, 20, 24, 12, 7, MakeRgb(20, 15, 15));
      FrameEllipse(c, 20, 24, 12, 7, MakeRgb(90, 70, 50), 2);
      break;
    case Mark::kSign:
      FillRect(c, 18, 18, 4, 18, MakeRgb(130, 90, 50));
      FillRect(c, 8, 8, 24, 13, MakeRgb(220, 190, 130));
      FillRect(c, 11, 12, 18, 2, Shade(v, 0.5));
      break;
    case Mark::kStatue:
      FillRect(c, 12, 30, 16, 6, MakeRgb(140, 140, 140));
      FillRect(c, 15, 12, 10, 18, MakeRgb(180, 180, 175));
      FillEllipse(c, 20, 9, 5, 5, MakeRgb(180, 180, 175));
      break;
    case Mark::kPillar:
      FillRect(c, 13, 4, 14, 32, MakeRgb(200, 195, 185));
      FillRect(c, 11, 2, 18, 4, MakeRgb(160, 155, 150));
      FillRect(c, 11, 34, 18, 4, MakeRgb(160, 155, 150));
      break;
    case Mark::kBarrel:
      FillEllipse(c, 20, 22, 11, 13, MakeRgb(150, 100, 50));
      FillRect(c, 9, 14, 22, 2, MakeRgb(90, 90, 90));
      FillRect(c, 9, 28, 22, 2, MakeRgb(90, 90, 90));
      break;
    case Mark::kChest:
      FillRect(c, 7, 16, 26, 18, MakeRgb(160, 100, 40));
      FillRect(c, 7, 11, 26, 7, MakeRgb(190, 130, 60));
      FillRect(c, 18, 17, 4, 5, MakeRgb(240, 210, 80));
      break;
    case Mark::kCross:
      DrawLine(c, 10, 10, 30, 32, v, 4);
      DrawLine(c, 30, 10, 10, 32, v, 4);
      break;
    case Mark::kGlass:
      plate(v);
      // Odd shards have one base corner raised by 3 pixels, so the row looks broken rather than
      // regular.
      for (int k = 0; k < 4; ++k)
        FillPolygon(c, {{10.0 + 6 * k, 28.0}, {14.0 + 6 * k, 28.0 - (k % 2) * 3}, {12.0 + 6 * k, 18.0}},
                    MakeRgb(200, 240, 250));
      break;
    case Mark::kPainting:
      FillRect(c, 6, 6, 28, 28, MakeRgb(160, 120, 40));
      FillRect(c, 9, 9, 22, 22, MakeRgb(20, 20, 30));
      FillEllipse(c, 20, 20, 4, 6, MakeRgb(60, 60, 80));
      break;
    case Mark::kBall:
      FillEllipse(c, 20, 24, 11, 11, MakeRgb(60, 60, 70));
      FillEllipse(c, 16, 20, 3, 3, MakeRgb(150, 150, 170));
      DrawLine(c, 28, 16, 36, 8, MakeRgb(150, 150, 150), 2);
      break;
  }
  OutlineRegion(c, 0, 0, 40, 40, kOutline);
  Blit(img, x, y, c, 0, 0, 40, 40, true);
}

// Draws a mark with the rest of the cell left empty, animated over frames 0 to 2, which bob turns
// into 0, -1 and 1 pixel. Blind, scold and the three holds do not use the frame and stay still.
void DrawCondition(Image& img, int x, int y, Cond cond, int frame) {
  Image c = MakeImage(40, 40);
  double bob = frame == 1 ? -1 : frame == 2 ? 1 : 0;
  switch (cond) {
    case Cond::kSlow:  // a snail shell circling over the head
      FillEllipse(c, 8 + 4 * frame, 6, 4, 3.5, MakeRgb(200, 140, 60));
      FrameEllipse(c, 8 + 4 * frame, 6, 2, 1.8, MakeRgb(120, 70, 30), 1);
      FillRect(c, 4 + 4 * frame, 9, 9, 2, MakeRgb(160, 200, 120));
      break;
    case Cond::kConfused:
      for (int k = 0; k < 3; ++k) {
        // 2.094 radians is a third of a turn, which spaces the three stars evenly. Their path has
        // radii 10 and 2, so it reads as a circle seen nearly from the side.
        double a = frame * 2.1 + k * 2.094;
        Star(c, 20 + 10 * std::cos(a), 4 + 2 * std::sin(a), 3, 1.2, 4, 0, MakeRgb(255, 240, 80));
      }
      break;
    case Cond::kNoRegen:
      // These two dots subtract bob and the third adds it, so they drift in opposite directions.
      for (int k = 0; k < 2; ++k) FillEllipse(c, 9 + 22 * k, 10 - bob + 3 * k, 2.5, 2.5, MakeRgb(170, 60, 200));
      FillEllipse(c, 30, 4 + bob, 2, 2, MakeRgb(200, 90, 230));
      break;
    case Cond::kFlesh1:
    case Cond::kFlesh2:
    case Cond::kFlesh3: {
      // Each of the three gets its own place, left, right or low in the middle. The spots stay
      // apart even with the bob, so the marks can be laid over one another and still be told
      // apart.
      int which = cond == Cond::kFlesh1 ? 0 : cond == Cond::kFlesh2 ? 1 : 2;
      double px = which == 0 ? 12 : which == 1 ? 27 : 20, py = which == 2 ? 30 : 22;
      FillEllipse(c, px, py + bob, 4, 3, MakeRgb(190, 80, 90));
      FillEllipse(c, px - 1, py - 1 + bob, 1.5, 1, MakeRgb(240, 150, 150));
      break;
    }
    case Cond::kParalysis:
      // The bolt moves 3 pixels to the right per frame. Writing 3.0 keeps the values in the braces
      // double, which the braced points require.
      FillPolygon(c, {{12 + frame * 3.0, 2}, {8 + frame * 3.0, 9}, {12 + frame * 3.0, 9}, {9 + frame * 3.0, 15},
                      {17 + frame * 3.0, 6}, {13 + frame * 3.0, 6}},
                  MakeRgb(255, 240, 60));
      break;
    case Cond::kScold:
      DrawText(c, 24, 0, u8"!", 14, MakeRgb(255, 80, 60), kNearBlack);
      break;
    case Cond::kRooted:
      // The roots are fixed at row 39, the last row of the cell, and their tops sway by -2, 0 and
      // 2 pixels over the frames. The middle one is 3 pixels taller.
      for (int k = 0; k < 3; ++k)
        DrawLine(c, 12 + 8 * k, 39, 12 + 8 * k + (frame - 1) * 2, 31 - (k % 2) * 3, MakeRgb(110, 160, 60), 2);
      break;
    case Cond::kAttached:
      FillEllipse(c, 29, 14 + bob, 5, 4, MakeRgb(120, 200, 120));
      // Bob is a whole number, so the cast loses nothing and the eye keeps in step with the body.
      FillRect(c, 27, 13 + static_cast<int>(bob), 2, 2, kNearBlack);
      break;
    case Cond::kOrder1:
    case Cond::kOrder2:
      FillEllipse(c, 32, 6 + bob, 6, 6, cond == Cond::kOrder1 ? MakeRgb(60, 120, 240) : MakeRgb(240, 120, 40));
      DrawText(c, 29, 0 + static_cast<int>(bob), cond == Cond::kOrder1 ? u8"1" : u8"2", 11, kWhite);
      break;
    case Cond::kBlind:
      FillRect(c, 10, 9, 20, 5, MakeRgb(40, 40, 40));
      break;
    case Cond::kStun:
      for (int k = 0; k < 4; ++k) {
        // The sparks sit a quarter turn apart and move on by 0.5 radians per frame, around a
        // flattened path like that of the confused stars.
        double a = k * 1.5708 + frame * 0.5;
        FillEllipse(c, 20 + 11 * std::cos(a), 5 + 2.5 * std::sin(a), 2, 2, MakeRgb(255, 255, 160));
      }
      break;
    case Cond::kBadge:
      // The star starts upright at frame 0 and turns clockwise by 0.2 radians per frame.
      Star(c, 33, 8, 6, 2.6, 5, -kPi / 2 + frame * 0.2, MakeRgb(255, 210, 40));
      break;
    case Cond::kHoldGrip:
      DrawLine(c, 4, 26, 14, 22, MakeRgb(220, 170, 140), 3);
      DrawLine(c, 36, 26, 26, 22, MakeRgb(220, 170, 140), 3);
      break;
    case Cond::kHoldWeb:
      for (int k = 0; k < 4; ++k) DrawLine(c, 4, 10 + 8 * k, 36, 14 + 8 * k, MakeRgb(230, 230, 230), 1);
      DrawLine(c, 10, 6, 30, 38, MakeRgb(230, 230, 230), 1);
      DrawLine(c, 30, 6, 10, 38, MakeRgb(230, 230, 230), 1);
      break;
    case Cond::kHoldClaw:
      for (int k = 0; k < 3; ++k) DrawLine(c, 6 + 4 * k, 16, 12 + 4 * k, 30, MakeRgb(200, 60, 60), 2);
      break;
    case Cond::kDrain:
      // The inclusive limit draws frame + 1 drops: one at (15, 6) for frame 0, and three ending at
      // (25, 12) for frame 2.
      for (int k = 0; k <= frame; ++k) FillEllipse(c, 20 + 5 * k - 5, 6 + 3 * k, 2, 3, MakeRgb(200, 20, 30));
      DrawLine(c, 8, 4, 20, 12, MakeRgb(80, 50, 40), 2);
      break;
    case Cond::kSleepBubble:
    case Cond::kDeepSleepBubble: {
      Rgb col = cond == Cond::kSleepBubble ? MakeRgb(210, 230, 255) : MakeRgb(180, 160, 255);
      // The letter rises and grows: y 8 and size 10 at frame 0, y 2 and size 14 at frame 2. The
      // smaller one joins from frame 1.
      DrawText(c, 24, 8 - 3 * frame, u8"Z", 10 + 2 * frame, col, kNearBlack);
      if (frame > 0) DrawText(c, 31, 2 - 2 * frame + 6, u8"z", 9, col, kNearBlack);
      break;
    }
  }
  // The five conditions listed are those that draw text, and they skip the outline pass. A new
  // condition with lettering has to be added here to be treated the same way.
  if (cond != Cond::kScold && cond != Cond::kSleepBubble && cond != Cond::kDeepSleepBubble &&
      cond != Cond::kOrder1 && cond != Cond::kOrder2)
    OutlineRegion(c, 0, 0, 40, 40, kOutline);
  Blit(img, x, y, c, 0, 0, 40, 40, true);
}

// Meant for frames 0 to 7. The radius grows from 0.475 of its full value at frame 0 to the whole
// at frame 7, so size 2 goes from 14.25 to 30 and stays within the 32 pixels around the centre. A
// later frame would outgrow the cell.
void DrawBurst(Image& img, int x, int y, int size, int frame, Rgb color) {
  Image c = MakeImage(64, 64);
  double grow = (frame + 1) / 8.0;
  double r = (size == 2 ? 30 : size == 1 ? 22 : 15) * (0.4 + 0.6 * grow);
  // Full strength lasts through frame 4, then falls to 0.78, 0.56 and 0.34. From frame 9 on the
  // factor would be negative.
  double fade = frame < 5 ? 1.0 : 1.0 - (frame - 4) * 0.22;
  Star(c, 32, 32, r, r * 0.45, size == 2 ? 10 : 8, frame * 0.3, Shade(color, fade));
  Star(c, 32, 32, r * 0.6, r * 0.28, 8, frame * 0.3 + 0.2, Mix(color, 0xFFFFFF, 0.6 * fade));
  // From frame 5 a hole opens in the middle, growing to 0.35 of the radius at frame 7, so the
  // burst ends as a ragged ring. It has to follow both stars to cut through them.
  if (frame >= 5) FillEllipse(c, 32, 32, r * 0.35 * (frame - 4) / 3.0, r * 0.35 * (frame - 4) / 3.0, kKey);
  Blit(img, x, y, c, 0, 0, 64, 64, true);
}

// The radius is 6, 11 and 16 for frames 0 to 2; frame 3 would give 21, more than the 20 pixels
// from the centre to the edge. There is no outline pass, so the spark keeps its bare colours.
void DrawSpark(Image& img, int x, int y, int frame, Rgb color) {
  Image c = MakeImage(40, 40);
  double r = 6 + 5 * frame;
  Star(c, 20, 20, r, r * 0.35, 6, frame * 0.4, color);
  FillEllipse(c, 20, 20, 3 + frame, 3 + frame, Mix(color, 0xFFFFFF, 0.7));
  Blit(img, x, y, c, 0, 0, 40, 40, true);
}

// Takes no direction: the bullet is drawn flying to the right, with its trail on the left. Styles
// repeat after 6, so style 8 is the spinning star.
void DrawProjectile(Image& img, int x, int y, int style, int frame, Rgb color) {
  Image c = MakeImage(40, 40);
  // Switches between two values on even and odd frames, which makes trail, flame and needle
  // flicker; the other styles do not use it.
  double wob = (frame % 2) ? 1.5 : -1.5;
  switch (style % 6) {
    case 0:  // ball of energy
      // The radius runs through 7, 8 and 9 and starts again, a pulse of three frames.
      FillEllipse(c, 20, 20, 7 + (frame % 3), 7 + (frame % 3), color);
      FillEllipse(c, 18, 18, 3, 3, Mix(color, 0xFFFFFF, 0.7));
      break;
    case 1:  // bullet with a trail
      FillEllipse(c, 24, 20, 5, 3.5, color);
      DrawLine(c, 6, 20 + wob, 20, 20, Mix(color, 0xFFFFFF, 0.5), 1.5);
      break;
    case 2:  // spinning star
      Star(c, 20, 20, 10, 4, 4, frame * 0.4, color);
      break;
    case 3:  // flame
      FillPolygon(c, {{10, 20}, {22, 12 + wob}, {32, 20}, {22, 28 - wob}}, color);
      FillEllipse(c, 24, 20, 4, 3, MakeRgb(255, 240, 150));
      break;
    case 4:  // needle
      DrawLine(c, 8, 20 + wob, 32, 20 - wob, color, 2);
      break;
    // Reached by remainder 5 and also by negative remainders, since % keeps the sign of a negative
    // style.
    default:  // bubble
      FrameEllipse(c, 20, 20, 8, 8, color, 2);
      FillEllipse(c, 17, 17, 2, 2, kWhite);
      break;
  }
  OutlineRegion(c, 0, 0, 40, 40, kNearBlack);
  Blit(img, x, y, c, 0, 0, 40, 40, true);
}

// The cell takes the caller's size, so the rings become ellipses when w and h differ. Both should
// be above 10, because at frame 3 the outer radii are w / 2 - 5 and h / 2 - 5.
void DrawRing(Image& img, int x, int y, int w, int h, int frame, Rgb color) {
  Image c = MakeImage(w, h);
  // The rings contract over four frames and then jump back. For w 40 the outer radius goes 18, 17,
  // 16, 15, while the inner ring shrinks at half that rate.
  double t = (frame % 4) / 4.0;
  FrameEllipse(c, w / 2.0, h / 2.0, w / 2.0 - 2 - 4 * t, h / 2.0 - 2 - 4 * t, color, 2);
  FrameEllipse(c, w / 2.0, h / 2.0, w / 3.0 - 2 * t, h / 3.0 - 2 * t, Mix(color, 0xFFFFFF, 0.5), 1.5);
  Blit(img, x, y, c, 0, 0, w, h, true);
}

}  // namespace standin
