// The software renderer: every drawing operation composes rows of 0xAARRGGBB
// pixels into the current target through KitCompositeRow, which picks a copy
// loop (opaque, no blend, no bright) or a branch-free blend loop specialised
// for transparency, mask, bright and per-pixel alpha.
//
// Per pixel: key pixels (RGB 0) are skipped when trans is 1; the weight is
// a = pixelAlpha * blendParam / 255 (floor); bright scales the source channels
// by v / 255 (floor) first; out = (s * a + d * (255 - a) + 127) / 255; the
// target's alpha becomes 255 (a pixel of weight 0 is left as it was).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "kit/kit_headless.h"
#include "kit/render_core.h"

namespace {

using Row = std::vector<uint32_t>;

// Scratch rows reused between operations: one for gathered source pixels,
// one for solid colours.
uint32_t* GatherRow(size_t n) {
  static Row row;
  if (row.size() < n) row.resize(n);
  return row.data();
}

uint32_t* FillScratch(size_t n, uint32_t argb) {
  static Row row;
  if (row.size() < n) row.resize(n);
  std::fill_n(row.data(), n, argb);
  return row.data();
}

template <bool kTrans, bool kMask, bool kBright, bool kSrcAlpha>
void BlendScalar(uint32_t* __restrict d, const uint32_t* __restrict s,
                 const uint8_t* __restrict m, int n, uint32_t alpha, uint32_t br, uint32_t bg,
                 uint32_t bb) {
  for (int i = 0; i < n; ++i) {
    const uint32_t sp = s[i];
    const uint32_t dp = d[i];
    uint32_t a = kSrcAlpha ? KitDiv255((sp >> 24) * alpha) : alpha;
    if constexpr (kTrans) a = (sp & 0xFFFFFFu) ? a : 0u;
    if constexpr (kMask) a = m[i] ? 0u : a;
    uint32_t sr = (sp >> 16) & 255u;
    uint32_t sg = (sp >> 8) & 255u;
    uint32_t sb = sp & 255u;
    if constexpr (kBright) {
      sr = KitDiv255(sr * br);
      sg = KitDiv255(sg * bg);
      sb = KitDiv255(sb * bb);
    }
    const uint32_t ia = 255u - a;
    const uint32_t r = KitDiv255(sr * a + ((dp >> 16) & 255u) * ia + 127u);
    const uint32_t g = KitDiv255(sg * a + ((dp >> 8) & 255u) * ia + 127u);
    const uint32_t b = KitDiv255(sb * a + (dp & 255u) * ia + 127u);
    const uint32_t out = 0xFF000000u | r << 16 | g << 8 | b;
    d[i] = a ? out : dp;
  }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define KIT_SIMD 1

namespace sse2 {
using V = __m128i;
constexpr int kLanes = 4;
inline V Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
inline void Store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
inline V Zero() { return _mm_setzero_si128(); }
inline V Set1_32(int v) { return _mm_set1_epi32(v); }
inline V Set1_16(short v) { return _mm_set1_epi16(v); }
inline V And(V a, V b) { return _mm_and_si128(a, b); }
inline V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
inline V Or(V a, V b) { return _mm_or_si128(a, b); }
inline V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
inline V Srli32(V a, int n) { return _mm_srli_epi32(a, n); }
inline V Slli32(V a, int n) { return _mm_slli_epi32(a, n); }
inline V Srli16(V a, int n) { return _mm_srli_epi16(a, n); }
inline V Add16(V a, V b) { return _mm_add_epi16(a, b); }
inline V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
inline V Add32(V a, V b) { return _mm_add_epi32(a, b); }
inline V Mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
inline V UnpackLo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
inline V UnpackHi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
inline V UnpackLo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
inline V UnpackHi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
inline V PackUs16(V a, V b) { return _mm_packus_epi16(a, b); }
// Four mask bytes widened to 32-bit lanes.
inline V LoadMask(const uint8_t* m) {
  int32_t bytes;
  std::memcpy(&bytes, m, 4);
  return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), Zero()), Zero());
}
inline V Bright16(uint32_t r, uint32_t g, uint32_t b) {
  const auto R = static_cast<short>(r), G = static_cast<short>(g), B = static_cast<short>(b);
  return _mm_setr_epi16(B, G, R, 255, B, G, R, 255);
}
#include "kit/render_simd.inc"
}  // namespace sse2

#pragma GCC push_options
#pragma GCC target("avx2")
namespace avx2 {
using V = __m256i;
constexpr int kLanes = 8;
inline V Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
inline void Store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
inline V Zero() { return _mm256_setzero_si256(); }
inline V Set1_32(int v) { return _mm256_set1_epi32(v); }
inline V Set1_16(short v) { return _mm256_set1_epi16(v); }
inline V And(V a, V b) { return _mm256_and_si256(a, b); }
inline V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
inline V Or(V a, V b) { return _mm256_or_si256(a, b); }
inline V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
inline V Srli32(V a, int n) { return _mm256_srli_epi32(a, n); }
inline V Slli32(V a, int n) { return _mm256_slli_epi32(a, n); }
inline V Srli16(V a, int n) { return _mm256_srli_epi16(a, n); }
inline V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
inline V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
inline V Add32(V a, V b) { return _mm256_add_epi32(a, b); }
inline V Mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
// Unpack and pack work inside each 128-bit half; used in pairs they keep
// the pixel order.
inline V UnpackLo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
inline V UnpackHi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
inline V UnpackLo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
inline V UnpackHi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
inline V PackUs16(V a, V b) { return _mm256_packus_epi16(a, b); }
// Eight mask bytes widened to 32-bit lanes.
inline V LoadMask(const uint8_t* m) {
  return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(m)));
}
inline V Bright16(uint32_t r, uint32_t g, uint32_t b) {
  const auto R = static_cast<short>(r), G = static_cast<short>(g), B = static_cast<short>(b);
  return _mm256_setr_epi16(B, G, R, 255, B, G, R, 255, B, G, R, 255, B, G, R, 255);
}
#include "kit/render_simd.inc"
}  // namespace avx2
#pragma GCC pop_options

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

template <bool kTrans, bool kMask, bool kBright, bool kSrcAlpha>
void BlendLoop(uint32_t* __restrict d, const uint32_t* __restrict s, const uint8_t* __restrict m,
               int n, uint32_t alpha, uint32_t br, uint32_t bg, uint32_t bb) {
  int done = 0;
#if defined(KIT_SIMD)
  if (HasAvx2())
    done = avx2::Blend<kTrans, kMask, kBright, kSrcAlpha>(d, s, m, n, alpha, br, bg, bb);
  done += sse2::Blend<kTrans, kMask, kBright, kSrcAlpha>(d + done, s + done,
                                                         kMask ? m + done : m, n - done, alpha,
                                                         br, bg, bb);
#endif
  BlendScalar<kTrans, kMask, kBright, kSrcAlpha>(d + done, s + done, kMask ? m + done : m,
                                                 n - done, alpha, br, bg, bb);
}

using BlendFn = void (*)(uint32_t*, const uint32_t*, const uint8_t*, int, uint32_t, uint32_t,
                         uint32_t, uint32_t);

template <int kIndex>
constexpr BlendFn BlendEntry() {
  return &BlendLoop<(kIndex & 1) != 0, (kIndex & 2) != 0, (kIndex & 4) != 0, (kIndex & 8) != 0>;
}

constexpr BlendFn kBlendTable[16] = {
    BlendEntry<0>(),  BlendEntry<1>(),  BlendEntry<2>(),  BlendEntry<3>(),
    BlendEntry<4>(),  BlendEntry<5>(),  BlendEntry<6>(),  BlendEntry<7>(),
    BlendEntry<8>(),  BlendEntry<9>(),  BlendEntry<10>(), BlendEntry<11>(),
    BlendEntry<12>(), BlendEntry<13>(), BlendEntry<14>(), BlendEntry<15>(),
};

// Opaque source, no blend, no bright: copies of the pixels that pass the key
// and mask tests.
template <bool kTrans, bool kMask>
void CopySelected(uint32_t* __restrict d, const uint32_t* __restrict s,
                  const uint8_t* __restrict m, int n) {
  int i = 0;
#if defined(KIT_SIMD)
  if (HasAvx2()) i = avx2::CopySelected<kTrans, kMask>(d, s, m, n);
  i += sse2::CopySelected<kTrans, kMask>(d + i, s + i, kMask ? m + i : m, n - i);
#endif
  for (; i < n; ++i) {
    const bool take = (!kTrans || (s[i] & 0xFFFFFFu) != 0) && (!kMask || m[i] == 0);
    if (take) d[i] = s[i];
  }
}

void ComposeSpan(const KitBlend& b, uint32_t* d, const uint32_t* s, const uint8_t* m, int n,
                 bool trans, bool srcOpaque) {
  if (b.alpha == 255 && !b.bright && srcOpaque) {
    if (m) {
      if (trans)
        CopySelected<true, true>(d, s, m, n);
      else
        CopySelected<false, true>(d, s, m, n);
    } else if (trans) {
      CopySelected<true, false>(d, s, m, n);
    } else {
      std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
    }
    return;
  }
  const int index = (trans ? 1 : 0) | (m ? 2 : 0) | (b.bright ? 4 : 0) | (srcOpaque ? 0 : 8);
  kBlendTable[index](d, s, m, n, b.alpha, b.br, b.bg, b.bb);
}

// Largest piece or destination size a scaled or turned draw accepts.
constexpr int64_t kMaxExtent = 1 << 16;

int64_t Max64(int64_t a, int64_t b) { return a > b ? a : b; }
int64_t Min64(int64_t a, int64_t b) { return a < b ? a : b; }

// The pixels of a source image, copied first when the image is also the
// target (a self-draw must read the picture as it was before the draw).
struct Source {
  const KitImage* img = nullptr;
  const uint32_t* px = nullptr;
  bool Open(int handle, const KitImage* target) {
    img = KitGetImage(handle);
    if (!img) return false;
    if (img == target) {
      // An image drawn onto itself (the screen's fades) is read from a copy,
      // in a buffer kept from one draw to the next: a fresh screen-sized
      // buffer each time cost more than the drawing.
      static KitPixels copy;
      copy.resize(img->px.size());
      if (!copy.empty()) std::memcpy(copy.data(), img->px.data(), copy.size() * sizeof(uint32_t));
      px = copy.data();
    } else {
      px = img->px.data();
    }
    return true;
  }
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * img->w + x]; }
};

// Draws the w x h piece at (sx, sy) of an image (w0 x h0 pixels px, opaque
// when `opaque`) to (dx, dy) of b's target, clipped to both; with turn the
// piece is mirrored left to right, through `mirrored` (at least w pixels).
void DrawPiece(const KitBlend& b, const uint32_t* px, int w0, int h0, bool opaque, int dx, int dy, int sx, int sy,
               int w, int h, bool trans, bool turn, uint32_t* (*mirrored)(size_t)) {
  const KitImage& t = *b.target;
  // Piece offsets k (columns) and r (rows) that lie inside the image...
  int64_t k0 = Max64(0, -static_cast<int64_t>(sx));
  int64_t k1 = Min64(w, static_cast<int64_t>(w0) - sx);
  int64_t r0 = Max64(0, -static_cast<int64_t>(sy));
  int64_t r1 = Min64(h, static_cast<int64_t>(h0) - sy);
  // ...and land inside the target. Mirrored, offset k lands at dx + w - 1 - k.
  if (turn) {
    k0 = Max64(k0, static_cast<int64_t>(dx) + w - t.w);
    k1 = Min64(k1, static_cast<int64_t>(dx) + w);
  } else {
    k0 = Max64(k0, -static_cast<int64_t>(dx));
    k1 = Min64(k1, static_cast<int64_t>(t.w) - dx);
  }
  r0 = Max64(r0, -static_cast<int64_t>(dy));
  r1 = Min64(r1, static_cast<int64_t>(t.h) - dy);
  if (k0 >= k1 || r0 >= r1) return;
  const int n = static_cast<int>(k1 - k0);
  const int tx = static_cast<int>(turn ? dx + w - k1 : dx + k0);
  for (int64_t r = r0; r < r1; ++r) {
    const uint32_t* row = &px[static_cast<size_t>(sy + r) * w0 + sx + k0];
    if (turn) {
      uint32_t* rev = mirrored(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) rev[i] = row[n - 1 - i];
      row = rev;
    }
    KitCompositeRow(b, tx, static_cast<int>(dy + r), row, n, trans, opaque);
  }
}

// A mirrored row for KitCopyRect, which may run on any thread.
uint32_t* ThreadRow(size_t n) {
  thread_local Row row;
  if (row.size() < n) row.resize(n);
  return row.data();
}

// Weighted sum of up to four taps, premultiplied by their alpha; key pixels
// count as alpha 0 when trans is on.
struct Taps {
  uint32_t a = 0, r = 0, g = 0, b = 0;
  void Add(uint32_t p, uint32_t weight, bool trans) {
    if (weight == 0) return;
    if (trans && (p & 0xFFFFFFu) == 0) return;
    const uint32_t pa = p >> 24;
    if (pa == 0) return;
    uint32_t pr = (p >> 16) & 255u, pg = (p >> 8) & 255u, pb = p & 255u;
    if (pa != 255) {
      pr = KitDiv255(pr * pa + 127);
      pg = KitDiv255(pg * pa + 127);
      pb = KitDiv255(pb * pa + 127);
    }
    a += weight * pa;
    r += weight * pr;
    g += weight * pg;
    b += weight * pb;
  }
  // Weights sum to 65536; the result is unpremultiplied again.
  uint32_t Pixel() const {
    if (a == 0) return 0;
    const uint32_t outA = (a + 32768u) >> 16;
    const auto un = [this](uint32_t c) {
      const uint64_t v = (static_cast<uint64_t>(c) * 255u + a / 2) / a;
      return static_cast<uint32_t>(v > 255 ? 255 : v);
    };
    return outA << 24 | un(r) << 16 | un(g) << 8 | un(b);
  }
};

// Bilinear sample at (fx, fy) in 16.16 fixed point, already clamped to the
// valid pixels [x0, xMax] x [y0, yMax].
uint32_t SampleBilinear(const Source& src, int64_t fx, int64_t fy, int xMax, int yMax,
                        bool trans) {
  const int x0 = static_cast<int>(fx >> 16);
  const int y0 = static_cast<int>(fy >> 16);
  const int x1 = std::min(x0 + 1, xMax);
  const int y1 = std::min(y0 + 1, yMax);
  const uint32_t tx = static_cast<uint32_t>(fx >> 8) & 255u;
  const uint32_t ty = static_cast<uint32_t>(fy >> 8) & 255u;
  Taps t;
  t.Add(src.At(x0, y0), (256 - tx) * (256 - ty), trans);
  t.Add(src.At(x1, y0), tx * (256 - ty), trans);
  t.Add(src.At(x0, y1), (256 - tx) * ty, trans);
  t.Add(src.At(x1, y1), tx * ty, trans);
  return t.Pixel();
}

uint32_t ColorArgb(int color) { return 0xFF000000u | (static_cast<uint32_t>(color) & 0xFFFFFFu); }

// One clipped pixel of a prepared operation.
void Plot(const KitBlend& b, int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= b.target->w || y >= b.target->h) return;
  KitFillRow(b, x, y, 1, argb);
}

// A clipped horizontal run of a prepared operation.
void Span(const KitBlend& b, int64_t x, int64_t y, int64_t n, uint32_t argb) {
  if (y < 0 || y >= b.target->h) return;
  const int64_t x0 = Max64(x, 0);
  const int64_t x1 = Min64(x + n, b.target->w);
  if (x1 <= x0) return;
  KitFillRow(b, static_cast<int>(x0), static_cast<int>(y), static_cast<int>(x1 - x0), argb);
}

// The first non-zero byte of row[from, to), or to; eight bytes at a time.
int64_t FirstNonZero(const uint8_t* row, int64_t from, int64_t to) {
  int64_t c = from;
  for (; c + 8 <= to; c += 8) {
    uint64_t word;
    std::memcpy(&word, row + c, 8);
    if (word) break;
  }
  while (c < to && row[c] == 0) ++c;
  return c;
}

// The last non-zero byte of row[from, to); row[from] is non-zero.
int64_t LastNonZero(const uint8_t* row, int64_t from, int64_t to) {
  int64_t c = to;
  for (; c - 8 >= from; c -= 8) {
    uint64_t word;
    std::memcpy(&word, row + c - 8, 8);
    if (word) break;
  }
  while (c > from && row[c - 1] == 0) --c;
  return c - 1;
}

}  // namespace

// ---- Core -------------------------------------------------------------------------

bool KitPrepareBlend(KitBlend& b) {
  const KitDrawState& st = KitState();
  b.target = KitCurrentTarget();
  b.alpha = st.blendMode == DX_BLENDMODE_ALPHA ? static_cast<uint32_t>(st.blendParam) : 255u;
  if (b.alpha == 0) return false;
  b.br = static_cast<uint32_t>(st.brightR);
  b.bg = static_cast<uint32_t>(st.brightG);
  b.bb = static_cast<uint32_t>(st.brightB);
  b.bright = b.br != 255 || b.bg != 255 || b.bb != 255;
  b.mask = nullptr;
  b.maskW = b.maskH = 0;
  if (st.useMask) {
    const std::vector<uint8_t>* ms = KitMaskScreen();
    if (ms && !ms->empty()) {
      b.mask = ms->data();
      b.maskW = KitMaskScreenWidth();
      b.maskH = KitMaskScreenHeight();
    }
  }
  return true;
}

void KitCompositeRow(const KitBlend& b, int x, int y, const uint32_t* src, int n, bool trans,
                     bool srcOpaque) {
  if (n <= 0) return;
  uint32_t* d = &b.target->px[static_cast<size_t>(y) * b.target->w + x];
  if (b.mask && y < b.maskH && x < b.maskW) {
    const int inMask = std::min(n, b.maskW - x);
    ComposeSpan(b, d, src, b.mask + static_cast<size_t>(y) * b.maskW + x, inMask, trans,
                srcOpaque);
    if (inMask < n) ComposeSpan(b, d + inMask, src + inMask, nullptr, n - inMask, trans, srcOpaque);
    return;
  }
  ComposeSpan(b, d, src, nullptr, n, trans, srcOpaque);
}

void KitFillRow(const KitBlend& b, int x, int y, int n, uint32_t argb) {
  if (n <= 0) return;
  const bool opaque = (argb >> 24) == 255;
  if (opaque && b.alpha == 255 && !b.bright && !b.mask) {
    std::fill_n(&b.target->px[static_cast<size_t>(y) * b.target->w + x], n, argb);
    return;
  }
  KitCompositeRow(b, x, y, FillScratch(static_cast<size_t>(n), argb), n, false, opaque);
}

void KitPutPixel(int x, int y, uint32_t argb) {
  KitBlend b;
  if (!KitPrepareBlend(b)) return;
  Plot(b, x, y, argb);
}

void KitDrawSpan(int x, int y, int n, uint32_t argb) {
  KitBlend b;
  if (!KitPrepareBlend(b)) return;
  Span(b, x, y, n, argb);
}

KitBlend KitPlainBlend(KitImage& img) {
  KitBlend b;
  b.target = &img;
  return b;
}

void KitDrawCoverage(int x, int y, int w, int h, const uint8_t* bits, int pitch, uint32_t argb) {
  if (!bits || w <= 0 || h <= 0) return;
  KitBlend b;
  if (!KitPrepareBlend(b)) return;
  KitDrawCoverageWith(b, x, y, w, h, bits, pitch, argb);
}

void KitDrawCoverageWith(const KitBlend& b, int x, int y, int w, int h, const uint8_t* bits, int pitch,
                         uint32_t argb) {
  if (!bits || w <= 0 || h <= 0) return;
  const int64_t c0 = Max64(0, -static_cast<int64_t>(x));
  const int64_t c1 = Min64(w, static_cast<int64_t>(b.target->w) - x);
  const int64_t r0 = Max64(0, -static_cast<int64_t>(y));
  const int64_t r1 = Min64(h, static_cast<int64_t>(b.target->h) - y);
  // An opaque colour without blend, bright or mask is a plain select per pixel.
  const bool direct = (argb >> 24) == 255 && b.alpha == 255 && !b.bright && !b.mask;
  for (int64_t r = r0; r < r1; ++r) {
    const uint8_t* row = bits + r * pitch;
    const int64_t first = FirstNonZero(row, c0, c1);
    if (first >= c1) continue;
    const int64_t end = LastNonZero(row, first, c1) + 1;
    if (direct) {
      uint32_t* d = &b.target->px[static_cast<size_t>(y + r) * b.target->w + x];
      for (int64_t c = first; c < end; ++c) {
        const uint32_t take = 0u - static_cast<uint32_t>(row[c] != 0);
        d[c] = (argb & take) | (d[c] & ~take);
      }
      continue;
    }
    int64_t c = first;
    while (c < end) {
      while (c < end && row[c] == 0) ++c;
      const int64_t start = c;
      while (c < end && row[c] != 0) ++c;
      if (c > start)
        KitFillRow(b, static_cast<int>(x + start), static_cast<int>(y + r),
                   static_cast<int>(c - start), argb);
    }
  }
}

// ---- Images owned by their caller --------------------------------------------------

void KitFillRect(KitImage& img, int x, int y, int w, int h, uint32_t rgb) {
  const int64_t x0 = Max64(x, 0);
  const int64_t y0 = Max64(y, 0);
  const int64_t x1 = Min64(static_cast<int64_t>(x) + w, img.w);
  const int64_t y1 = Min64(static_cast<int64_t>(y) + h, img.h);
  if (x1 <= x0 || y1 <= y0) return;
  const KitBlend b = KitPlainBlend(img);
  for (int64_t row = y0; row < y1; ++row)
    KitFillRow(b, static_cast<int>(x0), static_cast<int>(row), static_cast<int>(x1 - x0), ColorArgb(rgb));
}

void KitCopyRect(KitImage& dst, int dx, int dy, const KitImage& src, int sx, int sy, int w, int h, bool trans,
                 bool flipX) {
  if (w <= 0 || h <= 0 || &dst == &src) return;
  DrawPiece(KitPlainBlend(dst), src.px.data(), src.w, src.h, src.opaque, dx, dy, sx, sy, w, h, trans, flipX, ThreadRow);
  dst.opaque = dst.opaque && src.opaque;
}

// ---- C. Images ----------------------------------------------------------------------

namespace {
std::function<void(int, int, int, int, int)>& SourceTrace() {
  static std::function<void(int, int, int, int, int)> trace;
  return trace;
}
void TraceSource(int handle, int sx, int sy, int w, int h) {
  if (SourceTrace()) SourceTrace()(handle, sx, sy, w, h);
}
}  // namespace

void KitHeadlessSetSourceTrace(std::function<void(int handle, int sx, int sy, int w, int h)> trace) {
  SourceTrace() = std::move(trace);
}

int DrawRectGraph(int dx, int dy, int sx, int sy, int w, int h, int handle, int trans, int turn) {
  KitBlend b;
  const bool visible = KitPrepareBlend(b);
  Source src;
  if (!src.Open(handle, visible ? b.target : nullptr)) return -1;
  TraceSource(handle, sx, sy, w, h);
  if (!visible || w <= 0 || h <= 0) return 0;
  DrawPiece(b, src.px, src.img->w, src.img->h, src.img->opaque, dx, dy, sx, sy, w, h, trans != 0, turn != 0, GatherRow);
  return 0;
}

int DrawGraph(int x, int y, int handle, int trans) {
  const KitImage* img = KitGetImage(handle);
  if (!img) return -1;
  return DrawRectGraph(x, y, 0, 0, img->w, img->h, handle, trans, 0);
}

int DrawTurnGraph(int x, int y, int handle, int trans) {
  const KitImage* img = KitGetImage(handle);
  if (!img) return -1;
  return DrawRectGraph(x, y, 0, 0, img->w, img->h, handle, trans, 1);
}

int DrawRectExtendGraph(int x1, int y1, int x2, int y2, int sx, int sy, int w, int h, int handle,
                        int trans) {
  KitBlend b;
  const bool visible = KitPrepareBlend(b);
  Source src;
  if (!src.Open(handle, visible ? b.target : nullptr)) return -1;
  TraceSource(handle, sx, sy, w, h);
  const int64_t dw = static_cast<int64_t>(x2) - x1;
  const int64_t dh = static_cast<int64_t>(y2) - y1;
  if (!visible || w <= 0 || h <= 0 || dw <= 0 || dh <= 0) return 0;
  // Sizes far beyond any screen draw nothing (and keep the arithmetic in range).
  if (w > kMaxExtent || h > kMaxExtent || dw > kMaxExtent || dh > kMaxExtent) return 0;
  const KitImage& img = *src.img;
  const KitImage& t = *b.target;
  // Nearest piece offset for destination offset j: floor((j + 0.5) * w / dw).
  const auto nearestCol = [&](int64_t j) { return (2 * j + 1) * w / (2 * dw); };
  const auto nearestRow = [&](int64_t i) { return (2 * i + 1) * h / (2 * dh); };
  // Piece offsets inside the image.
  const int64_t k0 = Max64(0, -static_cast<int64_t>(sx));
  const int64_t k1 = Min64(w, static_cast<int64_t>(img.w) - sx);
  const int64_t r0 = Max64(0, -static_cast<int64_t>(sy));
  const int64_t r1 = Min64(h, static_cast<int64_t>(img.h) - sy);
  if (k0 >= k1 || r0 >= r1) return 0;
  // Destination offsets inside the target whose nearest sample is in the image
  // (the mapping is monotonic, so they form one range).
  int64_t j0 = Max64(0, -static_cast<int64_t>(x1));
  int64_t j1 = Min64(dw, static_cast<int64_t>(t.w) - x1);
  while (j0 < j1 && nearestCol(j0) < k0) ++j0;
  while (j1 > j0 && nearestCol(j1 - 1) >= k1) --j1;
  int64_t i0 = Max64(0, -static_cast<int64_t>(y1));
  int64_t i1 = Min64(dh, static_cast<int64_t>(t.h) - y1);
  while (i0 < i1 && nearestRow(i0) < r0) ++i0;
  while (i1 > i0 && nearestRow(i1 - 1) >= r1) --i1;
  if (j0 >= j1 || i0 >= i1) return 0;
  const int n = static_cast<int>(j1 - j0);
  const int tx = static_cast<int>(x1 + j0);

  if (KitState().drawMode == DX_DRAWMODE_NEAREST) {
    std::vector<int> cols(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) cols[c] = static_cast<int>(sx + nearestCol(j0 + c));
    for (int64_t i = i0; i < i1; ++i) {
      const uint32_t* row = &src.px[static_cast<size_t>(sy + nearestRow(i)) * img.w];
      uint32_t* out = GatherRow(static_cast<size_t>(n));
      for (int c = 0; c < n; ++c) out[c] = row[cols[c]];
      KitCompositeRow(b, tx, static_cast<int>(y1 + i), out, n, trans != 0, img.opaque);
    }
    return 0;
  }
  // Bilinear: sample at (d + 0.5) * size / dsize - 0.5, clamped to the piece's
  // pixels inside the image, in 16.16 fixed point (image coordinates).
  const auto fixedCoord = [](int64_t d, int64_t size, int64_t dsize, int64_t lo, int64_t hi) {
    const int64_t f = (2 * d + 1) * size * 65536 / (2 * dsize) - 32768;
    return std::clamp(f, lo << 16, hi << 16);
  };
  std::vector<int64_t> fxs(static_cast<size_t>(n));
  for (int c = 0; c < n; ++c) fxs[c] = fixedCoord(j0 + c, w, dw, k0, k1 - 1) + (int64_t{sx} << 16);
  const int xMax = static_cast<int>(sx + k1 - 1);
  const int yMax = static_cast<int>(sy + r1 - 1);
  for (int64_t i = i0; i < i1; ++i) {
    const int64_t fy = fixedCoord(i, h, dh, r0, r1 - 1) + (int64_t{sy} << 16);
    uint32_t* out = GatherRow(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) out[c] = SampleBilinear(src, fxs[c], fy, xMax, yMax, trans != 0);
    KitCompositeRow(b, tx, static_cast<int>(y1 + i), out, n, false, false);
  }
  return 0;
}

int DrawRectRotaGraph(int cx, int cy, int sx, int sy, int w, int h, double scale, double angle,
                      int handle, int trans) {
  KitBlend b;
  const bool visible = KitPrepareBlend(b);
  Source src;
  if (!src.Open(handle, visible ? b.target : nullptr)) return -1;
  TraceSource(handle, sx, sy, w, h);
  if (!visible || w <= 0 || h <= 0 || !(scale > 0.0) || !std::isfinite(scale) ||
      !std::isfinite(angle))
    return 0;
  const KitImage& img = *src.img;
  const KitImage& t = *b.target;
  const int64_t k0 = Max64(0, -static_cast<int64_t>(sx));
  const int64_t k1 = Min64(w, static_cast<int64_t>(img.w) - sx);
  const int64_t r0 = Max64(0, -static_cast<int64_t>(sy));
  const int64_t r1 = Min64(h, static_cast<int64_t>(img.h) - sy);
  if (k0 >= k1 || r0 >= r1) return 0;
  // Quarter turns are exact.
  double c = std::cos(angle);
  double s = std::sin(angle);
  const double quarters = angle / (std::numbers::pi / 2);
  if (std::abs(quarters - std::round(quarters)) < 1e-9) {
    const long q = ((static_cast<long>(std::round(quarters)) % 4) + 4) % 4;
    const double cs[4] = {1, 0, -1, 0};
    const double sn[4] = {0, 1, 0, -1};
    c = cs[q];
    s = sn[q];
  }
  // Bounding box of the turned piece (positive angles turn clockwise on screen).
  const double hw = w * scale / 2.0;
  const double hh = h * scale / 2.0;
  const double ex = std::abs(hw * c) + std::abs(hh * s);
  const double ey = std::abs(hw * s) + std::abs(hh * c);
  if (!(ex < kMaxExtent && ey < kMaxExtent)) return 0;
  const int64_t bx0 = Max64(0, static_cast<int64_t>(std::floor(cx - ex)));
  const int64_t bx1 = Min64(t.w, static_cast<int64_t>(std::ceil(cx + ex)));
  const int64_t by0 = Max64(0, static_cast<int64_t>(std::floor(cy - ey)));
  const int64_t by1 = Min64(t.h, static_cast<int64_t>(std::ceil(cy + ey)));
  if (bx0 >= bx1 || by0 >= by1) return 0;
  const int n = static_cast<int>(bx1 - bx0);
  const bool bilinear = KitState().drawMode == DX_DRAWMODE_BILINEAR;
  const double inv = 1.0 / scale;
  for (int64_t y = by0; y < by1; ++y) {
    uint32_t* out = GatherRow(static_cast<size_t>(n));
    const double oy = static_cast<double>(y) + 0.5 - cy;
    for (int i = 0; i < n; ++i) {
      const double ox = static_cast<double>(bx0 + i) + 0.5 - cx;
      // Inverse mapping: the piece point under this pixel's centre.
      const double u = (ox * c + oy * s) * inv + w / 2.0;
      const double v = (-ox * s + oy * c) * inv + h / 2.0;
      const double fu = std::floor(u);
      const double fv = std::floor(v);
      if (fu < k0 || fu >= k1 || fv < r0 || fv >= r1) {
        out[i] = 0;
        continue;
      }
      if (!bilinear) {
        const uint32_t p = src.At(static_cast<int>(sx + fu), static_cast<int>(sy + fv));
        out[i] = (trans && (p & 0xFFFFFFu) == 0) ? 0u : p;
        continue;
      }
      const auto fixed = [](double f, int64_t lo, int64_t hi) {
        const auto v16 = static_cast<int64_t>(std::floor((f - 0.5) * 65536.0));
        return std::clamp(v16, lo << 16, hi << 16);
      };
      out[i] = SampleBilinear(src, fixed(u, k0, k1 - 1) + (int64_t{sx} << 16),
                              fixed(v, r0, r1 - 1) + (int64_t{sy} << 16),
                              static_cast<int>(sx + k1 - 1), static_cast<int>(sy + r1 - 1),
                              trans != 0);
    }
    // Uncovered and key pixels were given alpha 0, so they are skipped.
    KitCompositeRow(b, static_cast<int>(bx0), static_cast<int>(y), out, n, false, false);
  }
  return 0;
}

// ---- C. Primitives ---------------------------------------------------------------

int DrawBox(int x1, int y1, int x2, int y2, int color, int fill) {
  KitBlend b;
  if (!KitPrepareBlend(b)) return 0;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return 0;
  const uint32_t argb = ColorArgb(color);
  const int64_t w = static_cast<int64_t>(x2) - x1;
  if (fill) {
    const int64_t ya = Max64(y1, 0);
    const int64_t yb = Min64(y2, b.target->h);
    for (int64_t y = ya; y < yb; ++y) Span(b, x1, y, w, argb);
    return 0;
  }
  // Border: top and bottom rows whole, then the side columns between them.
  Span(b, x1, y1, w, argb);
  if (y2 - 1 > y1) Span(b, x1, y2 - 1, w, argb);
  const int64_t ya = Max64(static_cast<int64_t>(y1) + 1, 0);
  const int64_t yb = Min64(static_cast<int64_t>(y2) - 1, b.target->h);
  for (int64_t y = ya; y < yb; ++y) {
    Plot(b, x1, static_cast<int>(y), argb);
    if (x2 - 1 > x1) Plot(b, x2 - 1, static_cast<int>(y), argb);
  }
  return 0;
}

// One-pixel lines from (x1, y1) towards (x2, y2), the end point excluded.
// Only thickness 1 is in use; every thickness draws one pixel wide.
int DrawLine(int x1, int y1, int x2, int y2, int color, int thickness) {
  KitBlend b;
  if (!KitPrepareBlend(b)) return 0;
  const uint32_t argb = ColorArgb(color);
  if (y1 == y2) {
    if (x1 <= x2)
      Span(b, x1, y1, static_cast<int64_t>(x2) - x1, argb);
    else
      Span(b, static_cast<int64_t>(x2) + 1, y1, static_cast<int64_t>(x1) - x2, argb);
    return 0;
  }
  KitForEachLinePixel(x1, y1, x2, y2, b.target->w, b.target->h, [&](int64_t x, int64_t y) {
    KitFillRow(b, static_cast<int>(x), static_cast<int>(y), 1, argb);
  });
  return 0;
}

int DrawPixel(int x, int y, int color) {
  KitPutPixel(x, y, ColorArgb(color));
  return 0;
}
