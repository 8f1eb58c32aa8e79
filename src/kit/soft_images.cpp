// Soft images: pixel buffers the game reads and writes byte by byte. Bytes per
// pixel B, G, R, A (or X), row pitch 4 * w. An XRGB image's fourth byte is
// ignored: graphs made from it are opaque.
#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include "kit/render_core.h"

static_assert(std::endian::native == std::endian::little,
              "soft images expose 0xAARRGGBB words as B, G, R, A bytes");

namespace {

struct KitSoftImage {
  int w = 0;
  int h = 0;
  bool argb = true;
  KitPixels px;
};

std::vector<std::unique_ptr<KitSoftImage>>& SoftImages() {
  // 0 invalid; never reused. Never destroyed: InitSoftImage runs from an exit handler.
  static auto* images = new std::vector<std::unique_ptr<KitSoftImage>>(1);
  return *images;
}

KitSoftImage* GetSoft(int si) {
  auto& all = SoftImages();
  if (si <= 0 || static_cast<size_t>(si) >= all.size()) return nullptr;
  return all[si].get();
}

// A new soft image of the given pixels (w * h of them).
int AddSoftPixels(int w, int h, bool argb, KitPixels&& px) {
  if (!KitValidImageSize(w, h) || px.size() != static_cast<size_t>(w) * h) return -1;
  auto img = std::make_unique<KitSoftImage>();
  img->w = w;
  img->h = h;
  img->argb = argb;
  img->px = std::move(px);
  auto& all = SoftImages();
  all.push_back(std::move(img));
  return static_cast<int>(all.size() - 1);
}

int AddSoft(int w, int h, bool argb) {
  if (!KitValidImageSize(w, h)) return -1;
  return AddSoftPixels(w, h, argb, KitPixels(static_cast<size_t>(w) * h, 0));
}

// The soft image's pixels as a graph's: XRGB forced opaque.
void CopyToImage(const KitSoftImage& si, KitImage& img) {
  img.w = si.w;
  img.h = si.h;
  img.px = si.px;
  if (!si.argb) {
    for (uint32_t& p : img.px) p |= 0xFF000000u;
    img.opaque = true;
  } else {
    img.opaque = std::all_of(img.px.begin(), img.px.end(),
                             [](uint32_t p) { return (p >> 24) == 255; });
  }
}

uint32_t Pack(int r, int g, int b, int a) {
  const auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

}  // namespace

int MakeSoftImageARGB(int w, int h) { return AddSoft(w, h, true); }
int MakeSoftImageXRGB(int w, int h) { return AddSoft(w, h, false); }

int LoadSoftImageToMem(const void* data, int size) {
  if (!data || size <= 0) return -1;
  KitImage img;
  if (!KitDecodePng(data, static_cast<size_t>(size), img)) return -1;
  // The decoded pixels become the soft image's as they are.
  return AddSoftPixels(img.w, img.h, true, std::move(img.px));
}

int CreateGraphFromSoftImage(int si) {
  const KitSoftImage* s = GetSoft(si);
  if (!s) return -1;
  KitImage img;
  CopyToImage(*s, img);
  return KitAddImage(std::move(img));
}

int ReCreateGraphFromSoftImage(int si, int handle) {
  const KitSoftImage* s = GetSoft(si);
  KitImage* img = KitGetImage(handle);
  if (!s || !img || img->w != s->w || img->h != s->h) return -1;
  CopyToImage(*s, *img);
  return 0;
}

// Copies [x1, x2) x [y1, y2) of the draw target to (0, 0) of the soft image,
// alpha 255.
int GetDrawScreenSoftImage(int x1, int y1, int x2, int y2, int si) {
  KitSoftImage* s = GetSoft(si);
  if (!s) return -1;
  const KitImage* t = KitCurrentTarget();
  int64_t ox = 0, oy = 0;
  int64_t ax = x1, ay = y1;
  if (ax < 0) { ox = -ax; ax = 0; }
  if (ay < 0) { oy = -ay; ay = 0; }
  const int64_t bx = std::min<int64_t>({x2, t->w, ax + s->w - ox});
  const int64_t by = std::min<int64_t>({y2, t->h, ay + s->h - oy});
  for (int64_t y = ay; y < by; ++y) {
    const uint32_t* src = &t->px[static_cast<size_t>(y) * t->w];
    uint32_t* dst = &s->px[static_cast<size_t>(oy + y - ay) * s->w + ox];
    for (int64_t x = ax; x < bx; ++x) dst[x - ax] = src[x] | 0xFF000000u;
  }
  return 0;
}

unsigned char* GetImageAddressSoftImage(int si) {
  KitSoftImage* s = GetSoft(si);
  return s ? reinterpret_cast<unsigned char*>(s->px.data()) : nullptr;
}

int FillSoftImage(int si, int r, int g, int b, int a) {
  KitSoftImage* s = GetSoft(si);
  if (!s) return -1;
  std::fill(s->px.begin(), s->px.end(), Pack(r, g, b, a));
  return 0;
}

// Writes the pixels (no blending), end point excluded, clipped to the image.
int DrawLineSoftImage(int si, int x1, int y1, int x2, int y2, int r, int g, int b, int a) {
  KitSoftImage* s = GetSoft(si);
  if (!s) return -1;
  const uint32_t p = Pack(r, g, b, a);
  KitForEachLinePixel(x1, y1, x2, y2, s->w, s->h, [&](int64_t x, int64_t y) {
    s->px[static_cast<size_t>(y) * s->w + x] = p;
  });
  return 0;
}

int DeleteSoftImage(int si) {
  if (!GetSoft(si)) return -1;
  SoftImages()[si].reset();
  return 0;
}

int InitSoftImage() {
  for (auto& s : SoftImages()) s.reset();
  return 0;
}

int GetSoftImageSize(int si, int* w, int* h) {
  const KitSoftImage* s = GetSoft(si);
  if (!s) return -1;
  if (w) *w = s->w;
  if (h) *h = s->h;
  return 0;
}
