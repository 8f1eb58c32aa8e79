// The world-state record of ShellState.
#pragma once

#include <cstdint>

#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/loading.h"
#include "shell/save_slot.h"
#include "shell/title.h"

// The record of the shell: title screen, save slots, loading. Each member starts from its default;
// docs/state_records.md gives the naming rule and the resets.
struct ShellState {
  // ---- kept inside shell/game_globals.cpp
  // The recent names as read at start-up; a new game starts from them again.
  char startupRecentNames[kRecentNames][60] = {};

  // ---- from shell/game_globals.h
  // Indexed by slot 1..3 (entry 0 unused).
  SlotSummary slotSummaries[4] = {};

  // ---- kept inside shell/loading.cpp
  // The blob's images that wait decoded for their stages.
  bool extraImageWaiting[kExtraImages] = {};

  // ---- from shell/loading.h
  int32_t loadStage = 0;

  // ---- from shell/program.h
  // 832
  int32_t saveHeadSize = 0;
  // The music engine's loader and performance objects that InitDirectMusic
  // asks the Windows services for; they stay null (music goes through the
  // command interface or the kit's player).
  void* dmLoader = nullptr;
  void* dmPerformance = nullptr;

  // ---- from shell/save_slot.h
  GameStateRecord gameStateRecord = {};

  // ---- from shell/title.h
  int32_t titleState = 0;
  // The fade of the current state: an alpha 0..255 moved in steps of 10, or an
  // index 0..5 into kTitleBrightness.
  int32_t titleFade = 0;
  // Frames of the intro (state 5); 0 until the title music has started.
  int32_t titleIntroFrame = 0;
  // 0..500: the blink phase of the press-a-button text.
  int32_t titleBlink = 0;
  // The main menu's entry 0..4.
  int32_t titleMenuCursor = 0;
  uint8_t titleSlotMode = kSlotModePlay;
  // 1 while a deletion waits for the Y key.
  int8_t titleDeleteAsk = 0;
  // Set when the title loop is left for play or a puzzle: the next title frame
  // reads the slot summaries again, so slots made or changed meanwhile show.
  uint8_t titleLeftForPlay = 0;
};
extern ShellState gShellState;
