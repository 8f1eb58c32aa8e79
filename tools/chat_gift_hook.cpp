// chat_gift_hook: the game with a test hook for trying item gifts between
// two games before the item list offers the sending DISC's menu. Start it in
// the folder that holds the data (it does not move to its own folder).
//
// While joined, a file "send_gift" appearing in that folder (the file is
// removed) gives the hero a DISC to send and a sending DISC (kind 124) and
// sends the first through SendItemToPlayer to the first other player with a
// status record, as the sending menu will once it exists.
#include <unistd.h>

#include <cstring>

#include "discs/discs_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "netchat/item_exchange.h"
#include "run/netchat_state.h"
#include "run/run_state.h"
#include "shell/program.h"

namespace {

int OtherPlayer() {
  for (int slot = 0; slot < kPeerSlots; ++slot) {
    if (gChatState.peers[slot][4] != 0 && std::strcmp(gChatState.peerNames[slot], gChatState.netNickname) != 0) return slot;
  }
  return -1;
}

void SendGiftWhenAsked() {
  if (access("send_gift", F_OK) != 0) return;
  unlink("send_gift");
  const int to = OtherPlayer();
  if (gChatState.netMode != 2 || gRunState.programState != kStatePlay || to < 0 || gItemState.inventoryCount > 18) return;
  ItemRecord gift{};
  gift.kind = 101;
  gift.plus = 2;
  gift.identified = 1;
  ItemRecord sender{};
  sender.kind = 124;
  sender.plus = 1;
  sender.identified = 1;
  gItemState.inventory[++gItemState.inventoryCount] = gift;
  const int giftSlot = gItemState.inventoryCount;
  gItemState.inventory[++gItemState.inventoryCount] = sender;
  gDiscState.workshopDiscSlot = gItemState.inventoryCount;
  gDiscState.workshopDiscSource = 0;
  gItemState.selItemSlot = giftSlot;
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  gChatState.netSendSlot = to;
  SendItemToPlayer();
}

}  // namespace

int main() {
  // The hook looks once a frame; the kit removes it when it ends.
  static bool added = false;
  if (!added) {
    added = true;
    KitAddPumpHook(SendGiftWhenAsked);
  }
  return WinMain();
}
