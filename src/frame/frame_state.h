// The world-state record of FrameState.
#pragma once

#include <cstdint>

#include "frame/frame.h"
#include "frame/input.h"

// The record of the message lines and their log, the input counters, the hot keys. Each member
// starts from its default; docs/state_records.md gives the naming rule and the resets.
struct FrameState {
  // ---- from frame/frame.h
  // frame period in ms (settings)
  int32_t frameWaitMs = 30;
  // GetNowCount() taken after the last frame's wait
  int32_t lastFlipTime = 0;
  char messageLines[kMessageLines][kMessageLineBytes] = {};
  int32_t messageColorKind = 1;
  uint8_t messageVisible = 0;
  uint8_t messageAge = 0;
  char messageLog[kMessageLogEntries + 1][kMessageLineBytes] = {};
  uint8_t messageScroll = 0;
  // 1 once a game over (or another end of the run from inside play) has reset
  // the world: from then on PresentFrame shows nothing and PumpModalFrame and
  // PollMessagesAndInput report an end, so every wait loop and modal loop
  // ends at once and the routines that called them unwind without acting on
  // the reset world. The play loop clears it after the frame's step.
  uint8_t runEnded = 0;
  // Benchmark seam: when set, PresentFrame calls it in place of drawing,
  // flipping and waiting (the benchmarks count frames without drawing them),
  // and PumpModalFrame clears no screen.
  void (*presentFrameSeam)() = nullptr;
  // The darkening of the fades: step 0..6 (0 none), drawn over the scene.
  uint8_t fadeStep = 0;

  // ---- from frame/input.h
  uint32_t keyCounters[kKeyCount] = {};
  uint32_t buttonCounters[kPadButtonCount] = {};
  uint8_t buttonBindings[kLogicalButtons] = {1, 3, 2, 0, 4, 5, 9, 7, 8, 6, 10, 11};
  uint8_t keyBindings[kActionKeys] = {kKeyZ, kKeyX, kKeyC, kKeyA, kKeyS, kKeyLeftShift};
  // The wait-key mark under the message window and its blink phase (0..5).
  uint8_t waitKeyMark = 0;
  uint8_t waitKeyBlink = 0;
};
extern FrameState gFrameState;

// Whether raw key k was pressed in this frame (its counter is 1).
inline bool KeyPressed(int key) { return gFrameState.keyCounters[key] == 1; }
