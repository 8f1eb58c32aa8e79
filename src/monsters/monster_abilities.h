// The monsters' special abilities. Each branch acts on the monster in
// gFloorState.currentMonster; the ones that work on another monster take its slot from
// the acting monster's specialRequest (and clear it).
#pragma once

// The ability the decision phase requested for gFloorState.currentMonster (its
// specialRequest: 1 on the hero, 2 a second mode, else a target slot).
void UseMonsterAbility();

// The branch UseMonsterAbility takes for a kind and request; `recruited` is
// the recruited-companion flag of the acting monster.
enum class AbilityBranch {
  kNothing, kSharedShot, kSleepGas, kItemIntoMonster, kBlindingSwarm, kBookReader, kShowItself, kHeal,
  kBreed, kPossess, kRecruitedStrike, kReachingStrike, kLaughingBind, kStrikeOutOfWall, kSkyBullet,
  kBendingBullet, kDischarge, kGas, kBarrage, kPartnerOrFeed, kRevive, kSnails, kActOfPower, kShrink,
  kActOrFriend, kAirShooter, kMagnetism, kSharedWound, kSquad, kTraps, kAgeingFog, kTimeStop,
  kCharmOrTimeStop,
};
AbilityBranch PickAbilityBranch(int kind, int request, bool recruited);

// ---- Shots at the hero --------------------------------------------------------
// The hero's defences against the current monster's shot; the outcome in
// gMonsterState.shotDeflected (monsters/monster_shots.h).
void ResolveShotAgainstHero();
// What the current monster's shot does on reaching the hero's cell.
void ApplyShotStatusEffect();
// The melting needle (kinds 151, 172): an equipped attack or defence DISC
// with a plus loses one, or its dark aura.
void MeltHeroPower();
// The pull (kinds 47, 67): the hero moved to the cell in front of the
// monster, and no other monster acts more this turn.
void PullHeroToMonster();

// ---- Strikes and area attacks ---------------------------------------------------
// Kinds 123, 204, 140, 168 strike the hero from afar (request 1).
void ReachingStrike();
// A recruited kind 123 strikes the monster two cells ahead.
void RecruitedStrike();
// Kind 153 shares a quarter of its own HP as a wound with the hero.
void SharedWound();
// Kind 157 strikes out of the wall beside the hero.
void StrikeOutOfWall();
// Kind 162's high-voltage discharge, and the hero's counter-discharge.
void HighVoltageDischarge();
// Kind 85: a frog on the line bursts, or the defences, or the body blades.
void MagneticAttack();
// Kind 182 blinds the hero, or hurts a blind one.
void BlindingSwarm();
// Kinds 125 and 98 hurt every monster of the hero's room, then the hero.
void SpreadRoomGas();
// Kind 169's barrage, once per monster.
void FireBarrage();

// ---- Sleep, binding, time stop, shrinking -----------------------------------------
void SleepGas();        // kind 205, once
void AgeingFog();       // kind 63
void LaughingBind();    // kind 168, request 2
void Charm();           // kind 167
void StopTime();        // kinds 113, 114, 128, 171, 203, and 167
void ShrinkHero();      // kind 194
void ShowItself();      // kind 118

// ---- Summons ----------------------------------------------------------------
// Kind 143 reads a volume and summons what it shows (three monsters beside
// the hero, or two tries in room 1 of the floor), or only boasts when the
// floor holds 40 or more hostile monsters.
void ReadBookAndSummon();
// Puts a kind of summon group `group` (0..6, the volume read) into
// gMonsterState.summonKind; a group outside 0..6 leaves gMonsterState.summonKind as it was.
void PickSummonKindByGroup(int group);
// Kind 145: one of the three acts of its power beside the hero.
void SummonActOfPower();
// Kind 150: three times in ten as kind 145, else a friend of kind 147, 128,
// 158, 67 or 68.
void SummonActOrFriend();
// Kind 137: the air-bullet shooter (kind 21) at or beside its own cell.
void SummonAirShooter();
// Kind 84: one time in three calls its partner (kind 43) or shows its power
// (kind 29); otherwise feeds the kind-43 partners near the hero (attack +2,
// at most 50).
void CallPartnerOrFeed();
// Kind 154: a monster of an earlier floor of this dungeon, invisible, beside
// the hero (kind 37 in the hub and the puzzle area).
void ReviveEarlierMonster();
// Kind 159: four snails (kind 170) in its own room, while fewer than 100
// slots are in use.
void CallSnails();
// Kind 65: seven squad members (kinds 40, 41, 42, 54) in its own room.
void CallSquad();
// Kind 174: a carried item that is neither worn nor unpaid turns into a
// monster (kind 16); a container spills its contents first.
void TurnCarriedItemIntoMonster();

// ---- Heals and strengthening ------------------------------------------------
// Kinds 100, 134, 35: heal the wounded neighbour in specialRequest by 50 HP
// up to its maximum (kind 100 also itself).
void HealCompanion();
// Kinds 164, 165: the possessor leaves the floor and the monster in
// specialRequest rises one level (two for kind 164) with its HP recomputed.
void PossessMonster();
// Kind 193: a female neighbour in specialRequest becomes kind 62.
void BreedWithFemale();

// ---- The floor --------------------------------------------------------------
// Kind 72: up to four traps on free cells of the hero's room.
void LayTrapsAroundHero();
