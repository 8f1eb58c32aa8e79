// Floor routines that later work fills in.
#include "floors/hub_floor.h"

// Filled in when the hub floor and pocket room land.
void SetUpHubFloor() {}
// Filled in when the hub floor and pocket room land.
void CollectHubStorageItems() {}
