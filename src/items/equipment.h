// Equipment and its effects on the hero: the worn attack, defence and ability
// DISCs give bonuses from their kinds' base values and their plus values,
// switch on the abilities stored in them (each in the role its kind works
// in), change the hero's maximum HP, haste and magnetism, and resonate in
// listed pairs of an attack and a defence DISC.
#pragma once

#include <cstdint>

// The base attack and defence of an equipment DISC kind (the numbers its
// stats line shows); 0 and 0 for kinds without them.
struct DiscBaseValues {
  int attack;
  int defence;
};
DiscBaseValues DiscBaseValuesOf(int kind);

// The attack (defence) DISC's share taken off the bonus and its worn kind
// cleared; the role's mask is the caller's.
void TakeBackAttackShare();
void TakeBackDefenceShare();

// Sets or takes off the worn kind and bonus of role gItemState.equipMode (1 attack,
// 2 defence, 3 ability) for the selected bag DISC (gItemState.selItemSlot, gItemState.selItemKind),
// before the role's mask bit is toggled: a slot already in that role is taken
// off; otherwise it leaves its other roles and the role's previous DISC gives
// its share back.
void SetEquipStateForMode();
// Recomputes the hero's abilities, their side effects and the resonance from
// the equipped DISCs; a hero on water without a water-walking ability DISC is
// warped away, except while gRunState.suppressEquipWarp is set.
void RecomputeEquipmentEffects();
// Marks in gItemState.abilityActive the abilities of bag slot gItemState.abilityScanSlot that work
// in role gItemState.abilityScanRole (or in any role). Ids outside 1..399 are skipped.
void AddEquippedItemAbilities();
// Takes the previous resonance's effect back, finds the resonance of the worn
// attack and defence DISCs and applies its effect.
void UpdateDiscResonance();
// The resonance message after an item action put on an attack or defence DISC
// that resonates: the line, the aura round the hero and the resonance's own
// line.
void ShowDiscResonanceMessage();
// The aura round the hero, ten steps of two frames (a resonance, a curse).
void PlayGazeAura();
