// Water overlay pictures merged into random floors. Each writer clears
// gFloorState.waterRows and gFloorState.waterGrid, then writes 38 rows of 56 characters into
// gFloorState.waterRows: '#' no water, '^' water. Only wall cells of a floor take the
// water (the merge is ApplyLakeOverlay / ApplyRiverOverlay).
#pragma once

// One horizontal run of water: row, first and last column (inclusive).
struct WaterRun {
  int row;
  int from;
  int to;
};

struct WaterOverlay {
  const WaterRun* runs;
  int count;
};

// The rivers A to D and the lattice E as row/column-range tables.
extern const WaterOverlay kRiverOverlayA;
extern const WaterOverlay kRiverOverlayB;
extern const WaterOverlay kRiverOverlayC;
extern const WaterOverlay kRiverOverlayD;
extern const WaterOverlay kRiverOverlayE;

// Clears the water buffers and writes the runs of one overlay.
void WriteWaterOverlay(const WaterOverlay& overlay);

// The lake: rows 7..36, columns 7..54 all water.
void WriteLakeOverlay();
void WriteRiverOverlayA();  // a branching river running from side to side
void WriteRiverOverlayB();  // three ponds joined by streams
void WriteRiverOverlayC();  // a river zig-zagging down the map
void WriteRiverOverlayD();  // a large lake in the upper right
void WriteRiverOverlayE();  // a lattice of water round wall blocks
