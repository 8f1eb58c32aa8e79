/*
 * Answers which cells and monsters around the hero an effect reaches, reading his position, room
 * and facing from gHeroState at each call. The ring, room and doorway tests are the building
 * blocks; RoomSweepMatches counts them in fixed form, while SweepReaches picks among them by a
 * DiscSweep. Moving the hero between two calls therefore changes the answer. LineScan instead
 * keeps its own cell and direction.
 */
#include "discs/disc_geometry.h"

#include <cstdlib>

#include "discs/disc_steps.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"

namespace {

// The steps of the scan stay inside these columns and rows.
constexpr int kScanMinX = 5;
constexpr int kScanMaxX = 56;
constexpr int kScanMinY = 5;
constexpr int kScanMaxY = 37;

bool HeroInRoom() { return IsRoomTile(gHeroState.heroRoom); }

}  // namespace

DiscCell FrontCell() { return {gHeroState.heroX + DirDx(gHeroState.heroFacing), gHeroState.heroY + DirDy(gHeroState.heroFacing)}; }

// The result always has eight entries, but they can repeat at the edge. With the hero in column
// 56, r is 56 too, so the right-hand entry is his own cell and the lower right corner equals the
// cell below.
std::array<DiscCell, kNeighbourRingCells> NeighbourRing(RingCorners corners) {
  const int x = gHeroState.heroX;
  const int y = gHeroState.heroY;
  const int l = ClampX(x - 1);
  const int r = ClampX(x + 1);
  const int d = ClampY(y + 1);
  const int u = ClampY(y - 1);
  if (corners == RingCorners::kByRow) return {{{l, y}, {r, y}, {x, d}, {x, u}, {l, d}, {r, d}, {l, u}, {r, u}}};
  return {{{l, y}, {r, y}, {x, d}, {x, u}, {l, d}, {l, u}, {r, d}, {r, u}}};
}

bool FetchCell(DiscCell& out) {
  if (disc::CellTakesTrap(gHeroState.heroX, gHeroState.heroY)) {
    out = {gHeroState.heroX, gHeroState.heroY};
    return true;
  }
  for (const DiscCell& c : NeighbourRing(RingCorners::kByRow)) {
    if (disc::CellTakesTrap(c.x, c.y)) {
      out = c;
      return true;
    }
  }
  return false;
}

bool OnNeighbourRing(int x, int y) {
  for (const DiscCell& c : NeighbourRing())
    if (c.x == x && c.y == y) return true;
  return false;
}

bool IsRoomMember(int slot, int room) {
  // The test for 0 keeps floor items, passed as slot 0, from being taken for the exempt figure
  // when exemptMonsterSlot is itself 0.
  if (slot != 0 && slot == gDiscState.exemptMonsterSlot) return false;
  return HeroInRoom() && room == gHeroState.heroRoom;
}

// Only the four neighbours are compared with the room number, so a cell inside the room with room
// floor beside it matches as well.
bool IsInHeroRoomDoorway(int x, int y) {
  if (!HeroInRoom()) return false;
  const int room = gHeroState.heroRoom;
  return TileAt(ClampX(x - 1), ClampY(y)) == room || TileAt(ClampX(x + 1), ClampY(y)) == room ||
         TileAt(ClampX(x), ClampY(y + 1)) == room || TileAt(ClampX(x), ClampY(y - 1)) == room;
}

int RoomSweepMatches(int slot, int room, int x, int y) {
  return (IsRoomMember(slot, room) ? 1 : 0) + (OnNeighbourRing(x, y) ? 1 : 0) + (IsInHeroRoomDoorway(x, y) ? 1 : 0);
}

bool RoomSweepReachesMonster(int slot) {
  if (!IsLiveSlot(slot)) return false;
  const MonsterRecord& m = gFloorState.monsters[slot];
  return RoomSweepMatches(slot, m.room, m.x, m.y) > 0;
}

bool SweepReaches(const DiscSweep& sweep, int slot) {
  // Slots 1 to kMaxMonsters - 1 are valid; the test must precede the table access.
  if (slot < 1 || slot >= kMaxMonsters) return false;
  const MonsterRecord& m = gFloorState.monsters[slot];
  const bool live = m.kind != 0;
  if (live && sweep.members != SweepMembers::kNone && m.room == gHeroState.heroRoom &&
      !(sweep.membersSkipFigure && slot == gDiscState.exemptMonsterSlot)) {
    const bool inRoom =
        sweep.members == SweepMembers::kRoom ? IsRoomTile(gHeroState.heroRoom) : gHeroState.heroRoom != kTileCorridor;
    if (inRoom) return true;
  }
  // With ringAnySlot, a slot of kind 0 is judged by the position left in its record. The unclamped
  // form leaves out the hero's own cell, which the clamped ring can contain at the edge.
  if ((live || sweep.ringAnySlot) && sweep.ring != SweepRing::kNone) {
    const bool near = sweep.ring == SweepRing::kClamped
                          ? OnNeighbourRing(m.x, m.y)
                          : std::abs(m.x - gHeroState.heroX) <= 1 && std::abs(m.y - gHeroState.heroY) <= 1 &&
                                (m.x != gHeroState.heroX || m.y != gHeroState.heroY);
    if (near) return true;
  }
  return live && sweep.doorway && IsInHeroRoomDoorway(m.x, m.y);
}

LineScan::LineScan() : cell_{gHeroState.heroX, gHeroState.heroY}, dx_(DirDx(gHeroState.heroFacing)), dy_(DirDy(gHeroState.heroFacing)) {}

DiscCell LineScan::Step() {
  gDiscState.scanPrevX = cell_.x;
  gDiscState.scanPrevY = cell_.y;
  const int nx = cell_.x + dx_;
  const int ny = cell_.y + dy_;
  // A step that would leave the bounds on either axis is dropped whole, even a diagonal one, and
  // the same cell is returned with scanPrevX and scanPrevY equal to it. From column 56 facing
  // right the scan stays at 56, so a calling loop needs its own end.
  if (nx >= kScanMinX && nx <= kScanMaxX && ny >= kScanMinY && ny <= kScanMaxY) cell_ = {nx, ny};
  return cell_;
}

void ReleaseHeroHold() {
  gHeroState.heldBy = 0;
  gHeroState.holderX = 0;
  gHeroState.holderY = 0;
  gHeroState.heldAtX = 0;
  gHeroState.heldAtY = 0;
}
