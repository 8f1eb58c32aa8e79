/*
 * Turns the open flags in gMenuState into calls of the window drawers and changes none of the
 * flags. The order of the tests is the stacking order, so moving a line changes which window
 * covers which. Play and settings windows are two separate passes, which lets the caller draw
 * something between them.
 */
#include "menus/open_windows.h"

#include "frame/frame_state.h"
#include "kit/kit.h"
#include "menus/collections.h"
#include "menus/command_menus.h"
#include "menus/item_windows.h"
#include "menus/options_screens.h"
#include "menus/prompts.h"
#include "menus/status_screen.h"
#include "resources/resource_state.h"
#include "stage/menus_state.h"

void DrawPlayWindows() {
  if (gMenuState.inventoryWindowOpen == 1) DrawInventoryList();
  if (gMenuState.sellBuyPromptOpen == 1) DrawSellBuyPrompt();
  if (gMenuState.kanaKeyboardOpen == 1) DrawTextEntryKeyboard();
  if (gMenuState.statusPanelsOpen == 1) {
    DrawStatusSummary();
    DrawEquipmentPanel();
  }
  if (gMenuState.commandMenuOpen == 1) DrawCommandMenu();
  if (gMenuState.stairsPromptOpen == 1) DrawStairsPrompt();
  if (gMenuState.choicePrompt == 1) DrawTwoChoicePrompt();
  else if (gMenuState.choicePrompt == 2) DrawRockPaperScissors();
  // One value selects at most one of the three pictures; everything from 3 upward shares the
  // roster.
  if (gMenuState.terminalMenu == 1) DrawBankMenu();
  else if (gMenuState.terminalMenu == 2) DrawExecutivesMenu();
  else if (gMenuState.terminalMenu >= 3) DrawExecutivesRoster();
  if (gMenuState.amountEntryOpen >= 1) DrawAmountEntry();
  if (gMenuState.shopListOpen == 1) DrawOrderList();
  if (gMenuState.systemMenuOpen == 1) DrawSystemMenu();
  if (gMenuState.wishMenuOpen == 1) DrawWishMenu();
  // The mark shows only while the blink counter is 2 or less, and the records windows tested below
  // can cover it.
  if (gFrameState.waitKeyMark == 1 && gFrameState.waitKeyBlink <= 2) DrawFormatString(162, 293, gResourceState.colorWhite, "▼");
  if (gMenuState.recordsMenuOpen == 1) DrawRecordsMenu();
  // These pictures exclude each other because they share one value; a value without a branch, such
  // as 2, draws nothing here.
  if (gMenuState.recordsScreen == 1) DrawEncyclopediaPage();
  else if (gMenuState.recordsScreen == 3) DrawCauseOfDeathList();
  else if (gMenuState.recordsScreen == 5) DrawComicsList();
  else if (gMenuState.recordsScreen == 6) DrawMessageHistory();
  else if (gMenuState.recordsScreen == 4) DrawSecretFactorList();
  if (gMenuState.storyPartChooserOpen >= 1) DrawStoryPartMenu();
  if (gMenuState.abilityEraseMenuOpen == 1) DrawAbilityEraseMenu();
  if (gMenuState.conditionListOpen == 1) DrawConditionList();
  if (gMenuState.infoPanelMode == 1) DrawItemDescription();
  else if (gMenuState.infoPanelMode == 2) DrawCompanionMenu();
}

void DrawSettingsWindows() {
  if (gMenuState.optionsMenuOpen == 1) DrawOptionsMenu();
  if (gMenuState.speedMenuOpen == 1) DrawGameSpeedMenu();
  if (gMenuState.messageColorMenuOpen == 1) DrawMessageColourMenu();
  if (gMenuState.screenSizeMenuOpen == 1) DrawScreenSizeMenu();
  if (gMenuState.mapColorMenuOpen == 1) DrawMapColourMenu();
  if (gMenuState.keyConfigOpen == 1) DrawKeyConfigMenu();
  if (gMenuState.padConfigOpen == 1) DrawGamepadConfigMenu();
  if (gMenuState.peerListOpen == 1) DrawPeerList();
}
