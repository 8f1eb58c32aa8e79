// Effect rows 107..161.
#include "effects/effect_rows_last.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "audio/music.h"
#include "effects/effect_rows.h"
#include "stage/effects_state.h"
#include "floors/floors_state.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/hero_sprite.h"
#include "render/map_objects.h"
#include "stage/render_state.h"

namespace {

using namespace fx;

// The hero lifted by gRenderState.heroLiftPx: (0, R).
bool AtRise(const Frame&, Point* at) {
  *at = {0, gRenderState.heroLiftPx};
  return true;
}

// Rows 107..110: the pictures of PlayMonsterEffectB..E on the target cell.
constexpr Draw kMonsterFxRowB[] = {Cell(Slot(3), 640, 480).At(AtTarget, 0, 0).Strip(40, 2).On(1, 4),
                                   Cell(Slot(3), 720, 480).At(AtTarget, 0, 0).On(5, 8)};
constexpr Draw kMonsterFxRowC[] = {Cell(Slot(3), 840, 320).At(AtTarget, 0, 0).Strip(40, 1, 3).On(1, 9)};
constexpr Draw kMonsterFxRowD[] = {Cell(Slot(3), 720, 320).At(AtTarget, 0, 0).Strip(40, 1, 3).On(1, 9)};
// A light column falling on the cell, 40 by 280 cells of slot 8.
constexpr Draw kMonsterFxRowE[] = {Cell(Slot(8), 0, 480, 40, 280).At(AtTarget, 0, -240).Strip(40).On(1, 3),
                                   Cell(Slot(8), 0, 480, 40, 280).At(AtTarget, 0, -240).On(4),
                                   Cell(Slot(8), 40, 480, 40, 280).At(AtTarget, 0, -240).Alpha(150).On(5),
                                   Cell(Slot(8), 80, 480, 40, 280).At(AtTarget, 0, -240).Alpha(50).On(6)};

// Row 111: the fishing line taking a bag item (variant 0) or the hero
// himself (variant 1), lifted with gRenderState.heroLiftPx.
Flow FishLine(int v, Frame&) {
  const int line = ImageHandle(Slot(14));
  const int r = gRenderState.heroLiftPx;
  if (gEffectState.flyOffVariant == 1) {
    if (v == 1) {
      DrawCell(line, 400, 0, 40, 200, 170, 0);
    } else {
      DrawCell(ImageHandle(Slot(3)), 960, 0, 40, 40, 160, r + 10);
      DrawCell(line, 400, 0, 40, 200, 170, r - 150);
    }
    return Flow::kGoOn;
  }
  if (gEffectState.flyOffVariant != 0) return Flow::kGoOn;
  const Point icon = v == 1 ? Point{160, 150} : Point{160, r - 10};
  if (gEffectState.fishTrapSlot >= 1 && gEffectState.fishTrapSlot <= kBagCapacity) {
    const ItemRecord& item = gItemState.inventory[gEffectState.fishTrapSlot];
    gItemState.selItemKind = item.kind;
    gItemState.selItemStar = item.star;
    DrawItemIcon(item.kind, icon.x, icon.y);
  }
  DrawCell(line, 400, 0, 40, 200, 160, v == 1 ? 0 : r - 160);
  return Flow::kGoOn;
}

// Row 112: the self-shot charge round the hero while its turns last: a
// cycling cell and the shot's picture by its step, both at half size on a
// shrunk hero.
Flow SelfShot(int, Frame&) {
  const int k = gHeroState.selfShotFxStep;
  if (k <= 0) return Flow::kGoOn;
  static constexpr Point kCycle[6] = {{480, 200}, {480, 240}, {520, 200}, {520, 240}, {560, 200}, {560, 240}};
  const Point& c = kCycle[k % 6];
  const int objects = ImageHandle(Slot(14));
  const bool shrunk = gHeroState.heroShrunk != 0;
  if (!shrunk) {
    DrawCell(objects, c.x, c.y, 40, 40, 160, 160);
  } else if (objects != 0) {
    DrawRectExtendGraph(170, 160, 190, 180, c.x, c.y, 40, 40, objects, 1);
  }
  if (k >= 20) return Flow::kGoOn;
  const int left = k == 1 ? 640 : k == 2 ? 680 : k <= 5 ? 720 : k <= 8 ? 760 : k <= 13 ? 800 : 840;
  const int dy = k == 1 ? 0 : k == 2 ? 5 : 10;  // below 150
  const int sheet = ImageHandle(Slot(3));
  if (!shrunk) {
    DrawCell(sheet, left, 1280, 40, 40, 160, 150 + dy);
  } else if (sheet != 0) {
    const int y = k == 1 ? 160 : k == 2 ? 162 : 165;
    DrawRectExtendGraph(170, y, 190, y + 20, left, 1280, 40, 40, sheet, 1);
  }
  return Flow::kGoOn;
}

// Row 113: the rope, shorter every two values, and from value 4 the hero
// hanging on it.
Flow Rope(int v, Frame&) {
  const int handle = ImageHandle(Slot(14));
  const int pieces = v <= 5 ? 4 : v <= 7 ? 3 : v <= 9 ? 2 : v <= 11 ? 1 : 0;
  for (int i = 0; i < pieces; ++i) DrawCell(handle, 40, 480, 40, 40, 160, 40 * i);
  const int hang = 180 - gRenderState.heroLiftPx;
  if (v >= 4 && hang >= 0 && hang <= 200) DrawCell(handle, 0, 480, 40, hang, 160, gRenderState.heroLiftPx);
  return Flow::kGoOn;
}

// Row 114: the flattening on the target cell.
constexpr Draw kKnockBackShownRow[] = {
    Cell(Slot(14), 80, 640).At(AtTarget, 0, 0).Strip(40).On(1, 4),
    Cell(Slot(14), 200, 640).At(AtTarget, 0, 0).On(5, 7),
    Cell(Slot(14), 240, 640).At(AtTarget, 0, 0).On(8, 11),
    Cell(Slot(14), 280, 640).At(AtTarget, 0, 0).On(12),
    Cell(Slot(14), 280, 639).At(AtTarget, 0, 0).On(13),
    Cell(Slot(14), 280, 640).At(AtTarget, 0, 0).On(14),
    Cell(Slot(14), 280, 639).At(AtTarget, 0, 0).On(15),
    Cell(Slot(14), 280, 640).At(AtTarget, 0, 0).Alpha(100).On(16, 18),
    Cell(Slot(14), 280, 640).At(AtTarget, 0, 0).Alpha(50).From(19)};

// Row 115: the hit from below on the target cell.
constexpr Draw kHoleRow[] = {Cell(Slot(14), 40, 80).At(AtTarget, 0, 0).Strip(40).On(1, 3),
                             Cell(Slot(14), 119, 80).At(AtTarget, 0, 0).Shake(0, 0, 1).On(4, 6),
                             Cell(Slot(14), 120, 80).At(AtTarget, 0, 0).Alpha(100).On(7),
                             Cell(Slot(14), 120, 80).At(AtTarget, 0, 0).Alpha(50).From(8)};

// Row 116: the sand figure on the target cell.
constexpr Draw kSandFigureRow[] = {Cell(Slot(14), 480, 120).At(AtTarget, 0, 0).Strip(40).On(1, 3),
                                   Cell(Slot(14), 559, 120).At(AtTarget, 0, 0).Shake(0, 0, 1).On(4, 6),
                                   Cell(Slot(14), 440, 160).At(AtTarget, 0, 0).Strip(40).On(7, 10)};

// Rows 117, 118: the boulder and the road roller coming down on the hero,
// their sound in every frame of value 4.
constexpr Draw kBoulderRow[] = {Cell(Slot(14), 200, 0, 80, 80).At(140, -10).Fly(0, 40).On(1, 3),
                                Cell(Slot(14), 200, 0, 80, 80).At(140, 130).Shake(0, -5).On(4, 8),
                                Cell(Slot(14), 280, 0, 80, 80).At(140, 130).On(9, 10),
                                Cell(Slot(14), 280, 0, 80, 80).At(140, 130).On(12, 13)};
constexpr Draw kRollerRow[] = {Cell(Slot(14), 240, 240, 160, 160).At(100, 0).On(1),
                               Cell(Slot(14), 240, 240, 160, 160).At(100, 30).On(2),
                               Cell(Slot(14), 240, 240, 160, 160).At(100, 50).On(3),
                               Cell(Slot(14), 240, 240, 160, 160).At(100, 75).On(4),
                               Cell(Slot(14), 240, 240, 160, 160).At(100, 75).Shake(0, -5).On(5, 8),
                               Cell(Slot(14), 240, 240, 160, 160).At(100, 70).On(9, 10),
                               Cell(Slot(14), 240, 240, 160, 160).At(100, 70).On(12, 13)};
Flow BoulderSound(int v, Frame&) {
  if (v == 4) PlaySoundEffect(137);
  return Flow::kGoOn;
}
Flow RollerSound(int v, Frame&) {
  if (v == 4) PlaySoundEffect(138);
  return Flow::kGoOn;
}

// Row 119: the eyelid sweep across the hero, out and back, also turned by a
// quarter turn while he snipes.
Flow EyelidSweep(int v, Frame&) {
  static constexpr int kOut[5] = {310, 240, 160, 80, 0};
  int left = 0, x = 0, y = 0, centre = 0;
  if (v >= 1 && v <= 5) {
    left = 80, x = kOut[v - 1], y = 150, centre = 170;
  } else if (v >= 7 && v <= 11) {
    left = 160, x = kOut[11 - v], y = 170, centre = 180;
  } else {
    return Flow::kGoOn;
  }
  const int handle = ImageHandle(Slot(14));
  DrawCell(handle, left, 240, 80, 40, x, y);
  if (gEffectState.snipePose == 1 && handle != 0)
    DrawRectRotaGraph(centre, x, left, 240, 80, 40, 1.0, std::numbers::pi / 2, handle, 1);
  return Flow::kGoOn;
}

// Row 120: the landmine under the hero.
constexpr Draw kLandmineRow[] = {Cell(Slot(14), 80, 320).At(AtHero, 0, 0).Strip(40, 2).On(1, 6)};

// Row 121: the glass shards, then fading.
constexpr uint8_t kGlassFade[] = {200, 150, 100, 50};
constexpr Draw kGlassRow[] = {Cell(Slot(14), 320, 400).At(160, 160).On(1),
                              Cell(Slot(14), 360, 400).At(160, 160).Shake(0, 0, -1).On(2, 4),
                              Cell(Slot(14), 359, 400).At(160, 160).On(5, 10),
                              Cell(Slot(14), 360, 400).At(160, 160).Fade(11, kGlassFade, true).From(11)};

// Rows 122, 123: a thing shooting up onto the hero and bouncing.
constexpr std::array<Draw, 3> RiseOntoHero(Image image, int left, int top) {
  const Draw d = Cell(image, left, top);
  return {d.At(160, 320).Fly(0, -40).On(1, 4), d.At(160, 160).Shake(0, 5).On(5, 7), d.At(160, 160).From(8)};
}
constexpr auto kThornRow = RiseOntoHero(Slot(14), 200, 80);
constexpr auto kWeakenDiscRow = RiseOntoHero(Slot(34), 400, 1200);

// Row 124: the book opening, then the page bobbing.
constexpr uint8_t kBookIn[] = {10, 50, 80, 120, 150, 200};
constexpr uint8_t kBookOut[] = {150, 80, 10};
constexpr Draw kBookRow[] = {Cell(Slot(14), 160, 120, 80, 80).At(140, 120).Fade(1, kBookIn).On(1, 6),
                             Cell(Slot(14), 160, 120, 80, 80).At(140, 120).On(7, 15),
                             Cell(Slot(14), 160, 120, 80, 80).At(140, 120).Fade(16, kBookOut).On(16, 18),
                             Cell(Slot(14), 160, 280).At(160, 120).Shake(0, -3).On(21, 26)};

// Row 125: the pitfall opening under the hero, who is hidden from value 15.
constexpr Draw kPitfallRow[] = {Cell(Slot(14), 280, 200).At(160, 160).Strip(40).On(5, 7),
                                Cell(Slot(14), 360, 200).At(160, 160).On(8, 13),
                                Cell(Slot(14), 400, 200).At(160, 160).On(15, 16)};
Flow PitfallHides(int v, Frame&) {
  if (v == 15 || v == 16) gHeroState.heroHidden = 1;
  return Flow::kGoOn;
}

// Row 126: kind 3's sprite flying over the hole, fading out at the end.
Flow FlyOver(int v, Frame&) {
  if (v < 1 || v > 24) return Flow::kGoOn;
  const int step = (v - 1) % 3;
  const int alpha = v == 22 ? 150 : v == 23 ? 100 : v == 24 ? 50 : -1;
  DrawCell(SpriteHandle(3, false), 80 - 40 * step, step, 40, 30, 160, 130, alpha);
  return Flow::kGoOn;
}

// Rows 127..131: the fire blast of the DISC.
constexpr uint8_t kFireBlastIn[] = {50, 100, 200};
constexpr Draw kFireBlastRow[] = {Cell(Slot(34), 0, 440).At(160, 130).Fade(1, kFireBlastIn)};
constexpr uint8_t kFireHoleFade[] = {200, 100, 50};
constexpr Draw kFireHoleRow[] = {Cell(Slot(14), 440, 280, 40, 80).At(AtTarget, 0, -40).Strip(40).On(1, 4),
                                 Cell(Slot(14), 560, 280, 40, 80).At(AtTarget, 0, -40).Fade(6, kFireHoleFade).On(5, 8)};
constexpr Draw kFireBlastRowB[] = {Cell(Slot(14), 480, 360).At(AtTarget, 0, 10).Strip(40, 2).On(1, 6)};
constexpr Draw kFireBlastRowC[] = {Cell(Slot(3), 1040, 880, 120, 160).At(120, 0).On(1),
                                   Cell(Slot(3), 1160, 880, 120, 160).At(120, 0).On(2),
                                   Cell(Slot(3), 1280, 880, 120, 160).At(120, 0).On(7),
                                   Cell(Slot(3), 1400, 880, 120, 160).At(120, 0).On(8)};
constexpr Draw kFireBlastRowD[] = {Cell(Slot(34), 320, 440).At(AtCell<gFloorState.placeX, gFloorState.placeY>, 0, -190).Fly(0, 20)};

// Row 132: the smoke of a summoning on the target cell.
constexpr Draw kSummonRow[] = {Cell(Slot(3), 760, 520).At(AtTarget, 0, -10).Strip(40).On(1, 3),
                               Cell(Slot(3), 800, 520).At(AtTarget, 0, -10).On(4),
                               Cell(Slot(3), 760, 520).At(AtTarget, 0, -10).Strip(40).On(5, 7),
                               Cell(Slot(3), 800, 520).At(AtTarget, 0, -10).On(8),
                               Cell(Slot(3), 760, 520).At(AtTarget, 0, -10).Strip(40).On(9, 11),
                               Cell(Slot(3), 800, 520).At(AtTarget, 0, -10).On(12),
                               Cell(Slot(3), 760, 520).At(AtTarget, 0, -10).On(13),
                               Cell(Slot(3), 800, 520).At(AtTarget, 0, -10).Alpha(150).On(14),
                               Cell(Slot(3), 840, 520).At(AtTarget, 0, -10).Alpha(100).On(15),
                               Cell(Slot(3), 800, 520).At(AtTarget, 0, -10).Alpha(50).On(16)};

// Row 133: a reflection on the target cell, three cells in turn.
constexpr Draw kReflectRow[] = {Cell(Slot(3), 560, 200).At(AtTarget, 0, 0).Strip(40, 1, 3).On(1, 18)};

// Rows 134, 135: the barrier and the iron ball rising to their pixel point.
constexpr Anchor kBarrierPoint = AtPixel<gEffectState.barrierFxX, gEffectState.barrierFxY>;
constexpr Draw kBarrierRow[] = {Cell(Slot(34), 400, 400).At(kBarrierPoint, 0, 320).Fly(0, -20)};
constexpr Draw kIronBallRow[] = {Cell(Slot(34), 400, 1200).At(kBarrierPoint, 0, 320).Fly(0, -20)};

// Row 136: a heal at its pixel point.
constexpr Draw kHealRow[] = {Cell(Slot(3), 800, 600).At(AtPixel<gEffectState.healFxX, gEffectState.healFxY>, 0, -10).Strip(40).On(1, 7),
                             Cell(Slot(3), 1040, 600).At(AtPixel<gEffectState.healFxX, gEffectState.healFxY>, 0, -10).On(8, 13),
                             Cell(Slot(3), 1080, 600).At(AtPixel<gEffectState.healFxX, gEffectState.healFxY>, 0, -10).Shake(0, 0, 40).On(14, 19)};

// Row 137: the picture rising from the caster's cell. With several pulled
// monsters it is still drawn once: further draws would land on the same
// point and show the same picture.
constexpr Draw kPullRow[] = {Cell(Slot(3), 1000, 320).At(AtCell<gEffectState.pullFxCol, gEffectState.pullFxRow>, 0, 10).Fly(0, -20)};

// Row 138: the picture falling on every listed cell.
Flow PullShown(int v, Frame&) {
  const int handle = ImageHandle(Slot(3));
  const int count = std::min<int>(gEffectState.pullCount, kPullCells - 1);
  for (int i = 1; i <= count; ++i) {
    const Point at = CellPoint(gEffectState.pullCells[i].col, gEffectState.pullCells[i].row);
    DrawCell(handle, 1000, 320, 40, 40, at.x, at.y + 20 * v - 190);
  }
  return Flow::kGoOn;
}

// Row 139: the food's icon over the hero and the eating mouth under it (the
// kind is stored as the selected item's; its star mark keeps its value).
constexpr Draw kEatCells[] = {Cell(Slot(3), 680, 680).At(160, 130).Shake(0, 0, -40)};
Flow Eat(int v, Frame& frame) {
  gItemState.selItemKind = gEffectState.eatFxFoodKind;
  DrawItemIcon(gEffectState.eatFxFoodKind, 160, 120);
  for (const Draw& d : kEatCells) DrawEntry(d, v, frame);
  return Flow::kGoOn;
}

// Row 140: the 80 by 80 aura round the hero, fading out.
constexpr uint8_t kGazeFade[] = {80, 50, 20};
constexpr Draw kGazeRow[] = {
    Cell(Slot(3), 1120, 280, 80, 80).At(140, 110).Strip(80, 1, 4).Alpha(130).Fade(8, kGazeFade).On(1, 10)};

// Row 141: an 80 by 80 blast on the explosion's cell.
constexpr Draw kShotBlastRow[] = {
    Cell(Slot(3), 0, 160, 80, 80).At(AtCell<gHeroState.blastX, gHeroState.blastY>, -20, -20).Strip(80, 2).On(1, 14)};

// Rows 142..145: pictures on the lifted hero.
constexpr Draw kRideRow[] = {Cell(StarSheet(), 1120, 1440, 120, 80).At(AtRise, 120, 0).On(1),
                             Cell(StarSheet(), 1000, 1520, 120, 80).At(AtRise, 120, 0).On(2),
                             Cell(StarSheet(), 1120, 1520, 120, 80).At(AtRise, 120, 0).On(3),
                             Cell(StarSheet(), 1000, 1600, 120, 80).At(AtRise, 120, 20).On(4),
                             Cell(StarSheet(), 1120, 1600, 120, 80).At(AtRise, 120, 20).On(5)};
constexpr Draw kSandBlindRow[] = {Cell(Slot(3), 40, 0).At(AtRise, 160, 0),
                                  Cell(StarSheet(), 1000, 1440, 120, 40).At(AtRise, 120, -20)};
constexpr Draw kHeroRiseRow[] = {Cell(Slot(3), 40, 0).At(AtRise, 160, 0)};
constexpr Draw kBounceRow[] = {Cell(Slot(3), 960, 0).At(AtRise, 160, 0).Strip(40, 1, 4).On(1, 8)};

// Row 146: the stomach growing.
constexpr Draw kStomachRow[] = {Cell(Slot(14), 160, 280).At(180, 120).Shake(0, 5).On(1, 7)};

// Row 147: the hero knocked back, drawn 20 pixels against his facing (in a
// 20 by 20 square when shrunk).
Flow KnockHero(int, Frame&) {
  struct Back {
    int facing, left, x, y;
  };
  static constexpr Back kBacks[8] = {{2, 960, 160, 130},  {4, 1000, 180, 150}, {8, 1040, 160, 170},
                                     {6, 1080, 140, 150}, {1, 1120, 180, 130}, {3, 1200, 140, 130},
                                     {7, 1160, 180, 170}, {9, 1240, 140, 170}};
  const int handle = ImageHandle(Slot(3));
  for (const Back& b : kBacks) {
    if (b.facing != gHeroState.heroFacing) continue;
    if (gHeroState.heroShrunk == 0) {
      DrawCell(handle, b.left, 0, 40, 40, b.x, b.y);
    } else if (handle != 0) {
      DrawRectExtendGraph(b.x + 10, b.y + 10, b.x + 30, b.y + 30, b.left, 0, 40, 40, handle, 1);
    }
  }
  return Flow::kGoOn;
}

// Row 148: lines falling on the hero, shaken left.
constexpr Draw kHitLinesRow[] = {Cell(Slot(14), 80, 160).At(159, 160).On(1),
                                 Cell(Slot(14), 120, 160).At(159, 160).On(2),
                                 Cell(Slot(14), 120, 160).At(157, 160).On(3),
                                 Cell(Slot(14), 120, 160).At(159, 160).On(4),
                                 Cell(Slot(14), 120, 160).At(157, 160).On(5, 19),
                                 Cell(Slot(14), 120, 160).At(159, 160).Alpha(100).On(21),
                                 Cell(Slot(14), 120, 160).At(159, 160).Alpha(50).On(22)};

// Rows 149, 150: the mirror on a monster.
constexpr Draw kMirrorRow[] = {Cell(Slot(3), 800, 360).At(AtMonster<gHeroState.targetMonster>, 0, 0).On(22, 34),
                               Cell(Slot(3), 720, 360).At(AtMonster<gHeroState.targetMonster>, 0, 0).Shake(0, 0, 40).On(35, 38),
                               Cell(Slot(3), 840, 360).At(AtMonster<gHeroState.targetMonster>, 0, 0).On(62, 74)};
constexpr Draw kMirrorTrapRow[] = {
    Cell(Slot(3), 800, 360).At(AtMonster<gHeroState.turnLoopMonster>, 0, 0).On(1, 14),
    Cell(Slot(3), 720, 360).At(AtMonster<gHeroState.turnLoopMonster>, 0, 0).Shake(0, 0, 40).On(15, 18),
    Cell(Slot(3), 840, 360).At(AtMonster<gHeroState.turnLoopMonster>, 0, 0).On(40, 74)};

// Row 151: the wish granter (kind 28) standing beside the hero, walking on
// the map's animation tick, then bowing on its second sprite.
constexpr Draw kWishCells[] = {Cell(SpriteB(28), 0, 1120).At(160, 100).On(2, 3),
                               Cell(SpriteB(28), 40, 1120).At(160, 110).On(4),
                               Cell(SpriteB(28), 40, 1120).At(160, 120).On(5),
                               Cell(SpriteB(28), 80, 1120).At(160, 135).Shake(0, -5).On(6, 8),
                               Cell(SpriteB(28), 40, 1120).At(160, 120).On(9),
                               Cell(SpriteB(28), 40, 1120).At(160, 110).On(10)};
Flow WishGranter(int v, Frame& frame) {
  if (v == 1) {
    static constexpr int kWalk[4] = {0, 40, 80, 40};
    if (gRenderState.tileAnimTick <= 11) DrawCell(SpriteHandle(28, false), kWalk[gRenderState.tileAnimTick / 3], 0, 40, 40, 160, 100);
    return Flow::kGoOn;
  }
  for (const Draw& d : kWishCells)
    if (d.Covers(v)) DrawEntry(d, v, frame);
  return Flow::kGoOn;
}

// Rows 152..154: smoke, at the hero, at a pixel point, at three.
constexpr Draw Smoke(Anchor at) { return Cell(Slot(3), 760, 280).At(at, 0, 0).Strip(40, 2).Alpha(150).On(1, 6); }
constexpr Draw kBurnFoodRow[] = {Smoke(AtHero)};
constexpr Draw kSparkRow[] = {Smoke(AtPixel<gEffectState.sparkFxX, gEffectState.sparkFxY>)};
constexpr Draw kBookReadRow[] = {Smoke(AtPixel<gEffectState.sparkFxX, gEffectState.sparkFxY>), Smoke(AtPixel<gEffectState.summonFxX2, gEffectState.summonFxY2>),
                                 Smoke(AtPixel<gEffectState.summonFxX3, gEffectState.summonFxY3>)};

// Row 155: the arrow over the hero.
constexpr Draw kArrowRow[] = {Cell(Slot(3), 600, 80).At(180, 120).Shake(0, 5).On(1, 7)};

// Row 156: the lullaby's glow fading in on the hero, walking round a ring of
// points (translucent on the last point, opaque on the new one) and fading
// out on him again.
constexpr uint8_t kLullabyIn[] = {20, 60, 80, 120, 160, 200, 230};
constexpr uint8_t kLullabyOut[] = {230, 200, 160, 120, 80, 60, 20};
constexpr Draw kLullabyRow[] = {Cell(StarSheet(), 200, 280).At(160, 150).Fade(3, kLullabyIn).On(3, 9),
                                Cell(StarSheet(), 200, 280).At(160, 150).Fade(26, kLullabyOut).On(26, 32)};
Flow LullabyRing(int v, Frame&) {
  static constexpr Point kRing[17] = {{160, 150}, {160, 170}, {160, 190}, {140, 190}, {120, 170}, {120, 150},
                                      {120, 130}, {140, 110}, {160, 110}, {180, 110}, {200, 130}, {200, 150},
                                      {200, 170}, {180, 190}, {160, 190}, {160, 170}, {160, 150}};
  if (v < 10 || v > 25) return Flow::kGoOn;
  const int handle = ImageHandle(StarSheet());
  const Point& last = kRing[v - 10];
  const Point& now = kRing[v - 9];
  DrawCell(handle, 200, 280, 40, 40, last.x, last.y, 100);
  DrawCell(handle, 200, 280, 40, 40, now.x, now.y);
  return Flow::kGoOn;
}

// Row 157: the spirit lowered.
constexpr Draw kLowerSpiritRow[] = {Cell(Slot(14), 40, 0).At(160, 160).On(1),
                                    Cell(Slot(14), 80, 0).At(160, 160).Strip(40, 2).On(2, 5),
                                    Cell(Slot(14), 80, 0).At(160, 160).On(6, 7),
                                    Cell(Slot(14), 40, 0).At(160, 160).On(8, 9)};

// Rows 158..160: a mark settling beside the hero, a pause, then fading.
constexpr std::array<Draw, 4> Settle(Image image, int top) {
  const Draw d = Cell(image, 0, top).At(170, 150);
  const Draw held = Cell(image, 80, top).At(170, 150);
  return {d.Strip(40).On(1, 3), held.On(4, 14), held.Alpha(100).On(16, 17), held.Alpha(50).On(18, 19)};
}
constexpr auto kFixInPlaceRow = Settle(Slot(11), 1200);
constexpr auto kCancelDeathRow = Settle(StarSheet(), 1480);
constexpr auto kResolveRow = Settle(StarSheet(), 440);

// Row 161: the game-over picture's cells rising by t pixels and fading (the
// alpha held to 0..255: the rise may pass 250), under the full-screen frame.
Flow GameOverRise(int t, Frame&) {
  struct Rising {
    int left, x, y;
  };
  static constexpr Rising kCells[5] = {{920, 200, 100}, {960, 120, 180}, {1000, 200, 200}, {1040, 230, 220},
                                       {1080, 160, 160}};
  const int alpha = static_cast<int>(std::clamp<int64_t>(250 - static_cast<int64_t>(t), 0, 255));
  const int handle = ImageHandle(Slot(3));
  for (const Rising& c : kCells) DrawCell(handle, c.left, 80, 40, 40, c.x, c.y - t, alpha);
  DrawCell(ImageHandle(Slot(8)), 0, 100, 340, 340, 0, 0);
  return Flow::kGoOn;
}

constexpr Row kRows[] = {
    {107, gEffectState.monsterFxStepB, kMonsterFxRowB},
    {108, gEffectState.monsterFxStepC, kMonsterFxRowC},
    {109, gEffectState.monsterFxStepD, kMonsterFxRowD},
    {110, gEffectState.monsterFxStepE, kMonsterFxRowE},
    {111, gEffectState.fishTrapFxMode, {}, FishLine},
    {112, gRenderState.selfShotTurns, {}, SelfShot},
    {113, gEffectState.flyOffStep, {}, Rope},
    {114, gEffectState.knockBackFxShown, kKnockBackShownRow},
    {115, gEffectState.holeFxStep, kHoleRow},
    {116, gEffectState.sandFigureFxStep, kSandFigureRow},
    {117, gEffectState.boulderFxStep, kBoulderRow, BoulderSound},
    {118, gEffectState.rollerFxStep, kRollerRow, RollerSound},
    {119, gEffectState.blindFxStep, {}, EyelidSweep},
    {120, gEffectState.landmineFxStep, kLandmineRow},
    {121, gEffectState.glassFxStep, kGlassRow},
    {122, gEffectState.thornFxStep, kThornRow},
    {123, gEffectState.weakenDiscFxStep, kWeakenDiscRow},
    {124, gEffectState.bookEffectStep, kBookRow},
    {125, gEffectState.pitfallFxStep, kPitfallRow, PitfallHides},
    {126, gEffectState.pitfallDropFxStep, {}, FlyOver},
    {127, gEffectState.fireBlastFxStep, kFireBlastRow},
    {128, gEffectState.fireHoleFxStep, kFireHoleRow},
    {129, gEffectState.fireBlastFxStepB, kFireBlastRowB},
    {130, gEffectState.fireBlastFxStepC, kFireBlastRowC},
    {131, gEffectState.fireBlastFxStepD, kFireBlastRowD},
    {132, gEffectState.summonFxStep, kSummonRow},
    {133, gEffectState.reflectFxStep, kReflectRow},
    {134, gEffectState.barrierFxStep, kBarrierRow},
    {135, gEffectState.ironBallFxStep, kIronBallRow},
    {136, gEffectState.healFxStep, kHealRow},
    {137, gEffectState.pullFxStep, kPullRow},
    {138, gEffectState.pullFxShown, {}, PullShown},
    {139, gEffectState.eatFxStep, {}, Eat},
    {140, gEffectState.gazeFxStep, kGazeRow},
    {141, gEffectState.shotBlastFxStep, kShotBlastRow},
    {142, gEffectState.rideFxStep, kRideRow},
    {143, gEffectState.sandBlindFxStep, kSandBlindRow},
    {144, gEffectState.heroRiseShown, kHeroRiseRow},
    {145, gEffectState.bounceFxStep, kBounceRow},
    {146, gEffectState.stomachFxStep, kStomachRow},
    {147, gEffectState.knockHeroFxStep, {}, KnockHero},
    {148, gEffectState.hitLinesFxStep, kHitLinesRow},
    {149, gEffectState.mirrorFxStep, kMirrorRow},
    {150, gEffectState.mirrorTrapFxStep, kMirrorTrapRow},
    {151, gEffectState.wishFxStep, {}, WishGranter},
    {152, gEffectState.burnFoodFxStep, kBurnFoodRow},
    {153, gEffectState.sparkFxStep, kSparkRow},
    {154, gEffectState.bookReadFxStep, kBookReadRow},
    {155, gEffectState.arrowFxStep, kArrowRow},
    {156, gEffectState.lullabyFxStep, kLullabyRow, LullabyRing},
    {157, gEffectState.lowerSpiritFxStep, kLowerSpiritRow},
    {158, gEffectState.fixInPlaceFxStep, kFixInPlaceRow},
    {159, gEffectState.cancelDeathFxStep, kCancelDeathRow},
    {160, gEffectState.resolveFxStep, kResolveRow},
    {161, gEffectState.gameOverFxRise, {}, GameOverRise},
};
static_assert(RowsInOrder(kRows, 107, 161));
static_assert(std::size(kRows) == 55);

}  // namespace

std::span<const fx::Row> EffectRowsLast() { return kRows; }
