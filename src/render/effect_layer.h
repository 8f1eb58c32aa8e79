// The scene effect layer and the monsters' shots: a monster's shot in flight,
// the mark of a monster eating the item thrown at it, the scripted hero hop
// and seat, and the three weapons monsters wield (swing, thrust, reach).
#pragma once

#include <cstdint>

// A monster's shot in flight: 1 on the first frame at each cell of its flight.
extern uint8_t gShotAtCellCentre;
// The x offset (0, 40, ... 280) of the shot picture's frame, and the variant
// 0..2 of one kind's picture (kind 76's words).
extern int32_t gShotFramePx;
extern int32_t gShotVariant;
// A monster (gTargetMonster) eats the item thrown at it: the mark above it
// while set, and the item's icon on it while gFlightLanding is 1.
extern uint8_t gFeedFxOn;
extern int32_t gFedItemKind;
// Steps of the three weapons monsters wield (0 none): swing from step 1,
// thrust and reach at steps 4 to 9.
extern int32_t gMonsterSwingFrame;
extern int32_t gMonsterThrustFrame;
extern uint8_t gMonsterReachFrame;
// The wielder's cell position on screen (40 x (x - gHeroX + 4),
// 40 x (y - gHeroY + 4)) and its facing, for all three weapons.
extern int32_t gMonsterSwingX;
extern int32_t gMonsterSwingY;
extern int32_t gMonsterSwingFacing;

// The shot of monster gCurrentMonster on cell (gFlightX, gFlightY), by the
// monster's kind; half a cell further in its facing on the frames between
// cells. Drawn while gStrikeMarkerMode is 1 or more.
void DrawStrikeTargetMarker();
// The feeding mark and fed item, the hero hop and seat, and the monsters'
// weapons (not while the hero is blind). Drawn while gAttackEffectsOn is 1.
void DrawAttackEffects();
