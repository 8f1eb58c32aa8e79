// The stand-in data set: the generator writes every file the game reads, in
// the formats, sizes and cell layouts the drawing, sound and text code rely on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "archive/file_read.h"
#include "archive/unscramble40.h"
#include "data/sheets.h"
#include "data/standin_data.h"
#include "kit/kit.h"
#include "render/terrain.h"
#include "resources/resource_state.h"
#include "shell/loading.h"

namespace {

// Generates the data set into a temporary folder, then checks its files against what the drawing,
// sound and text code reads. Pictures are decoded with the kit's decoder into plain pixels, and
// the helpers test rectangles of them: inside the sheet, drawn, whole, or different from one
// another. The scrambled blob is undone by the game's own routine through a shared global before
// its images are decoded. Waves, tunes and text records are checked byte by byte. The last tests
// generate the set a second time and try the manifest, each in a folder of its own under the same
// root.
std::string gDataRoot;  // the folder holding "data"

// A file that cannot be opened gives an empty vector and no failure, so callers check the size
// before they index.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// A decoded picture, 0xRRGGBB per pixel; w = 0 when it did not decode.
struct Pixels {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  // No bounds check: x and y must lie inside the picture. ExpectDrawn asserts that for its
  // rectangles before it reads them.
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Decodes with the kit's own image decoder, as LoadSoftImageToMem does in the game.
Pixels DecodeWithKit(const uint8_t* data, size_t size) {
  // Returned as it is when decoding fails, so a width of 0 is the sign callers test for.
  Pixels p;
  int si = LoadSoftImageToMem(data, static_cast<int>(size));
  if (si < 0) return p;
  GetSoftImageSize(si, &p.w, &p.h);
  const unsigned char* bgra = GetImageAddressSoftImage(si);
  p.px.resize(static_cast<size_t>(p.w) * p.h);
  // The kit gives blue, green, red, alpha: the bytes 30 20 10 FF become 0x102030. Alpha is
  // dropped, so the tests judge a pixel by its colour alone.
  for (size_t i = 0; i < p.px.size(); ++i)
    p.px[i] = static_cast<uint32_t>(bgra[4 * i + 2]) << 16 | static_cast<uint32_t>(bgra[4 * i + 1]) << 8 | bgra[4 * i];
  // The pixels have been copied out by now; bgra points into the soft image and must not be used
  // after this.
  DeleteSoftImage(si);
  return p;
}

// Reads straight from disk under the root, without the game's file layer. An absent file arrives
// here as no bytes and comes back with width 0, like a damaged one.
Pixels LoadPicture(const std::string& name) {
  std::vector<uint8_t> bytes = ReadBytes(gDataRoot + "/data/" + name);
  return DecodeWithKit(bytes.data(), bytes.size());
}

// The right and bottom edges are outside: {40, 0, 40, 40} covers x 40 to 79, so neighbouring cells
// share no pixel.
struct Rect {
  int x, y, w, h;
};

// Counts pixels that are not pure black, since 0 is the key colour that lets the layer below show.
// Visible black is therefore stored as 0x010101 and counts as drawn. A 40 by 40 cell without holes
// gives 1600.
int DrawnPixels(const Pixels& p, Rect r) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += p.At(x, y) != 0;
  return n;
}

// The size comes from ra alone; rb gives only its corner, so both must have room for ra's width
// and height.
bool SameCell(const Pixels& a, Rect ra, const Pixels& b, Rect rb) {
  for (int y = 0; y < ra.h; ++y)
    for (int x = 0; x < ra.w; ++x)
      if (a.At(ra.x + x, ra.y + y) != b.At(rb.x + x, rb.y + y)) return false;
  return true;
}

// Every rectangle lies inside the picture and shows something.
void ExpectDrawn(const Pixels& p, const std::vector<Rect>& rects, const char* what) {
  // The assertions leave this function only, and the calling test goes on. An undecoded picture
  // stops here, before its pixels are touched.
  ASSERT_GT(p.w, 0) << what;
  for (const Rect& r : rects) {
    // Fatal, unlike the check for drawn pixels below: reading a cell beyond the edge would index
    // outside px. An empty cell is merely reported, so one run lists all the empty cells of a
    // sheet.
    ASSERT_LE(r.x + r.w, p.w) << what << " cell at " << r.x << "," << r.y;
    ASSERT_LE(r.y + r.h, p.h) << what << " cell at " << r.x << "," << r.y;
    EXPECT_GT(DrawnPixels(p, r), 0) << what << ": nothing drawn in " << r.w << "x" << r.h << " at (" << r.x << ", "
                                    << r.y << ")";
  }
}

// Gives one common size to a list of corners; 40 by 40 is the usual cell.
std::vector<Rect> Cells(std::initializer_list<std::pair<int, int>> xy, int w = 40, int h = 40) {
  std::vector<Rect> out;
  for (auto [x, y] : xy) out.push_back({x, y, w, h});
  return out;
}

// The 24 cells of a row laid out by facing: 8 blocks of A, B, C.
std::vector<Rect> FacingRow(int y) {
  // The block for facing a starts at x = 120 * a, with its cells at +0, +40 and +80: facing 2 has
  // 240, 280 and 320. The tests below use the same sums to pick single cells.
  std::vector<Rect> out;
  for (int x = 0; x < 960; x += 40) out.push_back({x, y, 40, 40});
  return out;
}

// One folder serves all tests of a suite, and each test runs with it as the current folder. A
// suite built on a derived class runs the set-up again and gets a folder of its own, so gDataRoot
// changes between suites. Tests that write do so in subfolders beside "data" and leave the set
// itself alone.
class DataSetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/garneo_data_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    gDataRoot = tmpl;
    std::string error;
    ASSERT_TRUE(standin::WriteStandInData(gDataRoot + "/data", &error)) << error;
    // Taken before the first test changes folder, so TearDown knows where to return.
    ASSERT_NE(getcwd(oldDir_, sizeof oldDir_), nullptr);
  }
  static void TearDownTestSuite() {
    // By now TearDown has left the folder, so it is not removed from under the running program.
    std::string cmd = "rm -rf '" + gDataRoot + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  // The game's file layer reads "data\..." from the current folder.
  void SetUp() override { ASSERT_EQ(chdir(gDataRoot.c_str()), 0); }
  void TearDown() override { ASSERT_EQ(chdir(oldDir_), 0); }

  // Static because SetUpTestSuite, which fills it, is static and has no test object.
  static char oldDir_[4096];

  // The unscrambled blob, read and unscrambled the way start-up does it.
  static std::vector<uint8_t> UnscrambledBlob() {
    // The file layer signals a failed open with 0. The name is relative, so this works only while
    // a test has the data root as its current folder.
    int h = FileRead_open("data\\extra.data", 0);
    EXPECT_NE(h, 0);
    long long size = FileRead_size("data\\extra.data");
    // The 16 spare bytes leave room to move the start up to a boundary: a buffer at an address
    // ending in 8 is used from 8 bytes further on, and the whole blob still fits.
    std::vector<uint8_t> buffer(static_cast<size_t>(size) + 16);
    // gResourceState.extraData must be 16-byte aligned.
    uintptr_t aligned = (reinterpret_cast<uintptr_t>(buffer.data()) + 15) & ~static_cast<uintptr_t>(15);
    // UnscrambleExtraData works on the game's global, so that is pointed at this buffer for the
    // call. The old pointer is put back before returning, because the buffer ends with this
    // function.
    unsigned char* saved = gResourceState.extraData;
    gResourceState.extraData = reinterpret_cast<unsigned char*>(aligned);
    EXPECT_EQ(FileRead_read(gResourceState.extraData, size, h), size);
    FileRead_close(h);
    UnscrambleExtraData(static_cast<int>(size));
    // Copied from the aligned start, so offset 0 of the result is offset 0 of the blob.
    std::vector<uint8_t> out(gResourceState.extraData, gResourceState.extraData + size);
    gResourceState.extraData = saved;
    return out;
  }
};

char DataSetTest::oldDir_[4096];

TEST_F(DataSetTest, PictureFilesHaveTheSizesTheLoadersRelyOn) {
  struct Expect {
    std::string name;
    int w, h;
    // When false, the size is a lower bound: the sheet may be larger, but not smaller than what is
    // read from it.
    bool exact;
  };
  std::vector<Expect> files = {{"img3.PNG", 1200, 1115, false}, {"standex.png", 960, 40, true},
                               {"oh_img.PNG", 1200, 80, true},  {"img_mask.png", 340, 340, true}};
  // 27 tile sets of 42 pictures make 1134 files, numbered 0 to 1133.
  for (int i = 0; i < 27 * 42; ++i) files.push_back({"img_map/img_map" + std::to_string(i) + ".PNG", 40, 40, true});
  // Five water pieces for each of the 27 sets: 135 files, 0 to 134.
  for (int i = 0; i < 27 * 5; ++i) files.push_back({"img_map/water" + std::to_string(i) + ".PNG", 40, 40, true});
  // Monster kinds count from 1, with a walk sheet (a) and an attack sheet (b) each.
  for (int k = 1; k <= 206; ++k) {
    files.push_back({"enemy_image/img_enemy_a" + std::to_string(k) + ".PNG", 1280, 40, true});
    // Kind 28's second sprite holds the wish granter's bow at y 1120.
    files.push_back({"enemy_image/img_enemy_b" + std::to_string(k) + ".PNG", 1280, k == 28 ? 1160 : 40, true});
  }
  for (const Expect& e : files) {
    Pixels p = LoadPicture(e.name);
    // Fatal, so a broken generator gives one clear failure instead of one for each of some 1700
    // files.
    ASSERT_GT(p.w, 0) << e.name << " is missing or does not decode";
    if (e.exact) {
      EXPECT_EQ(p.w, e.w) << e.name;
      EXPECT_EQ(p.h, e.h) << e.name;
    } else {
      EXPECT_GE(p.w, e.w) << e.name;
      EXPECT_GE(p.h, e.h) << e.name;
    }
  }
  // The paths the game asks for, in its own spelling, resolve through the file layer.
  for (const char* path : {"data\\img3.PNG", "data\\standex.png", "data\\oh_img.PNG", "data\\img_mask.png",
                           "data\\img_map\\img_map1133.PNG", "data\\img_map\\water134.PNG",
                           "data\\enemy_image\\img_enemy_b206.PNG"}) {
    // The numbered names are the last of their series (1133, 134, 206), so a series cut short
    // shows here too.
    int h = FileRead_open(path, 0);
    EXPECT_NE(h, 0) << path;
    if (h != 0) FileRead_close(h);
  }
}

// Checks the blob first as stored, then unscrambled: each image must start at its fixed offset,
// end within its budget and decode to at least the size that is read from it.
TEST_F(DataSetTest, BlobHoldsTenImagesAtTheirOffsetsWithinTheirBudgets) {
  std::vector<uint8_t> raw = ReadBytes("data/extra.data");
  ASSERT_EQ(raw.size() % 16, 0u);
  // The last entry ends there: 1194684 + 45777 = 1240461.
  ASSERT_GE(raw.size(), 1240461u);
  std::vector<uint8_t> blob = UnscrambledBlob();
  ASSERT_EQ(blob.size(), raw.size());
  EXPECT_NE(blob, raw) << "the stored blob must be scrambled";

  // offset, budget, slot, minimum width and height the drawing code reads.
  struct Entry {
    int offset, budget, slot, minW, minH;
  };
  // The entries lie end to end: 117931 + 31862 = 149793, where the next one starts. An image that
  // outgrew its budget would overwrite its neighbour, so a changed offset or budget moves all that
  // follow.
  const Entry entries[10] = {{117931, 31862, 8, 800, 1200},     {149793, 87802, 18, 1500, 1780},
                             {237595, 30404, 23, 400, 520},     {267999, 60095, 35, 1280, 1088},
                             {328094, 187119, 3, 1600, 1400},   {515213, 291043, 11, 1280, 2720},
                             {806256, 261761, 1, 1280, 2720},   {1068017, 92882, 34, 1620, 1320},
                             {1160899, 33785, 9, 800, 320},     {1194684, 45777, 14, 680, 680}};
  // The eight bytes that open every PNG; the first chunk follows directly.
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const Entry& e : entries) {
    SCOPED_TRACE("slot " + std::to_string(e.slot));
    ASSERT_EQ(std::memcmp(&blob[e.offset], kSignature, 8), 0);
    // Walk the chunks: the image must end (IEND) inside its budget.
    size_t pos = static_cast<size_t>(e.offset) + 8;
    bool ended = false;
    // A chunk takes at least 12 bytes: length, type and checksum, four each. Stopping short of
    // that keeps the reads below inside the entry.
    while (pos + 12 <= static_cast<size_t>(e.offset + e.budget)) {
      // The length is stored high byte first and counts the data only. A header chunk of 13 bytes
      // thus moves pos by 25: from 117939 to 117964 in the first entry.
      uint32_t len = static_cast<uint32_t>(blob[pos]) << 24 | blob[pos + 1] << 16 | blob[pos + 2] << 8 | blob[pos + 3];
      bool iend = std::memcmp(&blob[pos + 4], "IEND", 4) == 0;
      // Moved on before the IEND test, so after the loop pos is the first byte past the image and
      // can be compared with the budget.
      pos += 12 + len;
      if (iend) {
        ended = true;
        break;
      }
    }
    // Stays false when the chunks run out of the budget before IEND is found.
    EXPECT_TRUE(ended);
    EXPECT_LE(pos, static_cast<size_t>(e.offset + e.budget));
    // The decoder gets the whole budget, not the measured length, so it has to cope with whatever
    // lies between IEND and the next entry.
    Pixels p = DecodeWithKit(&blob[e.offset], static_cast<size_t>(e.budget));
    ASSERT_GT(p.w, 0);
    EXPECT_GE(p.w, e.minW);
    EXPECT_GE(p.h, e.minH);
  }
}

// The cells each sheet must hold, from the rectangles the drawing code reads.
class BlobSheetsTest : public DataSetTest {
 protected:
  // Unscrambling and decoding are slow, so the first call does it for all the images and later
  // tests of the program reuse them. That call must come from a running test, as the blob is read
  // relative to the current folder. A slot that is not in the table comes back empty and fails
  // ExpectDrawn's width check.
  static Pixels Slot(int slot) {
    static std::map<int, Pixels> cache;
    if (cache.empty()) {
      std::vector<uint8_t> blob = UnscrambledBlob();
      for (const standin::BlobImage& b : standin::kBlobImages)
        cache[b.slot] = DecodeWithKit(&blob[b.offset], static_cast<size_t>(b.budget));
    }
    return cache[slot];
  }
};

TEST_F(BlobSheetsTest, ItemIconCellsAreDrawn) {
  // Each corner is an icon cell of 40 by 40; the sheet may have undrawn cells elsewhere without
  // failing.
  ExpectDrawn(Slot(9),
              Cells({{0, 0},     {40, 0},    {120, 0},   {240, 0},   {280, 0},   {0, 40},    {440, 80},  {0, 200},
                     {40, 200},  {160, 200}, {80, 200},  {120, 200}, {200, 240}, {240, 240}, {400, 200}, {400, 40},
                     {440, 40},  {480, 40},  {0, 240},   {120, 120}, {240, 160}, {280, 160}, {320, 160}, {360, 240},
                     {80, 240},  {480, 80},  {120, 40},  {80, 40},   {320, 200}, {0, 80},    {360, 160}, {40, 40},
                     {200, 40},  {80, 120},  {160, 120}, {320, 120}, {120, 80},  {160, 80},  {240, 80},  {320, 40},
                     {200, 160}, {0, 120},   {160, 40},  {360, 80},  {280, 120}, {40, 120},  {360, 120}, {400, 120},
                     {440, 120}, {400, 80},  {400, 160}, {760, 280}, {520, 280}, {600, 280}, {640, 280}, {560, 280},
                     {120, 280}, {200, 280}, {160, 280}, {80, 280},  {0, 280},   {520, 160}, {40, 280},  {240, 280},
                     {440, 280}, {480, 280}, {280, 280}, {320, 280}, {400, 280}, {680, 280}, {720, 280}, {360, 280}}),
              "item icons");
  // These two stand apart from the numbered runs that follow.
  std::vector<Rect> books = {{120, 480, 40, 40}, {320, 480, 40, 40}};
  // The top row: 890 is at x 0 and 899 at x 360.
  for (int k = 890; k <= 899; ++k) books.push_back({40 * (k - 890), 0, 40, 40});
  // Ten to a row from the second row on: 901 is at (0, 40) and 1004 at (120, 440). 900 belongs to
  // neither run.
  for (int k = 901; k <= 1004; ++k) books.push_back({40 * ((k - 901) % 10), 40 * ((k - 901) / 10 + 1), 40, 40});
  ExpectDrawn(Slot(23), books, "second icon sheet");
  // Icons of different item classes look different.
  Pixels icons = Slot(9);
  // Cells that are merely drawn could all hold the same picture, so a few pairs are compared as
  // well.
  EXPECT_FALSE(SameCell(icons, {0, 0, 40, 40}, icons, {40, 0, 40, 40}));
  EXPECT_FALSE(SameCell(icons, {40, 0, 40, 40}, icons, {0, 40, 40, 40}));
  EXPECT_FALSE(SameCell(icons, {360, 280, 40, 40}, icons, {0, 280, 40, 40}));
}

TEST_F(BlobSheetsTest, TrapAndEffectCellsAreDrawn) {
  std::vector<Rect> traps =
      Cells({{0, 0},     {0, 40},    {0, 80},    {0, 120},   {0, 160},   {0, 200},   {160, 40},  {120, 120},
             {0, 240},   {0, 280},   {0, 320},   {0, 360},   {40, 240},  {40, 280},  {120, 280}, {40, 320},
             {80, 280},  {80, 360},  {440, 440}, {160, 400}, {40, 120},  {80, 120},  {120, 40},  {80, 440},
             {400, 440}, {400, 360}, {440, 360}, {440, 400}, {240, 400}, {560, 400}, {360, 640}, {520, 80},
             {440, 80},  {440, 120}, {480, 400}, {400, 320}, {480, 200}, {480, 240}, {520, 200}, {520, 240},
             {560, 200}, {560, 240}, {360, 40},  {600, 0},   {640, 0},   {320, 440}, {240, 440}, {200, 440},
             {160, 440}, {120, 440}, {0, 440},   {40, 440},  {240, 160}, {160, 80},  {360, 0},   {80, 40},
             {0, 400},   {40, 400},  {80, 400},  {120, 400}, {160, 0},   {440, 200}});
  // One picture of double size, which Cells with its single size per call cannot list with the
  // others.
  traps.push_back({240, 80, 80, 80});
  // Three pictures 80 wide side by side, covering x 40 to 279 without a gap.
  for (int x : {40, 120, 200}) traps.push_back({x, 200, 80, 40});
  ExpectDrawn(Slot(14), traps, "map objects and traps");

  std::vector<Rect> fx;
  // Five rows of eight frames. The rows are 64 high and follow one another from y 704 to 1023.
  for (int f = 0; f < 8; ++f)
    for (int y : {832, 896, 960, 704, 768}) fx.push_back({64 * f, y, 64, 64});
  // Eight more frames in the row at 704, from x 512 (f = 1) to 960 (f = 8), just right of the
  // eight above.
  for (int f = 1; f <= 8; ++f) fx.push_back({64 * (f + 7), 704, 64, 64});
  // The row at 768 goes on in the same way, with five cells from x 512 to 768.
  for (int k = 0; k < 5; ++k) fx.push_back({512 + 64 * k, 768, 64, 64});
  for (int k = 0; k < 4; ++k) fx.push_back({64 * k, 1024, 64, 64});
  ExpectDrawn(Slot(35), fx, "64 by 64 effects");
  // Bursts differ by damage size.
  Pixels e = Slot(35);
  // Comparing the number of drawn pixels asks for a different extent, not just another colour or a
  // shifted picture.
  EXPECT_NE(DrawnPixels(e, {0, 832, 64, 64}), DrawnPixels(e, {0, 960, 64, 64}));
}

TEST_F(BlobSheetsTest, SystemSheetHasItsVisibleBlackAndBanner) {
  // The black area is held to the exact value 0x010101, because pure 0 would vanish wherever the
  // key colour is left out.
  Pixels s = Slot(8);
  // The black area must draw with or without the key: visible black everywhere.
  for (int y = 350; y < 690; ++y)
    for (int x = 400; x < 740; ++x) ASSERT_EQ(s.At(x, y), 0x010101u) << x << "," << y;
  ExpectDrawn(s, {{40, 0, 230, 40}, {70, 50, 25, 20}, {40, 50, 10, 10}, {40, 80, 10, 10}}, "system sheet");
  // The summoning pulse and the hub column are whole pictures (drawn opaque).
  EXPECT_EQ(DrawnPixels(s, {0, 800, 340, 340}), 340 * 340);
  // All 8000 pixels must be drawn; one pixel of pure black in the picture would fail this.
  EXPECT_EQ(DrawnPixels(s, {760, 1000, 40, 200}), 40 * 200);
}

TEST_F(BlobSheetsTest, CharacterSheetHoldsTheHeroPosesAndMarks) {
  Pixels c = Slot(3);
  // Rows laid out by facing come first, then single cells, then the pictures of other sizes; all
  // go to one ExpectDrawn call, so one run names each gap.
  std::vector<Rect> cells = FacingRow(0);
  for (int y : {40, 1200, 1320, 1360}) {
    std::vector<Rect> row = FacingRow(y);
    cells.insert(cells.end(), row.begin(), row.end());
  }
  // Eight more cells to the right of the first row's 24, from x 960 to 1240.
  for (int r = 0; r < 8; ++r) cells.push_back({960 + 40 * r, 0, 40, 40});
  std::vector<Rect> poses = Cells(
      {{1280, 0},    {40, 0},      {240, 0},     {1240, 40},   {1160, 40},   {1200, 40},   {960, 40},    {1000, 40},
       {1040, 40},   {1080, 40},   {0, 80},      {40, 80},     {80, 80},     {120, 80},    {160, 80},    {200, 80},
       {240, 80},    {280, 80},    {320, 80},    {360, 80},    {400, 80},    {440, 80},    {520, 80},    {560, 80},
       {640, 80},    {680, 80},    {720, 80},    {760, 80},    {800, 80},    {880, 80},    {1160, 80},   {1200, 80},
       {1240, 80},   {40, 120},    {120, 120},   {720, 120},   {1080, 120},  {1120, 120},  {1160, 160},  {1200, 160},
       {1240, 160},  {1280, 160},  {560, 200},   {600, 200},   {640, 200},   {1160, 200},  {1200, 200},  {1240, 200},
       {1240, 240},  {1280, 240},  {1320, 240},  {480, 240},   {520, 240},   {560, 240},   {0, 240},     {160, 240},
       {320, 240},   {360, 240},   {400, 240},   {440, 240},   {280, 280},   {320, 280},   {360, 280},   {400, 280},
       {440, 280},   {480, 280},   {520, 280},   {560, 280},   {600, 280},   {640, 280},   {680, 280},   {720, 280},
       {0, 320},     {40, 320},    {80, 320},    {120, 320},   {160, 320},   {200, 320},   {240, 320},   {280, 320},
       {320, 320},   {360, 320},   {400, 320},   {440, 320},   {480, 320},   {520, 320},   {560, 320},   {600, 320},
       {640, 320},   {680, 320},   {840, 320},   {880, 320},   {920, 320},   {960, 320},   {40, 360},    {880, 360},
       {920, 360},   {960, 360},   {1000, 360},  {1040, 360},  {1080, 360},  {1120, 360},  {1160, 360},  {520, 400},
       {560, 400},   {600, 400},   {1000, 400},  {1040, 400},  {1080, 400},  {1120, 400},  {880, 480},   {920, 480},
       {960, 480},   {880, 520},   {920, 520},   {960, 520},   {760, 680},   {800, 680},   {840, 680},   {0, 880},
       {40, 880},    {240, 880},   {280, 880},   {0, 920},     {120, 920},   {0, 960},     {600, 960},   {480, 1040},
       {600, 1040},  {0, 1080},    {200, 1080},  {280, 1080},  {440, 1080},  {480, 1080},  {480, 1160},  {600, 1160},
       {960, 1200},  {1000, 1200}, {1080, 1200}, {1120, 1200}, {1160, 1200}, {1200, 1200}, {1240, 1200}, {1160, 1240},
       {1200, 1240}, {1280, 1240}, {1320, 1240}, {1400, 1240}, {1280, 1280}, {1040, 1280}, {1320, 1280}, {1400, 1280},
       {1000, 440},  {720, 520}});
  // All of these are 40 by 40; the taller pictures are added one by one below.
  cells.insert(cells.end(), poses.begin(), poses.end());
  // Shadows and ripples are 40 by 45.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{1560, 0}, {1440, 0}, {1520, 0}, {1320, 0}, {1360, 0},
                                                      {1280, 80}, {1320, 80}, {1360, 80}, {1400, 80}, {1440, 80},
                                                      {1480, 80}, {1520, 80}})
    cells.push_back({x, y, 40, 45});
  cells.push_back({1400, 0, 40, 40});
  cells.push_back({480, 400, 40, 80});  // the seated picture
  cells.push_back({800, 200, 40, 80});  // the tower
  ExpectDrawn(c, cells, "character sheet");
  // The title menu's background is a whole picture.
  EXPECT_EQ(DrawnPixels(c, {0, 400, 340, 340}), 340 * 340);
  // The hero's facing shows: the eight standing cells differ from each other,
  // and the three walk cells of a facing differ too.
  for (int a = 0; a < 8; ++a) {
    // Starting at a + 1 compares each pair once: 28 pairs for the eight facings.
    for (int b = a + 1; b < 8; ++b)
      EXPECT_FALSE(SameCell(c, {120 * a, 0, 40, 40}, c, {120 * b, 0, 40, 40})) << "blocks " << a << " " << b;
    // The first walk cell is compared with the second, and the second with the third on the next
    // line, so each step of the walk changes the picture.
    EXPECT_FALSE(SameCell(c, {120 * a, 0, 40, 40}, c, {120 * a + 40, 0, 40, 40}));
    EXPECT_FALSE(SameCell(c, {120 * a + 40, 0, 40, 40}, c, {120 * a + 80, 0, 40, 40}));
    // The row at y 40 has the same facing order as the row at 0, so equal x means equal facing.
    EXPECT_FALSE(SameCell(c, {120 * a, 0, 40, 40}, c, {120 * a, 40, 40, 40})) << "swing looks like standing";
  }
}

TEST_F(BlobSheetsTest, FigureSheetsHoldEveryDiscRowAndPiece) {
  // Rows of the DISC kinds' figures and the other pictures of the figure sheets.
  const int rows[] = {200,  160,  120,  80,   240,  360,  320,  280,  440,  480,  400,  520,  560,  600,  640,
                      680,  720,  880,  920,  1000, 1040, 1080, 1280, 1320, 2240, 2280, 2680, 2360, 2440, 2400,
                      2640, 2560, 2600, 1360, 2200, 1440, 2000, 1200, 1240, 1920, 1400, 2160, 1520, 1880, 2040,
                      1960, 1560, 2120, 1640, 1680, 1720, 760,  2480, 1840, 1600, 1480, 800};
  // Both sheets share one layout and are held to the same rectangles. The trace says which of the
  // two a failure belongs to.
  for (int slot : {11, 1}) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    Pixels f = Slot(slot);
    std::vector<Rect> cells;
    for (int y : rows) {
      // Each y stands for a full row of 24 cells, so one entry in the list above demands three
      // pictures for each of the eight facings.
      std::vector<Rect> row = FacingRow(y);
      cells.insert(cells.end(), row.begin(), row.end());
    }
    // Sixteen pictures, 80 by 80, across the full 1280 of the sheet's minimum width.
    for (int x = 0; x < 1280; x += 80) {
      cells.push_back({x, 0, 80, 80});     // the rush
      cells.push_back({x, 1760, 80, 80});  // the rush of kind 398
    }
    // Pieces of several shapes: 40 by 80 upright, 80 by 40 lying, and 40 by 40.
    for (auto r : std::vector<Rect>{{0, 1120, 40, 80},   {40, 1120, 40, 80},  {80, 1120, 40, 80},  {240, 1120, 80, 40},
                                    {240, 1160, 80, 40}, {320, 1120, 40, 40}, {120, 1120, 40, 80}, {160, 1120, 40, 80},
                                    {200, 1120, 40, 80}, {320, 1160, 40, 40}, {360, 1160, 40, 40}, {360, 1120, 80, 40},
                                    {520, 1120, 40, 80}, {480, 1120, 40, 80}, {440, 1120, 40, 80}, {560, 1120, 40, 80},
                                    {600, 1120, 40, 80}, {640, 1120, 40, 80}})
      cells.push_back(r);  // the lance of kind 122
    // The narrow pieces are a third of a cell: 1000, 1013 and 1026 lie side by side inside one
    // cell, with a pixel to spare.
    for (auto r : std::vector<Rect>{{1000, 400, 13, 40}, {1013, 400, 13, 40}, {1026, 400, 13, 40}, {1080, 400, 13, 40},
                                    {1106, 400, 13, 40}, {1040, 400, 40, 13}, {1040, 426, 40, 13}, {1120, 413, 40, 13},
                                    {1160, 400, 40, 40}, {1240, 440, 40, 40}, {1040, 360, 40, 40}, {1240, 360, 40, 40}})
      cells.push_back(r);  // the weapon's reach
    // Single cells scattered between the rows, many of them right of x 960, where the facing rows
    // end.
    std::vector<Rect> pics = Cells(
        {{1040, 120}, {1000, 2360}, {1040, 280}, {1080, 280}, {1120, 280}, {1200, 280}, {1160, 280}, {1240, 280},
         {1200, 320}, {1240, 320},  {1200, 240}, {1120, 200}, {1040, 80},  {1000, 1360}, {1240, 120}, {1160, 120},
         {1040, 320}, {1040, 160},  {1120, 160}, {1160, 160}, {1040, 200}, {1200, 200}, {1120, 80},  {480, 1960},
         {1120, 120}, {1160, 240},  {1080, 160}, {1080, 200}, {1080, 240}, {1200, 120}, {1120, 240}, {1080, 120},
         {1040, 240}, {560, 720},   {40, 1280},  {480, 2000}, {0, 1920},   {0, 1880},   {1120, 1360}, {1080, 320},
         {1120, 320}, {1160, 320}});
    cells.insert(cells.end(), pics.begin(), pics.end());
    ExpectDrawn(f, cells, "figure sheet");
  }
  // A DISC with a star looks different from one without.
  Pixels plain = Slot(11), star = Slot(1);
  EXPECT_FALSE(SameCell(plain, {0, 200, 40, 40}, star, {0, 200, 40, 40}));
}

TEST_F(BlobSheetsTest, BannerSheetHoldsBannersDigitsShotsAndWeapons) {
  Pixels b = Slot(34);
  std::vector<Rect> cells;
  // 21 banners, each as wide as the 340-pixel view.
  for (int y = 400; y <= 1200; y += 40) cells.push_back({640, y, 340, 40});
  for (int y : {840, 920, 960}) cells.push_back({980, y, 340, 40});
  // The digits are half a cell wide, so digit d is at x = 640 + 20 * d: 7 is at 780.
  for (int d = 0; d < 10; ++d) cells.push_back({640 + 20 * d, 80, 20, 40});
  cells.push_back({880, 80, 80, 40});
  cells.push_back({880, 120, 40, 40});
  // These rows have eight cells starting at x 0; the next loop takes the block that starts at x
  // 320.
  for (int y : {0, 360, 400, 520, 560, 640, 720, 760, 1200, 1240})
    for (int r = 0; r < 8; ++r) cells.push_back({40 * r, y, 40, 40});
  for (int y : {40, 80, 120, 160, 200, 240, 280, 320, 360, 400, 480, 520, 680, 760, 920, 960, 1000, 1040, 1160, 1200,
                1280})
    for (int f = 0; f < 8; ++f) cells.push_back({320 + 40 * f, y, 40, 40});
  // The row at 1280 has a second run of eight, from x 680 to 960.
  for (int f = 0; f < 8; ++f) cells.push_back({680 + 40 * f, 1280, 40, 40});
  std::vector<Rect> more = Cells({{640, 40},   {640, 200},  {640, 0},     {480, 560},   {160, 520},  {680, 40},
                                  {720, 40},   {760, 40},   {0, 1200},    {320, 1120},  {1480, 1240}, {1480, 1200},
                                  {1480, 1280}, {680, 0},   {320, 640},   {1160, 480},  {1240, 520}, {1040, 440},
                                  {1120, 520}, {1160, 600}, {1240, 640},  {1040, 560},  {1120, 640}});
  cells.insert(cells.end(), more.begin(), more.end());
  // Thin pieces, 13 by 40 or 40 by 13, listed singly because they do not fill their cells.
  for (auto r : std::vector<Rect>{{1000, 480, 13, 40}, {1026, 480, 13, 40}, {1080, 480, 13, 40}, {1040, 480, 40, 13},
                                  {1120, 506, 40, 13}, {1000, 600, 13, 40}, {1106, 600, 13, 40}, {1040, 626, 40, 13},
                                  {1120, 600, 40, 13}})
    cells.push_back(r);
  ExpectDrawn(b, cells, "banner sheet");
  // A hundreds digit of 0 is drawn as a blank cell.
  EXPECT_EQ(DrawnPixels(b, {1600, 80, 20, 40}), 0);
  // 45 pairs, each compared once: two equal digits would make a number unreadable though every
  // cell is drawn.
  for (int d = 0; d < 10; ++d)
    for (int e = d + 1; e < 10; ++e) EXPECT_FALSE(SameCell(b, {640 + 20 * d, 80, 20, 40}, b, {640 + 20 * e, 80, 20, 40}));
}

TEST_F(BlobSheetsTest, FixedMapSheetHoldsTheHubPicturesAndObjects) {
  Pixels m = Slot(18);
  // Hub cell (x, y) of the hotel lies at (40(x - 1), 40(y - 1)); the hero starts on (15, 8).
  auto hotel = [](int x, int y) { return Rect{40 * (x - 1), 40 * (y - 1), 40, 40}; };
  // The bar's picture is shifted against the hotel's: cell (25, 18) lies at (40 * 24 - 590, 40 *
  // 17 + 590), which is (370, 1270).
  auto bar = [](int x, int y) { return Rect{40 * (x - 1) - 590, 40 * (y - 1) + 590, 40, 40}; };
  // Another origin again: cell (18, 13) lies at (960, 720).
  auto eventFloor = [](int x, int y) { return Rect{40 * (x + 6), 40 * (y + 5), 40, 40}; };
  for (Rect r : {hotel(15, 8), hotel(11, 8), hotel(17, 9), hotel(15, 21), hotel(14, 22), bar(25, 18), bar(32, 20),
                 eventFloor(18, 13), eventFloor(23, 16)})
    EXPECT_EQ(DrawnPixels(m, r), 1600) << "floor picture at " << r.x << "," << r.y << " must be whole";
  // Objects drawn over the floor, so they only have to show something; the floor cells above had
  // to be whole.
  std::vector<Rect> objects = Cells({{1400, 680}, {1440, 1120}, {0, 240}, {0, 280}, {0, 320}, {0, 0}, {0, 40}, {0, 80},
                                     {1120, 1520}});
  // The steps are split over two columns: 1 to 11 run down x 1440 from y 680 to 1080, and 12 to 15
  // run down x 1400 from y 720 to 840.
  for (int n = 1; n <= 11; ++n) objects.push_back({1440, 680 + 40 * (n - 1), 40, 40});
  for (int n = 12; n <= 15; ++n) objects.push_back({1400, 720 + 40 * (n - 12), 40, 40});
  for (Rect r : std::vector<Rect>{{1400, 1000, 40, 80}, {1360, 1000, 40, 80}, {80, 1080, 120, 120},
                                  {1360, 1120, 80, 80}, {80, 360, 120, 360}, {960, 1040, 360, 160}})
    objects.push_back(r);
  ExpectDrawn(m, objects, "fixed-map sheet");
  // The terminal (off and its fifteen steps) and the swirl stand in the
  // hub's top wall row, which lies under the status line while the hero is
  // on row 9: they leave the rows of its text clear.
  std::vector<Rect> topRow = Cells({{1400, 680}, {0, 0}, {0, 40}, {0, 80}});
  for (int n = 1; n <= 11; ++n) topRow.push_back({1440, 680 + 40 * (n - 1), 40, 40});
  for (int n = 12; n <= 15; ++n) topRow.push_back({1400, 720 + 40 * (n - 12), 40, 40});
  // The cells were found drawn by the check above, so an empty top strip means that each picture
  // sits in the lower part of its cell.
  for (Rect r : topRow) {
    EXPECT_EQ(DrawnPixels(m, {r.x, r.y, 40, standin::kBelowStatusText}), 0) << "object at " << r.x << "," << r.y;
  }
}

// The puzzle page writes "問題を選びな！" in near-black at (175, 62) straight
// on the menu background (slot 3, from (0, 400)): the picture is light
// behind the whole caption.
TEST_F(BlobSheetsTest, MenuBackgroundIsLightBehindThePuzzleCaption) {
  // Page positions become sheet positions by adding 400 to y, since the background starts at (0,
  // 400).
  Pixels c = Slot(3);
  for (int y = 60; y < 78; ++y) {
    for (int x = 173; x < 255; ++x) {
      const uint32_t px = c.At(x, 400 + y);
      // The weights add up to 256, so the shift brings the sum back to 0 to 255, with green
      // counting most. The colour (200, 180, 150) gives 46780 >> 8 = 182, which passes; a pixel
      // below 170 is too dark behind dark text.
      const int luma = (77 * (px >> 16 & 255) + 151 * (px >> 8 & 255) + 28 * (px & 255)) >> 8;
      ASSERT_GE(luma, 170) << x << "," << y;
    }
  }
}

TEST_F(DataSetTest, MainSheetAndSmallFilesHoldTheirPictures) {
  Pixels t = LoadPicture("img3.PNG");
  // Pictures of mixed sizes that only have to show something; the full 340 by 340 ones further
  // down must have no hole.
  std::vector<Rect> cells = {{40, 0, 40, 80},   {120, 0, 40, 80},   {0, 0, 40, 80},       {80, 0, 40, 80},
                             {0, 80, 160, 40},  {0, 360, 160, 180}, {160, 360, 160, 180}, {0, 1090, 140, 25},
                             {1080, 600, 90, 83}, {1080, 480, 90, 83}, {1080, 360, 90, 83}};
  // Ten pictures, 40 by 80, from x 800 to 1160.
  for (int k = 0; k < 10; ++k) cells.push_back({800 + 40 * k, 760, 40, 80});
  ExpectDrawn(t, cells, "main sheet");
  // As large as the view, so a single undrawn pixel would show as a hole. The same holds for the
  // four pictures that follow.
  EXPECT_EQ(DrawnPixels(t, {720, 350, 340, 340}), 340 * 340) << "title picture";
  EXPECT_EQ(DrawnPixels(t, {360, 0, 340, 340}), 340 * 340) << "fade background";
  EXPECT_EQ(DrawnPixels(t, {360, 720, 340, 340}), 340 * 340) << "records background of a run ended alive";
  EXPECT_EQ(DrawnPixels(t, {720, 0, 340, 340}), 340 * 340) << "records background of a dungeon cleared";
  EXPECT_EQ(DrawnPixels(t, {kSalonPictureX, kSalonPictureY, 340, 340}), 340 * 340) << "the salon's room";
  // The segments are only 2 by 6 pixels, hence 12 for a whole one.
  EXPECT_EQ(DrawnPixels(t, {640, 640, 2, 6}), 12) << "full loading segment";
  EXPECT_EQ(DrawnPixels(t, {643, 640, 2, 6}), 12) << "empty loading segment";
  // Both segments are fully drawn, so only their colour can tell loaded from still to load.
  EXPECT_NE(t.At(640, 640), t.At(643, 640));

  ExpectDrawn(LoadPicture("standex.png"), FacingRow(0), "standex");
  std::vector<Rect> big;
  // Fifteen pictures of 80 by 80 fill the 1200 pixels of the sheet.
  for (int x = 0; x < 1200; x += 80) big.push_back({x, 0, 80, 80});
  ExpectDrawn(LoadPicture("oh_img.PNG"), big, "oh_img");

  // The corridor mask: lit round the hero's cell, dark at the corners.
  Pixels mask = LoadPicture("img_mask.png");
  // In the mask a pixel other than 0 means lit. The centre of the light and a point 30 pixels
  // above it are tried.
  EXPECT_NE(mask.At(180, 180), 0u);
  EXPECT_NE(mask.At(180, 150), 0u);
  // The last point is straight above the centre at a distance of 140, so the light must end inside
  // the picture and not just miss the corners.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {339, 0}, {0, 339}, {339, 339}, {180, 40}})
    EXPECT_EQ(mask.At(x, y), 0u);
}

TEST_F(DataSetTest, MonsterSheetsShowEveryFacingAndEveryKindDiffers) {
  // One more than the 206 kinds, so a kind is its own index and entry 0 stays unused. The walk
  // sheets are kept for the comparison of kinds at the end.
  std::vector<Pixels> walk(207);
  for (int kind = 1; kind <= 206; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    walk[kind] = LoadPicture("enemy_image/img_enemy_a" + std::to_string(kind) + ".PNG");
    Pixels attack = LoadPicture("enemy_image/img_enemy_b" + std::to_string(kind) + ".PNG");
    // Both sheets open with the same 24 cells, three for each facing.
    std::vector<Rect> wc = FacingRow(0), ac = FacingRow(0);
    for (int r = 0; r < 8; ++r) wc.push_back({960 + 40 * r, 0, 40, 40});
    // The same x positions as on the walk sheet, 960 to 1240, counted from 1 here.
    for (int a = 1; a <= 8; ++a) ac.push_back({920 + 40 * a, 0, 40, 40});
    ExpectDrawn(walk[kind], wc, "walk sheet");
    ExpectDrawn(attack, ac, "attack sheet");
    const Pixels& w = walk[kind];
    for (int a = 0; a < 8; ++a) {
      for (int b = a + 1; b < 8; ++b) EXPECT_FALSE(SameCell(w, {120 * a, 0, 40, 40}, w, {120 * b, 0, 40, 40}));
      // The hurt cell for facing a is at 960 + 40 * a, one per facing, and is held against the
      // first walk cell of that facing.
      EXPECT_FALSE(SameCell(w, {120 * a, 0, 40, 40}, w, {960 + 40 * a, 0, 40, 40})) << "hurt looks unhurt";
      // The strike is the third cell of the facing's block on the attack sheet.
      EXPECT_FALSE(SameCell(w, {120 * a, 0, 40, 40}, attack, {120 * a + 80, 0, 40, 40})) << "strike looks like walking";
    }
  }
  // 21115 pairs, judged by the first cell alone. Two kinds that differed only in later cells would
  // still fail, because they could not be told apart when standing in that facing.
  for (int a = 1; a <= 206; ++a)
    for (int b = a + 1; b <= 206; ++b)
      EXPECT_FALSE(SameCell(walk[a], {0, 0, 40, 40}, walk[b], {0, 0, 40, 40})) << "kinds " << a << " and " << b;
}

TEST_F(DataSetTest, TilesTellFloorCorridorWallAndWaterApart) {
  // The average colour in whole numbers per channel. It divides by the number of pixels, so the
  // picture must have decoded.
  auto mean = [](const Pixels& p) {
    long r = 0, g = 0, b = 0;
    for (uint32_t c : p.px) {
      r += c >> 16;
      g += (c >> 8) & 0xFF;
      b += c & 0xFF;
    }
    long n = static_cast<long>(p.px.size());
    return std::vector<long>{r / n, g / n, b / n};
  };
  // The sum of the three channel differences, from 0 to 765. (100, 90, 80) and (90, 80, 70) are 30
  // apart, which is not enough for the weakest check below, as that asks for more than 30.
  auto distance = [](const std::vector<long>& a, const std::vector<long>& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
  };
  for (int set = 0; set < 27; ++set) {
    SCOPED_TRACE("tile set " + std::to_string(set));
    // Set 26, tile 41 is file 42 * 26 + 41 = 1133, the last one. Each call reads the file again.
    auto tile = [set](int i) { return LoadPicture("img_map/img_map" + std::to_string(42 * set + i) + ".PNG"); };
    // Floors, corridors, wall bases and open water cover their cell (no key
    // colour shows the layer below).
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 38, 39, 40}) EXPECT_EQ(DrawnPixels(tile(i), {0, 0, 40, 40}), 1600) << i;
    // Overlays show something and leave the rest of the cell to the base.
    for (int i : {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36}) {
      // 0 would be an empty overlay, and 1600 one that hides the base picture under it.
      int n = DrawnPixels(tile(i), {0, 0, 40, 40});
      EXPECT_GT(n, 0) << i;
      EXPECT_LT(n, 1600) << i;
    }
    // More than a quarter of the cell, so that stairs stand out on the floor.
    EXPECT_GT(DrawnPixels(tile(30), {0, 0, 40, 40}), 400) << "stairs";
    EXPECT_GT(DrawnPixels(tile(41), {0, 0, 40, 40}), 400) << "second stairs";
    EXPECT_FALSE(SameCell(tile(30), {0, 0, 40, 40}, tile(41), {0, 0, 40, 40}));
    // One tile stands for each kind of ground: 0, 3, 6 and 38.
    std::vector<long> floor = mean(tile(0)), corridor = mean(tile(3)), wall = mean(tile(6)), water = mean(tile(38));
    // Compared by average colour and not by SameCell, since two tiles with slightly different
    // grain would pass that and still look alike to the player.
    EXPECT_GT(distance(floor, corridor), 30);
    EXPECT_GT(distance(floor, wall), 60);
    EXPECT_GT(distance(corridor, wall), 30);
    EXPECT_GT(distance(water, floor), 60);
    // The animated pictures change from frame to frame.
    EXPECT_FALSE(SameCell(tile(38), {0, 0, 40, 40}, tile(39), {0, 0, 40, 40}));
    // Two neighbouring frames of the torch; equal ones would make it stand still.
    EXPECT_FALSE(SameCell(tile(31), {0, 0, 40, 40}, tile(32), {0, 0, 40, 40}));
    // The torches burn low on the wall face: above the row where the status
    // line's text ends (a wall on the view's top row) they are the plain face.
    for (int i : {31, 32, 33, 34})
      EXPECT_TRUE(SameCell(tile(i), {0, 0, 40, standin::kBelowStatusText}, tile(9), {0, 0, 40, standin::kBelowStatusText}))
          << i;
    // The banks: image 35 keeps its middle open, image 36 too.
    EXPECT_EQ(tile(35).At(20, 20), 0u);
    // A drawn pixel near the top edge: picture 35 has its bank there, and 36 has its bank at the
    // left edge.
    EXPECT_NE(tile(35).At(20, 1), 0u);
    EXPECT_EQ(tile(36).At(20, 20), 0u);
    EXPECT_NE(tile(36).At(1, 20), 0u);
  }
  // Water pieces: banks on every closed side, open water shows on the open one.
  struct Piece {
    int piece;
    bool up, down, left, right;  // banked sides
  };
  // Piece 0 is closed all round; 1 to 4 leave one side open each, in the order down, left, up,
  // right.
  const Piece pieces[5] = {{0, true, true, true, true},
                           {1, true, false, true, true},
                           {2, true, true, false, true},
                           {3, false, true, true, true},
                           {4, true, true, true, false}};
  for (int w = 0; w < 27; ++w)
    for (const Piece& p : pieces) {
      // The file number is 5 * set + piece: piece 2 of set 3 is water17.
      Pixels px = LoadPicture("img_map/water" + std::to_string(5 * w + p.piece) + ".PNG");
      SCOPED_TRACE("water piece " + std::to_string(5 * w + p.piece));
      // The middle is undrawn in all five pieces, so the water below shows through.
      EXPECT_EQ(px.At(20, 20), 0u);
      // Each side is tested at the middle of its edge, one pixel in (1 or 38 of 0 to 39).
      // Comparing with the flag works both ways: a bank on the open side fails just as one lacking
      // on a closed side does.
      EXPECT_EQ(px.At(20, 1) != 0, p.up);
      EXPECT_EQ(px.At(20, 38) != 0, p.down);
      EXPECT_EQ(px.At(1, 20) != 0, p.left);
      EXPECT_EQ(px.At(38, 20) != 0, p.right);
    }
}

// ---- Sounds and music -----------------------------------------------------------

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  // Low byte first, as in wave files: 24 00 00 00 (hex) is 36. The top byte is widened before the
  // shift, because as an int a value of 0x80 or more would not fit. at + 3 must lie inside the
  // vector.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
// High byte first, as in MIDI files: 00 00 00 06 is 6. The same care is taken with the top byte.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

TEST_F(DataSetTest, EverySoundIdHasAShortPcmWave) {
  // Holds whole files, so two ids with the same bytes shrink the set and show in the count at the
  // end.
  std::set<std::vector<uint8_t>> distinct;
  for (int id = 100; id <= 239; ++id) {
    SCOPED_TRACE("sound " + std::to_string(id));
    std::vector<uint8_t> w = ReadBytes("data/" + std::to_string(id) + ".wav");
    // The length of a plain wave header: 12 bytes of RIFF, 24 of format and 8 of data header. It
    // also keeps the fixed indices below in range.
    ASSERT_GE(w.size(), 44u);
    EXPECT_EQ(std::memcmp(&w[0], "RIFF", 4), 0);
    // The RIFF size leaves out its own tag and the size field, 8 bytes together.
    EXPECT_EQ(Le32(w, 4), w.size() - 8);
    EXPECT_EQ(std::memcmp(&w[8], "WAVEfmt ", 8), 0);
    EXPECT_EQ(w[20] | w[21] << 8, 1) << "PCM";
    int channels = w[22] | w[23] << 8, bits = w[34] | w[35] << 8;
    uint32_t rate = Le32(w, 24);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(std::memcmp(&w[36], "data", 4), 0);
    uint32_t bytes = Le32(w, 40);
    // The samples must run from byte 44 to the end of the file, with no other chunk before or
    // after them.
    EXPECT_EQ(bytes, w.size() - 44);
    // Two bytes a sample: 22050 bytes of mono at 22050 Hz last half a second. The bits were
    // checked with EXPECT only, so this figure assumes 16.
    double seconds = static_cast<double>(bytes) / (rate * channels * 2);
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 1.0);
    int peak = 0;
    // Takes the samples of all channels in turn. The cast to int16_t brings back the sign: the
    // bytes 00 80 are -32768, not 32768.
    for (size_t i = 44; i + 1 < w.size(); i += 2) peak = std::max(peak, std::abs(static_cast<int16_t>(w[i] | w[i + 1] << 8)));
    EXPECT_GT(peak, 3000) << "audible";
    distinct.insert(w);
  }
  EXPECT_EQ(distinct.size(), 140u) << "every id sounds different";
}

TEST_F(DataSetTest, EveryTrackStemHasAValidMidiFile) {
  // The stems the music code asks for ("data\%s.mid"), and the title's "102".
  std::set<std::string> stems = {"0", "0_2", "099", "990", "112", "100", "115", "995", "105", "315", "203", "313",
                                 "102", "414", "415"};
  // Both ends are included. A stem named twice, such as "112" or "100", does no harm in a set.
  auto add = [&](int a, int b) {
    for (int i = a; i <= b; ++i) stems.insert(std::to_string(i));
  };
  for (int id : {100, 101, 103, 104, 106, 107, 111, 112, 121, 138, 139, 142, 204, 205, 208, 308, 309, 318, 319, 321,
                 395, 396, 417, 978, 980, 981})
    add(id, id);
  add(115, 119);
  add(125, 136);
  add(200, 202);
  add(300, 305);
  add(311, 316);
  add(400, 403);
  add(405, 413);
  add(973, 976);
  add(985, 994);
  add(996, 999);
  // These ids have a second tune as well, stored under the same number with "_2".
  for (int id : {105, 108, 109, 113, 114, 120, 122, 123, 124, 137, 203, 206, 207, 306, 310, 317, 320, 397, 404}) {
    stems.insert(std::to_string(id));
    stems.insert(std::to_string(id) + "_2");
  }
  std::set<std::vector<uint8_t>> tunes;
  for (const std::string& stem : stems) {
    SCOPED_TRACE("stem " + stem);
    std::vector<uint8_t> m = ReadBytes("data/" + stem + ".mid");
    // The smallest file that can pass: 14 bytes of header, 8 of track header and 4 for a delay
    // with the end-of-track event.
    ASSERT_GE(m.size(), 26u);
    EXPECT_EQ(std::memcmp(&m[0], "MThd", 4), 0);
    EXPECT_EQ(Be32(m, 4), 6u);
    int format = m[8] << 8 | m[9], tracks = m[10] << 8 | m[11];
    EXPECT_LE(format, 1);
    EXPECT_GE(tracks, 1);
    // Every track chunk fits the file, and each ends with the end-of-track event.
    size_t pos = 14;
    for (int t = 0; t < tracks; ++t) {
      // Checked before the tag and length are read, so a wrong track count fails here and does not
      // read past the end.
      ASSERT_LE(pos + 8, m.size());
      EXPECT_EQ(std::memcmp(&m[pos], "MTrk", 4), 0);
      uint32_t len = Be32(m, pos + 4);
      ASSERT_LE(pos + 8 + len, m.size());
      // Three bytes are needed for the end event; with fewer, the lines below would read from the
      // track's header.
      ASSERT_GE(len, 3u);
      EXPECT_EQ(m[pos + 8 + len - 3], 0xFF);
      EXPECT_EQ(m[pos + 8 + len - 2], 0x2F);
      EXPECT_EQ(m[pos + 8 + len - 1], 0x00);
      pos += 8 + len;
    }
    // Nothing may follow the last track, so the lengths and the track count agree with the file's
    // size.
    EXPECT_EQ(pos, m.size());
    tunes.insert(m);
  }
  EXPECT_EQ(tunes.size(), stems.size()) << "every track plays its own tune";
}

// ---- Text tables ---------------------------------------------------------------

// A well-formed Shift-JIS text: lead bytes always followed by a trail byte.
bool IsShiftJis(const std::string& s) {
  // Walks character by character and not byte by byte: after a lead byte the trail is taken too.
  // The bytes 83 5C are one character, although 5C alone would be a backslash.
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      // A lead byte at the very end means the text was cut in the middle of a character.
      if (i + 1 >= s.size()) return false;
      unsigned char t = static_cast<unsigned char>(s[++i]);
      // Trail bytes run from 0x40 to 0xFC, with 0x7F left out.
      if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
    } else if (c < 0x20) {
      // Control bytes are refused, so a carriage return or line feed left on a line by the reader
      // fails as well.
      return false;
    }
  }
  return true;
}

// Returns fewer than count lines when the file ends early or cannot be opened, so callers assert
// the size. limit is the buffer size given to the game's reader and must not exceed the 64 bytes
// of line.
std::vector<std::string> ReadLines(const char* path, int count, int limit) {
  std::vector<std::string> out;
  int h = FileRead_open(path, 0);
  EXPECT_NE(h, 0) << path;
  if (h == 0) return out;
  for (int i = 0; i < count; ++i) {
    char line[64] = {0};
    // A negative result ends the reading; an empty line does not, and is caught by the callers.
    if (FileRead_gets(line, limit, h) < 0) break;
    out.emplace_back(line);
  }
  FileRead_close(h);
  return out;
}

TEST_F(DataSetTest, RecentNamesAndAppearanceNamesReadAsTheirReadersExpect) {
  std::vector<uint8_t> raw = ReadBytes("data/e.dat");
  ASSERT_GE(raw.size(), 2u);
  // The last line must be closed by a full line end, like the lines before it.
  EXPECT_EQ(raw[raw.size() - 2], '\r');
  EXPECT_EQ(raw[raw.size() - 1], '\n');
  // Start-up reads 20 lines of at most 60 bytes into 60-byte rows.
  std::vector<std::string> names = ReadLines("data\\e.dat", 20, 60);
  ASSERT_EQ(names.size(), 20u);
  for (const std::string& n : names) {
    EXPECT_FALSE(n.empty());
    // Below 60, so the text and its closing zero fit a 60-byte row.
    EXPECT_LT(n.size(), 60u);
    EXPECT_TRUE(IsShiftJis(n)) << n;
  }
  // The dealer reads 130 short words (into 10-byte rows) and 19 long names
  // (into 30-byte rows) through a 30-byte line buffer.
  std::vector<std::string> words = ReadLines("data\\n.dat", 149, 30);
  // 130 short words and 19 long names make 149 lines in one file; their order decides which row
  // size applies.
  ASSERT_EQ(words.size(), 149u);
  for (size_t i = 0; i < words.size(); ++i) {
    EXPECT_FALSE(words[i].empty()) << i;
    // One byte less than the row, for the closing zero: 9 in a 10-byte row and 29 in a 30-byte
    // one.
    EXPECT_LE(words[i].size(), i < 130 ? 9u : 29u) << i;
    EXPECT_TRUE(IsShiftJis(words[i])) << i;
  }
  // The two groups are tested apart, so a word may also occur among the long names but not twice
  // in its own group.
  EXPECT_EQ(std::set<std::string>(words.begin(), words.begin() + 130).size(), 130u);
  EXPECT_EQ(std::set<std::string>(words.begin() + 130, words.end()).size(), 19u);
}

TEST_F(DataSetTest, CauseRecordsUnscrambleToShortTexts) {
  int h = FileRead_open("data\\jails.dat", 0);
  ASSERT_NE(h, 0);
  // 293 records of 40 bytes, 11720 in all. The loop reads 1 to 292; record 0 counts for the size
  // only.
  EXPECT_EQ(FileRead_size("data\\jails.dat"), 40 * 293);
  std::set<std::string> texts;
  for (int id = 1; id <= 292; ++id) {
    alignas(16) unsigned char block[40];
    // A record is found by its number alone: record 3 starts at byte 120. An id therefore needs no
    // table, but the records must all keep the same length.
    ASSERT_EQ(FileRead_seek(h, 40LL * id, 0), 0);
    ASSERT_EQ(FileRead_read(block, 40, h), 40);
    Unscramble40(block);
    const char* text = reinterpret_cast<const char*>(block);
    // Stops at 40 when there is no closing zero, so the check below reports it and nothing is read
    // past the block.
    size_t len = strnlen(text, 40);
    ASSERT_LT(len, 40u) << "record " << id << " is not terminated";
    EXPECT_GT(len, 0u) << id;
    EXPECT_TRUE(IsShiftJis(std::string(text, len))) << id;
    texts.insert(std::string(text, len));
  }
  FileRead_close(h);
  EXPECT_EQ(texts.size(), 292u) << "every cause reads differently";
}

// ---- The generator ----------------------------------------------------------------

TEST_F(DataSetTest, GeneratingAgainGivesTheSameBytes) {
  // Lies under the suite's root, so it is removed together with it.
  std::string second = gDataRoot + "/again";
  std::string error;
  std::vector<std::string> written;
  ASSERT_TRUE(standin::WriteStandInData(second, &error, &written)) << error;
  // A sample with at least one file of each format, and some from the subfolders.
  std::vector<std::string> names = {"extra.data", "img3.PNG", "e.dat", "n.dat", "jails.dat", "100.wav", "0.mid",
                                    "img_map/img_map500.PNG", "enemy_image/img_enemy_a77.PNG", "oh_img.PNG"};
  for (const std::string& n : names) EXPECT_EQ(ReadBytes("data/" + n), ReadBytes(second + "/" + n)) << n;

  // Every file of the folder is among those reported written, so the
  // manifest covers the whole data set.
  std::set<std::string> onDisk;
  for (const auto& e : std::filesystem::recursive_directory_iterator(second)) {
    // Made relative to the folder and written with forward slashes, the form in which the
    // generator reports its names.
    if (e.is_regular_file()) onDisk.insert(std::filesystem::relative(e.path(), second).generic_string());
  }
  // Equal sets rule out both an unreported file and a reported one that was not written.
  EXPECT_EQ(std::set<std::string>(written.begin(), written.end()), onDisk);
  // A set hides repeats, so the plain count is compared too: it fails when a name is reported
  // twice.
  EXPECT_EQ(written.size(), onDisk.size());
}

// The manifest decides when the data set must be made again: a file missing
// or of another size, another generator, no manifest.
TEST_F(DataSetTest, TheManifestTellsWhenTheDataSetIsOutOfDate) {
  // Two tiny files in a folder of their own are enough here, and the real data set stays
  // untouched.
  const std::string dir = gDataRoot + "/manifest";
  std::filesystem::create_directories(dir + "/sub");
  // Each of these streams is a temporary and closes at the end of its statement, so the bytes are
  // on disk before the manifest is made.
  std::ofstream(dir + "/a.dat") << "aaa";
  std::ofstream(dir + "/sub/b.png") << "bbbbb";
  std::string error;
  ASSERT_TRUE(standin::WriteStandInManifest(dir, "gen1", {"a.dat", "sub/b.png"}, &error)) << error;
  // An empty answer means up to date; otherwise the text gives the reason, and for a file it holds
  // the file's name.
  EXPECT_EQ(standin::StandInDataOutOfDate(dir, "gen1"), "");
  EXPECT_NE(standin::StandInDataOutOfDate(dir, "gen2"), "");
  // Four bytes in place of five: the size alone must give the change away.
  std::ofstream(dir + "/sub/b.png") << "bbbb";
  EXPECT_NE(standin::StandInDataOutOfDate(dir, "gen1").find("sub/b.png"), std::string::npos);
  // Back to five bytes, and the set counts as current again although the file is newer than the
  // manifest.
  std::ofstream(dir + "/sub/b.png") << "bbbbb";
  EXPECT_EQ(standin::StandInDataOutOfDate(dir, "gen1"), "");
  std::filesystem::remove(dir + "/a.dat");
  EXPECT_NE(standin::StandInDataOutOfDate(dir, "gen1").find("a.dat"), std::string::npos);
  // a.dat is still gone at this point, so the next line asks only for some reason and not for a
  // particular one.
  std::filesystem::remove(dir + "/" + standin::kManifestName);
  EXPECT_NE(standin::StandInDataOutOfDate(dir, "gen1"), "");
  // A folder that does not exist is simply out of date, so a first run needs no special case.
  EXPECT_NE(standin::StandInDataOutOfDate(gDataRoot + "/none", "gen1"), "");
}

}  // namespace
