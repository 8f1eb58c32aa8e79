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

struct DiscCell {
  int x;
  int y;
  bool operator==(const DiscCell&) const = default;
};

// The hero's cell moved one step along gHeroFacing (no bounds applied).
DiscCell FrontCell();

// The eight cells round the hero, the columns held to 0..56 and the rows to
// 0..37, in the order left, right, below, above, lower left, upper left,
// lower right, upper right.
constexpr int kNeighbourRingCells = 8;
std::array<DiscCell, kNeighbourRingCells> NeighbourRing();
// Whether (x, y) is one of the ring's cells.
bool OnNeighbourRing(int x, int y);

// The three tests of the room sweep, for a monster (or floor item) of room
// `room` on (x, y):
//  - a member: the hero stands in a room 1..12 and `room` is that room
//    (the figure the time-erasing DISC left, gExemptMonsterSlot, is never a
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

// The scan along the hero's facing: starts on the hero's cell; each Step
// notes the cell it leaves in gScanPrevX, gScanPrevY and moves one cell on,
// unless that would leave columns 5..56 or rows 5..37 (the scan then stays
// where it is).
extern int32_t gScanPrevX;
extern int32_t gScanPrevY;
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

// The hold on the hero is let go: gHeldBy, gHolderX, gHolderY, gHeldAtX and
// gHeldAtY all 0.
void ReleaseHeroHold();
