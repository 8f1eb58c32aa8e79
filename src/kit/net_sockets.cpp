// The chat's sockets: numbering, the line buffers, the events run by the
// message pump, and the real sockets over POSIX.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/net_internal.h"

namespace {

int gLastError = 0;

struct Sock {
  KitSocketLayer* layer = nullptr;
  int id = 0;                // the layer's number
  bool connecting = false;
  bool connected = false;
  bool ended = false;        // the peer closed or the connection failed
  bool closeSent = false;
  std::function<void(int, int)> events;
  std::string raw;           // bytes read and not yet split into lines
  std::string partial;       // the bytes of the line being received
  bool discarding = false;   // inside a line too long to keep
  bool lastWasCr = false;    // the previous byte (while discarding) was CR
  std::deque<std::string> lines;
  int dropped = 0;
};

struct Sockets {
  std::map<int, Sock> open;
  int next = 0;
};

Sockets& All() {
  static auto* s = new Sockets;
  return *s;
}

Sock* Find(int s) {
  auto it = All().open.find(s);
  return it == All().open.end() ? nullptr : &it->second;
}

// Received bytes become whole lines; a line longer than the kit keeps is
// dropped up to its CR LF. Stops once kKitSockQueuedLines lines wait and
// returns the bytes taken.
size_t Feed(Sock& k, const char* data, size_t n) {
  size_t i = 0;
  while (i < n && k.lines.size() < kKitSockQueuedLines) {
    const char c = data[i++];
    if (k.discarding) {
      if (k.lastWasCr && c == '\n') k.discarding = false;
      k.lastWasCr = c == '\r';
      continue;
    }
    if (c == '\n' && !k.partial.empty() && k.partial.back() == '\r') {
      k.partial.pop_back();
      k.lines.push_back(std::move(k.partial));
      k.partial.clear();
      continue;
    }
    k.partial.push_back(c);
    // One byte more than the longest line may be the CR of its CR LF.
    const size_t limit = kKitSockLineMax + (c == '\r' ? 1u : 0u);
    if (k.partial.size() > limit) {
      k.partial.clear();
      k.discarding = true;
      k.lastWasCr = c == '\r';
      ++k.dropped;
    }
  }
  return i;
}

// Fills the line queue: first from the bytes read earlier and not yet taken,
// then from the socket, while fewer than kKitSockQueuedLines lines wait. The
// rest stays with the peer (its sending then waits).
void ReadInto(Sock& k) {
  char buf[4096];
  for (int rounds = 0; rounds < 16 && k.lines.size() < kKitSockQueuedLines; ++rounds) {
    if (!k.raw.empty()) {
      k.raw.erase(0, Feed(k, k.raw.data(), k.raw.size()));
      continue;
    }
    if (k.ended) break;
    const int n = k.layer->Read(k.id, buf, sizeof buf);
    if (n > 0) {
      k.raw.assign(buf, static_cast<size_t>(n));
      continue;
    }
    if (n == 0 || n == -2) k.ended = true;
    break;
  }
  // Half a line is never handed out.
  if (k.ended && k.raw.empty()) k.partial.clear();
}

void Fire(int s, int event, int error) {
  Sock* k = Find(s);
  if (!k || !k->events) return;
  std::function<void(int, int)> fn = k->events;  // the handler may close the socket
  fn(event, error);
}

}  // namespace

void KitSocketsPump() {
  // Numbers first: a handler may close any socket.
  std::vector<int> numbers;
  for (const auto& [s, k] : All().open) numbers.push_back(s);
  for (int s : numbers) {
    Sock* k = Find(s);
    if (!k) continue;
    if (k->connecting) {
      int error = 0;
      if (k->layer->PollConnect(k->id, &error) == 0) continue;
      k->connecting = false;
      k->connected = error == 0;
      if (!k->connected) k->ended = true;
      Fire(s, FD_CONNECT, error);
      continue;
    }
    if (!k->connected) continue;
    ReadInto(*k);
    if (!k->lines.empty()) {
      Fire(s, FD_READ, 0);
      continue;
    }
    if (k->ended && k->raw.empty() && !k->closeSent) {
      k->closeSent = true;
      Fire(s, FD_CLOSE, 0);
    }
  }
}

void KitSocketsEnd() {
  for (auto& [s, k] : All().open) k.layer->Close(k.id);
  All().open.clear();
}

int WSAStartup(int version, void* data) { return 0; }
int WSACleanup() { return 0; }
int WSAGetLastError() { return gLastError; }

int KitSocket() {
  KitSocketLayer& layer = KitActiveBackend().Sockets();
  const int id = layer.Open();
  if (id <= 0) {
    gLastError = WSAEINTR;
    return -1;
  }
  Sockets& all = All();
  const int s = ++all.next;
  Sock& k = all.open[s];
  k.layer = &layer;
  k.id = id;
  return s;
}

int KitSockSelect(int s, std::function<void(int event, int error)> fn) {
  Sock* k = Find(s);
  if (!k) return -1;
  k->events = std::move(fn);
  return 0;
}

int KitSockConnect(int s, const char* address, int port) {
  Sock* k = Find(s);
  if (!k || k->connecting || k->connected) {
    gLastError = WSAEINTR;
    return -1;
  }
  in_addr addr{};
  if (!address || inet_pton(AF_INET, address, &addr) != 1 || port < 1 || port > 65535) {
    gLastError = WSAEADDRNOTAVAIL;
    return -1;
  }
  int error = 0;
  const int r = k->layer->Connect(k->id, ntohl(addr.s_addr), static_cast<uint16_t>(port), &error);
  if (r == 0) {
    k->connected = true;
    return 0;
  }
  if (r == 1) {
    k->connecting = true;
    gLastError = WSAEWOULDBLOCK;
    return -1;
  }
  gLastError = error != 0 ? error : WSAEINTR;
  return -1;
}

int KitSockSend(int s, const void* data, int n) {
  Sock* k = Find(s);
  if (!k || !k->connected || k->ended || !data || n < 0) {
    gLastError = WSAEINTR;
    return -1;
  }
  if (n == 0) return 0;
  if (k->layer->Send(k->id, static_cast<const char*>(data), n) != n) {
    gLastError = WSAEINTR;
    return -1;
  }
  return n;
}

int KitSockRecvLine(int s, char* buf, int cap) {
  if (buf && cap > 0) buf[0] = '\0';
  Sock* k = Find(s);
  if (!k || !buf || cap <= 0) return -1;
  if (k->lines.empty() && k->connected) ReadInto(*k);
  while (!k->lines.empty()) {
    std::string line = std::move(k->lines.front());
    k->lines.pop_front();
    if (line.size() + 1 > static_cast<size_t>(cap)) {
      ++k->dropped;
      continue;
    }
    std::memcpy(buf, line.data(), line.size());
    buf[line.size()] = '\0';
    return static_cast<int>(line.size());
  }
  return -1;
}

int KitSockDroppedLines(int s) {
  const Sock* k = Find(s);
  return k ? k->dropped : 0;
}

int KitSockQueuedLines(int s) {
  const Sock* k = Find(s);
  return k ? static_cast<int>(k->lines.size()) : 0;
}

int KitSockClose(int s) {
  Sock* k = Find(s);
  if (!k) return -1;
  k->layer->Close(k->id);
  All().open.erase(s);
  return 0;
}

// ---- Real sockets --------------------------------------------------------------

namespace {

int ErrnoToWsa(int e) {
  switch (e) {
    case EWOULDBLOCK:
    case EINPROGRESS:
      return WSAEWOULDBLOCK;
    case ECONNREFUSED:
      return WSAECONNREFUSED;
    case ETIMEDOUT:
      return WSAETIMEDOUT;
    case ENETUNREACH:
      return WSAENETUNREACH;
    default:
      return WSAEINTR;
  }
}

class PosixSockets final : public KitSocketLayer {
 public:
  int Open() override {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    return fd >= 0 ? fd + 1 : -1;  // fd 0 is a valid descriptor, number 0 is not
  }

  int Connect(int id, uint32_t addr, uint16_t port, int* error) override {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(addr);
    if (connect(id - 1, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) return 0;
    if (errno == EINPROGRESS || errno == EINTR) return 1;
    *error = ErrnoToWsa(errno);
    return -1;
  }

  int PollConnect(int id, int* error) override {
    pollfd p{id - 1, POLLOUT, 0};
    if (poll(&p, 1, 0) <= 0) return 0;
    int e = 0;
    socklen_t len = sizeof e;
    if (getsockopt(id - 1, SOL_SOCKET, SO_ERROR, &e, &len) != 0) e = errno;
    *error = e == 0 ? 0 : ErrnoToWsa(e);
    return 1;
  }

  int Read(int id, char* buf, int cap) override {
    const ssize_t n = recv(id - 1, buf, static_cast<size_t>(cap), 0);
    if (n > 0) return static_cast<int>(n);
    if (n == 0) return 0;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? -1 : -2;
  }

  int Send(int id, const char* data, int n) override {
    int sent = 0;
    int waitedMs = 0;
    while (sent < n) {
      const ssize_t r = send(id - 1, data + sent, static_cast<size_t>(n - sent), MSG_NOSIGNAL);
      if (r > 0) {
        sent += static_cast<int>(r);
        continue;
      }
      if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) && waitedMs < 2000) {
        pollfd p{id - 1, POLLOUT, 0};
        poll(&p, 1, 50);
        waitedMs += 50;
        continue;
      }
      return -1;
    }
    return n;
  }

  void Close(int id) override { close(id - 1); }
};

}  // namespace

KitSocketLayer& KitPosixSockets() {
  static auto* layer = new PosixSockets;
  return *layer;
}
