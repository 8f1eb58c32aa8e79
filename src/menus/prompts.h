// The prompts and hub windows.
#pragma once

void DrawSellBuyPrompt();
void DrawTextEntryKeyboard();
void DrawStairsPrompt();
void DrawTwoChoicePrompt();
void DrawRockPaperScissors();
void DrawBankMenu();
void DrawExecutivesMenu();
void DrawExecutivesRoster();
void DrawAmountEntry();
void DrawOrderList();
void DrawCompanionMenu();
void DrawPeerList();
