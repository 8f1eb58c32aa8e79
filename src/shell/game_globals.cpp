#include "shell/game_globals.h"

#include <cstdlib>
#include <cstring>

#include "archive/data_failure.h"
#include "archive/file_read.h"
#include "audio/audio_state.h"
#include "audio/temp_music.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"
#include "effects/scene_pictures.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "items/equipment.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "menus/menus_state.h"
#include "monsters/monsters_state.h"
#include "netchat/netchat_state.h"
#include "render/render_state.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/save_slot.h"

SlotSummary gSlotSummaries[4] = {};

namespace {

// The recent names as read at start-up; a new game starts from them again.
char gStartupRecentNames[kRecentNames][60] = {};

template <typename T, size_t N>
void Zero(T (&table)[N]) {
  std::memset(table, 0, sizeof table);
}

void MarkKindKnown(int32_t kind) {
  if (kind >= 0 && kind < kItemKindRows) gKindKnown[kind] = 1;
}

void IdentifyItem(ItemRecord& item) {
  item.identified = 1;
  MarkKindKnown(item.kind);
}

void SeedMessageLog() {
  auto put = [](int entry, const char* text) { SjisCopy(gMessageLog[entry], text); };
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
    std::memset(gRecentNames[i], 0, sizeof gRecentNames[i]);
    FileRead_gets(gRecentNames[i], static_cast<int>(sizeof gRecentNames[i]), handle);
    gRecentNames[i][sizeof gRecentNames[i] - 1] = '\0';
  }
  FileRead_close(handle);
  std::memcpy(gStartupRecentNames, gRecentNames, sizeof gRecentNames);
}

}  // namespace

void InitGameGlobals() {
  gContainerNames = nullptr;
  gTitleBookCount = 0;
  std::memset(&gSettings, 0, sizeof gSettings);
  ResetNewGameState();

  std::memcpy(gFacingToSpriteRow, kStartFacingToSpriteRow, sizeof gFacingToSpriteRow);
  gSaveSlot = 1;
  gSceneBlackout = 0;
  gStormCloudFxStep = 0;
  gYellStep = 0;
  gMessageColors[0] = GetColor(255, 255, 255);
  gMusicEnabled = 1000;
  std::memcpy(gKeyBindings, kDefaultKeyBindings, sizeof gKeyBindings);
  std::memcpy(gButtonBindings, kDefaultButtonBindings, sizeof gButtonBindings);

  SeedMessageLog();
  CreateTempFile(gTempMusicPath);
  CreateTempFile(gTempMusicPath2);
  ReadRecentNames();
  ReadSlotSummaries();
}

void ResetNewGameState() {
  Zero(gGameStateRecord.bytes);
  Zero(gInventory);
  gEquippedAttackSlotMask = 0;
  gEquippedDefenceSlotMask = 0;
  gEquippedShotSlotMask = 0;
  gEquippedAbilitySlotMask = 0;
  Zero(gKindKnown);
  Zero(gRoomVisited);
  Zero(gTileMap);
  Zero(gRoomMarks);
  Zero(gHeroCellMark);
  Zero(gStairsGrid);
  Zero(gAutomap);
  Zero(gTileVariantGrid);
  Zero(gItemSpotMarks);
  Zero(gTrapGrid);
  Zero(gShopkeeperSpawnMarks);
  Zero(gFloorItemGrid);
  Zero(gMonsterGrid);
  Zero(gStorageGrid);
  Zero(gContainers);
  Zero(gFloorItems);
  Zero(gTraps);
  Zero(gAbilityActive);
  Zero(gMonsters);
  Zero(gRoomCellKind);
  Zero(gTimeEraseTrail);
  gKindKnown[583] = 1;
  // The whole roster: a new game keeps no companion of an earlier one.
  Zero(gCompanions);
  gRunDeepestFloor = 0;
}

void ClearSlotState() {
  // Every variable of the game-state record to 0, through the record.
  Zero(gGameStateRecord.bytes);
  RestoreFromStateRecord();
  Zero(gCompanions);
  Zero(gKindNamed);
  Zero(gEventFlags);
  Zero(gRooms);
  Zero(gStorageItems);
  Zero(gContainerInUse);
  gBubbleItem = ItemRecord{};
  Zero(gRunRecords);
  Zero(gDeathCausesSeen);
  Zero(gCollected);
  Zero(gEncyclopediaKinds);
  Zero(gContainerTitleIndex);
  Zero(gCatalogue);
  Zero(gBandSpawnKinds);
  Zero(gUnidentifiedNames);
  Zero(gUnidentifiedContainerNames);
  Zero(gKindPlayerNames);
  Zero(gContainerPlayerNames);
  std::memcpy(gRecentNames, gStartupRecentNames, sizeof gRecentNames);
  if (gContainerNames != nullptr) {
    std::free(gContainerNames);
    gContainerNames = nullptr;
  }
  gTitleBookCount = 0;
  ResetNewGameState();
}

void ResetRunState() {
  // 1. The floor tables.
  Zero(gItemSpotMarks);
  Zero(gRoomMarks);
  Zero(gShopkeeperSpawnMarks);
  Zero(gStairsGrid);
  Zero(gFloorItemGrid);
  Zero(gTrapGrid);
  Zero(gMonsterGrid);
  Zero(gFloorItems);
  Zero(gTraps);
  Zero(gMonsters);
  Zero(gBandSpawnKinds);
  gFloorItemCount = 0;
  gMonsterCount = 0;
  gTrapCount = 0;
  gLastAllocatedFloorItem = 0;

  // 2. The hero starts anew.
  gHeroMaxHp = gHeroHp = 15;
  gHeroMaxFullness = gHeroFullness = 100;
  gHeroLevel = 1;
  gHeroExp = 0;
  gHeroSpirit = gHeroMaxSpirit = 8;
  gFloor = 0;
  gArea = 0;
  // Bonuses, equipment and its curses.
  gAttackBonus = gDefenceBonus = 0;
  gAttackDiscBonus = gDefenceDiscBonus = 0;
  gMaxHpAbilityBonus = 0;
  gEquippedAttackKind = gEquippedDefenceKind = gEquippedAbilityKind = 0;
  gEquippedShotKind = gEquippedShotSlot = 0;
  gEquippedAttackCursed = gEquippedDefenceCursed = gEquippedAbilityCursed = 0;
  gEquipStripFlag = 0;
  gBareHandBoost = 0;
  gDiscardedValue = 0;
  gResonanceKind = 0;
  gResonanceHpBonus = 0;
  // The hero's timed states and conditions.
  gHungerFaster = 0;
  gFadingCounter = 0;
  gHeroEasyTarget = gHeroAccuracyUp = 0;
  gHeroSeeInvisible = gHeroSeesTraps = gHeroWideAwake = 0;
  gEnemyActionsShown = 0;
  gHeroUndead = 0;
  gConfusedTurns = gBlindRecoverTurns = 0;
  gColdFireResist = 0;
  gMoneyOnHit = gSameTargetStreak = gAttackStreak = 0;
  gShotPowerUp = gShotSatellite = gBulletStopper = 0;
  gExpBoost = 0;
  gShrinkHpTaken = gShrinkerSlot = 0;
  gHeroDamageFlag = 0;
  gForgetChoice = 0;
  gHeroDead = gHeroNoRegen = 0;
  gFleshStuck1 = gFleshStuck2 = gFleshStuck3 = 0;
  gHeroAsleepTurns = gHeroConfused = 0;
  gHeroSlowed = gSlowTurns = gHeroBlind = 0;
  gHeroAttackUp = gHeroAttackDown = gHeroDodge = gHeroDefenceUp = 0;
  gHeroFrozenTurns = gHeroFlattenedTurns = gHeroParalysedTurns = 0;
  gHeroHaste = gHasteTurns = 0;
  gHeroBombTurns = 0;
  gMagnetLevel = 0;
  gMagnetCounter = 0;
  gHeroBlindSensing = gHeroChargedAttack = 0;
  gScoldEpisodeTurns = gShotDamageDown = gAltPersonaCounter = 0;
  gHeroEmpowered = gHeroNoHunger = gHeroShrunk = 0;
  gLeftHalfDarkTurns = gHeroGuardTurns = 0;
  gHeroInvisible = gHeroWallWalk = gHeroBouncy = 0;
  gStatusInsight = gCriticalUp = 0;
  gTurnUpkeepFlag = gRoomEntryFacing = 0;
  gDeathCause = 0;
  // The time stop and time erase.
  gHeroTimeStop = gHeroTimeStopTurns = gHeroTimeStopMode = 0;
  gTimeStopTurns = gTimeStopper = 0;
  gTimeStopEndValue = 0;
  gTimeErased = 0;
  gSavedTileset = 0;
  // Holds, movement and pending events.
  gHeldBy = gHeldAtX = gHeldAtY = 0;
  gHolderX = gHolderY = 0;
  gHeroFixedInPlace = gHeroFixedHoldTurns = 0;
  gInTower = gTowerX = gTowerY = 0;
  gFootprintX = gFootprintY = 0;
  gPendingWarp = 0;
  gPendingEmergeTurns = gPendingEmergeX = gPendingEmergeY = gPendingEmergeKind = 0;
  gHeroLeftRoom = gHeroLeftRoomX = gHeroLeftRoomY = 0;
  gSingledOutMonster = 0;
  gHasCarriedMonster = 0;
  gCarriedMonsterTurns = 0;
  gCarriedMonster = MonsterRecord{};
  gMirrorCaptor = 0;
  gScentTarget = 0;
  // Run and floor counters.
  gRunTurns = gKillsThisRun = 0;
  gFloorTurns = 0;
  gSpawnCounter = 0;
  gRunResetValueA = gRunResetValueB = gRunResetValueC = 0;
  gSunHeatDamage = 3;
  // The floor's markers: shop, stairs, features and events.
  gShopCell = gShopRoom = gShopEntrance = gShopEntranceCopy = 0;
  gShopPlaced = 0;
  gShopBill = 0;
  gShopBillChanged = 0;
  gUnpaidCount = 0;
  gThiefAlarm = 0;
  gMonsterHouseKind = gMonsterHouseCell = 0;
  gStairsKnown = gStairsRoom = 0;
  gFeature2Known = gFeature2Room = 0;
  gFloorLit = 0;
  gFloorResetValue = 0;
  gFloorEntryFlag = 0;
  gTrapHurtsMonsters = 0;
  gFloorEventState = 0;
  gSpecialFloorRequest = 0;
  gLuckyFloorRequest = 0;
  gBossFloorActive = 0;
  gEventBossPlaced = 0;
  gBareHandedRun = 0;
  gJailerReturnTaken = 0;
  gSceneMode = 0;
  // The map's knowledge.
  gMiniMapBlocked1 = gMiniMapBlocked2 = 0;
  gFloorMapRevealed = gAllItemsShown = gMonstersRevealed = 0;
  gTrapsSniffed = 0;
  // DISC and item effects of the run.
  gZoomLevel = gDropCellCol = gDropCellRow = 0;
  gSwordDoublesTurns = 0;
  gWetGround = gShoutState = 0;
  gActivationBoost = gBottleUsesKept = 0;
  gDiscSceneFlag = gRaining = 0;
  // The run's story and companion flags.
  gCompanionJoined = 0;
  gSidekickPunched = gFishingCooldown = gSandDecoyPlaced = 0;
  gFloorBossDefeated = 0;
  gComicHintIndex = 0;
  gOrderCount = 0;
  gRandomItemEvent = 0;
  gPhoneCallChoice = 0;
  gSceneBlackout = 0;

  // 3. Item knowledge.
  Zero(gKindKnown);
  Zero(gKindNamed);
  gKindKnown[583] = 1;

  // 4. The bag: kept (and identified) after a finished dungeon, else emptied.
  if (gKeepBagOnReset == 0) {
    Zero(gInventory);
    gInventoryCount = 0;
    gGold = 0;
  } else {
    for (int slot = 1; slot <= 20; ++slot) {
      ItemRecord& item = gInventory[slot];
      if (item.kind == 0) continue;
      IdentifyItem(item);
      if (item.kind >= 800 && item.kind <= 889 && item.containerIndex > 0 &&
          item.containerIndex < kContainerBlocks) {
        for (int r = 1; r <= 10; ++r) {
          ItemRecord& inside = gContainers[item.containerIndex][r];
          if (inside.kind != 0) IdentifyItem(inside);
        }
      }
    }
  }
  gKeepBagOnReset = 0;

  // 5. Nothing equipped.
  gEquippedAttackSlotMask = gEquippedDefenceSlotMask = 0;
  gEquippedShotSlotMask = gEquippedAbilitySlotMask = 0;
  Zero(gAbilityActive);
  gSuppressEquipWarp = 1;
  RecomputeEquipmentEffects();
  gSuppressEquipWarp = 0;

  // 6. The hero at his start cell of the hub, drawn under no picture of a
  // scene of the run before.
  PutAwayScenePictures();
  Zero(gHeroCellMark);
  gMiniMapSwitch = 0;
  gHeroX = 15;
  gHeroY = 8;
  gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 1;
}
