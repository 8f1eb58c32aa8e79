/*
 * Adds condition marks, held item icons and ground effects to the hero's picture, using sheet
 * cells picked by his state and the frame phase. The marks and icons take their position and blend
 * mode from the caller. The ground effects work out the hero's place themselves, so they follow
 * his lunge, and they end in normal blend unless he is hidden, when they return at once.
 */
#include "render/hero_marks.h"

#include <cstdint>

#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/hero_sprite.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

constexpr int kCharacterSheet = 3;
constexpr int kItemIconSheet = 9;

void Mark(int x, int y, int sx, int sy) { DrawRectGraph(x, y, sx, sy, 40, 40, gResourceState.images[kCharacterSheet], 1, 0); }

// A mark of three cells in a row, the first at (sx, sy), by the frame phase.
void CyclingMark(int x, int y, int sx, int sy) { Mark(x, y, sx + 40 * (gRenderState.framePhase / 2), sy); }

// The hold mark by the kind of the monster holding the hero.
void HoldMark(int x, int y) {
  // Slot 0 means nobody holds him; the test also keeps the index inside the monster array.
  if (gHeroState.heldBy < 1 || gHeroState.heldBy >= kMaxMonsters) return;
  switch (gFloorState.monsters[gHeroState.heldBy].kind) {
    case 119: Mark(x, y, 120, 120); break;
    case 158: Mark(x, y, 40, 120); break;
    case 78: Mark(x, y, 720, 120); break;
    case 69:
      if (gRenderState.bloodDrainStep == 0) Mark(x, y, 40, 120);
      else if (gRenderState.bloodDrainStep <= 3) Mark(x, y, 1000 + 40 * gRenderState.bloodDrainStep, 400);
      break;
    default: break;
  }
}

// The terrain under the hero; outside the grid he stands in rock.
int HeroTerrain() {
  if (gHeroState.heroX >= kGridW || gHeroState.heroY >= kGridH) return kTileWall;
  return gFloorState.tileMap[GridIndex(gHeroState.heroX, gHeroState.heroY)];
}

// One 40 by 45 overlay cell at P, or in the twin its 20 by 20 square.
void Overlay(bool shrunk, int px, int py, int sx, int sy) {
  if (shrunk) {
    // The twin squeezes the whole 40 by 45 cell into the square, so its picture is flattened a
    // little.
    DrawRectExtendGraph(px + 10, py + 13, px + 30, py + 33, sx, sy, 40, 45, gResourceState.images[kCharacterSheet], 1);
  } else {
    DrawRectGraph(px, py, sx, sy, 40, 45, gResourceState.images[kCharacterSheet], 1, 0);
  }
}

void DrawOverlays(bool shrunk) {
  if (gHeroState.heroHidden == 1) return;
  int px = 160;
  int py = 150;
  if (!shrunk) {
    // Outside attack steps 1 to 11 this returns (160, 150) and leaves heroLungeOffset unchanged.
    HeroPicturePoint(false, &px, &py);
  } else if (gEffectState.attackAnimStep >= 1 && gEffectState.attackAnimStep <= 11) {
    // The small hero's cell leans less far.
    const int lunge = gEffectState.attackAnimStep <= 2 ? 2 : 6;
    gRenderState.heroLungeOffset = static_cast<uint8_t>(lunge);
    int dx = 0;
    int dy = 0;
    FacingOffset(gHeroState.heroFacing, lunge, &dx, &dy);
    px += dx;
    py += dy;
  }
  const int terrain = HeroTerrain();
  const int half = gRenderState.framePhase <= 2 ? 0 : 1;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  // The shadow: on open ground, and during the mirror's pull before and after
  // the hero vanishes.
  const int pull = gRenderState.mirrorPullStep;
  const bool open = terrain != kTileWall && terrain != kTileWater && pull == 0 && gHeroState.heroWallWalk == 0;
  // Pull steps 1 to 4 and 84 onward show the shadow on any terrain; steps 5 to 83 show none, even
  // on open ground.
  if (open || (pull >= 1 && pull <= 4) || pull >= 84) Overlay(shrunk, px, py, 1560, 0);
  if (terrain == kTileWater) {
    if (gHeroState.heroChargedAttack == 0) {
      // With neither ability kind, water gets no effect at all. These two cells keep the alpha of
      // 100 set above.
      if (gItemState.equippedAbilityKind == 202) Overlay(shrunk, px, py, 1520, 0);
      else if (gItemState.equippedAbilityKind == 117) Overlay(shrunk, px, py, 1320 + 40 * half, 0);
    } else {
      SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
      Overlay(shrunk, px, py, 1440 + 40 * (gRenderState.framePhase / 2), 80);
      SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
  }
  // The twin draws the wall effect opaque, while the full-size one keeps alpha 100.
  if (shrunk) SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  if (gHeroState.heroWallWalk != 0 && terrain != kTileWater) Overlay(shrunk, px, py, 1320 + 40 * half, 80);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

}  // namespace

void DrawHeroStatusMarks(int x, int y) {
  const int phase = gRenderState.framePhase;
  HoldMark(x, y);
  if (gHeroState.heroSlowed == 1) CyclingMark(x, y, 120, 320);
  if (gHeroState.heroConfused == 1) CyclingMark(x, y, 240, 320);
  if (gHeroState.heroNoRegen >= 1) CyclingMark(x, y, 840, 320);
  if (gHeroState.fleshStuck1 >= 1) CyclingMark(x, y, 400, 280);
  if (gHeroState.fleshStuck2 >= 1) CyclingMark(x, y, 520, 280);
  if (gHeroState.fleshStuck3 >= 1) CyclingMark(x, y, 480, 240);
  // Phases 0 to 5 run through the three cells twice, faster than CyclingMark, which holds each for
  // two phases.
  if (gHeroState.heroParalysedTurns >= 1) Mark(x, y, 560 + 40 * (phase % 3), 200);
  if (gHeroState.scoldEpisodeTurns >= 1 && phase % 3 != 0) {
    // Phases 0 and 3 are blank, so their zeros are never used as a position.
    static constexpr int kX[6] = {0, 1040, 1080, 0, 1120, 1160};
    if (phase <= 5) Mark(x, y, kX[phase], 360);
  }
  if (gHeroState.heroBombTurns >= 1) {
    // Ten turns left shows 1 and one turn left shows 10. The two-digit 10 starts 5 pixels further
    // left to stay centred.
    const int n = 11 - gHeroState.heroBombTurns;
    const int nx = x + (n == 10 ? 11 : 16);
    const int ny = y - 10;
    static constexpr int kOutline[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // Four white copies, each one pixel off, make the outline; the red number has to come after
    // them.
    for (const auto& o : kOutline) DrawFormatStringToHandle(nx + o[0], ny + o[1], gResourceState.colorWhite, gResourceState.fontG16, "%d", n);
    DrawFormatStringToHandle(nx, ny, gResourceState.colorRed, gResourceState.fontG16, "%d", n);
  }
}

void DrawHeldItemIcon(int kind, int x, int y) {
  ItemIconCell cell{};
  bool found = false;
  if (kind >= 450 && kind <= 499) {
    cell = {kItemIconSheet, 120, 0};
    found = true;
  } else if (kind == 733) {
    found = false;
  } else if (kind >= 800 && kind <= 887) {
    // Outside areas 0 and 1 a kind not yet known shows one common cell, so the icon does not give
    // it away; 801 to 804 are exempt.
    const bool shown = gHeroState.area == 0 || gHeroState.area == 1 || gItemState.kindKnown[kind] != 0 || (kind >= 801 && kind <= 804);
    if (!shown) {
      cell = {kItemIconSheet, 360, 280};
      found = true;
    } else if (kind != 810 && kind != 855) {
      found = FindContainerIcon(kind, &cell);
    }
  } else {
    found = FindItemIcon(kind, &cell);
  }
  if (found) DrawRectGraph(x, y, cell.x, cell.y, 40, 40, gResourceState.images[cell.slot], 1, 0);
}

void DrawHeroOverlays() { DrawOverlays(false); }

void DrawHeroOverlaysAlt() { DrawOverlays(true); }
