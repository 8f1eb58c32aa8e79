// The hero's shots: the shoot command with the worn shooting item (its
// counts are the ammunition), and the free shots other actions request. A
// shot flies one cell a frame along the hero's facing until its range ends
// or a wall, a monster or the hero stops it; what it does to a monster is the
// thrown-item hit's (items/thrown_hits.h).
#pragma once

#include <cstdint>

// Causes of death of the hero's own shot.
constexpr int32_t kSelfShotDeathCause = 235;

// One shot from the hero's cell in his facing; the shoot command selects the
// worn shooting item's bag slot and sets gHeroState.shotFromButton first (refused with
// a line and no turn when nothing is worn). Takes the turn.
void FireShot();
// The kind-403 shot: a target drawn among the monsters of the hero's room
// (those in its doorways weighted by the room cells beside them), the lob
// onto it, or the bullets' complaint when nobody is there.
void SayShotWithoutTargetLine();
// The hero's own shot comes back into his cell: 10 damage.
void ApplySelfShotDamage();
