// Map tiles and water pieces of the 27 tile sets.
#pragma once

#include "image.h"

namespace standin {

constexpr int kTileSets = 27;
constexpr int kTilesPerSet = 42;
constexpr int kWaterPiecesPerSet = 5;

// Image i (0..41) of tile set t (0..26), 40 by 40.
Image MakeMapTile(int set, int index);
// Water piece p (0..4) of water set w (0..26), 40 by 40.
Image MakeWaterPiece(int waterSet, int piece);

}  // namespace standin
