// The monsters' decision on their special actions (abilities).
#pragma once

// Decides whether the monster of `slot`, standing on (x, y), uses its kind's
// special action this turn; writes its specialRequest (0 none, 1 on the hero
// or along its facing, 2 the kind's second action, else a target slot), and
// may write its facing, its kindParam and gNoMeleeThisTurn.
void DecideMonsterSpecialAction(int slot, int x, int y);
