// The pictures of the command window, the status panels, the system window
// and the message log viewer.
#include <cstdio>
#include <cstring>

#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "menus/command_menus.h"
#include "stage/menus_state.h"
#include "render/window_look.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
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
    case 0: return gResourceState.colorYellow;
    case 1: return gResourceState.colorOrange;
    case 2: return gResourceState.colorPurple;
    default: return gResourceState.colorBeige;
  }
}

// The worn record of a role: the lowest bag slot in its mask; null when the
// mask names no carried slot (a mask of 0 after a damaged load included).
const ItemRecord* WornRecord(int32_t mask) {
  if (mask == 0) return nullptr;
  const int slot = FindSlotByEquipMask(mask);
  if (slot < 1 || slot > gItemState.inventoryCount || slot > kBagCapacity) return nullptr;
  return &gItemState.inventory[slot];
}

void DrawEquipIcon(int box, const EquipBox& b, const ItemRecord* worn) {
  if (*b.kind == 0 || worn == nullptr) return;
  LookUpItemSprite(*b.kind);
  const int sheet = b.disc && *b.kind < 400 ? DiscPictureSheetForStar(worn->star) : gRenderState.discPictureSheet;
  if (sheet < 0 || sheet >= kImageSlots) return;
  DrawRectGraph(48 + 70 * box, 225, gRenderState.discPictureX, gRenderState.discPictureY, 40, 40, gResourceState.images[sheet], 1, 0);
}

// A number outlined in near-black, green inside, at (x, 248).
void DrawOutlinedNumber(int x, int value) {
  DrawFormatStringToHandle(x + 1, 248, gResourceState.colorNearBlack, gResourceState.fontP18, "%d", value);
  DrawFormatStringToHandle(x - 1, 248, gResourceState.colorNearBlack, gResourceState.fontP18, "%d", value);
  DrawFormatStringToHandle(x, 249, gResourceState.colorNearBlack, gResourceState.fontP18, "%d", value);
  DrawFormatStringToHandle(x, 247, gResourceState.colorNearBlack, gResourceState.fontP18, "%d", value);
  DrawFormatStringToHandle(x, 248, gResourceState.colorGreen, gResourceState.fontP18, "%d", value);
}

// A value of the status summary at (x, y), ending before `right` (the next
// label, or the frame): in the summary's 18-pixel face when it fits there,
// else a size smaller (16, then 14), its baseline kept on the label's. Our
// stand-in face sets digits wider than the panel was laid out for, so a
// full stomach of 100/100 or a long experience would run into the frame.
void DrawValueWithin(int x, int y, int right, int color, const char* text) {
  const int len = static_cast<int>(std::strlen(text));
  const auto fits = [&](int font) { return x + GetDrawStringWidthToHandle(text, len, font) <= right; };
  if (fits(gResourceState.fontP18)) {
    Text(x, y, text, color, gResourceState.fontP18);
  } else if (fits(gResourceState.fontP16)) {
    Text(x, y + 2, text, color, gResourceState.fontP16);  // the smaller faces sit lower
  } else {
    Text(x, y + 4, text, color, gResourceState.fontP14);
  }
}

int BonusShift(int value) {
  if (value < 10) return 5;
  if (value <= 99) return 0;
  return -10;
}

int DeepestFloorOfArea() {
  switch (gHeroState.area) {
    case 1: return gFloorState.deepestFloor1;
    case 2: return gFloorState.deepestFloor2;
    case 3: return gFloorState.deepestFloor3;
    case 4: return gFloorState.deepestFloor4;
    case 5: return gFloorState.deepestFloor5;
    case 6: return gFloorState.deepestFloor6;
    default: return -1;
  }
}

// Log entry n (1..40) as it may be drawn: at most 39 bytes, whole characters.
void LogLine(int n, char out[kMessageLineBytes]) {
  std::memset(out, 0, kMessageLineBytes);
  if (n < 1 || n > kMessageLogEntries) return;
  std::memcpy(out, gFrameState.messageLog[n], kMessageLineBytes);
  out[kMessageLineBytes - 1] = '\0';
  SjisTruncate(out, kMessageLineBytes - 1);
}

}  // namespace

void DrawCommandMenu() {
  DrawWindow(12, 37, 123, 52, 14, 39, 132, 86, gResourceState.colorWhite);
  Text(33, 47, "道具   状態", gResourceState.colorWhite, gResourceState.fontP16);
  Text(33, 63, "足元   設定", gResourceState.colorWhite, gResourceState.fontP16);
  DrawMenuCursor(gMenuState.menuCursorX, gMenuState.menuCursorY, gResourceState.fontG18, gResourceState.colorWhite);
}

void DrawSystemMenu() {
  const bool waiting = gMenuState.recordsMenuOpen == 1 || gMenuState.optionsMenuOpen == 1 || gMenuState.storyPartChooserOpen >= 1;
  const int color = WindowTextColor(waiting);
  DrawWindow(12, 37, 113, 105, 14, 39, 122, 139, color);
  Text(33, 47, gRenderState.miniMapSwitch == 0 ? "マップ ON " : "マップ OFF", color, gResourceState.fontP16);
  Text(33, 63, "履歴", color, gResourceState.fontP16);
  Text(33, 79, "資料", color, gResourceState.fontP16);
  Text(33, 95, "システム", color, gResourceState.fontP16);
  Text(33, 111, gFloorState.dungeonFinished == 1 ? "ギブアップ" : "終了", color, gResourceState.fontP16);
  DrawMenuCursor(gMenuState.menuCursorX, gMenuState.menuCursorY, gResourceState.fontG18, gResourceState.colorWhite);
}

void DrawStatusSummary() {
  const int white = gResourceState.colorWhite;
  DrawWindow(20, 200, 310, 115, 22, 202, kSummaryFrameRight, 312, white);
  Text(40, 273, "精神力", white, gResourceState.fontP18);
  char value[32];
  std::snprintf(value, sizeof value, "%d/%d", gHeroState.heroSpirit, gHeroState.heroMaxSpirit);
  DrawValueWithin(110, 273, kFullnessLabelX - 2, white, value);
  Text(40, 291, "最深階", white, gResourceState.fontP18);
  const int deepest = DeepestFloorOfArea();
  if (deepest >= 0) {
    DrawFormatStringToHandle(110, 291, white, gResourceState.fontP18, "%d階", deepest);
  } else {
    Text(110, 291, "- 階", white, gResourceState.fontP18);
  }
  Text(kFullnessLabelX, 273, "満腹度", white, gResourceState.fontP18);
  std::snprintf(value, sizeof value, "%d/%d", gHeroState.heroFullness, gHeroState.heroMaxFullness);
  DrawValueWithin(255, 273, kSummaryFrameRight - 1, white, value);
  Text(kFullnessLabelX, 291, "経験値", white, gResourceState.fontP18);
  std::snprintf(value, sizeof value, "%d", gHeroState.heroExp);
  DrawValueWithin(255, 291, kSummaryFrameRight - 1, white, value);
}

void DrawEquipmentPanel() {
  const EquipBox boxes[4] = {
      {"攻撃", &gItemState.equippedAttackKind, &gItemState.equippedAttackSlotMask, true},
      {"防御", &gItemState.equippedDefenceKind, &gItemState.equippedDefenceSlotMask, true},
      {"能力", &gItemState.equippedAbilityKind, &gItemState.equippedAbilitySlotMask, true},
      {"射撃", &gItemState.equippedShotKind, &gItemState.equippedShotSlotMask, false},
  };
  for (int i = 0; i < 4; ++i) {
    const EquipBox& b = boxes[i];
    DrawWindowFrame(37 + 70 * i, 207, 102 + 70 * i, 267, gResourceState.colorWhite);
    Text(50 + 70 * i, 211, b.label, LabelColor(i), gResourceState.fontP18);
    const ItemRecord* worn = WornRecord(*b.mask);
    DrawEquipIcon(i, b, worn);
    const int x = 80 + 70 * i;
    if (i == 0) DrawOutlinedNumber(x + BonusShift(gItemState.attackBonus), gItemState.attackBonus);
    if (i == 1) DrawOutlinedNumber(x + BonusShift(gItemState.defenceBonus), gItemState.defenceBonus);
    if (i == 3 && *b.kind != 0 && worn != nullptr && worn->count != 0) {
      DrawOutlinedNumber(x + (worn->count < 10 ? 5 : 0), worn->count);
    }
  }
}

void DrawMessageHistory() {
  char line[kMessageLineBytes];
  for (int k = 0; k < 5; ++k) {
    const int c = 281 - 60 * k;
    DrawWindow(20, c - 3, 310, 54, 22, c - 1, 327, c + 49, gResourceState.colorWhite);
    LogLine(gMenuState.historyLineA + 2 * k, line);
    Text(28, c + 6, line, gResourceState.colorWhite, gResourceState.fontP16);
    LogLine(gMenuState.historyLineB + 2 * k, line);
    Text(28, c + 22, line, gResourceState.colorWhite, gResourceState.fontP16);
    // An older page lies under every box but the bottom one, and under that
    // one too once the viewer has scrolled back.
    if (k >= 1 || gMenuState.historyLineA > 1) Text(173, c + 49, "▼", gResourceState.colorWhite, gResourceState.fontG12Thin);
  }
  if (gMenuState.historyLineA < 31) Text(173, 30, "▼", gResourceState.colorWhite, gResourceState.fontG12Thin);
}
