#include "render/enemy_marks.h"

#include <cstdint>
#include <initializer_list>

#include "catalogues/kind_sets.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

// Sheets of gResourceState.images.
constexpr int kCharacterSheet = 3;
constexpr int kEffectSheet64 = 35;

// Which of a three-cell mark's cells the object clock shows: 0, 1 or 2, or
// -1 for a clock outside 0..5.
int MarkCell() {
  if (gRenderState.objectAnimPhase < 0 || gRenderState.objectAnimPhase > 5) return -1;
  return gRenderState.objectAnimPhase / 2;
}

// One of the three 40 by 40 cells (x0 + 40 * cell, y0) of the character
// sheet at (x, y), by the object clock.
void DrawAnimatedMark(int x, int y, int x0, int y0) {
  const int cell = MarkCell();
  if (cell < 0) return;
  DrawRectGraph(x, y, x0 + 40 * cell, y0, 40, 40, gResourceState.images[kCharacterSheet], 1, 0);
}

// `value` with "%d" at (tx, ty), first in `outline` at the four points one
// pixel left, right, above and below, then in `color` on top.
void DrawOutlinedNumber(int tx, int ty, int value, int outline, int color) {
  DrawFormatStringToHandle(tx - 1, ty, outline, gResourceState.fontG16, "%d", value);
  DrawFormatStringToHandle(tx + 1, ty, outline, gResourceState.fontG16, "%d", value);
  DrawFormatStringToHandle(tx, ty - 1, outline, gResourceState.fontG16, "%d", value);
  DrawFormatStringToHandle(tx, ty + 1, outline, gResourceState.fontG16, "%d", value);
  DrawFormatStringToHandle(tx, ty, color, gResourceState.fontG16, "%d", value);
}

}  // namespace

void DrawEnemyStatusMarks(int x, int y, int slot) {
  if (slot < 0 || slot >= kMaxMonsters) return;
  const MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  if (kind == 192) return;
  const int sheet = gResourceState.images[kCharacterSheet];

  // The three-cell marks keep the caller's blend (the monster's fade).
  if ((m.flags & 0x10) != 0 && IsOneOf(kind, {6, 17, 186})) DrawAnimatedMark(x, y, 760, 680);
  if (m.rooted != 0 && !IsOneOf(kind, {23, 50, 53, 90, 147, 170, 191}) &&
      ((m.flags & 0x08) == 0 || kind == 33))
    DrawAnimatedMark(x, y, 120, 320);
  const bool showsMind = !IsOneOf(kind, {23, 50, 53, 75, 90});
  if (m.confusedTurns >= 1 && showsMind) DrawAnimatedMark(x, y, 240, 320);
  if (m.berserkTurns >= 1 && showsMind) {
    // Shown at four of the six phases, so the mark blinks.
    switch (gRenderState.objectAnimPhase) {
      case 1: DrawRectGraph(x, y, 1040, 360, 40, 40, sheet, 1, 0); break;
      case 2: DrawRectGraph(x, y, 1080, 360, 40, 40, sheet, 1, 0); break;
      case 4: DrawRectGraph(x, y, 1120, 360, 40, 40, sheet, 1, 0); break;
      case 5: DrawRectGraph(x, y, 1160, 360, 40, 40, sheet, 1, 0); break;
      default: break;
    }
  }
  if (m.attached == 1 && !IsOneOf(kind, {23, 50, 53})) DrawAnimatedMark(x, y, 640, 280);
  if (m.order == 1) DrawAnimatedMark(x, y, 880, 480);
  if (m.order == 2) DrawAnimatedMark(x, y, 880, 520);

  if (m.blindTurns != 0 && !IsOneOf(kind, {23, 50, 53, 90, 118})) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    DrawRectGraph(x, y, 960, 320, 40, 40, sheet, 1, 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  }
  if (m.stunTurns != 0 && m.stunTurns != 99 && kind != 50) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 170);
    DrawRectGraph(x, y, 40, 360, 40, 40, sheet, 1, 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  }

  // The aura of dungeon 5's strong monsters, turning with the walk phase.
  if (gHeroState.area == 5 && m.exp >= 1000 && m.stunTurns == 0) {
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
    if (m.walkPhase <= 11)
      DrawRectGraph(x - 12, y - 22, 64 * (m.walkPhase / 3), 1024, 64, 64, gResourceState.images[kEffectSheet64], 1, 0);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  }

  if (m.level >= 2 && kind != 50) {
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    const int tx = m.level <= 9 ? x + 30 : m.level <= 99 ? x + 20 : x + 10;
    DrawOutlinedNumber(tx, y + 24, m.level, gResourceState.colorNearBlack, gResourceState.colorWhite);
  }

  // A fuse counts down in red; values above 100 count in blue from 100 up.
  const int fuse = static_cast<int8_t>(m.fuseTurns);
  if (fuse >= 1 && fuse != 100) {
    const int shown = fuse <= 99 ? fuse : fuse - 100;
    const int color = fuse <= 99 ? gResourceState.colorRed : gResourceState.colorBlue;
    const int tx = shown == 10 ? x + 11 : x + 16;
    DrawOutlinedNumber(tx, y - 10, shown, gResourceState.colorWhite, color);
  }
}
