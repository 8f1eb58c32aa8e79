// The steps the special touches share beyond the ability steps: the replace
// report held for frames, the attack pose, the touch consumed, the hero's
// state tests, and the item steps of the touches that take or change the
// hero's things (the crowding limit, the random pick, the spill, the name,
// the charcoal, the unequip for the taking, the bomb making).
#pragma once

#include <cstdint>
#include <string_view>

#include "floors/floors_state.h"
#include "items/items_state.h"

namespace onhit {

// Show: the report replaced (lines 0 and 1) in colour `color`, then n frames.
void Show(int color, int frames, std::string_view line0, std::string_view line1 = {});
// Pose: the monster's attack picture and the monster effect started.
void Pose(MonsterRecord& m);
// The pose ended: the attack picture, the acting picture and the effect.
void Unpose(MonsterRecord& m);
// The touch takes the blow's place.
void Consume();
// The hero can be caught by a touch: neither frozen nor asleep.
bool HeroAwakeAndFree();
// The ability `kind` of an equipped DISC works.
bool Ability(int kind);
// The monster holding the hero: gHeroState.heldBy while it names a live monster, else
// 0 (a hold whose holder is gone holds nothing).
int HeroHolder();
// A protection of the equipped ability DISC, attack DISC or shooting item.
bool AbilityDiscIs(int kind);
bool ShotItemIs(int kind);

// ---- Item steps ---------------------------------------------------------

// The item touches stand back while the bag is empty or the floor is crowded
// (more than 90 monsters or floor items).
bool OverCrowdingLimit();
// A bag slot worn in none of the four roles and not an unpaid ware.
bool FreeToTake(int slot);
// A container kind (800..889).
bool IsContainerKind(int kind);
// The random pick: up to 20 draws of a bag slot until `accept` takes one;
// 0 for none.
int PickBagSlot(bool (*accept)(int slot));
// The spill: a chosen container breaks open at the hero's cell first; the
// container itself stays in the bag.
void SpillIfContainer(int slot);
// The name: bag slot `slot` selected and its display name (30 bytes) taken
// into `name` before the item changes.
void NameBagSlot(int slot, char (&name)[30]);
// The charcoal: every field cleared but the kind, which becomes 641.
void TurnToCharcoal(ItemRecord& item);
// The unequip for the taking, by role: 1 the attack DISC, 2 the defence DISC,
// 4 the ability DISC (its share of the bonuses, the mask, the worn kind and
// the curse flag cleared, the equipment recomputed).
void UnequipForTaking(int role);
// The bomb making: up to 20 draws for a usable DISC, food, consumable or
// comic (500..799, 900 and above) not yet a bomb; it becomes one. False
// (nothing shown) when none was drawn.
bool MakeCarriedBomb();
// The bag slot after removing: the selected slot taken out of the bag.
void RemoveBagSlot(int slot);

// The monster's loot record, or null in a slot whose record would lie past
// the floor-item table (slot 100 and above).
ItemRecord* LootRecordOf(int slot);

// The shrinking: half the maximum HP (rounded down, at least 1) is kept, the rest noted
// in gHeroState.shrinkHpTaken for the cure; the HP cut to the new maximum.
void ShrinkHero();

// The damage of a blow from afar, as a shot's: x3/2 on a frozen hero (who
// thaws), 2/3 under ability 205 and again under the shot damage cut, then
// the one-hit shield.
int32_t ReduceShotDamage(int64_t damage);

}  // namespace onhit
