// Effect rows 60..106.
#include "effects/effect_rows_middle.h"

#include <algorithm>
#include <array>

#include "effects/action_overlays.h"
#include "effects/effect_rows.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/hero_sprite.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

using namespace fx;

// ---- Anchors of these rows ---------------------------------------------------

// The monster the ice rows draw round.
constexpr Anchor AtFxMonster = AtMonster<gEffectState.fxMonsterSlot>;
// Shaken by the frame phase: down `kDown` pixels on its odd phases.
template <int kDown>
bool AtPhaseShake(const Frame&, Point* at) {
  *at = {0, (gRenderState.framePhase & 1) != 0 ? kDown : 0};
  return true;
}
// The effect point itself (not the drawing position other rows may move),
// the books' point, and the cells of a bullet, the sent item and the fisher.
constexpr Anchor AtFxPoint = AtPixel<gEffectState.fxPointX, gEffectState.fxPointY>;
constexpr Anchor AtBookPoint = AtPixel<gEffectState.bookFxX, gEffectState.bookFxY>;
constexpr Anchor AtShotCell = AtCell<gEffectState.shotFxCol, gEffectState.shotFxRow>;
constexpr Anchor AtSentItemCell = AtCell<gEffectState.sendItemFxX, gEffectState.sendItemFxY>;
constexpr Anchor AtFisherCell = AtCell<gEffectState.fisherX, gEffectState.fisherY>;

// An item's icon at a point (alpha -1 opaque); the kind is stored in
// gItemState.selItemKind first, as the icon drawers of these rows always have.
void DrawIconOf(int kind, int x, int y, int alpha = -1) {
  gItemState.selItemKind = kind;
  if (alpha >= 0) SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawItemIcon(kind, x, y);
  if (alpha >= 0) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawCellOf(Image image, int left, int top, int w, int h, int x, int y, int alpha = -1) {
  DrawCell(ImageHandle(image), left, top, w, h, x, y, alpha);
}

// ---- Rows 60..62: the ice --------------------------------------------------------

// Row 60: the frozen thing jitters inside its block of ice; the ice over it
// grows opaque from value 10.
Flow IceRow(int v, Frame&) {
  Point m;
  if (!MonsterPoint(gEffectState.fxMonsterSlot, &m)) return Flow::kEndFrame;
  DrawCellOf(Slot(3), 760, 400, 120, 120, m.x - 40, m.y - 40, 150);
  gEffectState.effectFrameX = 40 * GetRand(7) + 40;
  int qx = m.x - 40 + 40 * GetRand(1);
  qx += GetRand(39);
  int qy = m.y - 40 + 40 * GetRand(1);
  qy += GetRand(39);
  if (gItemState.flightLanding != 0) {
    DrawIconOf(gEffectState.iceFxItemKind, qx, qy);
  } else if (gHeroState.heroActionSprite == 413) {
    DrawCellOf(Slot(34), 960, 1960, 40, 40, qx, qy);
  } else {
    ShotPicture pic;
    if (FindShotPicture(gHeroState.heroActionSprite, gEffectState.effectFrameX, &pic))
      DrawCellOf(Slot(pic.slot), pic.left, pic.top, 40, 40, qx, qy, pic.alpha);
  }
  if (v >= 10) DrawCellOf(Slot(3), 720, 400, 40, 40, qx, qy, std::min(20 * v - 200, 255));
  return Flow::kEndFrame;
}

// Row 61: the ice shatters and the piece flies up.
constexpr uint8_t kShatterFade[] = {110, 80, 50, 20};
constexpr Draw kIceShatterRow[] = {
    Cell(Slot(3), 760, 400, 120, 120).At(AtFxMonster, -40, -40).Alpha(150).Fade(17, kShatterFade).On(1, 20),
    Cell(Slot(3), 720, 400).At(AtFxMonster, 0, 10).Fly(0, -20).On(1, 20)};
Flow IceShatterRow(int v, Frame&) {
  if (v >= 1 && v <= 20) gEffectState.effectFrameX = 80;
  return Flow::kEndFrame;
}

// Row 62: a block of ice falling down the hero's column; the value is its y
// (any value but 0, which ends the fall).
Flow IceFallRow(int v, Frame&) {
  DrawCellOf(Slot(3), 720, 400, 40, 40, 160, v);
  return Flow::kEndFrame;
}

// ---- Rows 63..69: monsters' bullets and the meteor ---------------------------------

// The hit of a bullet at its pixel point, by its kind 0..2.
template <int kTop>
Flow BulletHitRow(int, Frame&) {
  static constexpr int kLeft[3] = {320, 560, 480};
  if (gEffectState.shotFxKind < 3) DrawCellOf(Slot(34), kLeft[gEffectState.shotFxKind], kTop, 40, 40, gEffectState.shotFxX, gEffectState.shotFxY);
  return Flow::kGoOn;
}
// A bullet rising from its cell, 40 pixels a value.
constexpr Draw Rising(int left, int top) { return Cell(Slot(34), left, top).At(AtShotCell, 0, 10).Fly(0, -40); }
constexpr Draw kBulletRiseRowA[] = {Rising(400, 560)};
constexpr Draw kBulletRiseRowB[] = {Rising(400, 600)};
constexpr Draw kBulletRiseRowC[] = {Rising(400, 0)};

// Row 69: the meteor, fading out over values 5..7 unless it stays.
Flow BarrageRow(int v, Frame&) {
  if (gEffectState.barrageFxSide > 1) return Flow::kGoOn;
  int alpha = -1;
  if (gEffectState.barrageFxStay == 0 && v >= 5 && v <= 7) alpha = v == 5 ? 100 : v == 6 ? 50 : 0;
  DrawCellOf(Slot(3), gEffectState.barrageFxSide == 0 ? 720 : 640, 560, 80, 80, gEffectState.shotFxX, gEffectState.shotFxY, alpha);
  return Flow::kGoOn;
}

// ---- Row 70: the synthesis --------------------------------------------------------

// The two DISCs' icons slide together from value 25 and the material's
// fades out over 39..48; the glow is drawn over them.
Flow SynthesisIcons(int v, Frame&) {
  int base = 150, material = 170;
  if (v >= 33) {
    base = material = 160;
  } else if (v >= 25) {
    const int k = (v - 25) / 2 + 1;
    base += 2 * k;
    material -= 2 * k;
  }
  const int y = v == 14 || v == 16 ? 172 : 170;
  DrawIconOf(gEffectState.synthBaseKind, base, y);
  static constexpr int kMaterialFade[5] = {200, 150, 100, 50, 30};
  if (v < 39) {
    DrawIconOf(gEffectState.synthMaterialKind, material, y);
  } else if (v <= 48) {
    DrawIconOf(gEffectState.synthMaterialKind, material, y, kMaterialFade[(v - 39) / 2]);
  }
  return Flow::kGoOn;
}
constexpr Draw kSynthesisGlow[] = {
    Cell(StarSheet(), 0, 320).At(170, 150).Alpha(100).On(10),  Cell(StarSheet(), 0, 320).At(170, 150).On(11),
    Cell(StarSheet(), 40, 320).At(170, 150).On(12),            Cell(StarSheet(), 80, 320).At(170, 150).On(13, 24),
    Cell(StarSheet(), 80, 320).At(170, 150).Alpha(100).On(26, 27),
    Cell(StarSheet(), 80, 320).At(170, 150).Alpha(50).On(28, 29)};

// ---- Rows 71 and 72: the strikes out of a wall and out of the water -----------------

// The base left of the strike's cells by keypad direction (-1 none).
int StrikeBaseLeft(int dir) {
  switch (dir) {
    case 8: return 0;
    case 6: return 120;
    case 2: return 240;
    case 4: return 360;
    case 9: return 480;
    case 3: return 600;
    case 7: return 720;
    case 1: return 840;
    default: return -1;
  }
}

template <bool kDive>
Flow StrikeRow(int v, Frame&) {
  int x = gEffectState.diveFxX, y = gEffectState.diveFxY;
  const int dx = DirDx(gEffectState.diveFxDir), dy = DirDy(gEffectState.diveFxDir);
  if (gEffectState.diveFxAhead == 0) {
    x -= 30 * dx;
    y -= 30 * dy;
  } else if (gEffectState.diveFxAhead == 1) {
    x += 10 * dx;
    y += 10 * dy;
    if (kDive) gRenderState.starEffect = 11;
  }
  const int top = kDive ? 920 : 600;
  gEffectState.diveFxSheetTop = top;
  const int base = StrikeBaseLeft(gEffectState.diveFxDir);
  if (base < 0 || v >= 10) return Flow::kGoOn;
  const int left = v <= 2 ? base : v == 3 ? base + 40 : base + 80;
  int alpha = -1;
  if (kDive) {
    alpha = v == 1 || v == 7 ? 100 : v == 8 ? 50 : -1;
  } else {
    alpha = v == 1 || v == 7 || v == 8 ? 100 : v == 9 ? 50 : -1;
  }
  DrawCellOf(StarSheet(), left, top, 40, 40, x, y, alpha);
  return Flow::kGoOn;
}

// ---- Rows 73..77 -----------------------------------------------------------------

// Row 73: the ice shooter (kind 15) drops onto the effect point and bounces.
constexpr Draw kMonsterDropRow[] = {Cell(SpriteA(15), 80, 0).At(AtFxPoint, 0, -200).Fly(0, 30).On(1, 4),
                                    Cell(SpriteA(15), 80, 0).At(AtFxPoint, 0, -160).Fly(0, 20).On(5, 7),
                                    Cell(SpriteA(15), 80, 0).At(AtFxPoint, 0, -10).On(8),
                                    Cell(SpriteA(15), 80, 0).At(AtFxPoint, 0, -5).On(9),
                                    Cell(SpriteA(15), 80, 0).At(AtFxPoint, 0, 0).From(10)};

// Row 74: the replay counter with the floor in three digits.
constexpr Draw kReplayRow[] = {Cell(Slot(3), 880, 400).At(160, 112)};
Flow ReplayCounter(int, Frame&) {
  DrawFormatStringToHandle(176, 117, gResourceState.colorGreen, gResourceState.fontG7Thin, gEffectState.replayFloorShown < 10 ? "00%d" : "0%d",
                           gEffectState.replayFloorShown);
  return Flow::kGoOn;
}

// Rows 75 and 76: the item rising from its cell, 20 pixels a value, under
// the courier or the hand.
Flow SentItemIcon(int v, Frame&) {
  if (v > 12) return Flow::kGoOn;
  const Point at = CellPoint(gEffectState.sendItemFxX, gEffectState.sendItemFxY);
  DrawIconOf(gEffectState.sentItemKind, at.x, at.y - 20 * v);
  return Flow::kGoOn;
}
constexpr Draw kStorageSendRow[] = {Cell(SpriteA(74), 0, 0).At(AtSentItemCell, 0, 0).Fly(0, -20).On(1, 12)};
constexpr Draw kSendItemRow[] = {Cell(Slot(3), 920, 400).At(AtSentItemCell, 0, 0).Fly(0, -20).On(1, 12)};

// Row 77: the shopkeeper steps in, shadow first, takes the goods and leaves.
constexpr std::array<Draw, 12> ShopkeeperRow() {
  constexpr int kX[6] = {200, 190, 180, 190, 200, 200};
  constexpr int kLeft[6] = {600, 640, 680, 680, 720, 760};
  std::array<Draw, 12> out{};
  for (int i = 0; i < 6; ++i) {
    out[2 * i] = Cell(Slot(3), 1560, 0, 40, 45).At(kX[i], 150).Alpha(100).On(i + 1);
    out[2 * i + 1] = Cell(Slot(3), kLeft[i], 240).At(kX[i], 150).On(i + 1);
  }
  return out;
}
constexpr auto kShopkeeperRow = ShopkeeperRow();
Flow ShopkeeperGoods(int v, Frame&) {
  if (v == 3) DrawIconOf(gEffectState.shopFxItemKind, 160, 130);
  if (v == 4) DrawIconOf(gEffectState.shopFxItemKind, 160, 120, 100);
  return Flow::kGoOn;
}

// ---- Rows 78..85 -----------------------------------------------------------------

// Rows 78..83: a summoning book, its first picture for two values, then the
// second.
constexpr std::array<Draw, 2> Book(int left, Anchor at, int x, int y) {
  return {Cell(Slot(3), left, 280).At(at, x, y).On(1, 2), Cell(Slot(3), left + 40, 280).At(at, x, y).From(3)};
}
constexpr auto kSummonBookRowA = Book(880, AtScreen, 160, 150);
constexpr auto kSummonBookRowB = Book(960, AtScreen, 160, 150);
constexpr auto kSummonBookRowC = Book(1040, AtScreen, 160, 150);
constexpr auto kSummonBookRowD = Book(880, AtBookPoint, 0, 10);
constexpr auto kSummonBookRowE = Book(960, AtBookPoint, 10, 0);
constexpr auto kSummonBookRowF = Book(1040, AtBookPoint, 0, 10);

// Row 84: the photograph developing, two pictures a step, then fading.
constexpr uint8_t kPhotoFade[] = {200, 150, 100, 50};
constexpr Draw Photo(int top) { return Cell(Slot(3), 840, top, 200, 120).At(95, 125).Shake(0, 0, -200); }
constexpr Draw kSpiritPhotoRow[] = {Photo(1080).On(1, 2), Photo(960).On(3, 4), Photo(840).On(5, 6),
                                    Photo(720).On(7, 8), Photo(720).Fade(9, kPhotoFade).On(9, 12)};

// Row 85: the mark over the hero and the lesson's banner, shaken by the
// frame phase; the banner fades over 26..29.
constexpr uint8_t kLessonFade[] = {200, 150, 100, 50};
constexpr Draw kAbilityActionRow[] = {
    Cell(Slot(3), 960, 400).At(AtPhaseShake<2>, 160, 155),
    Cell(Slot(17), 360, 550, 250, 145).At(AtPhaseShake<3>, 50, 20).Fade(26, kLessonFade).On(1, 29)};

// Rows 86 and 87: the draining picture, 50 by 50 cells of slot 3 at top 800,
// stepped for v 1..6, alternating for v 7..14, then held and faded; over the
// hero (86, the hunger drain) and on the target cell (87, PlayMonsterEffectA).
constexpr std::array<Draw, 6> DrainCells(Anchor at, int x, int y) {
  return {Cell(Slot(3), 1160, 800, 50, 50).At(at, x, y).Strip(50).On(1, 6),
          Cell(Slot(3), 1410, 800, 50, 50).At(at, x, y).Shake(0, 0, -50).On(7, 14),
          Cell(Slot(3), 1410, 800, 50, 50).At(at, x, y).On(15),
          Cell(Slot(3), 1460, 800, 50, 50).At(at, x, y).On(16, 17),
          Cell(Slot(3), 1510, 800, 50, 50).At(at, x, y).On(18),
          Cell(Slot(3), 1510, 800, 50, 50).At(at, x, y).Alpha(100).On(19)};
}
constexpr auto kHungerRow = DrainCells(AtScreen, 160, 140);
constexpr auto kMonsterFxRowA = DrainCells(AtTarget, 0, -10);

// ---- Rows 88..99 -----------------------------------------------------------------

// Row 88: five fetching figures (kind 26) fly in from the edges onto the
// hero's tile, faster each value.
Flow FetchRow(int v, Frame&) {
  const int q = v * v;
  const Image figure = SpriteA(26);
  DrawCellOf(figure, 120, 0, 40, 40, std::max(300 - 10 * v, 160), std::min(50 + q, 150));
  DrawCellOf(figure, 360, 0, 40, 40, std::min(20 + 10 * v, 160), std::min(50 + q, 150));
  DrawCellOf(figure, 480, 0, 40, 40, std::max(320 - q, 160), std::min(q - 20, 150));
  DrawCellOf(figure, 720, 0, 40, 40, std::min(q, 160), std::min(q - 20, 150));
  DrawCellOf(figure, 40, 0, 40, 40, 160, std::min(q - 40, 150));
  return Flow::kGoOn;
}
constexpr Draw kFetchMarkRow[] = {Cell(Slot(3), 600, 360).At(190, 120)};

// Row 90: the sun's beam, three pictures.
constexpr Draw kSunRow[] = {Cell(Slot(17), 360, 360, 120, 180).At(170, 0).Strip(120).On(1, 3)};

// Rows 91..93: a banner shaken 2 pixels on odd values, fading over 16..20.
constexpr uint8_t kBannerFade[] = {200, 150, 100, 60, 30};
constexpr Draw Banner(int left, int top, int w, int h, int x, int y) {
  return Cell(Slot(17), left, top, w, h).At(x, y).Shake(0, 2).Fade(16, kBannerFade).On(1, 20);
}
constexpr Draw kTimeStopRow[] = {Banner(0, 710, 255, 112, 60, 50)};
constexpr Draw kFlashRow[] = {Banner(150, 850, 130, 150, 190, 50)};
constexpr Draw kStairsRow[] = {Banner(150, 1000, 130, 150, 200, 30)};

// Row 94: the hero growing young.
constexpr Draw kRejuvenateRow[] = {
    Cell(Slot(14), 40, 0).At(160, 150).On(1, 2),    Cell(Slot(14), 80, 0).At(160, 150).On(3, 4),
    Cell(Slot(14), 120, 0).At(160, 150).On(5, 9),   Cell(Slot(14), 80, 0).At(160, 150).On(10, 11),
    Cell(Slot(14), 40, 0).At(160, 150).On(12, 13)};
// Row 95: the hole being dug under the hero.
constexpr Draw kDigHoleRow[] = {
    Cell(Slot(34), 800, 1240).At(160, 140).Strip(40).On(1, 7), Cell(Slot(34), 1040, 1240).At(160, 140).On(8, 10),
    Cell(Slot(34), 720, 1240).At(160, 140).Strip(40).On(11, 18), Cell(Slot(34), 1360, 1240).At(160, 140).From(19)};
// Row 96: the curse mark over the hero, 2 pixels lower on its second phase.
constexpr Draw kCursedShakeRow[] = {Cell(Slot(3), 840, 120).At(160, 150).On(1),
                                    Cell(Slot(3), 840, 120).At(160, 152).On(2)};
// Row 97: the warning on the hero's cell.
constexpr Draw kWorldTurnRow[] = {Cell(Slot(3), 200, 360).At(160, 160)};
// Row 98: the eyes cut, fading over 6..9.
constexpr uint8_t kCutEyesFade[] = {200, 150, 100, 50};
constexpr Draw kCutEyesRow[] = {Cell(Slot(3), 1040, 120).At(160, 150).Fade(6, kCutEyesFade).On(4, 9)};
// Row 99: the rod cast over four values, then held, with a splash at 5.
constexpr Draw kFishCastRow[] = {Cell(Slot(17), 760, 880, 40, 80).At(AtFisherCell, -5, -40).Strip(40).On(1, 4),
                                 Cell(Slot(17), 920, 880, 40, 80).At(AtFisherCell, 2, -40).From(5),
                                 Cell(Slot(34), 680, 160).At(AtFisherCell, 2, -40).On(5)};

// ---- Row 100: the reel ---------------------------------------------------------------

struct Offset {
  int16_t dx, dy;
};
// The end of the line while the catch is reeled in, values 72..83 (83 on).
constexpr Offset kReelPath[] = {{-80, -10}, {-60, -30}, {-40, -40}, {-20, -45}, {-10, -42}, {-5, -40},
                                {-1, -42},  {5, -45},   {10, -40},  {14, -30},  {17, -10},  {20, 30}};

// Where the line ends for values 63..99, from the fisher's cell point.
Offset ReelPoint(int v) {
  if (v == 63) return {120, 190};
  if (v <= 66) return {static_cast<int16_t>(2010 - 30 * v), static_cast<int16_t>(1430 - 20 * v)};
  if (v <= 71) return {static_cast<int16_t>(1350 - 20 * v), static_cast<int16_t>(1430 - 20 * v)};
  return kReelPath[std::min(v, 83) - 72];
}

// The line's end below the rod for each of the 13 line steps.
int LineSwing(int step) {
  if (step <= 3) return -18;
  if (step == 4) return 2;
  if (step == 5 || step == 12) return 22;
  if (step == 6 || step == 11) return 42;
  return 62;
}

void DrawCatch(int x, int y) {
  if (gEffectState.fishMode == 1 || gEffectState.fishMode == 2) {
    const MonsterRecord* caught = MonsterInSlot(gEffectState.catchRecord);
    if (caught == nullptr) return;
    const MonsterRecord& m = *caught;
    int kind = m.kind;
    if (kind == 97 && m.kindParam > 0) {
      kind = m.kindParam;
      gEffectState.catchKind = kind;
    }
    DrawCell(SpriteHandle(kind, false), 960, 0, 40, 40, x, y, m.invisible != 0 ? 150 : -1);
  } else if (gEffectState.fishMode == 3) {
    DrawIconOf(gEffectState.catchKind, x, y);
  }
}

Flow ReelRow(int v, Frame&) {
  const Point f = CellPoint(gEffectState.fisherX, gEffectState.fisherY);
  const int tipX = f.x + 22, tipY = f.y - 40;
  const int colour = GetColor(230, 230, 230);
  if (v <= 62) {
    gEffectState.fishLineStep = v % 13;
    DrawLine(tipX, tipY, f.x + LineSwing(gEffectState.fishLineStep), f.y + 280, colour, 1);
    if (v <= 60) {
      const Point c = CellPoint(gEffectState.catchX, gEffectState.catchY);
      DrawCellOf(Slot(34), 640, 160, 40, 40, c.x, c.y - ((v & 1) != 0 ? 2 : 0));
    }
  } else if (v <= 99) {
    const Offset l = ReelPoint(v);
    DrawLine(tipX, tipY, f.x + l.dx, f.y + l.dy, colour, 1);
    DrawCatch(f.x + l.dx - 20, f.y + l.dy - 20);
  } else {
    const int hookY = f.y + (v == 100 ? 90 : v == 101 ? 50 : 10);
    DrawCellOf(Slot(34), 680, 160, 40, 40, f.x, hookY);
    DrawLine(tipX, tipY, f.x + 20, hookY, colour, 1);
  }
  return Flow::kGoOn;
}

// ---- Rows 101..106 -----------------------------------------------------------------

// Row 101: a peer's item falling onto its cell and landing with a bounce.
Flow NetDropRow(int v, Frame&) {
  int d = 10;
  if (v <= 3) {
    d = -230 + 40 * (v - 1);
  } else if (v <= 10) {
    d = 20 * v - 190;
  }
  const Point at = CellPoint(gEffectState.dropFxCol, gEffectState.dropFxRow);
  DrawIconOf(gEffectState.catchKind, at.x, at.y + d);
  return Flow::kGoOn;
}

// Row 102: the companion's strike, shaken 5 pixels on even values.
constexpr Draw kCompanionStrikeRow[] = {Cell(Slot(3), 840, 80).At(165, 130).Shake(-5, 0).On(1, 9)};
// Row 103: the electric field on the hero, two pictures by parity.
Flow ElectricFieldRow(int v, Frame&) {
  if (v <= 9) DrawCellOf(Slot(3), 800, (v & 1) != 0 ? 120 : 160, 40, 40, 160, 150);
  return Flow::kGoOn;
}

// Row 104: the plane crossing the screen. A pass starts at phase 0 from a
// random edge; DrawScene steps the phase, so a pass lasts ten frames. Mode
// 10 is the pass that ends over the hero (the hero drawer draws its end from
// phase 5, when these rows stop), 20 the shadow left over him, 11 nothing.
struct PlaneLook {
  int8_t mode;
  int16_t left;       // the plane's cell in A(48), -1 none
  int8_t propellerX;  // the propeller's offset (modes below 10)
  int8_t propellerY;
};
constexpr PlaneLook kPlaneLooks[] = {{1, 480, -20, 20}, {2, 40, 0, 20},  {3, 720, 20, 20}, {4, 120, -20, 20},
                                     {6, 360, 20, 20},  {7, 600, -20, -60}, {8, 320, 0, -60}, {9, 840, 20, -60},
                                     {10, 120, 0, 0}};
const PlaneLook* FindPlaneLook(int mode) {
  for (const PlaneLook& p : kPlaneLooks)
    if (p.mode == mode) return &p;
  return nullptr;
}

void StartPlanePass() {
  const int r = GetRand(7);
  switch (r) {
    case 0: gEffectState.planeShotFxMode = 4, gEffectState.planeFxX = 340, gEffectState.planeFxY = GetRand(279); break;
    case 1: gEffectState.planeShotFxMode = 6, gEffectState.planeFxX = 0, gEffectState.planeFxY = GetRand(279); break;
    case 2: gEffectState.planeShotFxMode = 2, gEffectState.planeFxX = GetRand(299), gEffectState.planeFxY = 0; break;
    case 3: gEffectState.planeShotFxMode = 8, gEffectState.planeFxX = GetRand(299), gEffectState.planeFxY = 340; break;
    case 4: gEffectState.planeShotFxMode = 1, gEffectState.planeFxX = GetRand(199) + 100, gEffectState.planeFxY = 0; break;
    case 5: gEffectState.planeShotFxMode = 3, gEffectState.planeFxX = GetRand(299) - 100, gEffectState.planeFxY = 0; break;
    case 6: gEffectState.planeShotFxMode = 7, gEffectState.planeFxX = GetRand(199) + 100, gEffectState.planeFxY = 340; break;
    default: gEffectState.planeShotFxMode = 9, gEffectState.planeFxX = GetRand(299) - 100, gEffectState.planeFxY = 340; break;
  }
}

Flow PlaneRow(int, Frame&) {
  const int mode = gEffectState.planeShotFxMode;
  if (gEffectState.planeFxPhase == 0 && mode != 10 && mode != 11 && mode != 20) StartPlanePass();
  // Mode 10 flies like 4; 11 and 20 stand still.
  const int dir = gEffectState.planeShotFxMode == 10 ? 4 : gEffectState.planeShotFxMode < 10 ? gEffectState.planeShotFxMode : 0;
  gEffectState.planeFxX += 40 * DirDx(dir);
  gEffectState.planeFxY += 40 * DirDy(dir);
  if (gEffectState.planeFxPhase > 9) return Flow::kGoOn;
  if (gEffectState.planeShotFxMode == 10 && gEffectState.planeFxPhase >= 5) return Flow::kEndFrame;
  if (gEffectState.planeShotFxMode == 20) {
    if (gEffectState.planeFxPhase >= 5 && gEffectState.planeFxPhase <= 8) {
      const int k = gEffectState.planeFxPhase - 5;
      DrawCellOf(Slot(3), 1000 + 80 * (k & 1), 200 + 40 * (k >> 1), 80, 40, gEffectState.planeFxX, gEffectState.planeFxY);
    }
    return Flow::kGoOn;
  }
  const PlaneLook* look = FindPlaneLook(gEffectState.planeShotFxMode);
  if (look == nullptr) return Flow::kGoOn;
  DrawCellOf(SpriteA(48), look->left, 0, 40, 40, gEffectState.planeFxX, gEffectState.planeFxY);
  if (gEffectState.planeShotFxMode < 10) {
    DrawCellOf(Slot(3), 1000 + 40 * (gRenderState.tileAnimTick % 4), 160, 40, 40, gEffectState.planeFxX + look->propellerX,
               gEffectState.planeFxY + look->propellerY);
  }
  return Flow::kGoOn;
}

// Row 105: eight drops of the wet ground spread from the hero, 5 pixels a
// value, fading over 19..26.
constexpr uint8_t kWetFade[] = {230, 200, 160, 120, 80, 50, 30, 10};
constexpr Draw Drop(int x, int y, int dx, int dy) {
  return Cell(StarSheet(), 1080, 160).At(x, y).Fly(dx, dy).Fade(19, kWetFade).On(10, 26);
}
constexpr Draw kWetGroundRow[] = {Drop(160, 170, 0, -5),  Drop(160, 140, 0, 5),  Drop(175, 160, -5, 0),
                                  Drop(150, 160, 5, 0),   Drop(175, 175, -5, -5), Drop(155, 165, 5, -5),
                                  Drop(180, 140, -5, 5),  Drop(145, 145, 5, 5)};

// Row 106: a container landing on the target cell and breaking, its picture
// by kind when the kind is known.
struct LandingColumn {
  int16_t kind, left;
};
constexpr LandingColumn kLandingColumns[] = {
    {800, 760}, {801, 520}, {802, 600}, {803, 640}, {804, 560}, {805, 120}, {806, 200},
    {807, 160}, {808, 80},  {809, 0},   {815, 40},  {816, 240}, {817, 440}, {818, 480},
    {850, 280}, {851, 320}, {852, 400}, {853, 680}, {854, 720}, {855, 360}};
constexpr int kUnknownContainerLeft = 360;

bool LandingKindKnown(int kind) {
  if (gHeroState.area == 0 || gFloorState.inHub == 1 || gHeroState.area == 1) return true;
  if (kind >= 801 && kind <= 804) return true;
  return kind >= 0 && kind < kItemKindRows && gItemState.kindKnown[kind] != 0;
}

Flow LandingRow(int v, Frame&) {
  if (v > 7) return Flow::kGoOn;
  Point t = CellPoint(gEffectState.fxTargetX, gEffectState.fxTargetY);
  t.y += 10;
  const int kind = gEffectState.landingItemKind;
  const bool known = LandingKindKnown(kind);
  if (known && kind == 810) {
    DrawCellOf(Slot(9), 520, 160, 40, 40, t.x, t.y);
    return Flow::kGoOn;
  }
  if (v == 7) {
    DrawCellOf(Slot(9), 280, 240, 40, 40, t.x, t.y);
    return Flow::kGoOn;
  }
  // A known kind with no picture of its own shows the unknown container.
  int left = kUnknownContainerLeft;
  if (known) {
    for (const LandingColumn& c : kLandingColumns)
      if (c.kind == kind) left = c.left;
  }
  DrawCellOf(Slot(9), left, 280 + 40 * ((v - 1) / 2), 40, 40, t.x, t.y);
  return Flow::kGoOn;
}

constexpr Row kRows[] = {
    {.number = 60, .trigger = gEffectState.iceFxStep, .draws = {}, .function = IceRow, .endsFrame = true},
    {.number = 61, .trigger = gEffectState.iceShatterFxStep, .draws = kIceShatterRow, .function = IceShatterRow,
     .endsFrame = true},
    {.number = 62, .trigger = gEffectState.iceFallFxY, .draws = {}, .function = IceFallRow, .endsFrame = true},
    {.number = 63, .trigger = gEffectState.bulletHitFxA, .draws = {}, .function = BulletHitRow<560>},
    {.number = 64, .trigger = gEffectState.bulletRiseFxA, .draws = kBulletRiseRowA},
    {.number = 65, .trigger = gEffectState.bulletHitFxB, .draws = {}, .function = BulletHitRow<600>},
    {.number = 66, .trigger = gEffectState.bulletRiseFxB, .draws = kBulletRiseRowB},
    {.number = 67, .trigger = gEffectState.bulletHitFxC, .draws = {}, .function = BulletHitRow<0>},
    {.number = 68, .trigger = gEffectState.bulletRiseFxC, .draws = kBulletRiseRowC},
    {.number = 69, .trigger = gEffectState.barrageFxStep, .draws = {}, .function = BarrageRow},
    {.number = 70, .trigger = gEffectState.synthesisFxStep, .draws = kSynthesisGlow, .function = SynthesisIcons,
     .functionFirst = true},
    {.number = 71, .trigger = gEffectState.diveFxStep, .draws = {}, .function = StrikeRow<true>},
    {.number = 72, .trigger = gEffectState.roomStrikeFxStep, .draws = {}, .function = StrikeRow<false>},
    {.number = 73, .trigger = gEffectState.monsterDropFxStep, .draws = kMonsterDropRow},
    {.number = 74, .trigger = gEffectState.replayFxStep, .draws = kReplayRow, .function = ReplayCounter},
    {.number = 75, .trigger = gEffectState.storageSendFxStep, .draws = kStorageSendRow, .function = SentItemIcon,
     .functionFirst = true},
    {.number = 76, .trigger = gEffectState.sendItemFxStep, .draws = kSendItemRow, .function = SentItemIcon,
     .functionFirst = true},
    {.number = 77, .trigger = gEffectState.shopkeeperFxMode, .draws = kShopkeeperRow, .function = ShopkeeperGoods},
    {.number = 78, .trigger = gEffectState.summonBookFxStepA, .draws = kSummonBookRowA},
    {.number = 79, .trigger = gEffectState.summonBookFxStepB, .draws = kSummonBookRowB},
    {.number = 80, .trigger = gEffectState.summonBookFxStepC, .draws = kSummonBookRowC},
    {.number = 81, .trigger = gEffectState.summonBookFxStepD, .draws = kSummonBookRowD},
    {.number = 82, .trigger = gEffectState.summonBookFxStepE, .draws = kSummonBookRowE},
    {.number = 83, .trigger = gEffectState.summonBookFxStepF, .draws = kSummonBookRowF},
    {.number = 84, .trigger = gEffectState.spiritPhotoFxStep, .draws = kSpiritPhotoRow},
    {.number = 85, .trigger = gEffectState.abilityActionFxStep, .draws = kAbilityActionRow},
    {.number = 86, .trigger = gEffectState.hungerFxStep, .draws = kHungerRow},
    {.number = 87, .trigger = gEffectState.monsterFxStepA, .draws = kMonsterFxRowA},
    {.number = 88, .trigger = gEffectState.fetchFxStep, .draws = {}, .function = FetchRow},
    {.number = 89, .trigger = gEffectState.fetchFxShown, .draws = kFetchMarkRow},
    {.number = 90, .trigger = gEffectState.sunFxStep, .draws = kSunRow},
    {.number = 91, .trigger = gEffectState.timeStopFxStep, .draws = kTimeStopRow},
    {.number = 92, .trigger = gEffectState.flashEffectStep, .draws = kFlashRow},
    {.number = 93, .trigger = gEffectState.stairsFxStep, .draws = kStairsRow},
    {.number = 94, .trigger = gEffectState.rejuvenateFxStep, .draws = kRejuvenateRow},
    {.number = 95, .trigger = gEffectState.digHoleFxStep, .draws = kDigHoleRow},
    {.number = 96, .trigger = gEffectState.cursedShakePhase, .draws = kCursedShakeRow},
    {.number = 97, .trigger = gEffectState.worldTurnFxStep, .draws = kWorldTurnRow},
    {.number = 98, .trigger = gEffectState.cutEyesFxStep, .draws = kCutEyesRow},
    {.number = 99, .trigger = gEffectState.fishCastStep, .draws = kFishCastRow},
    {.number = 100, .trigger = gEffectState.fishReelStep, .draws = {}, .function = ReelRow},
    {.number = 101, .trigger = gEffectState.netDropFxStep, .draws = {}, .function = NetDropRow},
    {.number = 102, .trigger = gEffectState.companionStrikeStep, .draws = kCompanionStrikeRow},
    {.number = 103, .trigger = gEffectState.electricFieldFxStep, .draws = {}, .function = ElectricFieldRow},
    {.number = 104, .trigger = gEffectState.planeShotFxMode, .draws = {}, .function = PlaneRow},
    {.number = 105, .trigger = gEffectState.wetGroundFxStep, .draws = kWetGroundRow},
    {.number = 106, .trigger = gEffectState.landingFxStep, .draws = {}, .function = LandingRow},
};
static_assert(RowsInOrder(kRows, 60, 106));

}  // namespace

std::span<const fx::Row> EffectRowsMiddle() { return kRows; }
