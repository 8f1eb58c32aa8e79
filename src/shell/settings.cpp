#include "shell/settings.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/data_failure.h"
#include "archive/game_files.h"
#include "catalogues/item_kinds.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "run/live_settings.h"
#include "run/run_state.h"

uint8_t gSettingsLoaded = 0;

namespace {

constexpr const char* kSettingsFile = "00.dat";
constexpr const char* kReportFile = "disc.txt";

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool IsColor(int32_t v) { return InRange(v, 0, 0xFFFFFF); }
bool IsFramePeriod(int32_t v) { return v == 17 || v == 22 || v == 30 || v == 40 || v == 50; }
bool IsMapAlpha(int32_t v) { return InRange(v, 10, 90) && v % 10 == 0; }

// The defaults of a first start (music volume as given), the record in
// memory set to match them.
void SetDefaults(int musicVolume) {
  std::memset(&gSettings, 0, sizeof gSettings);
  gSettings.musicDevice = 1;
  gMusicVolume = musicVolume;
  gSoundVolume = kDefaultSoundVolume;
  gWindowSizeMode = 0;
  gMapColor = GetColor(0, 0, 255);
  gMapTrailColor = GetColor(255, 255, 0);
  gMapAlpha = kDefaultMapAlpha;
  for (int k = 1; k <= 6; ++k) gMessageColors[k] = GetColor(255, 255, 255);
  gMessageColorChoices[0] = GetColor(255, 255, 255);
  gMessageColorChoices[1] = GetColor(255, 150, 255);
  gMessageColorChoices[2] = GetColor(255, 0, 0);
  gMessageColorChoices[3] = GetColor(130, 255, 130);
  gMessageColorChoices[4] = GetColor(100, 255, 190);
  gMessageColorChoices[5] = GetColor(255, 255, 0);
  gFrameWaitMs = kDefaultFrameWaitMs;
  // The key and pad bindings keep what InitGameGlobals set.
}

// Whether all n values differ.
bool AllDifferent(const uint8_t* values, int n) {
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
    keysOk = keysOk && InRange(r.actionKeys[i], 1, 255);
    keys[i] = static_cast<uint8_t>(r.actionKeys[i]);
  }
  keysOk = keysOk && KeyBindingsUsable(keys);
  std::memcpy(gKeyBindings, keysOk ? keys : kDefaultKeyBindings, sizeof gKeyBindings);
  const bool padsOk = PadBindingsUsable(r.padButtons);
  std::memcpy(gButtonBindings, padsOk ? r.padButtons : kDefaultButtonBindings, sizeof gButtonBindings);
  return !keysOk || !padsOk;
}

constexpr const char* kControlsResetNotice =
    "設定ファイル 00.dat のキーとパッドの割り当てでは操作できないため、"
    "割り当てを初期設定に戻しました。";

// Takes the fields of a 192-byte record; a field out of its range takes its
// default instead. Returns true when the bindings were reset.
bool TakeRecord(const SettingsRecord& r) {
  gSettings = r;
  gMusicVolume = InRange(r.musicVolume, 0, 150) ? r.musicVolume : kDefaultMusicVolume;
  gSoundVolume = InRange(r.soundVolume, 0, 255) ? r.soundVolume : kDefaultSoundVolume;
  gWindowSizeMode = r.windowSize <= 1 ? r.windowSize : 0;
  gMapColor = IsColor(r.mapColor) ? r.mapColor : GetColor(0, 0, 255);
  gMapTrailColor = IsColor(r.trailColor) ? r.trailColor : GetColor(255, 255, 0);
  gMapAlpha = IsMapAlpha(r.mapTransparency) ? r.mapTransparency : kDefaultMapAlpha;
  for (int k = 1; k <= 6; ++k) {
    int32_t c = r.messageColors[k - 1];
    gMessageColors[k] = IsColor(c) ? c : GetColor(255, 255, 255);
    gMessageColorChoices[k - 1] = gMessageColors[k];
  }
  gFrameWaitMs = IsFramePeriod(r.framePeriodMs) ? r.framePeriodMs : kDefaultFrameWaitMs;
  if (gSettings.storyCleared > 1) gSettings.storyCleared = 0;
  return TakeBindings(r);
}

// Report lines end with CR LF whatever the platform's text mode does.
void PutLine(std::FILE* f, const char* text) {
  std::fputs(text, f);
  std::fputs("\r\n", f);
}

// A fixed-width text field of the catalogue as a terminated string.
std::string Field(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

bool IsItemKind(int32_t kind) { return kind >= 0 && kind < kItemKindRows; }

// One DISC of the report: its name line, then one line per stored ability.
void WriteDiscBlock(std::FILE* f, const ItemRecord& item) {
  char line[160];
  if (IsItemKind(item.kind)) {
    const ItemKindRecord& row = gItemKinds[item.kind];
    std::string name = Field(row.name, sizeof row.name);
    const char* star = item.star > 0 ? "☆" : "";
    int pos = std::snprintf(line, sizeof line, "%s%s", star, name.c_str());
    if (item.plus > 0) {
      pos += std::snprintf(line + pos, sizeof line - pos, "+%d", item.plus);
    } else if (item.plus < 0) {
      pos += std::snprintf(line + pos, sizeof line - pos, "%d", item.plus);
    }
    if (item.abilityCount > 1) std::snprintf(line + pos, sizeof line - pos, " ★%d", item.abilityCount);
    PutLine(f, line);
  } else {
    PutLine(f, "");
  }
  // Entries 0..abilityCount (entry 0 is the DISC's own kind; the entry after
  // the last is free and prints nothing), never past the ten stored.
  int last = item.abilityCount < 9 ? item.abilityCount : 9;
  for (int i = 0; i <= last; ++i) {
    int32_t ability = item.abilities[i];
    if (!IsItemKind(ability)) continue;
    const ItemKindRecord& row = gItemKinds[ability];
    const char* tag = nullptr;
    switch (row.abilitySlot) {
      case 1: tag = "　[攻]"; break;
      case 2: tag = "　[防]"; break;
      case 3: tag = "　[－]"; break;
      case 4: tag = "　[能]"; break;
      default: break;
    }
    if (tag == nullptr) continue;
    std::snprintf(line, sizeof line, "%s%s", tag, Field(row.descLine2, sizeof row.descLine2).c_str());
    PutLine(f, line);
  }
}

// The first bag slot 1..gInventoryCount whose bit is set in the mask; 0 none.
int EquippedSlot(int32_t mask) {
  int count = gInventoryCount < 31 ? gInventoryCount : 31;
  for (int i = 1; i <= count && i < kInventoryRecords; ++i) {
    if ((static_cast<uint32_t>(mask) >> i) & 1u) return i;
  }
  return 0;
}

void WriteSection(std::FILE* f, const char* header, int32_t kind, int32_t mask) {
  PutLine(f, header);
  if (kind == 0) return;
  int slot = EquippedSlot(mask);
  if (slot != 0) WriteDiscBlock(f, gInventory[slot]);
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
  long long size = GameFileSize(kSettingsFile);
  std::vector<unsigned char> bytes;
  if (size == static_cast<long long>(sizeof(SettingsRecord)) && ReadGameFile(kSettingsFile, bytes) &&
      bytes.size() == sizeof(SettingsRecord)) {
    SettingsRecord r;
    std::memcpy(&r, bytes.data(), sizeof r);
    const bool controlsReset = TakeRecord(r);
    gSettingsLoaded = 1;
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
  gSettingsLoaded = 1;
  SaveSettingsFile();
}

void SaveSettingsFile() {
  ShellTrace("SaveSettingsFile");
  if (gSettingsLoaded == 0) return;
  gSettings.musicVolume = gMusicVolume;
  gSettings.windowSize = gWindowSizeMode;
  gSettings.soundVolume = gSoundVolume;
  gSettings.mapTransparency = gMapAlpha;
  gSettings.mapColor = gMapColor;
  gSettings.trailColor = gMapTrailColor;
  gSettings.framePeriodMs = gFrameWaitMs;
  for (int k = 1; k <= 6; ++k) gSettings.messageColors[k - 1] = gMessageColors[k];
  const uint8_t* pads = PadBindingsUsable(gButtonBindings) ? gButtonBindings : kDefaultButtonBindings;
  const uint8_t* keys = KeyBindingsUsable(gKeyBindings) ? gKeyBindings : kDefaultKeyBindings;
  std::memcpy(gSettings.padButtons, pads, sizeof gSettings.padButtons);
  for (int i = 0; i < kActionKeys; ++i) gSettings.actionKeys[i] = keys[i];
  WriteGameFile(kSettingsFile, &gSettings, sizeof gSettings);
}

void WriteDiscReport() {
  // Kind and star are kept locally: the hot key may run while an item
  // command has the selected-item mirrors in use.
  std::FILE* f = std::fopen(KitNativePath(kReportFile).c_str(), "wb");
  if (f == nullptr) return;
  PutLine(f, "ガルネオがやられた時、またはＦ６キーを押した時に");
  PutLine(f, "");
  PutLine(f, "装備しているDISCの情報が自動的に記録されます。");
  WriteSection(f, "■■■攻撃ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■", gEquippedAttackKind, gEquippedAttackSlotMask);
  PutLine(f, "");
  WriteSection(f, "■■■防御ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■", gEquippedDefenceKind, gEquippedDefenceSlotMask);
  PutLine(f, "");
  WriteSection(f, "■■■能力ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■", gEquippedAbilityKind, gEquippedAbilitySlotMask);
  std::fclose(f);
}
