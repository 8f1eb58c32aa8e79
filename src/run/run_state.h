// The program's and the run's state that every layer reads: the program
// state and its flags, the seams through which any layer ends the program,
// the recent names, the facing rows, the run's reset flags and the place
// names of the location line.
#pragma once

#include <cstdint>

#include "run/live_settings.h"

// Program states of the play loop.
constexpr int32_t kStateOpenSlot = 0;   // open the chosen save slot
constexpr int32_t kStatePlay = 99;      // in play
constexpr int32_t kStateLeavePlay = 98; // leave play for the title screen

// The program's seams, declared here so that any layer can end the program
// through them; the shell defines them. The defaults are the C library's
// atexit and exit and the shell's real steps; tests replace them to record exit handlers, survive a closed
// window inside a modal loop and drive the loops. trace, when set, receives
// the name of each start-up step and each call the loops and the slot
// opening make into other subsystems.
struct ShellSeams {
  int (*registerExitHandler)(void (*handler)());
  void (*exitProgram)(int code);
  void (*titleStep)();
  void (*playStep)();
  void (*worldTurn)();
  void (*openingScene)();
  void (*trace)(const char* step);
};
extern ShellSeams gShellSeams;
// Puts the default seams back.
void ResetShellSeams();
void ShellTrace(const char* step);

// Recent names offered when the player names something: 20 of 60 bytes,
// read from "data\e.dat" at start-up and saved with each slot.
constexpr int kRecentNames = 20;

// The record of the program state, the run's flags and the settings values the game reads. Each
// member starts from its default; docs/state_records.md gives the naming rule and the resets.
struct RunState {
  // ---- from run/live_settings.h
  SettingsRecord settings = {};
  // Live copies of the settings that the game reads.
  int32_t musicVolume = 0;
  int32_t soundVolume = 0;
  uint8_t windowSizeMode = 0;
  int32_t mapColor = 0;
  int32_t mapTrailColor = 0;
  int32_t mapAlpha = 0;
  // by message colour kind 1..6; 0 white
  int32_t messageColors[7] = {};
  // offered by the message-colour option
  int32_t messageColorChoices[6] = {};
  // 1 once LoadSettingsFile has run: until then SaveSettingsFile writes nothing,
  // so an early exit never overwrites the player's file with unloaded values.
  uint8_t settingsLoaded = 0;

  // ---- from run/run_state.h
  int32_t programState = kStateOpenSlot;
  // 1 while the title loop runs
  uint8_t titleActive = 0;
  // set by the title screen's quit entry
  uint8_t quitRequested = 0;
  // the chosen slot, 1..3
  uint8_t saveSlot = 1;
  // the hero's action used up the turn
  uint8_t turnTaken = 0;
  char recentNames[kRecentNames][60] = {};
  // Sprite row of each facing (keypad direction 1..9), set from the start-up
  // table at start.
  uint8_t facingToSpriteRow[10] = {};
  // Set by the stairs when a dungeon is finished: the next run reset keeps the
  // bag (identified). ResetRunState clears it.
  uint8_t keepBagOnReset = 0;
  // 1 only while ResetRunState recomputes the equipment (no equipment warp).
  uint8_t suppressEquipWarp = 0;
};
extern RunState gRunState;

extern const uint8_t kStartFacingToSpriteRow[10];

// Place names of the floor event states 1..9 (row 0 unused).
extern const char kLocationNames[10][30];

// The name of dungeon `area` (1..7); "" for any other area.
const char* DungeonName(int area);

// The location line of a slot from the values of its record: the place as
// the floor's title card names it.
void MakeLocationLine(char out[30], int area, int floor, int sceneMode, int floorEventState);
