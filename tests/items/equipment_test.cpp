// Equipment: the worn DISCs' shares of attack and defence, the roles' take-off
// and hand-over, the resonance of pairs with its effects and its message, the
// abilities by role with their side effects, damaged ability ids and the
// water warp.
#include <cstdio>
#include <string>

#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "items/bag_fixture.h"
#include "items/equipment.h"
#include "items/item_names.h"
#include "items/item_screen_fixture.h"
#include "resources/scrambled_texts.h"
#include "kit/cp932.h"
#include "render/hero_sprite.h"

namespace item_screen_test {
namespace {

using fight_test::DrawsUsedUp;
using fight_test::Line;

bool IsValidSjis(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    if (!SjisIsLead(*p)) continue;
    if (!SjisIsTrail(p[1])) return false;
    ++p;
  }
  return true;
}

// The draws of a DISC put on or taken off by the item action: the music's
// variant, then the ghost's roll (4 keeps nothing).
const std::vector<KitDraw> kEquipDraws{{0, 1}, {4, 5}};

class Equipment : public ItemScreen {
 protected:
  void SetUp() override {
    ItemScreen::SetUp();
    gHeroState.heroHp = gHeroState.heroMaxHp = 100;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
    gHeroState.heroHaste = gHeroState.heroSlowed = 0;
    gRunState.suppressEquipWarp = 0;
    gHeroState.heroChargedAttack = 0;
    EmptyBag();
  }
  // A DISC of `kind` carrying its own ability first, then `more`.
  static int Disc(int kind, int plus = 0, std::initializer_list<int> more = {}) {
    ItemRecord& d = Carry(kind);
    d.plus = plus;
    d.abilities[0] = kind;
    int i = 1;
    for (int a : more) d.abilities[i++] = a;
    d.abilityCount = i;
    return gItemState.inventoryCount;
  }
  // Puts bag slot `slot` on (or takes it off) in `mode` as the item action
  // does: the role's state, the mask bit, the recomputation.
  static void Wear(int slot, int mode) {
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    gItemState.selItemSlot = slot;
    gItemState.selItemKind = gItemState.inventory[slot].kind;
    gItemState.equipMode = mode;
    SetEquipStateForMode();
    ToggleEquipOfSelectedSlot();
    RecomputeEquipmentEffects();
    gItemState.equipMode = 0;
  }
};

// Every filled catalogue row of an equipment DISC shows the base values the
// equipment adds ("攻撃:a 防御:d"); kinds that occur only as stored
// abilities add nothing.
TEST_F(Equipment, BaseValuesAreTheStatsLinesNumbers) {
  int rows = 0;
  for (int kind = 100; kind <= 399; ++kind) {
    const ItemKindRecord& row = ItemKindAt(kind);
    const DiscBaseValues base = DiscBaseValuesOf(kind);
    if (kind == 199 || (kind >= 350 && kind <= 373)) {
      EXPECT_EQ(base.attack + base.defence, 0) << kind;
      continue;
    }
    int attack = -1;
    int defence = -1;
    if (std::sscanf(row.statsLine, "攻撃:%d 防御:%d", &attack, &defence) != 2) continue;
    ++rows;
    EXPECT_EQ(base.attack, attack) << kind;
    EXPECT_EQ(base.defence, defence) << kind;
  }
  EXPECT_GT(rows, 70);
  EXPECT_EQ(DiscBaseValuesOf(110).attack + DiscBaseValuesOf(110).defence, 0);
  EXPECT_EQ(DiscBaseValuesOf(199).attack + DiscBaseValuesOf(199).defence, 0);
}

TEST_F(Equipment, SharesFollowTheRoles) {
  const int star = Disc(100, 3);
  const int other = Disc(102);
  Wear(star, 1);
  EXPECT_EQ(gItemState.attackBonus, 11);
  EXPECT_EQ(gItemState.attackDiscBonus, 11);
  EXPECT_EQ(gItemState.equippedAttackKind, 100);
  // The same DISC moved to the defence role: its attack share goes, 4 + 3 comes.
  Wear(star, 2);
  EXPECT_EQ(gItemState.attackBonus, 0);
  EXPECT_EQ(gItemState.equippedAttackKind, 0);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  EXPECT_EQ(gItemState.defenceBonus, 7);
  EXPECT_EQ(gItemState.equippedDefenceKind, 100);
  EXPECT_EQ(gItemState.equippedDefenceSlotMask, 1 << star);
  // Another DISC into the taken role: the first one's share goes first.
  Wear(other, 2);
  EXPECT_EQ(gItemState.defenceBonus, 3);
  EXPECT_EQ(gItemState.defenceDiscBonus, 3);
  EXPECT_EQ(gItemState.equippedDefenceSlotMask, 1 << other);
  // Into the ability role: its defence role is cleared, no share.
  Wear(other, 3);
  EXPECT_EQ(gItemState.defenceBonus, 0);
  EXPECT_EQ(gItemState.equippedDefenceKind, 0);
  EXPECT_EQ(gItemState.equippedAbilityKind, 102);
  // Taken off in its own role.
  Wear(other, 3);
  EXPECT_EQ(gItemState.equippedAbilityKind, 0);
  EXPECT_EQ(gItemState.equippedAbilitySlotMask, 0);
  EXPECT_EQ(CheckBag(), "");
}

TEST_F(Equipment, PairsResonateInEitherOrder) {
  struct Case {
    const char* what;
    int attackKind;
    int defenceKind;
    int resonance;
    int attackBonus;   // with the resonance
    int defenceBonus;
    int maxSpirit;
  } cases[] = {
      {"100 then 106", 100, 106, 101, 8, 1, 8},
      {"106 then 100", 106, 100, 101, 7, 4, 8},
      {"one kind twice", 120, 120, 1, 3, 4, 9},
      {"attack +3", 100, 398, 108, 11, 10, 8},
      {"defence +1", 103, 100, 105, 2, 5, 8},
      {"no pair", 100, 102, 0, 8, 3, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const int a = Disc(c.attackKind);
    const int d = Disc(c.defenceKind);
    Wear(a, 1);
    Wear(d, 2);
    EXPECT_EQ(gDiscState.resonanceKind, c.resonance);
    EXPECT_EQ(gItemState.attackBonus, c.attackBonus);
    EXPECT_EQ(gItemState.defenceBonus, c.defenceBonus);
    EXPECT_EQ(gHeroState.heroMaxSpirit, c.maxSpirit);
    // Either DISC coming off takes the resonance back.
    Wear(a, 1);
    EXPECT_EQ(gDiscState.resonanceKind, 0);
    EXPECT_EQ(gItemState.attackBonus, 0);
    EXPECT_EQ(gItemState.defenceBonus, DiscBaseValuesOf(c.defenceKind).defence);
    EXPECT_EQ(gHeroState.heroMaxSpirit, 8);
    EXPECT_EQ(gHeroState.heroSpirit, 8);
  }
}

TEST_F(Equipment, PairsWith133SwitchItsAbilityOff) {
  const int k133 = Disc(133);
  const int k100 = Disc(100);
  const int k131 = Disc(131);
  Wear(k133, 1);
  Wear(k100, 2);
  EXPECT_EQ(gDiscState.resonanceKind, 0);
  EXPECT_EQ(gItemState.abilityActive[133], 1);
  Wear(k131, 2);
  EXPECT_EQ(gDiscState.resonanceKind, 178);
  EXPECT_EQ(gItemState.abilityActive[133], 0);
}

TEST_F(Equipment, MaximumHpResonanceStopsAt999AndIsTakenBackExactly) {
  gHeroState.heroHp = gHeroState.heroMaxHp = 985;
  const int a = Disc(100);
  const int d = Disc(111);
  Wear(a, 1);
  Wear(d, 2);
  EXPECT_EQ(gDiscState.resonanceKind, 104);
  EXPECT_EQ(gDiscState.resonanceHpBonus, 14);
  EXPECT_EQ(gHeroState.heroMaxHp, 999);
  EXPECT_EQ(gHeroState.heroHp, 985);
  // Healed to the raised maximum, then the DISC comes off: HP is held to 985.
  gHeroState.heroHp = 999;
  Wear(d, 2);
  EXPECT_EQ(gHeroState.heroMaxHp, 985);
  EXPECT_EQ(gHeroState.heroHp, 985);
  // A hero at 0 HP whose equipment changes keeps 1.
  gHeroState.heroHp = 0;
  Wear(a, 1);
  EXPECT_EQ(gHeroState.heroHp, 1);
}

TEST_F(Equipment, AbilitiesWorkInTheirRolesOnly) {
  // 100 works in attack, 200 in defence, 202 in any role.
  const int disc = Disc(101, 0, {100, 200, 202});
  struct Case {
    int mode;
    bool attackAbility, defenceAbility, anyAbility;
  } cases[] = {{1, true, false, true}, {2, false, true, true}, {3, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Wear(disc, c.mode);
    EXPECT_EQ(gItemState.abilityActive[100], c.attackAbility);
    EXPECT_EQ(gItemState.abilityActive[200], c.defenceAbility);
    EXPECT_EQ(gItemState.abilityActive[202], c.anyAbility);
    EXPECT_EQ(gItemState.abilityActive[101], c.mode == 1);
  }
  Wear(disc, 3);
  EXPECT_EQ(gItemState.abilityActive[202], 0);
}

TEST_F(Equipment, TheMaxHpAbilityAndHasteAreAddedOnceAndTakenBack) {
  gHeroState.heroHp = gHeroState.heroMaxHp = 100;
  gHeroState.heroMaxSpirit = 8;
  gHeroState.heroSlowed = 1;
  const int disc = Disc(204, 0, {396});
  Wear(disc, 3);
  EXPECT_EQ(gItemState.maxHpAbilityBonus, 18);
  EXPECT_EQ(gHeroState.heroMaxHp, 118);
  EXPECT_EQ(gHeroState.heroHaste, 1);
  EXPECT_EQ(gHeroState.heroSlowed, 0);
  RecomputeEquipmentEffects();
  EXPECT_EQ(gHeroState.heroMaxHp, 118);
  // One over the maximum the DISC's removal leaves: held to it.
  gHeroState.heroHp = 101;
  Wear(disc, 3);
  EXPECT_EQ(gHeroState.heroMaxHp, 100);
  EXPECT_EQ(gHeroState.heroHp, 100);
  EXPECT_EQ(gHeroState.heroHaste, 0);
  // Near the cap the bonus shrinks to what fits.
  gHeroState.heroHp = gHeroState.heroMaxHp = 990;
  Wear(disc, 3);
  EXPECT_EQ(gHeroState.heroMaxHp, 999);
  Wear(disc, 3);
  EXPECT_EQ(gHeroState.heroMaxHp, 990);
}

// A save may hold ability ids the table has no entry for: they are skipped.
TEST_F(Equipment, DamagedAbilityIdsAreSkipped) {
  const int disc = Disc(101, 0, {400, 1004, -5, 0x7FFFFFFF, 202});
  const uint8_t before399 = gItemState.abilityActive[399];
  Wear(disc, 1);
  EXPECT_EQ(gItemState.abilityActive[101], 1);
  EXPECT_EQ(gItemState.abilityActive[202], 1);
  EXPECT_EQ(gItemState.abilityActive[399], before399);
  int active = 0;
  for (uint8_t a : gItemState.abilityActive) active += a;
  EXPECT_EQ(active, 2);
}

TEST_F(Equipment, TakingOffTheWaterWalkerOnWaterWarps) {
  struct Case {
    const char* what;
    int kind;
    uint8_t suppressed;
    bool warps;
  } cases[] = {
      {"202 off", 202, 0, true},
      {"117 off", 117, 0, true},
      {"during the run reset", 202, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    gFloorState.tileMap[GridIndex(15, 15)] = kTileWater;
    fight_test::PutHero(15, 15, 6);
    gHeroState.heroPrevX = 15;
    gHeroState.heroPrevY = 15;
    const int disc = Disc(c.kind);
    gRunState.suppressEquipWarp = c.suppressed;
    KitScriptRand({});
    Wear(disc, 3);
    EXPECT_TRUE(DrawsUsedUp());
    Sounds().clear();
    // The warp draws a cell of room 1.
    if (c.warps) KitScriptRand({{12, 55}, {12, 36}});
    Wear(disc, 3);
    EXPECT_TRUE(DrawsUsedUp());
    const bool moved = gHeroState.heroX != 15 || gHeroState.heroY != 15;
    EXPECT_EQ(moved, c.warps);
    EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), 216), c.warps ? 1 : 0);
    gRunState.suppressEquipWarp = 0;
  }
}

// ---- The message, through the item action.

class ResonanceMessage : public Equipment {
 protected:
  void Use(int slot, int mode, const std::vector<KitDraw>& draws = kEquipDraws) {
    KitScriptRand(draws);
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    gItemState.selItemSlot = slot;
    gItemState.selItemKind = gItemState.inventory[slot].kind;
    gItemState.equipMode = mode;
    Play({}, UseOrEquipSelectedItem);
    EXPECT_TRUE(DrawsUsedUp());
  }
};

TEST_F(ResonanceMessage, APairPutOnShowsTheLineAndItsOwnText) {
  for (int kind : {100, 106, 120}) gItemState.kindKnown[kind] = 1;
  const int a = Disc(100);
  const int d = Disc(106);
  const int ability = Disc(120);
  gSoundState.currentTrack = 0;
  Use(a, 1);
  EXPECT_EQ(gDiscState.resonanceKind, 0);
  Use(d, 2);
  EXPECT_EQ(gDiscState.resonanceKind, 101);
  const std::string own = UnscrambleTableText(ScrambledSet::kResonance, 101);
  EXPECT_EQ(Line(0), "装備したスタンドが引きあっている！");
  EXPECT_EQ(Line(3), own);
  EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), 192), 1);
  EXPECT_EQ(gEffectState.gazeFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_EQ(gRenderState.bombGiftShown, 0);
  // The ability role never shows it, though the pair still resonates.
  Sounds().clear();
  Use(ability, 3);
  EXPECT_EQ(gDiscState.resonanceKind, 101);
  EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), 192), 0);
  EXPECT_EQ(Line(0), std::string(ItemCatalogueName(120)) + "を");
  // Taking one off takes the bonus back, without the message (the music
  // stays on the last DISC's track: only the ghost's roll).
  Use(d, 2, {{4, 5}});
  EXPECT_EQ(gDiscState.resonanceKind, 0);
  EXPECT_EQ(gItemState.attackBonus, 8);
  EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), 192), 0);
}

// Every resonance id has its own text, stored scrambled and readable once
// unscrambled: valid Shift-JIS of at most 39 bytes.
TEST_F(ResonanceMessage, EveryIdHasAReadableLine) {
  int texts = 0;
  for (int id = 0; id <= 200; ++id) {
    const char* line = UnscrambleTableText(ScrambledSet::kResonance, id);
    if (id != 1 && (id < 101 || id > 186)) {
      EXPECT_EQ(line, nullptr) << id;
      continue;
    }
    ASSERT_NE(line, nullptr) << id;
    const size_t n = std::strlen(line);
    EXPECT_GT(n, 0u) << id;
    EXPECT_LE(n, 39u) << id;
    EXPECT_TRUE(IsValidSjis(line)) << id;
    ++texts;
  }
  EXPECT_EQ(texts, 87) << "id 1 and ids 101 to 186";
}

}  // namespace
}  // namespace item_screen_test
