// The client against the loopback relay and against a raw socket: chat,
// records and gifts going round, and hostile peers and servers (oversized,
// cut, malformed lines, floods, a disconnect mid-line) refused or dropped
// while the game runs on and keeps what the hero had.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "chat_relay/relay.h"
#include "discs/discs_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "net_world.h"
#include "support/loopback.h"

namespace net_test {
namespace {

// How long a wait for what the relay or a peer sends may last before the
// test gives up: far beyond what any loaded machine needs, since every wait
// ends as soon as its condition holds.
constexpr int kWaitCapMs = 30000;

// A peer of our own on a plain socket.
class RawPeer {
 public:
  explicit RawPeer(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ok_ = fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0;
  }
  explicit RawPeer(int fd, bool) : fd_(fd), ok_(fd >= 0) {}
  ~RawPeer() { Close(); }
  bool ok() const { return ok_; }
  void Send(const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }
  // A message as the game sends it: the text, then "\n" and a zero byte.
  void Message(const std::string& text) { Send(Block(text, 0)); }
  // The next line (CR LF removed); "<none>" when none comes within 30 s.
  std::string Line() {
    for (int waited = 0; waited < kWaitCapMs;) {
      const size_t end = in_.find("\r\n");
      if (end != std::string::npos) {
        std::string line = in_.substr(0, end);
        in_.erase(0, end + 2);
        return line;
      }
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 10) <= 0) {
        waited += 10;
        continue;
      }
      char buf[4096];
      const ssize_t n = recv(fd_, buf, sizeof buf, 0);
      if (n <= 0) return "<none>";
      in_.append(buf, static_cast<size_t>(n));
    }
    return "<none>";
  }
  // Reads lines until one starts with prefix.
  std::string LineStarting(const std::string& prefix) {
    for (int i = 0; i < 50; ++i) {
      const std::string line = Line();
      if (line == "<none>" || line.compare(0, prefix.size(), prefix) == 0) return line;
    }
    return "<none>";
  }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  bool ok_ = false;
  std::string in_;
};

class RelayTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    KitHeadlessUseRealSockets(true);
    std::string error;
    ASSERT_TRUE(relay_.Listen("127.0.0.1", 0, &error)) << error;
    running_ = true;
    thread_ = std::thread([this] {
      while (running_) relay_.Step(5);
    });
  }
  void TearDown() override {
    DestroyNetWindows();
    running_ = false;
    thread_.join();
    relay_.Close();
    NetTest::TearDown();
  }

  // The game joins the relay; the pump waits a millisecond each round, so
  // the join's waits (counted in rounds of the fake clock) last at least as
  // long in real time.
  void GameJoins() {
    OpenWindows();
    const int slow = KitAddPumpHook([] { usleep(1000); });
    Connect("127.0.0.1", std::to_string(relay_.Port()).c_str());
    KitRemovePumpHook(slow);
    ASSERT_EQ(gChatState.netMode, 2);
  }
  // Frames until `done` holds (given up after kWaitCapMs of waiting).
  static bool PumpUntil(const std::function<bool()>& done) {
    for (int waited = 0; waited < kWaitCapMs * 5; ++waited) {
      if (done()) return true;
      PumpLine();
      usleep(200);
    }
    return done();
  }
  static std::string Numbers(int first, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "," + std::to_string(i == 0 ? first : 0);
    return s;
  }

  ChatRelay relay_;
  std::atomic<bool> running_{false};
  std::thread thread_;
};

TEST_F(RelayTest, ChatRecordsAndGiftsGoRound) {
  ASSERT_NO_FATAL_FAILURE(GameJoins());
  RawPeer peer(relay_.Port());
  ASSERT_TRUE(peer.ok());
  peer.Message("初水Peer");
  ASSERT_EQ(peer.Line(), "o2");
  // The peer's arrival makes the game send its record again; the peer gets
  // the game's record (kept by the relay, then sent anew).
  EXPECT_EQ(peer.LineStarting("捨０").substr(0, 17), "捨０Traveler,0,0,");
  peer.Send(Block("話文hello\n", 140));
  ASSERT_TRUE(PumpUntil([] { return std::strstr(gChatState.chatLog, "Peer: hello") != nullptr; }));
  std::strcpy(gChatState.chatText, "yo");
  SendChatLine();
  EXPECT_EQ(peer.LineStarting("字水Traveler: y"), "字水Traveler: yo");
  // The peer's record fills slot 1; a gift to the game lands in its queue.
  peer.Message("捨送" + Numbers(0, kStatusNumbers) + "," + std::string(81, '1'));
  ASSERT_TRUE(PumpUntil([] { return std::strcmp(gChatState.peerNames[1], "Peer") == 0; }));
  peer.Message("具０" + Numbers(101, kGiftNumbers));
  ASSERT_TRUE(PumpUntil([] { return gChatState.dropQueueCount == 1; }));
  EXPECT_STREQ(gChatState.dropCodes[0], "具１");
  // The game's gift reaches the peer from slot 0.
  gItemState.inventoryCount = 1;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 102;
  gItemState.selItemSlot = 1;
  gChatState.netSendSlot = 1;
  gDiscState.workshopDiscSlot = 9;
  ASSERT_TRUE(SendItemToPlayer());
  EXPECT_EQ(peer.LineStarting("具"), "具０" + Numbers(102, kGiftNumbers));
  // A second game with the same name is refused; the room keeps its two.
  RawPeer twin(relay_.Port());
  twin.Message("初水Traveler");
  EXPECT_EQ(twin.Line(), "ok");
  EXPECT_EQ(relay_.Players(), 2);
}

TEST_F(RelayTest, HostilePeersChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(GameJoins());
  gItemState.inventoryCount = 2;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 101;
  gItemState.inventory[2] = ItemRecord{};
  gItemState.inventory[2].kind = 600;
  ItemRecord bag[3];
  std::memcpy(bag, gItemState.inventory, sizeof bag);
  const int gold = gItemState.gold = 777;

  RawPeer peer(relay_.Port());
  peer.Message("初水Mallory");
  ASSERT_EQ(peer.Line(), "o2");
  peer.Send(Block("話文" + std::string(5000, 'A') + "\n", 0));      // oversized: the relay drops it
  peer.Message("具０,1,2,3");                                        // a gift cut short
  peer.Message("具０" + Numbers(99999, kGiftNumbers));               // a kind of no catalogue
  peer.Message("具０" + Numbers(101, kGiftNumbers) + ",7");          // a number too many
  peer.Message("捨送,0,1,2");                                        // a record cut short
  peer.Message("捨送" + Numbers(0, 26) + ",x," + std::string(81, '1'));  // a number that is none
  peer.Message("行白" + std::string(900, 'B'));                      // a long log line
  // A flood of chat: the game takes one line a frame and its log stays bounded.
  std::string flood;
  for (int i = 0; i < 600; ++i) flood += Block("話文flood " + std::to_string(i) + "\n", 140);
  peer.Send(flood);
  ASSERT_TRUE(PumpUntil([] { return std::strstr(gChatState.chatLog, "flood 599") != nullptr; }));
  // And away, in the middle of a line. A player who joins after that, once
  // his chat line reaches the game, shows that the relay is done with the
  // first and the game with every line that came before.
  peer.Send("具０,1,2");
  peer.Close();
  RawPeer next(relay_.Port());
  next.Message("初水Next");
  ASSERT_EQ(next.Line(), "o2");
  next.Send(Block("話文after\n", 140));
  ASSERT_TRUE(PumpUntil([] { return std::strstr(gChatState.chatLog, "Next: after") != nullptr; }));
  EXPECT_EQ(gChatState.netMode, 2);
  EXPECT_EQ(gChatState.dropQueueCount, 0);
  EXPECT_EQ(gChatState.netRefusedLines, 5);
  EXPECT_EQ(gChatState.peerNames[1][0], '\0');
  EXPECT_LT(std::strlen(gChatState.chatLog), static_cast<size_t>(kChatLogBytes));
  EXPECT_EQ(std::memcmp(bag, gItemState.inventory, sizeof bag), 0);
  EXPECT_EQ(gItemState.gold, gold);
  EXPECT_GT(relay_.DroppedLines(), 0);
}

TEST_F(RelayTest, AHostileServerOnARawSocket) {
  KitHeadlessSetMessageBoxEcho(false);
  int port = 0;
  const int server = ListenOnLoopback(&port);
  ASSERT_GE(server, 0);
  std::thread answer([server] {
    const int fd = accept(server, nullptr, nullptr);
    RawPeer client(fd, true);
    client.Send("o2\r\n");
    // A line far over the limit, a record with zero bytes inside, a gift
    // whose numbers overflow, then half a gift line and the close.
    client.Send("字水" + std::string(3000, 'Z') + "\r\n");
    client.Send(std::string("捨０Eve\0,0,1", 12) + "\r\n");
    client.Send("具０" + std::string(",99999999999", 12) + Numbers(0, kGiftNumbers - 1) + "\r\n");
    client.Send("字水after\r\n");
    client.Send("具０,101,0,0");
    usleep(200000);
  });
  OpenWindows();
  const int slow = KitAddPumpHook([] { usleep(1000); });
  Connect("127.0.0.1", std::to_string(port).c_str());
  KitRemovePumpHook(slow);
  ASSERT_EQ(gChatState.netMode, 2);
  gItemState.inventoryCount = 1;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 101;
  ASSERT_TRUE(PumpUntil([] { return gChatState.netMode == 0; }));
  answer.join();
  close(server);
  EXPECT_STREQ(gChatState.chatLog, "\r\nafter");  // the long line never arrived
  EXPECT_EQ(gChatState.dropQueueCount, 0);
  EXPECT_EQ(gChatState.netRefusedLines, 2);
  EXPECT_STREQ(gFrameState.messageLines[0], "接続が切断された。");
  EXPECT_EQ(gChatState.loginWindow, 0);
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gItemState.inventory[1].kind, 101);
}

}  // namespace
}  // namespace net_test
