// The item screen driven by scripted keys: the arena of the fight tests with
// the item menus at rest, a record of the sounds and of the routines the
// item code hands over to, and a watchdog that closes the window when a loop
// still waits after its script (the test then fails instead of hanging).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "discs/workshop.h"
#include "floors/floors_state.h"
#include "hero/shooting.h"
#include "items/bag.h"
#include "items/chosen_items.h"
#include "items/floor_moves.h"
#include "items/item_action.h"
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/platform.h"
#include "menus/menus_state.h"
#include "support/container_stock.h"
#include "support/fight_world.h"

namespace item_screen_test {

inline std::vector<std::string>& HandOvers() {
  static std::vector<std::string> h;
  return h;
}
inline void RecordHandOver(const char* name) { HandOvers().emplace_back(name); }
inline int HandedOver(const std::string& name) {
  return static_cast<int>(std::count(HandOvers().begin(), HandOvers().end(), name));
}
inline std::vector<int>& Sounds() {
  static std::vector<int> s;
  return s;
}
inline void RecordSound(int id) { Sounds().push_back(id); }
inline void IgnoreExit(int) {}

// The idle "key" of a script: a frame with nothing pressed.
constexpr int kIdle = 0;

// Every global of the item screen back to rest.
inline void ResetItemScreen() {
  gInventoryWindowOpen = 0;
  gItemCommandStage = 0;
  gItemListMode = 0;
  gListCursorY = 0;
  gSelItemSlot = 0;
  gSelItemSource = 0;
  gSelFromFloor = 0;
  gSelItemKind = 0;
  gUnderfootCommand = 0;
  gItemCommand = 0;
  gItemCommandClass = 0;
  gItemCommandCount = 0;
  gCommandCursorY = 0;
  gSelItemWornAs = 0;
  gNameCommandShown = 0;
  gMemoItemSlot = 0;
  gSubMenuCursor = 0;
  gPutInSelect = gExchangeSelect = 0;
  gSynthesisStage = 0;
  gMessengerSelect = gBubbleSelect = gItemMenuMode = 0;
  gDiscItemSelectMode = 0;
  gFeedDiscSelect = gEraseTargetSelect = gStorageSendSelect = 0;
  gStorageSendDirect = 0;
  gPutInFromUnderfoot = 0;
  gChooserFromContainer = 0;
  gChooserItemSlot = 0;
  gReopenCommandKind = gReopenCommandSource = gReopenCommandUnderfoot = 0;
  gAbilityEraseMenuOpen = 0;
  gInfoPanelMode = 0;
  gContentsWindowKind = 0;
  gOpenContainer = gOpenContainerBagSlot = 0;
  gEquipMode = 0;
  gEquippedAttackSlotMask = gEquippedDefenceSlotMask = gEquippedAbilitySlotMask = gEquippedShotSlotMask = 0;
  gEquippedAttackCursed = gEquippedDefenceCursed = gEquippedAbilityCursed = 0;
  gEquippedShotSlot = 0;
  // What the worn DISCs give.
  std::memset(gAbilityActive, 0, sizeof gAbilityActive);
  gAttackBonus = gDefenceBonus = gAttackDiscBonus = gDefenceDiscBonus = 0;
  gEquippedAttackKind = gEquippedDefenceKind = gEquippedAbilityKind = gEquippedShotKind = 0;
  gResonanceKind = gResonanceHpBonus = gMaxHpAbilityBonus = 0;
  gShopBill = 0;
  gShopBillChanged = 0;
  gWishPending = 0;
  gRetireRequest = 0;
  gBookByPicture = 0;
  gUseTakesNoTurn = 0;
  gShootAfterUse = 0;
  gExchangeFloorItem = 0;
  std::memset(gContainers, 0, sizeof gContainers);
  std::memset(gKindKnown, 0, sizeof gKindKnown);
  std::memset(gKindNamed, 0, sizeof gKindNamed);
}

class ItemScreen : public fight_test::Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    ResetShellSeams();
    gShellSeams.exitProgram = IgnoreExit;
    ResetItemScreen();
    HandOvers().clear();
    Sounds().clear();
    gItemMoveTrace = RecordHandOver;
    gSoundEffectTrace = RecordSound;
    KitHeadlessSetScript({});
    ClearInputCounters();
  }
  void TearDown() override {
    gItemMoveTrace = nullptr;
    gSoundEffectTrace = nullptr;
    ResetShellSeams();
    Arena::TearDown();
  }

  // Runs `routine` with the keys pressed one a frame, each followed by an
  // idle frame (kIdle adds a frame with nothing pressed). Fails when the
  // loops still wait long after the keys.
  template <typename Routine>
  void Play(const std::vector<int>& keys, Routine routine) {
    EXPECT_TRUE(fight_test::PlayKeys(keys, routine)) << "a loop still waited after the keys";
  }

  // Nothing carried.
  static void EmptyBag() {
    std::memset(gInventory, 0, sizeof gInventory);
    gInventoryCount = 0;
  }
  // A carried item in the next bag slot.
  static ItemRecord& Carry(int kind, int count = 1) {
    const int slot = ++gInventoryCount;
    gInventory[slot] = ItemRecord{};
    gInventory[slot].kind = kind;
    gInventory[slot].count = count;
    return gInventory[slot];
  }
  // A carried container of `kind` on block `block` with `free` free places,
  // holding one item of each of `contents`; returns its slot.
  static int Box(int kind, int block, int free, const std::vector<int>& contents = {}) {
    StockContainer(Carry(kind), block, free, contents);
    return gInventoryCount;
  }
  // `n` carried items of food.
  static void CarryFood(int n) {
    for (int i = 0; i < n; ++i) Carry(600 + i % 5);
  }
  // A floor item under the hero.
  static int LayUnderfoot(int kind, int count = 1) {
    const int r = AllocFloorItemSlot();
    gFloorItems[r].kind = kind;
    gFloorItems[r].count = count;
    LayFloorItemOnCell(r, gHeroX, gHeroY);
    return r;
  }
  // The bag list on `page` with the cursor on `slot` (as the command menu and
  // the choosers open it).
  static void OpenBagList(int page, int slot) {
    gItemListMode = page;
    gSelItemSlot = slot;
    gListCursorY = page == 3 ? 45 : 45 + 22 * ((slot - 1) % 10);
    gSelItemSource = 0;
    gInventoryWindowOpen = 1;
    if (page == 3) LoadItemUnderfootToWorkSlot();
  }
  // The command window on the selected item, as the list's confirm opens it.
  static void PrepareCommandWindow(uint8_t command) {
    PrepareItemCommandWindow(command);
    gInventoryWindowOpen = 1;
  }
  // The rows the command window shows, joined by spaces.
  static std::string Rows() {
    uint8_t ids[kMaxItemCommands];
    const int n = ShownItemCommands(ids);
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? " " : "") + std::string(ItemCommandText(ids[i]));
    return out;
  }
};

}  // namespace item_screen_test
