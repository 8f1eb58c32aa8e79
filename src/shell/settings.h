// The settings file "00.dat" and the equipment report "disc.txt".
#pragma once

#include <cstddef>
#include <cstdint>

// The 192-byte settings record, stored raw (little-endian) as "00.dat".
struct SettingsRecord {
  uint8_t musicDevice;  // 1 command interface, 0 no music commands, other the kit's player
  uint8_t windowSize;   // 0 = 340 by 340, 1 = 680 by 680
  uint8_t reserved2[2];
  int32_t musicVolume;      // 0..150
  int32_t soundVolume;      // 0..255
  int32_t mapColor;         // mini-map colour of seen cells
  int32_t trailColor;       // mini-map colour of walked cells
  int32_t mapTransparency;  // 10..90 in steps of 10
  uint8_t reserved24[4];
  int32_t messageColors[6];  // message window colour of kinds 1..6
  int32_t framePeriodMs;     // 17, 22, 30, 40 or 50
  uint8_t reserved56[16];
  int32_t actionKeys[6];  // confirm, cancel, turn, command menu, shoot, diagonal
  uint8_t reserved96[80];
  uint8_t padButtons[12];  // pad button of logical buttons 0..11
  uint8_t storyCleared;    // 1 once the story's last ending was reached
  uint8_t reserved189[3];
};
static_assert(sizeof(SettingsRecord) == 192);
static_assert(offsetof(SettingsRecord, musicVolume) == 4 && offsetof(SettingsRecord, mapTransparency) == 20);
static_assert(offsetof(SettingsRecord, messageColors) == 28 && offsetof(SettingsRecord, framePeriodMs) == 52);
static_assert(offsetof(SettingsRecord, actionKeys) == 72 && offsetof(SettingsRecord, padButtons) == 176);
static_assert(offsetof(SettingsRecord, storyCleared) == 188);

extern SettingsRecord gSettings;

// Live copies of the settings that the game reads.
extern int32_t gMusicVolume;
extern int32_t gSoundVolume;
extern uint8_t gWindowSizeMode;
extern int32_t gMapColor;
extern int32_t gMapTrailColor;
extern int32_t gMapAlpha;
extern int32_t gMessageColors[7];        // by message colour kind 1..6; 0 white
extern int32_t gMessageColorChoices[6];  // offered by the message-colour option
extern int32_t gFrameWaitMs;

// 1 once LoadSettingsFile has run: until then SaveSettingsFile writes nothing,
// so an early exit never overwrites the player's file with unloaded values.
extern uint8_t gSettingsLoaded;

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
// Writes the equipment report "disc.txt" (CR LF line ends).
void WriteDiscReport();

// Default values.
constexpr int kDefaultMusicVolume = 70;
constexpr int kDefaultMusicVolumeAfterBadFile = 50;
constexpr int kDefaultSoundVolume = 40;
constexpr int kDefaultMapAlpha = 30;
constexpr int kDefaultFrameWaitMs = 30;
