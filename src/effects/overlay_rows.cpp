/*
 * Draws overlay pictures from tables of rows, each switched on by a nonzero trigger. RunRows walks
 * a table in order and hands the entries covering the trigger's value to DrawEntry, which asks the
 * anchor for a point, ImageHandle for a graphic, and LeftFor and AlphaFor for the source column
 * and opacity. One Frame passes from row to row, so a row function that moves its point shifts
 * later entries anchored there.
 */
#include "effects/overlay_rows.h"

#include "stage/effects_state.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace fx {

bool AtScreen(const Frame&, Point* at) {
  *at = {0, 0};
  return true;
}

bool AtHero(const Frame&, Point* at) {
  *at = {160, 150};
  return true;
}

bool AtP(const Frame& frame, Point* at) {
  *at = frame.p;
  return true;
}

bool AtTarget(const Frame&, Point* at) {
  *at = CellPoint(gEffectState.fxTargetX, gEffectState.fxTargetY);
  return true;
}

bool AtCurrentMonster(const Frame&, Point* at) { return MonsterPoint(gFloorState.currentMonster, at); }

// Cells are 40 pixels apart, so a cell two to the right of the hero and one above lands at (240,
// 110).
Point CellPoint(int x, int y) { return {40 * (x - gHeroState.heroX) + 160, 40 * (y - gHeroState.heroY) + 150}; }

bool MonsterPoint(int slot, Point* at) {
  const MonsterRecord* m = MonsterInSlot(slot);
  if (m == nullptr) return false;
  *at = CellPoint(m->x, m->y);
  return true;
}

int SpriteHandle(int kind, bool second) {
  if (kind < 0 || kind >= kMonsterImageKinds) return 0;
  return second ? gFloorState.monsterImagesB[kind] : gFloorState.monsterImagesA[kind];
}

int ImageHandle(Image image) {
  switch (image.sheet) {
    case Sheet::kSlot: return image.n >= 0 && image.n < kImageSlots ? gResourceState.images[image.n] : 0;
    case Sheet::kStar: return gRenderState.starEffect >= 0 && gRenderState.starEffect < kImageSlots ? gResourceState.images[gRenderState.starEffect] : 0;
    case Sheet::kSpriteA: return SpriteHandle(image.n, false);
    case Sheet::kSpriteB: return SpriteHandle(image.n, true);
  }
  return 0;
}

int Draw::LeftFor(int v) const {
  // With first 3, hold 2 and cycle 3, value 10 gives column 7 / 2 = 3, which wraps to 0. A hold of
  // zero or less counts as 1, which avoids dividing by zero.
  int column = (v - first) / (hold > 0 ? hold : 1);
  if (cycle > 0) column %= cycle;
  return left + leftStep * column + ((v & 1) != 0 ? oddLeft : 0);
}

int Draw::AlphaFor(int v) const {
  // A fade outranks the ramp; once its list runs out without holding, the value falls through to
  // the ramp or the fixed alpha.
  if (fade != nullptr && v >= fadeFirst) {
    const int i = v - fadeFirst;
    if (i < fadeLength) return fade[i];
    if (fadeHoldsLast) return fade[fadeLength - 1];
  }
  if (alphaStep != 0) {
    const int a = alphaStep * v;
    return a < 0 ? 0 : a > 255 ? 255 : a;
  }
  return alpha;
}

void DrawCell(int handle, int left, int top, int w, int h, int x, int y, int alpha) {
  if (handle == 0) return;
  if (alpha >= 0) SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawRectGraph(x, y, left, top, w, h, handle, 1, 0);
  if (alpha >= 0) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void DrawEntry(const Draw& d, int v, const Frame& frame) {
  Point at;
  if (!d.at(frame, &at)) return;
  const int handle = ImageHandle(d.image);
  if (handle == 0) return;
  const bool odd = (v & 1) != 0;
  const int x = at.x + d.x + d.xStep * v + (odd ? d.oddX : 0);
  const int y = at.y + d.y + d.yStep * v + (odd ? d.oddY : 0);
  const int left = d.LeftFor(v);
  const int alpha = d.AlphaFor(v);
  if (d.stretchW == 0 && d.stretchH == 0) {
    DrawCell(handle, left, d.top, d.w, d.h, x, y, alpha);
    return;
  }
  if (alpha >= 0) SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawRectExtendGraph(x, y, x + d.stretchW, y + d.stretchH, left, d.top, d.w, d.h, handle, 1);
  if (alpha >= 0) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

Flow RunRows(std::span<const Row> rows, Frame& frame) {
  for (const Row& row : rows) {
    // Read once per row, so a function that runs first and changes the trigger does not alter
    // which entries are drawn in this pass.
    const int v = row.trigger.Value();
    if (v == 0) continue;
    Flow flow = Flow::kGoOn;
    if (row.function != nullptr && row.functionFirst) flow = row.function(v, frame);
    for (const Draw& d : row.draws)
      if (d.Covers(v)) DrawEntry(d, v, frame);
    if (row.function != nullptr && !row.functionFirst) flow = row.function(v, frame);
    // Inactive rows skip this test, so endsFrame stops the drawer only while the row's own trigger
    // is set.
    if (row.endsFrame || flow == Flow::kEndFrame) return Flow::kEndFrame;
  }
  return Flow::kGoOn;
}

}  // namespace fx
