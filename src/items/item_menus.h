// The hero's item screen: the bag list in two pages of ten, the page of the
// item underfoot and the contents list of an open container; the command
// window of the selected item with the equip-role window and the activation
// confirm; the description window; and the pending choices, in which another
// action has opened the list for the player to pick the item it works on.
//
// Every loop here is a modal loop of presented frames; the windows are drawn
// by the scene from the globals below (menus/item_windows.h).
//
// RunItemListMenu and BuildItemCommandList are declared in
// items/item_commands.h.
#pragma once

#include <cstdint>

// ---- The command window.
// The command class of the selected item's kind: 0 gold, 1 equipment DISCs,
// 2 counted items, 3 usable DISCs and consumables 700-749, 4 food,
// 5 containers, 6 books, comics and the consumables 750-799 (which are read).
extern int32_t gItemCommandClass;
// The id of the highlighted command (kItemCommand*).
extern uint8_t gItemCommand;
// The rows shown, the y of the command cursor (44 on the first row) and the
// height of a row (16).
extern int32_t gItemCommandCount;
extern int32_t gCommandCursorY;
extern int32_t gCommandRowHeight;
// The role the selected bag DISC is worn in: 0 none, 1 attack, 2 defence,
// 3 ability.
extern int32_t gSelItemWornAs;
// 1 when the name row is shown; the bag slot of a kind-800 paper then.
extern int32_t gNameCommandShown;
extern int32_t gMemoItemSlot;
// 1 while the command window acts on the item underfoot (page 3).
extern int32_t gUnderfootCommand;
// The cursor of the equip-role window (1..3) and of the activation confirm
// (1 or 2); gMenuCursorY is its y (44 on the first row, 17 more a row).
extern int32_t gSubMenuCursor;

// Command ids, in the order the window shows them.
constexpr uint8_t kItemCommandPickUp = 10;    // "拾う"
constexpr uint8_t kItemCommandFirst = 1;      // the class's verb
constexpr uint8_t kItemCommandSecond = 2;     // "はずす" or "撃つ"
constexpr uint8_t kItemCommandActivate = 3;   // "発動"
constexpr uint8_t kItemCommandPutIn = 4;      // "入れる" or "押す"
constexpr uint8_t kItemCommandThrow = 5;      // "投げる"
constexpr uint8_t kItemCommandTakeOut = 9;    // "出す"
constexpr uint8_t kItemCommandPut = 6;        // "置く"
constexpr uint8_t kItemCommandExchange = 7;   // "交換"
constexpr uint8_t kItemCommandName = 11;      // "名前" or "メモ"
constexpr uint8_t kItemCommandDescribe = 8;   // "説明"
constexpr int kMaxItemCommands = 11;

// The command class of an item kind.
int ItemCommandClassOf(int kind);
// The rows the command window shows for the selected item from the globals
// above (class, worn role, underfoot flag, source, name row) and the floor
// under the hero; returns their number.
int ShownItemCommands(uint8_t (&ids)[kMaxItemCommands]);
// The text of command row `id` for the selected item.
const char* ItemCommandText(uint8_t id);

// ---- Pending choices (in the order the list tests them; the put-in choice
// gPutInSelect and the exchange choice gExchangeSelect are in
// items/items_state.h, gSynthesisStage in render/hero_sprite.h).
extern int32_t gMessengerSelect;
extern int32_t gBubbleSelect;
// The research books: 1 or more.
extern int32_t gItemMenuMode;
// 1 identify, 2 smash, 3 uncurse, 4 curse.
extern uint8_t gDiscItemSelectMode;
extern int32_t gFeedDiscSelect;
extern int32_t gEraseTargetSelect;
extern int32_t gStorageSendSelect;
// The sending DISC sends to the storage room (read by its routine).
extern uint8_t gStorageSendDirect;
// 1 when the item to put in is the item underfoot.
extern int32_t gPutInFromUnderfoot;
// Where a cancel goes back to: the container whose put-in choice is open, and
// the container whose contents are listed (slot, page, cursor of the bag).
extern int32_t gPutInSavedSlot;
extern int32_t gPutInSavedListMode;
extern int32_t gPutInSavedCursorY;
extern int32_t gContentsSavedSlot;
extern int32_t gContentsSavedListMode;
extern int32_t gContentsSavedCursorY;
// 1 when the item that opened a chosen-item choice was used from inside a
// container.
extern int32_t gChooserFromContainer;

// ---- The rebuild request: the selected item's kind, source and underfoot
// flag kept while the description window is up (kind 0: none).
extern int32_t gReopenCommandKind;
extern int32_t gReopenCommandSource;
extern int32_t gReopenCommandUnderfoot;
// Drops the rebuild request: the next command window is built for the item
// selected then.
void ClearCommandRebuildRequest();

// ---- The description mirror: the described record's fields, which the
// description and erase windows draw from.
extern int32_t gDescItemKind;
extern int32_t gDescItemCount;
extern int32_t gDescItemPlus;
extern int32_t gDescItemCapacity;
extern int32_t gDescItemContainer;
extern int32_t gDescItemFreePlaces;
extern int32_t gDescItemUnpaid;
extern int32_t gDescItemCurse;
extern int32_t gDescItemStar;
extern int32_t gDescItemIdentified;
extern int32_t gDescItemSpecial;
extern int32_t gDescItemGenValue;
extern int32_t gDescItemReserved68;
extern int32_t gDescItemWear;
// The stored ability count, one more when ability 104 is stored (its extra
// track shows the pseudo-kind 199, the warning line).
extern int32_t gDescItemAbilityCount;
extern int32_t gDescItemAbilities[10];
extern int32_t gDescAbilityCountSaved;
extern int32_t gDescKindSaved;
extern int32_t gDescSlot;
// The description window's bottom y: 170, or (tracks + 8) x 19 for a DISC of
// a known kind.
extern int32_t gDescWindowHeight;
// The abilities shown as tracks: entries 1..n (0 a free place); entry 0
// stays 0.
constexpr int kShownAbilityEntries = 20;
extern int32_t gShownAbilities[kShownAbilityEntries];
// The most tracks a window lists: the ten ability places and the warning
// line of ability 104.
constexpr int kMaxDescribedTracks = 11;
// The tracks the windows list: the ability count and the free places, held
// to 0..kMaxDescribedTracks whatever a save holds.
int DescribedTrackCount();

// ---- The routines.
// The command window's state as it opens: drawn (stage 1), its cursor on the
// first row, `first` the highlighted command (the builder moves it where the
// item's rows begin elsewhere).
void PrepareItemCommandWindow(uint8_t first);
// The command window without running it (the description window closing).
void BuildDescriptionCommandList();
// The command window; 1 when the player backed out to the list, 0 when a
// command ran (the list then closes).
int RunItemCommandMenu();
// The equip-role window and the activation confirm: 1 backed out, 0 done.
int RunEquipModeMenu();
int RunTwoChoiceItemMenu();
// The description window of "説明".
void ShowItemDescriptionFromMenu();
// The description of the chosen DISC under the ability-erase screen; 1 when
// the screen was backed out of.
int ShowAbilityScreenDescription();
// Fills gShownAbilities from the described record.
void CollectStoredAbilities();
// "道具をひとつも持っていないぞ" in place of the list, and every choice dropped.
void ShowNoItemsMessage();
