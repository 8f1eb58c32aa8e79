// The platform side of the chat's sockets and secondary windows, between
// the kit's core (net_sockets.cpp, sub_windows.cpp) and the back ends. Only
// kit sources include this.
#pragma once

#include <cstdint>
#include <string>

// One way of moving bytes over TCP. The core keeps the lines, the events and
// the numbering; a layer only opens, connects, reads, writes and closes.
class KitSocketLayer {
 public:
  virtual ~KitSocketLayer() = default;
  // A new non-blocking IPv4 stream socket: the layer's own number (1 or
  // more), or -1.
  virtual int Open() = 0;
  // Starts connecting to addr (host order) and port: 0 connected, 1 on its
  // way, -1 failed with *error a WSAE code.
  virtual int Connect(int id, uint32_t addr, uint16_t port, int* error) = 0;
  // For a connect on its way: 0 still on its way, 1 finished (*error 0 when
  // connected, else a WSAE code).
  virtual int PollConnect(int id, int* error) = 0;
  // Reads what has arrived: the count (1 or more), 0 when the peer has
  // closed, -1 when nothing is there now, -2 on a failure.
  virtual int Read(int id, char* buf, int cap) = 0;
  // Writes all n bytes: n, or -1.
  virtual int Send(int id, const char* data, int n) = 0;
  virtual void Close(int id) = 0;
};

// Real sockets over POSIX (the SDL back end's, and the headless one's when a
// test asks for them).
KitSocketLayer& KitPosixSockets();
// In-memory sockets whose other end the tests play (kit_headless.h).
KitSocketLayer& KitFakeSockets();

// Something a secondary window received from the platform, queued by the
// back end and handled inside the next ProcessMessage.
struct KitWindowEvent {
  enum Type { kKey, kText, kEditing, kMouseDown, kMouseUp, kWheel, kFocus, kBlur, kClose, kExpose };
  Type type = kKey;
  int window = 0;     // the kit's window number
  int key = 0;        // KitKey for kKey
  std::string utf8;   // kText, kEditing (the composition; empty ends it)
  int x = 0, y = 0;   // kMouseDown, kMouseUp: client pixels
  int wheel = 0;      // kWheel: lines, positive up
  bool byClick = false;  // kFocus: known to come from a click
};
void KitPostWindowEvent(const KitWindowEvent& e);
// The window of a platform window number (0 when none).
int KitWindowOfPlatformId(int platformId);

// Called by ProcessMessage after the back end's pump, with the draw state
// kept: socket events, window events, paints.
void KitNetPump();
// Called by ScreenFlip after the frame is presented, with the draw state
// kept: every window's onFrame.
void KitNetFrame();
// Places the windows kept beside the game window again (KitKeepBesideMain);
// called when the game window has changed size.
void KitPlaceWindowsBesideMain();
// Called by KitEnd: every secondary window destroyed, every socket closed.
void KitNetEnd();
// Draws a window's client picture again and shows it (the platform redraws
// what it was last given on an expose by itself).
void KitPresentWindow(int win);
