// The staged start-up loading, the image blob and the experience table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "data/image.h"
#include "data/files.h"
#include "data/standin_data.h"
#include "kit/kit.h"
#include "resources/extra_data_scramble.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "shell/loading.h"
#include "support/shell_fixture.h"

namespace {

class LoadingTest : public ShellTest {
 protected:
  void TearDown() override {
    FreeExtraData();
    gLoadStage = 0;
    ShellTest::TearDown();
  }

  // Puts a scrambled copy of plain into gExtraData, as start-up reads it.
  static void SetScrambledBlob(const std::vector<uint8_t>& plain) {
    FreeExtraData();
    if (plain.empty()) return;
    gExtraData = static_cast<unsigned char*>(std::aligned_alloc(16, plain.size()));
    std::memcpy(gExtraData, plain.data(), plain.size());
    ASSERT_TRUE(ScrambleExtraDataBuffer(gExtraData, plain.size()));
    gExtraDataLength = static_cast<int32_t>(plain.size());
  }

  // A small picture per blob image: (10 + i) by (4 + i), filled with a colour
  // of its own.
  static standin::Rgb ImageColour(int i) { return standin::MakeRgb(20 * i + 10, 200 - 15 * i, 7 * i + 30); }
  static std::vector<uint8_t> PlainBlob(size_t length) {
    std::vector<uint8_t> blob(length, 0xA5);
    for (int i = 0; i < kExtraImages; ++i) {
      const ExtraImagePlace& p = kExtraImagePlaces[i];
      standin::Image img = standin::MakeImage(10 + i, 4 + i, ImageColour(i));
      std::vector<uint8_t> png = KitEncodePng(img, 6);
      EXPECT_LE(static_cast<int>(png.size()), p.size);
      if (static_cast<size_t>(p.offset) + png.size() <= length) std::memcpy(blob.data() + p.offset, png.data(), png.size());
    }
    return blob;
  }

  static void RunStages(int first, int last) {
    for (int s = first; s <= last; ++s) {
      gLoadStage = s;
      LoadResourcesStep();
    }
  }

  static uint32_t PixelOf(int handle, int x, int y) {
    const int si = MakeSoftImageXRGB(1, 1);
    const int screen = MakeScreen(1, 1, 0);
    SetDrawScreen(screen);
    DrawRectGraph(0, 0, x, y, 1, 1, handle, 0, 0);
    GetDrawScreenSoftImage(0, 0, 1, 1, si);
    const unsigned char* p = GetImageAddressSoftImage(si);
    const uint32_t rgb = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    DeleteSoftImage(si);
    SetDrawScreen(gCanvas);
    DeleteGraph(screen);
    return rgb;
  }
};

TEST_F(LoadingTest, ExperienceTableEntries) {
  std::memset(gExpTable, 0, sizeof gExpTable);
  InitExperienceTable();
  const struct {
    int entry;
    int32_t exp;
  } kCases[] = {{0, 0},          {1, 8},          {2, 20},         {7, 500},        {20, 14000},
                {30, 85000},     {50, 900000},    {51, 1000000},   {60, 1900000},   {70, 2900000},
                {71, 3100000},   {80, 4900000},   {95, 7900000},   {96, 8400000},   {97, 9000000},
                {98, 9999999}};
  for (const auto& c : kCases) EXPECT_EQ(gExpTable[c.entry], c.exp) << "entry " << c.entry;
  for (int n = 1; n < kExpTableEntries; ++n) EXPECT_GT(gExpTable[n], gExpTable[n - 1]) << "entry " << n;
}

// The blob scrambled as stored, unscrambled at start-up, gives back every
// byte; the stages then make each image into its slot.
TEST_F(LoadingTest, BlobRoundTripMakesEveryImage) {
  const std::vector<uint8_t> plain = PlainBlob(standin::kBlobLength);
  SetScrambledBlob(plain);
  ASSERT_NE(std::memcmp(gExtraData, plain.data(), plain.size()), 0);
  UnscrambleExtraData(gExtraDataLength);
  ASSERT_EQ(std::memcmp(gExtraData, plain.data(), plain.size()), 0);

  RunStages(10, 19);
  int previous = 0;
  for (int i = 0; i < kExtraImages; ++i) {
    const int handle = gImages[kExtraImagePlaces[i].slot];
    ASSERT_GT(handle, previous) << "image " << i + 1 << " is made by its own stage, after the one before";
    previous = handle;
    int w = 0, h = 0;
    GetGraphSize(handle, &w, &h);
    EXPECT_EQ(w, 10 + i);
    EXPECT_EQ(h, 4 + i);
    EXPECT_EQ(PixelOf(handle, w - 1, h - 1), ImageColour(i)) << "image " << i + 1;
  }
  // The blob is freed after the last image and never used again.
  EXPECT_EQ(gExtraData, nullptr);
  EXPECT_EQ(gExtraDataLength, 0);
}

// The generator's blob holds its ten sheets where the loader looks for them.
TEST_F(LoadingTest, StandInBlobDecodesAtEveryPlace) {
  std::string error;
  std::vector<uint8_t> scrambled = standin::MakeExtraData(&error);
  ASSERT_FALSE(scrambled.empty()) << error;
  for (int i = 0; i < kExtraImages; ++i) {
    EXPECT_EQ(standin::kBlobImages[i].offset, kExtraImagePlaces[i].offset);
    EXPECT_EQ(standin::kBlobImages[i].slot, kExtraImagePlaces[i].slot);
  }
  gExtraData = static_cast<unsigned char*>(std::aligned_alloc(16, scrambled.size()));
  std::memcpy(gExtraData, scrambled.data(), scrambled.size());
  gExtraDataLength = static_cast<int32_t>(scrambled.size());
  UnscrambleExtraData(gExtraDataLength);
  RunStages(10, 19);
  for (const ExtraImagePlace& p : kExtraImagePlaces) EXPECT_GT(gImages[p.slot], 0) << "slot " << p.slot;
}

// A short blob gives the images lying wholly inside it; the rest are absent
// and the game goes on. A missing blob gives none.
TEST_F(LoadingTest, ShortOrMissingBlobLeavesImagesAbsent) {
  const ExtraImagePlace& fourth = kExtraImagePlaces[3];
  const size_t shortLength = (static_cast<size_t>(fourth.offset + fourth.size) + 15) / 16 * 16;
  SetScrambledBlob(PlainBlob(shortLength));
  UnscrambleExtraData(gExtraDataLength);
  RunStages(10, 19);
  for (int i = 0; i < kExtraImages; ++i) {
    if (i < 4) {
      EXPECT_GT(gImages[kExtraImagePlaces[i].slot], 0) << "image " << i + 1;
    } else {
      EXPECT_EQ(gImages[kExtraImagePlaces[i].slot], -1) << "image " << i + 1;
    }
  }

  FreeExtraData();
  RunStages(10, 19);
  for (const ExtraImagePlace& p : kExtraImagePlaces) EXPECT_EQ(gImages[p.slot], -1);
}

// A stored blob cut short shifts every block: nothing at the places decodes,
// and the loader makes no image of the garbage.
TEST_F(LoadingTest, TruncatedStoredBlobMakesNoImage) {
  const std::vector<uint8_t> plain = PlainBlob(standin::kBlobLength);
  SetScrambledBlob(plain);
  gExtraDataLength = 1000000;  // the file ended here
  UnscrambleExtraData(gExtraDataLength);
  RunStages(10, 19);
  for (const ExtraImagePlace& p : kExtraImagePlaces) EXPECT_EQ(gImages[p.slot], -1) << "slot " << p.slot;
}

TEST_F(LoadingTest, StagesOutsideTheTableDoNothing) {
  gShellSeams.trace = RecordTrace;
  int32_t before[kImageSlots];
  std::memcpy(before, gImages, sizeof before);
  for (int stage : {-1, 24, 25, 100}) {
    gLoadStage = stage;
    LoadResourcesStep();
    EXPECT_EQ(gLoadStage, stage);
  }
  EXPECT_EQ(std::memcmp(before, gImages, sizeof before), 0);
  for (const std::string& step : gTraceLog) EXPECT_EQ(step.rfind("LoadStage", 0), std::string::npos) << step;
}

// All 24 stages from the stand-in data set: every picture, font, colour,
// screen and table is there afterwards.
TEST_F(LoadingTest, AllStagesFromTheStandInSet) {
  std::string error;
  ASSERT_TRUE(standin::WriteStandInData(dir_ + "/data", &error)) << error;
  std::vector<unsigned char> file;
  ASSERT_TRUE(KitReadWholeFile("data\\extra.data", file));
  gExtraData = static_cast<unsigned char*>(std::aligned_alloc(16, file.size()));
  std::memcpy(gExtraData, file.data(), file.size());
  gExtraDataLength = static_cast<int32_t>(file.size());
  UnscrambleExtraData(gExtraDataLength);
  std::memset(gImages, 0, sizeof gImages);
  std::memset(gMapTileImages, 0, sizeof gMapTileImages);
  std::memset(gWaterImages, 0, sizeof gWaterImages);
  std::memset(gExpTable, 0, sizeof gExpTable);
  gFontP12 = gFontUi12 = 0;
  gColorWhite = gColorPurple = gColorBeige = 0;

  gShellSeams.trace = RecordTrace;
  RunStages(0, kLoadStages - 1);
  for (int s = 0; s < kLoadStages; ++s) EXPECT_EQ(TraceIndex("LoadStage" + std::to_string(s)), s);

  for (int h : gMapTileImages) ASSERT_GT(h, 0);
  for (int h : gWaterImages) ASSERT_GT(h, 0);
  for (int h : gCellScreens) ASSERT_GT(h, 0);
  // Every slot filled at start, except 17 and the work screens made by start-up.
  for (int slot : {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 18, 19, 20, 23, 26, 33, 34, 35, 40})
    EXPECT_GT(gImages[slot], 0) << "slot " << slot;
  for (int font : {gFontP12, gFontP14, gFontP16, gFontP16Edge, gFontP18Edge, gFontP18, gFontP20, gFontG7,
                   gFontG7Thin, gFontG8, gFontG12Thin, gFontG14, gFontG16, gFontG18, gFontUi12})
    EXPECT_GT(font, 0);
  EXPECT_GT(gMaskImage, 0);
  EXPECT_GT(gDarkMask, 0);
  EXPECT_GT(gScreenSoftImage, 0);
  EXPECT_EQ(gColorWhite, GetColor(255, 255, 255));
  EXPECT_EQ(gColorNearBlack, GetColor(1, 1, 1));
  EXPECT_EQ(gColorPurple, GetColor(240, 0, 240));
  EXPECT_EQ(gColorBeige, GetColor(225, 195, 145));
  EXPECT_EQ(gExpTable[98], 9999999);
  EXPECT_NE(gMonsterKinds[1].maxHp, 0);
  EXPECT_NE(gItemKinds[100].name[0], 0);
  EXPECT_EQ(gExtraData, nullptr);
  // The window background is dark blue all over; the draw target is the canvas again.
  EXPECT_EQ(GetDrawScreen(), gCanvas);
  EXPECT_EQ(PixelOf(gImages[12], 0, 0), static_cast<uint32_t>(GetColor(0, 0, 200)));
  EXPECT_EQ(PixelOf(gImages[12], 339, 339), static_cast<uint32_t>(GetColor(0, 0, 200)));
}

}  // namespace
