// Trap effect handlers that later work fills in (each a no-op until then).
#include "floors/trap_effects.h"

// Filled in when the trap effects on the hero (kinds 1 to 16) land.
void TrapLowerSpirit(int) {}
void TrapForgetMap(int) {}
void TrapHitFromBelow(int) {}
void TrapDigUpTraps(int) {}
void TrapCatBag(int) {}
void TrapPitfall(int) {}
void TrapBoulder(int) {}
void TrapFreeze(int) {}
void TrapBounce(int) {}
void TrapFixInPlace(int) {}
void TrapBreakItem(int) {}
void TrapRoadRoller(int) {}
void TrapBlind(int) {}
void TrapBurnFood(int) {}
void TrapRandomCommand(int) {}
void TrapConfuse(int) {}
// Filled in when the trap effects on the hero (kinds 17 to 32 and 95) land.
void TrapLandmine(int) {}
void TrapMagnetize(int) {}
void TrapGraffiti(int) {}
void TrapBlowBack(int) {}
void TrapWakeFloor(int) {}
void TrapHunger(int) {}
void TrapFishItems(int) {}
void TrapSummonInvisible(int) {}
void TrapWeakenDisc(int) {}
void TrapStripEquipment(int) {}
void TrapMakeBomb(int) {}
void TrapGlassShards(int) {}
void TrapBloodSpear(int) {}
void TrapBlackPainting(int) {}
void TrapIronBall(int) {}
void TrapRoseThorn(int, int, int) {}
