#include "menus/command_menus.h"

#include <cstring>

#include "audio/music.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/stairs.h"
#include "floors/trap_effects.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_commands.h"
#include "hero/hero_state.h"
#include "hero/world_turn.h"
#include "hub/conversations.h"
#include "hub/hub_state.h"
#include "hub/hub_turn_events.h"
#include "items/item_commands.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "menus/collections.h"
#include "menus/menus_state.h"
#include "menus/options_screens.h"
#include "menus/status_screen.h"
#include "render/hud.h"
#include "render/render_state.h"
#include "run/run_state.h"
#include "shell/game_globals.h"  // up: resets the run before the return to the title
#include "shell/program.h"  // up: the give-up entry returns to the title
#include "shell/save_slot.h"  // up: the save and quit entries

namespace {

// The command window's cursor: x by column, y by row.
constexpr int kColumnX[3] = {0, 19, 70};
constexpr int kRowY[3] = {0, 45, 63};
// The system menu's rows: y of row 0 and the distance between rows.
constexpr int kSystemRows = 5;
constexpr int kSystemFirstY = 45;
constexpr int kSystemRowStep = 16;
// The log viewer's bottom box never starts above log entry 31 (its top box
// then shows entries 39 and 40).
constexpr int kHistoryLastA = 31;

constexpr int kGiveUpCause = 305;

bool Confirmed() { return ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu); }

void CloseCommandWindow() {
  gStatusPanelsOpen = 0;
  gCommandMenuOpen = 0;
}

void OpenBagList() {
  gItemListMode = 1;
  gListCursorY = 45;
  gSelItemSlot = 1;
  gSelItemSource = 0;
  gRowY = 45;
  gInventoryWindowOpen = 1;
  RunItemListMenu();
}

void OpenStatusScreen() {
  gConditionListOpen = 1;
  ShowHeroStatus();
}

void OpenSystemMenu() {
  gSystemMenuOpen = 1;
  gSystemMenuRow = 0;
  gMenuCursorX = 19;
  gMenuCursorY = kSystemFirstY;
  RunOtherCommandsMenu();
}

void OpenRecordsMenu() {
  gRecordsMenuRow = 0;
  gRecordsMenuCursorX = 19;
  gRecordsMenuCursorY = 48;
  gRecordsMenuOpen = 1;
  RunRecordsMenu();
}

// Row 4 of the system menu. Returns true when the menu ends.
bool Quit() {
  PlaySoundEffect(212);
  gSystemMenuOpen = 0;
  if (gDungeonFinished == 0) {
    SaveAndQuit();
    return true;
  }
  // A puzzle is never saved: it is given up and the title comes back.
  ResetRunState();
  ReturnToTitle();
  return true;
}

void OpenLogViewer() {
  PlaySoundEffect(212);
  gSystemMenuOpen = 0;
  gRecordsScreen = 6;
  gHistoryLineA = 1;
  gHistoryLineB = 2;
  RunMessageLogViewer();
}

// Runs the chosen system row; true when the system menu ends with it.
bool RunSystemRow() {
  switch (gSystemMenuRow) {
    case 0:
      gMiniMapSwitch = gMiniMapSwitch == 0 ? 1 : 0;
      PlaySoundEffect(212);
      PresentFrames(3);
      return false;
    case 1:
      OpenLogViewer();
      return false;
    case 2:
      PlaySoundEffect(212);
      OpenRecordsMenu();
      return false;
    case 3:
      PlaySoundEffect(212);
      gOptionsMenuOpen = 1;
      return RunOptionsMenu() == 0;
    case 4:
      return Quit();
    default:
      return false;
  }
}

void AskToEmptyBagIntoHole() {
  if (gInventoryCount == 0) {
    PostMessageReplace(1, "足元にジッパーが付いている。");
    return;
  }
  PostMessageReplace(1, "持ち物全てをジッパーに捨てますか？");
  WaitForConfirmKey();
  gMenuCursorX = 19;
  gMenuCursorY = 45;
  gChoiceCursor = 1;
  gChoicePrompt = 1;
  RunYesNoQuestion(99);
}

void ShowItemUnderfootList() {
  gItemListMode = 3;
  gListCursorY = 45;
  gSelItemSlot = 0;
  gInventoryWindowOpen = 1;
  LoadItemUnderfootToWorkSlot();
  RunItemListMenu();
}

// The hero sets off the trap he stands on on purpose: it fires whatever its
// kind (a trap he set himself reports what it is), and the world turn that
// follows does not fire it again. A hero the trap carried off keeps his turn.
void StepOnTrapUnderfoot() {
  gSkipTrapOnce = 1;
  gForceTrapFire = 1;
  StepOnTrap();
  gForceTrapFire = 0;
  if (gHeroCarriedOff != 0) {
    gHeroCarriedOff = 0;
    return;
  }
  gHeroStayed = 1;
  gTurnTaken = 1;
}

void OpenStairsPrompt() {
  gStairsPromptOpen = 1;
  gMenuCursorX = kStairsCursorX;
  gMenuCursorY = kStairsCursorY;
  gStairsChoice = 1;
  TakeStairs();
}

}  // namespace

void OpenWindowAtFirstEntry() {
  gInventoryWindowOpen = 0;
  gMenuCursorX = 19;
  gMenuCursorY = 45;
  gMenuColumn = 1;
  gMenuRow = 1;
  PlaySoundEffect(212);
  WaitForKeysReleased();
}

void RunMainMenu() {
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      CloseCommandWindow();
      return;
    }
    if (ButtonPressed(kButtonCancel)) {
      CloseCommandWindow();
      return;
    }
    if (ButtonPressed(kButtonDown) && gMenuRow == 1) {
      gMenuRow = 2;
      gMenuCursorY = kRowY[2];
      PlaySoundEffect(100);
    }
    if (ButtonPressed(kButtonUp) && gMenuRow == 2) {
      gMenuRow = 1;
      gMenuCursorY = kRowY[1];
      PlaySoundEffect(100);
    }
    if (ButtonPressed(kButtonLeft) && gMenuColumn == 2) {
      gMenuColumn = 1;
      gMenuCursorX = kColumnX[1];
      PlaySoundEffect(100);
    }
    if (ButtonPressed(kButtonRight) && gMenuColumn == 1) {
      gMenuColumn = 2;
      gMenuCursorX = kColumnX[2];
      PlaySoundEffect(100);
    }
    gCommandChoice = static_cast<uint8_t>((gMenuColumn == 2 ? 2 : 0) + (gMenuRow == 2 ? 2 : 1));
    if (!Confirmed()) continue;
    PlaySoundEffect(212);
    CloseCommandWindow();
    switch (gCommandChoice) {
      case 1: OpenBagList(); break;
      case 2: CheckTileUnderHero(); break;
      case 3: OpenStatusScreen(); break;
      default: OpenSystemMenu(); break;
    }
    return;
  }
}

void RunOtherCommandsMenu() {
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gSystemMenuOpen = 0;
      return;
    }
    if (ButtonPressed(kButtonDown)) {
      gSystemMenuRow = static_cast<uint8_t>(gSystemMenuRow >= kSystemRows - 1 ? 0 : gSystemMenuRow + 1);
      gMenuCursorY = kSystemFirstY + kSystemRowStep * gSystemMenuRow;
      PlaySoundEffect(100);
      PresentFrames(3);
      continue;
    }
    if (ButtonPressed(kButtonUp)) {
      gSystemMenuRow = static_cast<uint8_t>(gSystemMenuRow == 0 ? kSystemRows - 1 : gSystemMenuRow - 1);
      gMenuCursorY = kSystemFirstY + kSystemRowStep * gSystemMenuRow;
      PlaySoundEffect(100);
      PresentFrames(3);
      continue;
    }
    if (Confirmed()) {
      if (RunSystemRow()) return;
      continue;
    }
    if (ButtonPressed(kButtonCancel)) {
      gSystemMenuOpen = 0;
      PlaySoundEffect(212);
      return;
    }
  }
}

void CheckTileUnderHero() {
  const int x = gHeroX;
  const int y = gHeroY;
  if (x >= kGridW || y >= kGridH) return;
  const int cell = GridIndex(x, y);
  if (gArea == 0 && x == 15 && y == 21) {
    AskToEmptyBagIntoHole();
  } else if (gArea == 0 && x == 17 && y == 9 && gClearFlags != 0) {
    AskGoToLabyrinthDungeon();
  } else if (gFloorItemGrid[cell] > 0) {
    ShowItemUnderfootList();
  } else if (gTrapGrid[cell] > 0) {
    StepOnTrapUnderfoot();
  } else if (gStairsGrid[cell] >= 1) {
    OpenStairsPrompt();
  } else {
    PostMessageReplace(1, "特に何も無いようだ");
  }
}

void RunMessageLogViewer() {
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gRecordsScreen = 0;
      return;
    }
    if (ButtonPressed(kButtonCancel)) {
      gRecordsScreen = 0;
      gSystemMenuOpen = 1;
      PlaySoundEffect(212);
      return;
    }
    int step = 0;
    if (ButtonPressed(kButtonUp) && gHistoryLineA < kHistoryLastA) {
      step = 2;
    } else if (ButtonPressed(kButtonDown) && gHistoryLineA >= 3) {
      step = -2;
    }
    if (step == 0) continue;
    gHistoryLineA = static_cast<uint8_t>(gHistoryLineA + step);
    gHistoryLineB = static_cast<uint8_t>(gHistoryLineB + step);
    PlaySoundEffect(100);
    PresentFrames(3);
  }
}

void SaveAndQuit() {
  SaveGameSlot();
  std::memset(gMessageLines, 0, sizeof gMessageLines);
  gMessageScroll = 0;
  SetMessageLine(0, "セーブして終了します。");
  gMessageVisible = 1;
  gMessageAge = 0;
  WaitForConfirmKey();
  std::memset(gMessageLines, 0, sizeof gMessageLines);
  gMessageVisible = 0;
  gShellSeams.exitProgram(0);
}

void RunGiveUpConfirmLoop() {
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) return;
    if (gGiveUpStage == 1 && gKeyCounters[kKeyY] == 1) {
      gMessageVisible = 0;
      AskGiveUpConfirmation();
      return;
    }
    if (gGiveUpStage == 2 && gKeyCounters[kKeyAt] == 1) {
      gMessageVisible = 0;
      gHeroHp = 0;
      gDeathCause = kGiveUpCause;
      gGiveUpStage = 3;
      gHeroDead = 1;
      RunHeroDeath();
      return;
    }
    if (ButtonPressed(kButtonCancel)) {
      gMessageVisible = 0;
      gGiveUpStage = 0;
      return;
    }
    // The question stays up until it is answered.
    gMessageVisible = 1;
    gMessageAge = 0;
  }
}

void AskGiveUpConfirmation() {
  std::memcpy(gMessageLines[0], gMessageLines[3], kMessageLineBytes);
  std::memcpy(gMessageLines[1], gMessageLines[4], kMessageLineBytes);
  SetMessageLine(3, "確認のため「＠」キーを押してください");
  SetMessageLine(4, nullptr);
  gMessageVisible = 1;
  gMessageAge = 0;
  AnimateMessageScroll();
  gGiveUpStage = 2;
  RunGiveUpConfirmLoop();
}
