// The small windows other parts of the game ask the player through: the
// two-choice prompt, rock-paper-scissors, the stairs prompt, the companion
// window with its orders, the executives menu and roster, the terminal menu,
// the kana keyboard of the naming screen, sell or buy, the amount entry, the
// mail-order list and the list of network peers.
//
// Each drawer only reads globals; the scene calls it once a frame while its
// window's flag is set, and the loop that drives the window sets and clears
// the flag and moves the cursors.
#pragma once

// The sell-or-buy prompt (gMenuState.sellBuyPromptOpen 1): "売る" (mode 1) or "買う"
// (mode 2) over "やめる".
void DrawSellBuyPrompt();
// The naming screen's keyboard (gMenuState.kanaKeyboardOpen 1): the typed name with
// one mark per byte of its 20, and the keys of the character set or the list
// of recent names.
void DrawTextEntryKeyboard();
// The stairs prompt (gMenuState.stairsPromptOpen 1): "降りる" or, on the stairs that
// lead up, "のぼる", over "そのまま"; in the hub a larger window without
// captions.
void DrawStairsPrompt();
// The two-choice prompt (gMenuState.choicePrompt 1) with the caption pair of the flags
// the question set ("はい"/"いいえ" by default).
void DrawTwoChoicePrompt();
// The three hands (gMenuState.choicePrompt 2).
void DrawRockPaperScissors();
// The terminal's menu (gMenuState.terminalMenu 1): the account and the three contacts.
void DrawBankMenu();
// The executives menu (gMenuState.terminalMenu 2).
void DrawExecutivesMenu();
// The roster's eight cards (gMenuState.terminalMenu 3, or 4 and 5 while choosing one).
void DrawExecutivesRoster();
// The six-digit amount (gMenuState.amountEntryOpen 1 or more).
void DrawAmountEntry();
// The mail-order list and the description of the selected record
// (gMenuState.shopListOpen 1); at most the catalogue's records are listed.
void DrawOrderList();
// The companion window (gMenuState.infoPanelMode 2) and, while gMenuState.menuColumn is 1, its
// orders over it.
void DrawCompanionMenu();
// The eight peer slots, coloured by how far each peer is (gMenuState.peerListOpen 1).
void DrawPeerList();
