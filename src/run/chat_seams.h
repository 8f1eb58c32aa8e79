// What the world asks of the network chat, through seams that netchat/
// fills (netchat/chat_seams.cpp): the world tells the peers and takes their
// gifts without including the chat client.
#pragma once

struct ChatSeams {
  // Sends the hero's status record.
  void (*sendStatusRecord)();
  // Tells the peers which dungeon the hero has just entered.
  void (*sendDungeonEnteredLine)();
  // Sends the message log's new lines and the status record.
  void (*sendPendingLogLines)();
  // Tells the server which status pane gChatState.netShownSlot selects.
  void (*sendShownSlot)();
  // Takes at most one line from the server and handles it (once a frame).
  void (*pumpNetworkLine)();
  // Lays the oldest waiting gift near the hero, or discards it.
  void (*receiveNetworkItemDrop)();
  // Why the selected bag item cannot be sent (true with the lines to post).
  bool (*itemSendRefused)(const char** line0, const char** line1);
  // Gives the selected bag item to the peer in slot gChatState.netSendSlot.
  bool (*sendItemToPlayer)();
};
extern ChatSeams gChatSeams;
