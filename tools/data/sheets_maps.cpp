// The fixed-map sheet (image slot 18: the hub's hotel and bar pictures, its
// objects, the picture of event floor 9 and the zoom cursor) and the main
// sheet "img3.PNG" (title pictures, loading bar, blocked-map signs).
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art.h"
#include "sheets.h"
#include "text.h"

namespace standin {

namespace {

// The hub at its fullest (storage stage 4), 30 by 23 cells stamped at (5, 5);
// 'o' marks the hub's cells of the picture that stay wall at every stage.
const char* const kHubRows[23] = {
    "##############################", "##########.###################", "##########...#################",
    "######........################", "#######.......################", "#######.......################",
    "##############################", "##############################", "##############################",
    "##############################", "##############################", "##############################",
    "##############################", "####################.......###", "####################....######",
    "####################........##", "#####..###....######.#..#..###", "#####..##^#...######.#..#..###",
    "#####...#.....######.#..#..###", "#####.........######.......###", "#####.........######.......###",
    "#####.........################", "##############################",
};

char HubCell(int x, int y) {
  int c = x - 5, r = y - 5;
  if (c < 0 || r < 0 || c >= 30 || r >= 23) return '#';
  return kHubRows[r][c];
}

struct Style {
  Rgb floor, floorLine, wallTop, wallFace, lip;
};

void PaintFloor(Image& img, int px, int py, const Style& s, int x, int y) {
  FillRect(img, px, py, 40, 40, s.floor);
  if ((x + y) % 2 == 0) FillRect(img, px + 16, py + 16, 8, 8, s.floorLine);
  FrameRect(img, px, py, 40, 40, Shade(s.floor, 0.88), 1);
}

void PaintWall(Image& img, int px, int py, const Style& s, bool openBelow, bool openAbove) {
  FillRect(img, px, py, 40, 40, s.wallTop);
  for (int yy = 6; yy < 40; yy += 12) FillRect(img, px + ((yy / 12) % 2) * 20, py + yy, 14, 1, Shade(s.wallTop, 1.3));
  if (openAbove) FillRect(img, px, py, 40, 4, s.lip);
  if (openBelow) {
    FillRect(img, px, py + 16, 40, 24, s.wallFace);
    FillRect(img, px, py + 14, 40, 3, s.lip);
    for (int k = 0; k < 3; ++k) FillRect(img, px, py + 22 + 7 * k, 40, 1, Shade(s.wallFace, 0.75));
    FillRect(img, px + 26, py + 20, 6, 10, Mix(s.wallFace, 0xFFE080, 0.5));  // a lamp on the wall
  }
}

// Paints hub cells x0..x1, y0..y1 at pixel (40(x-1) + dx, 40(y-1) + dy).
void PaintHub(Image& img, int x0, int x1, int y0, int y1, int dx, int dy, const Style& room, const Style& store,
              const Style& bar, bool barMode) {
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int px = 40 * (x - 1) + dx, py = 40 * (y - 1) + dy;
      char c = HubCell(x, y);
      const Style& s = barMode ? bar : (y >= 20 ? store : room);
      if (c == '.') {
        PaintFloor(img, px, py, s, x, y);
      } else if (c == '^') {
        FillRect(img, px, py, 40, 40, MakeRgb(50, 110, 200));
        for (int k = 0; k < 3; ++k) FillRect(img, px + 6 + 10 * k, py + 12 + 8 * (k % 2), 8, 1, MakeRgb(170, 210, 250));
      } else {
        PaintWall(img, px, py, s, HubCell(x, y + 1) == '.' || HubCell(x, y + 1) == '^',
                  HubCell(x, y - 1) == '.' || HubCell(x, y - 1) == '^');
      }
    }
  }
}

void Furniture(Image& img) {
  // A few pieces in the lobby so the hotel reads as a place: a counter, plants.
  auto cell = [](int x, int y) { return Point{40.0 * (x - 1), 40.0 * (y - 1)}; };
  Point counter = cell(12, 8);
  FillRect(img, static_cast<int>(counter.x) + 4, static_cast<int>(counter.y) + 18, 72, 16, MakeRgb(120, 70, 40));
  FillRect(img, static_cast<int>(counter.x) + 4, static_cast<int>(counter.y) + 16, 72, 4, MakeRgb(170, 110, 60));
  for (Point p : {cell(11, 8), cell(18, 10)}) {
    FillEllipse(img, p.x + 20, p.y + 30, 7, 6, MakeRgb(150, 90, 50));
    FillEllipse(img, p.x + 20, p.y + 18, 11, 10, MakeRgb(60, 150, 60));
  }
  Point shelf = cell(17, 21);
  FillRect(img, static_cast<int>(shelf.x) + 4, static_cast<int>(shelf.y) + 2, 32, 10, MakeRgb(140, 100, 60));
}

void BarFurniture(Image& img) {
  auto px = [](int x) { return 40 * (x - 1) - 590; };
  auto py = [](int y) { return 40 * (y - 1) + 590; };
  for (int k = 0; k < 3; ++k) {
    int tx = px(26 + 2 * k) + 8, ty = py(23) + 10;
    FillEllipse(img, tx + 12, ty + 10, 13, 9, MakeRgb(150, 90, 50));
    FillEllipse(img, tx + 12, ty + 8, 11, 6, MakeRgb(190, 120, 70));
  }
  FillRect(img, px(25), py(19) + 18, 40 * 7, 14, MakeRgb(110, 60, 40));  // the bar counter
  for (int k = 0; k < 6; ++k) FillRect(img, px(25) + 10 + 44 * k, py(19) + 6, 5, 12, MakeRgb(80 + 20 * k, 160, 120));
}

void HubObjects(Image& img) {
  // Terminal on the wall at (17, 5): off, then the scene's steps. Standing
  // on row 9 puts that wall row under the status line, so the terminal (and
  // its dark rim) keeps below the status line's text.
  auto terminal = [&](int x, int y, int step) {
    const int top = y + kBelowStatusText + 1;
    FillRect(img, x + 5, top, 30, 12, MakeRgb(70, 70, 80));
    Rgb screen = step == 0 ? MakeRgb(20, 30, 30) : Mix(MakeRgb(40, 200, 120), MakeRgb(200, 240, 255), (step % 5) / 5.0);
    FillRect(img, x + 7, top + 2, 26, 8, screen);
    for (int k = 0; k < (step % 4); ++k) FillRect(img, x + 9, top + 3 + 2 * k, 10 + 4 * k, 1, MakeRgb(10, 60, 30));
    FillRect(img, x + 16, top + 12, 8, 2, MakeRgb(70, 70, 80));
    OutlineRegion(img, x, y, 40, 40, kNearBlack);
  };
  terminal(1400, 680, 0);
  for (int n = 1; n <= 11; ++n) terminal(1440, 680 + 40 * (n - 1), n);
  for (int n = 12; n <= 15; ++n) terminal(1400, 720 + 40 * (n - 12), n);
  // The way to the great labyrinth at (17, 9): a glowing doorway.
  FillRect(img, 1446, 1124, 28, 34, MakeRgb(60, 40, 90));
  FillRect(img, 1450, 1128, 20, 30, MakeRgb(150, 120, 255));
  OutlineRegion(img, 1440, 1120, 40, 40, kNearBlack);
  // The hole in the lobby's wall at (15, 5), 40 by 80 with the floor cell
  // below it left clear: open (1400, 1000), covered by the pinned photos and
  // papers (1360, 1000), and the cover giving way in three steps, the hole
  // wider each time (step 3 at (0, 240), 2 at (0, 280), 1 at (0, 320)).
  {
    const Style wall{MakeRgb(150, 40, 45), MakeRgb(200, 150, 60), MakeRgb(60, 40, 40), MakeRgb(150, 110, 90),
                     MakeRgb(200, 170, 140)};
    auto hole = [&img](int x, int y, double size) {
      const double cx = x + 20, cy = y + 27;
      std::vector<Point> edge;
      for (int k = 0; k < 12; ++k) {
        const double a = k * 3.14159265 / 6.0;
        const double r = size * (k % 2 ? 0.8 : 1.0);
        edge.push_back({cx + r * 1.1 * std::cos(a), cy + r * 0.9 * std::sin(a)});
      }
      FillPolygon(img, edge, MakeRgb(20, 12, 14));
      FillEllipse(img, cx, cy + size * 0.3, size * 0.6, size * 0.3, MakeRgb(45, 30, 30));
    };
    auto papers = [&img](int x, int y, int torn) {
      const Rgb sheet[3] = {MakeRgb(235, 230, 210), MakeRgb(220, 225, 240), MakeRgb(240, 220, 200)};
      const int at[3][2] = {{5, 17}, {20, 15}, {12, 26}};
      for (int k = torn; k < 3; ++k) {
        FillRect(img, x + at[k][0], y + at[k][1], 13, 11, sheet[k]);
        FillRect(img, x + at[k][0] + 2, y + at[k][1] + 3, 8, 1, MakeRgb(120, 120, 130));
        FillRect(img, x + at[k][0] + 2, y + at[k][1] + 6, 6, 1, MakeRgb(120, 120, 130));
        FillRect(img, x + at[k][0] + 6, y + at[k][1], 2, 2, MakeRgb(220, 40, 40));  // the pin
      }
    };
    PaintWall(img, 1400, 1000, wall, true, false);
    hole(1400, 1000, 12);
    for (auto [dx, dy] : {std::pair{8, 52}, std::pair{27, 49}, std::pair{17, 56}})
      FillEllipse(img, 1400 + dx, 1000 + dy, 3, 2, MakeRgb(120, 100, 90));
    PaintWall(img, 1360, 1000, wall, true, false);
    papers(1360, 1000, 0);
    PaintFloor(img, 1360, 1040, wall, 15, 6);  // hides the open hole's rubble
    for (int step = 3; step >= 1; --step) {
      const int y = 240 + 40 * (3 - step);
      PaintWall(img, 0, y, wall, true, false);
      hole(0, y, 4.0 + 2.5 * (3 - step));
      papers(0, y, 3 - step);
    }
  }
  // A large painting at (12, 4), 120 by 120.
  FillRect(img, 84, 1084, 112, 112, MakeRgb(170, 130, 50));
  FillRect(img, 92, 1092, 96, 96, MakeRgb(40, 60, 110));
  FillEllipse(img, 140, 1150, 26, 30, MakeRgb(230, 200, 150));
  FillEllipse(img, 140, 1128, 18, 12, MakeRgb(60, 40, 30));
  // A sofa at (12, 6), 80 by 80.
  FillRect(img, 1364, 1150, 72, 26, MakeRgb(150, 40, 60));
  FillRect(img, 1364, 1134, 72, 18, MakeRgb(180, 60, 80));
  FillRect(img, 1360, 1140, 8, 36, MakeRgb(130, 30, 50));
  FillRect(img, 1432, 1140, 8, 36, MakeRgb(130, 30, 50));
  OutlineRegion(img, 1360, 1120, 80, 80, kNearBlack);
  // A swirl at (16, 5), beside the terminal: the way to the endless dungeon,
  // three frames, a flat violet whirl low in its cell (below the status
  // line's text like the terminal, and of another colour than its labels).
  for (int k = 0; k < 3; ++k) {
    const double cx = 20, cy = 40 * k + kBelowStatusText + 8;
    FillEllipse(img, cx, cy, 15, 6, MakeRgb(60, 30, 100));
    for (int r = 0; r < 3; ++r) {
      const double s = 1.0 - 0.28 * r - 0.09 * k;
      FrameEllipse(img, cx, cy, 15 * s, 6 * s, Mix(MakeRgb(180, 110, 255), kWhite, 0.25 * r), 1.2);
    }
    FillEllipse(img, cx + 5 - 5 * k, cy, 2, 1.2, kWhite);
  }
  // Storage walls that hide the room's later growth: 120 by 360 and 360 by 160.
  Style wall{0, 0, MakeRgb(70, 50, 45), MakeRgb(120, 90, 70), MakeRgb(170, 140, 110)};
  for (int r = 0; r < 9; ++r)
    for (int k = 0; k < 3; ++k) PaintWall(img, 80 + 40 * k, 360 + 40 * r, wall, false, false);
  FillRect(img, 196, 360, 4, 360, wall.lip);
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 9; ++k) PaintWall(img, 960 + 40 * k, 1040 + 40 * r, wall, false, r == 0);
  // The zoom cursor at (1120, 1520).
  FrameRect(img, 1122, 1522, 36, 36, MakeRgb(255, 60, 60), 2);
  FillRect(img, 1139, 1526, 2, 28, MakeRgb(255, 60, 60));
  FillRect(img, 1126, 1539, 28, 2, MakeRgb(255, 60, 60));
}

void EventFloorPicture(Image& img) {
  // Event floor 9: cell (x, y) at (40(x + 6), 40(y + 5)); the room is x 18..23, y 13..16.
  Style s{MakeRgb(150, 160, 190), MakeRgb(190, 200, 230), MakeRgb(40, 40, 70), MakeRgb(90, 90, 130),
          MakeRgb(170, 170, 210)};
  auto inRoom = [](int x, int y) { return x >= 18 && x <= 23 && y >= 13 && y <= 16; };
  for (int y = 11; y <= 21; ++y) {
    for (int x = 16; x <= 27; ++x) {
      int px = 40 * (x + 6), py = 40 * (y + 5);
      if (inRoom(x, y)) {
        PaintFloor(img, px, py, s, x, y);
      } else {
        PaintWall(img, px, py, s, inRoom(x, y + 1), inRoom(x, y - 1));
      }
    }
  }
}

}  // namespace

Image BuildFixedMapSheet() {
  Image img = MakeImage(1500, 1780);
  Style lobby{MakeRgb(150, 40, 45), MakeRgb(200, 150, 60), MakeRgb(60, 40, 40), MakeRgb(150, 110, 90),
              MakeRgb(200, 170, 140)};
  Style store{MakeRgb(150, 110, 70), MakeRgb(170, 130, 85), MakeRgb(60, 40, 40), MakeRgb(140, 100, 80),
              MakeRgb(190, 160, 130)};
  Style bar{MakeRgb(110, 70, 45), MakeRgb(135, 90, 55), MakeRgb(40, 30, 35), MakeRgb(100, 60, 60),
            MakeRgb(160, 120, 100)};
  // The hotel: the lobby and the storage room with the walls around them.
  PaintHub(img, 5, 24, 2, 28, 0, 0, lobby, store, bar, false);
  Furniture(img);
  // The bar: the right-hand room, 590 pixels left and down.
  PaintHub(img, 20, 36, 13, 30, -590, 590, lobby, store, bar, true);
  BarFurniture(img);
  EventFloorPicture(img);
  HubObjects(img);
  FillOverlayCells(img, 18);
  return img;
}

namespace {

Image TallHero(const HumanLook& look, Rgb tint, double amount, bool fading) {
  Image cell = MakeImage(40, 40);
  DrawHuman(cell, 0, 0, look, 2, HumanPose{});
  if (amount > 0) TintRegion(cell, 0, 0, 40, 40, tint, amount);
  Image big = ScaleNearest(Crop(cell, 10, 0, 20, 40), 40, 80);
  if (fading)
    for (int y = 0; y < 80; y += 2) FillRect(big, 0, y, 40, 1, kKey);
  return big;
}

}  // namespace

Image BuildMainSheet() {
  // The salon's room lies below the rest, 340 by 340 at (0, 1280).
  Image img = MakeImage(1280, 1620);
  // The title figure: (40, 0), after the story (120, 0); fading copies at (0, 0) and (80, 0).
  Blit(img, 40, 0, TallHero(HeroLook(), kKey, 0, false), 0, 0, 40, 80);
  Blit(img, 120, 0, TallHero(PersonaLook(), kKey, 0, false), 0, 0, 40, 80);
  Blit(img, 0, 0, TallHero(HeroLook(), kWhite, 0.3, true), 0, 0, 40, 80);
  Blit(img, 80, 0, TallHero(PersonaLook(), kWhite, 0.3, true), 0, 0, 40, 80);
  // The title text, 160 by 40 at (0, 80).
  DrawTextCentered(img, 0, 80, 160, 40, u8"ガルネオの大冒険", 18, MakeRgb(255, 220, 90), kNearBlack);
  // The loading bar segments: full (640, 640) and empty (643, 640), 2 by 6 each.
  FillRect(img, 640, 640, 2, 6, MakeRgb(255, 230, 80));
  FillRect(img, 643, 640, 2, 6, MakeRgb(90, 90, 110));
  // The fade background, 340 by 340 at (360, 0).
  for (int y = 0; y < 340; ++y) FillRect(img, 360, y, 340, 1, Mix(MakeRgb(10, 10, 30), MakeRgb(70, 20, 60), y / 340.0));
  // The records screen's backgrounds, 340 by 340: a run that ended alive
  // (360, 720), dawn over the hotel's roofs; a dungeon cleared (720, 0), a
  // golden sky with rays and stars. A death uses the fade background above.
  {
    Image pic = MakeImage(340, 340);
    for (int y = 0; y < 340; ++y) FillRect(pic, 0, y, 340, 1, Mix(MakeRgb(40, 60, 120), MakeRgb(240, 170, 110), y / 340.0));
    FillEllipse(pic, 170, 250, 60, 60, MakeRgb(255, 230, 150));
    Noise n{4242};
    for (int k = 0; k < 9; ++k) {
      const int w = NoiseRange(n, 30, 60), h = NoiseRange(n, 50, 130);
      FillRect(pic, 38 * k, 340 - h, w, h, MakeRgb(30, 25, 45));
    }
    FillRect(pic, 0, 320, 340, 20, MakeRgb(20, 18, 30));
    Blit(img, 360, 720, pic, 0, 0, 340, 340, false);
  }
  {
    Image pic = MakeImage(340, 340);
    for (int y = 0; y < 340; ++y) FillRect(pic, 0, y, 340, 1, Mix(MakeRgb(120, 60, 10), MakeRgb(250, 210, 90), y / 340.0));
    for (int k = 0; k < 16; ++k) {
      const double a = k * 3.14159265 / 8.0;
      DrawLine(pic, 170, 170, 170 + 240 * std::cos(a), 170 + 240 * std::sin(a), MakeRgb(255, 240, 170), 3);
    }
    FillEllipse(pic, 170, 170, 45, 45, MakeRgb(255, 250, 210));
    Noise n{2424};
    for (int k = 0; k < 60; ++k) PutPixel(pic, NoiseRange(n, 0, 339), NoiseRange(n, 0, 339), kWhite);
    Blit(img, 720, 0, pic, 0, 0, 340, 340, false);
  }
  // The blocked-map pictures, 160 by 180 at (0, 360) and (160, 360).
  for (int k = 0; k < 2; ++k) {
    int x0 = 160 * k, y0 = 360;
    FillRect(img, x0 + 10, y0 + 20, 140, 120, MakeRgb(230, 215, 170));
    for (int j = 0; j < 5; ++j) DrawLine(img, x0 + 20, y0 + 40 + 18 * j, x0 + 140, y0 + 30 + 18 * j, MakeRgb(170, 150, 110), 1);
    DrawLine(img, x0 + 20, y0 + 30, x0 + 140, y0 + 130, MakeRgb(220, 40, 40), 6);
    DrawLine(img, x0 + 140, y0 + 30, x0 + 20, y0 + 130, MakeRgb(220, 40, 40), 6);
    DrawTextCentered(img, x0, y0 + 145, 160, 30, k == 0 ? u8"地図が見えない" : u8"地図が使えない", 16, kWhite,
                     kNearBlack);
  }
  // The title picture, 340 by 340 at (720, 350).
  {
    const int x0 = 720, y0 = 350;
    for (int y = 0; y < 340; ++y) FillRect(img, x0, y0 + y, 340, 1, Mix(MakeRgb(30, 40, 120), MakeRgb(230, 120, 80), y / 340.0));
    Noise n{777};
    for (int k = 0; k < 40; ++k) PutPixel(img, x0 + NoiseRange(n, 0, 339), y0 + NoiseRange(n, 0, 150), MakeRgb(255, 255, 220));
    FillRect(img, x0 + 170, y0 + 150, 140, 190, MakeRgb(50, 30, 50));
    for (int r = 0; r < 7; ++r)
      for (int k = 0; k < 5; ++k)
        FillRect(img, x0 + 182 + 25 * k, y0 + 164 + 24 * r, 12, 12, (r * 5 + k) % 4 ? MakeRgb(250, 220, 120) : MakeRgb(60, 40, 60));
    FillRect(img, x0, y0 + 300, 340, 40, MakeRgb(40, 30, 40));
    DrawTextCentered(img, x0, y0 + 20, 340, 40, u8"ガルネオの大冒険", 32, MakeRgb(255, 230, 100), MakeRgb(120, 30, 30));
  }
  // The big figure, 90 by 83: three frames from (1080, 600), (1080, 480), (1080, 360).
  for (int k = 0; k < 3; ++k) {
    Image cell = MakeImage(40, 40);
    HumanPose p;
    p.arms = k == 0 ? Arms::kDown : k == 1 ? Arms::kOneUp : Arms::kUp;
    DrawHuman(cell, 0, 0, HeroLook(), 2, p);
    Image big = ScaleNearest(Crop(cell, 0, 0, 40, 40), 84, 84);
    Blit(img, 1080 + 3, 600 - 120 * k, big, 0, 0, 84, 83);
  }
  // Ten small figures, 40 by 80 at (800 + 40k, 760).
  for (int k = 0; k < 10; ++k) {
    Image cell = MakeImage(40, 40);
    DrawSpirit(cell, 0, 0, 3 + k, k % 2 ? 6 : 4, k % 3);
    Image big = ScaleNearest(Crop(cell, 10, 0, 20, 40), 40, 80);
    Blit(img, 800 + 40 * k, 760, big, 0, 0, 40, 80);
  }
  // The pad of the pad-button screen, 110 by 65 at (0, 850): a grey body with
  // its cross on the left and the buttons numbered as the screen counts them
  // (the number shown is the pad button less 3).
  {
    const int x0 = 0, y0 = 850;
    const Rgb body = MakeRgb(200, 200, 210), edge = MakeRgb(90, 90, 110), dark = MakeRgb(60, 60, 75);
    FillEllipse(img, x0 + 24, y0 + 36, 22, 26, body);
    FillEllipse(img, x0 + 86, y0 + 36, 22, 26, body);
    FillRect(img, x0 + 24, y0 + 12, 62, 48, body);
    FrameRect(img, x0 + 24, y0 + 12, 62, 48, edge);
    FillRect(img, x0 + 12, y0 + 32, 24, 8, dark);
    FillRect(img, x0 + 20, y0 + 24, 8, 24, dark);
    static const struct {
      int cx, cy;
      const char8_t* label;
    } kPadButtons[] = {{84, 24, u8"1"}, {96, 36, u8"2"}, {72, 36, u8"3"}, {84, 48, u8"4"},
                       {46, 20, u8"5"}, {62, 20, u8"6"}, {54, 46, u8"7"}};
    for (const auto& b : kPadButtons) {
      FillEllipse(img, x0 + b.cx, y0 + b.cy, 6, 6, MakeRgb(70, 110, 200));
      DrawTextCentered(img, x0 + b.cx - 6, y0 + b.cy - 7, 12, 14, b.label, 9, kWhite, kNearBlack);
    }
  }
  // The login window's picture, 160 by 120 at (120, 560): two heroes far
  // apart under the evening sky, a dotted line between them.
  {
    const int x0 = 120, y0 = 560;
    for (int y = 0; y < 120; ++y) FillRect(img, x0, y0 + y, 160, 1, Mix(MakeRgb(20, 30, 90), MakeRgb(200, 110, 90), y / 120.0));
    FillRect(img, x0, y0 + 100, 160, 20, MakeRgb(40, 30, 45));
    for (int k = 0; k < 2; ++k) {
      Image cell = MakeImage(40, 40);
      DrawHuman(cell, 0, 0, k == 0 ? HeroLook() : PersonaLook(), 2, HumanPose{});
      Blit(img, x0 + 10 + 100 * k, y0 + 62, cell, 0, 0, 40, 40);
    }
    for (int x = 50; x < 110; x += 8) FillRect(img, x0 + x, y0 + 70, 4, 2, MakeRgb(255, 240, 150));
    DrawTextCentered(img, x0, y0 + 14, 160, 24, u8"みんなで冒険", 16, MakeRgb(255, 230, 120), kNearBlack);
  }
  // The press-a-button text, 140 by 25 at (0, 1090).
  DrawTextCentered(img, 0, 1090, 140, 25, u8"ボタンを押してね", 16, kWhite, MakeRgb(40, 40, 120));
  FillOverlayCells(img, 17);
  return img;
}

}  // namespace standin
