// Effect drawers that later work fills in.
#include "effects/small_overlays.h"

// Filled in when the small overlays land.
void DrawFadeOverlay(int) {}
// Filled in when the small overlays land.
void DrawZoomEffect() {}
// Filled in when the small overlays land.
void DrawPressShotFlash() {}
// Filled in when the small overlays land.
void DrawDirectionalFlash() {}
// Filled in when the small overlays land.
void DrawThrownItem() {}
// Filled in when the small overlays land.
void DrawHitSparkle() {}
// Filled in when the small overlays land.
void DrawHeroSwing() {}
// Filled in when the small overlays land.
void DrawProjectileFlight() {}
// Filled in when the small overlays land.
void DrawSpecialShotEffect() {}
// Filled in when the small overlays land.
void DrawLetterboxBars() {}
// Filled in when the small overlays land.
void DrawDarkenSteps() {}
