#include "run/live_settings.h"

SettingsRecord gSettings = {};
int32_t gMusicVolume = 0;
int32_t gSoundVolume = 0;
uint8_t gWindowSizeMode = 0;
int32_t gMapColor = 0;
int32_t gMapTrailColor = 0;
int32_t gMapAlpha = 0;
int32_t gMessageColors[7] = {};
int32_t gMessageColorChoices[6] = {};
