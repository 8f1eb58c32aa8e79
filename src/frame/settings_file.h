// The settings file "00.dat": its read, its write and the rules of its
// bindings. The values the game reads are in run/live_settings.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "run/live_settings.h"

// Reads "00.dat" into the live values. A missing file, one of the wrong size
// or one that cannot be read is recreated with the defaults; each field read
// from a good file that is out of its range takes its default. Key bindings
// or pad bindings that would leave the game unusable are replaced by their
// defaults as a whole (the other settings are kept), the file is written
// again at once and a message box says that the controls were reset.
void LoadSettingsFile();
// Writes the live values to "00.dat" (nothing before LoadSettingsFile ran).
// Bindings that would leave the game unusable are written as their defaults.
void SaveSettingsFile();

// Whether a key code may be one of the six action keys: a key of the
// keyboard, and none of those the game keeps for itself (the arrows, Space,
// F and the function keys F1 to F12).
bool IsAssignableKey(int code);
// Whether bindings leave the game usable, so that no key and no pad button
// ever acts as two logical buttons (confirm and cancel above all) and every
// logical button has a key of its own:
//   - the six action keys (confirm, cancel, turn, menu, shoot, diagonal) are
//     assignable keys, all different;
//   - the twelve logical buttons lie on pad buttons 0 to 29, all different.
// The options screens that change bindings keep them so (a key or button
// taken by another action swaps with it).
bool KeyBindingsUsable(const uint8_t keys[6]);
bool PadBindingsUsable(const uint8_t padButtons[12]);

// Default values.
constexpr int kDefaultMusicVolume = 70;
constexpr int kDefaultMusicVolumeAfterBadFile = 50;
constexpr int kDefaultSoundVolume = 40;
constexpr int kDefaultMapAlpha = 30;
constexpr int kDefaultFrameWaitMs = 30;
