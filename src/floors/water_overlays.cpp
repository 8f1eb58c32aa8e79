/*
 * Turns compact tables of water runs into a character picture of a floor, held in the shared
 * gFloorState.waterRows. Every picture is built in the same order: both water buffers are zeroed,
 * all rows are filled with '#', then '^' is written over the wet cells. The rivers take those
 * cells from the tables, while the lake is a plain rectangle. The tables are checked at compile
 * time, so the drawing loop does no range test of its own.
 */
#include "floors/water_overlays.h"

#include <cstring>
#include <iterator>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"

namespace {

// Each line is one row of the picture; rows not listed have no water.
// River A
constexpr WaterRun kRiverA[] = {
    {6, 15, 23},
    {7, 23, 32},
    {8, 20, 23}, {8, 32, 42},
    {9, 16, 20}, {9, 42, 51},
    {10, 10, 16}, {10, 51, 54},
    {11, 6, 10},
    {12, 10, 12},
    {13, 12, 15},
    {14, 15, 20},
    {15, 20, 25},
    {16, 25, 31},
    {17, 31, 37},
    {18, 37, 42},
    {19, 42, 46},
    {20, 41, 42}, {20, 46, 54},
    {21, 36, 41},
    {22, 34, 36},
    {23, 33, 34},
    {24, 32, 33},
    {25, 27, 32},
    {26, 21, 27},
    {27, 15, 21}, {27, 27, 31},
    {28, 8, 15}, {28, 31, 36},
    {29, 6, 8}, {29, 36, 37},
    {30, 37, 38},
    {31, 38, 42},
    {32, 42, 46},
    {33, 46, 54},
    {34, 43, 46},
    {35, 38, 43},
    {36, 32, 38},
};
// River B
constexpr WaterRun kRiverB[] = {
    {8, 43, 47},
    {9, 42, 48},
    {10, 36, 48},
    {11, 33, 36}, {11, 42, 48},
    {12, 29, 33}, {12, 43, 47},
    {13, 28, 29},
    {14, 24, 28},
    {15, 22, 30},
    {16, 21, 31},
    {17, 21, 37},
    {18, 21, 31}, {18, 37, 41},
    {19, 22, 30}, {19, 41, 45},
    {20, 24, 28}, {20, 45, 52},
    {21, 25, 25}, {21, 45, 45}, {21, 52, 54},
    {22, 25, 26}, {22, 44, 45},
    {23, 26, 27}, {23, 43, 44},
    {24, 27, 28}, {24, 43, 43},
    {25, 21, 29}, {25, 41, 43},
    {26, 19, 21}, {26, 29, 34}, {26, 40, 44},
    {27, 17, 19}, {27, 34, 44},
    {28, 15, 17}, {28, 41, 43},
    {29, 14, 15},
    {30, 13, 16},
    {31, 12, 17},
    {32, 12, 17},
    {33, 12, 17},
    {34, 13, 16},
};
// River C
constexpr WaterRun kRiverC[] = {
    {6, 47, 48},
    {7, 45, 47},
    {8, 42, 45},
    {9, 39, 42},
    {10, 33, 39},
    {11, 29, 33},
    {12, 23, 29},
    {13, 17, 23},
    {14, 11, 17}, {14, 20, 20},
    {15, 6, 11}, {15, 20, 21},
    {16, 21, 23},
    {17, 23, 25},
    {18, 25, 26},
    {19, 26, 30},
    {20, 30, 32},
    {21, 32, 35},
    {22, 35, 39},
    {23, 39, 41},
    {24, 41, 45},
    {25, 40, 41}, {25, 45, 50},
    {26, 38, 40}, {26, 50, 54},
    {27, 35, 38},
    {28, 30, 35},
    {29, 25, 30},
    {30, 21, 25},
    {31, 17, 21},
    {32, 14, 17},
    {33, 13, 14},
    {34, 12, 13},
    {35, 11, 12},
    {36, 10, 11},
};
// River D
constexpr WaterRun kRiverD[] = {
    {6, 49, 54},
    {7, 45, 54},
    {8, 42, 54},
    {9, 39, 54},
    {10, 33, 54},
    {11, 29, 54},
    {12, 28, 54},
    {13, 28, 54},
    {14, 27, 54},
    {15, 27, 54},
    {16, 27, 54},
    {17, 28, 54},
    {18, 31, 54},
    {19, 33, 54},
    {20, 36, 54},
    {21, 38, 54},
    {22, 42, 54},
    {23, 44, 54},
    {24, 44, 54},
    {25, 45, 54},
    {26, 46, 54},
    {27, 50, 54},
    {28, 53, 54},
    {29, 54, 54},
};
// River E
constexpr WaterRun kRiverE[] = {
    {6, 6, 54},
    {7, 6, 6}, {7, 11, 11}, {7, 18, 27}, {7, 33, 35}, {7, 42, 47}, {7, 50, 54},
    {8, 6, 6}, {8, 11, 11}, {8, 18, 20}, {8, 27, 27}, {8, 33, 35}, {8, 42, 43}, {8, 46, 47}, {8, 50, 54},
    {9, 6, 11}, {9, 18, 20}, {9, 27, 35}, {9, 42, 43}, {9, 46, 47}, {9, 50, 54},
    {10, 6, 7}, {10, 10, 43}, {10, 46, 54},
    {11, 6, 7}, {11, 10, 10}, {11, 19, 19}, {11, 25, 36}, {11, 41, 54},
    {12, 6, 7}, {12, 10, 10}, {12, 19, 19}, {12, 25, 33}, {12, 41, 54},
    {13, 6, 10}, {13, 19, 19}, {13, 25, 33}, {13, 41, 43}, {13, 50, 54},
    {14, 6, 10}, {14, 19, 43}, {14, 50, 54},
    {15, 6, 44}, {15, 50, 54},
    {16, 6, 15}, {16, 21, 25}, {16, 28, 37}, {16, 41, 54},
    {17, 6, 6}, {17, 9, 9}, {17, 14, 15}, {17, 21, 25}, {17, 28, 37}, {17, 41, 42}, {17, 48, 54},
    {18, 6, 6}, {18, 9, 9}, {18, 14, 15}, {18, 21, 42}, {18, 48, 54},
    {19, 6, 33}, {19, 39, 54},
    {20, 6, 6}, {20, 10, 28}, {20, 32, 33}, {20, 39, 40}, {20, 45, 54},
    {21, 6, 6}, {21, 10, 11}, {21, 16, 18}, {21, 24, 28}, {21, 32, 33}, {21, 39, 40}, {21, 45, 45}, {21, 50, 54},
    {22, 6, 6}, {22, 10, 11}, {22, 16, 18}, {22, 24, 28}, {22, 32, 33}, {22, 39, 45}, {22, 50, 54},
    {23, 6, 18}, {23, 24, 54},
    {24, 6, 8}, {24, 14, 18}, {24, 24, 43}, {24, 50, 54},
    {25, 6, 8}, {25, 14, 34}, {25, 40, 43}, {25, 50, 54},
    {26, 6, 8}, {26, 14, 34}, {26, 40, 44}, {26, 50, 54},
    {27, 6, 19}, {27, 24, 28}, {27, 34, 44}, {27, 50, 54},
    {28, 6, 6}, {28, 10, 17}, {28, 24, 24}, {28, 28, 28}, {28, 34, 54},
    {29, 6, 6}, {29, 10, 17}, {29, 24, 24}, {29, 28, 28}, {29, 34, 34}, {29, 42, 42}, {29, 48, 54},
    {30, 6, 6}, {30, 12, 34}, {30, 42, 42}, {30, 48, 54},
    {31, 6, 6}, {31, 12, 34}, {31, 40, 54},
    {32, 6, 6}, {32, 12, 28}, {32, 31, 46}, {32, 50, 54},
    {33, 6, 15}, {33, 21, 28}, {33, 31, 46}, {33, 50, 54},
    {34, 6, 15}, {34, 21, 28}, {34, 31, 54},
    {35, 6, 15}, {35, 21, 54},
    {36, 6, 54},
};

// Every run lies inside rows 6..36 and columns 6..54, in row order.
template <int N>
constexpr bool RunsAreInOrder(const WaterRun (&runs)[N]) {
  for (int i = 0; i < N; ++i) {
    const WaterRun& w = runs[i];
    // Both ends of a run are inclusive, so from == to is a valid single cell, such as {14, 20, 20}
    // in kRiverC. A reversed run is rejected because the drawing loop would silently write nothing
    // for it.
    if (w.row < 6 || w.row > 36 || w.from < 6 || w.to > 54 || w.from > w.to) return false;
    // A row may carry several runs, but each must start to the right of the one before. {7, 23,
    // 32} followed by {8, 20, 23} passes because the row grows; {8, 20, 23} followed by {8, 23,
    // 30} would fail, as 23 >= 23 means they share a column.
    if (i > 0 && (runs[i - 1].row > w.row || (runs[i - 1].row == w.row && runs[i - 1].to >= w.from))) return false;
  }
  return true;
}
// A table that breaks the rules stops the build here. A new table needs its own line, since
// WriteWaterOverlay trusts the numbers it is given.
static_assert(RunsAreInOrder(kRiverA));
static_assert(RunsAreInOrder(kRiverB));
static_assert(RunsAreInOrder(kRiverC));
static_assert(RunsAreInOrder(kRiverD));
static_assert(RunsAreInOrder(kRiverE));

constexpr int kOverlayRows = 38;
constexpr int kOverlayCols = 56;

// The grid is zeroed together with the picture so that nothing of an earlier overlay outlives the
// new one.
void ClearWaterBuffers() {
  std::memset(gFloorState.waterRows, 0, sizeof gFloorState.waterRows);
  std::memset(gFloorState.waterGrid, 0, sizeof gFloorState.waterGrid);
}

void WriteDryRows() {
  for (int y = 0; y < kOverlayRows; ++y) {
    std::memset(gFloorState.waterRows[y], '#', kOverlayCols);
    // The terminator sits at index 56, after the last column, so a row of waterRows needs at least
    // 57 bytes.
    gFloorState.waterRows[y][kOverlayCols] = '\0';
  }
}

}  // namespace

// The run count is taken here, where the array type is still known; WaterOverlay itself keeps just
// a pointer and a count. The extern declarations in the header give these const objects external
// linkage, which a namespace-scope const would otherwise lack.
const WaterOverlay kRiverOverlayA = {kRiverA, static_cast<int>(std::size(kRiverA))};
const WaterOverlay kRiverOverlayB = {kRiverB, static_cast<int>(std::size(kRiverB))};
const WaterOverlay kRiverOverlayC = {kRiverC, static_cast<int>(std::size(kRiverC))};
const WaterOverlay kRiverOverlayD = {kRiverD, static_cast<int>(std::size(kRiverD))};
const WaterOverlay kRiverOverlayE = {kRiverE, static_cast<int>(std::size(kRiverE))};

// Overlays replace one another and never add up, because each call starts again from dry rows. An
// overlay built elsewhere must keep its runs inside the picture, or the writes below leave the
// buffer.
void WriteWaterOverlay(const WaterOverlay& overlay) {
  ClearWaterBuffers();
  WriteDryRows();
  for (int i = 0; i < overlay.count; ++i) {
    const WaterRun& w = overlay.runs[i];
    // The end column is wet too: {6, 15, 23} writes 23 - 15 + 1 = 9 cells in row 6.
    for (int x = w.from; x <= w.to; ++x) gFloorState.waterRows[w.row][x] = '^';
  }
}

void WriteLakeOverlay() {
  ClearWaterBuffers();
  WriteDryRows();
  // The lake starts one row and one column further in than the rivers may, so row 6 and column 6
  // stay dry. It covers 30 rows of 48 columns, 1440 cells.
  for (int y = 7; y <= 36; ++y)
    for (int x = 7; x <= 54; ++x) gFloorState.waterRows[y][x] = '^';
}

void WriteRiverOverlayA() { WriteWaterOverlay(kRiverOverlayA); }
void WriteRiverOverlayB() { WriteWaterOverlay(kRiverOverlayB); }
void WriteRiverOverlayC() { WriteWaterOverlay(kRiverOverlayC); }
void WriteRiverOverlayD() { WriteWaterOverlay(kRiverOverlayD); }
void WriteRiverOverlayE() { WriteWaterOverlay(kRiverOverlayE); }
