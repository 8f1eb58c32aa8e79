// Equipment: the worn DISCs' bonuses, the active abilities with their side
// effects on the hero, and the resonance of an attack and a defence DISC.
#include "items/equipment.h"

#include <array>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/item_action.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "monsters/attack_phase.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "resources/scrambled_texts.h"
#include "run/run_state.h"

namespace {

// ---- The base values of the equipment DISC kinds.

struct BaseRow {
  int16_t kind;
  int8_t attack;
  int8_t defence;
};

constexpr BaseRow kBaseRows[] = {
    {100, 8, 4},  {101, 4, 1},  {102, 9, 3},  {103, 2, 1},  {104, 7, 1},  {105, 3, 2},   {106, 7, 1},
    {107, 2, 1},  {108, 4, 3},  {109, 6, 2},  {111, 9, 4},  {112, 5, 3},  {113, 4, 0},   {114, 3, 1},
    {115, 4, 2},  {116, 1, 2},  {117, 2, 2},  {118, 2, 3},  {119, 2, 3},  {120, 3, 4},   {121, 7, 1},
    {122, 6, 0},  {123, 8, 0},  {124, 1, 1},  {125, 1, 1},  {126, 1, 0},  {127, 1, 4},   {128, 3, 1},
    {129, 0, 1},  {130, 0, 0},  {131, 3, 4},  {132, 4, 5},  {133, 7, 2},  {134, 0, 1},   {135, 0, 1},
    {136, 0, 0},  {137, 0, 0},  {138, 0, 0},  {139, 0, 0},  {140, 9, 9},  {141, 13, 1},  {142, 5, 3},
    {200, 0, 5},  {201, 1, 4},  {202, 0, 8},  {203, 1, 4},  {204, 1, 8},  {205, 1, 5},   {206, 0, 3},
    {207, 2, 2},  {208, 0, 13}, {300, 0, 0},  {301, 1, 2},  {302, 0, 0},  {303, 0, 0},   {304, 3, 6},
    {305, 1, 1},  {306, 0, 0},  {307, 3, 1},  {308, 2, 0},  {309, 3, 1},  {310, 0, 0},   {311, 0, 0},
    {312, 2, 0},  {313, 1, 1},  {314, 0, 6},  {315, 2, 1},  {316, 0, 0},  {317, 4, 1},   {318, 2, 3},
    {319, 2, 2},  {320, 0, 0},  {321, 0, 0},  {322, 0, 0},  {393, 0, 0},  {394, 9, 9},   {395, 0, 0},
    {396, 0, 0},  {397, 8, 8},  {398, 10, 10}, {399, 11, 11},
};

constexpr int kFirstDiscKind = 100;
constexpr int kLastDiscKind = 399;

// Every kind 100..399; kinds the list leaves out are 0 and 0.
constexpr std::array<DiscBaseValues, kLastDiscKind - kFirstDiscKind + 1> MakeBaseTable() {
  // Runs at compile time, so a listed kind outside 100..399 would index past the array and stop
  // the build. A kind without a row keeps the zeros of `table{}`: 110 is not listed and so gives 0
  // and 0. If a kind were listed twice, the later row would win.
  std::array<DiscBaseValues, kLastDiscKind - kFirstDiscKind + 1> table{};
  for (const BaseRow& row : kBaseRows) table[row.kind - kFirstDiscKind] = {row.attack, row.defence};
  return table;
}
constexpr auto kBaseTable = MakeBaseTable();

// ---- The resonance: what each id does here, and which pairs give it.

enum class Effect { kNone, kSpirit, kAttack, kDefence, kMaxHp };

// One effect and the ids that have it (the list ends at the first 0).
struct EffectRow {
  Effect effect;
  int amount;
  int16_t ids[28];
};

constexpr EffectRow kEffectRows[] = {
    {Effect::kSpirit, 1, {1,   102, 103, 107, 110, 111, 115, 117, 118, 122, 125, 126, 127, 129,
                          130, 131, 132, 133, 137, 149, 150, 151, 152, 153, 158, 167, 168}},
    {Effect::kSpirit, 2, {128, 134, 138, 140, 142, 143, 147, 148, 157}},
    {Effect::kSpirit, 3, {141, 180}},
    {Effect::kAttack, 1, {116, 154, 155, 156, 183, 185}},
    {Effect::kAttack, 2, {160, 163, 171, 181}},
    {Effect::kAttack, 3, {108, 112, 135, 164, 165}},
    {Effect::kDefence, 1, {105, 113}},
    {Effect::kDefence, 2, {144, 172}},
    {Effect::kDefence, 3, {174}},
    {Effect::kMaxHp, 10, {161, 162}},
    {Effect::kMaxHp, 20, {145, 146, 159}},
    {Effect::kMaxHp, 30, {104}},
};

struct ResonanceEffect {
  Effect effect = Effect::kNone;
  int amount = 0;
};

// Searches the rows in order and returns the first that lists the id. The test against 0 matters
// because short lists are padded with zeros: the first row fills 27 of its 28 places, so without
// it id 0 (no resonance) would count as one point of spirit. An id in no row, such as 101, gives
// kNone with amount 0.
ResonanceEffect EffectOf(int id) {
  for (const EffectRow& row : kEffectRows)
    for (int16_t listed : row.ids)
      if (listed != 0 && listed == id) return {row.effect, row.amount};
  return {};
}

struct Pair {
  int16_t id;
  int16_t a;
  int16_t b;
};

// The two kinds of a pair have no order, and several pairs may share an id: 154 is reached by four
// of them. An id without a row in kEffectRows is still a resonance with its own message line; it
// just changes no value.
constexpr Pair kPairs[] = {
    {101, 100, 106}, {102, 100, 116}, {103, 100, 120}, {104, 100, 111}, {105, 100, 103}, {106, 100, 203},
    {107, 100, 317}, {108, 100, 398}, {109, 106, 398}, {110, 116, 398}, {111, 120, 398}, {112, 111, 398},
    {113, 103, 398}, {114, 203, 398}, {115, 317, 398}, {116, 104, 106}, {117, 103, 106}, {118, 106, 116},
    {119, 106, 301}, {120, 106, 300}, {121, 106, 313}, {122, 103, 104}, {123, 104, 301}, {124, 104, 300},
    {125, 115, 312}, {126, 115, 124}, {127, 115, 121}, {128, 108, 115}, {129, 108, 312}, {130, 108, 124},
    {131, 108, 121}, {132, 124, 312}, {133, 121, 124}, {134, 121, 312}, {135, 101, 122}, {136, 101, 109},
    {137, 109, 116}, {138, 102, 119}, {139, 102, 315}, {140, 111, 115}, {141, 111, 114}, {142, 111, 123},
    {143, 112, 314}, {143, 314, 394}, {144, 112, 204}, {144, 204, 394}, {145, 112, 395}, {145, 394, 395},
    {146, 204, 395}, {147, 114, 304}, {148, 114, 397}, {149, 118, 120}, {150, 120, 304}, {151, 120, 317},
    {152, 118, 304}, {153, 118, 397}, {154, 125, 202}, {154, 125, 207}, {154, 125, 320}, {154, 202, 320},
    {155, 202, 207}, {156, 207, 320}, {157, 114, 302}, {158, 302, 317}, {159, 112, 305}, {159, 305, 394},
    {160, 113, 117}, {161, 105, 304}, {162, 105, 397}, {163, 105, 303}, {164, 102, 111}, {165, 111, 112},
    {165, 111, 394}, {166, 101, 203}, {167, 100, 118}, {168, 118, 398}, {169, 205, 309}, {170, 120, 321},
    {171, 100, 101}, {173, 128, 201}, {174, 129, 304}, {174, 129, 397}, {178, 131, 133}, {179, 120, 135},
    {180, 111, 133}, {181, 114, 126}, {182, 128, 133}, {183, 103, 131}, {184, 140, 394}, {185, 112, 135},
    {186, 103, 115},
};

// The ability of kind 133 does not work beside the DISCs it pairs with.
constexpr int kPairedOffAbility = 133;

// Tries both ways round, so 106 as attack with 100 as defence gives 101, the same as 100 with 106.
// The first matching row decides. An empty role has kind 0, which no row lists, so it yields 0.
int PairResonance(int attackKind, int defenceKind) {
  for (const Pair& p : kPairs) {
    if ((p.a == attackKind && p.b == defenceKind) || (p.b == attackKind && p.a == defenceKind)) return p.id;
  }
  return 0;
}

// Tests only whether 133 is in one of the two roles. Whether the two kinds really form a pair must
// be settled first, as UpdateDiscResonance does.
bool PairSwitchesOff133(int attackKind, int defenceKind) {
  return attackKind == kPairedOffAbility || defenceKind == kPairedOffAbility;
}

// ---- Roles.

bool InMask(int32_t mask, int slot) { return (static_cast<uint32_t>(mask) & BagSlotBit(slot)) != 0; }

// These are indexes into abilityActive, so the effects work from whichever worn DISC supplies the
// ability, not only from the DISC of that kind.
constexpr int kMaxHpAbility = 204;
constexpr int kHasteAbility = 396;
constexpr int kMagnetAbility = 320;

// HP and maximum HP kept sane after a change of the maximum.
void HoldHpToMaximum() {
  // The maximum is raised to 1 first, so that the limit put on HP in the next step is never zero
  // or negative.
  if (gHeroState.heroMaxHp < 1) gHeroState.heroMaxHp = 1;
  if (gHeroState.heroHp >= gHeroState.heroMaxHp) gHeroState.heroHp = gHeroState.heroMaxHp;
}

// The most `bonus` may add to the maximum HP without passing its cap.
int CappedHpBonus(int bonus) {
  // With the maximum 5 below the cap, a bonus of 20 becomes 5; at or above the cap it becomes 0.
  // Callers store the returned amount, not the one they asked for, because exactly that much has
  // to come off again later.
  if (gHeroState.heroMaxHp + bonus > kHeroMaxHpCap) bonus = kHeroMaxHpCap - gHeroState.heroMaxHp;
  return bonus < 0 ? 0 : bonus;
}

}  // namespace

// Subtracts the share recorded when the DISC was put on instead of working it out again, so a plus
// value changed since then leaves no remainder in attackBonus. The total also carries the
// resonance, which stays in it. The share is zeroed, so a second call takes nothing more off.
void TakeBackAttackShare() {
  gItemState.attackBonus -= gItemState.attackDiscBonus;
  gItemState.attackDiscBonus = 0;
  gItemState.equippedAttackKind = 0;
}

void TakeBackDefenceShare() {
  gItemState.defenceBonus -= gItemState.defenceDiscBonus;
  gItemState.defenceDiscBonus = 0;
  gItemState.equippedDefenceKind = 0;
}

DiscBaseValues DiscBaseValuesOf(int kind) {
  // Kinds outside the table, including 0 for an empty role, get a value-initialised result instead
  // of an index out of range.
  if (kind < kFirstDiscKind || kind > kLastDiscKind) return {};
  return kBaseTable[kind - kFirstDiscKind];
}

// Switches the selected slot in role 1 (attack), 2 (defence) or 3 (ability); any other mode
// changes nothing. The masks must still show the state before the command, since a slot already in
// the chosen role's mask means taking off. That role's own mask is only read here, while its kind
// and share are updated. The ability table, the maximum HP and the resonance are left to
// RecomputeEquipmentEffects.
void SetEquipStateForMode() {
  const int s = gItemState.selItemSlot;
  const int mode = gItemState.equipMode;
  if (mode < 1 || mode > 3) return;
  const bool attack = InMask(gItemState.equippedAttackSlotMask, s);
  const bool defence = InMask(gItemState.equippedDefenceSlotMask, s);
  const bool ability = InMask(gItemState.equippedAbilitySlotMask, s);

  // Taking off: the slot is already worn in the chosen role.
  if (mode == 1 && attack) {
    TakeBackAttackShare();
    return;
  }
  if (mode == 2 && defence) {
    TakeBackDefenceShare();
    return;
  }
  if (mode == 3 && ability) {
    gItemState.equippedAbilityKind = 0;
    return;
  }
  // The slot leaves its other roles.
  if (mode != 1 && attack) {
    // A DISC holds one role at a time. If the slot worn as attack is chosen for defence, its
    // attack share and mask go here, before the defence share is added below.
    TakeBackAttackShare();
    gItemState.equippedAttackSlotMask = 0;
  }
  if (mode != 2 && defence) {
    TakeBackDefenceShare();
    gItemState.equippedDefenceSlotMask = 0;
  }
  if (mode != 3 && ability) {
    gItemState.equippedAbilityKind = 0;
    gItemState.equippedAbilitySlotMask = 0;
  }
  // The role's previous DISC gives its share back.
  if (mode == 1) TakeBackAttackShare();
  if (mode == 2) TakeBackDefenceShare();
  if (mode == 3) gItemState.equippedAbilityKind = 0;

  // The kind comes from selItemKind but the plus from the slot's record, so both selections must
  // describe the same item.
  const int kind = gItemState.selItemKind;
  const DiscBaseValues base = DiscBaseValuesOf(kind);
  // The plus counts in full for whichever role is chosen: kind 100 (8, 4) with plus 3 gives 11 as
  // attack or 7 as defence. A slot outside 1..CarriedItemCount() has no plus. In the ability role
  // neither value is used.
  const int plus = s >= 1 && s <= CarriedItemCount() ? gItemState.inventory[s].plus : 0;
  if (mode == 1) {
    gItemState.attackDiscBonus = base.attack + plus;
    gItemState.attackBonus += gItemState.attackDiscBonus;
    gItemState.equippedAttackKind = kind;
  } else if (mode == 2) {
    gItemState.defenceDiscBonus = base.defence + plus;
    gItemState.defenceBonus += gItemState.defenceDiscBonus;
    gItemState.equippedDefenceKind = kind;
  } else {
    gItemState.equippedAbilityKind = kind;
  }
}

// Adds to abilityActive without clearing it, so the flags of several DISCs combine and an ability
// found twice is still just 1. The caller sets abilityScanSlot and abilityScanRole first; a slot
// outside the inventory adds nothing.
void AddEquippedItemAbilities() {
  const int slot = gItemState.abilityScanSlot;
  if (slot < 0 || slot >= kInventoryRecords) return;
  for (int32_t ability : gItemState.inventory[slot].abilities) {
    // A damaged save may hold ids the table has no entry for.
    if (ability <= 0 || ability >= kAbilityKinds) continue;
    const uint8_t role = ItemKindAt(ability).abilitySlot;
    // An ability counts only when its DISC is worn in the role that ability belongs to, or when it
    // is marked for any role.
    if (role == gItemState.abilityScanRole || role == ITEM_ABILITY_SLOT_ANY) gItemState.abilityActive[ability] = 1;
  }
}

// Rebuilds everything from the worn DISCs instead of adjusting single flags, so it can run after
// any change of equipment. The old effects have to come off while abilityActive still holds the
// old flags, because the flags tell whether maxHpAbilityBonus and the haste were in force.
void RecomputeEquipmentEffects() {
  // 1. The old table's effects taken back.
  if (gItemState.abilityActive[kMaxHpAbility] == 1) gHeroState.heroMaxHp -= gItemState.maxHpAbilityBonus;
  if (gItemState.abilityActive[kHasteAbility] == 1) gHeroState.heroHaste = 0;
  // 2, 3. The table built again from the worn DISCs.
  for (uint8_t& active : gItemState.abilityActive) active = 0;
  const struct {
    int32_t kind;
    int32_t mask;
    uint8_t role;
  } roles[3] = {{gItemState.equippedAttackKind, gItemState.equippedAttackSlotMask, ITEM_ABILITY_SLOT_ATTACK},
                {gItemState.equippedDefenceKind, gItemState.equippedDefenceSlotMask, ITEM_ABILITY_SLOT_DEFENCE},
                {gItemState.equippedAbilityKind, gItemState.equippedAbilitySlotMask, ITEM_ABILITY_SLOT_ABILITY}};
  for (const auto& role : roles) {
    // The kind decides whether a role is filled. Taking a DISC off in SetEquipStateForMode sets
    // the kind to 0 but leaves the mask, so the mask alone could still point at a slot.
    if (role.kind == 0) continue;
    gItemState.abilityScanSlot = FindSlotByEquipMask(role.mask);
    gItemState.abilityScanRole = role.role;
    AddEquippedItemAbilities();
  }
  // 4, 5. The new table's effects.
  if (gItemState.abilityActive[kMaxHpAbility] == 1) {
    // The previous bonus is already off, so it is not counted into its own tenth. With a maximum
    // HP of 150 and a maximum spirit of 8 the bonus is 15 + 8 = 23, less if the cap is nearer.
    gItemState.maxHpAbilityBonus = CappedHpBonus(gHeroState.heroMaxHp / 10 + gHeroState.heroMaxSpirit);
    gHeroState.heroMaxHp += gItemState.maxHpAbilityBonus;
  }
  if (gItemState.abilityActive[kMagnetAbility] == 1) gHeroState.magnetLevel = 0;
  if (gItemState.abilityActive[kHasteAbility] == 1) {
    gHeroState.heroHaste = 1;
    gHeroState.heroSlowed = 0;
  }
  // 6, 7.
  HoldHpToMaximum();
  // Has to follow the rebuilding of the table: it may clear the flag of ability 133, which the
  // scan would otherwise set again.
  UpdateDiscResonance();
  // 8. Without a water-walking ability DISC the hero cannot stay on water.
  const bool onWater = TileAt(gHeroState.heroX, gHeroState.heroY) == kTileWater;
  // Looks at the kind worn in the ability role, not at abilityActive, so 202 or 117 worn as attack
  // or defence does not keep the hero on water. A charged attack or suppressEquipWarp puts the
  // warp off.
  const bool walksOnWater = gItemState.equippedAbilityKind == 202 || gItemState.equippedAbilityKind == 117;
  if (onWater && !walksOnWater && gHeroState.heroChargedAttack == 0 && gRunState.suppressEquipWarp == 0) {
    PlaySoundEffect(216);
    gFloorState.warpWithFade = 1;
    gItemState.reopenItemMenu = 0;
    gMonsterState.combatHappened = 0;
    WarpHeroToRandomTile();
  }
}

// resonanceKind serves as the memory of what is in force: the old id says what to take off, then
// the new id is worked out and applied. Both equipped kinds must therefore be up to date before
// the call, and the id must not be changed in between.
void UpdateDiscResonance() {
  // 1. The previous resonance taken off.
  const ResonanceEffect old = EffectOf(gDiscState.resonanceKind);
  switch (old.effect) {
    case Effect::kSpirit:
      // Current and maximum spirit both drop by the amount and stop at 0. Losing 3 with spirit 2
      // of 5 leaves 0 of 2.
      gHeroState.heroMaxSpirit = gHeroState.heroMaxSpirit - old.amount < 0 ? 0 : gHeroState.heroMaxSpirit - old.amount;
      gHeroState.heroSpirit -= old.amount;
      if (gHeroState.heroSpirit > gHeroState.heroMaxSpirit) gHeroState.heroSpirit = gHeroState.heroMaxSpirit;
      if (gHeroState.heroSpirit < 0) gHeroState.heroSpirit = 0;
      break;
    case Effect::kAttack: gItemState.attackBonus -= old.amount; break;
    case Effect::kDefence: gItemState.defenceBonus -= old.amount; break;
    case Effect::kMaxHp:
      // Takes off the stored bonus, not the amount in the table, since the cap may have let only
      // part of it through.
      gHeroState.heroMaxHp -= gDiscState.resonanceHpBonus;
      gDiscState.resonanceHpBonus = 0;
      break;
    case Effect::kNone: break;
  }
  // 2. The new id.
  gDiscState.resonanceKind = 0;
  // The same kind in both roles gives id 1. The test for 0 keeps two empty roles from counting as
  // equal.
  if (gItemState.equippedAttackKind != 0 && gItemState.equippedDefenceKind == gItemState.equippedAttackKind) gDiscState.resonanceKind = 1;
  const int pair = PairResonance(gItemState.equippedAttackKind, gItemState.equippedDefenceKind);
  if (pair != 0) {
    gDiscState.resonanceKind = pair;
    // Example: 111 with 133 gives id 180, worth 3 spirit, and costs the hero ability 133 for as
    // long as the pair is worn.
    if (PairSwitchesOff133(gItemState.equippedAttackKind, gItemState.equippedDefenceKind)) gItemState.abilityActive[kPairedOffAbility] = 0;
  }
  // 3. Its effect.
  const ResonanceEffect now = EffectOf(gDiscState.resonanceKind);
  switch (now.effect) {
    case Effect::kSpirit:
      gHeroState.heroMaxSpirit += now.amount;
      gHeroState.heroSpirit += now.amount;
      if (gHeroState.heroSpirit > gHeroState.heroMaxSpirit) gHeroState.heroSpirit = gHeroState.heroMaxSpirit;
      if (gHeroState.heroSpirit < 0) gHeroState.heroSpirit = 0;
      break;
    case Effect::kAttack: gItemState.attackBonus += now.amount; break;
    case Effect::kDefence: gItemState.defenceBonus += now.amount; break;
    case Effect::kMaxHp:
      gDiscState.resonanceHpBonus = CappedHpBonus(now.amount);
      gHeroState.heroMaxHp += gDiscState.resonanceHpBonus;
      break;
    case Effect::kNone: break;
  }
  // 4.
  HoldHpToMaximum();
  // A change of equipment cannot leave the hero at 0 HP or below; the maximum is already at least
  // 1 here.
  if (gHeroState.heroHp <= 0) gHeroState.heroHp = 1;
}

void PlayGazeAura() { PlayOverlaySteps(gEffectState.gazeFxStep, 10, 1, 2); }

void ShowDiscResonanceMessage() {
  // Silent without a resonance, when nothing was equipped in this action, or while
  // newAbilityDiscKind is set. The return comes before bombGiftShown is raised, so the flag is not
  // left standing.
  if (gDiscState.resonanceKind == 0 || gItemState.equippedThisAction == 0 || gItemState.newAbilityDiscKind != 0) return;
  gRenderState.bombGiftShown = 1;
  PresentFrames(5);
  PostMessageAppend(1, "装備したスタンドが引きあっている！", "");
  PlaySoundEffect(192);
  PlayGazeAura();
  const char* line = UnscrambleTableText(ScrambledSet::kResonance, gDiscState.resonanceKind);
  // An id without a text gives a null line, which is posted as an empty one.
  PostMessageAppend(1, line != nullptr ? line : "", "");
  PresentFrames(10);
  gRenderState.bombGiftShown = 0;
}
