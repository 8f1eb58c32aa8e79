// The chat client: the login and chat windows, the connection and join, the
// lines sent, and the line received each frame with the chat log.
#include "netchat/chat_client.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "kit/win32.h"
#include "netchat/chat_wire.h"
#include "netchat/item_exchange.h"
#include "run/netchat_state.h"
#include "netchat/status_panes.h"
#include "render/darkness_minimap.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

// Control numbers of the two windows.
constexpr int kNicknameField = 1000;
constexpr int kAddressField = 1010;
constexpr int kPortField = 1020;
constexpr int kConnectButton = 1030;
constexpr int kChatInput = 1001;
constexpr int kChatLogControl = 1050;
constexpr int kLabelNickname = 1100;
constexpr int kLabelAddress = 1101;
constexpr int kLabelPort = 1102;

// The login fields hold at most 29 bytes (read as 30 with the zero byte).
constexpr int kFieldMaxBytes = kNetFieldBytes - 1;
// How long the join waits for the connect and then for the answer.
constexpr int kJoinWaitMs = 10000;
// The chat log drops its older half once it holds this much.
constexpr int kChatLogTrimAt = 9700;
constexpr int kChatLogKeepFrom = 5000;
// A received chat line adds at most this much to the log.
constexpr int kChatLineMaxBytes = 250;

// The two default nicknames the login window offers.
constexpr WireText<kFieldMaxBytes> kDefaultNicknames[2] = {"Traveler", "Wanderer"};

// The caption of the full-room box: the hotel's receptionist speaks.
constexpr const char* kFullRoomCaption = "ホテルの受付";

// The windows' client sizes: the login window, the status window it turns
// into once joined, and the chat window.
constexpr int kNetWindowW = 320;
constexpr int kLoginWindowH = 200;
constexpr int kStatusWindowH = 490;
constexpr int kChatWindowH = 320;

int DarkBlue() { return GetColor(0, 0, 70); }

void FailureBox(const char* text, const char* caption) {
  MessageBoxA(GetMainWindowHandle(), text, caption, MB_OK | MB_ICONERROR);
}

void SocketEvent(int event, int error) {
  if (event == FD_READ) gChatState.netConnectState = 1;
  if (event == FD_CONNECT) gChatState.netConnectState = error == 0 ? 999 : 2;
  if (event == FD_CLOSE) gChatState.netClosePending = 1;
}

void PaintLoginWindow() {
  if (gChatState.netMode == 2) {
    // The status window: the two pictures one above the other.
    KitWindowBlt(gChatState.loginWindow, gResourceState.images[33], 0, 0, 320, 290, 0, 0);
    KitWindowBlt(gChatState.loginWindow, gResourceState.images[2], 0, 0, 320, 200, 0, 290);
    return;
  }
  SetDrawScreen(kBackScreen);
  ClearDrawScreen(nullptr);
  DrawRectGraph(35, 35, 120, 560, 160, 120, gResourceState.images[17], 0, 0);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 80);
  DrawRectGraph(0, 0, 0, 0, 320, 200, gResourceState.images[12], 0, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  KitWindowBlt(gChatState.loginWindow, kBackScreen, 0, 0, 340, 340, 120, 0);
}

void OpenLoginWindow() {
  KitWindowProcs procs;
  procs.onPaint = PaintLoginWindow;
  procs.onCommand = [](int control) {
    if (control == kConnectButton) ConnectToChatServer();
  };
  procs.onDestroy = [] {
    // Closing either window ends the communication.
    gChatState.loginWindow = 0;
    DestroyNetWindows();
  };
  // The connection is looked after on every screen, not only where the
  // scene is drawn.
  procs.onFrame = PumpNetworkAfterFrame;
  // Shown once placed (PlaceNetWindows).
  gChatState.loginWindow =
      KitCreateWindow("ログイン", 0, 0, kNetWindowW, kLoginWindowH, DarkBlue(), false, std::move(procs));
  if (gChatState.loginWindow <= 0) {
    gChatState.loginWindow = 0;
    return;
  }
  gChatState.netFont = CreateFontToHandle("ＭＳ ゴシック", 12, 1);
  KitSetWindowFont(gChatState.loginWindow, gChatState.netFont);
  KitAddButton(gChatState.loginWindow, kConnectButton, 10, 160, 80, 24, "接続");
  KitAddTextField(gChatState.loginWindow, kNicknameField, 10, 30, 110, 25, kDefaultNicknames[GetRand(1)].c_str(),
                  kFieldMaxBytes);
  KitAddTextField(gChatState.loginWindow, kAddressField, 10, 80, 110, 25, "", kFieldMaxBytes);
  KitAddTextField(gChatState.loginWindow, kPortField, 10, 130, 110, 25, "6251", kFieldMaxBytes);
  KitAddLabel(gChatState.loginWindow, kLabelNickname, 10, 10, "ニックネーム", gResourceState.colorWhite, DarkBlue());
  KitAddLabel(gChatState.loginWindow, kLabelAddress, 10, 60, "接続先アドレス", gResourceState.colorWhite, DarkBlue());
  KitAddLabel(gChatState.loginWindow, kLabelPort, 10, 110, "使用ポート", gResourceState.colorWhite, DarkBlue());
  KitFocusControl(gChatState.loginWindow, kNicknameField);
  gChatState.netConnectState = 0;
}

void OpenChatWindow() {
  KitWindowProcs procs;
  procs.onActivate = [](bool active, bool byClick) {
    if (active && byClick) SetUseIMEFlag(1);
    if (!active) SetUseIMEFlag(0);
  };
  procs.onSubmit = [](int control, const char* text) {
    if (control == kChatInput) SubmitChatInput(text);
  };
  procs.onDestroy = [] {
    gChatState.chatWindow = 0;
    DestroyNetWindows();
  };
  gChatState.chatWindow = KitCreateWindow("チャットウィンドウ", 0, kLoginWindowH, kNetWindowW, kChatWindowH, GetColor(0, 0, 0),
                                false, std::move(procs));
  if (gChatState.chatWindow <= 0) {
    gChatState.chatWindow = 0;
    return;
  }
  KitSetWindowFont(gChatState.chatWindow, gChatState.netFont);
  KitAddTextField(gChatState.chatWindow, kChatInput, 0, 295, 319, 25, "", kChatInputBytes);
  KitAddLog(gChatState.chatWindow, kChatLogControl, 0, 0, 320, 290);
  KitFocusControl(gChatState.chatWindow, kChatInput);
  std::memset(gChatState.chatLog, 0, sizeof gChatState.chatLog);
}

// The port field as a number: decimal digits only, else 0 (never valid).
int PortNumber(const char* text) {
  if (text[0] == '\0' || std::strlen(text) > 5) return 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return 0;
  }
  return std::atoi(text);
}

// One round of a wait: the message pump and a millisecond. False when the
// main window has closed (the program then ends).
bool WaitRound() {
  if (ProcessMessage() != 0) {
    gShellSeams.exitProgram(0);
    return false;
  }
  WaitTimer(1);
  return true;
}

// The two windows beside the game window, covering neither it nor each
// other: the login window is given the room of the status window it grows
// into at the join, so that it grows over nothing.
void PlaceNetWindows() {
  KitKeepBesideMain({{gChatState.loginWindow, kNetWindowW, kStatusWindowH}, {gChatState.chatWindow, kNetWindowW, kChatWindowH}});
}

// The server has closed: the message is posted and the windows closed. The
// scene holds the message for five frames first; a screen that does not
// draw the scene shows no frames of it, and the message waits there for the
// scene's return.
void HandleServerClose(bool sceneShown) {
  gChatState.netClosePending = 0;
  gChatState.netMode = 0;
  PostMessageReplace(1, "接続が切断された。");
  if (sceneShown) PresentFrames(5);
  DestroyNetWindows();
}

// Takes at most one line from the server and handles it.
void TakeNetworkLine() {
  char line[kNetLineBytes];
  const int count = ReceiveLine(line);
  if (count <= 4) return;
  std::memset(gChatState.netPayload, 0, sizeof gChatState.netPayload);
  SjisCopy(gChatState.netPayload, line + 4);
  if (std::memcmp(line, "字水", 4) == 0) {
    AppendChatLog(gChatState.netPayload);
    return;
  }
  HandleGiftLine(line);
  HandleStatusLine(line);
  HandleJoinAnnouncement(line);
  HandlePaneLine(line);
  DrawStatusPictures();
  if (gChatState.loginWindow != 0) KitInvalidateWindow(gChatState.loginWindow);
}

}  // namespace

void CreateNetWindows() {
  if (gChatState.loginWindow != 0 || gChatState.chatWindow != 0) return;
  SetUseIMEFlag(1);
  OpenLoginWindow();
  if (gChatState.loginWindow == 0) {
    FailureBox("ネットウィンドウ作成失敗", "Failure");
    return;
  }
  OpenChatWindow();
  if (gChatState.chatWindow == 0) {
    FailureBox("チャットウィンドウ作成失敗", "Failure");
    DestroyNetWindows();
    return;
  }
  PlaceNetWindows();
  KitShowWindow(gChatState.loginWindow, true);
  gChatState.netDeaths = 0;
  gChatState.netClears = 0;
  gChatState.netClosePending = 0;
  gChatState.scenePumped = false;
  gChatState.netMode = 1;
}

void DestroyNetWindows() {
  static bool destroying = false;
  if (destroying) return;
  destroying = true;
  if (gChatState.chatWindow != 0) {
    const int win = gChatState.chatWindow;
    gChatState.chatWindow = 0;
    KitDestroyWindow(win);
  }
  if (gChatState.loginWindow != 0) {
    const int win = gChatState.loginWindow;
    gChatState.loginWindow = 0;
    KitDestroyWindow(win);
  }
  if (gChatState.netSocket != 0) {
    KitSockClose(gChatState.netSocket);
    gChatState.netSocket = 0;
    WSACleanup();
  }
  if (gChatState.netFont > 0) DeleteFontToHandle(gChatState.netFont);
  gChatState.netFont = 0;
  gChatState.netMode = 0;
  gChatState.netClosePending = 0;
  gChatState.netConnectState = 0;
  SetUseIMEFlag(0);
  destroying = false;
}

void ConnectToChatServer() {
  if (gChatState.loginWindow == 0 || gChatState.netSocket != 0) return;
  KitGetControlText(gChatState.loginWindow, kNicknameField, gChatState.netNickname, kNetNicknameBytes);
  KitGetControlText(gChatState.loginWindow, kAddressField, gChatState.netAddress, kNetFieldBytes);
  KitGetControlText(gChatState.loginWindow, kPortField, gChatState.netPort, kNetFieldBytes);
  if (!NicknameAllowed(gChatState.netNickname)) {
    // The peers split records at commas: such a name stays here to be mended.
    FailureBox("そのニックネームは使えません。", "Error");
    return;
  }
  WSAStartup(2, nullptr);
  gChatState.netSocket = KitSocket();
  if (gChatState.netSocket <= 0 || KitSockSelect(gChatState.netSocket, SocketEvent) != 0) {
    FailureBox("ソケットイベントを通知させる設定に失敗しました。", "Error");
  }
  if (gChatState.netSocket <= 0) gChatState.netSocket = 0;
  gChatState.netConnectState = 0;
  gChatState.netClosePending = 0;
  ResetStatusPanes();
  if (gChatState.netSocket == 0 || (KitSockConnect(gChatState.netSocket, gChatState.netAddress, PortNumber(gChatState.netPort)) != 0 &&
                          WSAGetLastError() != WSAEWOULDBLOCK)) {
    FailureBox("サーバへの接続に失敗しました。", "Error");
    DestroyNetWindows();
    return;
  }
  for (int control : {kNicknameField, kAddressField, kPortField, kConnectButton, kLabelNickname, kLabelAddress,
                      kLabelPort}) {
    KitShowControl(gChatState.loginWindow, control, false);
  }
  const int result = JoinChatServer();
  if (result == 2) {
    MessageBoxA(GetMainWindowHandle(), "ここは満員だ･･･", kFullRoomCaption, MB_OK);
    DestroyNetWindows();
    return;
  }
  if (result != 1) {
    FailureBox("サーバへの接続に失敗しました。", "Error");
    DestroyNetWindows();
    return;
  }
  if (gChatState.loginWindow == 0 || gChatState.chatWindow == 0) return;
  // The status window grows down from the login window's corner into the
  // room kept for it.
  int x = 0, y = 0;
  KitGetWindowRect(gChatState.loginWindow, &x, &y, nullptr, nullptr);
  KitSetWindowTitle(gChatState.loginWindow, "みんなの情報");
  KitMoveWindow(gChatState.loginWindow, x, y, kNetWindowW, kStatusWindowH);
  PlaceNetWindows();
  KitInvalidateWindow(gChatState.loginWindow);
  KitShowWindow(gChatState.chatWindow, true);
  BuildMiniMap();
  SendStatusRecord();
  SjisCopy(gChatState.chatText, "＃ログイン＃");
  SendChatLine();
}

int JoinChatServer() {
  char join[kJoinTextBytes + 1];
  std::snprintf(join, sizeof join, "初水%s", gChatState.netNickname);
  SjisTruncate(join, kJoinTextBytes);
  int start = GetNowCount();
  while (gChatState.netConnectState != 999 && gChatState.netConnectState != 1) {
    if (gChatState.netConnectState == 2 || gChatState.netClosePending != 0 || gChatState.netSocket == 0) return 3;
    if (GetNowCount() - start >= kJoinWaitMs) return 3;
    if (!WaitRound()) return 3;
  }
  SendNetBlock(join, 0);
  gChatState.netMode = 0;
  gChatState.runWasOnline = 0;
  start = GetNowCount();
  char line[kNetLineBytes];
  for (;;) {
    if (gChatState.netSocket == 0 || gChatState.netConnectState == 2) return 3;
    if (GetNowCount() - start >= kJoinWaitMs) return 3;
    // Every whole line is looked at, one by one, before the next wait.
    if (ReceiveLine(line) > 0) {
      if (line[0] == 'o' && line[1] == '2') {
        gChatState.netMode = 2;
        gChatState.runWasOnline = 1;
        return 1;
      }
      if (line[0] == 'o' && line[1] == 'k') return 0;
      if (line[0] == 'm' && line[1] == 'a' && line[2] == 'n') return 2;
      continue;
    }
    // A close counts once the lines that came before it are read.
    if (gChatState.netClosePending != 0) return 3;
    if (!WaitRound()) return 3;
  }
}

void SendNetBlock(const char* text, int blockBytes) {
  if (gChatState.netSocket == 0) return;
  char block[kGiftBlockBytes] = {};
  if (blockBytes <= 0) {
    KitSockSend(gChatState.netSocket, text, static_cast<int>(std::strlen(text)));
  } else {
    const size_t size = static_cast<size_t>(blockBytes) <= sizeof block ? static_cast<size_t>(blockBytes) : sizeof block;
    SjisCopy(block, size, text);
    KitSockSend(gChatState.netSocket, block, static_cast<int>(size));
  }
  KitSockSend(gChatState.netSocket, "\n", 2);
}

void SendChatLine() {
  if (gChatState.chatText[0] == '\0') return;
  ScrubChatText(gChatState.chatText);
  // The block holds the prefix, the text, its line break and a zero byte.
  char body[kChatBlockBytes - 5];
  SjisCopy(body, gChatState.chatText);
  char text[kChatBlockBytes];
  std::snprintf(text, sizeof text, "話文%s\n", body);
  SendNetBlock(text, kChatBlockBytes);
}

void SubmitChatInput(const char* typed) {
  std::memset(gChatState.chatText, 0, sizeof gChatState.chatText);
  SjisCopy(gChatState.chatText, typed != nullptr ? typed : "");
  CutChatInput(gChatState.chatText);
  SendChatLine();
  if (gChatState.chatWindow != 0) KitSetControlText(gChatState.chatWindow, kChatInput, "");
}

void SendPendingLogLines() {
  char text[kLogBlockBytes];
  for (int entry = 1; entry <= 2; ++entry) {
    if (gFrameState.messageLog[entry][0] == '\0') continue;
    std::snprintf(text, sizeof text, "行白%.*s", kMessageLineBytes, gFrameState.messageLog[entry]);
    SjisTruncate(text, kLogBlockBytes - 1);
    SendNetBlock(text, kLogBlockBytes);
  }
  SendStatusRecord();
}

void SendShownSlot() {
  const char* digit = FullWidthDigit(gChatState.netShownSlot);
  if (digit == nullptr || gChatState.netShownSlot > 8) return;
  char text[kShownSlotBlockBytes];
  std::snprintf(text, sizeof text, "窓数%s", digit);
  SendNetBlock(text, kShownSlotBlockBytes);
}

void SendDungeonEnteredLine() {
  char text[kLogBlockBytes];
  std::snprintf(text, sizeof text, "行橙%s", DungeonEnteredSentence(gHeroState.area));
  SendNetBlock(text, kLogBlockBytes);
  std::snprintf(text, sizeof text, "話文%d時%d分%d秒 %sスタート", gFloorState.runStartTime[3], gFloorState.runStartTime[4],
                gFloorState.runStartTime[5], GetDungeonShortName(gHeroState.area));
  SjisTruncate(text, kLogBlockBytes - 1);
  SendNetBlock(text, kLogBlockBytes);
  SendStatusRecord();
}

int ReceiveLine(char* buffer) {
  buffer[0] = '\0';
  if (gChatState.netSocket == 0) return 0;
  const int n = KitSockRecvLine(gChatState.netSocket, buffer, kNetLineBytes);
  return n < 0 ? 0 : n + 1;
}

void AppendChatLog(const char* text) {
  char line[kChatLineMaxBytes + 1];
  SjisCopy(line, text);
  size_t used = std::strlen(gChatState.chatLog);
  const size_t add = 2 + std::strlen(line);
  if (used + add >= kChatLogBytes) used = 0;  // never reached: the trim keeps the log below 9,700
  std::memcpy(gChatState.chatLog + used, "\r\n", 2);
  std::memcpy(gChatState.chatLog + used + 2, line, add - 2);
  used += add;
  gChatState.chatLog[used] = '\0';
  if (used >= kChatLogTrimAt) {
    const char* lf = static_cast<const char*>(std::memchr(gChatState.chatLog + kChatLogKeepFrom, '\n', used - kChatLogKeepFrom));
    size_t from = lf != nullptr ? static_cast<size_t>(lf - gChatState.chatLog) + 1 : used;
    std::memmove(gChatState.chatLog, gChatState.chatLog + from, used - from + 1);
  }
  if (gChatState.chatWindow != 0) {
    KitSetControlText(gChatState.chatWindow, kChatLogControl, gChatState.chatLog);
    KitLogScrollToEnd(gChatState.chatWindow, kChatLogControl);
  }
}

void PumpNetworkLine() {
  gChatState.scenePumped = true;
  if (gChatState.netClosePending != 0) {
    HandleServerClose(true);
    return;
  }
  TakeNetworkLine();
}

void PumpNetworkAfterFrame() {
  if (gChatState.scenePumped) {
    gChatState.scenePumped = false;
    return;
  }
  if (gChatState.netMode != 2) return;
  if (gChatState.netClosePending != 0) {
    HandleServerClose(false);
    return;
  }
  TakeNetworkLine();
}
