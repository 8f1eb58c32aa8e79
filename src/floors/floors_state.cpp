#include "floors/floors_state.h"

MonsterRecord gMonsters[kMaxMonsters] = {};
int32_t gMonsterCount = 0;
ItemRecord gFloorItems[kMaxFloorItems] = {};
TrapRecord gTraps[kMaxTraps] = {};
int32_t gTrapCount = 0;

int32_t gFloorEventState = 0;
int32_t gSpecialFloorRequest = 0;

int32_t gRunDeepestFloor = 0;
int32_t gFloorItemCount = 0;
int32_t gTileset = 0;
int32_t gBareHandedRun = 0;
int32_t gStairsKnown = 0;
int32_t gBossFloorActive = 0;
int32_t gFloorLit = 0;
int32_t gStairsRoom = 0;
int32_t gFloorResetValue = 0;
int32_t gTrapHurtsMonsters = 0;
int32_t gDeepestFloor1 = 0;
int32_t gDeepestFloor2 = 0;
int32_t gDeepestFloor3 = 0;
int32_t gFeature2Known = 0;
int32_t gFeature2Room = 0;
int32_t gDeepestFloor4 = 0;
int32_t gFloor12Variant = 0;
int32_t gDeepestFloor5 = 0;
int32_t gDeepestFloor6 = 0;
int32_t gRunStartTime[6] = {};
uint8_t gEventBossPlaced = 0;
uint8_t gInHub = 0;
uint8_t gFloorEntryFlag = 0;
uint8_t gLuckyFloorRequest = 0;
uint8_t gFollowersPlaced = 0;
uint8_t gJailerReturnTaken = 0;

int32_t gBandSpawnKinds[30] = {};

uint8_t gDungeonFinished = 0;

int32_t gHubKind55Slot = 0;
int32_t gHubKind142Slot = 0;
