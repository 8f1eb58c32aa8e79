// The kit's core without a window or a draw target: images owned by their
// caller and drawn into directly (no draw state applies), text drawn into
// such an image, and PNG in memory. Code that makes pictures itself (the
// stand-in data generator) draws with these; distinct images may be drawn
// from distinct threads, except text: the fonts are shared, so callers of
// KitDrawStringToImage and the font routines take turns.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// An allocator whose value-less construction leaves the element as it is:
// resize() of a pixel vector does not zero pixels that are about to be
// written whole (a decoded picture). assign(n, value) and the like still
// fill.
template <class T>
struct KitNoInitAllocator : std::allocator<T> {
  using value_type = T;
  template <class U>
  struct rebind {
    using other = KitNoInitAllocator<U>;
  };
  KitNoInitAllocator() = default;
  template <class U>
  KitNoInitAllocator(const KitNoInitAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using KitPixels = std::vector<uint32_t, KitNoInitAllocator<uint32_t>>;

// Pixels compare equal to a plain vector of the same values.
inline bool operator==(const KitPixels& a, const std::vector<uint32_t>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

// One image: a graph or a screen (any image may be a draw target).
// Pixels are 0xAARRGGBB, row-major, pitch = w.
struct KitImage {
  int w = 0;
  int h = 0;
  KitPixels px;
  // True while every pixel is known to have alpha 255. Drawing operations only
  // ever write alpha 255, so they keep it; code that stores pixels with a
  // smaller alpha straight into px must clear it (the renderer takes the
  // opaque fast paths while it is set).
  bool opaque = true;
};

// Fills the part of the w x h rectangle at (x, y) that lies inside img with
// the opaque colour 0xRRGGBB.
void KitFillRect(KitImage& img, int x, int y, int w, int h, uint32_t rgb);
// Copies the w x h piece at (sx, sy) of src to (dx, dy) of dst, clipped to
// both images, as DrawRectGraph does: with trans, pixels of RGB 0 are
// skipped; with flipX the piece is mirrored left to right. dst and src must
// be distinct images.
void KitCopyRect(KitImage& dst, int dx, int dy, const KitImage& src, int sx, int sy, int w, int h, bool trans,
                 bool flipX);
// Draws the CP932 text s with font handle `font` (CreateFontToHandle) into
// img at (x, y), the glyphs, edge and placement of DrawStringToHandle, in
// the opaque colours `color` and `edgeColor` (0xRRGGBB). -1 for a bad font.
int KitDrawStringToImage(KitImage& img, int x, int y, const char* s, int font, int color, int edgeColor);

// Decodes a PNG held in memory into 0xAARRGGBB pixels (palette, grey, RGB,
// RGBA, 16-bit and interlaced; tRNS becomes alpha; no gamma correction).
// false on any malformed or oversized input.
bool KitDecodePng(const void* data, size_t size, KitImage& out);
// Decodes every file (PNG file images) on several threads: (*images)[i] and
// (*decoded)[i] for files[i]; an empty file does not decode.
void KitDecodePngs(const std::vector<std::vector<unsigned char>>& files, std::vector<KitImage>* images,
                   std::vector<char>* decoded);
// Encodes the RGB of img (alpha ignored) as a palette PNG with zlib level
// `level` (0..9), unfiltered: the picture's own colours in increasing order
// when there are at most 256, else the black of RGB 0 at index 0 and 255
// colours cut from the others (median cut weighted by pixel count, each
// pixel taking the nearest). The bytes depend only on the pixels and the
// level. Empty when libpng fails.
std::vector<uint8_t> KitEncodePng(const KitImage& img, int level);
