// A player for the tests that pass through story scenes: confirm pressed on
// every other frame, so that every wait and every question of a scene is
// answered (a question with its cursor's answer).
#pragma once

#include <gtest/gtest.h>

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

// For a test program whose tests pass through story scenes on their way (a
// new game's opening, the hub's queued scenes, the arrivals): registered as
// a global environment, once a test's script is used up a player confirms
// whatever is shown, so that a scene plays through instead of waiting.
class ScenePlayer : public ::testing::Environment {
 public:
  void SetUp() override { KitHeadlessSetAfterScript(ConfirmEveryOtherFrame); }
  void TearDown() override { KitHeadlessSetAfterScript(nullptr); }
};
