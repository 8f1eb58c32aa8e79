/*
 * Fills gMenuSeams with the menu functions by position, so their order here must stay that of the
 * members of MenuSeams.
 */
#include "stage/menu_seams.h"

#include "menus/collections.h"
#include "menus/command_menus.h"
#include "menus/open_windows.h"
#include "menus/run_records.h"

MenuSeams gMenuSeams = {FinishRunAndRecord,     FormatMonsterCategoryTexts, ShowMonsterInfoPanel,
                        WaitForMonsterInfoClose, OpenWindowAtFirstEntry,    RunMainMenu,
                        RunGiveUpConfirmLoop,    DrawPlayWindows,
                        DrawSettingsWindows};
