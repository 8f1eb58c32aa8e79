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
// The mail-order price factor 2..4 that the catalogue restock draws.
extern uint8_t gOrderPriceFactor;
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
// The catalogue records 1..gCatalogueCount offered (record 0 stays empty),
// the first records of gCatalogue.
extern ItemRecord (&gCatalogueItems)[kCatalogueRecords];

// The yes/no question: the answer of the recruit offer (question 50, 1 yes)
// and the entry under the cursor (1 the top entry, 0 the bottom one).
extern uint8_t gRecruitAnswer;
extern uint8_t gChoiceCursor;
// The caption pairs of the two-choice prompt, set by the asker and cleared
// by the answer: "バーへ"/"ﾎﾃﾙの外へ" (question 6, drawn while gClearStage is
// 1 or more), "ﾌﾞﾝ殴る"/"放っとく" (questions 21 and 1106), "買う"/"やめる"
// (question 12); gChoiceLabelSet 2 or 3 gives "いただく"/"断る" (question 31,
// whose no-answer it also picks) and 1 keeps "はい"/"いいえ" (question 30).
extern uint8_t gBarChoiceCaptions;
extern uint8_t gHitChoiceCaptions;
extern uint8_t gSidekickHitCaptions;
extern uint8_t gBuyChoiceCaptions;
extern uint8_t gChoiceLabelSet;
// Money of the terminal's questions: the part of a price the purse does not
// cover, and the price of the item being ordered.
extern int32_t gHireShortfall;
extern int32_t gOrderPrice;
// 1 = the fall-back scene plays at the next hub set-up (not saved).
extern uint8_t gPendingFallBackScene;
