// Test hooks of the headless back end: scripted input per frame, the last
// presented frame, a fake clock. Game code never includes this.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_core.h"

struct KitScriptedFrame {
  std::vector<int> keysDown;  // key codes (game numbering) held in this frame
  int pad = 0;                // joypad bits
  int mouseX = -1;            // the mouse in back-screen pixels
  int mouseY = -1;
  int mouseButtons = 0;       // bit 0 the left button
};

// Each Pump() consumes one scripted frame; after the script, nothing is held.
void KitHeadlessSetScript(const std::vector<KitScriptedFrame>& frames);
// A player instead of a script: while set, each Pump() (the start of every
// frame, in the main loops and in every modal loop alike) asks it for the
// frame's input, so the input may answer what the last frame showed. Null
// goes back to the script. Cleared when the window closes.
using KitFrameSource = KitScriptedFrame (*)();
void KitHeadlessSetFrameSource(KitFrameSource source);
// The input once the script is used up (while no frame source is set): each
// Pump() asks it; null holds nothing. Kept across sessions.
void KitHeadlessSetAfterScript(KitFrameSource source);
void KitHeadlessSetActive(bool active);
// Makes the next Pump() report a closed window.
void KitHeadlessRequestClose();
// The last frame ScreenFlip presented (340*340 pixels 0xAARRGGBB), and its size.
const std::vector<uint32_t>& KitHeadlessLastFrame(int* w = nullptr, int* h = nullptr);
int KitHeadlessFlipCount();
// Called at every presented frame, after the frame is kept (empty: none).
void KitHeadlessSetPresentHook(std::function<void()> hook);
// Called with the image handle and the source rectangle (left, top, width,
// height) of every DrawRectGraph, DrawRectExtendGraph and DrawRectRotaGraph
// of an existing image, before it is clipped (empty: none).
void KitHeadlessSetSourceTrace(std::function<void(int handle, int sx, int sy, int w, int h)> trace);
// Writes the last presented frame as PNG; false on failure.
bool KitHeadlessSaveFrame(const std::string& path);
// Writes any image handle as PNG (for test captures).
bool KitSaveImagePng(int handle, const std::string& path);
// The fake clock: GetNowCount returns this; WaitTimer advances it.
void KitHeadlessSetNow(int ms);
// The fake calendar: GetDateTime gives the date `seconds` after the epoch
// (read as UTC) plus the fake clock's whole seconds, so a run's dates repeat
// with it. A negative value goes back to the real local time (the default).
void KitHeadlessSetCalendar(int64_t seconds);
// Message boxes shown while headless (or with no display) are recorded here:
// each entry is the caption, "\n", then the text, in the CP932 bytes given.
const std::vector<std::string>& KitHeadlessMessageBoxes();
// Forgets the recorded boxes.
void KitHeadlessClearMessageBoxes();
// With echo off, such boxes are recorded without their line on stderr (for
// runs that show thousands of them). On by default.
void KitHeadlessSetMessageBoxEcho(bool echo);

// ---- The chat's sockets and secondary windows while headless ------------------
// Sockets are in memory unless a test asks for real ones (loopback tests).
void KitHeadlessUseRealSockets(bool real);
// How the connects of sockets opened from now on end: after `afterPumps`
// message pumps (0: at once, -1: never) with `error` (0 connected, else a
// WSAE code). Default: connected at the first pump.
void KitFakeSetConnect(int error, int afterPumps);
// The in-memory number of the last socket opened (0: none yet). The calls
// below take it; an unknown number does nothing.
int KitFakeLastSocket();
// Bytes the server sends to the client (read from the next pump on).
void KitFakeServerSend(int id, std::string_view bytes);
// The server closes its end (after the bytes already sent are read).
void KitFakeServerClose(int id);
// The bytes the client sent since the last call.
std::string KitFakeTakeSent(int id);
// Whether the client still has the socket open.
bool KitFakeIsOpen(int id);
// Forgets every in-memory socket and the connect setting.
void KitFakeReset();

// What the core keeps of a secondary window.
struct KitWindowInfo {
  bool exists = false;
  std::string title;  // CP932
  int x = 0, y = 0, w = 0, h = 0;
  bool shown = false;
};
KitWindowInfo KitHeadlessWindowInfo(int win);
// The main window's client rectangle on the headless back end's screen of
// 1024 by 768 pixels (it opens centred there).
KitRect KitHeadlessMainWindowRect();
// The window's client picture as last drawn (0xAARRGGBB, w * h).
const KitPixels& KitWindowPixels(int win, int* w = nullptr, int* h = nullptr);
// Writes the window's client picture as PNG.
bool KitSaveWindowPng(int win, const std::string& path);
// Events for a secondary window, as the platform would give them; they are
// handled at the next pump. Text is UTF-8 as typed; a click is a press and a
// release at client (x, y).
void KitHeadlessWindowKey(int win, int key);  // a KitKey
void KitHeadlessWindowType(int win, const std::string& utf8);
void KitHeadlessWindowCompose(int win, const std::string& utf8);
void KitHeadlessWindowClick(int win, int x, int y);
void KitHeadlessWindowWheel(int win, int lines);
// The focus moves to the window (0: the main window); a click gives it byClick.
void KitHeadlessWindowFocus(int win, bool byClick = false);
// The title bar's close button.
void KitHeadlessWindowClose(int win);
// Whether text input is on, and for which window (0 none).
int KitHeadlessTextInputWindow();
