// A small chat relay for the game's network chat, on one thread: at most
// eight players in slots 0..7; each message a client sends is a line ended
// by LF (zero bytes dropped, empty lines ignored); everything it sends ends
// in CR LF. What it does with each message:
//   "初水<name>"  join: "man" when the room is full, "ok" (refused) for a
//                 name in use or one with a comma or control bytes, else
//                 "o2"; the others then get "白＊<name>さんが接続しました" and
//                 the newcomer the last status record of every other player
//   "話文<text>"  "字水<name>: <text>" to everyone, the sender included
//   "捨送<record>" "捨<slot><name>,<slot><record>" to everyone (kept for
//                 newcomers)
//   "行白<text>", "行橙<text>"  "白<slot><text>", "橙<slot><text>" to the others
//   "具<to>,<30 numbers>"  "具<from>,<30 numbers>" to player <to> only
// Slots are full-width digits. Lines before the join, lines longer than
// 1,023 bytes and anything else are dropped. A client that does not read
// what it is sent (256 KiB waiting) is disconnected.
#pragma once

#include <map>
#include <string>

class ChatRelay {
 public:
  ChatRelay() = default;
  ~ChatRelay();
  ChatRelay(const ChatRelay&) = delete;
  ChatRelay& operator=(const ChatRelay&) = delete;

  // Listens on address:port (port 0: any free port). False with the reason.
  bool Listen(const std::string& address, int port, std::string* error);
  // The port listened on.
  int Port() const { return port_; }
  // One round: waits at most timeoutMs for something to do, then does it.
  void Step(int timeoutMs);
  // Closes every connection and the listening socket.
  void Close();
  // Players joined now, and lines dropped so far.
  int Players() const;
  int DroppedLines() const { return dropped_; }

 private:
  struct Client {
    std::string in;
    std::string out;
    bool discarding = false;
    int slot = -1;  // -1 before the join
    std::string name;
    bool closing = false;  // close once out is sent
  };
  void Accept();
  void Read(int fd, Client& c);
  void Write(int fd, Client& c);
  void HandleLine(int fd, Client& c, const std::string& line);
  void Join(int fd, Client& c, const std::string& name);
  void SendTo(int fd, const std::string& line);
  void SendAll(const std::string& line, int exceptFd);
  int FdOfSlot(int slot) const;
  void Drop(int fd);

  int listenFd_ = -1;
  int port_ = 0;
  std::map<int, Client> clients_;
  std::string records_[8];
  int dropped_ = 0;
};
