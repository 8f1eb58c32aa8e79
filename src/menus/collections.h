// The records menu and the collection screens: the hall-of-fame table
// chooser, the causes of death met, the Secret Factor list of story events
// seen, the comics read, and the monster encyclopedia with its information
// panel (which other features also open on one monster).
#pragma once

#include <cstdint>

#include "stage/menu_types.h"

// The preview monster's record (a scratch record no floor monster uses).
constexpr int kPreviewMonsterSlot = 299;

void DrawRecordsMenu();
void DrawEncyclopediaPage();
void DrawCauseOfDeathList();
void DrawComicsList();
void DrawSecretFactorList();
void DrawStoryPartMenu();

// The records menu's loop (gMenuState.recordsMenuOpen 1 and its row and cursor set on
// entry); it closes the menu and shows the system menu again when it returns.
void RunRecordsMenu();
// The hall-of-fame table chooser (gMenuState.recordsChooserOpen 1 on entry): 57 when
// the player cancels it, -1 when the window closed in a table.
int RunHubRecordsMenu();
// The causes list, the Secret Factor list and the comics list (their
// gMenuState.recordsScreen set on entry); each shows the records menu again on cancel.
void BrowseFilePages();
void BrowseRecordPages();
void BrowseRecordPagesWrapping();
// The encyclopedia's story-part chooser; FillEncyclopediaPage lists the part
// gMenuState.encyclopediaPart and shows its first kind.
void RunMonsterEncyclopedia();
void FillEncyclopediaPage();
// The title of story part `part` (1..8) as the chooser lists it; "" for any
// other part.
const char* StoryPartTitle(int part);

// The monster information panel: the texts of a monster kind (the type line
// into gDiscState.useResultLine1, the drop-rate word into gDiscState.useResultLine2, the preview
// record prepared), the panel on encyclopedia entry gMenuState.encyclopediaIndex
// (gMenuState.monsterInfoOpen 1 shows that one monster alone and hands over to the
// feature that opened it on cancel), and the wait for its close when no
// monster is registered.
void FormatMonsterCategoryTexts(int kind);
void ShowMonsterInfoPanel();
void WaitForMonsterInfoClose();

// The facing (keypad) of the turning preview at turning counter `turn`.
int PreviewFacing(int turn);
// The item kind of box `box` of comics page `page`.
int ComicKindAt(int page, int box);
