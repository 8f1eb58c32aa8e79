// The end-of-turn upkeep: the monsters' decision phase with their moves, the
// moving holes, the step slide and the per-monster pass.
#pragma once

// Called by the world turn once per turn, and once more for a slowed hero.
void RunTurnUpkeep();
