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

// A stat that fails for any reason counts as no file. The path is relative to the working
// directory, so a slot left by an earlier step has to be removed before the absence of a new one
// means anything.
bool FileExists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0;
}

class CommandMenus : public MenuTest {
 protected:
  // The command window as its opener leaves it.
  static void OpenCommandWindow(int column, int row) {
    gMenuState.statusPanelsOpen = 1;
    gMenuState.commandMenuOpen = 1;
    gMenuState.menuColumn = column;
    gMenuState.menuRow = row;
    // Anything but column 1 gets the second column's x, and anything but row 1 the second row's y:
    // column 2, row 1 gives (70, 45). The cursor tests expect these same pixels after a move.
    gMenuState.menuCursorX = column == 1 ? 19 : 70;
    gMenuState.menuCursorY = row == 1 ? 45 : 63;
  }
  // Rows count from 0 here, unlike those of the command window, and stand 16 pixels apart: row 4
  // puts the cursor at 45 + 64 = 109.
  static void OpenSystemMenu(int row) {
    gMenuState.systemMenuOpen = 1;
    gMenuState.systemMenuRow = static_cast<uint8_t>(row);
    gMenuState.menuCursorX = 19;
    gMenuState.menuCursorY = 45 + 16 * row;
  }
};

// Each case opens a new window, sends one arrow and a cancel, then reads what the loop left
// behind. The expected choice is (column - 1) * 2 + row, so column 2, row 2 is choice 4.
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
    // The cases share one fixture, so the sounds of the case before would otherwise be compared
    // too.
    Sounds().clear();
    RunScripted({Press(c.key), Press(kKeyX)}, RunMainMenu);
    EXPECT_EQ(gMenuState.menuColumn, c.toColumn);
    EXPECT_EQ(gMenuState.menuRow, c.toRow);
    EXPECT_EQ(gMenuState.menuCursorX, c.toX);
    EXPECT_EQ(gMenuState.menuCursorY, c.toY);
    EXPECT_EQ(gMenuState.commandChoice, c.choice);
    // The cancel adds no sound here: a move leaves exactly one 100, and a key pressed against an
    // edge leaves the list empty.
    EXPECT_EQ(Sounds(), c.sound ? std::vector<int>{100} : std::vector<int>{});
    // Cancel closes the window and the panels; no turn passes.
    EXPECT_EQ(gMenuState.commandMenuOpen, 0);
    EXPECT_EQ(gMenuState.statusPanelsOpen, 0);
    EXPECT_EQ(gRunState.turnTaken, 0);
  }
}

TEST_F(CommandMenus, EntriesCloseTheWindowAndRunTheirMenus) {
  // Items: the bag list from its first row (here cancelled at once).
  OpenCommandWindow(1, 1);
  gItemState.inventoryCount = 2;
  gItemState.inventory[1].kind = 600;
  gItemState.inventory[2].kind = 601;
  // A stale slot on purpose: the hook below wants slot 1, which shows that opening the list resets
  // the selection.
  gItemState.selItemSlot = 7;
  int listFrames = 0;
  // The list is closed again when the loop returns, so its opening state has to be seen while the
  // loop runs. The hook counts the pumps at which the whole state holds at once. It captures a
  // local by reference and must be removed before that local goes away.
  const int hook = KitAddPumpHook([&] {
    listFrames += gMenuState.inventoryWindowOpen == 1 && gItemState.itemListMode == 1 && gItemState.listCursorY == 45 && gItemState.selItemSlot == 1 &&
                  gItemState.selItemSource == 0 && gMenuState.commandMenuOpen == 0;
  });
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyX)}, RunMainMenu);
  KitRemovePumpHook(hook);
  EXPECT_GE(listFrames, 1);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
  EXPECT_EQ(Sounds(), (std::vector<int>{212, 212}));
  // With nothing carried the list does not open.
  OpenCommandWindow(1, 1);
  gItemState.inventoryCount = 0;
  std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
  // The script is a single confirm, since no window opens that a cancel would have to close.
  RunScripted({Press(kKeyZ)}, RunMainMenu);
  EXPECT_STREQ(gFrameState.messageLines[0], "道具をひとつも持っていないぞ");
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
  // Ground, on a bare cell.
  OpenCommandWindow(1, 2);
  RunScripted({Press(kKeyZ)}, RunMainMenu);
  EXPECT_STREQ(gFrameState.messageLines[0], "特に何も無いようだ");
  EXPECT_EQ(gMenuState.statusPanelsOpen, 0);
  // Settings: the system menu opens on its first row; cancelled there, play
  // comes back (the command window does not).
  OpenCommandWindow(2, 2);
  Sounds().clear();
  // A confirms here just as Z does in the runs above; the X then cancels the system menu.
  RunScripted({Press(kKeyA), Idle(), Press(kKeyX)}, RunMainMenu);
  EXPECT_EQ(gMenuState.systemMenuRow, 0);
  EXPECT_EQ(gMenuState.menuCursorY, 45);
  EXPECT_EQ(gMenuState.systemMenuOpen, 0);
  EXPECT_EQ(gMenuState.commandMenuOpen, 0);
  EXPECT_EQ(Sounds(), (std::vector<int>{212, 212}));
}

// The five rows wrap at both ends, and y follows as 45 + 16 * row, so going up from row 0 lands on
// row 4 at 109.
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
    EXPECT_EQ(gMenuState.systemMenuRow, c.toRow);
    EXPECT_EQ(gMenuState.menuCursorY, c.toY);
    // The move accounts for three flips, with one more on either side of it. An extra redraw
    // anywhere in the loop breaks this count.
    EXPECT_EQ(KitHeadlessFlipCount() - flips, 1 + 3 + 1);
    EXPECT_EQ(Sounds(), (std::vector<int>{100, 212}));
    EXPECT_EQ(gMenuState.systemMenuOpen, 0);
  }
}

TEST_F(CommandMenus, SystemRowsSwitchTheMapAndOpenTheLogViewer) {
  OpenSystemMenu(0);
  // An odd number of presses, since two switches would end where none had been made.
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyZ), Press(kKeyX)}, RunOtherCommandsMenu);
  EXPECT_EQ(gRenderState.miniMapSwitch, 1);  // switched three times
  // The log viewer: it starts on the newest entries and gives the system
  // window back on cancel.
  OpenSystemMenu(1);
  gMenuState.historyLineA = 9;
  Sounds().clear();
  // The first X leaves the viewer and the second the system menu, with an idle frame to keep them
  // apart as two presses. Together with the Z they make the three 212 sounds.
  RunScripted({Press(kKeyZ), Press(kKeyX), Idle(), Press(kKeyX)}, RunOtherCommandsMenu);
  EXPECT_EQ(gMenuState.historyLineA, 1);
  EXPECT_EQ(gMenuState.historyLineB, 2);
  EXPECT_EQ(gMenuState.recordsScreen, 0);
  EXPECT_EQ(Sounds(), (std::vector<int>{212, 212, 212}));
}

TEST_F(CommandMenus, LogViewerStaysWithinItsForty) {
  gMenuState.recordsScreen = 6;
  gMenuState.historyLineA = 1;
  gMenuState.historyLineB = 2;
  Script frames;
  for (int i = 0; i < 20; ++i) frames.insert(frames.end(), {Press(kKeyUp), Idle()});
  frames.push_back(Press(kKeyX));
  Sounds().clear();
  RunScripted(frames, RunMessageLogViewer);
  EXPECT_EQ(gMenuState.historyLineA, 31);
  EXPECT_EQ(gMenuState.historyLineB, 32);
  EXPECT_EQ(Sounds().size(), 15u + 1u);  // 15 scrolls, then the cancel
  // The viewer was called directly, yet its cancel opens the system menu: it hands over by setting
  // this flag, not by returning to a caller that has the menu up.
  EXPECT_EQ(gMenuState.systemMenuOpen, 1);
  frames.clear();
  for (int i = 0; i < 20; ++i) frames.insert(frames.end(), {Press(kKeyDown), Idle()});
  frames.push_back(Press(kKeyX));
  // Closing the viewer clears recordsScreen, so it has to be set again before the second run.
  gMenuState.recordsScreen = 6;
  RunScripted(frames, RunMessageLogViewer);
  EXPECT_EQ(gMenuState.historyLineA, 1);
  EXPECT_EQ(gMenuState.historyLineB, 2);
}

TEST_F(CommandMenus, QuitSavesAndEndsTheProgramOrGivesUpThePuzzle) {
  OpenSystemMenu(4);
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyZ)}, RunOtherCommandsMenu);
  EXPECT_TRUE(FileExists("01.dat"));
  // The exit is counted instead of ending the process, which lets the test go on to the puzzle.
  EXPECT_EQ(ExitCalls(), 1);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  EXPECT_EQ(gMenuState.systemMenuOpen, 0);
  // A puzzle is given up: back to the title, never saved.
  std::remove("01.dat");
  // The saved file and this count are both cleared, or the first half's save and exit would be
  // taken for the puzzle's.
  ExitCalls() = 0;
  // With dungeonFinished at 1 the same row gives up the puzzle; a single press is enough, and the
  // flag is back at 0 afterwards.
  gFloorState.dungeonFinished = 1;
  OpenSystemMenu(4);
  RunScripted({Press(kKeyZ)}, RunOtherCommandsMenu);
  EXPECT_EQ(gRunState.programState, kStateLeavePlay);
  EXPECT_EQ(gFloorState.dungeonFinished, 0);
  EXPECT_FALSE(FileExists("01.dat"));
  EXPECT_EQ(ExitCalls(), 0);
}

// These tests call CheckTileUnderHero directly. Between them they fix its order of precedence: the
// hub's hole before an item, and an item before the stairs.
class GroundCommand : public CommandMenus {
 protected:
  void SetUp() override {
    CommandMenus::SetUp();
    InitItemKindTable();
  }
  // Record, count and grid are written together, because the cell refers to the item by its record
  // number. Record 1 is used every time, so a second call without ClearFloorState would leave the
  // old cell pointing at the moved item.
  static void LayItem(int x, int y, int kind) {
    gFloorState.floorItems[1] = ItemRecord{};
    gFloorState.floorItems[1].kind = kind;
    gFloorState.floorItems[1].x = x;
    gFloorState.floorItems[1].y = y;
    gFloorState.floorItemCount = 1;
    gFloorState.floorItemGrid[GridIndex(x, y)] = 1;
  }
  static void HeroOn(int x, int y) {
    gHeroState.heroX = static_cast<uint8_t>(x);
    gHeroState.heroY = static_cast<uint8_t>(y);
  }
};

TEST_F(GroundCommand, TheHubsDiscardHoleComesBeforeAnItemOnIt) {
  gHeroState.area = 0;
  gFloorState.inHub = 1;
  HeroOn(15, 21);
  LayItem(15, 21, 600);
  // No keys are scripted: with an empty bag the hole gives its message and returns without a
  // question.
  CheckTileUnderHero();
  EXPECT_STREQ(gFrameState.messageLines[0], "足元にジッパーが付いている。");
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
  // Something carried: the question, answered with cancel.
  gItemState.inventoryCount = 1;
  gItemState.inventory[1].kind = 600;
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyX)}, CheckTileUnderHero);
  EXPECT_STREQ(gFrameState.messageLines[0], "持ち物全てをジッパーに捨てますか？");
  EXPECT_EQ(gMenuState.choicePrompt, 0);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
}

TEST_F(GroundCommand, TheLabyrinthEntranceAsksOnceAGoalIsCleared) {
  gHeroState.area = 0;
  gFloorState.inHub = 1;
  HeroOn(17, 9);
  CheckTileUnderHero();
  EXPECT_STREQ(gFrameState.messageLines[0], "特に何も無いようだ");
  gHubState.clearFlags = 1;
  RunScripted({Press(kKeyX)}, CheckTileUnderHero);
  // Just the end of the question is compared, so the destination named in front of it may vary.
  EXPECT_NE(std::strstr(gFrameState.messageLines[0], "へ向かいますか？"), nullptr);
  EXPECT_EQ(gMenuState.choicePrompt, 0);
}

TEST_F(GroundCommand, AnItemOpensItsListAndAStairsCellItsPrompt) {
  LayItem(20, 20, 600);
  gFloorState.stairsGrid[GridIndex(20, 20)] = 1;
  // The list of the item underfoot, here cancelled.
  int openFrames = 0;
  const int hook = KitAddPumpHook([&] { openFrames += gMenuState.inventoryWindowOpen == 1 && gItemState.itemListMode == 3; });
  RunScripted({Idle(), Press(kKeyX)}, CheckTileUnderHero);
  KitRemovePumpHook(hook);
  EXPECT_GE(openFrames, 1);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
  // The item underfoot is handled through slot 0 of the inventory, apart from the carried items,
  // which start at slot 1. The copy is still there after the cancel.
  EXPECT_EQ(gItemState.inventory[0].kind, 600);
  EXPECT_EQ(gMenuState.stairsPromptOpen, 0);
  EXPECT_EQ(gRunState.turnTaken, 0);
  // The stairs alone: the prompt on its first row, here cancelled.
  ClearFloorState();
  // Clearing the floor took the stairs away with the item, so they are laid again.
  gFloorState.stairsGrid[GridIndex(20, 20)] = 1;
  Sounds().clear();
  RunScripted({Press(kKeyX)}, CheckTileUnderHero);
  EXPECT_EQ(gMenuState.menuCursorX, 19);
  EXPECT_EQ(gMenuState.menuCursorY, 45);
  EXPECT_EQ(gFloorState.stairsChoice, 1);
  EXPECT_EQ(gMenuState.stairsPromptOpen, 0);
  EXPECT_EQ(Sounds(), std::vector<int>{212});
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(GroundCommand, ATrapFiresEvenWhenTheHeroSetItAndTakesTheTurn) {
  InitMonsterKinds();
  InitTrapKindTable();
  gFloorState.trapCount = 1;
  gFloorState.traps[1] = TrapRecord{84, 20, 20, 0, 0, 1, {}, 0};
  gFloorState.trapGrid[GridIndex(20, 20)] = 1;
  LayItem(30, 30, 600);  // elsewhere
  KitScriptRand({3, 2});  // fires; stays
  CheckTileUnderHero();
  // Both scripted draws must be consumed; one left over would mean that a roll was skipped.
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(gFloorState.traps[1].revealed, 1);
  EXPECT_STREQ(gFrameState.messageLines[1], "『ザクッ』と書いてあるぞ。");
  EXPECT_EQ(gHeroState.skipTrapOnce, 1);  // the world turn does not fire it again
  EXPECT_EQ(gFloorState.forceTrapFire, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroStayed, 1);
}

class GiveUp : public CommandMenus {
 protected:
  void SetUp() override {
    CommandMenus::SetUp();
    SetMessageLine(0, "今回の冒険を諦めますか？");
    SetMessageLine(1, "諦めるならば「Y」キーを押してください");
    SetMessageLine(3, "older line 3");
    SetMessageLine(4, "older line 4");
    gFrameState.messageVisible = 1;
    gMenuState.giveUpStage = 1;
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
  EXPECT_EQ(gMenuState.runRecords[1][1].deathCause, 305);
  // The whole log is searched, as the line's place in it is not part of the rule.
  bool told = false;
  for (const auto& line : gFrameState.messageLog) told |= std::strcmp(line, "ｶﾞﾙﾈｵは考えるのをやめた。") == 0;
  EXPECT_TRUE(told);
  EXPECT_EQ(gFrameState.runEnded, 1);
  EXPECT_EQ(gMenuState.giveUpStage, 0);
  EXPECT_EQ(gHeroState.heroDead, 0);
  EXPECT_EQ(gHeroState.area, 0);
}

TEST_F(GiveUp, CancelInEitherStageLeavesTheHeroAlive) {
  RunScripted({Press(kKeyX)}, RunGiveUpConfirmLoop);
  EXPECT_EQ(gMenuState.giveUpStage, 0);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  // The first cancel cleared the stage, so the second run has to be put back to stage 1.
  gMenuState.giveUpStage = 1;
  RunScripted({Press(kKeyY), Idle(), Press(kKeyX)}, RunGiveUpConfirmLoop);
  // The second stage moved the older pair up and asked for the at-sign.
  EXPECT_STREQ(gFrameState.messageLines[0], "older line 3");
  EXPECT_STREQ(gFrameState.messageLines[3], "確認のため「＠」キーを押してください");
  EXPECT_STREQ(gFrameState.messageLines[4], "");
  EXPECT_EQ(gMenuState.giveUpStage, 0);
  EXPECT_EQ(gHeroState.heroHp, 50);
  EXPECT_EQ(gHeroState.heroDead, 0);
  EXPECT_EQ(gHeroState.deathCause, 0);
}

}  // namespace
}  // namespace menu_test
