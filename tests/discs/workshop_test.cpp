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
#include "stage/effects_state.h"
#include "items/bag.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"
#include "support/fight_world.h"

namespace {

using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::Logged;

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }
// The price is read from the catalogue at run time, so the bill checks below fix only what is
// added to it, not the catalogue's own figures.
long long Price(int kind) { return ItemKindAt(kind).price; }

// Compares the raw bytes, so a change in a field that no test names still counts as a difference.
bool SameRecord(const ItemRecord& a, const ItemRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Fixture on the fight arena. The item, DISC and menu state lives in globals, so each test builds
// its bag with Carry, sets the selection by hand and then calls the workshop step directly.
class Workshop : public fight_test::Arena {
 protected:
  // The globals outlive a test, so what the workshop steps read is put back to zero here.
  // Arena::SetUp runs first, and the resets are laid over the state it leaves. Tests rely on this:
  // several never set selItemSource and count on 0, the bag.
  void SetUp() override {
    Arena::SetUp();
    fight_test::ClearItemPlaces();
    gItemState.selItemSlot = gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    gItemState.openContainer = gItemState.openContainerBagSlot = gDiscState.savedOpenContainerBagSlot = 0;
    gRenderState.synthesisStage = 0;
    gDiscState.synthesisDiscSlot = gDiscState.synthesisDiscInContainer = gDiscState.synthesisBaseSlot = 0;
    gItemState.feedDiscSelect = gItemState.eraseTargetSelect = 0;
    gDiscState.workshopDiscSlot = 0;
    gDiscState.workshopDiscSource = 0;
    gMenuState.abilityEraseMenuOpen = 0;
    gMenuState.inventoryWindowOpen = 0;
    gDiscState.discVanished = 0;
  }

  // A DISC (or any item) in the next bag slot: its own kind as the first
  // stored ability, then `more`; `free` free places.
  static int Carry(int kind, std::vector<int> more = {}, int free = 2, int plus = 1) {
    // Slots count from 1: the counter is raised first and the new value is the slot. Slots
    // therefore follow the order of the Carry calls, and the tests use that order to place one
    // item below or above another.
    const int slot = ++gItemState.inventoryCount;
    ItemRecord& r = gItemState.inventory[slot];
    r = ItemRecord{};
    r.kind = kind;
    r.count = 1;
    r.plus = plus;
    r.identified = 1;
    r.freeCapacity = free;
    // Only kinds 100 to 399 get stored abilities. A 403 or a food keeps an empty list and a count
    // of 0. With `more` = {130, 131}, kind 120 stores 120, 130, 131 and a count of 3.
    if (kind >= 100 && kind <= 399) {
      r.abilities[0] = kind;
      for (size_t i = 0; i < more.size(); ++i) r.abilities[i + 1] = more[i];
      r.abilityCount = 1 + static_cast<int>(more.size());
    }
    return slot;
  }
  // Mask and kind are set together, as both describe the worn DISC. The mask is assigned, not
  // added to, so a second call replaces the first attack DISC.
  static void WearAsAttack(int slot) {
    gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(slot));
    gItemState.equippedAttackKind = gItemState.inventory[slot].kind;
  }
  static std::vector<int> BagKinds() {
    std::vector<int> kinds;
    for (int s = 1; s <= gItemState.inventoryCount; ++s) kinds.push_back(gItemState.inventory[s].kind);
    return kinds;
  }
  // Copies the ten stored places whatever abilityCount says, so a comparison also shows whether
  // the places behind the last ability are zero.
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
    // One snapshot serves the whole table: it is taken before the first refusal and compared after
    // the last. The extra element is there because slots run from 1 to kBagCapacity, with index 0
    // in front.
    const std::vector<ItemRecord> before(gItemState.inventory, gItemState.inventory + kBagCapacity + 1);
    for (const Refusal& r : refusals) {
      SCOPED_TRACE(r.slot);
      // Source and slot are set anew for each row, so a row does not depend on where the step
      // before it left the selection.
      gItemState.selItemSource = 0;
      gItemState.selItemSlot = r.slot;
      // Closed before the step, so that the 1 expected afterwards can only come from the step
      // opening the list again.
      gMenuState.inventoryWindowOpen = 0;
      step();
      EXPECT_EQ(Line(0), r.line0);
      EXPECT_EQ(Line(1), r.line1);
      EXPECT_EQ(gMenuState.inventoryWindowOpen, 1);
    }
    for (int s = 0; s <= kBagCapacity; ++s) EXPECT_TRUE(SameRecord(before[static_cast<size_t>(s)], gItemState.inventory[s])) << s;
    EXPECT_EQ(gRunState.turnTaken, 0);
  }
  // The synthesis opened by the DISC in bag slot `disc`, the base chosen (as
  // SelectSynthesisBase leaves it).
  static void ChooseBase(int disc, int base) {
    gDiscState.synthesisDiscSlot = disc;
    gDiscState.synthesisBaseSlot = base;
    std::strcpy(gDiscState.synthesisBaseName, Name(gItemState.inventory[base].kind).c_str());
    gRenderState.synthesisStage = 2;
  }
  // Chooses the material from the bag (source 0) and runs the merge. The result is 0 when the
  // merge is done and 1 when the material is refused.
  static int Synthesize(int material) {
    gItemState.selItemSource = 0;
    gItemState.selItemSlot = material;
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
        // Stage 1 is the choice of the base. It is set before each try, and a refusal has to leave
        // it at 1 so that the player can choose again.
        gRenderState.synthesisStage = 1;
        gDiscState.synthesisDiscSlot = synth;
        SelectSynthesisBase();
        EXPECT_EQ(gRenderState.synthesisStage, 1);
        EXPECT_GE(FramesPresented(), 4);
      });
  // An equipment DISC becomes the base and the list asks for the material.
  gItemState.selItemSlot = disc;
  SelectSynthesisBase();
  EXPECT_EQ(gRenderState.synthesisStage, 2);
  EXPECT_EQ(gDiscState.synthesisBaseSlot, disc);
  EXPECT_EQ(std::string(gDiscState.synthesisBaseName), Name(120));
  EXPECT_EQ(Line(0), "合成させるアイテムを選んでください");
  // After a base is accepted the selection goes back to the first slot and the cursor to the first
  // row, so the choice of the material starts at the top of the list.
  EXPECT_EQ(gItemState.selItemSlot, 1);
  EXPECT_EQ(gItemState.listCursorY, kListFirstRowY);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 1);
}

TEST_F(Workshop, TheMaterialIsRefusedInOrderAndNothingIsPaid) {
  const int synth = Carry(106);
  const int base = Carry(120);
  const int worn = Carry(108);
  const int food = Carry(600);
  const int baseOnly = Carry(113);
  // The food is unpaid so that the shop bill means something: a step that billed before it refused
  // would leave shopBill above 0.
  gItemState.inventory[food].unpaid = 1;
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
        // Stage 2 with a chosen base is set up again for each row. A refused material must return
        // 1 and stay at stage 2, which keeps the chosen base.
        ChooseBase(synth, base);
        EXPECT_EQ(SynthesizeDiscs(), 1);
        EXPECT_EQ(gRenderState.synthesisStage, 2);
      });
  EXPECT_EQ(gItemState.inventoryCount, 5);
  EXPECT_EQ(gMonsterState.shopBill, 0);
}

TEST_F(Workshop, TheMergeAddsAbilitiesPlusAndCurse) {
  // The stored abilities beyond the DISC's own, 0 for none (a fixed array:
  // a vector member in this table trips a false uninitialised warning).
  struct Side {
    int kind;
    std::array<int, 2> more;
    int free, plus, curse;
    // Turns the fixed pair into the list Carry takes, leaving out the zeros. {131, 0} gives one
    // further ability, {0, 0} none.
    std::vector<int> More() const {
      std::vector<int> v;
      for (int a : more)
        if (a != 0) v.push_back(a);
      return v;
    }
  };
  // One merge: the two DISCs going in, then the kind, stored abilities, free places, plus and
  // curse expected of the single DISC that is left.
  struct Case {
    const char* name;
    Side base, material;
    int kind;
    std::vector<int> abilities;
    int free, plus, curse;
  };
  // In the first row the base has one free place, so of 130, 131 and 133 only 130 goes in and no
  // place is left. Duplicates cost nothing: 3 free places stay 3. The plus values add up to at
  // most 99, so 60 and 50 give 99 and not 110. In the last three rows the pair changes the base's
  // kind: 395 and 397 also replace the first stored ability, while 398 keeps 100 there.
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
    // Each row starts from an empty bag, kind table and log. Without this, lines logged by an
    // earlier row would satisfy the Logged checks, and a kind known from before would spoil the
    // kindKnown check.
    gItemState.inventoryCount = 0;
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    gRunState.turnTaken = 0;
    const int synth = Carry(106);
    const int base = Carry(c.base.kind, c.base.More(), c.base.free, c.base.plus);
    gItemState.inventory[base].curse = c.base.curse;
    // The base goes in unidentified, so the 1 expected below has to come from the merge itself.
    gItemState.inventory[base].identified = 0;
    const int material = Carry(c.material.kind, c.material.More(), c.material.free, c.material.plus);
    gItemState.inventory[material].curse = c.material.curse;
    ChooseBase(synth, base);
    EXPECT_EQ(Synthesize(material), 0);
    // Synthesis DISC and material are both gone. The base lay in slot 2 above the synthesis DISC,
    // so it has moved down and is read from slot 1.
    ASSERT_EQ(BagKinds(), std::vector<int>{c.kind});
    const ItemRecord& r = gItemState.inventory[1];
    std::vector<int> want = c.abilities;
    // Fills the expected list with zeros to ten places, so leftovers behind the last ability fail
    // the comparison.
    want.resize(10);
    EXPECT_EQ(Abilities(r), want);
    EXPECT_EQ(r.abilityCount, static_cast<int>(c.abilities.size()));
    EXPECT_EQ(r.freeCapacity, c.free);
    EXPECT_EQ(r.plus, c.plus);
    EXPECT_EQ(r.curse, c.curse);
    EXPECT_EQ(r.identified, 1);
    // Only a new kind is marked as known. With 120 and 130 the kind stays 120 and its mark stays
    // 0; with 100 and 111 the mark of 398 becomes 1.
    EXPECT_EQ(gItemState.kindKnown[c.kind], c.kind != c.base.kind ? 1 : 0);
    EXPECT_TRUE(Logged(Name(c.base.kind) + "と"));
    EXPECT_TRUE(Logged(Name(c.material.kind) + "を合成した"));
    EXPECT_EQ(Logged("なんと！　" + Name(c.base.kind) + "のDISCは"), c.kind != c.base.kind);
    EXPECT_TRUE(Logged("スタンドパワーを失い 消滅した。"));
    EXPECT_EQ(gRenderState.synthesisStage, 0);
    EXPECT_EQ(gHeroState.heroFacing, 2);
    EXPECT_EQ(gRunState.turnTaken, 1);
  }
}

TEST_F(Workshop, TheSynthesisGlowsSixtyFramesAndAStarBaseNamesItsEvolution) {
  const int synth = Carry(106);
  const int base = Carry(100);
  gItemState.inventory[base].star = 1;
  const int material = Carry(111);
  std::vector<int> steps;
  // Samples each presented frame while the effect runs. Step and selector are packed into one
  // number, so step 60 with selector 1 reads 601 and one comparison checks both. The hook writes
  // to a local vector, so it has to be removed before the test ends.
  const int hook = KitAddPresentHook([&] {
    if (gEffectState.synthesisFxStep != 0) steps.push_back(gEffectState.synthesisFxStep * 10 + gEffectState.overlaySelector);
  });
  ChooseBase(synth, base);
  Synthesize(material);
  KitRemovePresentHook(hook);
  ASSERT_EQ(steps.size(), 60u);
  for (int v = 1; v <= 60; ++v) EXPECT_EQ(steps[static_cast<size_t>(v - 1)], v * 10 + 1);
  EXPECT_EQ(gEffectState.synthesisFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  // The line is cut at the window's 39 bytes.
  const std::string head = "なんと！　☆" + Name(100);
  bool named = false;
  // rfind with position 0 can match only at the start of the entry, which makes this a prefix
  // test. The log is read from entry 1.
  for (int i = 1; i <= kMessageLogEntries; ++i) named |= std::string(gFrameState.messageLog[i]).rfind(head, 0) == 0;
  EXPECT_TRUE(named);
  EXPECT_TRUE(Logged("☆" + Name(398) + "のDISCになった！"));
}

TEST_F(Workshop, TheSynthesisDiscLeavesFromWhereItLay) {
  // Below the material: its slot stays; above it: one lower. Unpaid goods
  // are billed at their shop price.
  {
    // The synthesis DISC is in slot 1 and the material in slot 3, so taking out the material first
    // does not move the synthesis DISC.
    const int synth = Carry(106);
    const int base = Carry(120);
    const int material = Carry(130, {131}, 0, 2);
    Carry(600);
    gItemState.inventory[material].unpaid = 1;
    ChooseBase(synth, base);
    Synthesize(material);
    EXPECT_EQ(BagKinds(), (std::vector<int>{120, 600}));
    // The material's plus of 2 adds 50 * 3 = 150 and its two stored abilities add 1000. The DISC
    // billed in the next block stores only its own ability and gets no such addition.
    EXPECT_EQ(gMonsterState.shopBill, Price(130) + 50 * (1 + 2) + 500 * 2);
    EXPECT_EQ(gMonsterState.shopBillChanged, 1);
  }
  {
    gItemState.inventoryCount = 0;
    gMonsterState.shopBill = 0;
    const int base = Carry(120);
    const int material = Carry(130);
    Carry(600);
    // Here it lies in slot 4, above the material in slot 2. Once the material is gone it is in
    // slot 3, so a removal by the remembered number would miss it.
    const int synth = Carry(106, {}, 2, 0);
    gItemState.inventory[synth].unpaid = 1;
    // The synthesis DISC is worn as well, so its leaving must also clear the worn kind and the
    // slot mask. A mask left behind would point at a slot that no longer holds it.
    WearAsAttack(synth);
    ChooseBase(synth, base);
    Synthesize(material);
    EXPECT_EQ(BagKinds(), (std::vector<int>{120, 600}));
    EXPECT_EQ(gMonsterState.shopBill, Price(106) + 50 * 1);
    EXPECT_EQ(gItemState.equippedAttackKind, 0);
    EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  }
}

TEST_F(Workshop, ASynthesisDiscInAContainerOrUnderfootLeavesFromThere) {
  // In a container at bag slot 3 above the material (slot 2): the saved slot
  // follows the bag, the container loses its record.
  const int base = Carry(120);
  const int material = Carry(130);
  const int box = Carry(800);
  gItemState.inventory[box].containerIndex = 5;
  gItemState.inventory[box].containerFill = 2;
  gItemState.inventory[box].containerFree = 3;
  gItemState.containerInUse[5] = 1;
  gItemState.containers[5][1] = ItemRecord{};
  gItemState.containers[5][1].kind = 106;
  gItemState.containers[5][2] = ItemRecord{};
  gItemState.containers[5][2].kind = 600;
  // The container is found through this saved slot, as openContainer is 0 by now. The box moves
  // from slot 3 to slot 2 when the material leaves, and the saved slot has to move with it.
  gDiscState.savedOpenContainerBagSlot = box;
  gItemState.openContainer = 0;  // the list has moved on
  gDiscState.synthesisDiscInContainer = 1;
  // The 1 is a place inside the container, because synthesisDiscInContainer is set. Bag slot 1
  // holds the base, so reading it as a bag slot would take out the wrong item.
  ChooseBase(1, base);
  Synthesize(material);
  EXPECT_EQ(BagKinds(), (std::vector<int>{120, 800}));
  EXPECT_EQ(gDiscState.savedOpenContainerBagSlot, 2);
  // The second record moves down into the gap and its old place is emptied, so the container's
  // records stay without holes, and the fill count drops from 2 to 1.
  EXPECT_EQ(gItemState.containers[5][1].kind, 600);
  EXPECT_EQ(gItemState.containers[5][2].kind, 0);
  EXPECT_EQ(gItemState.inventory[2].containerFill, 1);
  EXPECT_EQ(gDiscState.synthesisDiscInContainer, 0);

  // Underfoot: the floor record and its cell are emptied.
  gItemState.inventoryCount = 0;
  const int base2 = Carry(120);
  const int material2 = Carry(130);
  gFloorState.floorItems[9] = ItemRecord{};
  gFloorState.floorItems[9].kind = 106;
  gFloorState.floorItems[9].x = gHeroState.heroX;
  gFloorState.floorItems[9].y = gHeroState.heroY;
  gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 9;
  // With this flag set the DISC is looked for on the hero's cell and not in the bag, which is why
  // the slot passed below is 0. Grid and record have to agree on index 9.
  gItemState.selFromFloor = 1;
  ChooseBase(0, base2);
  Synthesize(material2);
  EXPECT_EQ(BagKinds(), std::vector<int>{120});
  EXPECT_EQ(gFloorState.floorItems[9].kind, 0);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)], 0);
  EXPECT_EQ(gItemState.selFromFloor, 0);
}

TEST_F(Workshop, TheEraseChoiceIsRefusedInOrder) {
  // The eraser carries a second ability, 350, so that it gets past the check for merged abilities
  // and reaches the refusal for the DISC in use. The worn and the star DISC have one for the same
  // reason.
  const int eraser = Carry(319, {350}, 0, 1);
  const int food = Carry(600);
  const int single = Carry(120);
  const int worn = Carry(130, {131});
  const int star = Carry(133, {131});
  gItemState.inventory[star].star = 1;
  WearAsAttack(worn);
  gDiscState.workshopDiscSlot = eraser;
  gDiscState.workshopDiscSource = 0;
  ExpectRefusals(
      {
          {food, "それは装備用DISCではありません", ""},
          {single, "それに合成された能力はありません。", ""},
          {worn, "装備しているDISCは", "はずさないと能力を消せません。"},
          {eraser, "それは現在使用中のDISCです。", ""},
          {star, "このDISCの能力は、特別なパワーで", "守られているようだ。"},
      },
      [] {
        // The choice mode is set before each try and has to be still on after the refusal, so that
        // the next choice in the list is again taken as an erase target.
        gItemState.eraseTargetSelect = 1;
        EXPECT_EQ(SelectAbilityToErase(), 1);
        EXPECT_EQ(gItemState.eraseTargetSelect, 1);
        EXPECT_EQ(gMenuState.abilityEraseMenuOpen, 0);
      });
}

TEST_F(Workshop, ErasingTheSecondOfThreeAbilitiesClosesTheGapAndPaysTheEraser) {
  const int eraser = Carry(319, {}, 0, 1);
  // The DISC's own ability is in position 1 and the merged ones follow. Erasing 130 from position
  // 2 moves 131 down, turns 2 free places into 3 and takes the eraser's only plus.
  const int disc = Carry(120, {130, 131}, 2);
  gDiscState.workshopDiscSlot = eraser;
  gItemState.eraseTargetSelect = 1;
  gItemState.selItemSlot = disc;
  // The first confirm press erases position 2 (the second ability).
  EXPECT_EQ(SelectAbilityToErase(), 0);
  const ItemRecord& r = gItemState.inventory[disc];
  EXPECT_EQ(Abilities(r), (std::vector<int>{120, 131, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r.abilityCount, 2);
  EXPECT_EQ(r.freeCapacity, 3);
  EXPECT_EQ(gItemState.inventory[eraser].plus, 0);
  EXPECT_EQ(gMenuState.abilityEraseMenuOpen, 0);
  EXPECT_EQ(Line(0), Name(120) + "の");
  EXPECT_EQ(Line(1), "能力を１つ消去した。");
  EXPECT_EQ(gRunState.turnTaken, 1);
  // The next command window is the chosen item's own, not the erased DISC's.
  const int food = Carry(600);
  // Selects another item by hand after the erase. Building its commands must keep kind 600 and
  // give that kind's command class, so nothing of the erase may stay behind in the selection.
  gItemState.selItemSlot = food;
  gItemState.selItemKind = 600;
  gItemState.selItemSource = 0;
  BuildDescriptionCommandList();
  EXPECT_EQ(gItemState.selItemKind, 600);
  EXPECT_EQ(gItemState.itemCommandClass, ItemCommandClassOf(600));
}

TEST_F(Workshop, TheEraseCursorWrapsAndCancelGoesBackToTheChoice) {
  const int eraser = Carry(319, {}, 0, 1);
  const int disc = Carry(120, {130, 131}, 2);
  gDiscState.workshopDiscSlot = eraser;
  // The key is down for one frame and up for three. The released frames separate the presses, so
  // two downs in a row count as two moves and not as one held key.
  auto press = [](int key) {
    return std::vector<KitScriptedFrame>{{{key}, 0}, {{}, 0}, {{}, 0}, {{}, 0}};
  };
  // Down (3), down (wraps to 2), up (wraps to 3), confirm: C goes.
  std::vector<KitScriptedFrame> keys;
  // The cursor starts at 2 and wraps between 2 and 3, so position 1, the DISC's own ability, is
  // not reached. The last press confirms at 3 and 131 goes.
  for (int key : {kKeyDown, kKeyDown, kKeyUp, kKeyZ})
    for (const KitScriptedFrame& f : press(key)) keys.push_back(f);
  KitHeadlessSetScript(keys);
  gItemState.selItemSlot = disc;
  EXPECT_EQ(SelectAbilityToErase(), 0);
  EXPECT_EQ(Abilities(gItemState.inventory[disc]), (std::vector<int>{120, 130, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The row's height grows by 20 for each position, so position 3 is at 117 + 60 = 177.
  EXPECT_EQ(gDiscState.eraseCursorY, 117 + 20 * 3);

  // Cancel: nothing erased or paid, the list open again for the choice.
  gRunState.turnTaken = 0;
  const int disc2 = Carry(133, {130, 131}, 2);
  KitHeadlessSetScript(press(kKeyX));
  gItemState.selItemSlot = disc2;
  EXPECT_EQ(SelectAbilityToErase(), 1);
  EXPECT_EQ(gItemState.inventory[disc2].abilityCount, 3);
  EXPECT_EQ(gItemState.eraseTargetSelect, 1);
  EXPECT_EQ(gMenuState.abilityEraseMenuOpen, 0);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 1);
  EXPECT_EQ(gItemState.selItemSlot, 1);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(Workshop, TheEraserInAContainerIsPaidThere) {
  const int box = Carry(800);
  const int disc = Carry(120, {130}, 2);
  gItemState.inventory[box].containerIndex = 5;
  gItemState.inventory[box].containerFill = 1;
  gItemState.containerInUse[5] = 1;
  gItemState.containers[5][1] = ItemRecord{};
  gItemState.containers[5][1].kind = 319;
  gItemState.containers[5][1].plus = 2;
  gItemState.containers[5][1].identified = 1;
  gDiscState.workshopDiscSource = 1;
  // With source 1 this number is a place in the container. The box itself also has bag slot 1, so
  // a mix-up of the two numbers would show in the box's record.
  gDiscState.workshopDiscSlot = 1;
  gDiscState.savedOpenContainerBagSlot = box;
  gItemState.openContainer = 0;  // the list has moved on
  gItemState.openContainerBagSlot = 0;
  gItemState.selItemSlot = disc;
  EXPECT_EQ(SelectAbilityToErase(), 0);
  EXPECT_EQ(gItemState.inventory[disc].abilityCount, 1);
  EXPECT_EQ(gItemState.containers[5][1].plus, 1);
  EXPECT_EQ(gItemState.selItemSource, 0);
  // With the container no longer at its bag slot, nothing is paid: least of
  // all the bag item of the same number.
  gItemState.inventory[disc].abilities[1] = 130;
  gItemState.inventory[disc].abilityCount = 2;
  // Index 0 breaks the link between bag slot and container. The erase still goes through and
  // returns 0, but both possible payers keep their plus: 3 in the bag and 1 in the container.
  gItemState.inventory[box].containerIndex = 0;
  gItemState.inventory[1].plus = 3;
  gItemState.inventory[1].identified = 1;
  gItemState.selItemSlot = disc;
  EXPECT_EQ(SelectAbilityToErase(), 0);
  EXPECT_EQ(gItemState.inventory[disc].abilityCount, 1);
  EXPECT_EQ(gItemState.inventory[1].plus, 3);
  EXPECT_EQ(gItemState.containers[5][1].plus, 1);
}

TEST_F(Workshop, TheEatingDiscEatsOnlyItsFoods) {
  // The gain depends on the food's kind, and 0 marks a kind that is not eaten.
  // FeedFoodToEatingDisc refuses the 603 below and keeps both items and the charges.
  EXPECT_EQ(EatingDiscCharges(631), 3);
  EXPECT_EQ(EatingDiscCharges(630), 4);
  EXPECT_EQ(EatingDiscCharges(637), 6);
  EXPECT_EQ(EatingDiscCharges(604), 8);
  EXPECT_EQ(EatingDiscCharges(603), 0);
  const int food = Carry(603);
  const int eater = Carry(403, {}, 0, 0);
  gItemState.inventory[eater].count = 10;
  gDiscState.workshopDiscSlot = eater;
  // The feeding choice has to stay on after the refusal, so that the player can pick another food.
  gItemState.feedDiscSelect = 1;
  gItemState.selItemSlot = food;
  EXPECT_EQ(FeedFoodToEatingDisc(), 1);
  EXPECT_EQ(Line(0), "「コンナモン食エネーヨッ！」");
  EXPECT_EQ(gItemState.feedDiscSelect, 1);
  EXPECT_EQ(BagKinds(), (std::vector<int>{603, 403}));
  EXPECT_EQ(gItemState.inventory[eater].count, 10);
  EXPECT_EQ(gMenuState.inventoryWindowOpen, 1);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(Workshop, FeedingFillsTheEatingDiscUpTo99) {
  // The eating DISC above the food moves down with the bag.
  const int food = Carry(604);
  gItemState.inventory[food].unpaid = 1;
  const int eater = Carry(403, {}, 0, 0);
  // The charges are held in count. 97 and the 8 of kind 604 would make 105, so the result stops at
  // 99 and the line for a full DISC appears.
  gItemState.inventory[eater].count = 97;
  gDiscState.workshopDiscSlot = eater;
  gItemState.feedDiscSelect = 1;
  std::vector<int> steps;
  const int hook = KitAddPresentHook([&] {
    if (gEffectState.eatFxStep != 0) steps.push_back(gEffectState.eatFxStep);
  });
  gItemState.selItemSlot = food;
  EXPECT_EQ(FeedFoodToEatingDisc(), 0);
  KitRemovePresentHook(hook);
  EXPECT_EQ(BagKinds(), std::vector<int>{403});
  // The food in slot 1 is used up and the eating DISC drops from slot 2 to slot 1. The remembered
  // slot must follow, and the second feeding below relies on it.
  EXPECT_EQ(gDiscState.workshopDiscSlot, 1);
  EXPECT_EQ(gItemState.inventory[1].count, 99);
  EXPECT_EQ(gItemState.feedDiscSelect, 0);
  EXPECT_EQ(gEffectState.eatFxFoodKind, 604);
  // The hook counts only frames with a running step: thirty of them, the last at step 15.
  EXPECT_EQ(steps.size(), 30u);
  EXPECT_EQ(steps.back(), 15);
  EXPECT_EQ(gRenderState.heroReactPose, 0);
  EXPECT_EQ(Line(3), "エネルギーが満タンになった！");
  EXPECT_TRUE(Logged("アギャギャ――――！"));
  // Carry gives the food a plus of 1 unless told otherwise, so 50 * 2 = 100 is added to its price.
  EXPECT_EQ(gMonsterState.shopBill, Price(604) + 50 * (1 + 1));
  EXPECT_EQ(gRunState.turnTaken, 1);

  // Below the full mark the gain is named.
  gRunState.turnTaken = 0;
  gItemState.inventory[1].count = 10;
  // This food lies above the eating DISC, so the DISC stays in slot 1. Its gain of 4 takes 10 to
  // 14.
  const int pizza = Carry(600);
  gItemState.feedDiscSelect = 1;
  gItemState.selItemSlot = pizza;
  FeedFoodToEatingDisc();
  EXPECT_EQ(gItemState.inventory[1].count, 14);
  EXPECT_EQ(Line(3), "エネルギーが 4増えた！");
}

TEST_F(Workshop, TheWornDiscsGainAPlaceWhileTheyHaveRoom) {
  // A lambda, so that the result line is read afresh after each call and not kept from the first.
  auto lines = [] { return std::string(gDiscState.useResultLine1); };
  IncreaseDiscCapacity();
  EXPECT_EQ(lines(), "スタンドを身につけていなかった…");
  // Only a full attack DISC: nothing grows.
  const int attack = Carry(120, {130}, 6);
  WearAsAttack(attack);
  IncreaseDiscCapacity();
  EXPECT_EQ(lines(), "これ以上空き容量を増やせなかった");
  EXPECT_EQ(gItemState.inventory[attack].freeCapacity, 6);
  // A defence DISC with room grows; kind 136 never does.
  const int defence = Carry(201, {}, 2);
  gItemState.equippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(defence));
  gItemState.equippedDefenceKind = 201;
  const int ability = Carry(136, {}, 0);
  gItemState.equippedAbilitySlotMask = static_cast<int32_t>(BagSlotBit(ability));
  gItemState.equippedAbilityKind = 136;
  // Three DISCs are worn now and only the defence DISC can grow, from 2 to 3. One that grows is
  // enough for the success line, though the attack DISC is full and kind 136 is left out.
  IncreaseDiscCapacity();
  EXPECT_EQ(lines(), "装備中のDISCの空き容量が増えた！");
  EXPECT_EQ(gItemState.inventory[defence].freeCapacity, 3);
  EXPECT_EQ(gItemState.inventory[ability].freeCapacity, 0);
}

TEST_F(Workshop, ARandomEffectGoesIntoOneWornDisc) {
  EXPECT_EQ(AddRandomEffectToEquippedDisc(), 0);  // nothing worn: no draw
  const int attack = Carry(120, {}, 2);
  WearAsAttack(attack);
  // One worn DISC: no pick; r 15 gives 372.
  KitScriptRand({{15, 15}});
  // The result is the slot of the DISC that got the effect, or 0 when nothing was added.
  // DrawsUsedUp then checks that the scripted draws were really taken.
  EXPECT_EQ(AddRandomEffectToEquippedDisc(), attack);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[attack].abilities[1], 372);
  EXPECT_EQ(gItemState.inventory[attack].abilityCount, 2);
  EXPECT_EQ(gItemState.inventory[attack].freeCapacity, 1);
  // Two worn: the pick, then the effect; a duplicate adds nothing.
  const int defence = Carry(201, {353}, 1);
  gItemState.equippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(defence));
  gItemState.equippedDefenceKind = 201;
  // The pick 1 takes the defence DISC and the draw 3 gives 353, which it already stores. The draws
  // are spent, but the count and the free place stay as they were.
  KitScriptRand({{1, 1}, {3, 15}});
  EXPECT_EQ(AddRandomEffectToEquippedDisc(), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[defence].abilityCount, 2);
  EXPECT_EQ(gItemState.inventory[defence].freeCapacity, 1);
  // The same pick with draw 4 gives 354. It goes into the third place and uses up the last free
  // one, which sets up the case below.
  KitScriptRand({{1, 1}, {4, 15}});
  EXPECT_EQ(AddRandomEffectToEquippedDisc(), defence);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[defence].abilities[2], 354);
  // A DISC with no free place: the pick only.
  KitScriptRand({{1, 1}});
  EXPECT_EQ(AddRandomEffectToEquippedDisc(), 0);
  EXPECT_TRUE(DrawsUsedUp());
}

}  // namespace
