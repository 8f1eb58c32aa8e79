/*
 * Holds the hero's shared state record, slows him, and tests and cures his bad states.
 */
#include "hero/hero_state.h"

#include "hero/explosions.h"
#include "hero/shooting.h"

void SlowHeroDown() {
  // Haste absorbs one call, leaving heroSlowed untouched; a second call slows him.
  if (gHeroState.heroHaste != 0) {
    gHeroState.heroHaste = 0;
    gHeroState.hasteTurns = 0;
  } else {
    gHeroState.heroSlowed = 1;
    // Zeroed even when he was already slowed.
    gHeroState.slowTurns = 0;
  }
}

bool HeroHasBadStates() {
  return gHeroState.heroSpirit != gHeroState.heroMaxSpirit || gHeroState.heroSlowed != 0 || gHeroState.heroEasyTarget != 0 || gHeroState.heroAttackDown != 0 ||
         gHeroState.heroNoRegen != 0 || gHeroState.heroConfused != 0 || gHeroState.heroBlindSensing != 0 || gHeroState.heroBlind != 0;
}

// Resets every field HeroHasBadStates tests, so that returns false afterwards; keep the two lists
// matched.
void CureHeroBadStates() {
  gHeroState.heroSpirit = gHeroState.heroMaxSpirit;
  gHeroState.heroSlowed = 0;
  gHeroState.heroEasyTarget = 0;
  gHeroState.heroAttackDown = 0;
  gHeroState.heroNoRegen = 0;
  gHeroState.heroConfused = 0;
  gHeroState.heroBlindSensing = 0;
  gHeroState.heroBlind = 0;
}

HeroState gHeroState;
