#include "monsters/monsters_state.h"

uint8_t gThiefAlarm = 0;

int32_t gUnpaidCount = 0;
int32_t gScentTarget = 0;
int32_t gShopBill = 0;
int32_t gSunHeatDamage = 0;
int32_t gAllyExpA = 0;
int32_t gAllyExpB = 0;
int32_t gAllyExpC = 0;
int32_t gAllyExpD = 0;
int32_t gMirrorCaptor = 0;
uint8_t gShopBillChanged = 0;

int32_t gSummonKind = 0;

int32_t gDrawFigure = 0;

uint8_t gAttackConsumed = 0;
