// The cells effect rows 1..59 and 107..161 read: the list the plain filler
// works through, and the pictures drawn as what they show (the traps that
// act on the hero, the bomb, the magnet's things, the aura and blast strips).
#include <cmath>
#include <vector>

#include "art.h"
#include "overlay_cells.h"

namespace standin {

namespace {

// A 64 by 64 burst frame drawn at another size.
void Burst(Image& img, int x, int y, int size, int burst, int frame, Rgb colour) {
  Image c = MakeImage(64, 64);
  DrawBurst(c, 0, 0, burst, frame, colour);
  Image s = ScaleNearest(c, size, size);
  Blit(img, x, y, s, 0, 0, size, size);
}

// ---- Slot 14: the traps acting on the hero ----------------------------------------------

// The spirit leaving the hero: a pale flame, larger each frame, and a
// falling mark.
void SpiritWisp(Image& img, int x, int y, int frame) {
  const Rgb flame = MakeRgb(150, 200, 255);
  const double r = 7 + 3 * frame;
  FillEllipse(img, x + 20, y + 26, r, r * 0.8, Mix(flame, kWhite, 0.2));
  FillPolygon(img, {{x + 20.0 - r, y + 26.0}, {x + 20.0, y + 20.0 - 2 * r}, {x + 20.0 + r, y + 26.0}}, flame);
  FillEllipse(img, x + 17, y + 25, 2, 3, kNearBlack);
  FillEllipse(img, x + 24, y + 25, 2, 3, kNearBlack);
  DrawLine(img, x + 34, y + 4, x + 34, y + 14, MakeRgb(255, 90, 90), 2);
  FillPolygon(img, {{x + 30.0, y + 13.0}, {x + 38.0, y + 13.0}, {x + 34.0, y + 18.0}}, MakeRgb(255, 90, 90));
  OutlineRegion(img, x, y, 40, 40, MakeRgb(40, 60, 120));
}

// The pit opening under the hero, wider each frame.
void PitOpening(Image& img, int x, int y, int frame) {
  const double rx = 8 + 4 * frame;
  FillEllipse(img, x + 20, y + 28, rx + 2, rx * 0.45 + 2, MakeRgb(120, 80, 40));
  FillEllipse(img, x + 20, y + 28, rx, rx * 0.45, kNearBlack);
  for (int i = 0; i < 4 + frame; ++i) {
    const double a = i * 1.3 + frame;
    FillRect(img, x + 20 + static_cast<int>((rx + 4) * std::cos(a)), y + 28 + static_cast<int>(6 * std::sin(a)), 2, 2,
             MakeRgb(160, 120, 70));
  }
}

// The boulder falling, and crushed on the ground.
void Boulder(Image& img, int x, int y, bool crushed) {
  const Rgb rock = MakeRgb(140, 135, 125);
  if (!crushed) {
    FillEllipse(img, x + 40, y + 40, 34, 30, rock);
    FillEllipse(img, x + 30, y + 30, 12, 9, Mix(rock, kWhite, 0.3));
    DrawLine(img, x + 44, y + 20, x + 52, y + 44, Shade(rock, 0.5), 2);
    DrawLine(img, x + 52, y + 44, x + 40, y + 60, Shade(rock, 0.5), 2);
    OutlineRegion(img, x, y, 80, 80, MakeRgb(50, 45, 40));
    return;
  }
  FillEllipse(img, x + 40, y + 58, 36, 16, rock);
  for (int i = 0; i < 6; ++i) FillEllipse(img, x + 8 + 13 * i, y + 50 - (i % 2) * 8, 6, 5, Shade(rock, 0.8 + 0.05 * i));
  for (int i = 0; i < 5; ++i)
    FillEllipse(img, x + 12 + 14 * i, y + 30 + (i % 3) * 4, 7, 5, MakeRgb(200, 190, 170));
  OutlineRegion(img, x, y, 80, 80, MakeRgb(50, 45, 40));
}

// The road roller, drum first.
void RoadRoller(Image& img, int x, int y) {
  const Rgb body = MakeRgb(240, 200, 40);
  FillRect(img, x + 50, y + 50, 90, 60, body);
  FillRect(img, x + 90, y + 20, 40, 34, Shade(body, 0.9));
  FillRect(img, x + 96, y + 26, 28, 18, MakeRgb(150, 210, 240));
  FillEllipse(img, x + 45, y + 110, 40, 40, MakeRgb(120, 120, 125));
  FillEllipse(img, x + 45, y + 110, 30, 30, MakeRgb(170, 170, 175));
  FillEllipse(img, x + 125, y + 125, 22, 22, kNearBlack);
  FillEllipse(img, x + 125, y + 125, 10, 10, MakeRgb(200, 200, 200));
  FillRect(img, x + 20, y + 90, 20, 6, Shade(body, 0.7));
  OutlineRegion(img, x, y, 160, 160, MakeRgb(60, 50, 10));
}

// Shards of glass flying.
void GlassShards(Image& img, int x, int y, int spread) {
  const Rgb glass = MakeRgb(190, 235, 255);
  for (int i = 0; i < 6; ++i) {
    const double a = i * 1.05 + 0.3;
    const double cx = x + 20 + (6 + spread) * std::cos(a), cy = y + 20 + (6 + spread) * std::sin(a);
    FillPolygon(img, {{cx - 4, cy + 3}, {cx + 1, cy - 6}, {cx + 4, cy + 4}}, Mix(glass, kWhite, 0.1 * i));
  }
  OutlineRegion(img, x, y, 40, 40, MakeRgb(60, 110, 150));
}

// The bomb: its fuse burning down (0..4), ready, glowing.
void Bomb(Image& img, int x, int y, int fuse, int glow) {
  const Rgb shell = Mix(MakeRgb(40, 40, 50), MakeRgb(230, 40, 20), glow * 0.45);
  FillEllipse(img, x + 32, y + 38, 18, 18, shell);
  FillEllipse(img, x + 26, y + 32, 5, 4, Mix(shell, kWhite, 0.5));
  FillRect(img, x + 29, y + 18, 7, 4, MakeRgb(120, 120, 130));
  const int len = 4 * (5 - fuse);
  DrawLine(img, x + 33, y + 18, x + 33 + len, y + 18 - len, MakeRgb(200, 170, 110), 2);
  if (fuse < 5) {
    FillEllipse(img, x + 33 + len, y + 18 - len, 4, 4, MakeRgb(255, 220, 60));
    FillEllipse(img, x + 33 + len, y + 18 - len, 2, 2, kWhite);
  }
  OutlineRegion(img, x, y, 64, 64, MakeRgb(20, 10, 10));
}

// The magnet's things: a blade, a hammer, a radio cassette, a tin, a
// bicycle, a person, a car and the pincer's two halves.
void Blade(Image& img, int x, int y) {
  FillPolygon(img, {{x + 20.0, y + 2.0}, {x + 26.0, y + 24.0}, {x + 14.0, y + 24.0}}, MakeRgb(210, 215, 225));
  FillRect(img, x + 11, y + 24, 18, 3, MakeRgb(120, 100, 40));
  FillRect(img, x + 17, y + 27, 6, 11, MakeRgb(110, 60, 30));
  OutlineRegion(img, x, y, 40, 40, MakeRgb(40, 40, 50));
}
void Hammer(Image& img, int x, int y) {
  FillRect(img, x + 8, y + 8, 24, 10, MakeRgb(150, 150, 160));
  FillRect(img, x + 17, y + 18, 6, 20, MakeRgb(150, 100, 50));
  OutlineRegion(img, x, y, 40, 40, MakeRgb(40, 40, 50));
}
void Cassette(Image& img, int x, int y) {
  FillRect(img, x + 3, y + 10, 34, 22, MakeRgb(200, 60, 60));
  FillEllipse(img, x + 11, y + 22, 6, 6, MakeRgb(60, 60, 70));
  FillEllipse(img, x + 29, y + 22, 6, 6, MakeRgb(60, 60, 70));
  FillRect(img, x + 16, y + 12, 8, 5, MakeRgb(230, 230, 230));
  DrawLine(img, x + 8, y + 10, x + 14, y + 3, MakeRgb(180, 180, 190), 1.5);
  OutlineRegion(img, x, y, 40, 40, MakeRgb(40, 20, 20));
}
void Tin(Image& img, int x, int y) {
  FillRect(img, x + 10, y + 10, 20, 24, MakeRgb(190, 190, 200));
  FillEllipse(img, x + 20, y + 10, 10, 3, MakeRgb(220, 220, 230));
  FillRect(img, x + 10, y + 17, 20, 10, MakeRgb(60, 140, 200));
  OutlineRegion(img, x, y, 40, 40, MakeRgb(40, 40, 50));
}
void Bicycle(Image& img, int x, int y) {
  const Rgb tyre = MakeRgb(50, 50, 55);
  FrameEllipse(img, x + 9, y + 27, 8, 8, tyre, 2);
  FrameEllipse(img, x + 31, y + 27, 8, 8, tyre, 2);
  const Rgb frame = MakeRgb(40, 170, 90);
  DrawLine(img, x + 9, y + 27, x + 18, y + 15, frame, 2);
  DrawLine(img, x + 18, y + 15, x + 31, y + 27, frame, 2);
  DrawLine(img, x + 18, y + 15, x + 29, y + 15, frame, 2);
  DrawLine(img, x + 29, y + 15, x + 31, y + 27, frame, 2);
  DrawLine(img, x + 29, y + 15, x + 30, y + 9, frame, 2);
}
void Person(Image& img, int x, int y) {
  HumanPose pose;
  pose.arms = Arms::kUp;
  pose.hurt = true;
  DrawHuman(img, x, y, PersonaLook(), 2, pose);
}
void Car(Image& img, int x, int y) {
  const Rgb paint = MakeRgb(60, 110, 220);
  FillRect(img, x + 6, y + 36, 68, 24, paint);
  FillPolygon(img, {{x + 18.0, y + 36.0}, {x + 26.0, y + 18.0}, {x + 54.0, y + 18.0}, {x + 62.0, y + 36.0}}, paint);
  FillPolygon(img, {{x + 24.0, y + 34.0}, {x + 29.0, y + 22.0}, {x + 51.0, y + 22.0}, {x + 56.0, y + 34.0}},
              MakeRgb(170, 220, 245));
  FillEllipse(img, x + 22, y + 60, 9, 9, MakeRgb(40, 40, 45));
  FillEllipse(img, x + 58, y + 60, 9, 9, MakeRgb(40, 40, 45));
  FillRect(img, x + 66, y + 42, 6, 5, MakeRgb(255, 240, 150));
  OutlineRegion(img, x, y, 80, 80, MakeRgb(20, 30, 60));
}
void PincerHalf(Image& img, int x, int y, bool left) {
  const Rgb steel = MakeRgb(170, 60, 60);
  const double s = left ? 1 : -1, o = left ? x : x + 79;
  FillPolygon(img, {{o, y + 30.0}, {o + s * 50, y + 14.0}, {o + s * 76, y + 30.0}, {o + s * 60, y + 34.0},
                    {o + s * 40, y + 30.0}, {o, y + 44.0}},
              steel);
  FillPolygon(img, {{o, y + 50.0}, {o + s * 40, y + 50.0}, {o + s * 60, y + 46.0}, {o + s * 76, y + 50.0},
                    {o + s * 50, y + 66.0}, {o, y + 56.0}},
              Shade(steel, 0.8));
  FillEllipse(img, o + s * 8, y + 40, 8, 8, MakeRgb(120, 120, 130));
  OutlineRegion(img, x, y, 80, 80, MakeRgb(40, 10, 10));
}

void PaintMapObjects(Image& img) {
  auto paint = [&img](int x, int y, int w, int h, auto draw) {
    if (IsBareCell(img, x, y, w, h)) draw();
  };
  for (int f = 0; f < 3; ++f) paint(40 + 40 * f, 0, 40, 40, [&] { SpiritWisp(img, 40 + 40 * f, 0, f); });
  for (int f = 0; f < 4; ++f) paint(280 + 40 * f, 200, 40, 40, [&] { PitOpening(img, 280 + 40 * f, 200, f); });
  paint(200, 0, 80, 80, [&] { Boulder(img, 200, 0, false); });
  paint(280, 0, 80, 80, [&] { Boulder(img, 280, 0, true); });
  paint(240, 240, 160, 160, [&] { RoadRoller(img, 240, 240); });
  for (int f = 0; f < 3; ++f)
    paint(80 + 40 * f, 320, 40, 40, [&] { Burst(img, 80 + 40 * f, 320, 40, 2, 2 * f + 2, MakeRgb(255, 150, 50)); });
  paint(320, 400, 40, 40, [&] { GlassShards(img, 320, 400, 2); });
  paint(360, 400, 40, 40, [&] { GlassShards(img, 360, 400, 9); });
  for (int f = 0; f < 5; ++f) paint(80 + 64 * f, 480, 64, 64, [&] { Bomb(img, 80 + 64 * f, 480, f, 0); });
  paint(400, 480, 64, 64, [&] { Bomb(img, 400, 480, 5, 0); });
  paint(464, 480, 64, 64, [&] { Bomb(img, 464, 480, 5, 1); });
  paint(528, 480, 64, 64, [&] { Bomb(img, 528, 480, 5, 2); });
  for (int f = 0; f < 4; ++f)
    paint(80 + 64 * f, 544, 64, 64, [&] { Burst(img, 80 + 64 * f, 544, 64, 2, 2 * f + 1, MakeRgb(255, 170, 60)); });
  paint(272, 544, 64, 64, [&] {
    for (int i = 0; i < 5; ++i) FillEllipse(img, 284 + 9 * i, 572 - (i % 2) * 8, 11, 10, MakeRgb(150, 150, 150));
  });
  paint(120, 360, 40, 40, [&] { Blade(img, 120, 360); });
  paint(160, 360, 40, 40, [&] { Hammer(img, 160, 360); });
  paint(200, 360, 40, 40, [&] { Cassette(img, 200, 360); });
  paint(200, 320, 40, 40, [&] { Tin(img, 200, 320); });
  paint(200, 280, 40, 40, [&] { Bicycle(img, 200, 280); });
  paint(320, 160, 40, 40, [&] { Person(img, 320, 160); });
  paint(320, 80, 80, 80, [&] { Car(img, 320, 80); });
  paint(440, 0, 80, 80, [&] { PincerHalf(img, 440, 0, true); });
  paint(520, 0, 80, 80, [&] { PincerHalf(img, 520, 0, false); });
}

// ---- Slot 3: the bands of the ageing and the gravity ------------------------------------

// A 280 by 80 band of waves, its lines further apart each step.
void WaveBand(Image& img, int x, int y, int step) {
  const Rgb c = Mix(MakeRgb(150, 110, 220), MakeRgb(230, 230, 255), step * 0.2);
  for (int line = 0; line < 5; ++line) {
    const double base = y + 10 + line * (12 + step);
    if (base > y + 74) break;
    for (int i = 0; i < 280; i += 2)
      FillRect(img, x + i, static_cast<int>(base + 5 * std::sin((i + 30 * step) * 0.05 + line)), 2, 3, c);
  }
}

// The storm's debris: a pebble and a leaf (20 by 20) and a board (40 by 40),
// turned a little further each phase.
void Debris(Image& img, int x, int y, int size, int kind, int phase) {
  const double a = phase * 0.8;
  const double c = size / 2.0, r = size * 0.4;
  const Rgb colour = kind == 0 ? MakeRgb(150, 140, 130) : kind == 1 ? MakeRgb(90, 170, 60) : MakeRgb(150, 100, 50);
  if (kind == 0) {
    FillEllipse(img, x + c, y + c, r, r * 0.7, colour);
  } else {
    const double w = kind == 1 ? r * 0.45 : r * 0.3;
    const double dx = std::cos(a), dy = std::sin(a);
    FillPolygon(img, {{x + c - r * dx - w * dy, y + c - r * dy + w * dx}, {x + c + r * dx - w * dy, y + c + r * dy + w * dx},
                      {x + c + r * dx + w * dy, y + c + r * dy - w * dx}, {x + c - r * dx + w * dy, y + c - r * dy - w * dx}},
                colour);
  }
  OutlineRegion(img, x, y, size, size, Shade(colour, 0.4));
}

// The storm cloud, 160 by 120, raining.
void StormCloud(Image& img, int x, int y) {
  const Rgb cloud = MakeRgb(70, 70, 85);
  for (int i = 0; i < 6; ++i) FillEllipse(img, x + 25 + 22 * i, y + 40 + (i % 2) * 10, 28, 22, Shade(cloud, 0.9 + 0.05 * i));
  for (int i = 0; i < 12; ++i)
    DrawLine(img, x + 12 + 12 * i, y + 72 + (i % 3) * 6, x + 6 + 12 * i, y + 96 + (i % 3) * 6, MakeRgb(150, 180, 230));
}

void PaintCharacterSheet(Image& img) {
  for (int i = 0; i < 5; ++i)
    if (IsBareCell(img, 1160, 400 + 80 * i, 280, 80)) WaveBand(img, 1160, 400 + 80 * i, i);
  for (int phase = 0; phase < 4; ++phase) {
    const int sx = phase % 2 == 0 ? 0 : 20, sy = phase == 2 ? 20 : 0;
    for (int kind = 0; kind < 2; ++kind)
      if (IsBareCell(img, 560 + 40 * kind + sx, 160 + sy, 20, 20)) Debris(img, 560 + 40 * kind + sx, 160 + sy, 20, kind, phase);
    if (IsBareCell(img, 640 + 40 * phase, 160, 40, 40)) Debris(img, 640 + 40 * phase, 160, 40, 2, phase);
  }
  if (IsBareCell(img, 600 + 20, 180, 20, 20)) Debris(img, 620, 180, 20, 1, 3);
  if (IsBareCell(img, 840, 160, 160, 120)) StormCloud(img, 840, 160);
}

// ---- Slot 35: the aura strips and the blast ----------------------------------------------

// The aura of kind k, frame f of 20: a glow round the hero with motes rising.
void Aura(Image& img, int x, int y, int k, int f) {
  static const Rgb kColours[11] = {MakeRgb(120, 255, 140), MakeRgb(120, 200, 255), MakeRgb(255, 230, 100),
                                   MakeRgb(255, 140, 200), MakeRgb(200, 140, 255), MakeRgb(255, 170, 80),
                                   0,                      0,
                                   MakeRgb(140, 255, 255), MakeRgb(255, 255, 255), MakeRgb(255, 90, 90)};
  const Rgb c = kColours[k];
  const double pulse = 0.5 + 0.5 * std::sin(f * 0.6);
  FrameEllipse(img, x + 32, y + 40, 20 + 4 * pulse, 10 + 2 * pulse, c, 2);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 1.26 + f * 0.3;
    const int my = y + 50 - (f * 2 + i * 9) % 44;
    FillEllipse(img, x + 32 + 18 * std::cos(a), my, 2 + (i % 2), 2 + (i % 2), Mix(c, kWhite, 0.3 * pulse));
  }
}

void PaintEffectSheet(Image& img) {
  for (int k = 0; k <= 10; ++k) {
    if (k == 6 || k == 7) continue;  // their rows are the blast strip's
    for (int f = 0; f < 20; ++f)
      if (IsBareCell(img, 64 * f, 64 * k, 64, 64)) Aura(img, 64 * f, 64 * k, k, f);
  }
  for (int f = 0; f < 10; ++f) {
    if (!IsBareCell(img, 128 * f, 384, 128, 128)) continue;
    if (f < 8) {
      Burst(img, 128 * f, 384, 128, 2, f, MakeRgb(255, 150, 40));
    } else {
      for (int i = 0; i < 7; ++i)
        FillEllipse(img, 128 * f + 30 + 11 * i, 430 + (i % 3) * 10 - 6 * (f - 8), 16, 14,
                    MakeRgb(170 - 20 * (f - 8), 165 - 20 * (f - 8), 160 - 20 * (f - 8)));
    }
  }
}

}  // namespace

void AddEffectRowEndCells(std::vector<OverlayCell>& c) {
  auto strip = [&c](int slot, int x0, int y, int step, int n, int w = 40, int h = 40) {
    for (int i = 0; i < n; ++i) c.push_back({slot, x0 + step * i, y, w, h});
  };
  auto cells = [&c](int slot, std::initializer_list<std::pair<int, int>> at, int w = 40, int h = 40) {
    for (auto [x, y] : at) c.push_back({slot, x, y, w, h});
  };
  // Slot 3: the marks at the drawing position, the storm and its cloud, the
  // rider, the page, the turn mark, the facing arrows, the thief, the smash,
  // the fall back into the hub, the frost, the binds and blows, the opening
  // glow, the bands, the wave, the masks.
  cells(3, {{80, 360}, {680, 200}, {720, 200}, {80, 120}, {720, 520}, {240, 360}, {600, 360}, {40, 1040}});
  strip(3, 560, 160, 20, 4, 20, 20);
  strip(3, 560, 180, 20, 4, 20, 20);
  strip(3, 640, 160, 40, 4);
  c.push_back({3, 840, 160, 160, 120});
  strip(3, 280, 360, 40, 8);
  c.push_back({3, 1440, 0, 40, 45});
  strip(3, 1160, 120, 40, 2);
  strip(3, 1160, 240, 40, 2);
  cells(3, {{280, 1080}, {360, 1080}, {400, 1080}, {640, 520}, {680, 520}, {720, 120}, {120, 120}, {40, 120}});
  strip(3, 440, 120, 40, 7);
  strip(3, 840, 560, 40, 5);
  strip(3, 1160, 400, 80, 5, 280, 80);
  strip(3, 1040, 1080, 40, 4);
  for (int top : {1000, 1040, 1120, 1160}) strip(3, 0, top, 40, 16);
  // Slot 3: the self-shot, the fire blast, the summoning, the reflection,
  // the heal, the pulls, the eating, the gaze, the blasts, the mirror, the
  // smoke, the arrow and the game-over picture.
  strip(3, 640, 1280, 40, 6);
  strip(3, 1040, 880, 120, 4, 120, 160);
  strip(3, 760, 520, 40, 3);
  strip(3, 560, 200, 40, 3);
  strip(3, 800, 600, 40, 9);
  cells(3, {{1000, 320}, {640, 680}, {680, 680}, {600, 80}});
  strip(3, 1120, 280, 80, 4, 80, 80);
  strip(3, 0, 160, 80, 7, 80, 80);
  strip(3, 720, 360, 40, 4);
  strip(3, 760, 280, 40, 3);
  strip(3, 920, 80, 40, 5);
  // Slot 8: the uncurse light column, the game-over frame.
  strip(8, 120, 525, 40, 5, 40, 240);
  c.push_back({8, 0, 100, 340, 340});
  // Slot 9: the frogs, the capture bottle, the drip.
  cells(9, {{120, 40}, {320, 280}, {360, 280}, {200, 120}});
  // Slots 11 and 1: the sleep mark, the guard, the fuse, the thief's mark,
  // the dark space, the ageing glow, the ride, the lullaby, the settling
  // marks.
  cells(11, {{960, 280}, {1160, 600}, {1120, 640}, {960, 240}, {80, 1240}, {200, 280}});
  strip(11, 1000, 1360, 40, 4);
  cells(11, {{1120, 1440}, {1000, 1520}, {1120, 1520}, {1000, 1600}, {1120, 1600}}, 120, 80);
  c.push_back({11, 1000, 1440, 120, 40});
  for (int top : {1200, 1480, 440}) strip(11, 0, top, 40, 3);
  // Slot 14: the shot's state, the magnet's blade, the fishing line, the
  // self-shot's cycle, the rope, the flattening, the hit from below, the sand
  // figure, the eyelids, the thorn, the book, the fire hole and blast, the
  // stomach and the falling lines.
  cells(14, {{40, 280}, {160, 440}, {200, 80}, {160, 280}, {80, 160}, {120, 160}});
  c.push_back({14, 400, 0, 40, 200});
  strip(14, 480, 200, 40, 3);
  strip(14, 480, 240, 40, 3);
  c.push_back({14, 0, 480, 40, 200});
  c.push_back({14, 40, 480, 40, 40});
  strip(14, 80, 640, 40, 6);
  strip(14, 40, 80, 40, 3);
  strip(14, 480, 120, 40, 3);
  strip(14, 440, 160, 40, 4);
  c.push_back({14, 80, 240, 80, 40});
  c.push_back({14, 160, 240, 80, 40});
  c.push_back({14, 160, 120, 80, 80});
  strip(14, 440, 280, 40, 4, 40, 80);
  strip(14, 480, 360, 40, 3);
  // Slot 17: the opening picture. Slot 18: the return to the hub.
  c.push_back({17, 0, 1120, 40, 40});
  c.push_back({18, 1440, 1160, 40, 40});
  for (int top = 800; top <= 1120; top += 80) c.push_back({18, 0, top, 80, 80});
  // Slot 34: the ability marks, the bomb gift, the shots' launches, the
  // breath, the weakened DISC, the fire blast.
  for (int top : {280, 320, 360}) strip(34, 600, top, 40, 4);
  cells(34, {{320, 920}, {400, 1200}, {0, 440}, {320, 440}});
  for (int top : {400, 480, 520, 1200}) strip(34, 0, top, 40, 8);
}

// Slot 8: the frame laid over the game-over screen, 340 by 340 at (0, 100),
// open in the middle.
void PaintGameOverFrame(Image& img) {
  if (!IsBareCell(img, 0, 100, 340, 340)) return;
  const Rgb border = MakeRgb(90, 10, 20);
  const Rgb gold = MakeRgb(230, 190, 80);
  FillRect(img, 0, 100, 340, 24, border);
  FillRect(img, 0, 416, 340, 24, border);
  FillRect(img, 0, 124, 24, 292, border);
  FillRect(img, 316, 124, 24, 292, border);
  FrameRect(img, 4, 104, 332, 332, gold, 2);
  FrameRect(img, 22, 122, 296, 296, gold, 1);
  for (int cx : {12, 328})
    for (int cy : {112, 428}) FillEllipse(img, cx, cy, 7, 7, gold);
  FillRect(img, 90, 380, 160, 30, border);
  FrameRect(img, 90, 380, 160, 30, gold, 2);
}

void PaintEffectRowEndPictures(Image& img, int slot) {
  if (slot == 3) PaintCharacterSheet(img);
  if (slot == 8) PaintGameOverFrame(img);
  if (slot == 14) PaintMapObjects(img);
  if (slot == 35) PaintEffectSheet(img);
}

}  // namespace standin
