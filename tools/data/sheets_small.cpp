// Item icons, traps and objects, the 64 by 64 effects, the system sheet, the
// monster sheets and the small files.
#include <cmath>
#include <tuple>
#include <vector>

#include "art.h"
#include "sheets.h"
#include "text.h"

namespace standin {

namespace {

struct IconCell {
  int x, y;
  Icon icon;
  int variant;
};

struct TrapCell {
  int x, y;
  Mark mark;
  int variant;
};

}  // namespace

Image BuildItemIconSheet() {
  Image img = MakeImage(800, 400);
  static const IconCell kCells[] = {
      {0, 0, Icon::kCoins, 0},       {40, 0, Icon::kDisc, 1},
      {240, 0, Icon::kAmmo, 0},      {280, 0, Icon::kMemoryDisc, 3}, {0, 40, Icon::kBread, 0},
      {40, 40, Icon::kBottle, 1},    {80, 40, Icon::kDeadFrog, 0},   {120, 40, Icon::kFrog, 2},
      {160, 40, Icon::kScroll, 4},   {200, 40, Icon::kKey, 0},       {320, 40, Icon::kPaper, 9},
      {360, 40, Icon::kCandy, 8},    {400, 40, Icon::kLamp, 3},      {440, 40, Icon::kLamp, 4},
      {480, 40, Icon::kLamp, 5},     {0, 80, Icon::kBook, 5},        {120, 80, Icon::kCard, 2},
      {160, 80, Icon::kBottle, 6},   {240, 80, Icon::kPhone, 1},     {360, 80, Icon::kRing, 2},
      {400, 80, Icon::kMask, 3},     {440, 80, Icon::kHerb, 2},      {480, 80, Icon::kBomb, 0},
      {0, 120, Icon::kBottle, 9},    {40, 120, Icon::kCamera, 1},    {80, 120, Icon::kFeather, 1},
      {120, 120, Icon::kApple, 0},   {160, 120, Icon::kHourglass, 4}, {280, 120, Icon::kMagnet, 0},
      {320, 120, Icon::kScroll, 0},  {360, 120, Icon::kCup, 5},      {400, 120, Icon::kSkull, 0},
      {440, 120, Icon::kShell, 8},   {120, 160, Icon::kFlower, 8},   {200, 160, Icon::kStatue, 0},
      {240, 160, Icon::kMeat, 0},    {280, 160, Icon::kApple, 2},    {320, 160, Icon::kCandy, 0},
      {360, 160, Icon::kEgg, 4},     {400, 160, Icon::kPaper, 3},    {520, 160, Icon::kBag, 4},
      {0, 200, Icon::kHerb, 0},      {40, 200, Icon::kHerb, 5},      {80, 200, Icon::kHerb, 9},
      {120, 200, Icon::kBottle, 2},  {160, 200, Icon::kBottle, 4},   {320, 200, Icon::kFrog, 5},
      {400, 200, Icon::kCup, 1},     {0, 240, Icon::kMeat, 4},       {80, 240, Icon::kEgg, 0},
      {200, 240, Icon::kBread, 3},   {240, 240, Icon::kApple, 4},    {360, 240, Icon::kFrog, 9},
      // Containers, row 280, and the unidentified container.
      {0, 280, Icon::kJar, 0},       {40, 280, Icon::kJar, 1},       {80, 280, Icon::kJar, 2},
      {120, 280, Icon::kPot, 3},     {160, 280, Icon::kPot, 4},      {200, 280, Icon::kPot, 5},
      {240, 280, Icon::kBox, 6},     {280, 280, Icon::kBox, 7},      {320, 280, Icon::kBox, 8},
      {360, 280, Icon::kUnknownBox, 0}, {400, 280, Icon::kBag, 9},   {440, 280, Icon::kBag, 10},
      {480, 280, Icon::kJar, 11},    {520, 280, Icon::kBox, 0},      {560, 280, Icon::kBox, 1},
      {600, 280, Icon::kBox, 2},     {640, 280, Icon::kBox, 3},      {680, 280, Icon::kPot, 6},
      {720, 280, Icon::kPot, 7},     {760, 280, Icon::kChestLike, 5},
  };
  for (const IconCell& c : kCells) DrawIcon(img, c.x, c.y, c.icon, c.variant);
  // The description window's badges, 40 by 20: the DISC tag (kinds 100 to
  // 599 and 700) and the tag of the DISCs with a second power.
  const struct {
    int y;
    const char8_t* label;
    Rgb fill;
  } kBadges[] = {{0, u8"DISC", MakeRgb(40, 90, 200)}, {20, u8"特別", MakeRgb(190, 60, 150)}};
  for (const auto& b : kBadges) {
    FillRect(img, 361, b.y + 2, 38, 16, b.fill);
    FrameRect(img, 361, b.y + 2, 38, 16, MakeRgb(250, 230, 160));
    DrawTextCentered(img, 360, b.y, 40, 20, b.label, 11, kWhite, kNearBlack);
  }
  FillOverlayCells(img, 9);
  return img;
}

Image BuildSecondIconSheet() {
  Image img = MakeImage(400, 520);
  for (int k = 890; k <= 899; ++k) DrawIcon(img, 40 * (k - 890), 0, Icon::kBook, k);
  for (int k = 901; k <= 1004; ++k) {
    DrawIcon(img, 40 * ((k - 901) % 10), 40 * ((k - 901) / 10 + 1), Icon::kComic, k * 7);
  }
  DrawIcon(img, 120, 480, Icon::kScroll, 6);  // kind 888
  DrawIcon(img, 320, 480, Icon::kBook, 11);   // kind 900
  return img;
}

Image BuildMapObjectSheet() {
  Image img = MakeImage(720, 680);
  static const TrapCell kCells[] = {
      {0, 0, Mark::kPit, 0},       {0, 40, Mark::kArrow, 1},    {0, 80, Mark::kGas, 2},     {0, 120, Mark::kSleep, 3},
      {0, 160, Mark::kRust, 4},    {0, 200, Mark::kFire, 5},    {160, 40, Mark::kHunger, 6}, {120, 120, Mark::kIce, 7},
      {0, 240, Mark::kWarp, 8},    {0, 280, Mark::kAlarm, 9},   {0, 320, Mark::kThunder, 10}, {0, 360, Mark::kSpikes, 11},
      {40, 240, Mark::kEye, 0},    {40, 280, Mark::kSlip, 1},   {120, 280, Mark::kMine, 2},  {40, 320, Mark::kNet, 3},
      {80, 280, Mark::kMagnet, 4}, {80, 360, Mark::kStone, 5},  {440, 440, Mark::kGlass, 6}, {160, 400, Mark::kPainting, 7},
      {40, 120, Mark::kGas, 8},    {80, 120, Mark::kSpikes, 9}, {120, 40, Mark::kFire, 10},  {80, 440, Mark::kSleep, 11},
      {400, 440, Mark::kArrow, 4}, {400, 360, Mark::kThunder, 2}, {440, 360, Mark::kEye, 5},  {440, 400, Mark::kCross, 6},
      {240, 400, Mark::kHole, 7},  {560, 400, Mark::kPainting, 8}, {360, 640, Mark::kBall, 9}, {520, 80, Mark::kWarp, 10},
      {440, 80, Mark::kSign, 0},   {440, 120, Mark::kStatue, 1}, {480, 400, Mark::kBarrel, 2}, {400, 320, Mark::kChest, 3},
      {360, 40, Mark::kSpikes, 4}, {600, 0, Mark::kPillar, 5},  {640, 0, Mark::kPillar, 6},  {320, 440, Mark::kSlip, 7},
      {240, 440, Mark::kCross, 8}, {200, 440, Mark::kCross, 9}, {160, 440, Mark::kGlass, 10}, {120, 440, Mark::kMine, 11},
      {0, 440, Mark::kNet, 0},     {40, 440, Mark::kMagnet, 1}, {240, 160, Mark::kHole, 2},  {160, 80, Mark::kSpikes, 3},
      {360, 0, Mark::kSpikes, 5},  {80, 40, Mark::kSign, 6},    {160, 0, Mark::kStatue, 7},  {0, 400, Mark::kHole, 8},
  };
  for (const TrapCell& c : kCells) DrawTrapPicture(img, c.x, c.y, c.mark, c.variant);
  // Kind 2 firing: an 80 by 80 volley of arrows.
  for (int k = 0; k < 4; ++k) DrawProjectile(img, 240 + (k % 2) * 40, 80 + (k / 2) * 40, 4, k, MakeRgb(230, 230, 240));
  // Kind 6 firing: flames 80 by 40 growing over three pictures.
  for (int s = 0; s < 3; ++s) {
    int bx = 40 + 80 * s;
    for (int k = 0; k <= s; ++k) DrawProjectile(img, bx + k * 20 - (s == 0 ? 0 : 0), 200, 3, k + s, MakeRgb(250, 120, 40));
  }
  // The self-shot pose and trap kind 79: a spinning ball of energy.
  const int animX[6] = {480, 480, 520, 520, 560, 560}, animY[6] = {200, 240, 200, 240, 200, 240};
  for (int k = 0; k < 6; ++k) DrawSpark(img, animX[k], animY[k], k % 3, MakeRgb(120, 200, 255));
  // The one-hit shield over the hero.
  DrawRing(img, 440, 200, 40, 40, 0, MakeRgb(120, 220, 255));
  // The discard hole of the storage room, opening (also trap kind 99 firing).
  for (int k = 1; k < 4; ++k) {
    Image c = MakeImage(40, 40);
    FillEllipse(c, 20, 24, 5 + 3 * k, 3 + 2 * k, MakeRgb(20, 15, 15));
    FrameEllipse(c, 20, 24, 5 + 3 * k, 3 + 2 * k, MakeRgb(110, 80, 50), 2);
    Blit(img, 40 * k, 400, c, 0, 0, 40, 40);
  }
  FillOverlayCells(img, 14);
  return img;
}

Image BuildEffectSheet64() {
  // 1280 wide: the aura strips and the blast strip run to x 1280.
  Image img = MakeImage(1280, 1088);
  for (int f = 0; f < 8; ++f) {
    DrawBurst(img, 64 * f, 832, 2, f, MakeRgb(255, 140, 40));
    DrawBurst(img, 64 * f, 896, 1, f, MakeRgb(255, 200, 60));
    DrawBurst(img, 64 * f, 960, 0, f, MakeRgb(255, 250, 160));
    DrawBurst(img, 64 * f, 704, 1, f, MakeRgb(120, 200, 255));        // shot 698
    DrawBurst(img, 512 + 64 * f, 704, 0, f, MakeRgb(250, 250, 250));  // impact of shots 400 and 407
    DrawBurst(img, 64 * f, 768, 0, f, MakeRgb(160, 255, 120));        // impact of shot 401
  }
  for (int f = 0; f < 5; ++f) DrawRing(img, 512 + 64 * f, 768, 64, 64, f, MakeRgb(200, 120, 255));  // kind 21
  for (int f = 0; f < 4; ++f) {  // the aura of strong monsters of dungeon 5
    Image c = MakeImage(64, 64);
    for (int k = 0; k < 6; ++k) {
      double a = k * 1.047 + f * 0.26;
      FillEllipse(c, 32 + 22 * std::cos(a), 36 + 18 * std::sin(a), 3, 5, MakeRgb(200, 60, 220));
    }
    FrameEllipse(c, 32, 36, 24, 20, MakeRgb(150, 40, 180), 1.5);
    Blit(img, 64 * f, 1024, c, 0, 0, 64, 64);
  }
  FillOverlayCells(img, 35);
  return img;
}

Image BuildSystemSheet() {
  Image img = MakeImage(800, 1200);
  // Cursor: a pointing hand, 25 by 20 at (70, 50).
  FillPolygon(img, {{70, 52}, {86, 60}, {70, 68}}, MakeRgb(255, 250, 230));
  FillRect(img, 84, 57, 10, 6, MakeRgb(255, 250, 230));
  OutlineRegion(img, 68, 48, 30, 24, MakeRgb(120, 90, 40));
  // Curse marks, 10 by 10.
  for (int k = 0; k < 2; ++k) {
    int my = 50 + 30 * k;
    FillEllipse(img, 45, my + 5, 4.5, 4.5, k ? MakeRgb(150, 40, 180) : MakeRgb(200, 30, 40));
    DrawLine(img, 42, my + 2, 48, my + 8, kWhite, 1);
  }
  // The death banner, 230 by 40 at (40, 0).
  FillRect(img, 40, 2, 230, 36, MakeRgb(90, 10, 20));
  FrameRect(img, 40, 2, 230, 36, MakeRgb(230, 190, 80), 2);
  DrawTextCentered(img, 40, 2, 230, 36, u8"力尽きた…", 22, MakeRgb(255, 240, 230), kNearBlack);
  // The black area: visible black, so it draws with or without the key.
  FillRect(img, 400, 350, 340, 340, kNearBlack);
  // The summoning pulse, 340 by 340 at (0, 800).
  FillRect(img, 0, 800, 340, 340, MakeRgb(30, 6, 50));
  for (int r = 170; r > 0; r -= 17) {
    FillEllipse(img, 170, 970, r, r, (r / 17) % 2 ? MakeRgb(140, 30, 180) : MakeRgb(60, 10, 90));
  }
  // The hub column, 40 by 200 at (760, 1000): a pillar of light.
  for (int k = 0; k < 40; ++k) {
    double t = std::fabs(k - 19.5) / 20.0;
    FillRect(img, 760 + k, 1000, 1, 200, Mix(MakeRgb(255, 255, 220), MakeRgb(120, 180, 255), t));
  }
  // The warning blots, 80 by 80 at (400, 1040), (400, 1120) and (480, 1040):
  // splashes of dark ink with a few drops, thrown over the whole screen in
  // the tense moments of the story and by the painting traps.
  for (auto [bx, by, seed] : {std::tuple{400, 1040, 1u}, {400, 1120, 2u}, {480, 1040, 3u}}) {
    Noise n{HashInts(seed, 1040)};
    std::vector<Point> edge;
    for (int k = 0; k < 22; ++k) {
      const double a = k * 2 * 3.14159265 / 22;
      const double r = k % 2 ? NoiseRange(n, 12, 18) : NoiseRange(n, 20, 34);
      edge.push_back({bx + 40 + r * std::cos(a), by + 40 + r * std::sin(a)});
    }
    FillPolygon(img, edge, MakeRgb(70, 20, 80));
    FillEllipse(img, bx + 40, by + 40, 14, 13, MakeRgb(45, 10, 55));
    for (int d = 0; d < 4; ++d) {
      const double a = NoiseRange(n, 0, 359) * 3.14159265 / 180;
      const double r = NoiseRange(n, 30, 37);
      FillEllipse(img, bx + 40 + r * std::cos(a), by + 40 + r * std::sin(a), 2.5, 2.5, MakeRgb(70, 20, 80));
    }
    OutlineRegion(img, bx, by, 80, 80, MakeRgb(170, 120, 190));
  }
  FillOverlayCells(img, 8);
  return img;
}

Image BuildLightMask() {
  Image img = MakeImage(340, 340);
  FillEllipse(img, 180, 180, 60, 60, kWhite);
  return img;
}

namespace {

// The attacking-flag and blink pictures (x 960 to 1279 of an attack sheet):
// the monster facing down, flickering out and back in.
void DrawActingFrames(Image& img, const MonsterLook& look) {
  for (int a = 1; a <= 8; ++a) {
    Image c = MakeImage(40, 40);
    DrawMonster(c, 0, 0, look, 2, a % 3, false, false);
    int keep = a <= 4 ? 5 - a : a - 4;  // every keep-th row is kept: thin, then whole again
    for (int y = 0; y < 40; ++y)
      if (keep > 1 && y % keep != 0) FillRect(c, 0, y, 40, 1, kKey);
    FillRect(c, 30, 4 + (a % 3) * 3, 5, 1, MakeRgb(255, 255, 200));
    FillRect(c, 32, 2 + (a % 3) * 3, 1, 5, MakeRgb(255, 255, 200));
    Blit(img, 920 + 40 * a, 0, c, 0, 0, 40, 40);
  }
}

}  // namespace

Image BuildMonsterWalkSheet(int kind) {
  Image img = MakeImage(1280, 40);
  MonsterLook look = LookOfMonsterKind(kind);
  for (int b = 0; b < 8; ++b) {
    int facing = kFacingsByBlock[b];
    for (int s = 0; s < 3; ++s) DrawMonster(img, 120 * b + 40 * s, 0, look, facing, s, false, false);
    DrawMonster(img, 960 + 40 * b, 0, look, facing, 0, false, true);
  }
  return img;
}

Image BuildMonsterAttackSheet(int kind) {
  // Kind 28, the wish granter, bows on a row of its own at y 1120.
  Image img = MakeImage(1280, kind == 28 ? 1160 : 40);
  MonsterLook look = LookOfMonsterKind(kind);
  if (kind == 28)
    for (int s = 0; s < 3; ++s) DrawMonster(img, 40 * s, 1120, look, 2, s, true, false);
  for (int b = 0; b < 8; ++b) {
    int facing = kFacingsByBlock[b];
    for (int s = 0; s < 3; ++s) DrawMonster(img, 120 * b + 40 * s, 0, look, facing, s, true, false);
  }
  if (kind == 136) {
    // Kind 136 shows a hurt picture per facing here while it acts.
    for (int b = 0; b < 8; ++b) DrawMonster(img, 960 + 40 * b, 0, look, kFacingsByBlock[b], 1, true, true);
  } else {
    DrawActingFrames(img, look);
  }
  return img;
}

Image BuildStandExSheet() {
  Image img = MakeImage(960, 40);
  for (int b = 0; b < 8; ++b)
    for (int s = 0; s < 3; ++s) DrawSpirit(img, 120 * b + 40 * s, 0, 31, kFacingsByBlock[b], s);
  return img;
}

Image BuildBigFigureSheet() {
  Image img = MakeImage(1200, 80);
  const int groups[5] = {2, 4, 8, 1, 7};
  for (int g = 0; g < 5; ++g) {
    for (int s = 0; s < 3; ++s) {
      Image small = MakeImage(40, 40);
      DrawSpirit(small, 0, 0, 17, groups[g], s);
      Image big = ScaleNearest(small, 80, 80);
      Blit(img, 240 * g + 80 * s, 0, big, 0, 0, 80, 80);
    }
  }
  return img;
}

}  // namespace standin
