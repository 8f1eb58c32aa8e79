#include "items/items_state.h"

uint8_t gAbilityActive[kAbilityKinds] = {};

int32_t gAttackBonus = 0;
int32_t gDefenceBonus = 0;
int32_t gGold = 0;
int32_t gEquippedAttackKind = 0;
int32_t gEquippedDefenceKind = 0;
int32_t gEquippedAbilityKind = 0;
int32_t gEquippedShotKind = 0;
int32_t gEquippedShotSlot = 0;
int32_t gInventoryCount = 0;
int32_t gAttackDiscBonus = 0;
int32_t gDefenceDiscBonus = 0;
int32_t gEquippedAttackCursed = 0;
int32_t gEquippedDefenceCursed = 0;
int32_t gEquippedAbilityCursed = 0;
int32_t gEquipStripFlag = 0;
int32_t gEquipMaxHpBonus = 0;
int32_t gDroppedItemValue = 0;
int32_t gStoredItemCount = 0;
int32_t gLastAllocatedFloorItem = 0;
uint8_t gRosterCount = 0;
uint8_t gBareHandBoost = 0;
uint8_t gTitleBookCount = 0;

ItemRecord gInventory[kInventoryRecords] = {};
int32_t gEquippedAttackSlotMask = 0;
int32_t gEquippedDefenceSlotMask = 0;
int32_t gEquippedShotSlotMask = 0;
int32_t gEquippedAbilitySlotMask = 0;
uint8_t gKindKnown[kItemKindRows] = {};
uint8_t gKindNamed[kItemKindRows] = {};
ItemRecord gStorageItems[kStorageRecords] = {};
int32_t gStorageGrid[64 * 50] = {};
ItemRecord gContainers[kContainerBlocks][kContainerBlockRecords] = {};
uint8_t gContainerInUse[100] = {};
ItemRecord gBubbleItem = {};
char gKindPlayerNames[500][kNameBytes] = {};
char gContainerPlayerNames[56][kNameBytes] = {};
char gUnidentifiedNames[500][10] = {};
char gUnidentifiedContainerNames[56][30] = {};
char* gContainerNames = nullptr;
uint8_t gContainerTitleIndex[100] = {};
CompanionRecord gCompanions[kCompanionRecords] = {};
