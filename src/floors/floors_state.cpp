#include "floors/floors_state.h"

MonsterRecord gMonsters[kMaxMonsters] = {};
int32_t gMonsterCount = 0;
ItemRecord gFloorItems[kMaxFloorItems] = {};
TrapRecord gTraps[kMaxTraps] = {};
int32_t gTrapCount = 0;

int32_t gFloorEventState = 0;
int32_t gSpecialFloorRequest = 0;
