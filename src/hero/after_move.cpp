// The hero's move applied: the hero-cell mark, the room, the automap, the
// items seen, the stairs knowledge and the exit the hero used; the restaurant
// keeper's welcome when he comes in.
#include "hero/after_move.h"

#include "audio/audio_state.h"
#include "audio/music.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "hero/scene_lines.h"

namespace {

constexpr int kRestaurantKeeper = 33;
constexpr int kRestaurantTrack = 987;

// Slots count from 1 and the result is inclusive, so loops run to s <= LastMonsterSlot(). The cap
// at kMaxMonsters - 1 keeps them inside the array.
int LastMonsterSlot() { return gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1; }

}  // namespace

// The room is settled first, because the automap, the items, the stairs and the exit steps below
// all read heroRoom or heroPrevRoom.
void UpdateAfterHeroMove() {
  const int x = gHeroState.heroX;
  const int y = gHeroState.heroY;
  // The previous position may lie outside the grid; then there is no old mark to clear.
  if (gHeroState.heroPrevX >= 0 && gHeroState.heroPrevX < kGridW && gHeroState.heroPrevY >= 0 && gHeroState.heroPrevY < kGridH) {
    gFloorState.heroCellMark[GridIndex(gHeroState.heroPrevX, gHeroState.heroPrevY)] = 0;
  }
  gFloorState.heroCellMark[GridIndex(x, y)] = 1;

  gHeroState.heroPrevRoom = gHeroState.heroRoom;
  int room = TileAt(x, y);
  // Water has no room number of its own, so the hero takes that of a neighbouring room cell, or
  // counts as in a corridor when there is none. Later entries overwrite earlier ones: straight
  // neighbours win over diagonal ones, and the cell above wins over all.
  if (room == kTileWater) {
    room = kTileCorridor;
    const int around[8][2] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : around) {
      const int t = TileAt(ClampX(x + d[0]), ClampY(y + d[1]));
      if (IsRoomTile(t)) room = t;
    }
  }
  gHeroState.heroRoom = static_cast<uint8_t>(room);
  // True from a corridor into a room and also from one room straight into another, but not on
  // stepping out into a corridor.
  const bool enteredRoom = gHeroState.heroRoom != gHeroState.heroPrevRoom && gHeroState.heroRoom != kTileCorridor;

  if (TileAt(x, y) != kTileWall) {
    // The hero's own cell gets both low bits, his eight neighbours only the lowest. The bits are
    // added, so what was marked earlier stays.
    gFloorState.automap[GridIndex(x, y)] |= 3;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        gFloorState.automap[GridIndex(ClampX(x + dx), ClampY(y + dy))] |= 1;
      }
    }
    if (gHeroState.heroRoom < kRoomNumbers) gFloorState.roomVisited[gHeroState.heroRoom] = 1;
    if (enteredRoom) RevealRoomOnAutomap();
    MarkNearbyItemsSeen();
    const int stairs = gFloorState.stairsGrid[GridIndex(x, y)];
    // Standing on the stairs is enough anywhere. The corridor test stops a stairsRoom equal to the
    // corridor value from matching every corridor cell.
    if ((gHeroState.heroRoom == gFloorState.stairsRoom && gHeroState.heroRoom != kTileCorridor) || stairs == 1) gFloorState.stairsKnown = 1;
    if ((gHeroState.heroRoom == gFloorState.feature2Room && gHeroState.heroRoom != kTileCorridor) || stairs == 2) gFloorState.feature2Known = 1;
  }

  if (enteredRoom) gHeroState.roomEntryFacing = gHeroState.heroFacing;

  if (gHeroState.heroRoom == kTileCorridor && gHeroState.heroPrevRoom != kTileCorridor) {
    const int left = gHeroState.heroPrevRoom;
    gHeroState.heroLeftRoom = left;
    if (left >= 0 && left < kRoomRecords) {
      RoomRecord& r = gFloorState.rooms[left];
      int exitUsed = 0;
      // Looks for the recorded exit the hero now stands on; 0 means that he left the room at some
      // other cell.
      for (int e = kExitTop; e <= kExitBottom; ++e) {
        const RoomExitCell& c = RoomExit(r, e);
        if (c.x == x && c.y == y) exitUsed = e;
      }
      r.lastExit = static_cast<int16_t>(exitUsed);
      if (exitUsed == 0) {
        gHeroState.heroLeftRoomX = x;
        gHeroState.heroLeftRoomY = y;
        // He left by no recorded exit, so the cell is remembered and the monsters of that room get
        // wanderDir 5.
        for (int s = 1; s <= LastMonsterSlot(); ++s) {
          MonsterRecord& m = gFloorState.monsters[s];
          if (m.kind != 0 && m.room == left) m.wanderDir = 5;
        }
      }
    }
  }
}

void RevealRoomOnAutomap() {
  // During this floor event entering a room reveals nothing beyond the cells next to the hero.
  if (gFloorState.floorEventState == 8) return;
  const int room = gHeroState.heroRoom;
  for (int y = 0; y <= 37; ++y) {
    for (int x = 0; x <= 55; ++x) {
      // A cell counts when it or one of its four straight neighbours belongs to the room. That
      // adds a border one cell wide, without the cells that touch the room only diagonally.
      if (TileAt(x, y) == room || TileAt(ClampX(x - 1), y) == room || TileAt(ClampX(x + 1), y) == room ||
          TileAt(x, ClampY(y - 1)) == room || TileAt(x, ClampY(y + 1)) == room) {
        gFloorState.automap[GridIndex(x, y)] |= 1;
      }
    }
  }
}

void MarkNearbyItemsSeen() {
  const int x0 = ClampX(gHeroState.heroX - 1);
  const int x1 = ClampX(gHeroState.heroX + 1);
  const int y0 = ClampY(gHeroState.heroY - 1);
  const int y1 = ClampY(gHeroState.heroY + 1);
  const bool inRoom = gHeroState.heroRoom != kTileCorridor;
  const int last = gFloorState.floorItemCount < 199 ? gFloorState.floorItemCount : 199;
  for (int i = 1; i <= last; ++i) {
    ItemRecord& item = gFloorState.floorItems[i];
    if (item.kind == 0) continue;
    // In a corridor only the box around the hero counts; otherwise all corridor items would be
    // seen at once.
    if ((inRoom && item.room == gHeroState.heroRoom) || (item.x >= x0 && item.x <= x1 && item.y >= y0 && item.y <= y1)) {
      item.seen = 1;
    }
  }
}

void WelcomeToRestaurant() {
  int keeper = 0;
  if (IsRoomTile(gHeroState.heroRoom)) {
    for (int s = 1; s <= LastMonsterSlot() && keeper == 0; ++s) {
      const MonsterRecord& m = gFloorState.monsters[s];
      // The room is read from the tile under the monster, not from its room field. The first match
      // ends the search.
      if (m.kind == kRestaurantKeeper && TileAt(m.x, m.y) == gHeroState.heroRoom) keeper = s;
    }
  }
  if (keeper == 0) return;
  MonsterRecord& m = gFloorState.monsters[keeper];
  if (m.sleep != 0 || m.stunTurns != 0) return;

  // Later tests overwrite earlier ones, so the vertical direction wins: with the hero to the right
  // and above, 6 is replaced by 8.
  uint8_t facing = 2;
  if (m.x < gHeroState.heroX) facing = 6;
  if (m.x > gHeroState.heroX) facing = 4;
  if (m.y < gHeroState.heroY) facing = 2;
  if (m.y > gHeroState.heroY) facing = 8;
  m.facing = facing;
  PlaySoundEffect(173);
  PostMessageReplace(1, scenelines::kRestaurantWelcome);
  // The current track must be kept before the request below replaces it.
  gHeroState.trackBeforeShop = gSoundState.currentTrack;
  gSoundState.requestedTrack = kRestaurantTrack;
  gSoundState.specialTrackLock = kRestaurantTrack;
  // Raised only around this one track change, so later changes are not affected.
  gSoundState.quietTrackChange = 1;
  PlayRequestedTrack();
  gSoundState.quietTrackChange = 0;
  PresentFrames(10);
  gHeroState.shopWelcomed = 1;
}
