// N. The network chat's platform: TCP sockets polled by the message pump,
// and secondary windows with a small set of controls. Included by kit.h.
//
// Everything here runs on the game's one thread. Socket events and the
// windows' callbacks run only inside ProcessMessage, with the draw state
// saved and restored around them, except a window's onFrame, which runs
// inside ScreenFlip the same way. Text crosses this interface as CP932.
#pragma once

#include <functional>
#include <vector>

// ---- Sockets -------------------------------------------------------------------
// The error codes WSAGetLastError gives (the Windows numbers the game knows).
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEINTR = 10004;  // any other failure

// Socket events (the low word of the Windows socket message).
constexpr int FD_READ = 1;
constexpr int FD_CONNECT = 16;
constexpr int FD_CLOSE = 32;

// The longest line KitSockRecvLine hands out (bytes before its CR LF); a
// longer line is dropped whole up to its CR LF.
constexpr int kKitSockLineMax = 1023;
// Whole lines kept per socket before the kit stops reading from it (the peer
// then waits): a flood costs bounded memory.
constexpr int kKitSockQueuedLines = 64;

// Nothing to start or clean up: both return 0.
int WSAStartup(int version, void* data);
int WSACleanup();
// The error of the last socket call that failed.
int WSAGetLastError();

// A new IPv4 stream socket; its calls never block. Returns a socket number
// (1 or more), or -1.
int KitSocket();
// Events of socket s go to fn (inside ProcessMessage): FD_CONNECT once when
// a connect finishes (error 0, or the WSAE code), FD_READ on every pump while
// a whole line waits, FD_CLOSE once when the peer has closed or the
// connection failed and no whole line is left to read. Replaces an earlier
// fn. -1 for an unknown socket.
int KitSockSelect(int s, std::function<void(int event, int error)> fn);
// Starts connecting to a dotted IPv4 address (nothing else: no host names)
// and a port 1..65535. 0 when connected at once; otherwise -1, with
// WSAGetLastError WSAEWOULDBLOCK while the connection is on its way (its end
// comes as FD_CONNECT), or another code when it failed: WSAEADDRNOTAVAIL for
// an address or port that is not valid.
int KitSockConnect(int s, const char* address, int port);
// Sends all n bytes (waiting at most 2 s for room), or fails: n or -1.
int KitSockSend(int s, const void* data, int n);
// Takes the oldest whole line received (its CR LF removed) into buf, zero-
// ended, and returns its length; -1 (buf emptied) when no whole line waits.
// A line that does not fit in cap bytes is dropped and counted. Lines may
// hold any bytes but CR LF, zero bytes included.
int KitSockRecvLine(int s, char* buf, int cap);
// Lines dropped for their length so far (too long for the kit or for the
// caller's buffer).
int KitSockDroppedLines(int s);
// Whole lines received and not yet taken (at most kKitSockQueuedLines).
int KitSockQueuedLines(int s);
// Closes the socket and forgets its events. 0, or -1 for an unknown socket.
int KitSockClose(int s);

// ---- Secondary windows ------------------------------------------------------------
// Windows beside the main one, each with a client area of its own size drawn
// by the kit: its background colour, then what the window's paint callback
// draws, then its controls on top. Positions are requests (a window manager
// may place windows as it likes). Controls are numbered by the caller.

// Keys the controls handle.
enum class KitKey { kReturn, kBackspace, kDelete, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kUp, kDown };

// The callbacks that stand in for a window procedure. Any may be empty.
struct KitWindowProcs {
  std::function<void(int control)> onCommand;  // a button was pressed
  // The client area is to be drawn anew: it holds the background colour, and
  // the controls are drawn over whatever this draws.
  std::function<void()> onPaint;
  // The window is going: runs once, before its controls and picture go.
  std::function<void()> onDestroy;
  // The window got (active true) or lost the focus; byClick when a click on
  // it gave it the focus.
  std::function<void(bool active, bool byClick)> onActivate;
  // Return in a text field: the field's text.
  std::function<void(int control, const char* text)> onSubmit;
  // After every frame the main window presents (each ScreenFlip, whichever
  // loop flips it): work that must go on on every screen.
  std::function<void()> onFrame;
};

// Makes a window with a client area of w by h at (x, y), background colour
// bg (GetColor), shown or hidden. Returns its number (1 or more), or -1.
int KitCreateWindow(const char* title, int x, int y, int w, int h, int bg, bool shown, KitWindowProcs procs);
// Destroys the window (onDestroy first); 0, or -1 when there is no such
// window (destroying twice is harmless).
int KitDestroyWindow(int win);
bool KitWindowExists(int win);
int KitSetWindowTitle(int win, const char* title);
int KitShowWindow(int win, bool shown);
// Moves the client area to (x, y) and sizes it w by h.
int KitMoveWindow(int win, int x, int y, int w, int h);
int KitGetWindowRect(int win, int* x, int* y, int* w, int* h);

struct KitRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// A window and the client size it is given room for beside the game window
// (its own size, or the size it will grow to).
struct KitRoom {
  int window = 0;
  int w = 0, h = 0;
};
// Moves the windows beside the game window, each to the top left corner of
// its room: the rooms lie on the screen and none covers another or the game
// window wherever the screen has room for them all (the game window is moved
// to the screen's edges only when they find no room otherwise); where it has
// not, they cover as little of the game window as they can, then of each
// other. They are placed again whenever the game window changes size. The
// list replaces an earlier one; a window destroyed leaves it. 0, or -1
// (nothing moved) when a window is unknown.
int KitKeepBesideMain(const std::vector<KitRoom>& rooms);
// The window with the keyboard focus: a window's number, or 0 for the main
// window or none.
int KitActiveWindow();
// Gives the focus to a window (0: the main window).
int KitActivateWindow(int win);
// Asks for the window's paint at the next pump.
int KitInvalidateWindow(int win);

// The font of the window's controls (CreateFontToHandle); until one is set
// they use a 12-pixel fixed-pitch Gothic.
int KitSetWindowFont(int win, int font);

// Controls. Each returns 0, or -1 for an unknown window or a number in use.
int KitAddLabel(int win, int control, int x, int y, const char* text, int color, int bg);
// A one-line text field holding at most maxBytes bytes of typed text.
int KitAddTextField(int win, int control, int x, int y, int w, int h, const char* text, int maxBytes);
int KitAddButton(int win, int control, int x, int y, int w, int h, const char* text);
// A read-only text of CR LF lines, wrapped at its width, with a scroll bar.
int KitAddLog(int win, int control, int x, int y, int w, int h);

int KitSetControlText(int win, int control, const char* text);
// Copies at most cap - 1 bytes of the control's text (cut on a character
// boundary) into buf, zero-ended; returns the bytes copied, -1 when unknown.
int KitGetControlText(int win, int control, char* buf, int cap);
int KitShowControl(int win, int control, bool shown);
// Gives the keyboard focus inside the window to a text field.
int KitFocusControl(int win, int control);
// Scrolls a log to its last line, leaving the focus where it is.
int KitLogScrollToEnd(int win, int control);

// For the paint callback (or any time; the controls stay on top): copies the
// w by h piece at (sx, sy) of an image or screen (kBackScreen included) to
// (dx, dy) of the window's client area, clipped.
int KitWindowBlt(int win, int image, int sx, int sy, int w, int h, int dx, int dy);
// Writes text at (x, y) of the client area in colour fg on a box of colour
// bg the size of the text (TextOut), with a font handle.
int KitWindowText(int win, int x, int y, const char* text, int font, int fg, int bg);
