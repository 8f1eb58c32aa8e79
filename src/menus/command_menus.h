// The command window, the status panels, the system menu, the message log
// viewer, the ground command and the give-up confirmation.
//
// Each menu is a modal loop: one presented frame per pass, acting on the
// buttons pressed in that frame; the windows are drawn by the scene while
// their flags are set (gMenuState.commandMenuOpen, gMenuState.statusPanelsOpen, gMenuState.systemMenuOpen,
// gMenuState.recordsScreen 6). A window closed inside a loop ends the program through
// the exit handlers.
#pragma once

// ---- Drawers (the scene calls each while its flag is set).
// The status summary: spirit, deepest floor, fullness, experience.
void DrawStatusSummary();
// The four equipment boxes on the summary: label, icon and number.
void DrawEquipmentPanel();
// The 2 by 2 command window.
void DrawCommandMenu();
// The system window (grey while the records menu, the options or the story
// part chooser is open over it).
void DrawSystemMenu();
// The message log viewer's five boxes, newest at the bottom.
void DrawMessageHistory();

// ---- Loops.
// A window opened over play starts on its first entry: the bag list closed,
// the cursor at (19, 45) on column and row 1, sound 212, then a wait until
// the keys are let go. Its opener sets the window's own flags first.
void OpenWindowAtFirstEntry();
// The command window; its opener has set the window flags, the cursor
// (19, 45) and column and row 1. Cancel returns to play; an entry closes the
// window and runs the bag list, the ground command, the status screen or the
// system menu, then returns.
void RunMainMenu();
// The system menu (row 0..4 with wrap): the mini-map switch, the log viewer,
// the records menu, the options, and save and quit (in puzzle mode: give up
// and go back to the title).
void RunOtherCommandsMenu();
// What lies under the hero: the hub's discard hole, the labyrinth's
// entrance, an item, a trap (which fires and takes the turn), the stairs,
// or nothing.
void CheckTileUnderHero();
// The log viewer; it starts on log entries 1 and 2 and returns to the system
// menu on cancel.
void RunMessageLogViewer();
// Saves the slot, says so, waits for a key and ends the program.
void SaveAndQuit();
// The give-up confirmation (gMenuState.giveUpStage 1 on entry): Y, then the at-sign
// key, gives up the run (the hero falls with cause 305); cancel ends it.
void RunGiveUpConfirmLoop();
// The second stage: asks for the at-sign key and runs the loop again.
void AskGiveUpConfirmation();
