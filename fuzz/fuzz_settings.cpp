// The settings file "00.dat": any bytes (none at all: no file) are loaded;
// every live value must come out inside its range, the key and pad bindings
// usable (no key or button acting as two), and writing the values
// back and loading them again must give the same values. (The colours the
// message-colour option offers are the stored ones only once a good file was
// read: they are checked after the second load.)
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "fuzz_support.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "frame/settings_file.h"
#include "shell/shell_state.h"

namespace {

struct LiveSettings {
  int32_t musicVolume, soundVolume, mapColor, trailColor, mapAlpha, frameWaitMs;
  int32_t messageColors[7];
  uint8_t windowSize, storyCleared;
  uint8_t keys[kActionKeys];
  uint8_t buttons[kLogicalButtons];
};
// Compared with memcmp: no padding.
static_assert(sizeof(LiveSettings) == 13 * 4 + 2 + kActionKeys + kLogicalButtons);

LiveSettings Capture() {
  LiveSettings s;
  std::memset(&s, 0, sizeof s);
  s.musicVolume = gRunState.musicVolume;
  s.soundVolume = gRunState.soundVolume;
  s.mapColor = gRunState.mapColor;
  s.trailColor = gRunState.mapTrailColor;
  s.mapAlpha = gRunState.mapAlpha;
  s.frameWaitMs = gFrameState.frameWaitMs;
  s.windowSize = gRunState.windowSizeMode;
  s.storyCleared = gRunState.settings.storyCleared;
  std::memcpy(s.messageColors, gRunState.messageColors, sizeof s.messageColors);
  std::memcpy(s.keys, gFrameState.keyBindings, sizeof s.keys);
  std::memcpy(s.buttons, gFrameState.buttonBindings, sizeof s.buttons);
  return s;
}

bool IsColor(int32_t v) { return v >= 0 && v <= 0xFFFFFF; }

void CheckRanges(const LiveSettings& s) {
  if (s.musicVolume < 0 || s.musicVolume > 150) FuzzFail("music volume out of range");
  if (s.soundVolume < 0 || s.soundVolume > 255) FuzzFail("sound volume out of range");
  if (s.windowSize > 1) FuzzFail("window size out of range");
  if (!IsColor(s.mapColor) || !IsColor(s.trailColor)) FuzzFail("map colour out of range");
  if (s.mapAlpha < 10 || s.mapAlpha > 90 || s.mapAlpha % 10 != 0) FuzzFail("map transparency out of range");
  const int32_t f = s.frameWaitMs;
  if (f != 17 && f != 22 && f != 30 && f != 40 && f != 50) FuzzFail("frame period out of range");
  for (int k = 1; k <= 6; ++k) {
    if (!IsColor(s.messageColors[k])) FuzzFail("message colour out of range");
  }
  if (!KeyBindingsUsable(s.keys)) FuzzFail("action keys that leave the game unusable");
  if (!PadBindingsUsable(s.buttons)) FuzzFail("pad buttons that leave the game unusable");
  if (s.storyCleared > 1) FuzzFail("story flag out of range");
}

// Each run starts from the state of a fresh start.
void ResetSettingsState() {
  std::memset(&gRunState.settings, 0, sizeof gRunState.settings);
  gRunState.settingsLoaded = 0;
  std::memcpy(gFrameState.keyBindings, kDefaultKeyBindings, sizeof gFrameState.keyBindings);
  std::memcpy(gFrameState.buttonBindings, kDefaultButtonBindings, sizeof gFrameState.buttonBindings);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  FuzzSetUp(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzRun run;
  ResetSettingsState();
  if (size == 0) {
    RemoveFuzzFile("00.dat");
  } else {
    WriteFuzzFile("00.dat", data, size);
  }
  LoadSettingsFile();
  const LiveSettings first = Capture();
  CheckRanges(first);

  SaveSettingsFile();
  ResetSettingsState();
  LoadSettingsFile();
  const LiveSettings second = Capture();
  if (std::memcmp(&first, &second, sizeof first) != 0) FuzzFail("the settings changed on a save and load");
  for (int k = 1; k <= 6; ++k) {
    if (gRunState.messageColorChoices[k - 1] != gRunState.messageColors[k]) FuzzFail("the offered message colours are not the stored ones");
  }
  return 0;
}
