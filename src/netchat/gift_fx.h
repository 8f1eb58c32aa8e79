// The triggers and row parameters of the two gift pictures the overlay's
// effect rows draw: the item rising away from the sender (gSendItemFxStep
// 1..12 at cell gSendItemFxX, gSendItemFxY, the icon of gSentItemKind) and
// the gift falling onto its cell (gNetDropFxStep 1..10 at cell gDropFxCol,
// gDropFxRow, the icon of gCatchKind with star mark gCatchStar; gCatchRecord
// the floor record).
#pragma once

#include <cstdint>

extern uint8_t gSendItemFxStep;
extern int32_t gSentItemKind;
extern int32_t gSendItemFxX;
extern int32_t gSendItemFxY;
extern uint8_t gNetDropFxStep;
extern int32_t gDropFxCol;
extern int32_t gDropFxRow;
extern int32_t gCatchKind;
extern int32_t gCatchRecord;
extern int32_t gCatchStar;
