// The command window, the system menu, the ground command, the log viewer,
// save and quit and the give-up confirmation, driven by scripted keys.
#include <sys/stat.h>

#include "catalogues/monster_kinds.h"
#include "floors/stairs.h"
#include "floors/trap_effects.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "items/item_commands.h"
#include "kit/platform.h"
#include "menus/command_menus.h"
#include "menus/run_records.h"
#include "run/run_state.h"
#include "support/fight_world.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

bool FileExists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

class CommandMenus : public MenuTest {
 protected:
  // The command window as its opener leaves it.
  static void OpenCommandWindow(int column, int row) {
    gStatusPanelsOpen = 1;
    gCommandMenuOpen = 1;
    gMenuColumn = column;
    gMenuRow = row;
    gMenuCursorX = column == 1 ? 19 : 70;
    gMenuCursorY = row == 1 ? 45 : 63;
  }
  static void OpenSystemMenu(int row) {
    gSystemMenuOpen = 1;
    gSystemMenuRow = static_cast<uint8_t>(row);
    gMenuCursorX = 19;
    gMenuCursorY = 45 + 16 * row;
  }
};

TEST_F(CommandMenus, CommandCursorMovesWithoutWrapAndSilentlyAtTheEdges) {
  struct Case {
    int column, row, key;
    int toColumn, toRow, toX, toY;
    bool sound;
    int choice;
  } cases[] = {
      {1, 1, kKeyDown, 1, 2, 19, 63, true, 2},   {1, 2, kKeyDown, 1, 2, 19, 63, false, 2},
      {1, 2, kKeyUp, 1, 1, 19, 45, true, 1},     {1, 1, kKeyUp, 1, 1, 19, 45, false, 1},
      {1, 1, kKeyRight, 2, 1, 70, 45, true, 3},  {2, 1, kKeyRight, 2, 1, 70, 45, false, 3},
      {2, 2, kKeyLeft, 1, 2, 19, 63, true, 2},   {1, 2, kKeyLeft, 1, 2, 19, 63, false, 2},
      {2, 1, kKeyDown, 2, 2, 70, 63, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row) + " key " + std::to_string(c.key));
    OpenCommandWindow(c.column, c.row);
    Sounds().clear();
    RunScripted({Press(c.key), Press(kKeyX)}, RunMainMenu);
    EXPECT_EQ(gMenuColumn, c.toColumn);
    EXPECT_EQ(gMenuRow, c.toRow);
    EXPECT_EQ(gMenuCursorX, c.toX);
    EXPECT_EQ(gMenuCursorY, c.toY);
    EXPECT_EQ(gCommandChoice, c.choice);
    EXPECT_EQ(Sounds(), c.sound ? std::vector<int>{100} : std::vector<int>{});
    // Cancel closes the window and the panels; no turn passes.
    EXPECT_EQ(gCommandMenuOpen, 0);
    EXPECT_EQ(gStatusPanelsOpen, 0);
    EXPECT_EQ(gTurnTaken, 0);
  }
}

TEST_F(CommandMenus, EntriesCloseTheWindowAndRunTheirMenus) {
  // Items: the bag list from its first row (here cancelled at once).
  OpenCommandWindow(1, 1);
  gInventoryCount = 2;
  gInventory[1].kind = 600;
  gInventory[2].kind = 601;
  gSelItemSlot = 7;
  int listFrames = 0;
  const int hook = KitAddPumpHook([&] {
    listFrames += gInventoryWindowOpen == 1 && gItemListMode == 1 && gListCursorY == 45 && gSelItemSlot == 1 &&
                  gSelItemSource == 0 && gCommandMenuOpen == 0;
  });
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyX)}, RunMainMenu);
  KitRemovePumpHook(hook);
  EXPECT_GE(listFrames, 1);
  EXPECT_EQ(gInventoryWindowOpen, 0);
  EXPECT_EQ(Sounds(), (std::vector<int>{212, 212}));
  // With nothing carried the list does not open.
  OpenCommandWindow(1, 1);
  gInventoryCount = 0;
  std::memset(gInventory, 0, sizeof gInventory);
  RunScripted({Press(kKeyZ)}, RunMainMenu);
  EXPECT_STREQ(gMessageLines[0], "道具をひとつも持っていないぞ");
  EXPECT_EQ(gInventoryWindowOpen, 0);
  // Ground, on a bare cell.
  OpenCommandWindow(1, 2);
  RunScripted({Press(kKeyZ)}, RunMainMenu);
  EXPECT_STREQ(gMessageLines[0], "特に何も無いようだ");
  EXPECT_EQ(gStatusPanelsOpen, 0);
  // Settings: the system menu opens on its first row; cancelled there, play
  // comes back (the command window does not).
  OpenCommandWindow(2, 2);
  Sounds().clear();
  RunScripted({Press(kKeyA), Idle(), Press(kKeyX)}, RunMainMenu);
  EXPECT_EQ(gSystemMenuRow, 0);
  EXPECT_EQ(gMenuCursorY, 45);
  EXPECT_EQ(gSystemMenuOpen, 0);
  EXPECT_EQ(gCommandMenuOpen, 0);
  EXPECT_EQ(Sounds(), (std::vector<int>{212, 212}));
}

TEST_F(CommandMenus, SystemMenuWrapsAndPresentsThreeFramesAMove) {
  struct Case {
    int row, key, toRow, toY;
  } cases[] = {{0, kKeyUp, 4, 109}, {4, kKeyDown, 0, 45}, {2, kKeyDown, 3, 93}, {2, kKeyUp, 1, 61}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    OpenSystemMenu(c.row);
    Sounds().clear();
    const int flips = KitHeadlessFlipCount();
    RunScripted({Press(c.key), Press(kKeyX)}, RunOtherCommandsMenu);
    EXPECT_EQ(gSystemMenuRow, c.toRow);
    EXPECT_EQ(gMenuCursorY, c.toY);
    EXPECT_EQ(KitHeadlessFlipCount() - flips, 1 + 3 + 1);
    EXPECT_EQ(Sounds(), (std::vector<int>{100, 212}));
    EXPECT_EQ(gSystemMenuOpen, 0);
  }
}

TEST_F(CommandMenus, SystemRowsSwitchTheMapAndOpenTheLogViewer) {
  OpenSystemMenu(0);
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyZ), Press(kKeyX)}, RunOtherCommandsMenu);
  EXPECT_EQ(gMiniMapSwitch, 1);  // switched three times
  // The log viewer: it starts on the newest entries and gives the system
  // window back on cancel.
  OpenSystemMenu(1);
  gHistoryLineA = 9;
  Sounds().clear();
  RunScripted({Press(kKeyZ), Press(kKeyX), Idle(), Press(kKeyX)}, RunOtherCommandsMenu);
  EXPECT_EQ(gHistoryLineA, 1);
  EXPECT_EQ(gHistoryLineB, 2);
  EXPECT_EQ(gRecordsScreen, 0);
  EXPECT_EQ(Sounds(), (std::vector<int>{212, 212, 212}));
}

TEST_F(CommandMenus, LogViewerStaysWithinItsForty) {
  gRecordsScreen = 6;
  gHistoryLineA = 1;
  gHistoryLineB = 2;
  Script frames;
  for (int i = 0; i < 20; ++i) frames.insert(frames.end(), {Press(kKeyUp), Idle()});
  frames.push_back(Press(kKeyX));
  Sounds().clear();
  RunScripted(frames, RunMessageLogViewer);
  EXPECT_EQ(gHistoryLineA, 31);
  EXPECT_EQ(gHistoryLineB, 32);
  EXPECT_EQ(Sounds().size(), 15u + 1u);  // 15 scrolls, then the cancel
  EXPECT_EQ(gSystemMenuOpen, 1);
  frames.clear();
  for (int i = 0; i < 20; ++i) frames.insert(frames.end(), {Press(kKeyDown), Idle()});
  frames.push_back(Press(kKeyX));
  gRecordsScreen = 6;
  RunScripted(frames, RunMessageLogViewer);
  EXPECT_EQ(gHistoryLineA, 1);
  EXPECT_EQ(gHistoryLineB, 2);
}

TEST_F(CommandMenus, QuitSavesAndEndsTheProgramOrGivesUpThePuzzle) {
  OpenSystemMenu(4);
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyZ)}, RunOtherCommandsMenu);
  EXPECT_TRUE(FileExists("01.dat"));
  EXPECT_EQ(ExitCalls(), 1);
  EXPECT_EQ(gMessageVisible, 0);
  EXPECT_EQ(gSystemMenuOpen, 0);
  // A puzzle is given up: back to the title, never saved.
  std::remove("01.dat");
  ExitCalls() = 0;
  gDungeonFinished = 1;
  OpenSystemMenu(4);
  RunScripted({Press(kKeyZ)}, RunOtherCommandsMenu);
  EXPECT_EQ(gProgramState, kStateLeavePlay);
  EXPECT_EQ(gDungeonFinished, 0);
  EXPECT_FALSE(FileExists("01.dat"));
  EXPECT_EQ(ExitCalls(), 0);
}

class GroundCommand : public CommandMenus {
 protected:
  void SetUp() override {
    CommandMenus::SetUp();
    InitItemKindTable();
  }
  static void LayItem(int x, int y, int kind) {
    gFloorItems[1] = ItemRecord{};
    gFloorItems[1].kind = kind;
    gFloorItems[1].x = x;
    gFloorItems[1].y = y;
    gFloorItemCount = 1;
    gFloorItemGrid[GridIndex(x, y)] = 1;
  }
  static void HeroOn(int x, int y) {
    gHeroX = static_cast<uint8_t>(x);
    gHeroY = static_cast<uint8_t>(y);
  }
};

TEST_F(GroundCommand, TheHubsDiscardHoleComesBeforeAnItemOnIt) {
  gArea = 0;
  gInHub = 1;
  HeroOn(15, 21);
  LayItem(15, 21, 600);
  CheckTileUnderHero();
  EXPECT_STREQ(gMessageLines[0], "足元にジッパーが付いている。");
  EXPECT_EQ(gInventoryWindowOpen, 0);
  // Something carried: the question, answered with cancel.
  gInventoryCount = 1;
  gInventory[1].kind = 600;
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyX)}, CheckTileUnderHero);
  EXPECT_STREQ(gMessageLines[0], "持ち物全てをジッパーに捨てますか？");
  EXPECT_EQ(gChoicePrompt, 0);
  EXPECT_EQ(gMessageVisible, 0);
  EXPECT_EQ(gInventoryCount, 1);
  EXPECT_EQ(gInventoryWindowOpen, 0);
}

TEST_F(GroundCommand, TheLabyrinthEntranceAsksOnceAGoalIsCleared) {
  gArea = 0;
  gInHub = 1;
  HeroOn(17, 9);
  CheckTileUnderHero();
  EXPECT_STREQ(gMessageLines[0], "特に何も無いようだ");
  gClearFlags = 1;
  RunScripted({Press(kKeyX)}, CheckTileUnderHero);
  EXPECT_NE(std::strstr(gMessageLines[0], "へ向かいますか？"), nullptr);
  EXPECT_EQ(gChoicePrompt, 0);
}

TEST_F(GroundCommand, AnItemOpensItsListAndAStairsCellItsPrompt) {
  LayItem(20, 20, 600);
  gStairsGrid[GridIndex(20, 20)] = 1;
  // The list of the item underfoot, here cancelled.
  int openFrames = 0;
  const int hook = KitAddPumpHook([&] { openFrames += gInventoryWindowOpen == 1 && gItemListMode == 3; });
  RunScripted({Idle(), Press(kKeyX)}, CheckTileUnderHero);
  KitRemovePumpHook(hook);
  EXPECT_GE(openFrames, 1);
  EXPECT_EQ(gInventoryWindowOpen, 0);
  EXPECT_EQ(gInventory[0].kind, 600);
  EXPECT_EQ(gStairsPromptOpen, 0);
  EXPECT_EQ(gTurnTaken, 0);
  // The stairs alone: the prompt on its first row, here cancelled.
  ClearFloorState();
  gStairsGrid[GridIndex(20, 20)] = 1;
  Sounds().clear();
  RunScripted({Press(kKeyX)}, CheckTileUnderHero);
  EXPECT_EQ(gMenuCursorX, 19);
  EXPECT_EQ(gMenuCursorY, 45);
  EXPECT_EQ(gStairsChoice, 1);
  EXPECT_EQ(gStairsPromptOpen, 0);
  EXPECT_EQ(Sounds(), std::vector<int>{212});
  EXPECT_EQ(gTurnTaken, 0);
}

TEST_F(GroundCommand, ATrapFiresEvenWhenTheHeroSetItAndTakesTheTurn) {
  InitMonsterKinds();
  InitTrapKindTable();
  gTrapCount = 1;
  gTraps[1] = TrapRecord{84, 20, 20, 0, 0, 1, {}, 0};
  gTrapGrid[GridIndex(20, 20)] = 1;
  LayItem(30, 30, 600);  // elsewhere
  KitScriptRand({3, 2});  // fires; stays
  CheckTileUnderHero();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(gTraps[1].revealed, 1);
  EXPECT_STREQ(gMessageLines[1], "『ザクッ』と書いてあるぞ。");
  EXPECT_EQ(gSkipTrapOnce, 1);  // the world turn does not fire it again
  EXPECT_EQ(gForceTrapFire, 0);
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gHeroStayed, 1);
}

class GiveUp : public CommandMenus {
 protected:
  void SetUp() override {
    CommandMenus::SetUp();
    SetMessageLine(0, "今回の冒険を諦めますか？");
    SetMessageLine(1, "諦めるならば「Y」キーを押してください");
    SetMessageLine(3, "older line 3");
    SetMessageLine(4, "older line 4");
    gMessageVisible = 1;
    gGiveUpStage = 1;
  }
};

TEST_F(GiveUp, YThenTheAtSignGivesUpTheRun) {
  // The at-sign out of turn, then Y; Y again in the second stage does
  // nothing, the at-sign confirms.
  // After the at-sign, the game over's confirm and the records screen's.
  RunScripted({Press(kKeyAt), Idle(), Press(kKeyY), Idle(), Press(kKeyY), Idle(), Press(kKeyAt), Idle(),
               Press(kKeyZ), Idle(), Press(kKeyZ)},
              RunGiveUpConfirmLoop);
  // The run was given up and recorded; the loops unwound on the new run.
  EXPECT_EQ(gRunRecords[1][1].deathCause, 305);
  bool told = false;
  for (const auto& line : gMessageLog) told |= std::strcmp(line, "ｶﾞﾙﾈｵは考えるのをやめた。") == 0;
  EXPECT_TRUE(told);
  EXPECT_EQ(gRunEnded, 1);
  EXPECT_EQ(gGiveUpStage, 0);
  EXPECT_EQ(gHeroDead, 0);
  EXPECT_EQ(gArea, 0);
}

TEST_F(GiveUp, CancelInEitherStageLeavesTheHeroAlive) {
  RunScripted({Press(kKeyX)}, RunGiveUpConfirmLoop);
  EXPECT_EQ(gGiveUpStage, 0);
  EXPECT_EQ(gMessageVisible, 0);
  gGiveUpStage = 1;
  RunScripted({Press(kKeyY), Idle(), Press(kKeyX)}, RunGiveUpConfirmLoop);
  // The second stage moved the older pair up and asked for the at-sign.
  EXPECT_STREQ(gMessageLines[0], "older line 3");
  EXPECT_STREQ(gMessageLines[3], "確認のため「＠」キーを押してください");
  EXPECT_STREQ(gMessageLines[4], "");
  EXPECT_EQ(gGiveUpStage, 0);
  EXPECT_EQ(gHeroHp, 50);
  EXPECT_EQ(gHeroDead, 0);
  EXPECT_EQ(gDeathCause, 0);
}

}  // namespace
}  // namespace menu_test
