// The two ways a character speaks through the message window: opening a
// speech (the window cleared, one or two lines) and adding a pair (the last
// pair moves up, the new one scrolls in). Each plays the talk sound (173)
// unless told not to, and waits for the confirm key unless told not to.
#pragma once

#include <cstddef>

#include "hero/scene_lines.h"

// One step of a scripted talk: a line and an optional second line.
struct SpeechStep {
  const char* line0;
  const char* line1;
};

// Whether every line of the steps fits a message line (39 bytes).
template <size_t N>
constexpr bool StepsFit(const SpeechStep (&steps)[N]) {
  for (const SpeechStep& s : steps) {
    if (s.line0 != nullptr && !scenelines::Fits(s.line0)) return false;
    if (s.line1 != nullptr && !scenelines::Fits(s.line1)) return false;
  }
  return true;
}

// How a step is said.
constexpr int kSpeechNoWait = 1;   // no confirm wait after it
constexpr int kSpeechSilent = 2;   // no talk sound

// Opens a speech: sound 173, the six lines cleared and the scroll back to
// the top, line 0 (and line 1), colour kind 1, shown and young, committed;
// then a wait for the confirm key.
void OpenSpeech(const char* line0, const char* line1 = nullptr, int how = 0);
// Adds a pair: sound 173, lines 3 and 4 up to 0 and 1, the pair (an empty
// second line when null) in 3 and 4, shown, committed, the six-frame scroll;
// then a wait for the confirm key.
void AddPair(const char* line0, const char* line1 = nullptr, int how = 0);
// A whole talk: the first step opens the speech and every later one is added
// as a pair, each said `how`.
void Tell(const SpeechStep* steps, size_t count, int how = 0);
template <size_t N>
void Tell(const SpeechStep (&steps)[N], int how = 0) {
  Tell(steps, N, how);
}
// Every later step added as a pair after what is already shown.
void TellMore(const SpeechStep* steps, size_t count, int how = 0);
template <size_t N>
void TellMore(const SpeechStep (&steps)[N], int how = 0) {
  TellMore(steps, N, how);
}
// The end of a talk: the message window hidden.
void EndSpeech();
