// The item list and its command window driven by scripted keys: the rows an
// item offers, paging, sorting, the pending choices with their order, the
// page they block, the let-go ban, the cancels, picking up with a full bag,
// the contents list that only answers cancel, and the description's tracks.
#include "items/item_screen_fixture.h"

namespace item_screen_test {
namespace {

using fight_test::DrawsUsedUp;

constexpr int kDown = kKeyDown;
constexpr int kUp = kKeyUp;
constexpr int kLeft = kKeyLeft;
constexpr int kRight = kKeyRight;
constexpr int kConfirm = kKeyZ;
constexpr int kCancel = kKeyX;
constexpr int kSort = kKeyLeftShift;

class ItemMenus : public ItemScreen {};

// ---- The command rows ------------------------------------------------------

TEST_F(ItemMenus, CommandRowsByItemAndWhereItIs) {
  struct Case {
    const char* what;
    int kind;
    int place;  // 0 bag list, 1 in a container, 3 underfoot
    int underfootKind;
    bool worn;
    bool known;
    const char* rows;
    int highlight;
  } cases[] = {
      {"gold underfoot", 1, 3, 1, false, true, "拾う 投げる 説明", 10},
      {"gold in the bag", 1, 0, 0, false, true, "投げる 置く 説明", 5},
      {"food over gold", 600, 0, 1, false, true, "食べる 投げる 置く 説明", 1},
      {"food over food", 600, 0, 603, false, true, "食べる 投げる 置く 交換 説明", 1},
      {"worn attack DISC", 100, 0, 0, true, true, "装備 はずす 発動 投げる 置く 説明", 1},
      {"DISC underfoot", 100, 3, 100, false, true, "拾う 発動 投げる 交換 説明", 10},
      {"DISC in a container", 100, 1, 0, false, true, "発動 投げる 出す 置く 説明", 3},
      {"ammunition in a container", 400, 1, 0, false, true, "撃つ 発動 投げる 出す 置く 説明", 2},
      {"worn ammunition", 400, 0, 0, true, true, "はずす 撃つ 発動 投げる 置く 説明", 1},
      {"unknown DISC", 120, 0, 0, false, false, "装備 発動 投げる 置く 名前 説明", 1},
      {"unknown usable DISC", 570, 0, 0, false, false, "使う 投げる 置く 名前 説明", 1},
      {"known paper", 800, 0, 0, false, true, "見る 入れる 投げる 置く メモ 説明", 1},
      {"unknown paper", 800, 0, 0, false, false, "見る 入れる 投げる 置く 名前 説明", 1},
      {"unknown container with a name row", 855, 0, 0, false, false, "見る 押す 投げる 置く 名前 説明", 1},
      {"unknown container without one", 856, 0, 0, false, false, "見る 押す 投げる 置く 説明", 1},
      {"pressable", 850, 0, 0, false, true, "見る 押す 投げる 置く 説明", 1},
      {"consumable read", 799, 0, 0, false, true, "読む 投げる 置く 説明", 1},
      {"book", 890, 0, 0, false, true, "読む 投げる 置く 説明", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFloorState();
    ResetItemScreen();
    EmptyBag();
    if (c.underfootKind != 0) LayUnderfoot(c.underfootKind);
    if (c.known) gKindKnown[c.kind] = 1;
    ItemRecord& carried = Carry(c.kind);
    carried.star = c.kind == 1 ? 50 : 0;
    if (c.worn && c.kind == 100) gEquippedAttackSlotMask = 1 << 1;
    if (c.worn && c.kind == 400) gEquippedShotSlotMask = 1 << 1;
    gSelItemSlot = 1;
    if (c.place == 1) {
      gInventory[2] = ItemRecord{};
      gInventory[2].kind = 801;
      gInventory[2].containerIndex = 5;
      gInventoryCount = 2;
      gContainers[5][1] = carried;
      gOpenContainer = 5;
      gOpenContainerBagSlot = 2;
      gSelItemSource = 1;
    }
    if (c.place == 3) {
      gSelItemSlot = 0;
      gUnderfootCommand = 1;
      LoadItemUnderfootToWorkSlot();
    }
    gSelItemKind = c.kind;
    gItemCommand = c.place == 3 ? 10 : 1;
    gCommandCursorY = 44;
    BuildDescriptionCommandList();
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(gItemCommand, c.highlight);
    EXPECT_EQ(gCommandCursorY, 44);
    const std::string rows = c.rows;
    EXPECT_EQ(gItemCommandCount, static_cast<int>(std::count(rows.begin(), rows.end(), ' ')) + 1);
    // The paper's memo row notes its slot.
    if (c.kind == 800) {
      EXPECT_EQ(gMemoItemSlot, 1);
    }
  }
  // In puzzle mode the paper has no memo row.
  ResetItemScreen();
  gArea = 99;
  gKindKnown[800] = 1;
  gSelItemKind = 800;
  gItemCommand = 1;
  BuildDescriptionCommandList();
  EXPECT_EQ(Rows(), "見る 入れる 投げる 置く 説明");
}

TEST_F(ItemMenus, CommandCursorWrapsOverTheShownRows) {
  Carry(600);
  gSelItemSlot = 1;
  gSelItemKind = 600;
  OpenBagList(1, 1);
  PrepareCommandWindow(kItemCommandFirst);
  int row = -1, y = -1;
  // Up from the first row to "説明", then down back to the first.
  const int hook = KitAddPumpHook([&] {
    if (gItemCommand == kItemCommandDescribe) {
      row = gItemCommand;
      y = gCommandCursorY;
    }
  });
  Play({kUp, kDown, kCancel}, [] { EXPECT_EQ(BuildItemCommandList(), 1); });
  KitRemovePumpHook(hook);
  EXPECT_EQ(row, kItemCommandDescribe);
  EXPECT_EQ(y, 44 + 16 * 3);  // 食べる 投げる 置く 説明
  EXPECT_EQ(gItemCommand, kItemCommandFirst);
  EXPECT_EQ(gCommandCursorY, 44);
  EXPECT_EQ(Sounds(), (std::vector<int>{100, 100, 212}));
  EXPECT_EQ(gItemCommandStage, 0);
}

// ---- Paging and sorting ----------------------------------------------------

TEST_F(ItemMenus, PagingByCountAndTheItemUnderfoot) {
  struct Case {
    const char* what;
    int carried;
    bool underfoot;
    int page, slot, key;
    int toPage, toSlot, toY;
  } cases[] = {
      {"10, right, nothing underfoot", 10, false, 1, 1, kRight, 1, 1, 45},
      {"10, right, item underfoot", 10, true, 1, 1, kRight, 3, 0, 45},
      {"10, left, item underfoot", 10, true, 1, 4, kLeft, 3, 0, 45},
      {"11, down on page 2", 11, false, 2, 11, kDown, 2, 11, 45},
      {"11, up on page 2", 11, false, 2, 11, kUp, 2, 11, 45},
      {"11, up from slot 1", 11, false, 1, 1, kUp, 1, 10, 243},
      {"7, up from slot 1", 7, false, 1, 1, kUp, 1, 7, 177},
      {"7, down from the last", 7, false, 1, 7, kDown, 1, 1, 45},
      {"15, up from slot 11", 15, false, 2, 11, kUp, 2, 15, 133},
      {"15, right from page 1", 15, true, 1, 3, kRight, 2, 11, 45},
      {"15, left from page 1", 15, true, 1, 3, kLeft, 3, 0, 45},
      {"15, right from page 2", 15, true, 2, 12, kRight, 3, 0, 45},
      {"15, right from page 2 without", 15, false, 2, 12, kRight, 1, 1, 45},
      {"15, left from page 3", 15, true, 3, 0, kLeft, 2, 11, 45},
      {"15, right from page 3", 15, true, 3, 0, kRight, 1, 1, 45},
      {"empty bag, left from page 3", 0, true, 3, 0, kLeft, 3, 0, 45},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFloorState();
    ResetItemScreen();
    EmptyBag();
    CarryFood(c.carried);
    if (c.underfoot) LayUnderfoot(712);
    OpenBagList(c.page, c.slot);
    Sounds().clear();
    Play({c.key, kCancel}, RunItemListMenu);
    EXPECT_EQ(gItemListMode, c.toPage);
    EXPECT_EQ(gSelItemSlot, c.toSlot);
    EXPECT_EQ(gListCursorY, c.toY);
    const bool moved = c.toPage != c.page || c.toSlot != c.slot || c.key == kDown || c.key == kUp;
    EXPECT_EQ(Sounds(), (moved ? std::vector<int>{100, 212} : std::vector<int>{212}));
    if (c.toPage == 3 && c.page != 3) {
      EXPECT_EQ(gInventory[0].kind, 712);
    }
  }
}

TEST_F(ItemMenus, TheDiagonalButtonSortsOnlyTheBagPagesWithNothingPending) {
  struct Case {
    const char* what;
    int page;
    bool choice;
    bool sorts;
  } cases[] = {{"page 1", 1, false, true}, {"a choice pending", 1, true, false}, {"page 3", 3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFloorState();
    ResetItemScreen();
    gInventoryCount = 0;
    Carry(700);
    Carry(600);
    Carry(100);
    LayUnderfoot(603);
    OpenBagList(c.page, c.page == 3 ? 0 : 1);
    gDiscItemSelectMode = c.choice ? 1 : 0;
    Sounds().clear();
    Play({kSort, kCancel}, RunItemListMenu);
    EXPECT_EQ(gInventory[1].kind, c.sorts ? 100 : 700);
    EXPECT_EQ(Sounds(), (c.sorts ? std::vector<int>{208, 212} : std::vector<int>{212}));
    EXPECT_EQ(gTurnTaken, 0);
  }
  // One item alone is not sorted.
  ResetItemScreen();
  EmptyBag();
  Carry(700);
  OpenBagList(1, 1);
  Sounds().clear();
  Play({kSort, kCancel}, RunItemListMenu);
  EXPECT_EQ(Sounds(), std::vector<int>{212});
}

// ---- Pending choices ----------------------------------------------------

// One choice of the list: how it is set and the routine it hands the chosen
// item to.
struct Choice {
  const char* routine;
  void (*set)();
};
const Choice kChoicesInOrder[] = {
    {"PutItemIntoContainer", [] { gPutInSelect = 1; }},
    {"SelectSynthesisBase", [] { gSynthesisStage = 1; }},
    {"SynthesizeDiscs", [] { gSynthesisStage = 2; }},
    {"SendItemByMessenger", [] { gMessengerSelect = 1; }},
    {"StoreItemInBubble", [] { gBubbleSelect = 1; }},
    {"ResearchChosenDisc", [] { gItemMenuMode = 3; }},
    {"IdentifyChosenItem", [] { gDiscItemSelectMode = 1; }},
    {"SmashChosenItem", [] { gDiscItemSelectMode = 2; }},
    {"UncurseChosenItem", [] { gDiscItemSelectMode = 3; }},
    {"CurseChosenItem", [] { gDiscItemSelectMode = 4; }},
    {"ExchangeWithItemUnderfoot", [] { gExchangeSelect = 1; }},
    {"FeedFoodToEatingDisc", [] { gFeedDiscSelect = 1; }},
    {"SelectAbilityToErase", [] { gEraseTargetSelect = 1; }},
    {"SendItemToStorage", [] { gStorageSendSelect = 1; }},
};

bool EveryChoiceDropped() {
  return gPutInSelect == 0 && gSynthesisStage == 0 && gMessengerSelect == 0 && gBubbleSelect == 0 &&
         gItemMenuMode == 0 && gDiscItemSelectMode == 0 && gExchangeSelect == 0 && gFeedDiscSelect == 0 &&
         gEraseTargetSelect == 0 && gStorageSendSelect == 0 && gStorageSendDirect == 0;
}

TEST_F(ItemMenus, ConfirmHandsTheItemToTheFirstPendingChoice) {
  const int n = static_cast<int>(std::size(kChoicesInOrder));
  for (int first = 0; first < n; ++first) {
    SCOPED_TRACE(kChoicesInOrder[first].routine);
    ResetItemScreen();
    EmptyBag();
    CarryFood(3);
    // This choice and every later one that has a global of its own.
    kChoicesInOrder[first].set();
    for (int later = n - 1; later > first; --later) {
      const bool shares = (first >= 1 && first <= 2 && later <= 2) || (first >= 6 && first <= 9 && later <= 9);
      if (!shares) kChoicesInOrder[later].set();
    }
    gStorageSendDirect = 1;
    // The chosen-item effects refuse the chooser's own slot (and research
    // refuses food): their line waits for a key and the list goes on.
    gChooserItemSlot = 2;
    // So does the sending DISC (its own slot).
    gWorkshopDiscSlot = 2;
    gWorkshopDiscSource = 0;
    OpenBagList(1, 2);
    HandOvers().clear();
    Play({kConfirm, kCancel, kCancel}, RunItemListMenu);
    ASSERT_FALSE(HandOvers().empty());
    EXPECT_EQ(HandOvers().front(), kChoicesInOrder[first].routine);
    EXPECT_EQ(gSelItemSlot, 2);
  }
}

TEST_F(ItemMenus, CancellingTheListDropsEveryChoiceAndUsesNothing) {
  CarryFood(3);
  for (const Choice& c : kChoicesInOrder) {
    if (std::string(c.routine) == "PutItemIntoContainer") continue;  // has a cancel of its own
    c.set();
  }
  gStorageSendDirect = 1;
  gChooserFromContainer = 1;
  gSelFromFloor = 1;
  gHeroStayed = 1;
  OpenBagList(1, 1);
  Play({kCancel}, RunItemListMenu);
  EXPECT_TRUE(EveryChoiceDropped());
  EXPECT_EQ(gChooserFromContainer, 0);
  EXPECT_EQ(gSelFromFloor, 0);
  EXPECT_EQ(gHeroStayed, 0);
  EXPECT_EQ(gInventoryWindowOpen, 0);
  EXPECT_EQ(gInventoryCount, 3);
  EXPECT_TRUE(HandOvers().empty());
  EXPECT_EQ(gTurnTaken, 0);
}

TEST_F(ItemMenus, SomeChoicesKeepThePageOfTheItemUnderfoot) {
  CarryFood(10);
  LayUnderfoot(712);
  for (const Choice& c : kChoicesInOrder) {
    SCOPED_TRACE(c.routine);
    const std::string name = c.routine;
    const bool reaches = name == "PutItemIntoContainer" || name == "IdentifyChosenItem" ||
                         name == "SmashChosenItem" || name == "UncurseChosenItem" || name == "CurseChosenItem";
    for (int key : {kRight, kLeft}) {
      ResetItemScreen();
      c.set();
      OpenBagList(1, 1);
      // Watch the page while the key is answered, before any cancel.
      int page = 0;
      const int hook = KitAddPumpHook([&] {
        if (page == 0 && gItemListMode != 1) page = gItemListMode;
      });
      // (A cancelled put-in choice comes back to a command window first.)
      Play({key, kIdle, kCancel, kCancel, kCancel}, RunItemListMenu);
      KitRemovePumpHook(hook);
      EXPECT_EQ(page, reaches ? 3 : 0) << (key == kRight ? "right" : "left");
    }
  }
}

TEST_F(ItemMenus, CancellingThePutInChoiceGoesBackToTheContainersCommandWindow) {
  CarryFood(2);
  ItemRecord& paper = Carry(801);
  paper.containerIndex = 4;
  paper.containerFree = 3;
  gKindKnown[801] = 1;
  gPutInSelect = 1;
  gPutInSavedSlot = 3;
  gPutInSavedListMode = 1;
  gPutInSavedCursorY = 89;
  gOpenContainer = 4;
  gOpenContainerBagSlot = 3;
  OpenBagList(1, 1);
  int commandFrames = 0;
  const int hook = KitAddPumpHook([&] {
    if (gItemCommandStage != 1 || commandFrames++ != 0) return;
    EXPECT_EQ(gPutInSelect, 0);
    EXPECT_EQ(gSelItemSlot, 3);
    EXPECT_EQ(gListCursorY, 89);
    EXPECT_EQ(gSelItemKind, 801);
    EXPECT_EQ(gItemCommandClass, 5);
    EXPECT_EQ(gItemCommand, kItemCommandFirst);
  });
  // Cancel the choice, then back out of the command window and the list.
  Play({kCancel, kCancel, kCancel}, RunItemListMenu);
  KitRemovePumpHook(hook);
  EXPECT_GE(commandFrames, 1);
  EXPECT_EQ(gInventoryWindowOpen, 0);
  EXPECT_EQ(Sounds(), (std::vector<int>{212, 212, 212}));
}

TEST_F(ItemMenus, ThePutInChoiceMayTakeTheItemUnderfoot) {
  CarryFood(2);
  ItemRecord& box = Carry(803);
  box.containerIndex = 4;
  box.containerFree = 2;
  LayUnderfoot(603);
  gOpenContainer = 4;
  gOpenContainerBagSlot = 3;
  gPutInSelect = 1;
  OpenBagList(1, 1);
  Play({kRight, kConfirm}, RunItemListMenu);
  EXPECT_EQ(HandedOver("PutItemIntoContainer"), 1);
  // The food underfoot went into the bag, not a carried item.
  EXPECT_EQ(FloorItemAt(gHeroX, gHeroY), 0);
  EXPECT_EQ(gInventoryCount, 3);
  EXPECT_EQ(gContainers[4][1].kind, 603);
  EXPECT_EQ(gInventory[3].containerFill, 1);
}

// ---- The let-go ban ------------------------------------------------------

TEST_F(ItemMenus, TheLetGoBanRefusesThrowingPuttingAndExchanging) {
  gAbilityActive[130] = 1;
  struct Case {
    const char* what;
    int place;  // 0 bag list, 1 container, 3 underfoot
    uint8_t command;
    bool refused;
  } cases[] = {
      {"bag throw", 0, kItemCommandThrow, true},
      {"bag put", 0, kItemCommandPut, true},
      {"bag exchange", 0, kItemCommandExchange, true},
      {"container throw", 1, kItemCommandThrow, true},
      {"container put", 1, kItemCommandPut, true},
      {"underfoot throw", 3, kItemCommandThrow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFloorState();
    fight_test::MakeRoom(1, 10, 10, 30, 25);
    ResetItemScreen();
    gAbilityActive[130] = 1;
    EmptyBag();
    gTurnTaken = 0;
    Carry(600);
    ItemRecord& box = Carry(801);
    box.containerIndex = 6;
    box.containerFill = 1;
    gContainers[6][1].kind = 603;
    LayUnderfoot(712);
    gSelItemSlot = 1;
    gSelItemKind = 600;
    if (c.place == 1) {
      gSelItemSource = 1;
      gOpenContainer = 6;
      gOpenContainerBagSlot = 2;
      gSelItemKind = 603;
    }
    if (c.place == 3) {
      gSelItemSlot = 0;
      gUnderfootCommand = 1;
      LoadItemUnderfootToWorkSlot();
      gSelItemKind = 712;
    }
    PrepareCommandWindow(c.command);
    HandOvers().clear();
    Sounds().clear();
    // A refusal's line waits for a key.
    if (c.refused) {
      Play({kConfirm, kIdle, kConfirm}, [] { EXPECT_EQ(BuildItemCommandList(), 0); });
    } else {
      Play({kConfirm}, [] { EXPECT_EQ(BuildItemCommandList(), 0); });
    }
    EXPECT_EQ(HandedOver("CheckCannotDiscard"), c.refused ? 1 : 0);
    EXPECT_EQ(gInventoryWindowOpen, 0);
    EXPECT_EQ(gItemCommandStage, 0);
    if (c.refused) {
      EXPECT_EQ(gTurnTaken, 0);
      EXPECT_EQ(gInventoryCount, 2);
      EXPECT_EQ(gContainers[6][1].kind, 603);
      EXPECT_EQ(FloorItemAt(gHeroX, gHeroY), 1);
      EXPECT_EQ(Sounds(), std::vector<int>{223});
      EXPECT_EQ(std::string(gMessageLines[1]), "アイテムを捨てることが出来ない！");
    } else {
      EXPECT_EQ(gTurnTaken, 1);
      EXPECT_EQ(FloorItemAt(gHeroX, gHeroY), 0);  // it flew off
    }
  }
  // The exchange chosen from the page of the item underfoot is refused at the
  // choice.
  ResetItemScreen();
  gAbilityActive[130] = 1;
  gExchangeSelect = 1;
  gExchangeFloorItem = 1;
  OpenBagList(1, 1);
  HandOvers().clear();
  Play({kConfirm, kIdle, kConfirm}, RunItemListMenu);
  EXPECT_EQ(HandOvers(), std::vector<std::string>{"CheckCannotDiscard"});
  EXPECT_EQ(gInventory[1].kind, 600);
  EXPECT_EQ(gInventoryWindowOpen, 0);
}

// ---- Picking up from the command window ------------------------------------

TEST_F(ItemMenus, PickingUpWithTwentyItemsTakesGoldAndJoinedStacksOnly) {
  struct Case {
    const char* what;
    int carried;
    int kind;
    bool pickedUp;
  } cases[] = {
      {"19 and food", 19, 603, true},
      {"20 and food", 20, 603, false},
      {"20 and gold", 20, 1, true},
      {"20 and a carried stack", 20, 400, true},
      {"20 and a new stack", 20, 401, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFloorState();
    ResetItemScreen();
    EmptyBag();
    gTurnTaken = 0;
    gGold = 0;
    Carry(400, 5);
    CarryFood(c.carried - 1);
    const int r = LayUnderfoot(c.kind, 3);
    gFloorItems[r].star = 40;
    OpenBagList(3, 0);
    gUnderfootCommand = 1;
    gSelItemKind = c.kind;
    PrepareCommandWindow(kItemCommandPickUp);
    HandOvers().clear();
    Play({kConfirm}, [] { EXPECT_EQ(BuildItemCommandList(), 0); });
    EXPECT_EQ(FloorItemAt(gHeroX, gHeroY) == 0, c.pickedUp);
    EXPECT_EQ(gTurnTaken, c.pickedUp ? 1 : 0);
    EXPECT_EQ(HandedOver("ShowBagFullMessage"), c.pickedUp ? 0 : 1);
    EXPECT_EQ(gInventoryWindowOpen, 0);
    EXPECT_EQ(gUnderfootCommand, 0);
    EXPECT_EQ(gInventory[1].count, c.kind == 400 ? 8 : 5);
  }
  EXPECT_EQ(gGold, 0);
}

// ---- The contents list ---------------------------------------------------

TEST_F(ItemMenus, AnEmptyOrDangerousContainersListAnswersOnlyCancel) {
  for (int kind : {801, 806}) {
    SCOPED_TRACE(kind);
    ResetItemScreen();
    EmptyBag();
    CarryFood(2);
    ItemRecord& box = Carry(kind);
    box.containerIndex = 7;
    box.containerFill = kind == 806 ? 1 : 0;
    gContainers[7][1].kind = kind == 806 ? 603 : 0;
    gContentsSavedSlot = 3;
    gContentsSavedListMode = 1;
    gContentsSavedCursorY = 89;
    gOpenContainer = 7;
    gOpenContainerBagSlot = 3;
    gSelItemSource = 1;
    gSelItemSlot = 1;
    gItemListMode = 1;
    gListCursorY = 45;
    gInventoryWindowOpen = 1;
    gContentsWindowKind = kind == 806 ? 2 : 1;
    Sounds().clear();
    Play({kDown, kConfirm, kCancel, kCancel}, RunItemListMenu);
    // Nothing moved and no command window came; the cancel went back to the
    // bag list on the container's row, and the second closed it.
    EXPECT_EQ(Sounds(), (std::vector<int>{212, 212}));
    EXPECT_EQ(gSelItemSource, 0);
    EXPECT_EQ(gSelItemSlot, 3);
    EXPECT_EQ(gListCursorY, 89);
    EXPECT_EQ(gContentsWindowKind, 0);
    EXPECT_EQ(gInventoryWindowOpen, 0);
  }
}

TEST_F(ItemMenus, TheContentsListWrapsOnItsFill) {
  ItemRecord& box = Carry(801);
  box.containerIndex = 7;
  box.containerFill = 3;
  box.containerFree = 2;
  for (int r = 1; r <= 3; ++r) gContainers[7][r].kind = 600 + r;
  gOpenContainer = 7;
  gOpenContainerBagSlot = 1;
  gContentsSavedSlot = 1;
  gContentsSavedListMode = 1;
  gContentsSavedCursorY = 45;
  gSelItemSource = 1;
  gSelItemSlot = 1;
  gListCursorY = 45;
  gInventoryWindowOpen = 1;
  // The highlighted record and the cursor, each time they change.
  std::vector<std::pair<int, int>> seen;
  const int hook = KitAddPumpHook([&] {
    if (gSelItemSource != 1) return;
    const std::pair<int, int> now{gSelItemSlot, gListCursorY};
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  });
  Play({kUp, kDown, kDown, kDown, kCancel, kCancel}, RunItemListMenu);
  KitRemovePumpHook(hook);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 45}, {3, 89}, {1, 45}, {2, 67}, {3, 89}}));
  EXPECT_EQ(gInventoryWindowOpen, 0);
}

// ---- Equipping, the activation confirm, the description --------------------

TEST_F(ItemMenus, TheEquipWindowOfAWornDiscOffersTheOtherTwoRoles) {
  struct Case {
    int worn;
    std::initializer_list<int> keys;
    int mode;
  } cases[] = {
      {0, {kDown, kConfirm}, 2},  {0, {kUp, kConfirm}, 3},    {1, {kConfirm}, 2},
      {1, {kDown, kConfirm}, 3},  {2, {kUp, kConfirm}, 3},    {3, {kDown, kDown, kConfirm}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worn);
    ResetItemScreen();
    EmptyBag();
    gKindKnown[100] = 1;
    Carry(100);
    if (c.worn == 1) gEquippedAttackSlotMask = 1 << 1;
    if (c.worn == 2) gEquippedDefenceSlotMask = 1 << 1;
    if (c.worn == 3) gEquippedAbilitySlotMask = 1 << 1;
    gSelItemSlot = 1;
    gSelItemKind = 100;
    gSelItemWornAs = c.worn;
    gSubMenuCursor = 1;
    gMenuCursorY = 44;
    gItemCommandStage = 2;
    int cursors = 0;
    const int hook = KitAddPumpHook([&] {
      // Two rows: the cursor is 1 or 3 and its y 44 or 61.
      if (c.worn != 0 && gItemCommandStage == 2) {
        cursors += (gSubMenuCursor == 1 && gMenuCursorY == 44) || (gSubMenuCursor == 3 && gMenuCursorY == 61) ? 0 : 1;
      }
    });
    // The music of a DISC put on draws its variant; the use its ghost roll.
    gCurrentTrack = 0;
    KitScriptRand({{0, 1}, {1, 5}});
    Play(c.keys, [] { EXPECT_EQ(RunEquipModeMenu(), 0); });
    KitRemovePumpHook(hook);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(cursors, 0);
    const int32_t masks[4] = {0, gEquippedAttackSlotMask, gEquippedDefenceSlotMask, gEquippedAbilitySlotMask};
    EXPECT_EQ(masks[c.mode], 1 << 1);
    EXPECT_EQ(gItemCommandStage, 0);
    EXPECT_EQ(gTurnTaken, 1);
    gTurnTaken = 0;
  }
}

TEST_F(ItemMenus, TheActivationConfirmAndItsTwoWaysBack) {
  Carry(120);
  gSelItemSlot = 1;
  gSelItemKind = 120;
  OpenBagList(1, 1);
  PrepareCommandWindow(kItemCommandActivate);
  // "やめる" comes back to the command window; cancel there to the list.
  Play({kConfirm, kDown, kConfirm, kCancel}, [] { EXPECT_EQ(BuildItemCommandList(), 1); });
  EXPECT_EQ(HandedOver("ActivateSelectedDisc"), 0);
  EXPECT_EQ(gSubMenuCursor, 2);
  // The first row activates, the windows closed first.
  PrepareCommandWindow(kItemCommandActivate);
  Play({kConfirm, kConfirm}, [] { EXPECT_EQ(BuildItemCommandList(), 0); });
  EXPECT_EQ(HandedOver("ActivateSelectedDisc"), 1);
  EXPECT_EQ(gInventoryWindowOpen, 0);
  EXPECT_EQ(gItemCommandStage, 0);
}

TEST_F(ItemMenus, TheDescriptionComesBackToItsCommandWindowOnDescribe) {
  gKindKnown[100] = 1;
  ItemRecord& disc = Carry(100);
  disc.identified = 1;
  disc.abilityCount = 2;
  disc.abilities[0] = 100;
  disc.abilities[1] = 104;
  disc.freeCapacity = 1;
  Carry(600);
  gSelItemSlot = 1;
  gSelItemKind = 100;
  OpenBagList(1, 1);
  PrepareCommandWindow(kItemCommandDescribe);
  int described = 0;
  const int hook = KitAddPumpHook([&] {
    if (gInfoPanelMode != 1 || described++ != 0) return;
    EXPECT_EQ(gInventoryWindowOpen, 0);
    EXPECT_EQ(gDescItemKind, 100);
    // Two abilities, the warning line of 104 and one free place.
    EXPECT_EQ(gDescItemAbilityCount, 3);
    EXPECT_EQ(gShownAbilities[3], 199);
    EXPECT_EQ(gDescWindowHeight, (3 + 1 + 8) * 19);
    EXPECT_EQ(gReopenCommandKind, 100);
  });
  // The description's picture changes the selected kind; the command window
  // is built again from the kind kept for it.
  const int spoil = KitAddPumpHook([] {
    if (gInfoPanelMode == 1) gSelItemKind = 0;
  });
  Play({kConfirm, kConfirm, kCancel, kCancel}, [] { EXPECT_EQ(BuildItemCommandList(), 1); });
  KitRemovePumpHook(spoil);
  KitRemovePumpHook(hook);
  EXPECT_GE(described, 2);  // confirm does not close it
  EXPECT_EQ(gInfoPanelMode, 0);
  EXPECT_EQ(gReopenCommandKind, 0);
  EXPECT_EQ(gSelItemKind, 100);
  EXPECT_EQ(gItemCommand, kItemCommandDescribe);
  EXPECT_EQ(gCommandCursorY, 44 + 16 * 4);  // 装備 発動 投げる 置く 説明
}

TEST_F(ItemMenus, TheWarningTrackOfAbility104IsForTheDescriptionOnly) {
  gDescItemAbilities[0] = 100;
  gDescItemAbilities[1] = 104;
  gDescItemAbilities[2] = 0;
  gDescItemAbilities[3] = 7;  // after the end of the list
  for (int erase : {0, 2}) {
    SCOPED_TRACE(erase);
    gDescItemAbilityCount = 2;
    gAbilityEraseMenuOpen = erase;
    CollectStoredAbilities();
    EXPECT_EQ(gShownAbilities[0], 0);
    EXPECT_EQ(gShownAbilities[1], 100);
    EXPECT_EQ(gShownAbilities[2], 104);
    EXPECT_EQ(gShownAbilities[3], erase == 0 ? 199 : 0);
    EXPECT_EQ(gShownAbilities[4], 0);
    EXPECT_EQ(gDescItemAbilityCount, erase == 0 ? 3 : 2);
  }
}

// ---- The exchange from the page underfoot, and the empty bag ---------------

TEST_F(ItemMenus, TheExchangeOfThePageUnderfootChoosesFromTheBag) {
  Carry(600);
  Carry(601);
  const int r = LayUnderfoot(712);
  OpenBagList(3, 0);
  // 拾う 使う 投げる 交換 説明: down three times, confirm; then the second
  // bag item.
  Play({kConfirm, kDown, kDown, kDown, kConfirm, kDown, kConfirm}, RunItemListMenu);
  EXPECT_EQ(gInventory[2].kind, 712);
  EXPECT_EQ(gFloorItems[r].kind, 601);
  EXPECT_EQ(gExchangeSelect, 0);
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gInventoryWindowOpen, 0);
}

// A command run from the bag list leaves the item windows closed: the next
// list the player opens shows no command window from this visit.
TEST_F(ItemMenus, ACommandRunFromTheBagListLeavesNoCommandWindowOpen) {
  for (uint8_t command : {kItemCommandExchange, kItemCommandPut}) {
    SCOPED_TRACE(ItemCommandText(command));
    ClearFloorState();
    fight_test::MakeRoom(1, 10, 10, 30, 25);
    ResetItemScreen();
    EmptyBag();
    Carry(600);
    if (command == kItemCommandExchange) LayUnderfoot(712);
    OpenBagList(1, 1);
    gSelItemKind = 600;
    PrepareCommandWindow(command);
    Play({kConfirm}, [] { EXPECT_EQ(BuildItemCommandList(), 0); });
    EXPECT_NE(FloorItemAt(gHeroX, gHeroY), 0);
    EXPECT_EQ(gInventoryWindowOpen, 0);
    EXPECT_EQ(gItemCommandStage, 0);
  }
}

TEST_F(ItemMenus, NothingCarriedShowsTheEmptyBagLineAndDropsEveryChoice) {
  gStatusPanelsOpen = 1;
  gCommandMenuOpen = 1;
  gDiscItemSelectMode = 2;
  gStorageSendDirect = 1;
  gReopenCommandKind = 100;
  OpenBagList(1, 1);
  const int flips = KitHeadlessFlipCount();
  RunItemListMenu();
  EXPECT_EQ(KitHeadlessFlipCount() - flips, 3);
  EXPECT_STREQ(gMessageLines[0], "道具をひとつも持っていないぞ");
  EXPECT_EQ(gMessageVisible, 1);
  EXPECT_EQ(gMessageLog[1][0], '\0');  // not logged
  EXPECT_EQ(gInventoryWindowOpen, 0);
  EXPECT_EQ(gStatusPanelsOpen, 0);
  EXPECT_EQ(gCommandMenuOpen, 0);
  EXPECT_TRUE(EveryChoiceDropped());
  EXPECT_EQ(gReopenCommandKind, 0);
}

}  // namespace
}  // namespace item_screen_test
