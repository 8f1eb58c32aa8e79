// Shared helpers of the item and trap tests on floors: every request and
// placement flag cleared and a clean item world (the grid checks are shared
// with the soak in support/world_checks.h).
#pragma once

#include <string>

#include "support/world_checks.h"

// Every item request, generator flag and placement flag back to 0.
void ClearItemRequests();
// Every trap request flag back to 0.
void ClearTrapRequests();
// ResetFloorWorld (the bag, containers, storage, orders, known kinds, traps and
// every request with the records) and the story not yet cleared.
void ResetItemFloorWorld();
