#include "shell/shell_state.h"

int32_t gCurrentTrack = 0;
int32_t gSpecialTrackLock = 0;
int32_t gSavedTrack = 0;
