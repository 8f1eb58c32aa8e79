// Item records and the item-side state other subsystems read.
#pragma once

#include <cstdint>

// One item: in the bag, on the floor, in a container, in storage. Thirty
// 32-bit fields, copied whole between the tables and saved byte for byte.
struct ItemRecord {
  int32_t kind;
  int32_t x;
  int32_t y;
  int32_t count;
  int32_t plus;
  int32_t freeCapacity;
  int32_t containerIndex;
  int32_t containerFree;
  int32_t containerFill;
  int32_t room;
  int32_t seen;
  int32_t unpaid;
  int32_t curse;     // 1 cursed, 2 wrapped in the dark aura
  int32_t star;      // the amount of gold for kind 1
  int32_t identified;
  int32_t special;   // 1 hatches, 2 a bomb; a bottle keeps a captured kind here
  int32_t genValue;
  int32_t reserved68;
  int32_t wear;      // a bottle keeps the captured monster's level here
  int32_t abilityCount;
  int32_t abilities[10];
};
static_assert(sizeof(ItemRecord) == 120);

// One byte per DISC kind 0..399: 1 while that DISC's ability is active
// through the equipped DISCs.
constexpr int kAbilityKinds = 400;
extern uint8_t gAbilityActive[kAbilityKinds];
// Whether the ability of DISC kind `kind` works now.
inline bool IsAbilityActive(int kind) { return kind >= 0 && kind < kAbilityKinds && gAbilityActive[kind] == 1; }

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gAttackBonus;
extern int32_t gDefenceBonus;
extern int32_t gGold;
// The purse holds at most this much.
constexpr int32_t kMaxGold = 999999;
extern int32_t gEquippedAttackKind;
extern int32_t gEquippedDefenceKind;
extern int32_t gEquippedAbilityKind;
extern int32_t gEquippedShotKind;
extern int32_t gEquippedShotSlot;
extern int32_t gInventoryCount;
extern int32_t gAttackDiscBonus;
extern int32_t gDefenceDiscBonus;
extern int32_t gEquippedAttackCursed;
extern int32_t gEquippedDefenceCursed;
extern int32_t gEquippedAbilityCursed;
extern int32_t gEquipStripFlag;
// The maximum HP the ability of DISC 204 adds now.
extern int32_t gMaxHpAbilityBonus;
// The summed base prices of the items put down or thrown away since the hub
// was set up.
extern int32_t gDiscardedValue;
extern int32_t gStoredItemCount;
extern int32_t gLastAllocatedFloorItem;
extern uint8_t gRosterCount;
extern uint8_t gBareHandBoost;
extern uint8_t gTitleBookCount;
// 1 while an item of kind 716 is carried, in the bag or a carried container.
extern uint8_t gCarriesKind716;

// The bag: slot 0 is the work slot, 1..20 the carried items; saved whole.
constexpr int kInventoryRecords = 100;
extern ItemRecord gInventory[kInventoryRecords];
// Equipment masks: bit i set when bag slot i is equipped in that slot class.
extern int32_t gEquippedAttackSlotMask;
extern int32_t gEquippedDefenceSlotMask;
extern int32_t gEquippedShotSlotMask;
extern int32_t gEquippedAbilitySlotMask;
// One byte per item kind 0..1004: the kind is known / the player named it.
constexpr int kItemKindRows = 1005;
extern uint8_t gKindKnown[kItemKindRows];
extern uint8_t gKindNamed[kItemKindRows];
// The hub storage room: records 1..gStoredItemCount, and per cell of the
// 64 by 50 grid the record lying there.
constexpr int kStorageRecords = 50;
extern ItemRecord gStorageItems[kStorageRecords];
extern int32_t gStorageGrid[64 * 50];
// Containers: blocks 1..79 of 21 records (record 0 of a block unused);
// gContainerInUse marks the blocks in use (one byte per block 0..99).
constexpr int kContainerBlocks = 80;
constexpr int kContainerBlockRecords = 21;
extern ItemRecord gContainers[kContainerBlocks][kContainerBlockRecords];
extern uint8_t gContainerInUse[100];
extern ItemRecord gBubbleItem;  // kind 0 = the bubble is empty
// Names the player typed: item kinds 100..599 and container kinds 800..855.
constexpr int kNameBytes = 60;
extern char gKindPlayerNames[500][kNameBytes];
extern char gContainerPlayerNames[56][kNameBytes];
// The run's shuffled names of unidentified kinds.
extern char gUnidentifiedNames[500][10];
extern char gUnidentifiedContainerNames[56][30];
// The title book (items/title_book.h): gTitleBookCount titles of 60 bytes on
// the heap, room for all 100 from the first (null when none), and the title
// index of each container block.
extern char* gContainerNames;
extern uint8_t gContainerTitleIndex[100];

// One entry of the companion roster, 16 bytes, saved with the game.
struct CompanionRecord {
  int32_t kind;  // a monster kind
  int32_t level;
  int32_t exp;
  uint8_t state;  // 1 stays in the roster, 2 comes along to dungeon 7
  uint8_t reserved[3];
};
static_assert(sizeof(CompanionRecord) == 16);
constexpr int kCompanionRecords = 8;
extern CompanionRecord gCompanions[kCompanionRecords];

// The selected item: the record an item command works on. gSelItemSource 0
// means bag slot gSelItemSlot, 1 record gSelItemSlot of the open container;
// gSelFromFloor 1 means the floor item underfoot copied into work slot 0.
extern int32_t gSelItemSlot;
extern uint8_t gSelItemSource;
extern int32_t gSelFromFloor;
// The floor record under the hero, noted when it was loaded, picked up or shown.
extern int32_t gUnderfootItem;
// The mirror of the selected record's fields that put, throw and take-out
// commands read (kind and star twice: the second copy is written back).
extern int32_t gSelItemKind;
extern int32_t gSelItemKind2;
extern int32_t gSelItemCount;
extern int32_t gSelItemPlus;
extern int32_t gSelItemCapacity;
extern int32_t gSelItemContainer;
extern int32_t gSelItemFreePlaces;
extern int32_t gSelItemFill;
extern int32_t gSelItemUnpaid;
extern int32_t gSelItemCurse;
extern int32_t gSelItemStar;
extern int32_t gSelItemStar2;
extern int32_t gSelItemIdentified;
extern int32_t gSelItemSpecial;
extern int32_t gSelItemParam64;
extern int32_t gSelItemParam68;
extern int32_t gSelItemParam72;
extern int32_t gSelItemAbilityCount;
extern int32_t gSelItemAbility1;
extern int32_t gSelItemAbility2;
extern int32_t gSelItemAbility3;
extern int32_t gSelItemAbility4;
extern int32_t gSelItemAbility5;
extern int32_t gSelItemAbility6;
extern int32_t gSelItemAbility7;
extern int32_t gSelItemAbility8;
extern int32_t gSelItemAbility9;
extern int32_t gSelItemAbility10;
// The open container: its block of gContainers and its bag slot (0 = the
// container underfoot, in work slot 0).
extern int32_t gOpenContainer;
extern int32_t gOpenContainerBagSlot;
// The item list: cursor row (45 = the first row) and list mode.
extern int32_t gListCursorY;
extern int32_t gItemListMode;
// The role an equip or use command works in: 1 attack, 2 defence, 3 ability.
extern int32_t gEquipMode;
// The floor record found by the last AllocFloorItemSlot.
extern int32_t gFreeFloorItemSlot;

// The flying object: 1 a thrown item, 0 a shot.
extern uint8_t gFlightLanding;

// 1 while the hero's power blows the struck monster away along his facing
// (the thrown-item hit then knocks it away).
extern uint8_t gBlownAway;
// 1 while the gravity DISC pushes a monster through the thrown-item hit.
extern uint8_t gGravityKnockActive;

// Pending choices of the item list that the item moves clear: putting an item
// into a container, exchanging with the item underfoot.
extern int32_t gPutInSelect;
extern int32_t gExchangeSelect;

// The item command window: 0 none, 1 the command window, 2 the equip-role
// window, 3 the activation confirm (the command window stays drawn in grey).
extern uint8_t gItemCommandStage;
// A container action asks the next play frame to reopen the item command
// window on bag slot gReopenItemSlot (0 = the item underfoot).
extern uint8_t gReopenItemMenu;
extern int32_t gReopenItemSlot;

// The naming screen's keyboard. The typed text: entries 1.. of two bytes (a
// half-width character keeps its second byte 0), each entry's byte width
// (2, 1, or 0 once deleted), the entry the next character goes to, and the
// text's length in bytes (at most 20).
constexpr int kKanaInputEntries = 30;
extern char gKanaInput[kKanaInputEntries][2];
extern uint8_t gKanaInputWidths[kKanaInputEntries];
extern int8_t gKanaInputPos;
extern int8_t gKanaInputBytes;
// The key under the cursor (0..4 the command row, 10..89 the character grid:
// tens digit the row 1..8, ones digit the column), the character set (0
// hiragana, 1 full-width katakana, 2 half-width katakana), and the list of
// recent names shown instead of the keys (mode 1; page 1 or 2; row 0..9).
extern int32_t gKeyboardCursor;
extern int8_t gKeyboardCharSet;
extern int8_t gRecentListMode;
extern int8_t gRecentListPage;
extern int8_t gRecentListCursor;

// The look of the contents window: 0 the contents are listed, 1 a peek line
// (a pressable container, or nothing inside), 2 the cannot-take-out line (a
// dangerous container).
extern int32_t gContentsWindowKind;
// The bottom y of the contents window (also of the mail-order list, whose
// service sets it to 20 x the catalogue count + 67).
extern int32_t gContentsWindowHeight;

// Display names: FormatSelectedItemName builds the selected item's into
// gSelItemName, FormatFloorItemName a floor record's into gFloorItemName.
// The next call overwrites them.
constexpr int kItemNameBytes = 40;
extern char gSelItemName[kItemNameBytes];
extern char gFloorItemName[kItemNameBytes];
