// Secondary windows on the headless back end: their controls, the events the
// platform gives, paint and destroy, and the focus they take from the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_headless.h"

namespace {

// Typed text arrives as UTF-8 (narrow literals here are CP932).
std::string Typed(const char8_t* utf8) { return reinterpret_cast<const char*>(utf8); }

class KitSubWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    KitEnd();
    ASSERT_EQ(KitInit(), 0);
    font = CreateFontToHandle("test", 12, 1);
    ASSERT_GT(font, 0);
  }
  void TearDown() override { KitEnd(); }

  int Open(KitWindowProcs procs = {}) {
    const int win = KitCreateWindow("窓", 10, 20, 200, 120, GetColor(0, 0, 70), true, std::move(procs));
    EXPECT_GT(win, 0);
    KitSetWindowFont(win, font);
    return win;
  }
  static std::string Text(int win, int control) {
    char buf[256];
    const int n = KitGetControlText(win, control, buf, sizeof buf);
    return n < 0 ? "<none>" : std::string(buf, static_cast<size_t>(n));
  }
  static uint32_t Pixel(int win, int x, int y) {
    int w = 0;
    const KitPixels& px = KitWindowPixels(win, &w);
    return px[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
  }

  int font = 0;
};

TEST_F(KitSubWindows, TextFieldsEditAndSubmit) {
  std::vector<std::pair<int, std::string>> submitted;
  KitWindowProcs procs;
  procs.onSubmit = [&](int control, const char* text) { submitted.emplace_back(control, text); };
  const int win = Open(std::move(procs));
  ASSERT_EQ(KitAddTextField(win, 7, 0, 0, 150, 25, "", 8), 0);
  EXPECT_EQ(KitAddTextField(win, 7, 0, 30, 150, 25, "", 8), -1);  // the number is taken
  ASSERT_EQ(KitFocusControl(win, 7), 0);

  // Typing, with the caret moved about; control bytes never enter the line.
  KitHeadlessWindowType(win, "abc");
  KitHeadlessWindowKey(win, static_cast<int>(KitKey::kLeft));
  KitHeadlessWindowKey(win, static_cast<int>(KitKey::kBackspace));
  KitHeadlessWindowType(win, "\r\nX");
  KitHeadlessWindowKey(win, static_cast<int>(KitKey::kHome));
  KitHeadlessWindowKey(win, static_cast<int>(KitKey::kDelete));
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(Text(win, 7), "Xc");

  // A composition shows in the field until it is committed; meanwhile the
  // keys are the input method's.
  KitHeadlessWindowKey(win, static_cast<int>(KitKey::kEnd));
  KitHeadlessWindowCompose(win, Typed(u8"が"));
  KitHeadlessWindowKey(win, static_cast<int>(KitKey::kReturn));
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_TRUE(submitted.empty());
  EXPECT_EQ(Text(win, 7), "Xc");
  // The committed text is CP932; what would pass the 8-byte limit stops at
  // a whole character; characters CP932 lacks are dropped.
  KitHeadlessWindowType(win, Typed(u8"が😀ガルネ"));
  KitHeadlessWindowKey(win, static_cast<int>(KitKey::kReturn));
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(submitted[0].first, 7);
  EXPECT_EQ(submitted[0].second, "Xcがガル");
  // Backspace takes the whole double-byte character.
  KitHeadlessWindowKey(win, static_cast<int>(KitKey::kBackspace));
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(Text(win, 7), "Xcがガ");
  // Set text is cut to the limit on a character boundary too.
  KitSetControlText(win, 7, "abcdefgがh");
  EXPECT_EQ(Text(win, 7), "abcdefg");
}

TEST_F(KitSubWindows, ButtonsAnswerAClickInside) {
  std::vector<int> commands;
  KitWindowProcs procs;
  procs.onCommand = [&](int control) { commands.push_back(control); };
  const int win = Open(std::move(procs));
  KitAddButton(win, 30, 10, 60, 80, 24, "接続");
  KitAddButton(win, 31, 100, 60, 80, 24, "隠");
  KitShowControl(win, 31, false);
  KitHeadlessWindowClick(win, 50, 70);
  KitHeadlessWindowClick(win, 5, 5);      // beside every control
  KitHeadlessWindowClick(win, 120, 70);   // on the hidden button
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(commands, std::vector<int>{30});
}

TEST_F(KitSubWindows, TheLogWrapsScrollsAndShowsItsEnd) {
  const int win = Open();
  KitAddLog(win, 50, 0, 0, 200, 60);  // three lines of 14 pixels
  std::string text;
  for (int i = 0; i < 10; ++i) text += "\r\nline" + std::to_string(i);
  text += "\r\n" + std::string(60, 'w');  // wider than the log: two lines
  ASSERT_EQ(KitSetControlText(win, 50, text.c_str()), 0);
  ASSERT_EQ(ProcessMessage(), 0);
  // At the top: the empty first line, then line0; the thumb at the top.
  const uint32_t thumb = 0x808080;
  EXPECT_EQ(Pixel(win, 195, 2), thumb);
  EXPECT_NE(Pixel(win, 195, 57), thumb);
  KitLogScrollToEnd(win, 50);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_NE(Pixel(win, 195, 2), thumb);
  EXPECT_EQ(Pixel(win, 195, 57), thumb);
  // The wheel turns it back up three lines at a time; no focus is taken.
  KitHeadlessWindowWheel(win, 10);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(Pixel(win, 195, 2), thumb);
  EXPECT_EQ(KitActiveWindow(), 0);
  EXPECT_EQ(GetActiveFlag(), 1);
}

TEST_F(KitSubWindows, PaintBlitsUnderTheControlsAndDestroyRunsOnce) {
  int paints = 0, destroys = 0;
  const int image = MakeScreen(40, 40, 0);
  SetDrawScreen(image);
  DrawBox(0, 0, 40, 40, GetColor(255, 0, 0), 1);
  SetDrawScreen(kBackScreen);
  KitWindowProcs procs;
  procs.onPaint = [&] { ++paints; };
  procs.onDestroy = [&] { ++destroys; };
  const int win = Open(std::move(procs));
  procs = {};
  KitAddButton(win, 1, 20, 20, 10, 10, "");
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(paints, 1);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(paints, 1);  // painted again only when asked
  EXPECT_EQ(Pixel(win, 5, 5), 0x000046u);  // the background colour
  KitWindowBlt(win, image, 0, 0, 40, 40, 0, 0);
  EXPECT_EQ(Pixel(win, 5, 5), 0xFF0000u);
  EXPECT_NE(Pixel(win, 25, 25), 0xFF0000u);  // the button lies on top
  KitInvalidateWindow(win);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(Pixel(win, 5, 5), 0x000046u);
  // Moving keeps the size's paint due; the title bar's close destroys it.
  KitMoveWindow(win, 0, 200, 100, 50);
  KitWindowInfo info = KitHeadlessWindowInfo(win);
  EXPECT_EQ(info.y, 200);
  EXPECT_EQ(info.h, 50);
  KitHeadlessWindowClose(win);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(destroys, 1);
  EXPECT_FALSE(KitWindowExists(win));
  EXPECT_EQ(KitDestroyWindow(win), -1);
  EXPECT_EQ(destroys, 1);
  EXPECT_EQ(KitSetControlText(win, 1, "x"), -1);
}

TEST_F(KitSubWindows, AFocusedWindowTakesTheKeysFromTheGame) {
  std::vector<std::pair<bool, bool>> activations;
  KitWindowProcs procs;
  procs.onActivate = [&](bool active, bool byClick) { activations.emplace_back(active, byClick); };
  const int win = Open(std::move(procs));
  KitAddTextField(win, 1, 0, 0, 100, 25, "", 20);
  KitFocusControl(win, 1);
  ASSERT_EQ(GetActiveFlag(), 1);
  KitHeadlessWindowFocus(win, true);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(KitActiveWindow(), win);
  EXPECT_EQ(GetActiveFlag(), 0);
  EXPECT_EQ(KitHeadlessTextInputWindow(), win);
  KitHeadlessWindowFocus(0);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(GetActiveFlag(), 1);
  EXPECT_EQ(KitHeadlessTextInputWindow(), 0);
  EXPECT_EQ(activations, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));
}

}  // namespace
