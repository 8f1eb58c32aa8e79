// The DISC workshop on the fight arena: the refusals of the three steps in
// their order (nothing changed, paid or billed, the list left open), the
// merge of a synthesis with its evolutions, where the synthesis DISC leaves
// from, the erase screen with its cursor and the erase, feeding the eating
// DISC, and the growth of the worn DISCs.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "discs/disc_activation.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "discs/workshop.h"
#include "effects/effect_rows_last.h"
#include "effects/effects_state.h"
#include "items/bag.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "menus/menus_state.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"
#include "support/fight_world.h"

namespace {

using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::Logged;

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }
long long Price(int kind) { return ItemKindAt(kind).price; }

bool SameRecord(const ItemRecord& a, const ItemRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Workshop : public fight_test::Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    fight_test::ClearItemPlaces();
    gSelItemSlot = gSelItemSource = 0;
    gSelFromFloor = 0;
    gOpenContainer = gOpenContainerBagSlot = gSavedOpenContainerBagSlot = 0;
    gSynthesisStage = 0;
    gSynthesisDiscSlot = gSynthesisDiscInContainer = gSynthesisBaseSlot = 0;
    gFeedDiscSelect = gEraseTargetSelect = 0;
    gWorkshopDiscSlot = 0;
    gWorkshopDiscSource = 0;
    gAbilityEraseMenuOpen = 0;
    gInventoryWindowOpen = 0;
    gDiscVanished = 0;
  }

  // A DISC (or any item) in the next bag slot: its own kind as the first
  // stored ability, then `more`; `free` free places.
  static int Carry(int kind, std::vector<int> more = {}, int free = 2, int plus = 1) {
    const int slot = ++gInventoryCount;
    ItemRecord& r = gInventory[slot];
    r = ItemRecord{};
    r.kind = kind;
    r.count = 1;
    r.plus = plus;
    r.identified = 1;
    r.freeCapacity = free;
    if (kind >= 100 && kind <= 399) {
      r.abilities[0] = kind;
      for (size_t i = 0; i < more.size(); ++i) r.abilities[i + 1] = more[i];
      r.abilityCount = 1 + static_cast<int>(more.size());
    }
    return slot;
  }
  static void WearAsAttack(int slot) {
    gEquippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(slot));
    gEquippedAttackKind = gInventory[slot].kind;
  }
  static std::vector<int> BagKinds() {
    std::vector<int> kinds;
    for (int s = 1; s <= gInventoryCount; ++s) kinds.push_back(gInventory[s].kind);
    return kinds;
  }
  static std::vector<int> Abilities(const ItemRecord& r) { return {r.abilities, r.abilities + 10}; }
  // A refusal: the chosen bag slot and the two lines posted.
  struct Refusal {
    int slot;
    std::string line0, line1;
  };
  // Each refusal in its turn: `step` runs on the chosen slot (with checks of
  // its own), the lines are posted and the list is open again; no bag record
  // changed and no turn was taken.
  template <typename Step>
  void ExpectRefusals(const std::vector<Refusal>& refusals, Step step) {
    const std::vector<ItemRecord> before(gInventory, gInventory + kBagCapacity + 1);
    for (const Refusal& r : refusals) {
      SCOPED_TRACE(r.slot);
      gSelItemSource = 0;
      gSelItemSlot = r.slot;
      gInventoryWindowOpen = 0;
      step();
      EXPECT_EQ(Line(0), r.line0);
      EXPECT_EQ(Line(1), r.line1);
      EXPECT_EQ(gInventoryWindowOpen, 1);
    }
    for (int s = 0; s <= kBagCapacity; ++s) EXPECT_TRUE(SameRecord(before[static_cast<size_t>(s)], gInventory[s])) << s;
    EXPECT_EQ(gTurnTaken, 0);
  }
  // The synthesis opened by the DISC in bag slot `disc`, the base chosen (as
  // SelectSynthesisBase leaves it).
  static void ChooseBase(int disc, int base) {
    gSynthesisDiscSlot = disc;
    gSynthesisBaseSlot = base;
    std::strcpy(gSynthesisBaseName, Name(gInventory[base].kind).c_str());
    gSynthesisStage = 2;
  }
  static int Synthesize(int material) {
    gSelItemSource = 0;
    gSelItemSlot = material;
    return SynthesizeDiscs();
  }
};

TEST_F(Workshop, TheBaseIsRefusedInOrderAndNothingChanges) {
  const int synth = Carry(106);
  const int worn = Carry(108);  // base-only, but reported as worn first
  const int food = Carry(600);
  const int disc = Carry(120);
  WearAsAttack(worn);
  ExpectRefusals(
      {
          {worn, "装備しているDISCは", "はずさないと合成できません。"},
          {synth, "そのDISCは合成するために使用中です", ""},
          {food, "それを合成することはできません。", ""},
      },
      [&] {
        gSynthesisStage = 1;
        gSynthesisDiscSlot = synth;
        SelectSynthesisBase();
        EXPECT_EQ(gSynthesisStage, 1);
        EXPECT_GE(FramesPresented(), 4);
      });
  // An equipment DISC becomes the base and the list asks for the material.
  gSelItemSlot = disc;
  SelectSynthesisBase();
  EXPECT_EQ(gSynthesisStage, 2);
  EXPECT_EQ(gSynthesisBaseSlot, disc);
  EXPECT_EQ(std::string(gSynthesisBaseName), Name(120));
  EXPECT_EQ(Line(0), "合成させるアイテムを選んでください");
  EXPECT_EQ(gSelItemSlot, 1);
  EXPECT_EQ(gListCursorY, kListFirstRowY);
  EXPECT_EQ(gInventoryWindowOpen, 1);
}

TEST_F(Workshop, TheMaterialIsRefusedInOrderAndNothingIsPaid) {
  const int synth = Carry(106);
  const int base = Carry(120);
  const int worn = Carry(108);
  const int food = Carry(600);
  const int baseOnly = Carry(113);
  gInventory[food].unpaid = 1;
  WearAsAttack(worn);
  ExpectRefusals(
      {
          {worn, "装備しているDISCは", "はずさないと合成できません。"},
          {synth, "そのDISCは合成するために使用中です", ""},
          {base, "それはベースに選んだアイテムです。", ""},
          {food, "それを合成することはできません。", ""},
          {baseOnly, "そのDISCはベースにしかできません", ""},
      },
      [&] {
        ChooseBase(synth, base);
        EXPECT_EQ(SynthesizeDiscs(), 1);
        EXPECT_EQ(gSynthesisStage, 2);
      });
  EXPECT_EQ(gInventoryCount, 5);
  EXPECT_EQ(gShopBill, 0);
}

TEST_F(Workshop, TheMergeAddsAbilitiesPlusAndCurse) {
  // The stored abilities beyond the DISC's own, 0 for none (a fixed array:
  // a vector member in this table trips a false uninitialised warning).
  struct Side {
    int kind;
    std::array<int, 2> more;
    int free, plus, curse;
    std::vector<int> More() const {
      std::vector<int> v;
      for (int a : more)
        if (a != 0) v.push_back(a);
      return v;
    }
  };
  struct Case {
    const char* name;
    Side base, material;
    int kind;
    std::vector<int> abilities;
    int free, plus, curse;
  };
  const Case cases[] = {
      {"one free place, three new abilities", {120, {}, 1, 1, 0}, {130, {131, 133}, 0, 1, 0}, 120, {120, 130}, 0, 2, 0},
      {"all duplicates", {120, {130}, 3, 2, 0}, {130, {120}, 0, 3, 0}, 120, {120, 130}, 3, 5, 0},
      {"plus 60 and 50", {120, {}, 0, 60, 0}, {130, {}, 0, 50, 0}, 120, {120}, 0, 99, 0},
      {"a curse and the dark aura", {120, {}, 0, 1, 1}, {130, {}, 0, 1, 2}, 120, {120}, 0, 2, 2},
      {"100 with 111", {100, {}, 2, 0, 0}, {111, {}, 0, 0, 0}, 398, {100, 111}, 1, 0, 0},
      {"112 with 204", {112, {}, 2, 0, 0}, {204, {}, 0, 0, 0}, 395, {395, 204}, 1, 0, 0},
      {"304 with 114", {304, {}, 2, 0, 0}, {114, {}, 0, 0, 0}, 397, {397, 114}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gInventoryCount = 0;
    std::memset(gInventory, 0, sizeof gInventory);
    std::memset(gKindKnown, 0, sizeof gKindKnown);
    std::memset(gMessageLog, 0, sizeof gMessageLog);
    gTurnTaken = 0;
    const int synth = Carry(106);
    const int base = Carry(c.base.kind, c.base.More(), c.base.free, c.base.plus);
    gInventory[base].curse = c.base.curse;
    gInventory[base].identified = 0;
    const int material = Carry(c.material.kind, c.material.More(), c.material.free, c.material.plus);
    gInventory[material].curse = c.material.curse;
    ChooseBase(synth, base);
    EXPECT_EQ(Synthesize(material), 0);
    ASSERT_EQ(BagKinds(), std::vector<int>{c.kind});
    const ItemRecord& r = gInventory[1];
    std::vector<int> want = c.abilities;
    want.resize(10);
    EXPECT_EQ(Abilities(r), want);
    EXPECT_EQ(r.abilityCount, static_cast<int>(c.abilities.size()));
    EXPECT_EQ(r.freeCapacity, c.free);
    EXPECT_EQ(r.plus, c.plus);
    EXPECT_EQ(r.curse, c.curse);
    EXPECT_EQ(r.identified, 1);
    EXPECT_EQ(gKindKnown[c.kind], c.kind != c.base.kind ? 1 : 0);
    EXPECT_TRUE(Logged(Name(c.base.kind) + "と"));
    EXPECT_TRUE(Logged(Name(c.material.kind) + "を合成した"));
    EXPECT_EQ(Logged("なんと！　" + Name(c.base.kind) + "のDISCは"), c.kind != c.base.kind);
    EXPECT_TRUE(Logged("スタンドパワーを失い 消滅した。"));
    EXPECT_EQ(gSynthesisStage, 0);
    EXPECT_EQ(gHeroFacing, 2);
    EXPECT_EQ(gTurnTaken, 1);
  }
}

TEST_F(Workshop, TheSynthesisGlowsSixtyFramesAndAStarBaseNamesItsEvolution) {
  const int synth = Carry(106);
  const int base = Carry(100);
  gInventory[base].star = 1;
  const int material = Carry(111);
  std::vector<int> steps;
  const int hook = KitAddPresentHook([&] {
    if (gSynthesisFxStep != 0) steps.push_back(gSynthesisFxStep * 10 + gOverlaySelector);
  });
  ChooseBase(synth, base);
  Synthesize(material);
  KitRemovePresentHook(hook);
  ASSERT_EQ(steps.size(), 60u);
  for (int v = 1; v <= 60; ++v) EXPECT_EQ(steps[static_cast<size_t>(v - 1)], v * 10 + 1);
  EXPECT_EQ(gSynthesisFxStep, 0);
  EXPECT_EQ(gOverlaySelector, 0);
  // The line is cut at the window's 39 bytes.
  const std::string head = "なんと！　☆" + Name(100);
  bool named = false;
  for (int i = 1; i <= kMessageLogEntries; ++i) named |= std::string(gMessageLog[i]).rfind(head, 0) == 0;
  EXPECT_TRUE(named);
  EXPECT_TRUE(Logged("☆" + Name(398) + "のDISCになった！"));
}

TEST_F(Workshop, TheSynthesisDiscLeavesFromWhereItLay) {
  // Below the material: its slot stays; above it: one lower. Unpaid goods
  // are billed at their shop price.
  {
    const int synth = Carry(106);
    const int base = Carry(120);
    const int material = Carry(130, {131}, 0, 2);
    Carry(600);
    gInventory[material].unpaid = 1;
    ChooseBase(synth, base);
    Synthesize(material);
    EXPECT_EQ(BagKinds(), (std::vector<int>{120, 600}));
    EXPECT_EQ(gShopBill, Price(130) + 50 * (1 + 2) + 500 * 2);
    EXPECT_EQ(gShopBillChanged, 1);
  }
  {
    gInventoryCount = 0;
    gShopBill = 0;
    const int base = Carry(120);
    const int material = Carry(130);
    Carry(600);
    const int synth = Carry(106, {}, 2, 0);
    gInventory[synth].unpaid = 1;
    WearAsAttack(synth);
    ChooseBase(synth, base);
    Synthesize(material);
    EXPECT_EQ(BagKinds(), (std::vector<int>{120, 600}));
    EXPECT_EQ(gShopBill, Price(106) + 50 * 1);
    EXPECT_EQ(gEquippedAttackKind, 0);
    EXPECT_EQ(gEquippedAttackSlotMask, 0);
  }
}

TEST_F(Workshop, ASynthesisDiscInAContainerOrUnderfootLeavesFromThere) {
  // In a container at bag slot 3 above the material (slot 2): the saved slot
  // follows the bag, the container loses its record.
  const int base = Carry(120);
  const int material = Carry(130);
  const int box = Carry(800);
  gInventory[box].containerIndex = 5;
  gInventory[box].containerFill = 2;
  gInventory[box].containerFree = 3;
  gContainerInUse[5] = 1;
  gContainers[5][1] = ItemRecord{};
  gContainers[5][1].kind = 106;
  gContainers[5][2] = ItemRecord{};
  gContainers[5][2].kind = 600;
  gSavedOpenContainerBagSlot = box;
  gOpenContainer = 0;  // the list has moved on
  gSynthesisDiscInContainer = 1;
  ChooseBase(1, base);
  Synthesize(material);
  EXPECT_EQ(BagKinds(), (std::vector<int>{120, 800}));
  EXPECT_EQ(gSavedOpenContainerBagSlot, 2);
  EXPECT_EQ(gContainers[5][1].kind, 600);
  EXPECT_EQ(gContainers[5][2].kind, 0);
  EXPECT_EQ(gInventory[2].containerFill, 1);
  EXPECT_EQ(gSynthesisDiscInContainer, 0);

  // Underfoot: the floor record and its cell are emptied.
  gInventoryCount = 0;
  const int base2 = Carry(120);
  const int material2 = Carry(130);
  gFloorItems[9] = ItemRecord{};
  gFloorItems[9].kind = 106;
  gFloorItems[9].x = gHeroX;
  gFloorItems[9].y = gHeroY;
  gFloorItemGrid[GridIndex(gHeroX, gHeroY)] = 9;
  gSelFromFloor = 1;
  ChooseBase(0, base2);
  Synthesize(material2);
  EXPECT_EQ(BagKinds(), std::vector<int>{120});
  EXPECT_EQ(gFloorItems[9].kind, 0);
  EXPECT_EQ(gFloorItemGrid[GridIndex(gHeroX, gHeroY)], 0);
  EXPECT_EQ(gSelFromFloor, 0);
}

TEST_F(Workshop, TheEraseChoiceIsRefusedInOrder) {
  const int eraser = Carry(319, {350}, 0, 1);
  const int food = Carry(600);
  const int single = Carry(120);
  const int worn = Carry(130, {131});
  const int star = Carry(133, {131});
  gInventory[star].star = 1;
  WearAsAttack(worn);
  gWorkshopDiscSlot = eraser;
  gWorkshopDiscSource = 0;
  ExpectRefusals(
      {
          {food, "それは装備用DISCではありません", ""},
          {single, "それに合成された能力はありません。", ""},
          {worn, "装備しているDISCは", "はずさないと能力を消せません。"},
          {eraser, "それは現在使用中のDISCです。", ""},
          {star, "このDISCの能力は、特別なパワーで", "守られているようだ。"},
      },
      [] {
        gEraseTargetSelect = 1;
        EXPECT_EQ(SelectAbilityToErase(), 1);
        EXPECT_EQ(gEraseTargetSelect, 1);
        EXPECT_EQ(gAbilityEraseMenuOpen, 0);
      });
}

TEST_F(Workshop, ErasingTheSecondOfThreeAbilitiesClosesTheGapAndPaysTheEraser) {
  const int eraser = Carry(319, {}, 0, 1);
  const int disc = Carry(120, {130, 131}, 2);
  gWorkshopDiscSlot = eraser;
  gEraseTargetSelect = 1;
  gSelItemSlot = disc;
  // The first confirm press erases position 2 (the second ability).
  EXPECT_EQ(SelectAbilityToErase(), 0);
  const ItemRecord& r = gInventory[disc];
  EXPECT_EQ(Abilities(r), (std::vector<int>{120, 131, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.abilityCount, 2);
  EXPECT_EQ(r.freeCapacity, 3);
  EXPECT_EQ(gInventory[eraser].plus, 0);
  EXPECT_EQ(gAbilityEraseMenuOpen, 0);
  EXPECT_EQ(Line(0), Name(120) + "の");
  EXPECT_EQ(Line(1), "能力を１つ消去した。");
  EXPECT_EQ(gTurnTaken, 1);
  // The next command window is the chosen item's own, not the erased DISC's.
  const int food = Carry(600);
  gSelItemSlot = food;
  gSelItemKind = 600;
  gSelItemSource = 0;
  BuildDescriptionCommandList();
  EXPECT_EQ(gSelItemKind, 600);
  EXPECT_EQ(gItemCommandClass, ItemCommandClassOf(600));
}

TEST_F(Workshop, TheEraseCursorWrapsAndCancelGoesBackToTheChoice) {
  const int eraser = Carry(319, {}, 0, 1);
  const int disc = Carry(120, {130, 131}, 2);
  gWorkshopDiscSlot = eraser;
  auto press = [](int key) {
    return std::vector<KitScriptedFrame>{{{key}, 0}, {{}, 0}, {{}, 0}, {{}, 0}};
  };
  // Down (3), down (wraps to 2), up (wraps to 3), confirm: C goes.
  std::vector<KitScriptedFrame> keys;
  for (int key : {kKeyDown, kKeyDown, kKeyUp, kKeyZ})
    for (const KitScriptedFrame& f : press(key)) keys.push_back(f);
  KitHeadlessSetScript(keys);
  gSelItemSlot = disc;
  EXPECT_EQ(SelectAbilityToErase(), 0);
  EXPECT_EQ(Abilities(gInventory[disc]), (std::vector<int>{120, 130, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(gEraseCursorY, 117 + 20 * 3);

  // Cancel: nothing erased or paid, the list open again for the choice.
  gTurnTaken = 0;
  const int disc2 = Carry(133, {130, 131}, 2);
  KitHeadlessSetScript(press(kKeyX));
  gSelItemSlot = disc2;
  EXPECT_EQ(SelectAbilityToErase(), 1);
  EXPECT_EQ(gInventory[disc2].abilityCount, 3);
  EXPECT_EQ(gEraseTargetSelect, 1);
  EXPECT_EQ(gAbilityEraseMenuOpen, 0);
  EXPECT_EQ(gInventoryWindowOpen, 1);
  EXPECT_EQ(gSelItemSlot, 1);
  EXPECT_EQ(gTurnTaken, 0);
}

TEST_F(Workshop, TheEraserInAContainerIsPaidThere) {
  const int box = Carry(800);
  const int disc = Carry(120, {130}, 2);
  gInventory[box].containerIndex = 5;
  gInventory[box].containerFill = 1;
  gContainerInUse[5] = 1;
  gContainers[5][1] = ItemRecord{};
  gContainers[5][1].kind = 319;
  gContainers[5][1].plus = 2;
  gContainers[5][1].identified = 1;
  gWorkshopDiscSource = 1;
  gWorkshopDiscSlot = 1;
  gSavedOpenContainerBagSlot = box;
  gOpenContainer = 0;  // the list has moved on
  gOpenContainerBagSlot = 0;
  gSelItemSlot = disc;
  EXPECT_EQ(SelectAbilityToErase(), 0);
  EXPECT_EQ(gInventory[disc].abilityCount, 1);
  EXPECT_EQ(gContainers[5][1].plus, 1);
  EXPECT_EQ(gSelItemSource, 0);
  // With the container no longer at its bag slot, nothing is paid: least of
  // all the bag item of the same number.
  gInventory[disc].abilities[1] = 130;
  gInventory[disc].abilityCount = 2;
  gInventory[box].containerIndex = 0;
  gInventory[1].plus = 3;
  gInventory[1].identified = 1;
  gSelItemSlot = disc;
  EXPECT_EQ(SelectAbilityToErase(), 0);
  EXPECT_EQ(gInventory[disc].abilityCount, 1);
  EXPECT_EQ(gInventory[1].plus, 3);
  EXPECT_EQ(gContainers[5][1].plus, 1);
}

TEST_F(Workshop, TheEatingDiscEatsOnlyItsFoods) {
  EXPECT_EQ(EatingDiscCharges(631), 3);
  EXPECT_EQ(EatingDiscCharges(630), 4);
  EXPECT_EQ(EatingDiscCharges(637), 6);
  EXPECT_EQ(EatingDiscCharges(604), 8);
  EXPECT_EQ(EatingDiscCharges(603), 0);
  const int food = Carry(603);
  const int eater = Carry(403, {}, 0, 0);
  gInventory[eater].count = 10;
  gWorkshopDiscSlot = eater;
  gFeedDiscSelect = 1;
  gSelItemSlot = food;
  EXPECT_EQ(FeedFoodToEatingDisc(), 1);
  EXPECT_EQ(Line(0), "「コンナモン食エネーヨッ！」");
  EXPECT_EQ(gFeedDiscSelect, 1);
  EXPECT_EQ(BagKinds(), (std::vector<int>{603, 403}));
  EXPECT_EQ(gInventory[eater].count, 10);
  EXPECT_EQ(gInventoryWindowOpen, 1);
  EXPECT_EQ(gTurnTaken, 0);
}

TEST_F(Workshop, FeedingFillsTheEatingDiscUpTo99) {
  // The eating DISC above the food moves down with the bag.
  const int food = Carry(604);
  gInventory[food].unpaid = 1;
  const int eater = Carry(403, {}, 0, 0);
  gInventory[eater].count = 97;
  gWorkshopDiscSlot = eater;
  gFeedDiscSelect = 1;
  std::vector<int> steps;
  const int hook = KitAddPresentHook([&] {
    if (gEatFxStep != 0) steps.push_back(gEatFxStep);
  });
  gSelItemSlot = food;
  EXPECT_EQ(FeedFoodToEatingDisc(), 0);
  KitRemovePresentHook(hook);
  EXPECT_EQ(BagKinds(), std::vector<int>{403});
  EXPECT_EQ(gWorkshopDiscSlot, 1);
  EXPECT_EQ(gInventory[1].count, 99);
  EXPECT_EQ(gFeedDiscSelect, 0);
  EXPECT_EQ(gEatFxFoodKind, 604);
  EXPECT_EQ(steps.size(), 30u);
  EXPECT_EQ(steps.back(), 15);
  EXPECT_EQ(gHeroReactPose, 0);
  EXPECT_EQ(Line(3), "エネルギーが満タンになった！");
  EXPECT_TRUE(Logged("アギャギャ――――！"));
  EXPECT_EQ(gShopBill, Price(604) + 50 * (1 + 1));
  EXPECT_EQ(gTurnTaken, 1);

  // Below the full mark the gain is named.
  gTurnTaken = 0;
  gInventory[1].count = 10;
  const int pizza = Carry(600);
  gFeedDiscSelect = 1;
  gSelItemSlot = pizza;
  FeedFoodToEatingDisc();
  EXPECT_EQ(gInventory[1].count, 14);
  EXPECT_EQ(Line(3), "エネルギーが 4増えた！");
}

TEST_F(Workshop, TheWornDiscsGainAPlaceWhileTheyHaveRoom) {
  auto lines = [] { return std::string(gUseResultLine1); };
  IncreaseDiscCapacity();
  EXPECT_EQ(lines(), "スタンドを身につけていなかった…");
  // Only a full attack DISC: nothing grows.
  const int attack = Carry(120, {130}, 6);
  WearAsAttack(attack);
  IncreaseDiscCapacity();
  EXPECT_EQ(lines(), "これ以上空き容量を増やせなかった");
  EXPECT_EQ(gInventory[attack].freeCapacity, 6);
  // A defence DISC with room grows; kind 136 never does.
  const int defence = Carry(201, {}, 2);
  gEquippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(defence));
  gEquippedDefenceKind = 201;
  const int ability = Carry(136, {}, 0);
  gEquippedAbilitySlotMask = static_cast<int32_t>(BagSlotBit(ability));
  gEquippedAbilityKind = 136;
  IncreaseDiscCapacity();
  EXPECT_EQ(lines(), "装備中のDISCの空き容量が増えた！");
  EXPECT_EQ(gInventory[defence].freeCapacity, 3);
  EXPECT_EQ(gInventory[ability].freeCapacity, 0);
}

TEST_F(Workshop, ARandomEffectGoesIntoOneWornDisc) {
  EXPECT_EQ(AddRandomEffectToEquippedDisc(), 0);  // nothing worn: no draw
  const int attack = Carry(120, {}, 2);
  WearAsAttack(attack);
  // One worn DISC: no pick; r 15 gives 372.
  KitScriptRand({{15, 15}});
  EXPECT_EQ(AddRandomEffectToEquippedDisc(), attack);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventory[attack].abilities[1], 372);
  EXPECT_EQ(gInventory[attack].abilityCount, 2);
  EXPECT_EQ(gInventory[attack].freeCapacity, 1);
  // Two worn: the pick, then the effect; a duplicate adds nothing.
  const int defence = Carry(201, {353}, 1);
  gEquippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(defence));
  gEquippedDefenceKind = 201;
  KitScriptRand({{1, 1}, {3, 15}});
  EXPECT_EQ(AddRandomEffectToEquippedDisc(), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventory[defence].abilityCount, 2);
  EXPECT_EQ(gInventory[defence].freeCapacity, 1);
  KitScriptRand({{1, 1}, {4, 15}});
  EXPECT_EQ(AddRandomEffectToEquippedDisc(), defence);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventory[defence].abilities[2], 354);
  // A DISC with no free place: the pick only.
  KitScriptRand({{1, 1}});
  EXPECT_EQ(AddRandomEffectToEquippedDisc(), 0);
  EXPECT_TRUE(DrawsUsedUp());
}

}  // namespace
