// The records of finished runs and their screens.
#include "menus/run_records.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "archive/file_read.h"
#include "catalogues/item_kinds.h"
#include "catalogues/kind_sets.h"
#include "effects/small_overlays.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/monster_images.h"
#include "floors/stairs.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/conversations.h"
#include "items/bag.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "menus/item_windows.h"
#include "stage/menus_state.h"
#include "render/window_look.h"
#include "run/netchat_state.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "resources/scrambled_texts.h"
#include "run/run_state.h"
#include "run/run_services.h"

namespace {

// Ranks run 1..20 and double as indices into a table. Index 0 is not a rank: it holds the run
// being recorded or the record last pushed out, so a table needs 21 entries.
constexpr int kPlaces = 20;
// Four pages of five rows cover the twenty places; the page arithmetic below relies on that.
constexpr int kPageRows = 5;
// This and the next three constants are indices into gResourceState.images.
constexpr int kMainSheet = 17;
constexpr int kWindowPicture = 12;
constexpr int kBadgeSheet = 9;
constexpr int kBlackScreen = 19;
// Multiples of 31, because the row cursor is drawn at 31 * browserRow and has to meet these rows.
constexpr int kRowY[kPageRows] = {31, 62, 93, 124, 155};
constexpr int kDetailLineY = 215;
// The ability places of a stored DISC.
constexpr int kRecordAbilities = 10;

// ---- Causes ------------------------------------------------------------------------

// The monster kind credited with a death by one of the further causes.
constexpr std::pair<int16_t, int16_t> kCreditedKinds[] = {
    {217, 0},   {218, 40},  {219, 41},  {220, 42},  {221, 56},  {222, 61},  {223, 64},  {225, 85},
    {227, 93},  {228, 95},  {239, 121}, {240, 124}, {241, 125}, {242, 151}, {243, 132}, {244, 141},
    {246, 99},  {251, 98},  {252, 61},  {253, 153}, {254, 155}, {255, 153}, {256, 86},  {257, 160},
    {259, 113}, {262, 140}, {263, 30},  {264, 136}, {265, 113}, {274, 126}, {275, 106}, {276, 107},
    {278, 76},  {280, 81},  {281, 168}, {282, 159}, {284, 114}, {285, 157}, {286, 172}, {287, 175},
    {343, 10},  {344, 9},   {345, 7},   {346, 15},  {347, 19},  {348, 19},  {349, 17},  {351, 21},
    {353, 38},  {354, 0},   {355, 46},  {356, 48}};

// The ids recorded instead of a clear when the chat connection was made
// during the run.
constexpr std::pair<int16_t, int16_t> kOnlineVariants[] = {{301, 318}, {302, 319}, {303, 320}, {314, 315},
                                                          {316, 317}, {321, 323}, {322, 324}, {325, 326}};

// 1 the run ended alive, 2 a dungeon cleared, 0 anything else.
int ResultClassOf(int id) {
  // An id in neither list gives 0, which covers ordinary deaths and also ending 305.
  if (IsOneOf(id, {300, 306, 307, 308, 309, 310, 311, 313, 330, 331})) return 1;
  if (IsOneOf(id, {301, 302, 303, 312, 334}) || (id >= 314 && id <= 326)) return 2;
  return 0;
}

bool IsEndingId(int id) {
  // Ids whose whole line comes from the program's own texts. 304 is left out of the range and is
  // treated as a death.
  return (id >= 300 && id <= 303) || (id >= 305 && id <= 326) || id == 330 || id == 331 || id == 334;
}

// Reads the cause text of `id` from the cause file into gMenuState.causeText; empty
// without a file, for an id the file does not hold, or on a short read.
void ReadCauseText(int handle, int id) {
  // Cleared before any check, so each early return below leaves an empty text, not the previous
  // one.
  std::memset(gMenuState.causeText, 0, sizeof gMenuState.causeText);
  if (handle == 0 || id < 1 || id > kLastFileCause) return;
  // The file is a row of 40-byte blocks indexed by id: id 3 starts at byte 120, and block 0 is not
  // read because ids start at 1.
  if (FileRead_seek(handle, 40LL * id, 0) != 0) return;
  alignas(16) unsigned char block[40] = {};
  if (FileRead_read(block, 40, handle) != 40) return;
  Unscramble40(block);
  // The terminator goes in after unscrambling, which works on the full 40 bytes and would
  // otherwise overwrite it.
  block[39] = 0;
  SjisCopy(gMenuState.causeText, reinterpret_cast<const char*>(block));
}

// ---- The table screen ------------------------------------------------------------------

int Grey() { return GetColor(150, 150, 150); }

void Text(int x, int y, std::string_view text, int color, int font) {
  // A string_view need not end in a zero byte, so a terminated copy is made for the drawing call.
  DrawStringToHandle(x, y, std::string(text).c_str(), color, font);
}

// Null when recordsTable names no table; callers test for that before indexing.
const RunRecord* ShownTable() {
  return gMenuState.recordsTable >= 0 && gMenuState.recordsTable < kRunRecordTables ? gMenuState.runRecords[gMenuState.recordsTable] : nullptr;
}

// The kind and star mark of a record's kind code; false for no DISC (or a
// code that names none).
bool DecodeKindCode(int32_t code, int* kind, int* star) {
  // Undoes the packing of StoreDisc, where the code is the kind plus 1000 times the star mark:
  // 2135 gives mark 2 and kind 135. The outputs are written only on success, so callers must not
  // use them after false.
  int mark = 0;
  if (code >= 1001 && code <= 1999) mark = 1;
  if (code >= 2000 && code <= 2999) mark = 2;
  if (code >= 3000 && code <= 3999) mark = 3;
  const int k = code - 1000 * mark;
  if (!IsEquipDiscKind(k)) return false;
  *kind = k;
  *star = mark;
  return true;
}

// The fields of one DISC line of a record (1 attack, 2 defence, 3 ability),
// read-only for a const record.
template <typename Int>
struct DiscFields {
  // These members refer into the record itself: writing through them changes the record, and they
  // must not outlive it. The code holds kind and star mark together, as DecodeKindCode expects.
  Int& code;
  Int& plus;
  Int& count;
  Int* abilities;
  Int& capacity;
  Int& curse;
};

// Lets the three differently named field groups be handled by one piece of code. A const record
// yields const references, so drawing code cannot alter a record. Any line other than 1 or 2
// selects the ability DISC.
template <typename Record, typename Int = std::conditional_t<std::is_const_v<Record>, const int32_t, int32_t>>
DiscFields<Int> DiscOf(Record& r, int line) {
  switch (line) {
    case 1: return {r.attackKindCode, r.attackPlus, r.attackAbilityCount, r.attackAbilities, r.attackCapacity, r.attackCurse};
    case 2: return {r.defenceKindCode, r.defencePlus, r.defenceAbilityCount, r.defenceAbilities, r.defenceCapacity,
                    r.defenceCurse};
    default: return {r.abilityKindCode, r.abilityPlus, r.abilityAbilityCount, r.abilityAbilities, r.abilityCapacity,
                     r.abilityCurse};
  }
}
using RecordDisc = DiscFields<const int32_t>;

// The record the detail pane and the detail view show.
const RunRecord* CursorRecord() {
  const RunRecord* table = ShownTable();
  // 0 is a valid cursor here: it shows the run that missed the ranks and stayed in slot 0.
  if (table == nullptr || gMenuState.recordsCursor < 0 || gMenuState.recordsCursor > kPlaces) return nullptr;
  return &table[gMenuState.recordsCursor];
}

void DrawBackground() {
  // The source corner picks the backdrop: (360, 0) for browsing and deaths, (360, 720) for a fresh
  // run that ended alive, (720, 0) for a fresh clear. It goes by shownResultClass because drawing
  // the rows overwrites runResultClass.
  int sx = 360, sy = 0;
  if (gMenuState.showFreshRun == 1 && gMenuState.shownResultClass == 1) sy = 720;
  if (gMenuState.showFreshRun == 1 && gMenuState.shownResultClass == 2) sx = 720;
  DrawRectGraph(0, 0, sx, sy, 340, 340, gResourceState.images[kMainSheet], 0, 0);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  DrawGraph(0, 0, gResourceState.images[kWindowPicture], 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// The title of each table and its x on the table screen.
constexpr struct {
  int x;
  const char* text;
} kTableTitles[kRunRecordTables] = {{0, nullptr},        {130, "ホテルの外"}, {95, "ガルネオの大迷宮"},
                                    {100, "ガルネオの試練"}, {120, "一巡後の世界"}, {155, "監獄"},
                                    {130, "幽霊の屋敷"},     {0, nullptr},        {0, nullptr},
                                    {0, nullptr}};

void DrawTitle() {
  const char* title = RecordsTableTitle(gMenuState.recordsTable);
  // The title is empty for an index out of range as well, so this test also protects the array
  // access below.
  if (title[0] == '\0') return;
  Text(kTableTitles[gMenuState.recordsTable].x, 5, title, gResourceState.colorWhite, gResourceState.fontG18);
}

// The top line is left open between x 91 and 256 for the title, the bottom line between 121 and
// 226 for the page number or the line that closes it.
void DrawUpperFrame(int color) {
  DrawLine(11, 10, 91, 10, color);
  DrawLine(256, 10, 326, 10, color);
  DrawLine(11, 200, 121, 200, color);
  DrawLine(226, 200, 326, 200, color);
  DrawLine(9, 12, 9, 199, color);
  DrawLine(327, 12, 327, 199, color);
  DrawPixel(10, 11, color);
  DrawPixel(326, 11, color);
  DrawPixel(10, 199, color);
  DrawPixel(326, 199, color);
}

// One row of the table: place `place` at y.
void DrawPlaceRow(int handle, int place, int y) {
  const RunRecord* table = ShownTable();
  const bool detail = gMenuState.recordDetailLine != 0;
  // A run that missed the ranks takes over the row of place 20 on screen, read from slot 0; the
  // real twentieth record stays untouched in the table.
  const bool outOfRank = place == kPlaces && gMenuState.runOutOfRank == 1;
  const RunRecord& r = outOfRank ? table[0] : table[place];
  const bool fresh = place == gMenuState.newRank && gMenuState.newRank != 0;
  const int red = gResourceState.colorRed;
  // Red for the new run wins over the grey of the detail view, so the run stays recognisable
  // there.
  const int color = fresh || outOfRank ? red : detail ? Grey() : gResourceState.colorWhite;
  const int lineColor = fresh || outOfRank ? red : detail ? gResourceState.colorDarkGreen : gResourceState.colorGreen;
  if (outOfRank) {
    Text(30, y, "圏外", red, gResourceState.fontP14);
  } else {
    DrawFormatStringToHandle(30, y, color, gResourceState.fontP14, "%d位", place);
  }
  // Score 0 marks an unused place, which shows its rank number and nothing else.
  if (r.score == 0) return;
  DrawFormatStringToHandle(70, y, color, gResourceState.fontP14, "%d 階", r.floor);
  DrawFormatStringToHandle(120, y, color, gResourceState.fontP14, "スコア　%d", r.score);
  // This reads the cause file again for each filled row of each frame, and overwrites causeText,
  // resultLine and runResultClass. Nothing that must survive a frame may be kept in those.
  Text(30, y + 16, BuildRunResultLine(handle, r.deathCause), lineColor, gResourceState.fontP14);
}

// Builds, for example, the role, the name, ＋3 and ★2 for plus 3 and two abilities. A plus of 0 and
// an ability count of 1 or less are left out, and marks 1 to 3 look the same here.
void DrawDiscLine(const RecordDisc& d, int y, const char* role, int color) {
  int kind = 0, star = 0;
  std::string line = role;
  if (!DecodeKindCode(d.code, &kind, &star)) {
    line += "なし";
  } else {
    if (star > 0) line += "☆";
    line += ItemCatalogueName(kind);
    if (d.plus != 0) line += "＋" + std::to_string(d.plus);
    if (d.count > 1) line += "★" + std::to_string(d.count);
  }
  char text[60];
  SjisCopy(text, line.c_str());
  Text(30, y, text, color, gResourceState.fontP14);
}

void DrawDetailPane() {
  const RunRecord* r = CursorRecord();
  // An empty place leaves the pane blank.
  if (r == nullptr || r->score == 0) return;
  DrawDiscLine(DiscOf(*r, 1), 215, "攻撃：", gResourceState.colorYellow);
  DrawDiscLine(DiscOf(*r, 2), 232, "防御：", gResourceState.colorOrange);
  DrawDiscLine(DiscOf(*r, 3), 249, "能力：", gResourceState.colorPurple);
  const int white = gResourceState.colorWhite;
  DrawFormatStringToHandle(30, 266, white, gResourceState.fontP14, "レベル：%d", r->level);
  DrawFormatStringToHandle(120, 266, white, gResourceState.fontP14, "最大HP：%d", r->maxHp);
  DrawFormatStringToHandle(220, 266, white, gResourceState.fontP14, "精神力：%d/%d", r->spirit, r->maxSpirit);
  DrawFormatStringToHandle(30, 283, white, gResourceState.fontP14, "満腹度：%d", r->maxFullness);
  DrawFormatStringToHandle(120, 283, white, gResourceState.fontP14, "ターン：%d", r->turns);
  // A record without an end date has no times worth printing, so both lines are skipped.
  if (r->endYear == 0) return;
  DrawFormatStringToHandle(30, 300, white, gResourceState.fontP14, "%d年%d月%d日%d時%d分%d秒 開始", r->startYear, r->startMonth,
                           r->startDay, r->startHour, r->startMinute, r->startSecond);
  DrawFormatStringToHandle(30, 315, white, gResourceState.fontP14, "%d年%d月%d日%d時%d分%d秒 終了", r->endYear, r->endMonth,
                           r->endDay, r->endHour, r->endMinute, r->endSecond);
}

// ---- The screen's own frames ---------------------------------------------------------------

// The black work screen over the canvas at `alpha`.
void DrawBlackScreen(int alpha) {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawGraph(0, 0, gResourceState.images[kBlackScreen], 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// What a table frame lays over the table.
enum class Cover { kNone, kFadeOverlay, kBlack };

// Draws the table into the canvas (with its cover), flips and paces.
void PresentTable(int handle, Cover cover = Cover::kNone, int alpha = 0) {
  // One call is one displayed frame. The cover is drawn after the table so that it lies over it,
  // and a fade lasts as many frames as it makes calls.
  SetDrawScreen(gResourceState.canvas);
  DrawHighScoreTable(handle);
  if (cover == Cover::kFadeOverlay) DrawFadeOverlay(gMenuState.fadeOverlayStep);
  if (cover == Cover::kBlack) DrawBlackScreen(alpha);
  FlipCanvas();
  PaceFrame();
  // Selected again after the flip, so that later drawing goes to the canvas whatever target the
  // flip left behind.
  SetDrawScreen(gResourceState.canvas);
}

void PresentItemDetail() {
  SetDrawScreen(gResourceState.canvas);
  DrawHighScoreItemDetail();
  FlipCanvas();
  PaceFrame();
  SetDrawScreen(gResourceState.canvas);
}

// The message pump and the input of a records frame. A closed window closes
// the cause file and ends the program; false then (should the exit return).
bool PumpRecordsFrame(int handle) {
  // Called after a frame has been presented: it clears the screen for the next one and only then
  // reads the buttons. After false the handle is already closed, so a caller must not close it
  // again.
  if (ProcessMessage() != 0 || ClearDrawScreen(nullptr) != 0) {
    if (handle != 0) FileRead_close(handle);
    gShellSeams.exitProgram(0);
    return false;
  }
  ReadFrameInput();
  return true;
}

bool ConfirmPressed() { return ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu); }

// The DISC window of the detail line until cancel; false when the window
// closed.
bool RunItemDetailWindow(int handle) {
  // Loaded once, since neither the cursor nor the detail line can change while this window is
  // open.
  LoadRecordDetailTab();
  for (;;) {
    PresentItemDetail();
    if (!PumpRecordsFrame(handle)) return false;
    if (ButtonPressed(kButtonCancel)) return true;
  }
}

// The detail view's loop; false when the window closed.
bool DetailViewLoop(int handle) {
  // A non-zero detail line both selects the DISC and switches the table to its greyed look, so
  // each way out of this loop has to set it back to 0.
  gMenuState.recordDetailLine = 1;
  gMenuState.recordDetailCursorY = kDetailLineY;
  for (;;) {
    PresentTable(handle);
    if (!PumpRecordsFrame(handle)) {
      gMenuState.recordDetailLine = 0;
      return false;
    }
    if (ButtonPressed(kButtonDown)) {
      // Steps 1, 2, 3 and back to 1.
      gMenuState.recordDetailLine = gMenuState.recordDetailLine % 3 + 1;
    } else if (ButtonPressed(kButtonUp)) {
      // Adding 1 before the remainder steps backwards without going negative: 1 gives 3, 2 gives 1
      // and 3 gives 2.
      gMenuState.recordDetailLine = (gMenuState.recordDetailLine + 1) % 3 + 1;
    } else if (ConfirmPressed()) {
      const RunRecord* r = CursorRecord();
      int kind = 0, star = 0;
      // The order of the conditions matters: the window runs only when the line holds a DISC, and
      // a line without one ignores the button.
      if (r != nullptr && DecodeKindCode(DiscOf(*r, gMenuState.recordDetailLine).code, &kind, &star) &&
          !RunItemDetailWindow(handle)) {
        gMenuState.recordDetailLine = 0;
        return false;
      }
    } else if (ButtonPressed(kButtonCancel)) {
      gMenuState.recordDetailLine = 0;
      return true;
    }
    gMenuState.recordDetailCursorY = kDetailLineY + 15 * (gMenuState.recordDetailLine - 1);
  }
}

// Leaves the run just finished for the hub.
void LeaveFreshRun() {
  // The fade comes first because it still draws the fresh-run view; clearing the flags earlier
  // would change backdrop and highlight in the middle of it.
  FadeRecordsScreen();
  gMenuState.showFreshRun = 0;
  gMenuState.newRank = 0;
  gMenuState.runResultClass = 0;
  gMenuState.shownResultClass = 0;
  SetUpHubFloor();
}

void TurnPage(int step) {
  // Adding 4 keeps the value non-negative when stepping back from page 1: (0 - 1 + 4) % 4 + 1 = 4.
  // The cursor then goes to the page's first place, here 16.
  gMenuState.browserPage = (gMenuState.browserPage - 1 + step + 4) % 4 + 1;
  gMenuState.browserRow = 1;
  gMenuState.recordsCursor = 5 * (gMenuState.browserPage - 1) + 1;
}

void MoveRow(int step) {
  // Wraps inside the page, so row 5 moves down to row 1 of the same page. Page 3, row 2 is place
  // 12.
  gMenuState.browserRow = (gMenuState.browserRow - 1 + step + kPageRows) % kPageRows + 1;
  gMenuState.recordsCursor = 5 * (gMenuState.browserPage - 1) + gMenuState.browserRow;
}

// The causes met: a death of ids 1..299 not yet listed is appended while the
// list has room.
void NoteCauseMet(int id) {
  if (id < 1 || id > 299) return;
  int count = gMenuState.deathCausesSeenCount;
  if (count < 0) count = 0;
  // The scan runs up to and including count, because new ids are stored at count + 1 and the first
  // one lands at index 1.
  const int last = count < kDeathCauseEntries - 1 ? count : kDeathCauseEntries - 1;
  for (int i = 0; i <= last; ++i)
    if (gMenuState.deathCausesSeen[i] == id) return;
  // When the list is full the new cause is dropped and the count stays as it is.
  if (count + 1 >= kDeathCauseEntries) return;
  gMenuState.deathCausesSeenCount = count + 1;
  gMenuState.deathCausesSeen[count + 1] = id;
}

// The sum an item adds to the score.
int64_t ItemWorth(const ItemRecord& item) {
  // Goods not yet paid for add nothing.
  if (item.kind == 0 || item.unpaid != 0) return 0;
  // A kind outside the catalogue has no price, but its count and plus are still valued.
  int64_t worth = IsItemKindIndex(item.kind) ? ItemKindAt(item.kind).price : 0;
  worth += (static_cast<int64_t>(item.count) + item.plus) * 50;
  // Abilities pay only from two upwards. Price 300, plus 3, count 0 and four abilities give 300 +
  // 150 + 2000 = 2450.
  if (item.abilityCount >= 2) worth += static_cast<int64_t>(item.abilityCount) * 500;
  return worth;
}

void StoreDisc(RunRecord& r, int line, const ItemRecord& item) {
  DiscFields<int32_t> f = DiscOf(r, line);
  // A star outside 1..3 is stored as 0, since another value would push the code out of the ranges
  // DecodeKindCode knows.
  const int star = item.star >= 1 && item.star <= 3 ? item.star : 0;
  f.code = item.kind + 1000 * star;
  f.plus = item.plus;
  f.count = item.abilityCount;
  // A raw byte copy, so the ability arrays of item and record must keep the same element type and
  // length.
  std::memcpy(f.abilities, item.abilities, sizeof item.abilities);
  f.capacity = item.freeCapacity;
  f.curse = item.curse;
}

}  // namespace

const char* RecordsTableTitle(int table) {
  // Returns an empty string, not null, for a table without a title, so callers can look at the
  // first character directly.
  if (table < 0 || table >= kRunRecordTables || kTableTitles[table].text == nullptr) return "";
  return kTableTitles[table].text;
}

int RecordsTableOfArea(int area) {
  // Area 7 shares the table of area 3. -1 means that runs in this area are not recorded at all.
  const int table = area == 7 ? 3 : area;
  return table >= 0 && table < kRunRecordTables ? table : -1;
}

// Serves both the recording of a run and the drawing of each table row. The returned pointer is
// the shared buffer gMenuState.resultLine, which the next call overwrites.
const char* BuildRunResultLine(int handle, int causeId) {
  const int id = causeId;
  // 1. The cause text from the file.
  ReadCauseText(handle, id);
  // 2. The class, and in record mode the killer.
  gMenuState.runResultClass = 0;
  // Only the recording call may name a killer; rows drawn later would otherwise replace it with
  // the killers of old runs.
  if (gMenuState.recordMode == 1) {
    // Causes 1..204 are credited to the monster kind of the same number, while later causes need
    // the table: 218 is credited to kind 40.
    if (id >= 1 && id <= 204) gMenuState.killerEntry = id;
    for (const auto& [cause, kind] : kCreditedKinds)
      if (cause == id) gMenuState.killerEntry = kind;
  }
  // 3. The special causes are the program's own.
  if (id >= 340 && id <= 356) {
    // Replaces whatever the file gave for these ids; a missing text leaves the cause empty.
    const char* own = UnscrambleTableText(ScrambledSet::kRunEnd, id);
    SjisCopy(gMenuState.causeText, own != nullptr ? own : "");
  }
  // 4. The line.
  if (IsOneOf(id, {73, 167, 279, 290})) {
    SjisCopy(gMenuState.resultLine, gMenuState.causeText);
  } else {
    std::string line = std::string(gMenuState.causeText) + "死亡";
    SjisCopy(gMenuState.resultLine, line.c_str());
  }
  // 5. The endings replace it.
  if (IsEndingId(id)) {
    // The line built above is discarded for an ending. Deaths keep class 0 from step 2, while 301,
    // for example, sets class 2.
    const char* own = UnscrambleTableText(ScrambledSet::kRunEnd, id);
    std::string line = own != nullptr ? own : "";
    if (id == 312) line += "制覇";
    SjisCopy(gMenuState.resultLine, line.c_str());
    gMenuState.runResultClass = ResultClassOf(id);
  }
  return gMenuState.resultLine;
}

int32_t ComputeRunScore() {
  // The base of 10 means that a run with nothing to show is still told apart from an unused place,
  // whose score is 0.
  int64_t score = 10;
  const int carried = CarriedItemCount();
  for (int slot = 1; slot <= carried; ++slot) {
    const ItemRecord& item = gItemState.inventory[slot];
    score += ItemWorth(item);
    if (IsContainerKind(item.kind) && IsContainerBlock(item.containerIndex)) {
      // The ten places inside a carried container are valued one by one, in addition to the
      // container itself.
      for (int r = 1; r <= 10; ++r) score += ItemWorth(gItemState.containers[item.containerIndex][r]);
    }
  }
  // Floor 1 adds nothing. Reaching floor 5 with 20 kills, no items and no bonus gives 10 + 10000 +
  // 1000 = 11010.
  if (gHeroState.floor >= 2) score += static_cast<int64_t>(gHeroState.floor) * 2000;
  score += static_cast<int64_t>(gHeroState.killsThisRun) * 50;
  score += gFloorState.clearBonus;
  // The bonus and the kill count are used up here, so a second call for the same run would return
  // a lower score.
  gFloorState.clearBonus = 0;
  gHeroState.killsThisRun = 0;
  constexpr int64_t kMax = 2147483647;
  return static_cast<int32_t>(score > kMax ? kMax : score < -kMax ? -kMax : score);
}

// Fills slot 0 of the area's table from the hero's live state, so it has to run before that state
// is reset. InsertRunRecordTop20 then moves the record to its rank.
void WriteRunRecord(int32_t score) {
  const int table = RecordsTableOfArea(gHeroState.area);
  if (table < 0) return;
  DATEDATA now{};
  GetDateTime(&now);
  // InsertRunRecordTop20 and the table screen take the table from here.
  gMenuState.recordsTable = table;
  RunRecord& r = gMenuState.runRecords[table][0];
  r.turns = gHeroState.runTurns;
  r.floor = gHeroState.floor;
  r.deathCause = gHeroState.deathCause;
  r.score = score;
  for (int line = 1; line <= 3; ++line) {
    DiscFields<int32_t> f = DiscOf(r, line);
    // Slot 0 still holds the record the last insertion pushed out; without this, a DISC line with
    // nothing worn would show that record's DISC.
    f.code = f.plus = f.count = 0;
  }
  r.dungeon = gHeroState.area;
  r.level = gHeroState.heroLevel;
  r.maxHp = gHeroState.heroMaxHp;
  r.maxSpirit = gHeroState.heroMaxSpirit;
  r.spirit = gHeroState.heroSpirit;
  r.maxFullness = gHeroState.heroMaxFullness;
  r.reserved76 = 0;
  r.endYear = now.Year;
  r.endMonth = now.Mon;
  r.endDay = now.Day;
  r.endHour = now.Hour;
  r.endMinute = now.Min;
  r.endSecond = now.Sec;
  // runStartTime holds year, month, day, hour, minute and second in that order.
  r.startYear = gFloorState.runStartTime[0];
  r.startMonth = gFloorState.runStartTime[1];
  r.startDay = gFloorState.runStartTime[2];
  r.startHour = gFloorState.runStartTime[3];
  r.startMinute = gFloorState.runStartTime[4];
  r.startSecond = gFloorState.runStartTime[5];
  const struct {
    int32_t kind;
    int32_t mask;
  } worn[3] = {{gItemState.equippedAttackKind, gItemState.equippedAttackSlotMask},
               {gItemState.equippedDefenceKind, gItemState.equippedDefenceSlotMask},
               {gItemState.equippedAbilityKind, gItemState.equippedAbilitySlotMask}};
  for (int line = 1; line <= 3; ++line) {
    if (worn[line - 1].kind == 0) continue;
    const int slot = FindSlotByEquipMask(worn[line - 1].mask);
    // A worn DISC that cannot be found among the carried items is recorded as none.
    if (slot < 1 || slot > CarriedItemCount()) continue;
    StoreDisc(r, line, gItemState.inventory[slot]);
  }
}

// The argument is not used; the score is read from slot 0, so WriteRunRecord must have run first.
void InsertRunRecordTop20(int32_t) {
  if (gMenuState.recordsTable < 0 || gMenuState.recordsTable >= kRunRecordTables) return;
  RunRecord* table = gMenuState.runRecords[gMenuState.recordsTable];
  const int32_t s = table[0].score;
  gMenuState.runOutOfRank = 0;
  bool placed = false;
  for (int i = 1; i <= kPlaces; ++i) {
    // An equal score keeps its place, so the new run goes below earlier runs with the same result.
    if (!placed && table[i].score >= s) continue;
    if (!placed) {
      gMenuState.newRank = i;
      placed = true;
    }
    // From the new rank on, each swap puts the displaced record one place lower. With 900, 500,
    // 300 and a new 600, place 2 becomes 600, place 3 becomes 500 and place 4 becomes 300; what
    // falls off place 20 ends in slot 0.
    std::swap(table[i], table[0]);
  }
  if (!placed) {
    // Nothing was swapped, so the run is still in slot 0, and rank 20 only tells the screen which
    // row to lend it.
    gMenuState.runOutOfRank = 1;
    gMenuState.newRank = kPlaces;
    gMenuState.browserPage = 4;
  }
}

// Turns a finished run into a ranked record, saves, and shows the table until the player leaves.
// The order is fixed: cause text and killer first, then the score and the record from the live
// state, and only then the reset.
void FinishRunAndRecord() {
  if (RecordsTableOfArea(gHeroState.area) < 0) {
    // No table to write (a puzzle): nothing is recorded and nothing saved.
    gHeroState.deathCause = 0;
    gRunServices.resetRunState();
    gRunServices.returnToTitle();
    gFrameState.runEnded = 1;
    return;
  }
  // 1-3. The result line in record mode.
  int handle = FileRead_open(kCauseNamesFile, 0);
  // On for the single call below; the table's later calls must not touch killerEntry.
  gMenuState.recordMode = 1;
  gMenuState.killerEntry = 0;
  if (gChatState.runWasOnline == 1) {
    // Swapped before the text is built, so that line and record carry the same id: a clear 301
    // becomes 318.
    for (const auto& [clear, online] : kOnlineVariants)
      if (gHeroState.deathCause == clear) {
        gHeroState.deathCause = online;
        break;
      }
  }
  // Also leaves the result class in runResultClass. Step 7 copies it before the first table frame,
  // whose rows overwrite it.
  BuildRunResultLine(handle, gHeroState.deathCause);
  // A cause without a killer, or one credited to kind 0, keeps the earlier grudge.
  if (gMenuState.killerEntry != 0) gHeroState.grudgeKind = static_cast<int16_t>(gMenuState.killerEntry);
  gMenuState.recordMode = 0;
  // 4. The causes met.
  NoteCauseMet(gHeroState.deathCause);
  // 5. The record and its place.
  const int32_t score = ComputeRunScore();
  // The score is stored first, because the ranking reads it from the record.
  WriteRunRecord(score);
  InsertRunRecordTop20(score);
  // 6. The run is over.
  RestockOrderCatalogue();
  gHeroState.deathCause = 0;
  gRunServices.resetRunState();
  // Saved after the insertion and the reset, so the new ranking is in place and the finished run
  // is already closed.
  gRunServices.saveGameSlot();
  UnloadMonsterImages();
  // 7. The table opens on the new run.
  gMenuState.shownResultClass = gMenuState.runResultClass;
  gMenuState.showFreshRun = 1;
  gMenuState.browserPage = gMenuState.browserRow = gMenuState.recordsCursor = 1;
  if (gMenuState.runOutOfRank == 0) {
    const int r = gMenuState.newRank;
    // Rank 13 gives page 3, row 3 and cursor 13.
    gMenuState.browserPage = (r - 1) / 5 + 1;
    gMenuState.browserRow = r - 5 * (gMenuState.browserPage - 1);
    gMenuState.recordsCursor = r;
  } else {
    gMenuState.browserPage = 4;
    gMenuState.browserRow = 5;
    // Slot 0 holds the run that missed the ranks, so the detail pane describes that run and not
    // place 20.
    gMenuState.recordsCursor = 0;
  }
  // 8. Out of black.
  for (int step = 0; step <= 5; ++step) {
    // Six frames, the reverse of the steps in FadeRecordsScreen.
    gMenuState.fadeOverlayStep = step;
    PresentTable(handle, Cover::kFadeOverlay);
  }
  gMenuState.fadeOverlayStep = 0;
  // 9. The table until the player leaves it.
  if (RunRecordsBrowser(handle) >= 0 && handle != 0) FileRead_close(handle);
  gFrameState.runEnded = 1;
}

void DrawHighScoreTable(int handle) {
  DrawBackground();
  const bool detail = gMenuState.recordDetailLine != 0;
  const int white = gResourceState.colorWhite;
  DrawUpperFrame(detail ? Grey() : white);
  DrawTitle();
  if (gMenuState.showFreshRun == 1) {
    // A fresh run cannot be paged, so a plain line closes the frame where the page number would
    // be.
    DrawLine(110, 200, 230, 200, detail ? Grey() : white);
  } else {
    DrawFormatStringToHandle(123, 195, white, gResourceState.fontG12Thin, "<<  %dページ  >>", gMenuState.browserPage);
  }
  const RunRecord* table = ShownTable();
  if (table != nullptr) {
    // A page outside 1..4 is drawn as page 1, which keeps the row index within the twenty places.
    const int page = gMenuState.browserPage >= 1 && gMenuState.browserPage <= 4 ? gMenuState.browserPage : 1;
    for (int row = 0; row < kPageRows; ++row) DrawPlaceRow(handle, 5 * (page - 1) + row + 1, kRowY[row]);
  }
  // While a fresh run is shown, its red row marks the place and no cursor is drawn.
  if (gMenuState.showFreshRun == 0) DrawMenuCursor(13, 31 * gMenuState.browserRow, gResourceState.fontP14, white);
  DrawWindowFrame(9, 210, 327, 332, white);
  if (table != nullptr) DrawDetailPane();
  if (detail) DrawMenuCursor(13, gMenuState.recordDetailCursorY, gResourceState.fontG16, white);
}

// Returns -1 when the window was closed, with the cause file already closed; 0 when a fresh run
// was left for the hub; 1 when browsing was cancelled. For 0 and 1 the file is still open and
// belongs to the caller.
int RunRecordsBrowser(int handle) {
  // Kept for the two fades that take no handle but still draw the table.
  gMenuState.tableCauseFile = handle;
  for (;;) {
    PresentTable(handle);
    if (!PumpRecordsFrame(handle)) return -1;
    if (gMenuState.showFreshRun == 1) {
      if (ConfirmPressed() || ButtonPressed(kButtonCancel)) {
        LeaveFreshRun();
        return 0;
      }
      continue;
    }
    if (ConfirmPressed()) {
      const RunRecord* r = CursorRecord();
      // An empty place does not open. The detail view closes only its own handle when the window
      // goes, so this one is closed here.
      if (r != nullptr && r->score != 0 && !RunRecordDetailView()) {
        if (handle != 0) FileRead_close(handle);
        return -1;
      }
    } else if (ButtonPressed(kButtonCancel)) {
      gMenuState.runResultClass = 0;
      gMenuState.shownResultClass = 0;
      // Runs while the cause file is still open, because its first half draws the table.
      FadeOutRecordsScreen();
      return 1;
    } else if (ButtonPressed(kButtonRight)) {
      TurnPage(1);
    } else if (ButtonPressed(kButtonLeft)) {
      TurnPage(-1);
    } else if (ButtonPressed(kButtonDown)) {
      MoveRow(1);
    } else if (ButtonPressed(kButtonUp)) {
      MoveRow(-1);
    }
  }
}

bool RunRecordDetailView() {
  // Opened separately from the browser's handle, so this view can close its own copy without
  // affecting the table behind it.
  const int handle = FileRead_open(kCauseNamesFile, 0);
  // A closed window has closed the file already.
  if (!DetailViewLoop(handle)) return false;
  if (handle != 0) FileRead_close(handle);
  return true;
}

void LoadRecordDetailTab() {
  const RunRecord* r = CursorRecord();
  // Both early returns leave the description fields as they were.
  if (r == nullptr) return;
  const RecordDisc d = DiscOf(*r, gMenuState.recordDetailLine);
  int kind = 0, star = 0;
  if (!DecodeKindCode(d.code, &kind, &star)) return;
  // A saved record is held to the ten ability places.
  const int tracks = d.count < 0 ? 0 : d.count > kRecordAbilities ? kRecordAbilities : d.count;
  // Abilities come first and free places get what remains of ten: a count of 7 with capacity 5
  // becomes 7 abilities and 3 free places.
  const int room = kRecordAbilities - tracks;
  const int free = d.capacity < 0 ? 0 : d.capacity > room ? room : d.capacity;
  gItemState.descItemKind = kind;
  gItemState.descItemPlus = d.plus;
  gItemState.descItemCapacity = free;
  gItemState.descItemCurse = d.curse;
  gItemState.descItemStar = star;
  gItemState.selItemStar = star;
  gItemState.descItemIdentified = 1;
  gItemState.descItemWear = 0;
  gItemState.descItemAbilityCount = tracks;
  gItemState.descAbilityCountSaved = tracks;
  // Cleared so that abilities of an item shown before do not remain beyond the new count.
  std::memset(gItemState.shownAbilities, 0, sizeof gItemState.shownAbilities);
  for (int i = 1; i <= tracks; ++i) {
    // The record counts its abilities from 0, the description window from 1. An ability outside
    // the catalogue is shown as 0.
    const int ability = d.abilities[i - 1];
    gItemState.shownAbilities[i] = IsItemKindIndex(ability) ? ability : 0;
  }
  // 19 pixels for each ability and free place, plus eight lines' worth for the rest: 7 and 3 give
  // 18 * 19 = 342.
  gItemState.descWindowHeight = (tracks + free + 8) * 19;
}

// Draws from the description fields that LoadRecordDetailTab filled, so that must have run for the
// current line.
void DrawHighScoreItemDetail() {
  DrawBackground();
  DrawDescriptionFrame(gItemState.descWindowHeight);
  const int k = gItemState.descItemKind;
  DrawRectGraph(285, 45, 360, 0, 40, 20, gResourceState.images[kBadgeSheet], 1, 0);
  // These kinds carry a second badge below the first.
  if (IsOneOf(k, {100, 108, 110, 113, 118, 123, 398})) DrawRectGraph(285, 70, 360, 20, 40, 20, gResourceState.images[kBadgeSheet], 1, 0);
  // Comes before the picture, which is cut from the sheet at discPictureX and discPictureY.
  LookUpItemSprite(k);
  const int sheet = gItemState.descItemStar == 1 ? 1 : 11;
  DrawRectGraph(20, 50, gRenderState.discPictureX, gRenderState.discPictureY, 40, 40, gResourceState.images[sheet], 1, 0);
  Text(70, 65, IdentifiedDiscName(k, gItemState.descItemPlus, gItemState.descAbilityCountSaved, 0), gResourceState.colorGreen, gResourceState.fontP16);
  // The curse mark is drawn from an item record, and a saved run has none, so a temporary one
  // carries the two fields set here.
  ItemRecord marked{};
  marked.identified = 1;
  marked.curse = gItemState.descItemCurse;
  DrawItemCurseMark(marked, 62, 73);
  const ItemKindRecord& row = ItemKindAt(k);
  // The stats field may fill its array without a terminator, so its length is bounded and passed
  // to the format explicitly.
  const std::string_view stats(row.statsLine, strnlen(row.statsLine, sizeof row.statsLine));
  DrawFormatStringToHandle(30, 100, gResourceState.colorWhite, gResourceState.fontP14, "%.*s　空き容量 %d", static_cast<int>(stats.size()),
                           stats.data(), gItemState.descItemCapacity);
  DrawDescribedTracks(false);
}

// Uses the stored cause file, which therefore has to stay open until the fade is over.
void FadeRecordsScreen() {
  for (int step = 5; step >= 0; --step) {
    gMenuState.fadeOverlayStep = step;
    PresentTable(gMenuState.tableCauseFile, Cover::kFadeOverlay);
  }
  gMenuState.fadeOverlayStep = 0;
}

void FadeInRecordsScreen(int handle) {
  gMenuState.tableCauseFile = handle;
  // The menu flags are cleared before the first fade frame, and FadeOutRecordsScreen sets them
  // again on the way back.
  gMenuState.recordsMenuOpen = 0;
  gMenuState.systemMenuOpen = 0;
  FillWorkScreen(GetColor(1, 1, 1));
  gRenderState.fadeImageMode = 1;
  // The first half darkens the scene behind the menus in ten frames through fadeAlpha; the table
  // is not drawn yet.
  for (int a = 0; a <= 225; a += 25) {
    gRenderState.fadeAlpha = a;
    PresentFrame();
  }
  gRenderState.fadeAlpha = 250;
  PresentFrames(4);
  gRenderState.fadeAlpha = 255;
  // The scene's own fade ends here, as PresentTable brings its own black cover.
  gRenderState.fadeImageMode = 0;
  // Ten frames from alpha 255 down to 30; the next plain table frame then shows no cover.
  for (int a = 255; a >= 30; a -= 25) PresentTable(handle, Cover::kBlack, a);
}

// Mirrors FadeInRecordsScreen: the table goes dark first, then the scene comes back out of black.
void FadeOutRecordsScreen() {
  FillWorkScreen(GetColor(1, 1, 1));
  for (int a = 0; a <= 225; a += 25) PresentTable(gMenuState.tableCauseFile, Cover::kBlack, a);
  // The scene's fade starts fully opaque, so that the change from table to scene happens unseen.
  gRenderState.fadeAlpha = 255;
  gRenderState.fadeImageMode = 1;
  PresentFrames(4);
  for (int a = 255; a >= 30; a -= 25) {
    gRenderState.fadeAlpha = a;
    PresentFrame();
  }
  gRenderState.fadeAlpha = 0;
  gRenderState.fadeImageMode = 0;
  // The menus are marked open again only after the last fade frame.
  gMenuState.recordsMenuOpen = 1;
  gMenuState.systemMenuOpen = 1;
}
