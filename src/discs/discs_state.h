// State of the DISC abilities and item effects that other subsystems read.
#pragma once

#include <cstdint>

// Saved with the game in the game-state record (the save slot's head).
extern uint8_t gZoomLevel;
extern uint8_t gDropCellCol;
extern uint8_t gDropCellRow;
extern int32_t gSwordDoublesTurns;
extern int32_t gResonanceKind;
extern int32_t gSavedTileset;
extern int32_t gResonanceShown;
extern int32_t gWetGround;
extern int32_t gShoutState;
extern uint8_t gActivationBoost;
extern uint8_t gBottleUsesKept;
extern uint8_t gTimeErased;
extern uint8_t gDiscSceneFlag;
extern uint8_t gRaining;

// Slot of the figure the time-erasing DISC leaves on the hero's cell; while
// time is erased hostile monsters attack and target it instead of the hero.
extern int32_t gExemptMonsterSlot;
