// The effects on a chosen item: the chooser's own slot, the chooser used up
// with the chosen slot kept right, the first-use reveal, identify and
// identify-all, smash, lifting and laying curses, research with its steps,
// limits and refusals, and the mood book.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "items/bag_fixture.h"
#include "items/container_breaks.h"
#include "items/equipment.h"
#include "items/item_names.h"
#include "items/item_screen_fixture.h"

namespace item_screen_test {
namespace {

using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::Logged;
using fight_test::QueueConfirms;

constexpr int kIdentify = 1;
constexpr int kSmash = 2;
constexpr int kUncurse = 3;
constexpr int kCurse = 4;
// Indexed by the mode numbers above, so kChooserKinds[kSmash] is 590. Entry 0 fills the place of
// mode 0, in which no choice is open.
constexpr int kChooserKinds[5] = {0, 567, 590, 565, 592};

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

class ChosenItems : public ItemScreen {
 protected:
  // Runs before each test, and the table tests call it again at the top of each case, so it has to
  // put back whatever an earlier case changed. The base fixture goes first and the bag is emptied
  // after it. A case that needs another area or an unknown chooser must set that after this call.
  void SetUp() override {
    ItemScreen::SetUp();
    EmptyBag();
    gRunState.turnTaken = 0;
    gHeroState.heroStayed = 0;
    gFloorState.dungeonFinished = 0;
    gHeroState.area = 2;
    gItemState.itemActionSlot = 0;
    gItemState.chosenItemSlot = 0;
    // The choosers' kinds are known unless a test asks otherwise.
    for (int k : kChooserKinds) gItemState.kindKnown[k] = 1;
    QueueConfirms();
  }
  // Returns the bag count after the item is added. Slots are numbered from 1 and the item goes to
  // the end, so that count is its slot. The number goes stale once a chooser in a lower slot is
  // used up: slot 5 becomes slot 4.
  static int Item(int kind, int plus = 0, int identified = 1) {
    ItemRecord& r = Carry(kind);
    r.plus = plus;
    r.identified = identified;
    return gItemState.inventoryCount;
  }
  // The choice a chooser DISC's use leaves: its mode, and its bag slot as
  // the chooser and the item of the action.
  static void OpenChoice(int mode, int chooserSlot) {
    gItemState.discItemSelectMode = static_cast<uint8_t>(mode);
    gItemState.chooserItemSlot = chooserSlot;
    gItemState.itemActionSlot = chooserSlot;
  }
  // The highlighted bag slot handed to the effect of the open mode.
  static int Choose(int slot) {
    // Sets up the highlight and the open window, then calls the effect for the mode that
    // OpenChoice stored. The tests expect 0 when the chooser was spent and 1 when the choice was
    // refused. With no known mode open it returns -1, so a forgotten OpenChoice fails the check.
    gItemState.selItemSlot = slot;
    gItemState.selItemSource = 0;
    gMenuState.inventoryWindowOpen = 1;
    switch (gItemState.discItemSelectMode) {
      case kIdentify: return IdentifyChosenItem();
      case kSmash: return SmashChosenItem();
      case kUncurse: return UncurseChosenItem();
      case kCurse: return CurseChosenItem();
      default: return -1;
    }
  }
  // A research book in the next slot and its choice (story part `mode`).
  static int OpenResearch(int mode, int book = 912) {
    // The book takes the slot after everything already carried. Tests add the disc first, so it
    // stays in slot 1 when the book goes. Research keeps its mode in itemMenuMode, not in
    // discItemSelectMode, and the chooser slot is left alone.
    const int slot = Item(book);
    gItemState.itemActionSlot = slot;
    gItemState.researchBookKind = book;
    gItemState.itemMenuMode = mode;
    return slot;
  }
  static int Research(int slot) {
    gItemState.selItemSlot = slot;
    gItemState.selItemSource = 0;
    gMenuState.inventoryWindowOpen = 1;
    return ResearchChosenDisc();
  }
  // Sets the worn slot's bit and the kind, nothing more. The cursed flag and the bonuses are
  // separate state, so a test that checks them has to set them itself.
  static void WearForAttack(int slot, int kind) {
    gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(slot));
    gItemState.equippedAttackKind = kind;
  }
};

// ---- The common start.

TEST_F(ChosenItems, TheChoosersOwnSlotIsRefusedAndTheChoiceStays) {
  for (int mode : {kIdentify, kSmash, kUncurse, kCurse}) {
    SCOPED_TRACE(mode);
    SetUp();
    Item(kChooserKinds[mode]);
    Item(100);
    OpenChoice(mode, 1);
    // An empty script means no random draw is expected: the refusal has to come before any roll,
    // and before the chooser is spent.
    KitScriptRand({});
    EXPECT_EQ(Choose(1), 1);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Line(0), "それは今使っているDISCです。");
    EXPECT_EQ(gItemState.discItemSelectMode, mode);
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 1);
    EXPECT_EQ(BagKinds(), (std::vector<int>{kChooserKinds[mode], 100}));
    EXPECT_EQ(gRunState.turnTaken, 0);
  }
}

TEST_F(ChosenItems, AChooserUsedFromAContainerMayChooseTheBagSlotOfItsNumber) {
  Item(100, 0, 0);
  // The box goes into bag slot 2 and holds the chooser as its record 1. The chooser's number 1 is
  // therefore the same as the bag slot of item 100, though they are different items.
  Box(803, 5, 0, {567});
  gItemState.openContainer = 5;
  gItemState.openContainerBagSlot = 2;
  OpenChoice(kIdentify, 1);  // record 1 of the container
  // This flag tells the two meanings of number 1 apart. Without it, choosing slot 1 would look
  // like choosing the chooser itself, which is refused.
  gItemState.chooserFromContainer = 1;
  KitScriptRand({{1, 29}});
  EXPECT_EQ(Choose(1), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[1].identified, 1);
  // The chooser is taken out of the box and not out of the bag, so no bag item moves and the
  // chosen item is still in slot 1.
  EXPECT_EQ(gItemState.containers[5][1].kind, 0);
  EXPECT_EQ(gItemState.inventory[2].containerFill, 0);
  EXPECT_EQ(BagKinds(), (std::vector<int>{100, 803}));
}

// The chooser in slot 2 leaves the bag before the effect: the item chosen in
// slot 5 is then in slot 4, and the effect works on it there.
TEST_F(ChosenItems, EachEffectUsesTheChooserUpAndWorksOnTheItemThatMovedUp) {
  struct Case {
    int mode;
    // Each draw is the value handed out and the highest value that could come, so {1, 29} is a 1
    // from 0 to 29. The draws must match what the effect asks for. A curse that gets lifted draws
    // nothing, hence the empty list.
    std::vector<KitDraw> draws;
    int curse;  // the chosen item's curse before
  } cases[] = {
      {kIdentify, {{1, 29}}, 0},
      {kSmash, {{2, 3}}, 0},
      {kUncurse, {}, 1},
      {kCurse, {{1, 2}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    SetUp();
    Item(600);
    Item(kChooserKinds[c.mode]);
    Item(601);
    Item(602);
    const int chosen = Item(101, 2, 0);
    gItemState.inventory[chosen].curse = c.curse;
    OpenChoice(c.mode, 2);
    KitScriptRand(c.draws);
    EXPECT_EQ(Choose(chosen), 0);
    EXPECT_TRUE(DrawsUsedUp());
    // Both slot numbers follow the item from 5 to 4. After a smash they still read 4, although
    // three items are left, so they must not be taken as proof that the slot is filled.
    EXPECT_EQ(gItemState.selItemSlot, 4);
    EXPECT_EQ(gItemState.chosenItemSlot, 4);
    EXPECT_EQ(gItemState.discItemSelectMode, 0);
    EXPECT_EQ(gRunState.turnTaken, 1);
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
    EXPECT_EQ(CheckBag(), "");
    switch (c.mode) {
      case kIdentify:
        EXPECT_EQ(BagKinds(), (std::vector<int>{600, 601, 602, 101}));
        EXPECT_EQ(gItemState.inventory[4].identified, 1);
        EXPECT_EQ(gItemState.kindKnown[101], 1);
        break;
      case kSmash:
        EXPECT_EQ(BagKinds(), (std::vector<int>{600, 601, 602}));
        break;
      case kUncurse:
        EXPECT_EQ(gItemState.inventory[4].curse, 0);
        break;
      case kCurse:
        // A curse laid by the DISC is stored as 2, the black aura, and not as the ordinary curse 1
        // that the uncurse case starts with.
        EXPECT_EQ(gItemState.inventory[4].curse, 2);
        break;
    }
  }
}

TEST_F(ChosenItems, TheFirstUseRevealsTheChoosersKindUntilTheDungeonIsFinished) {
  struct Case {
    const char* what;
    bool named;
    int finished;
    // An unnamed chooser is announced by its appearance and a named one by the player's name. Once
    // the dungeon is finished the kind stays unknown and no line is shown.
    const char* line0;  // null: no reveal
  } cases[] = {
      {"appearance", false, 0, "なんと灰色のDISCは"},
      {"player's name", true, 0, "なんとルーペは"},
      {"dungeon finished", false, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gItemState.kindKnown[567] = 0;
    // The name tables start at kind 100, so kind 567 is entry 467. kindKnown and kindNamed are
    // indexed by the kind itself.
    std::snprintf(gItemState.unidentifiedNames[567 - 100], 10, "%s", "灰色");
    std::snprintf(gItemState.kindPlayerNames[567 - 100], 60, "%s", "ルーペ");
    gItemState.kindNamed[567] = c.named ? 1 : 0;
    gFloorState.dungeonFinished = c.finished;
    // The log is wiped for each case, because a reveal line left by the case before could make the
    // Logged checks below pass or fail wrongly.
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    Item(567);
    Item(600);
    OpenChoice(kIdentify, 1);
    KitScriptRand({{1, 29}});
    EXPECT_EQ(Choose(2), 0);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.kindKnown[567], c.line0 != nullptr ? 1 : 0);
    EXPECT_EQ(Logged("鑑定士のDISCだった！"), c.line0 != nullptr);
    if (c.line0 != nullptr) {
      EXPECT_TRUE(Logged(c.line0));
    }
  }
}

// ---- Identify.

TEST_F(ChosenItems, IdentifyNamesTheItemWithItsPlusAndWarnsOfABomb) {
  struct Case {
    const char* what;
    int kind, plus, special;
    bool plusLine, bombLine;
  } cases[] = {
      {"plain", 101, 0, 0, false, false},
      {"with a plus", 101, 3, 0, true, false},
      {"a bomb", 600, 0, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    Item(567);
    const int chosen = Item(c.kind, c.plus, 0);
    // A special of 2 makes the item a bomb, which brings the warning line. The other cases leave
    // it at 0 and must not show that line.
    gItemState.inventory[chosen].special = c.special;
    OpenChoice(kIdentify, 1);
    // Any draw but 0 would do here: a 0 would identify everything carried instead of the one item.
    KitScriptRand({{1, 29}});
    EXPECT_EQ(Choose(chosen), 0);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_TRUE(Logged("フーム…　このアイテムは、"));
    EXPECT_TRUE(Logged(Name(c.kind) + "のようだ"));
    EXPECT_EQ(Logged("＋3のｽﾀﾝﾄﾞﾊﾟﾜｰがついているぞ"), c.plusLine);
    EXPECT_EQ(Logged("なんとなく危険な感じがするな…"), c.bombLine);
    // The chooser stood in slot 1 and is gone, so the item chosen in slot 2 is looked up in slot
    // 1.
    EXPECT_EQ(gItemState.inventory[1].identified, 1);
    EXPECT_EQ(gItemState.kindKnown[c.kind], 1);
  }
}

TEST_F(ChosenItems, IdentifyingTheItemUnderfootMarksItsFloorRecordToo) {
  Item(567);
  const int r = LayUnderfoot(102);
  OpenBagList(3, 0);
  OpenChoice(kIdentify, 1);
  KitScriptRand({{1, 29}});
  // Slot 0 stands for the item underfoot. The result must reach the floor record as well, since
  // that is where the item stays.
  EXPECT_EQ(Choose(0), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.floorItems[r].identified, 1);
  EXPECT_EQ(gItemState.kindKnown[102], 1);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(Line(1), Name(102) + "のようだ");
}

TEST_F(ChosenItems, OneTimeInThirtyEverythingCarriedIsIdentified) {
  Item(567);
  Item(101, 1, 0);
  Item(102, 0, 0);
  Item(560, 0, 0);
  const int r = LayUnderfoot(103);
  gHeroState.heroFacing = 6;
  OpenChoice(kIdentify, 1);
  // A 0 out of 0 to 29 is the one chance in thirty. The chosen slot then matters no more: all
  // three bag items and the one on the floor are identified.
  KitScriptRand({{0, 29}});
  EXPECT_EQ(Choose(2), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(3), "持ち物すべてが識別された！");
  EXPECT_TRUE(Logged("「YES！ I am！」"));
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(gItemState.inventory[s].identified, 1) << s;
  for (int k : {101, 102, 560, 103}) EXPECT_EQ(gItemState.kindKnown[k], 1) << k;
  EXPECT_EQ(gFloorState.floorItems[r].identified, 1);
  EXPECT_EQ(gHeroState.heroFacing, 6);
  // The single identify leaves the item's new slot here. Identifying everything leaves 0, as no
  // one item was chosen.
  EXPECT_EQ(gItemState.chosenItemSlot, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

// ---- Smash.

TEST_F(ChosenItems, SmashBreaksTheItemBillsItAndFreesItsRole) {
  Item(590);
  const int disc = Item(100, 4);
  gItemState.inventory[disc].unpaid = 1;
  gItemState.inventory[disc].curse = 1;
  WearForAttack(disc, 100);
  gItemState.equippedAttackCursed = 1;
  gItemState.attackDiscBonus = 12;
  gItemState.attackBonus = 12;
  // The price is taken before the smash, because the record it is worked out from is gone
  // afterwards.
  const int32_t price = ShopPrice(gItemState.inventory[disc]);
  gHeroState.heroFacing = 4;
  OpenChoice(kSmash, 1);
  KitScriptRand({{0, 3}});
  EXPECT_EQ(Choose(disc), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(Logged("「どういう事だ！"));
  EXPECT_EQ(Line(4), "粉々に壊れた。");
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(gMonsterState.shopBill, price);
  EXPECT_EQ(gMonsterState.shopBillChanged, 1);
  // The broken item was worn, so its role must be given up too: slot bit, kind, cursed flag and
  // bonus. The whole bonus of 12 came from this disc, so 0 remains.
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  EXPECT_EQ(gItemState.equippedAttackKind, 0);
  EXPECT_EQ(gItemState.equippedAttackCursed, 0);
  EXPECT_EQ(gItemState.attackBonus, 0);
  EXPECT_EQ(gHeroState.heroFacing, 4);
  // Adds the pose, the effect step and the overlay, so that one check shows the display state is
  // back at rest.
  EXPECT_EQ(gRenderState.smashPose + gEffectState.smashFxStep + gEffectState.overlaySelector, 0);
}

TEST_F(ChosenItems, ASmashedContainerSpillsRoundTheHeroAndIsBilledOnce) {
  Item(590);
  // Box returns the bag slot, which is used at once to mark the box unpaid. Its two items are not
  // marked.
  gItemState.inventory[Box(803, 6, 2, {601, 602})].unpaid = 1;
  OpenChoice(kSmash, 1);
  KitScriptRand({{3, 3}});
  EXPECT_EQ(Choose(2), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventoryCount, 0);
  // The container's own bill of a break, once: its price and its free places.
  EXPECT_EQ(gMonsterState.shopBill, ItemKindAt(803).price + 2 * 100);
  int spilled = 0;
  // Looks at the nine tiles around and under the hero. FloorItemAt gives 0 for an empty tile, so
  // record 0 is never counted.
  for (int y = gHeroState.heroY - 1; y <= gHeroState.heroY + 1; ++y)
    for (int x = gHeroState.heroX - 1; x <= gHeroState.heroX + 1; ++x) {
      const int r = FloorItemAt(x, y);
      if (r != 0 && (gFloorState.floorItems[r].kind == 601 || gFloorState.floorItems[r].kind == 602)) ++spilled;
    }
  EXPECT_EQ(spilled, 2);
}

TEST_F(ChosenItems, SmashingTheItemUnderfootEmptiesItsFloorRecord) {
  Item(590);
  const int r = LayUnderfoot(700);
  OpenBagList(3, 0);
  OpenChoice(kSmash, 1);
  KitScriptRand({{1, 3}});
  EXPECT_EQ(Choose(0), 0);
  EXPECT_TRUE(DrawsUsedUp());
  // Both sides are checked: the record has no kind left, and the hero's tile no longer leads to a
  // record. Clearing just one would leave the map and the floor list at odds.
  EXPECT_EQ(gFloorState.floorItems[r].kind, 0);
  EXPECT_EQ(FloorItemAt(gHeroState.heroX, gHeroState.heroY), 0);
  EXPECT_EQ(gItemState.inventoryCount, 0);
}

TEST_F(ChosenItems, SoftItemsDoNotBreak) {
  for (bool underfoot : {false, true}) {
    SCOPED_TRACE(underfoot);
    SetUp();
    // With ability 119 active the item survives, but the draw is still made, the chooser is used
    // up and the turn is spent.
    gItemState.abilityActive[119] = 1;
    Item(590);
    const int r = underfoot ? LayUnderfoot(700) : 0;
    const int slot = underfoot ? 0 : Item(700);
    if (underfoot) OpenBagList(3, 0);
    OpenChoice(kSmash, 1);
    KitScriptRand({{0, 3}});
    EXPECT_EQ(Choose(slot), 0);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Line(0), "やわらかくなっていて壊れなかった。");
    EXPECT_EQ(BagKinds(), underfoot ? std::vector<int>{} : std::vector<int>{700});
    if (underfoot) {
      // The tile must still lead to the same record, so the item was not removed and laid down
      // again under another number.
      EXPECT_EQ(FloorItemAt(gHeroState.heroX, gHeroState.heroY), r);
    }
    EXPECT_EQ(gRunState.turnTaken, 1);
  }
}

// ---- Curses.

TEST_F(ChosenItems, LiftingACurse) {
  struct Case {
    const char* what;
    int kind, curse;
    // A successful lift draws nothing, while the three failures each make one draw up to 5. Curse
    // 2, the aura, is not lifted, and kind 130 keeps even an ordinary curse.
    std::vector<KitDraw> draws;
    bool lifted;
  } cases[] = {
      {"cursed and worn", 101, 1, {}, true},
      {"kind 130 keeps it", 130, 1, {{0, 5}}, false},
      {"not cursed", 101, 0, {{4, 5}}, false},
      {"wrapped in the aura", 101, 2, {{5, 5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Item(565);
    const int chosen = Item(c.kind);
    gItemState.inventory[chosen].curse = c.curse;
    WearForAttack(chosen, c.kind);
    // Set in every case, even for the item that is not cursed, to show that a use without effect
    // leaves the worn flag as it was.
    gItemState.equippedAttackCursed = 1;
    OpenChoice(kUncurse, 1);
    KitScriptRand(c.draws);
    EXPECT_EQ(Choose(chosen), 0);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.inventory[1].curse, c.lifted ? 0 : c.curse);
    EXPECT_EQ(gItemState.equippedAttackCursed, c.lifted ? 0 : 1);
    if (c.lifted) {
      EXPECT_EQ(Line(3), Name(c.kind) + "に");
      EXPECT_EQ(Line(4), "かけられていた呪いが解けた。");
    } else {
      EXPECT_EQ(Line(3), "何も起こらなかった…");
    }
    EXPECT_EQ(gEffectState.uncurseFxStep + gEffectState.overlaySelector, 0);
    EXPECT_EQ(gRunState.turnTaken, 1);
  }
}

TEST_F(ChosenItems, TheCurseOfTheItemUnderfootIsLiftedOnTheFloor) {
  Item(565);
  const int r = LayUnderfoot(101);
  gFloorState.floorItems[r].curse = 1;
  OpenBagList(3, 0);
  OpenChoice(kUncurse, 1);
  KitScriptRand({});
  EXPECT_EQ(Choose(0), 0);
  EXPECT_TRUE(DrawsUsedUp());
  // The curse is cleared in the floor record itself, as the item has no bag slot.
  EXPECT_EQ(gFloorState.floorItems[r].curse, 0);
}

TEST_F(ChosenItems, Cursing) {
  struct Case {
    const char* what;
    int kind, curse;
    bool known, named, starred;
    // The wording depends on what the player knows of the kind: its true name, with a star in
    // front if the item is starred, the name the player gave it, or its appearance.
    const char* line3;  // null: nothing happens
  } cases[] = {
      {"kind 400", 400, 0, true, false, false, "バリア・カードは"},
      {"kind 401", 401, 0, true, false, false, nullptr},
      {"a cursed worn DISC", 101, 1, true, false, false, "シルバー・ナイツは"},
      {"starred", 101, 0, true, false, true, "☆シルバー・ナイツは"},
      {"named by the player", 101, 0, false, true, false, "ナイトは"},
      {"unknown", 101, 0, false, false, false, "銀色の装備DISCは"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gItemState.kindKnown[c.kind] = c.known ? 1 : 0;
    gItemState.kindNamed[c.kind] = c.named ? 1 : 0;
    std::snprintf(gItemState.kindPlayerNames[c.kind - 100], 60, "%s", "ナイト");
    std::snprintf(gItemState.unidentifiedNames[c.kind - 100], 10, "%s", "銀色");
    Item(592);
    const int chosen = Item(c.kind);
    gItemState.inventory[chosen].curse = c.curse;
    gItemState.inventory[chosen].star = c.starred ? 1 : 0;
    WearForAttack(chosen, c.kind);
    gItemState.equippedAttackCursed = c.curse;
    gHeroState.heroFacing = 8;
    OpenChoice(kCurse, 1);
    // Kind 401 makes the same draw as the others although nothing happens to it, so one script
    // serves the whole table.
    KitScriptRand({{0, 2}});
    EXPECT_EQ(Choose(chosen), 0);
    EXPECT_TRUE(DrawsUsedUp());
    if (c.line3 == nullptr) {
      EXPECT_EQ(gItemState.inventory[1].curse, 0);
      EXPECT_EQ(Line(3), "何も起こらなかった…");
    } else {
      EXPECT_EQ(gItemState.inventory[1].curse, 2);
      // A worn item with curse 1 starts with this flag set. The aura replaces the curse, so the
      // flag has to fall to 0 while the item stays worn.
      EXPECT_EQ(gItemState.equippedAttackCursed, 0);
      // The item was worn in slot 2 and moved to slot 1 when the chooser left, so the worn bit has
      // to move with it.
      EXPECT_EQ(gItemState.equippedAttackSlotMask, static_cast<int32_t>(BagSlotBit(1)));
      EXPECT_EQ(Line(3), c.line3);
      EXPECT_EQ(Line(4), "漆黒のオーラに包まれた！");
    }
    EXPECT_EQ(gHeroState.heroFacing, 8);
    EXPECT_EQ(gEffectState.gazeFxStep + gEffectState.overlaySelector, 0);
  }
}

// ---- Research.

TEST_F(ChosenItems, ResearchRaisesThePlusOrTheCount) {
  struct Case {
    const char* what;
    int kind, plus, count;
    // A draw of 0 gives the big step: plus 94 becomes 97, and count 20 becomes 35. A 7 gives one
    // step, 10 to 11. From plus 95, or in area 99, even a 0 adds just 1. A count stops at 99, so
    // 95 gains 4 and not 15.
    std::vector<KitDraw> draws;
    int area;
    int plusAfter, countAfter;
    const char* line4;
  } cases[] = {
      {"a big step", 100, 94, 0, {{0, 35}}, 2, 97, 0, "ものすごく強くなった！"},
      {"a step of one", 100, 10, 0, {{7, 35}}, 2, 11, 0, "強くなった！"},
      {"close to the limit", 100, 95, 0, {{0, 35}}, 2, 96, 0, "強くなった！"},
      {"in the puzzle", 100, 10, 0, {{0, 35}}, 99, 11, 0, "強くなった！"},
      {"a counted item", 400, 0, 20, {{0, 35}}, 2, 0, 35, "エネルギーがたくさん増えた！"},
      {"a full counted item", 400, 0, 95, {{0, 35}}, 2, 0, 99, "エネルギーが増えた！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gHeroState.area = c.area;
    const int disc = Item(c.kind, c.plus);
    gItemState.inventory[disc].count = c.count;
    gItemState.inventory[disc].identified = 0;
    gItemState.kindKnown[c.kind] = 1;
    // The mode is taken from the item's own story part, so the book always fits and the table
    // tests the step alone.
    const int book = OpenResearch(ItemKindAt(c.kind).storyPart);
    // Kinds below 400 must be identified to be researched. The counted items stay unidentified,
    // which shows that a known kind is enough for them.
    if (c.kind < 400) gItemState.inventory[disc].identified = 1;
    KitScriptRand(c.draws);
    EXPECT_EQ(Research(disc), 0);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(BagKinds(), std::vector<int>{c.kind});
    EXPECT_EQ(gItemState.inventory[1].plus, c.plusAfter);
    EXPECT_EQ(gItemState.inventory[1].count, c.countAfter);
    EXPECT_EQ(Line(4), c.line4);
    EXPECT_TRUE(Logged(Name(912) + "を読んだ。"));
    EXPECT_EQ(gItemState.itemMenuMode, 0);
    EXPECT_EQ(gRenderState.holdUpPose, 0);
    EXPECT_EQ(gHeroState.heroStayed, 1);
    EXPECT_EQ(gRunState.turnTaken, 1);
    (void)book;
  }
}

TEST_F(ChosenItems, FromNinetyFiveTheBooksStepByOneToTheLimitAndTheNextIsStillUsedUp) {
  const int disc = Item(100, 95);
  // Five books in a row: 95 goes to 96, 97, 98 and 99, and the fifth finds the limit. The fifth
  // makes no draw and leaves 99, yet the book and the turn are spent.
  for (int plus = 96; plus <= 100; ++plus) {
    SCOPED_TRACE(plus);
    // This loop keeps its disc and does not call SetUp, so the turn flag has to be cleared by hand
    // or the check at the end would pass on the last book's turn.
    gRunState.turnTaken = 0;
    const int book = OpenResearch(ItemKindAt(100).storyPart);
    const bool limit = plus == 100;
    KitScriptRand(limit ? std::vector<KitDraw>{} : std::vector<KitDraw>{{0, 35}});
    EXPECT_EQ(Research(disc), 0);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.inventory[disc].plus, limit ? 99 : plus);
    EXPECT_EQ(BagKinds(), std::vector<int>{100});
    if (limit) {
      EXPECT_EQ(Line(4), "スデに強さの限界のようだ");
    }
    EXPECT_EQ(gRunState.turnTaken, 1);
    (void)book;
  }
}

TEST_F(ChosenItems, ResearchOnAWornDiscRaisesItsRolesBonus) {
  const int disc = Item(100, 10);
  WearForAttack(disc, 100);
  gItemState.attackBonus = 18;
  gItemState.attackDiscBonus = 10;
  OpenResearch(ItemKindAt(100).storyPart);
  KitScriptRand({{0, 35}});
  EXPECT_EQ(Research(disc), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[1].plus, 13);
  // The step of 3 goes into the total and into the disc's own share: 18 to 21 and 10 to 13. The 8
  // from elsewhere stays, and the defence role is not touched.
  EXPECT_EQ(gItemState.attackBonus, 21);
  EXPECT_EQ(gItemState.attackDiscBonus, 13);
  EXPECT_EQ(gItemState.defenceBonus, 0);
}

TEST_F(ChosenItems, ResearchLiftsACurseExceptKind130s) {
  for (int kind : {100, 130}) {
    for (bool atLimit : {false, true}) {
      SCOPED_TRACE(kind * 10 + atLimit);
      SetUp();
      const int disc = Item(kind, atLimit ? 99 : 10);
      gItemState.inventory[disc].curse = 1;
      WearForAttack(disc, kind);
      gItemState.equippedAttackCursed = 1;
      OpenResearch(ItemKindAt(kind).storyPart);
      // At plus 99 no step is rolled, but the curse is dealt with all the same, so lifting it does
      // not depend on the plus rising.
      KitScriptRand(atLimit ? std::vector<KitDraw>{} : std::vector<KitDraw>{{3, 35}});
      EXPECT_EQ(Research(disc), 0);
      EXPECT_TRUE(DrawsUsedUp());
      const bool lifted = kind != 130;
      EXPECT_EQ(gItemState.inventory[1].curse, lifted ? 0 : 1);
      EXPECT_EQ(gItemState.equippedAttackCursed, lifted ? 0 : 1);
      EXPECT_EQ(Line(3), lifted ? (atLimit ? "DISCの呪いは解除された！" : "DISCの呪いが解除された！")
                                : (Name(kind) + (atLimit ? "は" : "が")));
      EXPECT_EQ(BagKinds(), std::vector<int>{kind});
    }
  }
}

TEST_F(ChosenItems, AMismatchedBookIsUsedUpAndRefusalsKeepIt) {
  struct Case {
    const char* what;
    int kind, identified, area, mode;
    // 0 means the book was read and lost, even though it did not fit. 1 means the item was refused
    // before reading: book, mode, open window and turn all stay as they were.
    int result;
    const char* line;  // the last line shown
  } cases[] = {
      {"another story part", 100, 1, 2, 5, 0, "この単行本ではできなかった…"},
      {"an unidentified DISC", 100, 0, 2, 3, 1, "何のDISCかわからないので研究できない"},
      {"an unidentified DISC in the hub", 100, 0, 0, 5, 0, "この単行本ではできなかった…"},
      {"food", 600, 1, 2, 3, 1, "それには使えません。"},
      {"a usable DISC", 560, 1, 2, 3, 1, "それには使えません。"},
      {"a counted item and the mood book", 400, 1, 2, 20, 1, "それには使えません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gHeroState.area = c.area;
    const int chosen = Item(c.kind, 10, c.identified);
    OpenResearch(c.mode, c.mode == 20 ? 896 : 912);
    KitScriptRand({});
    EXPECT_EQ(Research(chosen), c.result);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_TRUE(Line(4) == c.line || Line(0) == c.line) << Line(0) << " / " << Line(4);
    EXPECT_EQ(gItemState.inventory[1].plus, 10);
    EXPECT_EQ(gItemState.inventoryCount, c.result == 1 ? 2 : 1);
    EXPECT_EQ(gItemState.itemMenuMode, c.result == 1 ? c.mode : 0);
    EXPECT_EQ(gMenuState.inventoryWindowOpen, c.result);
    EXPECT_EQ(gRunState.turnTaken, c.result == 1 ? 0 : 1);
  }
}

TEST_F(ChosenItems, TheMoodBookTurnsTheStarOver) {
  for (int star : {0, 1, 2}) {
    SCOPED_TRACE(star);
    SetUp();
    const int disc = Item(101, 5);
    gItemState.inventory[disc].star = star;
    OpenResearch(20, 896);
    KitScriptRand({});
    EXPECT_EQ(Research(disc), 0);
    EXPECT_TRUE(DrawsUsedUp());
    // Star 0 becomes 1 and 1 becomes 0, while 2 stays 2. The message, the lost book and the spent
    // turn are the same in all three cases.
    EXPECT_EQ(gItemState.inventory[1].star, star == 2 ? 2 : 1 - star);
    EXPECT_EQ(gItemState.inventory[1].plus, 5);
    EXPECT_EQ(Line(3), Name(101) + "の");
    EXPECT_EQ(Line(4), "雰囲気がちょっと変わったようだ。");
    EXPECT_EQ(BagKinds(), std::vector<int>{101});
    EXPECT_EQ(gItemState.itemMenuMode, 0);
    EXPECT_EQ(gRunState.turnTaken, 1);
  }
}

}  // namespace
}  // namespace item_screen_test
