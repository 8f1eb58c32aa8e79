// Hero routines that later work fills in.
#include "hero/turn_cycle.h"
#include "hero/melee.h"
#include "hero/unique_reactions.h"
#include "hero/shooting.h"

// Filled in when the hero's command step lands.
void StepPlayFrame() {}
// Filled in when the world turn lands.
void RunWorldTurn() {}
// Filled in when the world turn lands.
void UpdateAfterHeroMove() {}
// Filled in when the world turn lands.
void RevealRoomOnAutomap() {}
// Filled in when the world turn lands.
void MarkNearbyItemsSeen() {}
// Filled in when the world turn lands.
void WelcomeToRestaurant() {}

// Filled in when the unique monsters' scripted reactions land.
void PlayBossSequence(int) {}
// Filled in when the unique monsters' scripted reactions land.
void PlayScriptedHitLines(int) {}
// Filled in when the unique monsters' scripted reactions land.
void PlayAbilityCancelBoss(int) {}
// Filled in when the unique monsters' scripted reactions land.
void PlayMultiBodyMonsterLines() {}
// Filled in when explosions land.
void ExplodeBombMonster(int) {}
// Filled in when the held states land.
void EndScoldBySmellEvent() {}
// Filled in when the held states land.
void EndScoldByLockShockEvent() {}
// Filled in when the rush, the dive and the water strike land.
void PerformRushAttack(int, int) {}
// Filled in when the rush, the dive and the water strike land.
void PerformDiveAttack() {}
// Filled in when the rush, the dive and the water strike land.
void StrikeMonstersInRoom() {}
// Filled in when shooting lands.
void FireShot() {}
