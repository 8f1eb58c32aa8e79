#include "run/run_state.h"

#include "kit/cp932.h"

int32_t gProgramState = kStateOpenSlot;
uint8_t gTitleActive = 0;
uint8_t gQuitRequested = 0;
uint8_t gSaveSlot = 1;
uint8_t gTurnTaken = 0;

char gRecentNames[kRecentNames][60] = {};
uint8_t gFacingToSpriteRow[10] = {};
const uint8_t kStartFacingToSpriteRow[10] = {0, 4, 0, 6, 1, 0, 3, 5, 2, 7};
uint8_t gKeepBagOnReset = 0;
uint8_t gSuppressEquipWarp = 0;

const char kLocationNames[10][30] = {
    "",           "召喚士の間",   "夢の中",     "鏡の世界",   "嵐の吹く階",
    "闇に沈んだ階", "水に沈んだ階", "崩れゆく階", "真っ暗な階", "時の止まった階",
};

namespace {

const char kHubPlaces[3][30] = {"ホテル ガルネオ", "ホテルのバー", "ホテルの中庭"};
const char kFirstDungeonPlaces[5][30] = {
    "はじまりの洞窟 入口", "はじまりの洞窟 上層", "はじまりの洞窟 中層",
    "はじまりの洞窟 深層", "はじまりの洞窟 最深部",
};
// Dungeons 2..7 (index area - 2).
const char kDungeonNames[6][30] = {
    "ねじれた塔", "果てしない迷宮", "霧の森", "監獄島", "古い洋館", "地の底",
};

}  // namespace

void MakeLocationLine(char out[30], int area, int floor, int sceneMode, int floorEventState) {
  const char* text = "";
  if (area == 0) {
    if (sceneMode >= 0 && sceneMode <= 2) text = kHubPlaces[sceneMode];
  } else if (area == 1) {
    if (floor >= 0 && floor <= 12) text = kFirstDungeonPlaces[floor == 12 ? 4 : floor / 3];
  } else if (area >= 2 && area <= 7) {
    text = kDungeonNames[area - 2];
    if (area == 2 && floor == 30) text = "ねじれた塔 頂上";
    if (area == 3 && floor == 99) text = "果てしない迷宮 最奥";
    if (area == 5 && floor == 50) text = "監獄島 最上階";
  }
  if (floorEventState >= 1 && floorEventState <= 9) text = kLocationNames[floorEventState];
  SjisCopy(out, 30, text);
}
