// The scripted confirm: a frame source for the headless back end that holds
// confirm on every other frame, so that every wait for a key and every
// question is answered (a question with its cursor's answer). The tests that
// pass through story scenes and the benchmarks that reach them share it.
#pragma once

#include "frame/input.h"
#include "kit/kit_headless.h"

inline KitScriptedFrame ConfirmEveryOtherFrame() {
  static int frame = 0;
  return ++frame % 2 == 1 ? KitScriptedFrame{{kKeyZ}, 0} : KitScriptedFrame{};
}
