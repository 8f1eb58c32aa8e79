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
