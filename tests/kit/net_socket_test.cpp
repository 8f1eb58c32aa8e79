// The chat's sockets: whole CR LF lines only, long lines dropped to their
// CR LF, bounded queues, the events of the pump, in memory and over loopback.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "support/loopback.h"

namespace {

class KitSockets : public ::testing::Test {
 protected:
  void SetUp() override {
    KitEnd();
    KitFakeReset();
    KitHeadlessUseRealSockets(false);
    ASSERT_EQ(KitInit(), 0);
  }
  void TearDown() override {
    KitEnd();
    KitHeadlessUseRealSockets(false);
    KitFakeReset();
  }

  // A connected in-memory socket whose events are recorded.
  int Connected() {
    const int s = KitSocket();
    EXPECT_GT(s, 0);
    KitSockSelect(s, [this](int event, int error) { events.push_back({event, error}); });
    EXPECT_EQ(KitSockConnect(s, "127.0.0.1", 6251), -1);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{FD_CONNECT, 0}}));
    events.clear();
    return s;
  }

  static std::vector<std::string> Lines(int s) {
    std::vector<std::string> out;
    char buf[1024];
    for (int n; (n = KitSockRecvLine(s, buf, sizeof buf)) >= 0;) out.emplace_back(buf, static_cast<size_t>(n));
    return out;
  }

  std::vector<std::pair<int, int>> events;
};

TEST_F(KitSockets, OnlyWholeLinesComeOutOfChunkedInput) {
  const int s = Connected();
  const int peer = KitFakeLastSocket();
  char buf[64];
  // Pieces of lines arrive over several pumps; a CR alone stays in its line.
  const std::vector<std::string> chunks = {"ab", "c\r", "\nd\re", "\r", "\n", "\r\n"};
  std::vector<std::string> got;
  for (const std::string& chunk : chunks) {
    KitFakeServerSend(peer, chunk);
    ASSERT_EQ(ProcessMessage(), 0);
    for (int n; (n = KitSockRecvLine(s, buf, sizeof buf)) >= 0;) got.emplace_back(buf, static_cast<size_t>(n));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"abc", "d\re", ""}));
  EXPECT_EQ(KitSockRecvLine(s, buf, sizeof buf), -1);
  EXPECT_STREQ(buf, "");
  // Zero bytes inside a line are kept and counted.
  KitFakeServerSend(peer, std::string("x\0y\r\n", 5));
  EXPECT_EQ(KitSockRecvLine(s, buf, sizeof buf), 3);
}

TEST_F(KitSockets, LongLinesAreDroppedToTheirLineEnd) {
  const int s = Connected();
  const int peer = KitFakeLastSocket();
  const std::string longest(kKitSockLineMax, 'a');
  // Too long by one byte, then a line of CRs with its CR LF split off, then a
  // long line in pieces: each is dropped whole and the next line is intact.
  KitFakeServerSend(peer, longest + "b\r\nok1\r\n" + std::string(kKitSockLineMax, '\r') + "\r\r\nok2\r\n");
  KitFakeServerSend(peer, std::string(1500, 'c'));
  EXPECT_EQ(ProcessMessage(), 0);
  KitFakeServerSend(peer, std::string(1500, 'c') + "\r\n" + longest + "\r\n");
  EXPECT_EQ(Lines(s), (std::vector<std::string>{"ok1", "ok2", longest}));
  EXPECT_EQ(KitSockDroppedLines(s), 3);
  // A line that does not fit the caller's buffer is dropped, not cut.
  KitFakeServerSend(peer, "0123456789\r\nshort\r\n");
  char small[8];
  EXPECT_EQ(KitSockRecvLine(s, small, sizeof small), 5);
  EXPECT_STREQ(small, "short");
  EXPECT_EQ(KitSockDroppedLines(s), 4);
}

TEST_F(KitSockets, AFloodIsReadInBoundedSteps) {
  const int s = Connected();
  const int peer = KitFakeLastSocket();
  std::string flood;
  for (int i = 0; i < 5000; ++i) flood += "line " + std::to_string(i) + "\r\n";
  KitFakeServerSend(peer, flood);
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_EQ(ProcessMessage(), 0);
    EXPECT_LE(KitSockQueuedLines(s), kKitSockQueuedLines);
  }
  // Every line comes out, in order, one call at a time.
  char buf[64];
  for (int i = 0; i < 5000; ++i) {
    ASSERT_GE(KitSockRecvLine(s, buf, sizeof buf), 0) << i;
    ASSERT_EQ(std::string(buf), "line " + std::to_string(i));
    ASSERT_LE(KitSockQueuedLines(s), kKitSockQueuedLines);
  }
  EXPECT_EQ(KitSockRecvLine(s, buf, sizeof buf), -1);
}

TEST_F(KitSockets, TheCloseComesAfterTheLastWholeLine) {
  const int s = Connected();
  const int peer = KitFakeLastSocket();
  // The peer goes mid-line: the half line is never handed out.
  KitFakeServerSend(peer, "one\r\ntwo\r\nhal");
  KitFakeServerClose(peer);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{FD_READ, 0}}));
  char buf[64];
  ASSERT_EQ(KitSockRecvLine(s, buf, sizeof buf), 3);
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(KitSockRecvLine(s, buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "two");
  events.clear();
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{FD_CLOSE, 0}}));
  EXPECT_EQ(KitSockRecvLine(s, buf, sizeof buf), -1);
  // Sending on a closed connection fails quietly.
  EXPECT_EQ(KitSockSend(s, "x", 1), -1);
  EXPECT_EQ(KitSockClose(s), 0);
  EXPECT_FALSE(KitFakeIsOpen(peer));
  EXPECT_EQ(KitSockClose(s), -1);
}

TEST_F(KitSockets, ConnectsThatCannotBeOrFail) {
  struct Case {
    const char* address;
    int port;
  };
  for (const Case& c : {Case{"", 6251}, Case{"localhost", 6251}, Case{"1.2.3", 6251}, Case{"127.0.0.1", 0},
                        Case{"127.0.0.1", 65536}, Case{"127.0.0.1 ", 80}}) {
    const int s = KitSocket();
    EXPECT_EQ(KitSockConnect(s, c.address, c.port), -1) << c.address << ":" << c.port;
    EXPECT_EQ(WSAGetLastError(), WSAEADDRNOTAVAIL) << c.address << ":" << c.port;
    KitSockClose(s);
  }
  KitFakeSetConnect(WSAECONNREFUSED, 2);
  const int s = KitSocket();
  KitSockSelect(s, [this](int event, int error) { events.push_back({event, error}); });
  EXPECT_EQ(KitSockConnect(s, "127.0.0.1", 6251), -1);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_TRUE(events.empty());
  ASSERT_EQ(ProcessMessage(), 0);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{FD_CONNECT, WSAECONNREFUSED}}));
  EXPECT_EQ(KitSockSend(s, "x", 1), -1);
}

TEST_F(KitSockets, LoopbackLinesAndClose) {
  KitHeadlessUseRealSockets(true);
  int port = 0;
  const int server = ListenOnLoopback(&port);
  ASSERT_GE(server, 0);

  const int s = KitSocket();
  KitSockSelect(s, [this](int event, int error) { events.push_back({event, error}); });
  const int r = KitSockConnect(s, "127.0.0.1", port);
  ASSERT_TRUE(r == 0 || WSAGetLastError() == WSAEWOULDBLOCK);
  const int peer = accept(server, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  // Each wait below ends once its event came; the caps (30 s) are for a
  // failure only.
  for (int i = 0; i < 30000 && (r != 0 && events.empty()); ++i) {
    ProcessMessage();
    usleep(1000);
  }
  if (r != 0) {
    ASSERT_FALSE(events.empty());
    ASSERT_EQ(events.front(), std::make_pair(FD_CONNECT, 0));
  }

  ASSERT_EQ(KitSockSend(s, "hello\n", 7), 7);
  char got[16] = {};
  ASSERT_EQ(recv(peer, got, 7, MSG_WAITALL), 7);
  EXPECT_EQ(std::string(got, 7), std::string("hello\n", 7));

  // A line in two writes, then a half line and the close.
  ASSERT_EQ(send(peer, "wor", 3, 0), 3);
  ProcessMessage();
  char buf[64];
  EXPECT_EQ(KitSockRecvLine(s, buf, sizeof buf), -1);
  ASSERT_EQ(send(peer, "ld\r\nhal", 7, 0), 7);
  close(peer);
  std::vector<std::string> lines;
  events.clear();
  for (int i = 0; i < 30000 && (events.empty() || events.back().first != FD_CLOSE); ++i) {
    ProcessMessage();
    for (int n; (n = KitSockRecvLine(s, buf, sizeof buf)) >= 0;) lines.emplace_back(buf, static_cast<size_t>(n));
    usleep(1000);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"world"}));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), std::make_pair(FD_CLOSE, 0));
  KitSockClose(s);
  close(server);
}

}  // namespace
