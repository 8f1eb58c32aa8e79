/*
 * Turns facing, step counters and item or shot kinds into source rectangles and screen places for
 * the hit effect, the screen tints and the striking figures. DrawScreenOverlays leads to the hit
 * effect, while the shot flash and the DISC figure are entered on their own. The hit, flash and
 * figure drawers skip a place that would need a facing outside the tables. DrawEquippedDiscFigure
 * still has work at attack step 11, because its drawers also leave gRenderState.starEffect and
 * gHeroState.heroHidden behind, and the hero's own drawing reads both.
 */
#include "render/hero_figures.h"

#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floors_state.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monster_shots.h"
#include "monsters/monsters_state.h"
#include "render/hero_marks.h"
#include "render/hero_sprite.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

constexpr int kCharacterSheet = 3;
constexpr int kSystemSheet = 8;
constexpr int kFigureSheet = 11;
constexpr int kStarFigureSheet = 1;
constexpr int kMainSheet = 17;
constexpr int kTintScreen = 19;
constexpr int kBigFigureSheet = 20;
constexpr int kEffectSheet64 = 35;

struct Pt {
  int x, y;
};
struct Rect {
  int x, y, w, h;
};

void Alpha(int v) { SetDrawBlendMode(DX_BLENDMODE_ALPHA, v); }
void Normal() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0); }

// Draws with the transparent colour on, in whatever blend mode the caller left set. A turn of 1
// mirrors the piece left to right. The slot is not range-checked here.
void Piece(int dx, int dy, int sx, int sy, int w, int h, int slot, int turn = 0) {
  DrawRectGraph(dx, dy, sx, sy, w, h, gResourceState.images[slot], 1, turn);
}

// Index 0..7 of a facing in the tables below (order 2, 4, 8, 6, 1, 7, 3, 9,
// the order of the figure sheets' blocks); -1 for no facing.
int FacingIndex(int facing) {
  switch (facing) {
    case 2: return 0;
    case 4: return 1;
    case 8: return 2;
    case 6: return 3;
    case 1: return 4;
    case 7: return 5;
    case 3: return 6;
    case 9: return 7;
    default: return -1;
  }
}

// The block of a facing in a figure sheet, from the start-up table.
int SheetBlock(int facing) { return gRunState.facingToSpriteRow[facing]; }

// ---- The hit effect --------------------------------------------------------

// Frames 1..11 of shot 698's own effect: x of its 64 by 64 piece on row 704.
constexpr int kShot698FrameX[12] = {0, 0, 64, 64, 128, 128, 192, 192, 256, 320, 384, 448};

// One cell (or half a cell) beyond the hero in his facing, from `base`.
bool BeyondHero(Pt base, Pt* out) {
  // On false *out is left alone, so a caller has to return instead of drawing at it.
  if (FacingIndex(gHeroState.heroFacing) < 0) return false;
  int dx = 0;
  int dy = 0;
  FacingOffset(gHeroState.heroFacing, 40, &dx, &dy);
  *out = {base.x + dx, base.y + dy};
  return true;
}

// The small 40 by 40 form of the hit, frames 1..3.
void DrawSmallHit(int f) {
  Pt at{};
  // The order of the tests is the priority: the hero himself, then a named view cell, then the
  // cell he faces. The hero stands on view cell (4, 4), so a hit on that cell gives (160, 150),
  // ten pixels lower than the place used for a hit on him.
  if (gRenderState.hitFxOnHero >= 1 || gEffectState.hitFxFront == 1) {
    at = {160, 140};
  } else if (gHeroState.hitFxAtCell == 1) {
    at = {40 * gHeroState.hitFxX, 40 * gHeroState.hitFxY - 10};
  } else if (!BeyondHero({160, 150}, &at)) {
    return;
  }
  if (f <= 3) Piece(at.x, at.y, 40 * (f - 1), 320, 40, 40, kCharacterSheet);
}

// The 64 by 64 burst by damage and the impact of the shot, frames 1..8.
void DrawLargeHit(int f) {
  Pt at{};
  if (gRenderState.hitFxOnHero >= 1) {
    at = {148, 138};
  } else if (gHeroState.hitFxAtCell == 1) {
    // A 64 pixel burst over a 40 pixel cell sticks out 12 on each side, and cells are drawn 10
    // pixels up, hence 12 and 22. Cell (4, 4) gives (148, 138), the same point as a hit on the
    // hero.
    at = {40 * gHeroState.hitFxX - 12, 40 * gHeroState.hitFxY - 22};
  } else if (!BeyondHero({148, 138}, &at)) {
    return;
  }
  if (f > 8) return;
  // The burst is left out while shotImpactOn is set, but the impact below can still draw. Damage
  // 14 takes row 960, 15 to 40 row 896, and 41 or more row 832.
  if (gRenderState.shotImpactOn == 0) {
    const int row = gHeroState.damageValue >= 41 ? 832 : gHeroState.damageValue >= 15 ? 896 : 960;
    Piece(at.x, at.y, 64 * (f - 1), row, 64, 64, kEffectSheet64);
  }
  if (gHeroState.heroActionSprite == 400 || gHeroState.heroActionSprite == 407) {
    // These eight frames start at x 512 (frame 1) and end at 960 (frame 8), just right of shot
    // 698's pieces, which end at 512 on the same row.
    Piece(at.x, at.y, 64 * (f + 7), 704, 64, 64, kEffectSheet64);
  } else if (gHeroState.heroActionSprite == 401) {
    Piece(at.x, at.y, 64 * (f - 1), 768, 64, 64, kEffectSheet64);
  }
}

// ---- The screen-wide overlays ------------------------------------------------

constexpr int kSummonAlpha[6] = {30, 60, 90, 120, 90, 60};
// Indexed by objectAnimPhase like kSummonAlpha, but it peaks at phase 4, one phase later.
constexpr int kPulseAlpha[6] = {10, 30, 60, 90, 120, 60};

// A phase outside 0 to 5 returns false and leaves *alpha as it was, so the caller has to skip the
// overlay.
bool PhaseAlpha(const int (&table)[6], int* alpha) {
  if (gRenderState.objectAnimPhase < 0 || gRenderState.objectAnimPhase > 5) return false;
  *alpha = table[gRenderState.objectAnimPhase];
  return true;
}

// The column of hub cell (14, 17) and the four cells below it, drawn over the
// hero so he walks behind it; it slides with the map after a step.
void DrawHubColumn() {
  int dx = 0;
  int dy = 0;
  // With heroStayed at 1 the map does not slide, so the column must not either.
  FacingOffset(gHeroState.heroFacing, gHeroState.heroStayed == 1 ? 0 : gRenderState.stepSlidePx, &dx, &dy);
  Alpha(180);
  // 18 and 21 are the hub cell (14, 17) plus the hero's view cell (4, 4). With the hero at (14,
  // 18) the column's top is at (160, 120) before the slide.
  Piece(40 * (18 - gHeroState.heroX) + dx, 40 * (21 - gHeroState.heroY) + dy, 760, 1000, 40, 200, kSystemSheet);
  Normal();
}

// ---- The DISC figure ---------------------------------------------------------

// The figure sheet of the DISC in the equipment mask: slot 1 for a DISC with
// a star, slot 11 otherwise (and when no carried slot is marked).
int SheetOfEquipped(int32_t mask) {
  const int slot = FindSlotByEquipMask(mask);
  // Bag slots count from 1. Both limits are tested before the array is read, so a mask that
  // matches no carried slot falls back to the plain sheet.
  if (slot < 1 || slot > gItemState.inventoryCount || slot > kBagCapacity) return kFigureSheet;
  return gItemState.inventory[slot].star == 1 ? kStarFigureSheet : kFigureSheet;
}

// An actingDisc of 2 looks up the defence slot; any other value means the attack slot.
int SheetOfActingDisc() {
  return SheetOfEquipped(gHeroState.actingDisc == 2 ? gItemState.equippedDefenceSlotMask : gItemState.equippedAttackSlotMask);
}

// The lunge of the figure toward the hero by attack step.
int Lunge(int step) {
  // Steps 4 to 7 fall to the default and show the figure at full reach. Facing 2 starts at y 180
  // and lunges upward, so step 1 draws at 172, step 2 at 176, step 3 at 178 and step 4 at 180.
  switch (step) {
    case 1: return 8;
    case 2: return 4;
    case 3: return 2;
    case 8: return 2;
    case 9: return 3;
    default: return 0;
  }
}

// Alpha 100 at steps 1, 7 and 8, 50 at step 9, normal otherwise.
void FigureAlpha(int step) {
  if (step == 1 || step == 7 || step == 8) Alpha(100);
  else if (step == 9) Alpha(50);
  else Normal();
}

// Kind 122: a lance in pieces, by facing (index order 2, 4, 8, 6, 1, 7, 3, 9).
struct LanceRow {
  // The place is fixed per facing and does not move with Lunge; the motion comes from changing the
  // source piece, whose size can differ between steps.
  Pt at;
  Rect early;  // steps 1 and 2
  Rect mid;    // step 3
  Rect late;   // steps 4 to 9
};
constexpr LanceRow kLance[8] = {
    {{160, 150}, {0, 1120, 40, 80}, {40, 1120, 40, 80}, {80, 1120, 40, 80}},      // 2
    {{130, 150}, {240, 1120, 80, 40}, {240, 1160, 80, 40}, {320, 1120, 40, 40}},  // 4
    {{165, 120}, {120, 1120, 40, 80}, {160, 1120, 40, 80}, {200, 1120, 40, 80}},  // 8
    {{150, 150}, {320, 1160, 40, 40}, {360, 1160, 40, 40}, {360, 1120, 80, 40}},  // 6
    {{150, 150}, {0, 1120, 40, 80}, {40, 1120, 40, 80}, {80, 1120, 40, 80}},      // 1
    {{150, 130}, {560, 1120, 40, 80}, {600, 1120, 40, 80}, {640, 1120, 40, 80}},  // 7
    {{170, 150}, {520, 1120, 40, 80}, {480, 1120, 40, 80}, {440, 1120, 40, 80}},  // 3
    {{170, 130}, {120, 1120, 40, 80}, {160, 1120, 40, 80}, {200, 1120, 40, 80}},  // 9
};

void DrawLanceFigure(int a, int fi) {
  // The sheet is stored before the step test, so steps 10 and 11 still update starEffect although
  // they draw nothing.
  gRenderState.starEffect = SheetOfActingDisc();
  if (a == 8) Alpha(100);
  else if (a == 9) Alpha(50);
  else Normal();
  if (a >= 10) return;
  const LanceRow& row = kLance[fi];
  const Rect& r = a <= 2 ? row.early : a == 3 ? row.mid : row.late;
  Piece(row.at.x, row.at.y, r.x, r.y, r.w, r.h, gRenderState.starEffect);
}

// Kind 135: the hero himself strikes as an 80 by 80 figure of slot 20.
void DrawBigFigure(int a, int facing) {
  // DrawHeroOverlays draws nothing for a hidden hero, and the previous step left him hidden, so
  // the flag is cleared around the call and set again afterwards. Step 11 leaves it at 0, which
  // brings the normal hero back; stopping the sequence earlier would keep him hidden.
  gHeroState.heroHidden = 0;
  if (a != 1) DrawHeroOverlays();
  gHeroState.heroHidden = a == 11 ? 0 : 1;
  int s = 0;
  int e = 2;
  // s picks one of three 80 pixel frames inside a facing's 240 pixel block, and e pushes the
  // figure 2, 4 or 6 pixels forward.
  if (a == 3 || a == 9) {
    s = 80, e = 4;
  } else if (a >= 4 && a <= 8) {
    s = 160, e = 6;
  }
  Pt at{};
  int x = s;
  int turn = 0;
  switch (facing) {
    // Facings 3, 6 and 9 reuse the blocks of 1, 4 and 7 mirrored. The 80 pixel figure covers the
    // hero's cell and the one ahead: facing 4 at step 5 has s 160 and e 6, so it draws at (114,
    // 150) from x 400.
    case 1: at = {120 - e, 150 + e}; x = s + 720; break;
    case 2: at = {160, 150 + e}; break;
    case 3: at = {160 + e, 150 + e}; x = s + 720; turn = 1; break;
    case 4: at = {120 - e, 150}; x = s + 240; break;
    case 6: at = {160 + e, 150}; x = s + 240; turn = 1; break;
    case 7: at = {120 - e, 110 - e}; x = s + 960; break;
    case 8: at = {160, 110 - e}; x = s + 480; break;
    case 9: at = {160 + e, 110 - e}; x = s + 960; turn = 1; break;
    default: return;
  }
  Normal();
  Piece(at.x, at.y, x, 0, 80, 80, kBigFigureSheet, turn);
}

// The source row of a DISC kind's own figure on the figure sheets; 0 none.
int FigureRow(int kind) {
  // Row 0 means no figure, so a new kind stays invisible until it is listed here. Kinds 122 and
  // 135 are absent because they have drawers of their own. Kinds 112 and 395 share row 560.
  switch (kind) {
    case 100: return 200;
    case 101: return 160;
    case 102: return 120;
    case 103: return 80;
    case 104: return 240;
    case 105: return 360;
    case 106: return 320;
    case 107: return 280;
    case 108: return 440;
    case 109: return 480;
    case 110: return 400;
    case 111: return 520;
    case 112: return 560;
    case 113: return 600;
    case 114: return 640;
    case 115: return 680;
    case 116: return 720;
    case 117: return 880;
    case 118: return 920;
    case 119: return 1000;
    case 120: return 1040;
    case 121: return 1080;
    case 123: return 1280;
    case 124: return 1320;
    case 125: return 2240;
    case 126: return 2280;
    case 127: return 2680;
    case 128: return 2360;
    case 131: return 2440;
    case 132: return 2400;
    case 140: return 2640;
    case 141: return 2560;
    case 142: return 2600;
    case 201: return 1360;
    case 202: return 2200;
    case 203: return 1440;
    case 204: return 2000;
    case 205: return 1200;
    case 207: return 1240;
    case 301: return 1920;
    case 304: return 1400;
    case 305: return 2160;
    case 307: return 1520;
    case 308: return 1880;
    case 309: return 2040;
    case 312: return 1960;
    case 313: return 1560;
    case 315: return 2120;
    case 317: return 1640;
    case 318: return 1680;
    case 319: return 1720;
    case 394: return 760;
    case 395: return 560;
    case 396: return 2480;
    case 397: return 1840;
    case 398: return 1600;
    case 399: return 1480;
    default: return 0;
  }
}

// Where the figure stands, before the lunge: a base point and the direction
// the lunge moves it (toward the hero), by facing and kind group.
struct FigurePlace {
  Pt base;
  Pt lunge;
};
// Index order 2, 4, 8, 6, 1, 7, 3, 9.
constexpr FigurePlace kPlaceMost[8] = {
    {{160, 180}, {0, -1}},  {{130, 150}, {1, 0}},  {{160, 120}, {0, 1}},  {{190, 150}, {-1, 0}},
    {{130, 180}, {1, -1}},  {{130, 120}, {1, 1}},  {{190, 180}, {-1, -1}}, {{190, 120}, {-1, 1}},
};
// Kinds 202 and 315 stand closer to the hero than most: 18 pixels to the side where kPlaceMost has
// 30.
constexpr FigurePlace kPlace202[8] = {
    {{160, 167}, {0, -1}},  {{142, 147}, {1, 0}},  {{160, 125}, {0, 1}},  {{178, 147}, {-1, 0}},
    {{145, 170}, {1, -1}},  {{145, 130}, {1, 1}},  {{175, 170}, {-1, -1}}, {{175, 130}, {-1, 1}},
};
constexpr FigurePlace kPlace128[8] = {
    {{160, 190}, {0, -1}},  {{120, 150}, {1, 0}},  {{160, 125}, {0, 1}},  {{200, 150}, {-1, 0}},
    {{130, 180}, {1, -1}},  {{130, 130}, {1, 1}},  {{190, 180}, {-1, -1}}, {{190, 130}, {-1, 1}},
};

// Kind 110's weapon reaches further out: a piece by facing, its place moving
// with the lunge like the figure's.
struct ReachRow {
  // a is the source corner at step 3, b at step 4 and c from step 5 on; w and h hold for all
  // three.
  int w, h;
  FigurePlace place;
  Pt a, b, c;
};
constexpr ReachRow kReach110[8] = {
    {13, 40, {{165, 220}, {0, -1}}, {1000, 400}, {1013, 400}, {1026, 400}},   // 2
    {40, 13, {{90, 164}, {1, 0}}, {1040, 400}, {1040, 413}, {1040, 426}},     // 4
    {13, 40, {{178, 80}, {0, 1}}, {1080, 400}, {1093, 400}, {1106, 400}},     // 8
    {40, 13, {{230, 164}, {-1, 0}}, {1120, 400}, {1120, 413}, {1120, 426}},   // 6
    {40, 40, {{91, 219}, {1, -1}}, {1160, 400}, {1200, 400}, {1240, 400}},    // 1
    {40, 40, {{91, 80}, {1, 1}}, {1040, 360}, {1080, 360}, {1120, 360}},      // 7
    {40, 40, {{229, 219}, {-1, -1}}, {1160, 440}, {1200, 440}, {1240, 440}},  // 3
    {40, 40, {{229, 80}, {-1, 1}}, {1160, 360}, {1200, 360}, {1240, 360}},    // 9
};

// d counts pixels toward the hero on each axis in use, so a diagonal moves on both: facing 1 with
// d 8 goes from (130, 180) to (138, 172).
Pt Place(const FigurePlace& p, int d) { return {p.base.x + p.lunge.x * d, p.base.y + p.lunge.y * d}; }

void DrawOwnFigure(int kind, int a, int facing, int fi) {
  const int row = FigureRow(kind);
  if (row == 0) return;
  // With keepStarSheet at 1 the sheet chosen earlier stays. That value may come from elsewhere,
  // which is why it is range-checked before it indexes the images.
  if (gRenderState.keepStarSheet != 1) gRenderState.starEffect = SheetOfActingDisc();
  FigureAlpha(a);
  if (a >= 10) return;
  if (gRenderState.starEffect < 0 || gRenderState.starEffect >= kImageSlots) return;
  const int d = Lunge(a);
  const FigurePlace* places = kind == 202 || kind == 315 ? kPlace202 : kind == 128 ? kPlace128 : kPlaceMost;
  const Pt at = Place(places[fi], d);
  const int k = a <= 2 ? 0 : a == 3 ? 1 : 2;
  // Each facing has a block of three 40 pixel cells, for steps 1 and 2, step 3, and steps 4 to 9.
  // Block 2 at step 3 reads x 280.
  Piece(at.x, at.y, 120 * SheetBlock(facing) + 40 * k, row, 40, 40, gRenderState.starEffect);
  if (kind == 110 && a >= 3) {
    const ReachRow& r = kReach110[fi];
    const Pt src = a == 3 ? r.a : a == 4 ? r.b : r.c;
    // The same d as the figure keeps the two joined. For facing 2 at step 3, d is 2: the figure
    // spans y 178 to 218 and the reach piece starts at 218.
    const Pt to = Place(r.place, d);
    Piece(to.x, to.y, src.x, src.y, r.w, r.h, gRenderState.starEffect);
  }
}

// The rush figure: two 80 by 80 pieces that alternate, by facing (index
// order 2, 4, 8, 6, 1, 7, 3, 9).
struct RushRow {
  Pt at;
  int oddX, evenX;
};
constexpr RushRow kRush[8] = {
    {{140, 165}, 960, 1040}, {{110, 135}, 480, 560}, {{140, 90}, 1120, 1200}, {{170, 135}, 320, 400},
    {{110, 165}, 160, 240},  {{110, 100}, 640, 720}, {{170, 165}, 0, 80},     {{170, 100}, 800, 880},
};

void DrawRushFigure(int a, int fi) {
  // The rush always takes the attack slot's sheet, whatever actingDisc says, and ignores
  // keepStarSheet.
  gRenderState.starEffect = SheetOfEquipped(gItemState.equippedAttackSlotMask);
  // Unlike the other figures this one is still drawn at step 10. At step 11 alpha 100 is set
  // before the return, so the caller has to restore normal blend.
  if (a == 1 || a >= 8) Alpha(100);
  else Normal();
  if (a >= 11) return;
  const RushRow& r = kRush[fi];
  const int row = gItemState.equippedAttackKind == 398 ? 1760 : 0;
  // Odd and even steps swap the two pieces: facing 6 reads x 320 at step 3 and 400 at step 4.
  Piece(r.at.x, r.at.y, a % 2 == 1 ? r.oddX : r.evenX, row, 80, 80, gRenderState.starEffect);
}

// ---- The shot flash ------------------------------------------------------------

// Places by facing (index order 2, 4, 8, 6, 1, 7, 3, 9) for the id groups:
// other ids; 401, 402 and 490; 400, 404 and 407; 414.
constexpr Pt kFlashOther[8] = {{160, 170}, {140, 150}, {160, 130}, {180, 150},
                               {140, 170}, {140, 130}, {180, 170}, {180, 130}};
constexpr Pt kFlash401[8] = {{150, 170}, {140, 150}, {175, 130}, {180, 150},
                             {140, 170}, {140, 130}, {180, 170}, {180, 130}};
constexpr Pt kFlash400[8] = {{160, 180}, {130, 150}, {160, 120}, {190, 150},
                             {130, 180}, {130, 120}, {190, 180}, {190, 120}};
constexpr Pt kFlash414[8] = {{150, 170}, {140, 160}, {175, 130}, {180, 160},
                             {140, 170}, {140, 130}, {180, 170}, {180, 130}};

}  // namespace

void DrawHeroSwingEffect() {
  const int f = gRenderState.hitFxFrame;
  if (f < 1) return;
  if (gHeroState.heroActionSprite == 698) {
    // Shot 698 always says where it hit; with neither place there is nothing to show.
    Pt at{};
    if (gRenderState.hitFxOnHero >= 1) {
      at = {148, 128};
    } else if (gHeroState.hitFxAtCell == 1) {
      at = {40 * gHeroState.hitFxX - 12, 40 * gHeroState.hitFxY - 32};
    } else {
      return;
    }
    // The limit also guards the table, whose entry 0 is never read because f is at least 1.
    if (f <= 11) Piece(at.x, at.y, kShot698FrameX[f], 704, 64, 64, kEffectSheet64);
    return;
  }
  // hitFxFrontAlt chooses the small form only; unlike hitFxFront it does not move the hit onto the
  // hero.
  if (gRenderState.hitFxSmall == 1 || gEffectState.hitFxFront == 1 || gMonsterState.hitFxFrontAlt == 1) {
    DrawSmallHit(f);
    return;
  }
  DrawLargeHit(f);
}

void DrawScreenOverlays() {
  // This comes before any blend change, because the hit effect sets no blend mode of its own.
  if (gRenderState.hitFxFrame >= 1) DrawHeroSwingEffect();

  int alpha = 0;
  if (gRenderState.summonPulseOn == 1 && PhaseAlpha(kSummonAlpha, &alpha)) {
    Alpha(alpha);
    DrawRectGraph(0, 0, 0, 800, 340, 340, gResourceState.images[kSystemSheet], 0, 0);
    Normal();
  }

  if (gRenderState.fadeImageMode == 1) {
    Alpha(gRenderState.fadeAlpha);
    DrawGraph(0, 0, gResourceState.images[kTintScreen], 1);
  } else if (gRenderState.fadeImageMode == 2) {
    Alpha(gRenderState.fadeAlpha);
    Piece(0, 0, 360, 0, 340, 340, kMainSheet);
  }
  if (gRenderState.fadeImageMode >= 1) Normal();

  // This uses the same picture as fade mode 1, so with both active the tint is laid on twice, each
  // time with its own alpha.
  if (gRenderState.pulseFlashOn == 1 && PhaseAlpha(kPulseAlpha, &alpha)) {
    Alpha(alpha);
    DrawGraph(0, 0, gResourceState.images[kTintScreen], 1);
    Normal();
  }

  if (gFloorState.inHub == 1) DrawHubColumn();
}

void DrawHeroFormOverlay() {
  const int s = gRenderState.heroFormStep;
  const int id = gHeroState.heroActionSprite;
  switch (id) {
    case 405: case 406: case 408: case 409: case 411: case 412: case 413: case 698: return;
    default: break;
  }
  if (s < 1 || s > 3) return;
  Pt at{};
  // Shot 403 has one fixed place and is handled before the facing test, so it flashes even without
  // a valid facing.
  if (id == 403) {
    at = {180, 130};
  } else {
    const int fi = FacingIndex(gHeroState.heroFacing);
    if (fi < 0) return;
    if (id == 401 || id == 402 || id == 490) at = kFlash401[fi];
    else if (id == 400 || id == 404 || id == 407) at = kFlash400[fi];
    else if (id == 414) at = kFlash414[fi];
    else at = kFlashOther[fi];
  }
  // The default cells are the same three that DrawSmallHit uses. Step 2 of shot 404 reads (320,
  // 280).
  Pt src{0, 320};
  if (id == 400 || id == 407) src = {360, 240};
  else if (id == 404) src = {280, 280};
  else if (id == 401) src = {600, 320};
  Piece(at.x, at.y, src.x + 40 * (s - 1), src.y, 40, 40, kCharacterSheet);
}

void DrawEquippedDiscFigure() {
  const int a = gEffectState.attackAnimStep;
  const int facing = gHeroState.heroFacing;
  const int fi = FacingIndex(facing);
  if (a < 1 || a > 11 || fi < 0) return;
  const int kind = gItemState.equippedAttackKind;
  // This return comes before the rush test, so a shrunk hero with kind 135 gets no rush figure
  // either.
  if (kind == 135 && gHeroState.heroShrunk == 1) return;
  if (kind == 122) {
    DrawLanceFigure(a, fi);
  } else if (kind == 135) {
    DrawBigFigure(a, facing);
  } else if (kind > 0 && gRenderState.rushFigureOn == 0) {
    DrawOwnFigure(kind, a, facing, fi);
  }
  // The rush replaces an own figure but is drawn over the lance or the large figure. Coming last,
  // it also decides the final starEffect.
  if (gRenderState.rushFigureOn == 1) DrawRushFigure(a, fi);
  Normal();
}
