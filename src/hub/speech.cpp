// The two ways a character speaks through the message window.
#include "hub/speech.h"

#include "audio/music.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"

// The bits of `how` combine: 0 plays the sound and waits, 3 does neither.
void OpenSpeech(const char* line0, const char* line1, int how) {
  if ((how & kSpeechSilent) == 0) PlaySoundEffect(173);
  PostMessageReplace(1, line0, line1);
  if ((how & kSpeechNoWait) == 0) WaitForConfirmKey();
}

void AddPair(const char* line0, const char* line1, int how) {
  if ((how & kSpeechSilent) == 0) PlaySoundEffect(173);
  PostMessageAppend(1, line0, line1);
  if ((how & kSpeechNoWait) == 0) WaitForConfirmKey();
}

void Tell(const SpeechStep* steps, size_t count, int how) {
  // An empty talk must stop here, because steps[0] is read next and count - 1 would wrap around.
  if (count == 0) return;
  OpenSpeech(steps[0].line0, steps[0].line1, how);
  // Three steps give one opening and two pairs; a single step passes 0 and adds nothing.
  TellMore(steps + 1, count - 1, how);
}

void TellMore(const SpeechStep* steps, size_t count, int how) {
  for (size_t i = 0; i < count; ++i) AddPair(steps[i].line0, steps[i].line1, how);
}

void EndSpeech() { gFrameState.messageVisible = 0; }
