// The staged start-up loading, the image blob and the experience table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "data/image.h"
#include "data/files.h"
#include "data/standin_data.h"
#include "kit/kit.h"
#include "resources/extra_data_scramble.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "shell/loading.h"
#include "shell/shell_state.h"
#include "support/shell_fixture.h"

namespace {

// Checks the start-up loader, which does one stage of work per LoadResourcesStep call, chosen by
// gShellState.loadStage. Stages 10 to 19 each turn one PNG inside the extra-data blob into an
// image handle in gResourceState.images. The order matters: the blob is put in place with its
// length, unscrambled as a whole, and only then read by the stages, the last of which frees it.
// The tests vary the blob, being whole, short, missing or cut after scrambling, and look at the
// handles, sizes and pixels that result.
class LoadingTest : public ShellTest {
 protected:
  // Runs after a failed ASSERT too, so a blob whose stages never ran does not stay behind, and the
  // stage counter returns to the start for the next test.
  void TearDown() override {
    FreeExtraData();
    gShellState.loadStage = 0;
    ShellTest::TearDown();
  }

  // Puts a scrambled copy of plain into gResourceState.extraData, as start-up reads it.
  static void SetScrambledBlob(const std::vector<uint8_t>& plain) {
    // Drops the previous blob before the pointer is overwritten; with an empty plain the function
    // stops after this, which leaves the state of a missing blob.
    FreeExtraData();
    if (plain.empty()) return;
    // The size should be a multiple of the alignment of 16, as aligned_alloc asks, so callers pass
    // rounded lengths. The loader's side owns the buffer from here and releases it through
    // FreeExtraData.
    gResourceState.extraData = static_cast<unsigned char*>(std::aligned_alloc(16, plain.size()));
    std::memcpy(gResourceState.extraData, plain.data(), plain.size());
    ASSERT_TRUE(ScrambleExtraDataBuffer(gResourceState.extraData, plain.size()));
    gResourceState.extraDataLength = static_cast<int32_t>(plain.size());
  }

  // A small picture per blob image: (10 + i) by (4 + i), filled with a colour
  // of its own.
  static standin::Rgb ImageColour(int i) { return standin::MakeRgb(20 * i + 10, 200 - 15 * i, 7 * i + 30); }
  // Builds the unscrambled blob: filler bytes everywhere, with one PNG at each place from
  // kExtraImagePlaces. A picture that would run past length is left out whole, so a short blob
  // never holds half a picture.
  static std::vector<uint8_t> PlainBlob(size_t length) {
    std::vector<uint8_t> blob(length, 0xA5);
    for (int i = 0; i < kExtraImages; ++i) {
      const ExtraImagePlace& p = kExtraImagePlaces[i];
      // Each picture gets its own size, such as 13 by 7 for i = 3, so an image loaded into the
      // wrong slot shows up by its measurements.
      standin::Image img = standin::MakeImage(10 + i, 4 + i, ImageColour(i));
      std::vector<uint8_t> png = KitEncodePng(img, 6);
      // A larger PNG would spill past its place, and the loader could not find all of it there.
      EXPECT_LE(static_cast<int>(png.size()), p.size);
      if (static_cast<size_t>(p.offset) + png.size() <= length) std::memcpy(blob.data() + p.offset, png.data(), png.size());
    }
    return blob;
  }

  // Runs the stages from first to last, both included. The stage is set before every call, so it
  // does not matter here whether the step moves the counter itself.
  static void RunStages(int first, int last) {
    for (int s = first; s <= last; ++s) {
      gShellState.loadStage = s;
      LoadResourcesStep();
    }
  }

  // Reads one pixel of an image by drawing it onto a 1 by 1 screen and copying that screen into a
  // soft image, whose bytes can be read directly. The result is packed as 0xRRGGBB.
  static uint32_t PixelOf(int handle, int x, int y) {
    const int si = MakeSoftImageXRGB(1, 1);
    const int screen = MakeScreen(1, 1, 0);
    SetDrawScreen(screen);
    DrawRectGraph(0, 0, x, y, 1, 1, handle, 0, 0);
    GetDrawScreenSoftImage(0, 0, 1, 1, si);
    const unsigned char* p = GetImageAddressSoftImage(si);
    // The bytes lie in the order blue, green, red. The first picture's colour (10, 200, 30) is
    // stored as 30, 200, 10 and gives 0x0AC81E.
    const uint32_t rgb = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    DeleteSoftImage(si);
    // The canvas becomes the draw target again before the temporary screen is deleted, so drawing
    // never points at a deleted screen.
    SetDrawScreen(gResourceState.canvas);
    DeleteGraph(screen);
    return rgb;
  }
};

TEST_F(LoadingTest, ExperienceTableEntries) {
  std::memset(gResourceState.expTable, 0, sizeof gResourceState.expTable);
  InitExperienceTable();
  // The entries sit around changes of step. From 51 to 70 each entry adds 100000, from 71 to 95
  // the average is 200000, then come 500000 to reach 96, 600000 to reach 97 and 999999 to reach
  // 98.
  const struct {
    int entry;
    int32_t exp;
  } kCases[] = {{0, 0},          {1, 8},          {2, 20},         {7, 500},        {20, 14000},
                {30, 85000},     {50, 900000},    {51, 1000000},   {60, 1900000},   {70, 2900000},
                {71, 3100000},   {80, 4900000},   {95, 7900000},   {96, 8400000},   {97, 9000000},
                {98, 9999999}};
  for (const auto& c : kCases) EXPECT_EQ(gResourceState.expTable[c.entry], c.exp) << "entry " << c.entry;
  // Covers the entries between the listed ones: each must be strictly larger than the one before,
  // so two levels never share a threshold.
  for (int n = 1; n < kExpTableEntries; ++n) EXPECT_GT(gResourceState.expTable[n], gResourceState.expTable[n - 1]) << "entry " << n;
}

// The blob scrambled as stored, unscrambled at start-up, gives back every
// byte; the stages then make each image into its slot.
TEST_F(LoadingTest, BlobRoundTripMakesEveryImage) {
  const std::vector<uint8_t> plain = PlainBlob(standin::kBlobLength);
  SetScrambledBlob(plain);
  // Without this check the round trip would also pass if scrambling and unscrambling both did
  // nothing.
  ASSERT_NE(std::memcmp(gResourceState.extraData, plain.data(), plain.size()), 0);
  UnscrambleExtraData(gResourceState.extraDataLength);
  ASSERT_EQ(std::memcmp(gResourceState.extraData, plain.data(), plain.size()), 0);

  RunStages(10, 19);
  // Starting from 0 makes the first comparison also demand a valid, positive handle.
  int previous = 0;
  for (int i = 0; i < kExtraImages; ++i) {
    const int handle = gResourceState.images[kExtraImagePlaces[i].slot];
    ASSERT_GT(handle, previous) << "image " << i + 1 << " is made by its own stage, after the one before";
    previous = handle;
    int w = 0, h = 0;
    GetGraphSize(handle, &w, &h);
    EXPECT_EQ(w, 10 + i);
    EXPECT_EQ(h, 4 + i);
    // The far corner is read because it is right only if the picture was decoded to its full width
    // and height.
    EXPECT_EQ(PixelOf(handle, w - 1, h - 1), ImageColour(i)) << "image " << i + 1;
  }
  // The blob is freed after the last image and never used again.
  EXPECT_EQ(gResourceState.extraData, nullptr);
  EXPECT_EQ(gResourceState.extraDataLength, 0);
}

// The generator's blob holds its ten sheets where the loader looks for them.
TEST_F(LoadingTest, StandInBlobDecodesAtEveryPlace) {
  std::string error;
  // This data comes already scrambled, so it is copied in directly; SetScrambledBlob would
  // scramble it a second time.
  std::vector<uint8_t> scrambled = standin::MakeExtraData(&error);
  ASSERT_FALSE(scrambled.empty()) << error;
  for (int i = 0; i < kExtraImages; ++i) {
    // The generator and the loader each have their own table of places, and the two must agree
    // entry by entry.
    EXPECT_EQ(standin::kBlobImages[i].offset, kExtraImagePlaces[i].offset);
    EXPECT_EQ(standin::kBlobImages[i].slot, kExtraImagePlaces[i].slot);
  }
  gResourceState.extraData = static_cast<unsigned char*>(std::aligned_alloc(16, scrambled.size()));
  std::memcpy(gResourceState.extraData, scrambled.data(), scrambled.size());
  gResourceState.extraDataLength = static_cast<int32_t>(scrambled.size());
  UnscrambleExtraData(gResourceState.extraDataLength);
  RunStages(10, 19);
  for (const ExtraImagePlace& p : kExtraImagePlaces) EXPECT_GT(gResourceState.images[p.slot], 0) << "slot " << p.slot;
}

// A short blob gives the images lying wholly inside it; the rest are absent
// and the game goes on. A missing blob gives none.
TEST_F(LoadingTest, ShortOrMissingBlobLeavesImagesAbsent) {
  const ExtraImagePlace& fourth = kExtraImagePlaces[3];
  // Ends the blob just after the fourth place, rounded up to a multiple of 16: an end at 1000
  // would become (1000 + 15) / 16 * 16 = 1008.
  const size_t shortLength = (static_cast<size_t>(fourth.offset + fourth.size) + 15) / 16 * 16;
  SetScrambledBlob(PlainBlob(shortLength));
  UnscrambleExtraData(gResourceState.extraDataLength);
  RunStages(10, 19);
  for (int i = 0; i < kExtraImages; ++i) {
    if (i < 4) {
      EXPECT_GT(gResourceState.images[kExtraImagePlaces[i].slot], 0) << "image " << i + 1;
    } else {
      // An absent image is marked with -1, which also replaces whatever handle the slot held
      // before.
      EXPECT_EQ(gResourceState.images[kExtraImagePlaces[i].slot], -1) << "image " << i + 1;
    }
  }

  // The first four slots still hold handles from the run above, so the -1 expected in them shows
  // that the stages overwrite old values.
  FreeExtraData();
  RunStages(10, 19);
  for (const ExtraImagePlace& p : kExtraImagePlaces) EXPECT_EQ(gResourceState.images[p.slot], -1);
}

// A stored blob cut short shifts every block: nothing at the places decodes,
// and the loader makes no image of the garbage.
TEST_F(LoadingTest, TruncatedStoredBlobMakesNoImage) {
  const std::vector<uint8_t> plain = PlainBlob(standin::kBlobLength);
  SetScrambledBlob(plain);
  // Only the length is cut. The buffer keeps its full scrambled content, and unscrambling works
  // from the shorter length.
  gResourceState.extraDataLength = 1000000;  // the file ended here
  UnscrambleExtraData(gResourceState.extraDataLength);
  RunStages(10, 19);
  for (const ExtraImagePlace& p : kExtraImagePlaces) EXPECT_EQ(gResourceState.images[p.slot], -1) << "slot " << p.slot;
}

TEST_F(LoadingTest, StagesOutsideTheTableDoNothing) {
  gShellSeams.trace = RecordTrace;
  int32_t before[kImageSlots];
  std::memcpy(before, gResourceState.images, sizeof before);
  // 24 is the first number past the last stage, 23, and -1 the last one before the first stage, so
  // both edges are covered.
  for (int stage : {-1, 24, 25, 100}) {
    gShellState.loadStage = stage;
    LoadResourcesStep();
    // The counter must stay as it was, neither moved on nor wrapped round.
    EXPECT_EQ(gShellState.loadStage, stage);
  }
  EXPECT_EQ(std::memcmp(before, gResourceState.images, sizeof before), 0);
  // rfind with position 0 matches only at the start of the string, so npos means the step is not a
  // LoadStage entry.
  for (const std::string& step : gTraceLog) EXPECT_EQ(step.rfind("LoadStage", 0), std::string::npos) << step;
}

// All 24 stages from the stand-in data set: every picture, font, colour,
// screen and table is there afterwards.
TEST_F(LoadingTest, AllStagesFromTheStandInSet) {
  std::string error;
  ASSERT_TRUE(standin::WriteStandInData(dir_ + "/data", &error)) << error;
  std::vector<unsigned char> file;
  ASSERT_TRUE(KitReadWholeFile("data\\extra.data", file));
  gResourceState.extraData = static_cast<unsigned char*>(std::aligned_alloc(16, file.size()));
  std::memcpy(gResourceState.extraData, file.data(), file.size());
  gResourceState.extraDataLength = static_cast<int32_t>(file.size());
  UnscrambleExtraData(gResourceState.extraDataLength);
  // Handles and tables are zeroed so that the values found later must come from this run and not
  // from an earlier test.
  std::memset(gResourceState.images, 0, sizeof gResourceState.images);
  std::memset(gResourceState.mapTileImages, 0, sizeof gResourceState.mapTileImages);
  std::memset(gResourceState.waterImages, 0, sizeof gResourceState.waterImages);
  std::memset(gResourceState.expTable, 0, sizeof gResourceState.expTable);
  gResourceState.fontP12 = gResourceState.fontUi12 = 0;
  gResourceState.colorWhite = gResourceState.colorPurple = gResourceState.colorBeige = 0;

  gShellSeams.trace = RecordTrace;
  RunStages(0, kLoadStages - 1);
  // Stage s has to be entry s of the trace, so the stages run in order with no other traced step
  // before or between them.
  for (int s = 0; s < kLoadStages; ++s) EXPECT_EQ(TraceIndex("LoadStage" + std::to_string(s)), s);

  for (int h : gResourceState.mapTileImages) ASSERT_GT(h, 0);
  for (int h : gResourceState.waterImages) ASSERT_GT(h, 0);
  for (int h : gResourceState.cellScreens) ASSERT_GT(h, 0);
  // Every slot filled at start, except 17 and the work screens made by start-up.
  for (int slot : {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20, 23, 26, 33, 34, 35, 40})
    EXPECT_GT(gResourceState.images[slot], 0) << "slot " << slot;
  for (int font : {gResourceState.fontP12, gResourceState.fontP14, gResourceState.fontP16, gResourceState.fontP16Edge, gResourceState.fontP18Edge, gResourceState.fontP18, gResourceState.fontP20, gResourceState.fontG7,
                   gResourceState.fontG7Thin, gResourceState.fontG8, gResourceState.fontG12Thin, gResourceState.fontG14, gResourceState.fontG16, gResourceState.fontG18, gResourceState.fontUi12})
    EXPECT_GT(font, 0);
  EXPECT_GT(gResourceState.maskImage, 0);
  EXPECT_GT(gResourceState.darkMask, 0);
  EXPECT_GT(gResourceState.screenSoftImage, 0);
  // Colours are compared through GetColor because a handle's numeric value depends on the colour
  // format in use.
  EXPECT_EQ(gResourceState.colorWhite, GetColor(255, 255, 255));
  EXPECT_EQ(gResourceState.colorNearBlack, GetColor(1, 1, 1));
  EXPECT_EQ(gResourceState.colorPurple, GetColor(240, 0, 240));
  EXPECT_EQ(gResourceState.colorBeige, GetColor(225, 195, 145));
  EXPECT_EQ(gResourceState.expTable[98], 9999999);
  EXPECT_NE(gCatalogueState.monsterKinds[1].maxHp, 0);
  EXPECT_NE(gCatalogueState.itemKinds[100].name[0], 0);
  EXPECT_EQ(gResourceState.extraData, nullptr);
  // The window background is dark blue all over; the draw target is the canvas again.
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
  EXPECT_EQ(PixelOf(gResourceState.images[12], 0, 0), static_cast<uint32_t>(GetColor(0, 0, 200)));
  // The second corner lies at 339, so the background must measure at least 340 each way.
  EXPECT_EQ(PixelOf(gResourceState.images[12], 339, 339), static_cast<uint32_t>(GetColor(0, 0, 200)));
}

}  // namespace
