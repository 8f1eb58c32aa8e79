// The SDL back end: one fixed-size window presented in software (nearest
// scaling by 1 or 2), events, keyboard and the first joystick.
#include <SDL2/SDL.h>

#include <cstring>
#include <cstdio>
#include <map>
#include <vector>

#include "kit/backend.h"
#include "kit/input_map.h"
#include "kit/kit.h"
#include "kit/net_internal.h"
#include "kit/platform.h"

namespace {

// The list is made on first use and never freed, so hooks can be added or removed during static
// initialisation and from exit handlers. It stands apart from the back end, so a hook may come
// before any window.
KitHookList<void(const SDL_Event&)>& EventHooks() {
  static auto* hooks = new KitHookList<void(const SDL_Event&)>;
  return *hooks;
}

// Pump feeds events to Handle, which updates the closed and focus flags and latches short presses;
// the Sample methods join those latches with SDL's current state. Present and PresentSubWindow
// keep a copy of each picture, so a window can be repainted without asking the core for it. A null
// window_ means that the back end is closed.
class SdlBackend final : public KitBackend {
 public:
  // While a window exists, a second call succeeds without applying the new size, scale or title.
  // If the window cannot be made, the subsystems are released again, so a later call starts
  // afresh.
  bool Open(int w, int h, int scale, const std::string& utf8Title) override {
    if (window_) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
      return false;
    }
    // The pad is optional: without the joystick subsystem it simply reads 0.
    joystickInit_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    w_ = w;
    h_ = h;
    // Every scale but 2 becomes 1, so the divisions in SampleMouse never meet a zero.
    scale_ = scale == 2 ? 2 : 1;
    window_ = SDL_CreateWindow(utf8Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               w_ * scale_, h_ * scale_, SDL_WINDOW_SHOWN);
    if (!window_) {
      std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
      QuitSubsystems();
      return false;
    }
    windowId_ = SDL_GetWindowID(window_);
    // Game keys never go into an input method; chat fields start text input
    // themselves while they have the focus.
    SDL_StopTextInput();
    // SetIcon may have run before there was a window; its kept pixels are applied now.
    if (!icon_.empty()) ApplyIcon();
    // Later focus changes arrive as events, but the starting state is read from the window itself,
    // before any event has been handled.
    active_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    closed_ = false;
    latch_ = KitInputLatch{};
    // Opaque black of the unscaled size, so that Redraw has something to show before the first
    // Present.
    shown_.assign(static_cast<size_t>(w_) * h_, 0xFF000000u);
    shownW_ = w_;
    shownH_ = h_;
    if (joystickInit_ && SDL_NumJoysticks() > 0) joystick_ = SDL_JoystickOpen(0);
    Redraw();
    return true;
  }

  // The joystick and the window go before the subsystems they belong to. Clearing the pointers
  // makes the other methods see a closed back end and lets Open make a new window.
  void Close() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    windowId_ = 0;
    QuitSubsystems();
    active_ = false;
    closed_ = false;
  }

  void SetTitle(const std::string& utf8Title) override {
    if (window_) SDL_SetWindowTitle(window_, utf8Title.c_str());
  }

  void SetScale(int scale) override {
    scale = scale == 2 ? 2 : 1;
    // With nothing to resize, only the value is kept.
    if (scale == scale_ || !window_) {
      scale_ = scale;
      return;
    }
    scale_ = scale;
    SDL_SetWindowSize(window_, w_ * scale_, h_ * scale_);
    // The window grows from its top left corner: moved back onto the screen
    // when it would run past an edge.
    KitRect screen, main;
    KitFrameSize frame;
    // The size is already final here, so only the position of the corrected rectangle is used. If
    // the desktop cannot be queried, the window stays where it is.
    if (Desktop(&screen, &main, &frame)) {
      const KitRect kept = KitKeepOnScreen(main, screen, frame);
      if (kept.x != main.x || kept.y != main.y) MoveMainWindow(kept.x, kept.y);
    }
    Redraw();
  }

  // The pixels are copied, so the caller's buffer is needed only during the call. The frame may
  // differ in size from the one given to Open; the window keeps its size, and Redraw draws from
  // the top left corner.
  void Present(const uint32_t* px, int w, int h) override {
    if (!window_ || !px || w <= 0 || h <= 0) return;
    shown_.resize(static_cast<size_t>(w) * h);  // memcpy: see the headless back end's Present
    std::memcpy(shown_.data(), px, shown_.size() * sizeof(uint32_t));
    shownW_ = w;
    shownH_ = h;
    Redraw();
  }

  bool Pump() override {
    SDL_Event e;
    // The whole queue is drained on each call, which also refreshes the keyboard and mouse state
    // that the Sample methods read.
    while (SDL_PollEvent(&e)) {
      // Hooks see every event before the back end does, including those that HandleSub later
      // consumes.
      EventHooks().Run([](auto&& call) { call(); }, e);
      Handle(e);
    }
    return !closed_;
  }

  bool Active() override { return window_ && !closed_ && active_; }

  // SDL's level array is indexed by scancode and has n entries. It no longer shows a key pressed
  // and released between two samples, so latch_ is passed along with it. The scancode of the @ key
  // is looked up in the current layout, as its place differs between keyboards.
  void SampleKeys(uint8_t keys[256]) override {
    int n = 0;
    const uint8_t* level = SDL_GetKeyboardState(&n);
    const int at = window_ ? SDL_GetScancodeFromKey(SDLK_AT) : 0;
    KitSampleKeys(latch_, level, n, at, keys);
  }

  int SamplePad() override {
    // Without a joystick, or for a hat or axis it lacks, raw keeps its defaults and still goes
    // through KitSamplePad.
    KitPadRaw raw;
    if (joystick_) {
      if (SDL_JoystickNumHats(joystick_) > 0) raw.hat = SDL_JoystickGetHat(joystick_, 0);
      const int axes = SDL_JoystickNumAxes(joystick_);
      if (axes > 0) raw.axisX = SDL_JoystickGetAxis(joystick_, 0);
      if (axes > 1) raw.axisY = SDL_JoystickGetAxis(joystick_, 1);
      const int buttons = SDL_JoystickNumButtons(joystick_);
      for (int i = 0; i < buttons && i < kKitPadButtons; ++i) {
        // Button i becomes bit i: buttons 0 and 3 held give 1 | 8 = 9.
        if (SDL_JoystickGetButton(joystick_, i)) raw.buttons |= 1u << i;
      }
    }
    return KitSamplePad(latch_, raw);
  }

  int SampleMouse(int* x, int* y) override {
    // -1 stands for a mouse that is not over the window.
    int mx = -1, my = -1;
    Uint32 level = 0;
    if (window_ && SDL_GetMouseFocus() == window_) level = SDL_GetMouseState(&mx, &my);
    // The sign is tested before dividing because -1 / 2 is 0 in C++, which would look like the
    // left edge. At scale 2, a mouse at 301 gives 150.
    if (x) *x = mx < 0 ? -1 : mx / scale_;
    if (y) *y = my < 0 ? -1 : my / scale_;
    // The latch adds a click that began and ended since the last sample, even if the mouse has
    // left the window by now. Reading it clears it, so such a click is reported once.
    const int buttons = ((level & SDL_BUTTON_LMASK) != 0 ? 1 : 0) | mouseLatch_;
    mouseLatch_ = 0;
    return buttons;
  }

  int NowMs() override { return static_cast<int>(SDL_GetTicks()); }
  void SleepMs(int ms) override {
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
  }
  bool WantsAudio() override { return true; }

  void SetIcon(const uint32_t* px, int w, int h) override {
    if (!px || w <= 0 || h <= 0) return;
    icon_.assign(px, px + static_cast<size_t>(w) * h);
    iconW_ = w;
    iconH_ = h;
    if (window_) ApplyIcon();
  }

  void* NativeWindow() override { return window_; }

  bool ShowMessageBox(const std::string& utf8Caption, const std::string& utf8Text,
                      bool error) override {
    const Uint32 flags = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    // No parent window: on X11, SDL places a box with a parent by adding the
    // parent's position twice, so it hangs off the screen's edge with its text
    // cut; without one it is centred on the screen. The call blocks either way.
    return SDL_ShowSimpleMessageBox(flags, utf8Caption.c_str(), utf8Text.c_str(), nullptr) == 0;
  }

  KitSocketLayer& Sockets() override { return KitPosixSockets(); }

  // Secondary windows: utility windows of a fixed size, each showing the
  // picture the kit's core draws for it.
  int OpenSubWindow(const std::string& utf8Title, int x, int y, int w, int h, bool shown) override {
    // SDL's video subsystem is started by Open, so secondary windows need the main one first.
    if (!window_) return 0;
    const Uint32 flags = SDL_WINDOW_UTILITY | (shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    SDL_Window* sub = SDL_CreateWindow(utf8Title.c_str(), x, y, w, h, flags);
    if (!sub) {
      std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
      return 0;
    }
    // SDL's window ids start at 1, which leaves 0 free for failure. Events carry the same id, so
    // HandleSub can look the window up directly.
    const int id = static_cast<int>(SDL_GetWindowID(sub));
    // The picture starts empty, and RedrawSub draws nothing until PresentSubWindow supplies one.
    subs_[id] = Sub{sub, {}, w, h};
    return id;
  }

  void CloseSubWindow(int id) override {
    auto it = subs_.find(id);
    if (it == subs_.end()) return;
    if (textInputFor_ == id) SubWindowTextInput(0, 0, 0, 0, 0);
    // The focus must be read before the window is destroyed.
    const bool hadFocus = (SDL_GetWindowFlags(it->second.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    SDL_DestroyWindow(it->second.window);
    subs_.erase(it);
    // Without a window manager the focus would go nowhere, and the game's
    // keys with it: it goes back to the game window.
    if (hadFocus) RaiseSubWindow(0);
  }

  void SetSubWindowTitle(int id, const std::string& utf8Title) override {
    if (Sub* s = FindSub(id)) SDL_SetWindowTitle(s->window, utf8Title.c_str());
  }

  void ShowSubWindow(int id, bool shown) override {
    Sub* s = FindSub(id);
    if (!s) return;
    if (shown) {
      SDL_ShowWindow(s->window);
      // A picture presented while the window was hidden is in the kept copy, so it is painted now.
      RedrawSub(*s);
    } else {
      SDL_HideWindow(s->window);
    }
  }

  void MoveSubWindow(int id, int x, int y, int w, int h) override {
    Sub* s = FindSub(id);
    if (!s) return;
    // Only the platform window changes; the kept picture keeps its own size until the next
    // PresentSubWindow.
    SDL_SetWindowSize(s->window, w, h);
    SDL_SetWindowPosition(s->window, x, y);
  }

  void PresentSubWindow(int id, const uint32_t* px, int w, int h) override {
    Sub* s = FindSub(id);
    if (!s || !px || w <= 0 || h <= 0) return;
    s->shown.assign(px, px + static_cast<size_t>(w) * h);
    s->w = w;
    s->h = h;
    RedrawSub(*s);
  }

  void SubWindowTextInput(int id, int x, int y, int w, int h) override {
    // Stops text input only if a field had started it, so repeated stops do nothing.
    if (id == 0) {
      if (textInputFor_ != 0) SDL_StopTextInput();
      textInputFor_ = 0;
      return;
    }
    SDL_Rect r{x, y, w, h};
    // The rectangle is updated on every call so that the input method's windows can follow the
    // caret; text input is started only when the field's window changes.
    SDL_SetTextInputRect(&r);
    if (textInputFor_ != id) SDL_StartTextInput();
    textInputFor_ = id;
  }

  void RaiseSubWindow(int id) override {
    SDL_Window* w = id == 0 ? window_ : (FindSub(id) ? FindSub(id)->window : nullptr);
    if (!w) return;
    SDL_RaiseWindow(w);
    SDL_SetWindowInputFocus(w);
  }

  bool Desktop(KitRect* screen, KitRect* main, KitFrameSize* frame) override {
    if (!window_) return false;
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect r;
    // The usable bounds leave out parts such as task bars; the full display bounds are asked for
    // only when that query fails.
    if (display < 0 || (SDL_GetDisplayUsableBounds(display, &r) != 0 && SDL_GetDisplayBounds(display, &r) != 0))
      return false;
    *screen = {r.x, r.y, r.w, r.h};
    SDL_GetWindowPosition(window_, &main->x, &main->y);
    SDL_GetWindowSize(window_, &main->w, &main->h);
    int top = 0, left = 0, bottom = 0, right = 0;
    // Where the border sizes are unavailable, the frame counts as zero wide. SDL reports top,
    // left, bottom, right, while KitFrameSize is filled as left, top, right, bottom.
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    *frame = {left, top, right, bottom};
    return true;
  }

  void MoveMainWindow(int x, int y) override {
    if (window_) SDL_SetWindowPosition(window_, x, y);
  }

 private:
  // The last picture (w * h pixels) is kept with its window. CloseSubWindow destroys the window
  // before dropping the entry, as erasing alone would not free it.
  struct Sub {
    SDL_Window* window = nullptr;
    std::vector<uint32_t> shown;
    int w = 0, h = 0;
  };

  // The pointer stays valid while other windows are added or closed, as map entries do not move;
  // it ends with its own entry.
  Sub* FindSub(int id) {
    auto it = subs_.find(id);
    return it == subs_.end() ? nullptr : &it->second;
  }

  void RedrawSub(Sub& s) {
    if (s.shown.empty()) return;
    // The window surface belongs to SDL and becomes invalid on a resize, so it is fetched for each
    // redraw and never freed here.
    SDL_Surface* dst = SDL_GetWindowSurface(s.window);
    if (!dst) return;
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(s.shown.data(), s.w, s.h, 32, s.w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!src) return;
    // Without blending, the pixels are copied as they are, whatever their alpha.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    SDL_FreeSurface(src);
    SDL_UpdateWindowSurface(s.window);
  }

  // Keys that edit or move the caret are translated; the rest give -1, since typed characters
  // arrive as SDL_TEXTINPUT instead.
  static int KeyOf(SDL_Keycode k) {
    switch (k) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER:
        return static_cast<int>(KitKey::kReturn);
      case SDLK_BACKSPACE:
        return static_cast<int>(KitKey::kBackspace);
      case SDLK_DELETE:
        return static_cast<int>(KitKey::kDelete);
      case SDLK_LEFT:
        return static_cast<int>(KitKey::kLeft);
      case SDLK_RIGHT:
        return static_cast<int>(KitKey::kRight);
      case SDLK_HOME:
        return static_cast<int>(KitKey::kHome);
      case SDLK_END:
        return static_cast<int>(KitKey::kEnd);
      case SDLK_PAGEUP:
        return static_cast<int>(KitKey::kPageUp);
      case SDLK_PAGEDOWN:
        return static_cast<int>(KitKey::kPageDown);
      case SDLK_UP:
        return static_cast<int>(KitKey::kUp);
      case SDLK_DOWN:
        return static_cast<int>(KitKey::kDown);
      default:
        return -1;
    }
  }

  // Events of a secondary window go to the kit's core; true when e was one.
  bool HandleSub(const SDL_Event& e) {
    // The window id sits in a different member of the event for each type. An id not in subs_,
    // such as the main window's, returns false and leaves the event to Handle.
    Uint32 id = 0;
    switch (e.type) {
      case SDL_WINDOWEVENT:
        id = e.window.windowID;
        break;
      case SDL_KEYDOWN:
        id = e.key.windowID;
        break;
      case SDL_TEXTINPUT:
        id = e.text.windowID;
        break;
      case SDL_TEXTEDITING:
        id = e.edit.windowID;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        id = e.button.windowID;
        break;
      case SDL_MOUSEWHEEL:
        id = e.wheel.windowID;
        break;
      default:
        return false;
    }
    Sub* s = FindSub(static_cast<int>(id));
    if (!s) return false;
    KitWindowEvent k;
    k.window = KitWindowOfPlatformId(static_cast<int>(id));
    switch (e.type) {
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            k.type = KitWindowEvent::kFocus;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            k.type = KitWindowEvent::kBlur;
            break;
          // The request is only passed on; the window stays until CloseSubWindow is called.
          case SDL_WINDOWEVENT_CLOSE:
            k.type = KitWindowEvent::kClose;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
            // Repainting needs only the kept picture, so the core is not told.
            RedrawSub(*s);
            return true;
          default:
            return true;
        }
        break;
      case SDL_KEYDOWN:
        k.type = KitWindowEvent::kKey;
        k.key = KeyOf(e.key.keysym.sym);
        // Still reported as handled, so the key does not reach the game's latch.
        if (k.key < 0) return true;
        break;
      case SDL_TEXTINPUT:
        k.type = KitWindowEvent::kText;
        k.utf8 = e.text.text;
        break;
      case SDL_TEXTEDITING:
        k.type = KitWindowEvent::kEditing;
        k.utf8 = e.edit.text;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) return true;
        k.type = e.type == SDL_MOUSEBUTTONDOWN ? KitWindowEvent::kMouseDown : KitWindowEvent::kMouseUp;
        k.x = e.button.x;
        k.y = e.button.y;
        break;
      case SDL_MOUSEWHEEL:
        k.type = KitWindowEvent::kWheel;
        // With a flipped wheel, SDL reports the opposite sign; negating it gives one direction for
        // both settings, so a flipped -1 becomes 1.
        k.wheel = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        break;
      default:
        return true;
    }
    // An SDL window that the core has no number for gives 0, and its event is dropped.
    if (k.window != 0) KitPostWindowEvent(k);
    return true;
  }

  void Handle(const SDL_Event& e) {
    if (!subs_.empty() && HandleSub(e)) return;
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != windowId_) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            // SDL sends SDL_QUIT on its own only when the last window closes, so with secondary
            // windows open this event must end the session.
            closed_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            active_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            active_ = false;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESTORED:
            // A resize invalidates the old window surface, so the kept frame is painted onto a new
            // one.
            Redraw();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
        // Latched by scancode, the same index that SampleKeys uses for the level array.
        if (e.key.windowID == windowId_) KitLatchKey(latch_, e.key.keysym.scancode);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID == windowId_ && e.button.button == SDL_BUTTON_LEFT) mouseLatch_ = 1;
        break;
      case SDL_JOYDEVICEADDED:
        // Here, which is a device index, as SDL_JoystickOpen expects; in the removal event it is
        // an instance id, hence the different comparison there. A pad already in use is kept.
        if (!joystick_) joystick_ = SDL_JoystickOpen(e.jdevice.which);
        break;
      case SDL_JOYDEVICEREMOVED:
        if (joystick_ && SDL_JoystickInstanceID(joystick_) == e.jdevice.which) {
          SDL_JoystickClose(joystick_);
          joystick_ = nullptr;
          // Presses latched from the removed pad must not be reported as the next one's. If
          // another pad is connected, the first takes over.
          latch_.padButtons = 0;
          if (SDL_NumJoysticks() > 0) joystick_ = SDL_JoystickOpen(0);
        }
        break;
      case SDL_JOYBUTTONDOWN:
        if (joystick_ && SDL_JoystickInstanceID(joystick_) == e.jbutton.which)
          KitLatchPadButton(latch_, e.jbutton.button);
        break;
      default:
        break;
    }
  }

  // Shows the kept frame: nearest scaling into the window surface.
  void Redraw() {
    if (!window_ || shown_.empty()) return;
    SDL_Surface* dst = SDL_GetWindowSurface(window_);
    if (!dst) return;
    // The surface borrows shown_ without copying it, with 4 bytes per pixel (640 pixels make a row
    // of 2560 bytes). Freeing it leaves the frame intact.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(shown_.data(), shownW_, shownH_, 32,
                                                          shownW_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!src) return;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    // A 640 by 480 frame at scale 2 covers 1280 by 960.
    SDL_Rect to{0, 0, shownW_ * scale_, shownH_ * scale_};
    if (scale_ == 1) {
      SDL_BlitSurface(src, nullptr, dst, &to);
    } else {
      SDL_BlitScaled(src, nullptr, dst, &to);
    }
    SDL_FreeSurface(src);
    SDL_UpdateWindowSurface(window_);
  }

  void ApplyIcon() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon_.data(), iconW_, iconH_, 32,
                                                        iconW_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(s);
  }

  void QuitSubsystems() {
    // SDL counts subsystem starts, so the joystick one is quit only if Open managed to start it.
    if (joystickInit_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    joystickInit_ = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  SDL_Window* window_ = nullptr;
  Uint32 windowId_ = 0;
  SDL_Joystick* joystick_ = nullptr;
  bool joystickInit_ = false;
  // The size before scaling; the window's client area is w_ * scale_ by h_ * scale_.
  int w_ = 0, h_ = 0, scale_ = 1;
  bool active_ = false;
  bool closed_ = false;
  KitInputLatch latch_;
  int mouseLatch_ = 0;  // the left button pressed since the last mouse sample
  std::vector<uint32_t> shown_;  // the frame on screen, for expose redraws
  int shownW_ = 0, shownH_ = 0;
  std::vector<uint32_t> icon_;
  int iconW_ = 0, iconH_ = 0;
  std::map<int, Sub> subs_;  // secondary windows by SDL window id
  // The window id that text input is running for, or 0 when it is off.
  int textInputFor_ = 0;
};

}  // namespace

// Making the object calls nothing in SDL; that begins with Open.
KitBackend& KitSdlBackend() {
  static auto* backend = new SdlBackend;
  return *backend;
}

// Keep the returned id, as KitSdlRemoveEventHook needs it. The hook runs inside Pump, once per
// event.
int KitSdlAddEventHook(std::function<void(const SDL_Event&)> fn) {
  return EventHooks().Add(std::move(fn));
}

void KitSdlRemoveEventHook(int id) { EventHooks().Remove(id); }
