#include "render/enemy_sprites.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monsters_state.h"
#include "render/enemy_marks.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

// Sheets and work images of gResourceState.images.
constexpr int kStandSheet = 0;       // kind 167's figure on row 0
constexpr int kCharacterSheet = 3;   // shadows, ripples, bubbles, acting effects
constexpr int kWorkScreen = 6;       // 48 by 48 screen
constexpr int kFigureSheet = 11;     // figure rows by figure number
constexpr int kWorkSoftImage = 13;   // 48 by 48 ARGB soft image
constexpr int kWorkGraph = 15;       // 48 by 48 graph made from it
constexpr int kEffectSheet64 = 35;   // 64 by 64 effects
constexpr int kWorkSide = 48;

struct Point {
  int x;
  int y;
};

// The unit step of a keypad facing; 5 and anything else stand still.
Point Dir(int facing) {
  switch (facing) {
    case 1: return {-1, 1};
    case 2: return {0, 1};
    case 3: return {1, 1};
    case 4: return {-1, 0};
    case 6: return {1, 0};
    case 7: return {-1, -1};
    case 8: return {0, -1};
    case 9: return {1, -1};
    default: return {0, 0};
  }
}

bool IsDiagonal(int facing) { return facing == 1 || facing == 3 || facing == 7 || facing == 9; }

// Column block of a facing on every figure sheet (0 for a facing outside 0..9).
int SpriteRow(int facing) {
  if (facing < 0 || facing > 9) return 0;
  return gRunState.facingToSpriteRow[facing];
}

int WalkSheetOf(int kind) { return kind >= 0 && kind < kMonsterImageKinds ? gFloorState.monsterImagesA[kind] : 0; }
int AttackSheetOf(int kind) { return kind >= 0 && kind < kMonsterImageKinds ? gFloorState.monsterImagesB[kind] : 0; }

// The kind whose sheets picture the monster: a living mimic (kind 97) shows
// the kind it imitates, when that is a kind with sheets loaded; every other
// rule goes by the monster's own kind.
int PictureKind(const MonsterRecord& m) {
  if (m.kind == 97 && m.kindParam > 0 && m.hp >= 1 && m.kindParam < kMonsterImageKinds &&
      gFloorState.monsterImagesA[m.kindParam] > 0)
    return m.kindParam;
  return m.kind;
}

void SetBlend(int mode, int param) {
  gRenderState.blendMode = mode;
  gRenderState.blendParam = param;
  SetDrawBlendMode(mode, param);
}

// The world slide of the map layers after a step, and the step length s.
int StepLength() { return 10 * gHeroState.stepScroll; }
Point WorldSlide() {
  if (gHeroState.heroStayed == 1) return {0, 0};
  const Point d = Dir(gHeroState.heroFacing);
  return {StepLength() * d.x, StepLength() * d.y};
}

// The point of view cell (c, r) for a standing figure.
Point CellPoint(int c, int r) { return {40 * c, 40 * r - 10}; }

// ---- Lunge and cell tables --------------------------------------------------

// How far an attacking monster leans towards its facing at attack frame f.
int LungeLength(int kind, int f, int facing, bool figureShown) {
  const bool diagonal = IsDiagonal(facing);
  switch (kind) {
    case 140:
      if (f == 4 || f == 5 || f == 9) return 10;
      if (f == 6 || f == 8) return 20;
      if (f == 7) return diagonal ? 25 : 20;
      return 0;
    case 168:
      if (f == 4 || f == 5 || f == 9) return 10;
      if (f == 7) return 20;
      if (f == 6 || f == 8) return diagonal ? 15 : 20;
      return 0;
    case 164:
    case 165:
      if (f == 4 || f == 5) return 10;
      if (f == 6 || f == 7) return 20;
      if (f >= 8) return 30;
      return 0;
    case 17:
    case 22:
    case 71:
      if (f == 3 || f == 15) return 10;
      if (f >= 4 && f <= 14) return 20;
      return 0;
    case 29:
    case 34:
      if (f == 6 || f == 15) return 10;
      if (f >= 7 && f <= 14) return 20;
      return 0;
    case 44:
      if (f == 2 || f == 11) return 10;
      if (f >= 3 && f <= 10) return 20;
      return 0;
    default:
      // The monster keeps its cell while its figure strikes for it.
      if (figureShown) return 0;
      if (f == 4 || f == 5 || f == 9) return 10;
      if (f >= 6 && f <= 8) return 20;
      return 0;
  }
}

// Cell 0 (A), 1 (B) or 2 (C) of a facing block, or -1 for none.
int CellOfLetter(char letter) { return letter == 'A' ? 0 : letter == 'B' ? 1 : 2; }

// The walk cell by walk phase 0..11 (-1 for a phase outside).
int WalkCell(int kind, bool fast, int phase, bool halfSize) {
  if (phase < 0 || phase > 11) return -1;
  static const char* const kFull[3][2] = {
      {"AAAABBCCCCBB", "AABCCBAABCCB"},
      {"AABBCCAABBCC", "ABCABCABCABC"},
      {"AAAABBBBCCCC", "AABBCCAABBCC"},
  };
  static const char* const kHalf[3][2] = {
      {"AAAABBBBCCCC", "AABBBBAACCCC"},
      {"AABBBBAACCCC", "ABBABBACCACC"},
      {"AAAABBCCBBCC", "AABBBBAACCCC"},
  };
  int group = 0;
  if (IsOneOf(kind, {17, 29, 42, 48, 60, 96, 108, 118})) group = 1;
  if (IsOneOf(kind, {88, 115, 170})) group = 2;
  const char* row = (halfSize ? kHalf : kFull)[group][fast ? 1 : 0];
  return CellOfLetter(row[phase]);
}

// The attack cell by attack frame f. A frame below 1 (the attack's last
// frames after the frame counter has run out) shows cell A.
int AttackCell(int kind, int f) {
  constexpr int A = 0, B = 1, C = 2;
  if (kind == 56) return (f % 2 != 0) ? C : B;
  if (f < 1) return A;
  switch (kind) {
    case 3:
    case 39: return f <= 3 ? A : f == 4 ? B : f <= 8 ? C : A;
    case 17:
    case 22:
    case 71:
      if (f <= 3) return A;
      if (f <= 6) return B;
      if (f <= 9) return C;
      if (f <= 12) return B;
      if (f <= 14) return C;
      return A;
    case 21:
    case 30:
    case 46: return f == 1 ? A : f == 2 ? B : C;
    case 29: return f <= 5 ? A : f == 6 ? B : f <= 9 ? C : B;
    case 34:
      if (f >= 6) return C;
      return (f % 2 != 0) ? A : B;
    case 44:
      if (f <= 2) return A;
      if (f <= 4) return B;
      if (f <= 6) return C;
      if (f <= 8) return B;
      if (f <= 10) return C;
      return A;
    case 48: return f <= 12 ? (f - 1) % 3 : C;
    case 51: return f <= 4 ? A : f <= 6 ? B : f <= 8 ? C : A;
    case 135:
      if (f <= 3) return A;
      if (f >= 10) return A;
      return (f % 2 == 0) ? B : C;
    case 136: return f <= 2 ? A : f == 3 ? B : f <= 7 ? C : A;
    case 140:
    case 168: return f <= 3 ? A : f <= 9 ? B : A;
    case 141:
    case 184: return f <= 2 ? A : f == 3 ? B : f <= 5 ? C : A;
    case 164:
    case 165:
    case 192: return A;
    default: return f <= 3 ? A : f == 4 ? B : C;
  }
}

// Alpha of kinds 164, 165 and 192 by attack frame (-1: blend unchanged).
int FadingAttackAlpha(int f) {
  static const int kAlpha[8] = {255, 255, 240, 220, 200, 160, 120, 60};
  if (f >= 1 && f <= 8) return kAlpha[f - 1];
  if (f >= 9) return 20;
  return -1;
}

// ---- Drawing helpers ----------------------------------------------------------

// A cell of one of the monster's own sheets at (x, y): 1:1 at full size,
// scaled into the middle 20 by 20 pixels at half size.
void DrawOwnCell(int x, int y, int sx, int sy, int w, int h, int image, bool halfSize) {
  if (halfSize)
    DrawRectExtendGraph(x + 10, y + 10, x + 30, y + 30, sx, sy, w, h, image, 1);
  else
    DrawRectGraph(x, y, sx, sy, w, h, image, 1, 0);
}

// A walk or attack cell, red while the monster is berserk (full size only).
void DrawBodyCell(int x, int y, int sx, int image, bool red, bool halfSize) {
  if (red && !halfSize)
    DrawIconMasked(x, y, sx, image);
  else
    DrawOwnCell(x, y, sx, 0, 40, 40, image, halfSize);
}

// The layer under the monster (first pass only): its shadow, and its ripple
// on water.
void DrawUnderLayer(int x, int y, const MonsterRecord& m, bool halfSize) {
  const int kind = m.kind;
  const int sheet = gResourceState.images[kCharacterSheet];
  SetBlend(DX_BLENDMODE_ALPHA, 100);

  const bool seenThroughInvisible = kind == 118 && m.attacking == 1 && gRenderState.monsterAnimFrame >= 6;
  const bool noShadow = (m.invisible >= 1 && gHeroState.heroSeeInvisible == 0 && !seenThroughInvisible) ||
                        (gItemState.abilityActive[133] == 1 && (m.sleep >= 1 || m.stunTurns > 0)) ||
                        IsOneOf(kind, {19, 23, 27, 43, 50, 90, 115, 170}) ||
                        (m.pose == 1 && gRenderState.mirrorPullStep >= 22 && gRenderState.mirrorPullStep <= 74) ||
                        m.blinkState >= 1;
  if (!noShadow) {
    if (IsOneOf(kind, {13, 26, 40, 54, 74, 75, 151, 172})) {
      DrawOwnCell(x, y, 1440, 0, 40, 45, sheet, halfSize);
    } else if (kind == 7) {
      DrawOwnCell(x, y, 1280, 80, 40, 45, sheet, halfSize);
    } else if (IsOneOf(kind, {17, 37, 166})) {
      DrawOwnCell(x, y, 1400, 0, 40, 40, sheet, halfSize);
    } else if (kind == 118) {
      if (m.attacking == 0 || (m.attacking == 1 && gRenderState.monsterAnimFrame < 6)) {
        DrawOwnCell(x, y, 1560, 0, 40, 45, sheet, halfSize);
      } else if (m.attacking == 1 && gRenderState.monsterAnimFrame <= 7) {
        DrawOwnCell(x, y, 1400, 80, 40, 45, sheet, halfSize);
      } else if (m.attacking == 1 && gRenderState.monsterAnimFrame == 8) {
        SetBlend(DX_BLENDMODE_ALPHA, 150);
        DrawOwnCell(x, y, 1400, 80, 40, 45, sheet, halfSize);
        SetBlend(DX_BLENDMODE_NOBLEND, 0);
      }
    } else {
      DrawOwnCell(x, y, 1560, 0, 40, 45, sheet, halfSize);
    }
  }

  // The water layer, drawn also without a shadow, with whatever blend is set.
  if (m.x >= 0 && m.x < kGridW && m.y >= 0 && m.y < kGridH &&
      gFloorState.tileMap[m.y * kGridW + m.x] == 13) {
    if ((m.flags & 0x2000) != 0 && gRenderState.framePhase <= 5)
      DrawOwnCell(x, y, 1440 + 40 * (gRenderState.framePhase / 2), 80, 40, 45, sheet, halfSize);
    if (kind == 64) DrawOwnCell(x, y, 1520, 0, 40, 45, sheet, halfSize);
  }
  SetBlend(DX_BLENDMODE_NOBLEND, 0);
}

// The figure of the monster's party striking beside it at attack frame f.
void DrawAttackFigure(const MonsterRecord& m, int c, int r, int facing, bool halfSize) {
  const int kind = m.kind;
  const int f = gRenderState.monsterFxFrame;
  int d = 0;
  switch (f) {
    case 1: d = 8; break;
    case 2: d = 4; break;
    case 3: d = 2; break;
    case 8: d = 2; break;
    case 9: d = 3; break;
    default: break;
  }
  const Point p0 = CellPoint(c, r);
  const int X = p0.x, Y = p0.y;
  Point at;
  if (kind == 87) {
    switch (facing) {
      case 4: at = {X - 32 + d, Y}; break;
      case 6: at = {X + 32 - d, Y}; break;
      case 2: at = {X, Y + 35 - d}; break;
      case 8: at = {X, Y - 28 + d}; break;
      case 1: at = {X - 25 + d, Y + 32 - d}; break;
      case 3: at = {X + 15 + d, Y + 32 - d}; break;
      case 7: at = {X - 32 + d, Y - 27 + d}; break;
      case 9: at = {X + 35 - d, Y - 25 + d}; break;
      default: return;
    }
  } else if (kind == 182) {
    switch (facing) {
      case 4: at = {X - 40 + d, Y}; break;
      case 6: at = {X + 40 - d, Y}; break;
      case 2: at = {X, Y + 40 - d}; break;
      case 8: at = {X, Y - 40 + d}; break;
      case 1: at = {X - 40 + d, Y + 40 - d}; break;
      case 3: at = {X + 40 + d, Y + 40 - d}; break;
      case 7: at = {X - 40 + d, Y - 40 + d}; break;
      case 9: at = {X + 40 - d, Y - 45 + d}; break;
      default: return;
    }
  } else {
    const Point dir = Dir(facing);
    if (dir.x == 0 && dir.y == 0) return;
    at = {X + dir.x * (20 - d), Y + dir.y * (20 - d)};
  }

  const int block = 120 * SpriteRow(facing);
  const int figureNo = MonsterKindAt(kind).figureSprite;
  const bool ownRow = kind == 167 || (kind == 174 && !halfSize);
  if (!ownRow && figureNo == 20) {
    // Figure 20 has its own short strike on row 800.
    int cell = -1;
    if (f == 3) cell = 0;
    if (f == 4) cell = 1;
    if (f == 5 || f == 6) cell = 2;
    if (cell < 0) return;
    if (f == 6) SetBlend(DX_BLENDMODE_ALPHA, 100);
    DrawRectGraph(at.x, at.y, block + 40 * cell, 800, 40, 40, gResourceState.images[kFigureSheet], 1, 0);
    return;
  }

  int cell = -1;
  if (f == 1 || f == 2) cell = 0;
  if (f == 3) cell = 1;
  if (f >= 4 && f <= 10) cell = 2;
  if (cell < 0) return;
  int image = gResourceState.images[kFigureSheet];
  int rowY = 40 * figureNo;
  if (kind == 167) {
    image = gResourceState.images[kStandSheet];
    rowY = 0;
  } else if (kind == 174 && !halfSize) {
    image = AttackSheetOf(16);
    rowY = 0;
  }
  if (f == 1 || f == 8) SetBlend(DX_BLENDMODE_ALPHA, 100);
  if (f == 9) SetBlend(DX_BLENDMODE_ALPHA, 70);
  if (f == 10) SetBlend(DX_BLENDMODE_ALPHA, 30);
  DrawRectGraph(at.x, at.y, block + 40 * cell, rowY, 40, 40, image, 1, 0);
}

// The monster's picture and layers; the two sizes differ only where noted.
void DrawEnemy(int x, int y, int slot, int c, int r, int facing, bool halfSize) {
  if (slot < 0 || slot >= kMaxMonsters) return;
  const MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  const int pictureKind = PictureKind(m);
  const int walkSheet = WalkSheetOf(pictureKind);
  const int attackSheet = AttackSheetOf(pictureKind);
  const int R = SpriteRow(facing);

  if (gRenderState.enemyFirstPass == 1) DrawUnderLayer(x, y, m, halfSize);

  const bool ability133 = gItemState.abilityActive[133] == 1;
  if (ability133 && (m.sleep >= 1 || m.stunTurns > 0)) return;

  if (m.invisible == 1 && m.pose == 0) {
    const bool shown = gHeroState.heroSeeInvisible != 0 || gDiscState.resonanceKind == 166 ||
                       (kind == 85 && (gHeroState.magnetLevel != 0 || gItemState.abilityActive[320] == 1));
    if (!shown) return;
  }
  // A monster that has just teleported away is not drawn.
  if (m.blinkState == 1) return;

  if (m.invisible == 1) SetBlend(DX_BLENDMODE_ALPHA, 100);
  if (m.invisible == 2) {
    const int fade = gRenderState.sceneFigureFade;
    SetBlend(DX_BLENDMODE_ALPHA, fade <= 0 ? 200 : fade <= 20 ? 10 * fade : 0);
  }

  if (m.blinkState == 2) {
    // Arriving from the teleport: the blink cells on the home cell.
    const Point slide = WorldSlide();
    const Point home = CellPoint(m.homeX - gHeroState.heroX + 4, m.homeY - gHeroState.heroY + 4);
    const int hx = home.x + slide.x, hy = home.y + slide.y;
    if (gHeroState.stepScroll == 1) DrawOwnCell(hx, hy, 960, 0, 40, 40, attackSheet, halfSize);
    if (gHeroState.stepScroll == 2) DrawOwnCell(hx, hy, 1040, 0, 40, 40, attackSheet, halfSize);
    if (gHeroState.stepScroll == 3) DrawOwnCell(hx, hy, 1080, 0, 40, 40, attackSheet, halfSize);
    SetBlend(DX_BLENDMODE_NOBLEND, 0);
    return;
  }

  if (m.attacking == 1) {
    if (gRenderState.monsterAnimFrame == 0) return;
    DrawOwnCell(x, y, 920 + 40 * gRenderState.monsterAnimFrame, 0, 40, 40, attackSheet, halfSize);
    DrawEnemyStatusMarks(x, y, slot);
    SetBlend(DX_BLENDMODE_NOBLEND, 0);
    return;
  }

  if (m.pose == 1 || m.pose == 2) {
    DrawOwnCell(x, y, 960 + 40 * R, 0, 40, 40, walkSheet, halfSize);
    DrawEnemyStatusMarks(x, y, slot);
    SetBlend(DX_BLENDMODE_NOBLEND, 0);
    return;
  }
  if (m.pose == 99 && !halfSize) {
    DrawIconDissolve(R, x, y, kind);
    DrawEnemyStatusMarks(x, y, slot);
    SetBlend(DX_BLENDMODE_NOBLEND, 0);
    return;
  }

  if (m.sleep >= 1) {
    DrawOwnCell(x, y, 120 * R + 40, 0, 40, 40, walkSheet, halfSize);
    const int phase = gRenderState.objectAnimPhase;
    if (phase >= 0 && phase <= 5) {
      const int x0 = (m.sleep == 1 || m.sleep == 99) ? 360 : 480;
      DrawOwnCell(x, y, x0 + 40 * (phase / 2), 320, 40, 40, gResourceState.images[kCharacterSheet], halfSize);
    }
    DrawEnemyStatusMarks(x, y, slot);
    SetBlend(DX_BLENDMODE_NOBLEND, 0);
    return;
  }

  if (m.stunTurns >= 1) {
    DrawOwnCell(x, y, 120 * R + 40, 0, 40, 40, walkSheet, halfSize);
    DrawEnemyStatusMarks(x, y, slot);
    SetBlend(DX_BLENDMODE_NOBLEND, 0);
    return;
  }

  const bool red = m.berserkTurns != 0;
  if (m.attackAnim == 0) {
    const bool fast = m.fastState >= 1 || (kind == 10 && gHeroState.heroHaste != 0 && m.rooted == 0 && m.order == 0);
    const int cell = WalkCell(kind, fast, m.walkPhase, halfSize);
    if (cell >= 0) DrawBodyCell(x, y, 120 * R + 40 * cell, walkSheet, red, halfSize);
    // The half-size twin keeps the fade on for the marks.
    if (!halfSize) SetBlend(DX_BLENDMODE_NOBLEND, 0);
  } else if (m.attackAnim == 1) {
    const int f = gRenderState.monsterFxFrame;
    if (kind == 136 && gRenderState.enemyPoseStep >= 1) {
      DrawBodyCell(x, y, 960 + 40 * R, attackSheet, red, halfSize);
      DrawEnemyStatusMarks(x, y, slot);
      SetBlend(DX_BLENDMODE_NOBLEND, 0);
      return;
    }
    if (IsOneOf(kind, {164, 165, 192})) {
      const int alpha = FadingAttackAlpha(f);
      if (alpha >= 0) SetBlend(DX_BLENDMODE_ALPHA, alpha);
    }
    // The blend stays as it is for the marks and the figure.
    DrawBodyCell(x, y, 120 * R + 40 * AttackCell(kind, f), attackSheet, red, halfSize);
  }

  DrawEnemyStatusMarks(x, y, slot);
  if (gMonsterState.drawFigure >= 1 && m.attackAnim == 1) DrawAttackFigure(m, c, r, facing, halfSize);
}

// Builds the 48 by 48 work picture: black, with the 40 by 40 cell (sx, 0) of
// `image` at (4, 4), read into the work soft image. The blend is off while it
// is built, so nothing of the previous picture shows through. Returns the
// soft image's pixels (nullptr when the work images are missing); the draw
// target is left on the work screen.
unsigned char* BuildWorkPicture(int sx, int image) {
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  if (SetDrawScreen(gResourceState.images[kWorkScreen]) != 0) return nullptr;
  DrawBox(0, 0, kWorkSide, kWorkSide, 0, 1);
  DrawRectGraph(4, 4, sx, 0, 40, 40, image, 1, 0);
  if (GetDrawScreenSoftImage(0, 0, kWorkSide, kWorkSide, gResourceState.images[kWorkSoftImage]) != 0) return nullptr;
  int w = 0, h = 0;
  if (GetSoftImageSize(gResourceState.images[kWorkSoftImage], &w, &h) != 0 || w != kWorkSide || h != kWorkSide)
    return nullptr;
  return GetImageAddressSoftImage(gResourceState.images[kWorkSoftImage]);
}

// Makes the work graph from the work soft image and draws it so that its
// inner 40 by 40 lands at (x, y), on the target and with the blend that were
// current before the work picture was built.
void DrawWorkPicture(int x, int y, int target, bool built) {
  if (built) ReCreateGraphFromSoftImage(gResourceState.images[kWorkSoftImage], gResourceState.images[kWorkGraph]);
  SetDrawScreen(target);
  SetDrawBlendMode(gRenderState.blendMode, gRenderState.blendParam);
  if (built) DrawGraph(x - 4, y - 4, gResourceState.images[kWorkGraph], 1);
}

}  // namespace

void DrawEnemyAtTile(int row, int column) {
  int slot = 0;
  if (column >= 0 && column < kGridW && row >= 0 && row < kGridH)
    slot = gFloorState.monsterGrid[row * kGridW + column];
  if (gHeroState.timeStopTurns >= 1 && gRenderState.drawStopperOnly == 1) slot = gHeroState.timeStopper;
  if (slot < 1 || slot >= kMaxMonsters) return;
  const MonsterRecord& m = gFloorState.monsters[slot];
  if (m.x < 0 || m.x >= kGridW || m.y < 0 || m.y >= kGridH) return;
  if (gFloorState.monsterGrid[m.y * kGridW + m.x] == 0) return;

  int c = m.x - gHeroState.heroX + 4;
  int r = m.y - gHeroState.heroY + 4;
  int direction = m.facing;
  // A fast mover's second step starts from its first-step cell.
  if (m.fastState == 3 && (gHeroState.stepScroll == 2 || gHeroState.stepScroll == 3)) {
    c = m.homeX - gHeroState.heroX + 4;
    r = m.homeY - gHeroState.heroY + 4;
    direction = m.prevFacing;
  }
  DrawEnemySprite(slot, c, r, direction);
}

void DrawEnemySprite(int slot, int column, int row, int facing) {
  if (slot < 0 || slot >= kMaxMonsters) return;
  const MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  const int f = gRenderState.monsterFxFrame;
  const int s = StepLength();
  const Point slide = WorldSlide();
  const Point p0 = CellPoint(column, row);
  const Point dir = Dir(facing);
  const Point heroDir = Dir(gHeroState.heroFacing);

  // Each rule that applies sets the point afresh; the last one wins.
  Point p = p0;
  if (m.attackAnim == 1) {
    const int lunge = LungeLength(kind, f, facing, gMonsterState.drawFigure >= 1);
    p = {p0.x + lunge * dir.x, p0.y + lunge * dir.y};
  }
  if (m.moved >= 1 && m.attackAnim == 0) p = {p0.x - s * dir.x + slide.x, p0.y - s * dir.y + slide.y};
  if (m.moved == 0 && m.attackAnim == 0) p = {p0.x + slide.x, p0.y + slide.y};
  if (m.specialRequest >= 1) {
    p = {p0.x + slide.x, p0.y + slide.y};
    if (kind == 21 && f == 4) p = {p0.x + (s - 3) * heroDir.x, p0.y + (s - 3) * heroDir.y};
  }
  if (m.fastState == 4 && gHeroState.stepScroll != 0) {
    const Point home = CellPoint(m.homeX - gHeroState.heroX + 4, m.homeY - gHeroState.heroY + 4);
    const Point back = Dir(m.prevFacing);
    p = {home.x - s * back.x + slide.x, home.y - s * back.y + slide.y};
  }
  if (m.sleep >= 1) p = {p0.x + slide.x, p0.y + slide.y};
  if (m.attacking == 1 && gRenderState.monsterHopFlag == 1) p = {p0.x + s * heroDir.x, p0.y + s * heroDir.y - 2};
  if (gHeroState.heroTimeStop == 1) p = {p0.x + slide.x, p0.y + slide.y};

  if (m.halfHp == 0) {
    DrawEnemyFullSize(p.x, p.y, slot, column, row, m.facing);
  } else {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawEnemyHalfSize(p.x, p.y, slot, column, row, m.facing);
    SetDrawMode(DX_DRAWMODE_NEAREST);
  }
  SetBlend(DX_BLENDMODE_NOBLEND, 0);
}

void DrawEnemyFullSize(int x, int y, int slot, int column, int row, int facing) {
  DrawEnemy(x, y, slot, column, row, facing, false);
}

void DrawEnemyHalfSize(int x, int y, int slot, int column, int row, int facing) {
  DrawEnemy(x, y, slot, column, row, facing, true);
}

void DrawIconMasked(int x, int y, int sourceX, int image) {
  const int target = GetDrawScreen();
  unsigned char* bytes = BuildWorkPicture(sourceX, image);
  if (bytes != nullptr) {
    // Keep alpha and red: green and blue become 0, so black and every pixel
    // without red turn into the transparent colour.
    for (int i = 0; i < kWorkSide * kWorkSide; ++i) {
      uint32_t px;
      std::memcpy(&px, bytes + 4 * i, 4);
      px &= 0xFFFF0000u;
      std::memcpy(bytes + 4 * i, &px, 4);
    }
  }
  DrawWorkPicture(x, y, target, bytes != nullptr);
}

void DrawIconDissolve(int spriteRow, int x, int y, int kind) {
  const int target = GetDrawScreen();
  unsigned char* bytes = BuildWorkPicture(960 + 40 * spriteRow, WalkSheetOf(kind));
  if (bytes != nullptr) {
    // Rows vanish from the top, one per step; the rows below are kept whole,
    // narrowed to the middle or mirrored by their place in groups of four.
    uint32_t src[kWorkSide * kWorkSide];
    uint32_t out[kWorkSide * kWorkSide] = {};
    std::memcpy(src, bytes, sizeof src);
    const int n = gRenderState.dissolveStep < 0 ? 0 : gRenderState.dissolveStep;
    for (int row = n + 1; row < kWorkSide; ++row) {
      const uint32_t* in = src + row * kWorkSide;
      uint32_t* to = out + row * kWorkSide;
      const int k = (kWorkSide - row) % 4;
      if (k == n) {
        std::memcpy(to, in, kWorkSide * sizeof(uint32_t));
      } else if (k == (n + 1) % 4) {
        for (int i = 20; i <= 27; ++i) to[i] = in[i];
      } else if (k == (n + 2) % 4) {
        for (int i = 12; i <= 35; ++i) to[i] = in[i];
      } else {
        for (int i = 0; i < kWorkSide; ++i) to[kWorkSide - 1 - i] = in[i];
      }
    }
    std::memcpy(bytes, out, sizeof out);
  }
  DrawWorkPicture(x, y, target, bytes != nullptr);
  if (gRenderState.dissolveStep < 48) ++gRenderState.dissolveStep;
}

void DrawActingEnemyPose() {
  const int slot = gFloorState.currentMonster;
  if (slot < 1 || slot >= kMaxMonsters) return;
  const MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  if (IsOneOf(kind, {0, 32, 45, 47, 67, 76, 80, 106, 107, 136, 158})) return;
  SetBlend(DX_BLENDMODE_NOBLEND, 0);
  const Point p0 = CellPoint(m.x - gHeroState.heroX + 4, m.y - gHeroState.heroY + 4);
  const Point dir = Dir(m.facing);
  const int step = gRenderState.enemyPoseStep;

  if (kind == 21) {
    if (step >= 1 && step <= 5) {
      SetBlend(DX_BLENDMODE_ALPHA, 180);
      DrawRectGraph(p0.x - 12 + 10 * dir.x, p0.y - 12 + 10 * dir.y, 512 + 64 * (step - 1), 768, 64, 64,
                    gResourceState.images[kEffectSheet64], 1, 0);
    }
    SetBlend(DX_BLENDMODE_NOBLEND, 0);
    return;
  }
  if (step < 1 || step > 3) return;
  int x0 = 0, y0 = 320;
  if (kind == 121 || kind == 126) {
    x0 = 360;
    y0 = 240;
  } else if (kind == 15) {
    x0 = 280;
    y0 = 280;
  }
  DrawRectGraph(p0.x + 10 * dir.x, p0.y + 10 * dir.y, x0 + 40 * (step - 1), y0, 40, 40,
                gResourceState.images[kCharacterSheet], 1, 0);
}
