/*
 * Gives the hub's progress, order and prompt variables their storage, all starting at zero. The
 * catalogue and the orders share one block of words, gCatalogue, and are reached as records
 * through two references into it.
 */
#include "hub/hub_state.h"

int32_t gStorageNutrients = 0;
int32_t gClearStage = 0;
int32_t gDeepDungeonCleared = 0;
int32_t gSceneMode = 0;
int32_t gBankBalance = 0;
int32_t gInvestigatedCount = 0;
int32_t gCompanionJoined = 0;
int32_t gSandDecoyPlaced = 0;
int32_t gSidekickPunched = 0;
int32_t gOrderCount = 0;
int32_t gFloorBossDefeated = 0;
int32_t gStoryStage = 0;
int32_t gComicHintIndex = 0;
int32_t gFishingCooldown = 0;
int32_t gPhoneCallChoice = 0;
uint8_t gStorageLevel = 0;
uint8_t gFetchRequestAccepted = 0;
uint8_t gClearFlags = 0;
uint8_t gPendingHubScene = 0;
uint8_t gEndlessUnlocked = 0;
uint8_t gDungeon5Opened = 0;
uint8_t gCatalogueCount = 0;
uint8_t gOrderIntroDone = 0;
uint8_t gOrderPriceFactor = 0;
uint8_t gHireIntroDone = 0;
uint8_t gParcelRefused = 0;
uint8_t gDungeon5ClearMark = 0;
uint8_t gDungeon6Cleared = 0;
uint8_t gRandomItemEvent = 0;
uint8_t gCompanionHired = 0;

uint8_t gEventFlags[kEventFlags] = {};
int32_t gCatalogue[kCatalogueWords] = {};
int16_t gEncyclopediaKinds[kEncyclopediaEntries] = {};
// The orders start right behind the catalogue's records, so clearing or copying gCatalogue takes
// both along. The offset counts 4-byte words: with 12-byte records, ten catalogue records would
// put the first order at word 30.
ItemRecord (&gOrders)[kOrderRecords] =
    *reinterpret_cast<ItemRecord (*)[kOrderRecords]>(gCatalogue + kCatalogueRecords * (sizeof(ItemRecord) / 4));
ItemRecord (&gCatalogueItems)[kCatalogueRecords] = *reinterpret_cast<ItemRecord (*)[kCatalogueRecords]>(gCatalogue);

uint8_t gRecruitAnswer = 0;
uint8_t gChoiceCursor = 0;
uint8_t gBarChoiceCaptions = 0;
uint8_t gHitChoiceCaptions = 0;
uint8_t gSidekickHitCaptions = 0;
uint8_t gBuyChoiceCaptions = 0;
uint8_t gChoiceLabelSet = 0;
int32_t gHireShortfall = 0;
int32_t gOrderPrice = 0;
uint8_t gPendingFallBackScene = 0;
