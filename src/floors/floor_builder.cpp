/*
 * Builds a random floor in gFloorState on a grid of twelve cells, four across and three down. For
 * each cell PickRoomShape writes a character template into layoutRows and StampRoomTemplate turns
 * it into tiles, marks and door records. AcceptRandomFloorLayout then judges the cell kinds and
 * returns 0 for a layout to reject. DigCorridorsBetweenRooms relies on the door records, so it has
 * to follow the stamping. The water overlays replace walls only and belong after the corridors,
 * when the walls left over are known.
 */
#include "floors/floor_builder.h"

#include <cstring>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/room_templates.h"
#include "floors/special_floors.h"
#include "floors/water_overlays.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"

namespace {

// Room cell geometry: the column just right of each cell column, the row
// just below each cell row. A template always lies inside its 12-by-10 cell;
// columns 18, 31, 44 and rows 16, 27 stay free for corridors.
constexpr int kCellRight[4] = {18, 31, 44, 57};
// Cell 1 spans columns 6 to 17 and rows 6 to 15, cell 12 columns 45 to 56 and rows 28 to 37.
constexpr int kCellBottom[3] = {16, 27, 38};

// Cells count from 1 in reading order: cell 7 gives column 2 and row 1. Cell 0 has no valid
// column.
constexpr int CellColumn(int cell) { return (cell - 1) % 4; }  // 0..3
constexpr int CellRow(int cell) { return (cell - 1) / 4; }     // 0..2

// The number that stands for a missing neighbour; its room kind stays 0.
constexpr int kNoCell = 19;

// Kind 0 is solid wall, 1 a room and 2 the shop, so the shop is neither a room nor empty to these
// tests.
bool IsRoom(int cell) { return gFloorState.roomCellKind[cell] == 1; }
bool IsEmpty(int cell) { return gFloorState.roomCellKind[cell] == 0; }
// shopCell is 0 on a floor without a shop, so the test for 0 keeps a missing neighbour from
// passing as the shop.
bool IsShopCell(int cell) { return cell != 0 && cell == gFloorState.shopCell; }

void SetTile(int x, int y, uint8_t tile) { gFloorState.tileMap[GridIndex(x, y)] = tile; }

// Walls up the door of exit `exitNumber` of room `cell` and forgets the exit.
void CloseDoor(int cell, int exitNumber) {
  RoomExitCell& e = RoomExit(gFloorState.rooms[cell], exitNumber);
  // An exit at (0, 0) means no door. Without this test, closing a missing door would put a wall on
  // the map's corner.
  if (e.x != 0 || e.y != 0) SetTile(e.x, e.y, kTileWall);
  e.x = 0;
  e.y = 0;
}

// Called for each shape but the directly drawn plain room, so only such a room keeps the monster
// house. Kind 0 alone switches the house off; its cell number stays.
void CancelHouseIn(int cell) {
  if (gFloorState.monsterHouseCell == cell) gFloorState.monsterHouseKind = 0;
}

// Shop entrance side (0 bottom, 1 left, 2 right, 3 top) as an exit number.
constexpr int kEntranceExit[4] = {kExitBottom, kExitLeft, kExitRight, kExitTop};

// The shop's entrance is drawn so that it faces into the map.
void DrawShopEntrance(int cell) {
  // GetRand(n) includes n, so GetRand(1) picks between two entries and GetRand(2) among three. The
  // middle columns have no case because PickRoomShape puts no shop there.
  constexpr int B = kShopEntranceBottom, L = kShopEntranceLeft, R = kShopEntranceRight, T = kShopEntranceTop;
  switch (cell) {
    case 1: { const int e[2] = {B, R}; gFloorState.shopEntrance = e[GetRand(1)]; break; }
    case 4: { const int e[2] = {B, L}; gFloorState.shopEntrance = e[GetRand(1)]; break; }
    case 5: { const int e[3] = {B, R, T}; gFloorState.shopEntrance = e[GetRand(2)]; break; }
    case 8: { const int e[3] = {B, L, T}; gFloorState.shopEntrance = e[GetRand(2)]; break; }
    case 9: { const int e[2] = {R, T}; gFloorState.shopEntrance = e[GetRand(1)]; break; }
    case 12: { const int e[2] = {L, T}; gFloorState.shopEntrance = e[GetRand(1)]; break; }
    default: break;
  }
}

bool IsMiddleColumnCell(int cell) { return CellColumn(cell) == 1 || CellColumn(cell) == 2; }

// Needs a width of at least 2, and room in the row for the closing zero after the last character.
void WriteLayoutRow(int row, char first, char inner, char last, int width) {
  char* out = gFloorState.layoutRows[row];
  out[0] = first;
  for (int i = 1; i < width - 1; ++i) out[i] = inner;
  out[width - 1] = last;
  out[width] = '\0';
}

void SetCorridor(int x, int y) {
  // Corridor digging may step off the grid, so it goes through this check; SetTile itself has
  // none.
  if (x >= 0 && x < kGridW && y >= 0 && y < kGridH) SetTile(x, y, kTileCorridor);
}

// First copies the overlay's characters into waterGrid, where '#' clears a cell, '^' sets water
// and any other character keeps the old value. Then water replaces walls in tileMap, so rooms and
// corridors stay walkable.
void MergeWaterOverlay() {
  for (int y = 0; y < 38; ++y) {
    for (int x = 0; x < 56; ++x) {
      const char ch = gFloorState.waterRows[y][x];
      if (ch == '#') gFloorState.waterGrid[GridIndex(x, y)] = 0;
      else if (ch == '^') gFloorState.waterGrid[GridIndex(x, y)] = kTileWater;
    }
  }
  for (int y = 1; y <= 38; ++y) {
    for (int x = 1; x <= 56; ++x) {
      const int i = GridIndex(x, y);
      if (gFloorState.tileMap[i] == kTileWall && gFloorState.waterGrid[i] == kTileWater) gFloorState.tileMap[i] = kTileWater;
    }
  }
}

}  // namespace

void WriteWallCellTemplate() {
  gFloorState.templateWidth = 12;
  gFloorState.templateHeight = 10;
  // The counts must be at least 1, as StampRoomTemplate draws GetRand(count - 1). The template has
  // no door characters, so no door comes of them.
  gFloorState.templateTopExits = 1;
  gFloorState.templateBottomExits = 1;
  gFloorState.templateLeftExits = 1;
  gFloorState.templateRightExits = 1;
  for (int row = 0; row < 10; ++row) WriteLayoutRow(row, '#', '#', '#', 12);
}

void WritePlainRoomTemplate() {
  // Sides run from 5 to 8, as GetRand(3) gives 0 to 3. Each exit count must equal the door
  // characters on that side: a width of 5 has three '8' characters between its corners.
  const int w = GetRand(3) + 5;
  const int h = GetRand(3) + 5;
  gFloorState.templateWidth = w;
  gFloorState.templateHeight = h;
  gFloorState.templateTopExits = w - 2;
  gFloorState.templateBottomExits = w - 2;
  gFloorState.templateLeftExits = h - 2;
  gFloorState.templateRightExits = h - 2;
  // The digits are keypad directions: 8 marks possible doors in the top wall, 4 and 6 in the side
  // walls, 2 in the bottom wall.
  WriteLayoutRow(0, '#', '8', '#', w);
  for (int row = 1; row < h - 1; ++row) WriteLayoutRow(row, '4', '.', '6', w);
  WriteLayoutRow(h - 1, '#', '2', '#', w);
}

void PickRoomShape() {
  const int c = gFloorState.layoutCell;
  const int r1 = GetRand(99);
  if (r1 <= 29) {
    gFloorState.roomCellKind[c] = 0;
    CancelHouseIn(c);
    WriteWallCellTemplate();
    return;
  }
  const int r2 = GetRand(99);
  if (r2 < 75) {
    gFloorState.roomCellKind[c] = 1;
    WritePlainRoomTemplate();
  } else if (r2 < 85) {
    gFloorState.roomCellKind[c] = 1;
    CancelHouseIn(c);
    // GetRand(12) reaches index 12, so family A needs thirteen entries.
    kRoomTemplatesA[GetRand(12)]();
  } else if (r2 < 98) {
    gFloorState.roomCellKind[c] = 1;
    CancelHouseIn(c);
    // The sixteenth family-B room never appears in dungeon 1.
    const int i = (gHeroState.area == 1) ? GetRand(14) : GetRand(15);
    kRoomTemplatesB[i]();
  } else {
    CancelHouseIn(c);
    // One shop per floor, none in the middle columns and none under floor event 8; a refused shop
    // becomes a plain room, though the monster house is already cancelled.
    if (gFloorState.shopPlaced || gFloorState.floorEventState == 8 || IsMiddleColumnCell(c)) {
      gFloorState.roomCellKind[c] = 1;
      WritePlainRoomTemplate();
      return;
    }
    gFloorState.roomCellKind[c] = 2;
    WriteShopRoomTemplate();
    // Tells StampRoomTemplate, which runs next for this cell, to mark the floor as shop. The
    // entrance must be drawn before that too, since the stamping compares each side with it.
    gFloorState.stampShop = 1;
    gFloorState.shopPlaced = 1;
    gFloorState.shopCell = c;
    DrawShopEntrance(c);
  }
}

void StampRoomTemplate() {
  // Picks which candidate on each side becomes the door, counting from 1: a count of 3 gives 1 to
  // 3.
  gFloorState.chosenTopExit = GetRand(gFloorState.templateTopExits - 1) + 1;
  gFloorState.chosenBottomExit = GetRand(gFloorState.templateBottomExits - 1) + 1;
  gFloorState.chosenLeftExit = GetRand(gFloorState.templateLeftExits - 1) + 1;
  gFloorState.chosenRightExit = GetRand(gFloorState.templateRightExits - 1) + 1;

  const int c = gFloorState.layoutCell;
  RoomRecord& room = gFloorState.rooms[c];
  // Doors never open towards the map's edge.
  const bool topRow = c >= 1 && c <= 4;
  const bool bottomRow = c >= 9 && c <= 12;
  const bool firstColumn = c == 1 || c == 5 || c == 9;
  const bool lastColumn = c == 4 || c == 8 || c == 12;
  int topSeen = 0, bottomSeen = 0, leftSeen = 0, rightSeen = 0;

  // Counts the candidates of a side as the scan meets them. The chosen one becomes a corridor tile
  // and is recorded as the exit, the others become wall: '888' with choice 2 gives wall, door,
  // wall. On the map's edge all become wall and no exit is recorded.
  auto candidate = [&](int x, int y, int& seen, int chosen, bool onEdge, int exitNumber) {
    ++seen;
    if (seen == chosen && !onEdge) {
      SetTile(x, y, kTileCorridor);
      RoomExit(room, exitNumber) = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    } else {
      SetTile(x, y, kTileWall);
    }
  };
  // The shop's doors are not drawn by lot: only the side equal to shopEntrance opens, and the
  // record of each other side is set to (0, 0), so no corridor is led to it.
  auto entrance = [&](int x, int y, int side) {
    RoomExitCell& e = RoomExit(room, kEntranceExit[side]);
    if (side == gFloorState.shopEntrance) {
      SetTile(x, y, kTileCorridor);
      e = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    } else {
      SetTile(x, y, kTileWall);
      e = {0, 0};
    }
  };

  for (int row = 0; row < gFloorState.templateHeight; ++row) {
    for (int col = 0; col < gFloorState.templateWidth; ++col) {
      const int x = gFloorState.stampX + col;
      const int y = gFloorState.stampY + row;
      const int i = GridIndex(x, y);
      const char ch = gFloorState.layoutRows[row][col];
      switch (ch) {
        case '#': gFloorState.tileMap[i] = kTileWall; break;
        case '.':
          // Room floor holds its own cell number, 1 to 12, so a tile tells which room it belongs
          // to.
          gFloorState.tileMap[i] = static_cast<uint8_t>(c);
          if (gFloorState.stampShop == 1) gFloorState.roomMarks[i] = kMarkShop;
          break;
        case '8': candidate(x, y, topSeen, gFloorState.chosenTopExit, topRow, kExitTop); break;
        case '2': candidate(x, y, bottomSeen, gFloorState.chosenBottomExit, bottomRow, kExitBottom); break;
        case '4': candidate(x, y, leftSeen, gFloorState.chosenLeftExit, firstColumn, kExitLeft); break;
        case '6': candidate(x, y, rightSeen, gFloorState.chosenRightExit, lastColumn, kExitRight); break;
        case '^': gFloorState.tileMap[i] = kTileWater; break;
        case '-': gFloorState.tileMap[i] = kTileCorridor; break;
        case '3': entrance(x, y, kShopEntranceBottom); break;
        case '5': entrance(x, y, kShopEntranceLeft); break;
        case '7': entrance(x, y, kShopEntranceRight); break;
        case '9': entrance(x, y, kShopEntranceTop); break;
        // An item spot is room floor as well, so the tile is written along with the mark. This one
        // also counts as shop floor.
        case 'I':
          gFloorState.tileMap[i] = static_cast<uint8_t>(c);
          gFloorState.itemSpotMarks[i] = 1;
          gFloorState.roomMarks[i] = kMarkShop;
          break;
        case 'J':
          gFloorState.tileMap[i] = static_cast<uint8_t>(c);
          gFloorState.itemSpotMarks[i] = 2;
          break;
        case 'B':
          gFloorState.tileMap[i] = static_cast<uint8_t>(c);
          gFloorState.itemSpotMarks[i] = 3;
          break;
        case 'a': case 'd': case 'g': case 'j': {
          // The keeper spot of its entrance (a bottom, d left, g right, j top).
          gFloorState.tileMap[i] = static_cast<uint8_t>(c);
          // The letters go in threes per side, so the division gives the side: 'a' is 0, 'd' is 3
          // / 3 = 1, 'g' is 2 and 'j' is 3. This depends on the entrance constants being 0 to 3 in
          // that order.
          const int side = (ch - 'a') / 3;
          if (side == gFloorState.shopEntrance) {
            gFloorState.roomMarks[i] = kMarkKeeperHome;
            gFloorState.shopkeeperSpawnMarks[i] = 1;
            gFloorState.keeperHomeX = x;
            gFloorState.keeperHomeY = y;
            gFloorState.shopRoom = c;
          } else {
            gFloorState.roomMarks[i] = kMarkShop;
            gFloorState.shopEntranceCopy = gFloorState.shopEntrance;
          }
          break;
        }
        // The same grouping by three as above: 'e' is 4 / 3 = 1, the left side. Spots of the three
        // unused entrances are ordinary shop floor.
        case 'b': case 'e': case 'h': case 'k': {
          gFloorState.tileMap[i] = static_cast<uint8_t>(c);
          if ((ch - 'a') / 3 == gFloorState.shopEntrance) {
            gFloorState.roomMarks[i] = kMarkKeeperGuard;
            gFloorState.keeperGuardX = x;
            gFloorState.keeperGuardY = y;
          } else {
            gFloorState.roomMarks[i] = kMarkShop;
          }
          break;
        }
        case 'c': case 'f': case 'i': case 'l': {
          gFloorState.tileMap[i] = static_cast<uint8_t>(c);
          if ((ch - 'a') / 3 == gFloorState.shopEntrance) {
            gFloorState.roomMarks[i] = kMarkKeeperAlt;
            gFloorState.keeperAltX = x;
            gFloorState.keeperAltY = y;
          } else {
            gFloorState.roomMarks[i] = kMarkShop;
          }
          break;
        }
        default: break;  // anything else leaves the cell as it was
      }
    }
  }
}

// Leaves the tiles, marks, door records and cell kinds that the acceptance test and the corridors
// work from. The shop fields and the blank map come first, as PickRoomShape reads shopPlaced and
// the stamping writes over the blank map.
void BuildRandomFloor() {
  gFloorState.shopCell = 0;
  gFloorState.shopPlaced = 0;
  WriteBlankMap();

  // Monster house: 1 in 6, 1 in 5 in dungeons 3 and 5, 1 in 4 with DISC 364.
  gFloorState.monsterHouseKind = 0;
  int r = GetRand(5);
  // A later roll replaces the earlier one instead of adding a chance, so ability 364 decides in
  // whatever area it is active.
  if (gHeroState.area == 3) r = GetRand(4);
  if (gHeroState.area == 5) r = GetRand(4);
  if (gItemState.abilityActive[364] != 0) r = GetRand(3);
  if (r == 0) {
    gFloorState.monsterHouseCell = static_cast<uint8_t>(GetRand(11) + 1);
    PickMonsterHouseType();
  }
  const bool lastFloor = (gHeroState.floor == 30 && (gHeroState.area == 2 || gHeroState.area == 6)) || (gHeroState.area == 3 && gHeroState.floor == 99) ||
                         (gHeroState.area == 5 && gHeroState.floor == 50);
  // Comes before the cells are shaped, so these floors have no house whatever was rolled: floors 1
  // to 3, area 1, the last floors and floors with an event.
  if (gHeroState.floor <= 3 || gHeroState.area == 1 || lastFloor || gFloorState.floorEventState >= 1) gFloorState.monsterHouseKind = 0;

  for (int cell = 1; cell <= 12; ++cell) {
    gFloorState.layoutCell = cell;
    // Cleared for each cell, or the rooms after the shop would be marked as shop floor as well.
    gFloorState.stampShop = 0;
    PickRoomShape();
    const int w = gFloorState.templateWidth;
    const int h = gFloorState.templateHeight;
    // Places the room at random within its cell. A width of 7 in cell 6 gives 31 - 7 - (0 to 5), a
    // left column from 19 to 24, so the right wall never passes column 30. A width of 12 leaves no
    // play.
    gFloorState.stampX = kCellRight[CellColumn(cell)] - w - GetRand(12 - w);
    gFloorState.stampY = kCellBottom[CellRow(cell)] - h - GetRand(10 - h);
    StampRoomTemplate();
  }
  gFloorState.stampShop = 0;
}

int AcceptRandomFloorLayout() {
  // 1. At least six rooms (the shop does not count).
  int rooms = 0;
  for (int cell = 1; cell <= 12; ++cell)
    if (IsRoom(cell)) ++rooms;
  if (rooms < 6) return 0;

  // 2. A row that starts with a room has its second and third cells filled
  //    and no room in its fourth cell.
  for (int first = 1; first <= 9; first += 4) {
    // The shop counts as filled in the second and third cells, and since it is no room, it may
    // also stand in the fourth.
    if (IsRoom(first) && (IsEmpty(first + 1) || IsEmpty(first + 2) || IsRoom(first + 3))) return 0;
  }

  // 3. The shop's entrance leads to a room.
  if (gFloorState.shopCell != 0) {
    auto allEmpty = [](int a, int b, int c) { return IsEmpty(a) && IsEmpty(b) && IsEmpty(c); };
    // Each of these four is false when a corner room has nothing else in its row. A shop in cell 5
    // asks for x and z, the corners above and below it; a shop in cell 8 asks for y and w.
    const bool x = !IsRoom(1) || !allEmpty(2, 3, 4);
    const bool z = !IsRoom(9) || !allEmpty(10, 11, 12);
    const bool y = !IsRoom(4) || !allEmpty(1, 2, 3);
    const bool w = !IsRoom(12) || !allEmpty(9, 10, 11);
    const int e = gFloorState.shopEntrance;
    bool ok = false;
    // The entrance must face a room one or two cells away, which is as far as a corridor reaches.
    // Shop 1 opening right needs a room in cell 2 or 3. A shop in any cell without a case is
    // refused.
    switch (gFloorState.shopCell) {
      case 1:
        ok = (e == kShopEntranceRight && (IsRoom(2) || IsRoom(3))) ||
             (e == kShopEntranceBottom && (IsRoom(5) || IsRoom(9)));
        break;
      case 4:
        ok = (e == kShopEntranceLeft && (IsRoom(2) || IsRoom(3))) ||
             (e == kShopEntranceBottom && (IsRoom(8) || IsRoom(12)));
        break;
      case 5:
        ok = ((e == kShopEntranceRight && (IsRoom(6) || IsRoom(7))) || (e == kShopEntranceBottom && IsRoom(9)) ||
              (e == kShopEntranceTop && IsRoom(1))) &&
             x && z;
        break;
      case 8:
        ok = ((e == kShopEntranceLeft && (IsRoom(6) || IsRoom(7))) || (e == kShopEntranceBottom && IsRoom(12)) ||
              (e == kShopEntranceTop && IsRoom(4))) &&
             y && w;
        break;
      case 9:
        ok = (e == kShopEntranceRight && (IsRoom(10) || IsRoom(11))) ||
             (e == kShopEntranceTop && (IsRoom(1) || IsRoom(5)));
        break;
      case 12:
        ok = (e == kShopEntranceLeft && (IsRoom(10) || IsRoom(11))) ||
             (e == kShopEntranceTop && (IsRoom(4) || IsRoom(8)));
        break;
      default: break;
    }
    if (!ok) return 0;
  }

  // 4. Every room has a room among its partners. The middle row's lists
  //    leave out 6's left neighbour and 7's right neighbour.
  static constexpr int kPartners[13][6] = {
      {},
      {2, 3, 5, 9},      {1, 3, 4, 6, 10}, {1, 2, 4, 7, 11}, {2, 3, 8, 12},
      {1, 6, 7, 9},      {2, 7, 8, 10},    {3, 5, 6, 11},    {4, 6, 7, 12},
      {1, 5, 10, 11},    {2, 6, 9, 11, 12}, {3, 7, 9, 10, 12}, {4, 8, 10, 11},
  };
  for (int cell = 1; cell <= 12; ++cell) {
    if (!IsRoom(cell)) continue;
    bool joined = false;
    // The lists are padded with 0, which is skipped. One room among the partners is enough;
    // whether all rooms hang together is not followed further.
    for (int p : kPartners[cell])
      if (p != 0 && IsRoom(p)) joined = true;
    if (!joined) return 0;
  }
  return 1;
}

// Joins the right door of cell a to the left door of b, or of c when b has none. p and q are the
// nearest and second nearest cells to the left and serve only to decide on a's left door. Doors
// that can lead nowhere are closed on the way.
void DigHorizontalCorridor(int a, int b, int c, int p, int q) {
  // A left door with nothing to its left is walled up.
  const int column = CellColumn(a);
  // kNoCell counts as empty here. Column 0 needs no test, because the stamping opens no left door
  // there.
  if ((column == 1 && IsEmpty(p)) || (column >= 2 && IsEmpty(p) && IsEmpty(q))) CloseDoor(a, kExitLeft);

  if (!RoomHasExit(gFloorState.rooms[a], kExitRight)) return;
  // A shop that opens elsewhere blocks the way: the door is closed even if a room lies beyond it.
  if (IsShopCell(b) && gFloorState.shopEntrance != kShopEntranceLeft) {
    CloseDoor(a, kExitRight);
    return;
  }
  RoomExitCell target;
  if (RoomHasExit(gFloorState.rooms[b], kExitLeft)) {
    target = RoomExit(gFloorState.rooms[b], kExitLeft);
  } else {
    if ((IsShopCell(c) && gFloorState.shopEntrance != kShopEntranceLeft) || !RoomHasExit(gFloorState.rooms[c], kExitLeft)) {
      CloseDoor(a, kExitRight);
      return;
    }
    target = RoomExit(gFloorState.rooms[c], kExitLeft);
  }

  const RoomExitCell from = RoomExit(gFloorState.rooms[a], kExitRight);
  // Picks the column where the corridor turns, strictly between the doors: from 17 to 24 it is 18
  // to 23. The free column between two cells keeps the doors at least 2 apart, so GetRand never
  // gets a negative number.
  const int n = GetRand(target.x - from.x - 2) + 1;
  for (int k = 0; k < n; ++k) SetCorridor(from.x + k, from.y);
  int x = from.x + n;
  int y = from.y;
  // Goes up or down to the target's row. Ten rounds cover the nine steps that can part two rows of
  // the same cell row.
  for (int k = 0; k < 10; ++k) {
    SetCorridor(x, y);
    if (y == target.y) break;
    y += (target.y > y) ? 1 : -1;
    if (y < 0) y = 0;
  }
  for (int k = 0; k < 30; ++k) {
    SetCorridor(x, y);
    if (x == target.x) break;
    ++x;
  }
}

// The same as DigHorizontalCorridor turned by a quarter: bottom door of a to top door of b or c
// below, with p and q the cells above.
void DigVerticalCorridor(int a, int b, int c, int p, int q) {
  // A top door with nothing above it is walled up.
  const int row = CellRow(a);
  if ((row == 1 && IsEmpty(p)) || (row == 2 && IsEmpty(p) && IsEmpty(q))) CloseDoor(a, kExitTop);

  if (!RoomHasExit(gFloorState.rooms[a], kExitBottom)) return;
  if (IsShopCell(b) && gFloorState.shopEntrance != kShopEntranceTop) {
    CloseDoor(a, kExitBottom);
    return;
  }
  RoomExitCell target;
  if (RoomHasExit(gFloorState.rooms[b], kExitTop)) {
    target = RoomExit(gFloorState.rooms[b], kExitTop);
  } else {
    if ((IsShopCell(c) && gFloorState.shopEntrance != kShopEntranceTop) || !RoomHasExit(gFloorState.rooms[c], kExitTop)) {
      CloseDoor(a, kExitBottom);
      return;
    }
    target = RoomExit(gFloorState.rooms[c], kExitTop);
  }

  const RoomExitCell from = RoomExit(gFloorState.rooms[a], kExitBottom);
  // The turning row lies strictly between the doors. From row 15 to row 17 only n = 1 is possible,
  // which turns in the free row 16.
  const int n = GetRand(target.y - from.y - 2) + 1;
  for (int k = 0; k < n; ++k) SetCorridor(from.x, from.y + k);
  int x = from.x;
  int y = from.y + n;
  // Plain rooms have no door in a corner, so in cells of one column their doors are at most 9
  // columns apart, which ten rounds cover.
  for (int k = 0; k < 10; ++k) {
    SetCorridor(x, y);
    if (x == target.x) break;
    x += (target.x > x) ? 1 : -1;
    if (x < 0) x = 0;
  }
  for (int k = 0; k < 30; ++k) {
    SetCorridor(x, y);
    if (y == target.y) break;
    ++y;
  }
}

// Each cell digs only to the right and downwards, so a pair of neighbours is joined once.
void DigCorridorsBetweenRooms() {
  for (int base = 0; base <= 8; base += 4) {
    DigHorizontalCorridor(base + 1, base + 2, base + 3, kNoCell, kNoCell);
    DigHorizontalCorridor(base + 2, base + 3, base + 4, base + 1, kNoCell);
    DigHorizontalCorridor(base + 3, base + 4, 0, base + 1, base + 2);
    // The last column has no open right door, so this call only checks the left one. The bottom
    // row's calls below do the same for top doors.
    DigHorizontalCorridor(base + 4, 0, 0, base + 2, base + 3);
  }
  for (int a = 1; a <= 4; ++a) DigVerticalCorridor(a, a + 4, a + 8, kNoCell, kNoCell);
  for (int a = 5; a <= 8; ++a) DigVerticalCorridor(a, a + 4, 0, a - 4, kNoCell);
  for (int a = 9; a <= 12; ++a) DigVerticalCorridor(a, 0, 0, a - 4, a - 8);

  // Stub removal, one pass in reading order: a corridor cell with no
  // corridor to its left, right, above or below becomes wall. A door no
  // corridor reached is walled up this way (its exit record stays).
  for (int y = 1; y <= 38; ++y) {
    for (int x = 1; x <= 56; ++x) {
      const int i = GridIndex(x, y);
      if (gFloorState.tileMap[i] != kTileCorridor) continue;
      // One pass is enough: a removed cell had no corridor beside it, so its removal can't leave
      // another one alone. Two stub cells side by side keep each other.
      if (gFloorState.tileMap[i - 1] != kTileCorridor && gFloorState.tileMap[i + 1] != kTileCorridor &&
          gFloorState.tileMap[i - kGridW] != kTileCorridor && gFloorState.tileMap[i + kGridW] != kTileCorridor)
        gFloorState.tileMap[i] = kTileWall;
    }
  }
}

// The writer fills waterRows and the merge reads them, so the two calls can't be swapped.
void ApplyLakeOverlay() {
  WriteLakeOverlay();
  MergeWaterOverlay();
}

void ApplyRiverOverlay(int kind) {
  switch (kind) {
    case 2: WriteRiverOverlayA(); break;
    case 3: WriteRiverOverlayB(); break;
    case 4: WriteRiverOverlayC(); break;
    case 5: WriteRiverOverlayD(); break;
    case 6:
    // Kind 99 gives the same river as kind 6.
    case 99: WriteRiverOverlayE(); break;
    default: return;  // no overlay: the previous floor's water is not merged again
  }
  MergeWaterOverlay();
}
