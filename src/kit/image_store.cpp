// The image store: graphs and screens behind positive handles, the back
// screen (-2), the draw target and the draw-state setters.
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "kit/kit_internal.h"
#include "kit/render_core.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

struct ImageStore {
  KitImage back;
  // Index = handle. Handles are never reused, so a stale handle stays invalid.
  std::vector<std::unique_ptr<KitImage>> images{1};  // slot 0 is never valid
  KitDrawState state;
  ImageStore() {
    back.w = 340;
    back.h = 340;
    back.px.assign(340u * 340u, kOpaqueBlack);
  }
};

ImageStore& Store() {
  // Never destroyed: exit handlers draw and delete after static objects are gone.
  static auto* store = new ImageStore;
  return *store;
}

int NewImage(int w, int h) {
  if (!KitValidImageSize(w, h)) return -1;
  auto img = std::make_unique<KitImage>();
  img->w = w;
  img->h = h;
  img->px.assign(static_cast<size_t>(w) * h, kOpaqueBlack);
  ImageStore& s = Store();
  s.images.push_back(std::move(img));
  return static_cast<int>(s.images.size() - 1);
}

int Clamp255(int v) { return std::clamp(v, 0, 255); }

}  // namespace

void KitKeepFreedMemory() {
  // Pictures come and go by the hundred KB (a monster sheet is 200 KB) and
  // memory the process has never touched costs far more to fill than to
  // reuse: every page faults in the first time. So freed memory stays with
  // the process for the next pictures: pictures come from the heap, not from
  // maps of their own, and the heap is not trimmed back to the system.
  static bool done = false;
  if (done) return;
  done = true;
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

bool KitValidImageSize(int w, int h) {
  return w > 0 && h > 0 && w <= kKitMaxImageSide && h <= kKitMaxImageSide &&
         static_cast<int64_t>(w) * h <= kKitMaxImagePixels;
}

KitImage* KitGetImage(int handle) {
  ImageStore& s = Store();
  if (handle == kBackScreen) return &s.back;
  if (handle <= 0 || static_cast<size_t>(handle) >= s.images.size()) return nullptr;
  return s.images[handle].get();
}

KitImage* KitCurrentTarget() {
  KitImage* t = KitGetImage(Store().state.target);
  return t ? t : &Store().back;
}

KitDrawState& KitState() { return Store().state; }

bool KitSetBackScreenSize(int w, int h) {
  if (!KitValidImageSize(w, h)) return false;
  KitImage& b = Store().back;
  b.w = w;
  b.h = h;
  b.px.assign(static_cast<size_t>(w) * h, kOpaqueBlack);
  b.opaque = true;
  KitResizeMaskScreen(w, h);
  return true;
}

int KitAddImage(KitImage&& img) {
  if (!KitValidImageSize(img.w, img.h) || img.px.size() != static_cast<size_t>(img.w) * img.h)
    return -1;
  ImageStore& s = Store();
  s.images.push_back(std::make_unique<KitImage>(std::move(img)));
  return static_cast<int>(s.images.size() - 1);
}

// ---- B. Screens and graphs -------------------------------------------------------

int SetDrawScreen(int handle) {
  if (!KitGetImage(handle)) return -1;
  Store().state.target = handle;
  return 0;
}

int GetDrawScreen() { return Store().state.target; }

int MakeScreen(int w, int h, int alpha) { return NewImage(w, h); }

int MakeGraph(int w, int h) { return NewImage(w, h); }

int GetDrawScreenGraph(int x1, int y1, int x2, int y2, int handle) {
  KitImage* dst = KitGetImage(handle);
  if (!dst) return -1;
  const KitImage* src = KitCurrentTarget();
  // The region [x1, x2) x [y1, y2) lands at (0, 0); both images clip it.
  int ox = 0, oy = 0;  // offset of the clipped region inside the destination
  if (x1 < 0) { ox = -x1; x1 = 0; }
  if (y1 < 0) { oy = -y1; y1 = 0; }
  x2 = std::min({x2, src->w, x1 + dst->w - ox});
  y2 = std::min({y2, src->h, y1 + dst->h - oy});
  if (x2 <= x1 || y2 <= y1) return 0;
  const int w = x2 - x1;
  const int h = y2 - y1;
  if (src == dst) {
    const KitPixels copy(src->px);
    for (int y = 0; y < h; ++y)
      std::memcpy(&dst->px[static_cast<size_t>(oy + y) * dst->w + ox],
                  &copy[static_cast<size_t>(y1 + y) * src->w + x1], w * sizeof(uint32_t));
  } else {
    for (int y = 0; y < h; ++y)
      std::memcpy(&dst->px[static_cast<size_t>(oy + y) * dst->w + ox],
                  &src->px[static_cast<size_t>(y1 + y) * src->w + x1], w * sizeof(uint32_t));
  }
  dst->opaque = dst->opaque && src->opaque;
  return 0;
}

int DeleteGraph(int handle) {
  ImageStore& s = Store();
  if (handle <= 0 || static_cast<size_t>(handle) >= s.images.size() || !s.images[handle])
    return -1;
  s.images[handle].reset();
  if (s.state.target == handle) s.state.target = kBackScreen;
  return 0;
}

int GetGraphSize(int handle, int* w, int* h) {
  const KitImage* img = KitGetImage(handle);
  if (!img) return -1;
  if (w) *w = img->w;
  if (h) *h = img->h;
  return 0;
}

// ---- C. Draw state ---------------------------------------------------------------

int SetDrawBlendMode(int mode, int param) {
  if (mode != DX_BLENDMODE_NOBLEND && mode != DX_BLENDMODE_ALPHA) return -1;
  KitDrawState& st = Store().state;
  st.blendMode = mode;
  st.blendParam = Clamp255(param);
  return 0;
}

int SetDrawMode(int mode) {
  if (mode != DX_DRAWMODE_NEAREST && mode != DX_DRAWMODE_BILINEAR) return -1;
  Store().state.drawMode = mode;
  return 0;
}

int SetDrawBright(int r, int g, int b) {
  KitDrawState& st = Store().state;
  st.brightR = Clamp255(r);
  st.brightG = Clamp255(g);
  st.brightB = Clamp255(b);
  return 0;
}

int GetColor(int r, int g, int b) { return Clamp255(r) << 16 | Clamp255(g) << 8 | Clamp255(b); }
