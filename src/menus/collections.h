// The records menu and the collection screens.
#pragma once

void DrawRecordsMenu();
void DrawEncyclopediaPage();
void DrawCauseOfDeathList();
void DrawComicsList();
void DrawSecretFactorList();
void DrawStoryPartMenu();

// The records menu's loop (gRecordsMenuOpen 1 and its row and cursor set on
// entry); it closes the menu when it returns.
void RunRecordsMenu();

// The monster information panel: the texts of a monster kind, the panel on
// encyclopedia entry gEncyclopediaIndex (gMonsterInfoOpen 1 shows that one
// monster alone), and the wait for its close when no monster is registered.
void FormatMonsterCategoryTexts(int kind);
void ShowMonsterInfoPanel();
void WaitForMonsterInfoClose();
