// The monsters' shots at the hero: the shared projectile shot, the hero's
// defences against shots, what a shot that reaches him does (confusion, the
// air bullet's hold, the pull, the bomb gift, the word stickers, the plain
// hit), the melting needle, and the falling and bending bullets.
#pragma once

#include <cstdint>

// The shared shot of the current monster (every kind without an ability of
// its own, and the second mode of the time stoppers and the barrage).
void FireMonsterShot();
// The falling bullets of kinds 46 and 30 (30 may read its prophecy
// instead) and of kind 99.
void DropSkyBullet();
// Kind 124's bending bullet: on the hero, or, recruited, on the monster in
// its specialRequest.
void FireBendingBullet();
// The shot name and cause of death of a shooter kind.
const char* ShotName(int kind);
int ShotCause(int kind);
