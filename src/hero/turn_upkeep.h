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
// The thief in gTurnLoopMonster takes the floor item on its cell and flees
// (a bomb goes off in its hands instead).
void EnemyPicksUpItem();
