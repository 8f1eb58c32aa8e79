// The music's and the sound effects' state: the tracks, the notices, the
// sound handles and the temporary music files.
#pragma once

#include <cstdint>

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gCurrentTrack;
extern int32_t gSpecialTrackLock;
extern int32_t gSavedTrack;

// Music requests and the bottom-line notices (the track table and the
// players come with the music code).
extern int32_t gRequestedTrack;  // 0 = the area's own track
extern int32_t gMusicEnabled;    // 1000 on, 0 off (F7)
extern uint8_t gNowPlayingTimer;
extern uint8_t gSoundVolumeNoticeTimer;
extern uint8_t gMusicVolumeNoticeTimer;
extern uint8_t gBgmOffNoticeTimer;
extern uint8_t gBgmOnNoticeTimer;
// The kit's sound handle of each sound id 100..239 (0..99 hold nothing).
constexpr int kSoundIdFirst = 100;
constexpr int kSoundIdLast = 239;
extern int32_t gSoundHandles[kSoundIdLast + 1];
// The two temporary music files made at start-up ("" when none).
constexpr int kTempPathBytes = 260;
extern char gTempMusicPath[kTempPathBytes];
extern char gTempMusicPath2[kTempPathBytes];
