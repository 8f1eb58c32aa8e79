// The monsters' shots at the hero: the shared projectile shot, the hero's
// defences against shots, what a shot that reaches him does (confusion, the
// air bullet's hold, the pull, the bomb gift, the word stickers, the plain
// hit), the melting needle, and the falling and bending bullets.
#pragma once

#include <cstdint>

// The shot of the current monster: 0 none, 1 drawn at the shooter, 2 in
// flight (the scene draws it while set; held in gStrikeMarkerMode).
// 1 while a shot is animated.
extern int32_t gShotInProgress;
// Outcome of ResolveShotAgainstHero: 1 the shot was stopped, burnt out or
// thrown back, 0 it hits.
extern uint8_t gShotDeflected;
// 1 while the air bullet in flight bursts instead of holding the hero.
extern uint8_t gAirShotBlast;
// The word kind 76 throws: 1 the explosion word, 0 the sizzling word, 2 a
// plain hit.
extern int32_t gWordStickerKind;
// The launch of kind 76's word (1..8) at the pixel point gWordFxX, gWordFxY,
// and the word stuck on the hero (1 sizzling, 2 explosion); the scene's
// small overlays draw both, and the thrown word itself flies as the shot.
extern int32_t gWordFxFrame;
extern int32_t gWordFxX;
extern int32_t gWordFxY;
extern int32_t gStickerShown;
// A monster struck by a confusing shot: the hit drawn in its small front
// form on the struck cell.
extern int32_t gHitFxFrontAlt;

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
