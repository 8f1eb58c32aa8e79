// State of the DISC abilities and item effects that other subsystems read.
#pragma once

#include <cstdint>

// Saved with the game in the game-state record (the save slot's head).
// The energy drop's zoom (0 off, 9 zoomed out) and its cell, 1..7 each way
// (4: the hero's column or row), drawn as the zoom cursor.
extern uint8_t gZoomLevel;
extern uint8_t gDropCellCol;
extern uint8_t gDropCellRow;
extern int32_t gSwordDoublesTurns;
// The resonance of the worn attack and defence DISCs: 0 none, 1 two DISCs of
// one kind, 101..186 a listed pair (items/equipment.h).
extern int32_t gResonanceKind;
extern int32_t gSavedTileset;
// The maximum HP the resonance adds now.
extern int32_t gResonanceHpBonus;
extern int32_t gWetGround;
extern int32_t gShoutState;
extern uint8_t gActivationBoost;
extern uint8_t gBottleUsesKept;
extern uint8_t gTimeErased;
extern uint8_t gDiscSceneFlag;
extern uint8_t gRaining;
// 1 once the rain apology or the rider's refusal blessed the hero: the rain
// stays, and the next rain makes him quick and strong.
extern uint8_t gRainBlessing;

// Slot of the figure the time-erasing DISC leaves on the hero's cell; while
// time is erased hostile monsters attack and target it instead of the hero.
extern int32_t gExemptMonsterSlot;

// The activated DISC: the floor record under the hero when it was activated
// (whatever the DISC's place), the bag slot of the open container holding it
// (the use cost puts it back before removing the DISC, as a handler's menus
// may move it), and the use cost's report that an equipment DISC was used up
// (the handler shows the vanish message and clears it) with the kind's name.
extern int32_t gDiscFloorItem;
extern int32_t gSavedOpenContainerBagSlot;
extern uint8_t gDiscVanished;
// The DISC that opened a workshop or sending menu: its bag slot (or record of
// the open container) and its place: 0 the bag, 1 the open container, 2 the
// floor under the hero.
extern int32_t gWorkshopDiscSlot;
extern uint8_t gWorkshopDiscSource;
constexpr int kItemNameTextBytes = 30;
extern char gItemNameText[kItemNameTextBytes];
// The monster turned into a book by DISC 412 (its slot).
extern int32_t gBookTarget;
