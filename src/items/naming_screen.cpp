// The naming screen: the kana keyboard with its three character sets and
// its command row, the voiced and semi-voiced marks, the recent names, and
// the stores of a kind's name and a paper's title.
#include "items/naming_screen.h"

#include <cstring>

#include "audio/music.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "items/bag.h"
#include "items/chosen_items.h"
#include "items/item_list_internal.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "items/title_book.h"
#include "menus/menus_state.h"  // up: opens and closes the keyboard's window
#include "run/run_state.h"

int8_t gKanaMarkApplied = 0;

namespace {

// ---- The character tables: grid rows 1..8 of each set, ten cells a row.
// Sets 0 and 1 hold two-byte characters, set 2 one-byte ones. Cells 58 and
// 59 of sets 0 and 1 are the marks, never typed.
constexpr int kGridRows = 8;
constexpr int kRowCells = 10;
constexpr const char* kFullWidthRows[2][kGridRows] = {
    {
        "あいうえおはひふへほ",
        "かきくけこまみむめも",
        "さしすせそや　ゆ　よ",
        "たちつてとらりるれろ",
        "なにぬねのわをん゛゜",
        "ぁぃぅぇぉゃゅょっー",
        "１２３４５６７８９０",
        "＋－？！／（）・～　",
    },
    {
        "アイウエオハヒフヘホ",
        "カキクケコマミムメモ",
        "サシスセソヤ　ユ　ヨ",
        "タチツテトラリルレロ",
        "ナニヌネノワヲン゛゜",
        "ァィゥェォャュョッー",
        "１２３４５６７８９０",
        "＋－？！／（）・～　",
    },
};
constexpr const char* kHalfWidthRows[kGridRows] = {
    "ｱｲｳｴｵﾊﾋﾌﾍﾎ", "ｶｷｸｹｺﾏﾐﾑﾒﾓ", "ｻｼｽｾｿﾔ ﾕ ﾖ", "ﾀﾁﾂﾃﾄﾗﾘﾙﾚﾛ",
    "ﾅﾆﾇﾈﾉﾜｦﾝﾞﾟ", "ｧｨｩｪｫｬｭｮｯｰ", "1234567890", "+-?!/()･~ ",
};

constexpr bool RowsHaveWidth(const char* const* rows, int count, int bytes) {
  for (int r = 0; r < count; ++r) {
    int n = 0;
    while (rows[r][n] != '\0') ++n;
    if (n != bytes) return false;
  }
  return true;
}
static_assert(RowsHaveWidth(kFullWidthRows[0], kGridRows, 2 * kRowCells));
static_assert(RowsHaveWidth(kFullWidthRows[1], kGridRows, 2 * kRowCells));
static_assert(RowsHaveWidth(kHalfWidthRows, kGridRows, kRowCells));

// ---- The marks: pairs of two-byte characters, the left one turned into
// the right one. The forward rules of a mark and set are tried first, the
// backward rules only when none of them applied.
struct MarkRules {
  const char* forward;
  const char* backward;
};
// [mark: 0 voiced, 1 semi-voiced][set 0 or 1]
constexpr MarkRules kMarkRules[2][2] = {
    {
        {"はばひびふぶへべほぼぱばぴびぷぶぺべぽぼかがきぎくぐけげこごさざしじすずせぜそぞただちぢつづてでとど",
         "ばはびひぶふべへぼほがかぎきぐくげけごこざさじしずすぜせぞそだたぢちづつでてどと"},
        {"ウヴハバヒビフブヘベホボパバピビプブペベポボカガキギクグケゲコゴサザシジスズセゼソゾタダチヂツヅテデトド",
         "ヴウバハビヒブフベヘボホガカギキグクゲケゴコザサジシズスゼセゾソダタヂチヅツデテドト"},
    },
    {
        {"はぱひぴふぷへぺほぽばぱびぴぶぷべぺぼぽ", "ぱはぴひぷふぺへぽほ"},
        {"ハパヒピフプヘペホポバパビピブプベペボポ", "パハピヒプフペヘポホ"},
    },
};

constexpr bool IsPairTable(const char* rules) {
  int n = 0;
  while (rules[n] != '\0') ++n;
  return n % 4 == 0;
}
static_assert(IsPairTable(kMarkRules[0][0].forward) && IsPairTable(kMarkRules[0][0].backward) &&
              IsPairTable(kMarkRules[0][1].forward) && IsPairTable(kMarkRules[0][1].backward) &&
              IsPairTable(kMarkRules[1][0].forward) && IsPairTable(kMarkRules[1][0].backward) &&
              IsPairTable(kMarkRules[1][1].forward) && IsPairTable(kMarkRules[1][1].backward));

constexpr int kVoicedCell = 58;
constexpr int kSemiVoicedCell = 59;
constexpr int kFirstGridCell = 10;
constexpr int kLastGridCell = 89;
constexpr int kMaxNameBytes = 20;

// Replaces the two bytes of `entry` by the right side of the first pair whose
// left side they equal; false when none does.
bool ApplyRules(char (&entry)[2], const char* rules) {
  for (const char* p = rules; *p != '\0'; p += 4) {
    if (p[0] == entry[0] && p[1] == entry[1]) {
      entry[0] = p[2];
      entry[1] = p[3];
      return true;
    }
  }
  return false;
}

// ---- The stores.

// The player-name row of a kind, or null for a kind without one.
char* KindNameRow(int kind) {
  if (HasKindNameRow(kind)) return gKindPlayerNames[kind - 100];
  if (HasContainerKindNameRow(kind)) return gContainerPlayerNames[kind - 800];
  return nullptr;
}
static_assert(sizeof gKindPlayerNames[0] == kPackedNameBytes && sizeof gContainerPlayerNames[0] == kPackedNameBytes &&
              sizeof gRecentNames[0] == kPackedNameBytes);

// Row `from` of the recent names moves to the top; the rows above it move
// down one place.
void MoveRecentNameToTop(int from) {
  char name[kPackedNameBytes];
  std::memcpy(name, gRecentNames[from], sizeof name);
  std::memmove(gRecentNames[1], gRecentNames[0], static_cast<size_t>(from) * kPackedNameBytes);
  std::memcpy(gRecentNames[0], name, sizeof name);
}

void CloseKeyboard() {
  gInventoryWindowOpen = 1;
  gKanaKeyboardOpen = 0;
}

// The name is the title of one carried sheet of paper: kind 800 identified,
// chosen from the bag list (not from the floor or a container).
bool TitlesAPaper(int kind) {
  if (kind != 800 || gKindKnown[800] == 0) return false;
  if (gSelItemSource != 0 || gUnderfootCommand != 0) return false;
  return gMemoItemSlot >= 1 && gMemoItemSlot <= CarriedItemCount() && gInventory[gMemoItemSlot].kind == 800;
}

void StoreTitle(const char* title) {
  if (gMemoItemSlot >= 1 && gMemoItemSlot <= CarriedItemCount())
    StoreContainerTitle(gInventory[gMemoItemSlot].containerIndex, title);
  CloseKeyboard();
}

// ---- The screen.

enum class Next { kGoOn, kLeave };


// Types the cell under the cursor unless the text is full.
void TypeCell() {
  const bool halfWidth = gKeyboardCharSet == 2;
  const int width = halfWidth ? 1 : 2;
  if (gKanaInputBytes > kMaxNameBytes - width || gKanaInputPos < 1 || gKanaInputPos >= kKanaInputEntries) {
    PresentFrame();
    return;
  }
  AppendKeyboardChar();
  gKanaInputWidths[gKanaInputPos] = static_cast<uint8_t>(width);
  gKanaInputBytes = static_cast<int8_t>(gKanaInputBytes + width);
  ++gKanaInputPos;
  item_list::CursorMoved();
}

// The mark of the cell under the cursor on the last character: the cursor
// sound when it changed, else two silent frames.
void MarkLastChar() {
  ApplyKanaMarkToLastChar();
  if (gKanaMarkApplied == 1) {
    item_list::CursorMoved();
  } else {
    PresentFrames(2);
  }
}

// The mark shortcuts: the cell of the mark stands under the cursor for the
// action. The voiced one is always silent in the kana sets.
void MarkShortcut(int cell) {
  const int saved = gKeyboardCursor;
  gKeyboardCursor = cell;
  if (gKeyboardCharSet == 2) {
    TypeCell();
  } else if (cell == kVoicedCell) {
    ApplyKanaMarkToLastChar();
    PresentFrames(2);
  } else {
    MarkLastChar();
  }
  gKeyboardCursor = saved;
}

// The last character deleted; false with nothing typed.
bool DeleteLastChar() {
  if (gKanaInputPos < 2 || gKanaInputPos > kKanaInputEntries) return false;
  --gKanaInputPos;
  gKanaInputBytes = static_cast<int8_t>(gKanaInputBytes - gKanaInputWidths[gKanaInputPos]);
  gKanaInputWidths[gKanaInputPos] = 0;
  gKanaInput[gKanaInputPos][0] = 0;
  gKanaInput[gKanaInputPos][1] = 0;
  return true;
}

Next ActOnCell(int kind) {
  const int cell = gKeyboardCursor;
  if ((cell == kVoicedCell || cell == kSemiVoicedCell) && gKeyboardCharSet != 2) {
    MarkLastChar();
    return Next::kGoOn;
  }
  if (cell >= kFirstGridCell && cell <= kLastGridCell) {
    TypeCell();
    return Next::kGoOn;
  }
  switch (cell) {
    case 0:  // the next character set
      gKeyboardCharSet = static_cast<int8_t>((gKeyboardCharSet + 1) % 3);
      item_list::CursorMoved();
      return Next::kGoOn;
    case 1:  // "消す"
      if (DeleteLastChar()) item_list::CursorMoved();
      return Next::kGoOn;
    case 2:  // "やめる"
      PlaySoundEffect(100);
      return Next::kLeave;
    case 3:  // "履歴"
      PlaySoundEffect(100);
      gRecentListMode = 1;
      gRecentListCursor = 0;
      gRecentListPage = 1;
      return Next::kGoOn;
    case 4:  // "決定"
      item_list::CursorMoved();
      if (TitlesAPaper(kind)) {
        AppendTitleToTitleBook();
      } else {
        StoreItemKindName(kind);
      }
      return Next::kLeave;
    default: return Next::kGoOn;
  }
}

Next KeyboardFrame(int kind) {
  static constexpr int kMoves[4] = {kButtonLeft, kButtonRight, kButtonDown, kButtonUp};
  for (int button : kMoves) {
    if (!ButtonPressed(button)) continue;
    gKeyboardCursor = MoveKeyboardCursor(gKeyboardCursor, button);
    item_list::CursorMoved();
    return Next::kGoOn;
  }
  if (ButtonPressed(kButtonDiagonal) || ButtonPressed(kButtonMenu)) {
    MarkShortcut(kVoicedCell);
  } else if (ButtonPressed(kButtonShoot) || ButtonPressed(kButtonTurn)) {
    MarkShortcut(kSemiVoicedCell);
  } else if (ButtonPressed(kButtonConfirm)) {
    return ActOnCell(kind);
  } else if (ButtonPressed(kButtonCancel)) {
    if (!DeleteLastChar()) {
      PlaySoundEffect(100);
      return Next::kLeave;
    }
    item_list::CursorMoved();
  }
  return Next::kGoOn;
}

// A recent name picked: the kind's name, or the paper's title.
void PickRecentName(int kind, int row) {
  if (TitlesAPaper(kind)) {
    StoreTitle(gRecentNames[row]);
    return;
  }
  if (char* name = KindNameRow(kind)) {
    std::memcpy(name, gRecentNames[row], kPackedNameBytes);
    MoveRecentNameToTop(row);
    gKindNamed[kind] = 1;
  }
}

Next RecentListFrame(int kind) {
  if (gRecentListCursor < 0 || gRecentListCursor > 9) gRecentListCursor = 0;
  if (ButtonPressed(kButtonConfirm)) {
    PlaySoundEffect(100);
    gRecentListMode = 0;
    PickRecentName(kind, gRecentListCursor + (gRecentListPage == 2 ? 10 : 0));
    return Next::kLeave;
  }
  if (ButtonPressed(kButtonCancel)) {
    gRecentListMode = 0;
  } else if (ButtonPressed(kButtonDown)) {
    gRecentListCursor = static_cast<int8_t>(gRecentListCursor == 9 ? 0 : gRecentListCursor + 1);
  } else if (ButtonPressed(kButtonUp)) {
    gRecentListCursor = static_cast<int8_t>(gRecentListCursor == 0 ? 9 : gRecentListCursor - 1);
  } else if (ButtonPressed(kButtonLeft) || ButtonPressed(kButtonRight)) {
    gRecentListPage = static_cast<int8_t>(gRecentListPage == 2 ? 1 : 2);
  } else {
    return Next::kGoOn;
  }
  item_list::CursorMoved();
  return Next::kGoOn;
}

}  // namespace

KeyboardChar KeyboardCharAt(int set, int cell) {
  if (cell < kFirstGridCell || cell > kLastGridCell) return {0, 0};
  const int row = cell / kRowCells - 1;
  const int column = cell % kRowCells;
  if (set == 0 || set == 1) {
    const char* at = kFullWidthRows[set][row] + 2 * column;
    return {at[0], at[1]};
  }
  if (set == 2) return {kHalfWidthRows[row][column], 0};
  return {0, 0};
}

int MoveKeyboardCursor(int cursor, int button) {
  // The command cell a column of the grid's top or bottom row leads to.
  static constexpr int kCommandOfColumn[kRowCells] = {0, 0, 0, 1, 1, 2, 3, 3, 4, 4};
  static constexpr int kUpFromCommand[5] = {80, 84, 85, 86, 88};
  static constexpr int kDownFromCommand[5] = {10, 14, 15, 17, 19};
  const bool command = cursor >= 0 && cursor <= 4;
  const bool grid = cursor >= kFirstGridCell && cursor <= kLastGridCell;
  if (!command && !grid) return cursor;
  const int row = cursor / kRowCells;
  const int column = cursor % kRowCells;
  switch (button) {
    case kButtonLeft:
      if (command) return cursor == 0 ? 4 : cursor - 1;
      return column == 0 ? cursor + 9 : cursor - 1;
    case kButtonRight:
      if (command) return cursor == 4 ? 0 : cursor + 1;
      return column == 9 ? cursor - 9 : cursor + 1;
    case kButtonUp:
      if (command) return kUpFromCommand[cursor];
      return row == 1 ? kCommandOfColumn[column] : cursor - kRowCells;
    case kButtonDown:
      if (command) return kDownFromCommand[cursor];
      return row == kGridRows ? kCommandOfColumn[column] : cursor + kRowCells;
    default: return cursor;
  }
}

void AppendKeyboardChar() {
  const int pos = gKanaInputPos;
  if (pos < 1 || pos >= kKanaInputEntries) return;
  const KeyboardChar c = KeyboardCharAt(gKeyboardCharSet, gKeyboardCursor);
  gKanaInput[pos][0] = c.first;
  gKanaInput[pos][1] = c.second;
}

void ApplyKanaMarkToLastChar() {
  gKanaMarkApplied = 0;
  const int last = gKanaInputPos - 1;
  const int set = gKeyboardCharSet;
  const int cell = gKeyboardCursor;
  if (last < 0 || last >= kKanaInputEntries || (set != 0 && set != 1)) return;
  if (cell != kVoicedCell && cell != kSemiVoicedCell) return;
  const MarkRules& rules = kMarkRules[cell == kVoicedCell ? 0 : 1][set];
  if (ApplyRules(gKanaInput[last], rules.forward) || ApplyRules(gKanaInput[last], rules.backward)) gKanaMarkApplied = 1;
}

void PackTypedName(char (&out)[kPackedNameBytes]) {
  std::memset(out, 0, sizeof out);
  const char* bytes = &gKanaInput[0][0];
  int n = 0;
  for (size_t i = 0; i < sizeof gKanaInput && n < kPackedNameBytes - 1; ++i) {
    if (bytes[i] != 0) out[n++] = bytes[i];
  }
}

void StoreItemKindName(int32_t kind) {
  if (char* row = KindNameRow(kind)) {
    char name[kPackedNameBytes];
    PackTypedName(name);
    std::memcpy(row, name, sizeof name);
    // The newest name on top; the oldest drops off the end.
    std::memmove(gRecentNames[1], gRecentNames[0], static_cast<size_t>(kRecentNames - 1) * kPackedNameBytes);
    std::memcpy(gRecentNames[0], name, sizeof name);
    gKindNamed[kind] = 1;
  }
  CloseKeyboard();
}

void AppendTitleToTitleBook() {
  char title[kPackedNameBytes];
  PackTypedName(title);
  StoreTitle(title);
}

int RunItemNamingScreen() {
  const int kind = gSelItemKind;
  gInventoryWindowOpen = 0;
  gKanaKeyboardOpen = 1;
  gKeyboardCursor = 10;
  gKeyboardCharSet = 0;
  std::memset(gKanaInput, 0, sizeof gKanaInput);
  std::memset(gKanaInputWidths, 0, sizeof gKanaInputWidths);
  gKanaInputPos = 1;
  gKanaInputBytes = 0;
  gRecentListMode = 0;
  while (item_list::NextFrame()) {
    const Next next = gRecentListMode == 1 ? RecentListFrame(kind) : KeyboardFrame(kind);
    if (next == Next::kLeave) break;
  }
  gRecentListMode = 0;
  CloseKeyboard();
  return 1;
}
