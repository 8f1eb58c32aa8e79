// Explosions: blasts that open the walls, destroy the floor items and hit
// everything on the nine cells round a centre, and the bomb tanks (monster
// kind 17) that a blast arms and the chain scan then sets off one by one.
#pragma once

#include <cstdint>

// Causes of death of the blasts that catch a hero at 1 HP.
constexpr int32_t kBlastDeathCause = 248;        // a blast round a cell or round the hero
constexpr int32_t kCarriedBombDeathCause = 266;  // the bomb the hero carries
constexpr int32_t kBombTankDeathCause = 349;     // a bomb tank going off
constexpr int32_t kBlownUpItemDeathCause = 249;  // a booby-trapped item used

// A blast round (gHeroState.flightX, gHeroState.flightY): a thrown or stolen bomb, a fuse run
// out. Then the chain scan, unless it killed the hero.
void ExplodeAroundPoint();
// A blast round the hero's own cell (the bomb he carries, some monster
// abilities); a hero at 1 HP dies of `deathCause`. Then the chain scan,
// unless it killed him.
void ExplodeAroundHero(int32_t deathCause = kBlastDeathCause);
// A bomb going off in the hero's hands (a booby-trapped item, the
// detonating DISC), centred on his cell, cells off the grid left out: the
// walls round him opened, the items on the nine cells destroyed, sound 180,
// the blast frames with the shake while he faces down in his blast pose, the
// monsters on the eight cells round him (the report's work line emptied, or
// `workLine`). A hero at exactly 1 HP dies of `deathCause` (9 frames); with
// `deathEndsBlast` the blast ends there (the attack consumed) and false is
// returned. Otherwise he loses half his HP (a quarter with ability 314),
// keeping at least 1; then ability 135 blows him away and the armed bomb
// tanks go off one by one. Guard turns do not shield him.
bool ExplodeInHeroHands(int32_t deathCause, bool deathEndsBlast, const char* workLine = nullptr);
// The bomb tank in `slot` clicks and goes off round its cell; no chain scan
// (the caller's scan goes on).
void DetonateBombMonster(int slot);
// The same explosion followed by the chain scan.
void ExplodeBombMonster(int slot);
// What a blast does to the monster in `slot`, by its kind: four bosses and
// six hardy kinds take 10 as from the hero, a bomb tank is armed, every
// other monster is destroyed (everyone but the bosses while gHeroState.totalBlast).
void ApplyExplosionToMonster(int slot);
// The blast overlay round (gHeroState.blastX, gHeroState.blastY): three shaken pairs of frames,
// then `laterFrames` frames, the picture stepping once after each pair and
// each later frame; the message window kept shown on request.
void PlayBlastFrames(int laterFrames, bool keepMessageShown = false);
// Turns the wall cell (x, y) into corridor, or into the room on both of its
// sides; nothing on the indestructible tile sets 1, 7 and 16, in the hub or
// outside columns 5..56 and rows 5..37.
void OpenWallTile(int x, int y);
// The cell becomes corridor, or joins the rooms on both sides of it (left
// and right, then below and above, the later winning), without the checks.
void OpenWallCell(int x, int y);
