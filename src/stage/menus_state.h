// The windows' record: what the world sets to open and close windows and the
// screens draw from, the collections and the run records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "stage/menu_types.h"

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
// Causes of death seen, by cause id.
constexpr int kDeathCauseEntries = 1000;

// The record of the windows and menus, the collections and the run records. Each member starts from
// its default; docs/state_records.md gives the naming rule and the resets.
struct MenuState {
  // ---- from menus/collections.h
  // The hall-of-fame table chooser is open (drawn inside the records menu).
  uint8_t recordsChooserOpen = 0;
  // The causes list's page, the Secret Factor page 1..17 and the comics page
  // 0..20.
  int32_t deathListPage = 1;
  int32_t secretListPage = 1;
  int32_t comicsPage = 0;
  // The cause file opened while the causes list is shown (0 none).
  int32_t causeListFile = 0;
  int32_t encyclopediaPart = 1;
  int16_t encyclopediaPartKinds[kEncyclopediaPartKinds] = {};
  int32_t encyclopediaPageCount = 0;
  int32_t encyclopediaTurn = 0;
  uint8_t noEntriesNotice = 0;

  // ---- from menus/menus_state.h
  // Saved with the game in the game-state record (the save slot's head).
  int32_t deathCausesSeenCount = 0;
  int32_t killerEntry = 0;
  // 1 while the monster information panel shows the hero's killer.
  uint8_t killerPanelOpen = 0;
  // The ">" cursor of the simple windows, in pixels.
  int32_t menuCursorX = 0;
  int32_t menuCursorY = 0;
  RunRecord runRecords[kRunRecordTables][kRunRecordsPerTable] = {};
  int32_t deathCausesSeen[kDeathCauseEntries] = {};
  // Collected flags of the books, kinds 888 upward (index kind - 888).
  uint8_t collected[120] = {};
  // ---- Windows drawn by the scene while their flags are set (the loops that
  // open them set and clear the flags).
  uint8_t inventoryWindowOpen = 0;
  uint8_t sellBuyPromptOpen = 0;
  uint8_t kanaKeyboardOpen = 0;
  uint8_t statusPanelsOpen = 0;
  uint8_t commandMenuOpen = 0;
  uint8_t stairsPromptOpen = 0;
  // 1 two choices, 2 rock-paper-scissors
  uint8_t choicePrompt = 0;
  // 1 bank, 2 executives menu, 3+ roster
  uint8_t terminalMenu = 0;
  // 1 deposit, 2 withdrawal
  uint8_t amountEntryOpen = 0;
  uint8_t shopListOpen = 0;
  uint8_t systemMenuOpen = 0;
  uint8_t wishMenuOpen = 0;
  uint8_t recordsMenuOpen = 0;
  // 1, 3, 4, 5 collections; 6 the message log
  uint8_t recordsScreen = 0;
  uint8_t storyPartChooserOpen = 0;
  int32_t abilityEraseMenuOpen = 0;
  uint8_t conditionListOpen = 0;
  // 1 item description, 2 companion window
  uint8_t infoPanelMode = 0;
  uint8_t optionsMenuOpen = 0;
  uint8_t speedMenuOpen = 0;
  uint8_t messageColorMenuOpen = 0;
  uint8_t screenSizeMenuOpen = 0;
  uint8_t mapColorMenuOpen = 0;
  uint8_t keyConfigOpen = 0;
  uint8_t padConfigOpen = 0;
  uint8_t peerListOpen = 0;
  // The monster information panel: the encyclopedia entry it shows, and 1
  // while it shows that one monster for another feature (no paging).
  int32_t encyclopediaIndex = 0;
  uint8_t monsterInfoOpen = 0;
  // The give-up confirmation: 2 while it asks for its key, 3 once confirmed
  // (the hero lies down), 4 set by a few hero actions; 0 otherwise.
  uint8_t giveUpStage = 0;
  // The command window's selection: column and row, 1 or 2 each.
  int32_t menuColumn = 0;
  int32_t menuRow = 0;
  // The command window's entry under the cursor: 1 items, 2 ground, 3 status,
  // 4 settings.
  uint8_t commandChoice = 0;
  // The system window's row 0..4 (map, log, records, system, quit).
  uint8_t systemMenuRow = 0;
  // The message log viewer: the log entries of its bottom box (B = A + 1; A
  // takes the odd values 1..31).
  uint8_t historyLineA = 1;
  uint8_t historyLineB = 2;
  // The records menu's entry 0..4 and its cursor, set by the system window when
  // it opens the menu.
  int32_t recordsMenuRow = 0;
  int32_t recordsMenuCursorX = 0;
  int32_t recordsMenuCursorY = 0;
  // Rows of the list windows: the y of the row being drawn and the record it
  // shows (written by the list drawers while they draw).
  int32_t rowY = 0;
  int32_t listRowItem = 0;
  // The floor record under the hero, noted by the item command window's
  // picture when it offers the exchange.
  int32_t underfootItemIndex = 0;
  // A second ">" cursor (the companion window's orders).
  int32_t subCursorX = 0;
  int32_t subCursorY = 0;
  // The sell-or-buy prompt: 1 sell, 2 buy; its cursor (the hall-of-fame table
  // chooser uses the same cursor).
  uint8_t sellBuyMode = 0;
  int32_t sellBuyCursorX = 0;
  int32_t sellBuyCursorY = 0;
  // The six-digit amount entry: digits 0..9, hundred-thousands first, and the
  // x of its "_" cursor.
  int8_t amountDigit1 = 0;
  int8_t amountDigit2 = 0;
  int8_t amountDigit3 = 0;
  int8_t amountDigit4 = 0;
  int8_t amountDigit5 = 0;
  int8_t amountDigit6 = 0;
  int32_t amountCursorX = 0;

  // ---- from menus/options_screens.h
  // The options list: its row 0..6 (kept between visits).
  uint8_t optionsRow = 0;
  // The game speed's row 0..4 (17, 22, 30, 40, 50 ms).
  uint8_t speedIndex = 2;
  // The message-colour screen's row 0..8 (kept between visits).
  int8_t messageColorRow = 0;
  // The map-colour screen's row 0..3, and 1 while its transparency choice is
  // open.
  uint8_t mapColorRow = 0;
  uint8_t mapTransparencyOpen = 0;
  // The window size offered: 0 340 by 340, 1 680 by 680.
  uint8_t screenSizeChoice = 0;
  // The key screen's row 1..8 and the pad screen's row 1..9.
  int8_t keyConfigRow = 1;
  int32_t padConfigRow = 1;
  // The custom colours of the map-colour and the message-colour choosers, kept
  // while the program runs.
  int32_t mapCustomColors[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  int32_t messageCustomColors[16] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                    0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  char keyLabel[kKeyLabelBytes] = {};

  // ---- kept inside menus/run_records.cpp
  // The cause file the shown table builds its lines from (the fades use it).
  int tableCauseFile = 0;

  // ---- from menus/run_records.h
  // The table being written or shown (0..9).
  int32_t recordsTable = 0;
  // The browser: page 1..4 (places 1-5, 6-10, 11-15, 16-20), row 1..5 and the
  // place under the cursor (1..20; 0 shows the work record).
  int32_t browserPage = 1;
  int32_t browserRow = 1;
  int32_t recordsCursor = 1;
  // The place the new run took (20 also when it did not place); 0 none marked.
  int32_t newRank = 0;
  // 1 when the new run did not place.
  uint8_t runOutOfRank = 0;
  // 1 while the screen shows the run just finished.
  uint8_t showFreshRun = 0;
  // The result class of the last result line built (0 a death, 1 ended alive,
  // 2 a dungeon cleared) and of the run shown (the background).
  int32_t runResultClass = 0;
  int32_t shownResultClass = 0;
  // The detail view: 0 closed, or the DISC line 1..3 under its cursor.
  int32_t recordDetailLine = 0;
  int32_t recordDetailCursorY = 215;
  char causeText[kCauseTextBytes] = {};
  char resultLine[kResultLineBytes] = {};
  // The step of the screen's black fade (DrawFadeOverlay).
  int32_t fadeOverlayStep = 0;
  // 1 while a run is being recorded: the result line names the killer.
  uint8_t recordMode = 0;

  // ---- from menus/status_screen.h
  char conditionLines[kConditionLines][kConditionLineBytes] = {};
  uint8_t conditionColors[kConditionLines] = {};
  int32_t conditionCount = 1;
  // The page shown, 1..5.
  int8_t conditionPage = 1;
};
extern MenuState gMenuState;

