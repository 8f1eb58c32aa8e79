// The hero's shots: the shoot command with the worn shooting item (its
// counts are the ammunition), and the free shots other actions request. A
// shot flies one cell a frame along the hero's facing until its range ends
// or a wall, a monster or the hero stops it; what it does to a monster is the
// thrown-item hit's (items/thrown_hits.h).
#pragma once

#include <cstdint>

// Requests of a free shot, set by the caller and cleared by FireShot (the
// ability shot's gAbilityShotRequest is in hero/hero_state.h):
// the dish's spit shot (kind 699);
extern uint8_t gShootAfterUse;
// the steered bullet of the charge DISC (kind 490);
extern uint8_t gSteeredShotRequest;
// 1 the cat plant's air bullet (kind 489), 2 the shot of a pressed item
// (487); either becomes the bomb shot (488) while the worn ability DISC is
// kind 112 or 394.
extern uint8_t gAirShotRequest;
// Set by the bomb shot: the cat plant's next air bullet is a bomb shot too
// (the cat plant clears it before a shot of its own).
extern uint8_t gBombShotFollowUp;

// The monsters a piercing shot (kind 411) has passed so far.
extern int32_t gShotPierceCount;
// Set by the thrown-item hit when the monster stops the shot (a piercing
// shot then flies no further); cleared when the shot ends.
extern uint8_t gShotStopped;
// 1 when the kind-403 shot found someone to hit.
extern uint8_t gShotTargetFound;

// Causes of death of the hero's own shot.
constexpr int32_t kSelfShotDeathCause = 235;

// One shot from the hero's cell in his facing; the shoot command selects the
// worn shooting item's bag slot and sets gShotFromButton first (refused with
// a line and no turn when nothing is worn). Takes the turn.
void FireShot();
// The kind-403 shot: a target drawn among the monsters of the hero's room
// (those in its doorways weighted by the room cells beside them), the lob
// onto it, or the bullets' complaint when nobody is there.
void SayShotWithoutTargetLine();
// The hero's own shot comes back into his cell: 10 damage.
void ApplySelfShotDamage();
