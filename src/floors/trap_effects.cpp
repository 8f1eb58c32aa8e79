/*
 * Maps a trap kind to the function that plays it, called with the trap's record index. Kinds 0 and
 * 27 hold DoNothing, so the table has no null entry. The element type selects the one-argument
 * overload of DoNothing.
 */
#include "floors/trap_effects.h"

const TrapEffectHandler kTrapEffectHandlers[33] = {
    DoNothing,         TrapLowerSpirit,   TrapForgetMap,      TrapHitFromBelow,    TrapDigUpTraps, TrapCatBag,
    TrapPitfall,       TrapBoulder,       TrapFreeze,         TrapBounce,          TrapFixInPlace, TrapBreakItem,
    TrapRoadRoller,    TrapBlind,         TrapBurnFood,       TrapRandomCommand,   TrapConfuse,    TrapLandmine,
    TrapMagnetize,     TrapGraffiti,      TrapBlowBack,       TrapWakeFloor,       TrapHunger,     TrapFishItems,
    TrapSummonInvisible, TrapWeakenDisc,  TrapStripEquipment, DoNothing,           TrapMakeBomb,   TrapGlassShards,
    TrapBloodSpear,    TrapBlackPainting, TrapIronBall,
};

void DoNothing(int) {}
void DoNothing(int, int, int) {}
void DoNothing() {}
