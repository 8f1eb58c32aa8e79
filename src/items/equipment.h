// Equipment and its effects on the hero.
#pragma once

// Recomputes the hero's strength, abilities and resonance from the equipped
// DISCs (honours gSuppressEquipWarp).
void RecomputeEquipmentEffects();
// Sets or takes off the worn kind and bonus of role gEquipMode for the
// selected bag DISC (before the role's mask bit is toggled).
void SetEquipStateForMode();
// The resonance message after an equip that brought two DISCs together.
void ShowDiscResonanceMessage();
