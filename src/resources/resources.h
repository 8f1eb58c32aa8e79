// What start-up loads and every layer draws with: the image and screen slots,
// the off-screen canvas, the image blob, the two masks, the map tiles, the
// fonts, the named colours, and the experience table. The shell's loading
// steps fill them; nothing here loads anything.
#pragma once

#include <cstdint>

// The 340 by 340 off-screen canvas every frame is drawn into.
extern int32_t gCanvas;

// Images and screens by fixed slot, the image blob and the two masks.
constexpr int kImageSlots = 41;
extern int32_t gImages[kImageSlots];
extern unsigned char* gExtraData;  // 16-byte aligned; null when there is none
extern int32_t gExtraDataLength;
extern int32_t gMaskImage;
extern int32_t gDarkMask;

// Map tiles: 27 sets of 42 pictures, and 27 sets of 5 water end pieces.
constexpr int kTileSets = 27;
constexpr int kTilesPerSet = 42;
constexpr int kWaterPiecesPerSet = 5;
extern int32_t gMapTileImages[kTileSets * kTilesPerSet];
extern int32_t gWaterImages[kTileSets * kWaterPiecesPerSet];
// 45 screens of 40 by 40: 15 tiles in 3 variants, composed per tile set.
constexpr int kCellScreens = 45;
extern int32_t gCellScreens[kCellScreens];
// XRGB software image of 340 by 340 (the screen copy the grey pass reads).
extern int32_t gScreenSoftImage;

// The fifteen fonts.
extern int32_t gFontP12;
extern int32_t gFontP14;
extern int32_t gFontP16;
extern int32_t gFontP16Edge;
extern int32_t gFontP18Edge;
extern int32_t gFontP18;
extern int32_t gFontP20;
extern int32_t gFontG7;
extern int32_t gFontG7Thin;
extern int32_t gFontG8;
extern int32_t gFontG12Thin;
extern int32_t gFontG14;
extern int32_t gFontG16;
extern int32_t gFontG18;
extern int32_t gFontUi12;

// The named colours (GetColor values).
extern int32_t gColorWhite;
extern int32_t gColorBlue;
extern int32_t gColorRed;
extern int32_t gColorGreen;
extern int32_t gColorMagenta;
extern int32_t gColorNearBlack;
extern int32_t gColorYellow;
extern int32_t gColorLightBlue;
extern int32_t gColorDarkRed;
extern int32_t gColorOrange;
extern int32_t gColorPurple;
extern int32_t gColorDarkGreen;
extern int32_t gColorBeige;

// Entry n: the experience at which a hero of level n reaches level n + 1.
constexpr int kExpTableEntries = 99;
extern int32_t gExpTable[kExpTableEntries];
