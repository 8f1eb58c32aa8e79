/*
 * Defines the shared step counters and parameters of the gift pictures, starting at zero.
 */
#include "netchat/gift_fx.h"

uint8_t gSendItemFxStep = 0;
int32_t gSentItemKind = 0;
int32_t gSendItemFxX = 0;
int32_t gSendItemFxY = 0;
uint8_t gNetDropFxStep = 0;
int32_t gDropFxCol = 0;
int32_t gDropFxRow = 0;
int32_t gCatchKind = 0;
int32_t gCatchRecord = 0;
int32_t gCatchStar = 0;
