#include "run/run_state.h"

#include "kit/cp932.h"

const uint8_t kStartFacingToSpriteRow[10] = {0, 4, 0, 6, 1, 0, 3, 5, 2, 7};

const char kLocationNames[10][30] = {
    "",           "召喚士の間",   "夢の中",     "鏡の世界",   "嵐の吹く階",
    "闇に沈んだ階", "水に沈んだ階", "崩れゆく階", "真っ暗な階", "時の止まった階",
};

namespace {

// The hotel by scene mode: the hotel, inside the storage turtle, the bar.
const char kHubPlaces[3][30] = {"ホテル", "亀の中", "ホテルのバー"};
// Dungeon 1 by depth: floors up to 2, 3 to 5, 6 to 8, 9 to 11, and 12.
const char kFirstDungeonPlaces[5][30] = {
    "ホテルの外", "ホテルの外　裏通り", "ホテルの外　地下水路", "ホテルの外　廃工場", "ホテルの外　最深部",
};
// The dungeons by area (row 0 unused); the floor title cards, the halls of
// fame, the encyclopedia and the chat name them the same way.
const char kDungeonNames[8][30] = {
    "", "ホテルの外", "ガルネオの大迷宮", "ガルネオの試練", "一巡後の世界", "監獄", "幽霊の屋敷", "幹部の試練",
};

}  // namespace

const char* DungeonName(int area) { return area >= 1 && area <= 7 ? kDungeonNames[area] : ""; }

void MakeLocationLine(char out[30], int area, int floor, int sceneMode, int floorEventState) {
  const char* text = "";
  if (area == 0) {
    if (sceneMode >= 0 && sceneMode <= 2) text = kHubPlaces[sceneMode];
  } else if (area == 1) {
    if (floor >= 0 && floor <= 12) text = kFirstDungeonPlaces[floor == 12 ? 4 : floor / 3];
  } else if (area >= 2 && area <= 7) {
    text = kDungeonNames[area];
    if (area == 2 && floor == 30) text = "ガルネオの大迷宮　最深部";
    if (area == 3 && floor == 99) text = "ガルネオの試練　最深部";
    if (area == 5 && floor == 50) text = "監獄　最上階";
  }
  if (floorEventState >= 1 && floorEventState <= 9) text = kLocationNames[floorEventState];
  SjisCopy(out, 30, text);
}

RunState gRunState;
