// The hero hurt by monsters, and the blame rule.
#include "monsters/hero_damage.h"

#include "hero/hero_state.h"
#include "hub/boss_defeats.h"  // up: the blame transfer event
#include "items/items_state.h"
#include "render/hero_sprite.h"  // up: clears the hit picture on the hero

bool TakeMonsterDamage(int32_t damage, bool protectedCounts) {
  if (gHeroGuardTurns == 0 && !(protectedCounts && gHeroProtected != 0)) gHeroHp -= damage;
  gHeroDamageThisTurn += damage;
  return gHeroHp <= 0;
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
