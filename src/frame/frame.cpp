#include "frame/frame.h"

#include <cstring>

#include "audio/music.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "run/netchat_state.h"
#include "run/chat_seams.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

// Copies a 40-byte line that other code may have filled without a
// terminator: at most 39 bytes, never half a double-byte character.
void CopyLineBounded(char* dst, const char* src) {
  std::memcpy(dst, src, kMessageLineBytes);
  dst[kMessageLineBytes - 1] = '\0';
  SjisTruncate(dst, kMessageLineBytes - 1);
}

}  // namespace

void FillWorkScreen(int color) {
  if (gResourceState.images[19] <= 0) return;
  SetDrawScreen(gResourceState.images[19]);
  DrawBox(0, 0, 340, 340, color, 1);
  SetDrawScreen(gResourceState.canvas);
}

void FlipCanvas() {
  SetDrawScreen(kBackScreen);
  DrawGraph(0, 0, gResourceState.canvas, 0);
  ScreenFlip();
}

void PaceFrame() {
  // The period is a target: a frame that took longer is not waited for, and
  // the time is taken after the wait so the next frame's drawing counts
  // against the next period.
  int wait = gFrameState.frameWaitMs - (GetNowCount() - gFrameState.lastFlipTime);
  if (wait > 0) WaitTimer(wait);
  gFrameState.lastFlipTime = GetNowCount();
}

void PresentFrame() {
  if (gFrameState.runEnded != 0) return;
  if (gFrameState.presentFrameSeam != nullptr) {
    gFrameState.presentFrameSeam();
    return;
  }
  gPresenterSeams.drawScene();
  FlipCanvas();
  PaceFrame();
  SetDrawScreen(gResourceState.canvas);
}

void PresentFrames(int n) {
  for (int i = 0; i < n; ++i) PresentFrame();
}

void DarkenToStepOne() {
  for (int step = 5; step >= 2; --step) {
    gFrameState.fadeStep = static_cast<uint8_t>(step);
    PresentFrames(2);
  }
  gFrameState.fadeStep = 1;
}

void RunFade(int holdFrames, int sound) {
  DarkenToStepOne();
  if (sound != 0) PlaySoundEffect(sound);
  PresentFrames(holdFrames);
  gFrameState.fadeStep = 0;
}

void ReadFrameInput() {
  if (GetActiveFlag() == 1) {
    UpdateKeyboardState();
    UpdatePadState();
  } else {
    ClearInputCounters();
  }
}

int PumpModalFrame() {
  if (gFrameState.runEnded != 0) return -1;
  // Under the benchmarks' frame seam no frame is drawn, so there is nothing
  // to clear for the next one.
  const bool drawn = gFrameState.presentFrameSeam == nullptr;
  if (ProcessMessage() != 0 || (drawn && ClearDrawScreen(nullptr) != 0)) {
    gShellSeams.exitProgram(0);
    return -1;
  }
  ReadFrameInput();
  return 0;
}

void AnimateMessageScroll() {
  gFrameState.messageScroll = 0;
  do {
    PresentFrame();
    ++gFrameState.messageScroll;
  } while (gFrameState.messageScroll < kMessageScrollSteps);
}

void SetMessageLine(int line, const char* text) {
  if (line < 0 || line >= kMessageLines) return;
  SjisCopy(gFrameState.messageLines[line], text != nullptr ? text : "");
}

void PostMessageReplace(int colorKind, const char* line0, const char* line1) {
  ShowMessageReplace(colorKind, line0, line1);
  CommitMessageLines();
}

void ShowMessageReplace(int colorKind, const char* line0, const char* line1) {
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  // The window shows lines 0 and 1 again (an earlier append left it on 3, 4).
  gFrameState.messageScroll = 0;
  SetMessageLine(0, line0);
  if (line1 != nullptr) SetMessageLine(1, line1);
  gFrameState.messageColorKind = colorKind;
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
}

void PostMessageAppend(int colorKind, const char* line0, const char* line1) {
  std::memcpy(gFrameState.messageLines[0], gFrameState.messageLines[3], kMessageLineBytes);
  std::memcpy(gFrameState.messageLines[1], gFrameState.messageLines[4], kMessageLineBytes);
  PostMessageContinue(colorKind, line0, line1);
}

void PostMessageContinue(int colorKind, const char* line3, const char* line4) {
  ShowMessageContinue(colorKind, line3, line4);
  CommitMessageLines();
}

void ShowMessageContinue(int colorKind, const char* line3, const char* line4) {
  SetMessageLine(3, line3);
  SetMessageLine(4, line4);
  gFrameState.messageColorKind = colorKind;
  // Shown and young before the scroll: a window that aged out during the
  // frames before would otherwise be emptied by the scroll's first frame.
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
  AnimateMessageScroll();
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
}

void CommitMessageLines() {
  // The lines to log: lines 0 and 1 only when lines 3 and 4 are empty (an
  // append-style report carries its previous lines up in 0 and 1), then every
  // non-empty line of 2..5.
  const char* toLog[kMessageLines];
  int count = 0;
  bool appendStyle = gFrameState.messageLines[3][0] != '\0' || gFrameState.messageLines[4][0] != '\0';
  for (int line = 0; line < kMessageLines; ++line) {
    if (line < 2 && appendStyle) continue;
    if (gFrameState.messageLines[line][0] == '\0') continue;
    toLog[count++] = gFrameState.messageLines[line];
  }
  // Every report moves the log down by an even number of entries, at least
  // two, so the viewer's pairing of entries stays and nothing is overwritten.
  int shift = count <= 2 ? 2 : (count + 1) / 2 * 2;
  for (int i = kMessageLogEntries - shift; i >= 1; --i) {
    std::memcpy(gFrameState.messageLog[i + shift], gFrameState.messageLog[i], kMessageLineBytes);
  }
  for (int i = 1; i <= shift; ++i) std::memset(gFrameState.messageLog[i], 0, kMessageLineBytes);
  for (int i = 0; i < count; ++i) CopyLineBounded(gFrameState.messageLog[1 + i], toLog[i]);
  if (gChatState.netMode == 2) gChatSeams.sendPendingLogLines();
}
