// Item records and the item-side state other subsystems read.
#pragma once

#include <cstdint>

#include "items/item_menus.h"
#include "run/item_record_type.h"

// One byte per DISC kind 0..399: 1 while that DISC's ability is active
// through the equipped DISCs.
constexpr int kAbilityKinds = 400;

// The purse holds at most this much.
constexpr int32_t kMaxGold = 999999;

// The bag: slot 0 is the work slot, 1..20 the carried items; saved whole.
constexpr int kInventoryRecords = 100;
// One byte per item kind 0..1004: the kind is known / the player named it.
constexpr int kItemKindRows = 1005;
// The hub storage room: records 1..gItemState.storedItemCount, and per cell of the
// 64 by 50 grid the record lying there.
constexpr int kStorageRecords = 50;
// Containers: blocks 1..79 of 21 records (record 0 of a block unused);
// gItemState.containerInUse marks the blocks in use (one byte per block 0..99).
constexpr int kContainerBlocks = 80;
constexpr int kContainerBlockRecords = 21;
// Names the player typed: item kinds 100..599 and container kinds 800..855.
constexpr int kNameBytes = 60;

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

// The naming screen's keyboard. The typed text: entries 1.. of two bytes (a
// half-width character keeps its second byte 0), each entry's byte width
// (2, 1, or 0 once deleted), the entry the next character goes to, and the
// text's length in bytes (at most 20).
constexpr int kKanaInputEntries = 30;

// Display names: FormatSelectedItemName builds the selected item's into
// gItemState.selItemName, FormatFloorItemName a floor record's into gItemState.floorItemName.
// The next call overwrites them.
constexpr int kItemNameBytes = 40;

// What a new run clears of the items: the equipment, its bonuses and curses, the kinds known and named.
struct ItemPerRun {
  // ---- Bonuses, equipment kinds and their curses.
  // Saved with the game in the game-state record (the save slot's head).
  int32_t attackBonus = 0;
  int32_t defenceBonus = 0;
  int32_t attackDiscBonus = 0;
  int32_t defenceDiscBonus = 0;
  // The maximum HP the ability of DISC 204 adds now.
  int32_t maxHpAbilityBonus = 0;
  int32_t equippedAttackKind = 0;
  int32_t equippedDefenceKind = 0;
  int32_t equippedAbilityKind = 0;
  int32_t equippedShotKind = 0;
  int32_t equippedShotSlot = 0;
  int32_t equippedAttackCursed = 0;
  int32_t equippedDefenceCursed = 0;
  int32_t equippedAbilityCursed = 0;
  int32_t equipStripFlag = 0;
  uint8_t bareHandBoost = 0;
  // The summed base prices of the items put down or thrown away since the hub
  // was set up.
  int32_t discardedValue = 0;

  // ---- What is equipped.
  // Equipment masks: bit i set when bag slot i is equipped in that slot class.
  int32_t equippedAttackSlotMask = 0;
  int32_t equippedDefenceSlotMask = 0;
  int32_t equippedShotSlotMask = 0;
  int32_t equippedAbilitySlotMask = 0;
  uint8_t abilityActive[kAbilityKinds] = {};

  // ---- Item knowledge and the last floor item handed out.
  uint8_t kindKnown[kItemKindRows] = {};
  uint8_t kindNamed[kItemKindRows] = {};
  int32_t lastAllocatedFloorItem = 0;
};

// The record of the bag, the containers, item knowledge and the item menus' requests. Each member
// starts from its default; docs/state_records.md gives the naming rule and the resets.
struct ItemState : ItemPerRun {
  // ---- from items/chosen_items.h
  // The bag slot of the DISC whose use opened an identify, smash, uncurse or
  // curse choice (written by its use handler): the one bag slot the choice
  // refuses, unless that DISC was used from inside a container
  // (gItemState.chooserFromContainer).
  int32_t chooserItemSlot = 0;

  // ---- from items/container_breaks.h
  // 1 while a caller that removes the container itself breaks it (the hero's
  // cell then stands in for the break cell); 0 during a throw.
  uint8_t breakCallerRemoves = 0;
  // 1 after a use made a counted item vanish (read by the shot).
  uint8_t chargeUsedUp = 0;
  // The bag slot of the item chosen for a chosen-item effect; kept pointing at
  // it when the item that opened the choice leaves the bag before it.
  int32_t chosenItemSlot = 0;

  // ---- from items/containers.h
  // The record the last put-in wrote (the container's new fill), or the fill
  // before a take-out; the put-in's effects act on it.
  int32_t containerRecord = 0;
  // The last row the contents window walks (the fill + 10).
  int32_t contentsLastRow = 0;

  // ---- from items/equipment.h
  // The arguments of AddEquippedItemAbilities: a bag slot, and the role its
  // abilities work in (1 attack, 2 defence, 4 ability).
  int32_t abilityScanSlot = 0;
  uint8_t abilityScanRole = 0;

  // ---- from items/floor_moves.h
  // The floor record an exchange works on (noted by the item command window).
  int32_t exchangeFloorItem = 0;
  // 1 when the last MergePickedUpStack joined the item to a carried stack.
  uint8_t pickUpMerged = 0;
  // The throw while it runs (back at 0 when ResolveThrow returns):
  // 1 when the flight was stopped by a wall;
  uint8_t throwHitWall = 0;
  // 1 when the item reached a monster (or left the map flying through walls);
  uint8_t throwHit = 0;
  // 1 for a throw that passes through walls and monsters;
  uint8_t throwThroughWalls = 0;
  // set by the thrown-item hit when the item survives it: it then lands;
  uint8_t thrownItemSurvives = 0;
  // a thrown gold pile's amount and a tenth of it.
  int32_t thrownGoldAmount = 0;
  int32_t thrownGoldDamage = 0;
  // Receives the name of each routine of another subsystem (or of a later part
  // of this one) that the item moves, the item menus and the item action hand
  // over to ("ResolveThrownItemHit", "UseSelectedItem", "CheckCannotDiscard"...);
  // tests set it. TraceItemMove passes a name on when it is set.
  void (*itemMoveTrace)(const char* step) = nullptr;

  // ---- from items/item_action.h
  // The kind being used: set before the use handler, read back after it (the
  // handler may change it).
  int32_t useItemKind = 0;
  // 1 when the handler's two result lines are shown after the use.
  int32_t showUseResult = 0;
  // The research book being read (its choice works on a DISC).
  int32_t researchBookKind = 0;
  // The action has just put a DISC on; the low byte of a kind just worn in the
  // ability role (both read by the resonance message).
  uint8_t equippedThisAction = 0;
  uint8_t newAbilityDiscKind = 0;
  // The bag slot the action started on.
  int32_t itemActionSlot = 0;

  // ---- from items/item_menus.h
  // ---- The command window.
  // The command class of the selected item's kind: 0 gold, 1 equipment DISCs,
  // 2 counted items, 3 usable DISCs and consumables 700-749, 4 food,
  // 5 containers, 6 books, comics and the consumables 750-799 (which are read).
  int32_t itemCommandClass = 0;
  // The id of the highlighted command (kItemCommand*).
  uint8_t itemCommand = 0;
  // The rows shown, the y of the command cursor (44 on the first row) and the
  // height of a row (16).
  int32_t itemCommandCount = 0;
  int32_t commandCursorY = 0;
  int32_t commandRowHeight = 16;
  // The role the selected bag DISC is worn in: 0 none, 1 attack, 2 defence,
  // 3 ability.
  int32_t selItemWornAs = 0;
  // 1 when the name row is shown; the bag slot of a kind-800 paper then.
  int32_t nameCommandShown = 0;
  int32_t memoItemSlot = 0;
  // 1 while the command window acts on the item underfoot (page 3).
  int32_t underfootCommand = 0;
  // The cursor of the equip-role window (1..3) and of the activation confirm
  // (1 or 2); gMenuState.menuCursorY is its y (44 on the first row, 17 more a row).
  int32_t subMenuCursor = 0;
  // ---- Pending choices (in the order the list tests them; the put-in choice
  // gItemState.putInSelect and the exchange choice gItemState.exchangeSelect are in
  // items/items_state.h, gRenderState.synthesisStage in render/hero_sprite.h).
  int32_t messengerSelect = 0;
  int32_t bubbleSelect = 0;
  // The research books: 1 or more.
  int32_t itemMenuMode = 0;
  // 1 identify, 2 smash, 3 uncurse, 4 curse.
  uint8_t discItemSelectMode = 0;
  int32_t feedDiscSelect = 0;
  int32_t eraseTargetSelect = 0;
  int32_t storageSendSelect = 0;
  // The sending DISC sends to the storage room (read by its routine).
  uint8_t storageSendDirect = 0;
  // 1 when the item to put in is the item underfoot.
  int32_t putInFromUnderfoot = 0;
  // Where a cancel goes back to: the container whose put-in choice is open, and
  // the container whose contents are listed (slot, page, cursor of the bag).
  int32_t putInSavedSlot = 0;
  int32_t putInSavedListMode = 0;
  int32_t putInSavedCursorY = 0;
  int32_t contentsSavedSlot = 0;
  int32_t contentsSavedListMode = 0;
  int32_t contentsSavedCursorY = 0;
  // 1 when the item that opened a chosen-item choice was used from inside a
  // container.
  int32_t chooserFromContainer = 0;
  // ---- The rebuild request: the selected item's kind, source and underfoot
  // flag kept while the description window is up (kind 0: none).
  int32_t reopenCommandKind = 0;
  int32_t reopenCommandSource = 0;
  int32_t reopenCommandUnderfoot = 0;
  // ---- The description mirror: the described record's fields, which the
  // description and erase windows draw from.
  int32_t descItemKind = 0;
  int32_t descItemCount = 0;
  int32_t descItemPlus = 0;
  int32_t descItemCapacity = 0;
  int32_t descItemContainer = 0;
  int32_t descItemFreePlaces = 0;
  int32_t descItemUnpaid = 0;
  int32_t descItemCurse = 0;
  int32_t descItemStar = 0;
  int32_t descItemIdentified = 0;
  int32_t descItemSpecial = 0;
  int32_t descItemGenValue = 0;
  int32_t descItemReserved68 = 0;
  int32_t descItemWear = 0;
  // The stored ability count, one more when ability 104 is stored (its extra
  // track shows the pseudo-kind 199, the warning line).
  int32_t descItemAbilityCount = 0;
  int32_t descItemAbilities[10] = {};
  int32_t descAbilityCountSaved = 0;
  int32_t descKindSaved = 0;
  int32_t descSlot = 0;
  // The description window's bottom y: 170, or (tracks + 8) x 19 for a DISC of
  // a known kind.
  int32_t descWindowHeight = 170;
  int32_t shownAbilities[kShownAbilityEntries] = {};

  // ---- from items/item_record.h
  // The free block found by the last RebuildContainerUseTable, 0 when every
  // block is in use.
  int32_t containerSlot = 0;

  // ---- from items/items_state.h
  int32_t gold = 0;
  int32_t inventoryCount = 0;
  int32_t storedItemCount = 0;
  uint8_t rosterCount = 0;
  uint8_t titleBookCount = 0;
  // 1 while an item of kind 716 is carried, in the bag or a carried container.
  uint8_t carriesKind716 = 0;
  ItemRecord inventory[kInventoryRecords] = {};
  ItemRecord storageItems[kStorageRecords] = {};
  int32_t storageGrid[64 * 50] = {};
  ItemRecord containers[kContainerBlocks][kContainerBlockRecords] = {};
  uint8_t containerInUse[100] = {};
  // kind 0 = the bubble is empty
  ItemRecord bubbleItem = {};
  char kindPlayerNames[500][kNameBytes] = {};
  char containerPlayerNames[56][kNameBytes] = {};
  // The run's shuffled names of unidentified kinds.
  char unidentifiedNames[500][10] = {};
  char unidentifiedContainerNames[56][30] = {};
  // The title book (items/title_book.h): gItemState.titleBookCount titles of 60 bytes on
  // the heap, room for all 100 from the first (null when none), and the title
  // index of each container block.
  char* containerNames = nullptr;
  uint8_t containerTitleIndex[100] = {};
  CompanionRecord companions[kCompanionRecords] = {};
  // The selected item: the record an item command works on. gItemState.selItemSource 0
  // means bag slot gItemState.selItemSlot, 1 record gItemState.selItemSlot of the open container;
  // gItemState.selFromFloor 1 means the floor item underfoot copied into work slot 0.
  int32_t selItemSlot = 0;
  uint8_t selItemSource = 0;
  int32_t selFromFloor = 0;
  // The floor record under the hero, noted when it was loaded, picked up or shown.
  int32_t underfootItem = 0;
  // The mirror of the selected record's fields that put, throw and take-out
  // commands read (kind and star twice: the second copy is written back).
  int32_t selItemKind = 0;
  int32_t selItemKind2 = 0;
  int32_t selItemCount = 0;
  int32_t selItemPlus = 0;
  int32_t selItemCapacity = 0;
  int32_t selItemContainer = 0;
  int32_t selItemFreePlaces = 0;
  int32_t selItemFill = 0;
  int32_t selItemUnpaid = 0;
  int32_t selItemCurse = 0;
  int32_t selItemStar = 0;
  int32_t selItemStar2 = 0;
  int32_t selItemIdentified = 0;
  int32_t selItemSpecial = 0;
  int32_t selItemParam64 = 0;
  int32_t selItemParam68 = 0;
  int32_t selItemParam72 = 0;
  int32_t selItemAbilityCount = 0;
  int32_t selItemAbility1 = 0;
  int32_t selItemAbility2 = 0;
  int32_t selItemAbility3 = 0;
  int32_t selItemAbility4 = 0;
  int32_t selItemAbility5 = 0;
  int32_t selItemAbility6 = 0;
  int32_t selItemAbility7 = 0;
  int32_t selItemAbility8 = 0;
  int32_t selItemAbility9 = 0;
  int32_t selItemAbility10 = 0;
  // The open container: its block of gItemState.containers and its bag slot (0 = the
  // container underfoot, in work slot 0).
  int32_t openContainer = 0;
  int32_t openContainerBagSlot = 0;
  // The item list: cursor row (45 = the first row) and list mode.
  int32_t listCursorY = 0;
  int32_t itemListMode = 0;
  // The role an equip or use command works in: 1 attack, 2 defence, 3 ability.
  int32_t equipMode = 0;
  // The floor record found by the last AllocFloorItemSlot.
  int32_t freeFloorItemSlot = 0;
  // The flying object: 1 a thrown item, 0 a shot.
  uint8_t flightLanding = 0;
  // 1 while the hero's power blows the struck monster away along his facing
  // (the thrown-item hit then knocks it away).
  uint8_t blownAway = 0;
  // 1 while the gravity DISC pushes a monster through the thrown-item hit.
  uint8_t gravityKnockActive = 0;
  // Pending choices of the item list that the item moves clear: putting an item
  // into a container, exchanging with the item underfoot.
  int32_t putInSelect = 0;
  int32_t exchangeSelect = 0;
  // The item command window: 0 none, 1 the command window, 2 the equip-role
  // window, 3 the activation confirm (the command window stays drawn in grey).
  uint8_t itemCommandStage = 0;
  // A container action asks the next play frame to reopen the item command
  // window on bag slot gItemState.reopenItemSlot (0 = the item underfoot).
  uint8_t reopenItemMenu = 0;
  int32_t reopenItemSlot = 0;
  char kanaInput[kKanaInputEntries][2] = {};
  uint8_t kanaInputWidths[kKanaInputEntries] = {};
  int8_t kanaInputPos = 1;
  int8_t kanaInputBytes = 0;
  // The key under the cursor (0..4 the command row, 10..89 the character grid:
  // tens digit the row 1..8, ones digit the column), the character set (0
  // hiragana, 1 full-width katakana, 2 half-width katakana), and the list of
  // recent names shown instead of the keys (mode 1; page 1 or 2; row 0..9).
  int32_t keyboardCursor = 10;
  int8_t keyboardCharSet = 0;
  int8_t recentListMode = 0;
  int8_t recentListPage = 1;
  int8_t recentListCursor = 0;
  // The look of the contents window: 0 the contents are listed, 1 a peek line
  // (a pressable container, or nothing inside), 2 the cannot-take-out line (a
  // dangerous container).
  int32_t contentsWindowKind = 0;
  // The bottom y of the contents window (also of the mail-order list, whose
  // service sets it to 20 x the catalogue count + 67).
  int32_t contentsWindowHeight = 0;
  char selItemName[kItemNameBytes] = {};
  char floorItemName[kItemNameBytes] = {};

  // ---- from items/landing_search.h
  // Start cells: the hero's; the flight's last cell while gItemState.flightLanding is 1;
  // (gItemState.dropOriginX, gItemState.dropOriginY) while gItemState.dropOriginSet is 1 (the last one wins).
  uint8_t dropOriginSet = 0;
  int32_t dropOriginX = 0;
  int32_t dropOriginY = 0;
  // Results: 1 when a cell was found, and the cell (the start cell otherwise).
  int32_t dropCellFound = 0;
  int32_t dropCellX = 0;
  int32_t dropCellY = 0;

  // ---- from items/naming_screen.h
  // 1 when the last ApplyKanaMarkToLastChar changed the character.
  int8_t kanaMarkApplied = 0;

  // ---- from items/thrown_hits.h
  // The monster a knock-back sends flying.
  int32_t knockedMonster = 0;
  // The monster the order item (412) last bound.
  int32_t orderTarget = 0;

  // ---- from items/wish_granter.h
  // The highlighted row of the wish menu, 1..6 (the menu is drawn while
  // gMenuState.wishMenuOpen is 1).
  uint8_t wishCursor = 0;
};
extern ItemState gItemState;

// Whether the ability of DISC kind `kind` works now.
inline bool IsAbilityActive(int kind) { return kind >= 0 && kind < kAbilityKinds && gItemState.abilityActive[kind] == 1; }

