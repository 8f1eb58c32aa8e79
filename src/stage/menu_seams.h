// What the world and the scene ask of the windows, through seams that menus/
// fills (menus/menu_seams.cpp): the world opens a screen, records a run or
// has the scene draw the open windows without including the screens.
#pragma once

struct MenuSeams {
  // Records the run just ended in its hall of fame and shows the table.
  void (*finishRunAndRecord)();
  // The monster information panel: its texts for a kind, the panel shown
  // until closed, and the wait for its close.
  void (*formatMonsterCategoryTexts)(int kind);
  void (*showMonsterInfoPanel)();
  void (*waitForMonsterInfoClose)();
  // The command window: opened over play, its loop, and the give-up question.
  void (*openWindowAtFirstEntry)();
  void (*runMainMenu)();
  void (*runGiveUpConfirmLoop)();
  // Draw the windows and prompts whose flags in gMenuState are set, later
  // ones over earlier ones (the scene calls them once a frame): those of play,
  // then, over the floor's title card and the darkening, the settings screens.
  void (*drawPlayWindows)();
  void (*drawSettingsWindows)();
};
extern MenuSeams gMenuSeams;
