// The hub floor and its storage room.
#pragma once

// Builds the hub floor for the hero's arrival (and saves the game).
void SetUpHubFloor();
// Records the items lying in the hub's storage room into gStorageItems.
void CollectHubStorageItems();
