#include "shell/settings.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/data_failure.h"
#include "archive/game_files.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/item_kinds.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/shell_state.h"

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
  std::memset(&gRunState.settings, 0, sizeof gRunState.settings);
  gRunState.settings.musicDevice = 1;
  gRunState.musicVolume = musicVolume;
  gRunState.soundVolume = kDefaultSoundVolume;
  gRunState.windowSizeMode = 0;
  gRunState.mapColor = GetColor(0, 0, 255);
  gRunState.mapTrailColor = GetColor(255, 255, 0);
  gRunState.mapAlpha = kDefaultMapAlpha;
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
  if (gRunState.settings.storyCleared > 1) gRunState.settings.storyCleared = 0;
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
    const ItemKindRecord& row = gCatalogueState.itemKinds[item.kind];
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
    const ItemKindRecord& row = gCatalogueState.itemKinds[ability];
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

// The first bag slot 1..gItemState.inventoryCount whose bit is set in the mask; 0 none.
int EquippedSlot(int32_t mask) {
  int count = gItemState.inventoryCount < 31 ? gItemState.inventoryCount : 31;
  for (int i = 1; i <= count && i < kInventoryRecords; ++i) {
    if ((static_cast<uint32_t>(mask) >> i) & 1u) return i;
  }
  return 0;
}

void WriteSection(std::FILE* f, const char* header, int32_t kind, int32_t mask) {
  PutLine(f, header);
  if (kind == 0) return;
  int slot = EquippedSlot(mask);
  if (slot != 0) WriteDiscBlock(f, gItemState.inventory[slot]);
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
    gShellState.settingsLoaded = 1;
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
  gShellState.settingsLoaded = 1;
  SaveSettingsFile();
}

void SaveSettingsFile() {
  ShellTrace("SaveSettingsFile");
  if (gShellState.settingsLoaded == 0) return;
  gRunState.settings.musicVolume = gRunState.musicVolume;
  gRunState.settings.windowSize = gRunState.windowSizeMode;
  gRunState.settings.soundVolume = gRunState.soundVolume;
  gRunState.settings.mapTransparency = gRunState.mapAlpha;
  gRunState.settings.mapColor = gRunState.mapColor;
  gRunState.settings.trailColor = gRunState.mapTrailColor;
  gRunState.settings.framePeriodMs = gFrameState.frameWaitMs;
  for (int k = 1; k <= 6; ++k) gRunState.settings.messageColors[k - 1] = gRunState.messageColors[k];
  const uint8_t* pads = PadBindingsUsable(gFrameState.buttonBindings) ? gFrameState.buttonBindings : kDefaultButtonBindings;
  const uint8_t* keys = KeyBindingsUsable(gFrameState.keyBindings) ? gFrameState.keyBindings : kDefaultKeyBindings;
  std::memcpy(gRunState.settings.padButtons, pads, sizeof gRunState.settings.padButtons);
  for (int i = 0; i < kActionKeys; ++i) gRunState.settings.actionKeys[i] = keys[i];
  WriteGameFile(kSettingsFile, &gRunState.settings, sizeof gRunState.settings);
}

void WriteDiscReport() {
  // Kind and star are kept locally: the hot key may run while an item
  // command has the selected-item mirrors in use.
  std::FILE* f = std::fopen(KitNativePath(kReportFile).c_str(), "wb");
  if (f == nullptr) return;
  PutLine(f, "ガルネオがやられた時、またはＦ６キーを押した時に");
  PutLine(f, "");
  PutLine(f, "装備しているDISCの情報が自動的に記録されます。");
  WriteSection(f, "■■■攻撃ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■", gItemState.equippedAttackKind, gItemState.equippedAttackSlotMask);
  PutLine(f, "");
  WriteSection(f, "■■■防御ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■", gItemState.equippedDefenceKind, gItemState.equippedDefenceSlotMask);
  PutLine(f, "");
  WriteSection(f, "■■■能力ｽﾀﾝﾄﾞ■■■■■■■■■■■■■■", gItemState.equippedAbilityKind, gItemState.equippedAbilitySlotMask);
  std::fclose(f);
}
