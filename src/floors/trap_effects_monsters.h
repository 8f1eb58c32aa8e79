// The traps the hero's side lays (kinds 78 to 94) catching the monsters that
// stand on them at the end of a turn, and the handler of each kind.
#pragma once

// Handler of a hero-set trap: the trap's record index and its cell; the
// monster caught is gHeroState.turnLoopMonster (hero/hero_state.h).
using MonsterTrapEffectHandler = void (*)(int trapIndex, int x, int y);

// Entry i is the handler of trap kind kFirstMonsterTrapKind + i (78..98).
// Kinds 89 and 96..98 do nothing; kind 95 holds the rose thorn, which is
// never dispatched for a monster.
constexpr int kFirstMonsterTrapKind = 78;
constexpr int kLastMonsterTrapKind = 98;
extern const MonsterTrapEffectHandler kMonsterTrapEffectHandlers[kLastMonsterTrapKind - kFirstMonsterTrapKind + 1];

// The upkeep's test for one monster slot: with gHeroState.turnLoopMonster := slot, the
// handler of the trap under the monster runs when the trap is a hero-set
// kind (78 and up, not 95), the monster is no companion (flags 0x08, 0x10)
// and the trap is revealed, the floor lit or the hero sees traps. Empty
// slots, kind 50 and monsters taken off the map are passed over.
void CatchMonsterOnHeroTrap(int slot);

void MonsterTrapHostage(int trapIndex, int x, int y);
void MonsterTrapHole(int trapIndex, int x, int y);
void MonsterTrapSandFigure(int trapIndex, int x, int y);
void MonsterTrapSticker(int trapIndex, int x, int y);
void MonsterTrapFireHole(int trapIndex, int x, int y);
void MonsterTrapFixedRain(int trapIndex, int x, int y);
void MonsterTrapCutSound(int trapIndex, int x, int y);
void MonsterTrapBurnSound(int trapIndex, int x, int y);
void MonsterTrapSnailToggle(int trapIndex, int x, int y);
void MonsterTrapStickySound(int trapIndex, int x, int y);
void MonsterTrapMirror(int trapIndex, int x, int y);
void MonsterTrapBlast(int trapIndex, int x, int y);
void MonsterTrapParasite(int trapIndex, int x, int y);
void MonsterTrapBarrier(int trapIndex, int x, int y);
void MonsterTrapIce(int trapIndex, int x, int y);
void MonsterTrapAmbush(int trapIndex, int x, int y);
