// Shared set-up of the monster drawing tests: a black 340 by 340 canvas, the
// work images, and cell-ID sheets in place of the real pictures. Every cell of
// a test sheet is one solid colour that names its sheet and its cell, so a
// pixel read back from the canvas tells which cell of which sheet landed
// there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Sheet ids of the cell-ID colours.
constexpr int kSheetCharacter = 1;  // gResourceState.images slot 3
constexpr int kSheetFigures = 2;    // slot 11
constexpr int kSheetStand = 3;      // slot 0
constexpr int kSheetEffects = 4;    // slot 35 (64-pixel grid)

struct CellId {
  int sheet = 0;  // 0: black (nothing drawn)
  int cx = 0;     // cell column (pixel x / grid)
  int cy = 0;     // cell row
  bool operator==(const CellId&) const = default;
};
std::ostream& operator<<(std::ostream& os, const CellId& id);

// The colour (0xAARRGGBB, opaque) of cell (cx, cy) of sheet `sheet`.
uint32_t CellColour(int sheet, int cx, int cy);
// The cell a pixel colour names; sheet 0 for black or a colour no cell has.
CellId DecodeCell(uint32_t argb);
// An opaque colour blended over black at alpha a, as the kit blends.
uint32_t OverBlack(uint32_t argb, int alpha);
// An opaque colour blended over an opaque colour at alpha a.
uint32_t Over(uint32_t argb, uint32_t under, int alpha);

struct Pt {
  int x = 0;
  int y = 0;
  bool operator==(const Pt&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Pt& p);

class EnemyDrawTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // The walk and attack sheets of a kind (made on first use). Cells: A, B, C
  // of facing block R at cell columns 3R, 3R + 1, 3R + 2; everything else at
  // its own column.
  static int WalkSheet(int kind);
  static int AttackSheet(int kind);
  static int WalkSheetId(int kind);
  static int AttackSheetId(int kind);
  // Walk cell id of facing `facing`, letter 0 (A), 1 (B) or 2 (C).
  static CellId WalkCellId(int kind, int facing, int letter);
  static CellId AttackCellId(int kind, int facing, int letter);

  // A live monster in slot `slot` on map cell (x, y) with the grid set.
  static struct MonsterRecord& PutMonster(int slot, int kind, int x, int y, int facing);

  // Canvas reads.
  static uint32_t Pixel(int x, int y);
  static CellId CellAt(int x, int y);
  // Top-left corner of the pixels of exactly this colour; {-1000, -1000} when
  // none. Also their count through `count`.
  static Pt FindColour(uint32_t argb, int* count = nullptr);
  static int CountNonBlack();
  static void ClearCanvas();

  // Reference text: the pixels a "%d" of `value` in the marks' font and
  // colour covers when drawn at (x, y) on an empty screen.
  static std::vector<std::pair<int, int>> TextPixels(int value, int x, int y);
  // Canvas pixels of exactly this colour.
  static std::vector<std::pair<int, int>> CanvasPixelsOf(uint32_t argb);
};
