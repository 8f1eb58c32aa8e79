// The item action: its lines by kind and dungeon, the identification on use,
// the curse and the refusal it leaves, the bill, items used from the floor,
// the ghost keep, the hand-overs a use handler asks for and the turn.
#include "catalogues/item_kinds.h"
#include "stage/effects_state.h"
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
    gSoundState.currentTrack = 0;
    std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
    std::memset(gItemState.unidentifiedNames, 0, sizeof gItemState.unidentifiedNames);
    std::memset(gItemState.kindPlayerNames, 0, sizeof gItemState.kindPlayerNames);
    SjisCopy(gItemState.unidentifiedNames[120 - 100], "あか");
    SjisCopy(gItemState.unidentifiedNames[563 - 100], "みどり");
  }
  // Selects bag slot `slot` for the action.
  static void Select(int slot, int mode = 0) {
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    gItemState.selItemSlot = slot;
    gItemState.selItemKind = gItemState.inventory[slot].kind;
    gItemState.equipMode = mode;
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
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    gItemState.inventoryCount = 0;
    gSoundState.currentTrack = 0;
    gHeroState.area = c.area;
    if (c.named) {
      gItemState.kindNamed[c.kind] = 1;
      SjisCopy(gItemState.kindPlayerNames[c.kind - 100], "赤いの");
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
    EXPECT_EQ(gItemState.kindKnown[c.kind], c.revealed ? 1 : 0);
    EXPECT_EQ(gRunState.turnTaken, c.opensChoice ? 0 : 1);
    gRunState.turnTaken = 0;
    gItemState.kindNamed[c.kind] = 0;
  }
}

TEST_F(ItemAction, TheRevealNamesAStarredDiscWithItsPlus) {
  gHeroState.area = 3;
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
  EXPECT_EQ(gItemState.inventory[1].identified, 1);
}

TEST_F(ItemAction, ACursedDiscShowsItsCurseAndItsRoleThenRefuses) {
  gItemState.kindKnown[100] = 1;
  ItemRecord& cursed = Carry(100);
  cursed.curse = 1;
  Carry(101);
  Select(1, 1);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(3), Name(100) + "は");
  EXPECT_EQ(Line(4), "呪われていた！！");
  EXPECT_EQ(gItemState.equippedAttackCursed, 1);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 1 << 1);
  EXPECT_EQ(gEffectState.cursedShakePhase, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_EQ(gHeroState.heroFacing, 6);
  // Taking it off, and putting another DISC into its role, are refused; the
  // turn passes each time.
  struct Refused {
    int slot;
    int mode;
  } refused[] = {{1, 1}, {2, 1}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.slot);
    gRunState.turnTaken = 0;
    gHeroState.heroStayed = 0;
    Select(r.slot, r.mode);
    Use({kKeyZ});
    EXPECT_EQ(Line(0), "呪われていてはずせない！");
    EXPECT_EQ(gRunState.turnTaken, 1);
    EXPECT_EQ(gHeroState.heroStayed, 1);
    EXPECT_EQ(gItemState.equipMode, 0);
    EXPECT_EQ(gItemState.equippedAttackSlotMask, 1 << 1);
    EXPECT_EQ(gRenderState.useItemPose, 0);
  }
  // Another role is free to change.
  gRunState.turnTaken = 0;
  Select(2, 2);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.equippedDefenceSlotMask, 1 << 2);
}

TEST_F(ItemAction, TheCurseMarkShakesOverTheHeroFacingDown) {
  gItemState.kindKnown[100] = 1;
  Carry(100).curse = 1;
  Select(1, 3);
  KitScriptRand(kEquipDraws);
  const int before = KitHeadlessFlipCount();
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  // 9 frames, the scroll, 10 frames stepping the mark, 10 at 2, 9 after the
  // handler.
  EXPECT_EQ(KitHeadlessFlipCount() - before, 9 + 6 + 10 + 10 + 9);
  EXPECT_EQ(gItemState.equippedAbilityCursed, 1);
  EXPECT_EQ(gRenderState.hitFxOnHero, 0);
}

TEST_F(ItemAction, TakingOffADiscWritesItsLineAndRestoresTheMusic) {
  gItemState.kindKnown[100] = 1;
  ItemRecord& disc = Carry(100);
  disc.identified = 1;
  gItemState.equippedDefenceSlotMask = 1 << 1;
  gSoundState.currentTrack = 100;
  Select(1, 2);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(Logged(Name(100) + "を"));
  EXPECT_TRUE(Logged("はずした"));
  EXPECT_EQ(gItemState.equippedDefenceSlotMask, 0);
  EXPECT_EQ(gSoundState.currentTrack, 0);
  EXPECT_EQ(gItemState.inventoryCount, 1);
}

TEST_F(ItemAction, AmmunitionIsWornAndTakenOff) {
  gItemState.kindKnown[400] = 1;
  Carry(400, 12);
  Select(1);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(Logged(Name(400) + "(12)を装備した"));
  EXPECT_EQ(gItemState.equippedShotSlotMask, 1 << 1);
  gSoundState.currentTrack = 400;
  Select(1);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(Logged(Name(400) + "(12)をはずした"));
  EXPECT_EQ(gItemState.equippedShotSlotMask, 0);
  EXPECT_EQ(gItemState.inventoryCount, 1);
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
    gItemState.kindKnown[c.kind] = 1;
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
    EXPECT_EQ(gMonsterState.shopBill, c.bill);
    EXPECT_EQ(gMonsterState.shopBillChanged, c.bill != 0 ? 1 : 0);
    EXPECT_EQ(gItemState.inventoryCount, c.usedUp ? 0 : 1);
    EXPECT_EQ(gRunState.turnTaken, choice ? 0 : 1);
    EXPECT_EQ(gRenderState.heroItemFxKind, 0);
    gRunState.turnTaken = 0;
  }
  // A book read is collected.
  EXPECT_EQ(gMenuState.collected[890 - 888], 1);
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
    gItemState.kindKnown[c.kind] = 1;
    Carry(c.kind);
    Select(1);
    gHeroState.heroFullness = 10;  // the pizza does not fill him
    gHeroState.heroMaxFullness = 100;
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
  gItemState.kindKnown[100] = 1;
  Carry(100).unpaid = 1;
  Select(1, 1);
  KitScriptRand(kEquipDraws);
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterState.shopBill, 0);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 1 << 1);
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
    gItemState.kindKnown[c.kind] = 1;
    const int r = LayUnderfoot(c.kind);
    gFloorState.floorItems[r].special = c.special;
    LoadItemUnderfootToWorkSlot();
    gItemState.selItemSlot = 0;
    gItemState.selFromFloor = 1;
    gItemState.selItemKind = c.kind;
    KitScriptRand({});  // nothing is used up from the floor: no ghost roll
    if (c.opensChoice) {
      Use({kKeyZ, kKeyX});
    } else {
      Use();
    }
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(FloorItemAt(gHeroState.heroX, gHeroState.heroY) == r, c.recordStays);
    EXPECT_EQ(gItemState.selFromFloor, 0);
    EXPECT_EQ(gRunState.turnTaken, c.opensChoice ? 0 : 1);
    // A book read underfoot is not held up.
    EXPECT_EQ(gRenderState.holdUpPose, 0);
    gRunState.turnTaken = 0;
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
    gItemState.kindKnown[c.kind] = 1;
    gItemState.abilityActive[321] = c.ability ? 1 : 0;
    Carry(c.kind);
    Select(1);
    KitScriptRand({{c.draw, 5}});
    Use({kKeyZ, kKeyZ});
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.inventoryCount, c.kept ? 1 : 0);
    EXPECT_EQ(Line(1) == "アイテムの幽霊として復活した！", c.kept);
    if (c.kept) {
      EXPECT_EQ(Line(0), Name(c.kind) + "は");
    }
    EXPECT_EQ(gRunState.turnTaken, 1);
    gRunState.turnTaken = 0;
  }
}

TEST_F(ItemAction, AUseThatTakesNoTurn) {
  gItemState.kindKnown[600] = 1;
  Carry(600);
  Select(1);
  gDiscState.useTakesNoTurn = 1;  // as the handler leaves it
  KitScriptRand({kGhostMisses});
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gHeroState.heroStayed, 0);
  EXPECT_EQ(gDiscState.useTakesNoTurn, 0);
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
      {"FireShot", [] { gHeroState.shootAfterUse = 1; }, {}, {kGhostMisses}, 1},
      // The granter's question, the sixth wish (up from the first row), its
      // two lines.
      {"RunWishMenu", [] { gDiscState.wishPending = 1; }, WishKeys(), {kGhostMisses}, 1},
      // Retiring from a puzzle: its key, then no table to show.
      {"RetireRun", [] { gDiscState.retireRequest = 1; gHeroState.area = 99; }, AfterIdles(30, {kKeyZ}), {kGhostMisses}, 0},
      // The panel on one monster closes into the writing's end: one of its
      // lines, a key, and the turn.
      {"WaitForMonsterInfoClose", [] { gDiscState.bookByPicture = 1; }, {kKeyX, kKeyZ}, {kGhostMisses, {0, 4}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routine);
    ResetItemScreen();
    EmptyBag();
    gItemState.kindKnown[721] = 1;
    Carry(721);  // its handler only leaves its use message
    Carry(600);
    Select(1);
    c.ask();
    HandOvers().clear();
    Sounds().clear();
    gRunState.turnTaken = 0;
    KitScriptRand(c.draws);
    Use(c.keys);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(HandedOver(c.routine), 1);
    EXPECT_EQ(gRunState.turnTaken, c.turnTaken);
    // (The run's reset after retiring starts the hero afresh.)
    if (std::string(c.routine) != "RetireRun") {
      EXPECT_EQ(gHeroState.heroStayed, 1);
    }
    EXPECT_EQ(gItemState.inventoryCount, 1);
    gFrameState.runEnded = 0;
    gHeroState.area = 2;
  }
  // The picture book opens the panel on entry 1, or on the entry asked for;
  // its close hands the picture's request back (nothing left to reopen it).
  EXPECT_EQ(Sounds(), (std::vector<int>{118, 212, 173}));
  EXPECT_EQ(gMenuState.encyclopediaIndex, 1);
  EXPECT_EQ(gDiscState.bookByPicture, 0);
  EXPECT_EQ(gMenuState.recordsScreen, 0);
  EXPECT_EQ(gMenuState.monsterInfoOpen, 0);
}

TEST_F(ItemAction, AChosenItemChoiceOpensTheBagListOnItsFirstPage) {
  for (bool fromContainer : {false, true}) {
    SCOPED_TRACE(fromContainer);
    ResetItemScreen();
    EmptyBag();
    gItemState.kindKnown[565] = 1;
    CarryFood(3);
    ItemRecord& box = Carry(801);
    box.containerIndex = 5;
    box.containerFill = 1;
    gItemState.containers[5][1].kind = 565;
    Carry(565);
    if (fromContainer) {
      gItemState.selItemSource = 1;
      gItemState.openContainer = 5;
      gItemState.openContainerBagSlot = 4;
      gItemState.selItemSlot = 1;
      gItemState.selItemKind = 565;
    } else {
      Select(5);
    }
    gItemState.discItemSelectMode = 3;  // as the uncurse item's handler leaves it
    int listed = 0;
    const int hook = KitAddPumpHook([&] {
      if (gMenuState.inventoryWindowOpen != 1 || listed++ != 0) return;
      EXPECT_EQ(gItemState.itemListMode, 1);
      EXPECT_EQ(gItemState.selItemSlot, 1);
      EXPECT_EQ(gItemState.listCursorY, 45);
      EXPECT_EQ(gItemState.selItemSource, 0);
      EXPECT_EQ(gItemState.chooserFromContainer, fromContainer ? 1 : 0);
      EXPECT_EQ(gFrameState.messageVisible, 0);
    });
    // The line waits for confirm; the list is then cancelled: the choice is
    // dropped and the item stays.
    Use({kKeyZ, kKeyX});
    KitRemovePumpHook(hook);
    EXPECT_GE(listed, 1);
    EXPECT_EQ(gItemState.discItemSelectMode, 0);
    EXPECT_EQ(gItemState.inventoryCount, 5);
    EXPECT_EQ(gItemState.containers[5][1].kind, 565);
    EXPECT_EQ(gRunState.turnTaken, 0);
  }
}

TEST_F(ItemAction, AHandlerThatMovedTheBagAboutLeavesItAsItIs) {
  gItemState.kindKnown[712] = 1;
  Carry(712);
  Carry(600);
  Carry(601);
  Select(1);
  // The handler takes the used item out itself: the next item moves up
  // into the selected slot.
  gItemState.itemMoveTrace = [](const char* step) {
    if (std::string(step) != "UseSelectedItem") return;
    gItemState.inventory[1] = gItemState.inventory[2];
    gItemState.inventory[2] = gItemState.inventory[3];
    gItemState.inventory[3] = ItemRecord{};
    gItemState.inventoryCount = 2;
  };
  KitScriptRand({kGhostMisses});
  Use();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventoryCount, 2);
  EXPECT_EQ(gItemState.inventory[1].kind, 600);
  EXPECT_EQ(gItemState.inventory[2].kind, 601);
}

TEST_F(ItemAction, ADiscWithoutARoleIsLeftAlone) {
  Carry(100);
  Select(1, 0);
  Use();
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gFrameState.messageLines[0][0], '\0');
}

}  // namespace
}  // namespace item_screen_test
