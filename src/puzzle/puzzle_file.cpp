/*
 * Turns the scrambled bytes of a puzzle into a PuzzleLayout, or into a PuzzleCheck that names the
 * first fault found. ParsePuzzleFile unscrambles a private copy, SplitLines cuts it into views,
 * and Checker parses the numbers and then runs its passes in a fixed order, since later passes
 * rely on what earlier ones checked or stored. The first refusal ends the work and may leave the
 * layout half filled, so the layout counts only when the result is true. FormatPuzzleRefusal later
 * turns the check record into one line of text, from a table whose widths are proved at compile
 * time.
 */
#include "puzzle/puzzle_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "catalogues/catalogue_state.h"
#include "catalogues/item_kinds.h"
#include "floors/floor_grid.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "hero/hero_step.h"
#include "items/item_record.h"
#include "kit/cp932.h"
#include "puzzle/puzzle_scramble.h"

// Indexed by number #122: style 5 gives tile set 24. Run tests the index first and falls back to
// tile set 2.
const int32_t kPuzzleTilesets[kPuzzleStyles] = {2, 6, 9, 5, 4, 24, 12, 13, 8, 14, 18, 3, 19, 11, 23, 15};

namespace {

constexpr int kFirstRowLine = 2;                                // layer 1, row 0
constexpr int kSecondLayerLine = kFirstRowLine + kPuzzleRows;   // layer 2, row 0
constexpr int kFirstNumberLine = kSecondLayerLine + kPuzzleRows;  // number #0

// Terrain values 1..12 are the rooms themselves, so a room number can be stored directly as a
// cell's terrain.
constexpr int kLastRoom = 12;
constexpr int kLastTerrain = kTileCorridor;
constexpr int kMaxMonsterKindNumber = 255;  // kinds and variants are 8-bit
constexpr int kMaxVariant = 255;
constexpr int kMaxDiscPlus = 99;
constexpr int kMaxStackCount = 99;
constexpr int kMaxMoney = 999999;
// Equals the number of content slots that PlacePuzzleItem clears in a container's block.
constexpr int kMaxContainerFree = 10;

// A view into the unscrambled text, without the CR LF and without a terminating zero. It owns
// nothing and is valid only while that buffer stays alive and unresized.
struct Line {
  const uint8_t* text;
  size_t length;
};

// Cuts the unscrambled text into its 200 lines. A line ends at the first
// CR LF whose CR lies within kPuzzleLineLimit bytes of its start.
bool SplitLines(const std::vector<uint8_t>& text, Line* lines, PuzzleCheck* check) {
  size_t pos = 0;
  for (int n = 0; n < kPuzzleLines; ++n) {
    bool found = false;
    // The second condition keeps the look at the byte after the CR inside the buffer. As k may
    // equal the limit, a line of exactly 1000 characters still passes.
    for (size_t k = 0; k <= static_cast<size_t>(kPuzzleLineLimit) && pos + k + 1 < text.size(); ++k) {
      if (text[pos + k] == '\r' && text[pos + k + 1] == '\n') {
        lines[n] = {text.data() + pos, k};
        pos += k + 2;
        found = true;
        break;
      }
    }
    if (!found) {
      // With pos at 5000, the last CR LF allowed would fill offsets 6000 and 6001. A file of 6001
      // bytes therefore counts as cut short, one of 6002 bytes as having too long a line.
      check->line = n + 1;
      // Had the file gone on, a line end could still have come within the
      // limit: the file is cut short. Otherwise the line is too long.
      check->refusal = pos + kPuzzleLineLimit + 2 > text.size() ? PuzzleRefusal::kShortFile
                                                                  : PuzzleRefusal::kLineTooLong;
      return false;
    }
  }
  return true;
}

// As the C library's atoi: leading blanks, an optional sign, digits; anything
// else ends the number. Values beyond 32 bits are held at the limit.
int32_t ParseNumber(const Line& line) {
  const uint8_t* s = line.text;
  const size_t n = line.length;
  size_t i = 0;
  while (i < n && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
  bool negative = false;
  // One sign at most is taken, so "--5" reads as 0, as do an empty line and one that starts with a
  // letter.
  if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  int64_t v = 0;
  for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
    v = v * 10 + (s[i] - '0');
    // Holding the value at 2^31 on each digit keeps the 64-bit sum from overflowing however many
    // digits follow. It is one above INT32_MAX so that a negative number can still reach
    // INT32_MIN; the positive case is lowered after the sign is applied.
    if (v > 2147483648LL) v = 2147483648LL;
  }
  if (negative) v = -v;
  if (v > INT32_MAX) v = INT32_MAX;
  return static_cast<int32_t>(v);
}

// The range test must come first, as it guards the table index. A row with an empty name counts as
// no item.
bool HasItemKindRow(int32_t kind) { return kind >= 1 && kind < kItemKindCount && gCatalogueState.itemKinds[kind].name[0] != 0; }

// Whether a parameter fits the kind it is read for; kinds that read none take any.
bool ParameterFits(int32_t kind, int32_t param) {
  // The first group that matches decides the range. PlacePuzzleItem later stores the same
  // parameter as the gold amount, the plus, the count or the free space.
  if (kind == kGoldKind) return param >= 1 && param <= kMaxMoney;
  if (IsEquipDiscKind(kind)) return param >= 0 && param <= kMaxDiscPlus;
  if (IsCountedKind(kind)) return param >= 1 && param <= kMaxStackCount;
  if (IsContainerKind(kind)) return param >= 0 && param <= kMaxContainerFree;
  return true;
}

int ItemLetterIndex(uint8_t c) {
  // strchr also finds the terminating zero, so a zero byte in a row would give index 20, one past
  // the last letter's slot. It is sorted out beforehand.
  const char* p = c != 0 ? std::strchr(kPuzzleItemLetters, c) : nullptr;
  return p != nullptr ? static_cast<int>(p - kPuzzleItemLetters) : -1;
}

// Overwrites the whole record and returns false, so that a check can report and leave in one
// statement.
bool Refuse(PuzzleCheck* check, PuzzleRefusal why, int line, int x, int y, char letter, int32_t value) {
  *check = {why, line, x, y, letter, value};
  return false;
}

// Holds one parse: the counters start at zero and add up, so each object serves for a single Run.
// The three pointers are borrowed and must outlive it.
class Checker {
 public:
  Checker(const Line* lines, PuzzleLayout* out, PuzzleCheck* check) : lines_(lines), out_(out), check_(check) {
    for (int i = 0; i < kPuzzleNumbers; ++i) numbers_[i] = ParseNumber(lines[kFirstNumberLine - 1 + i]);
  }

  bool Run() {
    // Has to precede the cell passes, because Cell reads a column without testing the row's
    // length. Until it succeeds the layout is untouched.
    if (!CheckLineWidths()) return false;
    std::memset(out_, 0, sizeof *out_);
    // Filling with -1 works bytewise because these grids hold int8_t. Zero would not do for
    // "none", as it is the index of the first letter.
    std::memset(out_->item, -1, sizeof out_->item);
    std::memset(out_->trap, -1, sizeof out_->trap);
    std::memset(out_->monster, -1, sizeof out_->monster);
    for (int y = 0; y < kPuzzleRows; ++y)
      for (int x = 0; x < kPuzzleCols; ++x)
        if (!FirstLayerCell(x, y)) return false;
    for (int y = 0; y < kPuzzleRows; ++y)
      for (int x = 0; x < kPuzzleCols; ++x)
        if (!SecondLayerCell(x, y)) return false;
    // The totals count cells, not distinct letters: one letter used on 200 cells is 200 items and
    // is refused. A container counts here and in the next limit too.
    if (items_ > kPuzzleMaxItems) return Refuse(check_, PuzzleRefusal::kTooManyItems, 0, 0, 0, 0, items_);
    if (containers_ > kPuzzleMaxContainers)
      return Refuse(check_, PuzzleRefusal::kTooManyContainers, 0, 0, 0, 0, containers_);
    if (traps_ > kPuzzleMaxTraps) return Refuse(check_, PuzzleRefusal::kTooManyTraps, 0, 0, 0, 0, traps_);
    if (monsters_ > kPuzzleMaxMonsters) return Refuse(check_, PuzzleRefusal::kTooManyMonsters, 0, 0, 0, 0, monsters_);
    if (starts_ == 0) return Refuse(check_, PuzzleRefusal::kNoStart, 0, 0, 0, 0, 0);
    const int32_t start = numbers_[0];
    if (start < 1 || start > kLastRoom)
      return Refuse(check_, PuzzleRefusal::kStartRoomOutOfRange, kFirstNumberLine, 0, 0, 0, start);
    // Must be stored before CheckExits, which reads it for an exit next to the start cell.
    out_->startRoom = static_cast<uint8_t>(start);
    if (!CheckExits()) return false;
    if (!CheckWalkArea()) return false;
    const int32_t style = numbers_[122];
    out_->tileset = style >= 0 && style < kPuzzleStyles ? kPuzzleTilesets[style] : 2;
    return true;
  }

 private:
  bool CheckLineWidths() {
    // Only a minimum is asked of a row; characters beyond column 56 are ignored.
    for (int n = kFirstRowLine; n < kFirstNumberLine; ++n) {
      if (lines_[n - 1].length < static_cast<size_t>(kPuzzleCols))
        return Refuse(check_, PuzzleRefusal::kShortRow, n, 0, 0, 0, static_cast<int32_t>(lines_[n - 1].length));
    }
    for (int n = kFirstNumberLine; n <= kPuzzleLines; ++n) {
      if (lines_[n - 1].length > static_cast<size_t>(kPuzzleNumberChars))
        return Refuse(check_, PuzzleRefusal::kLongNumber, n, 0, 0, 0, static_cast<int32_t>(lines_[n - 1].length));
    }
    return true;
  }

  // Takes the 1-based line of the layer's row 0, hence the minus one.
  uint8_t Cell(int layerLine, int x, int y) const { return lines_[layerLine - 1 + y].text[x]; }

  bool CheckTerrain(int32_t terrain, int line, int x, int y, char letter) {
    // Callers test here before narrowing to 8 bits, where 257 would turn into 1 and pass for a
    // room.
    if (terrain >= 0 && terrain <= kLastTerrain) return true;
    return Refuse(check_, PuzzleRefusal::kTerrainOutOfRange, line, x, y, letter, terrain);
  }

  bool FirstLayerCell(int x, int y) {
    const int line = kFirstRowLine + y;
    const uint8_t c = Cell(kFirstRowLine, x, y);
    // A character that no branch below knows, such as a space or '0', leaves the cell a wall and
    // is not refused.
    uint8_t terrain = kTileWall;
    if (c == '.') {
      terrain = kTileCorridor;
    } else if (c >= '1' && c <= '9') {
      terrain = static_cast<uint8_t>(c - '0');
    } else if (c >= 'x' && c <= 'z') {
      // Rooms 10..12 go on where the digits end: 'y' gives 11.
      terrain = static_cast<uint8_t>(10 + c - 'x');
    } else if (c == '^') {
      terrain = kTileWater;
    } else if (c == '>') {
      // Number #1 is tested only when a stairs cell is met, and all stairs cells share that one
      // room.
      const int32_t room = numbers_[1];
      if (room < 1 || room > kLastRoom)
        return Refuse(check_, PuzzleRefusal::kStairsRoomOutOfRange, line, x, y, static_cast<char>(c), room);
      terrain = static_cast<uint8_t>(room);
      out_->stairs[y][x] = 1;
      out_->stairsRoom = static_cast<uint8_t>(room);
    } else if (c >= 'W' && c <= 'Z') {
      // The room side is left to CheckExits, since the neighbouring cell may not have been read
      // yet and the start room is not known.
      terrain = kTileCorridor;
    } else if (c >= 'k' && c <= 't') {
      const int j = c - 'k';
      // For 'm', j is 2, so the kind is #106 and the terrain #107. The last letter 't' ends at
      // #121, just before the floor style.
      const int32_t kind = numbers_[102 + 2 * j];
      const int32_t t = numbers_[103 + 2 * j];
      if (!IsTrapKind(kind)) return Refuse(check_, PuzzleRefusal::kUnknownTrapKind, line, x, y, static_cast<char>(c), kind);
      if (!CheckTerrain(t, line, x, y, static_cast<char>(c))) return false;
      terrain = static_cast<uint8_t>(t);
      out_->trap[y][x] = static_cast<int8_t>(j);
      out_->trapKind[j] = kind;
      ++traps_;
    } else if (const int j = ItemLetterIndex(c); j >= 0) {
      // For 'U', j is 10, so kind, terrain and parameter are #72, #73 and #74. A repeated letter
      // stores the same values again.
      const int32_t kind = numbers_[42 + 3 * j];
      const int32_t t = numbers_[43 + 3 * j];
      const int32_t param = numbers_[44 + 3 * j];
      if (!HasItemKindRow(kind))
        return Refuse(check_, PuzzleRefusal::kUnknownItemKind, line, x, y, static_cast<char>(c), kind);
      if (!CheckTerrain(t, line, x, y, static_cast<char>(c))) return false;
      if (!ParameterFits(kind, param))
        return Refuse(check_, PuzzleRefusal::kParameterOutOfRange, line, x, y, static_cast<char>(c), param);
      terrain = static_cast<uint8_t>(t);
      out_->item[y][x] = static_cast<int8_t>(j);
      out_->itemKind[j] = kind;
      out_->itemParam[j] = param;
      ++items_;
      if (IsContainerKind(kind)) ++containers_;
    }
    out_->terrain[y][x] = terrain;
    return true;
  }

  // Characters other than '@' and 'A'..'T' mean nothing on this layer. As a cell holds one
  // character, a monster cannot stand on the start cell.
  bool SecondLayerCell(int x, int y) {
    const int line = kSecondLayerLine + y;
    const uint8_t c = Cell(kSecondLayerLine, x, y);
    if (c == '@') {
      // The refusal points at the second '@' in reading order, not at the first.
      if (++starts_ > 1) return Refuse(check_, PuzzleRefusal::kSeveralStarts, line, x, y, '@', 0);
      out_->heroX = x;
      out_->heroY = y;
    } else if (c >= 'A' && c <= 'T') {
      const int j = c - 'A';
      // For 'C', j is 2, so the kind is #6 and the variant #7.
      const int32_t kind = numbers_[2 + 2 * j];
      const int32_t variant = numbers_[3 + 2 * j];
      // The range is tested before the catalogue is asked and before the value is stored in 8
      // bits.
      if (kind < 0 || kind > kMaxMonsterKindNumber || !IsSpawnableKind(kind))
        return Refuse(check_, PuzzleRefusal::kUnknownMonsterKind, line, x, y, static_cast<char>(c), kind);
      if (variant < 0 || variant > kMaxVariant)
        return Refuse(check_, PuzzleRefusal::kParameterOutOfRange, line, x, y, static_cast<char>(c), variant);
      out_->monster[y][x] = static_cast<int8_t>(j);
      out_->monsterKind[j] = static_cast<uint8_t>(kind);
      out_->monsterVariant[j] = static_cast<uint8_t>(variant);
      ++monsters_;
    }
    return true;
  }

  // Each exit belongs to the room on its inner side, as the terrain stands
  // once the start cell has taken the start room.
  bool CheckExits() {
    // Mirrors BuildPuzzleFloor, which writes the start room over the terrain of the hero's cell.
    // An exit beside '@' thus finds a room even if layer 1 has a wall there.
    auto terrainAt = [this](int x, int y) {
      return x == out_->heroX && y == out_->heroY ? out_->startRoom : out_->terrain[y][x];
    };
    for (int y = 0; y < kPuzzleRows; ++y) {
      for (int x = 0; x < kPuzzleCols; ++x) {
        const uint8_t c = Cell(kFirstRowLine, x, y);
        if (c < 'W' || c > 'Z') continue;
        const int line = kFirstRowLine + y;
        // Besides refusing the letter, this keeps the neighbour lookup below inside the grid.
        if (x == 0 || y == 0 || x == kPuzzleCols - 1 || y == kPuzzleRows - 1)
          return Refuse(check_, PuzzleRefusal::kExitOnEdge, line, x, y, static_cast<char>(c), 0);
        // The offsets lead from the exit to its room. For 'W' the room is one row below, so the
        // exit is that room's top one; for 'Y' it is one column to the right, so the exit is on
        // its left.
        static constexpr int kDx[4] = {0, 0, 1, -1};  // W X Y Z
        static constexpr int kDy[4] = {1, -1, 0, 0};
        static constexpr uint8_t kSide[4] = {kExitTop, kExitBottom, kExitLeft, kExitRight};
        const int k = c - 'W';
        const uint8_t room = terrainAt(x + kDx[k], y + kDy[k]);
        if (room < 1 || room > kLastRoom)
          return Refuse(check_, PuzzleRefusal::kExitBesideNoRoom, line, x, y, static_cast<char>(c), room);
        // The array has one slot for each cell of the layer, so the count cannot run past it.
        out_->exits[out_->exitCount++] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y), room, kSide[k]};
      }
    }
    return true;
  }

  // The start and every cell that is no wall (room, corridor, exit, stairs,
  // water, an item's or trap's terrain) lie where the hero walks.
  bool CheckWalkArea() {
    auto inside = [](int x, int y) { return x >= kMinWalkX && x <= kMaxWalkX && y >= kMinWalkY && y <= kMaxWalkY; };
    // Tested apart from the grid, because the start cell may be a wall in layer 1 and the loop
    // below passes over walls.
    if (!inside(out_->heroX, out_->heroY)) {
      return Refuse(check_, PuzzleRefusal::kStartOutsideWalkArea, kSecondLayerLine + out_->heroY, out_->heroX,
                    out_->heroY, '@', 0);
    }
    for (int y = 0; y < kPuzzleRows; ++y) {
      for (int x = 0; x < kPuzzleCols; ++x) {
        if (out_->terrain[y][x] == kTileWall || inside(x, y)) continue;
        return Refuse(check_, PuzzleRefusal::kFloorOutsideWalkArea, kFirstRowLine + y, x, y,
                      static_cast<char>(Cell(kFirstRowLine, x, y)), out_->terrain[y][x]);
      }
    }
    return true;
  }

  const Line* lines_;
  PuzzleLayout* out_;
  PuzzleCheck* check_;
  // All numbers are parsed up front, but a bad one causes a refusal only when a check reads it.
  int32_t numbers_[kPuzzleNumbers] = {};
  int items_ = 0, containers_ = 0, traps_ = 0, monsters_ = 0, starts_ = 0;
};

// The refusal lines; %c is the letter, the numbers come in the order of the
// format. Each must fit the page with the widest numbers it can show.
struct RefusalText {
  PuzzleRefusal refusal;
  const char* format;
};
// A format's arguments must match the switch in FormatPuzzleRefusal, which picks them by refusal.
// kNone has no row.
constexpr RefusalText kRefusalTexts[] = {
    {PuzzleRefusal::kCannotOpen, "問題ファイルを開けない"},
    {PuzzleRefusal::kShortFile, "問題ファイルが%d行目で切れている"},
    {PuzzleRefusal::kLineTooLong, "%d行目に改行がない"},
    {PuzzleRefusal::kShortRow, "%d行目が57文字に足りない"},
    {PuzzleRefusal::kLongNumber, "%d行目の数が39文字を超える"},
    {PuzzleRefusal::kExitOnEdge, "出口%cが外周にある(%d,%d)"},
    {PuzzleRefusal::kExitBesideNoRoom, "出口%cの内側が部屋でない(%d,%d)"},
    {PuzzleRefusal::kUnknownItemKind, "%cのアイテム番号%dがない"},
    {PuzzleRefusal::kUnknownMonsterKind, "%cの敵番号%dがない"},
    {PuzzleRefusal::kUnknownTrapKind, "%cの罠番号%dがない"},
    {PuzzleRefusal::kTerrainOutOfRange, "%cの地形%dが0～14でない"},
    {PuzzleRefusal::kStartRoomOutOfRange, "開始部屋%dが1～12でない"},
    {PuzzleRefusal::kStairsRoomOutOfRange, "階段の部屋%dが1～12でない"},
    {PuzzleRefusal::kParameterOutOfRange, "%cの値%dが範囲外"},
    {PuzzleRefusal::kTooManyItems, "アイテムが199個を超える"},
    {PuzzleRefusal::kTooManyTraps, "罠が201個を超える"},
    {PuzzleRefusal::kTooManyMonsters, "敵が151体を超える"},
    {PuzzleRefusal::kTooManyContainers, "入れ物が79個を超える"},
    {PuzzleRefusal::kNoStart, "開始位置@がない"},
    {PuzzleRefusal::kSeveralStarts, "開始位置@が二つ以上ある"},
    {PuzzleRefusal::kStartOutsideWalkArea, "@(%d,%d)が5～56,5～37の外"},
    {PuzzleRefusal::kFloorOutsideWalkArea, "床(%d,%d)が5～56,5～37の外"},
};

// The widest line a format can give: "%d" up to 11 bytes, "%c" one.
constexpr size_t WidestLine(const char* f) {
  // Eleven bytes is the length of "-2147483648". Other text counts by the byte, so in CP932 the
  // out-of-range line takes 1 + 4 + 11 + 8 = 24. Trail bytes there start at 0x40, so none can be
  // mistaken for '%'.
  size_t n = 0;
  for (size_t i = 0; f[i] != 0; ++i) {
    if (f[i] == '%' && f[i + 1] == 'd') {
      n += 11;
      ++i;
    } else if (f[i] == '%' && f[i + 1] == 'c') {
      n += 1;
      ++i;
    } else {
      ++n;
    }
  }
  return n;
}
constexpr bool AllRefusalsFit() {
  for (const RefusalText& t : kRefusalTexts)
    if (WidestLine(t.format) > kPuzzleRefusalShownBytes) return false;
  return true;
}
// A translation or new row that is too wide stops the build instead of being cut on screen.
static_assert(AllRefusalsFit(), "a refusal line is too wide for the puzzle page");

}  // namespace

bool ParsePuzzleFile(const uint8_t* bytes, size_t size, PuzzleLayout* layout, PuzzleCheck* check) {
  *check = {};
  if (size > kPuzzleFileBytes) size = kPuzzleFileBytes;
  // The scrambler works in place and the caller's bytes are const, hence the copy. The lines and
  // the checker point into it, so it must live until Run returns.
  std::vector<uint8_t> text(bytes, bytes + size);
  ScramblePuzzleBytes(text.data(), text.size());
  Line lines[kPuzzleLines];
  if (!SplitLines(text, lines, check)) return false;
  Checker checker(lines, layout, check);
  return checker.Run();
}

void FormatPuzzleRefusal(const PuzzleCheck& check, char (&line)[kPuzzleRefusalBytes]) {
  // Stays empty when no row matches, as with kNone.
  line[0] = '\0';
  for (const RefusalText& t : kRefusalTexts) {
    if (t.refusal != check.refusal) continue;
    // A zero passed to %c would end the string at that spot and hide the rest of the message.
    const char letter = check.letter != 0 ? check.letter : '?';
    // Cases are grouped by the arguments their formats take. A new refusal that shows a number
    // needs a case here, since the default prints its format as plain text, with any %d left
    // standing.
    switch (check.refusal) {
      case PuzzleRefusal::kShortFile:
      case PuzzleRefusal::kLineTooLong:
      case PuzzleRefusal::kShortRow:
      case PuzzleRefusal::kLongNumber:
        std::snprintf(line, sizeof line, t.format, check.line);
        break;
      case PuzzleRefusal::kExitOnEdge:
      case PuzzleRefusal::kExitBesideNoRoom:
        std::snprintf(line, sizeof line, t.format, letter, check.x, check.y);
        break;
      case PuzzleRefusal::kStartOutsideWalkArea:
      case PuzzleRefusal::kFloorOutsideWalkArea:
        std::snprintf(line, sizeof line, t.format, check.x, check.y);
        break;
      case PuzzleRefusal::kUnknownItemKind:
      case PuzzleRefusal::kUnknownMonsterKind:
      case PuzzleRefusal::kUnknownTrapKind:
      case PuzzleRefusal::kTerrainOutOfRange:
      case PuzzleRefusal::kParameterOutOfRange:
        std::snprintf(line, sizeof line, t.format, letter, check.value);
        break;
      case PuzzleRefusal::kStartRoomOutOfRange:
      case PuzzleRefusal::kStairsRoomOutOfRange:
        std::snprintf(line, sizeof line, t.format, check.value);
        break;
      default:
        std::snprintf(line, sizeof line, "%s", t.format);
        break;
    }
  }
  // Bounds the text to the shown width, which is smaller than the buffer; the compile-time check
  // already keeps the table's own lines within it.
  SjisTruncate(line, kPuzzleRefusalShownBytes);
}
