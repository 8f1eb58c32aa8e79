// The music's and the sound effects' state: the tracks, the notices, the
// sound handles and the temporary music files.
#pragma once

#include <cstdint>

#include "audio/music.h"

// The kit's sound handle of each sound id 100..239 (0..99 hold nothing).
constexpr int kSoundIdFirst = 100;
constexpr int kSoundIdLast = 239;
// The two temporary music files made at start-up ("" when none).
constexpr int kTempPathBytes = 260;

// The record of music and sound effects: what plays, the volumes, the temporary music files. Each
// member starts from its default; docs/state_records.md gives the naming rule and the resets.
struct SoundState {
  // ---- from audio/audio_state.h
  // Saved with the game in the game-state record (the save slot's head).
  int32_t currentTrack = 0;
  int32_t specialTrackLock = 0;
  int32_t savedTrack = 0;
  // Music requests and the bottom-line notices (the track table and the
  // players come with the music code).
  // 0 = the area's own track
  int32_t requestedTrack = 0;
  // 1000 on, 0 off (F7)
  int32_t musicEnabled = 1000;
  uint8_t nowPlayingTimer = 0;
  uint8_t soundVolumeNoticeTimer = 0;
  uint8_t musicVolumeNoticeTimer = 0;
  uint8_t bgmOffNoticeTimer = 0;
  uint8_t bgmOnNoticeTimer = 0;
  int32_t soundHandles[kSoundIdLast + 1] = {};
  char tempMusicPath[kTempPathBytes] = {};
  char tempMusicPath2[kTempPathBytes] = {};

  // ---- from audio/music.h
  // 1 while a track starts without the now-playing notice.
  int32_t quietTrackChange = 0;
  char nowPlayingTitle[kNowPlayingTitleBytes] = {};
  char trackStem[kTrackStemBytes] = "0";
  // Test seam: when set, receives the id of every effect PlaySoundEffect plays.
  void (*soundEffectTrace)(int id) = nullptr;
  // Test seam: when set, receives every command sent to the music device.
  void (*musicCommandTrace)(const char* command) = nullptr;

  // ---- from audio/temp_music.h
  // The C library's generator has been seeded for the temporary-file prefixes.
  bool tempPrefixSeeded = false;
};
extern SoundState gSoundState;

