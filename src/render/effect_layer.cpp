/*
 * Draws the moving pictures of a fight: a monster's shot, a monster being fed, the hero's hop and
 * seat, and the weapons monsters wield. Nothing here advances an animation; steps, facings and
 * positions are read from the shared state records, and each step picks a source rectangle and an
 * offset, mostly from constant tables. The weapon tables are indexed by facing, laid out like a
 * number pad (2 down, 4 left, 6 right, 8 up), so a facing has to pass IsFacing before the weapon
 * helpers run.
 */
#include "render/effect_layer.h"

#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

constexpr int kCharacterSheet = 3;
constexpr int kFigureSheet = 11;
constexpr int kShotSheet = 34;

struct Pt {
  int x, y;
};

// The blend mode stays in force until it is set again, so a translucent piece has to be followed
// by this.
void Normal() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0); }

// The last two arguments turn transparency on and mirroring off, so left and right need separate
// pictures on the sheet.
void Piece(int dx, int dy, int sx, int sy, int w, int h, int slot) {
  DrawRectGraph(dx, dy, sx, sy, w, h, gResourceState.images[slot], 1, 0);
}

// 5 is the middle of the pad and no direction; its table rows, like row 0, hold only zeros.
bool IsFacing(int f) { return f >= 1 && f <= 9 && f != 5; }
bool IsDiagonal(int f) { return f == 1 || f == 3 || f == 7 || f == 9; }

// ---- The shot in flight ----------------------------------------------------

// The shot picture's row on slot 34 by the shooter's kind; -1 none.
int ShotRow(int kind) {
  switch (kind) {
    case 113: return 40;
    case 155: return 80;
    case 136: return 120;
    case 7: case 106: case 107: return 160;
    case 141: return 200;
    case 95: return 240;
    case 76:
      // Variants 0, 1 and 2 give rows 280, 320 and 360. Another value draws no shot, since row 400
      // already belongs to kinds 121 and 126.
      if (gRenderState.shotVariant >= 0 && gRenderState.shotVariant <= 2) return 280 + 40 * gRenderState.shotVariant;
      return -1;
    case 121: case 126: return 400;
    case 40: case 48: case 56: case 169: return 480;
    case 15: return 520;
    case 21: return 680;
    case 45: case 158: return 760;
    case 32: return 920;
    case 41: return 960;
    case 42: return 1000;
    case 80: return 1040;
    case 132: return 1160;
    case 151: case 172: return 1200;
    case 93: case 184: return 1280;
    default: return -1;
  }
}

// ---- The monsters' weapons ------------------------------------------------------

// One piece of a weapon: its source corner and size.
struct WeaponPiece {
  int w, h;
  // Three source corners sharing one size, picked by Letter as the stroke goes on.
  Pt a, b, c;
};

// The swing: the weapon figure's place beside the wielder, and its reach.
constexpr Pt kSwingFigure[10] = {{0, 0}, {-20, 10}, {0, 10},   {20, 10}, {-20, -10},
                                 {0, 0}, {20, -10}, {-20, -30}, {0, -30}, {20, -30}};
// Offsets from monsterSwingX and monsterSwingY, with y growing downwards: facing 1 goes left and
// down by (-59, 49).
constexpr Pt kSwingReachAt[10] = {{0, 0},    {-59, 49}, {5, 50},    {59, 49}, {-60, 4},
                                  {0, 0},    {60, 4},   {-59, -70}, {18, -70}, {59, -70}};
// Straight facings use strips 13 pixels thin set edge to edge, so facing 2 reads x 1000, 1013 and
// 1026; diagonals use 40 by 40 squares.
constexpr WeaponPiece kSwingReach[10] = {
    {},
    {40, 40, {1160, 400}, {1200, 400}, {1240, 400}},
    {13, 40, {1000, 400}, {1013, 400}, {1026, 400}},
    {40, 40, {1160, 440}, {1200, 440}, {1240, 440}},
    {40, 13, {1040, 400}, {1040, 413}, {1040, 426}},
    {},
    {40, 13, {1120, 400}, {1120, 413}, {1120, 426}},
    {40, 40, {1040, 360}, {1080, 360}, {1120, 360}},
    {13, 40, {1080, 400}, {1093, 400}, {1106, 400}},
    {40, 40, {1160, 360}, {1200, 360}, {1240, 360}},
};

// The thrust's places (near, middle, far; the straight facings have no
// middle) and pieces; the diagonal reach uses the same places.
struct ThrustPlaces {
  Pt nearAt, middleAt, farAt;
};
// From near to far a straight facing moves 10 pixels outwards, such as y 33 to 43 for facing 2; a
// diagonal moves 10 and then 5 on each axis.
constexpr ThrustPlaces kThrustAt[10] = {
    {},
    {{-44, 32}, {-54, 42}, {-59, 47}},
    {{5, 33}, {0, 0}, {5, 43}},
    {{44, 32}, {54, 42}, {59, 47}},
    {{-43, 6}, {0, 0}, {-53, 6}},
    {},
    {{43, 6}, {0, 0}, {53, 6}},
    {{-44, -54}, {-54, -64}, {-59, -69}},
    {{20, -52}, {0, 0}, {20, -62}},
    {{44, -54}, {54, -64}, {59, -69}},
};
constexpr WeaponPiece kThrust[10] = {
    {},
    {40, 40, {1160, 480}, {1200, 480}, {1240, 480}},
    {13, 40, {1000, 480}, {1013, 480}, {1026, 480}},
    {40, 40, {1160, 520}, {1200, 520}, {1240, 520}},
    {40, 13, {1040, 480}, {1040, 493}, {1040, 506}},
    {},
    {40, 13, {1120, 480}, {1120, 493}, {1120, 506}},
    {40, 40, {1040, 440}, {1080, 440}, {1120, 440}},
    {13, 40, {1080, 480}, {1093, 480}, {1106, 480}},
    {40, 40, {1040, 520}, {1080, 520}, {1120, 520}},
};
// The reach's pieces on the diagonals.
constexpr WeaponPiece kReachDiagonal[10] = {
    {},
    {40, 40, {1160, 600}, {1200, 600}, {1240, 600}},
    {},
    {40, 40, {1160, 640}, {1200, 640}, {1240, 640}},
    {},
    {},
    {},
    {40, 40, {1040, 560}, {1080, 560}, {1120, 560}},
    {},
    {40, 40, {1040, 640}, {1080, 640}, {1120, 640}},
};
// The reach on the straight facings: offset and piece at steps 4, 5, 6 to 8
// and 9.
struct ReachStep {
  Pt at;
  Pt src;
};
struct ReachStraight {
  int w, h;
  ReachStep s4, s5, s6to8, s9;
};
// For facing 2 the third piece sits at y 50 in steps 6 to 8 and is pulled back to 40 at step 9.
// Diagonal rows stay empty because DrawMonsterReach takes those from kReachDiagonal.
constexpr ReachStraight kReachStraight[10] = {
    {},
    {},
    {13, 40, {{-2, 40}, {1000, 600}}, {{-1, 40}, {1013, 600}}, {{0, 50}, {1026, 600}}, {{0, 40}, {1026, 600}}},
    {},
    {40, 13, {{-50, 6}, {1040, 600}}, {{-50, 7}, {1040, 613}}, {{-60, 8}, {1040, 626}}, {{-50, 8}, {1040, 626}}},
    {},
    {40, 13, {{51, 6}, {1120, 600}}, {{51, 7}, {1120, 613}}, {{61, 8}, {1120, 626}}, {{51, 8}, {1120, 626}}},
    {},
    {13, 40, {{10, -58}, {1080, 600}}, {{10, -58}, {1093, 600}}, {{10, -68}, {1106, 600}}, {{10, -58}, {1106, 600}}},
    {},
};

enum Letter { kA, kB, kC };
enum Reach { kNear, kMiddle, kFar };

Pt PieceOf(const WeaponPiece& p, Letter l) { return l == kA ? p.a : l == kB ? p.b : p.c; }
Pt PlaceOf(const ThrustPlaces& p, Reach r) { return r == kNear ? p.nearAt : r == kMiddle ? p.middleAt : p.farAt; }

// The slot has to be the sheet the piece table was laid out for: kFigureSheet for kSwingReach,
// kShotSheet for kThrust and kReachDiagonal.
void DrawWeaponPiece(const WeaponPiece& p, Letter l, Pt offset, int slot) {
  const Pt src = PieceOf(p, l);
  Piece(gRenderState.monsterSwingX + offset.x, gRenderState.monsterSwingY + offset.y, src.x, src.y, p.w, p.h, slot);
}

// The blend chosen here covers both the figure and its reach piece, so they fade together: alpha
// 100 at steps 7 and 8, then 50 at step 9.
void DrawMonsterSwing(int s, int f) {
  if (s == 1 || s == 7 || s == 8) SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  else if (s == 9) SetDrawBlendMode(DX_BLENDMODE_ALPHA, 50);
  else Normal();
  // Each facing owns three 40-pixel pictures, 120 pixels in all: sprite row 2 at step 3 reads x
  // 240 + 40 = 280.
  const int k = s <= 2 ? 0 : s == 3 ? 1 : 2;
  const Pt fig = kSwingFigure[f];
  Piece(gRenderState.monsterSwingX + fig.x, gRenderState.monsterSwingY + fig.y, 120 * gRunState.facingToSpriteRow[f] + 40 * k, 400, 40, 40,
        kFigureSheet);
  // The reach joins the figure at step 3, and its third piece stays from step 5 to step 9.
  if (s >= 3 && s <= 9) {
    const Letter l = s == 3 ? kA : s == 4 ? kB : kC;
    Pt at = kSwingReachAt[f];
    // Facing down, the second piece alone sits 3 pixels left of the table's (5, 50).
    if (f == 2 && l == kB) at = {2, 50};
    DrawWeaponPiece(kSwingReach[f], l, at, kFigureSheet);
  }
  Normal();
}

void DrawMonsterThrust(int s, int f) {
  // This also keeps s inside the ten-entry tables below, whose entries 0 to 3 are filler.
  if (s < 4 || s > 9) return;
  // Over steps 4 to 9 the pieces run a, b, c, c, b, a, so the weapon goes out and comes back.
  static constexpr Letter kLetters[10] = {kA, kA, kA, kA, kA, kB, kC, kC, kB, kA};
  // Straight facings skip kMiddle: their middleAt is (0, 0), which would put the piece on the
  // wielder's own position.
  static constexpr Reach kStraight[10] = {kNear, kNear, kNear, kNear, kNear, kNear, kFar, kFar, kFar, kNear};
  static constexpr Reach kDiagonal[10] = {kNear, kNear, kNear, kNear, kNear, kNear, kMiddle, kFar, kMiddle, kNear};
  const Reach r = IsDiagonal(f) ? kDiagonal[s] : kStraight[s];
  DrawWeaponPiece(kThrust[f], kLetters[s], PlaceOf(kThrustAt[f], r), kShotSheet);
}

void DrawMonsterReach(int s, int f) {
  Normal();
  if (s < 4 || s > 9) return;
  if (IsDiagonal(f)) {
    // Unlike the thrust, the third piece stays until step 9 and only its place draws back.
    static constexpr Letter kLetters[10] = {kA, kA, kA, kA, kA, kB, kC, kC, kC, kC};
    static constexpr Reach kPlaces[10] = {kNear, kNear, kNear, kNear, kNear, kNear, kMiddle, kFar, kMiddle, kNear};
    DrawWeaponPiece(kReachDiagonal[f], kLetters[s], PlaceOf(kThrustAt[f], kPlaces[s]), kShotSheet);
    return;
  }
  const ReachStraight& r = kReachStraight[f];
  const ReachStep& st = s == 4 ? r.s4 : s == 5 ? r.s5 : s == 9 ? r.s9 : r.s6to8;
  Piece(gRenderState.monsterSwingX + st.at.x, gRenderState.monsterSwingY + st.at.y, st.src.x, st.src.y, r.w, r.h, kShotSheet);
}

// Heights of the hero's landing after a hop (steps 7..15) and of his sitting
// down (steps 1..6).
constexpr int kHopLandingY[16] = {0, 0, 0, 0, 0, 0, 0, 110, 112, 110, 100, 105, 110, 120, 130, 160};
// Entry 0 is never read, since the table is used from step 1.
constexpr int kSeatY[7] = {0, 120, 100, 90, 85, 100, 100};

}  // namespace

// The picture follows from the kind of the monster in slot currentMonster; an empty slot or a kind
// without a shot row draws nothing.
void DrawStrikeTargetMarker() {
  Normal();
  const MonsterRecord* m = MonsterInSlot(gFloorState.currentMonster);
  if (m == nullptr) return;
  // The hero's cell is the fixed point of the view: a shot two cells right of him and one above
  // lands at (240, 110).
  int x = 160 + 40 * (gHeroState.flightX - gHeroState.heroX);
  int y = 150 + 40 * (gHeroState.flightY - gHeroState.heroY);
  // In these modes the shot is moved 20 pixels, half a cell, along the shooter's facing, unless it
  // is to sit on the cell itself.
  if ((gRenderState.strikeMarkerMode == 1 || gRenderState.strikeMarkerMode == 2) && gRenderState.shotAtCellCentre != 1) {
    int dx = 0;
    int dy = 0;
    FacingOffset(m->facing, 20, &dx, &dy);
    x += dx;
    y += dy;
  }
  // Kinds 171 and 120 have pictures outside the column at x 320 that ShotRow serves, so they are
  // handled before it. Kind 120 has a single picture and ignores shotFramePx.
  if (m->kind == 171) {
    Piece(x, y, 680 + gRenderState.shotFramePx, 1280, 40, 40, kShotSheet);
    return;
  }
  if (m->kind == 120) {
    Piece(x, y, 640, 40, 40, 40, kShotSheet);
    return;
  }
  const int row = ShotRow(m->kind);
  if (row < 0) return;
  if (m->kind == 21) SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
  Piece(x, y, 320 + gRenderState.shotFramePx, row, 40, 40, kShotSheet);
  Normal();
}

// Every effect has its own counter, and zero or less leaves it out, so several can show in one
// call, the later ones drawn over the earlier.
void DrawAttackEffects() {
  if (gRenderState.feedFxOn >= 1) {
    Normal();
    if (const MonsterRecord* m = MonsterInSlot(gHeroState.targetMonster)) {
      // The four columns left of the hero are already in x, while y gets its offset when drawn: a
      // monster one cell right and one below gives (200, 40), its picture (200, 150) and the item
      // icon (200, 190).
      const int x = 40 * (m->x - gHeroState.heroX + 4);
      const int y = 40 * (m->y - gHeroState.heroY);
      Piece(x, y + 110, 1120, 1360, 40, 40, kFigureSheet);
      if (gItemState.flightLanding == 1) DrawItemIcon(gRenderState.fedItemKind, x, y + 150);
    }
  }

  // The hop takes its height from heroLiftPx first and from the landing table afterwards; the seat
  // below does the reverse. Both come before the blindness test, so a blind hero still sees
  // himself move.
  if (gRenderState.heroHopStep >= 1 && gRenderState.heroHopStep <= 6) {
    Piece(160, gRenderState.heroLiftPx, 40, 0, 40, 40, kCharacterSheet);
  } else if (gRenderState.heroHopStep >= 7 && gRenderState.heroHopStep <= 15) {
    Piece(160, kHopLandingY[gRenderState.heroHopStep], 40, 0, 40, 40, kCharacterSheet);
  }

  if (gRenderState.heroSeatStep >= 1 && gRenderState.heroSeatStep <= 6) {
    Piece(160, kSeatY[gRenderState.heroSeatStep], 240, 0, 40, 40, kCharacterSheet);
  } else if (gRenderState.heroSeatStep >= 7 && gRenderState.heroSeatStep <= 12) {
    Piece(160, gRenderState.heroLiftPx, 240, 0, 40, 40, kCharacterSheet);
  }

  // A blind hero sees none of the monsters' weapons.
  if (gHeroState.heroBlind != 0) return;
  const int f = gRenderState.monsterSwingFacing;
  // Keeps 0, 5 and values outside 1 to 9 from indexing the facing tables of the three weapon
  // helpers, which do not check f themselves.
  if (!IsFacing(f)) return;
  if (gRenderState.monsterSwingFrame >= 1) DrawMonsterSwing(gRenderState.monsterSwingFrame, f);
  if (gRenderState.monsterThrustFrame >= 1) DrawMonsterThrust(gRenderState.monsterThrustFrame, f);
  if (gRenderState.monsterReachFrame >= 1) DrawMonsterReach(gRenderState.monsterReachFrame, f);
}
