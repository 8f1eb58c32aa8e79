// Story cut-scenes.
#pragma once

// The opening scene of a new game: resets the run, places the hub's fixed
// characters and leaves the hero at his start cell of the hub map.
void PlayOpeningScene();
