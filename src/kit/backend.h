// The one seam between the kit core and the platform: window and present,
// events and input, audio device, clock. Chosen by GARNEO_BACKEND
// ("headless" or "sdl", default sdl).
#pragma once

#include <cstdint>
#include <string>

#include "kit/window_place.h"

class KitSocketLayer;

class KitBackend {
 public:
  virtual ~KitBackend() = default;
  // Opens the main window (or nothing, headless). false on failure.
  virtual bool Open(int w, int h, int scale, const std::string& utf8Title) = 0;
  virtual void Close() = 0;
  virtual void SetTitle(const std::string& utf8Title) = 0;
  virtual void SetScale(int scale) = 0;  // 1 or 2
  // Shows a w*h 0xAARRGGBB frame, scaled by the window's scale (nearest).
  virtual void Present(const uint32_t* px, int w, int h) = 0;
  // Handles pending events. false once the main window has been closed.
  virtual bool Pump() = 0;
  virtual bool Active() = 0;
  // Fills 256 bytes in the key numbering the game stores (1 = down).
  virtual void SampleKeys(uint8_t keys[256]) = 0;
  virtual int SamplePad() = 0;
  // The mouse over the window, in back-screen pixels (the window's scale
  // undone); returns bit 0 for the left button, down now or pressed since
  // the last sample.
  virtual int SampleMouse(int* x, int* y) = 0;
  virtual int NowMs() = 0;
  virtual void SleepMs(int ms) = 0;
  // A calendar of the back end's own for GetDateTime, in seconds since the
  // epoch read as UTC; false: the real local time.
  virtual bool FakeCalendarSeconds(int64_t* seconds) { return false; }
  // Whether a real audio device may be opened.
  virtual bool WantsAudio() = 0;
  // The window icon (w*h 0xAARRGGBB); applied now or when the window opens.
  virtual void SetIcon(const uint32_t* px, int w, int h) = 0;
  // The main window as the platform knows it (SDL_Window*), nullptr when closed.
  virtual void* NativeWindow() = 0;
  // Shows a modal box with an OK button; false when none can be shown.
  virtual bool ShowMessageBox(const std::string& utf8Caption, const std::string& utf8Text,
                              bool error) = 0;

  // The chat's sockets: real ones, or in memory on the headless back end.
  virtual KitSocketLayer& Sockets() = 0;
  // Secondary windows, the platform's side (the kit's core keeps their
  // state and pictures). Open returns the platform's number (1 or more), or
  // 0 on failure; the others ignore an unknown number.
  virtual int OpenSubWindow(const std::string& utf8Title, int x, int y, int w, int h, bool shown) = 0;
  virtual void CloseSubWindow(int id) {}
  virtual void SetSubWindowTitle(int id, const std::string& utf8Title) {}
  virtual void ShowSubWindow(int id, bool shown) {}
  virtual void MoveSubWindow(int id, int x, int y, int w, int h) {}
  virtual void PresentSubWindow(int id, const uint32_t* px, int w, int h) {}
  // Text input (with the input method) for a text field of window id at the
  // caret rectangle (client pixels); id 0 stops it.
  virtual void SubWindowTextInput(int id, int x, int y, int w, int h) {}
  // Gives the focus to a secondary window (0: the main window).
  virtual void RaiseSubWindow(int id) {}
  // The usable part of the screen the main window is on, the main window's
  // client rectangle and the frame the window system draws around windows;
  // false while there is no main window.
  virtual bool Desktop(KitRect* screen, KitRect* main, KitFrameSize* frame) = 0;
  // Moves the main window's client area to (x, y) of the screen.
  virtual void MoveMainWindow(int x, int y) = 0;
};

// The back end in use: chosen by GARNEO_BACKEND the first time it is asked.
KitBackend& KitActiveBackend();
bool KitIsHeadless();
// The two back ends (each made on first use, never destroyed, so exit
// handlers may still reach them).
KitBackend& KitSdlBackend();
KitBackend& KitHeadlessBackend();
