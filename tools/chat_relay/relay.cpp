/*
 * Runs the relay from a single poll loop: Step accepts connections, Read gathers bytes into lines,
 * and HandleLine turns each line into replies that SendTo queues in the receivers' out buffers.
 * Write sends those buffers in later rounds, when poll reports room. Clients are keyed by socket
 * and records by slot, and a client takes part in broadcasts only once Join gives it a slot.
 * Listen must succeed before Step does anything.
 */
#include "chat_relay/relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "kit/cp932.h"
#include "netchat/chat_wire.h"
#include "netchat/status_panes.h"

namespace {

constexpr size_t kLineMax = 1023;
constexpr size_t kOutMax = 256 * 1024;
constexpr int kSlots = 8;

bool StartsWith(const std::string& s, const char* prefix) { return s.compare(0, std::strlen(prefix), prefix) == 0; }

std::string Digit(int slot) { return FullWidthDigit(slot); }

}  // namespace

ChatRelay::~ChatRelay() { Close(); }

bool ChatRelay::Listen(const std::string& address, int port, std::string* error) {
  Close();
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) {
    *error = std::strerror(errno);
    return false;
  }
  const int on = 1;
  // Must precede bind: it lets a restarted relay take the port while old connections linger in
  // TIME_WAIT.
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, address.c_str(), &at.sin_addr) != 1) {
    *error = "not a dotted IPv4 address: " + address;
    Close();
    return false;
  }
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(listenFd_, 16) != 0) {
    *error = std::strerror(errno);
    Close();
    return false;
  }
  socklen_t len = sizeof at;
  // With port 0 the system picks the port, so the real number is read back for Port().
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&at), &len);
  port_ = ntohs(at.sin_port);
  return true;
}

void ChatRelay::Close() {
  for (auto& [fd, c] : clients_) close(fd);
  clients_.clear();
  for (std::string& r : records_) r.clear();
  if (listenFd_ >= 0) close(listenFd_);
  listenFd_ = -1;
}

int ChatRelay::Players() const {
  int n = 0;
  for (const auto& [fd, c] : clients_) n += c.slot >= 0 ? 1 : 0;
  return n;
}

void ChatRelay::Step(int timeoutMs) {
  if (listenFd_ < 0) return;
  std::vector<pollfd> fds;
  fds.push_back({listenFd_, POLLIN, 0});
  // POLLOUT is asked for only while output waits; an idle socket is nearly always writable and
  // would make poll return at once.
  for (const auto& [fd, c] : clients_) fds.push_back({fd, static_cast<short>(POLLIN | (c.out.empty() ? 0 : POLLOUT)), 0});
  // A signal also ends the wait here, so the caller's loop gets to test its stop flag.
  if (poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
  // Accepting comes before any Drop of this round, so a new client cannot reuse a socket number
  // whose old poll result is still to be handled.
  if (fds[0].revents & POLLIN) Accept();
  for (size_t i = 1; i < fds.size(); ++i) {
    const int fd = fds[i].fd;
    auto it = clients_.find(fd);
    if (it == clients_.end()) continue;
    if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) Read(fd, it->second);
    // Read may have dropped the client, which destroys the Client behind the old iterator.
    it = clients_.find(fd);
    if (it != clients_.end() && (fds[i].revents & POLLOUT)) Write(fd, it->second);
  }
  std::vector<int> gone;
  for (const auto& [fd, c] : clients_)
    if (c.closing && c.out.empty()) gone.push_back(fd);
  // Drop erases from clients_, so the sockets were collected first instead of being dropped inside
  // the map loop.
  for (int fd : gone) Drop(fd);
}

void ChatRelay::Accept() {
  for (;;) {
    const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (clients_.size() >= 32) {  // more than a room's worth of waiting strangers
      close(fd);
      continue;
    }
    clients_[fd] = Client{};
  }
}

void ChatRelay::Read(int fd, Client& c) {
  char buf[4096];
  const ssize_t n = recv(fd, buf, sizeof buf, 0);
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    Drop(fd);
    return;
  }
  if (n < 0) return;
  for (ssize_t i = 0; i < n; ++i) {
    const char ch = buf[i];
    if (ch == '\0') continue;
    if (ch == '\n') {
      const bool wasDiscarding = c.discarding;
      c.discarding = false;
      std::string line;
      line.swap(c.in);
      if (!wasDiscarding && !line.empty()) HandleLine(fd, c, line);
      if (clients_.find(fd) == clients_.end()) return;  // dropped meanwhile
      continue;
    }
    if (c.discarding) continue;
    c.in.push_back(ch);
    // The 1,024th byte without an LF discards the line: it counts as dropped once, and the rest is
    // skipped up to the next LF.
    if (c.in.size() > kLineMax) {
      c.in.clear();
      c.discarding = true;
      ++dropped_;
    }
  }
}

void ChatRelay::Write(int fd, Client& c) {
  // MSG_NOSIGNAL turns a send to a closed connection into an error; SIGPIPE would end the whole
  // relay. A partial send leaves the remainder queued.
  const ssize_t n = send(fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
  if (n > 0) {
    c.out.erase(0, static_cast<size_t>(n));
  } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    Drop(fd);
  }
}

void ChatRelay::SendTo(int fd, const std::string& line) {
  auto it = clients_.find(fd);
  if (it == clients_.end()) return;
  std::string text = line.substr(0, kLineMax);
  // The cut at 1,023 bytes can fall inside a two-byte character, so SjisFitLength decides how much
  // is kept.
  text.resize(SjisFitLength(text.c_str(), text.size()));
  it->second.out += text + "\r\n";
  if (it->second.out.size() > kOutMax) {
    // It does not read: it goes.
    it->second.out.clear();
    it->second.closing = true;
  }
}

void ChatRelay::SendAll(const std::string& line, int exceptFd) {
  std::vector<int> to;
  for (const auto& [fd, c] : clients_)
    if (c.slot >= 0 && fd != exceptFd) to.push_back(fd);
  for (int fd : to) SendTo(fd, line);
}

int ChatRelay::FdOfSlot(int slot) const {
  for (const auto& [fd, c] : clients_)
    if (c.slot == slot) return fd;
  return -1;
}

void ChatRelay::Drop(int fd) {
  auto it = clients_.find(fd);
  if (it == clients_.end()) return;
  // Clearing the record keeps free slots empty, so newcomers are not sent the status of a player
  // who left.
  if (it->second.slot >= 0) records_[it->second.slot].clear();
  close(fd);
  clients_.erase(it);
}

void ChatRelay::Join(int fd, Client& c, const std::string& name) {
  if (c.slot >= 0) return;
  int slot = -1;
  for (int s = 0; s < kSlots && slot < 0; ++s)
    if (FdOfSlot(s) < 0) slot = s;
  bool taken = false;
  for (const auto& [other, oc] : clients_) taken = taken || (oc.slot >= 0 && oc.name == name);
  // A full room is tested before the name, so it answers "man" even to a bad name. Refused clients
  // keep slot -1 and are closed once the reply is sent.
  if (slot < 0) {
    SendTo(fd, "man");
    c.closing = true;
    return;
  }
  if (taken || !NicknameAllowed(name.c_str()) || name.size() >= 30) {
    SendTo(fd, "ok");
    c.closing = true;
    return;
  }
  c.slot = slot;
  c.name = name;
  SendTo(fd, "o2");
  SendAll(std::string(kJoinAnnouncementPrefix) + name + kJoinAnnouncementPhrase, fd);
  for (int s = 0; s < kSlots; ++s)
    if (s != slot && !records_[s].empty()) SendTo(fd, records_[s]);
}

void ChatRelay::HandleLine(int fd, Client& c, const std::string& line) {
  if (StartsWith(line, "初水")) {
    Join(fd, c, line.substr(4));
    return;
  }
  // The length test also protects substr(4) below, which throws on a shorter line.
  if (c.slot < 0 || line.size() < 4) {
    ++dropped_;
    return;
  }
  const std::string body = line.substr(4);
  const std::string me = Digit(c.slot);
  if (StartsWith(line, "話文")) {
    SendAll("字水" + c.name + ": " + body, -1);
  } else if (StartsWith(line, "捨送")) {
    // The slot appears twice, full-width and then in ASCII: "捨送,5" from abc in slot 3 becomes
    // "捨３abc,3,5".
    records_[c.slot] = "捨" + me + c.name + "," + std::to_string(c.slot) + body;
    SendAll(records_[c.slot], -1);
  } else if (StartsWith(line, "行白")) {
    SendAll("白" + me + body, fd);
  } else if (StartsWith(line, "行橙")) {
    SendAll("橙" + me + body, fd);
  } else if (StartsWith(line, "具")) {
    // The receiver's digit sits at bytes 2 and 3, so body starts after it: "具５,7" from slot 1
    // reaches slot 5 as "具１,7".
    const int to = FullWidthDigitValue(line.c_str() + 2);
    const int toFd = to >= 0 && to < kSlots ? FdOfSlot(to) : -1;
    if (toFd < 0 || to == c.slot) {
      ++dropped_;
      return;
    }
    // The sender's own digit replaces the receiver's, telling the receiver where the item came
    // from.
    SendTo(toFd, "具" + me + body);
  } else if (!StartsWith(line, "窓数")) {
    ++dropped_;
  }
}
