// Triggers and parameters of effect rows 107..161 that no other part of the
// game declares: the actions set them (the parameters first, then the
// selector and the trigger) and the rows draw them. Widths are the rows' own:
// 8-bit unsigned or 32-bit signed.
#pragma once

#include <cstdint>

// Row 113: the rope that pulls the hero away (and, from its fourth value,
// the hero hanging on it at gHeroLiftPx).
extern uint8_t gFlyOffStep;
// Row 119: 1 while the hero snipes: the eyelid sweep is also drawn turned by
// a quarter turn.
extern uint8_t gSnipePose;
// Rows 127..131: the fire blast of the DISC, its four pictures (the last
// falls on the cell (gPlaceX, gPlaceY)).
extern uint8_t gFireBlastFxStep;
extern uint8_t gFireBlastFxStepB;
extern uint8_t gFireBlastFxStepC;
extern uint8_t gFireBlastFxStepD;
// Row 132: smoke of a summoning on the target cell.
extern uint8_t gSummonFxStep;
// Row 136: a heal at the pixel point (gHealFxX, gHealFxY).
extern uint8_t gHealFxStep;
extern int32_t gHealFxX;
extern int32_t gHealFxY;
// Rows 137, 138: a picture rising from the caster's cell (gPullFxCol,
// gPullFxRow), then falling on each listed cell: records 1..gPullCount of
// gPullCells (record 0 stays empty).
struct PullCell {
  int32_t unused;
  int32_t col;
  int32_t row;
};
constexpr int kPullCells = 30;
extern uint8_t gPullFxStep;
extern uint8_t gPullFxShown;
extern int32_t gPullFxCol;
extern int32_t gPullFxRow;
extern uint8_t gPullCount;
extern PullCell gPullCells[kPullCells];
// Row 139: the eating DISC fed a food (its kind).
extern uint8_t gEatFxStep;
extern int32_t gEatFxFoodKind;
// Row 143: the sand blinding ride.
extern uint8_t gSandBlindFxStep;
// Row 146: the stomach growing.
extern uint8_t gStomachFxStep;
// Row 149: the mirror on the monster gTargetMonster.
extern int32_t gMirrorFxStep;
// Row 151: the wish granter (kind 28) beside the hero.
extern uint8_t gWishFxStep;
// Row 154: smoke at three pixel points (gSparkFxX, gSparkFxY) and the two
// below.
extern uint8_t gBookReadFxStep;
extern int32_t gSummonFxX2;
extern int32_t gSummonFxY2;
extern int32_t gSummonFxX3;
extern int32_t gSummonFxY3;
// Row 155: the arrow over the hero (drawn up to 7; the actions run it to 30).
extern uint8_t gArrowFxStep;
// Row 159: the endless death cancelled.
extern uint8_t gCancelDeathFxStep;
