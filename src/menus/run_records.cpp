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
#include "menus/menus_state.h"
#include "menus/window_look.h"
#include "netchat/netchat_state.h"
#include "render/map_objects.h"
#include "render/render_state.h"
#include "resources/resources.h"
#include "resources/scrambled_texts.h"
#include "run/run_state.h"
#include "shell/game_globals.h"  // up: the run reset after the record
#include "shell/program.h"  // up: a run without a table goes back to the title
#include "shell/save_slot.h"  // up: the slot is saved with the record

int32_t gRecordsTable = 0;
int32_t gBrowserPage = 1;
int32_t gBrowserRow = 1;
int32_t gRecordsCursor = 1;
int32_t gNewRank = 0;
uint8_t gRunOutOfRank = 0;
uint8_t gShowFreshRun = 0;
int32_t gRunResultClass = 0;
int32_t gShownResultClass = 0;
int32_t gRecordDetailLine = 0;
int32_t gRecordDetailCursorY = 215;
char gCauseText[kCauseTextBytes] = {};
char gResultLine[kResultLineBytes] = {};
int32_t gFadeOverlayStep = 0;
uint8_t gRecordMode = 0;

namespace {

constexpr int kPlaces = 20;
constexpr int kPageRows = 5;
constexpr int kMainSheet = 17;
constexpr int kWindowPicture = 12;
constexpr int kBadgeSheet = 9;
constexpr int kBlackScreen = 19;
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
  if (IsOneOf(id, {300, 306, 307, 308, 309, 310, 311, 313, 330, 331})) return 1;
  if (IsOneOf(id, {301, 302, 303, 312, 334}) || (id >= 314 && id <= 326)) return 2;
  return 0;
}

bool IsEndingId(int id) {
  return (id >= 300 && id <= 303) || (id >= 305 && id <= 326) || id == 330 || id == 331 || id == 334;
}

// Reads the cause text of `id` from the cause file into gCauseText; empty
// without a file, for an id the file does not hold, or on a short read.
void ReadCauseText(int handle, int id) {
  std::memset(gCauseText, 0, sizeof gCauseText);
  if (handle == 0 || id < 1 || id > kLastFileCause) return;
  if (FileRead_seek(handle, 40LL * id, 0) != 0) return;
  alignas(16) unsigned char block[40] = {};
  if (FileRead_read(block, 40, handle) != 40) return;
  Unscramble40(block);
  block[39] = 0;
  SjisCopy(gCauseText, reinterpret_cast<const char*>(block));
}

// ---- The table screen ------------------------------------------------------------------

int Grey() { return GetColor(150, 150, 150); }

void Text(int x, int y, std::string_view text, int color, int font) {
  DrawStringToHandle(x, y, std::string(text).c_str(), color, font);
}

const RunRecord* ShownTable() {
  return gRecordsTable >= 0 && gRecordsTable < kRunRecordTables ? gRunRecords[gRecordsTable] : nullptr;
}

// The kind and star mark of a record's kind code; false for no DISC (or a
// code that names none).
bool DecodeKindCode(int32_t code, int* kind, int* star) {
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
  Int& code;
  Int& plus;
  Int& count;
  Int* abilities;
  Int& capacity;
  Int& curse;
};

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
  if (table == nullptr || gRecordsCursor < 0 || gRecordsCursor > kPlaces) return nullptr;
  return &table[gRecordsCursor];
}

void DrawBackground() {
  int sx = 360, sy = 0;
  if (gShowFreshRun == 1 && gShownResultClass == 1) sy = 720;
  if (gShowFreshRun == 1 && gShownResultClass == 2) sx = 720;
  DrawRectGraph(0, 0, sx, sy, 340, 340, gImages[kMainSheet], 0, 0);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
  DrawGraph(0, 0, gImages[kWindowPicture], 0);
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
  const char* title = RecordsTableTitle(gRecordsTable);
  if (title[0] == '\0') return;
  Text(kTableTitles[gRecordsTable].x, 5, title, gColorWhite, gFontG18);
}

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
  const bool detail = gRecordDetailLine != 0;
  const bool outOfRank = place == kPlaces && gRunOutOfRank == 1;
  const RunRecord& r = outOfRank ? table[0] : table[place];
  const bool fresh = place == gNewRank && gNewRank != 0;
  const int red = gColorRed;
  const int color = fresh || outOfRank ? red : detail ? Grey() : gColorWhite;
  const int lineColor = fresh || outOfRank ? red : detail ? gColorDarkGreen : gColorGreen;
  if (outOfRank) {
    Text(30, y, "圏外", red, gFontP14);
  } else {
    DrawFormatStringToHandle(30, y, color, gFontP14, "%d位", place);
  }
  if (r.score == 0) return;
  DrawFormatStringToHandle(70, y, color, gFontP14, "%d 階", r.floor);
  DrawFormatStringToHandle(120, y, color, gFontP14, "スコア　%d", r.score);
  Text(30, y + 16, BuildRunResultLine(handle, r.deathCause), lineColor, gFontP14);
}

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
  Text(30, y, text, color, gFontP14);
}

void DrawDetailPane() {
  const RunRecord* r = CursorRecord();
  if (r == nullptr || r->score == 0) return;
  DrawDiscLine(DiscOf(*r, 1), 215, "攻撃：", gColorYellow);
  DrawDiscLine(DiscOf(*r, 2), 232, "防御：", gColorOrange);
  DrawDiscLine(DiscOf(*r, 3), 249, "能力：", gColorPurple);
  const int white = gColorWhite;
  DrawFormatStringToHandle(30, 266, white, gFontP14, "レベル：%d", r->level);
  DrawFormatStringToHandle(120, 266, white, gFontP14, "最大HP：%d", r->maxHp);
  DrawFormatStringToHandle(220, 266, white, gFontP14, "精神力：%d/%d", r->spirit, r->maxSpirit);
  DrawFormatStringToHandle(30, 283, white, gFontP14, "満腹度：%d", r->maxFullness);
  DrawFormatStringToHandle(120, 283, white, gFontP14, "ターン：%d", r->turns);
  if (r->endYear == 0) return;
  DrawFormatStringToHandle(30, 300, white, gFontP14, "%d年%d月%d日%d時%d分%d秒 開始", r->startYear, r->startMonth,
                           r->startDay, r->startHour, r->startMinute, r->startSecond);
  DrawFormatStringToHandle(30, 315, white, gFontP14, "%d年%d月%d日%d時%d分%d秒 終了", r->endYear, r->endMonth,
                           r->endDay, r->endHour, r->endMinute, r->endSecond);
}

// ---- The screen's own frames ---------------------------------------------------------------

// The black work screen over the canvas at `alpha`.
void DrawBlackScreen(int alpha) {
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
  DrawGraph(0, 0, gImages[kBlackScreen], 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

// The cause file the shown table builds its lines from (the fades use it).
int gTableCauseFile = 0;

// What a table frame lays over the table.
enum class Cover { kNone, kFadeOverlay, kBlack };

// Draws the table into the canvas (with its cover), flips and paces.
void PresentTable(int handle, Cover cover = Cover::kNone, int alpha = 0) {
  SetDrawScreen(gCanvas);
  DrawHighScoreTable(handle);
  if (cover == Cover::kFadeOverlay) DrawFadeOverlay(gFadeOverlayStep);
  if (cover == Cover::kBlack) DrawBlackScreen(alpha);
  FlipCanvas();
  PaceFrame();
  SetDrawScreen(gCanvas);
}

void PresentItemDetail() {
  SetDrawScreen(gCanvas);
  DrawHighScoreItemDetail();
  FlipCanvas();
  PaceFrame();
  SetDrawScreen(gCanvas);
}

// The message pump and the input of a records frame. A closed window closes
// the cause file and ends the program; false then (should the exit return).
bool PumpRecordsFrame(int handle) {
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
  LoadRecordDetailTab();
  for (;;) {
    PresentItemDetail();
    if (!PumpRecordsFrame(handle)) return false;
    if (ButtonPressed(kButtonCancel)) return true;
  }
}

// The detail view's loop; false when the window closed.
bool DetailViewLoop(int handle) {
  gRecordDetailLine = 1;
  gRecordDetailCursorY = kDetailLineY;
  for (;;) {
    PresentTable(handle);
    if (!PumpRecordsFrame(handle)) {
      gRecordDetailLine = 0;
      return false;
    }
    if (ButtonPressed(kButtonDown)) {
      gRecordDetailLine = gRecordDetailLine % 3 + 1;
    } else if (ButtonPressed(kButtonUp)) {
      gRecordDetailLine = (gRecordDetailLine + 1) % 3 + 1;
    } else if (ConfirmPressed()) {
      const RunRecord* r = CursorRecord();
      int kind = 0, star = 0;
      if (r != nullptr && DecodeKindCode(DiscOf(*r, gRecordDetailLine).code, &kind, &star) &&
          !RunItemDetailWindow(handle)) {
        gRecordDetailLine = 0;
        return false;
      }
    } else if (ButtonPressed(kButtonCancel)) {
      gRecordDetailLine = 0;
      return true;
    }
    gRecordDetailCursorY = kDetailLineY + 15 * (gRecordDetailLine - 1);
  }
}

// Leaves the run just finished for the hub.
void LeaveFreshRun() {
  FadeRecordsScreen();
  gShowFreshRun = 0;
  gNewRank = 0;
  gRunResultClass = 0;
  gShownResultClass = 0;
  SetUpHubFloor();
}

void TurnPage(int step) {
  gBrowserPage = (gBrowserPage - 1 + step + 4) % 4 + 1;
  gBrowserRow = 1;
  gRecordsCursor = 5 * (gBrowserPage - 1) + 1;
}

void MoveRow(int step) {
  gBrowserRow = (gBrowserRow - 1 + step + kPageRows) % kPageRows + 1;
  gRecordsCursor = 5 * (gBrowserPage - 1) + gBrowserRow;
}

// The causes met: a death of ids 1..299 not yet listed is appended while the
// list has room.
void NoteCauseMet(int id) {
  if (id < 1 || id > 299) return;
  int count = gDeathCausesSeenCount;
  if (count < 0) count = 0;
  const int last = count < kDeathCauseEntries - 1 ? count : kDeathCauseEntries - 1;
  for (int i = 0; i <= last; ++i)
    if (gDeathCausesSeen[i] == id) return;
  if (count + 1 >= kDeathCauseEntries) return;
  gDeathCausesSeenCount = count + 1;
  gDeathCausesSeen[count + 1] = id;
}

// The sum an item adds to the score.
int64_t ItemWorth(const ItemRecord& item) {
  if (item.kind == 0 || item.unpaid != 0) return 0;
  int64_t worth = IsItemKindIndex(item.kind) ? ItemKindAt(item.kind).price : 0;
  worth += (static_cast<int64_t>(item.count) + item.plus) * 50;
  if (item.abilityCount >= 2) worth += static_cast<int64_t>(item.abilityCount) * 500;
  return worth;
}

void StoreDisc(RunRecord& r, int line, const ItemRecord& item) {
  DiscFields<int32_t> f = DiscOf(r, line);
  const int star = item.star >= 1 && item.star <= 3 ? item.star : 0;
  f.code = item.kind + 1000 * star;
  f.plus = item.plus;
  f.count = item.abilityCount;
  std::memcpy(f.abilities, item.abilities, sizeof item.abilities);
  f.capacity = item.freeCapacity;
  f.curse = item.curse;
}

}  // namespace

const char* RecordsTableTitle(int table) {
  if (table < 0 || table >= kRunRecordTables || kTableTitles[table].text == nullptr) return "";
  return kTableTitles[table].text;
}

int RecordsTableOfArea(int area) {
  const int table = area == 7 ? 3 : area;
  return table >= 0 && table < kRunRecordTables ? table : -1;
}

const char* BuildRunResultLine(int handle, int causeId) {
  const int id = causeId;
  // 1. The cause text from the file.
  ReadCauseText(handle, id);
  // 2. The class, and in record mode the killer.
  gRunResultClass = 0;
  if (gRecordMode == 1) {
    if (id >= 1 && id <= 204) gKillerEntry = id;
    for (const auto& [cause, kind] : kCreditedKinds)
      if (cause == id) gKillerEntry = kind;
  }
  // 3. The special causes are the program's own.
  if (id >= 340 && id <= 356) {
    const char* own = UnscrambleTableText(ScrambledSet::kRunEnd, id);
    SjisCopy(gCauseText, own != nullptr ? own : "");
  }
  // 4. The line.
  if (IsOneOf(id, {73, 167, 279, 290})) {
    SjisCopy(gResultLine, gCauseText);
  } else {
    std::string line = std::string(gCauseText) + "死亡";
    SjisCopy(gResultLine, line.c_str());
  }
  // 5. The endings replace it.
  if (IsEndingId(id)) {
    const char* own = UnscrambleTableText(ScrambledSet::kRunEnd, id);
    std::string line = own != nullptr ? own : "";
    if (id == 312) line += "制覇";
    SjisCopy(gResultLine, line.c_str());
    gRunResultClass = ResultClassOf(id);
  }
  return gResultLine;
}

int32_t ComputeRunScore() {
  int64_t score = 10;
  const int carried = CarriedItemCount();
  for (int slot = 1; slot <= carried; ++slot) {
    const ItemRecord& item = gInventory[slot];
    score += ItemWorth(item);
    if (IsContainerKind(item.kind) && IsContainerBlock(item.containerIndex)) {
      for (int r = 1; r <= 10; ++r) score += ItemWorth(gContainers[item.containerIndex][r]);
    }
  }
  if (gFloor >= 2) score += static_cast<int64_t>(gFloor) * 2000;
  score += static_cast<int64_t>(gKillsThisRun) * 50;
  score += gClearBonus;
  gClearBonus = 0;
  gKillsThisRun = 0;
  constexpr int64_t kMax = 2147483647;
  return static_cast<int32_t>(score > kMax ? kMax : score < -kMax ? -kMax : score);
}

void WriteRunRecord(int32_t score) {
  const int table = RecordsTableOfArea(gArea);
  if (table < 0) return;
  DATEDATA now{};
  GetDateTime(&now);
  gRecordsTable = table;
  RunRecord& r = gRunRecords[table][0];
  r.turns = gRunTurns;
  r.floor = gFloor;
  r.deathCause = gDeathCause;
  r.score = score;
  for (int line = 1; line <= 3; ++line) {
    DiscFields<int32_t> f = DiscOf(r, line);
    f.code = f.plus = f.count = 0;
  }
  r.dungeon = gArea;
  r.level = gHeroLevel;
  r.maxHp = gHeroMaxHp;
  r.maxSpirit = gHeroMaxSpirit;
  r.spirit = gHeroSpirit;
  r.maxFullness = gHeroMaxFullness;
  r.reserved76 = 0;
  r.endYear = now.Year;
  r.endMonth = now.Mon;
  r.endDay = now.Day;
  r.endHour = now.Hour;
  r.endMinute = now.Min;
  r.endSecond = now.Sec;
  r.startYear = gRunStartTime[0];
  r.startMonth = gRunStartTime[1];
  r.startDay = gRunStartTime[2];
  r.startHour = gRunStartTime[3];
  r.startMinute = gRunStartTime[4];
  r.startSecond = gRunStartTime[5];
  const struct {
    int32_t kind;
    int32_t mask;
  } worn[3] = {{gEquippedAttackKind, gEquippedAttackSlotMask},
               {gEquippedDefenceKind, gEquippedDefenceSlotMask},
               {gEquippedAbilityKind, gEquippedAbilitySlotMask}};
  for (int line = 1; line <= 3; ++line) {
    if (worn[line - 1].kind == 0) continue;
    const int slot = FindSlotByEquipMask(worn[line - 1].mask);
    if (slot < 1 || slot > CarriedItemCount()) continue;
    StoreDisc(r, line, gInventory[slot]);
  }
}

void InsertRunRecordTop20(int32_t) {
  if (gRecordsTable < 0 || gRecordsTable >= kRunRecordTables) return;
  RunRecord* table = gRunRecords[gRecordsTable];
  const int32_t s = table[0].score;
  gRunOutOfRank = 0;
  bool placed = false;
  for (int i = 1; i <= kPlaces; ++i) {
    if (!placed && table[i].score >= s) continue;
    if (!placed) {
      gNewRank = i;
      placed = true;
    }
    std::swap(table[i], table[0]);
  }
  if (!placed) {
    gRunOutOfRank = 1;
    gNewRank = kPlaces;
    gBrowserPage = 4;
  }
}

void FinishRunAndRecord() {
  if (RecordsTableOfArea(gArea) < 0) {
    // No table to write (a puzzle): nothing is recorded and nothing saved.
    gDeathCause = 0;
    ResetRunState();
    ReturnToTitle();
    gRunEnded = 1;
    return;
  }
  // 1-3. The result line in record mode.
  int handle = FileRead_open(kCauseNamesFile, 0);
  gRecordMode = 1;
  gKillerEntry = 0;
  if (gRunWasOnline == 1) {
    for (const auto& [clear, online] : kOnlineVariants)
      if (gDeathCause == clear) {
        gDeathCause = online;
        break;
      }
  }
  BuildRunResultLine(handle, gDeathCause);
  if (gKillerEntry != 0) gGrudgeKind = static_cast<int16_t>(gKillerEntry);
  gRecordMode = 0;
  // 4. The causes met.
  NoteCauseMet(gDeathCause);
  // 5. The record and its place.
  const int32_t score = ComputeRunScore();
  WriteRunRecord(score);
  InsertRunRecordTop20(score);
  // 6. The run is over.
  RestockOrderCatalogue();
  gDeathCause = 0;
  ResetRunState();
  SaveGameSlot();
  UnloadMonsterImages();
  // 7. The table opens on the new run.
  gShownResultClass = gRunResultClass;
  gShowFreshRun = 1;
  gBrowserPage = gBrowserRow = gRecordsCursor = 1;
  if (gRunOutOfRank == 0) {
    const int r = gNewRank;
    gBrowserPage = (r - 1) / 5 + 1;
    gBrowserRow = r - 5 * (gBrowserPage - 1);
    gRecordsCursor = r;
  } else {
    gBrowserPage = 4;
    gBrowserRow = 5;
    gRecordsCursor = 0;
  }
  // 8. Out of black.
  for (int step = 0; step <= 5; ++step) {
    gFadeOverlayStep = step;
    PresentTable(handle, Cover::kFadeOverlay);
  }
  gFadeOverlayStep = 0;
  // 9. The table until the player leaves it.
  if (RunRecordsBrowser(handle) >= 0 && handle != 0) FileRead_close(handle);
  gRunEnded = 1;
}

void DrawHighScoreTable(int handle) {
  DrawBackground();
  const bool detail = gRecordDetailLine != 0;
  const int white = gColorWhite;
  DrawUpperFrame(detail ? Grey() : white);
  DrawTitle();
  if (gShowFreshRun == 1) {
    DrawLine(110, 200, 230, 200, detail ? Grey() : white);
  } else {
    DrawFormatStringToHandle(123, 195, white, gFontG12Thin, "<<  %dページ  >>", gBrowserPage);
  }
  const RunRecord* table = ShownTable();
  if (table != nullptr) {
    const int page = gBrowserPage >= 1 && gBrowserPage <= 4 ? gBrowserPage : 1;
    for (int row = 0; row < kPageRows; ++row) DrawPlaceRow(handle, 5 * (page - 1) + row + 1, kRowY[row]);
  }
  if (gShowFreshRun == 0) DrawMenuCursor(13, 31 * gBrowserRow, gFontP14, white);
  DrawWindowFrame(9, 210, 327, 332, white);
  if (table != nullptr) DrawDetailPane();
  if (detail) DrawMenuCursor(13, gRecordDetailCursorY, gFontG16, white);
}

int RunRecordsBrowser(int handle) {
  gTableCauseFile = handle;
  for (;;) {
    PresentTable(handle);
    if (!PumpRecordsFrame(handle)) return -1;
    if (gShowFreshRun == 1) {
      if (ConfirmPressed() || ButtonPressed(kButtonCancel)) {
        LeaveFreshRun();
        return 0;
      }
      continue;
    }
    if (ConfirmPressed()) {
      const RunRecord* r = CursorRecord();
      if (r != nullptr && r->score != 0 && !RunRecordDetailView()) {
        if (handle != 0) FileRead_close(handle);
        return -1;
      }
    } else if (ButtonPressed(kButtonCancel)) {
      gRunResultClass = 0;
      gShownResultClass = 0;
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
  const int handle = FileRead_open(kCauseNamesFile, 0);
  // A closed window has closed the file already.
  if (!DetailViewLoop(handle)) return false;
  if (handle != 0) FileRead_close(handle);
  return true;
}

void LoadRecordDetailTab() {
  const RunRecord* r = CursorRecord();
  if (r == nullptr) return;
  const RecordDisc d = DiscOf(*r, gRecordDetailLine);
  int kind = 0, star = 0;
  if (!DecodeKindCode(d.code, &kind, &star)) return;
  // A saved record is held to the ten ability places.
  const int tracks = d.count < 0 ? 0 : d.count > kRecordAbilities ? kRecordAbilities : d.count;
  const int room = kRecordAbilities - tracks;
  const int free = d.capacity < 0 ? 0 : d.capacity > room ? room : d.capacity;
  gDescItemKind = kind;
  gDescItemPlus = d.plus;
  gDescItemCapacity = free;
  gDescItemCurse = d.curse;
  gDescItemStar = star;
  gSelItemStar = star;
  gDescItemIdentified = 1;
  gDescItemWear = 0;
  gDescItemAbilityCount = tracks;
  gDescAbilityCountSaved = tracks;
  std::memset(gShownAbilities, 0, sizeof gShownAbilities);
  for (int i = 1; i <= tracks; ++i) {
    const int ability = d.abilities[i - 1];
    gShownAbilities[i] = IsItemKindIndex(ability) ? ability : 0;
  }
  gDescWindowHeight = (tracks + free + 8) * 19;
}

void DrawHighScoreItemDetail() {
  DrawBackground();
  DrawDescriptionFrame(gDescWindowHeight);
  const int k = gDescItemKind;
  DrawRectGraph(285, 45, 360, 0, 40, 20, gImages[kBadgeSheet], 1, 0);
  if (IsOneOf(k, {100, 108, 110, 113, 118, 123, 398})) DrawRectGraph(285, 70, 360, 20, 40, 20, gImages[kBadgeSheet], 1, 0);
  LookUpItemSprite(k);
  const int sheet = gDescItemStar == 1 ? 1 : 11;
  DrawRectGraph(20, 50, gDiscPictureX, gDiscPictureY, 40, 40, gImages[sheet], 1, 0);
  Text(70, 65, IdentifiedDiscName(k, gDescItemPlus, gDescAbilityCountSaved, 0), gColorGreen, gFontP16);
  ItemRecord marked{};
  marked.identified = 1;
  marked.curse = gDescItemCurse;
  DrawItemCurseMark(marked, 62, 73);
  const ItemKindRecord& row = ItemKindAt(k);
  const std::string_view stats(row.statsLine, strnlen(row.statsLine, sizeof row.statsLine));
  DrawFormatStringToHandle(30, 100, gColorWhite, gFontP14, "%.*s　空き容量 %d", static_cast<int>(stats.size()),
                           stats.data(), gDescItemCapacity);
  DrawDescribedTracks(false);
}

void FadeRecordsScreen() {
  for (int step = 5; step >= 0; --step) {
    gFadeOverlayStep = step;
    PresentTable(gTableCauseFile, Cover::kFadeOverlay);
  }
  gFadeOverlayStep = 0;
}

void FadeInRecordsScreen(int handle) {
  gTableCauseFile = handle;
  gRecordsMenuOpen = 0;
  gSystemMenuOpen = 0;
  FillWorkScreen(GetColor(1, 1, 1));
  gFadeImageMode = 1;
  for (int a = 0; a <= 225; a += 25) {
    gFadeAlpha = a;
    PresentFrame();
  }
  gFadeAlpha = 250;
  PresentFrames(4);
  gFadeAlpha = 255;
  gFadeImageMode = 0;
  for (int a = 255; a >= 30; a -= 25) PresentTable(handle, Cover::kBlack, a);
}

void FadeOutRecordsScreen() {
  FillWorkScreen(GetColor(1, 1, 1));
  for (int a = 0; a <= 225; a += 25) PresentTable(gTableCauseFile, Cover::kBlack, a);
  gFadeAlpha = 255;
  gFadeImageMode = 1;
  PresentFrames(4);
  for (int a = 255; a >= 30; a -= 25) {
    gFadeAlpha = a;
    PresentFrame();
  }
  gFadeAlpha = 0;
  gFadeImageMode = 0;
  gRecordsMenuOpen = 1;
  gSystemMenuOpen = 1;
}
