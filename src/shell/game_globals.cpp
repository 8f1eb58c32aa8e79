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
#include "frame/frame_state.h"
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

// The floor's grids and its tables of items, traps and monsters, emptied.
void EmptyFloorTables() {
  Zero(gFloorState.itemSpotMarks);
  Zero(gFloorState.roomMarks);
  Zero(gFloorState.shopkeeperSpawnMarks);
  Zero(gFloorState.stairsGrid);
  Zero(gFloorState.floorItemGrid);
  Zero(gFloorState.trapGrid);
  Zero(gFloorState.monsterGrid);
  Zero(gFloorState.floorItems);
  Zero(gFloorState.traps);
  Zero(gFloorState.monsters);
  RecountMonsterCensus();
  Zero(gFloorState.bandSpawnKinds);
  gFloorState.floorItemCount = 0;
  gFloorState.monsterCount = 0;
  gFloorState.trapCount = 0;
  gItemState.lastAllocatedFloorItem = 0;
}

// The hero's stats as a run starts them.
void StartHeroStats() {
  gHeroState.heroMaxHp = gHeroState.heroHp = 15;
  gHeroState.heroMaxFullness = gHeroState.heroFullness = 100;
  gHeroState.heroLevel = 1;
  gHeroState.heroExp = 0;
  gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
  gHeroState.floor = 0;
  gHeroState.area = 0;
}

// Bonuses, equipment kinds and their curses.
void ClearEquipmentBonuses() {
  gItemState.attackBonus = gItemState.defenceBonus = 0;
  gItemState.attackDiscBonus = gItemState.defenceDiscBonus = 0;
  gItemState.maxHpAbilityBonus = 0;
  gItemState.equippedAttackKind = gItemState.equippedDefenceKind = gItemState.equippedAbilityKind = 0;
  gItemState.equippedShotKind = gItemState.equippedShotSlot = 0;
  gItemState.equippedAttackCursed = gItemState.equippedDefenceCursed = gItemState.equippedAbilityCursed = 0;
  gItemState.equipStripFlag = 0;
  gItemState.bareHandBoost = 0;
  gItemState.discardedValue = 0;
  gDiscState.resonanceKind = 0;
  gDiscState.resonanceHpBonus = 0;
}

// The hero's timed states and conditions.
void ClearHeroConditions() {
  gHeroState.hungerFaster = 0;
  gHeroState.fadingCounter = 0;
  gHeroState.heroEasyTarget = gHeroState.heroAccuracyUp = 0;
  gHeroState.heroSeeInvisible = gHeroState.heroSeesTraps = gHeroState.heroWideAwake = 0;
  gHeroState.enemyActionsShown = 0;
  gHeroState.heroUndead = 0;
  gHeroState.confusedTurns = gHeroState.blindRecoverTurns = 0;
  gHeroState.coldFireResist = 0;
  gHeroState.moneyOnHit = gHeroState.sameTargetStreak = gHeroState.attackStreak = 0;
  gHeroState.shotPowerUp = gHeroState.shotSatellite = gHeroState.bulletStopper = 0;
  gHeroState.expBoost = 0;
  gHeroState.shrinkHpTaken = gHeroState.shrinkerSlot = 0;
  gHeroState.heroDamageFlag = 0;
  gHeroState.forgetChoice = 0;
  gHeroState.heroDead = gHeroState.heroNoRegen = 0;
  gHeroState.fleshStuck1 = gHeroState.fleshStuck2 = gHeroState.fleshStuck3 = 0;
  gHeroState.heroAsleepTurns = gHeroState.heroConfused = 0;
  gHeroState.heroSlowed = gHeroState.slowTurns = gHeroState.heroBlind = 0;
  gHeroState.heroAttackUp = gHeroState.heroAttackDown = gHeroState.heroDodge = gHeroState.heroDefenceUp = 0;
  gHeroState.heroFrozenTurns = gHeroState.heroFlattenedTurns = gHeroState.heroParalysedTurns = 0;
  gHeroState.heroHaste = gHeroState.hasteTurns = 0;
  gHeroState.heroBombTurns = 0;
  gHeroState.magnetLevel = 0;
  gHeroState.magnetCounter = 0;
  gHeroState.heroBlindSensing = gHeroState.heroChargedAttack = 0;
  gHeroState.scoldEpisodeTurns = gHeroState.shotDamageDown = gHeroState.altPersonaCounter = 0;
  gHeroState.heroEmpowered = gHeroState.heroNoHunger = gHeroState.heroShrunk = 0;
  gHeroState.leftHalfDarkTurns = gHeroState.heroGuardTurns = 0;
  gHeroState.heroInvisible = gHeroState.heroWallWalk = gHeroState.heroBouncy = 0;
  gHeroState.statusInsight = gHeroState.criticalUp = 0;
  gHeroState.turnUpkeepFlag = gHeroState.roomEntryFacing = 0;
  gHeroState.deathCause = 0;
}

// The time stop and time erase.
void ClearTimeStop() {
  gHeroState.heroTimeStop = gHeroState.heroTimeStopTurns = gHeroState.heroTimeStopMode = 0;
  gHeroState.timeStopTurns = gHeroState.timeStopper = 0;
  gHeroState.timeStopEndValue = 0;
  gDiscState.timeErased = 0;
  gDiscState.savedTileset = 0;
}

// Holds, movement and pending events.
void ClearHoldsAndPendingEvents() {
  gHeroState.heldBy = gHeroState.heldAtX = gHeroState.heldAtY = 0;
  gHeroState.holderX = gHeroState.holderY = 0;
  gHeroState.heroFixedInPlace = gHeroState.heroFixedHoldTurns = 0;
  gHeroState.inTower = gHeroState.towerX = gHeroState.towerY = 0;
  gHeroState.footprintX = gHeroState.footprintY = 0;
  gHeroState.pendingWarp = 0;
  gHeroState.pendingEmergeTurns = gHeroState.pendingEmergeX = gHeroState.pendingEmergeY = gHeroState.pendingEmergeKind = 0;
  gHeroState.heroLeftRoom = gHeroState.heroLeftRoomX = gHeroState.heroLeftRoomY = 0;
  gHeroState.singledOutMonster = 0;
  gHeroState.hasCarriedMonster = 0;
  gHeroState.carriedMonsterTurns = 0;
  gHeroState.carriedMonster = MonsterRecord{};
  gMonsterState.mirrorCaptor = 0;
  gMonsterState.scentTarget = 0;
}

// Run and floor counters.
void ClearRunCounters() {
  gHeroState.runTurns = gHeroState.killsThisRun = 0;
  gHeroState.floorTurns = 0;
  gHeroState.spawnCounter = 0;
  gHeroState.runResetValueA = gHeroState.runResetValueB = gHeroState.runResetValueC = 0;
  gMonsterState.sunHeatDamage = 3;
}

// The floor's markers: shop, stairs, features and events.
void ClearFloorMarkers() {
  gFloorState.shopCell = gFloorState.shopRoom = gFloorState.shopEntrance = gFloorState.shopEntranceCopy = 0;
  gFloorState.shopPlaced = 0;
  gMonsterState.shopBill = 0;
  gMonsterState.shopBillChanged = 0;
  gMonsterState.unpaidCount = 0;
  gMonsterState.thiefAlarm = 0;
  gFloorState.monsterHouseKind = gFloorState.monsterHouseCell = 0;
  gFloorState.stairsKnown = gFloorState.stairsRoom = 0;
  gFloorState.feature2Known = gFloorState.feature2Room = 0;
  gFloorState.floorLit = 0;
  gFloorState.floorResetValue = 0;
  gFloorState.floorEntryFlag = 0;
  gFloorState.trapHurtsMonsters = 0;
  gFloorState.floorEventState = 0;
  gFloorState.specialFloorRequest = 0;
  gFloorState.luckyFloorRequest = 0;
  gFloorState.bossFloorActive = 0;
  gFloorState.eventBossPlaced = 0;
  gFloorState.bareHandedRun = 0;
  gFloorState.jailerReturnTaken = 0;
  gHubState.sceneMode = 0;
}

// The map's knowledge.
void ForgetTheMap() {
  gRenderState.miniMapBlocked1 = gRenderState.miniMapBlocked2 = 0;
  gRenderState.floorMapRevealed = gRenderState.allItemsShown = gRenderState.monstersRevealed = 0;
  gRenderState.trapsSniffed = 0;
}

// DISC and item effects of the run.
void ClearDiscEffects() {
  gDiscState.zoomLevel = gDiscState.dropCellCol = gDiscState.dropCellRow = 0;
  gDiscState.swordDoublesTurns = 0;
  gDiscState.wetGround = gDiscState.shoutState = 0;
  gDiscState.activationBoost = gDiscState.bottleUsesKept = 0;
  gDiscState.discSceneFlag = gDiscState.raining = 0;
}

// The run's story and companion flags.
void ClearStoryFlags() {
  gHubState.companionJoined = 0;
  gHubState.sidekickPunched = gHubState.fishingCooldown = gHubState.sandDecoyPlaced = 0;
  gHubState.floorBossDefeated = 0;
  gHubState.comicHintIndex = 0;
  gHubState.orderCount = 0;
  gHubState.randomItemEvent = 0;
  gHubState.phoneCallChoice = 0;
  gRenderState.sceneBlackout = 0;
}

// Item knowledge: only the kinds every run knows.
void ForgetItemKinds() {
  Zero(gItemState.kindKnown);
  Zero(gItemState.kindNamed);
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

// Nothing equipped.
void UnequipEverything() {
  gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = 0;
  gItemState.equippedShotSlotMask = gItemState.equippedAbilitySlotMask = 0;
  Zero(gItemState.abilityActive);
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
  Zero(gItemState.inventory);
  gItemState.equippedAttackSlotMask = 0;
  gItemState.equippedDefenceSlotMask = 0;
  gItemState.equippedShotSlotMask = 0;
  gItemState.equippedAbilitySlotMask = 0;
  Zero(gItemState.kindKnown);
  Zero(gFloorState.roomVisited);
  Zero(gFloorState.tileMap);
  Zero(gFloorState.roomMarks);
  Zero(gFloorState.heroCellMark);
  Zero(gFloorState.stairsGrid);
  Zero(gFloorState.automap);
  Zero(gFloorState.tileVariantGrid);
  Zero(gFloorState.itemSpotMarks);
  Zero(gFloorState.trapGrid);
  Zero(gFloorState.shopkeeperSpawnMarks);
  Zero(gFloorState.floorItemGrid);
  Zero(gFloorState.monsterGrid);
  Zero(gItemState.storageGrid);
  Zero(gItemState.containers);
  Zero(gFloorState.floorItems);
  Zero(gFloorState.traps);
  Zero(gItemState.abilityActive);
  Zero(gFloorState.monsters);
  RecountMonsterCensus();
  Zero(gFloorState.roomCellKind);
  Zero(gHeroState.timeEraseTrail);
  gItemState.kindKnown[583] = 1;
  // The whole roster: a new game keeps no companion of an earlier one.
  Zero(gItemState.companions);
  gFloorState.runDeepestFloor = 0;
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
  // 1. The floor tables.
  EmptyFloorTables();
  // 2. The hero starts anew, and with him the run's state of every owner.
  StartHeroStats();
  ClearEquipmentBonuses();
  ClearHeroConditions();
  ClearTimeStop();
  ClearHoldsAndPendingEvents();
  ClearRunCounters();
  ClearFloorMarkers();
  ForgetTheMap();
  ClearDiscEffects();
  ClearStoryFlags();
  // 3. Item knowledge.
  ForgetItemKinds();
  // 4. The bag.
  KeepOrEmptyBag();
  // 5. Nothing equipped.
  UnequipEverything();
  // 6. The start cell.
  PlaceHeroAtHubStart();
}
