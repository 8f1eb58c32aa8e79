// Hero-side figures and the screen overlays.
#pragma once

void DrawScreenOverlays();
void DrawEquippedDiscFigure();
void DrawHeroFormOverlay();
