// The settings as the game reads them: the 192-byte record of "00.dat" and
// the live copies of its values (the frame period is the frame presenter's
// gFrameState.frameWaitMs). The settings file (frame/settings_file.h) reads and writes them.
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

