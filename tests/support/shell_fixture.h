// Shared set-up of the shell tests: a fresh working folder (the settings,
// save and report files lie in the current folder), the headless kit, the
// shell's globals back at their start values and recorders for the seams.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit_headless.h"

class ShellTest : public ::testing::Test {
 public:

  // Writes a file in the working folder (folders are created).
  static void WriteFile(const std::string& path, const std::string& bytes);
  static std::string ReadFile(const std::string& path);
  static bool FileExists(const std::string& path);
  static long long FileSize(const std::string& path);
  // "data\e.dat" with 20 CR LF lines "name01".."name20".
  static void WriteRecentNamesFile();
  // "data\n.dat" with 130 words "w001".."w130" and 19 long names
  // "long01".."long19", CR LF lines: a new game deals from it.
  static void WriteAppearanceNamesFile();

  // Runs `frames` frames of input: each frame pumps one scripted frame and
  // reads the input, as every frame of the game does.
  static void RunInputFrames(const std::vector<KitScriptedFrame>& frames);
  static KitScriptedFrame Keys(std::vector<int> keys, int pad = 0);

  std::string dir_;
  std::string oldDir_;

 protected:
  void SetUp() override;
  void TearDown() override;
};

// What the seams recorded.
extern std::vector<std::string> gTraceLog;
extern std::vector<void (*)()> gExitHandlers;
extern int gExitCalls;
// Seams that record into the above; the exit seam returns (the loops then end).
void RecordTrace(const char* step);
int RecordExitHandler(void (*handler)());
void RecordExit(int code);
// The index of step in gTraceLog, or -1.
int TraceIndex(const std::string& step);
