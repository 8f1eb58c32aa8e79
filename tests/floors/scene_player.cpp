// The tests of this program pass through story scenes (see ScenePlayer).
#include "support/scene_input.h"

namespace {

const auto* const kScenePlayer = ::testing::AddGlobalTestEnvironment(new ScenePlayer);

}  // namespace
