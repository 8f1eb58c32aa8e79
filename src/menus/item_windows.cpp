// The windows of the item menus: the item list with its description box,
// command window, equip-role window and activation confirm; the item
// description window; the ability-erase window; the wish menu. Each only
// draws what the globals hold (and notes the selected kind, as the loops
// that open them expect).
#include "menus/item_windows.h"

#include <cstring>
#include <string>
#include <string_view>

#include "audio/audio_state.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "discs/workshop.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/floor_moves.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "render/window_look.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

// The list.
constexpr int kRowX = 40;
// Column left of the names that holds the "E" of a worn item and, 8 pixels lower, the curse mark.
constexpr int kMarkX = 32;
constexpr int kFirstRowY = 45;
// Ten rows at this step run from y 45 to y 243, which keeps the last row above the list frame's
// bottom at 267.
constexpr int kRowStep = 22;
// Also fixes where the second page begins: DrawRows starts list mode 2 at slot kPageRows + 1, that
// is slot 11.
constexpr int kPageRows = 10;
constexpr int kPriceX = 275;
constexpr int kListCursorX = 15;
// The description box under the list.
constexpr int kBoxX = 15;
constexpr int kBoxLineY[3] = {283, 297, 311};
// Image slots: the marks of the system sheet, the item-icon sheet (badges).
constexpr int kSystemSheet = 8;
constexpr int kIconSheet = 9;
constexpr int kAlphaConfirm = 140;
// The wish to bring the clay doll back (the fifth row of the wish menu); it
// fits the menu's width.
constexpr char kRevivalWish[] = "泥人形を生き返らせてくれ";
// The limit counts the closing zero: twelve characters of two bytes each make 24, plus one is 25.
// A longer wish, or a literal encoding with wider characters, stops the build here.
static_assert(sizeof kRevivalWish <= 25);

int Grey200() { return GetColor(200, 200, 200); }
int Cyan() { return GetColor(0, 255, 255); }
int DimCyan() { return GetColor(0, 170, 170); }

void Text(int x, int y, std::string_view text, int color, int font) {
  // A string_view need not end in a zero byte, and the catalogue fields cut by Field may not, so
  // the text is copied into a terminated string before its pointer is passed on. The copy lives
  // until the call returns.
  DrawStringToHandle(x, y, std::string(text).c_str(), color, font);
}

// A fixed-width text field of the catalogue, up to its first zero byte.
std::string_view Field(const char* field, size_t width) { return {field, strnlen(field, width)}; }

// Usable DISCs and containers go by their catalogue names in the hub, in
// dungeon 1 and in the puzzles.
bool AreaShowsNames() { return gHeroState.area == 0 || gHeroState.area == 1 || gHeroState.area == 99; }

// The colour of an ability kind's role: the colour of its passive line.
int SlotColor(int kind) {
  switch (ItemKindAt(kind).abilitySlot) {
    case 1: return gResourceState.colorYellow;
    case 2: return gResourceState.colorOrange;
    case 3: return gResourceState.colorGreen;
    case 4: return gResourceState.colorPurple;
    default: return gResourceState.colorWhite;
  }
}

// The colour of the wear warning line (the pseudo-kind 199) by the DISC's
// wear.
int WearColor(int wear) {
  // The bands join without gaps, each starting one above the end of the last, e.g. 15 is pale red
  // and 16 the next shade. A wear value left out of every band would fall through to white, so
  // move both neighbouring limits together.
  if (wear >= 10 && wear <= 15) return GetColor(255, 150, 150);
  if (wear >= 16 && wear <= 21) return GetColor(255, 100, 100);
  if (wear >= 22 && wear <= 24) return GetColor(255, 50, 50);
  if (wear >= 25 && wear <= 27) return GetColor(255, 0, 0);
  if (wear >= 28 && wear <= 30) return GetColor(200, 0, 0);
  if (wear > 30) return GetColor(150, 0, 0);
  return gResourceState.colorWhite;
}

// Left at its defaults, with empty text, for a kind that NameOf has no rule for.
struct ShownName {
  std::string text;
  int color = 0;
};

// Where a name is shown: a row of the list (in the bag or in a container),
// or the description window.
enum class NamePlace { kBagRow, kContainerRow, kDescription };

std::string CatalogueName(int kind) { return std::string(ItemCatalogueName(kind)); }

// A name the player gave the kind wins and is shown bare; the suffix is added only to the
// appearance word.
std::string UnknownDiscName(int kind, const char* suffix) {
  if (KindNamed(kind)) return std::string(PlayerNameOfKind(kind));
  const std::string_view word = AppearanceWordOfKind(kind);
  return std::string(word) + suffix;
}

// The name and colour of an item in the item windows.
ShownName NameOf(const ItemRecord& item, NamePlace place) {
  // The tests run from top to bottom and the first match decides. For equippable DISCs the item's
  // own identified flag comes before what is known of the kind: identified shows the full name
  // with its numbers, a known kind shows the plain catalogue name, and anything else the player's
  // name or the appearance word.
  const int k = item.kind;
  // Gold keeps its amount in the star field, so a star of 250 reads "250G".
  if (k == kGoldKind) return {std::to_string(item.star) + "G", gResourceState.colorWhite};
  if (IsEquipDiscKind(k)) {
    if (item.identified != 0) return {IdentifiedDiscName(k, item.plus, item.abilityCount, item.star), gResourceState.colorGreen};
    if (!KindKnown(k)) return {UnknownDiscName(k, "の装備DISC"), gResourceState.colorDarkGreen};
    if (place == NamePlace::kDescription) return {CatalogueName(k), gResourceState.colorGreen};
    // The star prefix tells the player that a DISC of a known kind, itself not identified, is
    // starred. It is given in the bag list only; a container row shows the same DISC without it.
    const bool star = place == NamePlace::kBagRow && item.star > 0;
    return {(star ? "☆" : "") + CatalogueName(k), gResourceState.colorDarkGreen};
  }
  if (IsCountedKind(k)) return {CatalogueName(k) + "(" + std::to_string(item.count) + ")", gResourceState.colorBeige};
  if (IsUsableDiscKind(k)) {
    if (KindKnown(k) || AreaShowsNames()) return {CatalogueName(k), gResourceState.colorWhite};
    return {UnknownDiscName(k, "のDISC"), Grey200()};
  }
  if (k >= 600 && k <= 799) return {CatalogueName(k), gResourceState.colorWhite};
  if (IsContainerKind(k)) {
    // The description window has no real record behind it, so its count comes from the
    // described-item globals. The number is appended to known and unknown names alike.
    const int free = place == NamePlace::kDescription ? gItemState.descItemFreePlaces : item.containerFree;
    const std::string places = "(" + std::to_string(free) + ")";
    // A kind without a name row must leave here with its catalogue name, because the next line
    // looks up the player's name or the appearance name for the kind.
    if (KindKnown(k) || AreaShowsNames() || !HasContainerKindNameRow(k)) return {CatalogueName(k) + places, Cyan()};
    const std::string_view own = KindNamed(k) ? PlayerNameOfContainerKind(k) : AppearanceNameOfContainerKind(k);
    return {std::string(own) + places, DimCyan()};
  }
  if (k >= 888 && k <= 1004) return {CatalogueName(k), gResourceState.colorWhite};
  return {};
}

// The role colour of a worn bag slot; 0 when the slot is not worn.
int WornColor(int slot) {
  // The masks are signed fields, so they are cast before the bit test. The roles are tried in the
  // order attack, defence, ability, and the first mask with the bit decides. Shots are left out;
  // DrawItemRow tests their mask itself.
  const uint32_t bit = BagSlotBit(slot);
  if ((static_cast<uint32_t>(gItemState.equippedAttackSlotMask) & bit) != 0) return gResourceState.colorYellow;
  if ((static_cast<uint32_t>(gItemState.equippedDefenceSlotMask) & bit) != 0) return gResourceState.colorOrange;
  if ((static_cast<uint32_t>(gItemState.equippedAbilitySlotMask) & bit) != 0) return gResourceState.colorPurple;
  return 0;
}

// The open container: the bag record at gItemState.openContainerBagSlot.
const ItemRecord* OpenContainerRecord() {
  // Slot 0 is accepted as well as the bag slots: it is the record the list shows as the item
  // underfoot. Callers must handle the null returned for an index outside 0..kBagCapacity.
  const int b = gItemState.openContainerBagSlot;
  if (b < 0 || b > kBagCapacity) return nullptr;
  return &gItemState.inventory[b];
}

// One row of the list: the name (with the mark of a worn bag item), the
// title of a paper, the price of unpaid goods, the curse marks.
void DrawItemRow(const ItemRecord& item, int slot, bool inBag, int y) {
  // Kind 0 marks an empty slot; its row stays blank but still takes up its place in the list.
  if (item.kind == 0) return;
  ShownName name = NameOf(item, inBag ? NamePlace::kBagRow : NamePlace::kContainerRow);
  // A worn, identified DISC swaps its usual name colour for the colour of its role, and the "E"
  // takes the same one. The colour is changed before the name is drawn below, so this has to stay
  // ahead of that call.
  if (inBag && item.identified != 0 && IsEquipDiscKind(item.kind) && WornColor(slot) != 0) {
    name.color = WornColor(slot);
    Text(kMarkX, y, "E", name.color, gResourceState.fontG8);
  }
  if (inBag && IsCountedKind(item.kind) &&
      (static_cast<uint32_t>(gItemState.equippedShotSlotMask) & BagSlotBit(slot)) != 0) {
    Text(kMarkX, y, "E", name.color, gResourceState.fontG8);
  }
  Text(kRowX, y, name.text, name.color, gResourceState.fontP16);
  // Only a known paper shows a title, and only when its block has a title index above 0. Puzzle
  // mode (area 99) shows none.
  if (item.kind == 800 && KindKnown(800) && gHeroState.area != 99) {
    const std::string_view title = ContainerTitleOfBlock(item.containerIndex);
    if (!title.empty() && gItemState.containerTitleIndex[item.containerIndex] > 0) Text(155, y + 3, title, gResourceState.colorWhite, gResourceState.fontP12);
  }
  if (item.unpaid == 1) DrawFormatStringToHandle(kPriceX, y, gResourceState.colorGreen, gResourceState.fontP16, "%d", ShopPrice(item));
  // Drawn last, 8 pixels down in the mark column, so that it lies over the lower part of an "E"
  // already there.
  DrawItemCurseMark(item, kMarkX, y + 8);
}

// The rows of an open container of the pressable kinds: "何か" on the rows of
// its free places, or the monsters kept in kind 851.
bool DrawPressableRow(const ItemRecord& container, const ItemRecord& item, int row, int y) {
  // True means the row is finished and DrawRows moves on; false means it must still draw the row's
  // record as an ordinary item.
  const int k = container.kind;
  if (k == 851) {
    // In kind 851 a record describes a monster: special is its kind, with anything below 1 meaning
    // an empty place, and wear is its level. The level is written only from 2 up.
    if (item.special < 1) return true;
    if (!KindKnown(851)) {
      Text(kRowX, y, "何か", gResourceState.colorWhite, gResourceState.fontP16);
      return true;
    }
    const std::string_view name = Field(MonsterKindAt(item.special).name, sizeof MonsterKindAt(0).name);
    if (item.wear >= 2) {
      // The name is a view without a sure closing zero, so its length is passed along with "%.*s".
      DrawFormatStringToHandle(kRowX, y, gResourceState.colorWhite, gResourceState.fontP16, "%.*s Lv%d", static_cast<int>(name.size()),
                               name.data(), item.wear);
    } else {
      Text(kRowX, y, name, gResourceState.colorWhite, gResourceState.fontP16);
    }
    return true;
  }
  // With containerFree 3, rows 1 to 3 read "何か" and row 4 onward do not. The count drops the rows
  // from the bottom.
  if ((k == 850 || (k >= 852 && k <= 859)) && row <= container.containerFree) Text(kRowX, y, "何か", gResourceState.colorWhite, gResourceState.fontP16);
  return false;
}

void DrawListWindow(bool contents, bool third) {
  const int white = gResourceState.colorWhite;
  if (contents) {
    // Used as the y of the frame's bottom edge, not as a height: the back starts at 35 and is b -
    // 29 high, so it ends at b + 6, just outside the frame.
    const int b = gItemState.contentsWindowHeight;
    DrawWindowBack(5, 35, 332, b - 29);
    DrawWindowBack(5, 273, 332, 61);
    DrawWindowFrame(8, 37, 332, b, white);
  } else {
    DrawWindowBack(5, 35, 331, third ? 45 : 235);
    DrawWindowBack(5, 273, 332, 62);
    const int bottom = third ? 77 : 267;
    DrawWindowFrameOpenBottom(8, 37, 332, bottom, white);
    // The bottom edge is drawn in two pieces to leave a gap for the page mark: 167 to 191 on the
    // bag pages, 157 to 201 on the underfoot page, whose label is wider. DrawPageMarks fills the
    // gap with a mark or closes it with a line.
    DrawLine(10, bottom, third ? 157 : 167, bottom, white);
    DrawLine(third ? 201 : 191, bottom, 331, bottom, white);
  }
  DrawWindowFrame(8, 275, 332, 332, white);
}

void DrawRows(bool contents, bool third) {
  if (contents) {
    const ItemRecord* container = OpenContainerRecord();
    if (container == nullptr || !IsContainerBlock(gItemState.openContainer)) return;
    // The contents of kind 817 stay hidden from a hero who cannot see the invisible;
    // DrawContainerViewLine then says that nothing is in it.
    if (container->kind == 817 && gHeroState.heroSeeInvisible == 0) return;
    for (int row = 1; row <= kPageRows; ++row) {
      const int y = kFirstRowY + kRowStep * (row - 1);
      // The row being drawn is published in the menu state on each pass, here and in the bag loop
      // below, and holds the last row after the loop.
      gMenuState.listRowItem = row;
      gMenuState.rowY = y;
      const ItemRecord& item = gItemState.containers[gItemState.openContainer][row];
      if (DrawPressableRow(*container, item, row, y)) continue;
      DrawItemRow(item, row, false, y);
    }
    return;
  }
  // Mode 3 shows the single record in slot 0, mode 2 shows slots 11 to 20, and the remaining modes
  // slots 1 to 10.
  const int first = third ? 0 : gItemState.itemListMode == 2 ? kPageRows + 1 : 1;
  const int rows = third ? 1 : kPageRows;
  for (int i = 0; i < rows; ++i) {
    const int slot = first + i;
    const int y = kFirstRowY + kRowStep * i;
    gMenuState.listRowItem = slot;
    gMenuState.rowY = y;
    DrawItemRow(gItemState.inventory[slot], slot, true, y);
  }
}

// The activation line of a DISC kind.
std::string_view ActivationLine(int kind) {
  // This pairing is tested first, so it replaces both the boosted and the plain line of kind 135.
  if (kind == 135 && gDiscState.resonanceKind == 179) return "[発動]体をﾊﾞﾗﾊﾞﾗにして12ﾏｽ以内で移動するぞ";
  const ItemKindRecord& row = ItemKindAt(kind);
  if (gDiscState.activationBoost != 0) return Field(row.descLine1Boosted, sizeof row.descLine1Boosted);
  return Field(row.descLine1, sizeof row.descLine1);
}

std::string StatsWithCapacity(int kind, int capacity) {
  const ItemKindRecord& row = ItemKindAt(kind);
  return std::string(Field(row.statsLine, sizeof row.statsLine)) + "　空き容量 " + std::to_string(capacity);
}

// The description box under the list: the three lines of the selected item.
void DrawDescriptionBox(const ItemRecord& item) {
  const int k = item.kind;
  const ItemKindRecord& row = ItemKindAt(k);
  const int white = gResourceState.colorWhite;
  std::string_view lines[3] = {};
  // Owns the built stats line that lines[0] only points to. It has to live at this level until the
  // lines are drawn at the end; declared inside the branch it would leave lines[0] dangling.
  std::string first;
  if (IsEquipDiscKind(k)) {
    if (item.curse == 1 && item.identified != 0 && KindKnown(k)) {
      if (k == 130) {
        Text(200, kBoxLineY[0], "特殊呪縛", gResourceState.colorRed, gResourceState.fontP14);
      } else {
        Text(225, kBoxLineY[0], "呪縛", gResourceState.colorRed, gResourceState.fontP14);
      }
    }
    // Either knowledge of the kind or an identified item opens the full text, but the free
    // capacity belongs to the single item and is added only when that item is identified.
    if (KindKnown(k) || item.identified != 0) {
      first = item.identified != 0 ? StatsWithCapacity(k, item.freeCapacity)
                                   : std::string(Field(row.statsLine, sizeof row.statsLine));
      lines[0] = first;
      lines[1] = ActivationLine(k);
      lines[2] = Field(row.descLine2, sizeof row.descLine2);
    } else {
      lines[0] = "[装備DISC]";
      lines[1] = "未識別のDISCだ";
    }
  } else if (k >= 560 && k <= 599 && !KindKnown(k)) {
    lines[0] = "[消耗DISC]";
    lines[1] = "未識別のDISCだ";
  } else if (k >= 800 && k <= 855 && !KindKnown(k)) {
    lines[0] = "[ヤバイもの]";
    lines[1] = "なにかヤバイものだ";
  } else {
    lines[0] = Field(row.statsLine, sizeof row.statsLine);
    lines[1] = Field(row.descLine1, sizeof row.descLine1);
    lines[2] = Field(row.descLine2, sizeof row.descLine2);
  }
  const int ability = gItemState.equippedAbilityKind;
  // The bomb tag depends on what the hero wears: the same item shows it only while one of these
  // four abilities is equipped.
  if ((ability == 112 || ability == 204 || ability == 394 || ability == 395) && item.special == 2)
    Text(275, kBoxLineY[0], "爆弾", gResourceState.colorRed, gResourceState.fontP14);
  Text(kBoxX, kBoxLineY[0], lines[0], white, gResourceState.fontP14);
  Text(kBoxX, kBoxLineY[1], lines[1], white, gResourceState.fontP14);
  // The third line takes the colour of the kind's ability slot. For an unidentified item the line
  // is empty and nothing shows.
  Text(kBoxX, kBoxLineY[2], lines[2], SlotColor(k), gResourceState.fontP14);
}

// The line of a container view that shows no list.
void DrawContainerViewLine() {
  const ItemRecord* container = OpenContainerRecord();
  if (container == nullptr) return;
  const int k = container->kind;
  constexpr std::string_view kEmpty = "　　　　　　　　　何も入っていないぞ";
  constexpr std::string_view kCannotTakeOut = "　　　　　　　取り出すことはできないぞ";
  std::string_view line;
  if (gItemState.contentsWindowKind == 1) {
    // Here a count of 0 leads to the "nothing in it" line. That agrees with DrawPressableRow,
    // which writes "何か" on as many rows as the count says.
    const bool full = container->containerFree <= 0;
    if (k == 850 || (k >= 852 && k <= 859)) {
      line = full ? kEmpty : "　　　　　　　　　　　何かが見える";
    } else if (k == 851) {
      // Only the first record is checked for a monster, and the block index is tested before it is
      // used to reach that record.
      const bool monster = IsContainerBlock(gItemState.openContainer) && gItemState.containers[gItemState.openContainer][1].special >= 1;
      line = !monster || full ? kEmpty : "　　　　　　　　　何かが見える";
    } else {
      line = kEmpty;
    }
  } else if (gItemState.contentsWindowKind == 2) {
    // For kind 817 this must agree with the test in DrawRows: when the rows are hidden, the line
    // says the container is empty instead of giving away that it holds something.
    line = k != 817 || gHeroState.heroSeeInvisible >= 1 ? kCannotTakeOut : kEmpty;
  }
  Text(kBoxX, kBoxLineY[1], line, gResourceState.colorWhite, gResourceState.fontP14);
}

void DrawPageMarks() {
  // An item under the hero adds one more page after the bag pages, so it calls for a ">" even when
  // the bag fits on one page.
  const bool underfoot = FloorItemAt(gHeroState.heroX, gHeroState.heroY) != 0;
  const int white = gResourceState.colorWhite;
  switch (gItemState.itemListMode) {
    case 1:
      if (CarriedItemCount() > kPageRows || underfoot) {
        Text(175, 259, ">", white, gResourceState.fontP16);
      } else {
        // With no further page, the gap DrawListWindow left in the bottom edge is closed.
        DrawLine(155, 267, 201, 267, white);
      }
      break;
    case 2: Text(underfoot ? 166 : 175, 259, underfoot ? "< >" : "<", white, gResourceState.fontP16); break;
    case 3: Text(168, 71, "足元", white, gResourceState.fontP12); break;
    default: break;
  }
}

// The command window's bottom y by its row count.
int CommandWindowBottom(int count) { return count >= 3 && count <= 9 ? 46 + 17 * count : 114; }

void DrawCommandWindow() {
  // From stage 2 on another window lies over this one and takes the input, so text, frame and
  // cursor turn to the waiting colour.
  const bool waiting = gItemState.itemCommandStage >= 2;
  const int color = WindowTextColor(waiting);
  const int h = CommandWindowBottom(gItemState.itemCommandCount);
  DrawWindowBack(252, 38, 79, h - 32);
  DrawWindowFrame(254, 41, 328, h + 2, color);
  uint8_t ids[kMaxItemCommands];
  const int count = ShownItemCommands(ids);
  for (int i = 0; i < count; ++i) {
    // Drawing the exchange command also records which floor item it would exchange with, refreshed
    // every frame in which the command is listed.
    if (ids[i] == kItemCommandExchange) gMenuState.underfootItemIndex = FloorItemAt(gHeroState.heroX, gHeroState.heroY);
    Text(275, 46 + 16 * i, ItemCommandText(ids[i]), color, gResourceState.fontP16);
  }
  DrawMenuCursor(262, gItemState.commandCursorY, gResourceState.fontP16, color);
}

void DrawEquipRoleWindow() {
  const int worn = gItemState.selItemWornAs;
  // A role already worn is left out, so the window holds two rows and ends at y 186; with nothing
  // worn it holds three and ends at 196.
  const int h = worn != 0 ? 10 : 20;
  const int white = gResourceState.colorWhite;
  DrawWindowBack(252, 138, 80, h + 42);
  DrawWindowFrame(254, 141, 328, h + 176, white);
  const struct {
    const char* text;
    int color;
  } roles[3] = {{"攻撃", gResourceState.colorYellow}, {"防御", gResourceState.colorOrange}, {"能力", gResourceState.colorPurple}};
  int y = 146;
  for (int role = 1; role <= 3; ++role) {
    // The later roles move up into the free place, so a row's position is not its role number:
    // with role 1 worn, the first row is role 2.
    if (role == worn) continue;
    Text(275, y, roles[role - 1].text, roles[role - 1].color, gResourceState.fontP16);
    y += 16;
  }
  // The shared cursor y is kept 100 pixels above this window's rows; a value of 46 stands level
  // with the first row at 146.
  DrawMenuCursor(262, gMenuState.menuCursorY + 100, gResourceState.fontP16, white);
}

void DrawActivationConfirm() {
  const int white = gResourceState.colorWhite;
  DrawWindowBack(132, 138, 200, 52, kAlphaConfirm);
  DrawWindowFrame(134, 141, 328, 186, white);
  const int k = gItemState.selItemKind;
  const ItemKindRecord& row = ItemKindAt(k);
  // The shout would give away an unknown kind, so a neutral line stands in until the kind is
  // known.
  Text(155, 148, KindKnown(k) ? Field(row.shout, sizeof row.shout) : "何かわからんが発動", white, gResourceState.fontP16);
  Text(155, 164, "やめる", white, gResourceState.fontP16);
  DrawMenuCursor(142, gMenuState.menuCursorY + 102, gResourceState.fontP16, white);
}

// The passive line of an ability on a track, "空き" for a free place.
std::string_view TrackText(int ability) {
  // 0 is a free place rather than a kind, so it is answered before the catalogue is asked.
  if (ability == 0) return "空き";
  const ItemKindRecord& row = ItemKindAt(ability);
  return Field(row.descLine2, sizeof row.descLine2);
}

int TrackColor(int ability) { return ability == 199 ? WearColor(gItemState.descItemWear) : SlotColor(ability); }

// The described item as a record, for the name rules.
ItemRecord DescribedItem() {
  // Fields not copied below stay zero. That is enough for NameOf and DrawItemCurseMark; a new rule
  // there that reads another field needs it copied here too.
  ItemRecord item{};
  item.kind = gItemState.descItemKind;
  item.count = gItemState.descItemCount;
  item.plus = gItemState.descItemPlus;
  item.containerFree = gItemState.descItemFreePlaces;
  item.curse = gItemState.descItemCurse;
  item.star = gItemState.descItemStar;
  item.identified = gItemState.descItemIdentified;
  // The described ability count includes the warning track; the name counts
  // the stored abilities.
  item.abilityCount = gItemState.descAbilityCountSaved;
  return item;
}

}  // namespace

// The argument is the y of the frame's bottom edge. With 200 the back is 170 high from y 35 and
// ends at 205, a margin of 5 below the frame.
void DrawDescriptionFrame(int d) { DrawWindow(5, 35, 332, d - 30, 8, 37, 332, d, gResourceState.colorWhite); }

// Tracks are numbered from 1, in the labels and in shownAbilities alike. When hidden, the labels
// are still drawn, so the player sees how many tracks there are but not what they hold.
void DrawDescribedTracks(bool hidden) {
  const int white = gResourceState.colorWhite;
  const int tracks = DescribedTrackCount();
  for (int i = 1; i <= tracks; ++i) {
    const int y = 140 + 20 * (i - 1);
    DrawFormatStringToHandle(15, y, white, gResourceState.fontUi12, "Track%d:", i);
    if (hidden) continue;
    const int ability = gItemState.shownAbilities[i];
    Text(60, y, TrackText(ability), TrackColor(ability), gResourceState.fontG14);
  }
}

void DrawItemCurseMark(const ItemRecord& item, int x, int y) {
  // An item not yet identified gives no sign of its curse.
  if (item.identified == 0) return;
  if (item.curse == 1) DrawRectGraph(x, y, 40, 50, 10, 10, gResourceState.images[kSystemSheet], 1, 0);
  if (item.curse == 2) DrawRectGraph(x - 1, y + 1, 40, 80, 10, 10, gResourceState.images[kSystemSheet], 1, 0);
}

// Draws from back to front: windows, rows, description box or container line, page mark, cursor,
// then the command windows by stage. Stages 2 and 3 each add one window over the command window,
// so the order of the calls decides what covers what.
void DrawInventoryList() {
  const bool contents = gItemState.selItemSource == 1;
  const bool third = !contents && gItemState.itemListMode == 3;
  DrawListWindow(contents, third);
  DrawRows(contents, third);
  if (gItemState.contentsWindowKind == 0) {
    const ItemRecord* selected = nullptr;
    if (contents) {
      if (IsContainerBlock(gItemState.openContainer) && gItemState.selItemSlot >= 1 && gItemState.selItemSlot <= kContainerContentRecords)
        selected = &gItemState.containers[gItemState.openContainer][gItemState.selItemSlot];
    } else {
      // The underfoot page has one record, so it uses slot 0 whatever selItemSlot says.
      const int slot = third ? 0 : gItemState.selItemSlot;
      if (slot >= 0 && slot <= kBagCapacity) selected = &gItemState.inventory[slot];
    }
    if (selected != nullptr) {
      // Must come before DrawActivationConfirm below, which reads selItemKind to choose its text.
      // With no valid selection the previous kind and star stay as they were.
      gItemState.selItemKind = selected->kind;
      gItemState.selItemStar = selected->star;
      DrawDescriptionBox(*selected);
    }
  } else {
    DrawContainerViewLine();
  }
  if (!contents) DrawPageMarks();
  if (gItemState.contentsWindowKind == 0) DrawMenuCursor(kListCursorX, gItemState.listCursorY, gResourceState.fontP16, gResourceState.colorWhite);
  if (gItemState.itemCommandStage >= 1) DrawCommandWindow();
  if (gItemState.itemCommandStage == 2) DrawEquipRoleWindow();
  if (gItemState.itemCommandStage == 3) DrawActivationConfirm();
}

void DrawItemDescription() {
  const int d = gItemState.descWindowHeight;
  DrawDescriptionFrame(d);
  const int k = gItemState.descItemKind;
  if (k == 700 || (k >= 100 && k <= 599)) DrawRectGraph(285, 45, 360, 0, 40, 20, gResourceState.images[kIconSheet], 1, 0);
  const bool badged = k == 100 || k == 108 || k == 110 || k == 113 || k == 118 || k == 123 || k == 136 || k == 398;
  if (badged && KindKnown(k)) DrawRectGraph(285, 70, 360, 20, 40, 20, gResourceState.images[kIconSheet], 1, 0);
  gItemState.selItemKind = k;
  gItemState.selItemStar = gItemState.descItemStar;

  const ItemRecord item = DescribedItem();
  const bool disc = IsEquipDiscKind(k);
  // Only an identified DISC shows its picture from the sheet for its star; otherwise the plain
  // item icon is drawn, which keeps the star from being given away.
  if (disc && gItemState.descItemIdentified != 0) {
    // Has to run before discPictureX and discPictureY are read below, so that they belong to this
    // kind.
    LookUpItemSprite(k);
    const int sheet = DiscPictureSheetForStar(gItemState.descItemStar);
    if (sheet >= 0 && sheet < kImageSlots) DrawRectGraph(20, 50, gRenderState.discPictureX, gRenderState.discPictureY, 40, 40, gResourceState.images[sheet], 1, 0);
  } else {
    DrawItemIcon(k, 20, 45);
  }
  const ShownName name = NameOf(item, NamePlace::kDescription);
  Text(70, 65, name.text, name.color, gResourceState.fontP16);
  DrawItemCurseMark(item, 62, 73);

  const int white = gResourceState.colorWhite;
  const ItemKindRecord& row = ItemKindAt(k);
  if (!disc) {
    if (k >= 560 && k <= 599 && !KindKnown(k)) {
      Text(30, 100, "[消耗DISC]", white, gResourceState.fontP14);
      Text(30, 120, "未識別のDISCだ", white, gResourceState.fontP14);
    } else if (k >= 800 && k <= 855 && !KindKnown(k)) {
      Text(30, 100, "[ヤバイもの]", white, gResourceState.fontP14);
      Text(30, 120, "なにかヤバイものだ", white, gResourceState.fontP14);
    } else {
      Text(30, 100, Field(row.statsLine, sizeof row.statsLine), white, gResourceState.fontP14);
      Text(30, 120, Field(row.descLine1, sizeof row.descLine1), white, gResourceState.fontP14);
      Text(30, 140, Field(row.descLine2, sizeof row.descLine2), white, gResourceState.fontP14);
    }
    // Tracks belong to equippable DISCs, so everything else ends after its three lines.
    return;
  }
  if (!KindKnown(k)) {
    Text(30, 100, "[装備DISC]", white, gResourceState.fontP14);
    Text(30, 120, "未識別のDISCだ", white, gResourceState.fontP14);
    return;
  }
  Text(15, 120, ActivationLine(k), white, gResourceState.fontP14);
  const std::string stats = gItemState.descItemIdentified != 0 ? StatsWithCapacity(k, gItemState.descItemCapacity)
                                                     : std::string(Field(row.statsLine, sizeof row.statsLine));
  Text(30, 100, stats, white, gResourceState.fontP14);
  // In dungeon 5 a starred DISC not yet identified keeps its tracks hidden.
  DrawDescribedTracks(gHeroState.area == 5 && gItemState.descItemIdentified == 0 && gItemState.descItemStar > 0);
}

void DrawAbilityEraseMenu() {
  DrawDescriptionFrame(gItemState.descWindowHeight);
  DrawRectGraph(285, 45, 360, 0, 40, 20, gResourceState.images[kIconSheet], 1, 0);
  const std::string_view name = ItemCatalogueName(gDiscState.eraseDiscKind);
  const int n = static_cast<int>(name.size());
  // A plus of 0 is left out of the name: the title reads "name ★3" rather than "name+0 ★3".
  if (gItemState.descItemPlus == 0) {
    DrawFormatStringToHandle(70, 55, gResourceState.colorGreen, gResourceState.fontP16, "%.*s ★%d", n, name.data(), gItemState.descItemAbilityCount);
  } else {
    DrawFormatStringToHandle(70, 55, gResourceState.colorGreen, gResourceState.fontP16, "%.*s+%d ★%d", n, name.data(), gItemState.descItemPlus,
                             gItemState.descItemAbilityCount);
  }
  Text(30, 90, "消去する能力を選んでください", gResourceState.colorWhite, gResourceState.fontP14);
  Text(30, 110, "※最初から備わっている能力は消去できません", Grey200(), gResourceState.fontP12);
  const int tracks = DescribedTrackCount();
  for (int i = 1; i <= tracks; ++i) {
    // The rows start at y 140 and step by 20. The cursor's y comes from gDiscState.eraseCursorY,
    // so code that moves it has to keep to the same rows.
    const int y = 120 + 20 * i;
    const int ability = gItemState.shownAbilities[i];
    // The DISC's own ability, first, cannot be erased.
    const bool own = i == 1;
    const int erased = GetColor(180, 180, 180);
    DrawFormatStringToHandle(35, y, own ? erased : gResourceState.colorWhite, gResourceState.fontUi12, "%d：", i);
    Text(53, y, TrackText(ability), own ? erased : SlotColor(ability), gResourceState.fontG14);
  }
  DrawMenuCursor(15, gDiscState.eraseCursorY, gResourceState.fontP16, gResourceState.colorWhite);
}

void DrawWishMenu() {
  DrawWindow(12, 37, 223, 123, 14, 39, 232, 156, gResourceState.colorWhite);
  static constexpr const char* kWishes[6] = {
      "お金持ちになりたい", "満腹になりたい", "体力を回復させてくれ", "敵の動きを止めてくれ", kRevivalWish, "願いを増やしてくれ",
  };
  // The rows are not evenly spaced: the step is 18 except for 16 between the third and the fourth.
  // The cursor's y is not worked out here, so whatever sets menuCursorY has to follow the same
  // uneven steps.
  static constexpr int kWishY[6] = {47, 65, 83, 99, 117, 135};
  for (int i = 0; i < 6; ++i) Text(33, kWishY[i], kWishes[i], gResourceState.colorWhite, gResourceState.fontP16);
  DrawMenuCursor(gMenuState.menuCursorX, gMenuState.menuCursorY, gResourceState.fontG16, gResourceState.colorWhite);
}
