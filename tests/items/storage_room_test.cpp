// The storage room and the bubble: the storage cells by level, the capacity
// and a room without a free cell, the hand's and the messenger's refusals and
// bills, the worn item taken off with the sending DISC kept in its slot and
// paying one use, the messenger leaving the floor, items kept through a save,
// a load and the hub, and the bubble's refusals and container blocks.
#include <cstring>
#include <string>

#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "effects/effect_rows_middle.h"
#include "floors/hub_floor.h"
#include "run/hub_state.h"
#include "hub/hub_storage.h"
#include "items/item_names.h"
#include "items/item_screen_fixture.h"
#include "items/storage_room.h"
#include "run/netchat_state.h"
#include "run/run_state.h"
#include "shell/save_slot.h"
#include "support/temp_folder.h"

namespace item_screen_test {
namespace {

using fight_test::Line;
using fight_test::Logged;
using fight_test::PutMonster;
using fight_test::RemovedFromFloor;

constexpr int kSendingDisc = 124;
constexpr char kFullLine[] = "倉庫にはもう置ける場所がないようだ";

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

class StorageRoom : public ItemScreen {
 protected:
  void SetUp() override {
    ItemScreen::SetUp();
    EmptyBag();
    std::memset(gItemState.storageItems, 0, sizeof gItemState.storageItems);
    std::memset(gItemState.storageGrid, 0, sizeof gItemState.storageGrid);
    std::memset(&gItemState.bubbleItem, 0, sizeof gItemState.bubbleItem);
    gItemState.storedItemCount = 0;
    gHubState.storageLevel = 0;
    gChatState.netMode = 0;
    gFloorState.inHub = 0;
    gRunState.turnTaken = 0;
    gHeroState.heroStayed = 0;
    fight_test::QueueConfirms();
  }
  // The sending DISC (plus 2: two uses) in the next bag slot, noted as the
  // activated DISC, and the list's send choice as its handler leaves it.
  static int SendingDisc() {
    ItemRecord& d = Carry(kSendingDisc);
    d.identified = 1;
    d.plus = 2;
    d.abilities[0] = kSendingDisc;
    d.abilityCount = 1;
    gDiscState.workshopDiscSource = 0;
    gDiscState.workshopDiscSlot = gItemState.inventoryCount;
    gItemState.storageSendSelect = 1;
    gItemState.storageSendDirect = 1;
    return gItemState.inventoryCount;
  }
  // The hand takes bag slot `slot`.
  static int Send(int slot) {
    gItemState.selItemSlot = slot;
    gItemState.selItemSource = 0;
    gMenuState.inventoryWindowOpen = 1;
    return SendItemToStorage();
  }
  // The messenger (kind 74) in front of the hero takes bag slot `slot`.
  static int SendByMessenger(int slot) {
    if (gHeroState.targetMonster == 0) gHeroState.targetMonster = PutMonster(74, gHeroState.heroX + 1, gHeroState.heroY);
    gItemState.messengerSelect = 1;
    gItemState.selItemSlot = slot;
    gItemState.selItemSource = 0;
    gMenuState.inventoryWindowOpen = 1;
    return SendItemByMessenger();
  }
  static int UsableCells(int level) {
    int n = 0;
    for (int y = 0; y < kGridH; ++y)
      for (int x = 0; x < kGridW; ++x) n += IsUsableStorageCell(x, y, level) ? 1 : 0;
    return n;
  }
};

TEST_F(StorageRoom, CellsAndCapacityByLevel) {
  struct Case {
    int level, capacity, cells, firstX, firstY;
  };
  const Case cases[] = {{0, 19, 33, 16, 21}, {1, 26, 33, 16, 21}, {2, 33, 33, 16, 21},
                        {3, 39, 39, 11, 21}, {4, 45, 45, 10, 21}, {7, 45, 45, 10, 21}};
  for (const Case& c : cases) {
    EXPECT_EQ(StorageCapacity(c.level), c.capacity) << c.level;
    EXPECT_EQ(UsableCells(c.level), c.cells) << c.level;
    int x = 0, y = 0;
    ASSERT_TRUE(FindStorageCell(c.level, &x, &y));
    EXPECT_EQ(x, c.firstX) << c.level;
    EXPECT_EQ(y, c.firstY) << c.level;
  }
  // The discard hole's cell never takes an item; a taken cell is skipped.
  EXPECT_FALSE(IsUsableStorageCell(15, 21, 4));
  gItemState.storageGrid[GridIndex(16, 21)] = 1;
  int x = 0, y = 0;
  ASSERT_TRUE(FindStorageCell(0, &x, &y));
  EXPECT_EQ(x, 17);
  EXPECT_EQ(y, 21);
}

TEST_F(StorageRoom, TheHandStoresAWornItemAndTheSendingDiscPaysFromItsNewSlot) {
  ItemRecord& worn = Carry(100);
  worn.identified = 1;
  worn.plus = 3;
  worn.unpaid = 0;
  gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(1));
  gItemState.equippedAttackKind = 100;
  gItemState.attackBonus = gItemState.attackDiscBonus = 3;
  Carry(600);
  const int disc = SendingDisc();
  ASSERT_EQ(disc, 3);
  EXPECT_EQ(Send(1), 0);
  // Stored on the first cell of level 0, off the hero and out of the bag.
  EXPECT_EQ(gItemState.storedItemCount, 1);
  EXPECT_EQ(gItemState.storageItems[1].kind, 100);
  EXPECT_EQ(gItemState.storageItems[1].plus, 3);
  EXPECT_EQ(gItemState.storageItems[1].x, 16);
  EXPECT_EQ(gItemState.storageItems[1].y, 21);
  EXPECT_EQ(gItemState.storageGrid[GridIndex(16, 21)], 1);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  EXPECT_EQ(gItemState.attackDiscBonus, 0);
  ASSERT_EQ(gItemState.inventoryCount, 2);
  EXPECT_EQ(gItemState.inventory[1].kind, 600);
  // The sending DISC moved up a slot and paid one use there.
  EXPECT_EQ(gDiscState.workshopDiscSlot, 2);
  EXPECT_EQ(gItemState.inventory[2].kind, kSendingDisc);
  EXPECT_EQ(gItemState.inventory[2].plus, 1);
  EXPECT_EQ(gItemState.storageSendSelect, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_TRUE(Logged(Name(kSendingDisc) + "の手はアイテムを持って"));
  EXPECT_TRUE(Logged("飛び去っていった。"));
  EXPECT_EQ(gEffectState.sendItemFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
}

TEST_F(StorageRoom, TheHandsRefusalsKeepTheListAndTakeNoTurn) {
  struct Case {
    const char* what;
    int slot;
    const char* line0;
    const char* line1;
  };
  // Slot 1 a box holding food, 2 the sending DISC itself, 3 a cursed DISC
  // worn for defence.
  Box(801, 4, 2, {600});
  SendingDisc();
  ItemRecord& cursed = Carry(200);
  cursed.curse = 1;
  cursed.identified = 1;
  gItemState.equippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(3));
  gItemState.equippedDefenceCursed = 1;
  const Case cases[] = {
      {"a box with contents", 1, "中に何か入っているアイテムは", "送ることができない。"},
      {"the sending DISC", 2, "それを送ることはできない。", ""},
      {"a cursed worn DISC", 3, "呪われていて外せない！", ""},
  };
  for (const Case& c : cases) {
    gRunState.turnTaken = 0;
    gItemState.storageSendSelect = 1;
    EXPECT_EQ(Send(c.slot), 1) << c.what;
    EXPECT_EQ(Line(0), c.line0) << c.what;
    EXPECT_EQ(Line(1), c.line1) << c.what;
    EXPECT_EQ(gItemState.storageSendSelect, 1) << c.what;
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 1) << c.what;
    EXPECT_EQ(gRunState.turnTaken, 0) << c.what;
    EXPECT_EQ(gItemState.inventoryCount, 3) << c.what;
    EXPECT_EQ(gItemState.storedItemCount, 0) << c.what;
    EXPECT_EQ(gItemState.inventory[2].plus, 2) << c.what;
  }
}

TEST_F(StorageRoom, AFullRoomRefusesWithoutATurnAndARoomWithoutACellCostsOne) {
  Carry(600);
  SendingDisc();
  // Level 0 keeps 19 items although cells remain.
  gItemState.storedItemCount = 19;
  EXPECT_EQ(Send(1), 0);
  EXPECT_EQ(Line(0), kFullLine);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gItemState.inventoryCount, 2);
  EXPECT_EQ(gItemState.inventory[2].plus, 2);

  // Every usable cell taken (by items of another level's layout).
  gItemState.storedItemCount = 5;
  for (int y = 21; y <= 26; ++y)
    for (int x = 10; x <= 18; ++x) gItemState.storageGrid[GridIndex(x, y)] = 1;
  SendingDisc();
  gItemState.selItemSlot = 1;
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  EXPECT_EQ(Send(1), 0);
  EXPECT_EQ(Line(0), kFullLine);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gItemState.inventory[1].kind, 600);
  EXPECT_EQ(gItemState.storedItemCount, 5);
}

TEST_F(StorageRoom, TheHandBillsUnpaidGoodsWithoutTheirFreePlacesTheMessengerWithThem) {
  // An empty unpaid box of three free places, sent each way.
  for (const bool byMessenger : {false, true}) {
    EmptyBag();
    std::memset(gItemState.storageGrid, 0, sizeof gItemState.storageGrid);
    gItemState.storedItemCount = 0;
    gMonsterState.shopBill = 0;
    gMonsterState.shopBillChanged = 0;
    gHeroState.targetMonster = 0;
    Box(801, 4, 3);
    gItemState.inventory[1].unpaid = 1;
    const ItemRecord box = gItemState.inventory[1];
    SendingDisc();
    EXPECT_EQ(byMessenger ? SendByMessenger(1) : Send(1), 0);
    EXPECT_EQ(gMonsterState.shopBill, ShopPrice(box, byMessenger)) << byMessenger;
    EXPECT_EQ(ShopPrice(box, true) - ShopPrice(box, false), 300);
    EXPECT_EQ(gMonsterState.shopBillChanged, 1);
    EXPECT_EQ(gItemState.storageItems[1].unpaid, 0) << "stored goods are never unpaid";
    EXPECT_EQ(gItemState.storageItems[1].kind, 801);
  }
}

TEST_F(StorageRoom, TheMessengerCarriesTheItemOffAndLeavesTheFloor) {
  Carry(600);
  ItemRecord& cursed = Carry(300);
  cursed.curse = 1;
  gItemState.equippedAbilitySlotMask = static_cast<int32_t>(BagSlotBit(2));
  gItemState.equippedAbilityCursed = 1;
  Box(801, 4, 2, {600});
  const int messenger = PutMonster(74, gHeroState.heroX + 1, gHeroState.heroY);
  gFloorState.monsters[messenger].flags |= 0x10;
  gHeroState.targetMonster = messenger;
  // Its refusals keep the choice.
  EXPECT_EQ(SendByMessenger(2), 1);
  EXPECT_EQ(Line(0), "呪われていて外せない！");
  EXPECT_EQ(SendByMessenger(3), 1);
  EXPECT_EQ(Line(1), "送ることはできない。");
  EXPECT_EQ(gItemState.messengerSelect, 1);
  EXPECT_EQ(gRunState.turnTaken, 0);
  // The food goes.
  EXPECT_EQ(SendByMessenger(1), 0);
  EXPECT_EQ(gItemState.storageItems[1].kind, 600);
  EXPECT_EQ(gItemState.inventoryCount, 2);
  EXPECT_TRUE(Logged(std::string(gCatalogueState.monsterKinds[74].name) + "はアイテムを持って"));
  EXPECT_TRUE(RemovedFromFloor(messenger, gHeroState.heroX + 1, gHeroState.heroY));
  EXPECT_EQ(gFloorState.monsters[messenger].x, 0);
  EXPECT_EQ(gItemState.messengerSelect, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(StorageRoom, StoredItemsStayThroughASaveALoadAndTheHub) {
  TempWorkFolder folder;
  ASSERT_NO_FATAL_FAILURE(folder.Enter("storage_"));
  gRunState.saveSlot = 1;
  gRunState.programState = kStatePlay;
  gRunState.titleActive = 0;
  Carry(600);
  SendingDisc();
  ASSERT_EQ(Send(1), 0);
  SaveGameSlot();
  std::memset(gItemState.storageItems, 0, sizeof gItemState.storageItems);
  std::memset(gItemState.storageGrid, 0, sizeof gItemState.storageGrid);
  gItemState.storedItemCount = 0;
  ASSERT_TRUE(LoadGameSlot());
  EXPECT_EQ(gItemState.storedItemCount, 1);
  EXPECT_EQ(gItemState.storageItems[1].kind, 600);

  // In the hub the item lies on its cell; a second one sent from there lies
  // beside it and both stay when the hub is left.
  ClearFloorState();
  gFloorState.inHub = 1;
  gHeroState.area = 0;
  RebuildHubTerrain();
  PlaceStorageItemsOnHubFloor();
  const int first = gFloorState.floorItemGrid[GridIndex(16, 21)];
  ASSERT_NE(first, 0);
  EXPECT_EQ(gFloorState.floorItems[first].kind, 600);
  EmptyBag();
  Carry(601);
  SendingDisc();
  ASSERT_EQ(Send(1), 0);
  const int second = gFloorState.floorItemGrid[GridIndex(17, 21)];
  ASSERT_NE(second, 0);
  EXPECT_EQ(gFloorState.floorItems[second].kind, 601);
  CollectHubStorageItems();
  EXPECT_EQ(gItemState.storedItemCount, 2);
  EXPECT_EQ(gItemState.storageItems[2].kind, 601);
  folder.Leave();
}

TEST_F(StorageRoom, TheBubbleKeepsOneItemAndRefusesWhatItCannotKeep) {
  Box(801, 4, 2, {600});
  ItemRecord& cursed = Carry(100);
  cursed.curse = 1;
  gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(2));
  gItemState.equippedAttackCursed = 1;
  Box(803, 5, 3);
  gItemState.kindKnown[803] = 1;
  Carry(600);
  auto store = [](int slot) {
    gItemState.bubbleSelect = 1;
    gItemState.selItemSlot = slot;
    gItemState.selItemSource = 0;
    gMenuState.inventoryWindowOpen = 1;
    return StoreItemInBubble();
  };
  EXPECT_EQ(store(1), 1);
  EXPECT_EQ(Line(0), "中に何か入っているアイテムは");
  EXPECT_EQ(store(2), 1);
  EXPECT_EQ(Line(0), "呪われていて外せない！");
  EXPECT_EQ(gItemState.bubbleSelect, 1) << "the choice comes back";
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 1);
  EXPECT_EQ(gItemState.bubbleItem.kind, 0);
  // The empty box goes in, its places whole.
  EXPECT_EQ(store(3), 0);
  EXPECT_EQ(gItemState.bubbleItem.kind, 803);
  EXPECT_EQ(gItemState.bubbleItem.containerFree, 3);
  EXPECT_EQ(gItemState.bubbleItem.containerFill, 0);
  EXPECT_EQ(Line(0), Name(803) + "(3)を入れた。");
  EXPECT_EQ(gItemState.inventoryCount, 3);
  EXPECT_EQ(gRunState.turnTaken, 0);
  // A bubble that keeps something takes nothing more.
  EXPECT_EQ(store(3), 0);
  EXPECT_EQ(gItemState.bubbleItem.kind, 803);
  EXPECT_EQ(gItemState.inventoryCount, 3);
  EXPECT_EQ(gItemState.inventory[3].kind, 600);
}

TEST_F(StorageRoom, TakingOutNeedsRoomInTheBagAndGivesAContainerAFreshBlock) {
  // A stored box still names block 1, as does the box in the bubble.
  gItemState.storageItems[1].kind = 801;
  gItemState.storageItems[1].containerIndex = 1;
  gItemState.storageItems[1].containerFill = 1;
  gItemState.storedItemCount = 1;
  gItemState.containers[1][1].kind = 600;
  gItemState.bubbleItem = ItemRecord{};
  gItemState.bubbleItem.kind = 803;
  gItemState.bubbleItem.containerIndex = 1;
  gItemState.bubbleItem.containerFree = 3;
  gItemState.kindKnown[803] = 1;
  CarryFood(20);
  TakeItemFromBubble();
  EXPECT_EQ(Line(0), "持ち物がいっぱいで出せない。");
  EXPECT_EQ(gItemState.bubbleItem.kind, 803);
  EmptyBag();
  TakeItemFromBubble();
  ASSERT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gItemState.inventory[1].kind, 803);
  EXPECT_EQ(gItemState.inventory[1].containerIndex, 2);
  EXPECT_EQ(gItemState.inventory[1].containerFree, 3);
  EXPECT_EQ(gItemState.containers[2][1].kind, 0);
  EXPECT_EQ(gItemState.containers[1][1].kind, 600) << "the stored box keeps its contents";
  EXPECT_EQ(gItemState.bubbleItem.kind, 0);
  EXPECT_EQ(Line(0), Name(803) + "(3)を出した。");
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(StorageRoom, AContainerStaysInTheBubbleWhenNoBlockIsFree) {
  // Floor boxes name every block.
  for (int b = 1; b <= 79; ++b) {
    gFloorState.floorItems[b].kind = 801;
    gFloorState.floorItems[b].containerIndex = b;
  }
  gItemState.bubbleItem = ItemRecord{};
  gItemState.bubbleItem.kind = 803;
  gItemState.bubbleItem.containerIndex = 12;
  gItemState.bubbleItem.containerFree = 3;
  Carry(600);
  TakeItemFromBubble();
  EXPECT_EQ(gItemState.bubbleItem.kind, 803);
  EXPECT_EQ(gItemState.bubbleItem.containerIndex, 12);
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(Line(0), "入れ物の中身を置く場所がなくて");
  // A plain item comes out without a block.
  gItemState.bubbleItem = ItemRecord{};
  gItemState.bubbleItem.kind = 722;
  TakeItemFromBubble();
  EXPECT_EQ(gItemState.inventory[2].kind, 722);
  EXPECT_EQ(gItemState.inventory[2].containerIndex, 0);
}

TEST_F(StorageRoom, OnTheNetworkTheHandGivesTheItemToAPeer) {
  // Not joined: the gift is refused with its line and the item stays.
  Carry(600);
  SendingDisc();
  gItemState.storageSendDirect = 0;
  gChatState.netMode = 1;
  EXPECT_EQ(Send(1), 0);
  EXPECT_EQ(gItemState.storedItemCount, 0);
  EXPECT_EQ(gItemState.inventory[1].kind, 600);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gItemState.storageSendSelect, 0);
  gChatState.netMode = 0;
}

TEST_F(StorageRoom, CheckCannotDiscardNamesThePowerAndTheCountdownFlashSteps) {
  CheckCannotDiscard();
  EXPECT_EQ(Line(0), Name(130) + "の能力によって");
  EXPECT_EQ(Line(1), "アイテムを捨てることが出来ない！");
  EXPECT_EQ(gFrameState.messageVisible, 0);
  EXPECT_EQ(Sounds().front(), 223);
  gMenuState.killerPanelOpen = 1;
  gFrameState.messageVisible = 1;
  std::vector<int> steps;
  const int hook = KitAddPresentHook([&] { steps.push_back(gRenderState.terminalSceneStep); });
  PlayCountdownFlash();
  KitRemovePresentHook(hook);
  EXPECT_EQ(steps, (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_EQ(gRenderState.terminalSceneStep, 0);
  EXPECT_EQ(gMenuState.killerPanelOpen, 0);
  EXPECT_EQ(gFrameState.messageVisible, 0);
}

}  // namespace
}  // namespace item_screen_test
