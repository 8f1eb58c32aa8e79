// The effects of the traps on the hero, one handler per kind 1..32 (each
// takes the trap's record index and plays its scene to the end), and the
// rose-thorn trap of kind 95.
#pragma once

#include <cstdint>

using TrapEffectHandler = void (*)(int trapIndex);

// Entry k is the handler of kind k (1..32); entries 0 and 27 do nothing.
extern const TrapEffectHandler kTrapEffectHandlers[33];

void DoNothing(int trapIndex);
// The same for the monster-side table (trap index, the trap's cell).
void DoNothing(int trapIndex, int x, int y);
// The same for the item-use tables.
void DoNothing();
void TrapLowerSpirit(int trapIndex);
void TrapForgetMap(int trapIndex);
void TrapHitFromBelow(int trapIndex);
void TrapDigUpTraps(int trapIndex);
void TrapCatBag(int trapIndex);
void TrapPitfall(int trapIndex);
void TrapBoulder(int trapIndex);
void TrapFreeze(int trapIndex);
void TrapBounce(int trapIndex);
void TrapFixInPlace(int trapIndex);
void TrapBreakItem(int trapIndex);
void TrapRoadRoller(int trapIndex);
void TrapBlind(int trapIndex);
void TrapBurnFood(int trapIndex);
void TrapRandomCommand(int trapIndex);
void TrapConfuse(int trapIndex);
void TrapLandmine(int trapIndex);
void TrapMagnetize(int trapIndex);
void TrapGraffiti(int trapIndex);
void TrapBlowBack(int trapIndex);
void TrapWakeFloor(int trapIndex);
void TrapHunger(int trapIndex);
void TrapFishItems(int trapIndex);
void TrapSummonInvisible(int trapIndex);
void TrapWeakenDisc(int trapIndex);
void TrapStripEquipment(int trapIndex);
void TrapMakeBomb(int trapIndex);
void TrapGlassShards(int trapIndex);
void TrapBloodSpear(int trapIndex);
void TrapBlackPainting(int trapIndex);
void TrapIronBall(int trapIndex);
// Kind 95: takes the record index and the hero's cell.
void TrapRoseThorn(int trapIndex, int heroX, int heroY);
