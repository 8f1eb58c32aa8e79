// The hero hurt: HurtHero, the one way his HP is taken, whatever the source;
// and by a monster's ability or touch, with the blame rule: while the
// shooting item 416 and the ability DISC 130 are worn, a fall to a monster
// runs the blame event (the blame goes to the attacker) in place of the death.
#pragma once

#include <cstdint>

// ---- One way to hurt the hero.
// Every loss of HP goes through HurtHero; what differs between the sources
// of harm is told by these rules.
enum class HurtGuard : uint8_t {
  kNone,               // the loss is always taken
  kGuardTurns,         // spared while gHeroState.heroGuardTurns is above 0
  kGuardOrProtection,  // spared while guard turns or gHeroState.heroProtected
};
enum class HurtFloor : uint8_t {
  kNone,       // HP may fall below 0 (a fall sets it to 0)
  kZero,       // HP left below 0 becomes 0, also when the loss was spared
  kOne,        // the loss stops at 1 HP
  kSpareLast,  // a hero at 1 HP or less loses nothing; the loss stops at 1
};
enum class HurtCount : uint8_t {
  kNone,       // this turn's damage (gHeroState.heroDamageThisTurn) is not told
  kAlways,     // this turn's damage grows by the amount, also when spared
  kWhenTaken,  // it grows only when the loss was taken
};
struct HurtRules {
  HurtGuard guard = HurtGuard::kNone;
  HurtFloor floor = HurtFloor::kNone;
  HurtCount count = HurtCount::kAlways;
  // A fall turns the hero to face down (2).
  bool facesDown = false;
};
// A cause of 0: the caller tells the fall itself.
inline constexpr int kNoFallCause = 0;
// The hero loses `amount` HP by `rules`. With a cause, a hero at 0 HP or
// less afterwards (the loss spared or not) falls: gHeroState.heroHp 0, gHeroState.deathCause =
// `cause`. True when his HP is 0 or less.
bool HurtHero(int32_t amount, int cause, const HurtRules& rules);
// The hero a level down (not below level 1): `cost` off his HP and off his
// maximum HP (neither below 1), his experience just short of the level he
// keeps. The memory DISC's swing, the rejuvenating touch and the bad food.
void LoseHeroLevel(int32_t cost);

// The damage itself: gHeroState.heroHp falls by `damage` unless the hero guards or,
// when `protectedCounts`, is protected; gHeroState.heroDamageThisTurn grows by it in
// every case. True when his HP is then 0 or less.
bool TakeMonsterDamage(int32_t damage, bool protectedCounts);

// True while the pair that moves the blame is worn (shot 416, ability 130).
bool BlameCanBeTransferred();

// The blame event in place of the death: the hit picture on the hero
// cleared, RunBlameTransferEvent.
void TransferBlame();

// A fall to a monster: with `blameRule` and the pair worn, the blame event;
// otherwise gHeroState.heroHp 0 and gHeroState.deathCause = `cause` (a cause of 0 leaves the
// recorded cause as it was).
void FallToMonster(int cause, bool blameRule);

// Both in one: the hero takes `damage` and, when he falls, FallToMonster.
// True when he fell.
bool HurtHeroByMonster(int32_t damage, bool protectedCounts, int cause, bool blameRule);
