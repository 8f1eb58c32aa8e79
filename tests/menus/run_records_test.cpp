// The records of finished runs: the score, the record and its place, the
// result lines from the cause file, the run's end and the table screen.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "archive/file_read.h"
#include "archive/unscramble40.h"
#include "catalogues/item_kinds.h"
#include "data/tables.h"
#include "floors/stairs.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/platform.h"
#include "menus/item_windows.h"
#include "menus/run_records.h"
#include "run/netchat_state.h"
#include "items/item_menus.h"
#include "resources/scrambled_texts.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

class RunRecords : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitItemKindTable();
    gResourceState.images[17] = MakeScreen(1280, 1280, 0);
    gResourceState.images[19] = MakeScreen(340, 340, 0);
    std::memset(gMenuState.runRecords, 0, sizeof gMenuState.runRecords);
    gMenuState.showFreshRun = 0;
    gMenuState.newRank = 0;
    gMenuState.runOutOfRank = 0;
    gMenuState.recordDetailLine = 0;
    gMenuState.recordMode = 0;
    gMenuState.killerEntry = 0;
    gChatState.runWasOnline = 0;
    gFloorState.clearBonus = 0;
    gHeroState.killsThisRun = 0;
  }

  // The stand-in cause file in data/ (cut to `bytes` when given).
  static void WriteCauseFile(long bytes = -1) {
    std::vector<uint8_t> file = standin::MakeCauseNamesFile();
    if (bytes >= 0) file.resize(static_cast<size_t>(bytes));
    std::filesystem::create_directories("data");
    std::ofstream("data/jails.dat", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                            static_cast<std::streamsize>(file.size()));
  }
  // The text the file holds for a cause.
  static std::string FileText(int id) {
    std::vector<uint8_t> file = standin::MakeCauseNamesFile();
    alignas(16) unsigned char block[40];
    std::memcpy(block, &file[static_cast<size_t>(40 * id)], 40);
    Unscramble40(block);
    return std::string(reinterpret_cast<const char*>(block), strnlen(reinterpret_cast<const char*>(block), 40));
  }
  static RunRecord Scored(int score) {
    RunRecord r{};
    r.score = score;
    return r;
  }
};

// ---- Scores and places -------------------------------------------------------------

TEST_F(RunRecords, TheScoreCountsPaidItemsContentsFloorsKillsAndTheBonus) {
  // A paid item of price 100, count 1, plus 2 on floor 5 after three kills.
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 100;
  gItemState.inventory[1].count = 1;
  gItemState.inventory[1].plus = 2;
  gItemState.inventoryCount = 1;
  gHeroState.floor = 5;
  gHeroState.killsThisRun = 3;
  const int price = ItemKindAt(100).price;
  EXPECT_EQ(ComputeRunScore(), 10 + price + 150 + 10000 + 150);
  EXPECT_EQ(gHeroState.killsThisRun, 0);

  // Unpaid goods count nothing, in the bag or in a container; a container
  // counts its paid contents even when it is unpaid itself; ability counts
  // of two or more add 500 each; floor 1 adds nothing.
  gItemState.inventory[1].unpaid = 1;
  gItemState.inventory[2] = ItemRecord{};
  gItemState.inventory[2].kind = 800;
  gItemState.inventory[2].unpaid = 1;
  gItemState.inventory[2].containerIndex = 5;
  gItemState.inventoryCount = 2;
  gItemState.containers[5][1] = ItemRecord{};
  gItemState.containers[5][1].kind = 600;
  gItemState.containers[5][1].abilityCount = 2;
  gItemState.containers[5][2] = ItemRecord{};
  gItemState.containers[5][2].kind = 601;
  gItemState.containers[5][2].unpaid = 1;
  gHeroState.floor = 1;
  gFloorState.clearBonus = 7;
  EXPECT_EQ(ComputeRunScore(), 10 + ItemKindAt(600).price + 1000 + 7);
  EXPECT_EQ(gFloorState.clearBonus, 0);
}

TEST_F(RunRecords, PlacesAmongTheTwenty) {
  gMenuState.recordsTable = 2;
  RunRecord* t = gMenuState.runRecords[2];
  // Empty tables: the first run goes to place 1.
  t[0] = Scored(50);
  InsertRunRecordTop20(50);
  EXPECT_EQ(gMenuState.newRank, 1);
  EXPECT_EQ(t[1].score, 50);
  EXPECT_EQ(gMenuState.runOutOfRank, 0);

  // Equal to place 5: the older record stays above.
  for (int i = 1; i <= 20; ++i) t[i] = Scored(1000 - 10 * i);
  t[5].turns = 55;
  t[0] = Scored(950);
  InsertRunRecordTop20(950);
  EXPECT_EQ(gMenuState.newRank, 6);
  EXPECT_EQ(t[5].turns, 55);
  EXPECT_EQ(t[6].score, 950);
  EXPECT_EQ(t[7].score, 940);
  EXPECT_EQ(t[0].score, 800) << "the old place 20 is pushed out";

  // Place 20 pushes the old one into record 0; records 21..24 stay.
  for (int i = 1; i <= 20; ++i) t[i] = Scored(1000 - 10 * i);
  for (int i = 21; i <= 24; ++i) t[i] = Scored(7);
  t[0] = Scored(805);
  InsertRunRecordTop20(805);
  EXPECT_EQ(gMenuState.newRank, 20);
  EXPECT_EQ(gMenuState.runOutOfRank, 0);
  EXPECT_EQ(t[20].score, 805);
  EXPECT_EQ(t[0].score, 800);
  for (int i = 21; i <= 24; ++i) EXPECT_EQ(t[i].score, 7);

  // Below all: out of rank, the run stays in record 0.
  t[0] = Scored(100);
  InsertRunRecordTop20(100);
  EXPECT_EQ(gMenuState.runOutOfRank, 1);
  EXPECT_EQ(gMenuState.newRank, 20);
  EXPECT_EQ(gMenuState.browserPage, 4);
  EXPECT_EQ(t[0].score, 100);
  EXPECT_EQ(t[20].score, 805);
}

TEST_F(RunRecords, TheRecordKeepsItsFieldsAtTheirOffsets) {
  gHeroState.area = 7;
  gHeroState.floor = 9;
  gHeroState.runTurns = 321;
  gHeroState.deathCause = 218;
  gHeroState.heroLevel = 4;
  gHeroState.heroMaxHp = 44;
  gHeroState.heroSpirit = 3;
  gHeroState.heroMaxSpirit = 9;
  gHeroState.heroMaxFullness = 120;
  for (int i = 0; i < 6; ++i) gFloorState.runStartTime[i] = 2020 + i;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 105;
  gItemState.inventory[1].star = 2;
  gItemState.inventory[1].plus = 3;
  gItemState.inventory[1].abilityCount = 2;
  gItemState.inventory[1].abilities[0] = 105;
  gItemState.inventory[1].abilities[1] = 300;
  gItemState.inventory[1].freeCapacity = 4;
  gItemState.inventory[1].curse = 1;
  gItemState.inventoryCount = 1;
  gItemState.equippedDefenceKind = 105;
  gItemState.equippedDefenceSlotMask = 2;
  gItemState.equippedAttackKind = gItemState.equippedAbilityKind = 0;
  gMenuState.runRecords[3][0].attackKindCode = 999;  // a code left from an older record
  WriteRunRecord(4321);
  EXPECT_EQ(gMenuState.recordsTable, 3);
  int32_t words[70];
  std::memcpy(words, &gMenuState.runRecords[3][0], sizeof words);
  EXPECT_EQ(words[0], 321);
  EXPECT_EQ(words[4 / 4], 9);
  EXPECT_EQ(words[8 / 4], 218);
  EXPECT_EQ(words[12 / 4], 4321);
  EXPECT_EQ(words[16 / 4], 0) << "no attack DISC";
  EXPECT_EQ(words[28 / 4], 2105) << "kind 105 with star mark 2";
  EXPECT_EQ(words[32 / 4], 3);
  EXPECT_EQ(words[36 / 4], 2);
  EXPECT_EQ(words[52 / 4], 7) << "the dungeon stays 7 in table 3";
  EXPECT_EQ(words[56 / 4], 4);
  EXPECT_EQ(words[64 / 4], 9);
  EXPECT_EQ(words[68 / 4], 3);
  EXPECT_EQ(words[76 / 4], 0);
  EXPECT_EQ(words[120 / 4], 105);
  EXPECT_EQ(words[124 / 4], 300);
  EXPECT_GE(words[200 / 4], 2024);
  EXPECT_EQ(words[216 / 4], 4);
  EXPECT_EQ(words[228 / 4], 1);
  EXPECT_EQ(words[252 / 4], 2020);
  EXPECT_EQ(words[272 / 4], 2025);
}

// ---- Result lines --------------------------------------------------------------------

TEST_F(RunRecords, ResultLinesFromTheCauseFileAndTheProgramsTexts) {
  WriteCauseFile();
  const int file = FileRead_open(kCauseNamesFile, 0);
  ASSERT_NE(file, 0);
  struct Case {
    int id;
    bool recording;
    std::string line;
    int killer;  // -1 unchanged
    int resultClass;
  } cases[] = {
      {218, true, FileText(218) + "死亡", 40, 0},
      {5, true, FileText(5) + "死亡", 5, 0},
      {218, false, FileText(218) + "死亡", -1, 0},
      {73, true, FileText(73), 73, 0},
      {279, true, FileText(279), -1, 0},
      {290, true, FileText(290), -1, 0},
      {340, true, "支配人の部屋で死亡", -1, 0},
      {353, true, "罠の矢により死亡", 38, 0},
      {305, true, "ギブアップした", -1, 0},
      {306, true, "ホテルで引退した", -1, 1},
      {301, true, "ホテルの外を踏破した", -1, 2},
      {312, true, "ガルネオの大迷宮制覇", -1, 2},
      {304, true, "死亡", -1, 0},
  };
  for (const Case& c : cases) {
    gMenuState.recordMode = c.recording ? 1 : 0;
    gMenuState.killerEntry = -7;
    EXPECT_EQ(std::string(BuildRunResultLine(file, c.id)), c.line) << c.id;
    EXPECT_EQ(gMenuState.killerEntry, c.killer == -1 ? -7 : c.killer) << c.id;
    EXPECT_EQ(gMenuState.runResultClass, c.resultClass) << c.id;
  }
  // Without the file, or for an id past a short file's end, the cause text
  // is empty: never the one read before.
  BuildRunResultLine(file, 218);
  EXPECT_STREQ(BuildRunResultLine(0, 5), "死亡");
  FileRead_close(file);
  WriteCauseFile(40 * 100 + 17);
  const int shortFile = FileRead_open(kCauseNamesFile, 0);
  ASSERT_NE(shortFile, 0);
  EXPECT_EQ(std::string(BuildRunResultLine(shortFile, 99)), FileText(99) + "死亡");
  EXPECT_STREQ(BuildRunResultLine(shortFile, 100), "死亡");
  EXPECT_STREQ(gMenuState.causeText, "");
  FileRead_close(shortFile);

  // A record of 40 text bytes without its zero: the text ends at byte 39,
  // cut back to the last whole character.
  std::string full;
  for (int i = 0; i < 20; ++i) full += "あ";
  ASSERT_EQ(full.size(), 40u);
  std::vector<uint8_t> bytes(80, 0);
  std::memcpy(&bytes[40], full.data(), 40);
  Unscramble40(&bytes[40]);
  std::ofstream("data/jails.dat", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const int unended = FileRead_open(kCauseNamesFile, 0);
  ASSERT_NE(unended, 0);
  EXPECT_EQ(std::string(BuildRunResultLine(unended, 1)), full.substr(0, 38) + "死亡");
  FileRead_close(unended);
}

TEST_F(RunRecords, EveryEndingAndSpecialCauseHasATextThatFits) {
  for (int id = 300; id <= 356; ++id) {
    const bool ending = (id >= 300 && id <= 303) || (id >= 305 && id <= 326) || id == 330 || id == 331 || id == 334;
    const bool special = id >= 340;
    const char* text = UnscrambleTableText(ScrambledSet::kRunEnd, id);
    EXPECT_EQ(text != nullptr, ending || special) << id;
    if (text != nullptr) {
      EXPECT_GT(std::strlen(text), 0u) << id;
    }
  }
}

// ---- The run's end -------------------------------------------------------------------

TEST_F(RunRecords, TheRunsEndRecordsItAndShowsItsPlace) {
  WriteCauseFile();
  gRunState.saveSlot = 1;
  gHeroState.area = 1;
  gHeroState.floor = 4;
  gHeroState.deathCause = 218;
  gMenuState.deathCausesSeenCount = 1;
  gMenuState.deathCausesSeen[1] = 5;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 600;
  gItemState.inventoryCount = 1;
  // The table's confirm leaves for the hub.
  RunScripted({Idle(), Press(kKeyZ)}, FinishRunAndRecord);
  const RunRecord& r = gMenuState.runRecords[1][1];
  EXPECT_EQ(r.deathCause, 218);
  EXPECT_EQ(r.floor, 4);
  EXPECT_EQ(gHeroState.grudgeKind, 40) << "the killer is remembered";
  EXPECT_EQ(gMenuState.deathCausesSeenCount, 2);
  EXPECT_EQ(gMenuState.deathCausesSeen[2], 218);
  EXPECT_EQ(gHeroState.deathCause, 0);
  EXPECT_EQ(gItemState.inventoryCount, 0) << "the bag is emptied by the run reset";
  EXPECT_EQ(gFloorState.inHub, 1);
  EXPECT_EQ(gMenuState.showFreshRun, 0);
  EXPECT_EQ(gMenuState.newRank, 0);
  EXPECT_EQ(gFrameState.runEnded, 1);
  EXPECT_TRUE(std::filesystem::exists("01.dat")) << "the slot is saved";

  // The same cause again is not listed twice; a full list takes no more; a
  // clear online is recorded as its chat variant.
  gFrameState.runEnded = 0;
  gHeroState.area = 1;
  gHeroState.deathCause = 218;
  RunScripted({Idle(), Press(kKeyZ)}, FinishRunAndRecord);
  EXPECT_EQ(gMenuState.deathCausesSeenCount, 2);
  gFrameState.runEnded = 0;
  gHeroState.area = 1;
  gHeroState.deathCause = 7;
  gMenuState.deathCausesSeenCount = kDeathCauseEntries - 1;
  RunScripted({Idle(), Press(kKeyZ)}, FinishRunAndRecord);
  EXPECT_EQ(gMenuState.deathCausesSeenCount, kDeathCauseEntries - 1);
  gFrameState.runEnded = 0;
  gHeroState.area = 1;
  gHeroState.deathCause = 301;
  gChatState.runWasOnline = 1;
  gFloorState.clearBonus = 50000;
  RunScripted({Idle(), Press(kKeyZ)}, FinishRunAndRecord);
  EXPECT_EQ(gMenuState.runRecords[1][1].deathCause, 318);
}

TEST_F(RunRecords, NoTableOutsideTheTenIsWritten) {
  gHeroState.area = 99;
  gHeroState.deathCause = 306;
  FinishRunAndRecord();
  for (const auto& table : gMenuState.runRecords)
    for (const RunRecord& r : table) EXPECT_EQ(r.score, 0);
  EXPECT_EQ(gRunState.programState, kStateLeavePlay);
  EXPECT_EQ(RecordsTableOfArea(7), 3);
  EXPECT_EQ(RecordsTableOfArea(10), -1);
}

// ---- The table screen ------------------------------------------------------------------

TEST_F(RunRecords, TheFreshRunIsRedAtItsPlaceOrOutOfRank) {
  WriteCauseFile();
  const int file = FileRead_open(kCauseNamesFile, 0);
  gMenuState.recordsTable = 1;
  gMenuState.runRecords[1][1] = Scored(900);
  gMenuState.runRecords[1][1].floor = 6;
  gMenuState.runRecords[1][1].deathCause = 305;
  gMenuState.runRecords[1][2] = Scored(500);
  gMenuState.runRecords[1][2].deathCause = 5;
  gMenuState.showFreshRun = 1;
  gMenuState.newRank = 1;
  gMenuState.browserPage = gMenuState.browserRow = gMenuState.recordsCursor = 1;
  gHeroState.deathCause = 42;
  BlankCanvas();
  DrawHighScoreTable(file);
  EXPECT_EQ(gHeroState.deathCause, 42) << "the lines are built from the records' own ids";
  EXPECT_TRUE(TextAt(130, 5, "ホテルの外", kWhite, gResourceState.fontG18, 18, 1, false));
  EXPECT_TRUE(TextAt(30, 31, "1位", kRed, gResourceState.fontP14, 14, 1, false));
  EXPECT_TRUE(TextAt(70, 31, "6 階", kRed, gResourceState.fontP14, 14, 1, false));
  EXPECT_TRUE(TextAt(30, 47, "ギブアップした", kRed, gResourceState.fontP14, 14, 1, false));
  EXPECT_TRUE(TextAt(30, 62, "2位", kWhite, gResourceState.fontP14, 14, 1, false));
  EXPECT_TRUE(TextAt(30, 78, (FileText(5) + "死亡").c_str(), kGreen, gResourceState.fontP14, 14, 1, false));

  // A run that did not place shows in the last row of page 4 with its own
  // detail pane.
  gMenuState.runRecords[1][0] = Scored(3);
  gMenuState.runRecords[1][0].level = 2;
  gMenuState.runOutOfRank = 1;
  gMenuState.newRank = 20;
  gMenuState.browserPage = 4;
  gMenuState.recordsCursor = 0;
  BlankCanvas();
  DrawHighScoreTable(file);
  EXPECT_TRUE(TextAt(30, 155, "圏外", kRed, gResourceState.fontP14, 14, 1, false));
  EXPECT_TRUE(TextAt(30, 215, "攻撃：なし", kYellow, gResourceState.fontP14, 14, 1, false));
  EXPECT_TRUE(TextAt(30, 266, "レベル：2", kWhite, gResourceState.fontP14, 14, 1, false));
  EXPECT_TRUE(NoneOf(kWhite, 30, 300, 320, 330)) << "no dates for end year 0";
  FileRead_close(file);
}

TEST_F(RunRecords, TheBrowserPagesAndOpensTheDetailViewAndItsDiscWindow) {
  WriteCauseFile();
  gMenuState.recordsTable = 3;
  RunRecord& r = gMenuState.runRecords[3][1];
  r = Scored(900);
  r.abilityKindCode = 1105;  // kind 105, star mark 1
  r.abilityPlus = 2;
  r.abilityAbilityCount = 15;  // a damaged save: held to the ten places
  r.abilityCapacity = 9;
  for (int i = 0; i < 10; ++i) r.abilityAbilities[i] = 100 + i;
  gMenuState.browserPage = gMenuState.browserRow = gMenuState.recordsCursor = 1;
  Script s;
  auto press = [&](int key) { s.insert(s.end(), {Press(key), Idle()}); };
  // Right four times comes back to page 1; left wraps to page 4.
  for (int i = 0; i < 4; ++i) press(kKeyRight);
  press(kKeyLeft);
  press(kKeyRight);
  // Down five times comes back to row 1.
  for (int i = 0; i < 5; ++i) press(kKeyDown);
  // Place 1: the detail view; up wraps to the ability line; its DISC window;
  // cancel it and the view.
  press(kKeyZ);
  press(kKeyUp);
  press(kKeyZ);
  press(kKeyX);
  press(kKeyX);
  // The empty place 2 opens nothing; cancel leaves the table.
  press(kKeyDown);
  press(kKeyZ);
  press(kKeyX);
  int result = 0;
  RunScripted(s, [&] { result = RunRecordsBrowser(0); });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(gMenuState.browserPage, 1);
  EXPECT_EQ(gMenuState.browserRow, 2);
  EXPECT_EQ(gMenuState.recordsCursor, 2);
  EXPECT_EQ(gMenuState.recordDetailLine, 0);
  EXPECT_EQ(gMenuState.recordsMenuOpen, 1) << "the fade out reopens the records menu";
  // The DISC window showed the ability DISC, held to ten tracks.
  EXPECT_EQ(gItemState.descItemKind, 105);
  EXPECT_EQ(gItemState.selItemStar, 1);
  EXPECT_EQ(gItemState.descItemPlus, 2);
  EXPECT_EQ(gItemState.descItemAbilityCount, 10);
  EXPECT_EQ(gItemState.descItemCapacity, 0);
  EXPECT_EQ(DescribedTrackCount(), 10);
  EXPECT_EQ(gItemState.shownAbilities[10], 109);
  EXPECT_EQ(gItemState.descWindowHeight, 18 * 19);
  EXPECT_EQ(ExitCalls(), 0);
}

TEST_F(RunRecords, AClosedWindowEndsTheProgramFromTheTable) {
  WriteCauseFile();
  gMenuState.recordsTable = 1;
  const int file = FileRead_open(kCauseNamesFile, 0);
  KitHeadlessRequestClose();
  EXPECT_EQ(RunRecordsBrowser(file), -1);
  EXPECT_EQ(ExitCalls(), 1);
  // The file was closed with it.
  char byte = 0;
  EXPECT_LT(FileRead_read(&byte, 1, file), 1);
}

}  // namespace
}  // namespace menu_test
