// The world-state record of ResourceState.
#pragma once

#include <cstdint>

#include "resources/resources.h"

// The record of what start-up loads: image and screen slots, fonts, colours, the experience table.
// Each member starts from its default; docs/state_records.md gives the naming rule and the resets.
struct ResourceState {
  // ---- from resources/resources.h
  // The 340 by 340 off-screen canvas every frame is drawn into.
  int32_t canvas = 0;
  int32_t images[kImageSlots] = {};
  // 16-byte aligned; null when there is none
  unsigned char* extraData = nullptr;
  int32_t extraDataLength = 0;
  int32_t maskImage = 0;
  int32_t darkMask = 0;
  int32_t mapTileImages[kTileSets * kTilesPerSet] = {};
  int32_t waterImages[kTileSets * kWaterPiecesPerSet] = {};
  int32_t cellScreens[kCellScreens] = {};
  // XRGB software image of 340 by 340 (the screen copy the grey pass reads).
  int32_t screenSoftImage = 0;
  // The fifteen fonts.
  int32_t fontP12 = 0;
  int32_t fontP14 = 0;
  int32_t fontP16 = 0;
  int32_t fontP16Edge = 0;
  int32_t fontP18Edge = 0;
  int32_t fontP18 = 0;
  int32_t fontP20 = 0;
  int32_t fontG7 = 0;
  int32_t fontG7Thin = 0;
  int32_t fontG8 = 0;
  int32_t fontG12Thin = 0;
  int32_t fontG14 = 0;
  int32_t fontG16 = 0;
  int32_t fontG18 = 0;
  int32_t fontUi12 = 0;
  // The named colours (GetColor values).
  int32_t colorWhite = 0;
  int32_t colorBlue = 0;
  int32_t colorRed = 0;
  int32_t colorGreen = 0;
  int32_t colorMagenta = 0;
  int32_t colorNearBlack = 0;
  int32_t colorYellow = 0;
  int32_t colorLightBlue = 0;
  int32_t colorDarkRed = 0;
  int32_t colorOrange = 0;
  int32_t colorPurple = 0;
  int32_t colorDarkGreen = 0;
  int32_t colorBeige = 0;
  int32_t expTable[kExpTableEntries] = {};
};
extern ResourceState gResourceState;
