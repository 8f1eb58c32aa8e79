// Room template data and stamping single templates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "floors/floor_builder.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/room_templates.h"
#include "kit/kit.h"

namespace {

struct Family {
  const char* name;
  const RoomTemplate* data;
  const RoomTemplateWriter* writers;
  int count;
};

const Family kFamilies[] = {
    {"A", kRoomTemplateDataA, kRoomTemplatesA, kRoomTemplatesACount},
    {"B", kRoomTemplateDataB, kRoomTemplatesB, kRoomTemplatesBCount},
};

// Each writer i of a family writes picture i exactly: the six numbers, each
// row with its NUL, and nothing below the picture.
TEST(RoomTemplates, WritersCopyTheirPictureExactly) {
  for (const Family& f : kFamilies) {
    for (int i = 0; i < f.count; ++i) {
      SCOPED_TRACE(std::string(f.name) + std::to_string(i + 1));
      const RoomTemplate& t = f.data[i];
      std::memset(gFloorState.layoutRows, 'Z', sizeof gFloorState.layoutRows);
      f.writers[i]();
      EXPECT_EQ(gFloorState.templateWidth, t.width);
      EXPECT_EQ(gFloorState.templateHeight, t.height);
      EXPECT_EQ(gFloorState.templateTopExits, t.topExits);
      EXPECT_EQ(gFloorState.templateBottomExits, t.bottomExits);
      EXPECT_EQ(gFloorState.templateLeftExits, t.leftExits);
      EXPECT_EQ(gFloorState.templateRightExits, t.rightExits);
      for (int r = 0; r < t.height; ++r) EXPECT_STREQ(gFloorState.layoutRows[r], t.rows[r]);
      EXPECT_EQ(gFloorState.layoutRows[t.height][0], 'Z');  // rows below keep what was there
      EXPECT_EQ(gFloorState.layoutRows[0][t.width + 1], 'Z');
    }
  }
}

// Sizes and door-candidate counts of the writer tables, as listed for the
// room templates (width, height, top, bottom, left, right).
TEST(RoomTemplates, SizesAndCountsOfEveryTemplate) {
  const int a[13][6] = {{10, 5, 8, 8, 3, 3}, {9, 9, 7, 7, 7, 7}, {10, 5, 8, 8, 3, 3}, {9, 8, 2, 2, 2, 2},
                        {10, 8, 2, 2, 2, 2}, {10, 8, 2, 2, 2, 2}, {9, 7, 7, 7, 5, 5}, {7, 5, 5, 5, 3, 3},
                        {7, 5, 5, 5, 3, 3},  {7, 6, 5, 5, 4, 4},  {7, 6, 5, 5, 4, 4}, {9, 9, 7, 7, 7, 7},
                        {9, 9, 7, 7, 7, 7}};
  const int b[16][6] = {{9, 7, 7, 7, 5, 5}, {9, 8, 7, 7, 6, 6}, {10, 9, 8, 8, 7, 7}, {8, 6, 6, 6, 4, 4},
                        {8, 6, 6, 6, 4, 4}, {8, 6, 6, 6, 4, 4}, {10, 5, 8, 8, 3, 3}, {9, 9, 7, 7, 7, 7},
                        {9, 9, 7, 7, 7, 7}, {9, 9, 7, 7, 7, 7}, {8, 6, 6, 6, 4, 4},  {8, 6, 6, 6, 4, 4},
                        {8, 6, 6, 6, 4, 4}, {8, 6, 6, 6, 4, 4}, {6, 6, 2, 2, 2, 2},  {6, 6, 4, 4, 4, 4}};
  auto check = [](const RoomTemplate& t, const int* e) {
    EXPECT_EQ(t.width, e[0]);
    EXPECT_EQ(t.height, e[1]);
    EXPECT_EQ(t.topExits, e[2]);
    EXPECT_EQ(t.bottomExits, e[3]);
    EXPECT_EQ(t.leftExits, e[4]);
    EXPECT_EQ(t.rightExits, e[5]);
  };
  for (int i = 0; i < 13; ++i) check(kRoomTemplateDataA[i], a[i]);
  for (int i = 0; i < 16; ++i) check(kRoomTemplateDataB[i], b[i]);
}

// The ring holds only wall and its own side's candidates; the inside holds
// floor, pillars (family A) or pools (family B), and no pillar or pool
// touches the ring, not even diagonally, except B15's four corner pools.
TEST(RoomTemplates, RingAndInsideFollowTheLegend) {
  for (const Family& f : kFamilies) {
    for (int i = 0; i < f.count; ++i) {
      SCOPED_TRACE(std::string(f.name) + std::to_string(i + 1));
      const RoomTemplate& t = f.data[i];
      const bool b15 = f.data == kRoomTemplateDataB && i == 14;
      const char obstacle = (f.data == kRoomTemplateDataA) ? '#' : '^';
      for (int r = 0; r < t.height; ++r) {
        for (int c = 0; c < t.width; ++c) {
          const char ch = t.rows[r][c];
          const bool top = r == 0, bottom = r == t.height - 1, left = c == 0, right = c == t.width - 1;
          if ((top || bottom) && (left || right)) {
            EXPECT_EQ(ch, '#') << r << "," << c;
          } else if (top) {
            EXPECT_TRUE(ch == '8' || ch == '#') << r << "," << c;
          } else if (bottom) {
            EXPECT_TRUE(ch == '2' || ch == '#') << r << "," << c;
          } else if (left) {
            EXPECT_TRUE(ch == '4' || ch == '#') << r << "," << c;
          } else if (right) {
            EXPECT_TRUE(ch == '6' || ch == '#') << r << "," << c;
          } else if (ch != '.') {
            EXPECT_EQ(ch, obstacle) << r << "," << c;
            const bool touchesRing = r == 1 || c == 1 || r == t.height - 2 || c == t.width - 2;
            if (!b15) {
              EXPECT_FALSE(touchesRing) << r << "," << c;
            }
          }
        }
      }
    }
  }
}

// Stamps the template currently in gFloorState.layoutRows as room 6 (a middle cell, so
// every side may open) at (20, 18) with the given door choices.
void StampAsMiddleRoom(int top, int bottom, int left, int right) {
  gFloorState.layoutCell = 6;
  gFloorState.stampX = 20;
  gFloorState.stampY = 18;
  KitScriptRand({top - 1, bottom - 1, left - 1, right - 1});
  StampRoomTemplate();
}

TEST(RoomTemplates, DoorChoiceOpensTheKthCandidateInReadingOrder) {
  ResetFloorWorld();
  WriteRoomTemplateA01();
  StampAsMiddleRoom(3, 8, 1, 3);
  // Top: the third '8' from the left is template column 3; the other seven
  // candidates are wall.
  for (int col = 1; col <= 8; ++col)
    EXPECT_EQ(gFloorState.tileMap[GridIndex(20 + col, 18)], col == 3 ? kTileCorridor : kTileWall) << col;
  EXPECT_EQ(RoomExit(gFloorState.rooms[6], kExitTop).x, 23);
  EXPECT_EQ(RoomExit(gFloorState.rooms[6], kExitTop).y, 18);
  EXPECT_EQ(RoomExit(gFloorState.rooms[6], kExitBottom).x, 28);
  EXPECT_EQ(RoomExit(gFloorState.rooms[6], kExitBottom).y, 22);
  EXPECT_EQ(RoomExit(gFloorState.rooms[6], kExitLeft).y, 19);   // first left candidate, row 1
  EXPECT_EQ(RoomExit(gFloorState.rooms[6], kExitRight).y, 21);  // third right candidate, row 3
  EXPECT_EQ(RoomExit(gFloorState.rooms[6], kExitRight).x, 29);
  // Floor and pillars.
  EXPECT_EQ(gFloorState.tileMap[GridIndex(21, 19)], 6);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(24, 20)], kTileWall);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(25, 20)], kTileWall);
}

TEST(RoomTemplates, A04LeftCandidateTwoOpensRowFour) {
  ResetFloorWorld();
  WriteRoomTemplateA04();
  StampAsMiddleRoom(1, 1, 2, 1);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(20, 18 + 4)], kTileCorridor);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(20, 18 + 3)], kTileWall);
  EXPECT_EQ(RoomExit(gFloorState.rooms[6], kExitLeft).x, 20);
  EXPECT_EQ(RoomExit(gFloorState.rooms[6], kExitLeft).y, 22);
  // Its top candidates sit at columns 2 and 6.
  EXPECT_EQ(RoomExit(gFloorState.rooms[6], kExitTop).x, 22);
}

TEST(RoomTemplates, PoolsAreWaterInsideTheRoom) {
  ResetFloorWorld();
  WriteRoomTemplateB16();
  StampAsMiddleRoom(1, 1, 1, 1);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(22, 20)], kTileWater);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(23, 21)], kTileWater);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(21, 19)], 6);
}

struct ShopCase {
  int entrance;
  int doorX, doorY, guardX, guardY, keeperX, keeperY, altX, altY;
  int exitNumber;
};

// The shop stamped at (0, 0) offset (10, 10) for each entrance: its door,
// guard, keeper and second spot in template coordinates; the other three
// entrances are wall and their exits (0, 0).
TEST(RoomTemplates, ShopEntranceAndKeeperSpots) {
  const ShopCase cases[] = {
      {kShopEntranceBottom, 4, 8, 4, 7, 3, 7, 5, 7, kExitBottom},
      {kShopEntranceTop, 4, 0, 4, 1, 3, 1, 5, 1, kExitTop},
      {kShopEntranceLeft, 0, 4, 1, 4, 1, 3, 1, 5, kExitLeft},
      {kShopEntranceRight, 8, 4, 7, 4, 7, 3, 7, 5, kExitRight},
  };
  for (const ShopCase& sc : cases) {
    SCOPED_TRACE(sc.entrance);
    ResetFloorWorld();
    // Stale exits on every side: only the entrance's survives.
    for (int e = 1; e <= 4; ++e) RoomExit(gFloorState.rooms[1], e) = {3, 3};
    WriteShopRoomTemplate();
    gFloorState.shopEntrance = sc.entrance;
    gFloorState.stampShop = 1;
    gFloorState.layoutCell = 1;
    gFloorState.stampX = 10;
    gFloorState.stampY = 10;
    KitScriptRand({0, 0, 0, 0});
    StampRoomTemplate();
    const int ox = 10, oy = 10;
    EXPECT_EQ(gFloorState.tileMap[GridIndex(ox + sc.doorX, oy + sc.doorY)], kTileCorridor);
    for (int e = 1; e <= 4; ++e) {
      const RoomExitCell cell = RoomExit(gFloorState.rooms[1], e);
      if (e == sc.exitNumber) {
        EXPECT_EQ(cell.x, ox + sc.doorX);
        EXPECT_EQ(cell.y, oy + sc.doorY);
      } else {
        EXPECT_EQ(cell.x, 0) << e;
        EXPECT_EQ(cell.y, 0) << e;
      }
    }
    EXPECT_EQ(gFloorState.roomMarks[GridIndex(ox + sc.guardX, oy + sc.guardY)], kMarkKeeperGuard);
    EXPECT_EQ(gFloorState.roomMarks[GridIndex(ox + sc.keeperX, oy + sc.keeperY)], kMarkKeeperHome);
    EXPECT_EQ(gFloorState.roomMarks[GridIndex(ox + sc.altX, oy + sc.altY)], kMarkKeeperAlt);
    EXPECT_EQ(gFloorState.keeperHomeX, ox + sc.keeperX);
    EXPECT_EQ(gFloorState.keeperHomeY, oy + sc.keeperY);
    EXPECT_EQ(gFloorState.keeperGuardX, ox + sc.guardX);
    EXPECT_EQ(gFloorState.keeperGuardY, oy + sc.guardY);
    EXPECT_EQ(gFloorState.keeperAltX, ox + sc.altX);
    EXPECT_EQ(gFloorState.keeperAltY, oy + sc.altY);
    EXPECT_EQ(gFloorState.shopRoom, 1);
    EXPECT_EQ(gFloorState.shopEntranceCopy, sc.entrance);
    // Whole shop: the 7x7 inside is room 1 and marked; one keeper spawn; nine
    // wares; the ring is wall except the door.
    int spawnMarks = 0, wares = 0, special = 0;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 9; ++x) {
        const int i = GridIndex(ox + x, oy + y);
        const bool inside = x >= 1 && x <= 7 && y >= 1 && y <= 7;
        if (inside) {
          EXPECT_EQ(gFloorState.tileMap[i], 1);
          EXPECT_GE(gFloorState.roomMarks[i], kMarkShop);
        } else if (x != sc.doorX || y != sc.doorY) {
          EXPECT_EQ(gFloorState.tileMap[i], kTileWall) << x << "," << y;
          EXPECT_EQ(gFloorState.roomMarks[i], 0);
        }
        spawnMarks += gFloorState.shopkeeperSpawnMarks[i];
        if (gFloorState.itemSpotMarks[i] == 1) ++wares;
        if (gFloorState.roomMarks[i] >= 2) ++special;
      }
    }
    EXPECT_EQ(spawnMarks, 1);
    EXPECT_EQ(gFloorState.shopkeeperSpawnMarks[GridIndex(ox + sc.keeperX, oy + sc.keeperY)], 1);
    EXPECT_EQ(wares, 9);
    EXPECT_EQ(special, 3);
  }
}

// Characters outside the legend leave the cell as it was.
TEST(RoomTemplates, UnknownCharactersLeaveTheCell) {
  ResetFloorWorld();
  std::strcpy(gFloorState.layoutRows[0], "# X");
  gFloorState.templateWidth = 3;
  gFloorState.templateHeight = 1;
  gFloorState.templateTopExits = gFloorState.templateBottomExits = gFloorState.templateLeftExits = gFloorState.templateRightExits = 1;
  gFloorState.layoutCell = 6;
  gFloorState.stampX = 20;
  gFloorState.stampY = 20;
  gFloorState.tileMap[GridIndex(21, 20)] = 7;
  gFloorState.tileMap[GridIndex(22, 20)] = kTileWater;
  gFloorState.tileMap[GridIndex(20, 20)] = 5;
  KitScriptRand({0, 0, 0, 0});
  StampRoomTemplate();
  EXPECT_EQ(gFloorState.tileMap[GridIndex(20, 20)], kTileWall);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(21, 20)], 7);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(22, 20)], kTileWater);
}

}  // namespace
