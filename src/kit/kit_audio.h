// Sound handles and music: WAV effects on mixer channels, one MIDI music
// stream shared by the kit's music calls and the command-string interface
// (mciSendStringA, win32_services.h). Everything goes through SDL2_mixer; MIDI
// is synthesised by FluidSynth with a General MIDI soundfont.
//
// The audio device opens on the first audio call. When no device can be
// opened (or on the headless back end) every call behaves as with a device
// and plays nothing; a failing device is reported once on stderr.
#pragma once

#include <vector>

// ---- H. Sound handles --------------------------------------------------------
constexpr int DX_PLAYTYPE_NORMAL = 0;  // waits for the end: not supported (-1)
constexpr int DX_PLAYTYPE_BACK = 1;    // starts and returns at once
constexpr int DX_PLAYTYPE_LOOP = 3;    // repeats until the kit ends

// Loads a WAV file through the file hooks (loose or from an archive). A handle
// plays up to bufferNum voices at once (1..16); one play more restarts its
// oldest voice. unionHandle is ignored. -1 when the file is missing or not a
// sound the mixer reads.
int LoadSoundMem(const char* path, int bufferNum = 3, int unionHandle = -1);
// Starts a new voice of the handle from its start (topPositionFlag is
// accepted for either value). 0, or -1 for an invalid handle, a play type
// other than 1 or 3, or when every mixer channel is busy.
int PlaySoundMem(int handle, int playType, int topPositionFlag = 1);
// Volume 0..255 (clamped), a linear gain, applied at once to the handle's
// voices already playing too.
int ChangeVolumeSoundMem(int volume, int handle);

// ---- I. Music ----------------------------------------------------------------
constexpr int DX_MIDIMODE_MCI = 0;
constexpr int DX_MIDIMODE_DM = 1;
// Both modes play through the same synthesiser: 0 for 0 or 1, else -1.
int SelectMidiMode(int mode);
// Plays a MIDI file read through the file hooks, play type 1 (once) or 3
// (looped), replacing what the kit's player played. -1 when the file is
// missing or not MIDI.
int PlayMusic(const char* path, int playType);
// Stops and forgets what PlayMusic started.
int StopMusic();
// The volume of the kit's player on the scale of the command interface,
// 0..1000 (clamped, linear); kept for later pieces too. Starts at 1000.
int SetVolumeMusic(int volume);

// ---- ours --------------------------------------------------------------------
// Stops everything, frees every sound handle and music piece, closes the
// device. KitEnd calls it; the next audio call opens the device again.
void KitAudioEnd();
// Whether a real audio device is open.
bool KitAudioHasDevice();

// ---- Test hooks ----------------------------------------------------------------
// Lets the headless back end open a real device (tests pick SDL's "disk"
// driver with SDL_AUDIODRIVER). Takes effect at the next opening.
void KitAudioAllowDeviceWhenHeadless(bool allow);
// The mixer channels of the handle's voices still playing, oldest first
// (empty without a device).
std::vector<int> KitSoundVoiceChannels(int handle);
// Whether the music stream has a piece started and not stopped (with or
// without a device).
bool KitMusicStarted();
