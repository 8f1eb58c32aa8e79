// State of the menus and records that other subsystems read.
#pragma once

#include <cstddef>
#include <cstdint>

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gDeathCausesSeenCount;
extern int32_t gKillerEntry;
// 1 while the monster information panel shows the hero's killer.
extern uint8_t gKillerPanelOpen;

// The ">" cursor of the simple windows, in pixels.
extern int32_t gMenuCursorX;
extern int32_t gMenuCursorY;

// One finished run, 280 bytes (seventy 32-bit integers), saved whole.
struct RunRecord {
  int32_t turns;
  int32_t floor;
  int32_t deathCause;
  int32_t score;  // 0 = empty record
  int32_t attackKindCode;
  int32_t attackPlus;
  int32_t attackAbilityCount;
  int32_t defenceKindCode;
  int32_t defencePlus;
  int32_t defenceAbilityCount;
  int32_t abilityKindCode;
  int32_t abilityPlus;
  int32_t abilityAbilityCount;
  int32_t dungeon;
  int32_t level;
  int32_t maxHp;
  int32_t maxSpirit;
  int32_t spirit;
  int32_t maxFullness;
  int32_t reserved76;
  int32_t attackAbilities[10];
  int32_t defenceAbilities[10];
  int32_t abilityAbilities[10];
  int32_t endYear;
  int32_t endMonth;
  int32_t endDay;
  int32_t attackCapacity;
  int32_t defenceCapacity;
  int32_t abilityCapacity;
  int32_t attackCurse;
  int32_t defenceCurse;
  int32_t abilityCurse;
  int32_t reserved236;
  int32_t endHour;
  int32_t endMinute;
  int32_t endSecond;
  int32_t startYear;
  int32_t startMonth;
  int32_t startDay;
  int32_t startHour;
  int32_t startMinute;
  int32_t startSecond;
  int32_t reserved276;
};
static_assert(sizeof(RunRecord) == 280);
static_assert(offsetof(RunRecord, attackAbilities) == 80 && offsetof(RunRecord, endYear) == 200);
static_assert(offsetof(RunRecord, endHour) == 240 && offsetof(RunRecord, startYear) == 252);
// The hall of fame: ten tables of 25 records (record 0 the work record).
constexpr int kRunRecordTables = 10;
constexpr int kRunRecordsPerTable = 25;
extern RunRecord gRunRecords[kRunRecordTables][kRunRecordsPerTable];
// Causes of death seen, by cause id.
constexpr int kDeathCauseEntries = 1000;
extern int32_t gDeathCausesSeen[kDeathCauseEntries];
// Collected flags of the books, kinds 888 upward (index kind - 888).
extern uint8_t gCollected[120];

// ---- Windows drawn by the scene while their flags are set (the loops that
// open them set and clear the flags).
extern uint8_t gInventoryWindowOpen;
extern uint8_t gSellBuyPromptOpen;
extern uint8_t gKanaKeyboardOpen;
extern uint8_t gStatusPanelsOpen;
extern uint8_t gCommandMenuOpen;
extern uint8_t gStairsPromptOpen;
extern uint8_t gChoicePrompt;          // 1 two choices, 2 rock-paper-scissors
extern uint8_t gTerminalMenu;          // 1 bank, 2 executives menu, 3+ roster
extern uint8_t gAmountEntryOpen;       // 1 deposit, 2 withdrawal
extern uint8_t gShopListOpen;
extern uint8_t gSystemMenuOpen;
extern uint8_t gWishMenuOpen;
extern uint8_t gRecordsMenuOpen;
extern uint8_t gRecordsScreen;         // 1, 3, 4, 5 collections; 6 the message log
extern uint8_t gStoryPartChooserOpen;
extern int32_t gAbilityEraseMenuOpen;
extern uint8_t gConditionListOpen;
extern uint8_t gInfoPanelMode;         // 1 item description, 2 companion window
extern uint8_t gOptionsMenuOpen;
extern uint8_t gSpeedMenuOpen;
extern uint8_t gMessageColorMenuOpen;
extern uint8_t gScreenSizeMenuOpen;
extern uint8_t gMapColorMenuOpen;
extern uint8_t gKeyConfigOpen;
extern uint8_t gPadConfigOpen;
extern uint8_t gPeerListOpen;

// The monster information panel: the encyclopedia entry it shows, and 1
// while it shows that one monster for another feature (no paging).
extern int32_t gEncyclopediaIndex;
extern uint8_t gMonsterInfoOpen;

// The give-up confirmation: 2 while it asks for its key, 3 once confirmed
// (the hero lies down), 4 set by a few hero actions; 0 otherwise.
extern uint8_t gGiveUpStage;

// The command window's selection: column and row, 1 or 2 each.
extern int32_t gMenuColumn;
extern int32_t gMenuRow;
// The command window's entry under the cursor: 1 items, 2 ground, 3 status,
// 4 settings.
extern uint8_t gCommandChoice;
// The system window's row 0..4 (map, log, records, system, quit).
extern uint8_t gSystemMenuRow;
// The message log viewer: the log entries of its bottom box (B = A + 1; A
// takes the odd values 1..31).
extern uint8_t gHistoryLineA;
extern uint8_t gHistoryLineB;
// The records menu's entry 0..4 and its cursor, set by the system window when
// it opens the menu.
extern int32_t gRecordsMenuRow;
extern int32_t gRecordsMenuCursorX;
extern int32_t gRecordsMenuCursorY;

// Rows of the list windows: the y of the row being drawn and the record it
// shows (written by the list drawers while they draw).
extern int32_t gRowY;
extern int32_t gListRowItem;
// The floor record under the hero, noted by the item command window's
// picture when it offers the exchange.
extern int32_t gUnderfootItemIndex;
// A second ">" cursor (the companion window's orders).
extern int32_t gSubCursorX;
extern int32_t gSubCursorY;
// The sell-or-buy prompt: 1 sell, 2 buy; its cursor (the hall-of-fame table
// chooser uses the same cursor).
extern uint8_t gSellBuyMode;
extern int32_t gSellBuyCursorX;
extern int32_t gSellBuyCursorY;
// The six-digit amount entry: digits 0..9, hundred-thousands first, and the
// x of its "_" cursor.
extern int8_t gAmountDigit1;
extern int8_t gAmountDigit2;
extern int8_t gAmountDigit3;
extern int8_t gAmountDigit4;
extern int8_t gAmountDigit5;
extern int8_t gAmountDigit6;
extern int32_t gAmountCursorX;
