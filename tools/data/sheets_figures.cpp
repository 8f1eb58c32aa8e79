// The DISC figure sheets (image slots 11 and 1) and the banner, action-figure
// and shot sheet (slot 34).
#include <cmath>

#include "art.h"
#include "sheets.h"
#include "text.h"

namespace standin {

namespace {

// Paints two sprite sheets from shape and text primitives and returns them as images. Small
// helpers each draw one picture or row at a given corner; the two public builders place them
// through tables of fixed pixel coordinates, mostly on a 40 pixel grid. Whoever reads a sheet has
// to use the same coordinates, so moving a table entry moves the picture away from its reader.
// Both builders finish with FillOverlayCells, after their own drawing is done. The banner table
// serves both the drawing of the banners and the text lookup by position.
constexpr double kPi = 3.14159265358979;

// A weapon or shooting tool held out toward a facing, for the figure that
// stands in front of the hero while he shoots or throws.
void DrawHeldTool(Image& img, int x, int y, int style, int facing) {
  Dir d = FacingDir(facing);
  // The tool is built on its own 40 by 40 image, so the outline below follows this tool alone and
  // not pictures already on the sheet.
  Image c = MakeImage(40, 40);
  double ang = std::atan2(static_cast<double>(d.dy), static_cast<double>(d.dx));
  double ca = std::cos(ang), sa = std::sin(ang);
  // Turns tool coordinates into cell coordinates: u runs along the facing, v across it, and the
  // origin is the cell's centre (20, 20). For a facing of dx 0, dy 1 the angle is 90 degrees, so
  // at(12, 0) gives (20, 32).
  auto at = [&](double u, double v) { return Point{20 + u * ca - v * sa, 20 + u * sa + v * ca}; };
  // Styles wrap after five, so a caller can pass a row index: rows 0 and 5 both get the pistol.
  switch (style % 5) {
    case 0: {  // a pistol
      Point a = at(-6, 0), b = at(12, 0), g = at(-4, 6);
      DrawLine(c, a.x, a.y, b.x, b.y, MakeRgb(90, 90, 100), 4);
      DrawLine(c, a.x, a.y, g.x, g.y, MakeRgb(120, 80, 50), 4);
      Point m = at(15, 0);
      FillEllipse(c, m.x, m.y, 3, 3, MakeRgb(255, 220, 80));
      break;
    }
    case 1: {  // a bow
      Point t = at(2, -12), m = at(8, 0), b = at(2, 12);
      DrawLine(c, t.x, t.y, m.x, m.y, MakeRgb(150, 100, 50), 2);
      DrawLine(c, m.x, m.y, b.x, b.y, MakeRgb(150, 100, 50), 2);
      DrawLine(c, t.x, t.y, b.x, b.y, MakeRgb(230, 230, 230), 1);
      Point s = at(-4, 0), e = at(16, 0);
      DrawLine(c, s.x, s.y, e.x, e.y, MakeRgb(200, 180, 140), 1.5);
      break;
    }
    case 2: {  // a throwing hand with a blade
      Point s = at(-8, 0), e = at(14, 0);
      DrawLine(c, s.x, s.y, e.x, e.y, MakeRgb(220, 225, 235), 2.5);
      Point h = at(-8, 0);
      FillEllipse(c, h.x, h.y, 3, 3, MakeRgb(250, 214, 178));
      break;
    }
    case 3: {  // a launcher tube
      Point s = at(-10, 0), e = at(14, 0);
      DrawLine(c, s.x, s.y, e.x, e.y, MakeRgb(70, 110, 70), 6);
      Point m = at(16, 0);
      FillEllipse(c, m.x, m.y, 4, 4, MakeRgb(255, 150, 60));
      break;
    }
    default: {  // a wand with a glow
      Point s = at(-8, 0), e = at(10, 0);
      DrawLine(c, s.x, s.y, e.x, e.y, MakeRgb(130, 90, 160), 2.5);
      Point m = at(12, 0);
      FillEllipse(c, m.x, m.y, 4, 4, MakeRgb(200, 160, 255));
      break;
    }
  }
  // Has to come after all parts are drawn, so that one outline encloses the whole tool.
  OutlineRegion(c, 0, 0, 40, 40, kNearBlack);
  Blit(img, x, y, c, 0, 0, 40, 40);
}

// A straight piece of a weapon: pointing along the facing, w by h, with
// stage 0..2 growing.
void DrawShaftPiece(Image& img, int x, int y, int w, int h, int facing, int stage, Rgb shaft, Rgb tip) {
  Image c = MakeImage(w, h);
  Dir d = FacingDir(facing);
  // The share of the full span that is drawn: 0.45, 0.72 and 0.99 for stages 0, 1 and 2. A higher
  // stage would run past the far end of the piece.
  double len = 0.45 + 0.27 * stage;
  // From the end near the wielder to the far end.
  double sx = d.dx > 0 ? 0 : d.dx < 0 ? w - 1 : w / 2.0;
  // An axis the facing does not move along stays at the middle for both ends; diagonals run from
  // corner to corner. With w 40 and dx below 0, sx is 39 and ex is 0, so stage 0 ends at 39 - 39 *
  // 0.45 = 21.45.
  double sy = d.dy > 0 ? 0 : d.dy < 0 ? h - 1 : h / 2.0;
  double ex = d.dx > 0 ? w - 1 : d.dx < 0 ? 0 : w / 2.0;
  double ey = d.dy > 0 ? h - 1 : d.dy < 0 ? 0 : h / 2.0;
  double tx = sx + (ex - sx) * len, ty = sy + (ey - sy) * len;
  DrawLine(c, sx, sy, tx, ty, shaft, 3);
  FillEllipse(c, tx, ty, 3, 3, tip);
  Blit(img, x, y, c, 0, 0, w, h);
}

// Fills x 0 to 959 of one 40 pixel row: eight facing blocks of 120, each with three steps of 40.
// The star tint goes over the finished row and stops at 960, so pictures further right keep their
// colours.
void DrawFigureRow(Image& img, int y, int variant, bool star) {
  for (int b = 0; b < 8; ++b)
    for (int s = 0; s < 3; ++s) DrawSpirit(img, 120 * b + 40 * s, y, variant, kFacingsByBlock[b], s);
  if (star) TintRegion(img, 0, y, 960, 40, MakeRgb(255, 220, 80), 0.3);
}

// Eight facings times two 80 pixel pieces take the full 1280 width and two grid rows of height, so
// the caller must keep both rows free.
void DrawRushPieces(Image& img, int y, int variant) {
  // Pairs of 80 by 80 pieces by facing, in the order of their x.
  const int facings[8] = {3, 1, 6, 4, 7, 9, 2, 8};
  for (int p = 0; p < 8; ++p) {
    for (int k = 0; k < 2; ++k) {
      Image small = MakeImage(40, 40);
      // Steps 1 and 2 are used here; step 0 is left out.
      DrawSpirit(small, 0, 0, variant, facings[p], 1 + k);
      Image big = ScaleNearest(small, 80, 80);
      // Extra fists of the flurry.
      Dir d = FacingDir(facings[p]);
      // The fists lie 22, 28 and 34 pixels out along the facing and are spread sideways, with k
      // swapping the sides on diagonals. For dx 1, dy 1 and j 0, the fist is at (72, 52) when k is
      // 0 and at (52, 72) when k is 1.
      for (int j = 0; j < 3; ++j) {
        double fx = 40 + (22 + 6 * j) * d.dx + (j - 1) * 10 * d.dy * (k ? 1 : -1);
        double fy = 40 + (22 + 6 * j) * d.dy - (j - 1) * 10 * d.dx * (k ? 1 : -1);
        // Straight facings replace the sideways coordinate with 26, 40 and 54, so their fists are
        // the same in both pieces.
        if (d.dx == 0) fx = 40 + (j - 1) * 14;
        if (d.dy == 0) fy = 40 + (j - 1) * 14;
        // The fist colour is taken from the enlarged figure just below its centre and lightened,
        // so it follows the variant without a colour table.
        FillEllipse(big, fx, fy, 5, 5, Mix(GetPixel(big, 40, 44), 0xFFFFFF, 0.3));
      }
      Blit(img, 160 * p + 80 * k, y, big, 0, 0, 80, 80);
    }
  }
}

// Lays the variant's figure, facing 2 and shrunk to 20 by 20, over the disc icon; the same number
// picks the look of both.
void DrawDiscPicture(Image& img, int x, int y, int variant) {
  Image c = MakeImage(40, 40);
  DrawIcon(c, 0, 0, Icon::kDisc, variant);
  Image fig = MakeImage(40, 40);
  DrawSpirit(fig, 0, 0, variant, 2, 0);
  Image half = ScaleNearest(fig, 20, 20);
  Blit(c, 10, 8, half, 0, 0, 20, 20);
  Blit(img, x, y, c, 0, 0, 40, 40);
}

// The caller passes the corner of a 340 by 40 cell; the plate is inset by 10 and 2, which leaves a
// gap between banners stacked 40 apart.
void DrawBanner(Image& img, int x, int y, std::u8string_view text, Rgb tone) {
  for (int k = 0; k < 36; ++k) FillRect(img, x + 10, y + 2 + k, 320, 1, Mix(Shade(tone, 0.5), tone, k / 36.0));
  FrameRect(img, x + 10, y + 2, 320, 36, MakeRgb(235, 200, 100), 2);
  DrawTextCentered(img, x + 10, y + 2, 320, 36, text, 22, kWhite, kNearBlack);
}

}  // namespace

// The star flag changes two things: the tint on the figure rows and the slot number given to
// FillOverlayCells. The layout is the same either way.
Image BuildFigureSheet(bool star) {
  Image img = MakeImage(1280, 2720);
  for (int n = 2; n <= 67; ++n) {
    int y = 40 * n;
    // These rows hold other pictures: 10 is the swung weapon at y 400, 28 and 29 the lance at 1120
    // to 1199, 44 and 45 the rush at 1760 to 1839. Starting at 2 keeps y 0 to 79 free for the
    // first rush.
    if (n == 10 || n == 28 || n == 29 || n == 44 || n == 45) continue;
    DrawFigureRow(img, y, n, star);
  }
  // Row 400: a weapon swung by facing (DISC 110 and the monsters' swing).
  for (int b = 0; b < 8; ++b)
    for (int s = 0; s < 3; ++s) DrawWeaponSwing(img, 120 * b + 40 * s, 400, kFacingsByBlock[b], s, MakeRgb(215, 225, 240));
  // The reach of that weapon (x 1000 to 1279, y 360 to 479).
  struct Reach {
    int facing, x, y, w, h, stepX, stepY;
  };
  // Upright pieces are 13 wide and step sideways, flat ones are 13 high and step down, so three
  // stages fit in one 40 pixel cell (3 * 13 = 39). Diagonal pieces take a full cell per stage.
  const Reach reaches[8] = {{2, 1000, 400, 13, 40, 13, 0}, {8, 1080, 400, 13, 40, 13, 0},
                            {4, 1040, 400, 40, 13, 0, 13}, {6, 1120, 400, 40, 13, 0, 13},
                            {1, 1160, 400, 40, 40, 40, 0}, {3, 1160, 440, 40, 40, 40, 0},
                            {7, 1040, 360, 40, 40, 40, 0}, {9, 1160, 360, 40, 40, 40, 0}};
  for (const Reach& r : reaches)
    for (int s = 0; s < 3; ++s)
      DrawShaftPiece(img, r.x + r.stepX * s, r.y + r.stepY * s, r.w, r.h, r.facing, s, MakeRgb(215, 225, 240),
                     MakeRgb(255, 255, 255));
  // Kind 122: a lance in pieces, y 1120 to 1199.
  struct Lance {
    int facing, x, y, w, h, stage;
  };
  // Position, size and stage are spelled out because no fixed step fits: facing 3 runs from right
  // to left as the stage grows, and facings 4 and 6 mix 80 and 40 wide pieces.
  const Lance lance[] = {{2, 0, 1120, 40, 80, 0},    {2, 40, 1120, 40, 80, 1},   {2, 80, 1120, 40, 80, 2},
                         {4, 240, 1120, 80, 40, 0},  {4, 240, 1160, 80, 40, 1},  {4, 320, 1120, 40, 40, 2},
                         {8, 120, 1120, 40, 80, 0},  {8, 160, 1120, 40, 80, 1},  {8, 200, 1120, 40, 80, 2},
                         {6, 320, 1160, 40, 40, 0},  {6, 360, 1160, 40, 40, 1},  {6, 360, 1120, 80, 40, 2},
                         {3, 520, 1120, 40, 80, 0},  {3, 480, 1120, 40, 80, 1},  {3, 440, 1120, 40, 80, 2},
                         {7, 560, 1120, 40, 80, 0},  {7, 600, 1120, 40, 80, 1},  {7, 640, 1120, 40, 80, 2}};
  for (const Lance& l : lance)
    DrawShaftPiece(img, l.x, l.y, l.w, l.h, l.facing, l.stage, MakeRgb(200, 170, 90), MakeRgb(230, 235, 255));
  // The rush: 80 by 80 pieces on row 0, and those of kind 398 on row 1760.
  DrawRushPieces(img, 0, 5);
  DrawRushPieces(img, 1760, 23);
  // Pictures of DISC kinds for the windows.
  const int pics[][2] = {{1040, 120}, {1040, 280}, {1080, 280}, {1120, 280}, {1200, 280}, {1160, 280}, {1240, 280},
                         {1200, 320}, {1240, 320}, {1200, 240}, {1120, 200}, {1040, 80},  {1240, 120}, {1160, 120},
                         {1040, 320}, {1040, 160}, {1120, 160}, {1160, 160}, {1040, 200}, {1200, 200}, {1120, 80},
                         {1120, 120}, {1160, 240}, {1080, 160}, {1080, 200}, {1080, 240}, {1200, 120}, {1120, 240},
                         {1080, 120}, {1040, 240}, {1000, 1360}, {1000, 2360}};
  int v = 0;
  // The place in the list is the variant, 0 to 31, so inserting or reordering entries changes the
  // look of those that follow.
  for (const auto& p : pics) DrawDiscPicture(img, p[0], p[1], v++);
  // The feeding mark.
  {
    Image c = MakeImage(40, 40);
    FillEllipse(c, 14, 18, 7, 7, MakeRgb(240, 80, 120));
    FillEllipse(c, 26, 18, 7, 7, MakeRgb(240, 80, 120));
    FillPolygon(c, {{8, 21}, {32, 21}, {20, 34}}, MakeRgb(240, 80, 120));
    OutlineRegion(c, 0, 0, 40, 40, kNearBlack);
    Blit(img, 1120, 1360, c, 0, 0, 40, 40);
  }
  // Star cells.
  for (int k = 0; k < 3; ++k) {
    Image c = MakeImage(40, 40);
    std::vector<Point> pts;
    // Ten corners, 36 degrees apart, alternate between outer and inner radius, starting straight
    // up because y grows downward. For k 2 the radii are 16 and 6, and the first corner is (20,
    // 4).
    for (int i = 0; i < 10; ++i) {
      double r = (i % 2) ? 4 + k : 10 + 3 * k;
      double a = -kPi / 2 + i * kPi / 5;
      pts.push_back({20 + r * std::cos(a), 20 + r * std::sin(a)});
    }
    FillPolygon(c, pts, MakeRgb(255, 230, 60));
    OutlineRegion(c, 0, 0, 40, 40, MakeRgb(160, 110, 20));
    Blit(img, 1080 + 40 * k, 320, c, 0, 0, 40, 40);
  }
  FillOverlayCells(img, star ? 1 : 11);
  return img;
}

namespace {

// The floor title cards' banners: the place each names, as the title's slot
// list names it too (dungeon 7's card shows dungeon 3's banner above its own).
struct Banner {
  int x, y;
  const char8_t* text;
  Rgb tone;
};
// x and y are the cell corner, not the inset plate. The first column's cells end at 640 + 340 =
// 980, where the second column begins.
constexpr Banner kBanners[] = {
    {640, 400, u8"ホテルの外　最深部", 0xA02020},       {640, 440, u8"ホテルの外", 0x306030},
    {640, 480, u8"ホテルの外　裏通り", 0x505060},       {640, 520, u8"ガルネオの試練", 0x605030},
    {640, 560, u8"ガルネオの大迷宮", 0x404080},         {640, 600, u8"ホテルの外　地下水路", 0x205070},
    {640, 640, u8"ホテルの外　廃工場", 0x606040},       {640, 680, u8"鏡の世界", 0x503050},
    {640, 720, u8"亀の中", 0x202050},                   {640, 760, u8"ホテル", 0x703030},
    {640, 800, u8"一巡後の世界", 0x305050},             {640, 840, u8"召喚士の間", 0x602060},
    {640, 880, u8"ガルネオの大迷宮　最深部", 0x303070}, {640, 920, u8"時の止まった階", 0x405070},
    {640, 960, u8"パズル", 0x306060},                   {640, 1000, u8"夢の中", 0x202020},
    {640, 1040, u8"監獄", 0x505050},                    {640, 1080, u8"崩れゆく階", 0x607070},
    {640, 1120, u8"真っ暗な階", 0x304060},              {640, 1160, u8"ガルネオの試練　最深部", 0x704020},
    {640, 1200, u8"ホテルの屋上", 0x403060},            {980, 840, u8"監獄　最上階", 0x404040},
    {980, 920, u8"幽霊の屋敷", 0x502020},               {980, 960, u8"幹部の試練", 0x205040},
};

}  // namespace

// Needs the exact cell corner; any other point gives an empty view. The returned view refers to a
// string literal, so it stays valid for the whole run.
std::u8string_view BannerText(int x, int y) {
  for (const Banner& b : kBanners)
    if (b.x == x && b.y == y) return b.text;
  return {};
}

Image BuildBannerSheet() {
  Image img = MakeImage(1620, 2000);
  // Figures in front of the hero: one cell per facing block on each row.
  const int actionRows[10] = {0, 360, 400, 520, 560, 640, 720, 760, 1200, 1240};
  for (int r = 0; r < 10; ++r)
    for (int b = 0; b < 8; ++b) DrawHeldTool(img, 40 * b, actionRows[r], r, kFacingsByBlock[b]);
  // Monsters' shots in flight: eight frames from x 320.
  struct ShotRow {
    int y, style;
    Rgb color;
  };
  const ShotRow shots[] = {{40, 0, 0xF0E040},   {80, 1, 0xC0C0D0},  {120, 2, 0xF080F0},  {160, 3, 0xF06020},
                           {200, 4, 0xE0E0E0},  {240, 5, 0x80D0FF}, {280, 0, 0x60F060},  {320, 0, 0x60A0F0},
                           {360, 0, 0xF06060},  {400, 1, 0xF0B040}, {480, 4, 0xD0D0A0},  {520, 2, 0xFFA0C0},
                           {680, 5, 0xB080F0},  {760, 3, 0x40E0E0}, {920, 2, 0xA0F0A0},  {960, 1, 0xE0A080},
                           {1000, 4, 0xA0A0F0}, {1040, 0, 0xFFE0A0}, {1160, 3, 0xE04040}, {1200, 5, 0xF0F0A0},
                           {1280, 2, 0x80F0D0}};
  for (const ShotRow& s : shots)
    for (int f = 0; f < 8; ++f) DrawProjectile(img, 320 + 40 * f, s.y, s.style, f, s.color);
  for (int f = 0; f < 8; ++f) DrawProjectile(img, 680 + 40 * f, 1280, 3, f, MakeRgb(160, 60, 240));  // kind 171
  DrawProjectile(img, 640, 40, 0, 0, MakeRgb(255, 255, 255));                                         // kind 120
  // Thrust pieces (y 440 to 559) and reach pieces (y 560 to 679).
  struct Piece {
    int facing, x, y, w, h, stepX, stepY;
  };
  const Piece thrust[8] = {{2, 1000, 480, 13, 40, 13, 0}, {8, 1080, 480, 13, 40, 13, 0}, {4, 1040, 480, 40, 13, 0, 13},
                           {6, 1120, 480, 40, 13, 0, 13}, {1, 1160, 480, 40, 40, 40, 0}, {3, 1160, 520, 40, 40, 40, 0},
                           {7, 1040, 440, 40, 40, 40, 0}, {9, 1040, 520, 40, 40, 40, 0}};
  // The same layout as the thrust pieces, moved down by 120. Facing 9 sits below the middle row
  // here, unlike in the figure sheet, where it sits above.
  const Piece reach[8] = {{2, 1000, 600, 13, 40, 13, 0}, {8, 1080, 600, 13, 40, 13, 0}, {4, 1040, 600, 40, 13, 0, 13},
                          {6, 1120, 600, 40, 13, 0, 13}, {1, 1160, 600, 40, 40, 40, 0}, {3, 1160, 640, 40, 40, 40, 0},
                          {7, 1040, 560, 40, 40, 40, 0}, {9, 1040, 640, 40, 40, 40, 0}};
  // s is both the offset count and the growth stage, so the pieces lengthen in the order they are
  // laid out.
  for (int s = 0; s < 3; ++s) {
    for (const Piece& p : thrust)
      DrawShaftPiece(img, p.x + p.stepX * s, p.y + p.stepY * s, p.w, p.h, p.facing, s, MakeRgb(150, 110, 60),
                     MakeRgb(230, 230, 240));
    for (const Piece& p : reach)
      DrawShaftPiece(img, p.x + p.stepX * s, p.y + p.stepY * s, p.w, p.h, p.facing, s, MakeRgb(90, 140, 90),
                     MakeRgb(200, 255, 160));
  }
  // Pictures of shooting kinds for the windows.
  const int toolPics[][3] = {{640, 200, 1}, {640, 0, 2}, {480, 560, 3}, {680, 40, 4}, {720, 40, 0},
                             {760, 40, 1},  {320, 1120, 3}, {1480, 1240, 4}, {1480, 1200, 0}, {1480, 1280, 2}, {680, 0, 3}};
  for (const auto& t : toolPics) DrawHeldTool(img, t[0], t[1], t[2], 3);
  // Trap kind 87's picture.
  DrawTrapPicture(img, 320, 640, Mark::kEye, 3);
  // The floor number: digits, the plate and the floor sign.
  for (int dgt = 0; dgt <= 9; ++dgt) {
    // The second element is the terminating zero that lets the single digit be passed as a string.
    // Digits are 20 wide, so 7 starts at x 780.
    char8_t s[2] = {static_cast<char8_t>(u8'0' + dgt), 0};
    DrawTextCentered(img, 640 + 20 * dgt, 80, 20, 40, s, 30, kWhite, kNearBlack, Face::kFixed);
  }
  for (int k = 0; k < 36; ++k) FillRect(img, 880, 82 + k, 80, 1, Mix(MakeRgb(40, 40, 90), MakeRgb(90, 90, 160), k / 36.0));
  FrameRect(img, 880, 82, 80, 36, MakeRgb(235, 200, 100), 2);
  DrawTextCentered(img, 880, 120, 40, 40, u8"F", 30, MakeRgb(255, 230, 120), kNearBlack, Face::kFixed);
  // Title banners.
  for (const Banner& b : kBanners) DrawBanner(img, b.x, b.y, b.text, b.tone);
  // Comes last, so that it works on a sheet that already holds all the pictures above.
  FillOverlayCells(img, 34);
  return img;
}

}  // namespace standin
