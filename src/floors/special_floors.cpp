/*
 * Builds a floor from a whole-floor picture in one pass. BuildSpecialOrFixedFloor settles on a
 * kind, or obeys a pending request, and a writer fills gFloorState.layoutRows with letters.
 * ConvertFixedFloorPicture then turns the letters into terrain, shop marks and item spots, and
 * RecordFixedFloorDoors looks at the letters again to store the rooms' exits. The doors come last
 * because they read room numbers from the converted tileMap. The request stays set until the
 * picture is written, since PickMonsterHouseType reads it too.
 */
#include "floors/special_floors.h"

#include <cstdint>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"

namespace {

// Floor kinds that replace the random draw: the last floors and the floor
// events.
constexpr int kLastFloorDungeon1 = 111;
// The fixed kinds lie above 14, the highest random draw, so both can share the switch in
// WriteFloorOfKind. The numbers do not follow the event states: state 7 is 113 and state 1 is 114.
constexpr int kEventFloor2Kind = 112;
constexpr int kEventFloor7Kind = 113;
constexpr int kEventFloor1Kind = 114;
constexpr int kEventFloor3Kind = 115;
constexpr int kEventFloor5Kind = 116;
constexpr int kEventFloor6Kind = 117;
constexpr int kMazeKind = 118;
constexpr int kEventFloor9Kind = 119;
constexpr int kLastFloorDungeon3 = 120;
constexpr int kLastFloorDungeon2 = 121;
constexpr int kLastFloorDungeon5 = 130;
constexpr int kLastFloorDungeon6 = 131;

// Here 0 means that no fixed picture applies, although 0 is also a valid random kind; the caller
// overrides its draw only for other values. Areas 4 and 7 have no entry and keep the draw.
int LastFloorKind() {
  if (gHeroState.area == 1 && gHeroState.floor == 12) return kLastFloorDungeon1;
  if (gHeroState.area == 2 && gHeroState.floor == 30) return kLastFloorDungeon2;
  if (gHeroState.area == 3 && gHeroState.floor == 99) return kLastFloorDungeon3;
  if (gHeroState.area == 5 && gHeroState.floor == 50) return kLastFloorDungeon5;
  if (gHeroState.area == 6 && gHeroState.floor == 30) return kLastFloorDungeon6;
  return 0;
}

int EventFloorKind() {
  switch (gFloorState.floorEventState) {
    case 1: return kEventFloor1Kind;
    case 2: return kEventFloor2Kind;
    case 3: return kEventFloor3Kind;
    case 5: return kEventFloor5Kind;
    case 6: return kEventFloor6Kind;
    case 7: return kEventFloor7Kind;
    case 8: return kMazeKind;
    case 9: return kEventFloor9Kind;
    default: return 0;  // state 4 and normal floors keep the draw
  }
}

// A multi-room floor with its monster house in `room`; the kind comes from
// PickMonsterHouseType (which reads the pending request).
void PutMonsterHouse(int room) {
  gFloorState.monsterHouseCell = static_cast<uint8_t>(room);
  PickMonsterHouseType();
}

// GetRand includes its bound, so GetRand(1) + 1 is room 1 or 2. The writers below follow the same
// rule, with a bound one less than their number of rooms.
void WriteTwoRoomsWithHouse() {
  WriteTwoRoomFloor();
  PutMonsterHouse(GetRand(1) + 1);
}
void WriteThreeRoomsWithHouse() {
  WriteThreeRoomFloor();
  PutMonsterHouse(GetRand(2) + 1);
}
void WriteFourRoomsWithHouse() {
  WriteFourRoomFloor();
  PutMonsterHouse(GetRand(3) + 1);
}
void WriteSixRoomsWithHouse() {
  WriteSixRoomFloorA();
  PutMonsterHouse(GetRand(5) + 1);
}
void WriteEightRoomsWithHouse() {
  WriteEightRoomFloor();
  PutMonsterHouse(GetRand(7) + 1);
}

// Kind 0 and request 7: the big room two times in three, the lake room one
// time in three, the whole room a plain monster house.
void WriteOpenFloorWithPlainHouse() {
  if (GetRand(2) == 2) {
    WriteLakeRoomFloor();
  } else {
    WriteBigRoomFloor();
  }
  // The kind is set directly, without PickMonsterHouseType, so the house stays plain even in the
  // dungeons that draw themed ones.
  gFloorState.monsterHouseCell = 1;
  gFloorState.monsterHouseKind = 1;
}

// The monster-house requests: a floor of two to eight rooms.
void WriteHouseRequestFloor() {
  // Five equally likely results. Eight rooms come from case 4 and half of case 2, so 3 times in
  // 10; six rooms come 1 time in 10, and two, three or four rooms 2 times in 10 each.
  switch (GetRand(4)) {
    case 0: WriteTwoRoomsWithHouse(); break;
    case 1: WriteFourRoomsWithHouse(); break;
    case 2:
      if (GetRand(1) == 1) {
        WriteEightRoomsWithHouse();
      } else {
        WriteSixRoomsWithHouse();
      }
      break;
    case 3: WriteThreeRoomsWithHouse(); break;
    default: WriteEightRoomsWithHouse(); break;
  }
}

// Writes the floor that a pending request asks for; false when the request
// decides nothing (0 or an unknown value).
bool WriteRequestedFloor(int request) {
  switch (request) {
    case 5: WriteShopFloorF(); return true;
    case 6: WriteShopFloorA(); return true;
    case 7: WriteOpenFloorWithPlainHouse(); return true;
    case 11:
      WriteEventFloor7();
      // The floor was reached by request and not through the event state, so the state has to be
      // set here to match the picture.
      gFloorState.floorEventState = 7;
      return true;
    case 12:
      WriteEventFloor8();
      gFloorState.floorEventState = 8;
      return true;
    case 98:
      WriteEventFloor9();
      gFloorState.floorEventState = 9;
      return true;
    case 99:
      WriteBigRoomFloor();
      // The big room is room 1, and request 99 makes PickMonsterHouseType choose kind 9.
      PutMonsterHouse(1);
      return true;
    // Each of these numbers also has a case in PickMonsterHouseType, so the request fixes the
    // house's kind while the number of rooms stays random.
    case 1: case 2: case 3: case 4: case 8: case 9: case 10: case 13: case 14: case 15:
      WriteHouseRequestFloor();
      return true;
    default: return false;
  }
}

// Kinds 0 to 14 come from the draw, the rest from LastFloorKind and EventFloorKind. Draws 11, 12
// and 14 set the event state themselves; the matching fixed kinds below leave it alone, because it
// is what selected them.
void WriteFloorOfKind(int k) {
  switch (k) {
    case 0: WriteOpenFloorWithPlainHouse(); break;
    case 1: WriteTwoRoomsWithHouse(); break;
    case 2: WriteFourRoomsWithHouse(); break;
    case 3: WriteShopFloorA(); break;
    case 4: WriteShopFloorB(); break;
    case 5: WriteShopFloorC(); break;
    case 6: WriteShopFloorF(); break;
    case 7: WriteShopFloorD(); break;
    case 8: WriteShopFloorE(); break;
    case 9:
      if (GetRand(1) == 0) {
        WriteSixRoomsWithHouse();
      } else {
        WriteEightRoomsWithHouse();
      }
      break;
    case 10: WriteThreeRoomsWithHouse(); break;
    case 11:
      WriteEventFloor7();
      gFloorState.floorEventState = 7;
      break;
    case 12:
      WriteEventFloor8();
      gFloorState.floorEventState = 8;
      break;
    case 13: WriteEightRoomsWithHouse(); break;
    case 14:
      WriteEventFloor9();
      gFloorState.floorEventState = 9;
      break;
    case kLastFloorDungeon1: WriteLastFloorOutside(); break;
    case kEventFloor2Kind: WriteEventFloor2(); break;
    case kEventFloor7Kind: WriteEventFloor7(); break;
    case kEventFloor1Kind: WriteEventFloor1(); break;
    case kEventFloor3Kind: WriteEventFloor3(); break;
    case kEventFloor5Kind: WriteEventFloor5(); break;
    case kEventFloor6Kind: WriteEventFloor6(); break;
    case kMazeKind: WriteEventFloor8(); break;
    case kEventFloor9Kind: WriteEventFloor9(); break;
    case kLastFloorDungeon3: WriteLastFloorTrial(); break;
    case kLastFloorDungeon2: WriteLastFloorLabyrinth(); break;
    case kLastFloorDungeon5: WriteLastFloorPrison(); break;
    case kLastFloorDungeon6: WriteLastFloorMansion(); break;
    default: WriteBigRoomFloor(); break;  // not reached: k is one of the above
  }
}

// The room number of a picture character, 0 for none.
int PictureRoom(char ch) {
  // Rooms 1 to 9 are digits and 10 and 11 are x and y. Room 12 is written with z or with its shop
  // and item letters. L to W name rooms 1 to 12 once more, for cells with an item spot: 'O' is
  // room 4.
  if (ch >= '1' && ch <= '9') return ch - '0';
  if (ch == 'x') return 10;
  if (ch == 'y') return 11;
  if (ch == 'z' || ch == 'I' || ch == 'J' || (ch >= 'a' && ch <= 'c')) return 12;
  if (ch >= 'L' && ch <= 'W') return ch - 'L' + 1;
  return 0;
}

}  // namespace

void ConvertFixedFloorPicture() {
  for (int y = 0; y < kFloorPictureRows; ++y) {
    for (int x = 0; x < kFloorPictureCols; ++x) {
      const char ch = gFloorState.layoutRows[y][x];
      const int i = GridIndex(x, y);
      const int room = PictureRoom(ch);
      // The terrain value of a room cell is its room number. The switch below then adds marks to
      // it; the letters that write other terrain there have room 0, so the two do not collide.
      if (room != 0) gFloorState.tileMap[i] = static_cast<uint8_t>(room);
      switch (ch) {
        case '#': gFloorState.tileMap[i] = kTileWall; break;
        // The door letters become corridor in tileMap but stay in layoutRows, where
        // RecordFixedFloorDoors finds them.
        case '.': case 'd': case 'e': case 'f': case 'g': gFloorState.tileMap[i] = kTileCorridor; break;
        case '^': gFloorState.tileMap[i] = kTileWater; break;
        case 'z': gFloorState.roomMarks[i] = kMarkShop; break;
        case 'I':
          gFloorState.itemSpotMarks[i] = 1;
          gFloorState.roomMarks[i] = kMarkShop;
          break;
        case 'J': gFloorState.itemSpotMarks[i] = 2; break;
        // The letters a, b and c belong to room 12 through PictureRoom, which is why shopRoom is
        // set to 12. The entrance is copied here, after the floor writer has had its chance to set
        // shopEntrance.
        case 'a':
          gFloorState.roomMarks[i] = kMarkKeeperHome;
          gFloorState.shopkeeperSpawnMarks[i] = 1;
          gFloorState.keeperHomeX = x;
          gFloorState.keeperHomeY = y;
          gFloorState.shopRoom = 12;
          gFloorState.shopEntranceCopy = gFloorState.shopEntrance;
          break;
        case 'b':
          gFloorState.roomMarks[i] = kMarkKeeperGuard;
          gFloorState.keeperGuardX = x;
          gFloorState.keeperGuardY = y;
          break;
        case 'c':
          gFloorState.roomMarks[i] = kMarkKeeperAlt;
          gFloorState.keeperAltX = x;
          gFloorState.keeperAltY = y;
          break;
        default:
          if (ch >= 'L' && ch <= 'W') gFloorState.itemSpotMarks[i] = 3;
          break;
      }
    }
  }
}

namespace {

// Terrain of a cell next to a door; cells off the picture count as wall.
int TerrainAt(int x, int y) {
  if (x < 0 || y < 0 || x >= kFloorPictureCols || y >= kFloorPictureRows) return kTileWall;
  return gFloorState.tileMap[GridIndex(x, y)];
}

}  // namespace

// A door letter tells on which side of its room the door lies, so the room is the neighbour on the
// opposite side. An 'e' at (10, 5) with room 3 at (11, 5) becomes the left exit of room 3, stored
// as (10, 5).
void RecordFixedFloorDoors() {
  for (int y = 0; y < kFloorPictureRows; ++y) {
    for (int x = 0; x < kFloorPictureCols; ++x) {
      int room = 0;
      int exitNumber = kExitNone;
      switch (gFloorState.layoutRows[y][x]) {
        case 'g': room = TerrainAt(x, y + 1); exitNumber = kExitTop; break;
        case 'e': room = TerrainAt(x + 1, y); exitNumber = kExitLeft; break;
        case 'f': room = TerrainAt(x - 1, y); exitNumber = kExitRight; break;
        case 'd': room = TerrainAt(x, y - 1); exitNumber = kExitBottom; break;
        // Continues the x loop, so cells without a door letter skip the store below.
        default: continue;
      }
      // The neighbour's terrain value serves directly as the room index, so a picture must have a
      // room cell on that side of the door.
      RoomExit(gFloorState.rooms[room], exitNumber) = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    }
  }
}

void PickMonsterHouseType() {
  // Indexed by the draw less 7: draw 7 gives kind 2 and draw 14 gives kind 10. Kinds 9 and 11 are
  // missing here because they come from requests 99 and 15 alone.
  static constexpr int kThemedKinds[8] = {2, 3, 4, 5, 6, 7, 8, 10};  // for draws 7..14
  const int r = GetRand(14);
  int kind = 1;
  if (gHeroState.area != 0 && gHeroState.area != 1 && gHeroState.area != 2 && r >= 7) kind = kThemedKinds[r - 7];
  // A request wins over the draw even in areas 0 to 2. Its number is not the kind: request 2 gives
  // kind 3 and request 4 gives kind 2. Requests without a case keep the drawn kind.
  switch (gFloorState.specialFloorRequest) {
    case 1: kind = 1; break;
    case 2: kind = 3; break;
    case 3: kind = 4; break;
    case 4: kind = 2; break;
    case 8: kind = 5; break;
    case 9: kind = 6; break;
    case 10: kind = 7; break;
    case 13: kind = 8; break;
    case 14: kind = 10; break;
    case 15: kind = 11; break;
    case 99: kind = 9; break;
    default: break;
  }
  gFloorState.monsterHouseKind = static_cast<uint8_t>(kind);
}

void BuildSpecialOrFixedFloor() {
  // Reset first because a picture may have neither a shop nor a monster house, and then nothing
  // below would overwrite the values of the previous floor.
  gFloorState.shopCell = 0;
  gFloorState.shopPlaced = 0;
  gFloorState.monsterHouseKind = 0;

  // Kinds 11 to 14 can be drawn in area 3 alone. The event is applied last and so beats the last
  // floor: in area 1 on floor 12 with event state 2, k goes from the draw to 111 and then to 112.
  int k = gHeroState.area == 3 ? GetRand(14) : GetRand(10);
  if (const int last = LastFloorKind(); last != 0) k = last;
  if (const int event = EventFloorKind(); event != 0) k = event;

  // A pending request decides before the floor's own kind.
  if (!WriteRequestedFloor(gFloorState.specialFloorRequest)) WriteFloorOfKind(k);
  // Cleared so that the request serves one floor; doing it before the writers would hide it from
  // PickMonsterHouseType.
  gFloorState.specialFloorRequest = 0;

  ConvertFixedFloorPicture();
  RecordFixedFloorDoors();
}
