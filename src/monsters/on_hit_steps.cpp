/*
 * Holds the small steps from which the special touches are put together: reports and poses, tests
 * on the hero, changes to his bag and equipment, and the reduction of a blow from afar. The steps
 * pass little to each other and work on the shared game state, so a caller has to keep their
 * order. A touch usually poses the monster, shows its lines, applies its effect, ends the pose and
 * consumes the blow. Item steps that act on a bag slot first write it into the shared selection,
 * replacing what was selected before.
 */
#include "monsters/on_hit_steps.h"

#include "audio/music.h"
#include "discs/discs_state.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/container_breaks.h"
#include "items/equipment.h"
#include "items/landing_search.h"
#include "items/monster_drops.h"
#include "kit/kit.h"
#include "monsters/ability_steps.h"
#include "monsters/attack_phase.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"

namespace onhit {

void Show(int color, int frames, std::string_view line0, std::string_view line1) {
  ability::Replace(color, line0, line1);
  PresentFrames(frames);
}

void Pose(MonsterRecord& m) {
  m.attackAnim = 1;
  gRenderState.monsterFxFrame = 1;
}

// This clears more than Pose sets, so touches that set attacking, the acting picture or drawFigure
// themselves can end with it too.
void Unpose(MonsterRecord& m) {
  m.attackAnim = 0;
  m.attacking = 0;
  gRenderState.monsterFxFrame = 0;
  gRenderState.monsterAnimFrame = 0;
  gMonsterState.drawFigure = 0;
}

// A touch that returns without this call leaves the ordinary blow to follow.
void Consume() { gMonsterState.attackConsumed = 1; }

bool HeroAwakeAndFree() { return gHeroState.heroFrozenTurns == 0 && gHeroState.heroAsleepTurns == 0; }

bool Ability(int kind) { return IsAbilityActive(kind); }

int HeroHolder() { return IsLiveSlot(gHeroState.heldBy) ? gHeroState.heldBy : 0; }

// This compares the equipped kind alone, while Ability asks whether the power is active.
bool AbilityDiscIs(int kind) { return gItemState.equippedAbilityKind == kind; }
bool ShotItemIs(int kind) { return gItemState.equippedShotKind == kind; }

// The limit starts above 90, so 90 monsters pass and 91 do not.
bool OverCrowdingLimit() { return gItemState.inventoryCount <= 0 || gFloorState.monsterCount > 90 || gFloorState.floorItemCount > 90; }

bool FreeToTake(int slot) { return !BagSlotWorn(slot) && gItemState.inventory[slot].unpaid == 0; }

bool IsContainerKind(int kind) { return kind >= 800 && kind <= 889; }

// The draws are random, so 0 can come back even though a fitting slot exists.
int PickBagSlot(bool (*accept)(int slot)) { return DrawBagSlotWhere(20, accept); }

void SpillIfContainer(int slot) {
  if (!IsContainerKind(gItemState.inventory[slot].kind)) return;
  gHeroState.flightX = gItemState.dropCellX = gHeroState.heroX;
  gHeroState.flightY = gItemState.dropCellY = gHeroState.heroY;
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  gItemState.selItemSlot = slot;
  // The flag is raised only around the break, telling it that the caller will remove the container
  // itself.
  gItemState.breakCallerRemoves = 1;
  BreakCarriedContainer();
  gItemState.breakCallerRemoves = 0;
}

// The array is taken by reference so that sizeof gives its 30 bytes and not the size of a pointer.
void NameBagSlot(int slot, char (&name)[30]) { SelectBagSlot(slot, name, sizeof name); }

void TurnToCharcoal(ItemRecord& item) {
  item = ItemRecord{};
  item.kind = 641;
}

void UnequipForTaking(int role) {
  switch (role) {
    case 1:
      // The DISC's share must come off before it is zeroed: a bonus of 12 with a share of 5
      // becomes 7. The equipment is recomputed once the worn kind is 0, so the DISC no longer
      // counts.
      gItemState.attackBonus -= gItemState.attackDiscBonus;
      gItemState.equippedAttackSlotMask = 0;
      gItemState.attackDiscBonus = 0;
      gItemState.equippedAttackKind = 0;
      RecomputeEquipmentEffects();
      gItemState.equippedAttackCursed = 0;
      break;
    case 2:
      gItemState.defenceBonus -= gItemState.defenceDiscBonus;
      gItemState.equippedDefenceSlotMask = 0;
      gItemState.defenceDiscBonus = 0;
      gItemState.equippedDefenceKind = 0;
      RecomputeEquipmentEffects();
      gItemState.equippedDefenceCursed = 0;
      break;
    case 4:
      gItemState.equippedAbilitySlotMask = 0;
      gItemState.equippedAbilityKind = 0;
      RecomputeEquipmentEffects();
      gItemState.equippedAbilityCursed = 0;
      break;
    default: break;
  }
}

bool MakeCarriedBomb() {
  if (gItemState.inventoryCount <= 0) return false;
  const int slot = PickBagSlot([](int s) {
    const ItemRecord& it = gItemState.inventory[s];
    // Containers fall in the gap between the two ranges, and an item with a special mark already
    // set is passed over.
    return ((it.kind >= 500 && it.kind <= 799) || it.kind >= 900) && it.special == 0;
  });
  if (slot == 0) return false;
  MonsterRecord& m = ability::Acting();
  Pose(m);
  gMonsterState.drawFigure = 1;
  PresentFrames(10);
  Unpose(m);
  gItemState.inventory[slot].special = 2;
  PlaySoundEffect(181);
  Show(2, 15, "何かが爆弾にされた！");
  return true;
}

void RemoveBagSlot(int slot) {
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  gItemState.selItemSlot = slot;
  RemoveSelectedItem();
}

ItemRecord* LootRecordOf(int slot) { return MonsterLootRecord(slot); }

void ShrinkHero() {
  // A maximum of 101 keeps 50 and notes 51 for the cure; a maximum of 1 keeps 1 and notes 0. The
  // share is noted before the maximum is overwritten, and a second call would replace that note.
  const int32_t half = gHeroState.heroMaxHp / 2 > 1 ? gHeroState.heroMaxHp / 2 : 1;
  gHeroState.shrinkHpTaken = gHeroState.heroMaxHp - half;
  gHeroState.heroShrunk = 1;
  if (gHeroState.heroHp > half) gHeroState.heroHp = half;
  gHeroState.heroMaxHp = half;
}

// Call this once for a blow, since it ends the freeze. With all the factors, 80 becomes 120, then
// 80, then 53, each division rounding down. The sum is done in 64 bits and capped before it is
// narrowed.
int32_t ReduceShotDamage(int64_t damage) {
  if (gHeroState.heroFrozenTurns != 0) {
    damage = damage * 3 / 2;
    gHeroState.heroFrozenTurns = 0;
  }
  if (Ability(205)) damage = damage * 2 / 3;
  if (gHeroState.shotDamageDown == 1) damage = damage * 2 / 3;
  damage = ApplyDamageShield(damage);
  return damage > 999999999 ? 999999999 : static_cast<int32_t>(damage);
}

}  // namespace onhit
