// The scene compositor: the whole picture of play, one call per presented
// frame.
#pragma once

#include <array>

// The drawing services that callers of the scene have always reached
// through this header.
#include "render/darkness_minimap.h"
#include "render/hud.h"
#include "render/terrain.h"

// Number of entries of kLeftHalfSlideFactors: one per pair of screen rows.
constexpr int kLeftHalfSlideRows = 170;
// How fast each pair of rows slides left in the left-half collapse, per step.
extern const std::array<float, kLeftHalfSlideRows> kLeftHalfSlideFactors;

// Draws the whole 340 by 340 scene of play into gResourceState.canvas (the draw target on
// entry), in its fixed order of layers, then steps the picture's counters
// and, while connected, takes one chat line. Leaves gResourceState.canvas as the target.
void DrawScene();
