// The darkness of unlit floors round the hero, the screen tint, and the
// mini-map with its markers (and the chat's neighbour digits).
#pragma once

#include <array>
#include <cstdint>

// A quarter disc of radius about 40 round the bottom-right corner of a
// 40 by 40 cell: each row dark (0) on the left and lit (255) on the right.
constexpr int kCornerSide = 40;
extern const std::array<uint8_t, kCornerSide * kCornerSide> kDarkCornerPattern;

// The screen tint, then on an unlit floor the dimmed terrain over everything
// the hero cannot see (outside his room and its border, or outside the fixed
// circle in a corridor). Draws into the current target and leaves it current
// with no blending.
void DrawDarknessMask();
// Copies the 340 by 340 window starting at `source` out of a buffer 440 bytes
// wide into `destination`, 340 bytes wide.
void CopyMaskBuffer(uint8_t* destination, const uint8_t* source);
// Redraws the marker image of the mini-map and rebuilds gRenderState.neighbourDigits.
// Returns 1 without drawing while the map is blocked, else 0.
int BuildMiniMap();
// The mini-map (or the whole map on black while the map button is held).
void DrawMiniMap();
