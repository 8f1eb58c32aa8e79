// Chat routines that later work fills in.
#include "netchat/chat_client.h"
#include "netchat/item_exchange.h"

// Filled in when the chat windows land; until then the communication mode
// stays off.
void CreateNetWindows() {}
// Filled in when the chat windows land.
void DestroyNetWindows() {}
// Filled in when the chat client lands.
void SendPendingLogLines() {}
// Filled in when the chat client lands.
void SendShownSlot() {}
// Filled in when the chat client lands.
void SendStatusRecord() {}
// Filled in when the chat client lands.
void PumpNetworkLine() {}
// Filled in when the chat client lands.
void SendDungeonEnteredLine() {}
// Filled in when the item exchange with peers lands.
void ReceiveNetworkItemDrop() {}
