// Equipment and its effects on the hero.
#pragma once

// Recomputes the hero's strength, abilities and resonance from the equipped
// DISCs (honours gSuppressEquipWarp).
void RecomputeEquipmentEffects();
