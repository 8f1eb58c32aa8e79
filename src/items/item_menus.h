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

// Drops the rebuild request: the next command window is built for the item
// selected then.
void ClearCommandRebuildRequest();

// The abilities shown as tracks: entries 1..n (0 a free place); entry 0
// stays 0.
constexpr int kShownAbilityEntries = 20;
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
// Fills gItemState.shownAbilities from the described record.
void CollectStoredAbilities();
// "道具をひとつも持っていないぞ" in place of the list, and every choice dropped.
void ShowNoItemsMessage();
