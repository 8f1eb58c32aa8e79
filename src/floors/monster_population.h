// The monsters a floor starts with: the shopkeepers on their marked spots,
// the bosses and event monsters of special floors, the random starting
// population; and the creatures hiding in floor items.
#pragma once

#include <cstdint>

// Places the floor's random starting monsters (its own copy of the spawn
// set-up: no keep-away box around the hero, no cap on the monster count).
void PopulateFloor();
// One shopkeeper on every cell marked in gFloorState.shopkeeperSpawnMarks.
void SpawnAtMarkedCells();
// The fixed monsters of the current dungeon floor and event state.
void SpawnFloorBosses();
// The floor item `index` becomes a monster on or next to its cell when its
// `special` is 1; nothing happens otherwise, and a hatch that finds no cell
// leaves the item as it was.
void HatchMonsterFromItem(int32_t index);
