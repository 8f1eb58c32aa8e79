// Start-up loading: the pictures, fonts, colours and catalogues built in 24
// stages (one per frame of the title's loading bar), the image blob and the
// experience table.
#pragma once

#include <cstdint>

#include "resources/resources.h"

// The loading stage the title screen runs next (0..23 load; the title screen
// counts on to 25, and other values load nothing).
constexpr int kLoadStages = 24;
extern int32_t gLoadStage;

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
