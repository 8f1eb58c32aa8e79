// The item action: its lines by kind and dungeon, the identification on use,
// the curse and the refusal it leaves, the bill, items used from the floor,
// the ghost keep, the hand-overs a use handler asks for and the turn.
#include "catalogues/item_kinds.h"
#include "effects/effects_state.h"
#include "items/item_names.h"
#include "items/item_screen_fixture.h"
#include "kit/cp932.h"
#include "render/hero_sprite.h"

namespace item_screen_test {
namespace {

using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::Logged;

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

// The draws of a use: the music's variant when a DISC goes on or off
// (GetRand(1)), then the ghost's roll of an item that may be used up
// (GetRand(5); 4 keeps nothing).
const KitDraw kTrackVariant{0, 1};
const KitDraw kGhostMisses{4, 5};
const std::vector<KitDraw> kEquipDraws{kTrackVariant, kGhostMisses};

class ItemAction : public ItemScreen {
 protected:
  void SetUp() override {
    ItemScreen::SetUp();
    gCurrentTrack = 0;
    std::memset(gAbilityActive, 0, sizeof gAbilityActive);
    std::memset(gUnidentifiedNames, 0, sizeof gUnidentifiedNames);
    std::memset(gKindPlayerNames, 0, sizeof gKindPlayerNames);
    SjisCopy(gUnidentifiedNames[120 - 100], "あか");
    SjisCopy(gUnidentifiedNames[563 - 100], "みどり");
  }
  // Selects bag slot `slot` for the action.
  static void Select(int slot, int mode = 0) {
    gSelItemSource = 0;
    gSelFromFloor = 0;
    gSelItemSlot = slot;
    gSelItemKind = gInventory[slot].kind;
    gEquipMode = mode;
  }
  // Uses the selection with confirm presses for the waits.
  void Use(const std::vector<int>& keys = {}) { Play(keys, UseOrEquipSelectedItem); }
};

TEST_F(ItemAction, LinesAndTheRevealOnUseByDungeon) {
  struct Case {
    const char* what;
    int kind;
    int area;
    bool named;
    std::vector<std::string> lines;  // logged, in order
    bool revealed;
    std::vector<KitDraw> draws;
    bool opensChoice = false;  // the choice's list is cancelled: no turn
  } cases[] = {
      {"DISC in dungeon 3", 120, 3, false,
       {"あかの装備DISCを", "攻撃用に装備した", "なんとあかのDISCは", Name(120) + "だった！"}, true, kEquipDraws},
      {"DISC in dungeon 2", 120, 2, false, {"あかの装備DISCを", "攻撃用に装備した"}, false, kEquipDraws},
      {"DISC in dungeon 1", 120, 1, false, {"あかの装備DISCを", "攻撃用に装備した"}, false, kEquipDraws},
      {"named DISC in dungeon 5", 120, 5, true, {"赤いのを", "攻撃用に装備した", "なんと赤いのは"}, true, kEquipDraws},
      {"usable DISC in dungeon 2", 563, 2, false,
       {"みどりのDISCを使った", "なんとみどりのDISCは", Name(563) + "だった！"}, true, {kGhostMisses}},
      {"usable DISC in dungeon 1", 563, 1, false, {"みどりのDISCを使った"}, false, {kGhostMisses}},
      {"usable DISC in the hub", 563, 0, false, {"みどりのDISCを使った"}, false, {kGhostMisses}},
      {"the uncurse item in dungeon 4", 565, 4, false, {"のDISCを使った"}, false, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetItemScreen();
    std::memset(gInventory, 0, sizeof gInventory);
    std::memset(gMessageLog, 0, sizeof gMessageLog);
    gInventoryCount = 0;
    gCurrentTrack = 0;
    gArea = c.area;
    if (c.named) {
      gKindNamed[c.kind] = 1;
      SjisCopy(gKindPlayerNames[c.kind - 100], "赤いの");
    }
    Carry(c.kind);
    Select(1, 1);
    KitScriptRand(c.draws);
    if (c.opensChoice) {
      Use({kKeyZ, kKeyX});
    } else {
      Use();
    }
    EXPECT_TRUE(DrawsUsedUp());
    for (const std::string& line : c.lines) EXPECT_TRUE(Logged(line)) << line;
    EXPECT_EQ(gKindKnown[c.kind], c.revealed ? 1 : 0);
    EXPECT_EQ(gTurnTaken, c.opensChoice ? 0 : 1);
    gTurnTaken = 0;
    gKindNamed[c.kind] = 0;
  }
}

TEST_F(ItemAction, TheRevealNamesAStarredDiscWithItsPlus) {
  gArea = 3;
  ItemRecord& disc = Carry(120);
  disc.plus = 2;
  disc.star = 1;
  Select(1, 2);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(3), "なんとあかのDISCは");
  EXPECT_EQ(Line(4), "☆" + Name(120) + "+2だった");
  EXPECT_TRUE(Logged("防御用に装備した"));
  // The DISC is now identified.
  EXPECT_EQ(gInventory[1].identified, 1);
}

TEST_F(ItemAction, ACursedDiscShowsItsCurseAndItsRoleThenRefuses) {
  gKindKnown[100] = 1;
  ItemRecord& cursed = Carry(100);
  cursed.curse = 1;
  Carry(101);
  Select(1, 1);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(3), Name(100) + "は");
  EXPECT_EQ(Line(4), "呪われていた！！");
  EXPECT_EQ(gEquippedAttackCursed, 1);
  EXPECT_EQ(gEquippedAttackSlotMask, 1 << 1);
  EXPECT_EQ(gCursedShakePhase, 0);
  EXPECT_EQ(gOverlaySelector, 0);
  EXPECT_EQ(gHeroFacing, 6);
  // Taking it off, and putting another DISC into its role, are refused; the
  // turn passes each time.
  struct Refused {
    int slot;
    int mode;
  } refused[] = {{1, 1}, {2, 1}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.slot);
    gTurnTaken = 0;
    gHeroStayed = 0;
    Select(r.slot, r.mode);
    Use({kKeyZ});
    EXPECT_EQ(Line(0), "呪われていてはずせない！");
    EXPECT_EQ(gTurnTaken, 1);
    EXPECT_EQ(gHeroStayed, 1);
    EXPECT_EQ(gEquipMode, 0);
    EXPECT_EQ(gEquippedAttackSlotMask, 1 << 1);
    EXPECT_EQ(gUseItemPose, 0);
  }
  // Another role is free to change.
  gTurnTaken = 0;
  Select(2, 2);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gEquippedDefenceSlotMask, 1 << 2);
}

TEST_F(ItemAction, TheCurseMarkShakesOverTheHeroFacingDown) {
  gKindKnown[100] = 1;
  Carry(100).curse = 1;
  Select(1, 3);
  KitScriptRand(kEquipDraws);
  const int before = KitHeadlessFlipCount();
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  // 9 frames, the scroll, 10 frames stepping the mark, 10 at 2, 9 after the
  // handler.
  EXPECT_EQ(KitHeadlessFlipCount() - before, 9 + 6 + 10 + 10 + 9);
  EXPECT_EQ(gEquippedAbilityCursed, 1);
  EXPECT_EQ(gHitFxOnHero, 0);
}

TEST_F(ItemAction, TakingOffADiscWritesItsLineAndRestoresTheMusic) {
  gKindKnown[100] = 1;
  ItemRecord& disc = Carry(100);
  disc.identified = 1;
  gEquippedDefenceSlotMask = 1 << 1;
  gCurrentTrack = 100;
  Select(1, 2);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(Logged(Name(100) + "を"));
  EXPECT_TRUE(Logged("はずした"));
  EXPECT_EQ(gEquippedDefenceSlotMask, 0);
  EXPECT_EQ(gCurrentTrack, 0);
  EXPECT_EQ(gInventoryCount, 1);
}

TEST_F(ItemAction, AmmunitionIsWornAndTakenOff) {
  gKindKnown[400] = 1;
  Carry(400, 12);
  Select(1);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(Logged(Name(400) + "(12)を装備した"));
  EXPECT_EQ(gEquippedShotSlotMask, 1 << 1);
  gCurrentTrack = 400;
  Select(1);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(Logged(Name(400) + "(12)をはずした"));
  EXPECT_EQ(gEquippedShotSlotMask, 0);
  EXPECT_EQ(gInventoryCount, 1);
}

TEST_F(ItemAction, FoodDrinksBooksAndTheBill) {
  struct Case {
    int kind;
    int unpaid;
    std::string line;
    int bill;
    bool usedUp;
  } cases[] = {
      {600, 1, Name(600) + "を食べた", ItemKindAt(600).price, true},
      {632, 0, Name(632) + "を飲んだ", 0, true},
      {712, 1, Name(712) + "を使った", ItemKindAt(712).price, true},
      {799, 1, Name(799) + "を読んだ", 0, true},
      {890, 0, Name(890) + "を読んだ", 0, true},
      {912, 1, "どのスタンドを研究しますか？", 0, false},
      {565, 1, Name(565) + "を使った", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetItemScreen();
    EmptyBag();
    gKindKnown[c.kind] = 1;
    Carry(c.kind).unpaid = c.unpaid;
    Select(1);
    KitScriptRand(c.usedUp ? std::vector<KitDraw>{kGhostMisses} : std::vector<KitDraw>{});
    // The uncurse item's choice and the research comic's open the list,
    // which is cancelled.
    const bool choice = c.kind == 565 || c.kind == 912;
    if (choice) {
      Use({kKeyZ, kKeyX});
    } else {
      Use();
    }
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_TRUE(Logged(c.line));
    EXPECT_EQ(gShopBill, c.bill);
    EXPECT_EQ(gShopBillChanged, c.bill != 0 ? 1 : 0);
    EXPECT_EQ(gInventoryCount, c.usedUp ? 0 : 1);
    EXPECT_EQ(gTurnTaken, choice ? 0 : 1);
    EXPECT_EQ(gHeroItemFxKind, 0);
    gTurnTaken = 0;
  }
  // A book read is collected.
  EXPECT_EQ(gCollected[890 - 888], 1);
}

TEST_F(ItemAction, TheHandlersLinesComeUnderTheActionsLine) {
  // The handler's two lines are appended under the action's; kinds that show
  // their own lines (the prophecy book) do not get them shown again.
  struct Case {
    int kind;
    std::vector<KitDraw> draws;
    std::initializer_list<int> keys;
  } cases[] = {
      {600, {kGhostMisses}, {}},
      {571, {{4, 14}, kGhostMisses}, {kKeyZ, kKeyZ}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetItemScreen();
    EmptyBag();
    gKindKnown[c.kind] = 1;
    Carry(c.kind);
    Select(1);
    gHeroFullness = 10;  // the pizza does not fill him
    gHeroMaxFullness = 100;
    KitScriptRand(c.draws);
    Use(c.keys);
    EXPECT_TRUE(DrawsUsedUp());
    const bool shown = c.kind == 600;
    EXPECT_TRUE(Logged(shown ? Name(c.kind) + "を食べた" : Name(c.kind) + "を使った"));
    EXPECT_EQ(Line(3) == ItemKindAt(c.kind).useMessage, shown);
    EXPECT_EQ(Line(4), shown ? "" : "ｶﾞﾙﾈｵはほんとにラッキー！」");
  }
}

TEST_F(ItemAction, AnUnpaidDiscPutOnIsNotBilled) {
  gKindKnown[100] = 1;
  Carry(100).unpaid = 1;
  Select(1, 1);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gShopBill, 0);
  EXPECT_EQ(gEquippedAttackSlotMask, 1 << 1);
}

TEST_F(ItemAction, ItemsUsedFromTheFloor) {
  struct Case {
    int kind;
    int special;
    bool recordStays;
    bool opensChoice;  // the list is cancelled: no turn
  } cases[] = {{565, 0, true, true}, {565, 2, false, false}, {600, 0, false, false}, {897, 0, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearFloorState();
    ResetItemScreen();
    gKindKnown[c.kind] = 1;
    const int r = LayUnderfoot(c.kind);
    gFloorItems[r].special = c.special;
    LoadItemUnderfootToWorkSlot();
    gSelItemSlot = 0;
    gSelFromFloor = 1;
    gSelItemKind = c.kind;
    KitScriptRand({});  // nothing is used up from the floor: no ghost roll
    if (c.opensChoice) {
      Use({kKeyZ, kKeyX});
    } else {
      Use();
    }
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(FloorItemAt(gHeroX, gHeroY) == r, c.recordStays);
    EXPECT_EQ(gSelFromFloor, 0);
    EXPECT_EQ(gTurnTaken, c.opensChoice ? 0 : 1);
    // A book read underfoot is not held up.
    EXPECT_EQ(gHoldUpPose, 0);
    gTurnTaken = 0;
  }
}

TEST_F(ItemAction, TheGhostKeepsAnItemUnderItsDraw) {
  struct Case {
    int kind;
    bool ability;
    int draw;
    bool kept;
  } cases[] = {{600, true, 0, true}, {600, true, 3, false}, {600, false, 0, false}, {563, true, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " draw " + std::to_string(c.draw));
    ResetItemScreen();
    EmptyBag();
    gKindKnown[c.kind] = 1;
    gAbilityActive[321] = c.ability ? 1 : 0;
    Carry(c.kind);
    Select(1);
    KitScriptRand({{c.draw, 5}});
    Use({kKeyZ, kKeyZ});
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gInventoryCount, c.kept ? 1 : 0);
    EXPECT_EQ(Line(1) == "アイテムの幽霊として復活した！", c.kept);
    if (c.kept) {
      EXPECT_EQ(Line(0), Name(c.kind) + "は");
    }
    EXPECT_EQ(gTurnTaken, 1);
    gTurnTaken = 0;
  }
}

TEST_F(ItemAction, AUseThatTakesNoTurn) {
  gKindKnown[600] = 1;
  Carry(600);
  Select(1);
  gUseTakesNoTurn = 1;  // as the handler leaves it
  KitScriptRand({kGhostMisses});
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gHeroStayed, 0);
  EXPECT_EQ(gUseTakesNoTurn, 0);
}

// `keys`, each after `idles` frames with nothing pressed.
std::vector<int> AfterIdles(int idles, std::initializer_list<int> keys) {
  std::vector<int> out;
  for (int key : keys) {
    out.insert(out.end(), idles, kIdle);
    out.push_back(key);
  }
  return out;
}

std::vector<int> WishKeys() {
  std::vector<int> keys = AfterIdles(40, {kKeyZ});
  for (int key : AfterIdles(6, {kKeyUp, kKeyZ})) keys.push_back(key);
  for (int key : AfterIdles(30, {kKeyZ, kKeyZ})) keys.push_back(key);
  return keys;
}

TEST_F(ItemAction, WhatTheHandlerAskedForTakesOver) {
  struct Case {
    const char* routine;
    void (*ask)();
    std::vector<int> keys;  // what closes the routine's window
    std::vector<KitDraw> draws;
    int turnTaken;  // by the routine that took over
  } cases[] = {
      {"FireShot", [] { gShootAfterUse = 1; }, {}, {kGhostMisses}, 1},
      // The granter's question, the sixth wish (up from the first row), its
      // two lines.
      {"RunWishMenu", [] { gWishPending = 1; }, WishKeys(), {kGhostMisses}, 1},
      // Retiring from a puzzle: its key, then no table to show.
      {"RetireRun", [] { gRetireRequest = 1; gArea = 99; }, AfterIdles(30, {kKeyZ}), {kGhostMisses}, 0},
      // The panel on one monster closes into the writing's end: one of its
      // lines, a key, and the turn.
      {"WaitForMonsterInfoClose", [] { gBookByPicture = 1; }, {kKeyX, kKeyZ}, {kGhostMisses, {0, 4}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    ResetItemScreen();
    EmptyBag();
    gKindKnown[721] = 1;
    Carry(721);  // its handler only leaves its use message
    Carry(600);
    Select(1);
    c.ask();
    HandOvers().clear();
    Sounds().clear();
    gTurnTaken = 0;
    KitScriptRand(c.draws);
    Use(c.keys);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(HandedOver(c.routine), 1);
    EXPECT_EQ(gTurnTaken, c.turnTaken);
    // (The run's reset after retiring starts the hero afresh.)
    if (std::string(c.routine) != "RetireRun") {
      EXPECT_EQ(gHeroStayed, 1);
    }
    EXPECT_EQ(gInventoryCount, 1);
    gRunEnded = 0;
    gArea = 2;
  }
  // The picture book opens the panel on entry 1, or on the entry asked for;
  // its close hands the picture's request back (nothing left to reopen it).
  EXPECT_EQ(Sounds(), (std::vector<int>{118, 212, 173}));
  EXPECT_EQ(gEncyclopediaIndex, 1);
  EXPECT_EQ(gBookByPicture, 0);
  EXPECT_EQ(gRecordsScreen, 0);
  EXPECT_EQ(gMonsterInfoOpen, 0);
}

TEST_F(ItemAction, AChosenItemChoiceOpensTheBagListOnItsFirstPage) {
  for (bool fromContainer : {false, true}) {
    SCOPED_TRACE(fromContainer);
    ResetItemScreen();
    EmptyBag();
    gKindKnown[565] = 1;
    CarryFood(3);
    ItemRecord& box = Carry(801);
    box.containerIndex = 5;
    box.containerFill = 1;
    gContainers[5][1].kind = 565;
    Carry(565);
    if (fromContainer) {
      gSelItemSource = 1;
      gOpenContainer = 5;
      gOpenContainerBagSlot = 4;
      gSelItemSlot = 1;
      gSelItemKind = 565;
    } else {
      Select(5);
    }
    gDiscItemSelectMode = 3;  // as the uncurse item's handler leaves it
    int listed = 0;
    const int hook = KitAddPumpHook([&] {
      if (gInventoryWindowOpen != 1 || listed++ != 0) return;
      EXPECT_EQ(gItemListMode, 1);
      EXPECT_EQ(gSelItemSlot, 1);
      EXPECT_EQ(gListCursorY, 45);
      EXPECT_EQ(gSelItemSource, 0);
      EXPECT_EQ(gChooserFromContainer, fromContainer ? 1 : 0);
      EXPECT_EQ(gMessageVisible, 0);
    });
    // The line waits for confirm; the list is then cancelled: the choice is
    // dropped and the item stays.
    Use({kKeyZ, kKeyX});
    KitRemovePumpHook(hook);
    EXPECT_GE(listed, 1);
    EXPECT_EQ(gDiscItemSelectMode, 0);
    EXPECT_EQ(gInventoryCount, 5);
    EXPECT_EQ(gContainers[5][1].kind, 565);
    EXPECT_EQ(gTurnTaken, 0);
  }
}

TEST_F(ItemAction, AHandlerThatMovedTheBagAboutLeavesItAsItIs) {
  gKindKnown[712] = 1;
  Carry(712);
  Carry(600);
  Carry(601);
  Select(1);
  // The handler takes the used item out itself: the next item moves up
  // into the selected slot.
  gItemMoveTrace = [](const char* step) {
    if (std::string(step) != "UseSelectedItem") return;
    gInventory[1] = gInventory[2];
    gInventory[2] = gInventory[3];
    gInventory[3] = ItemRecord{};
    gInventoryCount = 2;
  };
  KitScriptRand({kGhostMisses});
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventoryCount, 2);
  EXPECT_EQ(gInventory[1].kind, 600);
  EXPECT_EQ(gInventory[2].kind, 601);
}

TEST_F(ItemAction, ADiscWithoutARoleIsLeftAlone) {
  Carry(100);
  Select(1, 0);
  Use();
  EXPECT_EQ(gInventoryCount, 1);
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gMessageLines[0][0], '\0');
}

}  // namespace
}  // namespace item_screen_test
