// Start-up loading: the pictures, fonts, colours and catalogues built in 24
// stages (one per frame of the title's loading bar), the image blob and the
// experience table.
#pragma once

#include <cstdint>

#include "resources/resources.h"

// The loading stage the title screen runs next (0..23 load; the title screen
// counts on to 25, and other values load nothing).
constexpr int kLoadStages = 24;

// One image of the blob: where its encoded bytes lie after unscrambling, and
// the gResourceState.images slot it goes to.
struct ExtraImagePlace {
  int32_t offset;
  int32_t size;
  int32_t slot;
};
constexpr int kExtraImages = 10;
extern const ExtraImagePlace kExtraImagePlaces[kExtraImages];
// The first byte after the last image.
constexpr int32_t kExtraImagesEnd = 1240461;

// Runs the stage in gShellState.loadStage (0..23); other values do nothing.
void LoadResourcesStep();
// Unscrambles gResourceState.extraData (length bytes, a multiple of 16) in place.
void UnscrambleExtraData(int length);
// Fills gResourceState.expTable.
void InitExperienceTable();
// Makes blob image `image` (0..9) into its gResourceState.images slot when its bytes lie
// wholly inside the blob; otherwise the slot is -1. Returns the handle.
int32_t LoadExtraImage(int image);
// Frees the blob buffer; gResourceState.extraData becomes null.
void FreeExtraData();
