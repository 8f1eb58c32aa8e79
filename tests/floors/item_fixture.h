// Shared helpers of the item and trap tests on floors: every request and
// placement flag cleared, a clean item world, and the grid checks.
#pragma once

#include <string>

// Every item request, generator flag and placement flag back to 0.
void ClearItemRequests();
// Every trap request flag back to 0.
void ClearTrapRequests();
// ResetFloorWorld plus the bag, containers, storage, orders, known kinds,
// traps and every request cleared.
void ResetItemFloorWorld();
// Empty when gFloorItemGrid and floor records 1..199 agree both ways (each
// live record on its own cell, each cell naming a live record there), and
// likewise gTrapGrid and gTraps; else a description.
std::string CheckItemAndTrapGrids();
