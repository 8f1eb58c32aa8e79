/*
 * Draws the 40 by 40 pictures of floors, walls, stairs and water. A set number is turned into a
 * theme of colours and a floor pattern, and the index within the set picks the painter that uses
 * them. Floors, corridors, wall tops and water fill the whole cell; wall faces, edges and banks
 * paint only a part and leave the rest as MakeImage made it. The noise is seeded from set and
 * index, so each tile has its own scatter.
 */
#include "terrain.h"

#include <cmath>

#include "art.h"

namespace standin {

namespace {

struct Theme {
  Rgb floor;
  Rgb floorLine;
  Rgb corridor;
  Rgb wallTop;
  Rgb wallFace;
  // Used both for the strip along the top of a wall face and for the edges that Lip draws.
  Rgb lip;
  Rgb water;
  Rgb bank;
  int pattern;  // 0 tiles, 1 carpet, 2 grass, 3 cobbles, 4 planks, 5 sand
};

Theme ThemeOf(int set) {
  // Hand-picked looks for the first sets, then derived ones; neighbours differ.
  static const Theme kThemes[9] = {
      {0x9C3C3C, 0xB85A4A, 0x6E5A48, 0x3A2A2A, 0x7A5A50, 0xC8A890, 0x2868C8, 0xB8A070, 1},  // hotel carpet
      {0x8C8C84, 0xA4A49C, 0x5E5246, 0x2E2E36, 0x5A5A66, 0xA0A0B0, 0x3070C0, 0x9C9488, 0},  // town tiles
      {0x5E8A4A, 0x76A25C, 0x8A7450, 0x2E3A26, 0x4E5E3C, 0x90A878, 0x2C7AB8, 0xA89460, 2},  // field grass
      {0x7C7468, 0x948C7E, 0x4E4840, 0x262220, 0x56504A, 0x9A9284, 0x2A5C8C, 0x8A8070, 3},  // cave cobbles
      {0xA07848, 0xB88E58, 0x6E5030, 0x3C2C1E, 0x6A4E34, 0xC8A070, 0x2E6EA8, 0xA08860, 4},  // wooden rooms
      {0xD2BE8A, 0xE0CE9C, 0xA48E64, 0x5A4A30, 0x8E7A52, 0xE8DCB0, 0x3A88C8, 0xC8B080, 5},  // sand
      {0x6C7C8C, 0x84949E, 0x4C5866, 0x1E2630, 0x44505E, 0x9CAAB8, 0x2458A0, 0x7C8894, 0},  // steel
      {0x4E4666, 0x665E80, 0x3A3450, 0x161222, 0x38304C, 0x8A82A8, 0x24407C, 0x6A6288, 3},  // dark stone
      {0xB4C8D4, 0xCCDCE6, 0x8CA0AE, 0x4A5C6A, 0x6E8494, 0xE4F0F6, 0x5090D0, 0xC0D0DA, 0},  // ice
  };
  // A copy, so the shifts below leave the table as it is. Set 11 takes entry 2 (11 % 9) in round 1
  // (11 / 9).
  Theme t = kThemes[set % 9];
  int round = set / 9;
  // Round 1 darkens the floor and corridor colours and pulls them towards one hue; later rounds
  // brighten them towards another. The wall colours are only mixed with the hue, and lip, water
  // and bank keep their base colours.
  if (round > 0) {
    // Later sets: the same plans in shifted colours.
    double f = round == 1 ? 0.82 : 1.12;
    Rgb hue = round == 1 ? 0x7050A0 : 0xA07030;
    t.floor = Mix(Shade(t.floor, f), hue, 0.22);
    t.floorLine = Mix(Shade(t.floorLine, f), hue, 0.22);
    t.corridor = Mix(Shade(t.corridor, f), hue, 0.18);
    t.wallTop = Mix(t.wallTop, hue, 0.2);
    t.wallFace = Mix(t.wallFace, hue, 0.2);
    // The pattern moves too: set 9 turns entry 0's carpet (1) into cobbles (3), and set 18 turns
    // it into sand (5). The remainder keeps it within 0 to 5.
    t.pattern = (t.pattern + round * 2) % 6;
  }
  return t;
}

void FloorPattern(Image& c, const Theme& t, int variant, Noise& n) {
  FillRect(c, 0, 0, 40, 40, t.floor);
  switch (t.pattern) {
    case 0:
      FrameRect(c, 0, 0, 40, 40, t.floorLine, 1);
      FillRect(c, 0, 19, 40, 1, t.floorLine);
      FillRect(c, 19, 0, 1, 40, t.floorLine);
      break;
    case 1:
      // Integer division staggers the rows: y = 2 starts at x = 2, y = 12 at x = 7, y = 22 at x =
      // 2 again.
      for (int y = 2; y < 40; y += 10)
        for (int x = (y / 10 % 2) * 5 + 2; x < 40; x += 10) FillRect(c, x, y, 3, 3, t.floorLine);
      FrameRect(c, 0, 0, 40, 40, Shade(t.floor, 0.85), 1);
      break;
    case 2:
      for (int k = 0; k < 14; ++k) {
        int x = NoiseRange(n, 1, 37), y = NoiseRange(n, 2, 37);
        FillRect(c, x, y, 1, 3, t.floorLine);
      }
      break;
    case 3:
      // Odd rows shift by 7, half the spacing of 14. The last row, at y = 39, lies mostly below
      // the cell, so FrameEllipse has to cope with points outside the picture.
      for (int y = 0; y < 40; y += 13)
        for (int x = (y / 13 % 2) * 7; x < 40; x += 14) FrameEllipse(c, x + 6, y + 6, 6.5, 6, t.floorLine, 1);
      break;
    case 4:
      for (int y = 0; y < 40; y += 8) FillRect(c, 0, y, 40, 1, Shade(t.floor, 0.7));
      // Multiplying by 13 scatters the joints: the five planks get theirs at x = 0, 13, 26, 39 and
      // 12.
      for (int y = 0; y < 40; y += 8) FillRect(c, ((y / 8) * 13) % 40, y, 1, 8, Shade(t.floor, 0.7));
      break;
    default:
      for (int k = 0; k < 30; ++k) PutPixel(c, NoiseRange(n, 0, 39), NoiseRange(n, 0, 39), t.floorLine);
      break;
  }
  // Variant 0 stays plain. The marks go on after the pattern, or it would cover them.
  if (variant == 1) {
    DrawLine(c, 8, 30, 14, 26, Shade(t.floor, 0.6), 1);
    DrawLine(c, 14, 26, 17, 29, Shade(t.floor, 0.6), 1);
  } else if (variant == 2) {
    FillEllipse(c, 28, 12, 2.5, 2, Shade(t.floor, 0.7));
    FillEllipse(c, 31, 15, 1.5, 1.2, Shade(t.floor, 0.7));
  }
}

void CorridorPattern(Image& c, const Theme& t, int variant, Noise& n) {
  FillRect(c, 0, 0, 40, 40, t.corridor);
  for (int k = 0; k < 24; ++k) {
    // x ends at 38 so that a fleck two pixels wide stays inside the cell.
    int x = NoiseRange(n, 0, 38), y = NoiseRange(n, 0, 38);
    FillRect(c, x, y, 2, 1, Shade(t.corridor, k % 2 ? 0.8 : 1.18));
  }
  if (variant == 1) FillEllipse(c, 12, 26, 3, 2, Shade(t.corridor, 0.7));
  if (variant == 2) FillRect(c, 24, 8, 6, 1, Shade(t.corridor, 0.7));
}

void WallTop(Image& c, const Theme& t, int variant) {
  FillRect(c, 0, 0, 40, 40, t.wallTop);
  // Dashes 8 long repeat every 18 pixels, and every other row is shifted by 9, half that step.
  for (int y = 4; y < 40; y += 9)
    for (int x = (y / 9 % 2) * 9; x < 40; x += 18) FillRect(c, x, y, 8, 1, Shade(t.wallTop, 1.35));
  if (variant == 1) FillRect(c, 30, 28, 4, 4, Shade(t.wallTop, 1.3));
  if (variant == 2) DrawLine(c, 6, 6, 14, 14, Shade(t.wallTop, 1.4), 1);
}

// The front face of a wall whose lower neighbour is open: bricks on the lower part.
void WallFace(Image& c, const Theme& t, int variant) {
  FillRect(c, 0, 18, 40, 22, t.wallFace);
  // Drawn after the face, whose first row it covers: the lip takes rows 16 to 18 and the bricks
  // begin at 19. Rows 0 to 15 are left untouched.
  FillRect(c, 0, 16, 40, 3, t.lip);
  for (int row = 0; row < 3; ++row) {
    // Three courses of 7 rows start at 19, 26 and 33, each ending in a joint line, the last on row
    // 39. The upright joints of the middle course are shifted by half a brick.
    int y = 19 + row * 7;
    FillRect(c, 0, y + 6, 40, 1, Shade(t.wallFace, 0.7));
    for (int x = (row % 2) * 6; x < 40; x += 12) FillRect(c, x, y, 1, 6, Shade(t.wallFace, 0.7));
  }
  if (variant == 1) FillRect(c, 8, 24, 5, 4, Shade(t.wallFace, 0.6));
  if (variant == 2) FillRect(c, 26, 30, 7, 3, Shade(t.wallFace, 1.2));
}

void Lip(Image& c, const Theme& t, bool up, bool down, bool left, bool right) {
  // An open lower side gets a whole brick face instead of a strip. The side strips then stop after
  // row 18, where the face's lip ends, so that they do not run down over the bricks.
  if (down) WallFace(c, t, 0);
  if (up) FillRect(c, 0, 0, 40, 4, t.lip);
  if (left) FillRect(c, 0, 0, 4, down ? 19 : 40, t.lip);
  if (right) FillRect(c, 36, 0, 4, down ? 19 : 40, t.lip);
}

void Stairs(Image& c, Rgb base, Rgb step, Rgb arrow) {
  FillRect(c, 4, 4, 32, 32, Shade(base, 0.4));
  // Each step is 4 narrower, 7 lower and 15 percent darker than the one before: the first is 28
  // wide at y = 6, the fourth 16 wide at y = 27.
  for (int k = 0; k < 4; ++k) FillRect(c, 6 + k * 2, 6 + k * 7, 28 - k * 4, 5, Shade(step, 1.0 - k * 0.15));
  FrameRect(c, 4, 4, 32, 32, step, 1);
  // The arrow overlaps the lowest step and the frame, so it has to be drawn last.
  FillPolygon(c, {{20, 36}, {13, 28}, {27, 28}}, arrow);
}

void WaterFrame(Image& c, const Theme& t, int frame) {
  FillRect(c, 0, 0, 40, 40, t.water);
  for (int row = 0; row < 4; ++row) {
    int y = 5 + row * 10;
    // Each frame moves the waves 4 pixels to the right, and each row starts 7 further along: in
    // frame 0 the rows begin at 0, 7, 14 and 1.
    int off = (frame * 4 + row * 7) % 20;
    // Starting one period to the left keeps a wave that is partly in view: with off = 14 the first
    // runs from x = -6 to 4.
    for (int x = -20 + off; x < 40; x += 20) {
      DrawLine(c, x, y + 2, x + 5, y, Mix(t.water, 0xFFFFFF, 0.45), 1);
      DrawLine(c, x + 5, y, x + 10, y + 2, Mix(t.water, 0xFFFFFF, 0.45), 1);
    }
  }
}

// Each flag asks for a strip 4 pixels wide along that side, with a darker line on its inner side,
// towards the water.
void Bank(Image& c, const Theme& t, bool top, bool bottom, bool left, bool right) {
  Rgb b = t.bank, edge = Shade(t.bank, 0.7);
  if (top) {
    FillRect(c, 0, 0, 40, 4, b);
    FillRect(c, 0, 3, 40, 1, edge);
  }
  if (bottom) {
    FillRect(c, 0, 36, 40, 4, b);
    FillRect(c, 0, 36, 40, 1, edge);
  }
  if (left) {
    FillRect(c, 0, 0, 4, 40, b);
    // The upright line begins and ends on the rows of the horizontal ones: with both top and
    // bottom it covers rows 3 to 36. The side strips paint over the ends of those lines, so they
    // must come after them.
    FillRect(c, 3, top ? 3 : 0, 1, 40 - (top ? 3 : 0) - (bottom ? 3 : 0), edge);
  }
  if (right) {
    FillRect(c, 36, 0, 4, 40, b);
    FillRect(c, 36, top ? 3 : 0, 1, 40 - (top ? 3 : 0) - (bottom ? 3 : 0), edge);
  }
}

}  // namespace

Image MakeMapTile(int set, int index) {
  Theme t = ThemeOf(set);
  Image c = MakeImage(40, 40);
  Noise n{HashInts(static_cast<uint32_t>(set), static_cast<uint32_t>(index), 99)};
  switch (index) {
    case 0: case 1: case 2: FloorPattern(c, t, index, n); break;
    case 3: case 4: case 5: CorridorPattern(c, t, index - 3, n); break;
    case 6: case 7: case 8: WallTop(c, t, index - 6); break;
    case 9: case 10: case 11: WallFace(c, t, index - 9); break;
    // Cases 12 to 18 and 25 to 29 name the open sides in the order up, down, left, right. A wall
    // open only below is served by 9 to 11.
    case 12: Lip(c, t, true, false, false, false); break;
    case 13: Lip(c, t, false, false, true, false); break;
    case 14: Lip(c, t, false, false, false, true); break;
    case 15: Lip(c, t, true, false, true, false); break;
    case 16: Lip(c, t, true, false, false, true); break;
    case 17: Lip(c, t, false, true, true, false); break;
    case 18: Lip(c, t, false, true, false, true); break;
    // Cases 19 to 22 mark a single corner each, with a square one pixel larger than the width of
    // Lip's strips.
    case 19: FillRect(c, 0, 0, 5, 5, t.lip); break;
    case 20: FillRect(c, 35, 0, 5, 5, t.lip); break;
    case 21: FillRect(c, 0, 35, 5, 5, t.lip); break;
    case 22: FillRect(c, 35, 35, 5, 5, t.lip); break;
    case 23: case 24: {  // spare floor decorations
      FloorPattern(c, t, 0, n);
      FillEllipse(c, 20, 22, 6, 4, Shade(t.floor, 0.75));
      break;
    }
    case 25: Lip(c, t, true, false, true, true); break;
    case 26: Lip(c, t, false, true, true, true); break;
    case 27: Lip(c, t, true, true, true, false); break;
    case 28: Lip(c, t, true, true, false, true); break;
    case 29: Lip(c, t, true, true, true, true); break;
    case 30:
      if (set == 0) {
        Stairs(c, MakeRgb(120, 20, 30), MakeRgb(230, 70, 60), MakeRgb(255, 220, 80));
      } else {
        Stairs(c, t.wallTop, MakeRgb(225, 225, 215), MakeRgb(255, 240, 90));
      }
      break;
    case 31: case 32: case 33: case 34: {
      // A torch low on the face, below the status line's text when the wall
      // lies on the view's top row (kBelowStatusText).
      WallFace(c, t, 0);
      int f = index - 31;
      FillRect(c, 18, 33, 4, 7, MakeRgb(120, 80, 40));
      // Over the four frames the flame is 5, 7, 6 and 7 high, and its tip drifts from x = 18.5 to
      // 21.5, while its base stays put.
      double h = 5 + (f % 2) * 2 + (f == 2 ? 1 : 0);
      FillPolygon(c, {{16, 34}, {24, 34}, {20 + (f - 1.5), 34 - h}}, MakeRgb(250, 140, 40));
      FillEllipse(c, 20, 32, 1.5, 2, MakeRgb(255, 240, 120));
      break;
    }
    case 35: Bank(c, t, true, true, false, false); break;
    case 36: Bank(c, t, false, false, true, true); break;
    case 37: {
      FloorPattern(c, t, 0, n);
      FillEllipse(c, 20, 24, 9, 5, Mix(t.water, t.floor, 0.4));
      break;
    }
    case 38: case 39: case 40: WaterFrame(c, t, index - 38); break;
    case 41: Stairs(c, t.wallTop, MakeRgb(250, 215, 90), MakeRgb(90, 200, 255)); break;
    // An index without a picture gives the untouched image, not an error.
    default: break;
  }
  return c;
}

Image MakeWaterPiece(int waterSet, int piece) {
  // Water set w belongs to tile set w + 1.
  Theme t = ThemeOf(waterSet + 1);
  Image c = MakeImage(40, 40);
  // Only the shore is painted, not the water surface; a side left out is where the water goes on
  // into the next cell.
  switch (piece) {
    case 0: Bank(c, t, true, true, true, true); break;
    case 1: Bank(c, t, true, false, true, true); break;   // open downwards
    case 2: Bank(c, t, true, true, false, true); break;   // open to the left
    case 3: Bank(c, t, false, true, true, true); break;   // open upwards
    case 4: Bank(c, t, true, true, true, false); break;   // open to the right
    default: break;
  }
  return c;
}

}  // namespace standin
