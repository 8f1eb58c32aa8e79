// The command window, the status panels, the system menu and the message log.
#pragma once

void DrawStatusSummary();
void DrawEquipmentPanel();
void DrawCommandMenu();
void DrawSystemMenu();
void DrawMessageHistory();

// The 2 by 2 command window as a modal loop (its opener sets the window
// flags, the cursor and the selection first).
void RunMainMenu();
// The give-up question's confirmation loop (gGiveUpStage 1 on entry).
void RunGiveUpConfirmLoop();
