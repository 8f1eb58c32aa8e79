// Levels and growth of live monsters.
#pragma once

// On the monster in gCurrentMonster of kind 36, 105, 106 or 108: takes back
// the experience the companion had gathered in this run and raises its level
// and HP to match.
void RestoreAllyProgress();
