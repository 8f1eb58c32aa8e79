// The monsters' special abilities.
#pragma once

// The ability the decision phase requested for gCurrentMonster (its
// specialRequest: 1 on the hero, 2 a second mode, else a target slot).
void UseMonsterAbility();
// The monster in gCurrentMonster reads a book and summons what it shows.
void ReadBookAndSummon();
