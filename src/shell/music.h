// Music and sound effects.
#pragma once

// Plays the track whose id is in gRequestedTrack.
void PlayRequestedTrack();
// Stops the music by the settings' music device: device 1 "stop music" and
// "close music" through the command interface, device 0 nothing, any other
// the kit's music player.
void StopCurrentTrack();
// Sends gMusicVolume to the music device (device 1: four times the volume
// through the command interface; 0 nothing; other: the kit's player).
void ApplyMusicVolume();
// Applies gSoundVolume to the handle of every sound id 100..239.
void ApplySoundVolume();
