// Window drawers that later work fills in.
#include "menus/command_menus.h"
#include "menus/status_screen.h"
#include "menus/options_screens.h"
#include "menus/prompts.h"
#include "menus/collections.h"
#include "menus/menus_state.h"
#include "discs/item_effects.h"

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
// Filled in when the monster panel lands.
void FormatMonsterCategoryTexts(int) {}
// Filled in when the monster panel lands; until then the panel closes at once.
// The request of the picture item is dropped with it.
void ShowMonsterInfoPanel() {
  gRecordsScreen = 0;
  gMonsterInfoOpen = 0;
  gBookByPicture = 0;
}
void WaitForMonsterInfoClose() {
  gRecordsScreen = 0;
  gMonsterInfoOpen = 0;
  gBookByPicture = 0;
}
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
