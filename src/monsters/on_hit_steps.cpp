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
#include "render/render_state.h"  // up: the acting monster's picture

namespace onhit {



void Show(int color, int frames, std::string_view line0, std::string_view line1) {
  ability::Replace(color, line0, line1);
  PresentFrames(frames);
}

void Pose(MonsterRecord& m) {
  m.attackAnim = 1;
  gMonsterFxFrame = 1;
}

void Unpose(MonsterRecord& m) {
  m.attackAnim = 0;
  m.attacking = 0;
  gMonsterFxFrame = 0;
  gMonsterAnimFrame = 0;
  gDrawFigure = 0;
}

void Consume() { gAttackConsumed = 1; }

bool HeroAwakeAndFree() { return gHeroFrozenTurns == 0 && gHeroAsleepTurns == 0; }

bool Ability(int kind) { return IsAbilityActive(kind); }

int HeroHolder() { return IsLiveSlot(gHeldBy) ? gHeldBy : 0; }

bool AbilityDiscIs(int kind) { return gEquippedAbilityKind == kind; }
bool ShotItemIs(int kind) { return gEquippedShotKind == kind; }

bool OverCrowdingLimit() { return gInventoryCount <= 0 || gMonsterCount > 90 || gFloorItemCount > 90; }

bool FreeToTake(int slot) { return !BagSlotWorn(slot) && gInventory[slot].unpaid == 0; }

bool IsContainerKind(int kind) { return kind >= 800 && kind <= 889; }

int PickBagSlot(bool (*accept)(int slot)) { return DrawBagSlotWhere(20, accept); }

void SpillIfContainer(int slot) {
  if (!IsContainerKind(gInventory[slot].kind)) return;
  gFlightX = gDropCellX = gHeroX;
  gFlightY = gDropCellY = gHeroY;
  gSelItemSource = 0;
  gSelFromFloor = 0;
  gSelItemSlot = slot;
  gBreakCallerRemoves = 1;
  BreakCarriedContainer();
  gBreakCallerRemoves = 0;
}

void NameBagSlot(int slot, char (&name)[30]) { SelectBagSlot(slot, name, sizeof name); }

void TurnToCharcoal(ItemRecord& item) {
  item = ItemRecord{};
  item.kind = 641;
}

void UnequipForTaking(int role) {
  switch (role) {
    case 1:
      gAttackBonus -= gAttackDiscBonus;
      gEquippedAttackSlotMask = 0;
      gAttackDiscBonus = 0;
      gEquippedAttackKind = 0;
      RecomputeEquipmentEffects();
      gEquippedAttackCursed = 0;
      break;
    case 2:
      gDefenceBonus -= gDefenceDiscBonus;
      gEquippedDefenceSlotMask = 0;
      gDefenceDiscBonus = 0;
      gEquippedDefenceKind = 0;
      RecomputeEquipmentEffects();
      gEquippedDefenceCursed = 0;
      break;
    case 4:
      gEquippedAbilitySlotMask = 0;
      gEquippedAbilityKind = 0;
      RecomputeEquipmentEffects();
      gEquippedAbilityCursed = 0;
      break;
    default: break;
  }
}

bool MakeCarriedBomb() {
  if (gInventoryCount <= 0) return false;
  const int slot = PickBagSlot([](int s) {
    const ItemRecord& it = gInventory[s];
    return ((it.kind >= 500 && it.kind <= 799) || it.kind >= 900) && it.special == 0;
  });
  if (slot == 0) return false;
  MonsterRecord& m = ability::Acting();
  Pose(m);
  gDrawFigure = 1;
  PresentFrames(10);
  Unpose(m);
  gInventory[slot].special = 2;
  PlaySoundEffect(181);
  Show(2, 15, "何かが爆弾にされた！");
  return true;
}

void RemoveBagSlot(int slot) {
  gSelItemSource = 0;
  gSelFromFloor = 0;
  gSelItemSlot = slot;
  RemoveSelectedItem();
}

ItemRecord* LootRecordOf(int slot) { return MonsterLootRecord(slot); }

void ShrinkHero() {
  const int32_t half = gHeroMaxHp / 2 > 1 ? gHeroMaxHp / 2 : 1;
  gShrinkHpTaken = gHeroMaxHp - half;
  gHeroShrunk = 1;
  if (gHeroHp > half) gHeroHp = half;
  gHeroMaxHp = half;
}

int32_t ReduceShotDamage(int64_t damage) {
  if (gHeroFrozenTurns != 0) {
    damage = damage * 3 / 2;
    gHeroFrozenTurns = 0;
  }
  if (Ability(205)) damage = damage * 2 / 3;
  if (gShotDamageDown == 1) damage = damage * 2 / 3;
  damage = ApplyDamageShield(damage);
  return damage > 999999999 ? 999999999 : static_cast<int32_t>(damage);
}

}  // namespace onhit
