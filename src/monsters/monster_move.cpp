/*
 * Runs one monster's movement for one call. RunMonsterMove settles whether it may step, wakes it
 * if due, picks a movement mode from where the hero stands and lets the per-kind rules adjust
 * that. One step function per mode then works on local copies of the cell and reports success
 * through gMonsterState.monsterStepped, and CompleteStep writes a successful step to the record
 * and the monster grid. Blink is the exception and writes both itself. The step functions test
 * gMonsterState.stepBlockMask, so that mask has to be built for the current monster before they
 * run.
 */
#include "monsters/monster_move.h"

#include <algorithm>

#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/kind_move_rules.h"
#include "monsters/monster_cells.h"
#include "monsters/monsters_state.h"
#include "monsters/step_choosers.h"

using namespace monster_cells;

namespace {

// TryWake ends only this value of sleep. Other nonzero values also keep the monster still, but
// waking is left to other code.
constexpr uint8_t kDormant = 99;

// The hero states under which monsters lose sight of him.
bool HeroHiddenForWaking() { return gDiscState.timeErased != 0 || gHeroState.heroInvisible != 0 || gHeroState.altPersonaCounter != 0; }
// Fading hides the hero from sight but not from waking: a sleeper can still wake beside a fading
// hero, yet gets no new mode from ChooseDefaultMode.
bool HeroHiddenForSight() { return HeroHiddenForWaking() || gHeroState.fadingCounter != 0; }
// The states that make a roaming monster give up on its way at once.
bool HeroStatesDiscourage() { return gHeroState.heroInvisible != 0 || gHeroState.altPersonaCounter != 0 || gHeroState.fadingCounter != 0; }

bool HeroInMonsterHouseRoom() { return gFloorState.monsterHouseKind != 0 && gHeroState.heroRoom == gFloorState.monsterHouseCell; }
// Dungeon 5 holds its monsters asleep while the hero's target has grown strong.
bool DungeonFiveHoldsSleepers() {
  // The bounds test comes first because targetMonster indexes the monster array. Slot 0 stands for
  // no monster, as in the grid.
  return gHeroState.area == 5 && gHeroState.targetMonster > 0 && gHeroState.targetMonster < kMaxMonsters && gFloorState.monsters[gHeroState.targetMonster].exp >= 1000;
}

// Tests the eight neighbours, not the cell itself. A companion wakes a sleeper just as the hero
// does.
bool CompanionOrHeroBeside(int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      if (HeroAt(x + dx, y + dy)) return true;
      const int other = MonsterSlotAt(x + dx, y + dy);
      if (other != 0 && IsCompanionFlags(gFloorState.monsters[other].flags)) return true;
    }
  }
  return false;
}

// A quarter of the four-part monster (kinds 101..104) wakes when one of its
// partners' cells no longer holds the sleeping partner.
bool QuarterPartnersDisturbed(const MonsterRecord& m) {
  // Bit 0 of q is the column and bit 1 the row. Kind 104 gives q = 3, so at (20, 10) the upper
  // left quarter belongs at (19, 9).
  const int q = m.kind - 101;  // 0 upper left, 1 upper right, 2 lower left, 3 lower right
  const int baseX = m.x - (q & 1);
  const int baseY = m.y - (q >> 1);
  for (int p = 0; p < 4; ++p) {
    if (p == q) continue;
    const int other = MonsterSlotAt(baseX + (p & 1), baseY + (p >> 1));
    // An empty cell, a wrong kind or a partner already awake each count as a disturbance, so once
    // one quarter wakes, the others follow on their own calls.
    if (other == 0) return true;
    const MonsterRecord& o = gFloorState.monsters[other];
    if (o.kind != 101 + p) return true;
    if (o.sleep == 0) return true;
  }
  return false;
}

// Waking of a dormant monster; true when it woke in this call.
bool TryWake(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  // A hidden hero stops all waking, including that of the quarters and that caused by a companion
  // standing near.
  if (HeroHiddenForWaking() || m.sleep != kDormant) return false;
  // Quarters skip the random rolls below, and their mode is left as it was.
  if (m.kind >= 101 && m.kind <= 104) {
    if (!QuarterPartnersDisturbed(m)) return false;
    m.sleep = 0;
    return true;
  }
  // The two abilities pull against each other: 350 alone makes waking likelier, 107 alone makes it
  // rarer, and both together give the same roll as neither in the first two cases.
  const bool a350 = gItemState.abilityActive[350] != 0;
  const bool a107 = gItemState.abilityActive[107] != 0;
  bool woke = false;
  // The hero has just come into the monster's room.
  if (gHeroState.heroRoom == m.room && gHeroState.heroRoom != gHeroState.heroPrevRoom && gHeroState.heroRoom != kTileWater && gHeroState.heroPrevRoom != kTileWater) {
    int n = 2;
    if (a350 && a107) {
      n = 2;
    } else if (a350) {
      n = 1;
    } else if (a107) {
      n = 3;
    }
    int r = GetRand(n);
    // A roll of 1 means the monster sleeps on. It is set after GetRand, so it overrides the roll,
    // but dungeonFinished still wakes the monster on the next line.
    if (HeroInMonsterHouseRoom() || DungeonFiveHoldsSleepers()) r = 1;
    woke = r == 0 || gFloorState.dungeonFinished != 0;
  }
  // The hero has just left the monster's room for a corridor.
  if (!woke && m.room == gHeroState.heroPrevRoom && gHeroState.heroRoom == kTileCorridor && gHeroState.heroPrevRoom != kTileWater) {
    int r = GetRand(a350 && a107 ? 2 : 3);
    // Ability 350 alone makes waking certain here, unless the dungeon 5 rule on the next line puts
    // the roll back to 1.
    if (a350 && !a107) r = 0;
    if (DungeonFiveHoldsSleepers()) r = 1;
    woke = r == 0;
  }
  // Someone stands right beside it.
  if (!woke && CompanionOrHeroBeside(m.x, m.y)) {
    int r = GetRand(a107 && !a350 ? 3 : 1);
    if (a350 && !a107) r = 0;
    // This comes last so that the monster house wins even over ability 350. The dungeon 5 rule
    // does not apply to this case.
    if (HeroInMonsterHouseRoom()) r = 1;
    woke = r == 0;
  }
  if (!woke) return false;
  m.sleep = 0;
  // The waking call itself brings no step, since RunMonsterMove withholds it. With sleep now 0,
  // ChooseDefaultMode may replace this mode in the same call.
  m.moveMode = kMoveChase;
  return true;
}

// The general sight rules: the mode from where the hero stands.
void ChooseDefaultMode(MonsterRecord& m) {
  const int x = m.x;
  const int y = m.y;
  const int hx = gHeroState.heroX;
  const int hy = gHeroState.heroY;
  const bool monsterInCorridor = m.room == kTileCorridor;
  const bool monsterInRoom = IsRoomTile(m.room);
  const bool heroInCorridor = gHeroState.heroRoom == kTileCorridor;
  const bool heroInRoom = IsRoomTile(gHeroState.heroRoom);
  bool seen = false;

  // A square of three cells around the hero, cut to the walkable box of 5..56 by 5..37. With heroX
  // 6 the columns run from 5 to 9.
  const bool within3 = x >= std::clamp(hx - 3, 5, 56) && x <= std::clamp(hx + 3, 5, 56) && y >= std::clamp(hy - 3, 5, 37) &&
                       y <= std::clamp(hy + 3, 5, 37);
  if (within3) {
    if (monsterInCorridor && heroInRoom) m.moveMode = kMoveRoam;
    if (monsterInCorridor && heroInCorridor && m.wanderDir != 5) {
      // With both in corridors, the monster gives chase only from a cell that touches the room the
      // hero left, unless the adjacency test below applies.
      const int left = gHeroState.heroLeftRoom;
      if (TileAt(x + 1, y) == left || TileAt(x - 1, y) == left || TileAt(x, y - 1) == left || TileAt(x, y + 1) == left) {
        m.moveMode = kMoveChase;
        seen = true;
      }
    }
    if (monsterInRoom && heroInCorridor && m.wanderDir != 5) {
      // wanderDir is a key into ExitPreference, not a heading: 2 tries the right exit first, 8 the
      // left, 6 the top and 4 the bottom. A hero beyond the right wall therefore gives 2.
      if (IsWall(x + 1, y) && hx > x) {
        m.moveMode = kMoveRoam;
        m.wanderDir = 2;
        seen = true;
      }
      if (IsWall(x - 1, y) && hx < x) {
        m.moveMode = kMoveRoam;
        m.wanderDir = 8;
        seen = true;
      }
      if (IsWall(x, y - 1) && hy < y) {
        m.moveMode = kMoveRoam;
        m.wanderDir = 6;
        seen = true;
      }
      if (IsWall(x, y + 1) && hy > y) {
        m.moveMode = kMoveRoam;
        m.wanderDir = 4;
        seen = true;
      }
      // A hero in the same row or column turns the roaming chosen just above into a chase.
      if (hx == x || hy == y) {
        m.moveMode = kMoveChase;
        seen = true;
      }
    }
    // Within one cell, diagonals included, the monster chases whatever the terrain and whatever
    // its wanderDir.
    if (x >= std::clamp(hx - 1, 5, 56) && x <= std::clamp(hx + 1, 5, 56) && y >= std::clamp(hy - 1, 5, 37) &&
        y <= std::clamp(hy + 1, 5, 37)) {
      m.moveMode = kMoveChase;
      seen = true;
    }
  }
  // A corridor monster at the mouth of the hero's room.
  if (monsterInCorridor && heroInRoom) {
    const int room = gHeroState.heroRoom;
    const struct {
      int dx, dy, wander;
    } mouths[] = {{-1, 0, 2}, {1, 0, 8}, {0, 1, 6}, {0, -1, 4}};
    // There is no break, so if several neighbours belong to the room, the last match in the table
    // sets wanderDir.
    for (const auto& c : mouths) {
      if (TileAt(x + c.dx, y + c.dy) == room) {
        m.moveMode = kMoveChase;
        m.wanderDir = static_cast<uint8_t>(c.wander);
        seen = true;
      }
    }
  }
  // The hero stands just outside the monster's room.
  if (monsterInRoom && heroInCorridor && !seen && m.wanderDir != 5) {
    const int room = m.room;
    const struct {
      int dx, dy, wander;
    } sides[] = {{-1, 0, 2}, {1, 0, 8}, {0, 1, 6}, {0, -1, 4}};
    // Here the hero's neighbours are tested, not the monster's. Room tiles on his left mean he
    // stands outside the right side, so key 2 sends the monster to the right exit.
    for (const auto& c : sides) {
      if (TileAt(hx + c.dx, hy + c.dy) == room) {
        m.moveMode = kMoveRoam;
        m.wanderDir = static_cast<uint8_t>(c.wander);
        seen = true;
      }
    }
  }
  if (!monsterInCorridor && m.room == gHeroState.heroRoom) {
    m.moveMode = kMoveChase;
    seen = true;
  }
  // These kinds chase from any distance, which fits the mask that lets them pass through walls
  // while their order is 0 outside area 0.
  if (m.kind == 43 || m.kind == 111) {
    m.stuckSteps = 0;
    m.moveMode = kMoveChase;
    seen = true;
  }
  const bool crossesWater = (m.flags & (MONSTER_FLAG_SWIMS | MONSTER_FLAG_RIPPLE)) != 0;
  // Water under either of the two makes a swimmer chase, even where a test above had chosen
  // roaming.
  if (crossesWater && m.order != 1 && (IsWater(hx, hy) || IsWater(x, y))) {
    m.stuckSteps = 0;
    m.moveMode = kMoveChase;
  } else if (!seen) {
    m.moveMode = kMoveRoam;
  }
}

// Packs the 5 by 5 cells around (cx, cy) into bits 5 * row + column. The centre is bit 12 and the
// cell to its right is row 2, column 3, so bit 13. The kStepBlock guards are tested against this
// layout, so both must change together.
uint32_t BuildStepBlockMask(const MonsterRecord& m, int cx, int cy) {
  const bool outsideHub = gHeroState.area != 0;
  const bool swallower = m.kind == 118 && m.order == 0 && outsideHub;
  const bool wallWalker = (m.kind == 43 || m.kind == 111) && m.order == 0 && outsideHub;
  const bool blind = m.blindTurns >= 1;
  const bool swallowerShut = HeroStatesDiscourage();
  uint32_t mask = 0;
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) {
      const int x = cx - 2 + c;
      const int y = cy - 2 + r;
      bool set;
      if (swallower) {
        // Normally the swallower's mask starts empty, so walls do not stop it. While the hero is
        // hidden, every cell but his is blocked and it stays shut in.
        set = swallowerShut && !HeroAt(x, y);
      } else if (wallWalker) {
        set = HeroAt(x, y);
      } else if (blind) {
        // For a blind monster the hero's cell is left out of the mask. Step functions that must
        // not enter it test HeroAt themselves.
        set = IsWall(x, y);
      } else {
        set = IsWall(x, y) || HeroAt(x, y);
      }
      if (set) mask |= 1u << (5 * r + c);
    }
  }
  // The tower's cell is added after the per-kind choice, so it also blocks kinds that pass through
  // walls.
  if (gHeroState.inTower != 0) {
    const int c = gHeroState.towerX - cx + 2;
    const int r = gHeroState.towerY - cy + 2;
    if (c >= 1 && c <= 4 && r >= 1 && r <= 4) mask |= 1u << (5 * r + c);
  }
  return mask;
}

// Directions follow the number pad: 8 up, 2 down, 4 left, 6 right. Any other value gets all bits
// and so counts as blocked as soon as the mask holds a single one.
uint32_t GuardOf(int dir) {
  switch (dir) {
    case 8: return kStepBlockUp;
    case 4: return kStepBlockLeft;
    case 6: return kStepBlockRight;
    case 2: return kStepBlockDown;
    case 7: return kStepBlockUpLeft;
    case 9: return kStepBlockUpRight;
    case 1: return kStepBlockDownLeft;
    case 3: return kStepBlockDownRight;
    default: return 0xFFFFFFFFu;
  }
}

// The neighbour bounds of a cell, clipped to the walkable box.
struct Bounds {
  int left, right, up, down;
};
// At x = 56 the right bound is 56 again, so a plain step right names the monster's own cell, which
// the grid already shows as taken.
Bounds BoundsOf(int x, int y) { return {std::clamp(x - 1, 5, 56), std::clamp(x + 1, 5, 56), std::clamp(y - 1, 5, 37), std::clamp(y + 1, 5, 37)}; }

// Mode 2's chooser toward (tx, ty): the hero's cell globals carry the target
// for the call.
void StepTowardCell(int slot, int& x, int& y, int tx, int ty) {
  // The choosers get their goal through heroX and heroY, so both are saved first and put back
  // before returning. An early return in between would leave the hero's position wrong for
  // everything that follows. The block mask was built earlier and still reflects the real hero.
  const MonsterRecord& m = gFloorState.monsters[slot];
  const uint8_t heroX = gHeroState.heroX;
  const uint8_t heroY = gHeroState.heroY;
  gHeroState.heroX = static_cast<uint8_t>(tx);
  gHeroState.heroY = static_cast<uint8_t>(ty);
  const Bounds b = BoundsOf(x, y);
  const bool overWater = (m.flags & (MONSTER_FLAG_SWIMS | MONSTER_FLAG_RIPPLE)) != 0 && m.order == 0;
  if (overWater) {
    ChooseMonsterStepOverWater(slot, x, y, b.left, b.right, b.up, b.down);
  } else {
    ChooseMonsterStep(slot, x, y, b.left, b.right, b.up, b.down);
  }
  gHeroState.heroX = heroX;
  gHeroState.heroY = heroY;
}

void CorridorStep(int slot, int& x, int& y) {
  const Bounds b = BoundsOf(x, y);
  ChooseCorridorStep(slot, x, y, b.left, b.right, b.up, b.down);
}

// Opposite number pad directions add up to 10: 7 becomes 3 and 4 becomes 6, while 5 stays 5.
int ReverseFacing(int facing) { return facing >= 1 && facing <= 9 ? 10 - facing : facing; }

// The facing a blocked monster turns to (retreat and roam).
int TurnWhenBlocked(int facing) {
  // Straight facings reverse. Diagonals keep their vertical half, so 1 and 3 become 2, and 7 and 9
  // become 8.
  switch (facing) {
    case 1: case 3: case 8: return 2;
    case 2: case 7: case 9: return 8;
    case 4: return 6;
    case 6: return 4;
    default: return facing;
  }
}

// The exit preference lists by wanderDir (exit numbers 1 top, 2 left,
// 3 right, 4 bottom).
const int* ExitPreference(int wanderDir) {
  // Read as the facing with which a monster entered, each list puts the entry side last: a monster
  // walking right (6) came in on the left, and exit 2 closes its list. Keys other than 2, 4, 6 and
  // 8 have no list, so callers must handle null.
  static const int k4[4] = {4, 2, 1, 3};
  static const int k6[4] = {1, 3, 4, 2};
  static const int k8[4] = {2, 1, 3, 4};
  static const int k2[4] = {3, 4, 2, 1};
  switch (wanderDir) {
    case 4: return k4;
    case 6: return k6;
    case 8: return k8;
    case 2: return k2;
    default: return nullptr;
  }
}

// Exit numbers start at 1 and the array at 0: wanderDir 2 looks at exits[2], then [3], [1] and
// [0]. An x of 0 marks an absent exit, and walled ones are passed over. On false, tx and ty are
// unchanged.
bool FirstPreferredExit(int room, int wanderDir, int& tx, int& ty) {
  if (room < 1 || room >= kRoomRecords) return false;
  const int* order = ExitPreference(wanderDir);
  if (order == nullptr) return false;
  const RoomRecord& rec = gFloorState.rooms[room];
  for (int i = 0; i < 4; ++i) {
    const RoomExitCell& e = rec.exits[order[i] - 1];
    if (e.x != 0 && !IsWall(e.x, e.y)) {
      tx = e.x;
      ty = e.y;
      return true;
    }
  }
  return false;
}

// Mode 3's way out of a room: the exit the hero last used, else the first of
// the wanderDir's preference list, else (wanderDir 5) where the hero left.
bool RoamTarget(const MonsterRecord& m, int& tx, int& ty) {
  // A recorded last exit outranks wanderDir for every monster in that room. If it is walled up,
  // the choice falls through to the rules below.
  if (m.room >= 1 && m.room < kRoomRecords) {
    const RoomRecord& rec = gFloorState.rooms[m.room];
    if (rec.lastExit >= 1 && rec.lastExit <= 4) {
      const RoomExitCell& e = rec.exits[rec.lastExit - 1];
      if (!IsWall(e.x, e.y)) {
        tx = e.x;
        ty = e.y;
        return true;
      }
    }
  }
  if (m.wanderDir == 5) {
    if (IsWall(gHeroState.heroLeftRoomX, gHeroState.heroLeftRoomY)) return false;
    tx = gHeroState.heroLeftRoomX;
    ty = gHeroState.heroLeftRoomY;
    return true;
  }
  return FirstPreferredExit(m.room, m.wanderDir, tx, ty);
}

// Forward along the facing, else the two sides in a fixed order.
bool ForwardStep(int slot, int& x, int& y) {
  MonsterRecord& m = gFloorState.monsters[slot];
  int tries[3];
  // A diagonal facing falls back to its two straight halves, a straight one to the two sides.
  // Turning back is not among the tries, so a dead end returns false and the caller decides about
  // the turn.
  switch (m.facing) {
    case 1: tries[0] = 1; tries[1] = 4; tries[2] = 2; break;
    case 3: tries[0] = 3; tries[1] = 6; tries[2] = 2; break;
    case 7: tries[0] = 7; tries[1] = 4; tries[2] = 8; break;
    case 9: tries[0] = 9; tries[1] = 6; tries[2] = 8; break;
    case 2: tries[0] = 2; tries[1] = 6; tries[2] = 4; break;
    case 8: tries[0] = 8; tries[1] = 4; tries[2] = 6; break;
    case 4: tries[0] = 4; tries[1] = 8; tries[2] = 2; break;
    case 6: tries[0] = 6; tries[1] = 2; tries[2] = 8; break;
    default: return false;
  }
  const Bounds b = BoundsOf(x, y);
  for (int dir : tries) {
    const int nx = DirDx(dir) < 0 ? b.left : (DirDx(dir) > 0 ? b.right : x);
    const int ny = DirDy(dir) < 0 ? b.up : (DirDy(dir) > 0 ? b.down : y);
    // Occupants and water are tested on the clipped cell, walls through the mask. Position and
    // facing change only when a try passes both.
    if (MonsterSlotAt(nx, ny) != 0 || IsWater(nx, ny) || HeroAt(nx, ny)) continue;
    if ((gMonsterState.stepBlockMask & GuardOf(dir)) != 0) continue;
    x = nx;
    y = ny;
    m.facing = static_cast<uint8_t>(dir);
    gMonsterState.monsterStepped = 1;
    return true;
  }
  return false;
}

// The blocked roamer counts its failures; at six it turns.
bool CountStuck(MonsterRecord& m) {
  // Starting from 0, five failures return false and the sixth returns true and resets the count. A
  // hidden hero sets it to 6 at once, so the first failure already turns the monster.
  m.stuckSteps = HeroStatesDiscourage() ? 6 : m.stuckSteps + 1;
  if (m.stuckSteps <= 5) return false;
  m.stuckSteps = 0;
  return true;
}

// Facing 6 tests the three cells of the column to the right. Facing 9 tests the upper right cell
// and the cells above and to the right. Without a direction the answer is false.
bool HeroInThreeAhead(int x, int y, int facing) {
  const int dx = DirDx(facing);
  const int dy = DirDy(facing);
  if (dx == 0 && dy == 0) return false;
  if (dx != 0 && dy != 0) return HeroAt(x + dx, y + dy) || HeroAt(x + dx, y) || HeroAt(x, y + dy);
  if (dx != 0) return HeroAt(x + dx, y) || HeroAt(x + dx, y + 1) || HeroAt(x + dx, y - 1);
  return HeroAt(x, y + dy) || HeroAt(x - 1, y + dy) || HeroAt(x + 1, y + dy);
}

bool HeroBesideRoom(int room) {
  const int hx = gHeroState.heroX;
  const int hy = gHeroState.heroY;
  return TileAt(hx - 1, hy) == room || TileAt(hx + 1, hy) == room || TileAt(hx, hy + 1) == room ||
         TileAt(hx, hy - 1) == room;
}

// Later stages look at monsterStepped, so each moves the monster only if the earlier ones did not,
// except stage 4, which takes back a step. Everything happens on x and y; the grid stays untouched
// until CompleteStep.
void RetreatStep(int slot, int& x, int& y) {
  MonsterRecord& m = gFloorState.monsters[slot];
  const int ox = x;
  const int oy = y;
  const bool inCorridor = m.room == kTileCorridor;
  // 1. Turn away from a hero right ahead.
  if (HeroInThreeAhead(x, y, m.facing)) {
    m.facing = static_cast<uint8_t>(ReverseFacing(m.facing));
    CorridorStep(slot, x, y);
    TurnWanderDirectionClockwise(slot);
  }
  // 2. Out of a room the hero is not in, by its preferred exit.
  const bool sharesWithHero =
      m.room == gHeroState.heroRoom || (gHeroState.heroRoom == kTileCorridor && HeroBesideRoom(m.room));
  if (!inCorridor && !sharesWithHero && gMonsterState.monsterStepped == 0) {
    int tx = 0;
    int ty = 0;
    // wanderDir 5 has no preference list, so key 2 stands in for it.
    if (FirstPreferredExit(m.room, m.wanderDir == 5 ? 2 : m.wanderDir, tx, ty)) StepTowardCell(slot, x, y, tx, ty);
  }
  // 3. In the hero's room: along the walls, away from the way it came in.
  if (!inCorridor && m.room == gHeroState.heroRoom && gMonsterState.monsterStepped == 0) {
    // Just in from a corridor, the monster makes a quarter turn, for example from down to right,
    // which leads it off its entry line. CompleteStep rewrites prevRoom with the next step, which
    // ends this.
    if (m.prevRoom == kTileCorridor) {
      switch (m.facing) {
        case 2: m.facing = 6; break;
        case 8: m.facing = 4; break;
        case 4: m.facing = 2; break;
        case 6: m.facing = 8; break;
        case 1: case 3: m.facing = 2; break;
        case 7: case 9: m.facing = 8; break;
        default: break;
      }
    }
    CorridorStep(slot, x, y);
  }
  // 4. Never step up to the hero.
  if (!inCorridor && gMonsterState.monsterStepped == 1 && HeroInThreeAhead(x, y, m.facing)) {
    // The step is taken back by restoring x and y, and monsterStepped must return to 0 so that the
    // second attempt counts on its own result.
    x = ox;
    y = oy;
    gMonsterState.monsterStepped = 0;
    m.facing = static_cast<uint8_t>(ReverseFacing(m.facing));
    CorridorStep(slot, x, y);
    TurnWanderDirectionClockwise(slot);
  }
  // 5. Along the corridor.
  if (inCorridor && gMonsterState.monsterStepped == 0) ForwardStep(slot, x, y);
  m.stuckSteps = 0;
  if (gMonsterState.monsterStepped == 0) m.facing = static_cast<uint8_t>(TurnWhenBlocked(m.facing));
}

void RoamStep(int slot, int& x, int& y) {
  MonsterRecord& m = gFloorState.monsters[slot];
  int tx = 0;
  int ty = 0;
  // Corridors, and rooms that offer no target, go on to the plain forward step at the end.
  if (m.room != kTileCorridor && RoamTarget(m, tx, ty)) {
    StepTowardCell(slot, x, y, tx, ty);
    if (gMonsterState.monsterStepped == 1) {
      m.stuckSteps = 0;
    } else if (CountStuck(m)) {
      // Six failed steps move on to the next exit list: 2, 4, 8, 6 and back to 2, whose first
      // choices are right, bottom, left and top. A usable lastExit still takes precedence in
      // RoamTarget.
      switch (m.wanderDir) {
        case 2: m.wanderDir = 4; break;
        case 4: case 5: m.wanderDir = 8; break;
        case 6: m.wanderDir = 2; break;
        case 8: m.wanderDir = 6; break;
        default: break;
      }
    }
    return;
  }
  if (!ForwardStep(slot, x, y) && CountStuck(m)) m.facing = static_cast<uint8_t>(TurnWhenBlocked(m.facing));
}

void ErraticStep(int slot, int& x, int& y) {
  static const int kDirs[8] = {1, 2, 3, 4, 6, 7, 8, 9};
  MonsterRecord& m = gFloorState.monsters[slot];
  for (int t = 0; t < 50; ++t) {
    // Rolls 0 to 3 head for the hero and higher ones pick from kDirs. After 50 refused tries the
    // monster stays where it is.
    const int r = GetRand(11);
    const int dir = r <= 3 ? DirOf(gHeroState.heroX - x, gHeroState.heroY - y) : kDirs[r - 4];
    if (dir == 5) continue;
    int nx = x + DirDx(dir);
    int ny = y + DirDy(dir);
    if (MonsterSlotAt(nx, ny) != 0 || (gMonsterState.stepBlockMask & GuardOf(dir)) != 0) continue;
    // Clamping can turn the target into a different cell: from x = 56, direction 9 gives 57, which
    // becomes 56, the cell straight above. Occupancy is therefore tested again afterwards.
    nx = std::clamp(nx, 5, 56);
    ny = std::clamp(ny, 5, 37);
    if (IsWater(nx, ny) || HeroAt(nx, ny) || MonsterSlotAt(nx, ny) != 0) continue;
    x = nx;
    y = ny;
    m.facing = static_cast<uint8_t>(dir);
    gMonsterState.monsterStepped = 1;
    return;
  }
}

bool IsBlinker(int kind) {
  switch (kind) {
    case 3: case 15: case 18: case 27: case 44: case 48: case 86: case 115: case 118: return true;
    default: return false;
  }
}

// Draws random cells until one fits, at most 500 times; if none does, the record and grid stay as
// they were.
void Blink(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  if (!IsBlinker(m.kind)) return;
  const int hx = gHeroState.heroX;
  const int hy = gHeroState.heroY;
  const int loX = std::clamp(hx - 5, 5, 56);
  const int hiX = std::clamp(hx + 5, 5, 56);
  const int loY = std::clamp(hy - 5, 5, 37);
  const int hiY = std::clamp(hy + 5, 5, 37);
  for (int t = 0; t < 500; ++t) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    if (MonsterSlotAt(x, y) != 0 || HeroAt(x, y)) continue;
    // The limits themselves are excluded, so with heroX 20 the columns 16 to 24 qualify.
    if (x <= loX || x >= hiX || y <= loY || y >= hiY) continue;
    // Other blinkers must land on dry ground in the hero's room; kind 118 may land anywhere in the
    // window, even inside a wall.
    if (m.kind != 118 && (TileAt(x, y) != gHeroState.heroRoom || IsWater(x, y))) continue;
    m.homeX = m.x;
    m.homeY = m.y;
    // The old cell is cleared only if it still holds this slot, so another monster's entry is not
    // erased.
    if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
    gFloorState.monsterGrid[GridIndex(x, y)] = slot;
    m.x = static_cast<int8_t>(x);
    m.y = static_cast<int8_t>(y);
    m.room = static_cast<uint8_t>(TileAt(x, y));
    m.blinkState = m.kind == 118 ? 1 : 2;
    m.blinked = 1;
    m.moved = 0;
    m.facing = 2;
    return;
  }
}

void FaceHero(MonsterRecord& m) {
  static const int kRandomFacing[8] = {1, 2, 3, 4, 6, 7, 8, 9};
  if (m.confusedTurns >= 1) {
    m.facing = static_cast<uint8_t>(kRandomFacing[GetRand(7)]);
    return;
  }
  const int dir = DirOf(gHeroState.heroX - m.x, gHeroState.heroY - m.y);
  // Direction 5 means the same cell as the hero and keeps the old facing.
  if (dir != 5) m.facing = static_cast<uint8_t>(dir);
}

void StraightStep(int slot, int& x, int& y) {
  static const int kNewFacing[8] = {4, 6, 8, 2, 1, 3, 7, 9};
  MonsterRecord& m = gFloorState.monsters[slot];
  const int dir = m.facing;
  bool ok = dir >= 1 && dir <= 9 && dir != 5;
  const int nx = x + DirDx(dir);
  const int ny = y + DirDy(dir);
  if (ok) {
    // Out-of-range cells are refused, not clamped, so this mode does not slide along the map's
    // edge. Only kind 118 may enter water.
    ok = MonsterSlotAt(nx, ny) == 0 && !HeroAt(nx, ny) && (m.kind == 118 || !IsWater(nx, ny)) &&
         (gMonsterState.stepBlockMask & GuardOf(dir)) == 0 && nx >= 6 && nx <= 56 && ny >= 6 && ny <= 37;
  }
  if (ok) {
    x = nx;
    y = ny;
    gMonsterState.monsterStepped = 1;
    return;
  }
  // A blocked monster spends this call on choosing a new facing and tries it on the next.
  m.facing = static_cast<uint8_t>(kNewFacing[GetRand(7)]);
}

// Kind 118 swallows the wall it walks into: the cell becomes corridor, or
// joins the room on both of its sides.
void TunnelInto(MonsterRecord& m, int ox, int oy, int nx, int ny) {
  if (TileAt(nx, ny) != kTileWall) return;
  int terrain = kTileCorridor;
  // Only a wall between room tiles on opposite sides becomes room. Left and right are tested first
  // and take the left room's number; above and below take the lower one's.
  if (IsRoomTile(TileAt(nx - 1, ny)) && IsRoomTile(TileAt(nx + 1, ny))) {
    terrain = TileAt(nx - 1, ny);
  } else if (IsRoomTile(TileAt(nx, ny - 1)) && IsRoomTile(TileAt(nx, ny + 1))) {
    terrain = TileAt(nx, ny + 1);
  }
  gFloorState.tileMap[GridIndex(nx, ny)] = static_cast<uint8_t>(terrain);
  // CompleteStep had stored the wall tile as the monster's room, so it is replaced here, before
  // the check for entering a room reads it.
  m.room = static_cast<uint8_t>(terrain);
  // A diagonal step also opens the two corner cells: going from (10, 10) to (11, 11) clears walls
  // at (10, 11) and (11, 10).
  if (nx != ox && ny != oy) {
    if (InGrid(ox, ny) && IsWall(ox, ny)) gFloorState.tileMap[GridIndex(ox, ny)] = static_cast<uint8_t>(terrain);
    if (InGrid(nx, oy) && IsWall(nx, oy)) gFloorState.tileMap[GridIndex(nx, oy)] = static_cast<uint8_t>(terrain);
  }
}

// Moves record and grid together, so that each monster's cell and its grid entry keep agreeing.
// The old tile is read first because prevRoom and the corridor test below depend on it.
void CompleteStep(int slot, int nx, int ny) {
  MonsterRecord& m = gFloorState.monsters[slot];
  const int ox = m.x;
  const int oy = m.y;
  if (!InGrid(nx, ny)) return;
  const int oldTerrain = TileAt(ox, oy);
  m.prevRoom = static_cast<uint8_t>(oldTerrain);
  m.moved = 1;
  m.room = static_cast<uint8_t>(TileAt(nx, ny));
  if (InGrid(ox, oy) && gFloorState.monsterGrid[GridIndex(ox, oy)] == slot) gFloorState.monsterGrid[GridIndex(ox, oy)] = 0;
  gFloorState.monsterGrid[GridIndex(nx, ny)] = slot;
  m.x = static_cast<int8_t>(nx);
  m.y = static_cast<int8_t>(ny);
  if (m.kind == 118 && m.order == 0) TunnelInto(m, ox, oy, nx, ny);
  if (oldTerrain == kTileCorridor && IsRoomTile(m.room)) {
    // On entering a room the facing becomes the exit key, which puts the entry side last. A hero
    // in the corridor right beside this room overrides it with the key for his side.
    int wander = m.facing;
    if (gHeroState.heroRoom == kTileCorridor) {
      const int hx = gHeroState.heroX;
      const int hy = gHeroState.heroY;
      if (TileAt(hx - 1, hy) == m.room) wander = 2;
      if (TileAt(hx + 1, hy) == m.room) wander = 8;
      if (TileAt(hx, hy + 1) == m.room) wander = 6;
      if (TileAt(hx, hy - 1) == m.room) wander = 4;
    }
    // Only 2, 4, 6 and 8 have exit lists, so the other facings are folded onto 2 or 8.
    if (wander == 1 || wander == 3 || wander == 5) wander = 2;
    if (wander == 7 || wander == 9) wander = 8;
    m.wanderDir = static_cast<uint8_t>(wander);
  }
}

}  // namespace

void RunMonsterMove(int slot) {
  if (slot <= 0 || slot >= kMaxMonsters) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.kind == 0) return;
  if (m.turnAction == 1 || m.specialRequest >= 1) return;

  // The marks are cleared on each call, so a target set for one monster is not followed by the
  // next.
  gMonsterState.monsterStepped = 0;
  gMonsterState.moveTargetMark = 0;
  gMonsterState.moveItemTargetMark = 0;
  gMonsterState.moveActsInstead = 0;
  m.moved = 0;

  // Whether the monster may step at all this call (its modes are still chosen).
  bool mayMove = true;
  // Each call uses up one held turn, even when something else stops the step as well. stunTurns is
  // only read here.
  if (m.holdTurns >= 1) {
    --m.holdTurns;
    mayMove = false;
  }
  if (m.stunTurns >= 1) mayMove = false;
  if (gHeroState.swappedMonster == slot &&
      ((m.flags & (MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION)) != 0 || m.kind == 61 || m.kind == 116 ||
       m.order == 2)) {
    // The marker works once: it costs the swapped monster a single step and is then cleared.
    gHeroState.swappedMonster = 0;
    mayMove = false;
  }
  if (m.rooted == 1 && m.fastState == 0) mayMove = false;
  if (gHeroState.heroHaste == 1 && m.fastState == 0 && !(m.kind == 10 && m.order == 0)) mayMove = false;
  if (!InGrid(m.x, m.y) || gFloorState.monsterGrid[GridIndex(m.x, m.y)] == 0) mayMove = false;
  // This has to come before the sleep test below: a monster woken here has sleep 0 and would
  // otherwise step in the same call.
  if (TryWake(slot)) mayMove = false;
  if (m.sleep >= 1) mayMove = false;

  // When one of these conditions fails, the mode from earlier calls stays in force unless the kind
  // rules change it.
  const bool seesHero = m.sleep == 0 && m.stunTurns == 0 && m.berserkTurns == 0 && m.confusedTurns == 0 &&
                        m.blindTurns == 0 && !IsNeutralFlags(m.flags) && m.meleeTarget == 0 && !HeroHiddenForSight();
  if (seesHero) ChooseDefaultMode(m);

  // Runs after the default mode so that it can override it, and also for monsters that may not
  // step.
  ApplyKindMoveRules(slot);
  if (gMonsterState.moveActsInstead != 0) mayMove = false;
  if (!mayMove) return;

  // Working copies inside the walkable box. The mask must be built around these same values, since
  // its bits are relative to them.
  int x = std::clamp<int>(m.x, 5, 56);
  int y = std::clamp<int>(m.y, 5, 37);
  gMonsterState.stepBlockMask = BuildStepBlockMask(m, x, y);

  switch (m.moveMode) {
    case kMoveErratic:
      ErraticStep(slot, x, y);
      break;
    case kMoveChase:
      if (gMonsterState.moveTargetMark != 0 || gMonsterState.moveItemTargetMark != 0) {
        StepTowardCell(slot, x, y, gMonsterState.moveTargetX, gMonsterState.moveTargetY);
      } else {
        StepTowardCell(slot, x, y, gHeroState.heroX, gHeroState.heroY);
      }
      if (gMonsterState.monsterStepped == 1) m.stuckSteps = 0;
      break;
    case kMoveRoam:
      RoamStep(slot, x, y);
      break;
    case kMoveBlink:
      Blink(slot);
      break;
    case kMoveFace:
      FaceHero(m);
      break;
    case kMoveRetreat:
      RetreatStep(slot, x, y);
      break;
    case kMoveStraight:
      StraightStep(slot, x, y);
      break;
    default:
      break;
  }

  // Blink has already updated record and grid, and facing does not change the cell, so neither
  // mode is committed here.
  if (gMonsterState.monsterStepped == 1 && m.moveMode != kMoveBlink && m.moveMode != kMoveFace) CompleteStep(slot, x, y);
  // Blinking lasts one call; the mode returns to chase even if no landing cell was found.
  if (m.moveMode == kMoveBlink) m.moveMode = kMoveChase;
}
