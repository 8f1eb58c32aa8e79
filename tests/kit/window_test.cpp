// Window and frame on the headless back end: the pump, focus, scripted input,
// clearing and presenting, the clock, pump hooks and message boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/kit_internal.h"
#include "kit/platform.h"
#include "kit/win32.h"

namespace {

// Drives the kit's window calls on the headless back end, where a script or a frame source stands
// in for keyboard and pad and presented frames can be read back from memory. The kit's state is
// global, so the fixture closes the window before and after a test and puts back the draw target,
// background colour and window size. Tests that need a window set up their input, call KitInit and
// then pump; Frame joins one ProcessMessage to one sampling of keys and pad, so its calls step
// through the scripted input one entry at a time.
class KitWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(KitIsHeadless());
    KitEnd();
    ASSERT_EQ(SetGraphMode(340, 340, 32, 60), 0);
  }
  void TearDown() override {
    KitEnd();
    SetDrawScreen(kBackScreen);
    SetBackgroundColor(0, 0, 0);
    SetWindowSize(340, 340);
  }

  struct Input {
    std::vector<int> keys;
    int pad;
  };
  // One frame as the game reads it: pump, then sample keys and pad.
  static Input Frame() {
    EXPECT_EQ(ProcessMessage(), 0);
    char keys[256];
    EXPECT_EQ(GetHitKeyStateAll(keys), 0);
    Input in{{}, GetJoypadInputState(1)};
    // Keys are gathered in rising index order, so the lists the tests expect must be sorted too.
    for (int i = 0; i < 256; ++i)
      if (keys[i]) in.keys.push_back(i);
    return in;
  }
};

TEST_F(KitWindow, ScriptedFramesAreConsumedInOrder) {
  // An entry is the held keys and then the pad bits, and one pump uses up one entry. The empty
  // third entry shows that keys are released between frames.
  KitHeadlessSetScript({{{30, 42}, 0}, {{200}, 0x11}, {{}, 0}, {{0x91, 255}, 1}});
  ASSERT_EQ(KitInit(), 0);
  // Nothing is held before the first pump.
  char keys[256];
  GetHitKeyStateAll(keys);
  // The array starts uninitialised, so 256 zeros also prove that the call writes all of it.
  EXPECT_EQ(std::count(keys, keys + 256, 0), 256);

  Input f = Frame();
  EXPECT_EQ(f.keys, (std::vector<int>{30, 42}));
  EXPECT_EQ(f.pad, 0);
  f = Frame();
  EXPECT_EQ(f.keys, std::vector<int>{200});
  EXPECT_EQ(f.pad, 0x11);
  // Sampling twice within a frame reads the same frame.
  EXPECT_EQ(GetJoypadInputState(1), 0x11);
  // The scripted bits belong to pad 1; pad 2 reads 0 in the same frame.
  EXPECT_EQ(GetJoypadInputState(2), 0);
  f = Frame();
  EXPECT_TRUE(f.keys.empty());
  f = Frame();
  EXPECT_EQ(f.keys, (std::vector<int>{0x91, 255}));
  EXPECT_EQ(f.pad, 1);
  // After the script nothing is held.
  f = Frame();
  EXPECT_TRUE(f.keys.empty());
  EXPECT_EQ(f.pad, 0);
}

int gSourceCalls = 0;
KitScriptedFrame CountingSource() {
  ++gSourceCalls;
  // The count shows in the answer: the first pump reads key 1 and pad 16, the second key 2 and pad
  // 32.
  return {{gSourceCalls}, gSourceCalls * 16};
}

// A frame source answers each pump in place of the script, and a closed
// window forgets it.
TEST_F(KitWindow, FrameSourceAnswersEveryPump) {
  gSourceCalls = 0;
  // Key 77 waits in the script so that reading it later proves the source's pumps left the script
  // alone.
  KitHeadlessSetScript({{{77}, 0}});
  KitHeadlessSetFrameSource(CountingSource);
  ASSERT_EQ(KitInit(), 0);
  Input f = Frame();
  EXPECT_EQ(f.keys, std::vector<int>{1});
  EXPECT_EQ(f.pad, 16);
  f = Frame();
  EXPECT_EQ(f.keys, std::vector<int>{2});
  EXPECT_EQ(gSourceCalls, 2);
  // Back to the script, which was not consumed meanwhile.
  KitHeadlessSetFrameSource(nullptr);
  EXPECT_EQ(Frame().keys, std::vector<int>{77});
  KitHeadlessSetFrameSource(CountingSource);
  KitEnd();
  ASSERT_EQ(KitInit(), 0);
  EXPECT_TRUE(Frame().keys.empty());
  // Still 2: the source was not called at all, rather than called and its answer dropped.
  EXPECT_EQ(gSourceCalls, 2);
}

TEST_F(KitWindow, InactiveWindowReadsNothingButFramesStillPass) {
  KitHeadlessSetScript({{{30}, 1}, {{31}, 2}, {{32}, 4}});
  ASSERT_EQ(KitInit(), 0);
  EXPECT_EQ(GetActiveFlag(), 1);
  EXPECT_EQ(Frame().keys, std::vector<int>{30});
  KitHeadlessSetActive(false);
  EXPECT_EQ(GetActiveFlag(), 0);
  // This pump uses up the entry {31}, 2 although nothing of it is reported, so the next active
  // frame reads 32 and 4.
  Input f = Frame();
  EXPECT_TRUE(f.keys.empty());
  EXPECT_EQ(f.pad, 0);
  KitHeadlessSetActive(true);
  f = Frame();
  EXPECT_EQ(f.keys, std::vector<int>{32});
  EXPECT_EQ(f.pad, 4);
}

TEST_F(KitWindow, ClosedWindowFailsForGood) {
  EXPECT_EQ(ProcessMessage(), -1);  // no window yet
  EXPECT_EQ(ScreenFlip(), -1);
  EXPECT_EQ(GetActiveFlag(), 0);
  ASSERT_EQ(KitInit(), 0);
  EXPECT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(ClearDrawScreen(), 0);
  KitHeadlessRequestClose();
  EXPECT_EQ(ProcessMessage(), -1);
  // Repeated because the close must stay in force, not be reported by one pump and then forgotten.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ProcessMessage(), -1);
    EXPECT_EQ(ClearDrawScreen(), -1);
    EXPECT_EQ(ScreenFlip(), -1);
    EXPECT_EQ(GetActiveFlag(), 0);
  }
  // A new session after KitEnd starts open again.
  KitEnd();
  ASSERT_EQ(KitInit(), 0);
  EXPECT_EQ(ProcessMessage(), 0);
}

TEST_F(KitWindow, FlipPresentsTheBackScreenAsCleared) {
  // Allowed because the window is not open yet. Unequal sides make a swap of width and height
  // show.
  ASSERT_EQ(SetGraphMode(200, 100, 32, 60), 0);
  ASSERT_EQ(KitInit(), 0);
  EXPECT_EQ(SetGraphMode(340, 340, 32, 60), -1);  // fixed once the window is open
  EXPECT_EQ(KitHeadlessFlipCount(), 0);
  SetBackgroundColor(1, 2, 3);
  ASSERT_EQ(ClearDrawScreen(), 0);
  DrawPixel(5, 6, GetColor(255, 0, 0));
  ASSERT_EQ(ScreenFlip(), 0);
  int w = 0, h = 0;
  std::vector<uint32_t> frame = KitHeadlessLastFrame(&w, &h);
  ASSERT_EQ(w, 200);
  ASSERT_EQ(h, 100);
  ASSERT_EQ(frame.size(), 200u * 100u);
  EXPECT_EQ(frame[6 * 200 + 5], 0xFFFF0000u);
  // The frame is a copy, so the red pixel can be painted over with the background; a count of all
  // 20000 pixels then proves nothing else was drawn.
  frame[6 * 200 + 5] = 0xFF010203u;
  EXPECT_EQ(std::count(frame.begin(), frame.end(), 0xFF010203u), 200 * 100);
  EXPECT_EQ(KitHeadlessFlipCount(), 1);
}

TEST_F(KitWindow, ClearFillsOnlyTheCurrentTarget) {
  ASSERT_EQ(KitInit(), 0);
  const int screen = MakeScreen(4, 3);
  ASSERT_GT(screen, 0);
  SetDrawScreen(kBackScreen);
  ClearDrawScreen();
  // The colour changes after the back screen was cleared to black, so a second clear that reached
  // the wrong target would leave 0xFF020202 there.
  SetBackgroundColor(2, 2, 2);
  SetDrawScreen(screen);
  ASSERT_EQ(ClearDrawScreen(), 0);
  for (uint32_t p : KitGetImage(screen)->px) EXPECT_EQ(p, 0xFF020202u);
  EXPECT_EQ(KitGetImage(kBackScreen)->px[0], 0xFF000000u);
  DeleteGraph(screen);
}

TEST_F(KitWindow, WaitTimerMovesTheFakeClock) {
  KitHeadlessSetNow(1000);
  EXPECT_EQ(GetNowCount(), 1000);
  WaitTimer(16);
  EXPECT_EQ(GetNowCount(), 1016);
  WaitTimer(0);
  // A negative wait must not turn the clock back, here to 1011.
  WaitTimer(-5);
  EXPECT_EQ(GetNowCount(), 1016);
}

TEST_F(KitWindow, PumpHooksRunInsideProcessMessageWithDrawStateKept) {
  ASSERT_EQ(KitInit(), 0);
  const int screen = MakeScreen(8, 8);
  int runs = 0, selfRemoving = 0;
  // Leaves target, blend mode and brightness changed on purpose; ProcessMessage has to put all
  // three back after the hooks.
  const int id = KitAddPumpHook([&] {
    ++runs;
    SetDrawScreen(screen);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 100);
    SetDrawBright(10, 20, 30);
  });
  int selfId = 0;
  // The hook captures selfId by reference: the id is known only once KitAddPumpHook returns, and
  // the hook first runs in a later pump. It also removes itself while the hooks are being run.
  selfId = KitAddPumpHook([&] {
    ++selfRemoving;
    KitRemovePumpHook(selfId);
  });
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(selfRemoving, 1);
  EXPECT_EQ(GetDrawScreen(), kBackScreen);
  EXPECT_EQ(KitState().blendMode, DX_BLENDMODE_NOBLEND);
  EXPECT_EQ(KitState().brightR, 255);
  KitRemovePumpHook(id);
  ProcessMessage();
  EXPECT_EQ(runs, 2);
  // KitEnd drops every hook.
  KitAddPumpHook([&] { ++runs; });
  KitEnd();
  ASSERT_EQ(KitInit(), 0);
  ProcessMessage();
  EXPECT_EQ(runs, 2);
  DeleteGraph(screen);
}

TEST_F(KitWindow, HooksDoNotRunOnceTheWindowIsClosed) {
  ASSERT_EQ(KitInit(), 0);
  int runs = 0;
  KitAddPumpHook([&] { ++runs; });
  KitHeadlessRequestClose();
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(runs, 0);
}

// At namespace scope, so the hook's lambda can count without a capture.
int gShutdowns = 0;

TEST_F(KitWindow, EndIsSafeWithoutInitAndShutsTheFileLayerDown) {
  const KitFileHooks saved = KitGetFileHooks();
  // Only shutdown is replaced; the other file hooks stay as they were.
  KitFileHooks hooks = saved;
  hooks.shutdown = [] { ++gShutdowns; };
  KitSetFileHooks(hooks);
  gShutdowns = 0;
  EXPECT_EQ(KitEnd(), 0);  // never initialised
  EXPECT_EQ(gShutdowns, 1);
  EXPECT_EQ(GetMainWindowHandle(), nullptr);
  ASSERT_EQ(KitInit(), 0);
  EXPECT_NE(GetMainWindowHandle(), nullptr);
  EXPECT_EQ(KitEnd(), 0);
  EXPECT_EQ(gShutdowns, 2);
  EXPECT_EQ(GetMainWindowHandle(), nullptr);
  // Put back before TearDown, whose KitEnd calls the shutdown hook again.
  KitSetFileHooks(saved);
}

TEST_F(KitWindow, WindowSettingsBeforeAndAfterInit) {
  EXPECT_EQ(SetWindowSize(0, 340), -1);
  EXPECT_EQ(SetWindowSize(680, 680), 0);
  EXPECT_EQ(SetMainWindowText(nullptr), -1);
  EXPECT_EQ(SetMainWindowText("タイトル"), 0);
  EXPECT_EQ(SetWindowIconID(101), 0);
  EXPECT_EQ(SetWindowIconID(7), -1);
  ASSERT_EQ(KitInit(), 0);
  // Unlike the graph mode, size and title may still change while the window is open.
  EXPECT_EQ(SetWindowSize(340, 340), 0);
  EXPECT_EQ(SetMainWindowText("x"), 0);
}

TEST_F(KitWindow, MessageBoxesAreRecordedWhenHeadless) {
  // Compared with the earlier length, since the list may already hold boxes from other tests.
  const size_t before = KitHeadlessMessageBoxes().size();
  EXPECT_EQ(MessageBoxA(nullptr, "接続できません", "エラー", MB_OK | MB_ICONERROR), IDOK);
  ASSERT_EQ(KitHeadlessMessageBoxes().size(), before + 1);
  // The record puts the title before the text, the reverse of the argument order.
  EXPECT_EQ(KitHeadlessMessageBoxes().back(), std::string("エラー") + "\n" + "接続できません");
}

TEST_F(KitWindow, SavedFrameIsThePresentedPicture) {
  const std::string path = ::testing::TempDir() + "kit_window_frame.png";
  EXPECT_FALSE(KitHeadlessSaveFrame(path));  // nothing presented yet
  ASSERT_EQ(KitInit(), 0);
  SetBackgroundColor(9, 8, 7);
  ClearDrawScreen();
  // An off-centre box in a second colour, so that a flipped or shifted picture would not match.
  DrawBox(10, 20, 30, 40, GetColor(0, 200, 100), 1);
  ScreenFlip();
  ASSERT_TRUE(KitHeadlessSaveFrame(path));
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  std::remove(path.c_str());
  const int si = LoadSoftImageToMem(bytes.data(), static_cast<int>(bytes.size()));
  ASSERT_GT(si, 0);
  int w = 0, h = 0;
  GetSoftImageSize(si, &w, &h);
  ASSERT_EQ(w, 340);
  ASSERT_EQ(h, 340);
  const unsigned char* p = GetImageAddressSoftImage(si);
  const std::vector<uint32_t>& frame = KitHeadlessLastFrame();
  for (int i = 0; i < w * h; ++i) {
    // The soft image holds blue, green, red and a fourth byte that is ignored; opaque alpha is put
    // in for the comparison. The box's bytes 100, 200, 0 give 0xFF00C864.
    const uint32_t got = 0xFF000000u | p[4 * i + 2] << 16 | p[4 * i + 1] << 8 | p[4 * i];
    // Stops at the first wrong pixel instead of reporting up to 115600 of them.
    ASSERT_EQ(got, frame[i]) << "pixel " << i;
  }
  DeleteSoftImage(si);
}

}  // namespace
