// The headless back end: no window and no audio device. Input comes from a
// script of frames, the presented frame stays in memory, and the clock is a
// counter that only WaitTimer moves, so frame pacing never waits.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "kit/backend.h"
#include "kit/kit_headless.h"
#include "kit/kit_internal.h"
#include "kit/net_internal.h"

namespace {

class HeadlessBackend final : public KitBackend {
 public:
  bool Open(int w, int h, int scale, const std::string& utf8Title) override {
    // The window centred on a screen of its own.
    main_ = {0, 0, w * scale, h * scale};
    main_.x = (kScreen.w - main_.w) / 2;
    main_.y = (kScreen.h - main_.h) / 2;
    graphW_ = w;
    graphH_ = h;
    open_ = true;
    closed_ = false;
    frame_.clear();
    frameW_ = frameH_ = 0;
    flips_ = 0;
    return true;
  }

  // Ends the session: the script, the close request and the focus go back
  // to their defaults, so the next session starts clean.
  void Close() override {
    open_ = false;
    closed_ = false;
    closeRequested_ = false;
    active_ = true;
    script_.clear();
    next_ = 0;
    source_ = nullptr;
    current_ = KitScriptedFrame{};
  }

  void SetTitle(const std::string& utf8Title) override {}
  // Grown or shrunk from its top left corner, and kept on the screen.
  void SetScale(int scale) override {
    if (!open_) return;
    main_.w = graphW_ * scale;
    main_.h = graphH_ * scale;
    main_ = KitKeepOnScreen(main_, kScreen, {});
  }

  void Present(const uint32_t* px, int w, int h) override {
    if (!open_ || !px || w <= 0 || h <= 0) return;
    // memcpy, not a copy loop: under the address checker a memmove is a byte
    // loop, and every test frame passes here.
    frame_.resize(static_cast<size_t>(w) * h);
    std::memcpy(frame_.data(), px, frame_.size() * sizeof(uint32_t));
    frameW_ = w;
    frameH_ = h;
    ++flips_;
    if (presentHook_) presentHook_();
  }

  bool Pump() override {
    if (closeRequested_) closed_ = true;
    if (closed_ || !open_) return false;
    if (source_ != nullptr) {
      current_ = source_();
    } else {
      if (next_ < script_.size()) {
        current_ = script_[next_++];
      } else {
        current_ = afterScript_ != nullptr ? afterScript_() : KitScriptedFrame{};
      }
    }
    return true;
  }

  bool Active() override { return open_ && !closed_ && active_; }

  void SampleKeys(uint8_t keys[256]) override {
    std::memset(keys, 0, 256);
    for (int k : current_.keysDown) {
      if (k > 0 && k < 256) keys[k] = 1;
    }
  }

  int SamplePad() override { return current_.pad; }
  int SampleMouse(int* x, int* y) override {
    if (x) *x = current_.mouseX;
    if (y) *y = current_.mouseY;
    return current_.mouseButtons;
  }
  int NowMs() override { return now_; }
  void SleepMs(int ms) override {
    if (ms > 0) now_ += ms;
  }
  bool FakeCalendarSeconds(int64_t* seconds) override {
    if (calendar_ < 0) return false;
    *seconds = calendar_ + now_ / 1000;
    return true;
  }
  bool WantsAudio() override { return false; }
  void SetIcon(const uint32_t* px, int w, int h) override {}
  void* NativeWindow() override { return open_ ? this : nullptr; }
  bool ShowMessageBox(const std::string&, const std::string&, bool) override { return false; }

  // Secondary windows live in the kit's core only; sockets are in memory
  // unless a test asks for real ones.
  KitSocketLayer& Sockets() override { return realSockets_ ? KitPosixSockets() : KitFakeSockets(); }
  int OpenSubWindow(const std::string&, int, int, int, int, bool) override { return ++subWindows_; }
  bool Desktop(KitRect* screen, KitRect* main, KitFrameSize* frame) override {
    if (!open_) return false;
    *screen = kScreen;
    *main = main_;
    *frame = {};
    return true;
  }
  void MoveMainWindow(int x, int y) override {
    main_.x = x;
    main_.y = y;
  }
  void UseRealSockets(bool real) { realSockets_ = real; }

  void SetScript(const std::vector<KitScriptedFrame>& frames) {
    script_ = frames;
    next_ = 0;
    current_ = KitScriptedFrame{};
  }
  void SetSource(KitFrameSource source) { source_ = source; }
  void SetAfterScript(KitFrameSource source) { afterScript_ = source; }
  void SetActive(bool active) { active_ = active; }
  void RequestClose() { closeRequested_ = true; }
  const std::vector<uint32_t>& Frame(int* w, int* h) const {
    if (w) *w = frameW_;
    if (h) *h = frameH_;
    return frame_;
  }
  int Flips() const { return flips_; }
  void SetNow(int ms) { now_ = ms; }
  void SetCalendar(int64_t seconds) { calendar_ = seconds < 0 ? -1 : seconds; }
  void SetPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }

 private:
  bool open_ = false;
  bool closed_ = false;
  bool closeRequested_ = false;
  bool active_ = true;
  std::vector<KitScriptedFrame> script_;
  size_t next_ = 0;
  KitFrameSource source_ = nullptr;
  KitFrameSource afterScript_ = nullptr;
  KitScriptedFrame current_;
  std::vector<uint32_t> frame_;
  int frameW_ = 0, frameH_ = 0;
  int flips_ = 0;
  int now_ = 0;
  int64_t calendar_ = -1;  // the fake calendar at a clock of 0; -1 the real one
  std::function<void()> presentHook_;
  bool realSockets_ = false;
  int subWindows_ = 0;
  static constexpr KitRect kScreen{0, 0, 1024, 768};
  KitRect main_;
  int graphW_ = 0, graphH_ = 0;
};

HeadlessBackend& Headless() {
  static auto* backend = new HeadlessBackend;
  return *backend;
}

}  // namespace

KitBackend& KitHeadlessBackend() { return Headless(); }

void KitHeadlessSetScript(const std::vector<KitScriptedFrame>& frames) { Headless().SetScript(frames); }
void KitHeadlessSetFrameSource(KitFrameSource source) { Headless().SetSource(source); }
void KitHeadlessSetAfterScript(KitFrameSource source) { Headless().SetAfterScript(source); }
void KitHeadlessSetActive(bool active) { Headless().SetActive(active); }
void KitHeadlessRequestClose() { Headless().RequestClose(); }

const std::vector<uint32_t>& KitHeadlessLastFrame(int* w, int* h) { return Headless().Frame(w, h); }

int KitHeadlessFlipCount() { return Headless().Flips(); }

void KitHeadlessSetPresentHook(std::function<void()> hook) { Headless().SetPresentHook(std::move(hook)); }

bool KitHeadlessSaveFrame(const std::string& path) {
  int w = 0, h = 0;
  const std::vector<uint32_t>& frame = Headless().Frame(&w, &h);
  if (frame.empty()) return false;
  const int handle = MakeGraph(w, h);
  KitImage* img = KitGetImage(handle);
  if (!img) return false;
  img->px.assign(frame.begin(), frame.end());
  img->opaque = false;
  const bool ok = KitSaveImagePng(handle, path);
  DeleteGraph(handle);
  return ok;
}

void KitHeadlessSetNow(int ms) { Headless().SetNow(ms); }
void KitHeadlessSetCalendar(int64_t seconds) { Headless().SetCalendar(seconds); }

void KitHeadlessUseRealSockets(bool real) { Headless().UseRealSockets(real); }

KitRect KitHeadlessMainWindowRect() {
  KitRect screen, main;
  KitFrameSize frame;
  return Headless().Desktop(&screen, &main, &frame) ? main : KitRect{};
}

// ---- Choosing the back end ---------------------------------------------------

namespace {

KitBackend* Choose() {
  const char* name = std::getenv("GARNEO_BACKEND");
  if (name && std::strcmp(name, "headless") == 0) return &Headless();
  if (name && *name && std::strcmp(name, "sdl") != 0)
    std::fprintf(stderr, "GARNEO_BACKEND=%s is unknown; using sdl\n", name);
  return &KitSdlBackend();
}

KitBackend* gChosen = nullptr;

}  // namespace

KitBackend& KitActiveBackend() {
  if (!gChosen) gChosen = Choose();
  return *gChosen;
}

bool KitIsHeadless() { return &KitActiveBackend() == &Headless(); }
