// Shared core of the kit: the image store, the draw state and the back end
// seam. Only kit sources include this.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/kit.h"

// One image: a graph or a screen (any image may be a draw target).
// Pixels are 0xAARRGGBB, row-major, pitch = w.
struct KitImage {
  int w = 0;
  int h = 0;
  std::vector<uint32_t> px;
};

// The image behind a handle (kBackScreen for the back screen); nullptr when invalid.
KitImage* KitGetImage(int handle);
// The current draw target; never nullptr once the kit has a back screen.
KitImage* KitCurrentTarget();

// Draw state shared by every drawing operation (fonts included).
struct KitDrawState {
  int target = kBackScreen;
  int blendMode = 0;   // 0 none, 1 alpha
  int blendParam = 255;
  int drawMode = 0;    // 0 nearest, 1 bilinear
  int brightR = 255, brightG = 255, brightB = 255;
  bool useMask = false;
  int bgR = 0, bgG = 0, bgB = 0;
};
KitDrawState& KitState();

// Writes one source pixel into the current target at (x, y) with the current
// blend, bright, mask screen and clipping. argb's alpha weights the pixel.
void KitPutPixel(int x, int y, uint32_t argb);

// The mask screen (one byte per back-screen pixel), or nullptr when none.
const std::vector<uint8_t>* KitMaskScreen();
