// Window drawers that later work fills in.
#include "menus/command_menus.h"
#include "menus/status_screen.h"
#include "menus/options_screens.h"
#include "menus/prompts.h"
#include "menus/collections.h"
#include "menus/item_windows.h"
#include "menus/run_records.h"
#include "menus/menus_state.h"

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
// Filled in when the hero status screen lands; until then the screen closes
// at once.
void ShowHeroStatus() { gConditionListOpen = 0; }
// Filled in when the collection screens land; until then the menu closes at
// once.
void RunRecordsMenu() { gRecordsMenuOpen = 0; }
// Filled in when the options screens land; until then the list closes at
// once, as after a cancel.
int RunOptionsMenu() {
  gOptionsMenuOpen = 0;
  return 1;
}
