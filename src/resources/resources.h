// What start-up loads and every layer draws with: the image and screen slots,
// the off-screen canvas, the image blob, the two masks, the map tiles, the
// fonts, the named colours, and the experience table. The shell's loading
// steps fill them; nothing here loads anything.
#pragma once

#include <cstdint>

// Images and screens by fixed slot, the image blob and the two masks.
constexpr int kImageSlots = 41;

// Map tiles: 27 sets of 42 pictures, and 27 sets of 5 water end pieces.
constexpr int kTileSets = 27;
constexpr int kTilesPerSet = 42;
constexpr int kWaterPiecesPerSet = 5;
// 45 screens of 40 by 40: 15 tiles in 3 variants, composed per tile set.
constexpr int kCellScreens = 45;

// Entry n: the experience at which a hero of level n reaches level n + 1.
constexpr int kExpTableEntries = 99;
