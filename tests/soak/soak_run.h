// One soak run: the real program from its title on the headless back end,
// with the generator seeded, the fake clock and the seeded player, and the
// watch over it: the world's invariants after every world turn, what the
// screen owes the player at every play frame (before the round trip), the save and
// load round trip after every save (every floor entry saves), the stall
// check, and the report of a failure.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit_headless.h"

class SoakPolicy;

// A program built on the soak (the campaign) steers a run: it watches every
// frame, may play a frame's keys in the player's place, acts around every
// play step and world turn, and may end the run.
class SoakDirector {
 public:
  virtual ~SoakDirector() = default;
  // Every frame, before its keys.
  virtual void Watch() {}
  // The frame's keys when the director plays this frame itself (true), else
  // the player plays it. Not asked while the stall probe runs.
  virtual bool Play(SoakPolicy& policy, KitScriptedFrame* keys) = 0;
  // Before every play frame's command step, and after every world turn
  // (before the world's checks).
  virtual void BeforePlayStep() {}
  virtual void AfterWorldTurn() {}
  // What it is about, for traces and reports.
  virtual std::string Describe() const = 0;
  // Set by the run: end it as passed, or as failed with the report.
  std::function<void(const std::string&)> end;
  std::function<void(const std::string&)> fail;
};

struct SoakOptions {
  unsigned seed = 1;
  long frames = 20000;       // the run ends after this many frames
  long stallFrames = 3000;   // frames without progress while keys were tried
  long fallFrames = 600;     // frames a fallen hero may lie with no game over on screen
  int hangSeconds = 300;     // seconds without a frame: a loop that shows nothing
  int shots = 0;             // pictures of the last frames, written to the run folder
  bool trace = false;        // each frame's player intent and keys into trace.txt
  std::string runDir;        // the run's folder: the game's files and any report
  std::string dataDir;       // the data folder the game reads
  std::string puzzleDir;     // the folder of puzzle files
  std::string program;       // this program's path, for the replay line
  std::string replayArgs;    // the options a replay must repeat (data, puzzles, limits)
  // A save slot ("01.dat", with its "n" and "e" files beside it) laid into
  // all three slots of the run's folder before the start: the run goes on
  // from that stage of the story.
  std::string fromSlot;
  SoakDirector* director = nullptr;
};

struct SoakResult {
  bool failed = false;
  std::string what;  // the failure, or how the run ended
  long frames = 0;
  long turns = 0;
  int floorsEntered = 0;
  int falls = 0;                 // the hero's falls, each taken by the death sequence
  std::vector<int> felledBy;     // what felled him each time: a monster kind or a fixed cause id
  int roundTrips = 0;   // slots saved and loaded back
  int deepestArea = 0;
  int deepestFloor = 0;
  int deepestIn[8] = {};  // the deepest floor reached in each dungeon 1..7
  uint64_t digest = 0;  // of every frame's keys and picture: equal runs, equal digests
  double seconds = 0;
};

// Runs the soak in the current process (once: the game's state is global).
// Changes the working folder to options.runDir.
SoakResult RunSoak(const SoakOptions& options);
