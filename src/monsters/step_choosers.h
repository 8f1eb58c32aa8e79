// The step choosers: each picks and makes at most one step of one monster.
//
// The mover builds gMonsterState.stepBlockMask around the monster first (see
// monster_move.h). The choosers take the monster's column and row by
// reference and the neighbour bounds x-1, x+1, y-1, y+1 already clipped to
// columns 5..56 and rows 5..37. On a step they change the column and row,
// set the monster's facing to the keypad direction of the step and set
// gMonsterState.monsterStepped to 1; without a step nothing changes.
//
// A candidate cell is free when it is not water, holds no monster, is not the
// hero's cell and its mask bit (for a diagonal: the diagonal cell and both
// orthogonal cells beside it, so no wall corner is cut) is clear.
#pragma once

// One step toward (gHeroState.heroX, gHeroState.heroY) (the mover may have put another target
// there). Clears gMonsterState.monsterStepped first.
void ChooseMonsterStep(int slot, int& x, int& y, int left, int right, int up, int down);
// The same rules for monsters that may cross water: water counts as free.
void ChooseMonsterStepOverWater(int slot, int& x, int& y, int left, int right, int up, int down);
// One step chosen from the facing, preferring corridor cells. Does nothing
// when gMonsterState.monsterStepped is already 1.
void ChooseCorridorStep(int slot, int& x, int& y, int left, int right, int up, int down);
// wanderDir from facing: the next main direction clockwise (2/1 -> 4,
// 4/7 -> 8, 8/9 -> 6, 6/3 -> 2).
void TurnWanderDirectionClockwise(int slot);
// Scripted one-cell move with a four-frame walking slide (gHeroState.stepScroll 3, 2,
// 1, 0): the monster is put on (newX, newY) facing `facing`.
void SlideMonsterOneTile(int slot, int newX, int newY, int oldX, int oldY, int facing);
