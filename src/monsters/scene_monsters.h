// Monsters that scenes, catches and rewards put straight into the monster
// table, outside the floor's spawning.
#pragma once

#include <cstdint>

// The highest slot such a monster may take: slot 299 is the scratch record
// of the panels.
constexpr int kHighestSceneSlot = 298;

// Appends a monster in slot gFloorState.monsterCount + 1 on cell (x, y): its images
// loaded, the record cleared and then kind, cell, facing, HP, flags and idle
// phase (`pairId`) set, its room the cell's terrain, the cell entered in
// gFloorState.monsterGrid. Refuses (returns 0, nothing changed) when gFloorState.monsterCount is
// 298 or more, the kind is not a monster kind or the cell is off the grid;
// otherwise returns the new slot.
int AppendSceneMonster(int kind, int x, int y, int facing, int hp, uint32_t flags, int pairId);
