// The line pump: chat lines into the log and its trim, records, the join
// announcement, the pane's log lines, hostile lines refused, and the two
// status pictures.
#include <string>

#include "frame/frame.h"
#include "frame/input.h"
#include "net_world.h"

namespace net_test {
namespace {

using menu_test::kGreen;
using menu_test::kNearBlack;
using menu_test::kWhite;

class DispatchTest : public NetTest {
 protected:
  // A status record line of slot `slot` as the relay passes it on.
  static std::string Record(int slot, const char* name, int level, int maxHp = 30, int area = 1, int floor = 4,
                            const std::string& map = std::string(81, '1')) {
    std::string line = std::string("捨") + FullWidthDigit(slot) + name + ",0";
    const int numbers[kStatusNumbers] = {0, level, maxHp, 20, 10, 5, 0, 0, floor, 500, area, 101, 1, 5, 0, 0, 0,
                                         0, 0,     0,     0,  2,  1, 0, 0, 0,     0};
    for (int n : numbers) line += "," + std::to_string(n);
    return line + "," + map;
  }
  static uint32_t Upper(int x, int y) { return Px(gResourceState.images[33], x, y); }
  static uint32_t Lower(int x, int y) { return Px(gResourceState.images[2], x, y); }
  static bool AnyOf(int handle, uint32_t rgb, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (Px(handle, x, y) == rgb) return true;
    return false;
  }
};

TEST_F(DispatchTest, ChatLinesGoToTheLogAndNothingElse) {
  Joined();
  ServerSays("字水Bob: hello");
  ServerSays("字水");  // the prefix alone: an empty line
  ServerSays("abc");   // 4 bytes with its end: ignored
  PumpLine();
  PumpLine();
  PumpLine();
  EXPECT_STREQ(gChatState.chatLog, "\r\nBob: hello\r\n");
  char shown[64];
  KitGetControlText(gChatState.chatWindow, kChatLogControl, shown, sizeof shown);
  EXPECT_STREQ(shown, gChatState.chatLog);
  EXPECT_EQ(Sent(), "");  // a chat line asks for nothing back
  // One line a frame.
  ServerSays("字水1");
  ServerSays("字水2");
  PumpLine();
  EXPECT_EQ(std::string(gChatState.chatLog).find("2"), std::string::npos);
}

TEST_F(DispatchTest, TheChatLogDropsItsOlderHalf) {
  Joined();
  const std::string line(98, 'x');
  size_t longest = 0;
  for (int i = 0; i < 150; ++i) {
    ServerSays("字水" + std::to_string(i % 10) + line);
    PumpLine();
    longest = std::max(longest, std::strlen(gChatState.chatLog));
    ASSERT_LT(std::strlen(gChatState.chatLog), static_cast<size_t>(kChatLogBytes));
  }
  EXPECT_LT(longest, 9700u + 101);
  // The trim keeps whole lines: the log starts on a line's first byte.
  EXPECT_NE(gChatState.chatLog[0], '\n');
  EXPECT_EQ(std::strlen(gChatState.chatLog) % 101, 99u);
  // A long chat line is cut to 250 bytes on a character boundary.
  std::string wide;
  for (int i = 0; i < 200; ++i) wide += "字";
  ServerSays("字水" + wide);
  PumpLine();
  const std::string log = gChatState.chatLog;
  EXPECT_EQ(log.size() - log.rfind("\r\n") - 2, 250u);
}

TEST_F(DispatchTest, RecordsFillThePeersRows) {
  Joined();
  ServerSays(Record(2, "Alice", 9));
  PumpLine();
  EXPECT_STREQ(gChatState.peerNames[2], "Alice");
  EXPECT_EQ(gChatState.peers[2][3], 9);
  // Lines that are no records change nothing and are counted.
  const std::string refused[] = {
      "捨８Mallory,0,1,2",  // no slot 8
      "捨３" + std::string("Mallory,0,1,2,3"),  // too few fields
      Record(2, "Mallory", 9).substr(0, 60),      // cut short
      "具９,1,2,3",                               // a gift of no slot
      "具０" + std::string(",1", 2),              // a gift of one number
  };
  for (const std::string& line : refused) {
    ServerSays(line);
    PumpLine();
  }
  EXPECT_EQ(gChatState.netRefusedLines, 5);
  EXPECT_STREQ(gChatState.peerNames[2], "Alice");
  EXPECT_EQ(gChatState.peerNames[3][0], '\0');
  EXPECT_EQ(gChatState.dropQueueCount, 0);
}

TEST_F(DispatchTest, AnyLineAnnouncingAPlayerAsksForOurRecordOnceASecond) {
  Joined();
  const auto records = [&] {
    const std::string sent = Sent();
    int n = 0;
    for (size_t at = sent.find("捨送"); at != std::string::npos; at = sent.find("捨送", at + 1)) ++n;
    return n;
  };
  // However a relay words it, the line gets our record.
  const std::string worded[] = {
      std::string(kJoinAnnouncementPrefix) + "Eve" + kJoinAnnouncementPhrase,  // our relay
      "お知らせ：Eveさんが接続しました。ようこそ",
      "白３Eveさんが接続しました",  // a colour line
      "***Eve さんが接続しました***",
  };
  for (const std::string& line : worded) {
    WaitTimer(1000);
    ServerSays(line);
    PumpLine();
    EXPECT_EQ(records(), 1) << line;
  }
  // A chat line saying the words is only chat.
  WaitTimer(1000);
  ServerSays("字水Eveさんが接続しました");
  PumpLine();
  EXPECT_EQ(records(), 0);
  // A flood of the words, one a frame every 50 ms for 2.5 s: a record at
  // 0, 1.0 and 2.0 s.
  for (int i = 0; i < 50; ++i) {
    ServerSays("Mallory" + std::to_string(i) + "さんが接続しました");
    PumpLine();
    WaitTimer(50);
  }
  EXPECT_EQ(records(), 3);
}

TEST_F(DispatchTest, TheListShowsFiveBlocksAboveAndTheRestBelow) {
  Joined();
  for (int slot = 0; slot < 8; ++slot) {
    ServerSays(Record(slot, ("P" + std::to_string(slot)).c_str(), slot + 1));
    PumpLine();
  }
  // Green names at the block tops: 0, 58, ... 232 above; 0, 58, 116 below.
  for (int block = 0; block < 5; ++block) EXPECT_TRUE(AnyOf(gResourceState.images[33], kGreen, 10, 58 * block, 40, 58 * block + 12)) << block;
  for (int block = 0; block < 3; ++block) EXPECT_TRUE(AnyOf(gResourceState.images[2], kGreen, 10, 58 * block, 40, 58 * block + 12)) << block;
  EXPECT_FALSE(AnyOf(gResourceState.images[2], kGreen, 10, 174, 40, 200));
  EXPECT_EQ(Upper(300, 289), kNearBlack);
}

TEST_F(DispatchTest, ThePaneShowsOnePeerWithItsMapAndLogLines) {
  Joined();
  std::strcpy(gChatState.netNickname, "Me");
  // The map: cell k is column k / 9, row k % 9.
  std::string map(81, '1');
  map[0] = '4';   // column 0, row 0: a monster
  map[10] = '6';  // column 1, row 1: the hero
  map[80] = '0';
  ServerSays(Record(1, "Bob", 12, 30, 2, 7, map));
  PumpLine();
  ServerSays(Record(3, "Me", 3));
  PumpLine();
  // The pane key 2 shows slot 1.
  gChatState.netShownSlot = 2;
  gChatState.netShownSlotChanged = 1;
  ServerSays("白１first line");  // slot 1's line
  PumpLine();
  EXPECT_EQ(gChatState.netShownSlot, 2);
  EXPECT_EQ(gChatState.netShownSlotChanged, 0);
  EXPECT_NE(Sent().find(Block("窓数２", 10)), std::string::npos);
  EXPECT_EQ(Upper(5, 5), 0x000050u);  // the dark blue head
  EXPECT_EQ(Upper(31, 20), 0xFF0000u);
  EXPECT_EQ(Upper(36, 25), kWhite);
  EXPECT_EQ(Upper(41, 20), 0x0000FFu);  // column 2, row 0: floor, blue
  EXPECT_EQ(Upper(72, 62), kNearBlack);
  EXPECT_TRUE(AnyOf(gResourceState.images[33], kGreen, 10, 0, 60, 12));
  // The pane's log lines scroll up in the lower picture, newest at 160.
  EXPECT_TRUE(AnyOf(gResourceState.images[2], kWhite, 10, 160, 120, 175));
  ServerSays("赤１second");
  PumpLine();
  EXPECT_TRUE(AnyOf(gResourceState.images[2], 0xFF0000u, 10, 160, 120, 175));
  EXPECT_TRUE(AnyOf(gResourceState.images[2], kWhite, 10, 145, 120, 160));
  // Another slot's line is not this pane's.
  ServerSays("青３other");
  PumpLine();
  EXPECT_FALSE(AnyOf(gResourceState.images[2], 0x0000FFu, 0, 0, 320, 200));
  // Choosing one's own pane, or an empty one, goes back to the list.
  for (int shown : {4, 8}) {
    gChatState.netShownSlot = shown;
    gChatState.netShownSlotChanged = 1;
    ServerSays("白１x");
    PumpLine();
    EXPECT_EQ(gChatState.netShownSlot, 0) << shown;
    EXPECT_NE(Sent().find(Block("窓数０", 10)), std::string::npos) << shown;
  }
}

TEST_F(DispatchTest, PaneKeysMarkTheChoice) {
  Joined();
  ClearInputCounters();
  KitHeadlessSetScript({menu_test::Press(kKey1 + 2)});  // the key 3
  ProcessMessage();
  UpdateKeyboardState();
  EXPECT_EQ(gChatState.netShownSlot, 3);
  EXPECT_EQ(gChatState.netShownSlotChanged, 1);
  const std::string sent = Sent();
  EXPECT_NE(sent.find(Block("窓数３", 10)), std::string::npos);
  EXPECT_NE(sent.find("捨送"), std::string::npos);
}

}  // namespace
}  // namespace net_test
