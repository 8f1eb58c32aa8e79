// The hero hurt by monsters, and the blame rule.
#include "monsters/hero_damage.h"

#include "hero/hero_state.h"
#include "hub/boss_defeats.h"  // up: the blame transfer event
#include "items/items_state.h"
#include "render/hero_sprite.h"  // up: clears the hit picture on the hero

bool HurtHero(int32_t amount, int cause, const HurtRules& rules) {
  const bool guarded = (rules.guard != HurtGuard::kNone && gHeroGuardTurns != 0) ||
                       (rules.guard == HurtGuard::kGuardOrProtection && gHeroProtected != 0);
  const bool spared = guarded || (rules.floor == HurtFloor::kSpareLast && gHeroHp <= 1);
  if (!spared) {
    gHeroHp -= amount;
    const bool stopsAtOne = rules.floor == HurtFloor::kOne || rules.floor == HurtFloor::kSpareLast;
    if (stopsAtOne && gHeroHp < 1) gHeroHp = 1;
  }
  if (rules.count == HurtCount::kAlways || (rules.count == HurtCount::kWhenTaken && !spared))
    gHeroDamageThisTurn += amount;
  if (rules.floor == HurtFloor::kZero && gHeroHp < 0) gHeroHp = 0;
  if (cause != kNoFallCause && gHeroHp <= 0) {
    gHeroHp = 0;
    gDeathCause = cause;
    if (rules.facesDown) gHeroFacing = 2;
  }
  return gHeroHp <= 0;
}

bool TakeMonsterDamage(int32_t damage, bool protectedCounts) {
  return HurtHero(damage, kNoFallCause,
                  {.guard = protectedCounts ? HurtGuard::kGuardOrProtection : HurtGuard::kGuardTurns});
}

bool BlameCanBeTransferred() { return gEquippedShotKind == 416 && gEquippedAbilityKind == 130; }

void TransferBlame() {
  gHitFxOnHero = 0;
  RunBlameTransferEvent();
}

void FallToMonster(int cause, bool blameRule) {
  if (blameRule && BlameCanBeTransferred()) {
    TransferBlame();
    return;
  }
  gHeroHp = 0;
  if (cause != 0) gDeathCause = cause;
}

bool HurtHeroByMonster(int32_t damage, bool protectedCounts, int cause, bool blameRule) {
  if (!TakeMonsterDamage(damage, protectedCounts)) return false;
  FallToMonster(cause, blameRule);
  return true;
}
