// The monsters' figures: each monster in view is one 40 by 40 cell of its
// kind's walk or attack sheet, placed with the walk slide and the attack
// lunge, over its shadow or ripple, faded while invisible, with its status
// marks and, while it attacks, the figure of its party striking beside it.
#pragma once

// The monster standing on map cell (column, row) of gFloorState.monsterGrid, if any; with
// gRenderState.drawStopperOnly set (while time is stopped), the monster gHeroState.timeStopper
// wherever it stands.
void DrawEnemyAtTile(int row, int column);
// Monster record `slot` on view cell (column, row) (the hero's cell is
// (4, 4)), lunging and sliding in direction `facing`.
void DrawEnemySprite(int slot, int column, int row, int facing);
// The monster's picture with its top-left corner at (x, y); (column, row) is
// its view cell (where the attack figure stands); `facing` is the monster's
// own. The half-size twin draws every cell of the monster into the middle 20
// by 20 pixels (the caller switches on bilinear filtering).
void DrawEnemyFullSize(int x, int y, int slot, int column, int row, int facing);
void DrawEnemyHalfSize(int x, int y, int slot, int column, int row, int facing);
// The 40 by 40 cell (sourceX, 0) of `image` at (x, y) with only its red
// channel (a berserk monster).
void DrawIconMasked(int x, int y, int sourceX, int image);
// The hurt cell of facing row `spriteRow` of `kind`'s walk sheet at (x, y),
// falling apart row by row; advances gRenderState.dissolveStep (up to 48).
void DrawIconDissolve(int spriteRow, int x, int y, int kind);
// The short effect in front of monster gFloorState.currentMonster while gRenderState.enemyPoseStep
// runs (an ability being used).
void DrawActingEnemyPose();
