// Shared core of the kit: the image store, the draw state and the pixel
// writers every drawing operation goes through. Only kit sources include this.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_core.h"

// The image behind a handle (kBackScreen for the back screen); nullptr when invalid.
// The back screen exists from the first call on (340x340 until
// KitSetBackScreenSize), so drawing works without a window.
KitImage* KitGetImage(int handle);
// Has freed memory kept for reuse rather than given back to the system
// (KitInit calls it once).
void KitKeepFreedMemory();
// The current draw target; never nullptr (a deleted target falls back to the
// back screen).
KitImage* KitCurrentTarget();
// Resizes the back screen (and the mask screen, when one exists) to w x h,
// cleared to opaque black. SetGraphMode calls this. false for a bad size.
bool KitSetBackScreenSize(int w, int h);
// Largest width or height of any image, soft image or mask, and the largest
// pixel count (a file asking for more is refused, not allocated).
constexpr int kKitMaxImageSide = 16384;
constexpr int64_t kKitMaxImagePixels = int64_t{1} << 24;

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

// ---- Pixel writers -----------------------------------------------------------
// Each writes into the current target with the current blend, bright, mask
// screen and clipping, and keeps the target's alpha at 255. A source pixel's
// own alpha (argb >> 24) weights it. The transparent colour is not applied
// here: callers skip their key pixels themselves.
//
// Text (fonts): draw glyphs with KitDrawCoverage, one call per glyph bitmap
// (or per edge bitmap, then per glyph bitmap, for edge fonts); it resolves
// the draw state once per call, so it is far cheaper than KitPutPixel per
// pixel. KitDrawSpan serves horizontal runs.

// One pixel at (x, y).
void KitPutPixel(int x, int y, uint32_t argb);
// n pixels of one colour from (x, y) to the right.
void KitDrawSpan(int x, int y, int n, uint32_t argb);
// A w x h bitmap at (x, y): every non-zero byte of bits (row pitch `pitch`
// bytes) draws one pixel in argb; zero bytes leave the target untouched.
void KitDrawCoverage(int x, int y, int w, int h, const uint8_t* bits, int pitch, uint32_t argb);

// Writes w x h pixels (0xAARRGGBB) as an 8-bit RGBA PNG file at a native
// path; false on failure (no partial file is left behind).
bool KitWritePng(const char* nativePath, const uint32_t* px, int w, int h);

// The mask screen (one byte per back-screen pixel, row pitch = back-screen
// width), or nullptr when none. While the mask flag is on, a pixel (x, y) of
// any target is written only where the mask-screen byte at (x, y) is 0;
// pixels beyond the mask screen's size are not restricted.
const std::vector<uint8_t>* KitMaskScreen();
