// The scene effect layer and the monsters' shots.
#pragma once

void DrawStrikeTargetMarker();
void DrawAttackEffects();
