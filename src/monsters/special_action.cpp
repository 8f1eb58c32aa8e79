/*
 * Decides for one monster per call whether and at what it uses its special action, and leaves the
 * answer in its record without carrying it out. A sorted table maps the kind to a rule and its
 * numbers; DecideMonsterSpecialAction looks up the row and runs one rule function, which reads the
 * hero, floor and disc state. The rules share two outputs, specialRequest and
 * gMonsterState.noMeleeThisTurn, and some also turn the facing. The area rule can pass on to the
 * line rule within the same call. Companions have a request of 1 or 2 wiped at the end, so that
 * step must stay behind the rules.
 */
#include "monsters/special_action.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "monsters/monster_cells.h"
#include "monsters/monster_turn.h"
#include "monsters/monsters_state.h"

using namespace monster_cells;

namespace {

constexpr uint8_t kSight = MONSTER_ABILITY_RANGED;
constexpr uint8_t kTurn = MONSTER_ABILITY_EVERY_TURN;
constexpr uint8_t kNear = MONSTER_ABILITY_NEAR_HERO;
constexpr uint8_t kArea = MONSTER_ABILITY_AREA;

using R = SpecialRule;

// The near-hero rule reads none of the row's numbers, so they get neutral values.
constexpr SpecialKindRow Near(int kind, uint8_t call) { return {static_cast<int16_t>(kind), call, R::kNearHero, -1, 0, 0, false, false, false, false}; }
constexpr SpecialKindRow Named(int kind, R rule) { return {static_cast<int16_t>(kind), kTurn, rule, -1, 0, 0, false, false, false, false}; }
constexpr SpecialKindRow Area(int kind, uint8_t call, int draw, int range) {
  return {static_cast<int16_t>(kind), call, R::kArea, -1, static_cast<int8_t>(draw), static_cast<int8_t>(range), false, false, false, false};
}
// areaDraw is fixed at 3, a chance of 1 in 4 for the area half. `gate` belongs to the line half:
// 29 for kind 113 draws 0..29 and passes on 0, 1 and 2, so 1 time in 10 at a distance.
constexpr SpecialKindRow AreaLine(int kind, uint8_t call, int range, int gate, bool refused, bool cancelled) {
  return {static_cast<int16_t>(kind), call, R::kAreaThenLine, static_cast<int8_t>(gate), 3, static_cast<int8_t>(range), refused, cancelled, false, false};
}
// The designated initialisers in kIndex must name these members in this order. One left out keeps
// its default, so `{}` gives gate 3 with the puzzle exception on.
struct LineOpts {
  int gate = 3;
  bool refused = false;
  bool cancelled = false;
  bool hub = false;
  bool puzzle = true;
};
// The line rule may also get the row of 168; there gate -1 means no draw, and the false flags mean
// no refusal and no cancelling by monsters.
constexpr SpecialKindRow Own(int kind, R rule) { return {static_cast<int16_t>(kind), kind == 168 ? kSight : kTurn, rule, -1, 0, 0, false, false, false, false}; }
constexpr SpecialKindRow Line(int kind, LineOpts o) {
  return {static_cast<int16_t>(kind), kSight, R::kLine, static_cast<int8_t>(o.gate), 0, 0, o.refused, o.cancelled, o.hub, o.puzzle};
}

// FindSpecialKindRow searches this by halves, so a new row belongs at its place by kind number. A
// row out of order, or a second one for the same kind, stops the build at the static_assert below.
constexpr std::array kIndex = {
    Line(7, {}),
    Line(15, {.refused = true}),
    Line(21, {.cancelled = true}),
    Near(30, kTurn | kNear),
    Named(35, R::kHealer),
    Line(40, {}),
    Line(41, {}),
    Line(42, {}),
    Near(46, kTurn | kNear),
    Line(47, {.refused = true, .cancelled = true}),
    Line(48, {}),
    Line(56, {}),
    Area(63, kTurn | kArea, 3, 6),
    Area(65, kTurn | kArea, 5, 4),
    Line(67, {.refused = true, .cancelled = true}),
    Area(72, kTurn | kArea, 3, 9),
    // Refused half the time next to its target: decided by a draw.
    Line(76, {.cancelled = true, .hub = true, .puzzle = false}),
    Line(80, {.refused = true}),
    Near(84, kTurn | kNear),
    Near(85, kTurn | kNear),
    Line(93, {}),
    Line(95, {}),
    Area(98, kTurn | kArea, 3, 9),
    Near(99, kTurn | kNear),
    Named(100, R::kSelfHealer),
    AreaLine(113, kSight | kArea, 6, 29, true, true),
    Area(114, kSight | kArea, 3, 6),
    Area(118, kTurn | kArea, 7, 0),
    Line(120, {.gate = 5, .refused = true, .cancelled = true, .puzzle = false}),
    Line(121, {}),
    Line(123, {.gate = -1, .puzzle = false}),
    Named(124, R::kSniper),
    Area(125, kTurn | kArea, 3, 9),
    // Refused two times in three next to its target: decided by a draw.
    Line(126, {}),
    Area(128, kSight | kArea, 3, 6),
    Line(132, {.refused = true, .cancelled = true, .puzzle = false}),
    Named(134, R::kHealer),
    Line(136, {.gate = 5, .refused = true}),
    Area(137, kTurn | kArea, 3, 4),
    Line(140, {.gate = -1, .puzzle = false}),
    Line(141, {}),
    Area(143, kTurn | kArea, 4, 0),
    Area(145, kTurn | kArea, 3, 4),
    Area(150, kTurn | kArea, 3, 4),
    Line(151, {}),
    Near(153, kTurn | kNear),
    Area(154, kTurn | kArea, 3, 4),
    Line(155, {.gate = 7}),
    Own(157, R::kWallStriker),
    Line(158, {.refused = true, .cancelled = true, .puzzle = false}),
    Area(159, kTurn | kArea, 5, 4),
    Area(162, kTurn | kArea, 5, 4),
    Named(164, R::kPossessor),
    Named(165, R::kPossessor),
    Near(167, kSight | kNear),
    Own(168, R::kStoreBoss),
    AreaLine(169, kTurn | kArea, 9, 3, false, false),
    AreaLine(171, kSight | kArea, 6, 3, true, false),
    Line(172, {.puzzle = false}),
    Line(174, {.puzzle = false}),
    Near(182, kTurn | kNear),
    Line(184, {.puzzle = false}),
    Named(193, R::kBreeder),
    Near(194, kTurn | kNear),
    Area(203, kSight | kArea, 3, 6),
    Line(204, {.gate = -1, .puzzle = false}),
    Area(205, kTurn | kArea, 3, 4),
};

constexpr bool IndexInKindOrder() {
  for (size_t i = 1; i < kIndex.size(); ++i) {
    if (kIndex[i - 1].kind >= kIndex[i].kind) return false;
  }
  return true;
}
static_assert(IndexInKindOrder());

// Any kind without a row takes the line rule with the common gate.
constexpr SpecialKindRow kOtherKind = {0, kSight, R::kLine, 3, 0, 0, false, false, false, false};

// The neighbour order of these decisions (the last match wins): down, up,
// left, right, down-left, up-left, down-right, up-right.
constexpr int kNeighbourDx[8] = {0, 0, -1, 1, -1, -1, 1, 1};
constexpr int kNeighbourDy[8] = {1, -1, 0, 0, 1, -1, 1, -1};
// The rays of the line scan: right, left, down, up, down-left, down-right,
// up-left, up-right.
constexpr int kRayDirs[8] = {6, 4, 2, 8, 1, 3, 7, 9};

// One of these five states is enough to stop the rules that aim at the hero directly. The line
// rule does not ask this: it can still find a companion or the decoy, and RayCellHoldsTarget tests
// the hero's hiding for itself.
bool HeroStatesHold() {
  return gDiscState.timeErased != 0 || gHeroState.heroInvisible != 0 || gHeroState.altPersonaCounter != 0 || gHeroState.fadingCounter != 0 || gMonsterState.copyDollOnFloor != 0;
}

bool NearHero(int x, int y, int n) { return WithinHeroBox(x, y, n, 0, 56, 37); }
// Diagonals count, the same cell does not: (5, 5) and (6, 4) give 1, so true; (5, 5) and (7, 5)
// give 2 and equal cells 0, so false.
bool Adjacent(int x, int y, int tx, int ty) { return std::max(std::abs(x - tx), std::abs(y - ty)) == 1; }
// Corridor cells share one mark, so equal marks there would not mean the same room.
bool HeroInRoomOf(const MonsterRecord& m) { return gHeroState.heroRoom != kTileCorridor && m.room == gHeroState.heroRoom; }
bool InPuzzle() { return gHeroState.area == 99; }

// The last neighbour of (x, y) in scan order whose monster passes `pick`.
template <typename Pick>
int LastNeighbour(int x, int y, Pick pick) {
  int found = 0;
  // There is no early exit: with matches below (index 0) and up-right (index 7) the up-right one
  // is returned. 0 for no match is also the value for no request, so callers can store the result
  // as it is.
  for (int i = 0; i < 8; ++i) {
    const int k = LiveMonsterAt(x + kNeighbourDx[i], y + kNeighbourDy[i]);
    if (k != 0 && pick(gFloorState.monsters[k], k)) found = k;
  }
  return found;
}

bool WoundedHostile(const MonsterRecord& o, int k) { return IsHostileFlags(o.flags) && GetMonsterHpDeficit(k) >= 1; }

// The draw gives 0..3: kind 167 acts on 0, 1 and 2 (3 in 4), the others on 0 alone (1 in 4). The
// melee ban is set even when the draw fails or the hero is too far away.
void NearHeroRule(MonsterRecord& m, int x, int y) {
  if (HeroStatesHold()) return;
  if (NearHero(x, y, 3)) {
    const int r = GetRand(3);
    if (m.kind == 167 ? r < 3 : r == 0) m.specialRequest = 1;
  }
  gMonsterState.noMeleeThisTurn = 1;
  // Kind 167 alone gets its melee back when it made no request.
  if (m.kind == 167 && m.specialRequest == 0) gMonsterState.noMeleeThisTurn = 0;
}

void NamedRule(int slot, MonsterRecord& m, int x, int y, SpecialRule rule) {
  switch (rule) {
    case R::kHealer:
      if (NearHero(x, y, 3)) m.specialRequest = LastNeighbour(x, y, WoundedHostile);
      break;
    case R::kSelfHealer:
      // kindParam counts the self-heals, and 0..9 let ten of them through. With a deficit of 39,
      // or after the tenth, the monster looks for a wounded neighbour instead, and unlike the
      // healer it needs no hero nearby for that.
      if (GetMonsterHpDeficit(slot) >= 40 && m.kindParam < 10) {
        m.specialRequest = slot;
        ++m.kindParam;
      } else {
        m.specialRequest = LastNeighbour(x, y, WoundedHostile);
      }
      break;
    case R::kBreeder:
      if (m.kindParam >= 3 || !NearHero(x, y, 3)) break;
      {
        // The test accepts everyone, so the flag is then read from the last live neighbour alone.
        const int k = LastNeighbour(x, y, [](const MonsterRecord&, int) { return true; });
        if (k != 0 && (gFloorState.monsters[k].flags & MONSTER_FLAG_FEMALE) != 0) m.specialRequest = k;
      }
      break;
    case R::kPossessor: {
      // Both kinds that use this rule are left out as targets, so they never pick each other.
      const int k = LastNeighbour(x, y, [](const MonsterRecord& o, int) {
        return IsHostileFlags(o.flags) && o.kind != 164 && o.kind != 165;
      });
      m.specialRequest = k;
      // Without a neighbour there is no offset to turn to, and the old facing stays.
      if (k != 0) m.facing = static_cast<uint8_t>(DirOf(gFloorState.monsters[k].x - x, gFloorState.monsters[k].y - y));
      break;
    }
    case R::kSniper:
      // A recruited sniper takes the first match of the block, column by column from the left and
      // each from the top, not the nearest one. Itself, companions, recruits and kind 33 are
      // passed over. If nobody is left it returns without setting the melee ban.
      if ((m.flags & MONSTER_FLAG_RECRUITED) != 0) {
        for (int cx = x - 2; cx <= x + 2; ++cx) {
          for (int cy = y - 2; cy <= y + 2; ++cy) {
            const int k = LiveMonsterAt(cx, cy);
            if (k == 0 || k == slot) continue;
            const MonsterRecord& o = gFloorState.monsters[k];
            if ((o.flags & (MONSTER_FLAG_COMPANION | MONSTER_FLAG_RECRUITED)) != 0 || o.kind == 33) continue;
            m.specialRequest = k;
            gMonsterState.noMeleeThisTurn = 1;
            return;
          }
        }
        return;
      }
      if (HeroStatesHold()) return;
      // Draws run from 0 up to and including the bound: 1 in 4 in the same room, 1 in 18
      // elsewhere. Melee is banned whatever comes out.
      if ((HeroInRoomOf(m) ? GetRand(3) : GetRand(17)) == 0) m.specialRequest = 1;
      gMonsterState.noMeleeThisTurn = 1;
      break;
    default:
      break;
  }
}

// The area rule; true when the kind goes on to the line rule.
bool AreaRule(MonsterRecord& m, int x, int y, const SpecialKindRow& row) {
  const bool goesOn = row.rule == R::kAreaThenLine;
  // kArea ends here, while kAreaThenLine still goes on to the line rule, which may find a
  // companion.
  if (HeroStatesHold()) return goesOn;
  // Only a 0 counts: areaDraw 3 is 1 in 4, 7 is 1 in 8. The tests from the range on can only clear
  // the request, so they must follow the two that set it. Kind 162 with kindParam 0 needs no draw,
  // yet distance or adjacency still stops it.
  if (HeroInRoomOf(m) && GetRand(row.areaDraw) == 0) m.specialRequest = 1;
  if (m.kind == 162 && m.kindParam == 0) m.specialRequest = 1;
  if (row.areaRange > 0 && !WithinHeroBox(x, y, row.areaRange, 5, 56, 37)) m.specialRequest = 0;
  if (m.kind == 205 && (gHeroState.heroAsleepTurns != 0 || m.kindParam > 0)) m.specialRequest = 0;
  if (Adjacent(x, y, gHeroState.heroX, gHeroState.heroY)) m.specialRequest = 0;
  if (m.kind == 63 && gHeroState.heroSpirit <= 0) m.specialRequest = 0;
  if (m.kind == 143) gMonsterState.noMeleeThisTurn = 1;
  // A request from the area half wins; the line half gets its chance only when none was made.
  return goesOn && m.specialRequest == 0;
}

void WallStrikeRule(MonsterRecord& m, int x, int y) {
  if (HeroStatesHold()) return;
  // In the puzzle area an exp of 1 makes the request certain and skips the draw; otherwise it is
  // one in two.
  if (HeroInRoomOf(m) && ((InPuzzle() && m.exp == 1) || GetRand(1) != 0)) m.specialRequest = 1;
  auto wallBeside = [](int cx, int cy) {
    for (int i = 0; i < 8; ++i) {
      if (IsWall(cx + kNeighbourDx[i], cy + kNeighbourDy[i])) return true;
    }
    return false;
  };
  // Monster and hero each need a wall among their eight neighbours, and standing side by side
  // cancels. This comes before the facing is touched, so a cancelled strike does not turn the
  // monster.
  if (!wallBeside(x, y) || !wallBeside(gHeroState.heroX, gHeroState.heroY) || Adjacent(x, y, gHeroState.heroX, gHeroState.heroY)) m.specialRequest = 0;
  if (m.specialRequest != 1) return;
  // Diagonals come before the straight sides: with walls at 8 and 9 the monster faces 9. The test
  // above found a wall beside it, so the loop finds one too.
  static constexpr int kWallOrder[8] = {1, 7, 3, 9, 8, 2, 4, 6};
  for (int dir : kWallOrder) {
    if (IsWall(x + DirDx(dir), y + DirDy(dir))) {
      m.facing = static_cast<uint8_t>(dir);
      return;
    }
  }
}

// The chance is 1 in 8 in the hero's room. The request is 2, so a later call finds it standing and
// does not decide again.
void StoreBossRoomRule(MonsterRecord& m, int x, int y) {
  if (HeroStatesHold()) return;
  if (HeroInRoomOf(m) && GetRand(7) == 0) m.specialRequest = 2;
  if (Adjacent(x, y, gHeroState.heroX, gHeroState.heroY)) m.specialRequest = 0;
}

// The companion that stands in for the hero as the shooters' target.
struct LineTarget {
  int x, y;
  int companion;  // slot, 0 for the hero (or the decoy)
  bool dollMet;
};

bool HasCorridorNeighbour(int x, int y) {
  for (int i = 0; i < 8; ++i) {
    if (TileAt(x + kNeighbourDx[i], y + kNeighbourDy[i]) == kTileCorridor) return true;
  }
  return false;
}

// The first visible companion in slot order comes first, then the decoy while time is erased, then
// the hero. LineRule measures adjacency to this target, but its scan can still stop at the hero
// when a companion was chosen.
LineTarget FindLineTarget(int slot, const MonsterRecord& m) {
  LineTarget t{gHeroState.heroX, gHeroState.heroY, 0, false};
  const MonsterRecord* decoy = gDiscState.timeErased != 0 ? MonsterInSlot(gDiscState.exemptMonsterSlot) : nullptr;
  if (decoy != nullptr && decoy->kind != 0) {
    t.x = decoy->x;
    t.y = decoy->y;
  }
  const bool inCorridor = m.room == kTileCorridor;
  for (int k = 1; k <= gFloorState.monsterCount && k < kMaxMonsters; ++k) {
    const MonsterRecord& o = gFloorState.monsters[k];
    // The shooter itself is never its own target.
    if (k == slot || o.kind == 0) continue;
    if (IsCompanionFlags(o.flags) && o.invisible == 0) {
      // From a corridor a companion counts only inside a room and beside a corridor cell, as at an
      // entrance; from a room it must have the same room mark.
      const bool seen = inCorridor ? (o.room != kTileCorridor && HasCorridorNeighbour(o.x, o.y)) : o.room == m.room;
      if (seen) {
        t.x = o.x;
        t.y = o.y;
        t.companion = k;
        return t;
      }
    }
    if (o.kind == 49) t.dollMet = true;
  }
  return t;
}

bool RayCellHoldsTarget(const MonsterRecord& m, int cx, int cy, const LineTarget& t) {
  const int cell = GridIndex(cx, cy);
  if (t.companion != 0 && gFloorState.monsterGrid[cell] == t.companion) return true;
  // With a request already standing, only the companion can still be a target.
  if (m.specialRequest != 0) return false;
  if (gDiscState.timeErased != 0 && gDiscState.exemptMonsterSlot > 0 && gFloorState.monsterGrid[cell] == gDiscState.exemptMonsterSlot) return true;
  const bool heroHidden = gDiscState.timeErased != 0 || gHeroState.heroInvisible != 0 || gHeroState.altPersonaCounter != 0 || gHeroState.fadingCounter != 0;
  return !heroHidden && !t.dollMet && gFloorState.heroCellMark[cell] == 1;
}

// The order of the stages matters: a refusal leaves noMeleeThisTurn alone, while a failed gate or
// the hub sets it, so the refusals must come first.
void LineRule(int slot, MonsterRecord& m, int x, int y, const SpecialKindRow& row) {
  const LineTarget t = FindLineTarget(slot, m);
  const int kind = m.kind;
  const bool adjacent = Adjacent(x, y, t.x, t.y);

  // Refusals: no decision, the monster may still melee.
  if (adjacent && row.refusedAdjacent) return;
  if (adjacent && kind == 126 && GetRand(2) != 0) return;
  if (adjacent && kind == 76 && GetRand(1) != 0) return;
  if ((kind == 80 || kind == 120 || kind == 158) && gHeroState.heroConfused != 0) return;
  if ((kind == 47 || kind == 67) && gHeroState.inTower != 0 && gHeroState.heroX == gHeroState.towerX && gHeroState.heroY == gHeroState.towerY) return;

  // The gate.
  if (row.gate >= 0 && !(InPuzzle() && row.puzzleSkipsGate && m.exp == 1)) {
    // The draw gives 0..gate, and 0, 1 and 2 pass: gate 3 lets through 3 in 4, gate 5 half, gate 7
    // 3 in 8. Next to the target the result is replaced by 1, so the gate never holds the monster
    // back there.
    int r = GetRand(row.gate);
    if (adjacent) r = 1;
    if (r >= 3) {
      gMonsterState.noMeleeThisTurn = 1;
      return;
    }
  }
  // Unlike the gate, this also holds next to the target.
  if (row.holdsBackInHub && gHeroState.area == 0) {
    gMonsterState.noMeleeThisTurn = 1;
    return;
  }

  // The scan: the nearest ray cell holding the target, rays in fixed order.
  const int reach = kind == 172 ? 2 : 9;
  int found = -1;
  // Distance is the outer loop, so a target 2 cells to the left beats one 3 cells to the right; at
  // equal distance the right one wins. Walls play no part yet.
  for (int k = 0; k <= reach && found < 0; ++k) {
    for (int dir : kRayDirs) {
      const int cx = x + k * DirDx(dir);
      const int cy = y + k * DirDy(dir);
      // The cell becomes an array index next, so cells off the grid must drop out first.
      if (!InGrid(cx, cy)) continue;
      if (RayCellHoldsTarget(m, cx, cy, t)) {
        m.facing = static_cast<uint8_t>(dir);
        m.specialRequest = 1;
        found = k;
        break;
      }
    }
  }
  if (m.specialRequest != 1) return;

  // The walk along the line: a wall cancels, and for some kinds a monster.
  for (int k = 0; k <= found; ++k) {
    const int cx = x + k * DirDx(m.facing);
    const int cy = y + k * DirDy(m.facing);
    // Only the line found is walked. A wall on it ends the decision, and no other ray or farther
    // target is tried.
    if (IsWall(cx, cy)) {
      m.specialRequest = 0;
      return;
    }
    // k 0 is the shooter's own cell and must not count as a monster in the way.
    if (k >= 1 && row.cancelledOnLine && MonsterSlotAt(cx, cy) != 0) {
      m.specialRequest = 0;
      return;
    }
  }
  if (row.rule == R::kAreaThenLine) m.specialRequest = 2;
}

}  // namespace

std::span<const SpecialKindRow> SpecialKindIndex() { return kIndex; }

// The search stops at the first row not below `kind`, for 8 at the row of 15, so the equality test
// is what tells a missing kind.
const SpecialKindRow* FindSpecialKindRow(int kind) {
  const auto it = std::lower_bound(kIndex.begin(), kIndex.end(), kind,
                                   [](const SpecialKindRow& row, int k) { return row.kind < k; });
  return it != kIndex.end() && it->kind == kind ? &*it : nullptr;
}

void DecideMonsterSpecialAction(int slot, int x, int y) {
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.kind < 0 || m.kind >= kMonsterKindCount) return;
  if (m.specialRequest == 2) return;
  const SpecialKindRow* found = FindSpecialKindRow(m.kind);
  const SpecialKindRow& row = found != nullptr ? *found : kOtherKind;
  switch (row.rule) {
    case R::kNearHero:
      NearHeroRule(m, x, y);
      break;
    case R::kHealer:
    case R::kSelfHealer:
    case R::kBreeder:
    case R::kPossessor:
    case R::kSniper:
      NamedRule(slot, m, x, y, row.rule);
      break;
    case R::kArea:
    case R::kAreaThenLine:
      if (AreaRule(m, x, y, row)) LineRule(slot, m, x, y, row);
      break;
    case R::kWallStriker:
      WallStrikeRule(m, x, y);
      break;
    case R::kStoreBoss:
      // The caller picks the half through this flag, which must be set before the call: nonzero
      // runs the line rule, which may request 1, and zero the room rule, which may request 2.
      if (gMonsterState.sightCallKind168 != 0) {
        LineRule(slot, m, x, y, row);
      } else {
        StoreBossRoomRule(m, x, y);
      }
      break;
    case R::kLine:
      LineRule(slot, m, x, y, row);
      break;
  }
  // A companion aims nothing at the hero or along a line where the hero's
  // side stands; its slot targets stay.
  if (IsCompanionFlags(m.flags) && (m.specialRequest == 1 || m.specialRequest == 2)) m.specialRequest = 0;
}
