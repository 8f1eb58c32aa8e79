// The hero's melee: the damage and hit rolls of his blows, the blow on a
// monster with its criticals, one-blow powers, status powers and kill, the
// front-cell action that an act without a blow becomes (a swing at a wall, at
// the air or a missed blow), and the two spawners of the on-hit effects.
#pragma once

#include <cstdint>

// The same-kind streak (gHeroState.sameTargetStreak in hero_state.h counts it): the
// kinds of the last blows, entry 0 the latest.
constexpr int kStreakKinds = 10;
// The name of the struck monster's kind, for the status lines.
constexpr int kStruckNameBytes = 20;

// The damage of the hero's blow on gHeroState.targetMonster, into gHeroState.damageValue.
void RollHeroDamage();
// Judges the blow on gHeroState.targetMonster: 0 a miss, else a hit; sets gHeroState.dodged.
int RollHeroHit();
// The water cells among the hero's cell and its eight neighbours, each cell
// of the grid counted once (cells off the grid count as none). The ability
// of DISC 117 and the status screen's line of it both count with it.
int CountWaterCellsAroundHero();
// Adds the water bonus of the cells round the hero to gHeroState.damageValue.
void AddWaterTileDamageBonus();
// The same-kind streak after a blow on a monster of `kind` (no lines).
void AdvanceSameKindStreak(int kind);

// The blow on the monster standing on (x, y). Returns true when the act goes
// on with its end (the follow-up strikes), false when the blow ended the act
// itself (blown away, knocked back by the rubber monster, or missed).
bool StrikeMonsterWithBlow(int x, int y);

// The front-cell action on (x, y): the cell's abilities, the swing, and the
// end of the act with its follow-up strikes. Always ends the act.
void DispatchAbilityAction(int x, int y);
// One use of the worn attack DISC by digging or breaking a trap; it may break.
void WearAttackDiscOnDig();
// The rush of the rush DISCs from the hero's cell (sets gHeroState.rushDone), the dive
// out of a wall and the strike out of water.
void PerformRushAttack(int x, int y);
// One blow of the rush on gHeroState.targetMonster: the hit roll and the streak; a miss
// is shown and returns 0, a hit returns the roll.
int PerformRushHit();
void PerformDiveAttack();
void StrikeMonstersInRoom();

// A copy of the splitting monster on (x, y) appears on a free neighbour cell.
void SplitCopyingMonster(int x, int y);
// A monster of kind gFloorState.spawnReqSplitKind, facing gFloorState.spawnReqSplitFacing, appears
// on a free neighbour cell of (x, y). Returns 0.
int SpawnMonsterBeside(int x, int y);
