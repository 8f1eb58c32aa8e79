// Random sequences of equipping, putting in, taking out, breaking, throwing
// and using up charges keep the bag, the equipment, the container blocks and
// the floor consistent after every step, and lose or copy no item.
#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "items/bag_fixture.h"
#include "items/container_breaks.h"
#include "items/containers.h"
#include "items/equipment.h"
#include "items/item_screen_fixture.h"

namespace item_screen_test {
namespace {

using fight_test::QueueConfirms;

// Kinds that pair up often (100, 106, 116, 120, 398...), and a few abilities
// with side effects.
constexpr int kDiscKinds[] = {100, 100, 106, 106, 116, 120, 398, 111, 131, 133, 202, 204, 396};
constexpr int kOtherKinds[] = {400, 401, 405, 600, 601, 603, 605, 720, 889, 890};
// Containers without effects that change what lies inside.
constexpr int kContainerKinds[] = {800, 801, 803, 804, 808, 817};

// Every item in the world by kind: the bag, the floor and what the carried
// and floor containers hold.
std::map<int, int> WorldItems() {
  // The tally counts records, not stack counts: a bag item of kind 600 with count 3 adds one to
  // items[600]. A used charge therefore shows up here when the record itself goes.
  std::map<int, int> items;
  auto add = [&items](const ItemRecord& item) {
    ++items[item.kind];
    if (!IsContainerKind(item.kind)) return;
    const ItemRecord* contents = ContainerContents(item);
    for (int r = 1; contents != nullptr && r <= kContainerContentRecords; ++r)
      if (contents[r].kind != 0) ++items[contents[r].kind];
  };
  for (int s = 1; s <= gItemState.inventoryCount; ++s) add(gItemState.inventory[s]);
  for (int r = 1; r <= kLastFloorItemRecord; ++r)
    if (gFloorState.floorItems[r].kind != 0) add(gFloorState.floorItems[r]);
  return items;
}

// The equipment's invariants: each role's kind is the kind in its masked
// slot, the DISC shares are base + plus, the resonance adds at most 3 and
// nothing without a pair, HP and spirit within their maxima, and a second
// recomputation changes nothing.
std::string CheckEquipment() {
  const struct {
    const char* name;
    int32_t mask, kind;
  } roles[] = {{"attack", gItemState.equippedAttackSlotMask, gItemState.equippedAttackKind},
               {"defence", gItemState.equippedDefenceSlotMask, gItemState.equippedDefenceKind},
               {"ability", gItemState.equippedAbilitySlotMask, gItemState.equippedAbilityKind}};
  for (const auto& role : roles) {
    const int slot = FindSlotByEquipMask(role.mask);
    // A mask of 0 means nothing is worn in the role, so the slot looked up for it is ignored and
    // the role's kind must be 0 too.
    const int kind = role.mask == 0 ? 0 : gItemState.inventory[slot].kind;
    if (kind != role.kind) return std::string(role.name) + " kind differs from its slot";
    if (role.mask != 0 && !IsEquipDiscKind(kind)) return std::string(role.name) + " wears no DISC";
  }
  const int a = FindSlotByEquipMask(gItemState.equippedAttackSlotMask);
  const int d = FindSlotByEquipMask(gItemState.equippedDefenceSlotMask);
  // With a base attack of 4 and a plus of 2, attackDiscBonus must be 6; with no kind worn it must
  // be 0.
  const int attackShare = gItemState.equippedAttackKind == 0 ? 0 : DiscBaseValuesOf(gItemState.equippedAttackKind).attack + gItemState.inventory[a].plus;
  const int defenceShare =
      gItemState.equippedDefenceKind == 0 ? 0 : DiscBaseValuesOf(gItemState.equippedDefenceKind).defence + gItemState.inventory[d].plus;
  if (gItemState.attackDiscBonus != attackShare) return "attack share";
  if (gItemState.defenceDiscBonus != defenceShare) return "defence share";
  // What the total holds beyond the share counts as the resonance's part: a share of 6 with a
  // total of 9 leaves 3 and passes, while a total of 10 or 5 fails.
  const int attackExtra = gItemState.attackBonus - gItemState.attackDiscBonus;
  const int defenceExtra = gItemState.defenceBonus - gItemState.defenceDiscBonus;
  if (attackExtra < 0 || attackExtra > 3 || defenceExtra < 0 || defenceExtra > 3) return "resonance bonus";
  if (gDiscState.resonanceKind == 0 && (attackExtra != 0 || defenceExtra != 0)) return "a bonus without a resonance";
  if (gHeroState.heroHp > gHeroState.heroMaxHp || gHeroState.heroMaxHp < 1 || gHeroState.heroSpirit > gHeroState.heroMaxSpirit || gHeroState.heroSpirit < 0) return "HP or spirit";
  // The snapshot has to come before the recomputation, and both arrays must list the fields in the
  // same order, because std::equal compares them by position.
  const int32_t before[] = {gItemState.attackBonus, gItemState.defenceBonus, gHeroState.heroMaxHp, gHeroState.heroMaxSpirit, gHeroState.heroHp, gDiscState.resonanceKind};
  RecomputeEquipmentEffects();
  const int32_t after[] = {gItemState.attackBonus, gItemState.defenceBonus, gHeroState.heroMaxHp, gHeroState.heroMaxSpirit, gHeroState.heroHp, gDiscState.resonanceKind};
  if (!std::equal(std::begin(before), std::end(before), std::begin(after))) return "a second recomputation drifts";
  return "";
}

// Container blocks: one container per block, records 1..fill filled and the
// rest of the block empty, no container inside, at most ten places.
std::string CheckContainers() {
  // The lambda keeps counting in this vector through both loops below, so a bag container and a
  // floor container on the same block are caught as well as two in the bag.
  std::vector<int> owners(kContainerBlocks, 0);
  auto check = [&owners](const ItemRecord& c) -> std::string {
    if (!IsContainerKind(c.kind)) return "";
    // This test must come before the block number is used as an index into owners and the
    // containers table.
    if (!IsContainerBlock(c.containerIndex)) return "a container without a block";
    if (owners[c.containerIndex]++ != 0) return "two containers share a block";
    if (c.containerFill < 0 || c.containerFree < 0 || c.containerFill + c.containerFree > 10) return "places";
    const ItemRecord* block = gItemState.containers[c.containerIndex];
    if (block[0].kind != 0) return "record 0 used";
    for (int r = 1; r <= kContainerContentRecords; ++r) {
      const bool filled = block[r].kind != 0;
      // With containerFill 2, records 1 and 2 must hold a kind and the records from 3 on must hold
      // none; a mismatch either way fails.
      if (filled != (r <= c.containerFill)) return "a gap or a leftover in a block";
      if (IsContainerKind(block[r].kind)) return "a container inside a container";
    }
    return "";
  };
  for (int s = 1; s <= gItemState.inventoryCount; ++s)
    if (std::string e = check(gItemState.inventory[s]); !e.empty()) return e;
  for (int r = 1; r <= kLastFloorItemRecord; ++r)
    if (std::string e = check(gFloorState.floorItems[r]); !e.empty()) return e;
  return "";
}

// Every floor item lies on its grid cell, and every grid cell names one.
std::string CheckFloor() {
  for (int r = 1; r <= kLastFloorItemRecord; ++r) {
    const ItemRecord& item = gFloorState.floorItems[r];
    if (item.kind == 0) continue;
    // A cell names a single record, so of two items on one cell at least one fails here. InGrid
    // comes first to keep coordinates outside the grid from being used as an index.
    if (!InGrid(item.x, item.y) || gFloorState.floorItemGrid[GridIndex(item.x, item.y)] != r) return "an item off its cell";
    // The count is checked as an upper bound of the used records, not as the number of items, so
    // free records below it are accepted.
    if (r > gFloorState.floorItemCount) return "a record above the count";
  }
  for (int cell = 0; cell < kGridW * kGridH; ++cell) {
    const int r = gFloorState.floorItemGrid[cell];
    if (r != 0 && (gFloorState.floorItems[r].kind == 0 || GridIndex(gFloorState.floorItems[r].x, gFloorState.floorItems[r].y) != cell))
      return "a grid cell naming no item";
  }
  return "";
}

// Step changes the game state through the item functions and updates expected_ for additions and
// intended losses. Moves between bag, container and equipment leave expected_ alone, so a lost or
// doubled item shows as a difference from WorldItems.
class ItemsProperty : public ItemScreen {
 protected:
  // The test calls this again for each seed, besides the call gtest makes, so one sequence's block
  // numbers must not reach the next: containerInUse and nextBlock_ are reset together.
  void SetUp() override {
    ItemScreen::SetUp();
    EmptyBag();
    std::memset(gItemState.containerInUse, 0, sizeof gItemState.containerInUse);
    gHeroState.heroHp = gHeroState.heroMaxHp = 60;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
    gSoundState.currentTrack = 0;
    // A wall three cells right of the hero: throws that way break containers.
    gFloorState.tileMap[GridIndex(19, 15)] = kTileWall;
    nextBlock_ = 1;
  }

  // A random carried slot whose kind passes `wanted`; 0 when none does.
  template <typename Wanted>
  int RandomSlot(Wanted wanted) {
    // Slots are numbered from 1, which leaves 0 free to mean no match.
    std::vector<int> slots;
    for (int s = 1; s <= gItemState.inventoryCount; ++s)
      if (wanted(gItemState.inventory[s])) slots.push_back(s);
    if (slots.empty()) return 0;
    return slots[std::uniform_int_distribution<size_t>(0, slots.size() - 1)(rng_)];
  }
  int RandomSlot() {
    return RandomSlot([](const ItemRecord&) { return true; });
  }
  template <size_t N>
  int Pick(const int (&kinds)[N]) {
    return kinds[std::uniform_int_distribution<int>(0, N - 1)(rng_)];
  }
  void AddItem() {
    const int roll = std::uniform_int_distribution<int>(0, 2)(rng_);
    // Once the blocks are used up, a roll of 0 ends in the last branch and adds an ordinary item
    // instead.
    if (roll == 0 && nextBlock_ <= kLastContainerBlock) {
      ItemRecord& c = Carry(Pick(kContainerKinds));
      c.containerIndex = nextBlock_++;
      c.containerFree = std::uniform_int_distribution<int>(1, 4)(rng_);
      gItemState.containerInUse[c.containerIndex] = 1;
    } else if (roll == 1) {
      ItemRecord& d = Carry(Pick(kDiscKinds));
      d.abilities[0] = d.kind;
      d.abilityCount = 1;
      d.plus = std::uniform_int_distribution<int>(0, 3)(rng_);
    } else {
      Carry(Pick(kOtherKinds), std::uniform_int_distribution<int>(1, 3)(rng_));
    }
  }
  static void Select(int slot) {
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    gItemState.selItemSlot = slot;
    gItemState.selItemKind = gItemState.inventory[slot].kind;
  }
  // Items that leave the world on purpose: a container that broke, a stack
  // whose last count was used.
  void Forget(int kind) {
    // A count of zero must be erased, because WorldItems has no entry for an absent kind: {800: 0}
    // would not equal an empty map. An unexpected kind goes to -1, stays in the map and fails the
    // comparison.
    if (--expected_[kind] == 0) expected_.erase(kind);
  }
  static bool Anywhere(int kind, int block) {
    for (int s = 1; s <= gItemState.inventoryCount; ++s)
      if (gItemState.inventory[s].kind == kind && gItemState.inventory[s].containerIndex == block) return true;
    for (int r = 1; r <= kLastFloorItemRecord; ++r)
      if (gFloorState.floorItems[r].kind == kind && gFloorState.floorItems[r].containerIndex == block) return true;
    return false;
  }
  static void ClearFloor() {
    // The memset below wipes the kinds this loop looks for and does not touch floorItemGrid, so
    // ClearFloorItem has to run on the filled records first.
    for (int r = 1; r <= kLastFloorItemRecord; ++r)
      if (gFloorState.floorItems[r].kind != 0) ClearFloorItem(r);
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    gFloorState.floorItemCount = 0;
  }

  // One random step; returns its name.
  std::string Step() {
    gRunState.turnTaken = 0;
    gItemState.reopenItemMenu = 0;
    gMenuState.inventoryWindowOpen = 0;
    gItemState.putInSelect = 0;
    // Below four items a step has to add one, from 4 to 19 it does so one time in six, and from 20
    // on not at all. The steps below thus start with at least four items, enough for the
    // unfiltered RandomSlot to find a slot.
    if (gItemState.inventoryCount < 4 || (gItemState.inventoryCount < 20 && std::uniform_int_distribution<int>(0, 5)(rng_) == 0)) {
      AddItem();
      ++expected_[gItemState.inventory[gItemState.inventoryCount].kind];
      return "add";
    }
    switch (std::uniform_int_distribution<int>(0, 6)(rng_)) {
      case 0:
      case 1: {
        const int s = RandomSlot([](const ItemRecord& i) { return IsEquipDiscKind(i.kind); });
        if (s == 0) return "skip";
        Select(s);
        const int modes[] = {1, 1, 2, 2, 3};
        gItemState.equipMode = modes[std::uniform_int_distribution<int>(0, 4)(rng_)];
        SetEquipStateForMode();
        ToggleEquipOfSelectedSlot();
        // CheckEquipment compares the shares before it recomputes anything itself, so the bonuses
        // must be brought up to date here.
        RecomputeEquipmentEffects();
        gItemState.equipMode = 0;
        return "equip";
      }
      case 2:
      case 3: {
        const int s = RandomSlot([](const ItemRecord& i) { return IsContainerKind(i.kind); });
        if (s == 0) return "skip";
        Select(s);
        gItemState.itemListMode = 1;
        gItemState.listCursorY = 45;
        if (OpenSelectedContainer() != 1) return "skip";
        // The first selection named the container to open; this one names the item to put in. It
        // may be another container or the open one itself, which must not end up inside a block.
        // Moved or refused, the item still counts once, so expected_ stays as it is.
        Select(RandomSlot());
        PutItemIntoContainer();
        return "put in";
      }
      case 4: {
        const int s = RandomSlot([](const ItemRecord& i) { return IsContainerKind(i.kind) && i.containerFill > 0; });
        if (s == 0) return "skip";
        gItemState.openContainer = gItemState.inventory[s].containerIndex;
        gItemState.openContainerBagSlot = s;
        gItemState.selItemSource = 1;
        gItemState.selFromFloor = 0;
        // For this source the slot is a record number within the open block, not a bag slot. The
        // filter above guarantees a fill of at least 1, so the range is not empty.
        gItemState.selItemSlot = std::uniform_int_distribution<int>(1, gItemState.inventory[s].containerFill)(rng_);
        TakeItemOutOfContainer();
        gItemState.selItemSource = 0;
        return "take out";
      }
      case 5: {
        // Thrown in a random direction (to the right it breaks on the wall).
        ClearFloor();
        // The floor was just emptied on purpose, so the expectation is rebuilt from what is left
        // before the throw changes anything.
        expected_ = WorldItems();
        const int s = RandomSlot();
        // Kind and block are copied before the throw, since the slot may hold something else
        // afterwards.
        const int kind = gItemState.inventory[s].kind;
        const int block = gItemState.inventory[s].containerIndex;
        const uint8_t facings[] = {1, 2, 3, 4, 6, 6, 6, 7, 8, 9};
        gHeroState.heroFacing = facings[std::uniform_int_distribution<int>(0, 9)(rng_)];
        Select(s);
        ThrowSelectedItem();
        // A container may vanish by breaking, and then its own entry is dropped. Its former
        // contents stay in expected_, so they must turn up on the floor or elsewhere in the world.
        // Other kinds get no such allowance.
        if (IsContainerKind(kind) && !Anywhere(kind, block)) Forget(kind);
        return "throw";
      }
      default: {
        const int s = RandomSlot([](const ItemRecord& i) { return IsCountedKind(i.kind); });
        if (s == 0) return "skip";
        const int kind = gItemState.inventory[s].kind;
        // This has to be read before the charge is used, because the record may be gone
        // afterwards.
        const bool last = gItemState.inventory[s].count <= 1;
        Select(s);
        UseChargeOfCarriedItem();
        if (last) Forget(kind);
        return "charge";
      }
    }
  }

  std::mt19937 rng_;
  std::map<int, int> expected_;
  int nextBlock_ = 1;
};

TEST_F(ItemsProperty, RandomSequencesKeepTheInvariants) {
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE(seed);
    SetUp();
    // A fixed seed makes a failing sequence repeatable; the traces give the seed, the step number
    // and the step's name.
    rng_.seed(seed);
    expected_.clear();
    KitScriptRand({});
    for (int step = 0; step < 100; ++step) {
      QueueConfirms(40);
      const std::string what = Step();
      SCOPED_TRACE(std::to_string(step) + " " + what);
      // A broken invariant ends the test at once, since later steps would run on a damaged state.
      ASSERT_EQ(CheckBag(), "");
      ASSERT_EQ(CheckEquipment(), "");
      ASSERT_EQ(CheckContainers(), "");
      ASSERT_EQ(CheckFloor(), "");
      ASSERT_EQ(WorldItems(), expected_);
      // Throws are thrown from the same cell.
      fight_test::PutHero(15, 15, 6);
    }
    EXPECT_TRUE(fight_test::DrawsUsedUp());
  }
}

}  // namespace
}  // namespace item_screen_test
