// State of the network chat: the connection, the windows, the chat texts,
// the peers' status records and the gifts waiting to be laid down.
#pragma once

#include <cstdint>

#include "items/items_state.h"

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gRunWasOnline;

// 0 off, 1 the login or chat windows open, 2 connected.
extern uint8_t gNetMode;
// What the socket's events said: 0 nothing yet, 1 a line to read, 2 the
// connect failed, 999 connected.
extern int32_t gNetConnectState;
// The server closed the connection; the next line pump tells the player and
// closes the windows (the socket's event only sets this).
extern uint8_t gNetClosePending;

// The peer whose status pane is shown: 0 the list of all, 1..8 slot 0..7;
// gNetShownSlotChanged is set by a pane key until the pictures check it.
extern int32_t gNetShownSlot;
extern uint8_t gNetShownSlotChanged;
// Dungeons cleared and deaths while connected (sent with the status record).
extern int32_t gNetClears;
extern int32_t gNetDeaths;
// The peer slot a gift goes to (0..7), chosen by the send menu.
extern int32_t gNetSendSlot;

// The login fields, the chat line being sent, the chat log, and the text of
// the received line after its 4-byte prefix.
constexpr int kNetNicknameBytes = 30;
constexpr int kNetFieldBytes = 30;
constexpr int kChatTextBytes = 140;
constexpr int kChatLogBytes = 10000;
constexpr int kNetLineBytes = 1024;
extern char gNetNickname[kNetNicknameBytes];
extern char gNetAddress[kNetFieldBytes];
extern char gNetPort[kNetFieldBytes];
extern char gChatText[kChatTextBytes];
extern char gChatLog[kChatLogBytes];
extern char gNetPayload[kNetLineBytes];

// The socket (0 none), the two windows (0 none) and their font (0 none).
extern int32_t gNetSocket;
extern int32_t gLoginWindow;
extern int32_t gChatWindow;
extern int32_t gNetFont;

// GetDungeonShortName's result.
constexpr int kDungeonShortNameBytes = 15;
extern char gDungeonShortName[kDungeonShortNameBytes];

// The peers' status records by slot 0..7: their names, the 28 numbers of the
// record (value i = field i; 3 the level, 4 the maximum HP, 0 while the slot
// has no record yet; 10 the floor; 12 the dungeon) and their 81-cell maps.
constexpr int kPeerSlots = 8;
constexpr int kPeerValues = 40;
constexpr int kPeerNameBytes = 100;
constexpr int kPeerTextBytes = 100;
constexpr int kStatusFields = 30;
constexpr int kStatusFieldBytes = 100;
extern int32_t gPeers[kPeerSlots][kPeerValues];
extern char gPeerNames[kPeerSlots][kPeerNameBytes];
extern char gPeerTexts[kPeerSlots][kPeerTextBytes];
// The fields of the record being split.
extern char gStatusFields[kStatusFields][kStatusFieldBytes];

// Gifts waiting: entries 1..gDropQueueCount of gDropQueue, the oldest first
// (entry 0 unused), and the 4-byte prefix each arrived with (entry n in
// gDropCodes[n - 1]), whose digit names the sender's slot.
constexpr int kDropQueueRecords = 30;
constexpr int kDropQueueMax = kDropQueueRecords - 1;
extern int32_t gDropQueueCount;
extern ItemRecord gDropQueue[kDropQueueRecords];
extern char gDropCodes[kDropQueueRecords][5];

// Received lines refused as malformed or hostile since the program started
// (none of them changed anything).
extern int32_t gNetRefusedLines;
