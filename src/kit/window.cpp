// Window and frame: start-up settings, the message pump, focus, clearing and
// presenting the back screen.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/net_internal.h"
#include "kit/platform.h"

namespace {

constexpr int kIconId = 101;

struct WindowState {
  bool open = false;    // KitInit succeeded and KitEnd has not run
  bool closed = false;  // the main window was closed: the pump fails for good
  int windowW = 340, windowH = 340;
  int graphW = 340, graphH = 340;
  std::string title;  // UTF-8
  int iconId = 0;
  KitHookList<void()> pumpHooks;
  KitHookList<void()> presentHooks;
  bool pumping = false;
};

// Never destroyed: KitEnd may run from an exit handler after static objects
// are gone.
WindowState& Win() {
  static auto* state = new WindowState;
  return *state;
}

// 2 when the window holds the back screen twice over in both directions.
int ScaleFor(const WindowState& s) {
  return s.windowW >= 2 * s.graphW && s.windowH >= 2 * s.graphH ? 2 : 1;
}

void ApplyIcon() {
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  KitDrawIcon(&px, &w, &h);
  KitActiveBackend().SetIcon(px.data(), w, h);
}

// Runs one pump hook with the draw state saved and restored around it.
void RunWithDrawStateKept(const std::function<void()>& call) {
  KitDrawState& st = KitState();
  const KitDrawState saved = st;
  call();
  const int bgR = st.bgR, bgG = st.bgG, bgB = st.bgB;
  st = saved;
  st.bgR = bgR;
  st.bgG = bgG;
  st.bgB = bgB;
  if (!KitGetImage(st.target)) st.target = kBackScreen;
}

}  // namespace

int KitInit() {
  WindowState& s = Win();
  if (s.open) return 0;
  KitKeepFreedMemory();
  KitEnsureRandSeeded();
  if (KitGetImage(kBackScreen)->w != s.graphW || KitGetImage(kBackScreen)->h != s.graphH) {
    if (!KitSetBackScreenSize(s.graphW, s.graphH)) return -1;
  }
  KitBackend& b = KitActiveBackend();
  if (s.iconId == kIconId) ApplyIcon();
  if (!b.Open(s.graphW, s.graphH, ScaleFor(s), s.title)) return -1;
  s.open = true;
  s.closed = false;
  return 0;
}

int KitEnd() {
  WindowState& s = Win();
  s.pumpHooks.Clear();
  s.presentHooks.Clear();
  KitNetEnd();
  KitAudioEnd();
  if (s.open) KitActiveBackend().Close();
  s.open = false;
  s.closed = false;
  const KitFileHooks& files = KitGetFileHooks();
  if (files.shutdown) files.shutdown();
  return 0;
}

// We always run in a window; full screen is never used.
int ChangeWindowMode(int windowed) { return 0; }

// The window is always decorated and of fixed size.
int SetWindowStyleMode(int style) { return 0; }

int SetWindowSize(int w, int h) {
  if (w <= 0 || h <= 0) return -1;
  WindowState& s = Win();
  s.windowW = w;
  s.windowH = h;
  if (s.open && !s.closed) {
    KitActiveBackend().SetScale(ScaleFor(s));
    KitPlaceWindowsBesideMain();
  }
  return 0;
}

int SetGraphMode(int w, int h, int bits, int hz) {
  WindowState& s = Win();
  // The window is made for the back screen's size: it is fixed once open.
  if (s.open) return -1;
  if (!KitSetBackScreenSize(w, h)) return -1;
  s.graphW = w;
  s.graphH = h;
  return 0;
}

// No log file is ever written.
int SetOutApplicationLogValidFlag(int flag) { return 0; }

int SetMainWindowText(const char* text) {
  if (!text) return -1;
  WindowState& s = Win();
  s.title = Cp932ToUtf8(text);
  if (s.open) KitActiveBackend().SetTitle(s.title);
  return 0;
}

int SetWindowIconID(int id) {
  if (id != kIconId) return -1;
  WindowState& s = Win();
  s.iconId = id;
  if (s.open) ApplyIcon();
  return 0;
}

// We always draw in software and read input through SDL.
int SetUseDirectDrawFlag(int flag) { return 0; }
int SetUseDirectInputFlag(int flag) { return 0; }
// ScreenFlip never waits for a vertical blank; the game paces itself.
int SetWaitVSyncFlag(int flag) { return 0; }

int SetBackgroundColor(int r, int g, int b) {
  KitDrawState& st = KitState();
  st.bgR = std::clamp(r, 0, 255);
  st.bgG = std::clamp(g, 0, 255);
  st.bgB = std::clamp(b, 0, 255);
  return 0;
}

// The loop never blocks while the window is inactive anyway.
int SetAlwaysRunFlag(int flag) { return 0; }

int ProcessMessage() {
  WindowState& s = Win();
  if (!s.open || s.closed) return -1;
  if (!KitActiveBackend().Pump()) {
    s.closed = true;
    return -1;
  }
  // The chat's sockets and windows: their callbacks may pump again (the
  // join waits for its answer inside a button's callback).
  RunWithDrawStateKept(KitNetPump);
  if (s.closed) return -1;
  // A hook that pumps again (a modal loop inside a callback) must not run
  // the hooks inside themselves.
  if (!s.pumping) {
    s.pumping = true;
    s.pumpHooks.Run(RunWithDrawStateKept);
    s.pumping = false;
  }
  return s.closed ? -1 : 0;
}

int ClearDrawScreen(const void* clipRect) {
  if (Win().closed) return -1;
  KitImage* t = KitCurrentTarget();
  if (!t) return -1;
  const KitDrawState& st = KitState();
  const uint32_t c = 0xFF000000u | static_cast<uint32_t>(st.bgR) << 16 |
                     static_cast<uint32_t>(st.bgG) << 8 | static_cast<uint32_t>(st.bgB);
  // The clip rectangle is {left, top, right, bottom}, right and bottom excluded.
  int x1 = 0, y1 = 0, x2 = t->w, y2 = t->h;
  if (clipRect) {
    const int* r = static_cast<const int*>(clipRect);
    x1 = std::max(x1, r[0]);
    y1 = std::max(y1, r[1]);
    x2 = std::min(x2, r[2]);
    y2 = std::min(y2, r[3]);
  }
  if (x1 >= x2) return 0;
  uint32_t* px = t->px.data();
  const size_t pitch = static_cast<size_t>(t->w);
  for (int y = y1; y < y2; ++y) {
    uint32_t* row = px + static_cast<size_t>(y) * pitch;
    std::fill(row + x1, row + x2, c);
  }
  return 0;
}

int GetActiveFlag() {
  const WindowState& s = Win();
  // A secondary window with the focus (the chat's) takes the keys.
  return s.open && !s.closed && KitActiveBackend().Active() && KitActiveWindow() == 0 ? 1 : 0;
}

int ScreenFlip() {
  WindowState& s = Win();
  if (!s.open || s.closed) return -1;
  const KitImage* back = KitGetImage(kBackScreen);
  if (!back) return -1;
  KitActiveBackend().Present(back->px.data(), back->w, back->h);
  s.presentHooks.Run(RunWithDrawStateKept);
  RunWithDrawStateKept(KitNetFrame);
  return 0;
}

int PrintfToScreenLog(const char* fmt, ...) {
  if (!fmt) return -1;
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  std::string line = Cp932ToUtf8(buf);
  if (line.empty() || line.back() != '\n') line += '\n';
  std::fputs(line.c_str(), stderr);
  return 0;
}

void* GetMainWindowHandle() {
  const WindowState& s = Win();
  return s.open ? KitActiveBackend().NativeWindow() : nullptr;
}

int KitAddPumpHook(std::function<void()> fn) { return Win().pumpHooks.Add(std::move(fn)); }

void KitRemovePumpHook(int id) { Win().pumpHooks.Remove(id); }

int KitAddPresentHook(std::function<void()> fn) { return Win().presentHooks.Add(std::move(fn)); }

void KitRemovePresentHook(int id) { Win().presentHooks.Remove(id); }
