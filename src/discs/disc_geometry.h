// The cells the DISC effects act on, shared by the attack DISCs, the other
// DISC families and the UV lamp: the cell in front of the hero, the ring of
// his eight neighbours, the sweep of his room (members, ring, doorways), the
// scan along his facing, and the release of a hold on him.
//
// Cells outside the 64 by 50 grids read as wall with nothing on them
// (floors/floor_grid.h: TileAt, MonsterSlotAt).
#pragma once

#include <array>
#include <cstdint>

#include "floors/floors_state.h"

struct DiscCell {
  int x;
  int y;
  bool operator==(const DiscCell&) const = default;
};

// The hero's cell moved one step along gHeroState.heroFacing (no bounds applied).
DiscCell FrontCell();

// The eight cells round the hero, the columns held to 0..56 and the rows to
// 0..37, in the order left, right, below, above, then the four corners: by
// column (lower left, upper left, lower right, upper right), or by row
// (lower left, lower right, upper left, upper right) for the fetching DISC.
enum class RingCorners : uint8_t { kByColumn, kByRow };
constexpr int kNeighbourRingCells = 8;
std::array<DiscCell, kNeighbourRingCells> NeighbourRing(RingCorners corners = RingCorners::kByColumn);
// Whether (x, y) is one of the ring's cells.
bool OnNeighbourRing(int x, int y);
// Where the fetching DISC puts an item: the first free cell (one that could
// take a trap: disc::CellTakesTrap) of the hero's own and then the ring with
// its corners by row. False when all nine are taken.
bool FetchCell(DiscCell& out);

// The three tests of the room sweep, for a monster (or floor item) of room
// `room` on (x, y):
//  - a member: the hero stands in a room 1..12 and `room` is that room
//    (the figure the time-erasing DISC left, gDiscState.exemptMonsterSlot, is never a
//    member: pass its slot as `slot`, 0 for a floor item);
//  - on the neighbour ring;
//  - in a doorway: the hero stands in a room 1..12 and the terrain left of,
//    right of, below or above (x, y) (held as the ring is) is that room.
bool IsRoomMember(int slot, int room);
bool IsInHeroRoomDoorway(int x, int y);
// How many of the three tests match (0: not swept).
int RoomSweepMatches(int slot, int room, int x, int y);
// The sweep of monster `slot`: at least one test matches.
bool RoomSweepReachesMonster(int slot);

// A sweep of the area DISCs (defence, ability and special families): which
// of the three tests it makes and how. A monster is swept when any test it
// makes matches; the slots are tested 1..gFloorState.monsterCount in slot order.
enum class SweepMembers : uint8_t {
  kNone,
  kRoom,           // the hero stands in a room 1..12 and the monster's room is it
  kNotCorridor,    // the hero stands anywhere but a corridor and the monster's room is his
};
enum class SweepRing : uint8_t {
  kNone,
  kClamped,        // the neighbour ring (held columns and rows)
  kUnclamped,      // the eight cells x-1..x+1, y-1..y+1 as they are
};
struct DiscSweep {
  SweepMembers members = SweepMembers::kNone;
  // The figure the time-erasing DISC left (gDiscState.exemptMonsterSlot) is no member.
  bool membersSkipFigure = false;
  SweepRing ring = SweepRing::kNone;
  // The ring's test also takes slots whose kind is 0.
  bool ringAnySlot = false;
  bool doorway = false;
};
// The sweep of the freezing and maddening DISCs: the members while the hero
// is anywhere but a corridor, the plain ring of any slot, the doorways.
inline constexpr DiscSweep kNearHeroSweep{.members = SweepMembers::kNotCorridor,
                                          .ring = SweepRing::kUnclamped,
                                          .ringAnySlot = true,
                                          .doorway = true};
// Whether monster `slot` is swept.
bool SweepReaches(const DiscSweep& sweep, int slot);
// Runs fn(slot) for every swept slot, in slot order.
template <typename Fn>
void ForEachSwept(const DiscSweep& sweep, Fn&& fn) {
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
    if (SweepReaches(sweep, s)) fn(s);
}

class LineScan {
 public:
  LineScan();
  DiscCell Step();
  DiscCell Cell() const { return cell_; }

 private:
  DiscCell cell_;
  int dx_;
  int dy_;
};

// The hold on the hero is let go: gHeroState.heldBy, gHeroState.holderX, gHeroState.holderY, gHeroState.heldAtX and
// gHeroState.heldAtY all 0.
void ReleaseHeroHold();
