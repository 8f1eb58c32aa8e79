// Events the world turn fires by abilities, counters and clocks.
#pragma once

#include <cstdint>

// The creature riding on the hero talks (ability 311).
void RunClingingEnemyTalk();
// The despair event of ability 302.
void RunDespairEvent();
// The hero's magnetism grows.
void StrengthenMagnetism();
// The storm of a floor on which the hero stayed too long.
void RunFloorTimeLimitStorm();
// A random carried item rots (the endless haste of ability 396).
void RotRandomInventoryItem();
// Fills the storm's debris (gEffectState.stormParticles) for the storm of this turn.
void FillStormDebris();
