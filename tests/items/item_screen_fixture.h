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
#include "stage/menus_state.h"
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

// The item screen back to rest between the cases of a table, keeping the
// world the test built (the set-up resets the records of play whole).
inline void ResetItemScreen() {
  gMenuState.inventoryWindowOpen = 0;
  gItemState.itemCommandStage = 0;
  gItemState.itemListMode = 0;
  gItemState.listCursorY = 0;
  gItemState.selItemSlot = 0;
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  gItemState.selItemKind = 0;
  gItemState.underfootCommand = 0;
  gItemState.itemCommand = 0;
  gItemState.itemCommandClass = 0;
  gItemState.itemCommandCount = 0;
  gItemState.commandCursorY = 0;
  gItemState.selItemWornAs = 0;
  gItemState.nameCommandShown = 0;
  gItemState.memoItemSlot = 0;
  gItemState.subMenuCursor = 0;
  gItemState.putInSelect = gItemState.exchangeSelect = 0;
  gRenderState.synthesisStage = 0;
  gItemState.messengerSelect = gItemState.bubbleSelect = gItemState.itemMenuMode = 0;
  gItemState.discItemSelectMode = 0;
  gItemState.feedDiscSelect = gItemState.eraseTargetSelect = gItemState.storageSendSelect = 0;
  gItemState.storageSendDirect = 0;
  gItemState.putInFromUnderfoot = 0;
  gItemState.chooserFromContainer = 0;
  gItemState.chooserItemSlot = 0;
  gItemState.reopenCommandKind = gItemState.reopenCommandSource = gItemState.reopenCommandUnderfoot = 0;
  gMenuState.abilityEraseMenuOpen = 0;
  gMenuState.infoPanelMode = 0;
  gItemState.contentsWindowKind = 0;
  gItemState.openContainer = gItemState.openContainerBagSlot = 0;
  gItemState.equipMode = 0;
  gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedAbilitySlotMask = gItemState.equippedShotSlotMask = 0;
  gItemState.equippedAttackCursed = gItemState.equippedDefenceCursed = gItemState.equippedAbilityCursed = 0;
  gItemState.equippedShotSlot = 0;
  // What the worn DISCs give.
  std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
  gItemState.attackBonus = gItemState.defenceBonus = gItemState.attackDiscBonus = gItemState.defenceDiscBonus = 0;
  gItemState.equippedAttackKind = gItemState.equippedDefenceKind = gItemState.equippedAbilityKind = gItemState.equippedShotKind = 0;
  gDiscState.resonanceKind = gDiscState.resonanceHpBonus = gItemState.maxHpAbilityBonus = 0;
  gMonsterState.shopBill = 0;
  gMonsterState.shopBillChanged = 0;
  gDiscState.wishPending = 0;
  gDiscState.retireRequest = 0;
  gDiscState.bookByPicture = 0;
  gDiscState.useTakesNoTurn = 0;
  gHeroState.shootAfterUse = 0;
  gItemState.exchangeFloorItem = 0;
  std::memset(gItemState.containers, 0, sizeof gItemState.containers);
  std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
  std::memset(gItemState.kindNamed, 0, sizeof gItemState.kindNamed);
}

class ItemScreen : public fight_test::Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    ResetShellSeams();
    gShellSeams.exitProgram = IgnoreExit;
    HandOvers().clear();
    Sounds().clear();
    gItemState.itemMoveTrace = RecordHandOver;
    gSoundState.soundEffectTrace = RecordSound;
    KitHeadlessSetScript({});
    ClearInputCounters();
  }
  void TearDown() override {
    gItemState.itemMoveTrace = nullptr;
    gSoundState.soundEffectTrace = nullptr;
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
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
  }
  // A carried item in the next bag slot.
  static ItemRecord& Carry(int kind, int count = 1) {
    const int slot = ++gItemState.inventoryCount;
    gItemState.inventory[slot] = ItemRecord{};
    gItemState.inventory[slot].kind = kind;
    gItemState.inventory[slot].count = count;
    return gItemState.inventory[slot];
  }
  // A carried container of `kind` on block `block` with `free` free places,
  // holding one item of each of `contents`; returns its slot.
  static int Box(int kind, int block, int free, const std::vector<int>& contents = {}) {
    StockContainer(Carry(kind), block, free, contents);
    return gItemState.inventoryCount;
  }
  // `n` carried items of food.
  static void CarryFood(int n) {
    for (int i = 0; i < n; ++i) Carry(600 + i % 5);
  }
  // A floor item under the hero.
  static int LayUnderfoot(int kind, int count = 1) {
    const int r = AllocFloorItemSlot();
    gFloorState.floorItems[r].kind = kind;
    gFloorState.floorItems[r].count = count;
    LayFloorItemOnCell(r, gHeroState.heroX, gHeroState.heroY);
    return r;
  }
  // The bag list on `page` with the cursor on `slot` (as the command menu and
  // the choosers open it).
  static void OpenBagList(int page, int slot) {
    gItemState.itemListMode = page;
    gItemState.selItemSlot = slot;
    gItemState.listCursorY = page == 3 ? 45 : 45 + 22 * ((slot - 1) % 10);
    gItemState.selItemSource = 0;
    gMenuState.inventoryWindowOpen = 1;
    if (page == 3) LoadItemUnderfootToWorkSlot();
  }
  // The command window on the selected item, as the list's confirm opens it.
  static void PrepareCommandWindow(uint8_t command) {
    PrepareItemCommandWindow(command);
    gMenuState.inventoryWindowOpen = 1;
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
