// A player for the tests that pass through story scenes: confirm pressed on
// every other frame, so that every wait and every question of a scene is
// answered (a question with its cursor's answer).
#pragma once

#include "frame/input.h"
#include "kit/kit_headless.h"

inline KitScriptedFrame ConfirmEveryOtherFrame() {
  static int frame = 0;
  return ++frame % 2 == 1 ? KitScriptedFrame{{kKeyZ}, 0} : KitScriptedFrame{};
}

// Answers with ConfirmEveryOtherFrame while it lives; the script comes back
// afterwards.
class AutoConfirm {
 public:
  AutoConfirm() { KitHeadlessSetFrameSource(ConfirmEveryOtherFrame); }
  ~AutoConfirm() { KitHeadlessSetFrameSource(nullptr); }
  AutoConfirm(const AutoConfirm&) = delete;
  AutoConfirm& operator=(const AutoConfirm&) = delete;
};
