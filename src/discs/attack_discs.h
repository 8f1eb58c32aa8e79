// State of the attack DISCs 100..120 (their handlers are declared in
// discs/disc_handlers.h, the geometry they act on in discs/disc_geometry.h).
#pragma once

#include <cstdint>

// The room sweep's hits of the draining DISCs: every monster the room sweep
// reaches (not the left figure; while ability 137 works, no companion next to
// the hero) is hit once for each of the sweep's tests it meets, while it
// lives, by GetRand(2) + perSpirit x the hero's spirit (drawn once per
// monster, doubled when boosted): effect(slot), DamageMonster, 2 frames.
// Returns the damage dealt in all.
int HitRoomSweep(int perSpirit, bool boosted, void (*effect)(int slot));

// The kinds the one-move kill (DISC 114) neither freezes nor kills.
constexpr int kOneMoveKillImmune[] = {33, 34, 50, 132, 143, 171};
// The watcher and the photographed monster that can spoil the spirit
// photograph (DISC 116).
constexpr int kPhotoWatcherKind = 113;
constexpr int kPhotoSubjectKind = 115;

// Time stops for the hero (DISCs 111 and 398): the use `id` paid, the onset
// unless time already stands, the stop for one turn of his, the cry (the two
// lines, or one time in six the short form), the hold on him let go, the
// stopping picture. No turn is taken.
void StopTimeForHero(int32_t id, const char* cry0, const char* cry1, const char* short0, const char* short1);
