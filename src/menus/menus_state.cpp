#include "menus/menus_state.h"

int32_t gDeathCausesSeenCount = 0;
int32_t gKillerEntry = 0;
uint8_t gKillerPanelOpen = 0;
int32_t gMenuCursorX = 0;
int32_t gMenuCursorY = 0;

RunRecord gRunRecords[kRunRecordTables][kRunRecordsPerTable] = {};
int32_t gDeathCausesSeen[kDeathCauseEntries] = {};
uint8_t gCollected[120] = {};

uint8_t gInventoryWindowOpen = 0;
uint8_t gSellBuyPromptOpen = 0;
uint8_t gKanaKeyboardOpen = 0;
uint8_t gStatusPanelsOpen = 0;
uint8_t gCommandMenuOpen = 0;
uint8_t gStairsPromptOpen = 0;
uint8_t gChoicePrompt = 0;
uint8_t gTerminalMenu = 0;
uint8_t gAmountEntryOpen = 0;
uint8_t gShopListOpen = 0;
uint8_t gSystemMenuOpen = 0;
uint8_t gWishMenuOpen = 0;
uint8_t gRecordsMenuOpen = 0;
uint8_t gRecordsScreen = 0;
uint8_t gStoryPartChooserOpen = 0;
int32_t gAbilityEraseMenuOpen = 0;
uint8_t gConditionListOpen = 0;
uint8_t gInfoPanelMode = 0;
uint8_t gOptionsMenuOpen = 0;
uint8_t gSpeedMenuOpen = 0;
uint8_t gMessageColorMenuOpen = 0;
uint8_t gScreenSizeMenuOpen = 0;
uint8_t gMapColorMenuOpen = 0;
uint8_t gKeyConfigOpen = 0;
uint8_t gPadConfigOpen = 0;
uint8_t gPeerListOpen = 0;

uint8_t gGiveUpStage = 0;

int32_t gMenuColumn = 0;
int32_t gMenuRow = 0;
uint8_t gCommandChoice = 0;
uint8_t gSystemMenuRow = 0;
uint8_t gHistoryLineA = 1;
uint8_t gHistoryLineB = 2;
int32_t gRecordsMenuRow = 0;
int32_t gRecordsMenuCursorX = 0;
int32_t gRecordsMenuCursorY = 0;

int32_t gRowY = 0;
int32_t gListRowItem = 0;
int32_t gSubCursorX = 0;
int32_t gSubCursorY = 0;
uint8_t gSellBuyMode = 0;
int32_t gSellBuyCursorX = 0;
int32_t gSellBuyCursorY = 0;
int8_t gAmountDigit1 = 0;
int8_t gAmountDigit2 = 0;
int8_t gAmountDigit3 = 0;
int8_t gAmountDigit4 = 0;
int8_t gAmountDigit5 = 0;
int8_t gAmountDigit6 = 0;
int32_t gAmountCursorX = 0;

int32_t gEncyclopediaIndex = 0;
uint8_t gMonsterInfoOpen = 0;
int32_t gUnderfootItemIndex = 0;
