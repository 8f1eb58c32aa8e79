#include "resources/resources.h"

int32_t gCanvas = 0;

int32_t gImages[kImageSlots] = {};
unsigned char* gExtraData = nullptr;
int32_t gExtraDataLength = 0;
int32_t gMaskImage = 0;
int32_t gDarkMask = 0;

int32_t gMapTileImages[kTileSets * kTilesPerSet] = {};
int32_t gWaterImages[kTileSets * kWaterPiecesPerSet] = {};
int32_t gCellScreens[kCellScreens] = {};
int32_t gScreenSoftImage = 0;

int32_t gFontP12 = 0;
int32_t gFontP14 = 0;
int32_t gFontP16 = 0;
int32_t gFontP16Edge = 0;
int32_t gFontP18Edge = 0;
int32_t gFontP18 = 0;
int32_t gFontP20 = 0;
int32_t gFontG7 = 0;
int32_t gFontG7Thin = 0;
int32_t gFontG8 = 0;
int32_t gFontG12Thin = 0;
int32_t gFontG14 = 0;
int32_t gFontG16 = 0;
int32_t gFontG18 = 0;
int32_t gFontUi12 = 0;

int32_t gColorWhite = 0;
int32_t gColorBlue = 0;
int32_t gColorRed = 0;
int32_t gColorGreen = 0;
int32_t gColorMagenta = 0;
int32_t gColorNearBlack = 0;
int32_t gColorYellow = 0;
int32_t gColorLightBlue = 0;
int32_t gColorDarkRed = 0;
int32_t gColorOrange = 0;
int32_t gColorPurple = 0;
int32_t gColorDarkGreen = 0;
int32_t gColorBeige = 0;

int32_t gExpTable[kExpTableEntries] = {};
