// The hero's commands and states that the play frame hands whole frames to:
// the death sequence, the turn-in-place mode and the forced walk.
#pragma once

#include <cstdint>

// The hero has fallen: revival, or the fall and the game-over screen.
void RunHeroDeath();
// The turn-in-place mode of the turn button.
void StartTurnInPlace();
// One frame of the scold episode's or the second persona's forced walk.
void RunForcedWalk();
