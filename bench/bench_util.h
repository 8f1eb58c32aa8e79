// Small helpers shared by the benchmarks: a monotonic clock in microseconds
// (<chrono> does not build with our narrow character set), the headless
// kit opened once per program with a canvas to draw on, and the scripted
// confirm for benchmarks that pass through a wait for a key.
#pragma once

#include <cstdlib>
#include <ctime>

#include "frame/frame.h"
#include "frame/frame_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "support/confirm_player.h"

inline double NowUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// Opens the headless back end the first time; false when it did not open.
inline bool OpenKit() {
  static bool ready = false;
  static bool tried = false;
  if (tried) return ready;
  tried = true;
  setenv("GARNEO_BACKEND", "headless", 1);
  SetGraphMode(340, 340, 32, 60);
  ready = KitInit() == 0;
  gResourceState.canvas = MakeScreen(340, 340, 0);
  SetDrawScreen(gResourceState.canvas);
  gFrameState.frameWaitMs = 0;
  return ready;
}

// From now on, once the (empty) script is used up, every frame a modal loop
// pumps holds confirm on every other frame: a scene's wait for a key or its
// question is answered at once instead of waiting for a key that never comes.
// Kept across kit sessions.
inline void AnswerKeyWaits() { KitHeadlessSetAfterScript(ConfirmEveryOtherFrame); }
