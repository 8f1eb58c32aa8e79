// Containers: what each kind admits and its refusals, the put-in's line,
// bill and turn, the effects of the dangerous containers (the bone, the
// splitter, the corpse, the eyeball, the left arm, the changing bag, the
// handbag, the pizza song), taking out and the full bag, research with a
// book, damaged fills, and the windows' put-in and take-out.
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "catalogues/item_kinds.h"
#include "run/hub_state.h"
#include "items/bag_fixture.h"
#include "items/container_breaks.h"
#include "items/containers.h"
#include "items/equipment.h"
#include "items/item_names.h"
#include "items/item_screen_fixture.h"

namespace item_screen_test {
namespace {

using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::QueueConfirms;

constexpr int kConfirm = kKeyZ;
constexpr int kDown = kKeyDown;

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

// Fixture for tests that act on a container. Its helpers set the selection globals the game's own
// commands read, since those commands take no arguments. Bag slots count from 1; slot 0 is the
// work slot that holds a copy of the item underfoot.
class Containers : public ItemScreen {
 protected:
  // The table tests call this again for each case without a TearDown between, so what a put-in
  // leaves behind (the bag, the reopen request, the turn mark) has to be reset here, or one case
  // would pass on its results to the next.
  void SetUp() override {
    ItemScreen::SetUp();
    EmptyBag();
    std::memset(gHubState.eventFlags, 0, sizeof gHubState.eventFlags);
    gItemState.reopenItemMenu = 0;
    gItemState.reopenItemSlot = 0;
    gRunState.turnTaken = 0;
    // Full values, so that a test of the boons lowers just what it wants restored.
    gHeroState.heroHp = gHeroState.heroMaxHp = 100;
    gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
    gItemState.itemListMode = 1;
    gItemState.listCursorY = 45;
    QueueConfirms();
  }
  // Returns the slot of the item just added: Carry appends at the end, so the new count is also
  // the slot number.
  static int Item(int kind) {
    Carry(kind);
    return gItemState.inventoryCount;
  }
  // The put-in command on the container in `box`, then bag slot `item` chosen
  // in the list.
  static void PutIn(int item, int box) {
    // Source 0 with selFromFloor 0 makes selItemSlot mean a bag slot. The slot is used twice:
    // first it names the container for OpenSelectedContainer, then it is overwritten with the item
    // to put in, so the container must be opened before the item is chosen.
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    gItemState.selItemSlot = box;
    // A failed ASSERT leaves this helper only; the calling test runs on to its own expectations.
    ASSERT_EQ(OpenSelectedContainer(), 1);
    EXPECT_EQ(gItemState.putInSelect, 1);
    gItemState.selItemSlot = item;
    gItemState.selItemKind = gItemState.inventory[item].kind;
    PutItemIntoContainer();
  }
  // The item underfoot put into the container in `box`.
  static void PutInUnderfoot(int box) {
    // The container is opened while selItemSlot still names it. Only then is the floor item copied
    // to slot 0 and that slot selected, with putInFromUnderfoot telling the put-in where the item
    // came from.
    gItemState.selItemSlot = box;
    ASSERT_EQ(OpenSelectedContainer(), 1);
    LoadItemUnderfootToWorkSlot();
    gItemState.selItemSlot = 0;
    gItemState.putInFromUnderfoot = 1;
    PutItemIntoContainer();
  }
  // Block and record are separate numbers: the block is the container's own index, whatever bag
  // slot it lies in, and its records count from 1.
  static ItemRecord& Inside(int block, int r) { return gItemState.containers[block][r]; }
};

TEST_F(Containers, WhatEachKindAdmitsAndTheRefusals) {
  // One row for each pair of container and item. A row has either a refusal or a second line, and
  // the null one tells the loop which group of expectations holds.
  struct Case {
    const char* what;
    int box;
    int item;
    void (*setUp)(int box, int item);
    const char* refusal;  // nullptr: put in
    const char* second;   // the put-in's second line
  };
  // A lambda without captures converts to the plain function pointer the table stores, so rows
  // that need no preparation can share it.
  auto none = [](int, int) {};
  const Case cases[] = {
      {"the DISC case takes 700", 801, 700, none, nullptr, "DISCケースに入れた"},
      {"the DISC case takes a usable DISC", 801, 590, none, nullptr, "DISCケースに入れた"},
      {"the DISC case refuses kinds below 100", 801, 1, none, "DISCしか入れることはできない", nullptr},
      {"the tyre refuses food", 802, 600, none, "DISCしか入れることはできない", nullptr},
      {"the tyre refuses 750", 802, 750, none, "DISCしか入れることはできない", nullptr},
      {"the paper bag takes food", 803, 601, none, nullptr, "紙袋に入れた"},
      {"the paper bag refuses a DISC", 803, 100, none, "食べ物しか入れることはできない", nullptr},
      {"the comic bag refuses 888", 804, 888, none, "本しか入れることはできない", nullptr},
      {"the comic bag takes 889", 804, 889, none, nullptr, "マンガ袋に入れた"},
      {"no container into a container", 800, 801, none, "これを入れることはできない", nullptr},
      {"no free place", 817, 600, [](int b, int) { gItemState.inventory[b].containerFree = 0; }, "これ以上入れられない", nullptr},
      {"a worn cursed DISC", 800, 100,
       [](int, int i) {
         // For the curse to hold the item back it must also be worn: the role's mask has the bit
         // of the item's slot, here 1 << 2 = 4, and the role's kind agrees with the record.
         gItemState.inventory[i].curse = 1;
         gItemState.equippedAttackSlotMask = 1 << i;
         gItemState.equippedAttackKind = 100;
       },
       "呪われていて外せない！", nullptr},
      {"the paper, unknown", 800, 600, none, nullptr, "ヤバイものに入れた"},
      {"the paper, known", 800, 600, [](int, int) { gItemState.kindKnown[800] = 1; }, nullptr, "紙の中に入れた"},
      {"the singing corpse, unknown", 805, 600, none, nullptr, "ヤバイものに入れた"},
      {"the pram, known", 817, 600, [](int, int) { gItemState.kindKnown[817] = 1; }, nullptr, "乳母車に入れた"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The container gets slot 1, the item slot 2 and a 720 slot 3. The 720 shows that the bag
    // closes up after a put-in, since it must follow the container directly.
    const int box = Box(c.box, 5, 3);
    const int item = Item(c.item);
    Item(720);
    // Runs after the bag is filled because the preparations write to the slots just handed out,
    // for example setting containerFree to 0.
    c.setUp(box, item);
    KitScriptRand({});
    PutIn(item, box);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.putInSelect, 0);
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
    EXPECT_EQ(gItemState.putInFromUnderfoot, 0);
    // A refusal must cost nothing: the three items stay, record 1 stays empty, no turn passes and
    // the item menu is not asked to reopen.
    if (c.refusal != nullptr) {
      EXPECT_EQ(Line(0), c.refusal);
      EXPECT_EQ(gRunState.turnTaken, 0);
      EXPECT_EQ(gItemState.inventoryCount, 3);
      EXPECT_EQ(Inside(5, 1).kind, 0);
      EXPECT_EQ(gItemState.reopenItemMenu, 0);
      continue;
    }
    EXPECT_EQ(gRunState.turnTaken, 1);
    EXPECT_EQ(BagKinds(), (std::vector<int>{c.box, 720}));
    EXPECT_EQ(Inside(5, 1).kind, c.item);
    // A plain put-in moves one place from free to filled, so the sum stays: 0 filled and 3 free
    // become 1 and 2.
    EXPECT_EQ(gItemState.inventory[box].containerFill, 1);
    EXPECT_EQ(gItemState.inventory[box].containerFree, 2);
    EXPECT_EQ(Line(1), c.second);
    EXPECT_EQ(gItemState.reopenItemMenu, 1);
    // The container lies before the item, so its slot is unchanged when the item leaves.
    EXPECT_EQ(gItemState.reopenItemSlot, box);
    EXPECT_EQ(CheckBag(), "");
  }
}

TEST_F(Containers, ThePutInLineNamesTheItemAndTheBill) {
  gItemState.kindKnown[100] = 1;
  gItemState.kindKnown[801] = 1;
  // A known starred DISC worn in attack leaves its role as it goes in.
  const int disc = Item(100);
  gItemState.inventory[disc].star = 1;
  gItemState.inventory[disc].plus = 2;
  // Worn by hand: the mask bit for the slot, the kind and the bonus are separate globals, and the
  // put-in has to clear each of them.
  gItemState.equippedAttackSlotMask = 1 << disc;
  gItemState.equippedAttackKind = 100;
  // The DISC accounts for the whole bonus of 10, so once it is off the attack bonus must be 0.
  gItemState.attackBonus = gItemState.attackDiscBonus = 10;
  const int box = Box(801, 6, 4);
  KitScriptRand({});
  PutIn(disc, box);
  EXPECT_TRUE(DrawsUsedUp());
  // The star is shown before the name, while the plus of 2 is not in this line although the stored
  // record keeps it.
  EXPECT_EQ(Line(0), "☆" + Name(100) + "を");
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  EXPECT_EQ(gItemState.equippedAttackKind, 0);
  EXPECT_EQ(gItemState.attackBonus, 0);
  EXPECT_EQ(Inside(6, 1).plus, 2);
  // The container moved up a slot; the reopen follows it.
  EXPECT_EQ(gItemState.reopenItemSlot, 1);
  EXPECT_EQ(CheckBag(), "");

  // An unpaid item into an unpaid dangerous container adds 100.
  SetUp();
  const int food = Item(600);
  gItemState.inventory[food].unpaid = 1;
  const int corpse = Box(805, 7, 3);
  gItemState.inventory[corpse].unpaid = 1;
  KitScriptRand({});
  PutIn(food, corpse);
  EXPECT_TRUE(DrawsUsedUp());
  // Just the surcharge is billed. The food's own price is not, because it still exists and keeps
  // its unpaid mark inside the container.
  EXPECT_EQ(gMonsterState.shopBill, 100);
  EXPECT_EQ(Inside(7, 1).unpaid, 1);
  EXPECT_EQ(gSoundState.requestedTrack, 600);
}

TEST_F(Containers, TheItemUnderfootGoesInAndLeavesTheFloor) {
  const int box = Box(803, 8, 2);
  const int r = LayUnderfoot(603);
  KitScriptRand({});
  PutInUnderfoot(box);
  EXPECT_TRUE(DrawsUsedUp());
  // The floor record and the grid cell that points to it are separate, so both have to be cleared;
  // FloorItemAt gives 0 for a cell without an item.
  EXPECT_EQ(gFloorState.floorItems[r].kind, 0);
  EXPECT_EQ(FloorItemAt(gHeroState.heroX, gHeroState.heroY), 0);
  EXPECT_EQ(Inside(8, 1).kind, 603);
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gItemState.reopenItemSlot, box);
  EXPECT_EQ(gItemState.selFromFloor, 0);
}

// A container underfoot keeps its floor record's places in step with the
// work copy the put-in changed.
TEST_F(Containers, AContainerUnderfootTakesTheItem) {
  const int r = LayUnderfoot(800);
  // The index ties the floor record to block 9, so the contents stay in the block while the fill
  // and free counts travel with the record.
  gFloorState.floorItems[r].containerIndex = 9;
  gFloorState.floorItems[r].containerFree = 2;
  const int food = Item(600);
  // The floor record has to be complete before this call, because slot 0 receives a copy of it and
  // the put-in works on that copy.
  LoadItemUnderfootToWorkSlot();
  KitScriptRand({});
  PutIn(food, 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Inside(9, 1).kind, 600);
  EXPECT_EQ(gFloorState.floorItems[r].containerFill, 1);
  EXPECT_EQ(gFloorState.floorItems[r].containerFree, 1);
  EXPECT_EQ(gItemState.reopenItemSlot, 0);
  EXPECT_EQ(gItemState.inventoryCount, 0);
}

// A block holds records 1..20: a damaged fill never writes past it.
TEST_F(Containers, ADamagedFillIsRefusedAsFull) {
  // The next record is fill + 1, so these fills would write to records 21, 26 and 0, each outside
  // 1..20. Three places are free in every case, so the free count alone would let the item in and
  // the fill itself must be tested.
  for (int fill : {20, 25, -1}) {
    SCOPED_TRACE(fill);
    SetUp();
    const int box = Box(800, kLastContainerBlock, 3);
    gItemState.inventory[box].containerFill = fill;
    const int food = Item(600);
    KitScriptRand({});
    PutIn(food, box);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Line(0), "これ以上入れられない");
    // The refusal leaves the damaged count as it was instead of correcting it.
    EXPECT_EQ(gItemState.inventory[box].containerFill, fill);
    EXPECT_EQ(gItemState.inventory[box].containerFree, 3);
    EXPECT_EQ(gItemState.inventoryCount, 2);
  }
  // The splitter's copy past record 20 is left out.
  SetUp();
  const int splitter = Box(815, 5, 5);
  // With 19 filled the item itself still fits as record 20, but its copy would need record 21.
  gItemState.inventory[splitter].containerFill = 19;
  const int food = Item(600);
  PutIn(food, splitter);
  EXPECT_EQ(Inside(5, 20).kind, 600);
  EXPECT_EQ(gItemState.containers[6][0].kind, 0);
  EXPECT_EQ(gItemState.inventory[splitter].containerFill, 20);
  // Only one place is used up, 5 to 4, because the copy that was left out must not be counted.
  EXPECT_EQ(gItemState.inventory[splitter].containerFree, 4);
}

TEST_F(Containers, TheBoneStoresThenMergesWithEvolutions) {
  // First DISC stored, the second merged into it.
  const int bone = Box(807, 10, 4);
  ItemRecord& base = Carry(102);
  // The base holds one ability and has room for two more. The material brings 103, 107 and 102;
  // the 102 is already there and is skipped, so the other two fill the room exactly: count 1 + 2 =
  // 3, capacity 2 - 2 = 0. The pluses add up to 1 + 98 = 99.
  base.abilities[0] = 102;
  base.abilityCount = 1;
  base.freeCapacity = 2;
  base.plus = 1;
  ItemRecord& material = Carry(103);
  material.abilities[0] = 103;
  material.abilities[1] = 107;
  material.abilities[2] = 102;
  material.abilityCount = 3;
  material.plus = 98;
  material.curse = 1;
  material.unpaid = 1;
  // Priced before the put-ins: they close up the bag, after which this reference no longer names
  // the material's slot.
  const int32_t price = ShopPrice(material, false);
  KitScriptRand({});
  // Slot 2 is right for both calls. The base leaves it on the first, and the material moves up
  // from slot 3 into it for the second.
  PutIn(2, bone);
  EXPECT_EQ(gItemState.inventory[bone].containerFill, 1);
  EXPECT_EQ(gItemState.inventory[bone].containerFree, 3);
  PutIn(2, bone);
  EXPECT_TRUE(DrawsUsedUp());
  const ItemRecord& merged = Inside(10, 1);
  EXPECT_EQ(merged.kind, 102);
  EXPECT_EQ(merged.abilities[1], 103);
  EXPECT_EQ(merged.abilities[2], 107);
  EXPECT_EQ(merged.abilities[3], 0);
  EXPECT_EQ(merged.abilityCount, 3);
  EXPECT_EQ(merged.freeCapacity, 0);
  EXPECT_EQ(merged.plus, 99);
  EXPECT_EQ(merged.curse, 1);
  EXPECT_EQ(Inside(10, 2).kind, 0);
  // The fill is kept and one free place is lost; the material billed twice.
  EXPECT_EQ(gItemState.inventory[bone].containerFill, 1);
  EXPECT_EQ(gItemState.inventory[bone].containerFree, 2);
  EXPECT_EQ(gMonsterState.shopBill, 2 * price);

  // Each row stores the base first and then the material, and gives the kind and first ability of
  // record 1 afterwards. The two rows with base 114 differ only in ability 202, and without it the
  // DISC stays 114. When 100 becomes 398 its first ability stays 100, whereas the other evolved
  // kinds take their own number there.
  struct Evolution {
    int base;
    int material;
    std::vector<int> baseAbilities;
    int kind;
    int ownAbility;
  } evolutions[] = {
      {100, 111, {100}, 398, 100},
      {112, 204, {112}, 395, 395},
      {304, 114, {304}, 397, 397},
      {114, 120, {114, 107, 116, 201, 202}, 396, 396},
      {114, 120, {114, 107, 116, 201}, 114, 114},
      {120, 100, {120}, 120, 120},  // kind 100 never merges as material
  };
  for (const Evolution& e : evolutions) {
    // Shows both kinds in one number: base 100 with material 111 reads 100111.
    SCOPED_TRACE(e.base * 1000 + e.material);
    SetUp();
    const int box = Box(807, 11, 4);
    ItemRecord& b = Carry(e.base);
    for (size_t i = 0; i < e.baseAbilities.size(); ++i) b.abilities[i] = e.baseAbilities[i];
    b.abilityCount = static_cast<int32_t>(e.baseAbilities.size());
    Carry(e.material).abilities[0] = e.material;
    PutIn(2, box);
    PutIn(2, box);
    EXPECT_EQ(Inside(11, 1).kind, e.kind);
    EXPECT_EQ(Inside(11, 1).abilities[0], e.ownAbility);
    // An evolved kind becomes known at once, while a merge that leaves the kind alone does not
    // identify it.
    EXPECT_EQ(gItemState.kindKnown[e.kind], e.kind != e.base ? 1 : 0);
    // Material 100 is stored as a second DISC, which makes the fill 2; a merged material takes no
    // record of its own.
    EXPECT_EQ(gItemState.inventory[box].containerFill, e.material == 100 ? 2 : 1);
  }
}

TEST_F(Containers, TheSplitterCopiesWhileAPlaceIsLeft) {
  // With two places free the item takes one and the copy the other. With one free the item takes
  // it and no copy is made, so both cases end with no place left.
  for (int free : {2, 1}) {
    SCOPED_TRACE(free);
    SetUp();
    const int box = Box(815, 12, free);
    const int food = Item(602);
    PutIn(food, box);
    const bool copied = free == 2;
    EXPECT_EQ(Inside(12, 2).kind, copied ? 602 : 0);
    EXPECT_EQ(gItemState.inventory[box].containerFill, copied ? 2 : 1);
    EXPECT_EQ(gItemState.inventory[box].containerFree, 0);
  }
}

TEST_F(Containers, TheCorpseEatsAndKeepsOnePlaceFewer) {
  const int box = Box(806, 13, 3);
  const int food = Item(604);
  gItemState.inventory[food].unpaid = 1;
  // Read beforehand, since the record is gone from both bag and container once it is eaten.
  const int32_t price = ShopPrice(gItemState.inventory[food], false);
  PutIn(food, box);
  EXPECT_EQ(Inside(13, 1).kind, 0);
  EXPECT_EQ(gItemState.inventory[box].containerFill, 0);
  // The place the food took is not given back: 3 free become 2 while the fill returns to 0.
  EXPECT_EQ(gItemState.inventory[box].containerFree, 2);
  EXPECT_EQ(gMonsterState.shopBill, price);
}

TEST_F(Containers, TheEyeballAndTheLeftArmWorkOnWhatLiesInside) {
  // prepare changes the item while it is still in the bag; check then looks at record 1 of the
  // block, after the container has worked on it.
  struct Case {
    const char* what;
    int box;
    int kind;
    int area;
    void (*prepare)(ItemRecord& item);
    void (*check)(const ItemRecord& inside);
    int bill;
  } cases[] = {
      {"the eyeball identifies", 808, 120, 2, [](ItemRecord&) {},
       [](const ItemRecord& r) {
         EXPECT_EQ(r.identified, 1);
         EXPECT_EQ(gItemState.kindKnown[120], 1);
       },
       0},
      {"the left arm lifts curse and bomb", 809, 120, 2,
       [](ItemRecord& i) {
         // Both marks are set at once to show that one put-in lifts the two together. The next
         // row's curse of 2 is a stronger value that must survive.
         i.curse = 1;
         i.special = 2;
       },
       [](const ItemRecord& r) {
         EXPECT_EQ(r.curse, 0);
         EXPECT_EQ(r.special, 0);
       },
       0},
      {"the left arm keeps the dark aura", 809, 120, 2, [](ItemRecord& i) { i.curse = 2; },
       [](const ItemRecord& r) { EXPECT_EQ(r.curse, 2); }, 0},
      {"570 becomes 415", 809, 570, 2, [](ItemRecord& i) { i.unpaid = 1; },
       [](const ItemRecord& r) {
         EXPECT_EQ(r.kind, 415);
         EXPECT_EQ(r.count, 5);
         // The unpaid mark goes because the change is billed on the spot, 500 in this row; a mark
         // left on would charge the item again.
         EXPECT_EQ(r.unpaid, 0);
         EXPECT_EQ(gItemState.kindKnown[415], 1);
       },
       500},
      {"not in dungeon 5", 809, 570, 5, [](ItemRecord&) {}, [](const ItemRecord& r) { EXPECT_EQ(r.kind, 570); },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gHeroState.area = c.area;
    const int box = Box(c.box, 14, 3);
    const int item = Item(c.kind);
    c.prepare(gItemState.inventory[item]);
    KitScriptRand({});
    PutIn(item, box);
    EXPECT_TRUE(DrawsUsedUp());
    c.check(Inside(14, 1));
    EXPECT_EQ(gMonsterState.shopBill, c.bill);
  }
}

TEST_F(Containers, TheChangingBagMakesANewItemOfTheDrawnClass) {
  // The scripted roll decides the class and the generator then picks the kind, so a range is all
  // that can be checked. In area 2 a roll of 20 gives a kind in 100..399 and a roll of 5 one in
  // 600..699.
  struct Case {
    int area;
    int roll;
    int low, high;  // the new kind's range
  } cases[] = {{2, 20, 100, 399}, {2, 5, 600, 699}, {0, 90, 888, 1004}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    SetUp();
    gHeroState.area = c.area;
    const int box = Box(816, 15, 3);
    const int food = Item(600);
    gItemState.inventory[food].unpaid = 1;
    // The old item is replaced, so its price must be taken now to compare with the bill.
    const int32_t price = ShopPrice(gItemState.inventory[food], false);
    KitScriptRand({{c.roll, 99}}, KitAfterScript::kGenerator);
    PutIn(food, box);
    KitEndRandScript();
    const ItemRecord& made = Inside(15, 1);
    EXPECT_GE(made.kind, c.low);
    EXPECT_LE(made.kind, c.high);
    EXPECT_EQ(made.unpaid, 0);
    // The new item must leave no trace of how it was made: no floor position on the record, floor
    // record 0 empty and the hero's area as it was.
    EXPECT_EQ(made.x, 0);
    EXPECT_EQ(gMonsterState.shopBill, price);
    EXPECT_EQ(gFloorState.floorItems[0].kind, 0);
    EXPECT_EQ(gHeroState.area, c.area);
  }
}

// Gold put into the handbag (from underfoot) becomes a boon by the roll.
TEST_F(Containers, TheHandbagTurnsGoldIntoABoon) {
  // Gold heals a tenth of its amount in HP or fullness, and gives a hundredth in spirit or plus:
  // 300 turns 50 HP into 80 and spirit 5 into 8, and 400 adds 4 to a DISC. The roll picks the
  // boon, but hunger, full spirit or a sum of 600 can turn it into another.
  struct Case {
    const char* what;
    int gold;
    // The first draw picks the boon. A second one, present only when a DISC is strengthened, picks
    // the DISC: 0 the attack one, 2 the ability one.
    std::vector<KitDraw> draws;
    int hp, fullness, spirit;  // before
    int hpAfter, fullnessAfter, spiritAfter;
    int plus;  // the attack DISC's after
    const char* line;
  } cases[] = {
      {"HP", 300, {{10, 99}}, 50, 100, 8, 80, 100, 8, 0, "体力が 30回復した。"},
      {"HP full", 300, {{10, 99}}, 100, 100, 8, 100, 100, 8, 0, "体力は満タンだ。"},
      {"hungry instead", 300, {{10, 99}}, 60, 20, 8, 60, 50, 8, 0, "満腹度が 30回復した。"},
      {"fullness below half", 300, {{60, 99}}, 50, 40, 8, 50, 70, 8, 0, "満腹度が 30回復した。"},
      {"spirit", 300, {{85, 99}}, 50, 100, 5, 50, 100, 8, 0, "精神が 3回復した。"},
      {"spirit full", 300, {{85, 99}}, 50, 40, 8, 50, 70, 8, 0, "満腹度が 30回復した。"},
      {"400 strengthens the attack DISC", 400, {{98, 99}, {0, 2}}, 50, 100, 8, 50, 100, 8, 4, "装備DISCが強くなった！"},
      {"the ability DISC", 400, {{98, 99}, {2, 2}}, 50, 100, 8, 50, 100, 8, 0, "装備DISCが強くなった！"},
      {"600 heals instead", 600, {{98, 99}}, 30, 100, 8, 90, 100, 8, 0, "体力が 60回復した。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gHeroState.heroHp = c.hp;
    gHeroState.heroFullness = c.fullness;
    gHeroState.heroSpirit = c.spirit;
    // Three DISCs worn, then the handbag.
    for (int role = 1; role <= 3; ++role) {
      // Role, slot and kind run together: roles 1 to 3 wear kinds 101 to 103 from slots 1 to 3.
      // The calls below take no arguments, so slot, kind and mode must be set before them.
      Carry(100 + role);
      gItemState.selItemSlot = role;
      gItemState.selItemKind = 100 + role;
      gItemState.equipMode = role;
      SetEquipStateForMode();
      ToggleEquipOfSelectedSlot();
    }
    // Taken after the DISCs are on, so that the later difference is the boon's alone.
    const int attackBefore = gItemState.attackBonus;
    const int box = Box(810, 16, 3);
    const int r = LayUnderfoot(kGoldKind);
    // For gold the record's star field holds the amount.
    gFloorState.floorItems[r].star = c.gold;
    KitScriptRand(c.draws);
    PutInUnderfoot(box);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter);
    EXPECT_EQ(gHeroState.heroFullness, c.fullnessAfter);
    EXPECT_EQ(gHeroState.heroSpirit, c.spiritAfter);
    EXPECT_EQ(gItemState.inventory[1].plus, c.plus);
    // The plus must reach the worn totals as well as the record. When the ability DISC is chosen
    // c.plus is 0, which shows that the attack values are left alone.
    EXPECT_EQ(gItemState.attackBonus, attackBefore + c.plus);
    EXPECT_EQ(gItemState.attackDiscBonus, DiscBaseValuesOf(101).attack + c.plus);
    EXPECT_EQ(Line(0), c.line);
    // The gold is gone and its place with it.
    EXPECT_EQ(Inside(16, 1).kind, 0);
    EXPECT_EQ(gItemState.inventory[box].containerFill, 0);
    EXPECT_EQ(gItemState.inventory[box].containerFree, 2);
    EXPECT_EQ(gEffectState.auraFxStep, 0);
    EXPECT_EQ(gEffectState.overlaySelector, 0);
  }
}

// The container lies after the gold in the bag: found again after the gold
// left, the boon empties the right block.
TEST_F(Containers, TheHandbagIsFoundAgainAfterTheItemBeforeItLeaves) {
  const int gold = Item(kGoldKind);
  gItemState.inventory[gold].star = 300;
  Item(720);
  // The handbag starts in slot 3 and is in slot 2 once the gold has left slot 1. A slot remembered
  // from before would point past the end of the bag.
  const int box = Box(810, 17, 3);
  KitScriptRand({{10, 99}});
  PutIn(gold, box);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(BagKinds(), (std::vector<int>{720, 810}));
  EXPECT_EQ(gItemState.inventory[2].containerFill, 0);
  EXPECT_EQ(gItemState.inventory[2].containerFree, 2);
  // The 720 in the neighbouring slot must not have received the handbag's counts.
  EXPECT_EQ(gItemState.inventory[1].containerFill, 0);
  EXPECT_EQ(gItemState.reopenItemSlot, 2);
}

TEST_F(Containers, TheSaladAfterAPizzaSingsTheSong) {
  for (int before : {600, 606}) {
    SCOPED_TRACE(before);
    SetUp();
    const int box = Box(805, 18, 3, {before});
    const int salad = Item(631);
    // Cleared after the setup so that only sounds from this put-in are counted.
    Sounds().clear();
    PutIn(salad, box);
    // The record already inside decides: after 600 the salad sets the flag and plays the sound
    // seven times, after 606 it does neither.
    const bool sung = before == 600;
    EXPECT_EQ(gHubState.eventFlags[49], sung ? 1 : 0);
    EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), 173), sung ? 7 : 0);
  }
}

TEST_F(Containers, TakingOutAndTheFullBag) {
  const int box = Box(800, 19, 1, {600, 700});
  gItemState.selItemSlot = box;
  // The open container is named twice, by block for its records and by bag slot for its counts.
  // With selItemSource at 1, selItemSlot means a record of that block and no longer a bag slot.
  gItemState.openContainer = 19;
  gItemState.openContainerBagSlot = box;
  gItemState.selItemSource = 1;
  gItemState.selItemSlot = 1;
  TakeItemOutOfContainer();
  EXPECT_EQ(BagKinds(), (std::vector<int>{800, 600}));
  // Record 2 moves up to 1 when the first leaves, and the freed place is given back: 2 filled and
  // 1 free become 1 and 2.
  EXPECT_EQ(Inside(19, 1).kind, 700);
  EXPECT_EQ(gItemState.inventory[box].containerFill, 1);
  EXPECT_EQ(gItemState.inventory[box].containerFree, 2);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gItemState.reopenItemMenu, 1);
  EXPECT_EQ(gItemState.reopenItemSlot, box);
  EXPECT_EQ(Line(0), Name(600) + "を出した");

  // With twenty carried nothing moves and no turn passes.
  gRunState.turnTaken = 0;
  gItemState.reopenItemMenu = 0;
  // The container and the food taken out make two, so eighteen more fill the bag to twenty.
  CarryFood(18);
  gItemState.selItemSource = 1;
  gItemState.selItemSlot = 1;
  TakeItemOutOfContainer();
  EXPECT_EQ(Line(0), "持ち物がいっぱいで出せない");
  EXPECT_EQ(gItemState.inventoryCount, 20);
  EXPECT_EQ(Inside(19, 1).kind, 700);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gItemState.reopenItemMenu, 0);
  // A refused take-out also returns the selection to the bag; otherwise the next command would
  // read its slot as a container record.
  EXPECT_EQ(gItemState.selItemSource, 0);
}

// 置く on a record of the open container: it lands underfoot and leaves the
// container, whose later records close up.
TEST_F(Containers, PuttingDownWhatLiesInside) {
  const int box = Box(800, 19, 1, {600, 700});
  gItemState.openContainer = 19;
  gItemState.openContainerBagSlot = box;
  gItemState.selItemSource = 1;
  gItemState.selItemSlot = 1;
  KitScriptRand({});
  PutDownContainedItem();
  EXPECT_TRUE(DrawsUsedUp());
  const int r = FloorItemAt(gHeroState.heroX, gHeroState.heroY);
  // An ASSERT, because r indexes the floor records below and 0 would mean that nothing was laid
  // down.
  ASSERT_NE(r, 0);
  EXPECT_EQ(gFloorState.floorItems[r].kind, 600);
  EXPECT_EQ(Inside(19, 1).kind, 700);
  EXPECT_EQ(Inside(19, 2).kind, 0);
  EXPECT_EQ(gItemState.inventory[box].containerFill, 1);
  EXPECT_EQ(gItemState.inventory[box].containerFree, 2);
  EXPECT_EQ(BagKinds(), std::vector<int>{800});
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(Containers, TheBagFullRefusal) {
  // Every mark is raised first, so the zero sums below show that each one was really cleared.
  gItemState.underfootCommand = 1;
  gItemState.selFromFloor = 1;
  gItemState.putInFromUnderfoot = 1;
  gMenuState.inventoryWindowOpen = 1;
  gItemState.itemCommandStage = 1;
  ShowBagFullMessage();
  EXPECT_EQ(Line(0), "荷物がいっぱいで持ちきれない");
  EXPECT_EQ(gItemState.underfootCommand + gItemState.selFromFloor + gItemState.putInFromUnderfoot, 0);
  EXPECT_EQ(gMenuState.inventoryWindowOpen + gItemState.itemCommandStage, 0);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(Containers, ResearchAddsAPlaceUpToTen) {
  // The DISC case's story part is 4.
  struct Case {
    const char* what;
    int part;
    int area;
    bool known;
    int fill, free;
    const char* line;  // the last line
    int freeAfter;
    bool bookUsed;
  } cases[] = {
      {"a place more", 4, 2, true, 3, 2, "容量が増えた！", 3, true},
      {"at the limit", 4, 2, true, 6, 4, "容量は限界のようだ", 4, true},
      {"another part", 5, 2, true, 3, 2, "この単行本ではできなかった…", 2, true},
      {"unknown kind", 4, 2, false, 3, 2, "何かわからないので研究できない", 2, false},
      {"unknown kind in the hub", 4, 0, false, 3, 2, "容量が増えた！", 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gHeroState.area = c.area;
    gItemState.kindKnown[801] = c.known ? 1 : 0;
    const int book = Item(912);
    std::vector<int> contents(c.fill, 700);
    const int box = Box(801, 20, c.free, contents);
    // Two slots are in play: itemActionSlot is the book that opened the choice, chosenItemSlot the
    // container picked for it. In this command itemMenuMode carries the book's part.
    gItemState.itemActionSlot = book;
    gItemState.researchBookKind = 912;
    gItemState.itemMenuMode = c.part;
    gItemState.chosenItemSlot = box;
    gItemState.selItemSlot = box;
    gItemState.selItemSource = 0;
    gMenuState.inventoryWindowOpen = 0;
    KitScriptRand({});
    const int result = ResearchContainerWithBook();
    EXPECT_TRUE(DrawsUsedUp());
    // 0 means the book was used up, 1 that the research was refused before that.
    EXPECT_EQ(result, c.bookUsed ? 0 : 1);
    // The outcome can stand on either line, depending on how much text comes before it, so both
    // are accepted.
    EXPECT_TRUE(Line(4) == c.line || Line(0) == c.line) << Line(0) << " / " << Line(4);
    EXPECT_EQ(BagKinds(), c.bookUsed ? (std::vector<int>{801}) : (std::vector<int>{912, 801}));
    // The book lay in slot 1, so using it up moves the container from 2 to 1, and chosenItemSlot
    // has to follow.
    const int boxNow = c.bookUsed ? 1 : 2;
    EXPECT_EQ(gItemState.inventory[boxNow].containerFree, c.freeAfter);
    EXPECT_EQ(gRunState.turnTaken, c.bookUsed ? 1 : 0);
    // The window was closed before the call, so a 1 here means that the refusal opened the list
    // again for another choice.
    EXPECT_EQ(gMenuState.inventoryWindowOpen, c.bookUsed ? 0 : 1);
    if (c.bookUsed) {
      EXPECT_EQ(gItemState.chosenItemSlot, 1);
    }
    EXPECT_EQ(gRenderState.holdUpPose, 0);
  }
}

// ---- Through the windows.

TEST_F(Containers, PutInAndTakeOutThroughTheWindows) {
  gItemState.kindKnown[800] = 1;
  gItemState.kindKnown[600] = 1;
  const int box = Box(800, 21, 3);
  Item(600);
  // The container's command window: 見る, 入れる, ...; 入れる, then the food.
  OpenBagList(1, box);
  gItemState.selItemKind = 800;
  Play({kConfirm, kDown, kConfirm, kDown, kConfirm}, RunItemListMenu);
  EXPECT_EQ(Inside(21, 1).kind, 600);
  EXPECT_EQ(Line(0), Name(600) + "を");
  EXPECT_EQ(Line(1), "紙の中に入れた");
  EXPECT_EQ(gItemState.reopenItemMenu, 1);
  EXPECT_EQ(gRunState.turnTaken, 1);

  // 見る lists the contents; the food's 出す takes it back out.
  gItemState.reopenItemMenu = 0;
  gRunState.turnTaken = 0;
  OpenBagList(1, 1);
  gItemState.selItemKind = 800;
  // The keys open the container's commands, choose 見る, choose the food, then go down two to 出す and
  // confirm.
  Play({kConfirm, kConfirm, kConfirm, kDown, kDown, kConfirm}, RunItemListMenu);
  EXPECT_EQ(BagKinds(), (std::vector<int>{800, 600}));
  EXPECT_EQ(Inside(21, 1).kind, 0);
  EXPECT_EQ(Line(0), Name(600) + "を出した");
  EXPECT_EQ(gRunState.turnTaken, 1);
  // The food returns to the end of the bag, so the container keeps slot 1 and the reopen points to
  // it.
  EXPECT_EQ(gItemState.reopenItemSlot, 1);
  EXPECT_EQ(gItemState.contentsWindowHeight, 3 * 20 + 67);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
}

}  // namespace
}  // namespace item_screen_test
