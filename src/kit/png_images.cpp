// PNG decoding and encoding through libpng (files and memory), and LoadGraph. Every PNG kind
// (palette, grey, RGB, with alpha or tRNS, 16-bit, interlaced) becomes
// 0xAARRGGBB; gamma chunks are ignored so pixel values stay as stored.
//
// libpng reports errors by longjmp: the functions that call setjmp keep no
// objects with destructors of their own (everything lives in the caller).
#include <png.h>
#include <sched.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "kit/graph_queue.h"
#include "kit/render_core.h"

namespace {

struct MemReader {
  const unsigned char* data;
  size_t size;
  size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t n) {
  auto* r = static_cast<MemReader*>(png_get_io_ptr(png));
  if (n > r->size - r->pos) png_error(png, "truncated PNG");
  std::memcpy(out, r->data + r->pos, n);
  r->pos += n;
}

void Warn(png_structp, png_const_charp) {}
// Errors are results, not messages: a bad file is simply refused.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Sizes px to n pixels left as they are: the decoder writes every one. A
// large picture's fresh memory is asked for in huge pages before it is first
// touched: a few faults for the big sheets in place of one for every 4 KiB.
void AllocatePixels(KitPixels* px, size_t n) {
  px->clear();
  px->reserve(n);
#ifdef MADV_HUGEPAGE
  constexpr size_t kHuge = size_t{2} << 20;
  const size_t bytes = n * sizeof(uint32_t);
  if (bytes >= 2 * kHuge) {
    const uintptr_t begin = reinterpret_cast<uintptr_t>(px->data());
    const uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
    const uintptr_t last = (begin + bytes) & ~(kHuge - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
#endif
  px->resize(n);
}

// Palette pictures are read as their indices (one byte each) and looked up
// in a table of the palette's colours: one pass where libpng's expansion to
// RGB, its byte swap and its filler take three. An index past the palette
// reads as black, and past the tRNS entries as opaque, as libpng's expansion
// gives them.
void ReadPaletteImage(png_structp png, png_infop info, KitImage* out, std::vector<png_bytep>* rows,
                      bool* hasAlpha) {
  const png_uint_32 w = static_cast<png_uint_32>(out->w);
  const png_uint_32 h = static_cast<png_uint_32>(out->h);
  uint32_t table[256];
  for (uint32_t& c : table) c = 0xFF000000u;
  png_colorp palette = nullptr;
  int colors = 0;
  if (png_get_PLTE(png, info, &palette, &colors) == 0) colors = 0;
  for (int i = 0; i < colors && i < 256; ++i)
    table[i] = 0xFF000000u | static_cast<uint32_t>(palette[i].red) << 16 |
               static_cast<uint32_t>(palette[i].green) << 8 | palette[i].blue;
  png_bytep trans = nullptr;
  int transCount = 0;
  *hasAlpha = false;
  if (png_get_tRNS(png, info, &trans, &transCount, nullptr) != 0 && trans != nullptr) {
    for (int i = 0; i < transCount && i < 256; ++i) {
      table[i] = (table[i] & 0xFFFFFFu) | static_cast<uint32_t>(trans[i]) << 24;
      if (trans[i] != 255) *hasAlpha = true;
    }
  }
  // The indices land in the first quarter of each row's own pixels, then are
  // looked up from the row's end backwards, so no index is overwritten
  // before it is read.
  for (png_uint_32 y = 0; y < h; ++y)
    (*rows)[y] = reinterpret_cast<png_bytep>(&out->px[static_cast<size_t>(y) * w]);
  png_read_image(png, rows->data());
  for (png_uint_32 y = 0; y < h; ++y) {
    uint32_t* row = &out->px[static_cast<size_t>(y) * w];
    const uint8_t* index = reinterpret_cast<const uint8_t*>(row);
    for (png_uint_32 x = w; x-- > 0;) row[x] = table[index[x]];
  }
}

bool DecodeRows(png_structp png, png_infop info, KitImage* out, std::vector<png_bytep>* rows, bool* hasAlpha) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kKitMaxImageSide, kKitMaxImageSide);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (!KitValidImageSize(static_cast<int>(std::min<png_uint_32>(w, kKitMaxImageSide + 1)),
                         static_cast<int>(std::min<png_uint_32>(h, kKitMaxImageSide + 1))))
    return false;
  const int colorType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  const bool palette = colorType == PNG_COLOR_TYPE_PALETTE;
  if (palette) {
    if (depth < 8) png_set_packing(png);  // one index a byte
  } else {
    png_set_expand(png);  // grey < 8 bits -> 8, tRNS -> alpha
    if (depth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
      png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // RGB without alpha gets A = 255
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * (palette ? 1 : 4)) return false;
  out->w = static_cast<int>(w);
  out->h = static_cast<int>(h);
  AllocatePixels(&out->px, static_cast<size_t>(w) * h);
  rows->resize(h);
  if (palette) {
    ReadPaletteImage(png, info, out, rows, hasAlpha);
    return true;
  }
  // Only a picture with an alpha channel or a tRNS colour can hold a pixel
  // that is not opaque.
  *hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  for (png_uint_32 y = 0; y < h; ++y)
    (*rows)[y] = reinterpret_cast<png_bytep>(&out->px[static_cast<size_t>(y) * w]);
  png_read_image(png, rows->data());
  return true;
}

bool EncodeRows(png_structp png, png_infop info, FILE* f, const std::vector<png_bytep>* rows,
                int w, int h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  png_write_image(png, const_cast<png_bytepp>(rows->data()));
  png_write_end(png, nullptr);
  return true;
}

// ---- Palette PNG in memory ---------------------------------------------------------

using Rgb = uint32_t;  // 0xRRGGBB

int RedOf(Rgb c) { return static_cast<int>((c >> 16) & 0xFF); }
int GreenOf(Rgb c) { return static_cast<int>((c >> 8) & 0xFF); }
int BlueOf(Rgb c) { return static_cast<int>(c & 0xFF); }

// A palette colour from channels; RGB 0 stays reserved for index 0, so a
// colour that would be it becomes the nearest visible black.
Rgb PaletteRgb(int r, int g, int b) {
  const Rgb c = (static_cast<Rgb>(std::clamp(r, 0, 255)) << 16) | (static_cast<Rgb>(std::clamp(g, 0, 255)) << 8) |
                static_cast<Rgb>(std::clamp(b, 0, 255));
  return c == 0 ? 0x010101 : c;
}

void AppendToVector(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// Palette for a picture with more than 256 colours: RGB 0 keeps index 0 and
// the other colours are cut into 255 boxes (median cut, weighted by pixel
// count); each box becomes its mean colour.
std::vector<Rgb> CutPalette(const std::map<Rgb, uint32_t>& counts) {
  struct Entry {
    Rgb c;
    uint32_t n;
  };
  std::vector<Entry> all;
  for (const auto& [c, n] : counts)
    if (c != 0) all.push_back({c, n});
  struct Box {
    size_t begin, end;
  };
  auto channel = [](Rgb c, int ch) { return ch == 0 ? RedOf(c) : ch == 1 ? GreenOf(c) : BlueOf(c); };
  auto range = [&](const Box& b, int* axis) {
    int best = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (size_t i = b.begin; i < b.end; ++i) {
        lo = std::min(lo, channel(all[i].c, ch));
        hi = std::max(hi, channel(all[i].c, ch));
      }
      if (hi - lo > best) {
        best = hi - lo;
        *axis = ch;
      }
    }
    return best;
  };
  std::vector<Box> boxes = {{0, all.size()}};
  while (boxes.size() < 255) {
    int bestBox = -1, bestRange = 0, bestAxis = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      int axis = 0;
      int r = range(boxes[i], &axis);
      if (r > bestRange) {
        bestRange = r;
        bestBox = static_cast<int>(i);
        bestAxis = axis;
      }
    }
    if (bestBox < 0) break;
    Box b = boxes[bestBox];
    std::sort(all.begin() + b.begin, all.begin() + b.end, [&](const Entry& x, const Entry& y) {
      int cx = channel(x.c, bestAxis), cy = channel(y.c, bestAxis);
      return cx != cy ? cx < cy : x.c < y.c;
    });
    uint64_t total = 0;
    for (size_t i = b.begin; i < b.end; ++i) total += all[i].n;
    uint64_t acc = 0;
    size_t cut = b.begin + 1;
    for (size_t i = b.begin; i < b.end - 1; ++i) {
      acc += all[i].n;
      cut = i + 1;
      if (acc * 2 >= total) break;
    }
    boxes[bestBox] = {b.begin, cut};
    boxes.push_back({cut, b.end});
  }
  std::vector<Rgb> pal = {0};
  for (const Box& b : boxes) {
    uint64_t r = 0, g = 0, bl = 0, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      r += static_cast<uint64_t>(RedOf(all[i].c)) * all[i].n;
      g += static_cast<uint64_t>(GreenOf(all[i].c)) * all[i].n;
      bl += static_cast<uint64_t>(BlueOf(all[i].c)) * all[i].n;
      n += all[i].n;
    }
    if (n == 0) continue;
    pal.push_back(PaletteRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                             static_cast<int>((bl + n / 2) / n)));
  }
  return pal;
}

uint8_t NearestIndex(const std::vector<Rgb>& pal, Rgb c) {
  if (c == 0) return 0;
  int best = 1;
  long bestD = -1;
  for (size_t i = 1; i < pal.size(); ++i) {
    long dr = RedOf(c) - RedOf(pal[i]), dg = GreenOf(c) - GreenOf(pal[i]), db = BlueOf(c) - BlueOf(pal[i]);
    long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = static_cast<int>(i);
    }
  }
  return static_cast<uint8_t>(best);
}

bool WritePaletteRows(png_structp png, png_infop info, std::vector<uint8_t>* out, int w, int h, int depth,
                      const std::vector<png_color>* colors, const std::vector<uint8_t>* rows, size_t stride,
                      int level) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendToVector, NoFlush);
  png_set_compression_level(png, level);
  png_set_compression_mem_level(png, 9);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colors->data(), static_cast<int>(colors->size()));
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(&(*rows)[stride * static_cast<size_t>(y)]));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool KitDecodePng(const void* data, size_t size, KitImage& out) {
  if (!data || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0)
    return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  MemReader reader{static_cast<const unsigned char*>(data), size, 0};
  png_set_read_fn(png, &reader, ReadFromMemory);
  std::vector<png_bytep> rows;
  KitImage img;
  bool hasAlpha = true;
  const bool ok = DecodeRows(png, info, &img, &rows, &hasAlpha);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return false;
  img.opaque = !hasAlpha || std::all_of(img.px.begin(), img.px.end(), [](uint32_t p) { return (p >> 24) == 255; });
  out = std::move(img);
  return true;
}

int KitUsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int KitDecodeThreads(size_t pictures) {
  // A thread pays for itself over a few pictures only: starting it and
  // waiting for it costs more than a small picture's decoding, and much more
  // on a busy machine, where a new thread may wait for a core.
  constexpr size_t kPicturesPerThread = 16;
  const size_t wanted = (pictures + kPicturesPerThread - 1) / kPicturesPerThread;
  return static_cast<int>(std::max<size_t>(1, std::min<size_t>({wanted, static_cast<size_t>(KitUsableCores()), 8})));
}

void KitDecodePngs(const std::vector<std::vector<unsigned char>>& files, std::vector<KitImage>* images,
                   std::vector<char>* decoded) {
  const size_t n = files.size();
  images->assign(n, KitImage{});
  decoded->assign(n, 0);
  if (n == 0) return;
  std::atomic<size_t> next{0};
  auto work = [&]() {
    for (size_t i = next++; i < n; i = next++)
      (*decoded)[i] = !files[i].empty() && KitDecodePng(files[i].data(), files[i].size(), (*images)[i]);
  };
  // Each picture is decoded alone, so the threads share nothing but the index.
  const size_t helpers = static_cast<size_t>(KitDecodeThreads(n)) - 1;
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
}

bool KitWritePng(const char* nativePath, const uint32_t* px, int w, int h) {
  if (!nativePath || !px || !KitValidImageSize(w, h)) return false;
  FILE* f = std::fopen(nativePath, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (png && info) {
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
      rows[y] = reinterpret_cast<png_bytep>(const_cast<uint32_t*>(px + static_cast<size_t>(y) * w));
    ok = EncodeRows(png, info, f, &rows, w, h);
  }
  png_destroy_write_struct(&png, &info);
  if (std::fclose(f) != 0) ok = false;
  if (!ok) std::remove(nativePath);
  return ok;
}

bool KitSaveImagePng(int handle, const std::string& path) {
  const KitImage* img = KitGetImage(handle);
  if (!img) return false;
  return KitWritePng(path.c_str(), img->px.data(), img->w, img->h);
}

int LoadGraph(const char* path, int notUse3D) {
  int handle = -1;
  KitLoadGraphs(&path, 1, &handle);
  return handle;
}

int CreateGraphFromMem(const void* data, int size) {
  if (!data || size <= 0) return -1;
  KitImage img;
  if (!KitDecodePng(data, static_cast<size_t>(size), img)) return -1;
  return KitAddImage(std::move(img));
}

namespace {

// The pictures queued for the background decoder, by path. The decoder
// thread takes the waiting ones in queue order; a caller that needs one
// takes it whatever its state (see TakeQueuedGraph).
struct QueuedGraph {
  enum State { kWaiting, kDecoding, kDone };
  std::vector<unsigned char> file;
  KitImage image;
  State state = kWaiting;
  bool decoded = false;
  bool claimed = false;  // taken by a caller: the decoder leaves it
};

struct GraphQueue {
  std::mutex lock;
  std::condition_variable work;  // a picture was queued
  std::condition_variable done;  // a picture was decoded
  std::deque<std::shared_ptr<QueuedGraph>> waiting;
  std::map<std::string, std::shared_ptr<QueuedGraph>> byPath;
  bool started = false;
};

GraphQueue& Queue() {
  // Never destroyed, like its thread: both live until the process ends.
  static auto* queue = new GraphQueue;
  return *queue;
}

void DecodeQueuedGraphs() {
  GraphQueue& q = Queue();
  std::unique_lock<std::mutex> hold(q.lock);
  for (;;) {
    q.work.wait(hold, [&] { return !q.waiting.empty(); });
    std::shared_ptr<QueuedGraph> job = std::move(q.waiting.front());
    q.waiting.pop_front();
    if (job->claimed) continue;
    job->state = QueuedGraph::kDecoding;
    hold.unlock();
    KitImage image;
    const bool ok = KitDecodePng(job->file.data(), job->file.size(), image);
    hold.lock();
    job->image = std::move(image);
    job->decoded = ok;
    job->state = QueuedGraph::kDone;
    q.done.notify_all();
  }
}

// What a caller gets of a queued picture: nothing when path is not queued;
// the decoded picture (or its failure) when the decoder finished it; the file
// to decode itself when the decoder has not begun it; and when the decoder is
// on it, the job to wait for (WaitForGraph), which spares the work twice.
struct TakenGraph {
  bool queued = false;
  bool done = false;
  bool decoded = false;
  KitImage image;
  std::vector<unsigned char> file;
  std::shared_ptr<QueuedGraph> inProgress;
};

TakenGraph TakeQueuedGraph(const char* path) {
  TakenGraph taken;
  GraphQueue& q = Queue();
  std::lock_guard<std::mutex> hold(q.lock);
  const auto it = q.byPath.find(path);
  if (it == q.byPath.end()) return taken;
  std::shared_ptr<QueuedGraph> job = std::move(it->second);
  q.byPath.erase(it);
  taken.queued = true;
  job->claimed = true;
  if (job->state == QueuedGraph::kDone) {
    taken.done = true;
    taken.decoded = job->decoded;
    taken.image = std::move(job->image);
  } else if (job->state == QueuedGraph::kWaiting) {
    taken.file = std::move(job->file);
  } else {
    taken.inProgress = std::move(job);
  }
  return taken;
}

void WaitForGraph(TakenGraph* taken) {
  GraphQueue& q = Queue();
  std::unique_lock<std::mutex> hold(q.lock);
  q.done.wait(hold, [&] { return taken->inProgress->state == QueuedGraph::kDone; });
  taken->decoded = taken->inProgress->decoded;
  taken->image = std::move(taken->inProgress->image);
  taken->inProgress.reset();
}

}  // namespace

void KitLoadGraphs(const char* const* paths, int count, int* handles) {
  if (!paths || !handles || count <= 0) return;
  // Pictures already queued come from the background decoder (decoded, or
  // their file read when queued); the others' files are read in turn: the
  // file hooks (an archive among them) serve one caller at a time.
  std::vector<TakenGraph> taken(static_cast<size_t>(count));
  std::vector<std::vector<unsigned char>> files(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (!paths[i]) continue;
    taken[i] = TakeQueuedGraph(paths[i]);
    if (!taken[i].queued) {
      if (!KitReadWholeFile(paths[i], files[i])) files[i].clear();
    } else if (!taken[i].done && !taken[i].inProgress) {
      files[i] = std::move(taken[i].file);
    }
  }
  std::vector<KitImage> images;
  std::vector<char> decoded;
  KitDecodePngs(files, &images, &decoded);
  // The graphs are made in the paths' order, so the handles are those
  // LoadGraph would give one after the other.
  for (int i = 0; i < count; ++i) {
    if (taken[i].inProgress) WaitForGraph(&taken[i]);
    KitImage& image = taken[i].decoded ? taken[i].image : images[i];
    handles[i] = taken[i].decoded || decoded[i] ? KitAddImage(std::move(image)) : -1;
  }
}

bool KitQueueGraph(const char* path) {
  if (!path) return false;
  GraphQueue& q = Queue();
  {
    std::lock_guard<std::mutex> hold(q.lock);
    if (q.byPath.count(path) != 0) return true;
  }
  // One thread, beside the caller's: none when the process may use one core,
  // where it would only take turns with the caller.
  if (KitUsableCores() < 2) return false;
  auto job = std::make_shared<QueuedGraph>();
  if (!KitReadWholeFile(path, job->file)) return false;
  std::lock_guard<std::mutex> hold(q.lock);
  if (!q.started) {
    std::thread(DecodeQueuedGraphs).detach();
    q.started = true;
  }
  q.byPath[path] = job;
  q.waiting.push_back(std::move(job));
  q.work.notify_one();
  return true;
}

bool KitGraphQueued(const char* path) {
  if (!path) return false;
  GraphQueue& q = Queue();
  std::lock_guard<std::mutex> hold(q.lock);
  return q.byPath.count(path) != 0;
}

void KitDropQueuedGraphs() {
  GraphQueue& q = Queue();
  std::lock_guard<std::mutex> hold(q.lock);
  for (auto& [path, job] : q.byPath) job->claimed = true;
  q.byPath.clear();
  q.waiting.clear();
}

namespace {

struct Predecoded {
  std::vector<KitImage> images;
  std::vector<char> decoded;
};

Predecoded& PredecodedStore() {
  static Predecoded store;
  return store;
}

}  // namespace

void KitPredecodeGraphs(const void* const* data, const int* sizes, int count) {
  KitDropPredecodedGraphs();
  if (!data || !sizes || count <= 0) return;
  std::vector<std::vector<unsigned char>> files(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (data[i] == nullptr || sizes[i] <= 0) continue;
    const auto* bytes = static_cast<const unsigned char*>(data[i]);
    files[i].assign(bytes, bytes + sizes[i]);
  }
  Predecoded& store = PredecodedStore();
  KitDecodePngs(files, &store.images, &store.decoded);
}

int KitCreatePredecodedGraph(int i) {
  Predecoded& store = PredecodedStore();
  if (i < 0 || static_cast<size_t>(i) >= store.decoded.size() || !store.decoded[i]) return -1;
  store.decoded[i] = 0;
  return KitAddImage(std::move(store.images[i]));
}

void KitDropPredecodedGraphs() {
  Predecoded& store = PredecodedStore();
  store.images.clear();
  store.decoded.clear();
}

std::vector<uint8_t> KitEncodePng(const KitImage& img, int level) {
  if (!KitValidImageSize(img.w, img.h) || img.px.size() != static_cast<size_t>(img.w) * img.h) return {};
  // Palette: the picture's own colours in increasing order when they fit.
  std::map<Rgb, uint32_t> counts;
  for (uint32_t p : img.px) ++counts[p & 0xFFFFFFu];
  std::vector<Rgb> pal;
  std::unordered_map<Rgb, uint8_t> index;
  if (counts.size() <= 256) {
    for (const auto& [c, n] : counts) {
      index[c] = static_cast<uint8_t>(pal.size());
      pal.push_back(c);
    }
  } else {
    pal = CutPalette(counts);
    for (const auto& [c, n] : counts) index[c] = NearestIndex(pal, c);
  }
  const int depth = pal.size() <= 2 ? 1 : pal.size() <= 4 ? 2 : pal.size() <= 16 ? 4 : 8;
  // Rows of palette indices, packed to the bit depth, before libpng runs.
  const size_t stride = static_cast<size_t>((img.w * depth + 7) / 8);
  std::vector<uint8_t> rows(stride * static_cast<size_t>(img.h), 0);
  for (int y = 0; y < img.h; ++y) {
    uint8_t* packed = &rows[stride * static_cast<size_t>(y)];
    for (int x = 0; x < img.w; ++x) {
      const int bit = x * depth;
      const uint8_t i = index[img.px[static_cast<size_t>(y) * img.w + x] & 0xFFFFFFu];
      packed[bit / 8] |= static_cast<uint8_t>(i << (8 - depth - bit % 8));
    }
  }
  std::vector<png_color> colors(pal.size());
  for (size_t i = 0; i < pal.size(); ++i) {
    colors[i].red = static_cast<png_byte>(RedOf(pal[i]));
    colors[i].green = static_cast<png_byte>(GreenOf(pal[i]));
    colors[i].blue = static_cast<png_byte>(BlueOf(pal[i]));
  }
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = png && info && WritePaletteRows(png, info, &out, img.w, img.h, depth, &colors, &rows, stride, level);
  png_destroy_write_struct(&png, &info);
  if (!ok) out.clear();
  return out;
}
