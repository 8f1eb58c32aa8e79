/*
 * Draws small overlays of the 340 by 340 play view from step counters in the shared game state and
 * cells of the sheets in gResourceState.images. Where a counter indexes a table or a strip of
 * frames, its range is checked first and nothing is drawn outside it. Positions come from a keypad
 * facing, from a map cell turned into a view point, or from fixed view coordinates. The drawers
 * share one blend mode, so those that change it set it back to no blending. DrawHitSparkle steps
 * its own counter, and DrawThrownItem and DrawProjectileFlight also write state besides drawing.
 */
#include "effects/small_overlays.h"

#include <algorithm>

#include "audio/music.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "effects/overlay_rows.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monster_shots.h"
#include "monsters/monster_strikes.h"
#include "monsters/monsters_state.h"
#include "render/map_objects.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

constexpr int kScreen = 340;

struct At {
  int16_t x, y;
};
// A point by keypad direction 1..9 (index 0 and 5 unused: nothing drawn).
using FacingPoints = At[10];
// False means no direction, and *out is then left as it was, so callers must return without using
// their point.
bool PointFor(const FacingPoints& points, int facing, At* out) {
  if (facing < 1 || facing > 9 || facing == 5) return false;
  *out = points[facing];
  return true;
}

// A 340 by 340 area of a sheet over the whole screen, at alpha a (-1
// opaque), blending off afterwards; black is drawn, not left out.
void DrawScreenArea(int slot, int left, int top, int alpha) {
  // An empty slot leaves before the blend mode is touched.
  if (gResourceState.images[slot] == 0) return;
  // A negative alpha sets no mode, so the area is opaque only if the drawer before it left
  // blending off.
  if (alpha >= 0) SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawRectGraph(0, 0, left, top, kScreen, kScreen, gResourceState.images[slot], 0, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// The cell point of the flying object moved `amount` pixels along keypad
// direction `dir` (back along it for a negative amount).
fx::Point FlightPoint(int dir, int amount) {
  // Starts from the view point of the object's cell: an amount of -20 puts it half a 40-pixel cell
  // back, and 15 puts it 15 pixels ahead.
  fx::Point p = fx::CellPoint(gHeroState.flightX, gHeroState.flightY);
  p.x += amount * DirDx(dir);
  p.y += amount * DirDy(dir);
  return p;
}

}  // namespace

// ---- Letterbox bars ------------------------------------------------------------

void DrawLetterboxBars() {
  // Both tables are indexed by level, and entry 0 is never read. Level 3 gives a top bar from 0 to
  // 15 and a bottom bar from 295 to 340; at level 10 they end at 40 and start at 230, so the
  // bottom bar is the taller one.
  static constexpr int kTopEnd[11] = {0, 5, 10, 15, 20, 25, 30, 35, 37, 39, 40};
  static constexpr int kBottomStart[11] = {0, 330, 310, 295, 280, 265, 250, 240, 235, 232, 230};
  const int level = gEffectState.letterbox;
  if (level < 1 || level > 10) return;
  const int colour = GetColor(1, 1, 1);
  DrawBox(0, 0, kScreen, kTopEnd[level], colour, 1);
  DrawBox(0, kBottomStart[level], kScreen, kScreen, colour, 1);
}

// ---- Fades and the zoom ------------------------------------------------------------

void DrawFadeOverlay(int step) {
  static constexpr int kAlpha[6] = {255, 200, 160, 80, 40, 20};
  if (step < 0 || step > 5) return;
  DrawScreenArea(8, 400, 350, kAlpha[step]);
}

// Step 1 is the opaque picture and steps 2 to 6 thin out from alpha 200 to 50, taken from another
// area of the same sheet. The first two table entries only keep the index equal to the step.
void DrawDarkenSteps() {
  static constexpr int kAlpha[7] = {0, 255, 200, 160, 110, 80, 50};
  const int step = gFrameState.fadeStep;
  if (step < 1 || step > 6) return;
  if (step == 1) {
    DrawScreenArea(8, 400, 350, -1);
  } else {
    DrawScreenArea(8, 400, 250, kAlpha[step]);
  }
}

void DrawZoomEffect() {
  // Read as a signed byte, so a stored 255 counts as -1 and draws nothing.
  const int z = static_cast<int8_t>(gDiscState.zoomLevel);
  if (z <= 0 || gResourceState.images[18] == 0) return;
  // The square is centred on (170, 170) and 34 pixels wider for each level: level 1 covers 153 to
  // 187, level 10 the whole view from 0 to 340.
  DrawRectExtendGraph(17 * (10 - z), 17 * (10 - z), 17 * (z + 10), 17 * (z + 10), 1160, 1440, kScreen, kScreen,
                      gResourceState.images[18], 0);
}

void ConvertToGreyscale(unsigned char* pixels) {
  if (pixels == nullptr) return;
  // The buffer must hold all 340 * 340 * 4 = 462,400 bytes without padding between rows, since the
  // loop runs over it as one block.
  constexpr int kPixels = kScreen * kScreen;
  for (int i = 0; i < kPixels; ++i) {
    unsigned char* p = pixels + 4 * i;
    // The weights add up to 256, so the shift by 8 keeps white at 255 and the result always fits a
    // byte. Pure red 255 gives 77 * 255 = 19,635, which becomes 76.
    const unsigned grey = (77u * p[2] + 151u * p[1] + 28u * p[0]) >> 8;
    p[0] = p[1] = p[2] = static_cast<unsigned char>(grey);
    p[3] = 0;
  }
}

// ---- The blow -----------------------------------------------------------------

void DrawHitSparkle() {
  // Setting the counter to 1 starts the sparkle. It then moves on one frame per call and returns
  // to 0 after frame 5, so calling this twice in one screen frame would play it at double speed.
  const int f = gEffectState.hitSparkleFrame;
  if (f < 1 || f > 5) {
    gEffectState.hitSparkleFrame = 0;
    return;
  }
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  fx::Point at;
  // Without a point for the target only the picture is left out: the sound of frame 1 and the
  // counter go on, so the sparkle still ends.
  if (fx::MonsterPoint(gHeroState.targetMonster, &at)) fx::DrawCell(gResourceState.images[3], 1320 + 40 * (f - 1), 200, 40, 40, at.x, at.y);
  if (f == 1) PlaySoundEffect(123);
  gEffectState.hitSparkleFrame = static_cast<uint8_t>(f == 5 ? 0 : f + 1);
}

namespace {

// The top of the large swing picture of an attack kind (-1: the plain swing).
int LargeSwingTop(int kind) {
  switch (kind) {
    case 122: return 1120;
    case 123: return 1280;
    case 202:
    case 204:
    case 206:
    case 308: return 640;
    case 301:
    case 312: return 600;
    case 315: return 2120;
    default: return -1;
  }
}

// The large swing's square for frames 1..10 as insets from its origin
// (frame 2 is drawn unscaled at +60).
struct Inset {
  // One pair serves both axes, as the picture stays square: its top-left corner lies at origin +
  // from, its bottom-right corner at origin + to.
  int16_t from, to;
};
constexpr Inset kSwingInsets[11] = {{0, 0},    {0, 160},  {60, 100}, {0, 160}, {5, 155}, {10, 150},
                                    {20, 140}, {15, 145}, {20, 140}, {35, 145}, {30, 130}};

constexpr FacingPoints kPlainSwing = {{0, 0},     {120, 160}, {180, 160}, {200, 160}, {120, 120},
                                      {0, 0},     {200, 120}, {140, 120}, {180, 120}, {180, 120}};

}  // namespace

// Kinds with a row in LargeSwingTop get the scaled picture; the others get a plain 40 by 40 cell
// beside the hero, placed by his facing.
void DrawHeroSwing() {
  const int f = gEffectState.attackAnimStep;
  if (f < 1 || f > 10) return;
  const int top = LargeSwingTop(gItemState.equippedAttackKind);
  if (top < 0) {
    At p;
    if (!PointFor(kPlainSwing, gHeroState.heroFacing, &p)) return;
    // Even frames sit 2 pixels to the right, which makes the otherwise still picture tremble.
    fx::DrawCell(gResourceState.images[11], 1000, 80, 40, 40, p.x + ((f & 1) == 0 ? 2 : 0), p.y);
    return;
  }
  if (gResourceState.images[11] == 0) return;
  const bool left = gHeroState.heroFacing == 1 || gHeroState.heroFacing == 6 || gHeroState.heroFacing == 9;
  const int x0 = left ? 60 : 140, y0 = 20;
  if (f == 2) {
    fx::DrawCell(gResourceState.images[11], 960, top, 40, 40, x0 + 60, y0 + 60);
    return;
  }
  // Frame 5 has the insets 10 and 150, so with the origin (140, 20) the 40 by 40 cell is stretched
  // over (150, 30) to (290, 170).
  const Inset in = kSwingInsets[f];
  DrawRectExtendGraph(x0 + in.from, y0 + in.from, x0 + in.to, y0 + in.to, 960, top, 40, 40, gResourceState.images[11], 1);
}

// ---- Shots and throws -------------------------------------------------------------

namespace {

constexpr FacingPoints kLaunchFlash = {{0, 0},     {130, 170}, {160, 170}, {190, 170}, {130, 150},
                                       {0, 0},     {190, 150}, {130, 120}, {160, 120}, {190, 120}};
// Top-left corners for an 80 by 80 picture, so these points can't be swapped with those of the 40
// by 40 launch flash.
constexpr FacingPoints kThrowFlash = {{0, 0},   {90, 80},  {90, 140}, {170, 80}, {90, 80},
                                      {0, 0},   {170, 80}, {140, 80}, {190, 80}, {140, 80}};

}  // namespace

void DrawPressShotFlash() {
  if (gEffectState.shotFromPress != 1) return;
  const int f = gEffectState.shotFlashFrame;
  if (f < 1 || f > 6) return;
  At p;
  if (!PointFor(kLaunchFlash, gHeroState.heroFacing, &p)) return;
  // Each of the three pictures stays for two frames: 1 and 2 use column 760, 3 and 4 column 800, 5
  // and 6 column 840.
  fx::DrawCell(gResourceState.images[3], 760 + 40 * ((f - 1) / 2), 280, 40, 40, p.x, p.y, 150);
}

void DrawDirectionalFlash() {
  // Opaque for frames 1 to 5, then fading out from 200 to 50 over frames 6 to 9.
  static constexpr int kAlpha[10] = {0, -1, -1, -1, -1, -1, 200, 150, 100, 50};
  const int f = gEffectState.throwFlashFrame;
  if (f < 1 || f > 9) return;
  At p;
  if (!PointFor(kThrowFlash, gHeroState.heroFacing, &p)) return;
  fx::DrawCell(gResourceState.images[17], 0, 1000, 80, 80, p.x, p.y, kAlpha[f]);
}

void DrawThrownItem() {
  // This store outlasts the drawing: whoever reads selItemKind afterwards gets the thrown item's
  // kind.
  gItemState.selItemKind = gItemState.selItemKind2;
  const fx::Point p = FlightPoint(gHeroState.heroFacing, gEffectState.flightHalfStep == 1 ? -20 : 0);
  DrawItemIcon(gItemState.selItemKind, p.x, p.y);
}

// Most kinds only choose a row and share the column e + 320, so kind 403 with e = 80 gives the
// cell (400, 560) of slot 34. Kinds 409 and 412 have one picture for all directions and ignore e.
// On false, *out is left untouched.
bool FindShotPicture(int kind, int e, ShotPicture* out) {
  int top = -1;
  switch (kind) {
    case 400:
    case 407:
      // With ability 201 these two kinds use the columns from e itself, without the 320 offset, in
      // row 320.
      if (gItemState.equippedAbilityKind == 201) {
        *out = {34, e, 320, -1};
        return true;
      }
      top = 400;
      break;
    case 401: top = 720; break;
    case 402:
    case 490: top = 0; break;
    case 403: top = 560; break;
    case 404: top = 520; break;
    case 405: top = 800; break;
    case 406: top = 640; break;
    case 408: top = 840; break;
    case 409: *out = {3, 680, 280, -1}; return true;
    case 410: top = 1200; break;
    case 411: top = 1120; break;
    case 412: *out = {3, 720, 520, -1}; return true;
    case 414:
    case 415:
    case 416: top = 1240; break;
    case 487:
    case 488:
    case 489: *out = {34, e + 320, 680, 150}; return true;
    case 698: top = 440; break;
    case 699: top = 880; break;
    default: return false;
  }
  *out = {34, e + 320, top, -1};
  return true;
}

void DrawProjectileSprite(int x, int y) {
  const int kind = gHeroState.heroActionSprite;
  const int e = gEffectState.effectFrameX;
  ShotPicture pic;
  // Kind 410 is not drawn while its dig counter runs.
  if (kind == 410 && gEffectState.shotDigCounter != 0) return;
  // Kinds 413 and 417 must be caught before FindShotPicture, which gives false for them. Kind 417
  // spaces its frames three times as wide, so e = 80 reads column 880.
  if (kind == 413) {
    pic = {34, e + 1040, 1280, -1};
  } else if (kind == 417) {
    // Kind 416 changes to another sheet only while its cell is a wall; elsewhere it falls through
    // to its normal row.
    pic = {34, 3 * e + 640, 240, -1};
  } else if (kind == 416 && TileAt(gHeroState.flightX, gHeroState.flightY) == kTileWall) {
    pic = {14, 480, 200, -1};
  } else if (!FindShotPicture(kind, e, &pic)) {
    return;
  }
  fx::DrawCell(gResourceState.images[pic.slot], pic.left, pic.top, 40, 40, x, y, pic.alpha);
}

// The point is settled by overriding: the flight cell first, then the lob, then the sub-step, and
// last the half step, which wins over the others. Keep this order when adding a case.
void DrawProjectileFlight() {
  fx::Point p = fx::CellPoint(gHeroState.flightX, gHeroState.flightY);
  const int s = gEffectState.lobStep;
  if (s >= 1 && s <= 12) {
    // The hero's cell is (4, 4) of the view, at pixel 160. The object rises one cell per step, so
    // thrown from the hero's own cell it stands at y = -40 in step 5, above the view.
    p = {(gEffectState.lobStartX - gHeroState.heroX + 4) * 40, (gEffectState.lobStartY - gHeroState.heroY - s + 4) * 40};
    gEffectState.effectFrameX = 80;
  } else if (s >= 13 && s <= 24) {
    // Comes down on the landing cell: step 13 is 11 cells above it, and step 24 adds 24 - 20 = 4,
    // the view offset, and so lies on the cell itself.
    p = {(gEffectState.lobLandX - gHeroState.heroX + 4) * 40, (gEffectState.lobLandY - gHeroState.heroY + s - 20) * 40};
    gEffectState.effectFrameX = 0;
  }
  if (gEffectState.shotSubStep >= 1) p = FlightPoint(gEffectState.shotDirection, 5 * gEffectState.shotSubStep);
  if (gEffectState.flightHalfStep == 1) p = FlightPoint(gEffectState.shotDirection, -20);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawProjectileSprite(p.x, p.y);
}

void DrawSpecialShotEffect() {
  static constexpr int kAlpha[10] = {-1, -1, -1, -1, -1, -1, -1, 180, 100, 50};
  // Frame 0 is a real frame here, unlike in the other counters, and the table has an entry for it.
  const int f = gEffectState.specialHitFrame;
  if (gHeroState.heroActionSprite != 123 || f < 0 || f > 9) return;
  // hitFxX and hitFxY count cells of the view, not of the map, so the hero's position is not taken
  // off. Even frames shift the picture 5 pixels right.
  const int x = 40 * gHeroState.hitFxX + ((f & 1) == 0 ? 5 : 0);
  fx::DrawCell(gResourceState.images[11], 960, 240, 40, 40, x, 40 * gHeroState.hitFxY - 10, kAlpha[f]);
}

void DrawDragWound() {
  const int f = gEffectState.dragFxFrame;
  if (f < 1 || f > 17) return;
  // Frames 1 to 4 give 0, 5 to 8 give 1, and so on. Frame 17 would give 4, past the last picture,
  // and is held at 3.
  const int quarter = std::min((f - 1) / 4, 3);
  const fx::Point at = fx::CellPoint(gEffectState.fxTargetX, gEffectState.fxTargetY);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawRectGraph(at.x, at.y, 1440 + 40 * quarter, 1360, 40, 40, gResourceState.images[3], 1, 0);
}

namespace {

// The character sheet's row of the wall opening and the thrown words.
constexpr int kCharacterSheet = 3;
constexpr int kWallOpenX = 360;
constexpr int kWallOpenY = 1240;
constexpr int kWordX = 560;
constexpr int kWordY = 1252;
constexpr int kWordW = 40;
constexpr int kWordH = 16;

}  // namespace

void DrawWallOpening() {
  const int s = gHeroState.wallOpenStep;
  if (s < 1 || s > 5) return;
  const int32_t* pairs = &gHeroState.workItem.kind;  // nine (column, row) pairs, (0, 0) ends them
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  for (int i = 0; i < 9; ++i) {
    const int x = pairs[2 * i];
    const int y = pairs[2 * i + 1];
    // A shorter list ends here, so the map cell (0, 0) can never be one of the opened cells.
    if (x == 0 && y == 0) break;
    const fx::Point at = fx::CellPoint(x, y);
    DrawRectGraph(at.x, at.y, kWallOpenX + 40 * (s - 1), kWallOpenY, 40, 40, gResourceState.images[kCharacterSheet], 1, 0);
  }
}

void DrawWordLaunch() {
  const int f = gMonsterState.wordFxFrame;
  if (f < 1 || f > 8) return;
  // A kind outside 0 to 2 shows word 0, so the column stays within the three words.
  const int word = gMonsterState.wordStickerKind >= 0 && gMonsterState.wordStickerKind <= 2 ? gMonsterState.wordStickerKind : 0;
  // Half the width grows from 9 at frame 1 to 20 at frame 8, where the word reaches its full 40 by
  // 16. The centre climbs 2 pixels a frame meanwhile, so the word grows around a rising point.
  const int halfW = 8 + 12 * f / 8;
  const int halfH = std::max(3, halfW * kWordH / kWordW);
  const int cx = gMonsterState.wordFxX + 20;
  const int cy = gMonsterState.wordFxY + 14 - 2 * f;
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawRectExtendGraph(cx - halfW, cy - halfH, cx + halfW, cy + halfH, kWordX + kWordW * word, kWordY, kWordW, kWordH,
                      gResourceState.images[kCharacterSheet], 1);
}

void DrawStuckWord() {
  if (gMonsterState.stickerShown != 1 && gMonsterState.stickerShown != 2) return;
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawRectGraph(160, 166, kWordX + kWordW * (gMonsterState.stickerShown - 1), kWordY, kWordW, kWordH, gResourceState.images[kCharacterSheet], 1,
                0);
}

void DrawCurseFlash() {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 110);
  DrawBox(0, 0, 340, 340, GetColor(150, 0, 90), 1);
  // Without this reset whatever is drawn next would also be blended at 110.
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}
