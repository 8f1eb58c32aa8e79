// Pictures for the cells that effect rows 60..106 and the small overlays
// (the swing, the flashes, the shots, the zoom) read and no other picture of
// a sheet fills. Each is drawn only where the cell is still (nearly) empty.
#include <cmath>
#include <functional>
#include <vector>

#include "art.h"
#include "overlay_cells.h"
#include "sheets.h"
#include "text.h"

namespace standin {

namespace {

using Painter = std::function<void(Image&, int x, int y)>;

struct Cell {
  int slot, x, y, w, h;
  Painter paint;
};

// A framed panel with a line of text: the banners and the counter.
Painter Panel(std::u8string text, Rgb tone, int sizePx, int w, int h) {
  return [text, tone, sizePx, w, h](Image& img, int x, int y) {
    for (int k = 0; k < h; ++k) FillRect(img, x, y + k, w, 1, Mix(Shade(tone, 0.45), tone, static_cast<double>(k) / h));
    FrameRect(img, x, y, w, h, MakeRgb(240, 210, 110), 2);
    DrawTextCentered(img, x, y, w, h, text, sizePx, kWhite, kNearBlack);
  };
}

Painter Spark(int frame, Rgb colour) {
  return [frame, colour](Image& img, int x, int y) { DrawSpark(img, x, y, frame, colour); };
}
Painter Ring(int frame, Rgb colour) {
  return [frame, colour](Image& img, int x, int y) { DrawRing(img, x, y, 40, 40, frame, colour); };
}
Painter Shot(int style, int frame, Rgb colour) {
  return [style, frame, colour](Image& img, int x, int y) { DrawProjectile(img, x, y, style, frame, colour); };
}

// A block of ice, w by h.
Painter IceBlock(int w, int h) {
  return [w, h](Image& img, int x, int y) {
    for (int k = 0; k < h; ++k)
      FillRect(img, x + 2, y + 2 + k * (h - 4) / h, w - 4, 1, Mix(MakeRgb(170, 220, 255), MakeRgb(90, 150, 230), k / double(h)));
    FrameRect(img, x + 2, y + 2, w - 4, h - 4, MakeRgb(230, 250, 255), 2);
    DrawLine(img, x + w * 0.25, y + 6, x + w * 0.45, y + h * 0.4, kWhite, 2);
    DrawLine(img, x + w * 0.6, y + h * 0.55, x + w * 0.8, y + h * 0.8, MakeRgb(220, 240, 255), 2);
  };
}

// A soft round shape of w by h (shadows, meteors, drops).
Painter Blob(int w, int h, Rgb inner, Rgb outer) {
  return [w, h, inner, outer](Image& img, int x, int y) {
    FillEllipse(img, x + w / 2.0, y + h / 2.0, w / 2.0 - 2, h / 2.0 - 2, outer);
    FillEllipse(img, x + w / 2.0, y + h / 2.0, w / 3.0, h / 3.0, inner);
  };
}

// A vertical beam of light, w by h.
Painter Beam(int w, int h, Rgb colour, int band) {
  return [w, h, colour, band](Image& img, int x, int y) {
    const int inset = 10 + 12 * band;
    for (int k = inset; k < w - inset; ++k) {
      const double t = std::fabs(k - w / 2.0) / (w / 2.0 - inset + 1);
      FillRect(img, x + k, y, 1, h, Mix(kWhite, colour, t));
    }
  };
}

// The spirit photograph developing: a frame, the room, the figure growing clearer.
Painter Photo(int stage) {
  return [stage](Image& img, int x, int y) {
    FillRect(img, x + 4, y + 4, 192, 112, Mix(MakeRgb(40, 35, 30), MakeRgb(200, 190, 160), stage / 8.0));
    FrameRect(img, x + 2, y + 2, 196, 116, MakeRgb(250, 250, 240), 3);
    FillEllipse(img, x + 100, y + 50, 14, 16, Mix(MakeRgb(60, 60, 70), MakeRgb(230, 240, 255), stage / 8.0));
    FillEllipse(img, x + 100, y + 90, 24, 26, Mix(MakeRgb(60, 60, 70), MakeRgb(210, 220, 250), stage / 8.0));
    DrawTextCentered(img, x + 120, y + 92, 76, 20, u8"心霊", 12, MakeRgb(200, 40, 40), kNearBlack);
  };
}

// A fishing rod held at an angle (0 upright .. 4 cast).
Painter Rod(int stage) {
  return [stage](Image& img, int x, int y) {
    const double a = 0.35 * stage;
    DrawLine(img, x + 8, y + 76, x + 8 + 30 * std::sin(a), y + 76 - 72 * std::cos(a), MakeRgb(140, 90, 40), 4);
    FillEllipse(img, x + 10, y + 64, 6, 6, MakeRgb(200, 200, 210));
    FillEllipse(img, x + 10, y + 64, 2, 2, MakeRgb(60, 60, 70));
  };
}

// A container landing (stage 0) and cracking (1): the icon of its column
// above, squashed and split.
Painter Cracked(int stage) {
  return [stage](Image& img, int x, int y) {
    Image icon = Crop(img, x, 280, 40, 40);
    Image squashed = ScaleNearest(icon, 40, 34 - 6 * stage);
    Blit(img, x, y + 6 + 6 * stage, squashed, 0, 0, 40, 34 - 6 * stage);
    DrawLine(img, x + 12, y + 10 + 6 * stage, x + 22, y + 36, MakeRgb(30, 20, 20), 2);
    if (stage == 1) DrawLine(img, x + 30, y + 14, x + 20, y + 36, MakeRgb(30, 20, 20), 2);
  };
}

// The zoom picture: rings of light round the centre of a 340 by 340 area.
void PaintZoom(Image& img, int x, int y) {
  FillRect(img, x, y, 340, 340, MakeRgb(10, 20, 40));
  for (int r = 170; r > 0; r -= 14)
    FillEllipse(img, x + 170, y + 170, r, r, (r / 14) % 2 ? MakeRgb(60, 160, 230) : MakeRgb(20, 60, 120));
  DrawTextCentered(img, x, y + 150, 340, 40, u8"守護", 30, MakeRgb(255, 240, 160), kNearBlack);
}

const std::vector<Cell>& Cells() {
  static const std::vector<Cell> cells = [] {
    std::vector<Cell> c;
    auto add = [&c](int slot, int x, int y, int w, int h, Painter p) { c.push_back({slot, x, y, w, h, std::move(p)}); };
    auto add40 = [&add](int slot, int x, int y, Painter p) { add(slot, x, y, 40, 40, std::move(p)); };

    // Slot 3. The ice and its piece, the meteor, the counter and the hand.
    add(3, 760, 400, 120, 120, IceBlock(120, 120));
    add40(3, 720, 400, IceBlock(40, 40));
    add(3, 720, 560, 80, 80, Blob(80, 80, MakeRgb(255, 240, 160), MakeRgb(230, 90, 30)));
    add(3, 640, 560, 80, 80, Blob(80, 80, MakeRgb(255, 200, 220), MakeRgb(160, 40, 120)));
    add40(3, 880, 400, [](Image& img, int x, int y) {
      FillRect(img, x + 2, y + 2, 36, 18, MakeRgb(20, 30, 20));
      FrameRect(img, x + 2, y + 2, 36, 18, MakeRgb(120, 220, 120));
    });
    add40(3, 920, 400, Blob(40, 40, MakeRgb(250, 210, 170), MakeRgb(200, 150, 110)));
    // The shopkeeper's shadow and his five pictures.
    add(3, 1560, 0, 40, 45, Blob(40, 45, MakeRgb(20, 20, 20), MakeRgb(50, 50, 50)));
    for (int k = 0; k < 5; ++k)
      add40(3, 600 + 40 * k, 240, [k](Image& img, int x, int y) {
        HumanLook look = PersonaLook();
        look.top = MakeRgb(40, 110, 60);
        HumanPose pose;
        pose.step = k % 3;
        pose.arms = k == 2 || k == 3 ? Arms::kForward : Arms::kSwing;
        DrawHuman(img, x, y, look, k < 2 ? 4 : 6, pose);
      });
    // The six summoning books.
    for (int k = 0; k < 6; ++k)
      add40(3, 880 + 40 * k, 280, [k](Image& img, int x, int y) { DrawIcon(img, x, y, Icon::kBook, 20 + k); });
    // The photograph developing, eight pictures of 200 by 120.
    for (int k = 0; k < 8; ++k) add(3, k % 2 == 0 ? 640 : 840, 1080 - 120 * (k / 2), 200, 120, Photo(k));
    // Marks over the hero and on cells.
    add40(3, 960, 400, Spark(2, MakeRgb(255, 230, 90)));
    add40(3, 600, 360, Ring(1, MakeRgb(120, 255, 160)));
    add40(3, 200, 360, Spark(4, MakeRgb(255, 80, 60)));
    add40(3, 1040, 120, [](Image& img, int x, int y) {
      DrawLine(img, x + 6, y + 16, x + 34, y + 16, MakeRgb(40, 0, 0), 3);
      DrawLine(img, x + 8, y + 10, x + 32, y + 24, MakeRgb(230, 40, 40), 2);
    });
    add40(3, 840, 80, Spark(3, MakeRgb(255, 255, 255)));
    for (int k = 0; k < 2; ++k)
      add40(3, 800, 120 + 40 * k, [k](Image& img, int x, int y) {
        DrawRing(img, x, y, 40, 40, k, MakeRgb(250, 250, 120));
        DrawSpark(img, x, y, k + 2, k == 0 ? MakeRgb(250, 250, 160) : MakeRgb(120, 200, 255));
      });
    // The plane's propeller (four turns) and its shadow (four pieces of 80 by 40).
    for (int k = 0; k < 4; ++k)
      add40(3, 1000 + 40 * k, 160, [k](Image& img, int x, int y) {
        const double a = k * 0.785;
        DrawLine(img, x + 20 - 16 * std::cos(a), y + 20 - 16 * std::sin(a), x + 20 + 16 * std::cos(a),
                 y + 20 + 16 * std::sin(a), MakeRgb(200, 200, 210), 3);
        FillEllipse(img, x + 20, y + 20, 3, 3, MakeRgb(90, 90, 100));
      });
    for (int k = 0; k < 4; ++k)
      add(3, 1000 + 80 * (k % 2), 200 + 40 * (k / 2), 80, 40,
          Blob(80, 40, MakeRgb(25, 25, 30), Mix(MakeRgb(40, 40, 50), MakeRgb(90, 90, 100), k / 4.0)));
    // The hit sparkle, the launch flash.
    for (int k = 0; k < 5; ++k)
      add40(3, 1320 + 40 * k, 200, [k](Image& img, int x, int y) {
        DrawRing(img, x, y, 40, 40, k, MakeRgb(255, 220, 120));
        DrawSpark(img, x, y, k, MakeRgb(255, 250, 200));
      });
    for (int k = 0; k < 3; ++k) add40(3, 760 + 40 * k, 280, Spark(k + 1, MakeRgb(255, 160, 60)));
    add40(3, 680, 280, Shot(1, 0, MakeRgb(255, 120, 200)));
    add40(3, 720, 520, Shot(2, 1, MakeRgb(120, 255, 255)));

    // Slot 9: the containers landing and cracking, the pieces.
    for (int left : {760, 520, 600, 640, 560, 120, 200, 160, 80, 0, 40, 240, 440, 480, 280, 320, 400, 680, 720, 360}) {
      add40(9, left, 320, Cracked(0));
      add40(9, left, 360, Cracked(1));
    }
    add40(9, 280, 240, [](Image& img, int x, int y) {
      for (int k = 0; k < 5; ++k) FillRect(img, x + 4 + 7 * k, y + 26 + (k % 2) * 4, 5, 5, MakeRgb(150, 110, 60));
    });

    // Slots 11 and 1: the synthesis glow, the strikes, the wet ground, the swings.
    for (int k = 0; k < 3; ++k) add40(11, 40 * k, 320, Ring(k, MakeRgb(255, 250, 150)));
    static constexpr int kStrikeFacing[8] = {8, 6, 2, 4, 9, 3, 7, 1};
    for (int top : {920, 600})
      for (int b = 0; b < 8; ++b)
        for (int s = 0; s < 3; ++s)
          add40(11, 120 * b + 40 * s, top,
                [b, s, top](Image& img, int x, int y) { DrawSpirit(img, x, y, top == 920 ? 2 : 5, kStrikeFacing[b], s); });
    add40(11, 1080, 160, Blob(40, 40, MakeRgb(200, 230, 255), MakeRgb(60, 120, 220)));
    for (int top : {1120, 1280, 640, 600, 2120})
      add40(11, 960, top, [top](Image& img, int x, int y) { DrawWeaponSwing(img, x, y, 2, 2, Mix(kWhite, MakeRgb(255, top % 7 * 40, 80), 0.4)); });
    add40(11, 1000, 80, [](Image& img, int x, int y) { DrawWeaponSwing(img, x, y, 2, 1, MakeRgb(230, 230, 240)); });
    add40(11, 960, 240, Spark(3, MakeRgb(255, 120, 255)));

    // Slot 14: the hero growing young, the shot over a wall.
    for (int k = 0; k < 3; ++k)
      add40(14, 40 + 40 * k, 0, [k](Image& img, int x, int y) {
        DrawRing(img, x, y, 40, 40, k, MakeRgb(160, 255, 200));
        DrawSpark(img, x, y, k, MakeRgb(255, 255, 220));
      });
    add40(14, 480, 200, Shot(3, 2, MakeRgb(255, 160, 80)));

    // Slot 17: the sun's beams, the banners, the lesson, the rod, the throw flash.
    for (int k = 0; k < 3; ++k) add(17, 360 + 120 * k, 360, 120, 180, Beam(120, 180, MakeRgb(255, 200, 80), k));
    add(17, 0, 710, 255, 112, Panel(u8"時よ止まれ！", MakeRgb(90, 90, 110), 30, 255, 112));
    add(17, 150, 850, 130, 150, Panel(u8"閃光", MakeRgb(240, 240, 200), 28, 130, 150));
    add(17, 360, 550, 250, 145, Panel(u8"なるほど！", MakeRgb(40, 100, 60), 26, 250, 145));
    for (int k = 0; k < 5; ++k) add(17, 760 + 40 * k, 880, 40, 80, Rod(k));
    add(17, 0, 1000, 80, 80, [](Image& img, int x, int y) {
      DrawRing(img, x, y, 80, 80, 0, MakeRgb(255, 255, 200));
      DrawRing(img, x + 20, y + 20, 40, 40, 1, MakeRgb(255, 220, 120));
    });

    // Slot 18: the zoom picture.
    add(18, 1160, 1440, 340, 340, PaintZoom);

    // Slot 34: the shots by kind and direction frame (columns 0 to 640),
    // the bullets, the hole being dug, the float and the hook.
    struct ShotRow {
      int top, style;
      Rgb colour;
    };
    static constexpr ShotRow kShots[] = {{0, 0, 0xFFD060},    {400, 1, 0xF0B040},  {440, 2, 0xA0FFA0},
                                         {520, 2, 0xFFA0C0},  {560, 3, 0xFF8040},  {600, 4, 0xC0C0FF},
                                         {640, 5, 0x80FFD0},  {680, 0, 0xD0A0FF},  {720, 1, 0xFFFF80},
                                         {800, 3, 0x60C0FF},  {840, 4, 0xFF6060},  {880, 5, 0xFFE0A0},
                                         {1120, 2, 0xE0E0E0}, {1200, 1, 0xC08040}, {1240, 0, 0x80FF80}};
    for (const ShotRow& s : kShots)
      for (int f = 0; f <= 8; ++f) add40(34, 320 + 40 * f, s.top, Shot(s.style, f, s.colour));
    for (int f = 0; f <= 8; ++f) add40(34, 40 * f, 320, Shot(4, f, MakeRgb(255, 255, 160)));
    add40(34, 960, 1960, Shot(5, 3, MakeRgb(180, 120, 255)));
    for (int f = 0; f < 8; ++f) add40(34, 1040 + 40 * f, 1280, Shot(3, f, MakeRgb(160, 60, 240)));
    for (int f = 0; f < 8; ++f) add40(34, 640 + 120 * f, 240, Shot(2, f, MakeRgb(255, 140, 140)));
    for (int k = 0; k < 10; ++k)
      add40(34, k < 9 ? 720 + 40 * k : 1360, 1240, [k](Image& img, int x, int y) {
        const double r = 8 + (k < 8 ? 1.5 * k : 11);
        FillEllipse(img, x + 20, y + 26, r, r * 0.6, MakeRgb(60, 40, 25));
        FillEllipse(img, x + 20, y + 27, r * 0.7, r * 0.4, MakeRgb(25, 15, 10));
        FrameEllipse(img, x + 20, y + 26, r, r * 0.6, MakeRgb(140, 100, 60), 2);
      });
    add40(34, 640, 160, [](Image& img, int x, int y) {
      FillEllipse(img, x + 20, y + 30, 6, 6, MakeRgb(240, 40, 40));
      FillEllipse(img, x + 20, y + 34, 6, 3, kWhite);
    });
    add40(34, 680, 160, [](Image& img, int x, int y) {
      DrawLine(img, x + 20, y, x + 20, y + 28, MakeRgb(200, 200, 210), 2);
      FrameEllipse(img, x + 16, y + 30, 5, 6, MakeRgb(200, 200, 210), 2);
    });
    return c;
  }();
  return cells;
}

}  // namespace

void FillEffectRowCells(Image& img, int slot) {
  const int wanted = slot == 1 ? 11 : slot;
  for (const Cell& c : Cells()) {
    if (c.slot != wanted || !IsBareCell(img, c.x, c.y, c.w, c.h)) continue;
    c.paint(img, c.x, c.y);
  }
}

}  // namespace standin
