// Floor routines that later work fills in.
#include "floors/hub_floor.h"
#include "floors/monster_images.h"

// Filled in when the hub floor and pocket room land.
void SetUpHubFloor() {}
// Filled in when the hub floor and pocket room land.
void CollectHubStorageItems() {}
// Filled in when the monster record and spawning land.
void LoadMonsterImages(int) {}
