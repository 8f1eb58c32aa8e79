// Start-up loading: the pictures, fonts, colours and catalogues built in 24
// stages (one per frame of the title's loading bar), the image blob and the
// experience table.
#pragma once

#include <cstdint>

// The loading stage the title screen runs next (0..23 load; the title screen
// counts on to 25, and other values load nothing).
constexpr int kLoadStages = 24;
extern int32_t gLoadStage;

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

// One image of the blob: where its encoded bytes lie after unscrambling, and
// the gImages slot it goes to.
struct ExtraImagePlace {
  int32_t offset;
  int32_t size;
  int32_t slot;
};
constexpr int kExtraImages = 10;
extern const ExtraImagePlace kExtraImagePlaces[kExtraImages];
// The first byte after the last image.
constexpr int32_t kExtraImagesEnd = 1240461;

// Runs the stage in gLoadStage (0..23); other values do nothing.
void LoadResourcesStep();
// Unscrambles gExtraData (length bytes, a multiple of 16) in place.
void UnscrambleExtraData(int length);
// Fills gExpTable.
void InitExperienceTable();
// Makes blob image `image` (0..9) into its gImages slot when its bytes lie
// wholly inside the blob; otherwise the slot is -1. Returns the handle.
int32_t LoadExtraImage(int image);
// Frees the blob buffer; gExtraData becomes null.
void FreeExtraData();
