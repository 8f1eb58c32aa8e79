// Small helpers shared by the benchmarks: a monotonic clock in microseconds
// (<chrono> does not build with our narrow character set) and the headless
// kit opened once per program with a canvas to draw on.
#pragma once

#include <cstdlib>
#include <ctime>

#include "frame/frame.h"
#include "kit/kit.h"
#include "resources/resources.h"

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
  gCanvas = MakeScreen(340, 340, 0);
  SetDrawScreen(gCanvas);
  gFrameWaitMs = 0;
  return ready;
}
