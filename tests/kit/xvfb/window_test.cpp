// The real window on an X display: what ScreenFlip shows is read back from
// the X server, at scale 1 and 2.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"

// X11 last: its macros (None, Bool, Status) would break the headers above.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Every pixel differs from its neighbours, so a scaling off by one shows.
uint32_t Pattern(int x, int y) {
  return 0xFF000000u | static_cast<uint32_t>((x * 7 + y) & 0xFF) << 16 |
         static_cast<uint32_t>((y * 13 + x * 3) & 0xFF) << 8 |
         static_cast<uint32_t>(((x + y) * 29) & 0xFF);
}

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    setenv("GARNEO_BACKEND", "sdl", 1);
    ASSERT_FALSE(KitIsHeadless());
  }
  void TearDown() override {
    KitEnd();
    SetWindowSize(340, 340);
  }

  static Display* XDisplayOf(Window* xwin) {
    auto* window = static_cast<SDL_Window*>(GetMainWindowHandle());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return nullptr;
    if (xwin) *xwin = info.info.x11.window;
    return info.info.x11.display;
  }

  // The shown windows on the X screen (the game's and its secondary ones:
  // there is no window manager), as the server holds them.
  static std::vector<KitRect> ShownWindows() {
    Display* dpy = XDisplayOf(nullptr);
    std::vector<KitRect> shown;
    if (!dpy) return shown;
    XSync(dpy, False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) return shown;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(dpy, children[i], &a) && a.map_state == IsViewable && a.c_class == InputOutput)
        shown.push_back({a.x, a.y, a.width, a.height});
    }
    if (children) XFree(children);
    return shown;
  }

  // Pumps until `done` holds (at most about 2 s).
  static bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 400; ++i) {
      if (ProcessMessage() != 0) return false;
      if (done()) return true;
      SDL_Delay(5);
    }
    return done();
  }

  // The window's pixels as the X server holds them (0xRRGGBB).
  static std::vector<uint32_t> ReadBack(int* w, int* h) {
    auto* window = static_cast<SDL_Window*>(GetMainWindowHandle());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    EXPECT_TRUE(SDL_GetWindowWMInfo(window, &info));
    EXPECT_EQ(info.subsystem, SDL_SYSWM_X11);
    Display* dpy = info.info.x11.display;
    XSync(dpy, False);
    XWindowAttributes attr;
    XGetWindowAttributes(dpy, info.info.x11.window, &attr);
    *w = attr.width;
    *h = attr.height;
    XImage* img = XGetImage(dpy, info.info.x11.window, 0, 0, attr.width, attr.height, AllPlanes,
                            ZPixmap);
    std::vector<uint32_t> px;
    if (!img) {
      ADD_FAILURE() << "XGetImage failed";
      return px;
    }
    EXPECT_EQ(img->red_mask, 0xFF0000u);
    EXPECT_EQ(img->green_mask, 0xFF00u);
    EXPECT_EQ(img->blue_mask, 0xFFu);
    for (int y = 0; y < attr.height; ++y)
      for (int x = 0; x < attr.width; ++x)
        px.push_back(static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFFu);
    XDestroyImage(img);
    return px;
  }

  // Checks the window shows the pattern, each back-screen pixel scale x scale.
  static void ExpectPattern(int scale) {
    int w = 0, h = 0;
    const std::vector<uint32_t> px = ReadBack(&w, &h);
    ASSERT_EQ(w, 340 * scale);
    ASSERT_EQ(h, 340 * scale);
    ASSERT_EQ(px.size(), static_cast<size_t>(w) * h);
    int wrong = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const uint32_t want = Pattern(x / scale, y / scale) & 0xFFFFFFu;
        if (px[static_cast<size_t>(y) * w + x] != want && ++wrong <= 5)
          ADD_FAILURE() << "scale " << scale << " (" << x << ", " << y << ") got " << std::hex
                        << px[static_cast<size_t>(y) * w + x] << " want " << want;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
};

TEST_F(RealWindow, PresentsTheBackScreenAtScaleOneAndTwo) {
  ASSERT_EQ(SetWindowSize(340, 340), 0);
  ASSERT_EQ(SetGraphMode(340, 340, 32, 60), 0);
  ASSERT_EQ(SetMainWindowText("ログイン"), 0);
  ASSERT_EQ(SetWindowIconID(101), 0);
  ASSERT_EQ(KitInit(), 0);
  auto* window = static_cast<SDL_Window*>(GetMainWindowHandle());
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), reinterpret_cast<const char*>(u8"ログイン"));
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
  // X reads back only what lies on the screen: keep the 680 x 680 window there.
  SDL_SetWindowPosition(window, 0, 0);

  KitImage* back = KitGetImage(kBackScreen);
  for (int y = 0; y < 340; ++y)
    for (int x = 0; x < 340; ++x) back->px[static_cast<size_t>(y) * 340 + x] = Pattern(x, y);
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(ScreenFlip(), 0);
  ExpectPattern(1);

  // Resizing shows the kept frame doubled at once, without another flip.
  ASSERT_EQ(SetWindowSize(680, 680), 0);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 680);
  EXPECT_EQ(h, 680);
  ASSERT_EQ(ProcessMessage(), 0);
  ExpectPattern(2);

  // And a new frame is presented doubled too.
  back->px[0] = 0xFF123456u;
  ASSERT_EQ(ScreenFlip(), 0);
  int rw = 0, rh = 0;
  const std::vector<uint32_t> px = ReadBack(&rw, &rh);
  ASSERT_EQ(rw, 680);
  EXPECT_EQ(px[0], 0x123456u);
  EXPECT_EQ(px[1], 0x123456u);
  EXPECT_EQ(px[680], 0x123456u);
  EXPECT_EQ(px[681], 0x123456u);
  EXPECT_EQ(px[2], Pattern(1, 0) & 0xFFFFFFu);

  // Back to scale 1.
  back->px[0] = Pattern(0, 0);
  ASSERT_EQ(SetWindowSize(340, 340), 0);
  ASSERT_EQ(ScreenFlip(), 0);
  ExpectPattern(1);
}

TEST_F(RealWindow, ClosingTheWindowEndsThePumpForGood) {
  ASSERT_EQ(KitInit(), 0);
  ASSERT_EQ(ProcessMessage(), 0);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(GetMainWindowHandle()));
  SDL_PushEvent(&e);
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(GetActiveFlag(), 0);
  EXPECT_EQ(ScreenFlip(), -1);
}

TEST_F(RealWindow, AKeyTappedBetweenSamplesReadsDownOnce) {
  ASSERT_EQ(KitInit(), 0);
  auto* window = static_cast<SDL_Window*>(GetMainWindowHandle());
  const Uint32 id = SDL_GetWindowID(window);
  // Give the window the focus the way the window system would.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  e.window.windowID = id;
  SDL_PushEvent(&e);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.windowID = id;
  k.key.state = SDL_PRESSED;
  k.key.keysym.scancode = SDL_SCANCODE_Z;
  SDL_PushEvent(&k);
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(GetActiveFlag(), 1);
  char keys[256];
  GetHitKeyStateAll(keys);
  EXPECT_EQ(keys[44], 1);
  ASSERT_EQ(ProcessMessage(), 0);
  GetHitKeyStateAll(keys);
  EXPECT_EQ(keys[44], 0);
}

TEST_F(RealWindow, DoubledItStaysOnTheScreen) {
  ASSERT_EQ(SetWindowSize(340, 340), 0);
  ASSERT_EQ(KitInit(), 0);
  ASSERT_EQ(ProcessMessage(), 0);
  Window xwin = 0;
  Display* dpy = XDisplayOf(&xwin);
  ASSERT_NE(dpy, nullptr);
  const int screenW = DisplayWidth(dpy, DefaultScreen(dpy));
  const int screenH = DisplayHeight(dpy, DefaultScreen(dpy));
  // Centred on a 1024 by 768 screen, doubled from its corner it would end
  // 126 pixels below the screen.
  ASSERT_EQ(SetWindowSize(680, 680), 0);
  ASSERT_EQ(ProcessMessage(), 0);
  const std::vector<KitRect> shown = ShownWindows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].w, 680);
  EXPECT_GE(shown[0].x, 0);
  EXPECT_GE(shown[0].y, 0);
  EXPECT_LE(shown[0].x + 680, screenW);
  EXPECT_LE(shown[0].y + 680, screenH);
}

// The chat's windows (the status window's room, 320 by 490, and the chat
// window) beside the game window on the X screen; when they close with the
// focus in one of them, the focus comes back to the game window, so that
// its keys reach the game again (with no window manager nothing else would
// give it back).
TEST_F(RealWindow, SecondaryWindowsLieApartAndGiveTheFocusBackWhenClosed) {
  ASSERT_EQ(KitInit(), 0);
  ASSERT_EQ(ProcessMessage(), 0);
  Window game = 0;
  Display* dpy = XDisplayOf(&game);
  ASSERT_NE(dpy, nullptr);
  const int status = KitCreateWindow("status", 0, 0, 320, 200, 0, false, {});
  const int chat = KitCreateWindow("chat", 0, 0, 320, 320, 0, false, {});
  ASSERT_GT(status, 0);
  ASSERT_GT(chat, 0);
  ASSERT_EQ(KitKeepBesideMain({{status, 320, 490}, {chat, 320, 320}}), 0);
  KitShowWindow(status, true);
  KitShowWindow(chat, true);
  int x = 0, y = 0;
  KitGetWindowRect(status, &x, &y, nullptr, nullptr);
  KitMoveWindow(status, x, y, 320, 490);  // grown as at the join
  ASSERT_EQ(ProcessMessage(), 0);
  const std::vector<KitRect> shown = ShownWindows();
  ASSERT_EQ(shown.size(), 3u);
  for (size_t i = 0; i < shown.size(); ++i) {
    for (size_t k = i + 1; k < shown.size(); ++k) {
      const KitRect& a = shown[i];
      const KitRect& b = shown[k];
      EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
          << "(" << a.x << ", " << a.y << ", " << a.w << " by " << a.h << ") covers (" << b.x << ", " << b.y
          << ", " << b.w << " by " << b.h << ")";
    }
  }

  // The player types in the chat window; then the connection ends and both
  // windows close.
  ASSERT_EQ(KitActivateWindow(chat), 0);
  ASSERT_TRUE(PumpUntil([] {
    SDL_Window* focus = SDL_GetKeyboardFocus();
    return focus != nullptr && focus != GetMainWindowHandle();
  }));
  EXPECT_EQ(GetActiveFlag(), 0);
  KitDestroyWindow(chat);
  KitDestroyWindow(status);
  EXPECT_TRUE(PumpUntil([] { return GetActiveFlag() == 1; })) << "the game window has not got the focus back";
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(dpy, &focus, &revert);
  EXPECT_EQ(focus, game);
}

}  // namespace
