// Hub routines that later work fills in.
#include "hub/story_scenes.h"

// Filled in when the story scenes land.
void PlayOpeningScene() {}
