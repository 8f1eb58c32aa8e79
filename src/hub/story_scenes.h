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
// The scenes the hub set-up plays when they are queued (gHubState.pendingHubScene 1,
// 3, 5, 6, 7, 8; gHubState.pendingFallBackScene 1). The awakening moves the queue on
// to 2 itself; the hub set-up clears the others' bytes before they play.
void PlayAwakeningScene();
void PlayReturnToHubScene();
void PlayHotelAgainScene();
void PlayFallBackToHubScene();
void PlayChaseScene();
void PlayParcelDeliveryScene();
void PlayHiredKillerScene();
