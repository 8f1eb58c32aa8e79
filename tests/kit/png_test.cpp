// PNG loading (every colour type through LoadGraph, LoadSoftImageToMem and
// LoadMask), the PNG writer, refusal of bad files, the file hooks, the
// decoding threads and the pictures decoded ahead.
#include <png.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/graph_queue.h"
#include "kit/kit_headless.h"
#include "kit/kit_pixels.h"

namespace {

using kittest::Argb;
using kittest::MakeImage;
using kittest::Px;
using kittest::Rgb;

// One test picture: how to encode it, and the pixels a loader must return. Specs() fills it by
// position, so the order of the fields matters there.
struct PngSpec {
  const char* name;
  int w, h, colorType, depth;
  bool interlace = false;
  std::vector<png_color> palette = {};
  // May be shorter than the palette: a colour past its end is opaque, as PNG defines for tRNS.
  std::vector<png_byte> paletteAlpha = {};
  // 0 writes no gAMA chunk.
  double gamma = 0;
  std::vector<std::vector<uint8_t>> rows = {};  // as the file stores them
  std::vector<uint32_t> expected = {};          // 0xAARRGGBB after decoding
};

// libpng's write callback. The io pointer is the output vector that WriteSpec hands to
// png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// Given to libpng because a null flush callback would select its default one, which treats the io
// pointer as a FILE*.
void NoFlush(png_structp) {}

// libpng reports an error by longjmp back to the setjmp here, which then returns false. The
// vectors and the png structs belong to EncodeSpec, so the jump skips no destructor and the caller
// can still free everything.
bool WriteSpec(png_structp png, png_infop info, const PngSpec* s, std::vector<png_bytep>* rows,
               std::vector<uint8_t>* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, out, AppendToVector, NoFlush);
  png_set_IHDR(png, info, s->w, s->h, s->depth, s->colorType,
               s->interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette goes in before its alpha, since tRNS entries refer to palette entries.
  if (!s->palette.empty())
    png_set_PLTE(png, info, s->palette.data(), static_cast<int>(s->palette.size()));
  if (!s->paletteAlpha.empty())
    png_set_tRNS(png, info, s->paletteAlpha.data(), static_cast<int>(s->paletteAlpha.size()),
                 nullptr);
  if (s->gamma > 0) png_set_gAMA(png, info, s->gamma);
  png_write_info(png, info);
  // Takes full rows even for an interlaced picture: libpng makes the seven Adam7 passes itself, so
  // a spec lists its rows the same way in both cases.
  png_write_image(png, rows->data());
  png_write_end(png, nullptr);
  return true;
}

// Encodes a spec to PNG bytes in memory. A libpng error is recorded as a test failure but does not
// stop the test; the bytes written so far are returned.
std::vector<uint8_t> EncodeSpec(const PngSpec& s) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng wants non-const row pointers and the spec is const, so the rows are copied. The copies
  // must live until WriteSpec returns.
  std::vector<std::vector<uint8_t>> rowCopies = s.rows;
  std::vector<png_bytep> rows;
  for (auto& r : rowCopies) rows.push_back(r.data());
  const bool ok = WriteSpec(png, info, &s, &rows, &out);
  png_destroy_write_struct(&png, &info);
  EXPECT_TRUE(ok) << s.name;
  return out;
}

std::string TempPath(const std::string& name) { return ::testing::TempDir() + "kitpng_" + name; }

// The ASSERT leaves only this helper; the calling test goes on. An empty vector makes an empty
// file, which BadFilesAreRefused needs.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Nine pixels a side is one more than Adam7's 8 x 8 pattern, so each pass has pixels and the
// pattern starts to repeat. Red encodes x and green encodes y, so a pixel put in the wrong place
// cannot match: (2, 3) is r 40, g 60, b 6, a 253.
PngSpec Interlaced() {
  PngSpec s{"rgba interlaced", 9, 9, PNG_COLOR_TYPE_RGB_ALPHA, 8, true};
  for (int y = 0; y < 9; ++y) {
    std::vector<uint8_t> row;
    for (int x = 0; x < 9; ++x) {
      const int r = x * 20, g = y * 20, b = x + y + 1, a = 255 - x;
      row.insert(row.end(), {static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                             static_cast<uint8_t>(b), static_cast<uint8_t>(a)});
      s.expected.push_back(Argb(a, r, g, b));
    }
    s.rows.push_back(row);
  }
  return s;
}

// Other tests pick entries by index: 0 for alpha, 1 and 2 as small plain pictures. Add new specs
// at the end.
std::vector<PngSpec> Specs() {
  std::vector<PngSpec> specs;
  // 0x1B is 00 01 10 11 in binary, so the four pixels use palette entries 0, 1, 2 and 3. Only
  // three alphas are given, so the last pixel comes out opaque.
  specs.push_back({"palette 2-bit with tRNS", 4, 1, PNG_COLOR_TYPE_PALETTE, 2, false,
                   {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}},
                   {255, 0, 128},
                   0,
                   {{0x1B}},
                   {Argb(255, 255, 0, 0), Argb(0, 0, 255, 0), Argb(128, 0, 0, 255),
                    Rgb(10, 20, 30)}});
  specs.push_back({"palette 8-bit", 2, 1, PNG_COLOR_TYPE_PALETTE, 8, false,
                   {{1, 2, 3}, {250, 251, 252}}, {}, 0, {{1, 0}},
                   {Rgb(250, 251, 252), Rgb(1, 2, 3)}});
  specs.push_back({"grey 8-bit", 3, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, 0, {{0, 128, 255}},
                   {Rgb(0, 0, 0), Rgb(128, 128, 128), Rgb(255, 255, 255)}});
  // 0xA0 is 1010 0000: the four high bits are the pixels, white, black, white, black, and the low
  // four only fill the byte.
  specs.push_back({"grey 1-bit", 4, 1, PNG_COLOR_TYPE_GRAY, 1, false, {}, {}, 0, {{0xA0}},
                   {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0)}});
  specs.push_back({"grey + alpha", 2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {}, {}, 0,
                   {{50, 200, 100, 255}}, {Argb(200, 50, 50, 50), Rgb(100, 100, 100)}});
  // Samples are big-endian: 0x1234 becomes 0x12 = 18, 0xFFFF becomes 255 and 0x0080 becomes 0.
  specs.push_back({"rgb 16-bit", 1, 1, PNG_COLOR_TYPE_RGB, 16, false, {}, {}, 0,
                   {{0x12, 0x34, 0xFF, 0xFF, 0x00, 0x80}}, {Rgb(18, 255, 0)}});
  // The file carries a gamma of 1.0, yet the stored values are expected unchanged: the loader must
  // not correct for it.
  specs.push_back({"rgb with gamma", 2, 1, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, 1.0,
                   {{10, 128, 250, 1, 2, 3}}, {Rgb(10, 128, 250), Rgb(1, 2, 3)}});
  specs.push_back(Interlaced());
  return specs;
}

class Png : public kittest::KitDrawTest {};

TEST_F(Png, EveryColourTypeBecomes32Bit) {
  for (const PngSpec& s : Specs()) {
    const std::vector<uint8_t> bytes = EncodeSpec(s);
    // Specs of the same size share a name, which works because each file is written, loaded and
    // removed within one turn of the loop.
    const std::string path = TempPath(std::to_string(s.w) + "x" + std::to_string(s.h) + ".png");
    WriteFile(path, bytes);
    const int graph = LoadGraph(path.c_str());
    ASSERT_GT(graph, 0) << s.name;
    int w = 0, h = 0;
    GetGraphSize(graph, &w, &h);
    ASSERT_EQ(w, s.w);
    ASSERT_EQ(h, s.h);
    EXPECT_EQ(KitGetImage(graph)->px, s.expected) << s.name;
    // The same from memory, as a soft image with its alpha.
    const int si = LoadSoftImageToMem(bytes.data(), static_cast<int>(bytes.size()));
    ASSERT_GT(si, 0) << s.name;
    // Reads the soft image as w * h words in a row, so this also checks that its lines have no
    // padding between them.
    const auto* words = reinterpret_cast<const uint32_t*>(GetImageAddressSoftImage(si));
    EXPECT_EQ(std::vector<uint32_t>(words, words + s.w * s.h), s.expected) << s.name;
    DeleteSoftImage(si);
    DeleteGraph(graph);
    std::remove(path.c_str());
  }
}

// Draws the first spec over black. Its third pixel is blue 255 at alpha 128, which leaves 255 *
// 128 / 255 = 128.
TEST_F(Png, LoadedAlphaWeightsTheDraw) {
  const std::vector<uint8_t> bytes = EncodeSpec(Specs()[0]);
  const int si = LoadSoftImageToMem(bytes.data(), static_cast<int>(bytes.size()));
  const int graph = CreateGraphFromSoftImage(si);
  const int screen = kittest::MakeFilledScreen(4, 1, Rgb(0, 0, 0));
  SetDrawScreen(screen);
  DrawGraph(0, 0, graph, 0);
  EXPECT_EQ(Px(screen, 0, 0), Rgb(255, 0, 0));
  EXPECT_EQ(Px(screen, 1, 0), Rgb(0, 0, 0));    // alpha 0
  EXPECT_EQ(Px(screen, 2, 0), Rgb(0, 0, 128));  // alpha 128
}

TEST_F(Png, WriterRoundTripsEveryPixel) {
  std::vector<uint32_t> px;
  // Alpha falls from 255 to 17 over the 15 pixels, so a writer that dropped or premultiplied alpha
  // would change the colours read back.
  for (int i = 0; i < 5 * 3; ++i) px.push_back(Argb(255 - i * 17, i * 3, 255 - i, i * 16));
  const int graph = MakeImage(5, 3, px);
  const std::string path = TempPath("roundtrip.png");
  ASSERT_TRUE(KitSaveImagePng(graph, path));
  const int loaded = LoadGraph(path.c_str());
  ASSERT_GT(loaded, 0);
  EXPECT_EQ(KitGetImage(loaded)->px, px);
  EXPECT_FALSE(KitSaveImagePng(-1, TempPath("none.png")));
  EXPECT_FALSE(KitSaveImagePng(graph, "/nonexistent-dir/x.png"));
  std::remove(path.c_str());
}

TEST_F(Png, BadFilesAreRefused) {
  // Only 20000 pixels in all, so it is the width that gets this one refused, not the size of the
  // decoded picture.
  PngSpec wide{"too wide", 20000, 1, PNG_COLOR_TYPE_GRAY, 8};
  wide.rows.push_back(std::vector<uint8_t>(20000, 7));
  // 8192 x 4096 grey zeros compress to a few kilobytes but would need 128 MB.
  PngSpec huge{"too many pixels", 8192, 4096, PNG_COLOR_TYPE_GRAY, 8};
  huge.rows.assign(4096, std::vector<uint8_t>(8192, 0));
  const std::vector<uint8_t> good = EncodeSpec(Specs()[2]);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
      {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
      {"not a png", {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"empty", {}},
      {"too wide", EncodeSpec(wide)},
      {"too many pixels", EncodeSpec(huge)},
  };
  for (const Case& c : cases) {
    // Every case goes through all three loaders, from memory and from a file, and each must answer
    // -1.
    EXPECT_EQ(LoadSoftImageToMem(c.bytes.data(), static_cast<int>(c.bytes.size())), -1) << c.name;
    const std::string path = TempPath("bad.png");
    WriteFile(path, c.bytes);
    EXPECT_EQ(LoadGraph(path.c_str()), -1) << c.name;
    EXPECT_EQ(LoadMask(path.c_str()), -1) << c.name;
    std::remove(path.c_str());
  }
  EXPECT_EQ(LoadGraph(TempPath("missing.png").c_str()), -1);
  EXPECT_EQ(LoadGraph(nullptr), -1);
  EXPECT_EQ(LoadSoftImageToMem(nullptr, 10), -1);
}

TEST_F(Png, LoadMaskMarksEveryNonBlackPixel) {
  PngSpec s{"mask", 4, 1, PNG_COLOR_TYPE_RGB, 8};
  // Black, white, then blue 1 and red 9: one channel just above zero is enough to mark a pixel.
  s.rows = {{0, 0, 0, 255, 255, 255, 0, 0, 1, 9, 0, 0}};
  const std::string path = TempPath("mask.png");
  WriteFile(path, EncodeSpec(s));
  const int m = LoadMask(path.c_str());
  ASSERT_GT(m, 0);
  ASSERT_EQ(CreateMaskScreen(), 0);
  ASSERT_EQ(DrawMask(0, 0, m, 2), 0);
  const std::vector<uint8_t>& ms = *KitMaskScreen();
  // The fifth byte lies just past the four-pixel mask and must stay 0.
  EXPECT_EQ(std::vector<uint8_t>(ms.begin(), ms.begin() + 5), (std::vector<uint8_t>{0, 255, 255, 255, 0}));
  DeleteMaskScreen();
  DeleteMask(m);
  std::remove(path.c_str());
}

// An in-memory file served through the hooks, as the archive layer would.
std::vector<uint8_t>* gServed = nullptr;
// Counts calls of the open hook. It is global, like gServed, because the hook lambdas capture
// nothing.
int gOpens = 0;

TEST_F(Png, LoadersReadThroughTheFileHooks) {
  std::vector<uint8_t> served = EncodeSpec(Specs()[2]);
  gServed = &served;
  gOpens = 0;
  KitFileHooks hooks{};
  // Returns 1 as the handle for the one known name and 0 for a failed open. The name must arrive
  // exactly as given to LoadGraph, backslash and case included.
  hooks.open = [](const char* path) -> long long {
    ++gOpens;
    return std::string(path) == "data\\img_x.PNG" ? 1 : 0;
  };
  hooks.size = [](long long) -> long long { return static_cast<long long>(gServed->size()); };
  hooks.read = [](void* buf, long long size, long long) -> long long {
    // Hand the bytes out in small pieces: the reader must keep asking.
    static size_t pos = 0;
    const size_t n = std::min<size_t>(static_cast<size_t>(size), 7);
    std::memcpy(buf, gServed->data() + pos, n);
    // Wraps to 0 once the whole file has been handed out, so another read of it would start at its
    // first byte.
    pos = (pos + n) % gServed->size();
    return static_cast<long long>(n);
  };
  hooks.close = [](long long) { return 0; };
  KitSetFileHooks(hooks);
  const int graph = LoadGraph("data\\img_x.PNG");
  EXPECT_EQ(LoadGraph("data\\other.PNG"), -1);
  KitSetFileHooks(KitFileHooks{});  // back to plain files
  ASSERT_GT(graph, 0);
  EXPECT_EQ(KitGetImage(graph)->px, Specs()[2].expected);
  // One open for each load, the refused one included.
  EXPECT_EQ(gOpens, 2);
  // Neither set of hooks passed in above names a shutdown, yet one is there afterwards: the kit
  // fills it in.
  EXPECT_NE(KitGetFileHooks().shutdown, nullptr);
  gServed = nullptr;
}

TEST_F(Png, DecodeThreadsFollowTheUsableCores) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  const int cores = CPU_COUNT(&all);
  EXPECT_EQ(KitUsableCores(), cores);
  EXPECT_EQ(KitDecodeThreads(0), 1);
  EXPECT_EQ(KitDecodeThreads(16), 1) << "a few pictures are decoded on the caller's thread";
  EXPECT_EQ(KitDecodeThreads(17), std::min(2, cores));
  EXPECT_EQ(KitDecodeThreads(100000), std::min(8, cores));
  // Held to one core, the process decodes on one thread and queues nothing
  // for a background one.
  cpu_set_t one;
  CPU_ZERO(&one);
  // Takes the first core the process may use; core 0 need not be among them.
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (CPU_ISSET(c, &all)) {
      CPU_SET(c, &one);
      break;
    }
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const std::string path = TempPath("one_core.png");
  WriteFile(path, EncodeSpec(Specs()[1]));
  EXPECT_EQ(KitUsableCores(), 1);
  EXPECT_EQ(KitDecodeThreads(100000), 1);
  const bool queued = KitQueueGraph(path.c_str());
  // The full set of cores is restored before the queue results are checked, so a failure there
  // cannot leave later tests on one core.
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_FALSE(queued);
  EXPECT_FALSE(KitGraphQueued(path.c_str()));
  std::remove(path.c_str());
}

// Pictures queued for the background decoder load as the plain loads would,
// in handles and pixels, whether the decoder has finished them, is on them
// or has not begun (a first round taken at once, a second one later); a bad
// file still fails, a missing one is not queued, and a dropped queue reads
// the file again.
TEST_F(Png, QueuedPicturesLoadAsPlainLoadsWould) {
  if (KitUsableCores() < 2) GTEST_SKIP() << "no background decoder on one core";
  const std::vector<PngSpec> specs = Specs();
  std::vector<std::string> paths;
  // Points into specs, which must stay unchanged while these are used; null marks the picture that
  // must fail.
  std::vector<const std::vector<uint32_t>*> expected;
  for (int i = 0; i < 24; ++i) {
    // Eight specs over 24 files, so each is used three times.
    const PngSpec& spec = specs[static_cast<size_t>(i) % specs.size()];
    paths.push_back(TempPath("queued_" + std::to_string(i) + ".png"));
    WriteFile(paths.back(), EncodeSpec(spec));
    expected.push_back(&spec.expected);
  }
  paths.push_back(TempPath("queued_bad.png"));
  // Starts like a PNG signature and then breaks off. Its index, 24, is even, so the rounds below
  // queue it: queueing succeeds and only the load reports -1.
  WriteFile(paths.back(), {0x89, 'P', 'N', 'G', 1, 2, 3});
  expected.push_back(nullptr);
  const std::string missing = TempPath("queued_missing.png");
  std::remove(missing.c_str());
  EXPECT_FALSE(KitQueueGraph(missing.c_str()));
  // Holds pointers into the strings of paths, so paths must not change from here on.
  std::vector<const char*> names;
  for (const std::string& p : paths) names.push_back(p.c_str());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Every other picture is queued; the others are read by the load itself.
    for (size_t i = 0; i < paths.size(); i += 2) EXPECT_TRUE(KitQueueGraph(names[i]));
    EXPECT_TRUE(KitQueueGraph(names[0])) << "queued twice is queued once";
    // Gives the decoder time to finish in the second round; the first loads while it may still be
    // working or not have begun.
    if (round == 1) usleep(200000);
    std::vector<int> handles(paths.size());
    KitLoadGraphs(names.data(), static_cast<int>(names.size()), handles.data());
    int last = 0;
    for (size_t i = 0; i < paths.size(); ++i) {
      // The load takes a picture out of the queue, also when decoding it failed.
      EXPECT_FALSE(KitGraphQueued(names[i])) << i;
      if (expected[i] == nullptr) {
        EXPECT_EQ(handles[i], -1);
        continue;
      }
      // Handles must rise along the paths, whichever thread finished first. The bad picture is
      // skipped and leaves last as it was.
      ASSERT_GT(handles[i], last) << "made in the paths' order: " << i;
      last = handles[i];
      EXPECT_EQ(KitGetImage(handles[i])->px, *expected[i]) << i;
      DeleteGraph(handles[i]);
    }
  }
  // One picture through LoadGraph; then a dropped one, whose file changed
  // since it was queued: the load reads the file as it is now.
  ASSERT_TRUE(KitQueueGraph(names[1]));
  const int single = LoadGraph(names[1]);
  ASSERT_GT(single, 0);
  EXPECT_EQ(KitGetImage(single)->px, *expected[1]);
  DeleteGraph(single);
  ASSERT_TRUE(KitQueueGraph(names[0]));
  KitDropQueuedGraphs();
  EXPECT_FALSE(KitGraphQueued(names[0]));
  // The file held the 4 x 1 palette picture and now holds the 3 x 1 grey one, so pixels kept from
  // the dropped entry could not pass.
  WriteFile(paths[0], EncodeSpec(specs[2]));
  const int reread = LoadGraph(names[0]);
  ASSERT_GT(reread, 0);
  EXPECT_EQ(KitGetImage(reread)->px, specs[2].expected);
  DeleteGraph(reread);
  for (const std::string& p : paths) std::remove(p.c_str());
}

}  // namespace
