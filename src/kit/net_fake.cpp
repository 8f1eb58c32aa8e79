// In-memory sockets: the headless back end's, whose far end a test plays
// (what the client sent, what the server says, when it closes).
#include <map>
#include <string>

#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/net_internal.h"

namespace {

// Each socket is a pair of byte strings in a map shared by the layer and the KitFake functions.
// Open copies the connect settings into a new entry, Connect and PollConnect play them out, and
// Read and Send then move bytes through the strings. Connect settings must therefore be made
// before the socket is opened.
struct FakeEnd {
  bool open = true;
  int connectError = 0;
  int connectAfter = 1;   // pumps until the connect finishes; -1 never
  std::string toClient;
  std::string fromClient;
  bool serverClosed = false;
};

struct FakeState {
  std::map<int, FakeEnd> ends;
  int next = 0;
  int connectError = 0;
  int connectAfter = 1;
};

FakeState& Fake() {
  static auto* s = new FakeState;
  return *s;
}

FakeEnd* End(int id) {
  auto it = Fake().ends.find(id);
  return it == Fake().ends.end() ? nullptr : &it->second;
}

class FakeSockets final : public KitSocketLayer {
 public:
  int Open() override {
    FakeState& f = Fake();
    const int id = ++f.next;
    FakeEnd& e = f.ends[id];
    e.connectError = f.connectError;
    e.connectAfter = f.connectAfter;
    return id;
  }

  int Connect(int id, uint32_t addr, uint16_t port, int* error) override {
    FakeEnd* e = End(id);
    if (!e) {
      *error = WSAEINTR;
      return -1;
    }
    if (e->connectAfter != 0) return 1;
    if (e->connectError == 0) return 0;
    *error = e->connectError;
    return -1;
  }

  // Counts down one step a call: with connectAfter 3, two calls answer 0 and the third finishes. A
  // connect that failed also returns 1, its code in *error.
  int PollConnect(int id, int* error) override {
    FakeEnd* e = End(id);
    if (!e) {
      *error = WSAEINTR;
      return 1;
    }
    if (e->connectAfter < 0) return 0;
    if (e->connectAfter > 1) {
      --e->connectAfter;
      return 0;
    }
    e->connectAfter = 0;
    *error = e->connectError;
    return 1;
  }

  int Read(int id, char* buf, int cap) override {
    FakeEnd* e = End(id);
    if (!e) return -2;
    // Bytes still waiting go out before the close is reported, so data sent just ahead of a close
    // is not lost.
    if (e->toClient.empty()) return e->serverClosed ? 0 : -1;
    const size_t n = std::min(e->toClient.size(), static_cast<size_t>(cap));
    e->toClient.copy(buf, n);
    e->toClient.erase(0, n);
    return static_cast<int>(n);
  }

  int Send(int id, const char* data, int n) override {
    FakeEnd* e = End(id);
    if (!e || e->serverClosed) return -1;
    e->fromClient.append(data, static_cast<size_t>(n));
    return n;
  }

  // The entry stays in the map, so a test can still take what was sent after the client has
  // closed.
  void Close(int id) override {
    if (FakeEnd* e = End(id)) e->open = false;
  }
};

}  // namespace

KitSocketLayer& KitFakeSockets() {
  static auto* layer = new FakeSockets;
  return *layer;
}

void KitFakeSetConnect(int error, int afterPumps) {
  Fake().connectError = error;
  Fake().connectAfter = afterPumps;
}

// The layer's number, not the one KitSocket returns; 0 before the first Open.
int KitFakeLastSocket() { return Fake().next; }

void KitFakeServerSend(int id, std::string_view bytes) {
  if (FakeEnd* e = End(id)) e->toClient.append(bytes);
}

void KitFakeServerClose(int id) {
  if (FakeEnd* e = End(id)) e->serverClosed = true;
}

std::string KitFakeTakeSent(int id) {
  FakeEnd* e = End(id);
  if (!e) return {};
  std::string out;
  // Leaves the buffer empty: the next call returns only what was sent since.
  out.swap(e->fromClient);
  return out;
}

bool KitFakeIsOpen(int id) {
  const FakeEnd* e = End(id);
  return e && e->open;
}

// The numbering runs on, so a number from before the reset finds no entry instead of a newer
// socket.
void KitFakeReset() {
  FakeState& f = Fake();
  f.ends.clear();
  f.connectError = 0;
  f.connectAfter = 1;
}
