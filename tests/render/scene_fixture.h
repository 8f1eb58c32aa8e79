// Shared set-up of the scene tests: the canvas and work screens, a world with
// every scene gate clear, and cell-ID test pictures whose pixels tell which
// picture landed where.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit_core.h"  // KitImage, the stand-in pictures' type

namespace scenetest {

// The test tile set: image i of it is a 40 by 40 picture in CellColour(i).
// Floors, wall bases and open water are solid. Every other picture (the wall
// overlays, fronts and banks) is transparent except a 4 by 4 marker block at
// MarkerPoint(i) and the bottom-right 4 by 4 corner (the picture drawn last
// there wins); the banks 35 and 36 show their 4-pixel strips (35 its top and
// bottom rows, 36 its left and right columns). Water piece p is a 4-pixel
// frame in WaterPieceColour(p) round a transparent middle.
constexpr int kTestTileset = 1;
uint32_t CellColour(int image);        // 0xRRGGBB
uint32_t WaterPieceColour(int piece);  // 0xRRGGBB
struct Point {
  int x, y;
};
Point MarkerPoint(int image);  // inside the 40 by 40 cell

// A picture of w by h whose every 40 by 40 block (bx, by) is solid SheetColour(tag, bx, by).
int MakeCellIdSheet(int w, int h, int tag);
uint32_t SheetColour(int tag, int bx, int by);
// A solid picture.
int MakeSolidImage(int w, int h, uint32_t rgb);

// The pixel of the canvas (or any image) at (x, y) as 0xRRGGBB.
uint32_t Px(int handle, int x, int y);
uint32_t CanvasPx(int x, int y);
// The grey of a colour by the time-stop pass.
uint32_t Grey(uint32_t rgb);
// Alpha blend of src over dst at alpha a (0..255), per channel, as the kit rounds.
uint32_t Blend(uint32_t src, uint32_t dst, int a);

// A stand-in picture as an opaque kit picture; its handle.
int ToGraph(const KitImage& img);

// Writes an image as PNG (for review of the whole-frame pictures).
bool SavePng(int handle, const std::string& path);

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Fills gFloorState.tileMap from a picture, one string a row starting at (x0, y0):
  // '#' wall, '.' room floor, '-' corridor, '~' water, digits 1..9 that room.
  static void Paint(int x0, int y0, const std::vector<std::string>& rows);
  // The screen point of the top-left pixel of map cell (x, y) at rest.
  static Point CellOnScreen(int x, int y);
};

// The whole world back at its start values, the floor all wall, the hero at
// (20, 20) facing down, the test tile set installed and composed.
void ResetSceneWorld();

}  // namespace scenetest
