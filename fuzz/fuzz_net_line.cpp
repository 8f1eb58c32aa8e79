// The chat server's bytes: any stream the server (or a peer through it)
// sends is split into lines and handled one a frame as while connected: chat
// lines, status records, gifts, announcements, pane lines, the pictures
// drawn; then the waiting gifts are laid down. The first byte chooses the
// shown pane. Whatever comes, the queue holds only sound gifts (29 at most),
// the peers' rows hold terminated names and maps and catalogue kinds, the
// chat log stays within its buffer and the floor holds only real items.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "catalogues/item_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "fuzz_support.h"
#include "hero/hero_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "netchat/chat_client.h"
#include "netchat/chat_wire.h"
#include "netchat/item_exchange.h"
#include "run/netchat_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

void ResetNet() {
  gChatState.netMode = 2;
  gChatState.netClosePending = 0;
  gChatState.dropQueueCount = 0;
  std::memset(gChatState.dropQueue, 0, sizeof gChatState.dropQueue);
  std::memset(gChatState.dropCodes, 0, sizeof gChatState.dropCodes);
  std::memset(gChatState.peers, 0, sizeof gChatState.peers);
  std::memset(gChatState.peerNames, 0, sizeof gChatState.peerNames);
  std::memset(gChatState.peerTexts, 0, sizeof gChatState.peerTexts);
  std::memset(gChatState.chatLog, 0, sizeof gChatState.chatLog);
  std::strcpy(gChatState.netNickname, "Me");
}

void LayFloor() {
  ClearFloorState();
  for (int y = 8; y <= 30; ++y)
    for (int x = 8; x <= 40; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
  gHeroState.area = 1;
  gHeroState.floor = 3;
  gHeroState.heroX = 20;
  gHeroState.heroY = 20;
}

bool IsKindOrNone(int32_t kind) { return kind == 0 || (kind > 0 && kind < kItemKindCount && ItemKindAt(kind).name[0] != '\0'); }

bool WholeText(const char* s, size_t cap) {
  const size_t n = strnlen(s, cap);
  return n < cap && SjisFitLength(s, n) == n;
}

void Check() {
  if (gChatState.dropQueueCount < 0 || gChatState.dropQueueCount > kDropQueueMax) FuzzFail("the gift queue left its bounds");
  for (int n = 1; n <= gChatState.dropQueueCount; ++n) {
    if (!GiftAcceptable(gChatState.dropQueue[n])) FuzzFail("a gift the checks refuse is waiting");
    const int sender = FullWidthDigitValue(gChatState.dropCodes[n - 1] + 2);
    if (sender < 0 || sender > 7) FuzzFail("a waiting gift names no sender");
  }
  for (int s = 0; s < kPeerSlots; ++s) {
    if (!WholeText(gChatState.peerNames[s], kPeerNameBytes)) FuzzFail("a peer's name is cut inside a character");
    if (strnlen(gChatState.peerTexts[s], kPeerTextBytes) > kStatusMapCells) FuzzFail("a peer's map is too long");
    for (int v : {13, 16, 19, 21}) {
      if (!IsKindOrNone(gChatState.peers[s][v])) FuzzFail("a peer's record names a kind of no catalogue");
    }
  }
  if (strnlen(gChatState.chatLog, kChatLogBytes) >= static_cast<size_t>(kChatLogBytes)) FuzzFail("the chat log overflowed");
  if (gChatState.netShownSlot < 0 || gChatState.netShownSlot > 8) FuzzFail("the shown pane left 0..8");
  for (int i = 1; i < kMaxFloorItems; ++i) {
    const int kind = gFloorState.floorItems[i].kind;
    if (kind != 0 && !IsKindOrNone(kind)) FuzzFail("a floor item of no catalogue kind");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  FuzzSetUp(argc, argv);
  InitItemKindTable();
  gResourceState.canvas = MakeScreen(340, 340, 0);
  gResourceState.images[33] = MakeScreen(320, 290, 0);
  gResourceState.images[2] = MakeScreen(320, 200, 0);
  gResourceState.fontG12Thin = CreateFontToHandle("test", 12, 1);
  KitHeadlessUseRealSockets(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzRun run;
  KitFakeReset();
  ResetNet();
  LayFloor();
  gChatState.netShownSlot = data[0] % 9;
  gChatState.netShownSlotChanged = 1;
  gChatState.netSocket = KitSocket();
  KitSockConnect(gChatState.netSocket, "127.0.0.1", 6251);
  ProcessMessage();
  KitFakeServerSend(KitFakeLastSocket(), std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  KitFakeServerClose(KitFakeLastSocket());
  // A line takes at least its CR LF: this many frames read every line.
  for (size_t frame = 0; frame <= size / 2 + 1; ++frame) {
    ProcessMessage();
    PumpNetworkLine();
  }
  Check();
  for (int turn = 0; turn < 3 && gChatState.dropQueueCount > 0; ++turn) ReceiveNetworkItemDrop();
  Check();
  KitSockClose(gChatState.netSocket);
  gChatState.netSocket = 0;
  gChatState.netMode = 0;
  return 0;
}
