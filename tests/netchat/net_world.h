// The network tests' world: the menu tests' headless world with the status
// pictures' screens, the chat's state cleared, and the server played through
// the in-memory sockets of the headless kit.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/platform.h"
#include "netchat/chat_client.h"
#include "netchat/chat_wire.h"
#include "netchat/item_exchange.h"
#include "run/netchat_state.h"
#include "netchat/status_panes.h"
#include "support/menu_world.h"

namespace net_test {

using menu_test::Px;

// Control numbers of the chat's windows.
constexpr int kNicknameField = 1000;
constexpr int kAddressField = 1010;
constexpr int kPortField = 1020;
constexpr int kChatInput = 1001;
constexpr int kChatLogControl = 1050;

// A block as the client sends it: the text, zeros up to `size`, then "\n"
// and a zero byte; size 0: the text alone.
inline std::string Block(const std::string& text, size_t size) {
  std::string b = text;
  if (size > 0) b.resize(size, '\0');
  return b + std::string("\n\0", 2);
}

// Typed text arrives as UTF-8 (narrow literals here are CP932).
inline std::string Typed(const char8_t* utf8) { return reinterpret_cast<const char*>(utf8); }

class NetTest : public menu_test::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    KitFakeReset();
    KitHeadlessUseRealSockets(false);
    KitHeadlessSetMessageBoxEcho(false);
    KitHeadlessClearMessageBoxes();
    InitItemKindTable();
    gResourceState.images[33] = MakeScreen(320, 290, 0);
    gResourceState.images[2] = MakeScreen(320, 200, 0);
    gResourceState.images[17] = MakeScreen(340, 700, 0);
    ResetNetState();
  }
  void TearDown() override {
    if (hook_ != 0) KitRemovePumpHook(hook_);
    hook_ = 0;
    DestroyNetWindows();
    ResetNetState();
    KitHeadlessUseRealSockets(false);
    KitHeadlessSetMessageBoxEcho(true);
    MenuTest::TearDown();
  }

  static void ResetNetState() {
    gChatState.netMode = 0;
    gChatState.netConnectState = 0;
    gChatState.netClosePending = 0;
    gChatState.netShownSlot = 0;
    gChatState.netShownSlotChanged = 0;
    gChatState.netClears = gChatState.netDeaths = gChatState.netSendSlot = 0;
    gChatState.runWasOnline = 0;
    std::memset(gChatState.netNickname, 0, sizeof gChatState.netNickname);
    std::memset(gChatState.chatText, 0, sizeof gChatState.chatText);
    std::memset(gChatState.chatLog, 0, sizeof gChatState.chatLog);
    std::memset(gChatState.peers, 0, sizeof gChatState.peers);
    std::memset(gChatState.peerNames, 0, sizeof gChatState.peerNames);
    std::memset(gChatState.peerTexts, 0, sizeof gChatState.peerTexts);
    gChatState.dropQueueCount = 0;
    std::memset(gChatState.dropQueue, 0, sizeof gChatState.dropQueue);
    std::memset(gChatState.dropCodes, 0, sizeof gChatState.dropCodes);
    gChatState.netRefusedLines = 0;
    ResetStatusPanes();
  }

  // The windows made by the options' communication row; the nickname field
  // offers the first default name.
  static void OpenWindows() {
    KitScriptRand({{0, 1}});
    CreateNetWindows();
    KitEndRandScript();
  }

  // The server answers the join request with `reply` (nothing when empty);
  // the bytes the client sent are kept in sent_.
  void AnswerJoinWith(const std::string& reply) {
    if (hook_ != 0) KitRemovePumpHook(hook_);
    answered_ = false;
    hook_ = KitAddPumpHook([this, reply] {
      const int peer = KitFakeLastSocket();
      sent_ += KitFakeTakeSent(peer);
      if (!answered_ && sent_.find("初水") != std::string::npos) {
        answered_ = true;
        if (!reply.empty()) KitFakeServerSend(peer, reply);
      }
    });
  }

  // The connect button with these fields.
  static void Connect(const char* address = "127.0.0.1", const char* port = "6251") {
    KitSetControlText(gChatState.loginWindow, kAddressField, address);
    KitSetControlText(gChatState.loginWindow, kPortField, port);
    ConnectToChatServer();
  }

  // Joined to a server that accepted us; what was sent so far is dropped.
  void Joined() {
    OpenWindows();
    AnswerJoinWith("o2\r\n");
    Connect();
    ASSERT_EQ(gChatState.netMode, 2);
    KitRemovePumpHook(hook_);
    hook_ = 0;
    Sent();
  }

  // What the client sent since the last call.
  std::string Sent() {
    std::string out = sent_ + KitFakeTakeSent(KitFakeLastSocket());
    sent_.clear();
    return out;
  }
  // A line from the server (CR LF added).
  static void ServerSays(const std::string& line) { KitFakeServerSend(KitFakeLastSocket(), line + "\r\n"); }
  // One frame's pump and line.
  static void PumpLine() {
    ProcessMessage();
    PumpNetworkLine();
  }

  int hook_ = 0;
  bool answered_ = false;
  std::string sent_;
};

}  // namespace net_test
