// State of the screen drawing that other subsystems read or set.
#pragma once

#include <cstdint>

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gMiniMapBlocked1;
extern int32_t gHubMapShift;
extern int32_t gTrapsSniffed;
extern int32_t gMiniMapBlocked2;
extern uint8_t gFloorMapRevealed;
extern uint8_t gAllItemsShown;
extern uint8_t gMonstersRevealed;

// 1 while the floor title card runs.
extern uint8_t gTitleCardVisible;
// 1 while a story scene keeps the map blacked out.
extern uint8_t gSceneBlackout;
// Step of the yell picture (the drawers step it).
extern int8_t gYellStep;
// The system menu's mini-map switch.
extern uint8_t gMiniMapSwitch;

// Picture of a monster whose `attacking` flag is set (0 hides it); the
// routines that animate a monster step it.
extern int32_t gMonsterAnimFrame;
