/*
 * Exchanges status records with the chat peers and draws them into two off-screen pictures. The
 * Handle functions take received lines and fill the peers' rows or the one waiting log line in
 * gChatState, and DrawStatusPictures later turns that state into the list or one peer's pane.
 * ParseStatusRecord replaces unknown item kinds with 0, which the drawing code relies on when it
 * looks up names. The lower picture keeps its log between draws, so lowerShows records what it
 * last held.
 */
#include "netchat/status_panes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "netchat/chat_client.h"
#include "netchat/chat_wire.h"
#include "run/netchat_state.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

constexpr int kLowerSlot = 2;   // 320 by 200
constexpr int kUpperSlot = 33;  // 320 by 290
// Five blocks fill the upper picture exactly (5 * 58 = 290); three more take 174 of the lower
// one's 200 rows, enough for 8 slots.
constexpr int kListBlockHeight = 58;
constexpr const char* kRule = "―――――――――――――――――――――――――――";

// A character's position is its colour index: 赤 is 1, which LineColor turns into red. Both must
// keep the same order.
constexpr const char* kColorChars[9] = {"白", "赤", "青", "黄", "水", "緑", "橙", "紫", "茶"};

int LineColor(int index) {
  switch (index) {
    case 1:
      return GetColor(255, 0, 0);
    case 2:
      return GetColor(0, 0, 255);
    case 3:
      return GetColor(255, 255, 0);
    case 4:
      return GetColor(0, 255, 255);
    case 5:
      return GetColor(0, 255, 0);
    case 6:
      return GetColor(255, 180, 90);
    case 7:
      return GetColor(240, 0, 240);
    case 8:
      return GetColor(225, 195, 145);
    default:
      return GetColor(255, 255, 255);
  }
}

int Yellow() { return GetColor(255, 255, 0); }
int Orange() { return GetColor(255, 180, 90); }
int Purple() { return GetColor(240, 0, 240); }
int Beige() { return GetColor(225, 195, 145); }
int White() { return GetColor(255, 255, 255); }

// The range test comes first, so ItemKindAt is not called with a number outside the catalogue.
bool IsKindOrNone(int32_t kind) { return kind == 0 || (kind > 0 && kind < kItemKindCount && ItemKindAt(kind).name[0] != '\0'); }

// A number of the record's text (the server's own field may be no number:
// it then reads 0).
int32_t FieldValue(const char* text) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  // Text that does not start with a number reads 0, and so does one outside 32 bits, such as
  // "2147483648". Trailing text is ignored: "12x" reads 12.
  if (end == text || v < INT32_MIN || v > INT32_MAX) return 0;
  return static_cast<int32_t>(v);
}

void Text(int x, int y, const char* text, int color) { DrawStringToHandle(x, y, text, color, gResourceState.fontG12Thin); }

void TextF(int x, int y, int color, const char* fmt, auto... args) {
  char buf[kNetLineBytes];
  std::snprintf(buf, sizeof buf, fmt, args...);
  // snprintf may cut a two-byte character in half, so the end is trimmed. Peer text must come in
  // as an argument, not as fmt, or a % in it would be taken as a format.
  SjisTruncate(buf, sizeof buf - 1);
  Text(x, y, buf, color);
}

// The name the panes show for an item: "☆" for a star, "+n" for a plus,
// " ★n" for two stored abilities or more.
void DecoratedName(char* out, size_t cap, int32_t kind, int32_t plus, int32_t abilities, int32_t star) {
  char name[sizeof ItemKindRecord::name + 1];
  SjisCopy(name, ItemKindAt(kind).name);
  char buf[96];
  // Each part is appended with the room that is left. Star 1, plus 3 and abilities 2 give "☆", the
  // name, then "+3 ★2"; plus 0 or a single ability adds nothing.
  std::snprintf(buf, sizeof buf, "%s%s", star >= 1 ? "☆" : "", name);
  if (plus != 0) std::snprintf(buf + std::strlen(buf), sizeof buf - std::strlen(buf), "+%d", plus);
  if (abilities >= 2) std::snprintf(buf + std::strlen(buf), sizeof buf - std::strlen(buf), " ★%d", abilities);
  SjisCopy(out, cap, buf);
}

// "[攻]%s" and its kin, or the "なし" form for no item.
void EquipmentLine(int x, int y, int color, const char* tag, int32_t kind, int32_t plus, int32_t abilities,
                   int32_t star) {
  char name[80] = "なし";
  if (kind != 0) DecoratedName(name, sizeof name, kind, plus, abilities, star);
  TextF(x, y, color, "%s%s", tag, name);
}

// In a peer's row v, kind and plus sit side by side, while the ability counts and stars follow in
// pairs from field 23.
void EquipmentLines(const int32_t* v, int x, int y) {
  EquipmentLine(x, y, Yellow(), "[攻]", v[13], v[14], v[23], v[24]);
  EquipmentLine(x, y + 12, Orange(), "[防]", v[16], v[17], v[25], v[26]);
  EquipmentLine(x, y + 24, Purple(), "[能]", v[19], v[20], v[27], v[28]);
}

// One block of the list at y of the current picture.
void DrawListBlock(int slot, int y) {
  const int32_t* v = gChatState.peers[slot];
  TextF(10, y, gResourceState.colorGreen, "[%d] %s", slot + 1, gChatState.peerNames[slot]);
  Text(210, y, GetDungeonShortName(v[12]), White());
  if (v[12] != 0) TextF(280, y, White(), "%d 階", v[10]);
  TextF(10, y + 12, White(), "Lv %d", v[3]);
  TextF(60, y + 12, White(), "%d G", v[11]);
  TextF(10, y + 24, White(), "HP %d/%d", v[5], v[4]);
  TextF(10, y + 36, White(), "精神 %d/%d", v[7], v[6]);
  Text(0, y + 46, kRule, White());
  EquipmentLines(v, 115, y + 12);
}

void DrawList() {
  SetDrawScreen(gResourceState.images[kLowerSlot]);
  DrawBox(0, 0, 320, 200, GetColor(0, 0, 0), 1);
  // 0 matches no pane, so the next pane drawn clears the list out of the lower picture before its
  // log starts.
  gChatState.lowerShows = 0;
  SetDrawScreen(gResourceState.images[kUpperSlot]);
  int y = 0;
  bool lower = false;
  for (int slot = 0; slot < kPeerSlots; ++slot) {
    if (gChatState.peers[slot][4] == 0) continue;
    // Skipped slots take no space, so the switch depends on the blocks drawn: a sixth would start
    // at 5 * 58 = 290, below the upper picture, and goes to the top of the lower one.
    if (!lower && y >= 290) {
      lower = true;
      y = 0;
      SetDrawScreen(gResourceState.images[kLowerSlot]);
    }
    DrawListBlock(slot, y);
    y += kListBlockHeight;
  }
}

// The 5 by 5 cell of map character c with its top-left at (x, y).
void DrawMapCell(char c, int x, int y) {
  const int cyan = GetColor(0, 255, 255);
  switch (c) {
    case '0':
      // A filled DrawBox leaves out its right and bottom edges, so + 5 fills the whole cell, while
      // + 4 leaves a one-pixel gap.
      DrawBox(x, y, x + 5, y + 5, gResourceState.colorNearBlack, 1);
      break;
    case '1':
      DrawBox(x, y, x + 5, y + 5, GetColor(0, 0, 255), 1);
      break;
    case '2':
    case '9': {
      const int color = c == '2' ? GetColor(255, 0, 255) : cyan;
      DrawLine(x - 1, y - 1, x + 4, y + 4, color);
      DrawLine(x + 5, y - 1, x, y + 4, color);
      break;
    }
    case '3':
      DrawBox(x, y, x + 4, y + 4, cyan, 1);
      break;
    case '4':
      DrawBox(x, y, x + 4, y + 4, GetColor(255, 0, 0), 1);
      break;
    case '5':
      DrawBox(x, y, x + 4, y + 4, cyan, 1);
      DrawBox(x + 1, y + 1, x + 3, y + 3, GetColor(0, 0, 255), 1);
      break;
    case '6':
      for (int px = x + 1; px <= x + 3; ++px) {
        DrawPixel(px, y, White());
        DrawPixel(px, y + 4, White());
      }
      DrawBox(x, y + 1, x + 5, y + 4, White(), 1);
      break;
    case '8':
      DrawBox(x, y, x + 3, y + 3, GetColor(255, 255, 0), 1);
      break;
    default:
      break;
  }
}

// A white frame with cut corners around an equipment icon at x.
void DrawIconFrame(int x) {
  const int l = x, t = 14, r = x + 54, b = 65;
  DrawLine(l + 2, t, r - 1, t, White());
  DrawLine(l + 2, b, r - 1, b, White());
  DrawLine(l, t + 2, l, b - 1, White());
  DrawLine(r, t + 2, r, b - 1, White());
  DrawPixel(l + 1, t + 1, White());
  DrawPixel(r - 1, t + 1, White());
  DrawPixel(l + 1, b - 1, White());
  DrawPixel(r - 1, b - 1, White());
}

void DrawIcon(int32_t kind, int32_t star, int x) {
  // Kind 0 is an empty equipment slot. The lookup must run before the draw, which takes the icon's
  // sheet position from gRenderState.
  if (kind == 0 || !LookUpItemSprite(kind)) return;
  DrawRectGraph(x, 20, gRenderState.discPictureX, gRenderState.discPictureY, 40, 40, gResourceState.images[DiscPictureSheetForStar(star)], 1, 0);
}

void DrawPane(int slot) {
  const int32_t* v = gChatState.peers[slot];
  SetDrawScreen(gResourceState.images[kUpperSlot]);
  DrawBox(0, 0, 320, 124, GetColor(0, 0, 80), 1);
  DrawBox(29, 18, 65, 65, gResourceState.colorNearBlack, 1);
  DrawLine(29, 18, 29, 65, White());
  DrawLine(29, 18, 76, 18, White());
  DrawLine(76, 18, 76, 66, White());
  DrawLine(29, 65, 76, 65, White());
  const char* map = gChatState.peerTexts[slot];
  for (int k = 0; k < kStatusMapCells && map[k] != '\0'; ++k) {
    // The map text runs down a column of nine before moving right: index 10 is column 1, row 1,
    // drawn at (35, 24).
    DrawMapCell(map[k], 30 + 5 * (k / 9), 19 + 5 * (k % 9));
  }
  for (int x : {114, 169, 224}) DrawIconFrame(x);
  DrawIcon(v[13], v[24], 120);
  DrawIcon(v[16], v[26], 175);
  DrawIcon(v[19], v[28], 230);
  // The labels come after the icons because they overlap: an icon covers rows 20 to 59 and its
  // label starts at row 50.
  Text(144, 50, "[攻]", Yellow());
  Text(199, 50, "[防]", Orange());
  Text(254, 50, "[能]", Purple());
  TextF(10, 0, gResourceState.colorGreen, "[%d] %s", gChatState.netShownSlot, gChatState.peerNames[slot]);
  Text(210, 0, GetDungeonShortName(v[12]), White());
  if (v[12] != 0) TextF(280, 0, White(), "%d 階", v[10]);
  TextF(10, 70, White(), "Lv %d", v[3]);
  TextF(60, 70, White(), "%d G", v[11]);
  TextF(10, 82, White(), "HP %d/%d", v[5], v[4]);
  TextF(10, 94, White(), "精神 %d/%d", v[7], v[6]);
  TextF(10, 106, v[8] >= 1 ? GetColor(255, 0, 0) : White(), "死亡 %d", v[8]);
  TextF(60, 106, v[9] >= 1 ? GetColor(255, 0, 0) : White(), "クリア %d", v[9]);
  Text(0, 116, kRule, White());
  Text(0, 280, kRule, White());
  EquipmentLines(v, 115, 70);
  if (v[21] != 0) {
    char name[sizeof ItemKindRecord::name + 1];
    SjisCopy(name, ItemKindAt(v[21]).name);
    TextF(115, 106, Beige(), "[射]%s+%d", name, v[22]);
  } else {
    Text(115, 106, "[射]なし", Beige());
  }
}

// The newest log line of the pane scrolls into the lower picture.
void ScrollInPaneLine() {
  SetDrawScreen(gResourceState.images[kLowerSlot]);
  // Rows 15 to 174 move up to 0 to 159, with transparency off so that black pixels overwrite the
  // old text. The strip below is then cleared for the new line.
  DrawRectGraph(0, 0, 0, 15, 320, 160, gResourceState.images[kLowerSlot], 0, 0);
  DrawBox(0, 160, 320, 180, GetColor(0, 0, 0), 1);
  Text(10, 160, gChatState.paneLine, LineColor(gChatState.paneLineColor));
}

}  // namespace

void ResetStatusPanes() {
  gChatState.paneLineWaiting = false;
  gChatState.paneLine[0] = '\0';
  gChatState.paneLineColor = 0;
  // -1 is neither the list (0) nor a pane (1 to 8), so the first pane drawn clears the lower
  // picture.
  gChatState.lowerShows = -1;
  gChatState.resentOnce = false;
  gChatState.lastResendMs = 0;
}

void SendStatusRecord() {
  if (gChatState.netSocket == 0) return;
  const ItemRecord& attack = gItemState.inventory[FindSlotByEquipMask(gItemState.equippedAttackSlotMask)];
  const ItemRecord& defence = gItemState.inventory[FindSlotByEquipMask(gItemState.equippedDefenceSlotMask)];
  const ItemRecord& ability = gItemState.inventory[FindSlotByEquipMask(gItemState.equippedAbilitySlotMask)];
  const ItemRecord& shot = gItemState.inventory[FindSlotByEquipMask(gItemState.equippedShotSlotMask)];
  int32_t attackKind = gItemState.equippedAttackKind;
  // Under resonanceKind 135, a defence kind of 122 sends attack kind 101, and the reverse. Only
  // the local copy changes; the equipped kind stays.
  if (gDiscState.resonanceKind == 135 && gItemState.equippedDefenceKind == 122) attackKind = 101;
  if (gDiscState.resonanceKind == 135 && gItemState.equippedDefenceKind == 101) attackKind = 122;
  // The order matters to the receiver: the panes read entry i as field i + 2, so the level at
  // entry 1 is field 3 and the last star, entry 26, is field 28. Moving an entry shifts the fields
  // after it.
  const int32_t numbers[kStatusNumbers] = {
      0,
      gHeroState.heroLevel,
      gHeroState.heroMaxHp,
      gHeroState.heroHp,
      gHeroState.heroMaxSpirit,
      gHeroState.heroSpirit,
      gChatState.netDeaths,
      gChatState.netClears,
      gHeroState.floor,
      gItemState.gold,
      gHeroState.area,
      attackKind,
      attack.plus,
      gItemState.attackBonus,
      gItemState.equippedDefenceKind,
      defence.plus,
      gItemState.defenceBonus,
      gItemState.equippedAbilityKind,
      ability.plus,
      gItemState.equippedShotKind,
      shot.count,
      attack.abilityCount,
      attack.star,
      defence.abilityCount,
      defence.star,
      ability.abilityCount,
      ability.star,
  };
  char text[kStatusTextBytes + 1];
  if (!FormatNumberList(text, sizeof text, "捨送", numbers, kStatusNumbers)) return;
  char map[kStatusMapCells + 1];
  SjisCopy(map, gRenderState.neighbourDigits);
  const size_t used = std::strlen(text);
  // The 1 is the comma. A record that would not fit is not sent at all, rather than sent with a
  // cut map.
  if (used + 1 + std::strlen(map) > kStatusTextBytes) return;
  std::snprintf(text + used, sizeof text - used, ",%s", map);
  SendNetBlock(text, 0);
}

bool ParseStatusRecord(int slot) {
  // Both tests come before the first write, so a refused record leaves the slot's row as it was.
  // After the split, a field that is no number just becomes 0.
  if (slot < 0 || slot >= kPeerSlots || !SplitStatusFields(gChatState.netPayload)) return false;
  SjisCopy(gChatState.peerNames[slot], gChatState.statusFields[0]);
  SjisCopy(gChatState.peerTexts[slot], gChatState.statusFields[kStatusFields - 1]);
  for (int f = 1; f < kStatusFields - 1; ++f) gChatState.peers[slot][f] = FieldValue(gChatState.statusFields[f]);
  // Kinds name catalogue rows before any name or picture is looked up.
  for (int f : {13, 16, 19, 21}) {
    if (!IsKindOrNone(gChatState.peers[slot][f])) gChatState.peers[slot][f] = 0;
  }
  return true;
}

void HandleStatusLine(const char* line) {
  if (std::memcmp(line, "捨", 2) != 0) return;
  const int slot = FullWidthDigitValue(line + 2);
  if (slot < 0 || slot >= kPeerSlots || !ParseStatusRecord(slot)) ++gChatState.netRefusedLines;
}

void HandleJoinAnnouncement(const char* line) {
  // However the relay words it: a peer may send the words too, which the
  // limit below keeps from costing more than a record a second.
  if (!SjisContains(line, kJoinAnnouncementPhrase)) return;
  const int now = GetNowCount();
  // resentOnce lets the first announcement through whatever the clock reads, since lastResendMs
  // starts at 0 and could hold it back. An announcement inside the second is dropped, not answered
  // later.
  if (gChatState.resentOnce && now - gChatState.lastResendMs < 1000) return;
  gChatState.resentOnce = true;
  gChatState.lastResendMs = now;
  SendStatusRecord();
}

void HandlePaneLine(const char* line) {
  for (int color = 0; color < 9; ++color) {
    if (std::memcmp(line, kColorChars[color], 2) != 0) continue;
    // The line's digit counts slots from 0 and netShownSlot from 1, so pane 3 takes the digit ２.
    // Only one line is held: another arriving before the next draw replaces it.
    if (gChatState.netShownSlot >= 1 && gChatState.netShownSlot <= kPeerSlots && FullWidthDigitValue(line + 2) == gChatState.netShownSlot - 1) {
      SjisCopy(gChatState.paneLine, gChatState.netPayload);
      gChatState.paneLineColor = color;
      gChatState.paneLineWaiting = true;
    }
    return;
  }
}

void DrawStatusPictures() {
  SetDrawScreen(gResourceState.images[kUpperSlot]);
  DrawBox(0, 0, 320, 290, gResourceState.colorNearBlack, 1);
  const bool lineWaiting = gChatState.paneLineWaiting;
  // The flag is cleared whichever picture follows, so a line still waiting when the list is drawn,
  // or when the shown peer has no record, is dropped.
  gChatState.paneLineWaiting = false;
  bool list = gChatState.netShownSlot < 1 || gChatState.netShownSlot > kPeerSlots;
  if (!list && gChatState.netShownSlotChanged != 0) {
    gChatState.netShownSlotChanged = 0;
    const int slot = gChatState.netShownSlot - 1;
    // One's own pane and an empty slot are not shown.
    if (gChatState.peerNames[slot][0] == '\0' || std::strcmp(gChatState.peerNames[slot], gChatState.netNickname) == 0) {
      gChatState.netShownSlot = 0;
      list = true;
    }
    SendShownSlot();
  }
  if (list) {
    gChatState.netShownSlot = 0;
    DrawList();
  } else {
    const int slot = gChatState.netShownSlot - 1;
    if (gChatState.lowerShows != gChatState.netShownSlot) {
      // Another pane: its log starts empty.
      SetDrawScreen(gResourceState.images[kLowerSlot]);
      DrawBox(0, 0, 320, 200, GetColor(0, 0, 0), 1);
      gChatState.lowerShows = gChatState.netShownSlot;
    }
    if (gChatState.peers[slot][4] != 0) {
      if (lineWaiting) ScrollInPaneLine();
      DrawPane(slot);
    }
  }
  // The draw target is global to the library; without this, later drawing would go into a status
  // picture.
  SetDrawScreen(gResourceState.canvas);
}
