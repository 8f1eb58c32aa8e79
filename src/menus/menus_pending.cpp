// Window drawers that later work fills in.
#include "menus/command_menus.h"
#include "menus/status_screen.h"
#include "menus/options_screens.h"
#include "menus/prompts.h"
#include "menus/collections.h"
#include "menus/item_windows.h"
#include "menus/run_records.h"

// Filled in when the command and system menus land.
void DrawStatusSummary() {}
// Filled in when the command and system menus land.
void DrawEquipmentPanel() {}
// Filled in when the command and system menus land.
void DrawCommandMenu() {}
// Filled in when the command and system menus land.
void DrawSystemMenu() {}
// Filled in when the command and system menus land.
void DrawMessageHistory() {}
// Filled in when the hero status screen lands.
void DrawConditionList() {}
// Filled in when the options screens land.
void DrawOptionsMenu() {}
// Filled in when the options screens land.
void DrawGameSpeedMenu() {}
// Filled in when the options screens land.
void DrawMessageColourMenu() {}
// Filled in when the options screens land.
void DrawScreenSizeMenu() {}
// Filled in when the options screens land.
void DrawMapColourMenu() {}
// Filled in when the options screens land.
void DrawKeyConfigMenu() {}
// Filled in when the options screens land.
void DrawGamepadConfigMenu() {}
// Filled in when the prompts and hub windows land.
void DrawSellBuyPrompt() {}
// Filled in when the prompts and hub windows land.
void DrawTextEntryKeyboard() {}
// Filled in when the prompts and hub windows land.
void DrawStairsPrompt() {}
// Filled in when the prompts and hub windows land.
void DrawTwoChoicePrompt() {}
// Filled in when the prompts and hub windows land.
void DrawRockPaperScissors() {}
// Filled in when the prompts and hub windows land.
void DrawBankMenu() {}
// Filled in when the prompts and hub windows land.
void DrawExecutivesMenu() {}
// Filled in when the prompts and hub windows land.
void DrawExecutivesRoster() {}
// Filled in when the prompts and hub windows land.
void DrawAmountEntry() {}
// Filled in when the prompts and hub windows land.
void DrawOrderList() {}
// Filled in when the prompts and hub windows land.
void DrawCompanionMenu() {}
// Filled in when the prompts and hub windows land.
void DrawPeerList() {}
// Filled in when the collection screens land.
void DrawRecordsMenu() {}
// Filled in when the collection screens land.
void DrawEncyclopediaPage() {}
// Filled in when the collection screens land.
void DrawCauseOfDeathList() {}
// Filled in when the collection screens land.
void DrawComicsList() {}
// Filled in when the collection screens land.
void DrawSecretFactorList() {}
// Filled in when the collection screens land.
void DrawStoryPartMenu() {}
// Filled in when the item windows land.
void DrawInventoryList() {}
// Filled in when the item windows land.
void DrawItemDescription() {}
// Filled in when the item windows land.
void DrawAbilityEraseMenu() {}
// Filled in when the item windows land.
void DrawWishMenu() {}
// Filled in when the run records land.
void FinishRunAndRecord() {}
// Filled in when the command and system menus land.
void RunMainMenu() {}
// Filled in when the command and system menus land.
void RunGiveUpConfirmLoop() {}
