// The hero hurt by monsters, and the blame rule.
#include "monsters/hero_damage.h"

#include "hero/hero_state.h"
#include "run/hub_seams.h"
#include "items/items_state.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"

// Takes HP from the hero and settles what follows when none is left. The monster helpers pass no
// cause to HurtHero, so it records no death and FallToMonster can still choose between the blame
// event and the fall. LoseHeroLevel uses the same path with a floor of 1, so losing a level cannot
// kill.
bool HurtHero(int32_t amount, int cause, const HurtRules& rules) {
  const bool guarded = (rules.guard != HurtGuard::kNone && gHeroState.heroGuardTurns != 0) ||
                       (rules.guard == HurtGuard::kGuardOrProtection && gHeroState.heroProtected != 0);
  // With kSpareLast a hero at 1 HP loses nothing, while one at 5 HP hit for 9 drops to -4 and is
  // raised to 1.
  const bool spared = guarded || (rules.floor == HurtFloor::kSpareLast && gHeroState.heroHp <= 1);
  if (!spared) {
    gHeroState.heroHp -= amount;
    const bool stopsAtOne = rules.floor == HurtFloor::kOne || rules.floor == HurtFloor::kSpareLast;
    if (stopsAtOne && gHeroState.heroHp < 1) gHeroState.heroHp = 1;
  }
  if (rules.count == HurtCount::kAlways || (rules.count == HurtCount::kWhenTaken && !spared))
    gHeroState.heroDamageThisTurn += amount;
  if (rules.floor == HurtFloor::kZero && gHeroState.heroHp < 0) gHeroState.heroHp = 0;
  if (cause != kNoFallCause && gHeroState.heroHp <= 0) {
    gHeroState.heroHp = 0;
    gHeroState.deathCause = cause;
    if (rules.facesDown) gHeroState.heroFacing = 2;
  }
  return gHeroState.heroHp <= 0;
}

void LoseHeroLevel(int32_t cost) {
  HurtHero(cost, kNoFallCause, {.floor = HurtFloor::kOne, .count = HurtCount::kNone});
  gHeroState.heroLevel = static_cast<uint8_t>(gHeroState.heroLevel > 1 ? gHeroState.heroLevel - 1 : 1);
  gHeroState.heroMaxHp = gHeroState.heroMaxHp - cost < 1 ? 1 : gHeroState.heroMaxHp - cost;
  // The level is lowered first, because the table is read at the new level: from level 5 the
  // experience becomes expTable[4] - 1.
  gHeroState.heroExp = gResourceState.expTable[gHeroState.heroLevel] - 1;
}

bool TakeMonsterDamage(int32_t damage, bool protectedCounts) {
  return HurtHero(damage, kNoFallCause,
                  {.guard = protectedCounts ? HurtGuard::kGuardOrProtection : HurtGuard::kGuardTurns});
}

bool BlameCanBeTransferred() { return gItemState.equippedShotKind == 416 && gItemState.equippedAbilityKind == 130; }

void TransferBlame() {
  gRenderState.hitFxOnHero = 0;
  gHubSeams.runBlameTransferEvent();
}

void FallToMonster(int cause, bool blameRule) {
  // The event returns before HP and cause are written, so this function leaves both as they were.
  if (blameRule && BlameCanBeTransferred()) {
    TransferBlame();
    return;
  }
  gHeroState.heroHp = 0;
  if (cause != 0) gHeroState.deathCause = cause;
}

bool HurtHeroByMonster(int32_t damage, bool protectedCounts, int cause, bool blameRule) {
  if (!TakeMonsterDamage(damage, protectedCounts)) return false;
  FallToMonster(cause, blameRule);
  return true;
}
