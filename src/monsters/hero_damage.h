// The hero hurt by a monster's ability or touch, and the blame rule: while
// the shooting item 416 and the ability DISC 130 are worn, a fall to a
// monster runs the blame event (the blame goes to the attacker) in place of
// the death.
#pragma once

#include <cstdint>

// The damage itself: gHeroHp falls by `damage` unless the hero guards or,
// when `protectedCounts`, is protected; gHeroDamageThisTurn grows by it in
// every case. True when his HP is then 0 or less.
bool TakeMonsterDamage(int32_t damage, bool protectedCounts);

// True while the pair that moves the blame is worn (shot 416, ability 130).
bool BlameCanBeTransferred();

// The blame event in place of the death: the hit picture on the hero
// cleared, RunBlameTransferEvent.
void TransferBlame();

// A fall to a monster: with `blameRule` and the pair worn, the blame event;
// otherwise gHeroHp 0 and gDeathCause = `cause` (a cause of 0 leaves the
// recorded cause as it was).
void FallToMonster(int cause, bool blameRule);

// Both in one: the hero takes `damage` and, when he falls, FallToMonster.
// True when he fell.
bool HurtHeroByMonster(int32_t damage, bool protectedCounts, int cause, bool blameRule);
