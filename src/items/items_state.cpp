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
uint8_t gCarriesKind716 = 0;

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

int32_t gSelItemSlot = 0;
uint8_t gSelItemSource = 0;
int32_t gSelFromFloor = 0;
int32_t gUnderfootItem = 0;
int32_t gSelItemKind = 0;
int32_t gSelItemKind2 = 0;
int32_t gSelItemCount = 0;
int32_t gSelItemPlus = 0;
int32_t gSelItemCapacity = 0;
int32_t gSelItemContainer = 0;
int32_t gSelItemFreePlaces = 0;
int32_t gSelItemFill = 0;
int32_t gSelItemUnpaid = 0;
int32_t gSelItemCurse = 0;
int32_t gSelItemStar = 0;
int32_t gSelItemStar2 = 0;
int32_t gSelItemIdentified = 0;
int32_t gSelItemSpecial = 0;
int32_t gSelItemParam64 = 0;
int32_t gSelItemParam68 = 0;
int32_t gSelItemParam72 = 0;
int32_t gSelItemAbilityCount = 0;
int32_t gSelItemAbility1 = 0;
int32_t gSelItemAbility2 = 0;
int32_t gSelItemAbility3 = 0;
int32_t gSelItemAbility4 = 0;
int32_t gSelItemAbility5 = 0;
int32_t gSelItemAbility6 = 0;
int32_t gSelItemAbility7 = 0;
int32_t gSelItemAbility8 = 0;
int32_t gSelItemAbility9 = 0;
int32_t gSelItemAbility10 = 0;
int32_t gOpenContainer = 0;
int32_t gOpenContainerBagSlot = 0;
int32_t gListCursorY = 0;
int32_t gItemListMode = 0;
int32_t gEquipMode = 0;
int32_t gFreeFloorItemSlot = 0;

uint8_t gFlightLanding = 0;

uint8_t gBlownAway = 0;

uint8_t gItemCommandStage = 0;
uint8_t gReopenItemMenu = 0;
int32_t gReopenItemSlot = 0;

char gSelItemName[kItemNameBytes] = {};

char gKanaInput[kKanaInputEntries][2] = {};
uint8_t gKanaInputWidths[kKanaInputEntries] = {};
int8_t gKanaInputPos = 1;
int8_t gKanaInputBytes = 0;
int32_t gKeyboardCursor = 10;
int8_t gKeyboardCharSet = 0;
int8_t gRecentListMode = 0;
int8_t gRecentListPage = 1;
int8_t gRecentListCursor = 0;
int32_t gContentsWindowHeight = 0;
