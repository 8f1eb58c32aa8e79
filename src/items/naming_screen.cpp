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
#include "stage/menus_state.h"
#include "run/run_state.h"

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
  if (HasKindNameRow(kind)) return gItemState.kindPlayerNames[kind - 100];
  if (HasContainerKindNameRow(kind)) return gItemState.containerPlayerNames[kind - 800];
  return nullptr;
}
static_assert(sizeof gItemState.kindPlayerNames[0] == kPackedNameBytes && sizeof gItemState.containerPlayerNames[0] == kPackedNameBytes &&
              sizeof gRunState.recentNames[0] == kPackedNameBytes);

// Row `from` of the recent names moves to the top; the rows above it move
// down one place.
void MoveRecentNameToTop(int from) {
  char name[kPackedNameBytes];
  std::memcpy(name, gRunState.recentNames[from], sizeof name);
  std::memmove(gRunState.recentNames[1], gRunState.recentNames[0], static_cast<size_t>(from) * kPackedNameBytes);
  std::memcpy(gRunState.recentNames[0], name, sizeof name);
}

void CloseKeyboard() {
  gMenuState.inventoryWindowOpen = 1;
  gMenuState.kanaKeyboardOpen = 0;
}

// The name is the title of one carried sheet of paper: kind 800 identified,
// chosen from the bag list (not from the floor or a container).
bool TitlesAPaper(int kind) {
  if (kind != 800 || gItemState.kindKnown[800] == 0) return false;
  if (gItemState.selItemSource != 0 || gItemState.underfootCommand != 0) return false;
  return gItemState.memoItemSlot >= 1 && gItemState.memoItemSlot <= CarriedItemCount() && gItemState.inventory[gItemState.memoItemSlot].kind == 800;
}

void StoreTitle(const char* title) {
  if (gItemState.memoItemSlot >= 1 && gItemState.memoItemSlot <= CarriedItemCount())
    StoreContainerTitle(gItemState.inventory[gItemState.memoItemSlot].containerIndex, title);
  CloseKeyboard();
}

// ---- The screen.

enum class Next { kGoOn, kLeave };

// Types the cell under the cursor unless the text is full.
void TypeCell() {
  const bool halfWidth = gItemState.keyboardCharSet == 2;
  const int width = halfWidth ? 1 : 2;
  if (gItemState.kanaInputBytes > kMaxNameBytes - width || gItemState.kanaInputPos < 1 || gItemState.kanaInputPos >= kKanaInputEntries) {
    PresentFrame();
    return;
  }
  AppendKeyboardChar();
  gItemState.kanaInputWidths[gItemState.kanaInputPos] = static_cast<uint8_t>(width);
  gItemState.kanaInputBytes = static_cast<int8_t>(gItemState.kanaInputBytes + width);
  ++gItemState.kanaInputPos;
  item_list::CursorMoved();
}

// The mark of the cell under the cursor on the last character: the cursor
// sound when it changed, else two silent frames.
void MarkLastChar() {
  ApplyKanaMarkToLastChar();
  if (gItemState.kanaMarkApplied == 1) {
    item_list::CursorMoved();
  } else {
    PresentFrames(2);
  }
}

// The mark shortcuts: the cell of the mark stands under the cursor for the
// action. The voiced one is always silent in the kana sets.
void MarkShortcut(int cell) {
  const int saved = gItemState.keyboardCursor;
  gItemState.keyboardCursor = cell;
  if (gItemState.keyboardCharSet == 2) {
    TypeCell();
  } else if (cell == kVoicedCell) {
    ApplyKanaMarkToLastChar();
    PresentFrames(2);
  } else {
    MarkLastChar();
  }
  gItemState.keyboardCursor = saved;
}

// The last character deleted; false with nothing typed.
bool DeleteLastChar() {
  if (gItemState.kanaInputPos < 2 || gItemState.kanaInputPos > kKanaInputEntries) return false;
  --gItemState.kanaInputPos;
  gItemState.kanaInputBytes = static_cast<int8_t>(gItemState.kanaInputBytes - gItemState.kanaInputWidths[gItemState.kanaInputPos]);
  gItemState.kanaInputWidths[gItemState.kanaInputPos] = 0;
  gItemState.kanaInput[gItemState.kanaInputPos][0] = 0;
  gItemState.kanaInput[gItemState.kanaInputPos][1] = 0;
  return true;
}

Next ActOnCell(int kind) {
  const int cell = gItemState.keyboardCursor;
  if ((cell == kVoicedCell || cell == kSemiVoicedCell) && gItemState.keyboardCharSet != 2) {
    MarkLastChar();
    return Next::kGoOn;
  }
  if (cell >= kFirstGridCell && cell <= kLastGridCell) {
    TypeCell();
    return Next::kGoOn;
  }
  switch (cell) {
    case 0:  // the next character set
      gItemState.keyboardCharSet = static_cast<int8_t>((gItemState.keyboardCharSet + 1) % 3);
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
      gItemState.recentListMode = 1;
      gItemState.recentListCursor = 0;
      gItemState.recentListPage = 1;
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
    gItemState.keyboardCursor = MoveKeyboardCursor(gItemState.keyboardCursor, button);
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
    StoreTitle(gRunState.recentNames[row]);
    return;
  }
  if (char* name = KindNameRow(kind)) {
    std::memcpy(name, gRunState.recentNames[row], kPackedNameBytes);
    MoveRecentNameToTop(row);
    gItemState.kindNamed[kind] = 1;
  }
}

Next RecentListFrame(int kind) {
  if (gItemState.recentListCursor < 0 || gItemState.recentListCursor > 9) gItemState.recentListCursor = 0;
  if (ButtonPressed(kButtonConfirm)) {
    PlaySoundEffect(100);
    gItemState.recentListMode = 0;
    PickRecentName(kind, gItemState.recentListCursor + (gItemState.recentListPage == 2 ? 10 : 0));
    return Next::kLeave;
  }
  if (ButtonPressed(kButtonCancel)) {
    gItemState.recentListMode = 0;
  } else if (ButtonPressed(kButtonDown)) {
    gItemState.recentListCursor = static_cast<int8_t>(gItemState.recentListCursor == 9 ? 0 : gItemState.recentListCursor + 1);
  } else if (ButtonPressed(kButtonUp)) {
    gItemState.recentListCursor = static_cast<int8_t>(gItemState.recentListCursor == 0 ? 9 : gItemState.recentListCursor - 1);
  } else if (ButtonPressed(kButtonLeft) || ButtonPressed(kButtonRight)) {
    gItemState.recentListPage = static_cast<int8_t>(gItemState.recentListPage == 2 ? 1 : 2);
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
  const int pos = gItemState.kanaInputPos;
  if (pos < 1 || pos >= kKanaInputEntries) return;
  const KeyboardChar c = KeyboardCharAt(gItemState.keyboardCharSet, gItemState.keyboardCursor);
  gItemState.kanaInput[pos][0] = c.first;
  gItemState.kanaInput[pos][1] = c.second;
}

void ApplyKanaMarkToLastChar() {
  gItemState.kanaMarkApplied = 0;
  const int last = gItemState.kanaInputPos - 1;
  const int set = gItemState.keyboardCharSet;
  const int cell = gItemState.keyboardCursor;
  if (last < 0 || last >= kKanaInputEntries || (set != 0 && set != 1)) return;
  if (cell != kVoicedCell && cell != kSemiVoicedCell) return;
  const MarkRules& rules = kMarkRules[cell == kVoicedCell ? 0 : 1][set];
  if (ApplyRules(gItemState.kanaInput[last], rules.forward) || ApplyRules(gItemState.kanaInput[last], rules.backward)) gItemState.kanaMarkApplied = 1;
}

void PackTypedName(char (&out)[kPackedNameBytes]) {
  std::memset(out, 0, sizeof out);
  const char* bytes = &gItemState.kanaInput[0][0];
  int n = 0;
  for (size_t i = 0; i < sizeof gItemState.kanaInput && n < kPackedNameBytes - 1; ++i) {
    if (bytes[i] != 0) out[n++] = bytes[i];
  }
}

void StoreItemKindName(int32_t kind) {
  if (char* row = KindNameRow(kind)) {
    char name[kPackedNameBytes];
    PackTypedName(name);
    std::memcpy(row, name, sizeof name);
    // The newest name on top; the oldest drops off the end.
    std::memmove(gRunState.recentNames[1], gRunState.recentNames[0], static_cast<size_t>(kRecentNames - 1) * kPackedNameBytes);
    std::memcpy(gRunState.recentNames[0], name, sizeof name);
    gItemState.kindNamed[kind] = 1;
  }
  CloseKeyboard();
}

void AppendTitleToTitleBook() {
  char title[kPackedNameBytes];
  PackTypedName(title);
  StoreTitle(title);
}

int RunItemNamingScreen() {
  const int kind = gItemState.selItemKind;
  gMenuState.inventoryWindowOpen = 0;
  gMenuState.kanaKeyboardOpen = 1;
  gItemState.keyboardCursor = 10;
  gItemState.keyboardCharSet = 0;
  std::memset(gItemState.kanaInput, 0, sizeof gItemState.kanaInput);
  std::memset(gItemState.kanaInputWidths, 0, sizeof gItemState.kanaInputWidths);
  gItemState.kanaInputPos = 1;
  gItemState.kanaInputBytes = 0;
  gItemState.recentListMode = 0;
  while (item_list::NextFrame()) {
    const Next next = gItemState.recentListMode == 1 ? RecentListFrame(kind) : KeyboardFrame(kind);
    if (next == Next::kLeave) break;
  }
  gItemState.recentListMode = 0;
  CloseKeyboard();
  return 1;
}
