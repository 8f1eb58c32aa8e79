// The character sheet (image slot 3): the hero's walk, swing and special
// poses, shadows and ripples, condition marks, small effects, the tower and
// the title menu's background.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "art.h"
#include "sheets.h"
#include "text.h"

namespace standin {

namespace {

struct PoseLook {
  int facing = 2;
  HumanPose pose;
  HumanLook look = HeroLook();
  Rgb tint = kKey;
  double tintAmount = 0;
  int dither = 0;       // keep one row in dither (a fading figure)
  int kneel = 0;        // pixels the figure sinks (kneeling, squatting)
  Rgb sparkle = kKey;   // a sparkle over the figure
  bool icon = false;
  Icon iconKind = Icon::kDisc;
  int iconVariant = 0;
};

void PoseCell(Image& img, int x, int y, const PoseLook& s) {
  Image c = MakeImage(40, 40);
  DrawHuman(c, 0, 0, s.look, s.facing, s.pose);
  if (s.kneel > 0) {
    Image moved = MakeImage(40, 40);
    Blit(moved, 0, s.kneel, c, 0, 0, 40, 40 - s.kneel);
    FillRect(moved, 0, 38, 40, 2, kKey);
    c = moved;
  }
  if (s.tintAmount > 0) TintRegion(c, 0, 0, 40, 40, s.tint, s.tintAmount);
  if (s.dither > 1)
    for (int yy = 0; yy < 40; ++yy)
      if (yy % s.dither != 0) FillRect(c, 0, yy, 40, 1, kKey);
  if (s.icon) {
    Image small = MakeImage(40, 40);
    DrawIcon(small, 0, 0, s.iconKind, s.iconVariant);
    Image half = ScaleNearest(small, 20, 20);
    Blit(c, 20, 0, half, 0, 0, 20, 20);
  }
  if (s.sparkle != kKey) {
    for (int k = 0; k < 3; ++k) {
      int sx = 6 + k * 12, sy = 6 + (k % 2) * 18;
      DrawLine(c, sx - 3, sy, sx + 3, sy, s.sparkle, 1);
      DrawLine(c, sx, sy - 3, sx, sy + 3, s.sparkle, 1);
    }
  }
  Blit(img, x, y, c, 0, 0, 40, 40);
}

// The hero opened like a book for a command to be written in him: two
// pages with his head above the spine, the cell's top-left at (x, y).
void OpenedBookCell(Image& img, int x, int y) {
  const Rgb page = MakeRgb(245, 240, 220);
  const double l = x, t = y;
  FillPolygon(img, {{l + 2, t + 12}, {l + 19, t + 8}, {l + 19, t + 38}, {l + 2, t + 36}}, page);
  FillPolygon(img, {{l + 21, t + 8}, {l + 38, t + 12}, {l + 38, t + 36}, {l + 21, t + 38}}, page);
  DrawLine(img, l + 20, t + 7, l + 20, t + 39, MakeRgb(120, 80, 40), 2);
  for (int k = 0; k < 4; ++k) {
    DrawLine(img, l + 5, t + 17 + 5 * k, l + 16, t + 15 + 5 * k, MakeRgb(90, 90, 110), 1);
    DrawLine(img, l + 24, t + 15 + 5 * k, l + 35, t + 17 + 5 * k, MakeRgb(90, 90, 110), 1);
  }
  FillEllipse(img, l + 20, t + 4, 5, 5, MakeRgb(240, 200, 160));
}

PoseLook Look(Arms arms, int step = 0) {
  PoseLook s;
  s.pose.arms = arms;
  s.pose.step = step;
  return s;
}

// 40 by 45 cells drawn under figures at their feet.
void ShadowCell(Image& img, int x, int y, double rx, double ry, Rgb c) { FillEllipse(img, x + 20, y + 39, rx, ry, c); }

void RippleCell(Image& img, int x, int y, int frame) {
  Rgb w = MakeRgb(200, 230, 255);
  FrameEllipse(img, x + 20, y + 39, 10 + 2 * frame, 3 + 0.6 * frame, w, 1.2);
  FrameEllipse(img, x + 20, y + 39, 5 + frame, 1.6 + 0.3 * frame, Mix(w, 0x4080C0, 0.4), 1);
}

void SwingRow(Image& img, int y, const HumanLook& look, Rgb trail) {
  for (int b = 0; b < 8; ++b) {
    int f = kFacingsByBlock[b];
    for (int s = 0; s < 3; ++s) {
      Image c = MakeImage(40, 40);
      HumanPose p;
      p.arms = s == 0 ? Arms::kOneUp : Arms::kForward;
      p.reach = s * 2;
      p.weapon = s > 0;
      DrawHuman(c, 0, 0, look, f, p);
      if (s == 2 && trail != kKey) {
        Dir d = FacingDir(f);
        DrawLine(c, 20 + 10 * d.dx - 6 * d.dy, 20 + 10 * d.dy + 6 * d.dx, 20 + 16 * d.dx, 20 + 16 * d.dy, trail, 2);
      }
      Blit(img, 120 * b + 40 * s, y, c, 0, 0, 40, 40);
    }
  }
}

void WalkRow(Image& img, int y, const HumanLook& look) {
  for (int b = 0; b < 8; ++b)
    for (int s = 0; s < 3; ++s) {
      HumanPose p;
      p.step = s;
      DrawHuman(img, 120 * b + 40 * s, y, look, kFacingsByBlock[b], p);
    }
}

void MenuBackground(Image& img, int x0, int y0) {
  // A night sky over the hotel: bands of blue, stars and a silhouette.
  for (int yy = 0; yy < 340; ++yy) {
    Rgb c = Mix(MakeRgb(20, 24, 70), MakeRgb(90, 60, 120), yy / 340.0);
    FillRect(img, x0, y0 + yy, 340, 1, c);
  }
  Noise n{4242};
  for (int k = 0; k < 60; ++k) PutPixel(img, x0 + NoiseRange(n, 0, 339), y0 + NoiseRange(n, 0, 200), MakeRgb(250, 250, 210));
  // A big pale moon: the puzzle page writes its caption "問題を選びな！" in
  // near-black at (175, 62) between its two windows, so the moon lies
  // behind the whole of it.
  FillEllipse(img, x0 + 217, y0 + 68, 48, 48, MakeRgb(250, 240, 190));
  for (auto [dx, dy, r] : {std::tuple{-22, -24, 7}, {18, -30, 5}, {26, 26, 6}, {-12, 30, 4}})
    FillEllipse(img, x0 + 217 + dx, y0 + 68 + dy, r, r, MakeRgb(232, 220, 172));
  FillRect(img, x0 + 60, y0 + 170, 160, 170, MakeRgb(40, 30, 50));
  FillRect(img, x0 + 200, y0 + 220, 140, 120, MakeRgb(50, 36, 60));
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < 6; ++k)
      FillRect(img, x0 + 72 + 24 * k, y0 + 186 + 24 * r, 10, 12, (r + k) % 3 ? MakeRgb(250, 220, 120) : MakeRgb(70, 60, 80));
  // An upright sign on the side wall, right of the windows of the menus and
  // of the puzzle page's list (whose names would read on into a sign behind
  // them).
  FillRect(img, x0 + 326, y0 + 232, 14, 74, MakeRgb(25, 18, 30));
  const char8_t* const letters[5] = {u8"H", u8"O", u8"T", u8"E", u8"L"};
  for (int k = 0; k < 5; ++k)
    DrawTextCentered(img, x0 + 326, y0 + 234 + 14 * k, 14, 14, letters[k], 12, MakeRgb(255, 120, 160), kNearBlack);
}

// The walk cycle, the hurt and downed cells, asleep.
void DrawWalkAndDownedCells(Image& img, const HumanLook& hero) {
  // Walk cycle, hurt and downed cells, asleep.
  WalkRow(img, 0, hero);
  for (int b = 0; b < 8; ++b) {
    HumanPose p;
    p.hurt = true;
    DrawHuman(img, 960 + 40 * b, 0, hero, kFacingsByBlock[b], p);
  }
  DrawHumanLying(img, 1280, 0, hero, true, kKey, 0);
}

// Shadows and ripples (40 by 45), the water and wall walking marks.
void DrawShadowsAndRipples(Image& img) {
  // Shadows and ripples (40 by 45).
  Rgb shadow = MakeRgb(30, 30, 40);
  ShadowCell(img, 1560, 0, 12, 4, shadow);
  ShadowCell(img, 1440, 0, 15, 5, shadow);
  FillEllipse(img, 1420, 35, 10, 3.5, shadow);  // 40 by 40 shadow of small kinds
  ShadowCell(img, 1280, 80, 17, 5, shadow);
  ShadowCell(img, 1400, 80, 9, 3, shadow);
  for (int k = 0; k < 3; ++k) RippleCell(img, 1440 + 40 * k, 80, k);
  RippleCell(img, 1520, 0, 2);
  FillEllipse(img, 1540, 36, 6, 3, MakeRgb(220, 240, 255));  // splash of kind 64
  for (int k = 0; k < 2; ++k) {  // walking on water (ability DISC 117)
    FrameEllipse(img, 1340 + 40 * k, 39, 12 - 2 * k, 3.5, MakeRgb(160, 220, 255), 1.5);
    FillRect(img, 1330 + 40 * k + 6 * k, 36, 3, 2, kWhite);
  }
  for (int k = 0; k < 2; ++k) {  // wall walking marks
    for (int j = 0; j < 3; ++j) DrawLine(img, 1326 + 40 * k + 10 * j, 118 - 2 * k, 1330 + 40 * k + 10 * j, 124, MakeRgb(180, 160, 120), 1.5);
  }
}

// The attack swings and the other persona's walk.
void DrawSwingAndPersonaRows(Image& img, const HumanLook& hero) {
  // Attack swings: the usual row, the kind-133 row and the kind-129 row in rain.
  SwingRow(img, 40, hero, kKey);
  SwingRow(img, 1320, hero, MakeRgb(200, 120, 255));
  SwingRow(img, 1360, hero, MakeRgb(120, 200, 255));
  // The other persona's walk.
  WalkRow(img, 1200, PersonaLook());
}

// The hero's special poses of rows 40 and 80: stripped, despairing, using,
// eating, reading, holding things up.
void DrawItemPoses(Image& img) {
  // Special poses of the hero (facing down unless noted).
  {
    PoseLook s = Look(Arms::kDown);
    s.look.top = s.look.skin;  // stripped of his jacket
    PoseCell(img, 960, 40, s);
    s.kneel = 2;
    PoseCell(img, 1000, 40, s);
  }
  PoseCell(img, 1040, 40, Look(Arms::kOneUp));
  PoseCell(img, 1080, 40, Look(Arms::kCrossed));
  for (int k = 0; k < 3; ++k) {  // despair: sinking to the knees
    PoseLook s = Look(Arms::kDown);
    s.kneel = 3 + 3 * k;
    s.pose.eyesClosed = true;
    s.tint = MakeRgb(60, 60, 120);
    s.tintAmount = 0.25;
    PoseCell(img, 1160 + 40 * k, 40, s);
  }
  for (int k = 0; k < 3; ++k) {  // using an item
    PoseLook s = Look(k == 1 ? Arms::kUp : Arms::kOneUp);
    s.icon = k != 1;
    s.iconKind = Icon::kDisc;
    PoseCell(img, 40 * k, 80, s);
  }
  for (int k = 0; k < 3; ++k) {  // eating and drinking
    PoseLook s = Look(Arms::kCrossed);
    s.icon = true;
    s.iconKind = k == 2 ? Icon::kBottle : Icon::kBread;
    s.kneel = k % 2;
    PoseCell(img, 120 + 40 * k, 80, s);
  }
  for (int k = 0; k < 3; ++k) {  // reading
    PoseLook s = Look(Arms::kForward);
    s.icon = true;
    s.iconKind = Icon::kBook;
    s.iconVariant = k;
    PoseCell(img, 240 + 40 * k, 80, s);
  }
  OpenedBookCell(img, 360, 80);
  {
    PoseLook s = Look(Arms::kCrossed);
    s.tint = MakeRgb(120, 120, 160);
    s.tintAmount = 0.35;
    PoseCell(img, 400, 80, s);  // braced against the storm
  }
  const Icon hands[4] = {Icon::kStone, Icon::kPaper, Icon::kCard, Icon::kCamera};
  const int handX[4] = {440, 720, 760, 800};
  for (int k = 0; k < 4; ++k) {
    PoseLook s = Look(Arms::kOneUp);
    s.icon = true;
    s.iconKind = hands[k];
    PoseCell(img, handX[k], 80, s);
  }
  {
    PoseLook s = Look(Arms::kDown);
    s.dither = 2;
    PoseCell(img, 480, 80, s);
    s = Look(Arms::kUp);
    s.sparkle = MakeRgb(160, 255, 160);
    PoseCell(img, 520, 80, s);
    s = Look(Arms::kOneUp);
    s.icon = true;
    s.iconKind = Icon::kMemoryDisc;
    PoseCell(img, 560, 80, s);
    for (int k = 0; k < 2; ++k) {
      s = Look(k ? Arms::kUp : Arms::kOneUp);
      s.icon = true;
      s.iconKind = Icon::kBottle;
      s.iconVariant = 1;
      s.sparkle = k ? MakeRgb(200, 230, 255) : kKey;
      PoseCell(img, 640 + 40 * k, 80, s);
    }
    s = Look(Arms::kCrossed);
    s.pose.eyesClosed = true;
    s.tint = kWhite;
    s.tintAmount = 0.3;
    PoseCell(img, 880, 80, s);  // shielding his eyes from a flash
    for (int k = 0; k < 3; ++k) {  // two swords
      s = Look(Arms::kForward, k);
      s.pose.weapon = true;
      s.pose.reach = k;
      s.sparkle = k == 2 ? MakeRgb(255, 255, 200) : kKey;
      PoseCell(img, 1160 + 40 * k, 80, s);
    }
  }
}

// Hold marks and poses on row 120, lifting on row 160.
void DrawHoldAndLiftPoses(Image& img) {
  // Hold marks and two poses on row 120.
  DrawCondition(img, 40, 120, Cond::kHoldGrip, 0);
  DrawCondition(img, 120, 120, Cond::kHoldWeb, 0);
  DrawCondition(img, 720, 120, Cond::kHoldClaw, 0);
  {
    PoseLook s = Look(Arms::kUp);
    s.icon = true;
    s.iconKind = Icon::kBomb;
    s.sparkle = MakeRgb(255, 200, 60);
    PoseCell(img, 1080, 120, s);
    s = Look(Arms::kForward);
    s.kneel = 3;
    s.icon = true;
    s.iconKind = Icon::kJar;
    PoseCell(img, 1120, 120, s);
  }
  for (int k = 0; k < 3; ++k) {  // holding something up
    PoseLook s = Look(k < 2 ? Arms::kUp : Arms::kOneUp);
    s.pose.step = k;
    PoseCell(img, 1160 + 40 * k, 160, s);
  }
  {
    PoseLook s = Look(Arms::kForward);
    s.sparkle = MakeRgb(255, 230, 120);
    PoseCell(img, 1280, 160, s);
  }
}

// Paralysis marks, the flash pieces, glowing, the tower and the warp.
void DrawFlashesTowerAndWarp(Image& img) {
  // Paralysis marks, row 200.
  for (int k = 0; k < 3; ++k) DrawCondition(img, 560 + 40 * k, 200, Cond::kParalysis, k);
  // The 80 by 40 flash pieces.
  for (int k = 0; k < 4; ++k) {
    int fx = 1000 + 80 * (k % 2), fy = 200 + 40 * (k / 2);
    for (int j = 0; j < 2; ++j) DrawSpark(img, fx + 40 * j, fy, (k + j) % 3, MakeRgb(255, 250, 180));
  }
  for (int k = 0; k < 3; ++k) {  // item effect kind 3: glowing
    PoseLook s = Look(Arms::kUp, k);
    s.tint = MakeRgb(255, 240, 120);
    s.tintAmount = 0.2 + 0.15 * k;
    PoseCell(img, 1160 + 40 * k, 200, s);
  }
  // The tower, 40 by 80.
  FillRect(img, 806, 212, 28, 66, MakeRgb(150, 140, 130));
  for (int k = 0; k < 4; ++k) FillRect(img, 806 + 8 * k, 204, 5, 9, MakeRgb(150, 140, 130));
  for (int k = 0; k < 3; ++k) FillRect(img, 816, 222 + 18 * k, 8, 10, MakeRgb(40, 30, 30));
  OutlineRegion(img, 800, 200, 40, 80, kNearBlack);
  // Warping away.
  for (int k = 0; k < 3; ++k) {
    PoseLook s = Look(Arms::kUp);
    s.dither = k + 2;
    s.sparkle = MakeRgb(200, 150, 255);
    PoseCell(img, 1240 + 40 * k, 240, s);
  }
}

// Curled into a ball and the small effects.
void DrawBallAndSmallEffects(Image& img, const HumanLook& hero) {
  // Curled into a ball (DISC 123's ball sequence).
  for (int k = 0; k < 9; ++k) {
    Image c = MakeImage(40, 40);
    double r = 6 + k % 5;
    FillEllipse(c, 20, 38 - r, r, r, hero.top);
    FillEllipse(c, 20 + (k % 3 - 1) * 3, 38 - r * 1.4, r * 0.45, r * 0.45, hero.hair);
    DrawLine(c, 20 - r, 38 - r, 20 + r, 38 - r, hero.accent, 2);
    OutlineRegion(c, 0, 0, 40, 40, kNearBlack);
    Blit(img, 40 * k, 240, c, 0, 0, 40, 40);
  }
  // Small effects: shot flashes, acting effects, the small hit form.
  for (int k = 0; k < 3; ++k) {
    DrawSpark(img, 360 + 40 * k, 240, k, MakeRgb(255, 255, 170));
    DrawSpark(img, 280 + 40 * k, 280, k, MakeRgb(255, 170, 90));
    DrawSpark(img, 40 * k, 320, k, MakeRgb(255, 255, 255));
    DrawSpark(img, 600 + 40 * k, 320, k, MakeRgb(160, 255, 120));
  }
}

// The condition marks.
void DrawConditionMarks(Image& img) {
  // Condition marks.
  for (int k = 0; k < 3; ++k) {
    DrawCondition(img, 480 + 40 * k, 240, Cond::kFlesh3, k);
    DrawCondition(img, 400 + 40 * k, 280, Cond::kFlesh1, k);
    DrawCondition(img, 520 + 40 * k, 280, Cond::kFlesh2, k);
    DrawCondition(img, 640 + 40 * k, 280, Cond::kAttached, k);
    DrawCondition(img, 120 + 40 * k, 320, Cond::kSlow, k);
    DrawCondition(img, 240 + 40 * k, 320, Cond::kConfused, k);
    DrawCondition(img, 360 + 40 * k, 320, Cond::kSleepBubble, k);
    DrawCondition(img, 480 + 40 * k, 320, Cond::kDeepSleepBubble, k);
    DrawCondition(img, 840 + 40 * k, 320, Cond::kNoRegen, k);
    DrawCondition(img, 880 + 40 * k, 480, Cond::kOrder1, k);
    DrawCondition(img, 880 + 40 * k, 520, Cond::kOrder2, k);
    DrawCondition(img, 760 + 40 * k, 680, Cond::kBadge, k);
    DrawCondition(img, 1040 + 40 * k, 400, Cond::kDrain, k);
  }
  DrawCondition(img, 960, 320, Cond::kBlind, 0);
  DrawCondition(img, 40, 360, Cond::kStun, 0);
  for (int k = 0; k < 4; ++k) DrawCondition(img, 1040 + 40 * k, 360, Cond::kScold, k);
}

// Pulled toward the mirror, the hub seat and the companion's farewell.
void DrawMirrorAndSeatPoses(Image& img, const HumanLook& hero) {
  // Pulled toward the mirror.
  for (int k = 0; k < 4; ++k) {
    PoseLook s = Look(Arms::kUp);
    s.pose.reach = k;
    s.tint = MakeRgb(180, 220, 255);
    s.tintAmount = 0.15 * k;
    s.facing = 8;
    PoseCell(img, 880 + 40 * k, 360, s);
  }
  // The hub seat: sitting on a bench (40 by 80), and the companion's farewell.
  {
    Image c = MakeImage(40, 80);
    FillRect(c, 4, 56, 32, 8, MakeRgb(140, 90, 50));
    FillRect(c, 6, 64, 4, 14, MakeRgb(110, 70, 40));
    FillRect(c, 30, 64, 4, 14, MakeRgb(110, 70, 40));
    HumanPose p;
    p.arms = Arms::kDown;
    DrawHuman(c, 0, 22, hero, 2, p);
    FillRect(c, 0, 60, 40, 2, kKey);
    Blit(img, 480, 400, c, 0, 0, 40, 80);
    for (int k = 0; k < 3; ++k) {
      PoseLook s = Look(Arms::kOneUp, k);
      s.look = PersonaLook();
      s.dither = k + 1;
      PoseCell(img, 520 + 40 * k, 400, s);
    }
  }
  PoseCell(img, 1000, 400, Look(Arms::kForward, 1));
}

// The title menu's background and two item pictures.
void DrawMenuBackgroundAndItems(Image& img) {
  // The title menu's background, 340 by 340 at (0, 400).
  MenuBackground(img, 0, 400);
  // Item pictures of kinds 408 and 412.
  DrawIcon(img, 1000, 440, Icon::kGun, 3);
  DrawIcon(img, 720, 520, Icon::kArrow, 5);
}

// Fading, the body split, and the hero turning into a monster and back.
void DrawFadingAndTransformation(Image& img, const HumanLook& hero) {
  // Fading, body split.
  {
    PoseLook s = Look(Arms::kDown);
    s.dither = 2;
    s.pose.eyesClosed = true;
    PoseCell(img, 0, 880, s);
    Image c = MakeImage(40, 40);
    DrawHumanLying(c, 0, 0, hero, true, MakeRgb(200, 200, 255), 0.5);
    for (int yy = 0; yy < 40; yy += 2) FillRect(c, 0, yy, 40, 1, kKey);
    Blit(img, 280, 880, c, 0, 0, 40, 40);
    for (int k = 0; k < 6; ++k) {
      PoseLook t = Look(k % 2 ? Arms::kUp : Arms::kDown);
      t.tint = MakeRgb(255, 160, 200);
      t.tintAmount = 0.1 * k;
      t.dither = k >= 3 ? 2 : 0;
      PoseCell(img, 40 + 40 * k, 880, t);
    }
  }
  // Transformation frames: the hero turning into a monster and back.
  {
    MonsterLook beast = LookOfMonsterKind(12);
    for (int v = 1; v <= 20; ++v) {
      int x = v <= 16 ? 40 * (v - 1) : 40 * (v - 17);
      int y = v <= 16 ? 960 : 920;
      Image c = MakeImage(40, 40);
      double t = v <= 16 ? (v - 1) / 15.0 : (20 - v) / 3.0;
      if (t < 0.5) {
        HumanPose p;
        p.step = v % 3;
        DrawHuman(c, 0, 0, hero, 2, p);
        TintRegion(c, 0, 0, 40, 40, beast.main, t);
      } else {
        DrawMonster(c, 0, 0, beast, 2, v % 3, false, false);
        TintRegion(c, 0, 0, 40, 40, MakeRgb(255, 255, 255), (1 - t) * 0.6);
      }
      Blit(img, x, y, c, 0, 0, 40, 40);
    }
  }
}

// Masks, the UV lamp, the steal and the hub returns.
void DrawMaskLampAndReturnPoses(Image& img, const HumanLook& hero) {
  // Masks: putting one on (1160) and wearing it (1040).
  for (int k = 0; k < 4; ++k) {
    PoseLook s = Look(k < 2 ? Arms::kUp : Arms::kDown, k % 3);
    s.look.extra = 4;
    PoseCell(img, 480 + 40 * k, 1040, s);
    s = Look(Arms::kUp);
    s.icon = k < 3;
    s.iconKind = Icon::kMask;
    s.pose.reach = k;
    PoseCell(img, 480 + 40 * k, 1160, s);
  }
  // The UV lamp, the steal, and the hub returns.
  for (int k = 0; k < 6; ++k) {
    PoseLook s = Look(Arms::kForward, k % 3);
    s.icon = true;
    s.iconKind = Icon::kLamp;
    s.iconVariant = k;
    s.sparkle = k % 2 ? MakeRgb(200, 120, 255) : kKey;
    PoseCell(img, 40 * k, 1080, s);
  }
  for (int k = 0; k < 4; ++k) {
    PoseLook s = Look(Arms::kForward, k % 3);
    s.pose.reach = 1 + k;
    PoseCell(img, 280 + 40 * k, 1080, s);
  }
  {
    Image c = MakeImage(40, 40);
    DrawHumanLying(c, 0, 0, hero, true, kKey, 0);
    Blit(img, 440, 1080, c, 0, 0, 40, 40);
    PoseLook s = Look(Arms::kUp);
    s.kneel = 4;
    PoseCell(img, 480, 1080, s);
  }
}

// The persona's own poses, the yell and the item effects of rows 1240 and
// 1280.
void DrawPersonaAndYellPoses(Image& img) {
  // The persona's own poses.
  {
    PoseLook s = Look(Arms::kCrossed);
    s.look = PersonaLook();
    PoseCell(img, 960, 1200, s);
    for (int k = 0; k < 3; ++k) {
      PoseLook t = Look(Arms::kUp, k);
      t.look = k == 1 ? PersonaLook() : HeroLook();
      t.sparkle = MakeRgb(255, 200, 255);
      PoseCell(img, 1000 + 40 * k, 1200, t);
    }
    PoseLook g = Look(Arms::kDown);
    g.look = PersonaLook();
    g.kneel = 6;
    g.pose.eyesClosed = true;
    PoseCell(img, 1120, 1200, g);
    for (int k = 0; k < 2; ++k) {
      PoseLook t = Look(Arms::kUp, k);
      t.sparkle = MakeRgb(255, 240, 120);
      PoseCell(img, 1160 + 40 * k, 1200, t);
    }
    PoseCell(img, 1240, 1200, Look(Arms::kCrossed, 1));
  }
  // Hurt while yelling (the yell's step 1 to 5), x 960 to 1120 of row 1240.
  for (int k = 0; k < 5; ++k) {
    PoseLook s = Look(Arms::kUp, k % 3);
    s.pose.hurt = true;
    s.sparkle = MakeRgb(255, 255, 255);
    PoseCell(img, 960 + 40 * k, 1240, s);
  }
  // Hit from the front, item effects 4, 6 and 7, the yell.
  {
    PoseLook s = Look(Arms::kCrossed);
    s.pose.hurt = true;
    PoseCell(img, 1160, 1240, s);
    for (int k = 0; k < 2; ++k) {
      PoseLook t = Look(Arms::kOneUp, k);
      t.sparkle = MakeRgb(120, 255, 200);
      PoseCell(img, 1200 + 40 * k, 1240, t);
    }
    PoseLook u = Look(Arms::kUp);
    u.tint = MakeRgb(255, 120, 120);
    u.tintAmount = 0.3;
    PoseCell(img, 1280, 1240, u);
    for (int k = 0; k < 3; ++k) {
      PoseLook t = Look(Arms::kForward, k);
      t.icon = true;
      t.iconKind = Icon::kPhone;
      PoseCell(img, 1320 + 40 * k, 1240, t);
    }
    for (int k = 0; k < 3; ++k) {
      PoseLook t = Look(k == 0 ? Arms::kCrossed : Arms::kUp, k);
      t.sparkle = k ? MakeRgb(255, 255, 120) : kKey;
      PoseCell(img, 1320 + 40 * k, 1280, t);
    }
    PoseLook p = Look(Arms::kDown);
    p.tint = MakeRgb(255, 240, 80);
    p.tintAmount = 0.35;
    PoseCell(img, 1280, 1280, p);
  }
}

// Spinning.
void DrawSpinning(Image& img, const HumanLook& hero) {
  // Spinning.
  for (int v = 1; v <= 6; ++v) {
    HumanPose p;
    p.step = v % 3;
    int f = kFacingsByBlock[(v * 2) % 8];
    DrawHuman(img, 40 * (25 + v), 1280, hero, f, p);
  }
}


// Row 1320 from x 960: the self-wound steps 2..8 (960..1200), the choking
// steps 1..5 (1240..1400) and the feast (1440). Row 1360 from x 960: the
// buckling DISC steps 1..5 (960..1120), the light bursting out of the hero
// by level 0..6 (1160..1400) and the dragging wound by quarter (1440..1560).
void DrawLateHeroPictures(Image& img, const HumanLook& hero) {
  const Rgb blood = MakeRgb(200, 20, 30);
  for (int s = 2; s <= 8; ++s) {
    const int x = 960 + 40 * (s - 2);
    PoseLook look;
    look.pose.arms = s <= 4 ? Arms::kCrossed : Arms::kDown;
    look.pose.hurt = s >= 4;
    look.kneel = s >= 6 ? 2 * (s - 5) : 0;
    PoseCell(img, x, 1320, look);
    // The wound opens wider step by step.
    const int len = 3 + 2 * (s - 2);
    DrawLine(img, x + 20 - len / 2, 1342, x + 20 + len / 2, 1342 + len / 3, blood, 2);
  }
  for (int s = 1; s <= 5; ++s) {
    const int x = 1240 + 40 * (s - 1);
    PoseLook look;
    look.pose.arms = Arms::kUp;
    look.pose.eyesClosed = s >= 3;
    look.tint = MakeRgb(90, 60, 200);
    look.tintAmount = 0.12 * s;
    look.kneel = s == 5 ? 6 : 0;
    PoseCell(img, x, 1320, look);
    // A fish tail sticking out of his mouth.
    FillPolygon(img, {{x + 20.0, 1330.0 + look.kneel}, {x + 27.0, 1326.0 + look.kneel}, {x + 27.0, 1334.0 + look.kneel}},
                MakeRgb(120, 170, 220));
  }
  {
    PoseLook look;
    look.pose.arms = Arms::kUp;
    look.sparkle = MakeRgb(255, 220, 120);
    PoseCell(img, 1440, 1320, look);
    FillEllipse(img, 1460, 1347, 8, 6, MakeRgb(230, 180, 140));  // the swollen belly
  }
  for (int s = 1; s <= 5; ++s) {
    const int x = 960 + 40 * (s - 1);
    PoseCell(img, x, 1360, Look(Arms::kForward));
    // The rectangle in his hands bends further each step.
    const Rgb disc = MakeRgb(80, 200, 240);
    const double bend = 1.5 * s;
    DrawLine(img, x + 8, 1380, x + 20, 1380 - bend, disc, 3);
    DrawLine(img, x + 20, 1380 - bend, x + 32, 1380, disc, 3);
    FrameEllipse(img, x + 20, 1380 - bend, 2 + s, 2 + s, MakeRgb(255, 255, 200), 1);
  }
  for (int level = 0; level <= 6; ++level) {
    const int x = 1160 + 40 * level;
    Image c = MakeImage(40, 40);
    HumanPose p;
    p.arms = Arms::kUp;
    DrawHuman(c, 0, 0, hero, 2, p);
    const double glow = level <= 4 ? 0.15 * level : 0.7;
    TintRegion(c, 0, 0, 40, 40, MakeRgb(255, 250, 200), glow);
    // Rays from the middle of the hero, longer with the level; the two top
    // levels turn them by half a step so the flicker shows.
    const int rays = 8;
    for (int k = 0; k < rays; ++k) {
      const double a = (k + (level == 6 ? 0.5 : 0.0)) * 6.2831853 / rays;
      const double r0 = 6, r1 = 8 + 2.0 * std::min(level, 5);
      DrawLine(c, 20 + r0 * std::cos(a), 22 + r0 * std::sin(a), 20 + r1 * std::cos(a), 22 + r1 * std::sin(a),
               MakeRgb(255, 240, 150), 1.5);
    }
    Blit(img, x, 1360, c, 0, 0, 40, 40);
  }
  for (int q = 0; q < 4; ++q) {
    const int x = 1440 + 40 * q;
    const Rgb ghost = MakeRgb(150, 120, 220);
    // Pale hands reach up from below and pull a red streak down.
    const int reach = 8 + 5 * q;
    for (int hx : {12, 28}) {
      DrawLine(img, x + hx, 1399, x + hx, 1399 - reach, ghost, 3);
      FillEllipse(img, x + hx, 1399 - reach, 3, 3, Shade(ghost, 1.2));
    }
    DrawLine(img, x + 20, 1366 + 2 * q, x + 20, 1366 + 2 * q + 6 + 4 * q, blood, 2);
  }
}


// Row 1240 from x 0: the guard stance steps 1..4 (0..120), the hero
// straining against a hold by picture 0..2 (160..240), receiving the gift
// (280), the walls opening by step 1..5 (360..520)
// and the three thrown words, 40 by 16 from y 1252: the sizzling one (560),
// the blast (600) and the plain one (640).
void DrawHeldGuardAndWordPictures(Image& img) {
  const Rgb shield = MakeRgb(120, 200, 255);
  for (int s = 1; s <= 4; ++s) {
    const int x = 40 * (s - 1);
    PoseLook look = Look(s == 1 ? Arms::kForward : Arms::kCrossed);
    look.kneel = s >= 3 ? 3 : 0;
    PoseCell(img, x, 1240, look);
    // The guard's arc in front of him grows to a full ring.
    const double r = 8 + 3 * s;
    for (int k = 0; k < 3 * s; ++k) {
      const double a = 3.1415926 * (0.5 + (k - 1.5 * s) / (3.0 * 4));
      DrawLine(img, x + 20 + r * std::cos(a), 1262 + r * std::sin(a), x + 20 + r * std::cos(a + 0.3),
               1262 + r * std::sin(a + 0.3), shield, s == 4 ? 2 : 1);
    }
  }
  for (int p = 0; p < 3; ++p) {
    const int x = 160 + 40 * p;
    PoseLook look = Look(Arms::kForward, p);
    look.pose.reach = p == 1 ? 0 : 3;
    look.facing = p == 2 ? 4 : 6;
    look.tint = MakeRgb(255, 120, 80);
    look.tintAmount = 0.1 + 0.1 * p;
    PoseCell(img, x, 1240, look);
    // Sweat drops and the strain lines over his head.
    FillEllipse(img, x + 8 + 4 * p, 1246, 1.5, 2.5, MakeRgb(160, 220, 255));
    DrawLine(img, x + 26, 1243, x + 32, 1240 + 2 * p, MakeRgb(255, 255, 255), 1);
    DrawLine(img, x + 30, 1247, x + 37, 1246, MakeRgb(255, 255, 255), 1);
  }
  {
    // Arms raised to take what is given, eyes closed, a warm shine round him.
    PoseLook look = Look(Arms::kUp);
    look.pose.eyesClosed = true;
    look.sparkle = MakeRgb(255, 230, 150);
    look.tint = MakeRgb(255, 240, 190);
    look.tintAmount = 0.2;
    PoseCell(img, 280, 1240, look);
  }
  for (int s = 1; s <= 5; ++s) {
    const int x = 360 + 40 * (s - 1);
    // Stone breaking apart: the block shrinks and cracks, its chunks fly
    // outward and a ring of dust spreads.
    const Rgb stone = MakeRgb(150, 130, 110);
    const Rgb dark = MakeRgb(80, 65, 50);
    const int half = 18 - 3 * s;
    if (half > 0) {
      FillRect(img, x + 20 - half, 1260 - half, 2 * half, 2 * half, stone);
      FrameRect(img, x + 20 - half, 1260 - half, 2 * half, 2 * half, dark, 1);
      DrawLine(img, x + 20 - half, 1260 - half / 2, x + 20 + half, 1260 + half / 3, dark, 1);
      DrawLine(img, x + 20, 1260 - half, x + 20 - half / 2, 1260 + half, dark, 1);
    }
    for (int k = 0; k < 8; ++k) {
      const double a = k * 6.2831853 / 8 + 0.2;
      const double r = 6 + 2.5 * s;
      const int px = static_cast<int>(x + 20 + r * std::cos(a)), py = static_cast<int>(1260 + r * std::sin(a));
      FillRect(img, px - 3, py - 2, 6, 5, k % 2 == 0 ? stone : Shade(stone, 0.75));
      FrameRect(img, px - 3, py - 2, 6, 5, dark, 1);
    }
    FrameEllipse(img, x + 20, 1260, 5 + 3 * s, 5 + 3 * s, Mix(MakeRgb(230, 220, 200), stone, 0.15 * s), 1);
  }
  const std::u8string_view words[3] = {u8"ドジュウ", u8"ドッグォン", u8"バグォ"};
  const Rgb fills[3] = {MakeRgb(255, 150, 40), MakeRgb(230, 40, 40), MakeRgb(90, 60, 200)};
  for (int w = 0; w < 3; ++w) {
    const int x = 560 + 40 * w;
    FillRect(img, x + 1, 1252, 38, 16, MakeRgb(255, 250, 230));
    FrameRect(img, x + 1, 1252, 38, 16, fills[w], 2);
    DrawTextCentered(img, x + 1, 1252, 38, 16, words[w], w == 1 ? 7 : 9, fills[w]);
  }
}

}  // namespace

Image BuildCharacterSheet() {
  Image img = MakeImage(1600, 1400);
  const HumanLook hero = HeroLook();
  DrawWalkAndDownedCells(img, hero);
  DrawShadowsAndRipples(img);
  DrawSwingAndPersonaRows(img, hero);
  DrawItemPoses(img);
  DrawHoldAndLiftPoses(img);
  DrawFlashesTowerAndWarp(img);
  DrawBallAndSmallEffects(img, hero);
  DrawConditionMarks(img);
  DrawMirrorAndSeatPoses(img, hero);
  DrawMenuBackgroundAndItems(img);
  DrawFadingAndTransformation(img, hero);
  DrawMaskLampAndReturnPoses(img, hero);
  DrawPersonaAndYellPoses(img);
  DrawSpinning(img, hero);
  DrawLateHeroPictures(img, hero);
  DrawHeldGuardAndWordPictures(img);
  FillOverlayCells(img, 3);
  return img;
}

}  // namespace standin
