// The alternative drawer (selector 2) and the single fading cell (selector 3).
#include <cmath>

#include "effects/action_overlays.h"
#include "stage/effects_state.h"
#include "effects/overlay_rows.h"
#include "floors/floor_grid.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

using namespace fx;

constexpr double kPi = 3.14159265358979323846;

// Order 1: the iron ball. v = 100 x d + s: the chain's end at the point of
// keypad direction d round the hero; from s 2 the ball swinging down that
// column, from s 21 also down the middle.
Flow IronBall(int v, Frame&) {
  const int d = v / 100;
  const int s = v % 100;
  if (d < 1 || d > 9 || d == 5) return Flow::kGoOn;
  const int dx = DirDx(d);
  const int dy = DirDy(d);
  const int handle = ImageHandle(Slot(34));
  DrawCell(handle, 680, 1320, 40, 40, 160 + 40 * dx, 170 + 40 * dy);
  if (s > 1) DrawCell(handle, 1000, 1320, 40, 40, 150 + 40 * dx, 10 * s + 170 + 40 * dy);
  if (s > 20) DrawCell(handle, 1000, 1320, 40, 40, 160, 10 * s - 200);
  return Flow::kGoOn;
}

// Order 7: the guard glow travels n pixels from the hero tile along his
// facing, wobbling sideways; a value above 1000 asks for the second cell and
// is written back less 1000.
Flow GuardGlow(int, Frame&) {
  int left = 1000;
  if (gEffectState.guardFxStep > 1000) {
    gEffectState.guardFxStep -= 1000;
    left = 1040;
  }
  const int n = gEffectState.guardFxStep;
  const double t = 5.0 * n * kPi / 180.0;
  const int S = static_cast<int>(-10.0 * std::sin(t));
  const int s = static_cast<int>(10.0 * std::sin(t));
  const int C = static_cast<int>(10.0 * std::cos(t));
  const int K = static_cast<int>(-10.0 * std::cos(t));
  Point at{0, 0};
  switch (gHeroState.heroFacing) {
    case 2: at = {160 - S, 150 + n}; break;
    case 8: at = {160 - S, 150 - n}; break;
    case 6: at = {160 + n, 150 - S}; break;
    case 4: at = {160 - n, 150 - S}; break;
    case 1: at = {160 - C - n, 150 + n - S}; break;
    case 7: at = {160 - C - n, 150 - s - n}; break;
    case 9: at = {160 + n - K, 150 - s - n}; break;
    case 3: at = {160 + n - K, 150 + n - S}; break;
    default: break;
  }
  DrawCell(ImageHandle(Slot(11)), left, 2600, 40, 40, at.x, at.y);
  return Flow::kGoOn;
}

// Order 8, from v 30: the ridden monster sinks into the glow.
Flow RideSink(int v, Frame&) {
  const int h = 100 - 2 * v;
  if (v >= 30 && h > 0) DrawCell(SpriteHandle(gEffectState.rideFxKind, false), 40, 0, 40, h, 160, 2 * v + 65);
  return Flow::kGoOn;
}

// Order 10: a page of size gEffectState.pageFxX (kind gEffectState.pageFxY) stretched over a square
// round the hero: kind 187's picture up to v 10, then the page of the kind.
Flow PageSquare(int v, Frame&) {
  const int k = gEffectState.pageFxX;
  int handle = 0;
  int left = 0, top = 0;
  if (v <= 10) {
    handle = SpriteHandle(187, true);
    left = 960;
  } else {
    static constexpr Point kPages[3] = {{1320, 240}, {1200, 80}, {1280, 160}};
    if (gEffectState.pageFxY < 0 || gEffectState.pageFxY > 2) return Flow::kGoOn;
    handle = ImageHandle(Slot(3));
    left = kPages[gEffectState.pageFxY].x;
    top = kPages[gEffectState.pageFxY].y;
  }
  if (handle == 0) return Flow::kGoOn;
  DrawRectExtendGraph(160 - 10 * k, 150 - 10 * k, 160 + 10 * k, 150 + 10 * k, left, top, 40, 40, handle, 1);
  return Flow::kGoOn;
}

// Order 18: the ageing ring. At v 1 its four points start on the attacker's
// cell; up to v 9 they fly out along the diagonals, faster each frame, then
// home in on (160, 145), which they reach at v 29.
Flow AgingRing(int v, Frame&) {
  Point start;
  if (!MonsterPoint(gEffectState.fxMonsterSlot, &start)) return Flow::kGoOn;
  const int handle = SpriteHandle(167, true);
  for (int i = 0; i < kAgingRingPoints; ++i) {
    int& x = gEffectState.agingRingX[i];
    int& y = gEffectState.agingRingY[i];
    if (v == 1) {
      x = start.x;
      y = start.y;
    }
    if (v <= 9) {
      const double theta = (0.5 * i + 0.25) * kPi;
      x += static_cast<int>(std::cos(theta) * v);
      y += static_cast<int>(std::sin(theta) * v);
      DrawCell(handle, 1080, 0, 40, 40, x, y);
    } else {
      const int divisor = 30 - v < 1 ? 1 : 30 - v;
      x += (160 - x) / divisor;
      y += (145 - y) / divisor;
      DrawCell(handle, 1120, 0, 40, 40, x, y);
    }
  }
  return Flow::kGoOn;
}

// Order 2, 9: glows whose alpha rises with the value.
constexpr Draw kGlass[] = {Cell(Slot(11), 1080, 640).At(140, 100).AlphaRamp(25)};
constexpr Draw kLullaby[] = {Cell(Slot(11), 1040, 640).At(160, 110).AlphaRamp(10)};
// Order 3: the hole's strip on the target cell, 10 pixels lower.
constexpr Draw kHole[] = {Cell(Slot(14), 600, 40).At(AtTarget, 0, 10).Strip(40)};
// Order 4: the shrinking monster's strip on its cell, 10 pixels lower.
constexpr Draw kShrink[] = {Cell(Slot(9), 400, 0).At(AtCurrentMonster, 0, 10).Strip(40)};
// Order 5: eight darts flying into the hero tile, each for 16 values.
constexpr Draw kDarts[] = {
    Cell(Slot(34), 400, 400).At(160, 480).Fly(0, -20).On(1, 15),
    Cell(Slot(34), 360, 400).At(520, 160).Fly(-20, 0).On(3, 18),
    Cell(Slot(34), 520, 400).At(580, 580).Fly(-20, -20).On(6, 21),
    Cell(Slot(34), 440, 400).At(-440, 160).Fly(20, 0).On(15, 30),
    Cell(Slot(34), 320, 400).At(160, -500).Fly(0, 20).On(18, 33),
    Cell(Slot(34), 600, 400).At(-580, 900).Fly(20, -20).On(22, 37),
    Cell(Slot(34), 560, 400).At(-580, -580).Fly(20, 20).On(22, 37),
    Cell(Slot(34), 480, 400).At(900, -580).Fly(-20, 20).On(22, 37),
};
// Order 6: a tint over the whole screen.
constexpr Draw kBarrierTint[] = {Cell(Slot(14), 0, 440).At(0, 0).Stretch(340, 340).Alpha(100)};
// Order 8: the glow the ridden monster sinks into.
constexpr Draw kRideGlow[] = {Cell(Slot(11), 1200, 320).At(AtHero, 0, 0).AlphaRamp(5).On(1, 29),
                              Cell(Slot(11), 1200, 320).At(AtHero, 0, 0).Alpha(150).From(30)};
// Order 11: the synthesis glow of the DISC figure sheet.
constexpr Draw kSynthesis[] = {Cell(StarSheet(), 0, 2440).At(170, 150).Alpha(100).On(10),
                               Cell(StarSheet(), 0, 2440).At(170, 150).On(11),
                               Cell(StarSheet(), 40, 2440).At(170, 150).On(12),
                               Cell(StarSheet(), 80, 2440).At(170, 150).On(13, 24),
                               Cell(StarSheet(), 80, 2440).At(170, 150).Alpha(100).On(26, 27),
                               Cell(StarSheet(), 80, 2440).At(170, 150).Alpha(50).On(28, 29)};
// Order 12: the signboard.
constexpr Draw kSignboard[] = {Cell(Slot(3), 1160, 1200).At(AtHero, 0, 0).On(2),
                               Cell(Slot(9), 120, 0).At(160, 180)};
// Order 13: the stairs picture, 2 pixels lower on odd values, fading out.
constexpr uint8_t kStairsFade[] = {200, 150, 100, 60, 30};
constexpr Draw kStairs[] = {Cell(Slot(17), 320, 1080, 150, 120).At(200, 30).Shake(0, 2).Fade(16, kStairsFade)};
// Order 14: a face picture stretched over the left of the screen.
constexpr Draw kFaceChart[] = {Cell(Slot(3), 880, 1280).At(0, 80).Strip(40).Stretch(160, 160)};
// Orders 15, 16: the resolve and whisper glows, fading in.
constexpr uint8_t kGlowFadeIn[] = {30, 60, 100, 150, 200};
constexpr Draw kResolve[] = {Cell(Slot(11), 1240, 160).At(140, 50).Stretch(80, 80).Fade(1, kGlowFadeIn, true)};
constexpr Draw kWhisper[] = {Cell(StarSheet(), 1000, 600).At(155, 150).Fade(1, kGlowFadeIn, true),
                             Cell(StarSheet(), 1120, 600).At(180, 110).Fade(1, kGlowFadeIn, true).From(6)};
// Order 17: the black painting's figure.
constexpr Draw kBoulder[] = {Cell(Slot(14), 400, 640).At(160, 110).Strip(40)};
// Order 19: the iron ball falls onto the hero, then breaks into eight pieces.
constexpr Draw kRoller[] = {
    Cell(Slot(9), 440, 160).At(160, -10).Fly(0, 10).On(1, 10),
    Cell(Slot(9), 440, 160).At(160, 90).From(11),
    Cell(Slot(34), 320, 600).At(170, -145).Fly(0, 24).From(11),
    Cell(Slot(34), 360, 600).At(240, 95).Fly(-8, 0).From(11),
    Cell(Slot(34), 400, 600).At(150, 215).Fly(0, -12).From(11),
    Cell(Slot(34), 440, 600).At(60, 95).Fly(10, 0).From(11),
    Cell(Slot(34), 480, 600).At(360, -105).Fly(-20, 20).From(11),
    Cell(Slot(34), 520, 600).At(240, 175).Fly(-8, -8).From(11),
    Cell(Slot(34), 560, 600).At(40, -25).Fly(12, 12).From(11),
    Cell(Slot(34), 600, 600).At(80, 175).Fly(8, -8).From(11),
};
// Order 20: the warning blots, their last alpha held on.
constexpr Draw kSplash[] = {SplashBlotEntry(0, kEveryValue), SplashBlotEntry(1, kEveryValue),
                            SplashBlotEntry(2, kEveryValue), SplashBlotEntry(3, kEveryValue),
                            SplashBlotEntry(4, kEveryValue), SplashBlotEntry(5, kEveryValue)};

constexpr Row kAltRows[] = {
    {1, gEffectState.ironBallFxStep, {}, IronBall},
    {2, gEffectState.glassFxStep, kGlass},
    {3, gEffectState.holeFxStep, kHole},
    {4, gEffectState.shrinkFxShown, kShrink},
    {5, gEffectState.barrierFxStep, kDarts},
    {6, gEffectState.barrierFxX, kBarrierTint},
    {7, gEffectState.guardFxStep, {}, GuardGlow},
    {8, gEffectState.rideFxStep, kRideGlow, RideSink},
    {9, gEffectState.lullabyFxStep, kLullaby},
    {10, gEffectState.pageFxStep, {}, PageSquare},
    {11, gEffectState.synthesisFxStep, kSynthesis},
    {12, gEffectState.signboardFxStep, kSignboard},
    {13, gEffectState.stairsFxStep, kStairs},
    {14, gEffectState.faceChartFxStep, kFaceChart},
    {15, gEffectState.resolveFxStep, kResolve},
    {16, gEffectState.whisperFxStep, kWhisper},
    {17, gEffectState.boulderFxStep, kBoulder},
    {18, gEffectState.agingFxStep, {}, AgingRing},
    {19, gEffectState.rollerFxStep, kRoller},
    {20, gEffectState.splashFxStep, kSplash},
};

// The fade drawer's alpha by step.
constexpr int kFadeAlpha[10] = {10, 20, 30, 50, 70, 100, 150, 255, 0, 0};

}  // namespace

std::span<const fx::Row> AltOverlayRows() { return kAltRows; }

void DrawActionEffectsAlt() {
  Frame frame{{gEffectState.fxPointX, gEffectState.fxPointY}};
  RunRows(kAltRows, frame);
}

void DrawActionEffectFade() {
  if (gEffectState.fxCellStep < 0 || gEffectState.fxCellStep > 9) return;
  const int handle = gEffectState.fxCellSheet >= 0 && gEffectState.fxCellSheet < kImageSlots ? gResourceState.images[gEffectState.fxCellSheet] : 0;
  DrawCell(handle, gEffectState.fxPointX, gEffectState.fxPointY, 40, 40, gEffectState.fxCellX, gEffectState.fxCellY, kFadeAlpha[gEffectState.fxCellStep]);
}
