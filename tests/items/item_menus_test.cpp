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
// The same key is called the diagonal button in the sorting test.
constexpr int kSort = kKeyLeftShift;

// Adds no members of its own, so the tests share just what the fixture header gives them; the
// tests set the game's globals directly.
class ItemMenus : public ItemScreen {};

// ---- The command rows ------------------------------------------------------

TEST_F(ItemMenus, CommandRowsByItemAndWhereItIs) {
  // rows is the expected window text, labels joined by one space. highlight is the command number
  // that ends up selected, which can differ from the one asked for: a DISC in a container is asked
  // for command 1, has no such row, and lands on 3, its first offered row.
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
    // The screen, the bag and the floor are globals, so each case starts by clearing them. An item
    // left underfoot by the case before could otherwise add an exchange row, as food over food
    // shows.
    ClearFloorState();
    ResetItemScreen();
    EmptyBag();
    // Kind 0 stands for bare ground. What lies there matters to an item in the bag: food 603 adds
    // the 交換 row, gold does not.
    if (c.underfootKind != 0) LayUnderfoot(c.underfootKind);
    if (c.known) gItemState.kindKnown[c.kind] = 1;
    ItemRecord& carried = Carry(c.kind);
    carried.star = c.kind == 1 ? 50 : 0;
    // Bit n of an equipped mask stands for bag slot n, so 1 << 1 marks slot 1, where the single
    // carried item lies.
    if (c.worn && c.kind == 100) gItemState.equippedAttackSlotMask = 1 << 1;
    if (c.worn && c.kind == 400) gItemState.equippedShotSlotMask = 1 << 1;
    gItemState.selItemSlot = 1;
    // The container is written straight into bag slot 2, so the count has to be set by hand. The
    // item under test is copied to record 1 of container 5, and selItemSlot 1 then means that
    // record, because selItemSource 1 turns the selection from the bag to the contents.
    if (c.place == 1) {
      gItemState.inventory[2] = ItemRecord{};
      gItemState.inventory[2].kind = 801;
      gItemState.inventory[2].containerIndex = 5;
      gItemState.inventoryCount = 2;
      gItemState.containers[5][1] = carried;
      gItemState.openContainer = 5;
      gItemState.openContainerBagSlot = 2;
      gItemState.selItemSource = 1;
    }
    // Slot 0 is the work slot for the item underfoot, not a bag place. The floor item has to be
    // laid before it is loaded there, which LayUnderfoot above has done.
    if (c.place == 3) {
      gItemState.selItemSlot = 0;
      gItemState.underfootCommand = 1;
      LoadItemUnderfootToWorkSlot();
    }
    gItemState.selItemKind = c.kind;
    gItemState.itemCommand = c.place == 3 ? 10 : 1;
    // 44 is the y of the first row. In each case the expected highlight is the first row shown, so
    // building the rows has to leave the cursor there even when the command number changes.
    gItemState.commandCursorY = 44;
    BuildDescriptionCommandList();
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(gItemState.itemCommand, c.highlight);
    EXPECT_EQ(gItemState.commandCursorY, 44);
    const std::string rows = c.rows;
    // One more row than there are spaces: "投げる 置く 説明" has two spaces and so three rows.
    EXPECT_EQ(gItemState.itemCommandCount, static_cast<int>(std::count(rows.begin(), rows.end(), ' ')) + 1);
    // The paper's memo row notes its slot.
    if (c.kind == 800) {
      EXPECT_EQ(gItemState.memoItemSlot, 1);
    }
  }
  // In puzzle mode the paper has no memo row.
  ResetItemScreen();
  // Area 99 is what makes this puzzle mode. The same known paper offered six rows in the table
  // above; here it gets five, with メモ gone and no 名前 in its place.
  gHeroState.area = 99;
  gItemState.kindKnown[800] = 1;
  gItemState.selItemKind = 800;
  gItemState.itemCommand = 1;
  BuildDescriptionCommandList();
  EXPECT_EQ(Rows(), "見る 入れる 投げる 置く 説明");
}

TEST_F(ItemMenus, CommandCursorWrapsOverTheShownRows) {
  Carry(600);
  gItemState.selItemSlot = 1;
  gItemState.selItemKind = 600;
  OpenBagList(1, 1);
  PrepareCommandWindow(kItemCommandFirst);
  // -1 would remain if the last row was never highlighted. The hook has to note the row in
  // passing, since the next key moves the cursor back to the start before the window closes.
  int row = -1, y = -1;
  // Up from the first row to "説明", then down back to the first.
  const int hook = KitAddPumpHook([&] {
    if (gItemState.itemCommand == kItemCommandDescribe) {
      row = gItemState.itemCommand;
      y = gItemState.commandCursorY;
    }
  });
  // BuildItemCommandList answers 1 when the player backs out to the list. The tests that run or
  // are refused a command expect 0 from it instead.
  Play({kUp, kDown, kCancel}, [] { EXPECT_EQ(BuildItemCommandList(), 1); });
  KitRemovePumpHook(hook);
  EXPECT_EQ(row, kItemCommandDescribe);
  EXPECT_EQ(y, 44 + 16 * 3);  // 食べる 投げる 置く 説明
  EXPECT_EQ(gItemState.itemCommand, kItemCommandFirst);
  EXPECT_EQ(gItemState.commandCursorY, 44);
  // One move sound, 100, for each of the two steps, the wrap included, and 212 for the cancel.
  EXPECT_EQ(Sounds(), (std::vector<int>{100, 100, 212}));
  EXPECT_EQ(gItemState.itemCommandStage, 0);
}

// ---- Paging and sorting ----------------------------------------------------

TEST_F(ItemMenus, PagingByCountAndTheItemUnderfoot) {
  // Pages 1 and 2 hold bag slots 1 to 10 and from 11 on; page 3 is the item underfoot, with slot
  // 0. Rows are 22 apart from y 45: slot 10 is the tenth row, 45 + 22 * 9 = 243, and slot 15 is
  // the fifth row of page 2, 45 + 22 * 4 = 133.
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
    // The cancel is there to end the list; the page, slot and cursor it leaves behind are the ones
    // the first key reached.
    Play({c.key, kCancel}, RunItemListMenu);
    EXPECT_EQ(gItemState.itemListMode, c.toPage);
    EXPECT_EQ(gItemState.selItemSlot, c.toSlot);
    EXPECT_EQ(gItemState.listCursorY, c.toY);
    // Up and down sound even when the cursor has nowhere else to go, as with slot 11 alone on page
    // 2. Left and right sound just when the page changes, so right with 10 items and nothing
    // underfoot leaves the cancel's 212 alone.
    const bool moved = c.toPage != c.page || c.toSlot != c.slot || c.key == kDown || c.key == kUp;
    EXPECT_EQ(Sounds(), (moved ? std::vector<int>{100, 212} : std::vector<int>{212}));
    // Turning to page 3 must load the floor item into the work slot. Cases that start on page 3
    // are left out, because they do not turn to it.
    if (c.toPage == 3 && c.page != 3) {
      EXPECT_EQ(gItemState.inventory[0].kind, 712);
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
    gItemState.inventoryCount = 0;
    // Carried in the reverse of the sorted order, so slot 1 tells the outcome by itself: 100 after
    // a sort, 700 when the key was ignored.
    Carry(700);
    Carry(600);
    Carry(100);
    LayUnderfoot(603);
    // Page 3 goes with slot 0; the bag pages start on their first item.
    OpenBagList(c.page, c.page == 3 ? 0 : 1);
    gItemState.discItemSelectMode = c.choice ? 1 : 0;
    Sounds().clear();
    Play({kSort, kCancel}, RunItemListMenu);
    EXPECT_EQ(gItemState.inventory[1].kind, c.sorts ? 100 : 700);
    EXPECT_EQ(Sounds(), (c.sorts ? std::vector<int>{208, 212} : std::vector<int>{212}));
    // Sorting costs no turn, and neither does a key that was ignored.
    EXPECT_EQ(gRunState.turnTaken, 0);
  }
  // One item alone is not sorted.
  ResetItemScreen();
  EmptyBag();
  Carry(700);
  OpenBagList(1, 1);
  Sounds().clear();
  Play({kSort, kCancel}, RunItemListMenu);
  // No 208 before the cancel's 212: with a single item the sort key does not even sound.
  EXPECT_EQ(Sounds(), std::vector<int>{212});
}

// ---- Pending choices ----------------------------------------------------

// One choice of the list: how it is set and the routine it hands the chosen
// item to.
struct Choice {
  const char* routine;
  void (*set)();
};
// The order of the entries is the order in which a confirm looks at the choices, and the confirm
// test also relies on the positions: 1 and 2 share synthesisStage, 6 to 9 share
// discItemSelectMode. A new entry placed before them shifts those ranges.
const Choice kChoicesInOrder[] = {
    {"PutItemIntoContainer", [] { gItemState.putInSelect = 1; }},
    {"SelectSynthesisBase", [] { gRenderState.synthesisStage = 1; }},
    {"SynthesizeDiscs", [] { gRenderState.synthesisStage = 2; }},
    {"SendItemByMessenger", [] { gItemState.messengerSelect = 1; }},
    {"StoreItemInBubble", [] { gItemState.bubbleSelect = 1; }},
    {"ResearchChosenDisc", [] { gItemState.itemMenuMode = 3; }},
    {"IdentifyChosenItem", [] { gItemState.discItemSelectMode = 1; }},
    {"SmashChosenItem", [] { gItemState.discItemSelectMode = 2; }},
    {"UncurseChosenItem", [] { gItemState.discItemSelectMode = 3; }},
    {"CurseChosenItem", [] { gItemState.discItemSelectMode = 4; }},
    {"ExchangeWithItemUnderfoot", [] { gItemState.exchangeSelect = 1; }},
    {"FeedFoodToEatingDisc", [] { gItemState.feedDiscSelect = 1; }},
    {"SelectAbilityToErase", [] { gItemState.eraseTargetSelect = 1; }},
    {"SendItemToStorage", [] { gItemState.storageSendSelect = 1; }},
};

// Checks the ten globals behind the fourteen table entries, and storageSendDirect, which has no
// entry and is set by hand where a test needs it.
bool EveryChoiceDropped() {
  return gItemState.putInSelect == 0 && gRenderState.synthesisStage == 0 && gItemState.messengerSelect == 0 && gItemState.bubbleSelect == 0 &&
         gItemState.itemMenuMode == 0 && gItemState.discItemSelectMode == 0 && gItemState.exchangeSelect == 0 && gItemState.feedDiscSelect == 0 &&
         gItemState.eraseTargetSelect == 0 && gItemState.storageSendSelect == 0 && gItemState.storageSendDirect == 0;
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
    // Runs from the last entry down so that, where several later choices share a global, the
    // earliest of them is written last and stays. With first at 0, discItemSelectMode goes 4, 3,
    // 2, 1 and ends on identify.
    for (int later = n - 1; later > first; --later) {
      // Setting a choice from the same group would replace the one under test: with first at 7,
      // smash is mode 2, and setting entry 8 would turn it into 3, uncurse.
      const bool shares = (first >= 1 && first <= 2 && later <= 2) || (first >= 6 && first <= 9 && later <= 9);
      if (!shares) kChoicesInOrder[later].set();
    }
    // Set in each round, so the result also shows that this flag takes the confirm away from none
    // of the listed choices.
    gItemState.storageSendDirect = 1;
    // The chosen-item effects refuse the chooser's own slot (and research
    // refuses food): their line waits for a key and the list goes on.
    gItemState.chooserItemSlot = 2;
    // So does the sending DISC (its own slot).
    gDiscState.workshopDiscSlot = 2;
    gDiscState.workshopDiscSource = 0;
    // Slot 2 is the slot given above to the chooser and to the workshop DISC, which is what brings
    // about the refusals.
    OpenBagList(1, 2);
    HandOvers().clear();
    // The confirm chooses the item; the cancels answer a line that waits for a key and close a
    // list that goes on.
    Play({kConfirm, kCancel, kCancel}, RunItemListMenu);
    // An assert, not an expect: front() on an empty vector is undefined, so the test has to stop
    // here if nothing was handed over.
    ASSERT_FALSE(HandOvers().empty());
    EXPECT_EQ(HandOvers().front(), kChoicesInOrder[first].routine);
    EXPECT_EQ(gItemState.selItemSlot, 2);
  }
}

TEST_F(ItemMenus, CancellingTheListDropsEveryChoiceAndUsesNothing) {
  CarryFood(3);
  for (const Choice& c : kChoicesInOrder) {
    if (std::string(c.routine) == "PutItemIntoContainer") continue;  // has a cancel of its own
    // Choices that share a global overwrite each other here, so synthesisStage stays at 2 and
    // discItemSelectMode at 4. One cancel has to clear them along with the rest.
    c.set();
  }
  gItemState.storageSendDirect = 1;
  gItemState.chooserFromContainer = 1;
  gItemState.selFromFloor = 1;
  gHeroState.heroStayed = 1;
  OpenBagList(1, 1);
  Play({kCancel}, RunItemListMenu);
  EXPECT_TRUE(EveryChoiceDropped());
  // Not choices themselves but marks that belong to the visit; left set, they would carry over
  // into the next one.
  EXPECT_EQ(gItemState.chooserFromContainer, 0);
  EXPECT_EQ(gItemState.selFromFloor, 0);
  EXPECT_EQ(gHeroState.heroStayed, 0);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
  EXPECT_EQ(gItemState.inventoryCount, 3);
  EXPECT_TRUE(HandOvers().empty());
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(ItemMenus, SomeChoicesKeepThePageOfTheItemUnderfoot) {
  // Ten items fill page 1 exactly and leave no page 2, so right and left both lead straight to
  // page 3 unless the pending choice blocks it.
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
        if (page == 0 && gItemState.itemListMode != 1) page = gItemState.itemListMode;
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
  gItemState.kindKnown[801] = 1;
  gItemState.putInSelect = 1;
  // The saved place is the container's row: slot 3 on page 1, y 45 + 22 * 2 = 89. The choice
  // itself runs from slot 1 at y 45, so a cancel that failed to restore the place would show.
  gItemState.putInSavedSlot = 3;
  gItemState.putInSavedListMode = 1;
  gItemState.putInSavedCursorY = 89;
  gItemState.openContainer = 4;
  gItemState.openContainerBagSlot = 3;
  OpenBagList(1, 1);
  int commandFrames = 0;
  const int hook = KitAddPumpHook([&] {
    // Frames outside the command window return before the counter is touched. Within it each frame
    // is counted but just the first goes on to the checks, before the next cancel can change the
    // state.
    if (gItemState.itemCommandStage != 1 || commandFrames++ != 0) return;
    EXPECT_EQ(gItemState.putInSelect, 0);
    EXPECT_EQ(gItemState.selItemSlot, 3);
    EXPECT_EQ(gItemState.listCursorY, 89);
    EXPECT_EQ(gItemState.selItemKind, 801);
    EXPECT_EQ(gItemState.itemCommandClass, 5);
    EXPECT_EQ(gItemState.itemCommand, kItemCommandFirst);
  });
  // Cancel the choice, then back out of the command window and the list.
  Play({kCancel, kCancel, kCancel}, RunItemListMenu);
  KitRemovePumpHook(hook);
  // Without this the test would pass even if the command window never came, since the checks
  // inside the hook would not have run.
  EXPECT_GE(commandFrames, 1);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
  EXPECT_EQ(Sounds(), (std::vector<int>{212, 212, 212}));
}

TEST_F(ItemMenus, ThePutInChoiceMayTakeTheItemUnderfoot) {
  CarryFood(2);
  ItemRecord& box = Carry(803);
  box.containerIndex = 4;
  box.containerFree = 2;
  LayUnderfoot(603);
  gItemState.openContainer = 4;
  gItemState.openContainerBagSlot = 3;
  gItemState.putInSelect = 1;
  OpenBagList(1, 1);
  // Two foods and the box leave no page 2, so right goes to the item underfoot.
  Play({kRight, kConfirm}, RunItemListMenu);
  EXPECT_EQ(HandedOver("PutItemIntoContainer"), 1);
  // The food underfoot went into the bag, not a carried item.
  EXPECT_EQ(FloorItemAt(gHeroState.heroX, gHeroState.heroY), 0);
  // Still the two foods and the box: the food went from the floor into the box without passing
  // through a bag slot.
  EXPECT_EQ(gItemState.inventoryCount, 3);
  EXPECT_EQ(gItemState.containers[4][1].kind, 603);
  EXPECT_EQ(gItemState.inventory[3].containerFill, 1);
}

// ---- The let-go ban ------------------------------------------------------

TEST_F(ItemMenus, TheLetGoBanRefusesThrowingPuttingAndExchanging) {
  gItemState.abilityActive[130] = 1;
  struct Case {
    const char* what;
    int place;  // 0 bag list, 1 container, 3 underfoot
    uint8_t command;
    // The ban covers what the hero carries, in the bag or in a container in it. Throwing the item
    // underfoot lets go of nothing carried, so it goes through.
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
    // The throw that goes through needs a floor to fly over, so the room is made after the floor
    // state has been cleared.
    fight_test::MakeRoom(1, 10, 10, 30, 25);
    ResetItemScreen();
    // Set again after each ResetItemScreen, so that the ban does not depend on what the reset
    // keeps.
    gItemState.abilityActive[130] = 1;
    EmptyBag();
    gRunState.turnTaken = 0;
    Carry(600);
    ItemRecord& box = Carry(801);
    box.containerIndex = 6;
    // One food inside, so that the container cases have an item to select at record 1.
    box.containerFill = 1;
    gItemState.containers[6][1].kind = 603;
    LayUnderfoot(712);
    gItemState.selItemSlot = 1;
    gItemState.selItemKind = 600;
    if (c.place == 1) {
      gItemState.selItemSource = 1;
      gItemState.openContainer = 6;
      gItemState.openContainerBagSlot = 2;
      gItemState.selItemKind = 603;
    }
    if (c.place == 3) {
      gItemState.selItemSlot = 0;
      gItemState.underfootCommand = 1;
      LoadItemUnderfootToWorkSlot();
      gItemState.selItemKind = 712;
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
    // The item underfoot is not merely let through by the check: the check is not asked at all.
    EXPECT_EQ(HandedOver("CheckCannotDiscard"), c.refused ? 1 : 0);
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
    EXPECT_EQ(gItemState.itemCommandStage, 0);
    if (c.refused) {
      // A refusal leaves things as they were: no turn spent, both bag items and the contents in
      // place, and the floor item still in record 1 under the hero.
      EXPECT_EQ(gRunState.turnTaken, 0);
      EXPECT_EQ(gItemState.inventoryCount, 2);
      EXPECT_EQ(gItemState.containers[6][1].kind, 603);
      EXPECT_EQ(FloorItemAt(gHeroState.heroX, gHeroState.heroY), 1);
      EXPECT_EQ(Sounds(), std::vector<int>{223});
      EXPECT_EQ(std::string(gFrameState.messageLines[1]), "アイテムを捨てることが出来ない！");
    } else {
      EXPECT_EQ(gRunState.turnTaken, 1);
      EXPECT_EQ(FloorItemAt(gHeroState.heroX, gHeroState.heroY), 0);  // it flew off
    }
  }
  // The exchange chosen from the page of the item underfoot is refused at the
  // choice.
  ResetItemScreen();
  gItemState.abilityActive[130] = 1;
  gItemState.exchangeSelect = 1;
  gItemState.exchangeFloorItem = 1;
  OpenBagList(1, 1);
  HandOvers().clear();
  Play({kConfirm, kIdle, kConfirm}, RunItemListMenu);
  // The whole list is compared, so ExchangeWithItemUnderfoot must not have been reached.
  EXPECT_EQ(HandOvers(), std::vector<std::string>{"CheckCannotDiscard"});
  EXPECT_EQ(gItemState.inventory[1].kind, 600);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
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
    gRunState.turnTaken = 0;
    gItemState.gold = 0;
    // The stack goes in first to get slot 1, then food fills the rest: for 20 carried, one stack
    // and 19 foods.
    Carry(400, 5);
    CarryFood(c.carried - 1);
    const int r = LayUnderfoot(c.kind, 3);
    gFloorState.floorItems[r].star = 40;
    OpenBagList(3, 0);
    // Marks the command as one for the item underfoot. It has to be back at 0 afterwards, whether
    // or not the item was picked up.
    gItemState.underfootCommand = 1;
    gItemState.selItemKind = c.kind;
    PrepareCommandWindow(kItemCommandPickUp);
    HandOvers().clear();
    Play({kConfirm}, [] { EXPECT_EQ(BuildItemCommandList(), 0); });
    EXPECT_EQ(FloorItemAt(gHeroState.heroX, gHeroState.heroY) == 0, c.pickedUp);
    EXPECT_EQ(gRunState.turnTaken, c.pickedUp ? 1 : 0);
    EXPECT_EQ(HandedOver("ShowBagFullMessage"), c.pickedUp ? 0 : 1);
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
    EXPECT_EQ(gItemState.underfootCommand, 0);
    // Ammunition 400 joins the stack already carried, 5 + 3 = 8, and so needs no slot of its own.
    // Kind 401 finds no stack to join and is turned away, leaving the 5 alone.
    EXPECT_EQ(gItemState.inventory[1].count, c.kind == 400 ? 8 : 5);
  }
  EXPECT_EQ(gItemState.gold, 0);
}

// ---- The contents list ---------------------------------------------------

TEST_F(ItemMenus, AnEmptyOrDangerousContainersListAnswersOnlyCancel) {
  // 801 is listed empty, 806 with one food in it, so for 806 it is not a lack of contents that
  // keeps the keys from answering.
  for (int kind : {801, 806}) {
    SCOPED_TRACE(kind);
    ResetItemScreen();
    EmptyBag();
    CarryFood(2);
    ItemRecord& box = Carry(kind);
    box.containerIndex = 7;
    box.containerFill = kind == 806 ? 1 : 0;
    gItemState.containers[7][1].kind = kind == 806 ? 603 : 0;
    // The container lies in bag slot 3, after the two foods, and the cancel takes the list back to
    // this saved row, not to the row of the contents list.
    gItemState.contentsSavedSlot = 3;
    gItemState.contentsSavedListMode = 1;
    gItemState.contentsSavedCursorY = 89;
    gItemState.openContainer = 7;
    gItemState.openContainerBagSlot = 3;
    gItemState.selItemSource = 1;
    gItemState.selItemSlot = 1;
    gItemState.itemListMode = 1;
    gItemState.listCursorY = 45;
    gMenuState.inventoryWindowOpen = 1;
    gItemState.contentsWindowKind = kind == 806 ? 2 : 1;
    Sounds().clear();
    Play({kDown, kConfirm, kCancel, kCancel}, RunItemListMenu);
    // Nothing moved and no command window came; the cancel went back to the
    // bag list on the container's row, and the second closed it.
    EXPECT_EQ(Sounds(), (std::vector<int>{212, 212}));
    EXPECT_EQ(gItemState.selItemSource, 0);
    EXPECT_EQ(gItemState.selItemSlot, 3);
    EXPECT_EQ(gItemState.listCursorY, 89);
    EXPECT_EQ(gItemState.contentsWindowKind, 0);
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
  }
}

TEST_F(ItemMenus, TheContentsListWrapsOnItsFill) {
  ItemRecord& box = Carry(801);
  box.containerIndex = 7;
  box.containerFill = 3;
  // Two free places beside three filled ones: the wrap has to go by the fill of 3, so up from
  // record 1 gives 3 and not 5.
  box.containerFree = 2;
  for (int r = 1; r <= 3; ++r) gItemState.containers[7][r].kind = 600 + r;
  gItemState.openContainer = 7;
  gItemState.openContainerBagSlot = 1;
  gItemState.contentsSavedSlot = 1;
  gItemState.contentsSavedListMode = 1;
  gItemState.contentsSavedCursorY = 45;
  gItemState.selItemSource = 1;
  gItemState.selItemSlot = 1;
  gItemState.listCursorY = 45;
  gMenuState.inventoryWindowOpen = 1;
  // The highlighted record and the cursor, each time they change.
  std::vector<std::pair<int, int>> seen;
  const int hook = KitAddPumpHook([&] {
    // After the first cancel the bag list is showing, and its slot and cursor must not be added to
    // the trail.
    if (gItemState.selItemSource != 1) return;
    const std::pair<int, int> now{gItemState.selItemSlot, gItemState.listCursorY};
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  });
  Play({kUp, kDown, kDown, kDown, kCancel, kCancel}, RunItemListMenu);
  KitRemovePumpHook(hook);
  // Up wraps from 1 to 3, the first down wraps back to 1, and the last two step to 2 and 3 at 22
  // apart.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 45}, {3, 89}, {1, 45}, {2, 67}, {3, 89}}));
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
}

// ---- Equipping, the activation confirm, the description --------------------

TEST_F(ItemMenus, TheEquipWindowOfAWornDiscOffersTheOtherTwoRoles) {
  // Roles are 1 attack, 2 defence and 3 ability, and 0 is not worn. An unworn DISC has all three
  // rows. A worn one has two, cursor 1 for the lower role left and cursor 3 for the higher: worn
  // as ability, down twice goes 1, 3, 1 and gives attack; worn as defence, up wraps to 3 and gives
  // ability.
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
    gItemState.kindKnown[100] = 1;
    Carry(100);
    if (c.worn == 1) gItemState.equippedAttackSlotMask = 1 << 1;
    if (c.worn == 2) gItemState.equippedDefenceSlotMask = 1 << 1;
    if (c.worn == 3) gItemState.equippedAbilitySlotMask = 1 << 1;
    gItemState.selItemSlot = 1;
    gItemState.selItemKind = 100;
    gItemState.selItemWornAs = c.worn;
    gItemState.subMenuCursor = 1;
    gMenuState.menuCursorY = 44;
    gItemState.itemCommandStage = 2;
    // Counts the frames whose cursor and y do not belong together, so 0 is the good result. The
    // unworn cases are left out because their three rows use other places.
    int cursors = 0;
    const int hook = KitAddPumpHook([&] {
      // Two rows: the cursor is 1 or 3 and its y 44 or 61.
      if (c.worn != 0 && gItemState.itemCommandStage == 2) {
        cursors += (gItemState.subMenuCursor == 1 && gMenuState.menuCursorY == 44) || (gItemState.subMenuCursor == 3 && gMenuState.menuCursorY == 61) ? 0 : 1;
      }
    });
    // The music of a DISC put on draws its variant; the use its ghost roll.
    gSoundState.currentTrack = 0;
    KitScriptRand({{0, 1}, {1, 5}});
    Play(c.keys, [] { EXPECT_EQ(RunEquipModeMenu(), 0); });
    KitRemovePumpHook(hook);
    // Both scripted draws must have been taken; one left over would mean that the music or the
    // ghost roll did not draw.
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(cursors, 0);
    // Indexed by role, so that c.mode picks the mask directly; entry 0 is filler for the role that
    // does not exist.
    const int32_t masks[4] = {0, gItemState.equippedAttackSlotMask, gItemState.equippedDefenceSlotMask, gItemState.equippedAbilitySlotMask};
    EXPECT_EQ(masks[c.mode], 1 << 1);
    EXPECT_EQ(gItemState.itemCommandStage, 0);
    EXPECT_EQ(gRunState.turnTaken, 1);
    // The rounds share the turn flag, and one left at 1 would let the next round pass without
    // spending a turn.
    gRunState.turnTaken = 0;
  }
}

TEST_F(ItemMenus, TheActivationConfirmAndItsTwoWaysBack) {
  Carry(120);
  gItemState.selItemSlot = 1;
  gItemState.selItemKind = 120;
  OpenBagList(1, 1);
  PrepareCommandWindow(kItemCommandActivate);
  // "やめる" comes back to the command window; cancel there to the list.
  Play({kConfirm, kDown, kConfirm, kCancel}, [] { EXPECT_EQ(BuildItemCommandList(), 1); });
  EXPECT_EQ(HandedOver("ActivateSelectedDisc"), 0);
  EXPECT_EQ(gItemState.subMenuCursor, 2);
  // The first row activates, the windows closed first.
  PrepareCommandWindow(kItemCommandActivate);
  Play({kConfirm, kConfirm}, [] { EXPECT_EQ(BuildItemCommandList(), 0); });
  EXPECT_EQ(HandedOver("ActivateSelectedDisc"), 1);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
  EXPECT_EQ(gItemState.itemCommandStage, 0);
}

TEST_F(ItemMenus, TheDescriptionComesBackToItsCommandWindowOnDescribe) {
  gItemState.kindKnown[100] = 1;
  ItemRecord& disc = Carry(100);
  disc.identified = 1;
  disc.abilityCount = 2;
  disc.abilities[0] = 100;
  disc.abilities[1] = 104;
  disc.freeCapacity = 1;
  Carry(600);
  gItemState.selItemSlot = 1;
  gItemState.selItemKind = 100;
  OpenBagList(1, 1);
  PrepareCommandWindow(kItemCommandDescribe);
  int described = 0;
  const int hook = KitAddPumpHook([&] {
    // Counts the frames that show the description, and checks just the first, before the confirm
    // and the cancels are answered.
    if (gMenuState.infoPanelMode != 1 || described++ != 0) return;
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
    EXPECT_EQ(gItemState.descItemKind, 100);
    // Two abilities, the warning line of 104 and one free place.
    EXPECT_EQ(gItemState.descItemAbilityCount, 3);
    EXPECT_EQ(gItemState.shownAbilities[3], 199);
    // Three listed lines, one free place and eight more lines of 19: 12 * 19 = 228.
    EXPECT_EQ(gItemState.descWindowHeight, (3 + 1 + 8) * 19);
    EXPECT_EQ(gItemState.reopenCommandKind, 100);
  });
  // The description's picture changes the selected kind; the command window
  // is built again from the kind kept for it.
  const int spoil = KitAddPumpHook([] {
    if (gMenuState.infoPanelMode == 1) gItemState.selItemKind = 0;
  });
  // The first confirm opens the description, the second is ignored by it, the first cancel returns
  // to the command window and the second to the list, hence the answer 1.
  Play({kConfirm, kConfirm, kCancel, kCancel}, [] { EXPECT_EQ(BuildItemCommandList(), 1); });
  KitRemovePumpHook(spoil);
  KitRemovePumpHook(hook);
  EXPECT_GE(described, 2);  // confirm does not close it
  EXPECT_EQ(gMenuState.infoPanelMode, 0);
  // The kept kind is used up by the return, so that it cannot reopen a command window later.
  EXPECT_EQ(gItemState.reopenCommandKind, 0);
  EXPECT_EQ(gItemState.selItemKind, 100);
  EXPECT_EQ(gItemState.itemCommand, kItemCommandDescribe);
  EXPECT_EQ(gItemState.commandCursorY, 44 + 16 * 4);  // 装備 発動 投げる 置く 説明
}

// CollectStoredAbilities copies the item's list, which starts at 0, to shownAbilities, which
// starts at 1, and puts track 199 after ability 104 unless the erase menu is open.
TEST_F(ItemMenus, TheWarningTrackOfAbility104IsForTheDescriptionOnly) {
  gItemState.descItemAbilities[0] = 100;
  gItemState.descItemAbilities[1] = 104;
  gItemState.descItemAbilities[2] = 0;
  // A leftover beyond the 0 that ends the list; copied by mistake, it would show up in the places
  // checked below.
  gItemState.descItemAbilities[3] = 7;  // after the end of the list
  for (int erase : {0, 2}) {
    SCOPED_TRACE(erase);
    // Set again in each round, because the call itself raises the count to 3 when it adds the
    // warning.
    gItemState.descItemAbilityCount = 2;
    gMenuState.abilityEraseMenuOpen = erase;
    CollectStoredAbilities();
    EXPECT_EQ(gItemState.shownAbilities[0], 0);
    EXPECT_EQ(gItemState.shownAbilities[1], 100);
    EXPECT_EQ(gItemState.shownAbilities[2], 104);
    EXPECT_EQ(gItemState.shownAbilities[3], erase == 0 ? 199 : 0);
    EXPECT_EQ(gItemState.shownAbilities[4], 0);
    EXPECT_EQ(gItemState.descItemAbilityCount, erase == 0 ? 3 : 2);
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
  EXPECT_EQ(gItemState.inventory[2].kind, 712);
  // The same floor record now holds the bag's 601, so the swap is made in place on both sides.
  EXPECT_EQ(gFloorState.floorItems[r].kind, 601);
  EXPECT_EQ(gItemState.exchangeSelect, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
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
    // Exchange needs something underfoot; putting down gets bare ground, so the item found there
    // afterwards is the one put down.
    if (command == kItemCommandExchange) LayUnderfoot(712);
    OpenBagList(1, 1);
    gItemState.selItemKind = 600;
    PrepareCommandWindow(command);
    Play({kConfirm}, [] { EXPECT_EQ(BuildItemCommandList(), 0); });
    EXPECT_NE(FloorItemAt(gHeroState.heroX, gHeroState.heroY), 0);
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
    EXPECT_EQ(gItemState.itemCommandStage, 0);
  }
}

TEST_F(ItemMenus, NothingCarriedShowsTheEmptyBagLineAndDropsEveryChoice) {
  gMenuState.statusPanelsOpen = 1;
  gMenuState.commandMenuOpen = 1;
  gItemState.discItemSelectMode = 2;
  gItemState.storageSendDirect = 1;
  gItemState.reopenCommandKind = 100;
  OpenBagList(1, 1);
  // Flips are counted as a difference, because the counter may already have run on before this
  // test.
  const int flips = KitHeadlessFlipCount();
  // Called without scripted keys: the line about the empty bag must not wait for one, and the call
  // has to return after three frames.
  RunItemListMenu();
  EXPECT_EQ(KitHeadlessFlipCount() - flips, 3);
  EXPECT_STREQ(gFrameState.messageLines[0], "道具をひとつも持っていないぞ");
  EXPECT_EQ(gFrameState.messageVisible, 1);
  EXPECT_EQ(gFrameState.messageLog[1][0], '\0');  // not logged
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
  EXPECT_EQ(gMenuState.statusPanelsOpen, 0);
  EXPECT_EQ(gMenuState.commandMenuOpen, 0);
  EXPECT_TRUE(EveryChoiceDropped());
  EXPECT_EQ(gItemState.reopenCommandKind, 0);
}

}  // namespace
}  // namespace item_screen_test
