#include "monsters/attack_phase.h"
void RunMonsterAttackPhase() {}
