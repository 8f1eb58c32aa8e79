#include "audio/audio_state.h"

int32_t gCurrentTrack = 0;
int32_t gSpecialTrackLock = 0;
int32_t gSavedTrack = 0;

int32_t gRequestedTrack = 0;
int32_t gMusicEnabled = 1000;
uint8_t gNowPlayingTimer = 0;
uint8_t gSoundVolumeNoticeTimer = 0;
uint8_t gMusicVolumeNoticeTimer = 0;
uint8_t gBgmOffNoticeTimer = 0;
uint8_t gBgmOnNoticeTimer = 0;
int32_t gSoundHandles[kSoundIdLast + 1] = {};
char gTempMusicPath[kTempPathBytes] = {};
char gTempMusicPath2[kTempPathBytes] = {};
