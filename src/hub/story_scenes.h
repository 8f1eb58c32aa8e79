// Story cut-scenes.
#pragma once

// The opening scene of a new game: resets the run, places the hub's fixed
// characters and leaves the hero at his start cell of the hub map.
void PlayOpeningScene();
// The hero's first arrival in the dungeon world (the floor entry plays it
// once when the hub scene byte is 2).
void PlayDungeonWorldArrivalScene();
// The arrival on floor 1 of dungeon 6: the hero and the follower of kind 180
// talk between the letterbox bars.
void PlayMansionArrivalScene();
