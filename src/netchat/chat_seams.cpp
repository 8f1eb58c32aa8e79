/*
 * Fills gChatSeams with chat client and item exchange functions, in the order ChatSeams declares
 * its fields.
 */
#include "run/chat_seams.h"

#include "netchat/chat_client.h"
#include "netchat/item_exchange.h"

ChatSeams gChatSeams = {SendStatusRecord, SendDungeonEnteredLine, SendPendingLogLines, SendShownSlot,
                        PumpNetworkLine,  ReceiveNetworkItemDrop, ItemSendRefused,     SendItemToPlayer};
