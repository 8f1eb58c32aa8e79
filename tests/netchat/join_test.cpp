// The login window and the join: the answers of the server, failed and
// refused connects, the windows made and closed, the server's close.
#include <cstring>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "frame/input.h"
#include "stage/menus_state.h"
#include "menus/run_records.h"
#include "net_world.h"

namespace net_test {
namespace {

class JoinTest : public NetTest {
 protected:
  static std::string Boxes() {
    std::string all;
    for (const std::string& b : KitHeadlessMessageBoxes()) all += b + "|";
    return all;
  }
};

TEST_F(JoinTest, TheLoginWindowOffersItsFields) {
  OpenWindows();
  ASSERT_NE(gChatState.loginWindow, 0);
  ASSERT_NE(gChatState.chatWindow, 0);
  EXPECT_EQ(gChatState.netMode, 1);
  const KitWindowInfo login = KitHeadlessWindowInfo(gChatState.loginWindow);
  EXPECT_EQ(login.title, "ログイン");
  EXPECT_TRUE(login.shown);
  EXPECT_EQ(login.w, 320);
  EXPECT_EQ(login.h, 200);
  const KitWindowInfo chat = KitHeadlessWindowInfo(gChatState.chatWindow);
  EXPECT_EQ(chat.title, "チャットウィンドウ");
  EXPECT_FALSE(chat.shown);
  EXPECT_EQ(chat.w, 320);
  EXPECT_EQ(chat.h, 320);
  char text[32];
  KitGetControlText(gChatState.loginWindow, kNicknameField, text, sizeof text);
  EXPECT_STREQ(text, "Traveler");
  KitGetControlText(gChatState.loginWindow, kPortField, text, sizeof text);
  EXPECT_STREQ(text, "6251");
  // Made twice, the windows are the same; closed twice, nothing happens.
  const int login1 = gChatState.loginWindow;
  CreateNetWindows();
  EXPECT_EQ(gChatState.loginWindow, login1);
  DestroyNetWindows();
  DestroyNetWindows();
  EXPECT_FALSE(KitWindowExists(login1));
  EXPECT_EQ(gChatState.netMode, 0);
}

// The login window, the status window it grows into and the chat window lie
// on the screen beside the game window, covering neither it nor each other;
// after F1 the game window is still uncovered.
TEST_F(JoinTest, TheWindowsLieBesideTheGameWindow) {
  const KitRect screen{0, 0, 1024, 768};
  const auto rect = [](int win) {
    const KitWindowInfo i = KitHeadlessWindowInfo(win);
    return KitRect{i.x, i.y, i.w, i.h};
  };
  const auto covers = [](const KitRect& a, const KitRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  const auto onScreen = [&](const KitRect& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= screen.w && r.y + r.h <= screen.h;
  };
  const auto expectApart = [&](bool windowsApart) {
    const KitRect game = KitHeadlessMainWindowRect();
    const KitRect login = rect(gChatState.loginWindow);
    const KitRect chat = rect(gChatState.chatWindow);
    EXPECT_TRUE(onScreen(game));
    EXPECT_TRUE(onScreen(login));
    EXPECT_TRUE(onScreen(chat));
    EXPECT_FALSE(covers(login, game));
    EXPECT_FALSE(covers(chat, game));
    if (windowsApart) {
      EXPECT_FALSE(covers(login, chat));
    }
  };
  OpenWindows();
  ASSERT_NE(gChatState.chatWindow, 0);
  {
    SCOPED_TRACE("the login window");
    expectApart(true);
  }
  const KitRect login = rect(gChatState.loginWindow);
  AnswerJoinWith("o2\r\n");
  Connect();
  ASSERT_EQ(gChatState.netMode, 2);
  {
    SCOPED_TRACE("the status window");
    expectApart(true);
    // It grew down from the login window's corner.
    EXPECT_EQ(rect(gChatState.loginWindow).x, login.x);
    EXPECT_EQ(rect(gChatState.loginWindow).y, login.y);
  }
  // F1 doubles the game window: a 1024 by 768 screen has no room for all
  // three, and the two windows give way rather than cover the game.
  struct BackTo340 {
    ~BackTo340() { SetWindowSize(340, 340); }
  } backTo340;
  SetWindowSize(680, 680);
  {
    SCOPED_TRACE("at 680");
    EXPECT_EQ(KitHeadlessMainWindowRect().w, 680);
    expectApart(false);
  }
  SetWindowSize(340, 340);
  {
    SCOPED_TRACE("back at 340");
    expectApart(true);
  }
}

TEST_F(JoinTest, TheServersAnswers) {
  struct Case {
    const char* what;
    std::string reply;
    int connectError;
    int connectAfter;
    bool closeAfterReply;
    int mode;
    std::string boxes;
  };
  const std::string failed = "Error\nサーバへの接続に失敗しました。|";
  const Case cases[] = {
      {"accepted", "o2\r\n", 0, 1, false, 2, ""},
      {"accepted after other lines", "白＊Aさんが接続しました\r\no2\r\n", 0, 1, false, 2, ""},
      {"answered without acceptance", "ok\r\n", 0, 1, false, 0, failed},
      {"full", "man\r\n", 0, 1, false, 0, "ホテルの受付\nここは満員だ･･･|"},
      {"connect refused", "o2\r\n", WSAECONNREFUSED, 3, false, 0, failed},
      {"closed during the join", "", 0, 1, true, 0, failed},
      {"no answer", "", 0, 1, false, 0, failed},
      {"never connected", "", 0, -1, false, 0, failed},
      {"half an answer, then closed", "o", 0, 1, true, 0, failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitHeadlessClearMessageBoxes();
    KitFakeSetConnect(c.connectError, c.connectAfter);
    OpenWindows();
    AnswerJoinWith(c.reply);
    if (c.closeAfterReply) {
      // The server closes right after its bytes.
      const int closer = KitAddPumpHook([] {
        if (KitFakeLastSocket() != 0) KitFakeServerClose(KitFakeLastSocket());
      });
      Connect();
      KitRemovePumpHook(closer);
    } else {
      const int start = GetNowCount();
      Connect();
      // A join that hears nothing gives up after its waits of 10 s.
      if (c.reply.empty()) {
        EXPECT_GE(GetNowCount() - start, 10000);
      }
      EXPECT_LE(GetNowCount() - start, 20100);
    }
    EXPECT_EQ(gChatState.netMode, c.mode);
    EXPECT_EQ(gChatState.runWasOnline, c.mode == 2 ? 1 : 0);
    EXPECT_EQ(Boxes(), c.boxes);
    if (c.mode == 2) {
      EXPECT_EQ(KitHeadlessWindowInfo(gChatState.loginWindow).title, "みんなの情報");
      EXPECT_EQ(KitHeadlessWindowInfo(gChatState.loginWindow).h, 490);
      EXPECT_TRUE(KitHeadlessWindowInfo(gChatState.chatWindow).shown);
      // The join request, then the status record and the greeting.
      const std::string sent = Sent();
      EXPECT_EQ(sent.substr(0, 14), Block("初水Traveler", 0));
      EXPECT_NE(sent.find("捨送,0,"), std::string::npos);
      EXPECT_NE(sent.find(Block("話文＃ログイン＃\n", 140)), std::string::npos);
    } else {
      // A failed join leaves no window and no socket behind.
      EXPECT_EQ(gChatState.loginWindow, 0);
      EXPECT_EQ(gChatState.chatWindow, 0);
      EXPECT_EQ(gChatState.netSocket, 0);
      EXPECT_FALSE(KitFakeIsOpen(KitFakeLastSocket()));
      Sent();
    }
    DestroyNetWindows();
    if (hook_ != 0) KitRemovePumpHook(hook_);
    hook_ = 0;
    KitFakeSetConnect(0, 1);
  }
}

TEST_F(JoinTest, FieldsThatCannotBeUsed) {
  struct Case {
    const char* nickname;
    const char* address;
    const char* port;
    std::string box;
    bool windowsStay;
  };
  const std::string failed = "Error\nサーバへの接続に失敗しました。|";
  const Case cases[] = {
      {"Traveler", "localhost", "6251", failed, false},
      {"Traveler", "127.0.0.1", "0", failed, false},
      {"Traveler", "127.0.0.1", "70000", failed, false},
      {"Traveler", "127.0.0.1", "62a", failed, false},
      {"Traveler", "256.0.0.1", "6251", failed, false},
      // A name the peers could not split stays in its field to be mended.
      {"a,b", "127.0.0.1", "6251", "Error\nそのニックネームは使えません。|", true},
      {"", "127.0.0.1", "6251", "Error\nそのニックネームは使えません。|", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.nickname) + " " + c.address + ":" + c.port);
    KitHeadlessClearMessageBoxes();
    OpenWindows();
    KitSetControlText(gChatState.loginWindow, kNicknameField, c.nickname);
    Connect(c.address, c.port);
    std::string boxes;
    for (const std::string& b : KitHeadlessMessageBoxes()) boxes += b + "|";
    EXPECT_EQ(boxes, c.box);
    EXPECT_EQ(gChatState.loginWindow != 0, c.windowsStay);
    EXPECT_EQ(gChatState.netMode, c.windowsStay ? 1 : 0);
    EXPECT_EQ(gChatState.netSocket, 0);
    DestroyNetWindows();
  }
}

TEST_F(JoinTest, TheConnectButtonJoinsThroughTheWindowsEvents) {
  OpenWindows();
  AnswerJoinWith("o2\r\n");
  KitSetControlText(gChatState.loginWindow, kAddressField, "127.0.0.1");
  KitHeadlessWindowClick(gChatState.loginWindow, 50, 172);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(gChatState.netMode, 2);
  // The joined window shows the status pictures: the upper one at the top.
  SetDrawScreen(gResourceState.images[33]);
  DrawBox(0, 0, 320, 290, GetColor(10, 20, 30), 1);
  SetDrawScreen(gResourceState.canvas);
  KitInvalidateWindow(gChatState.loginWindow);
  ASSERT_EQ(ProcessMessage(), 0);
  int w = 0;
  const KitPixels& px = KitWindowPixels(gChatState.loginWindow, &w);
  EXPECT_EQ(px[5 * w + 5] & 0xFFFFFF, 0x0A141Eu);
}

TEST_F(JoinTest, TheServersCloseIsToldOnTheNextLine) {
  Joined();
  KitFakeServerClose(KitFakeLastSocket());
  ASSERT_EQ(ProcessMessage(), 0);
  // The socket's event only notes it; the windows are still there.
  EXPECT_EQ(gChatState.netClosePending, 1);
  EXPECT_NE(gChatState.loginWindow, 0);
  const int flips = KitHeadlessFlipCount();
  gFrameState.messageLog[1][0] = '\0';
  PumpNetworkLine();
  EXPECT_EQ(KitHeadlessFlipCount() - flips, 5);
  EXPECT_STREQ(gFrameState.messageLines[0], "接続が切断された。");
  EXPECT_EQ(gFrameState.messageVisible, 1);
  EXPECT_EQ(gChatState.netMode, 0);
  EXPECT_EQ(gChatState.loginWindow, 0);
  EXPECT_EQ(gChatState.chatWindow, 0);
  EXPECT_EQ(gChatState.netClosePending, 0);
  // Closing the chat window by its title bar ends the communication too.
  Joined();
  KitHeadlessWindowClose(gChatState.chatWindow);
  ASSERT_EQ(ProcessMessage(), 0);
  EXPECT_EQ(gChatState.netMode, 0);
  EXPECT_EQ(gChatState.loginWindow, 0);
  EXPECT_FALSE(KitFakeIsOpen(KitFakeLastSocket()));
}

TEST_F(JoinTest, OnTheSceneOneLineAFrameAndTheCloseHoldsItsMessage) {
  Joined();
  ServerSays("字水one");
  ServerSays("字水two");
  PresentFrame();
  EXPECT_STREQ(gChatState.chatLog, "\r\none");
  PresentFrame();
  EXPECT_STREQ(gChatState.chatLog, "\r\none\r\ntwo");
  KitFakeServerClose(KitFakeLastSocket());
  ASSERT_EQ(ProcessMessage(), 0);
  const int flips = KitHeadlessFlipCount();
  PresentFrame();
  EXPECT_EQ(KitHeadlessFlipCount() - flips, 6);
  EXPECT_EQ(gChatState.loginWindow, 0);
  EXPECT_STREQ(gFrameState.messageLines[0], "接続が切断された。");
}

// The run records draw no scene: the close is seen at the table's next frame,
// and no frames of the scene are presented over the table.
TEST_F(JoinTest, TheRecordsScreenSeesTheClose) {
  Joined();
  gResourceState.images[17] = MakeScreen(1280, 1280, 0);
  gResourceState.images[19] = MakeScreen(340, 340, 0);
  std::memset(gMenuState.runRecords, 0, sizeof gMenuState.runRecords);
  gMenuState.recordsTable = 1;
  gMenuState.showFreshRun = 0;
  gMenuState.recordDetailLine = 0;
  gMenuState.browserPage = gMenuState.browserRow = gMenuState.recordsCursor = 1;
  gFrameState.messageLog[1][0] = '\0';
  constexpr int kClosePump = 3;
  int pumps = 0, goneAt = 0;
  std::vector<int> flipsAtPump;
  hook_ = KitAddPumpHook([&] {
    ++pumps;
    flipsAtPump.push_back(KitHeadlessFlipCount());
    if (pumps == kClosePump) KitFakeServerClose(KitFakeLastSocket());
    if (goneAt == 0 && gChatState.loginWindow == 0 && gChatState.chatWindow == 0) goneAt = pumps;
  });
  menu_test::Script frames(12, menu_test::Idle());
  frames.push_back(menu_test::Press(kKeyX));
  int result = 0;
  RunScripted(frames, [&] { result = RunRecordsBrowser(0); });
  ASSERT_EQ(result, 1);
  // The socket tells of the close at the pump after it; the frame after
  // that closes the windows.
  EXPECT_GT(goneAt, kClosePump);
  EXPECT_LE(goneAt, kClosePump + 2);
  for (size_t i = 1; i < 12; ++i) EXPECT_EQ(flipsAtPump[i] - flipsAtPump[i - 1], 1) << i;
  EXPECT_EQ(gChatState.netMode, 0);
  EXPECT_FALSE(KitFakeIsOpen(KitFakeLastSocket()));
  // The message waits for the scene, and is in the log.
  EXPECT_STREQ(gFrameState.messageLines[0], "接続が切断された。");
  EXPECT_STREQ(gFrameState.messageLog[1], "接続が切断された。");
}

// What the status panes keep (the announcement's limit, a pane line waiting,
// the pane the lower picture shows) goes with the connection.
TEST_F(JoinTest, ANewConnectionStartsWithCleanStatusPanes) {
  Joined();
  const auto record = [](int slot, const char* name) {
    std::string line = std::string("捨") + FullWidthDigit(slot) + name + ",0";
    for (int i = 0; i < kStatusNumbers; ++i) line += i == 2 ? ",30" : ",1";
    return line + "," + std::string(81, '1');
  };
  const auto lowerHasText = [] {
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (Px(gResourceState.images[2], x, y) != 0) return true;
    return false;
  };
  ServerSays(record(1, "Bob"));
  PumpLine();
  gChatState.netShownSlot = 2;
  gChatState.netShownSlotChanged = 1;
  ServerSays("白１an old line");
  PumpLine();
  ASSERT_TRUE(lowerHasText());
  ServerSays("Eveさんが接続しました");
  PumpLine();
  ASSERT_NE(Sent().find("捨送"), std::string::npos);
  std::strcpy(gChatState.netPayload, "a line never drawn");
  HandlePaneLine("白１a line never drawn");

  DestroyNetWindows();
  Joined();
  // Within the second of the last answer, the new connection answers at
  // once; the pane shown again starts with an empty log.
  ServerSays("Fayさんが接続しました");
  PumpLine();
  EXPECT_NE(Sent().find("捨送"), std::string::npos);
  EXPECT_EQ(gChatState.netShownSlot, 2);
  EXPECT_FALSE(lowerHasText());
}

}  // namespace
}  // namespace net_test
