/*
 * Keeps the game's settings in one fixed-size record on disk, while gRunState and gFrameState hold
 * the live values the game works with. Loading accepts a file only at the exact record size, then
 * moves each field to its live place or puts a default there; the key group and the pad group are
 * each judged as a whole. Any other outcome sets the defaults and writes a new file. Saving
 * gathers the live values back into the record in memory before writing it, and does nothing until
 * a load has set settingsLoaded.
 */
#include "frame/settings_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "archive/data_failure.h"
#include "archive/game_files.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "kit/kit.h"
#include "run/live_settings.h"
#include "run/run_state.h"

namespace {

constexpr const char* kSettingsFile = "00.dat";

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool IsColor(int32_t v) { return InRange(v, 0, 0xFFFFFF); }
// Only these five periods pass: 33 is refused, and TakeRecord then uses the default of 30.
bool IsFramePeriod(int32_t v) { return v == 17 || v == 22 || v == 30 || v == 40 || v == 50; }
// Steps of ten from 10 to 90: 45 fails on the remainder, 0 and 100 on the range.
bool IsMapAlpha(int32_t v) { return InRange(v, 10, 90) && v % 10 == 0; }

// The defaults of a first start (music volume as given), the record in
// memory set to match them.
void SetDefaults(int musicVolume) {
  // Clears the record fields that have no live copy as well. The live values set below reach the
  // record only when SaveSettingsFile copies them, while musicDevice has no such copy and is set
  // in the record itself.
  std::memset(&gRunState.settings, 0, sizeof gRunState.settings);
  gRunState.settings.musicDevice = 1;
  gRunState.musicVolume = musicVolume;
  gRunState.soundVolume = kDefaultSoundVolume;
  gRunState.windowSizeMode = 0;
  gRunState.mapColor = GetColor(0, 0, 255);
  gRunState.mapTrailColor = GetColor(255, 255, 0);
  gRunState.mapAlpha = kDefaultMapAlpha;
  // Live message colours are numbered 1 to 6, the choices and the record's colours 0 to 5, hence
  // the k - 1 wherever they meet.
  for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
  gRunState.messageColorChoices[0] = GetColor(255, 255, 255);
  gRunState.messageColorChoices[1] = GetColor(255, 150, 255);
  gRunState.messageColorChoices[2] = GetColor(255, 0, 0);
  gRunState.messageColorChoices[3] = GetColor(130, 255, 130);
  gRunState.messageColorChoices[4] = GetColor(100, 255, 190);
  gRunState.messageColorChoices[5] = GetColor(255, 255, 0);
  gFrameState.frameWaitMs = kDefaultFrameWaitMs;
  // The key and pad bindings keep what InitGameGlobals set.
}

// Whether all n values differ.
bool AllDifferent(const uint8_t* values, int n) {
  // Each pair is compared once, and one repeated value is enough to fail.
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (values[i] == values[j]) return false;
    }
  }
  return true;
}

// Takes the bindings of a record, each group whole or not at all. Returns
// true when a group was unusable and its defaults were taken instead.
bool TakeBindings(const SettingsRecord& r) {
  uint8_t keys[kActionKeys];
  bool keysOk = true;
  for (int i = 0; i < kActionKeys; ++i) {
    // The range is tested on the record's value before it is narrowed: 300 would become 44, the
    // code of Z, and pass as a good key.
    keysOk = keysOk && InRange(r.actionKeys[i], 1, 255);
    keys[i] = static_cast<uint8_t>(r.actionKeys[i]);
  }
  keysOk = keysOk && KeyBindingsUsable(keys);
  // The length is that of the live array, so both possible sources must hold a full set of
  // bindings.
  std::memcpy(gFrameState.keyBindings, keysOk ? keys : kDefaultKeyBindings, sizeof gFrameState.keyBindings);
  const bool padsOk = PadBindingsUsable(r.padButtons);
  std::memcpy(gFrameState.buttonBindings, padsOk ? r.padButtons : kDefaultButtonBindings, sizeof gFrameState.buttonBindings);
  return !keysOk || !padsOk;
}

constexpr const char* kControlsResetNotice =
    "設定ファイル 00.dat のキーとパッドの割り当てでは操作できないため、"
    "割り当てを初期設定に戻しました。";

// Takes the fields of a 192-byte record; a field out of its range takes its
// default instead. Returns true when the bindings were reset.
bool TakeRecord(const SettingsRecord& r) {
  // The whole record is kept first, so fields without a live copy survive the next save. A bad
  // value copied here is replaced in the file when the save writes the checked live value over it.
  gRunState.settings = r;
  gRunState.musicVolume = InRange(r.musicVolume, 0, 150) ? r.musicVolume : kDefaultMusicVolume;
  gRunState.soundVolume = InRange(r.soundVolume, 0, 255) ? r.soundVolume : kDefaultSoundVolume;
  gRunState.windowSizeMode = r.windowSize <= 1 ? r.windowSize : 0;
  gRunState.mapColor = IsColor(r.mapColor) ? r.mapColor : GetColor(0, 0, 255);
  gRunState.mapTrailColor = IsColor(r.trailColor) ? r.trailColor : GetColor(255, 255, 0);
  gRunState.mapAlpha = IsMapAlpha(r.mapTransparency) ? r.mapTransparency : kDefaultMapAlpha;
  for (int k = 1; k <= 6; ++k) {
    int32_t c = r.messageColors[k - 1];
    gRunState.messageColors[k] = IsColor(c) ? c : GetColor(255, 255, 255);
    gRunState.messageColorChoices[k - 1] = gRunState.messageColors[k];
  }
  gFrameState.frameWaitMs = IsFramePeriod(r.framePeriodMs) ? r.framePeriodMs : kDefaultFrameWaitMs;
  // This field has no live copy, so it is corrected in the record.
  if (gRunState.settings.storyCleared > 1) gRunState.settings.storyCleared = 0;
  return TakeBindings(r);
}

}  // namespace

bool IsAssignableKey(int code) {
  switch (code) {
    case kKeyUp:
    case kKeyDown:
    case kKeyLeft:
    case kKeyRight:
    case kKeySpace:
    case kKeyF:
    case kKeyF11:
    case kKeyF12:
      return false;
    default:
      // F1 to F10 are the unbroken codes 59 to 68; F11 and F12 lie apart at 87 and 88 and are
      // refused by the cases above.
      return !(code >= kKeyF1 && code <= kKeyF10) && KitKeyCodeExists(code);
  }
}

bool KeyBindingsUsable(const uint8_t keys[6]) {
  for (int i = 0; i < kActionKeys; ++i) {
    if (!IsAssignableKey(keys[i])) return false;
  }
  return AllDifferent(keys, kActionKeys);
}

bool PadBindingsUsable(const uint8_t padButtons[12]) {
  for (int i = 0; i < kLogicalButtons; ++i) {
    if (padButtons[i] >= kPadButtonCount) return false;
  }
  return AllDifferent(padButtons, kLogicalButtons);
}

void LoadSettingsFile() {
  // The reported size and the number of bytes read must both match the record, so the copy below
  // never reads past the buffer.
  long long size = GameFileSize(kSettingsFile);
  std::vector<unsigned char> bytes;
  if (size == static_cast<long long>(sizeof(SettingsRecord)) && ReadGameFile(kSettingsFile, bytes) &&
      bytes.size() == sizeof(SettingsRecord)) {
    SettingsRecord r;
    std::memcpy(&r, bytes.data(), sizeof r);
    const bool controlsReset = TakeRecord(r);
    // Must come before the save, which returns without writing while this is 0.
    gRunState.settingsLoaded = 1;
    if (controlsReset) {
      // Written at once, so the player is told only once.
      SaveSettingsFile();
      ShowFileNotice(kControlsResetNotice);
    }
    return;
  }
  // Missing, of the wrong size or unreadable: recreated with the defaults
  // (a file of the wrong size starts the music quieter).
  SetDefaults(size < 0 ? kDefaultMusicVolume : kDefaultMusicVolumeAfterBadFile);
  gRunState.settingsLoaded = 1;
  SaveSettingsFile();
}

void SaveSettingsFile() {
  ShellTrace("SaveSettingsFile");
  if (gRunState.settingsLoaded == 0) return;
  gRunState.settings.musicVolume = gRunState.musicVolume;
  gRunState.settings.windowSize = gRunState.windowSizeMode;
  gRunState.settings.soundVolume = gRunState.soundVolume;
  gRunState.settings.mapTransparency = gRunState.mapAlpha;
  gRunState.settings.mapColor = gRunState.mapColor;
  gRunState.settings.trailColor = gRunState.mapTrailColor;
  gRunState.settings.framePeriodMs = gFrameState.frameWaitMs;
  for (int k = 1; k <= 6; ++k) gRunState.settings.messageColors[k - 1] = gRunState.messageColors[k];
  // Unusable live bindings are replaced only in what is written; the arrays in gFrameState stay as
  // they are.
  const uint8_t* pads = PadBindingsUsable(gFrameState.buttonBindings) ? gFrameState.buttonBindings : kDefaultButtonBindings;
  const uint8_t* keys = KeyBindingsUsable(gFrameState.keyBindings) ? gFrameState.keyBindings : kDefaultKeyBindings;
  std::memcpy(gRunState.settings.padButtons, pads, sizeof gRunState.settings.padButtons);
  for (int i = 0; i < kActionKeys; ++i) gRunState.settings.actionKeys[i] = keys[i];
  WriteGameFile(kSettingsFile, &gRunState.settings, sizeof gRunState.settings);
}
