/*
 * Gives each shell test its own temporary working folder, known global state and a headless kit,
 * and takes them away afterwards. SetUp points the shell's seams at recorders that append to
 * shared globals, which it empties first so that a test sees only its own calls. The file helpers
 * resolve relative paths against the working folder, so they depend on SetUp having changed it.
 * Scripted frames are fed through the kit and read by the input poll, one poll for each frame.
 */
#include "audio/audio_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "kit/kit.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/program.h"
#include "frame/settings_file.h"
#include "shell/shell_state.h"
#include "support/shell_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

std::vector<std::string> gTraceLog;
std::vector<void (*)()> gExitHandlers;
int gExitCalls = 0;

void RecordTrace(const char* step) { gTraceLog.push_back(step); }
// Keeps the handler without running it, so a test can call it when it chooses; 0 is what atexit
// returns on success.
int RecordExitHandler(void (*handler)()) {
  gExitHandlers.push_back(handler);
  return 0;
}
void RecordExit(int) { ++gExitCalls; }

// Gives the first match when a step was traced repeatedly, so comparing two indexes compares first
// occurrences.
int TraceIndex(const std::string& step) {
  for (size_t i = 0; i < gTraceLog.size(); ++i) {
    if (gTraceLog[i] == step) return static_cast<int>(i);
  }
  return -1;
}

void ShellTest::SetUp() {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  oldDir_ = cwd;
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char tmpl[] = "/tmp/garneo_shell_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  ASSERT_EQ(chdir(dir_.c_str()), 0);

  ResetShellSeams();
  // The recorders go in after ResetShellSeams, which would otherwise undo them.
  gShellSeams.registerExitHandler = RecordExitHandler;
  gShellSeams.exitProgram = RecordExit;
  gShellSeams.trace = RecordTrace;
  gTraceLog.clear();
  gExitHandlers.clear();
  gExitCalls = 0;

  ClearSlotState();
  ClearInputCounters();
  std::memcpy(gFrameState.keyBindings, kDefaultKeyBindings, sizeof gFrameState.keyBindings);
  std::memcpy(gFrameState.buttonBindings, kDefaultButtonBindings, sizeof gFrameState.buttonBindings);
  std::memset(&gRunState.settings, 0, sizeof gRunState.settings);
  gRunState.settingsLoaded = 0;
  // Must follow the memset above, which clears the whole settings record.
  gRunState.settings.musicDevice = 1;
  gSoundState.musicEnabled = 1000;
  gRunState.musicVolume = 70;
  gRunState.soundVolume = 40;
  gRunState.windowSizeMode = 0;
  gFrameState.frameWaitMs = 30;
  gFrameState.lastFlipTime = 0;
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
  // A confirm wait of the test before leaves the message window shown.
  gFrameState.messageVisible = 0;
  gFrameState.messageAge = 0;
  gRunState.programState = kStatePlay;
  gRunState.titleActive = 0;
  gRunState.quitRequested = 0;
  gRunState.turnTaken = 0;
  gRunState.saveSlot = 1;

  ASSERT_EQ(KitInit(), 0);
  KitHeadlessSetNow(1000);
  KitHeadlessSetActive(true);
  gResourceState.canvas = MakeScreen(340, 340, 0);
  SetDrawScreen(gResourceState.canvas);
}

void ShellTest::TearDown() {
  KitEnd();
  ResetShellSeams();
  // Steps out of the temporary folder before deleting it; the error_code overload keeps a failed
  // removal from throwing.
  ASSERT_EQ(chdir(oldDir_.c_str()), 0);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void ShellTest::WriteFile(const std::string& path, const std::string& bytes) {
  std::filesystem::path p(path);
  // A bare file name has an empty parent path, so there is no folder to create.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file reads as an empty string, the same as an empty one; FileExists or FileSize tells
// them apart.
std::string ShellTest::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool ShellTest::FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

long long ShellTest::FileSize(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

void ShellTest::WriteRecentNamesFile() {
  std::string text;
  for (int i = 1; i <= 20; ++i) {
    char line[16];
    std::snprintf(line, sizeof line, "name%02d\r\n", i);
    text += line;
  }
  WriteFile("data/e.dat", text);
}

void ShellTest::WriteAppearanceNamesFile() {
  std::string text;
  // Pads to three digits: 7 gives "w007", 42 gives "w042" and 130 stays "w130".
  for (int i = 1; i <= 130; ++i) text += "w" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 19; ++i) text += "long" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\r\n";
  WriteFile("data/n.dat", text);
}

void ShellTest::RunInputFrames(const std::vector<KitScriptedFrame>& frames) {
  KitHeadlessSetScript(frames);
  // A nonzero poll ends only this function, so a caller that must stop too needs
  // ASSERT_NO_FATAL_FAILURE around the call.
  for (size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(PollMessagesAndInput(), 0);
}

KitScriptedFrame ShellTest::Keys(std::vector<int> keys, int pad) {
  KitScriptedFrame f;
  f.keysDown = std::move(keys);
  f.pad = pad;
  return f;
}
