// Floor routines that later work fills in.
#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/special_floors.h"

// Filled in when the hub floor and pocket room land.
void SetUpHubFloor() {}
// Filled in when the hub floor and pocket room land.
void CollectHubStorageItems() {}

// Filled in when the special floors land; until then the random builder
// serves these floors too (the request is consumed as the real builder does).
void BuildSpecialOrFixedFloor() {
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    ClearFloorState();
    BuildRandomFloor();
    if (AcceptRandomFloorLayout() == 1) break;
  }
  DigCorridorsBetweenRooms();
  gSpecialFloorRequest = 0;
}
