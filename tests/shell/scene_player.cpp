// The tests of this program pass through story scenes on their way (a new
// game's opening, the hub's queued scenes, the arrivals): once a test's
// script is used up, a player confirms whatever is shown, so that a scene
// plays through instead of waiting.
#include <gtest/gtest.h>

#include "support/scene_input.h"

namespace {

class ScenePlayer : public ::testing::Environment {
  void SetUp() override { KitHeadlessSetAfterScript(ConfirmEveryOtherFrame); }
  void TearDown() override { KitHeadlessSetAfterScript(nullptr); }
};

const auto* const kScenePlayer = ::testing::AddGlobalTestEnvironment(new ScenePlayer);

}  // namespace
