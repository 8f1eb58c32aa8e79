// The status line, the HP bar, the message window and its scroll, the bottom
// line and the floor title cards, read back from the pixels they leave.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/kit_internal.h"
#include "stage/menus_state.h"
#include "render/hud.h"
#include "render/hud_fixture.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"

namespace hudtest {
namespace {

using scenetest::Blend;
using scenetest::CanvasPx;

// The test face draws a narrow character as a box one pixel narrower than
// its advance of half the size, from the pen position on.
int TextRight(int x, int chars, int size) { return x + size / 2 * chars - 2; }

// ---- Status line ---------------------------------------------------------------

class StatusLineTest : public HudTest {};

// One floor and hub flag with the columns expected on the status line. The label's column also
// ends the search for the white number.
struct FloorCase {
  int floor;
  uint8_t hub;
  int numberLeft;  // first white column of the floor number
  int numberRight;
  int labelLeft;   // first column of "F"
};

// One digit starts at column 19, two or three at column 9, and the label moves from 34 to 44 only
// for three digits. TextRight(9, 3, 18) is 9 + 27 - 2 = 34, which would run into a label left at
// 34.
TEST_F(StatusLineTest, FloorNumberAndItsLabelMoveWithTheDigits) {
  const FloorCase cases[] = {
      {7, 0, 19, TextRight(19, 1, 18), 34},
      {12, 0, 9, TextRight(9, 2, 18), 34},
      {100, 0, 9, TextRight(9, 3, 18), 44},
      {0, 1, 19, TextRight(19, 1, 18), 34},   // the hub reads "1"
      {12, 1, 19, TextRight(19, 1, 18), 34},  // whatever floor was left behind
  };
  for (const FloorCase& c : cases) {
    // Ink from the case before would widen the range FindInk reports, so the canvas is cleared
    // each time.
    Fill(gResourceState.canvas, 0);
    gHeroState.floor = c.floor;
    gFloorState.inHub = c.hub;
    DrawStatusLine();
    const Ink number = FindInk(gResourceState.canvas, kWhite, 0, 5, c.labelLeft, 24);
    EXPECT_EQ(number.left, c.numberLeft) << "floor " << c.floor;
    EXPECT_EQ(number.right, c.numberRight) << "floor " << c.floor;
    // The box starts at column 28, where a three-digit number still has ink; the search is for the
    // label's light blue, so white digits do not disturb it.
    EXPECT_EQ(FindInk(gResourceState.canvas, kLightBlue, 28, 6, 64, 22).left, c.labelLeft) << "floor " << c.floor;
  }
}

// The left column moves 11 or 12 pixels further left with each extra digit, from 305 for 5 to 247
// for 100000. A negative amount is placed like a single digit, so -3 also starts at 305.
TEST_F(StatusLineTest, MoneyIsRightAlignedByItsDigits) {
  const struct {
    int gold, left;
  } cases[] = {{5, 305}, {99, 294}, {999, 283}, {9999, 271}, {99999, 259}, {100000, 247}, {-3, 305}};
  for (const auto& c : cases) {
    Fill(gResourceState.canvas, 0);
    gItemState.gold = c.gold;
    DrawStatusLine();
    EXPECT_EQ(FindInk(gResourceState.canvas, kWhite, 240, 5, 320, 24).left, c.left) << "gold " << c.gold;
  }
}

TEST_F(StatusLineTest, HpTurnsRedAtHalfTheMaximumOrBelowAndTheMaximumFollows) {
  // The limit is inclusive: 10 of 20 is red and 11 of 20 is white. Zero and negative HP are red as
  // well.
  const struct {
    int hp, maxHp;
    uint32_t colour;
  } cases[] = {{10, 20, kRed}, {11, 20, kWhite}, {0, 20, kRed}, {-4, 20, kRed}, {9, 9, kWhite}, {150, 200, kWhite}};
  for (const auto& c : cases) {
    Fill(gResourceState.canvas, 0);
    gHeroState.heroHp = c.hp;
    gHeroState.heroMaxHp = c.maxHp;
    DrawStatusLine();
    // Current HP moves left by ten pixels per digit; a negative value such as -4 falls under the
    // first test and takes the one-digit column.
    const int hpX = c.hp < 10 ? 181 : c.hp < 100 ? 171 : 161;
    EXPECT_EQ(FindInk(gResourceState.canvas, c.colour, 150, 5, 195, 24).left, hpX) << c.hp << "/" << c.maxHp;
    // The maximum starts at column 207 whether it is 9, 20 or 200, and it shares the colour of the
    // current HP.
    EXPECT_EQ(FindInk(gResourceState.canvas, c.colour, 200, 5, 240, 24).left, 207) << c.hp << "/" << c.maxHp;
    // The other colour must be missing from the whole span, including what stands between the two
    // numbers.
    const uint32_t other = c.colour == kRed ? kWhite : kRed;
    EXPECT_EQ(FindInk(gResourceState.canvas, other, 150, 5, 240, 24).left, -1) << c.hp << "/" << c.maxHp;
  }
}

TEST_F(StatusLineTest, AStarvingHerosLabelsHaveYellowEdges) {
  // Fullness 1 is the last value that does not count as starving, so no yellow may appear anywhere
  // in the top 30 rows.
  gHeroState.heroFullness = 1;
  DrawStatusLine();
  EXPECT_EQ(FindInk(gResourceState.canvas, kYellow, 0, 0, 340, 30).left, -1);
  EXPECT_EQ(FindInk(gResourceState.canvas, kNearBlack, 28, 6, 64, 24).left, 33);  // edge left of "F" at 34

  // Removes the first drawing, whose dark edges and numbers would otherwise remain under the
  // second.
  Fill(gResourceState.canvas, 0);
  gHeroState.heroFullness = 0;
  DrawStatusLine();
  EXPECT_EQ(FindInk(gResourceState.canvas, kYellow, 28, 5, 64, 24).left, 33);
  // The numbers keep their own edges.
  EXPECT_EQ(FindInk(gResourceState.canvas, kYellow, 0, 5, 33, 24).left, -1);
}

TEST_F(StatusLineTest, HiddenHudDrawsNeitherLineNorBar) {
  // Set-up leaves the HUD visible, so the flag has to be raised here. One flag must silence both
  // drawers.
  gRenderState.hudHidden = 1;
  DrawStatusLine();
  DrawHpBar();
  EXPECT_TRUE(AllOf(gResourceState.canvas, 0));
}

// ---- HP bar --------------------------------------------------------------------

struct BarCase {
  // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  int maxHp, hp;
  int undead, noRegen, flesh2;
  // First column of the bar inside its frame. The cases fit 330 - maxHp held between 30 and 130:
  // 20 and 200 give 130, 201 gives 129, 299 gives 31 and 350 gives 30.
  int left;
  // Colour of the part that stands for current HP. With no HP left it is not seen, since the whole
  // bar is then red.
  uint32_t fill;
};

class HpBarTest : public HudTest, public ::testing::WithParamInterface<BarCase> {};

// The bar spans columns l to l + m inclusive, one more than the maximum. For "half" that is 130 to
// 330, with the frame at 129 and 331; columns 130 to 230 are green, 231 is white and the rest is
// red.
TEST_P(HpBarTest, FrameMaximumAndHpPart) {
  const BarCase& c = GetParam();
  gHeroState.heroMaxHp = c.maxHp;
  gHeroState.heroHp = c.hp;
  gHeroState.heroUndead = c.undead;
  gHeroState.heroNoRegen = static_cast<uint8_t>(c.noRegen);
  gHeroState.fleshStuck2 = static_cast<uint8_t>(c.flesh2);
  DrawHpBar();
  const int l = c.left;
  const int m = c.maxHp;
  // Columns beyond the 340-pixel canvas read as 0 here, because a maximum of 350 puts the right
  // frame at column 381.
  auto at = [](int x, int y) { return x < 340 ? CanvasPx(x, y) : 0u; };
  // The frame, one pixel round the bar.
  EXPECT_EQ(at(l - 1, 28), kWhite);
  EXPECT_EQ(at(l + m + 1, 28), l + m + 1 < 340 ? kWhite : 0u);
  // The frame's horizontal lines are rows 24 and 31, which leaves rows 25 to 30 for the bar; the
  // rows just outside must stay black.
  EXPECT_EQ(at(l + 10, 24), kWhite);
  EXPECT_EQ(at(l + 10, 31), kWhite);
  EXPECT_EQ(at(l + 10, 23), 0u);
  EXPECT_EQ(at(l + 10, 32), 0u);
  EXPECT_EQ(at(l - 2, 28), 0u);
  for (int x = l; x <= l + m && x < 340; ++x) {
    uint32_t want = kRed;
    // The test for hp > 0 matters at exactly 0: without it column l would still take the fill
    // colour and column l + 1 would be white.
    if (c.hp > 0 && x <= l + c.hp) want = c.fill;
    if (c.hp > 0 && x == l + c.hp + 1) want = kWhite;  // the bright end of the HP part
    // Rows 28, 25 and 30 are an inner row and the first and last rows of the bar. The assertion
    // stops at the first wrong column instead of reporting hundreds.
    ASSERT_EQ(at(x, 28), want) << "x " << x;
    ASSERT_EQ(at(x, 25), want) << "x " << x;
    ASSERT_EQ(at(x, 30), want) << "x " << x;
  }
}

// Undead alone makes the bar blue, while the no-regeneration flag or the stuck flesh makes it
// magenta, and magenta wins when undead is set too. The plain cases are green.
INSTANTIATE_TEST_SUITE_P(
    Cases, HpBarTest,
    ::testing::Values(BarCase{"half", 200, 100, 0, 0, 0, 130, kGreen}, BarCase{"full250", 250, 250, 0, 0, 0, 80, kGreen},
                      BarCase{"max201", 201, 50, 0, 0, 0, 129, kGreen},
                      BarCase{"max299", 299, 10, 0, 0, 0, 31, kGreen},
                      BarCase{"max350PastTheEdge", 350, 300, 0, 0, 0, 30, kGreen},
                      BarCase{"undead", 20, 10, 1, 0, 0, 130, kBlue},
                      BarCase{"undeadAndPoisoned", 20, 10, 1, 1, 0, 130, kMagenta},
                      BarCase{"fleshStuck", 20, 10, 0, 0, 1, 130, kMagenta},
                      BarCase{"noHp", 20, 0, 0, 0, 0, 130, kGreen}, BarCase{"deadBelowZero", 20, -5, 1, 0, 0, 130, kBlue}),
    [](const ::testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

// ---- Message window ------------------------------------------------------------

class MessageWindowTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Lines of different lengths, so each is known by where its ink ends.
    for (int line = 0; line < kMessageLines; ++line) {
      SetMessageLine(line, line == 2 ? "" : std::string(static_cast<size_t>(2 + 3 * line), 'A').c_str());
    }
    // Set after the base set-up, which chooses kind 1; TextColour reads the entry for kind 3, so
    // the two must agree.
    gFrameState.messageColorKind = 3;
  }
  // Drops the top byte so that the stored colour value can be compared with canvas pixels.
  static uint32_t TextColour() { return static_cast<uint32_t>(gRunState.messageColors[3]) & 0xFFFFFFu; }
  // The last column of text in the band of a line drawn at screen row y.
  static int LineEnd(int handle, int y) { return FindInk(handle, TextColour(), 0, y + 1, 340, y + 15).right; }
  // Must follow the lengths written in SetUp, or the expected line ends will be wrong.
  static int LineLength(int line) { return line == 2 ? 0 : 2 + 3 * line; }
  static int EndOf(int line) { return TextRight(20, LineLength(line), 16); }
};

TEST_F(MessageWindowTest, ScrollZeroShowsLinesZeroAndOne) {
  gFrameState.messageScroll = 0;
  DrawMessageWindow();
  EXPECT_EQ(LineEnd(gResourceState.canvas, 259), EndOf(0));
  EXPECT_EQ(LineEnd(gResourceState.canvas, 275), EndOf(1));
  EXPECT_EQ(LineEnd(gResourceState.canvas, 291), -1);  // line 2 is empty
  // Nothing of the text lies outside the 60 rows of the window.
  EXPECT_EQ(FindInk(gResourceState.canvas, TextColour(), 0, 0, 340, 252).left, -1);
  EXPECT_EQ(FindInk(gResourceState.canvas, TextColour(), 0, 312, 340, 340).left, -1);
}

TEST_F(MessageWindowTest, ScrollSixShowsLinesThreeAndFourInTheSamePlaces) {
  gFrameState.messageScroll = 6;
  DrawMessageWindow();
  EXPECT_EQ(LineEnd(gResourceState.canvas, 259), EndOf(3));
  EXPECT_EQ(LineEnd(gResourceState.canvas, 275), EndOf(4));
  EXPECT_EQ(FindInk(gResourceState.canvas, TextColour(), 0, 291, 340, 312).left, -1);
}

TEST_F(MessageWindowTest, EachScrollStepRaisesTheTextEightPixels) {
  for (int scroll = 0; scroll <= 6; ++scroll) {
    // The window's background is translucent and would blend with the step before if the canvas
    // were not cleared.
    Fill(gResourceState.canvas, 0);
    gFrameState.messageScroll = static_cast<uint8_t>(scroll);
    DrawMessageWindow();
    // Line 3 sits at row 64 of the text screen, cut from row 9 + 8 * scroll.
    const int y = 252 + 64 - (9 + 8 * scroll);
    if (y + 15 <= 312) {
      EXPECT_EQ(LineEnd(gResourceState.canvas, y), EndOf(3)) << "scroll " << scroll;
    }
    EXPECT_EQ(FindInk(gResourceState.canvas, TextColour(), 0, 20, 340, 251).left, -1) << "scroll " << scroll;
  }
}

TEST_F(MessageWindowTest, FrameAndTranslucentBackgroundShowThroughTheText) {
  DrawMessageWindow();
  // The background is laid over the black canvas at alpha 100, so this mix is what shows wherever
  // neither text nor outline is drawn.
  const uint32_t back = Blend(kWindowBack, 0, 100);
  EXPECT_EQ(CanvasPx(300, 300), back);   // no text there: the black ground is transparent
  EXPECT_EQ(CanvasPx(10, 250), back);    // the background's corner, outside the outline
  EXPECT_EQ(CanvasPx(329, 313), back);
  EXPECT_EQ(CanvasPx(330, 300), 0u);
  EXPECT_EQ(CanvasPx(9, 300), 0u);
  // The white outline with its cut corners.
  for (int x : {14, 200, 325}) {
    EXPECT_EQ(CanvasPx(x, 252), kWhite) << x;
    EXPECT_EQ(CanvasPx(x, 312), kWhite) << x;
  }
  // The top and bottom lines stop at column 325, so the next pixel in the corner still shows the
  // background.
  EXPECT_EQ(CanvasPx(326, 252), back);
  for (int y : {254, 280, 310}) {
    EXPECT_EQ(CanvasPx(12, y), kWhite) << y;
    EXPECT_EQ(CanvasPx(327, y), kWhite) << y;
  }
  // Single pixels join the horizontal and vertical lines diagonally, which gives the outline its
  // cut corners.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{13, 253}, {326, 253}, {13, 311}, {326, 311}}) {
    EXPECT_EQ(CanvasPx(x, y), kWhite) << x << "," << y;
  }
  EXPECT_EQ(CanvasPx(12, 252), back);
  EXPECT_EQ(CanvasPx(12, 253), back);
  // The drawer must put the blend mode and the draw screen back, since whatever is drawn next
  // inherits both.
  EXPECT_EQ(KitState().blendMode, 0);
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
}

TEST_F(MessageWindowTest, TheColourKindPicksTheSettingsColour) {
  for (int kind = 1; kind <= 6; ++kind) {
    Fill(gResourceState.canvas, 0);
    gFrameState.messageColorKind = kind;
    DrawMessageWindow();
    const uint32_t colour = static_cast<uint32_t>(gRunState.messageColors[kind]) & 0xFFFFFFu;
    EXPECT_EQ(FindInk(gResourceState.canvas, colour, 0, 260, 340, 274).right, EndOf(0)) << "kind " << kind;
  }
}

TEST_F(MessageWindowTest, ALineFilledToTheLastByteIsDrawnToItsThirtyNinthByte) {
  // Overwrites the terminator too, so the drawer has to stop by length. Thirty-nine characters end
  // at column 20 + 39 * 8 - 2 = 330.
  std::memset(gFrameState.messageLines[0], 'A', kMessageLineBytes);  // no terminator
  DrawMessageWindow();
  EXPECT_EQ(LineEnd(gResourceState.canvas, 259), TextRight(20, 39, 16));
}

TEST_F(MessageWindowTest, OpenStatusPanelsCloseTheWindowInstead) {
  // The window is marked visible with a non-zero age first, so the zeros below can only come from
  // the drawer closing it.
  gMenuState.statusPanelsOpen = 1;
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 12;
  DrawMessageWindow();
  EXPECT_EQ(gFrameState.messageVisible, 0);
  EXPECT_EQ(gFrameState.messageAge, 0);
  EXPECT_TRUE(AllOf(gResourceState.canvas, 0));
}

TEST_F(MessageWindowTest, TheScrollPresentsSixFramesAndEndsAtSix) {
  gFrameState.messageVisible = 1;
  // Starts from the final step, so six frames are possible only if the animation goes back to the
  // beginning by itself.
  gFrameState.messageScroll = 6;
  // Only the difference is compared, because the flip counter may already hold frames presented
  // earlier.
  const int flips = KitHeadlessFlipCount();
  AnimateMessageScroll();
  EXPECT_EQ(KitHeadlessFlipCount() - flips, 6);
  EXPECT_EQ(gFrameState.messageScroll, 6);
  // The last frame was drawn at step 5: line 3 eight pixels below its final place.
  int w = 0;
  const std::vector<uint32_t>& frame = KitHeadlessLastFrame(&w);
  // The index below assumes rows of 340 pixels, so the test stops here if the frame has another
  // width.
  ASSERT_EQ(w, 340);
  int right = -1;
  for (int y = 268; y < 282; ++y)
    for (int x = 0; x < 340; ++x)
      if ((frame[static_cast<size_t>(y) * 340 + x] & 0xFFFFFFu) == TextColour() && x > right) right = x;
  EXPECT_EQ(right, EndOf(3));
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
}

TEST_F(MessageWindowTest, AReplaceReportAfterAnAppendShowsItsLinesAgain) {
  // The lengths 8, 10 and 3 belong to no line written by SetUp, so leftover text cannot pass for
  // the posted lines. They end at columns 82, 98 and 42.
  PostMessageAppend(3, "AAAAAAAA", "AAAAAAAAAA");
  Fill(gResourceState.canvas, 0);
  DrawMessageWindow();
  EXPECT_EQ(LineEnd(gResourceState.canvas, 259), TextRight(20, 8, 16));
  EXPECT_EQ(LineEnd(gResourceState.canvas, 275), TextRight(20, 10, 16));

  // The append may leave the window scrolled to its later lines. The replacement must show in the
  // first place again, with nothing left from the append in the second.
  PostMessageReplace(3, "AAA");
  Fill(gResourceState.canvas, 0);
  DrawMessageWindow();
  EXPECT_EQ(LineEnd(gResourceState.canvas, 259), TextRight(20, 3, 16));
  EXPECT_EQ(LineEnd(gResourceState.canvas, 275), -1);
}

// ---- Bottom line ---------------------------------------------------------------

TEST_F(HudTest, BottomLineShowsTheFirstRunningNoticeElseTheTrack) {
  // Notices rank in the order of the columns, and any non-zero timer counts however small: in the
  // second row music-on at 9 wins over sound at 1. The track shows only when all four timers are
  // 0, and tracks 987 and 0 show nothing although a title is set.
  const struct {
    uint8_t bgmOff, bgmOn, sound, music;
    int track;
    const char* text;  // null: nothing
  } cases[] = {
      {1, 1, 1, 1, 5, "　　　BGM オフ"},
      {0, 9, 1, 0, 5, "　　　BGM オン（DISCを入れると開始します）"},
      {0, 0, 3, 3, 5, "　　　効果音音量:7"},
      {0, 0, 0, 2, 5, "　　　BGM音量:42"},
      {0, 0, 0, 0, 5, "♪Stand-in tune"},
      {0, 0, 0, 0, 987, nullptr},
      {0, 0, 0, 0, 0, nullptr},
  };
  std::snprintf(gSoundState.nowPlayingTitle, sizeof gSoundState.nowPlayingTitle, "%s", "Stand-in tune");
  gRunState.soundVolume = 7;
  gRunState.musicVolume = 42;
  for (const auto& c : cases) {
    Fill(gResourceState.canvas, 0);
    // All four timers are written in each case, since one left running would hide the notices
    // ranked below it.
    gSoundState.bgmOffNoticeTimer = c.bgmOff;
    gSoundState.bgmOnNoticeTimer = c.bgmOn;
    gSoundState.soundVolumeNoticeTimer = c.sound;
    gSoundState.musicVolumeNoticeTimer = c.music;
    gSoundState.currentTrack = c.track;
    DrawBottomLine();
    if (c.text == nullptr) {
      EXPECT_TRUE(AllOf(gResourceState.canvas, 0)) << "track " << c.track;
    } else {
      // ShowsText compares the full width of rows 320 to 331, so extra text beside the expected
      // one fails as well.
      EXPECT_TRUE(ShowsText(gResourceState.canvas, 2, 320, 12, c.text, kWhite, gResourceState.fontUi12)) << c.text;
    }
  }
}

// ---- Title cards ---------------------------------------------------------------

struct Banner {
  // Top-left corner of the banner on the sheet and the screen row it is drawn at; its screen
  // column is 0.
  int sx, sy, dy;
};
struct BannerCase {
  int area, floor, event, sceneMode;
  // Empty when no banner is expected for the situation.
  std::vector<Banner> banners;
};

class TitleCardTest : public HudTest {
 protected:
  // The hub flag follows from the area, 1 for area 0 and otherwise 0, so a case cannot combine
  // them inconsistently.
  void Situation(int area, int floor, int event, int sceneMode = 0) {
    gHeroState.area = area;
    gHeroState.floor = floor;
    gFloorState.floorEventState = event;
    gHubState.sceneMode = sceneMode;
    gFloorState.inHub = area == 0 ? 1 : 0;
  }
};

// A floor event takes precedence over area and floor: area 5 floor 20 uses sheet row 1040 without
// an event and 1080 with event 7. Area 7 is the one case with two banners, at rows 60 and 100.
TEST_F(TitleCardTest, BannerByAreaFloorAndFloorEvent) {
  const BannerCase cases[] = {
      {0, 1, 0, 0, {{640, 760, 100}}},  {0, 1, 0, 1, {{640, 720, 100}}},   {0, 1, 0, 3, {{640, 1200, 100}}},
      {0, 1, 0, 2, {}},                 {1, 2, 0, 0, {{640, 440, 100}}},   {1, 3, 0, 0, {{640, 480, 100}}},
      {1, 8, 0, 0, {{640, 600, 100}}},  {1, 9, 0, 0, {{640, 640, 100}}},   {1, 12, 0, 0, {{640, 400, 100}}},
      {1, 13, 0, 0, {}},                {2, 30, 0, 0, {{640, 880, 100}}},  {2, 29, 0, 0, {{640, 560, 100}}},
      {3, 99, 0, 0, {{640, 1160, 100}}}, {3, 5, 0, 0, {{640, 520, 100}}},  {4, 77, 0, 0, {{640, 800, 100}}},
      {5, 50, 0, 0, {{980, 840, 100}}}, {5, 20, 0, 0, {{640, 1040, 100}}}, {6, 3, 0, 0, {{980, 920, 100}}},
      {7, 3, 0, 0, {{640, 520, 60}, {980, 960, 100}}},                     {99, 1, 0, 0, {{640, 960, 100}}},
      {3, 10, 1, 0, {{640, 840, 100}}}, {1, 4, 2, 0, {{640, 1000, 100}}},  {1, 4, 3, 0, {{640, 680, 100}}},
      {5, 20, 7, 0, {{640, 1080, 100}}}, {2, 4, 8, 0, {{640, 1120, 100}}}, {2, 4, 9, 0, {{640, 920, 100}}},
      {2, 4, 4, 0, {}},
  };
  for (const BannerCase& c : cases) {
    Fill(gResourceState.canvas, 0);
    Situation(c.area, c.floor, c.event, c.sceneMode);
    // The fade is over from frame 6, so the canvas around the banner stays black and can be
    // checked for stray drawing.
    gRenderState.titleCardFrame = 6;
    DrawFloorTitleCardFaded();
    const std::string what = "area " + std::to_string(c.area) + " floor " + std::to_string(c.floor) + " event " +
                             std::to_string(c.event) + " mode " + std::to_string(c.sceneMode);
    for (const Banner& b : c.banners) {
      // Together the two opposite corners show that a 340 by 40 piece was copied unscaled. For
      // (640, 760) they are blocks (32, 19) and (48, 19).
      EXPECT_EQ(CanvasPx(0, b.dy), BannerAt(b.sx, b.sy)) << what;
      EXPECT_EQ(CanvasPx(339, b.dy + 39), BannerAt(b.sx + 339, b.sy + 39)) << what;
    }
    if (c.banners.empty()) {
      // These rows cover both places where a banner can be drawn, 60 to 99 and 100 to 139.
      for (int y = 60; y < 140; ++y) ASSERT_EQ(CanvasPx(170, y), 0u) << what;
    }
    // A single banner starts at row 100, so the row above must be black. With two banners the
    // upper one fills that row, so the check is left out.
    if (c.banners.size() == 1) {
      EXPECT_EQ(CanvasPx(170, 99), 0u) << what;
    }
  }
}

// The plate starts at column 90 for one or two digits and at 70 for three. Leading places are
// blank while zeros inside or at the end are drawn, as in 105 and 40, and 1234 is shown as 999.
TEST_F(TitleCardTest, FloorNumberPlateDigitsAndBlanks) {
  const struct {
    int area, floor, event;
    int plateX;      // -1: no number at all
    int digits[3];   // -1: blank
  } cases[] = {
      {1, 5, 0, 90, {-1, -1, 5}},   {2, 105, 0, 70, {1, 0, 5}}, {4, 100, 0, 70, {1, 0, 0}},
      {3, 40, 0, 90, {-1, 4, 0}},   {4, 1234, 0, 70, {9, 9, 9}}, {7, 99, 0, 90, {-1, 9, 9}},
      {0, 1, 0, -1, {}},            {99, 1, 0, -1, {}},          {1, 4, 2, -1, {}},
  };
  for (const auto& c : cases) {
    Fill(gResourceState.canvas, 0);
    Situation(c.area, c.floor, c.event);
    gRenderState.titleCardFrame = 6;
    DrawFloorTitleCardFaded();
    const std::string what = "area " + std::to_string(c.area) + " floor " + std::to_string(c.floor);
    if (c.plateX < 0) {
      // A step of 10 columns cannot miss a digit, since digits are 20 pixels wide.
      for (int y = 160; y < 200; ++y)
        for (int x = 0; x < 340; x += 10) ASSERT_EQ(CanvasPx(x, y), 0u) << what;
      continue;
    }
    EXPECT_EQ(CanvasPx(c.plateX, 160), BannerAt(880, 80)) << what;
    // The pixel left of the plate must be black, which tells a plate at 90 from one at 70.
    EXPECT_EQ(CanvasPx(c.plateX - 1, 160), 0u) << what;
    EXPECT_EQ(CanvasPx(220, 160), BannerAt(880, 120)) << what;
    EXPECT_EQ(CanvasPx(259, 199), BannerAt(919, 159)) << what;
    for (int i = 0; i < 3; ++i) {
      // Digit d is cut from sheet column 640 + 20 * d, so 5 comes from 740. A blank place is drawn
      // too, from the cell at 1600, so it has a colour to check.
      const int sx = c.digits[i] < 0 ? 1600 : 640 + 20 * c.digits[i];
      EXPECT_EQ(CanvasPx(150 + 20 * i, 160), BannerAt(sx, 80)) << what << " digit " << i;
      // The cells are fixed at columns 150, 170 and 190; this opposite corner shows that the full
      // 20 by 40 cell was copied.
      EXPECT_EQ(CanvasPx(169 + 20 * i, 199), BannerAt(sx + 19, 119)) << what << " digit " << i;
    }
  }
}

TEST_F(TitleCardTest, FadedCardFadesFromBlackOverSixFrames) {
  // Strength of the black layer for frames 0 to 5: frame 0 hides the scene completely, and from
  // frame 6 no layer is drawn.
  const int alpha[] = {255, 200, 160, 80, 40, 20};
  // A colour other than black, so that each fade step can be told from the next.
  const uint32_t scene = 0x3C5A78;
  Situation(1, 5, 0);
  // Runs past frame 6 to show that the scene then stays uncovered while the card is still drawn.
  for (int frame = 0; frame <= 8; ++frame) {
    Fill(gResourceState.canvas, scene);
    gRenderState.titleCardFrame = static_cast<uint8_t>(frame);
    DrawFloorTitleCardFaded();
    const uint32_t want = frame < 6 ? Blend(kSystemBlack, scene, alpha[frame]) : scene;
    // Both points lie outside the banner and the number plate, so they show only the scene and the
    // fade.
    EXPECT_EQ(CanvasPx(5, 5), want) << "frame " << frame;
    EXPECT_EQ(CanvasPx(330, 330), want) << "frame " << frame;
    // The banner is drawn over the fade, never through it.
    EXPECT_EQ(CanvasPx(0, 100), BannerAt(640, 480)) << "frame " << frame;
    EXPECT_EQ(KitState().blendMode, 0);
  }
}

TEST_F(TitleCardTest, ShowFloorTitleCardPresentsTheCardAloneAsOneFrame) {
  // Not black, so that anything cleared or drawn over the ground would show.
  const uint32_t ground = 0x102030;
  Fill(gResourceState.canvas, ground);
  Situation(2, 105, 0);
  gFrameState.frameWaitMs = 30;
  // Clock and last flip are both at 1000 and the frame wait is 30, so presenting the card must
  // move the clock to 1030. The fixture restores the wait and the flip time afterwards.
  KitHeadlessSetNow(1000);
  gFrameState.lastFlipTime = 1000;
  SetDrawScreen(gResourceState.canvas);
  const int flips = KitHeadlessFlipCount();
  ShowFloorTitleCard();
  // Exactly one frame is presented, so the card does not fade when shown this way.
  EXPECT_EQ(KitHeadlessFlipCount() - flips, 1);
  EXPECT_EQ(GetNowCount(), 1030);
  EXPECT_EQ(gFrameState.lastFlipTime, 1030);
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
  // Reads the presented frame instead of the canvas, since the frame is what reaches the window.
  const std::vector<uint32_t>& frame = KitHeadlessLastFrame();
  auto at = [&](int x, int y) { return frame[static_cast<size_t>(y) * 340 + x] & 0xFFFFFFu; };
  // Area 2 floor 105 has its banner at sheet row 560 and, with three digits, its plate at column
  // 70.
  EXPECT_EQ(at(0, 100), BannerAt(640, 560));
  EXPECT_EQ(at(70, 160), BannerAt(880, 80));
  // No scene: no terrain, no status line over the ground the card was drawn on.
  EXPECT_EQ(at(5, 5), ground);
  EXPECT_EQ(at(170, 300), ground);
}

}  // namespace
}  // namespace hudtest
