#include "shell/game_globals.h"

#include <cstdlib>
#include <cstring>

#include "archive/data_failure.h"
#include "archive/file_read.h"
#include "audio/audio_state.h"
#include "audio/temp_music.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "effects/scene_pictures.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/equipment.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "run/netchat_state.h"
#include "stage/render_state.h"
#include "run/live_settings.h"
#include "run/record_reset.h"
#include "run/run_state.h"
#include "shell/save_slot.h"
#include "shell/shell_state.h"

namespace {

template <typename T, size_t N>
void Zero(T (&table)[N]) {
  std::memset(table, 0, sizeof table);
}

void MarkKindKnown(int32_t kind) {
  if (kind >= 0 && kind < kItemKindRows) gItemState.kindKnown[kind] = 1;
}

void IdentifyItem(ItemRecord& item) {
  item.identified = 1;
  MarkKindKnown(item.kind);
}

void SeedMessageLog() {
  auto put = [](int entry, const char* text) { SjisCopy(gFrameState.messageLog[entry], text); };
  put(39, "ｽﾞﾎﾞﾝのﾁｬｯｸを開けたｵﾔｼﾞが通った。");
  put(40, "");
  put(37, "クシャミをした。");
  put(38, "ちくしょーと言った。");
  put(35, "女の人がクスクス笑った。");
  put(36, "");
  put(33, "雨が降った。");
  put(34, "");
  put(31, "ガルコーラの自販機に雷が落ちた。");
  put(32, "");
}

void ReadRecentNames() {
  int handle = FileRead_open("data\\e.dat", 0);
  if (handle <= 0) {
    // The text table is part of the data: the game cannot go on without it.
    EndProgramDataUnreadable("data\\e.dat", kDataFileMissing);
    return;
  }
  for (int i = 0; i < kRecentNames; ++i) {
    std::memset(gRunState.recentNames[i], 0, sizeof gRunState.recentNames[i]);
    FileRead_gets(gRunState.recentNames[i], static_cast<int>(sizeof gRunState.recentNames[i]), handle);
    gRunState.recentNames[i][sizeof gRunState.recentNames[i] - 1] = '\0';
  }
  FileRead_close(handle);
  std::memcpy(gShellState.startupRecentNames, gRunState.recentNames, sizeof gRunState.recentNames);
}

// The start values of a run that are not zero: the hero's stats, the sun's heat,
// the kinds every run knows.
void StartRunValues() {
  gHeroState.heroMaxHp = gHeroState.heroHp = 15;
  gHeroState.heroMaxFullness = gHeroState.heroFullness = 100;
  gHeroState.heroLevel = 1;
  gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
  gMonsterState.sunHeatDamage = 3;
  gItemState.kindKnown[583] = 1;
}

// The bag: kept (and identified) after a finished dungeon, else emptied.
void KeepOrEmptyBag() {
  if (gRunState.keepBagOnReset == 0) {
    Zero(gItemState.inventory);
    gItemState.inventoryCount = 0;
    gItemState.gold = 0;
  } else {
    for (int slot = 1; slot <= 20; ++slot) {
      ItemRecord& item = gItemState.inventory[slot];
      if (item.kind == 0) continue;
      IdentifyItem(item);
      if (item.kind >= 800 && item.kind <= 889 && item.containerIndex > 0 &&
          item.containerIndex < kContainerBlocks) {
        for (int r = 1; r <= 10; ++r) {
          ItemRecord& inside = gItemState.containers[item.containerIndex][r];
          if (inside.kind != 0) IdentifyItem(inside);
        }
      }
    }
  }
  gRunState.keepBagOnReset = 0;
}

// Nothing equipped (the run's reset cleared the masks): the equipment's effects
// recomputed, without the warp an equipped item would cause.
void RecomputeBareEquipment() {
  gRunState.suppressEquipWarp = 1;
  RecomputeEquipmentEffects();
  gRunState.suppressEquipWarp = 0;
}

// The hero at his start cell of the hub, drawn under no picture of a scene of
// the run before.
void PlaceHeroAtHubStart() {
  PutAwayScenePictures();
  Zero(gFloorState.heroCellMark);
  gRenderState.miniMapSwitch = 0;
  gHeroState.heroX = 15;
  gHeroState.heroY = 8;
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
}

}  // namespace

void InitGameGlobals() {
  gItemState.containerNames = nullptr;
  gItemState.titleBookCount = 0;
  std::memset(&gRunState.settings, 0, sizeof gRunState.settings);
  ResetNewGameState();

  std::memcpy(gRunState.facingToSpriteRow, kStartFacingToSpriteRow, sizeof gRunState.facingToSpriteRow);
  gRunState.saveSlot = 1;
  gRenderState.sceneBlackout = 0;
  gEffectState.stormCloudFxStep = 0;
  gRenderState.yellStep = 0;
  gRunState.messageColors[0] = GetColor(255, 255, 255);
  gSoundState.musicEnabled = 1000;
  std::memcpy(gFrameState.keyBindings, kDefaultKeyBindings, sizeof gFrameState.keyBindings);
  std::memcpy(gFrameState.buttonBindings, kDefaultButtonBindings, sizeof gFrameState.buttonBindings);

  SeedMessageLog();
  CreateTempFile(gSoundState.tempMusicPath);
  CreateTempFile(gSoundState.tempMusicPath2);
  ReadRecentNames();
  ReadSlotSummaries();
}

void ResetNewGameState() {
  Zero(gShellState.gameStateRecord.bytes);
  // The floor: its tables, its map, the deepest floor reached.
  ResetRecord<FloorTables>(gFloorState);
  ResetRecord<FloorMap>(gFloorState);
  Zero(gFloorState.tileVariantGrid);
  Zero(gFloorState.roomCellKind);
  gFloorState.runDeepestFloor = 0;
  // The bag, storage and containers empty, nothing equipped, only the kinds
  // every run knows.
  Zero(gItemState.inventory);
  Zero(gItemState.storageGrid);
  Zero(gItemState.containers);
  gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = 0;
  gItemState.equippedShotSlotMask = gItemState.equippedAbilitySlotMask = 0;
  Zero(gItemState.abilityActive);
  Zero(gItemState.kindKnown);
  gItemState.kindKnown[583] = 1;
  // The whole roster: a new game keeps no companion of an earlier one.
  Zero(gItemState.companions);
  Zero(gHeroState.timeEraseTrail);
}

void ClearSlotState() {
  // Every variable of the game-state record to 0, through the record.
  Zero(gShellState.gameStateRecord.bytes);
  RestoreFromStateRecord();
  Zero(gItemState.companions);
  Zero(gItemState.kindNamed);
  Zero(gHubState.eventFlags);
  Zero(gFloorState.rooms);
  Zero(gItemState.storageItems);
  Zero(gItemState.containerInUse);
  gItemState.bubbleItem = ItemRecord{};
  Zero(gMenuState.runRecords);
  Zero(gMenuState.deathCausesSeen);
  Zero(gMenuState.collected);
  Zero(gHubState.encyclopediaKinds);
  Zero(gItemState.containerTitleIndex);
  Zero(gHubState.catalogue);
  Zero(gFloorState.bandSpawnKinds);
  Zero(gItemState.unidentifiedNames);
  Zero(gItemState.unidentifiedContainerNames);
  Zero(gItemState.kindPlayerNames);
  Zero(gItemState.containerPlayerNames);
  std::memcpy(gRunState.recentNames, gShellState.startupRecentNames, sizeof gRunState.recentNames);
  if (gItemState.containerNames != nullptr) {
    std::free(gItemState.containerNames);
    gItemState.containerNames = nullptr;
  }
  gItemState.titleBookCount = 0;
  ResetNewGameState();
}

void ResetRunState() {
  // 1. The floor: its tables, their counts and its markers.
  ResetRecord<FloorTables>(gFloorState);
  ResetRecord<FloorPerRun>(gFloorState);
  // 2. The run's state of every other owner, then the run's start values.
  ResetRecord<HeroPerRun>(gHeroState);
  ResetRecord<ItemPerRun>(gItemState);
  ResetRecord<MonsterPerRun>(gMonsterState);
  ResetRecord<DiscPerRun>(gDiscState);
  ResetRecord<RenderPerRun>(gRenderState);
  ResetRecord<HubPerRun>(gHubState);
  StartRunValues();
  // 3. The bag.
  KeepOrEmptyBag();
  // 4. Nothing equipped.
  RecomputeBareEquipment();
  // 5. The start cell.
  PlaceHeroAtHubStart();
}
