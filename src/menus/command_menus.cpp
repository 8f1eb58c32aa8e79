/*
 * Runs the command window and the screens reached from it as blocking loops: each pass presents a
 * frame, pumps it, then reads the buttons. Openers set the open flag, row and cursor in gMenuState
 * before they call a loop, because the loops take these values as given. The command window closes
 * before its choice starts and does not come back afterwards, while the system menu keeps looping
 * as long as its rows return false. A nonzero result from PumpModalFrame ends the running loop at
 * once. The save-and-quit message and the two-key give-up dialogue write straight into the shared
 * message lines.
 */
#include "menus/command_menus.h"

#include <cstring>

#include "audio/music.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/stairs.h"
#include "floors/trap_effects.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_commands.h"
#include "hero/hero_state.h"
#include "hub/conversations.h"
#include "run/hub_state.h"
#include "hub/hub_turn_events.h"
#include "hub/room_spots.h"
#include "items/item_commands.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "menus/collections.h"
#include "stage/menus_state.h"
#include "menus/options_screens.h"
#include "menus/status_screen.h"
#include "render/hud.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "run/run_services.h"

namespace {

// The command window's cursor: x by column, y by row.
constexpr int kColumnX[3] = {0, 19, 70};
// Rows and columns count from 1, so entry 0 only pads the table: row 2 reads 63.
constexpr int kRowY[3] = {0, 45, 63};
// The system menu's rows: y of row 0 and the distance between rows.
constexpr int kSystemRows = 5;
constexpr int kSystemFirstY = 45;
// Row r sits at 45 + 16 * r, which puts the last row, 4, at y 109.
constexpr int kSystemRowStep = 16;
// The log viewer's bottom box never starts above log entry 31 (its top box
// then shows entries 39 and 40).
constexpr int kHistoryLastA = 31;

constexpr int kGiveUpCause = 305;

bool Confirmed() { return ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu); }

void CloseCommandWindow() {
  gMenuState.statusPanelsOpen = 0;
  gMenuState.commandMenuOpen = 0;
}

// Mode 1 starts on slot 1 with source 0; the list for the item underfoot uses mode 3 and slot 0
// instead.
void OpenBagList() {
  gItemState.itemListMode = 1;
  gItemState.listCursorY = 45;
  gItemState.selItemSlot = 1;
  gItemState.selItemSource = 0;
  gMenuState.rowY = 45;
  gMenuState.inventoryWindowOpen = 1;
  RunItemListMenu();
}

void OpenStatusScreen() {
  gMenuState.conditionListOpen = 1;
  ShowHeroStatus();
}

// The cursor fields are shared with the command window, which leaves them at x 70, y 63 when this
// entry is chosen, so both are set again here.
void OpenSystemMenu() {
  gMenuState.systemMenuOpen = 1;
  gMenuState.systemMenuRow = 0;
  gMenuState.menuCursorX = 19;
  gMenuState.menuCursorY = kSystemFirstY;
  RunOtherCommandsMenu();
}

void OpenRecordsMenu() {
  gMenuState.recordsMenuRow = 0;
  gMenuState.recordsMenuCursorX = 19;
  gMenuState.recordsMenuCursorY = 48;
  gMenuState.recordsMenuOpen = 1;
  RunRecordsMenu();
}

// Row 4 of the system menu. Returns true when the menu ends.
bool Quit() {
  PlaySoundEffect(212);
  gMenuState.systemMenuOpen = 0;
  // SaveAndQuit asks the program to exit; should control still come back, true makes the system
  // menu's loop end too.
  if (gFloorState.dungeonFinished == 0) {
    SaveAndQuit();
    return true;
  }
  // A puzzle is never saved: it is given up and the title comes back.
  gRunServices.resetRunState();
  gRunServices.returnToTitle();
  return true;
}

// The two line numbers are a neighbouring pair, 1 and 2 at the start, and the viewer moves them
// together. Cancelling there sets systemMenuOpen again, and systemMenuRow is untouched, so the
// player returns to row 1.
void OpenLogViewer() {
  PlaySoundEffect(212);
  gMenuState.systemMenuOpen = 0;
  gMenuState.recordsScreen = 6;
  gMenuState.historyLineA = 1;
  gMenuState.historyLineB = 2;
  RunMessageLogViewer();
}

// Runs the chosen system row; true when the system menu ends with it.
bool RunSystemRow() {
  switch (gMenuState.systemMenuRow) {
    case 0:
      gRenderState.miniMapSwitch = gRenderState.miniMapSwitch == 0 ? 1 : 0;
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
      gMenuState.optionsMenuOpen = 1;
      // A result of 0 from the options ends the system menu as well; any other value returns to
      // its rows.
      return RunOptionsMenu() == 0;
    case 4:
      return Quit();
    default:
      return false;
  }
}

// An empty bag gets a plain message and no question. Otherwise the question is posted and must be
// confirmed before the yes/no choice opens.
void AskToEmptyBagIntoHole() {
  if (gItemState.inventoryCount == 0) {
    PostMessageReplace(1, "足元にジッパーが付いている。");
    return;
  }
  PostMessageReplace(1, "持ち物全てをジッパーに捨てますか？");
  WaitForConfirmKey();
  AskYesNo(99);
}

void ShowItemUnderfootList() {
  gItemState.itemListMode = 3;
  gItemState.listCursorY = 45;
  gItemState.selItemSlot = 0;
  gMenuState.inventoryWindowOpen = 1;
  // The item has to be loaded before the list loop starts, since the loop runs until the list is
  // done.
  LoadItemUnderfootToWorkSlot();
  RunItemListMenu();
}

// The hero sets off the trap he stands on on purpose: it fires whatever its
// kind (a trap he set himself reports what it is), and the world turn that
// follows does not fire it again. A hero the trap carried off keeps his turn.
void StepOnTrapUnderfoot() {
  gHeroState.skipTrapOnce = 1;
  gFloorState.forceTrapFire = 1;
  StepOnTrap();
  // The force flag covers this one call only, so traps met later follow their normal rules.
  gFloorState.forceTrapFire = 0;
  if (gFloorState.heroCarriedOff != 0) {
    // Cleared once read, so that the next trap set off this way is not mistaken for one that
    // carried him off.
    gFloorState.heroCarriedOff = 0;
    return;
  }
  gHeroState.heroStayed = 1;
  gRunState.turnTaken = 1;
}

void OpenStairsPrompt() {
  gMenuState.stairsPromptOpen = 1;
  gMenuState.menuCursorX = kStairsCursorX;
  gMenuState.menuCursorY = kStairsCursorY;
  gFloorState.stairsChoice = 1;
  TakeStairs();
}

}  // namespace

// Puts column, row and cursor on the first entry, the state RunMainMenu expects, but does not
// start that loop. Waiting for the keys to be released keeps the press that led here from also
// choosing an entry.
void OpenWindowAtFirstEntry() {
  gMenuState.inventoryWindowOpen = 0;
  gMenuState.menuCursorX = 19;
  gMenuState.menuCursorY = 45;
  gMenuState.menuColumn = 1;
  gMenuState.menuRow = 1;
  PlaySoundEffect(212);
  WaitForKeysReleased();
}

// The four entries form a two by two grid without wrapping: a direction counts only when there is
// a neighbour on that side. The direction tests are independent, so one frame can change both row
// and column.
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
    if (ButtonPressed(kButtonDown) && gMenuState.menuRow == 1) {
      gMenuState.menuRow = 2;
      gMenuState.menuCursorY = kRowY[2];
      PlaySoundEffect(100);
    }
    if (ButtonPressed(kButtonUp) && gMenuState.menuRow == 2) {
      gMenuState.menuRow = 1;
      gMenuState.menuCursorY = kRowY[1];
      PlaySoundEffect(100);
    }
    if (ButtonPressed(kButtonLeft) && gMenuState.menuColumn == 2) {
      gMenuState.menuColumn = 1;
      gMenuState.menuCursorX = kColumnX[1];
      PlaySoundEffect(100);
    }
    if (ButtonPressed(kButtonRight) && gMenuState.menuColumn == 1) {
      gMenuState.menuColumn = 2;
      gMenuState.menuCursorX = kColumnX[2];
      PlaySoundEffect(100);
    }
    // Numbers the entries down the columns: column 1, row 2 gives 0 + 2 = 2 (the tile underfoot),
    // and column 2, row 1 gives 2 + 1 = 3 (status). It is refreshed on every pass that gets this
    // far, not just on confirm.
    gMenuState.commandChoice = static_cast<uint8_t>((gMenuState.menuColumn == 2 ? 2 : 0) + (gMenuState.menuRow == 2 ? 2 : 1));
    if (!Confirmed()) continue;
    PlaySoundEffect(212);
    CloseCommandWindow();
    switch (gMenuState.commandChoice) {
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
      gMenuState.systemMenuOpen = 0;
      return;
    }
    if (ButtonPressed(kButtonDown)) {
      // Rows wrap: down from row 4 goes to 0, and up from row 0 goes to 4.
      gMenuState.systemMenuRow = static_cast<uint8_t>(gMenuState.systemMenuRow >= kSystemRows - 1 ? 0 : gMenuState.systemMenuRow + 1);
      gMenuState.menuCursorY = kSystemFirstY + kSystemRowStep * gMenuState.systemMenuRow;
      PlaySoundEffect(100);
      PresentFrames(3);
      continue;
    }
    if (ButtonPressed(kButtonUp)) {
      gMenuState.systemMenuRow = static_cast<uint8_t>(gMenuState.systemMenuRow == 0 ? kSystemRows - 1 : gMenuState.systemMenuRow - 1);
      gMenuState.menuCursorY = kSystemFirstY + kSystemRowStep * gMenuState.systemMenuRow;
      PlaySoundEffect(100);
      PresentFrames(3);
      continue;
    }
    if (Confirmed()) {
      // The menu flag is not cleared on this path; Quit has already done so itself.
      if (RunSystemRow()) return;
      continue;
    }
    if (ButtonPressed(kButtonCancel)) {
      gMenuState.systemMenuOpen = 0;
      PlaySoundEffect(212);
      return;
    }
  }
}

// The first match wins. The two fixed spots of area 0 come before the grids, and an item hides a
// trap or stairs on the same cell. The spot at 17, 9 counts only while clearFlags is nonzero;
// otherwise that cell is checked like any other.
void CheckTileUnderHero() {
  const int x = gHeroState.heroX;
  const int y = gHeroState.heroY;
  // Must come before the grid lookups, which index by the cell computed from these coordinates.
  if (x >= kGridW || y >= kGridH) return;
  const int cell = GridIndex(x, y);
  if (gHeroState.area == 0 && x == 15 && y == 21) {
    AskToEmptyBagIntoHole();
  } else if (gHeroState.area == 0 && x == 17 && y == 9 && gHubState.clearFlags != 0) {
    AskGoToLabyrinthDungeon();
  } else if (gFloorState.floorItemGrid[cell] > 0) {
    ShowItemUnderfootList();
  } else if (gFloorState.trapGrid[cell] > 0) {
    StepOnTrapUnderfoot();
  } else if (gFloorState.stairsGrid[cell] >= 1) {
    OpenStairsPrompt();
  } else {
    PostMessageReplace(1, "特に何も無いようだ");
  }
}

// Up raises the entry numbers and down lowers them, two at a time. Starting from 1 the first stays
// odd, running 1, 3, up to 31, and the second is always one more.
void RunMessageLogViewer() {
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gMenuState.recordsScreen = 0;
      return;
    }
    if (ButtonPressed(kButtonCancel)) {
      gMenuState.recordsScreen = 0;
      gMenuState.systemMenuOpen = 1;
      PlaySoundEffect(212);
      return;
    }
    int step = 0;
    if (ButtonPressed(kButtonUp) && gMenuState.historyLineA < kHistoryLastA) {
      step = 2;
    } else if (ButtonPressed(kButtonDown) && gMenuState.historyLineA >= 3) {
      step = -2;
    }
    if (step == 0) continue;
    gMenuState.historyLineA = static_cast<uint8_t>(gMenuState.historyLineA + step);
    gMenuState.historyLineB = static_cast<uint8_t>(gMenuState.historyLineB + step);
    PlaySoundEffect(100);
    PresentFrames(3);
  }
}

void SaveAndQuit() {
  // The save is made before the message appears, so it does not depend on the player's key press.
  gRunServices.saveGameSlot();
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  gFrameState.messageScroll = 0;
  SetMessageLine(0, "セーブして終了します。");
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
  WaitForConfirmKey();
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  gFrameState.messageVisible = 0;
  gShellSeams.exitProgram(0);
}

// giveUpStage selects the awaited key: 1 waits for Y, 2 for @. Cancel sets it to 0, and a
// completed give-up sets it to 3.
void RunGiveUpConfirmLoop() {
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) return;
    if (gMenuState.giveUpStage == 1 && gFrameState.keyCounters[kKeyY] == 1) {
      gFrameState.messageVisible = 0;
      AskGiveUpConfirmation();
      return;
    }
    if (gMenuState.giveUpStage == 2 && gFrameState.keyCounters[kKeyAt] == 1) {
      gFrameState.messageVisible = 0;
      // Health, cause and the dead flag are all set before RunHeroDeath, so the death sequence
      // starts with the give-up already recorded.
      gHeroState.heroHp = 0;
      gHeroState.deathCause = kGiveUpCause;
      gMenuState.giveUpStage = 3;
      gHeroState.heroDead = 1;
      RunHeroDeath();
      return;
    }
    if (ButtonPressed(kButtonCancel)) {
      gFrameState.messageVisible = 0;
      gMenuState.giveUpStage = 0;
      return;
    }
    // The question stays up until it is answered.
    gFrameState.messageVisible = 1;
    // Resetting the age on every pass keeps the message from growing old while the player decides.
    gFrameState.messageAge = 0;
  }
}

void AskGiveUpConfirmation() {
  std::memcpy(gFrameState.messageLines[0], gFrameState.messageLines[3], kMessageLineBytes);
  std::memcpy(gFrameState.messageLines[1], gFrameState.messageLines[4], kMessageLineBytes);
  SetMessageLine(3, "確認のため「＠」キーを押してください");
  SetMessageLine(4, nullptr);
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
  AnimateMessageScroll();
  // Must be 2 before the loop is entered again, or Y would bring up this prompt once more. The
  // outer loop returns right after this call, so the nesting goes no deeper.
  gMenuState.giveUpStage = 2;
  RunGiveUpConfirmLoop();
}
