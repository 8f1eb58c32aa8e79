// The end-of-turn upkeep: the monsters' decision phase with their moves, the
// moving holes, the step slide, the guilt toll, the end of the sword doubles,
// the per-monster pass and the arrival of the monsters that blinked.
#pragma once

// Called by the world turn once per turn, and once more for a slowed hero.
// While the hero's side has stopped time only the slide and the mini-map
// run; while a monster has, only the stopper gets the per-monster pass and
// nobody arrives.
void RunTurnUpkeep();
// Moves the moving hole in trap record `index` by at most one cell, toward a
// hostile monster of its room one time in two; boxed in, it stays.
void MoveWanderingFloorObject(int index);
// The thief in gHeroState.turnLoopMonster takes the floor item on its cell and flees
// (a bomb goes off in its hands instead).
void EnemyPicksUpItem();

// The steps of the upkeep after the slide, in their order.
// The guilt monster in gHeroState.guiltMonster takes its toll (or strikes in vain).
void RunGuiltToll();
// One turn off the sword doubles; at 0 they vanish.
void CountDownSwordDoubles();
// Slots 1..gFloorState.monsterCount (only the stopper during a monster's time stop):
// the hero-set trap, the turn to a neighbour, the thief, a companion's
// regeneration, the status counters, the dinosaur's and the copy doll's
// return and the fuse, each step on the slot as the last one left it.
void RunUpkeepMonsterPass();
// Every monster that blinked this turn plays its kind's arrival.
void RunUpkeepArrivalPass();
