// Start-up defaults, the slot summaries of the title screen, and the resets
// of a new game and of a run.
#pragma once

#include <cstdint>

#include "run/run_state.h"

// What the title screen shows of a save slot.
struct SlotSummary {
  uint8_t present;  // the slot file exists
  uint8_t damaged;  // ...but cannot be loaded: the fields below stay 0
  int32_t deathCount;
  uint8_t clearFlags;
  int32_t floor;
  int32_t clearStage;
  int32_t deepDungeonCleared;
  uint8_t dungeon5ClearMark;
  uint8_t dungeon6Cleared;
  char location[30];
};

// Start-up: defaults, key and pad bindings, the seeded message log, the
// temporary music files, the recent names and the slot summaries. Ends the
// program (through the exit handlers, with word of it and a failure status)
// when "data\e.dat" cannot be opened.
void InitGameGlobals();
// Clears the item, floor, monster and container tables of a game.
void ResetNewGameState();
// Clears everything a save slot holds, so a new game inherits nothing from
// the slot played before: the game-state record's variables, every saved
// table (companions, event flags, storage, containers, names, hall of fame,
// catalogue, records) and then ResetNewGameState. The recent names go back
// to those read at start-up. The message log and the settings stay.
void ClearSlotState();
// Resets the world and the hero for the start of a run.
void ResetRunState();
