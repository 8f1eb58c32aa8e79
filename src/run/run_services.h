// The run's services that the world and the screens call: saving the slot,
// the run's reset, the return to the title and the equipment report read or
// reset every owner's record, so they live in the shell, above everyone who
// calls them; the shell fills these seams with its own routines
// (shell/program.cpp), so any program that links the game gets them. What
// needs only low state lives here for real (the slot's file names).
#pragma once

struct RunServices {
  // Writes the current slot (SaveGameSlot, shell/save_slot.h).
  void (*saveGameSlot)();
  // Resets the world and the hero for the start of a run (ResetRunState,
  // shell/game_globals.h).
  void (*resetRunState)();
  // Stops the music and leaves play for the title screen (ReturnToTitle,
  // shell/program.h).
  void (*returnToTitle)();
  // Writes the equipment report "disc.txt" (WriteDiscReport,
  // shell/disc_report.h).
  void (*writeDiscReport)();
};
extern RunServices gRunServices;

// The file names of a slot: suffix ".dat", "n.dat" or "e.dat"; a slot of 1
// or less gives "01", 3 or more "03".
void SlotFileName(char out[16], int slot, const char* suffix);
