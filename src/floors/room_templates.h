// Room templates: the small pictures from which the random floor builder
// stamps its rooms, and the shop.
//
// A writer draws its picture into the upper-left corner of gFloorState.layoutRows (each
// row exactly `width` characters and its NUL) and sets gFloorState.templateWidth,
// gFloorState.templateHeight and the four door-candidate counts. Characters: '#' wall,
// '.' floor, '^' water, '8' '2' '4' '6' door candidates on the top, bottom,
// left and right side; in the shop '3' '5' '7' '9' the entrances (bottom,
// left, right, top), 'I' wares and a..l the keeper, guard and second spots.
#pragma once

constexpr int kTemplateMaxRows = 10;

struct RoomTemplate {
  int width;
  int height;
  int topExits;
  int bottomExits;
  int leftExits;
  int rightExits;
  const char* rows[kTemplateMaxRows];
};

constexpr int kRoomTemplatesACount = 13;
constexpr int kRoomTemplatesBCount = 16;

// The pictures, in the order of the writer tables.
extern const RoomTemplate kRoomTemplateDataA[kRoomTemplatesACount];
extern const RoomTemplate kRoomTemplateDataB[kRoomTemplatesBCount];
extern const RoomTemplate kShopRoomTemplateData;

// Copies a template into gFloorState.layoutRows and the template globals.
void WriteRoomTemplate(const RoomTemplate& t);

void WriteRoomTemplateA01();
void WriteRoomTemplateA02();
void WriteRoomTemplateA03();
void WriteRoomTemplateA04();
void WriteRoomTemplateA05();
void WriteRoomTemplateA06();
void WriteRoomTemplateA07();
void WriteRoomTemplateA08();
void WriteRoomTemplateA09();
void WriteRoomTemplateA10();
void WriteRoomTemplateA11();
void WriteRoomTemplateA12();
void WriteRoomTemplateA13();
void WriteRoomTemplateB01();
void WriteRoomTemplateB02();
void WriteRoomTemplateB03();
void WriteRoomTemplateB04();
void WriteRoomTemplateB05();
void WriteRoomTemplateB06();
void WriteRoomTemplateB07();
void WriteRoomTemplateB08();
void WriteRoomTemplateB09();
void WriteRoomTemplateB10();
void WriteRoomTemplateB11();
void WriteRoomTemplateB12();
void WriteRoomTemplateB13();
void WriteRoomTemplateB14();
void WriteRoomTemplateB15();
void WriteRoomTemplateB16();
// The 9-by-9 shop: every exit count 1 and no candidate; its entrance is
// chosen by gFloorState.shopEntrance when it is stamped.
void WriteShopRoomTemplate();

using RoomTemplateWriter = void (*)();
// Family A (wall pillars), drawn with GetRand(12).
extern const RoomTemplateWriter kRoomTemplatesA[kRoomTemplatesACount];
// Family B (water pools), drawn with GetRand(15), GetRand(14) in dungeon 1.
extern const RoomTemplateWriter kRoomTemplatesB[kRoomTemplatesBCount];
