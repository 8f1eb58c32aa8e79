/*
 * Builds one message from a file name and an optional problem phrase, shows it in a blocking box,
 * repeats it on standard error and requests the exit; a milder notice only shows its box.
 */
#include "archive/data_failure.h"

#include <cstdio>
#include <string>

#include "kit/cp932.h"
#include "kit/win32.h"
#include "run/run_state.h"

namespace {

// The caption of the box: the game's own name.
constexpr const char* kCaption = "ガルネオの大冒険";

}  // namespace

void EndProgramDataUnreadable(const char* file, const char* problem) {
  std::string line = "データを読み込めません: ";
  line += file != nullptr ? file : "";
  if (problem != nullptr && problem[0] != '\0') {
    line += " (";
    line += problem;
    line += ")";
  }
  MessageBoxA(nullptr, line.c_str(), kCaption, MB_OK | MB_ICONERROR);
  // The text was joined as CP932 for MessageBoxA; standard error gets it as UTF-8.
  std::fprintf(stderr, "%s\n", Cp932ToUtf8(line).c_str());
  std::fflush(stderr);
  gShellSeams.exitProgram(kDataUnreadableStatus);
}

void ShowFileNotice(const char* text) { MessageBoxA(nullptr, text, kCaption, MB_OK | MB_ICONWARNING); }
