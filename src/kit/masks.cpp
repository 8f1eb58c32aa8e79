// Masks and the mask screen. DrawMask (mode 2) replaces the mask-screen bytes
// it covers with the mask's bytes; while the mask flag is on, drawing reaches
// only pixels whose mask-screen byte is 0.
#include <algorithm>
#include <cstring>
#include <memory>

#include "kit/render_core.h"

namespace {

struct KitMask {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> bytes;
};

struct MaskStore {
  std::vector<std::unique_ptr<KitMask>> masks{1};  // handles never reused; 0 invalid
  bool screenExists = false;
  int screenW = 0;
  int screenH = 0;
  std::vector<uint8_t> screen;
};

MaskStore& Masks() {
  // Never destroyed: the last exit handler deletes masks after static objects are gone.
  static auto* store = new MaskStore;
  return *store;
}

KitMask* GetMask(int handle) {
  MaskStore& s = Masks();
  if (handle <= 0 || static_cast<size_t>(handle) >= s.masks.size()) return nullptr;
  return s.masks[handle].get();
}

int AddMask(int w, int h) {
  if (!KitValidImageSize(w, h)) return -1;
  auto m = std::make_unique<KitMask>();
  m->w = w;
  m->h = h;
  m->bytes.assign(static_cast<size_t>(w) * h, 0);
  MaskStore& s = Masks();
  s.masks.push_back(std::move(m));
  return static_cast<int>(s.masks.size() - 1);
}

}  // namespace

const std::vector<uint8_t>* KitMaskScreen() {
  const MaskStore& s = Masks();
  return s.screenExists ? &s.screen : nullptr;
}

int KitMaskScreenWidth() { return Masks().screenW; }
int KitMaskScreenHeight() { return Masks().screenH; }

void KitResizeMaskScreen(int w, int h) {
  MaskStore& s = Masks();
  if (!s.screenExists) return;
  s.screenW = w;
  s.screenH = h;
  s.screen.assign(static_cast<size_t>(w) * h, 0);
}

int CreateMaskScreen() {
  const KitImage* back = KitGetImage(kBackScreen);
  MaskStore& s = Masks();
  s.screenExists = true;
  s.screenW = back->w;
  s.screenH = back->h;
  s.screen.assign(static_cast<size_t>(back->w) * back->h, 0);
  return 0;
}

int DeleteMaskScreen() {
  MaskStore& s = Masks();
  s.screenExists = false;
  s.screenW = s.screenH = 0;
  s.screen.clear();
  s.screen.shrink_to_fit();
  return 0;
}

int MakeMask(int w, int h) { return AddMask(w, h); }

// A picture as a mask: 255 where the pixel's RGB is not 0 (the lit part), 0 where black.
int LoadMask(const char* path) {
  std::vector<unsigned char> file;
  if (!path || !KitReadWholeFile(path, file)) return -1;
  KitImage img;
  if (!KitDecodePng(file.data(), file.size(), img)) return -1;
  const int handle = AddMask(img.w, img.h);
  if (handle < 0) return -1;
  KitMask& m = *GetMask(handle);
  for (size_t i = 0; i < img.px.size(); ++i) m.bytes[i] = (img.px[i] & 0xFFFFFFu) ? 255 : 0;
  return handle;
}

// Copies a w x h block of bytes (row pitch w) into the mask from its top-left
// corner; the part beyond the mask's size is dropped.
int SetDataToMask(int w, int h, const void* data, int mask) {
  KitMask* m = GetMask(mask);
  if (!m || !data || w <= 0 || h <= 0) return -1;
  const auto* src = static_cast<const uint8_t*>(data);
  const int cw = std::min(w, m->w);
  const int ch = std::min(h, m->h);
  for (int y = 0; y < ch; ++y)
    std::memcpy(&m->bytes[static_cast<size_t>(y) * m->w], src + static_cast<size_t>(y) * w,
                static_cast<size_t>(cw));
  return 0;
}

int DrawMask(int x, int y, int mask, int mode) {
  const KitMask* m = GetMask(mask);
  MaskStore& s = Masks();
  if (!m || mode != 2 || !s.screenExists) return -1;
  const int64_t c0 = std::max<int64_t>(0, -static_cast<int64_t>(x));
  const int64_t c1 = std::min<int64_t>(m->w, static_cast<int64_t>(s.screenW) - x);
  const int64_t r0 = std::max<int64_t>(0, -static_cast<int64_t>(y));
  const int64_t r1 = std::min<int64_t>(m->h, static_cast<int64_t>(s.screenH) - y);
  if (c0 >= c1 || r0 >= r1) return 0;
  for (int64_t r = r0; r < r1; ++r)
    std::memcpy(&s.screen[static_cast<size_t>(y + r) * s.screenW + x + c0],
                &m->bytes[static_cast<size_t>(r) * m->w + c0], static_cast<size_t>(c1 - c0));
  return 0;
}

int SetUseMaskScreenFlag(int flag) {
  KitState().useMask = flag != 0;
  return 0;
}

int DeleteMask(int mask) {
  MaskStore& s = Masks();
  if (!GetMask(mask)) return -1;
  s.masks[mask].reset();
  return 0;
}
