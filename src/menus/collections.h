// The records menu and the collection screens.
#pragma once

void DrawRecordsMenu();
void DrawEncyclopediaPage();
void DrawCauseOfDeathList();
void DrawComicsList();
void DrawSecretFactorList();
void DrawStoryPartMenu();
