// Activating a DISC on the fight arena: the use cost by place and class, the
// refusals and their order, the naming on first use, the dispatch to the
// handler tables, the monster pictures in and out of their window, the forget
// writing, and the steps handlers are written in. The arena records the
// overlay selector and the watched triggers at every presented frame.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/music.h"
#include "audio/audio_state.h"
#include "catalogues/item_kinds.h"
#include "discs/disc_activation.h"
#include "discs/disc_contract.h"
#include "discs/disc_handlers.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "floors/trap_effects.h"
#include "hero/hero_act.h"
#include "items/bag.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "support/fight_world.h"

namespace {

using fight_test::Frames;
using fight_test::Line;
using fight_test::OverlayFrame;
using fight_test::RecordedFrames;
using fight_test::RecordOverlayFrames;

// A function-local static, so the list outlives a single test. SetUp empties it, and a test that
// checks sounds case by case has to empty it again between cases.
std::vector<int>& Sounds() {
  static std::vector<int> s;
  return s;
}
// The trace hook is given this plain function, which has no fixture to write to and so reaches the
// list through Sounds().
void RecordSound(int id) { Sounds().push_back(id); }

// The expected names and prices are read from the catalogue, so a changed name or price there does
// not break the expectations built on them.
std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }
int Price(int kind) { return ItemKindAt(kind).price; }

// Carry, InContainer and Underfoot each build a record and also set the selection fields that name
// it, because the code under test finds its DISC through those fields alone. The floor flag is
// looked at first, then the item source, then the bag slot, so a test that mixes the helpers has
// to keep that order in mind.
class DiscActivation : public fight_test::Arena {
 protected:
  // The base arena is built first and these fields are written over it. They are the places,
  // selections and flags that the activation reads or leaves behind, so a value left by an earlier
  // test cannot steer a refusal or a payment here.
  void SetUp() override {
    Arena::SetUp();
    fight_test::ClearItemPlaces();
    gFloorState.inHub = 0;
    gMonsterState.mirrorCaptor = 0;
    gItemState.defenceBonus = gItemState.attackDiscBonus = gItemState.defenceDiscBonus = 0;
    gItemState.selItemSlot = 0;
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    gItemState.openContainer = 0;
    gItemState.openContainerBagSlot = 0;
    gDiscState.discVanished = 0;
    gDiscState.discFloorItem = 0;
    gDiscState.activationBoost = 0;
    gMenuState.killerPanelOpen = 0;
    gDiscState.bookByPicture = 0;
    gEffectState.cursedShakePhase = 0;
    gEffectState.hitFxActive = 0;
    gRenderState.hitFxOnHero = 0;
    Sounds().clear();
    gSoundState.soundEffectTrace = RecordSound;
    // The name tables for unidentified kinds start at kind 100, so the index is the kind less 100.
    // Kind 100 needs a name here because an activation that names it prints this word.
    std::strcpy(gItemState.unidentifiedNames[100 - 100], "ﾊﾞﾗ");
  }
  // The hook is taken out before the base teardown, so sounds played after this test do not land
  // in this list.
  void TearDown() override {
    gSoundState.soundEffectTrace = nullptr;
    Arena::TearDown();
  }

  // A DISC in the next bag slot, selected.
  static ItemRecord& Carry(int kind, int plus, int identified = 1, int count = 1) {
    // Bag slots count from 1, hence the increment before the index: with an empty bag the record
    // goes to slot 1. Slot 0 means that nothing is selected.
    ItemRecord& r = gItemState.inventory[++gItemState.inventoryCount];
    // Several tests empty the bag by setting only the count to 0, which leaves old records in
    // place. Clearing the record here keeps their curse, star or unpaid marks out of the new one.
    r = ItemRecord{};
    r.kind = kind;
    r.plus = plus;
    r.identified = identified;
    r.count = count;
    gItemState.selItemSlot = gItemState.inventoryCount;
    return r;
  }
  // A carried container (bag slot 1) holding `kinds` in block 5, its record
  // `r` selected.
  static ItemRecord& InContainer(const std::vector<int>& kinds, int r) {
    // The box takes the next bag slot, which is slot 1 only in an otherwise empty bag. After a
    // Carry it is slot 2, and the tests below count on that.
    ItemRecord& box = gItemState.inventory[++gItemState.inventoryCount];
    box = ItemRecord{};
    box.kind = 800;
    box.containerIndex = 5;
    box.containerFill = static_cast<int32_t>(kinds.size());
    // The box has five places in all, so the fill and the free count must add up to 5: three kinds
    // give a fill of 3 and 2 free.
    box.containerFree = 5 - box.containerFill;
    gItemState.containerInUse[5] = 1;
    // Container records count from 1 as bag slots do, so kinds[i] goes to record i + 1. With {601,
    // 100, 602} and r = 2 the selected record is the one of kind 100.
    for (size_t i = 0; i < kinds.size(); ++i) {
      gItemState.containers[5][i + 1] = ItemRecord{};
      gItemState.containers[5][i + 1].kind = kinds[i];
      gItemState.containers[5][i + 1].identified = 1;
      gItemState.containers[5][i + 1].count = 1;
    }
    gItemState.openContainer = 5;
    // The open slot and the saved slot start out equal. The use cost restores the open one from
    // the saved one, so a test that wants to see this must move the open one afterwards.
    gItemState.openContainerBagSlot = gItemState.inventoryCount;
    gDiscState.savedOpenContainerBagSlot = gItemState.inventoryCount;
    gItemState.selItemSource = 1;
    gItemState.selItemSlot = r;
    return gItemState.containers[5][r];
  }
  // A DISC lying underfoot in floor record 7, selected.
  static ItemRecord& Underfoot(int kind, int plus) {
    ItemRecord& f = gFloorState.floorItems[7];
    f = ItemRecord{};
    f.kind = kind;
    f.plus = plus;
    f.identified = 1;
    f.count = 1;
    f.x = gHeroState.heroX;
    f.y = gHeroState.heroY;
    // The cell holds the record's index, and the record holds the cell's position. Both have to
    // agree, since using the DISC up clears the cell as well as the record.
    gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 7;
    gFloorState.floorItemCount = 7;
    // Set by hand because some tests call ConsumeDiscUse directly. On the full path
    // ActivateSelectedDisc fills this field from the hero's cell.
    gDiscState.discFloorItem = 7;
    gItemState.selFromFloor = 1;
    return f;
  }
  // A turn counts as taken only when both flags are set. A refusal may set them too, so this says
  // nothing about whether a use was paid.
  static bool TurnTaken() { return gRunState.turnTaken == 1 && gHeroState.heroStayed == 1; }
};

// ---- The use cost ---------------------------------------------------------------

TEST_F(DiscActivation, AnEquipmentDiscLosesAPlusPerUseAndVanishesAtNoneOrUnidentified) {
  // Each case lists the plus after every use, so a DISC of plus 3 gives 2, 1, 0 and is gone on the
  // fourth use. An unidentified DISC goes on its first use whatever its plus.
  struct Case {
    const char* name;
    int identified, plus;
    std::vector<int> plusAfter;  // after each use; -1 = gone (gDiscState.discVanished set)
  };
  const std::vector<Case> cases = {
      {"unidentified, plus 3: gone at once", 0, 3, {-1}},
      {"identified, plus 3: four uses", 1, 3, {2, 1, 0, -1}},
      {"plus 0", 1, 0, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gItemState.inventoryCount = 0;
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    // A filler in slot 1 puts the DISC in slot 2, so a removal that took the first slot instead of
    // the selected one would show.
    Carry(600, 0);
    Carry(100, c.plus, c.identified);
    for (int after : c.plusAfter) {
      ConsumeDiscUse(100);
      EXPECT_EQ(gItemState.selItemKind, 100);
      if (after >= 0) {
        EXPECT_EQ(gItemState.inventory[2].plus, after);
        // The flag is not reset between cases. The first case ends with it at 1, so the 0 expected
        // after the next case's first use means that the use cost itself clears it.
        EXPECT_EQ(gDiscState.discVanished, 0);
      } else {
        EXPECT_EQ(gItemState.inventoryCount, 1);
        EXPECT_EQ(gItemState.inventory[2].kind, 0);
        EXPECT_EQ(gDiscState.discVanished, 1);
        EXPECT_EQ(std::string(gDiscState.itemNameText), Name(100));
      }
    }
    EXPECT_EQ(gMonsterState.shopBill, 0);
  }
}

TEST_F(DiscActivation, TheWornDiscsBonusFallsOnlyForThePaidSlot) {
  // Each bonus is a total that includes the DISC's own share, and both must fall together by the
  // plus that was paid. A worn slot of 0 means that nothing is worn.
  struct Case {
    const char* name;
    int attackSlot, defenceSlot, paidSlot;
    int attackAfter, defenceAfter;
  };
  // Attack bonus 12 (DISC share 5), defence bonus 9 (DISC share 4).
  const std::vector<Case> cases = {
      {"worn attack DISC", 1, 0, 1, 11, 9},
      {"worn defence DISC", 0, 2, 2, 12, 8},
      {"another slot is worn", 2, 0, 1, 12, 9},
      {"nothing worn", 0, 0, 1, 12, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gItemState.inventoryCount = 0;
    Carry(100, 2);
    Carry(200, 2);
    gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(c.attackSlot));
    gItemState.equippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(c.defenceSlot));
    gItemState.attackBonus = 12;
    gItemState.attackDiscBonus = 5;
    gItemState.defenceBonus = 9;
    gItemState.defenceDiscBonus = 4;
    gItemState.selItemSlot = c.paidSlot;
    ConsumeDiscUse(gItemState.inventory[c.paidSlot].kind);
    EXPECT_EQ(gItemState.inventory[c.paidSlot].plus, 1);
    EXPECT_EQ(gItemState.attackBonus, c.attackAfter);
    // The share has to drop by as much as the total did: with the attack bonus going from 12 to
    // 11, the share goes from 5 to 5 - (12 - 11) = 4.
    EXPECT_EQ(gItemState.attackDiscBonus, 5 - (12 - c.attackAfter));
    EXPECT_EQ(gItemState.defenceBonus, c.defenceAfter);
    EXPECT_EQ(gItemState.defenceDiscBonus, 4 - (9 - c.defenceAfter));
  }
}

// At plus 0 the next use removes the DISC, and the slot mask, the worn kind and the bonus must go
// with it. Otherwise the mask would point at whatever item moved into that slot.
TEST_F(DiscActivation, AWornDiscUsedUpIsTakenOffWithItsBonus) {
  Carry(100, 0);
  gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(1));
  gItemState.equippedAttackKind = 100;
  gItemState.attackBonus = 8;
  gItemState.attackDiscBonus = 8;
  ConsumeDiscUse(100);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  EXPECT_EQ(gItemState.equippedAttackKind, 0);
  EXPECT_EQ(gItemState.attackBonus, 0);
}

// A use that leaves the DISC in the bag bills 50, and the use that ends it bills the price instead
// of another 50. With plus 1 the two uses come to 50 + price, not 100 + price.
TEST_F(DiscActivation, UnpaidGoodsBillFiftyAUseAndTheirPriceWhenUsedUp) {
  ItemRecord& d = Carry(100, 1);
  d.unpaid = 1;
  ConsumeDiscUse(100);
  EXPECT_EQ(gMonsterState.shopBill, 50);
  EXPECT_EQ(gMonsterState.shopBillChanged, 1);
  ConsumeDiscUse(100);
  EXPECT_EQ(gMonsterState.shopBill, 50 + Price(100));
  EXPECT_EQ(gItemState.inventoryCount, 0);

  gMonsterState.shopBill = 0;
  // A charge DISC counts its uses in count rather than in plus, so two charges give the same two
  // steps: 50 first, then the price.
  ItemRecord& c = Carry(402, 0, 1, 2);
  c.unpaid = 1;
  ConsumeDiscUse(402);
  EXPECT_EQ(gMonsterState.shopBill, 50);
  ConsumeDiscUse(402);
  EXPECT_EQ(gMonsterState.shopBill, 50 + Price(402));
}

TEST_F(DiscActivation, AChargeDiscLosesAChargeThenVanishesWithItsMessageAtOnce) {
  RecordOverlayFrames({});
  Carry(402, 0, 1, 2);
  ConsumeDiscUse(402);
  EXPECT_EQ(gItemState.inventory[1].count, 1);
  EXPECT_TRUE(RecordedFrames().empty());
  ConsumeDiscUse(402);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  // The flag stays 0 because the message has already been shown. An equipment DISC sets it instead
  // and leaves the message to the step that closes the handler.
  EXPECT_EQ(gDiscState.discVanished, 0);
  EXPECT_EQ(Line(0), Name(402) + "は");
  EXPECT_EQ(Line(1), "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した");
  EXPECT_EQ(RecordedFrames().size(), 20u);
}

TEST_F(DiscActivation, AContainerDiscIsPaidInItsContainerAndRemovedFromTheSavedSlot) {
  Carry(600, 0);
  ItemRecord& disc = InContainer({601, 100, 602}, 2);
  disc.plus = 1;
  ConsumeDiscUse(100);
  // The container is record 2's home, yet the selection goes back to the bag once the plus is
  // paid. A second payment therefore has to select the container again, as the next block does.
  EXPECT_EQ(disc.plus, 0);
  EXPECT_EQ(gItemState.selItemSource, 0);  // back to the bag after the change

  // A handler's menu moved the open container's slot; the use cost puts the
  // saved one back before the DISC leaves the container.
  gItemState.selItemSource = 1;
  gItemState.openContainerBagSlot = 1;
  ConsumeDiscUse(100);
  EXPECT_EQ(gDiscState.discVanished, 1);
  EXPECT_EQ(gItemState.openContainerBagSlot, 2);
  // The records after the removed one move up: 601, 100, 602 becomes 601, 602 and an empty record,
  // and the box goes from 3 filled and 2 free to 2 filled and 3 free.
  EXPECT_EQ(gItemState.containers[5][1].kind, 601);
  EXPECT_EQ(gItemState.containers[5][2].kind, 602);
  EXPECT_EQ(gItemState.containers[5][3].kind, 0);
  EXPECT_EQ(gItemState.inventory[2].containerFill, 2);
  EXPECT_EQ(gItemState.inventory[2].containerFree, 3);
  EXPECT_EQ(gItemState.inventory[1].kind, 600);
  EXPECT_EQ(gItemState.selItemSource, 0);
}

TEST_F(DiscActivation, AFloorDiscIsPaidOnTheFloorAndClearedFromItsCell) {
  ItemRecord& disc = Underfoot(100, 1);
  ConsumeDiscUse(100);
  EXPECT_EQ(disc.plus, 0);
  EXPECT_EQ(gItemState.selFromFloor, 0);
  // Paying clears the floor selection, so it is set again before the second use. Without this the
  // second call would look in the empty bag and pay nothing.
  gItemState.selFromFloor = 1;
  ConsumeDiscUse(100);
  EXPECT_EQ(gFloorState.floorItems[7].kind, 0);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)], 0);
  EXPECT_EQ(gDiscState.discVanished, 1);
}

TEST_F(DiscActivation, TheFloorComesFirstAndASelectionNamingNoRecordPaysNothing) {
  // Both flags set: the floor DISC is the one read and the one paid.
  Carry(200, 2);
  // Bag, container and floor each hold a DISC of plus 2, so whichever one drops to 1 shows which
  // selection won.
  InContainer({201}, 1).plus = 2;
  Underfoot(100, 2);
  ConsumeDiscUse(100);
  EXPECT_EQ(gFloorState.floorItems[7].plus, 1);
  EXPECT_EQ(gItemState.containers[5][1].plus, 2);
  EXPECT_EQ(gItemState.inventory[1].plus, 2);

  // The bag now holds two items and the container one. Slot 3, record 2 and the empty floor index
  // are therefore just past what exists, while 21 and 300 lie outside the arrays and must not be
  // read.
  struct Case {
    const char* name;
    int fromFloor, source, slot, floorItem;
  };
  const std::vector<Case> cases = {
      {"bag slot 0", 0, 0, 0, 0},
      {"bag slot past the count", 0, 0, 3, 0},
      {"container record past its fill", 0, 1, 2, 0},
      {"container record outside the block", 0, 1, 21, 0},
      {"no item underfoot", 1, 0, 1, 0},
      {"a floor index outside the table", 1, 0, 1, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gItemState.selFromFloor = c.fromFloor;
    gItemState.selItemSource = static_cast<uint8_t>(c.source);
    gItemState.selItemSlot = c.slot;
    gDiscState.discFloorItem = c.floorItem;
    // The use cost writes the kind once it has found a record, so a 0 that survives the call shows
    // that it turned back before touching anything.
    gItemState.selItemKind = 0;
    ConsumeDiscUse(100);
    EXPECT_EQ(gItemState.selItemKind, 0);
    EXPECT_EQ(gItemState.inventory[1].plus, 2);
    EXPECT_EQ(gItemState.containers[5][1].plus, 2);
    EXPECT_EQ(gItemState.inventoryCount, 2);
  }
}

// ---- The activation -------------------------------------------------------------

TEST_F(DiscActivation, TheHubAndTheMirrorRefuseFirstWithoutFramesOrPay) {
  // Both refusals take the turn although nothing is paid, no frame is presented and no random draw
  // is made. They come before the curse check, so a cursed DISC gives the place's line and not its
  // own.
  struct Case {
    const char* name;
    int hub, captor;
  };
  for (const Case& c : std::vector<Case>{{"hub", 1, 0}, {"mirror world", 0, 3}}) {
    SCOPED_TRACE(c.name);
    gItemState.inventoryCount = 0;
    ItemRecord& d = Carry(100, 2);
    d.curse = 1;  // known-cursed too: the place refuses first
    gItemState.kindKnown[100] = 1;
    gFloorState.inHub = static_cast<uint8_t>(c.hub);
    gMonsterState.mirrorCaptor = c.captor;
    gRunState.turnTaken = gHeroState.heroStayed = 0;
    RecordOverlayFrames({});
    KitScriptRand({});
    ActivateSelectedDisc();
    EXPECT_TRUE(fight_test::DrawsUsedUp());
    EXPECT_EQ(Line(0), "残念ながらここでは発動できない。");
    EXPECT_TRUE(TurnTaken());
    EXPECT_TRUE(RecordedFrames().empty());
    EXPECT_EQ(d.plus, 2);
    EXPECT_TRUE(Sounds().empty());
  }
}

// The refusal needs three things together: a curse of 1, a known kind and an identified item. The
// next test takes them away one at a time.
TEST_F(DiscActivation, AKnownCursedDiscShakesTheCurseMarkAndTakesTheTurn) {
  ItemRecord& d = Carry(100, 2);
  d.curse = 1;
  gItemState.kindKnown[100] = 1;
  RecordOverlayFrames({gEffectState.cursedShakePhase, gRenderState.hitFxOnHero, gEffectState.hitFxActive});
  ActivateSelectedDisc();
  EXPECT_EQ(Line(0), "呪われていて発動できない！");
  EXPECT_EQ(Sounds(), std::vector<int>{127});
  // The hit shows while the curse mark shakes and not after it.
  EXPECT_EQ(gEffectState.hitFxActive, 0);
  std::vector<OverlayFrame> want;
  // Twenty frames: the phase alternates between 1 and 2 and then rests on 2. The other two values
  // stay at 2 and 1 throughout, in the order in which the triggers were handed to the recorder.
  for (int phase : {1, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}) want.push_back({1, {phase, 2, 1}});
  EXPECT_EQ(RecordedFrames(), want);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_EQ(gEffectState.cursedShakePhase, 0);
  EXPECT_EQ(gRenderState.hitFxOnHero, 0);
  EXPECT_TRUE(TurnTaken());
  EXPECT_EQ(d.plus, 2);
}

// Naming depends on the kind alone: an unknown kind is named and costs 10 frames, while a known
// kind whose item is still unidentified stays silent. A curse of 2 does not refuse even when
// everything is known.
TEST_F(DiscActivation, ACurseThePlayerHasNotLearnedDoesNotRefuse) {
  struct Case {
    const char* name;
    int kindKnown, identified, curse, star;
    std::string line0, line1;  // "" = no naming
  };
  const std::string word = "ﾊﾞﾗ";
  // Kind 132 runs DoNothing: only the naming shows.
  std::strcpy(gItemState.unidentifiedNames[132 - 100], "ﾊﾞﾗ");
  const std::vector<Case> cases = {
      {"cursed, kind unknown", 0, 1, 1, 0, "なんと" + word + "の装備DISCは", Name(132) + "だった！"},
      {"cursed, item unidentified", 1, 0, 1, 0, "", ""},
      {"the dark aura", 1, 1, 2, 0, "", ""},
      {"a star, kind unknown", 0, 0, 0, 1, "なんと" + word + "の装備DISCは", "☆" + Name(132) + "だった！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gItemState.inventoryCount = 0;
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    ItemRecord& d = Carry(132, 2, c.identified);
    d.curse = c.curse;
    d.star = c.star;
    gItemState.kindKnown[132] = static_cast<uint8_t>(c.kindKnown);
    gRunState.turnTaken = gHeroState.heroStayed = 0;
    RecordOverlayFrames({});
    ActivateSelectedDisc();
    EXPECT_EQ(Line(0), c.line0);
    EXPECT_EQ(Line(1), c.line1);
    EXPECT_EQ(RecordedFrames().size(), c.line0.empty() ? 0u : 10u);
    // The kind ends up known in each case, but the item's own flag keeps its value, since learning
    // a kind does not identify the single item.
    EXPECT_EQ(gItemState.kindKnown[132], 1);
    EXPECT_EQ(d.identified, c.identified);  // the item's own flag is left
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(TurnTaken());
  }
}

TEST_F(DiscActivation, EveryTableEntryIsFilledAndOnlyKindsWithAnEntryRun) {
  // The attack table is indexed by kind less 100 and covers 100 to 142, which makes 43 entries. An
  // empty one would be called as a null pointer, so kinds without an effect hold DoNothing
  // instead.
  for (int k = 100; k <= 142; ++k) EXPECT_NE(kDiscActivateAttack[static_cast<size_t>(k - 100)], nullptr) << k;
  for (const DiscHandler h : kDiscActivateDefence) EXPECT_NE(h, nullptr);
  for (const DiscHandler h : kDiscActivateAbility) EXPECT_NE(h, nullptr);
  for (const DiscHandler h : kDiscActivateSpecial) EXPECT_NE(h, nullptr);
  EXPECT_EQ(DiscHandlerOf(100), &ActivateDiscShotGuard);
  EXPECT_EQ(DiscHandlerOf(142), &ActivateDiscStealFriction);
  EXPECT_EQ(DiscHandlerOf(208), &ActivateDiscGuardStance);
  EXPECT_EQ(DiscHandlerOf(321), &ActivateDiscGhostRoom);
  EXPECT_EQ(DiscHandlerOf(399), &ActivateDiscCancelEndlessDeath);
  for (int k : {132, 307, 322}) EXPECT_EQ(DiscHandlerOf(k), static_cast<DiscHandler>(&DoNothing)) << k;
  // These kinds lie below, between and past the tables. 399 has a handler while 323 and 392 have
  // none, so the kinds from 300 on are not one unbroken range.
  for (int k : {-5, 0, 99, 143, 199, 209, 299, 323, 392, 418, 600})
    EXPECT_EQ(DiscHandlerOf(k), nullptr) << k;

  // A kind without an entry: no line, no naming, no turn, nothing paid.
  for (int k : {150, -3, 500}) {
    SCOPED_TRACE(k);
    gItemState.inventoryCount = 0;
    ItemRecord& d = Carry(k, 2);
    // The hub would print its refusal, so the empty line shows that the handler is looked up
    // before the place is checked.
    gFloorState.inHub = 1;
    ActivateSelectedDisc();
    EXPECT_EQ(Line(0), "");
    EXPECT_FALSE(TurnTaken());
    EXPECT_EQ(d.plus, 2);
  }
  // DoNothing takes no turn and pays nothing, after the naming.
  gFloorState.inHub = 0;
  for (int k : {132, 307, 322}) {
    SCOPED_TRACE(k);
    gItemState.inventoryCount = 0;
    ItemRecord& d = Carry(k, 2);
    // Marking the kind as known leaves the naming out, so what remains to be seen is DoNothing
    // alone.
    gItemState.kindKnown[k] = 1;
    ActivateSelectedDisc();
    EXPECT_FALSE(TurnTaken());
    EXPECT_EQ(d.plus, 2);
  }
}

TEST_F(DiscActivation, TheFloorItemUnderfootIsNotedWhateverThePlaceAndChargeDiscsAreNotNamed) {
  gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 42;
  // The scent DISC facing nobody: its own line, one charge.
  ItemRecord& d = Carry(417, 0, 1, 3);
  ActivateSelectedDisc();
  EXPECT_EQ(gDiscState.discFloorItem, 42);
  EXPECT_EQ(Line(0), "しかし、誰もいなかった…");
  EXPECT_EQ(gItemState.kindKnown[417], 0);
  EXPECT_EQ(d.count, 2);

  // A selection naming no record runs nothing.
  gRunState.turnTaken = gHeroState.heroStayed = 0;
  gFrameState.messageLines[0][0] = '\0';
  // The bag holds one item, so slot 2 names no record. The hub flag would bring up the refusal
  // line if the selection were not checked first.
  gItemState.selItemSlot = 2;
  gFloorState.inHub = 1;
  ActivateSelectedDisc();
  EXPECT_EQ(Line(0), "");
  EXPECT_FALSE(TurnTaken());
}

TEST_F(DiscActivation, AContainerDiscNotesItsContainersBagSlot) {
  Carry(600, 0);
  InContainer({100}, 1);
  // The helper has already filled this field, so it is cleared to make sure that the activation
  // writes it. The box is in bag slot 2, behind the filler.
  gDiscState.savedOpenContainerBagSlot = 0;
  gItemState.kindKnown[100] = 1;
  ActivateSelectedDisc();
  EXPECT_EQ(gDiscState.savedOpenContainerBagSlot, 2);
}

// ---- The monster pictures ---------------------------------------------------------

TEST_F(DiscActivation, MonsterPicturesStepTheirTriggerInsideTheWindowOnly) {
  struct Case {
    const char* name;
    void (*play)(int);
    uint8_t* step;
    std::vector<int> values;
    std::vector<int> sounds;
  };
  // Builds the list of values a trigger should show, each held for `per` frames: run(1, 9, 2)
  // gives 1, 1, 2, 2 up to 9, 9, which is 18 frames.
  auto run = [](int from, int to, int per) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
      for (int k = 0; k < per; ++k) v.push_back(i);
    return v;
  };
  const std::vector<Case> cases = {
      {"A", PlayMonsterEffectA, &gEffectState.monsterFxStepA, run(1, 20, 1), {161}},
      {"B", PlayMonsterEffectB, &gEffectState.monsterFxStepB, run(1, 9, 2), {}},
      {"C", PlayMonsterEffectC, &gEffectState.monsterFxStepC, run(1, 9, 1), {}},
      {"D", PlayMonsterEffectD, &gEffectState.monsterFxStepD, run(1, 9, 1), {}},
      {"E", PlayMonsterEffectE, &gEffectState.monsterFxStepE, run(1, 7, 1), {187}},
  };
  // The hero on (15, 15): a monster five columns away is inside, six outside.
  const int inside = fight_test::PutMonster(24, 20, 10);
  const int outside = fight_test::PutMonster(24, 21, 15);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sounds().clear();
    RecordOverlayFrames({*c.step});
    c.play(inside);
    EXPECT_EQ(gEffectState.fxTargetX, 20);
    EXPECT_EQ(gEffectState.fxTargetY, 10);
    EXPECT_EQ(RecordedFrames(), Frames(1, c.values));
    EXPECT_EQ(Sounds(), c.sounds);
    EXPECT_EQ(*c.step, 0);
    EXPECT_EQ(gEffectState.overlaySelector, 0);

    Sounds().clear();
    RecordOverlayFrames({*c.step});
    c.play(outside);
    // The target is set even when the picture is left out, so its position does not tell whether
    // anything was drawn.
    EXPECT_EQ(gEffectState.fxTargetX, 21);
    EXPECT_EQ(gEffectState.fxTargetY, 15);
    EXPECT_TRUE(RecordedFrames().empty());
    // E plays its sound before the window is checked, while A plays its own only when the picture
    // is shown.
    EXPECT_EQ(Sounds(), std::string(c.name) == "E" ? std::vector<int>{187} : std::vector<int>{});
  }
  // A slot outside the table plays nothing and moves no target.
  gEffectState.fxTargetX = gEffectState.fxTargetY = 3;
  PlayMonsterEffectE(300);
  PlayMonsterEffectA(-1);
  EXPECT_EQ(gEffectState.fxTargetX, 3);
}

TEST_F(DiscActivation, TheWindowIsHeldToTheFloorsCorner) {
  // Five cells left of column 2 would be column -3. With the window cut off at 0 the monster in
  // the corner still counts as inside and C plays its nine frames.
  fight_test::PutHero(2, 2, 6);
  const int corner = fight_test::PutMonster(24, 0, 0);
  RecordOverlayFrames({gEffectState.monsterFxStepC});
  PlayMonsterEffectC(corner);
  EXPECT_EQ(RecordedFrames().size(), 9u);
}

// ---- The forget writing -------------------------------------------------------------

TEST_F(DiscActivation, ForgetWritingByTheBookDiscPaysAndGivesTheAttackKindBack) {
  ItemRecord& book = Carry(412, 0, 1, 3);
  gItemState.equippedAttackKind = 0;
  gHeroState.savedAttackKind = 100;
  const int monster = fight_test::PutMonster(24, 16, 15);
  gFloorState.monsters[monster].pose = 1;
  gDiscState.bookTarget = monster;
  gRenderState.presentItemPose = 1;
  // A scripted draw is a pair: the value given and the largest value the caller may ask for. Here
  // 3 out of 0 to 4 picks the line that is checked below.
  KitScriptRand({{3, 4}});
  ApplyForgetWriting();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(book.count, 2);
  EXPECT_EQ(gItemState.equippedAttackKind, 100);
  EXPECT_EQ(gRenderState.presentItemPose, 0);
  EXPECT_EQ(Sounds(), std::vector<int>{173});
  EXPECT_EQ(Line(0), "君の性格……");
  EXPECT_EQ(Line(1), "読者からもきっと好かれると思うよ");
  EXPECT_EQ(gFloorState.monsters[monster].pose, 0);
  EXPECT_TRUE(TurnTaken());
}

TEST_F(DiscActivation, ForgetWritingByThePicturePaysNothingAndTheKillerPanelOnlyFlashes) {
  ItemRecord& book = Carry(412, 0, 1, 3);
  gItemState.equippedAttackKind = 7;
  gHeroState.savedAttackKind = 100;
  gDiscState.bookByPicture = 1;
  KitScriptRand({{0, 4}});
  ApplyForgetWriting();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(book.count, 3);
  EXPECT_EQ(gItemState.equippedAttackKind, 7);
  EXPECT_EQ(gDiscState.bookByPicture, 0);
  EXPECT_EQ(Line(0), "よし。");
  EXPECT_TRUE(TurnTaken());

  gRunState.turnTaken = gHeroState.heroStayed = 0;
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  gMenuState.killerPanelOpen = 1;
  Sounds().clear();
  KitScriptRand({});
  // The first call has already cleared the picture flag, so the unchanged count of 3 is now owed
  // to the open panel, which stops the writing before any draw, line, payment or turn.
  ApplyForgetWriting();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(book.count, 3);
  EXPECT_EQ(Line(0), "");
  EXPECT_FALSE(TurnTaken());
}

// ---- The handler's steps ------------------------------------------------------------

TEST_F(DiscActivation, TheHandlerStepsPayTakeTheStarRefuseAndClose) {
  for (auto [star, sheet] : std::vector<std::pair<int, int>>{{1, 1}, {0, 11}, {2, 11}, {3, 11}, {7, 5}}) {
    // The field is set to 5 before each call so that a star that changes nothing can be told from
    // one that picks a sheet: 7 leaves the 5, and 0, 2 and 3 give 11.
    gRenderState.starEffect = 5;
    disc::TakeStar(star);
    EXPECT_EQ(gRenderState.starEffect, sheet) << star;
  }

  RecordOverlayFrames({});
  disc::Refuse("ここでは使えない。");
  EXPECT_EQ(Line(0), "ここでは使えない。");
  EXPECT_EQ(RecordedFrames().size(), 5u);
  EXPECT_FALSE(TurnTaken());

  // Closing after the use cost used the DISC up: the pause, the vanish
  // message with its frames, the turn.
  Carry(100, 0);
  disc::Pay(100);
  // Recording starts again after the payment, so the 30 frames are those of Close alone: the pause
  // of 10 it was asked for and 20 for the vanish message.
  RecordOverlayFrames({});
  disc::Close(10);
  EXPECT_EQ(RecordedFrames().size(), 30u);
  EXPECT_EQ(Line(0), Name(100) + "は");
  EXPECT_EQ(gDiscState.discVanished, 0);
  EXPECT_TRUE(TurnTaken());

  EXPECT_FALSE(disc::ShowBoostPage());
  gDiscState.activationBoost = 1;
  EXPECT_TRUE(disc::ShowBoostPage());
  EXPECT_EQ(Line(0), "発動能力がパワーアップしている！");
}

}  // namespace
