#include "render/render_state.h"

int32_t gMiniMapBlocked1 = 0;
int32_t gHubMapShift = 0;
int32_t gTrapsSniffed = 0;
int32_t gMiniMapBlocked2 = 0;
uint8_t gFloorMapRevealed = 0;
uint8_t gAllItemsShown = 0;
uint8_t gMonstersRevealed = 0;

uint8_t gTitleCardVisible = 0;
uint8_t gSceneBlackout = 0;
int8_t gYellStep = 0;
uint8_t gMiniMapSwitch = 0;

int32_t gMonsterAnimFrame = 0;
