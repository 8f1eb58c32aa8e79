// The pictures of the command window, the status panels, the system window
// and the message log viewer.
#include <cstdio>
#include <cstring>

#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "menus/command_menus.h"
#include "menus/menus_state.h"
#include "menus/window_look.h"
#include "render/map_objects.h"
#include "render/render_state.h"
#include "resources/resources.h"

namespace {

// The status summary's right frame line and its right column of labels.
constexpr int kSummaryFrameRight = 327;
constexpr int kFullnessLabelX = 175;

void Text(int x, int y, const char* text, int color, int font) { DrawStringToHandle(x, y, text, color, font); }

// One equipment box: what it shows.
struct EquipBox {
  const char* label;
  const int32_t* kind;
  const int32_t* mask;
  bool disc;  // a DISC of this role is drawn from the star sheet when starred
};

int LabelColor(int box) {
  switch (box) {
    case 0: return gColorYellow;
    case 1: return gColorOrange;
    case 2: return gColorPurple;
    default: return gColorBeige;
  }
}

// The worn record of a role: the lowest bag slot in its mask; null when the
// mask names no carried slot (a mask of 0 after a damaged load included).
const ItemRecord* WornRecord(int32_t mask) {
  if (mask == 0) return nullptr;
  const int slot = FindSlotByEquipMask(mask);
  if (slot < 1 || slot > gInventoryCount || slot > kBagCapacity) return nullptr;
  return &gInventory[slot];
}

void DrawEquipIcon(int box, const EquipBox& b, const ItemRecord* worn) {
  if (*b.kind == 0 || worn == nullptr) return;
  LookUpItemSprite(*b.kind);
  const int sheet = b.disc && *b.kind < 400 ? DiscPictureSheetForStar(worn->star) : gDiscPictureSheet;
  if (sheet < 0 || sheet >= kImageSlots) return;
  DrawRectGraph(48 + 70 * box, 225, gDiscPictureX, gDiscPictureY, 40, 40, gImages[sheet], 1, 0);
}

// A number outlined in near-black, green inside, at (x, 248).
void DrawOutlinedNumber(int x, int value) {
  DrawFormatStringToHandle(x + 1, 248, gColorNearBlack, gFontP18, "%d", value);
  DrawFormatStringToHandle(x - 1, 248, gColorNearBlack, gFontP18, "%d", value);
  DrawFormatStringToHandle(x, 249, gColorNearBlack, gFontP18, "%d", value);
  DrawFormatStringToHandle(x, 247, gColorNearBlack, gFontP18, "%d", value);
  DrawFormatStringToHandle(x, 248, gColorGreen, gFontP18, "%d", value);
}

// A value of the status summary at (x, y), ending before `right` (the next
// label, or the frame): in the summary's 18-pixel face when it fits there,
// else a size smaller (16, then 14), its baseline kept on the label's. Our
// stand-in face sets digits wider than the panel was laid out for, so a
// full stomach of 100/100 or a long experience would run into the frame.
void DrawValueWithin(int x, int y, int right, int color, const char* text) {
  const int len = static_cast<int>(std::strlen(text));
  const auto fits = [&](int font) { return x + GetDrawStringWidthToHandle(text, len, font) <= right; };
  if (fits(gFontP18)) {
    Text(x, y, text, color, gFontP18);
  } else if (fits(gFontP16)) {
    Text(x, y + 2, text, color, gFontP16);  // the smaller faces sit lower
  } else {
    Text(x, y + 4, text, color, gFontP14);
  }
}

int BonusShift(int value) {
  if (value < 10) return 5;
  if (value <= 99) return 0;
  return -10;
}

int DeepestFloorOfArea() {
  switch (gArea) {
    case 1: return gDeepestFloor1;
    case 2: return gDeepestFloor2;
    case 3: return gDeepestFloor3;
    case 4: return gDeepestFloor4;
    case 5: return gDeepestFloor5;
    case 6: return gDeepestFloor6;
    default: return -1;
  }
}

// Log entry n (1..40) as it may be drawn: at most 39 bytes, whole characters.
void LogLine(int n, char out[kMessageLineBytes]) {
  std::memset(out, 0, kMessageLineBytes);
  if (n < 1 || n > kMessageLogEntries) return;
  std::memcpy(out, gMessageLog[n], kMessageLineBytes);
  out[kMessageLineBytes - 1] = '\0';
  SjisTruncate(out, kMessageLineBytes - 1);
}

}  // namespace

void DrawCommandMenu() {
  DrawWindow(12, 37, 123, 52, 14, 39, 132, 86, gColorWhite);
  Text(33, 47, "道具   状態", gColorWhite, gFontP16);
  Text(33, 63, "足元   設定", gColorWhite, gFontP16);
  DrawMenuCursor(gMenuCursorX, gMenuCursorY, gFontG18, gColorWhite);
}

void DrawSystemMenu() {
  const bool waiting = gRecordsMenuOpen == 1 || gOptionsMenuOpen == 1 || gStoryPartChooserOpen >= 1;
  const int color = WindowTextColor(waiting);
  DrawWindow(12, 37, 113, 105, 14, 39, 122, 139, color);
  Text(33, 47, gMiniMapSwitch == 0 ? "マップ ON " : "マップ OFF", color, gFontP16);
  Text(33, 63, "履歴", color, gFontP16);
  Text(33, 79, "資料", color, gFontP16);
  Text(33, 95, "システム", color, gFontP16);
  Text(33, 111, gDungeonFinished == 1 ? "ギブアップ" : "終了", color, gFontP16);
  DrawMenuCursor(gMenuCursorX, gMenuCursorY, gFontG18, gColorWhite);
}

void DrawStatusSummary() {
  const int white = gColorWhite;
  DrawWindow(20, 200, 310, 115, 22, 202, kSummaryFrameRight, 312, white);
  Text(40, 273, "精神力", white, gFontP18);
  char value[32];
  std::snprintf(value, sizeof value, "%d/%d", gHeroSpirit, gHeroMaxSpirit);
  DrawValueWithin(110, 273, kFullnessLabelX - 2, white, value);
  Text(40, 291, "最深階", white, gFontP18);
  const int deepest = DeepestFloorOfArea();
  if (deepest >= 0) {
    DrawFormatStringToHandle(110, 291, white, gFontP18, "%d階", deepest);
  } else {
    Text(110, 291, "- 階", white, gFontP18);
  }
  Text(kFullnessLabelX, 273, "満腹度", white, gFontP18);
  std::snprintf(value, sizeof value, "%d/%d", gHeroFullness, gHeroMaxFullness);
  DrawValueWithin(255, 273, kSummaryFrameRight - 1, white, value);
  Text(kFullnessLabelX, 291, "経験値", white, gFontP18);
  std::snprintf(value, sizeof value, "%d", gHeroExp);
  DrawValueWithin(255, 291, kSummaryFrameRight - 1, white, value);
}

void DrawEquipmentPanel() {
  const EquipBox boxes[4] = {
      {"攻撃", &gEquippedAttackKind, &gEquippedAttackSlotMask, true},
      {"防御", &gEquippedDefenceKind, &gEquippedDefenceSlotMask, true},
      {"能力", &gEquippedAbilityKind, &gEquippedAbilitySlotMask, true},
      {"射撃", &gEquippedShotKind, &gEquippedShotSlotMask, false},
  };
  for (int i = 0; i < 4; ++i) {
    const EquipBox& b = boxes[i];
    DrawWindowFrame(37 + 70 * i, 207, 102 + 70 * i, 267, gColorWhite);
    Text(50 + 70 * i, 211, b.label, LabelColor(i), gFontP18);
    const ItemRecord* worn = WornRecord(*b.mask);
    DrawEquipIcon(i, b, worn);
    const int x = 80 + 70 * i;
    if (i == 0) DrawOutlinedNumber(x + BonusShift(gAttackBonus), gAttackBonus);
    if (i == 1) DrawOutlinedNumber(x + BonusShift(gDefenceBonus), gDefenceBonus);
    if (i == 3 && *b.kind != 0 && worn != nullptr && worn->count != 0) {
      DrawOutlinedNumber(x + (worn->count < 10 ? 5 : 0), worn->count);
    }
  }
}

void DrawMessageHistory() {
  char line[kMessageLineBytes];
  for (int k = 0; k < 5; ++k) {
    const int c = 281 - 60 * k;
    DrawWindow(20, c - 3, 310, 54, 22, c - 1, 327, c + 49, gColorWhite);
    LogLine(gHistoryLineA + 2 * k, line);
    Text(28, c + 6, line, gColorWhite, gFontP16);
    LogLine(gHistoryLineB + 2 * k, line);
    Text(28, c + 22, line, gColorWhite, gFontP16);
    // An older page lies under every box but the bottom one, and under that
    // one too once the viewer has scrolled back.
    if (k >= 1 || gHistoryLineA > 1) Text(173, c + 49, "▼", gColorWhite, gFontG12Thin);
  }
  if (gHistoryLineA < 31) Text(173, 30, "▼", gColorWhite, gFontG12Thin);
}
