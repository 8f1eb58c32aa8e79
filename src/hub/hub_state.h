// State of the hub, the characters and the story that other subsystems read.
#pragma once

#include <cstdint>

#include "items/items_state.h"

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gStorageNutrients;
extern int32_t gClearStage;
extern int32_t gDeepDungeonCleared;
extern int32_t gSceneMode;
extern int32_t gBankBalance;
extern int32_t gInvestigatedCount;
extern int32_t gCompanionJoined;
extern int32_t gSandDecoyPlaced;
extern int32_t gSidekickPunched;
extern int32_t gOrderCount;
extern int32_t gFloorBossDefeated;
extern int32_t gStoryStage;
extern int32_t gComicHintIndex;
extern int32_t gFishingCooldown;
extern int32_t gPhoneCallChoice;
extern uint8_t gStorageLevel;
extern uint8_t gFetchRequestAccepted;
extern uint8_t gClearFlags;
extern uint8_t gPendingHubScene;
extern uint8_t gEndlessUnlocked;
extern uint8_t gDungeon5Opened;
extern uint8_t gCatalogueCount;
extern uint8_t gOrderIntroDone;
extern uint8_t gOrderCatalogueValue;
extern uint8_t gHireIntroDone;
extern uint8_t gParcelRefused;
extern uint8_t gDungeon5ClearMark;
extern uint8_t gDungeon6Cleared;
extern uint8_t gRandomItemEvent;
// The terminal's hire: 1 a companion is hired for the next run, 2 it has come.
extern uint8_t gCompanionHired;

// Story and event flags, one signed byte each.
constexpr int kEventFlags = 100;
extern uint8_t gEventFlags[kEventFlags];
// The mail-order catalogue with the order state stored after it.
constexpr int kCatalogueWords = 1890;
extern int32_t gCatalogue[kCatalogueWords];
// The monsters entered in the enemy encyclopedia (signed 16-bit kinds).
constexpr int kEncyclopediaEntries = 400;
extern int16_t gEncyclopediaKinds[kEncyclopediaEntries];

// The mail-order list: records 1..gOrderCount (at most 41) of 42, stored in
// gCatalogue right after the 21 catalogue records (saved with it).
constexpr int kCatalogueRecords = 21;
constexpr int kOrderRecords = 42;
static_assert(kCatalogueWords * 4 == (kCatalogueRecords + kOrderRecords) * static_cast<int>(sizeof(ItemRecord)));
extern ItemRecord (&gOrders)[kOrderRecords];

// The yes/no question: the answer of the last one (1 yes) and the row its
// choice starts on (1 the first).
extern uint8_t gRecruitAnswer;
extern uint8_t gChoiceCursor;
// 1 = the fall-back scene plays at the next hub set-up (not saved).
extern uint8_t gPendingFallBackScene;
