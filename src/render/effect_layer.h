// The scene effect layer and the monsters' shots: a monster's shot in flight,
// the mark of a monster eating the item thrown at it, the scripted hero hop
// and seat, and the three weapons monsters wield (swing, thrust, reach).
#pragma once

#include <cstdint>

// The shot of monster gFloorState.currentMonster on cell (gHeroState.flightX, gHeroState.flightY), by the
// monster's kind; half a cell further in its facing on the frames between
// cells. Drawn while gRenderState.strikeMarkerMode is 1 or more.
void DrawStrikeTargetMarker();
// The feeding mark and fed item, the hero hop and seat, and the monsters'
// weapons (not while the hero is blind). Drawn while gRenderState.attackEffectsOn is 1.
void DrawAttackEffects();
