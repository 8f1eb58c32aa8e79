// A player for the tests that pass through story scenes: the scripted
// confirm (support/confirm_player.h) while a test lives, or once a test's
// script is used up.
#pragma once

#include <gtest/gtest.h>

#include "support/confirm_player.h"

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
