#include "discs/discs_state.h"

#include "discs/item_effects.h"

uint8_t gZoomLevel = 0;
uint8_t gDropCellCol = 0;
uint8_t gDropCellRow = 0;
int32_t gSwordDoublesTurns = 0;
int32_t gResonanceKind = 0;
int32_t gSavedTileset = 0;
int32_t gResonanceHpBonus = 0;
int32_t gWetGround = 0;
int32_t gShoutState = 0;
uint8_t gActivationBoost = 0;
uint8_t gBottleUsesKept = 0;
uint8_t gTimeErased = 0;
uint8_t gDiscSceneFlag = 0;
uint8_t gRaining = 0;
uint8_t gRainBlessing = 0;

int32_t gExemptMonsterSlot = 0;

int32_t gDiscFloorItem = 0;
int32_t gSavedOpenContainerBagSlot = 0;
int32_t gWorkshopDiscSlot = 0;
uint8_t gWorkshopDiscSource = 0;
uint8_t gDiscVanished = 0;
char gItemNameText[kItemNameTextBytes] = {};
int32_t gBookTarget = 0;

char gUseResultLine1[kUseResultBytes] = {};
char gUseResultLine2[kUseResultBytes] = {};
int32_t gWishPending = 0;
uint8_t gRetireRequest = 0;
uint8_t gBookByPicture = 0;
int32_t gMonsterInfoEntry = 0;
uint8_t gUseTakesNoTurn = 0;

