// State of the attack DISCs 100..120 (their handlers are declared in
// discs/disc_handlers.h, the geometry they act on in discs/disc_geometry.h).
#pragma once

#include <cstdint>

// The steps 2..8 of the hero's resolve picture (DISC 108), 0 outside it.
extern uint8_t gHeroPoseStep;

// The kinds the one-move kill (DISC 114) neither freezes nor kills.
constexpr int kOneMoveKillImmune[] = {33, 34, 50, 132, 143, 171};
// The watcher and the photographed monster that can spoil the spirit
// photograph (DISC 116).
constexpr int kPhotoWatcherKind = 113;
constexpr int kPhotoSubjectKind = 115;
