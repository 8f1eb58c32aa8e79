// The colour chooser on the headless back end: keys, pad and mouse, the
// custom colours, cancel and a closed window, and the picture left under it.
#include "kit/color_chooser.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/kit_internal.h"

namespace {

constexpr int kZ = 44, kX = 45, kUp = 200, kDown = 208, kLeft = 203, kRight = 205;

class ColorChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    KitEnd();
    ASSERT_EQ(SetGraphMode(340, 340, 32, 60), 0);
    ASSERT_EQ(KitInit(), 0);
    input_.confirmKeys[0] = kZ;
    input_.cancelKey = kX;
    input_.confirmPadButtons[0] = 4;
    input_.cancelPadButton = 5;
    for (int& c : custom_) c = 0xFFFFFF;
  }
  void TearDown() override {
    KitHeadlessSetScript({});
    KitEnd();
  }

  // Runs the chooser over the frames: each key group a frame, then a frame
  // with nothing held.
  bool Choose(const std::vector<std::vector<int>>& keys, int initial = 0xFFFFFF) {
    std::vector<KitScriptedFrame> frames;
    for (const auto& group : keys) {
      frames.push_back({group, 0});
      frames.push_back({});
    }
    KitHeadlessSetScript(frames);
    out_ = -1;
    return KitChooseColor(initial, custom_, &out_, input_);
  }

  KitChooserInput input_;
  int custom_[16];
  int out_ = -1;
};

TEST_F(ColorChooser, KeysPickABasicColourAndOkReturnsIt) {
  // Row 1, column 2 of the basic colours, then up to the buttons' row
  // (wrapping from the top, on the third button), left to OK.
  ASSERT_TRUE(Choose({{kDown}, {kRight}, {kRight}, {kZ}, {kUp}, {kUp}, {kLeft}, {kZ}}));
  EXPECT_EQ(out_, KitChooserBasicColor(10));
}

TEST_F(ColorChooser, SlidersMoveOneChannelAndTheCancelsLeaveTheOutput) {
  // The red slider (row 8) from the initial colour: left twice.
  ASSERT_TRUE(Choose({{kUp}, {kUp}, {kUp}, {kUp}, {kLeft}, {kLeft}, {kDown}, {kDown}, {kDown}, {kRight}, {kZ}}, 0x102030));
  EXPECT_EQ(out_, 0x0E2030);
  // Cancel key, the cancel button, and a window closed while it runs.
  EXPECT_FALSE(Choose({{kDown}, {kZ}, {kX}}));
  EXPECT_EQ(out_, -1);
  EXPECT_FALSE(Choose({{kUp}, {kRight}, {kRight}, {kZ}}));
  KitHeadlessRequestClose();
  EXPECT_FALSE(Choose({{kZ}}));
  EXPECT_EQ(out_, -1);
}

TEST_F(ColorChooser, TheAddButtonFillsTheCustomColoursInTurn) {
  // The first basic colour, added twice, then cancelled: the custom colours
  // keep what was added.
  ASSERT_FALSE(Choose({{kZ}, {kUp}, {kZ}, {kZ}, {kX}}));
  EXPECT_EQ(custom_[0], KitChooserBasicColor(0));
  EXPECT_EQ(custom_[1], KitChooserBasicColor(0));
  EXPECT_EQ(custom_[2], 0xFFFFFF);
  // A custom colour chosen (slot 5, row 6) is the next one the add button
  // fills; here with the first basic colour chosen after it.
  custom_[5] = 0x123456;
  ASSERT_TRUE(Choose({{kUp}, {kUp}, {kUp}, {kUp}, {kUp}, {kUp}, {kRight}, {kRight}, {kRight}, {kRight}, {kRight}, {kZ},
                      {kUp}, {kUp}, {kUp}, {kUp}, {kUp}, {kUp}, {kLeft}, {kLeft}, {kLeft}, {kLeft}, {kLeft}, {kZ},
                      {kUp}, {kZ}, {kRight}, {kZ}}));
  EXPECT_EQ(out_, KitChooserBasicColor(0));
  EXPECT_EQ(custom_[5], KitChooserBasicColor(0));
  EXPECT_EQ(custom_[6], 0xFFFFFF);
}

TEST_F(ColorChooser, TheMouseClicksASwatchAndOk) {
  // The swatch of basic colour 9 (row 1, column 1), then the OK button.
  std::vector<KitScriptedFrame> frames = {{{}, 0, 34 + 34 + 5, 60 + 18 + 5, 1}, {{}, 0, 0, 0, 0},
                                          {{}, 0, 170, 290, 1}, {{}, 0, 0, 0, 0}};
  KitHeadlessSetScript(frames);
  ASSERT_TRUE(KitChooseColor(0, custom_, &out_, input_));
  EXPECT_EQ(out_, KitChooserBasicColor(9));
  // The blue slider follows a held button.
  frames = {{{}, 0, 48 + 199, 262 + 4, 1}, {{}, 0, 0, 0, 0}, {{}, 0, 170, 290, 1}};
  KitHeadlessSetScript(frames);
  ASSERT_TRUE(KitChooseColor(0, custom_, &out_, input_));
  EXPECT_EQ(out_, 0x0000FF);
}

TEST_F(ColorChooser, ThePadWorksAndThePictureUnderItComesBack) {
  KitImage* back = KitGetImage(kBackScreen);
  std::fill(back->px.begin(), back->px.end(), 0xFF336699u);
  // Pad: down (bit 0), confirm (button 4), up twice to the buttons' row,
  // right (bit 2), confirm.
  KitHeadlessSetScript({{{}, 1 << 0}, {}, {{}, 1 << 4}, {}, {{}, 1 << 3}, {}, {{}, 1 << 3}, {}, {{}, 1 << 2}, {},
                        {{}, 1 << 4}});
  ASSERT_TRUE(KitChooseColor(0, custom_, &out_, input_));
  EXPECT_EQ(out_, KitChooserBasicColor(8));
  for (uint32_t px : KitGetImage(kBackScreen)->px) ASSERT_EQ(px, 0xFF336699u);
  // The chooser showed its own picture meanwhile.
  int w = 0, h = 0;
  const std::vector<uint32_t>& shown = KitHeadlessLastFrame(&w, &h);
  ASSERT_EQ(w * h, 340 * 340);
  EXPECT_NE(shown[70 * 340 + 40], 0xFF336699u);
}

}  // namespace
