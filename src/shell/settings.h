// The settings file "00.dat" and the equipment report "disc.txt". The values
// the game reads are in run/live_settings.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "run/live_settings.h"

// 1 once LoadSettingsFile has run: until then SaveSettingsFile writes nothing,
// so an early exit never overwrites the player's file with unloaded values.
extern uint8_t gSettingsLoaded;

// Reads "00.dat" into the live values. A missing file, one of the wrong size
// or one that cannot be read is recreated with the defaults; each field read
// from a good file that is out of its range takes its default.
void LoadSettingsFile();
// Writes the live values to "00.dat" (nothing before LoadSettingsFile ran).
void SaveSettingsFile();
// Writes the equipment report "disc.txt" (CR LF line ends).
void WriteDiscReport();

// Default values.
constexpr int kDefaultMusicVolume = 70;
constexpr int kDefaultMusicVolumeAfterBadFile = 50;
constexpr int kDefaultSoundVolume = 40;
constexpr int kDefaultMapAlpha = 30;
constexpr int kDefaultFrameWaitMs = 30;
