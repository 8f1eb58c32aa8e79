/*
 * Moves one monster by at most one cell, trying candidate cells in a fixed order until one is
 * free. The tries share gMonsterState.monsterStepped: Take sets it and each try returns true once
 * it is set, so a chain joined by || stops at the first success. gMonsterState.stepBlockMask must
 * already be built around the monster, because blocked cells are read from it. The choosers change
 * the caller's x and y, the facing and the flag, and leave the record's position and the monster
 * grid to the caller. SlideMonsterOneTile writes those itself and shows the move.
 */
#include "monsters/step_choosers.h"

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "monsters/monster_cells.h"
#include "monsters/monster_move.h"
#include "monsters/monsters_state.h"

using namespace monster_cells;

namespace {

// Bits of single cells of the mask: column c (0..4), row r (0..4) around the
// monster.
constexpr uint32_t Bit(int c, int r) { return 1u << (5 * r + c); }

// The values are the keypad digits kept in facing, so a facing can be passed straight to the
// tries.
enum Dir { kDL = 1, kD = 2, kDR = 3, kL = 4, kR = 6, kUL = 7, kU = 8, kUR = 9 };

// One chooser call: the monster, its cell, the clipped neighbour columns and
// rows, and whether water counts as free.
struct StepContext {
  int slot;
  // These refer to the caller's variables: Take writes through them although the context is passed
  // as const.
  int& x;
  int& y;
  int left, right, up, down;
  bool waterFree;
};

uint32_t GuardBits(int dir) {
  switch (dir) {
    case kU: return kStepBlockUp;
    case kL: return kStepBlockLeft;
    case kR: return kStepBlockRight;
    case kD: return kStepBlockDown;
    case kUL: return kStepBlockUpLeft;
    case kUR: return kStepBlockUpRight;
    case kDL: return kStepBlockDownLeft;
    case kDR: return kStepBlockDownRight;
    // For a value that is no direction every bit is returned, so one blocked cell anywhere in the
    // mask refuses it.
    default: return 0xFFFFFFFFu;
  }
}

// With clipped bounds a monster in column 5 has left 5, so its left candidate stays in its own
// column instead of leaving the field.
int CandX(const StepContext& s, int dir) {
  const int d = DirDx(dir);
  return d < 0 ? s.left : (d > 0 ? s.right : s.x);
}
int CandY(const StepContext& s, int dir) {
  const int d = DirDy(dir);
  return d < 0 ? s.up : (d > 0 ? s.down : s.y);
}

// The cell itself: water (unless allowed), a monster or the hero refuse it.
bool CellOpen(const StepContext& s, int cx, int cy) {
  if (!s.waterFree && IsWater(cx, cy)) return false;
  if (MonsterSlotAt(cx, cy) != 0) return false;
  return !HeroAt(cx, cy);
}

void Take(const StepContext& s, int dir) {
  const int nx = CandX(s, dir);
  const int ny = CandY(s, dir);
  s.x = nx;
  s.y = ny;
  gFloorState.monsters[s.slot].facing = static_cast<uint8_t>(dir);
  gMonsterState.monsterStepped = 1;
}

// A free candidate: the cell open and its mask bit (group) clear.
bool TryAny(const StepContext& s, int dir) {
  if (gMonsterState.monsterStepped == 1) return true;
  if ((gMonsterState.stepBlockMask & GuardBits(dir)) != 0) return false;
  if (!CellOpen(s, CandX(s, dir), CandY(s, dir))) return false;
  Take(s, dir);
  return true;
}

// A sidestep whose mask test the caller made by a pattern: only the cell's
// own tests (water, monsters, the hero) remain.
bool TryCellOnly(const StepContext& s, int dir) {
  if (gMonsterState.monsterStepped == 1) return true;
  if (!CellOpen(s, CandX(s, dir), CandY(s, dir))) return false;
  Take(s, dir);
  return true;
}

// A candidate that must be corridor terrain (no water test needed).
bool TryCorridor(const StepContext& s, int dir) {
  if (gMonsterState.monsterStepped == 1) return true;
  const int cx = CandX(s, dir);
  const int cy = CandY(s, dir);
  if (TileAt(cx, cy) != kTileCorridor) return false;
  if ((gMonsterState.stepBlockMask & GuardBits(dir)) != 0) return false;
  if (MonsterSlotAt(cx, cy) != 0 || HeroAt(cx, cy)) return false;
  Take(s, dir);
  return true;
}

// MaskHas wants every given bit set, MaskClear none; a partly set group fails both. The monster is
// at Bit(2, 2), so Bit(2, 1) is the cell above it, 1 << 7.
bool MaskHas(uint32_t bits) { return (gMonsterState.stepBlockMask & bits) == bits; }
bool MaskClear(uint32_t bits) { return (gMonsterState.stepBlockMask & bits) == 0; }

// The signs of the offset pick one of eight branches. Each tries the direct step, then the two
// directions beside it, then detours. Most detours are closed to a monster in a corridor, which
// stays where it is instead of turning back.
void StepToward(const StepContext& s) {
  // A flag left at 1 by an earlier step would make the first try report a step that was not made.
  gMonsterState.monsterStepped = 0;
  const int tx = gHeroState.heroX;
  const int ty = gHeroState.heroY;
  const int dx = tx > s.x ? tx - s.x : s.x - tx;
  const int dy = ty > s.y ? ty - s.y : s.y - ty;
  const bool inCorridor = gFloorState.monsters[s.slot].room == kTileCorridor;

  if (tx < s.x && ty > s.y) {  // down-left
    if (TryAny(s, kDL)) return;
    // Left goes first only when dx is the larger and at most 5: a target 4 left and 2 down gives
    // left, then down; 7 left and 2 down gives down, then left. The other diagonal branches ask
    // for dy > dx instead and then put the vertical step first.
    if (dx > dy && dx <= 5) {
      if (TryAny(s, kL) || TryAny(s, kD)) return;
    } else {
      if (TryAny(s, kD) || TryAny(s, kL)) return;
    }
    if (!inCorridor) {
      if (TryAny(s, kDR) || TryAny(s, kUL) || TryAny(s, kR) || TryAny(s, kU)) return;
    }
  } else if (tx < s.x && ty < s.y) {  // up-left
    if (TryAny(s, kUL)) return;
    if (dy > dx && dx <= 5) {
      if (TryAny(s, kU) || TryAny(s, kL)) return;
    } else if (MaskHas(Bit(0, 0) | Bit(0, 1) | Bit(1, 1)) && MaskClear(Bit(2, 1))) {
      // The up-left cell and two cells beyond it are blocked while the cell above is free, so the
      // monster goes up along the wall. The pattern has already tested the cell above, so the mask
      // is not asked again.
      if (TryCellOnly(s, kU)) return;
    } else {
      if (TryAny(s, kL) || TryAny(s, kU)) return;
    }
    // Unlike in the other diagonal branches, these two detours are open in a corridor too.
    if (TryAny(s, kDL) || TryAny(s, kUR)) return;
    if (!inCorridor) {
      if (TryAny(s, kD) || TryAny(s, kR)) return;
    }
  } else if (tx > s.x && ty > s.y) {  // down-right
    if (TryAny(s, kDR)) return;
    if (dy > dx && dx <= 5) {
      if (TryAny(s, kD) || TryAny(s, kR)) return;
    } else if (MaskHas(Bit(3, 3) | Bit(4, 3) | Bit(4, 4)) && MaskClear(Bit(2, 3))) {
      if (TryCellOnly(s, kD)) return;
    } else {
      if (TryAny(s, kR) || TryAny(s, kD)) return;
    }
    if (!inCorridor) {
      if (TryAny(s, kUR) || TryAny(s, kDL) || TryAny(s, kU) || TryAny(s, kL)) return;
    }
  } else if (tx > s.x && ty < s.y) {  // up-right
    if (TryAny(s, kUR)) return;
    if (dy > dx && dx <= 5) {
      if (TryAny(s, kU) || TryAny(s, kR)) return;
    } else if (MaskHas(Bit(4, 0) | Bit(3, 1) | Bit(4, 1)) && MaskClear(Bit(2, 1))) {
      if (TryCellOnly(s, kU)) return;
    } else {
      if (TryAny(s, kR) || TryAny(s, kU)) return;
    }
    if (!inCorridor) {
      if (TryAny(s, kUL) || TryAny(s, kDR) || TryAny(s, kL) || TryAny(s, kD)) return;
    }
  } else if (tx < s.x) {  // straight left
    if (TryAny(s, kL) || TryAny(s, kUL) || TryAny(s, kDL)) return;
    if (!inCorridor) {
      // Left and up-left are blocked and the cells below are free, so down is tried before up. If
      // someone stands there, the usual order follows.
      if (MaskHas(Bit(1, 1) | Bit(1, 2)) && MaskClear(Bit(1, 3) | Bit(2, 3)) && TryCellOnly(s, kD)) return;
      if (TryAny(s, kU) || TryAny(s, kD)) return;
    }
  } else if (tx > s.x) {  // straight right
    if (TryAny(s, kR) || TryAny(s, kDR) || TryAny(s, kUR)) return;
    if (!inCorridor) {
      // The pattern picks one detour and shuts out the other: with up-right blocked and the cell
      // below clear only down is tried, otherwise only up. The straight up and down branches
      // choose between left and right in the same way.
      if (MaskHas(Bit(3, 1)) && MaskClear(Bit(2, 3))) {
        if (TryCellOnly(s, kD)) return;
      } else if (TryAny(s, kU)) {
        return;
      }
    }
  } else if (ty < s.y) {  // straight up
    if (TryAny(s, kU) || TryAny(s, kUR) || TryAny(s, kUL)) return;
    if (!inCorridor) {
      if (MaskHas(Bit(1, 1)) && MaskClear(Bit(3, 2))) {
        if (TryCellOnly(s, kR)) return;
      } else if (TryAny(s, kL)) {
        return;
      }
    }
  } else if (ty > s.y) {  // straight down
    if (TryAny(s, kD) || TryAny(s, kDL) || TryAny(s, kDR)) return;
    if (!inCorridor) {
      if (MaskHas(Bit(3, 3)) && MaskClear(Bit(1, 2))) {
        if (TryCellOnly(s, kL)) return;
      } else if (TryAny(s, kR)) {
        return;
      }
    }
  }
  // Already on the target cell: no step.
}

}  // namespace

void ChooseMonsterStep(int slot, int& x, int& y, int left, int right, int up, int down) {
  StepToward(StepContext{slot, x, y, left, right, up, down, false});
}

void ChooseMonsterStepOverWater(int slot, int& x, int& y, int left, int right, int up, int down) {
  StepToward(StepContext{slot, x, y, left, right, up, down, true});
}

void ChooseCorridorStep(int slot, int& x, int& y, int left, int right, int up, int down) {
  // The flag is not cleared here, so this can follow another chooser as a fallback; the caller
  // must have cleared it for this monster.
  if (gMonsterState.monsterStepped == 1) return;
  const StepContext s{slot, x, y, left, right, up, down, false};
  const MonsterRecord& m = gFloorState.monsters[slot];
  // A monster already coming from a corridor cell passes over the corridor on its
  // counter-clockwise side: right when facing 2, left for 8, down for 4, up for 6. The plain tries
  // at the end can still go there.
  const bool cameFromCorridor = m.prevRoom == kTileCorridor;
  switch (m.facing) {
    case 1:
    case 3:
    case 7:
    case 9: {
      // With a diagonal facing an adjoining corridor wins even if it lies behind. Failing that
      // come the facing and its two parts: 7 tries up-left, left, up.
      if (TryCorridor(s, kD) || TryCorridor(s, kU) || TryCorridor(s, kR) || TryCorridor(s, kL)) return;
      const int side = DirDx(m.facing) < 0 ? kL : kR;
      const int vert = DirDy(m.facing) < 0 ? kU : kD;
      if (TryAny(s, m.facing) || TryAny(s, side)) return;
      TryAny(s, vert);
      return;
    }
    case 2:
      if (TryCorridor(s, kD)) return;
      if (!cameFromCorridor && TryCorridor(s, kR)) return;
      if (TryCorridor(s, kL)) return;
      if (TryAny(s, kD) || TryAny(s, kR)) return;
      TryAny(s, kL);
      return;
    case 8:
      if (TryCorridor(s, kU) || TryCorridor(s, kR)) return;
      if (!cameFromCorridor && TryCorridor(s, kL)) return;
      if (TryAny(s, kU) || TryAny(s, kL)) return;
      TryAny(s, kR);
      return;
    case 4:
      // Side corridors come before the cell straight ahead, here and for facing 6.
      if (!cameFromCorridor && TryCorridor(s, kD)) return;
      if (TryCorridor(s, kU)) return;
      if (TryAny(s, kL) || TryAny(s, kU)) return;
      TryAny(s, kD);
      return;
    case 6:
      if (TryCorridor(s, kD)) return;
      if (!cameFromCorridor && TryCorridor(s, kU)) return;
      if (TryAny(s, kR) || TryAny(s, kD)) return;
      TryAny(s, kU);
      return;
    default:
      return;
  }
}

void TurnWanderDirectionClockwise(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  // The turn starts from facing, not from the old wanderDir, so a second call without a step
  // between gives the same result.
  switch (m.facing) {
    case 2: case 1: m.wanderDir = 4; break;
    case 4: case 7: m.wanderDir = 8; break;
    case 8: case 9: m.wanderDir = 6; break;
    case 6: case 3: m.wanderDir = 2; break;
    default: break;
  }
}

void SlideMonsterOneTile(int slot, int newX, int newY, int oldX, int oldY, int facing) {
  if (slot <= 0 || slot >= kMaxMonsters || !InGrid(newX, newY)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  m.y = static_cast<int8_t>(newY);
  m.facing = static_cast<uint8_t>(facing);
  m.x = static_cast<int8_t>(newX);
  // The old cell is emptied only while it holds this slot, so another monster that moved in stays.
  // Emptying before filling keeps the slot on the grid when both cells are the same.
  if (InGrid(oldX, oldY) && gFloorState.monsterGrid[GridIndex(oldX, oldY)] == slot) gFloorState.monsterGrid[GridIndex(oldX, oldY)] = 0;
  gFloorState.monsterGrid[GridIndex(newX, newY)] = slot;
  // The caller waits here for four frames; record and grid already hold the new cell.
  for (int scroll = 3; scroll >= 0; --scroll) {
    gHeroState.stepScroll = scroll;
    PresentFrame();
  }
}
