// Music and sound effects.
#pragma once

#include <cstdint>

#include "kit/win32_services.h"

// The title line of the piece now playing (at most 79 bytes and a zero).
constexpr int kNowPlayingTitleBytes = 80;
// The file stem the last request chose ("0" before the table is read).
constexpr int kTrackStemBytes = 8;

// Plays the track whose id is in gSoundState.requestedTrack: its stem and title by the
// track table, "data\<stem>.mid" by the settings' music device (the
// program's MIDI resource of that name when the file cannot be opened), then
// the id becomes gSoundState.currentTrack (also with music off) and, unless
// gSoundState.quietTrackChange is set, the now-playing notice starts.
void PlayRequestedTrack();
// Plays `track` (0 = the area's own) without the now-playing notice.
void PlayTrackQuietly(int track);
// The same with the special-track lock set to `track` (0 releases it).
void PlayLockedTrackQuietly(int track);
// Stops the music by the settings' music device: device 1 "stop music" and
// "close music" through the command interface, device 0 nothing, any other
// the kit's music player.
void StopCurrentTrack();
// Sends gRunState.musicVolume to the music device (device 1: four times the volume
// through the command interface; 0 nothing; other: the kit's player).
void ApplyMusicVolume();
// Applies gRunState.soundVolume to the handle of every sound id 100..239.
void ApplySoundVolume();

// The temporary switches. The item track plays while an item with a track of
// its own is used; the numbered switches play a situation track. Each does
// nothing while a special track holds the lock (see music.cpp).
void SwitchToItemTrack();
void RestoreAreaTrack();
void SwitchToTrack994();
void SwitchToTrack993();
void SwitchToTrack991();
void SwitchToTrack992();
void SwitchToTrack983();
// After track 987: plays gSoundState.savedTrack again quietly, the lock set to it when
// it is a lockable situation track.
void RestorePreviousTrack();
// Whether a lock value is in the list that keeps item tracks out (A) / the
// list that keeps the numbered switches out (B).
bool TrackLockedForItems(int32_t lock);
bool TrackLockedForSwitches(int32_t lock);

// Loads the sound effect of every id 100..239 from "data\<id>.wav".
void LoadSoundEffects();
// Plays the effect of a sound id (100..239) in the background from its
// start; other ids play nothing.
void PlaySoundEffect(int id);

// The choosers: each plays the effect for a kind by a fixed table.
void PlayHeroAttackSound();               // by gItemState.equippedAttackKind
void PlayMonsterAttackSound(int kind);    // by monster kind
void PlayMonsterAbilitySound();           // by the kind of gFloorState.monsters[gFloorState.currentMonster]
void PlayMonsterShotSound(int kind);      // by monster kind
void PlayShotSound();                     // by gHeroState.heroActionSprite
void PlayItemSound(int kind);             // by item kind
// The sound id each chooser picks (0: none).
int HeroAttackSoundId(int attackKind);
int MonsterAttackSoundId(int monsterKind);
int MonsterAbilitySoundId(int monsterKind);
int MonsterShotSoundId(int monsterKind);
int ShotSoundId(int actionSprite);
int ItemSoundId(int itemKind);

// Formats into a 64-byte buffer, cut at 63 bytes.
void FormatPath64(char* buffer, const char* format, ...);

// Sends one command to the music device.
MCIERROR SendMusicCommand(const char* command);
