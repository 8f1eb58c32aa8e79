// The small pictures and numbers drawn over a monster after its own picture:
// condition marks, the companion badge, the aura of strong monsters of
// dungeon 5, the level and a fuse's countdown.
#pragma once

// (x, y) is the top-left corner of the monster's 40 by 40 cell on the screen
// (the full-size point, also for a half-size monster); slot is its record.
void DrawEnemyStatusMarks(int x, int y, int slot);
